/*
 * Builds WAV bytes in memory: the encoders turn samples into the payload that the image builder
 * places after a 44-byte header, with multi-byte numbers written low byte first.
 */
#include "support/wav.h"

#include <cmath>

namespace halvico_test {

namespace {
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
}  // namespace

std::string wav_image(int channels, int rate, int bits, const std::string& pcm) {
  const int block = channels * bits / 8;
  std::string s = "RIFF";
  // 36 counts what follows this field ahead of the samples: 4 for "WAVE", 24 for the fmt chunk, 8
  // for the data chunk's header.
  put32(s, uint32_t(36 + pcm.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, uint16_t(channels));
  put32(s, uint32_t(rate));
  put32(s, uint32_t(rate * block));
  put16(s, uint16_t(block));
  put16(s, uint16_t(bits));
  s += "data";
  put32(s, uint32_t(pcm.size()));
  s += pcm;
  return s;
}

std::string pcm16(const std::vector<int16_t>& samples) {
  std::string s;
  s.reserve(samples.size() * 2);
  for (int16_t v : samples) put16(s, uint16_t(v));
  return s;
}

std::vector<int16_t> sine16(int frames, double period, double amplitude) {
  // A negative count cast to size_t would become a huge size, so it gives an empty vector, as zero
  // does.
  std::vector<int16_t> out(size_t(frames > 0 ? frames : 0));
  for (int i = 0; i < frames; ++i) {
    out[size_t(i)] = int16_t(std::lround(amplitude * std::sin(2.0 * M_PI * i / period)));
  }
  return out;
}

std::string pcm8(const std::vector<uint8_t>& samples) {
  return std::string(samples.begin(), samples.end());
}

}  // namespace halvico_test
