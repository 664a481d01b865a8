// WAV images for tests: PCM bytes wrapped in a RIFF/WAVE header, and a few sample patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvico_test {

// A canonical PCM WAV image of the given sample bytes.
std::string wav_image(int channels, int rate, int bits, const std::string& pcm);

// 16-bit mono samples as little-endian bytes.
std::string pcm16(const std::vector<int16_t>& samples);

// `frames` 16-bit mono frames of a sine of `period` frames and the given amplitude.
std::vector<int16_t> sine16(int frames, double period, double amplitude);

// 8-bit unsigned samples as bytes.
std::string pcm8(const std::vector<uint8_t>& samples);

}  // namespace halvico_test
