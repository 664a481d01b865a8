/*
 * Turns a signal into a complete WAV image in memory, then writes it to disk in one go, creating
 * folders as needed.
 */
#include "suoni/wav.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace suoni {

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void metti16(std::string& b, uint16_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8));
}

void metti32(std::string& b, uint32_t v) {
  metti16(b, uint16_t(v & 0xFFFF));
  metti16(b, uint16_t(v >> 16));
}

}  // namespace

int16_t quantizza(double v) {
  const double m = std::fabs(v);
  // The tanh has slope 1 at 0.7, so the curve joins the straight part without a kink; 1.0 gives
  // about 0.908.
  const double y = m < 0.7 ? v : std::copysign(0.7 + 0.25 * std::tanh((m - 0.7) / 0.25), v);
  return int16_t(std::lround(y * 32767));
}

std::string immagine_wav(const Segnale& s) {
  std::string pcm;
  pcm.reserve(s.size() * 2);
  for (double v : s) metti16(pcm, uint16_t(quantizza(v)));
  std::string b = "RIFF";
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header.
  metti32(b, uint32_t(36 + pcm.size()));
  b += "WAVEfmt ";
  metti32(b, 16);
  metti16(b, 1);  // PCM
  metti16(b, 1);  // mono
  metti32(b, frequenza);
  metti32(b, frequenza * 2);
  metti16(b, 2);
  metti16(b, 16);
  b += "data";
  metti32(b, uint32_t(pcm.size()));
  return b + pcm;
}

void Scrittore::scrivi(const std::string& cartella, const std::string& file, const Segnale& s) {
  const std::string b = immagine_wav(s);
  const std::filesystem::path dove = radice_ / cartella;
  std::filesystem::create_directories(dove);
  std::ofstream out(dove / file, std::ios::binary);
  out.write(b.data(), std::streamsize(b.size()));
  // A failed open also ends here, before the counters move.
  if (!out) throw std::runtime_error("cannot write " + (dove / file).string());
  ++file_;
  byte_ += b.size();
}

}  // namespace suoni
