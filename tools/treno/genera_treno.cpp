// Writes the consist definition file from its readable source: the source's lines (UTF-8) become
// Windows-1252 lines ended by CR LF, followed by the control line with their integrity value.
//   genera_treno <treno.txt> <treno.inf>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "consist/controllo_treno.h"
#include "platform/files.h"
#include "platform/text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_treno <treno.txt> <treno.inf>\n");
    return 2;
  }
  std::string sorgente;
  if (!platform::read_file(argv[1], sorgente)) {
    std::fprintf(stderr, "genera_treno: non si legge %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> righe;
  for (const std::string& r : platform::split_lines(sorgente)) {
    std::string riga = platform::utf8_to_ansi(r);
    if (platform::to_lower(riga).find("[controllo]") != std::string::npos) {
      std::fprintf(stderr, "genera_treno: la riga di controllo la scrive il generatore: %s\n", r.c_str());
      return 1;
    }
    righe.push_back(riga);
  }
  std::filesystem::path uscita(argv[2]);
  std::error_code ec;
  std::filesystem::create_directories(uscita.parent_path(), ec);
  if (!platform::write_file_atomic(argv[2], componi_file_treno(righe))) {
    std::fprintf(stderr, "genera_treno: non si scrive %s\n", argv[2]);
    return 1;
  }
  return 0;
}
