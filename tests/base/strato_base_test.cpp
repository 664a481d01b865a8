// The base layer stands below every subsystem: its files include the platform and each other only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(StratoBase, IncludesOnlyThePlatformAndItself) {
  const std::filesystem::path cartella = std::filesystem::path(HALVICO_SOURCE_DIR) / "src" / "base";
  int file = 0;
  for (const auto& voce : std::filesystem::directory_iterator(cartella)) {
    ++file;
    std::ifstream in(voce.path());
    std::string riga;
    for (int n = 1; std::getline(in, riga); ++n) {
      if (riga.rfind("#include \"", 0) != 0) continue;
      const std::string incluso = riga.substr(10);
      EXPECT_TRUE(incluso.rfind("base/", 0) == 0 || incluso.rfind("platform/", 0) == 0)
          << voce.path().filename().string() << ":" << n << ": " << riga;
    }
  }
  EXPECT_GT(file, 0);
}

}  // namespace
