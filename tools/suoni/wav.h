// Writing sounds: mono 16-bit PCM WAV files at the set's rate. Values above 0.7 of full scale are
// rounded off softly, never past 0.95, so that strikes that pile up stay loud without clipping.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "suoni/base.h"

namespace suoni {

// The 16-bit sample of a value (full scale 1).
int16_t quantizza(double v);

// The whole WAV image of a signal.
std::string immagine_wav(const Segnale& s);

// Writes files into folders under one root, counting what it wrote.
class Scrittore {
 public:
  explicit Scrittore(std::filesystem::path radice) : radice_(std::move(radice)) {}
  // Writes `file` (a name with its extension) into `cartella` under the root.
  void scrivi(const std::string& cartella, const std::string& file, const Segnale& s);
  int file() const { return file_; }
  size_t byte() const { return byte_; }

 private:
  std::filesystem::path radice_;
  int file_ = 0;
  size_t byte_ = 0;
};

}  // namespace suoni
