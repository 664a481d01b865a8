/*
 * Makes a uniquely named directory under the system's temporary path and deletes it with its
 * contents on destruction; files are written and read in binary mode.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace halvico_test {

TempFolder::TempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "halvico-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so tmpl holds the real name only after this call.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempFolder::~TempFolder() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string leggi_file(const std::string& percorso) {
  std::ifstream in(percorso, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace halvico_test
