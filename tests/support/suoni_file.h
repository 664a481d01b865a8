// Sound files as the tests read them: a WAV file's format and 16-bit samples, and the measures the
// sound tests take of them (levels, steps between samples, a power spectrum).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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

// Mean power (full scale 32768) of n samples from sample `da`, taken round the end as a loop plays.
double potenza(const SuonoFile& s, size_t da, size_t n);
// A power as dBFS.
double db(double potenza);

// How a loop repeats: the window its level is measured over and the period of its modulation or
// beat (the window's level repeats with it), in seconds; and whether its level wanders at random
// from window to window by more than half a decibel (random drops, narrow bands of noise), with no
// modulation that a window as long as `finestra` would not even out.
struct Anello {
  double finestra, periodo;
  bool casuale = false;
};

// The level across a loop's seam: the window centred on it against the mean of the windows a whole
// number of periods away (which, played round, are the same stretch of the loop's pattern), within
// 0.5 dB; for a loop whose level wanders at random, within the range of all the loop's other
// windows (widened by 0.25 dB).
void controlla_giunto(const SuonoFile& s, const Anello& a);

// A one-shot is never cut off: wherever it sounds (above -50 dBFS over 10 ms) the next 20 ms are
// within 40 dB of it. A ringing part that stops dead drops by far more.
void controlla_nessun_taglio(const SuonoFile& s);

// The strongest frequency between da and a Hz in samples [inizio, inizio + n) (Goertzel, 1 Hz
// steps, Hann window).
double piu_forte(const SuonoFile& s, size_t inizio, size_t n, double da, double a);

// The level in dB of a tone of hz over the 0.2 s from `da` seconds (Goertzel, no window).
double livello_tono(const SuonoFile& s, double hz, double da);

// The period in seconds of a sound's beat between da and a seconds: the lag at which its 2 ms level
// curve, taken round, best repeats.
double periodo_battito(const SuonoFile& s, double da, double a);

// The third-octave spectrum of samples [da, a) of s: the levels in dB of the 20 bands of centres
// 100 Hz to 8 kHz (10^(k/10) Hz, k = 20 to 39, each from centre x 10^-0.05 to centre x 10^0.05),
// taken from the power spectrum above, each against the bands' sum (the spectrum normalised to its
// level) and no lower than -60 dB, so that a band with nothing in it counts as -60 dB.
std::vector<double> terzi_ottava(const SuonoFile& s, size_t da = 0, size_t a = SIZE_MAX);
double centro_terzo(size_t banda);

// How far apart two sounds' spectra lie: the root mean square over the bands of the difference of
// their level-normalised third-octave spectra (terzi_ottava), in dB.
double distanza_terzi(const std::vector<double>& a, const std::vector<double>& b);

// The strongest swing of a loop's level at a fixed rate. The level curve in windows of about 50 ms
// (a whole number of them a turn), taken round the loop as the program plays it, is broken into its
// components of 1, 2, 3 ... cycles a turn; the strongest component at a rate up to `fino_hz` gives
// its rate (Hz) and its swing in dB from crest to trough.
struct Oscillazione {
  double hz = 0, db = 0;
};
Oscillazione oscillazione_livello(const SuonoFile& anello, double fino_hz = 8);

// A spectrogram of the sound saved as PNG (the folder is made when missing): time across, frequency
// up to 11 kHz on a logarithmic axis from 50 Hz, the level in dB against the loudest as grey from
// black (-70 dB and below) to white, with grid lines at 100 Hz, 1 kHz and 10 kHz and every half
// second, the title in the corner. False when it cannot be written.
bool salva_spettrogramma_png(const std::string& file, const SuonoFile& s, const std::string& titolo);

}  // namespace halvico_test
