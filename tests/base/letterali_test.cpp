// The texts written in the code itself: inside the system every string is Windows-1252 and the
// platform converts at its edge, so no string or character literal outside the platform holds a
// byte beyond ASCII (a letter such as "ò" is written as its Windows-1252 escape, "\xF2").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The literals of a C++ source that hold a byte beyond ASCII, as "line: literal". Comments are
// passed over; raw strings are read to their closing delimiter.
std::vector<std::string> letterali_non_ascii(const std::string& sorgente) {
  std::vector<std::string> trovati;
  int riga = 1;
  size_t i = 0;
  const size_t n = sorgente.size();
  auto avanza = [&](size_t fino) {
    for (; i < fino && i < n; ++i)
      if (sorgente[i] == '\n') ++riga;
  };
  while (i < n) {
    const char c = sorgente[i];
    if (c == '/' && i + 1 < n && sorgente[i + 1] == '/') {
      const size_t fine = sorgente.find('\n', i);
      avanza(fine == std::string::npos ? n : fine);
    } else if (c == '/' && i + 1 < n && sorgente[i + 1] == '*') {
      const size_t fine = sorgente.find("*/", i + 2);
      avanza(fine == std::string::npos ? n : fine + 2);
    } else if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(sorgente[i - 1]))) {
      avanza(i + 1);  // a digit separator (1'000), unless it ends a character literal
    } else if (c == '"' || c == '\'') {
      const int inizio_riga = riga;
      size_t fine = i + 1;
      const bool grezza = c == '"' && i > 0 && sorgente[i - 1] == 'R';
      if (grezza) {
        const size_t aperta = std::min(sorgente.find('(', i), n);
        std::string chiusura = ")";
        chiusura.append(sorgente, i + 1, aperta - i - 1);
        chiusura += '"';
        const size_t chiusa = sorgente.find(chiusura, aperta);
        fine = chiusa == std::string::npos ? n : chiusa + chiusura.size();
      } else {
        while (fine < n && sorgente[fine] != c && sorgente[fine] != '\n') fine += sorgente[fine] == '\\' ? 2 : 1;
        fine = std::min(fine + 1, n);
      }
      const std::string letterale = sorgente.substr(i, fine - i);
      for (const char b : letterale)
        if (static_cast<unsigned char>(b) >= 0x80) {
          trovati.push_back(std::to_string(inizio_riga) + ": " + letterale);
          break;
        }
      avanza(fine);
    } else {
      avanza(i + 1);
    }
  }
  return trovati;
}

TEST(LetteraliNelCodice, TheReaderFindsLettersBeyondAsciiInLiteralsOnly) {
  const std::string sorgente =
      "// un commento può dire \"già\"\n"
      "/* anche questo: è */ const char* a = \"pu\\xF2\";\n"
      "const char* b = \"non si pu\xC3\xB2 leggere\";\n"
      "char c = '\xE8';\n"
      "const char* d = R\"x(citt\xC3\xA0 \" )x\";\n"
      "const char* e = \"\\\"\"; // è\n"
      "int f = 1'000'000; const char* g = \"gi\xC3\xA0\";\n";
  const std::vector<std::string> attesi = {"3: \"non si pu\xC3\xB2 leggere\"", "4: '\xE8'",
                                           "5: \"x(citt\xC3\xA0 \" )x\"", "7: \"gi\xC3\xA0\""};
  EXPECT_EQ(letterali_non_ascii(sorgente), attesi);
}

TEST(LetteraliNelCodice, NoLiteralOutsideThePlatformHoldsALetterBeyondAscii) {
  const fs::path sorgenti = fs::path(HALVICO_SOURCE_DIR) / "src";
  size_t letti = 0;
  std::vector<std::string> trovati;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(sorgenti)) {
    const fs::path& p = e.path();
    if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    if (fs::relative(p, sorgenti).begin()->string() == "platform") continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream testo;
    testo << in.rdbuf();
    ++letti;
    for (const std::string& t : letterali_non_ascii(testo.str()))
      trovati.push_back(fs::relative(p, sorgenti).string() + ":" + t);
  }
  EXPECT_GT(letti, 100u);
  for (const std::string& t : trovati) ADD_FAILURE() << t;
}

}  // namespace
