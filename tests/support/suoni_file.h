// Sound files as the tests read them: a WAV file's format and 16-bit samples, and the measures the
// sound tests take of them (levels, steps between samples, a power spectrum).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/sound_mixer.h"

namespace halvico_test {

struct SuonoFile {
  platform::SoundFormat formato;
  std::vector<int16_t> campioni;
  double durata_ms() const { return double(campioni.size()) * 1000.0 / formato.samples_per_second; }
  // Sample index of a time in seconds.
  size_t campione(double secondi) const { return size_t(secondi * formato.samples_per_second); }
};

// Reads a WAV file; one that does not parse fails the test with its message.
SuonoFile leggi_suono(const std::filesystem::path& p);

// RMS level in dBFS of samples (of samples [da, a) of s).
double rms_db(const std::vector<int16_t>& c);
double rms_db(const SuonoFile& s, size_t da, size_t a);

// The step between neighbouring samples that only one in a thousand exceeds.
double passo_tipico(const std::vector<int16_t>& c);

// Whether the join from sample a to sample b is no bigger than the sound's ordinary steps.
bool si_incontrano(int a, int b, const std::vector<int16_t>& c);

// The power spectrum of samples [da, a) of s: averaged Hann-windowed 4096-point transforms, bin k
// at k x frequenza_bin Hz.
struct Spettro {
  std::vector<double> potenza;
  double frequenza_bin = 0;
  // The power-weighted mean frequency.
  double baricentro() const;
  // The share of the power between da_hz and a_hz.
  double quota(double da_hz, double a_hz) const;
};
Spettro spettro(const SuonoFile& s, size_t da = 0, size_t a = SIZE_MAX);

}  // namespace halvico_test
