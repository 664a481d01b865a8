// A fresh temporary folder for one test, removed at the end.
#pragma once

#include <string>

namespace halvico_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file below the folder (relative path with '/'), making its folders.
  void write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

// The bytes of a file of the host ("" when it cannot be read).
std::string leggi_file(const std::string& percorso);

}  // namespace halvico_test
