// The basics every synthesised sound set shares: the sample rate, signals as vectors of samples
// (full scale 1), a fixed-seed noise source, second-order filter sections, band noise, envelopes
// given as breakpoints, and the cross-fade that closes a loop so that its level holds at the seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <complex>
#include <utility>
#include <vector>

namespace suoni {

constexpr int frequenza = 22050;  // samples per second of every file
constexpr double pi = 3.14159265358979323846;
constexpr double due_pi = 2 * pi;

using Segnale = std::vector<double>;

// Samples in `secondi`, rounded.
int campioni(double secondi);

// A level in dB as a gain, and back (a gain of 0 is -200 dB).
double guadagno(double db);
double decibel(double guadagno);

// Root mean square of samples [da, a) of s.
double rms(const Segnale& s, size_t da, size_t a);
double rms(const Segnale& s);

// Adds `livello` x b into a from sample `da` on (what falls outside a is dropped).
void aggiungi(Segnale& a, const Segnale& b, double livello = 1, long da = 0);

// Deterministic noise: xorshift64, uniform in -1..1.
class Rumore {
 public:
  explicit Rumore(uint64_t seme) : stato_(seme * 0x9E3779B97F4A7C15ull + 1) {}
  double operator()();
  double uniforme(double da, double a) { return da + (a - da) * (0.5 + 0.5 * (*this)()); }

 private:
  uint64_t stato_;
};

// A second-order section (direct form I) of the usual band-pass (0 dB peak), low-pass and
// high-pass shapes, q the quality factor (0.707: maximally flat).
struct Biquadratico {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquadratico passa_banda(double centro, double q);
  static Biquadratico passa_basso(double taglio, double q = 0.7071);
  static Biquadratico passa_alto(double taglio, double q = 0.7071);
  double operator()(double x);
};

// The sections of a band [basso, alto] Hz with fourth-order edges; an edge at 0 or at the top of
// the spectrum is left open.
std::vector<Biquadratico> filtri_banda(double basso, double alto);

// White noise through the filter sections in turn (after a fifth of a second that lets them
// settle), scaled to an RMS of 1.
Segnale rumore_filtrato(int n, std::vector<Biquadratico> filtri, uint64_t seme);

// White noise through the band [basso, alto] Hz (filtri_banda), scaled to an RMS of 1.
Segnale rumore_banda(int n, double basso, double alto, uint64_t seme);

// The discrete Fourier transform in place (a length that is a power of two); `inversa` the
// inverse, without its 1/n.
void trasforma(std::vector<std::complex<double>>& a, bool inversa = false);

// Noise whose spectrum follows an outline: breakpoints (Hz, dB) in rising frequency, the level
// running straight in dB over the logarithm of the frequency between them and falling by 24 dB an
// octave below the first and above the last. Made in the frequency domain (a Gaussian value for
// each bin, shaped, transformed back), scaled to an RMS of 1.
Segnale rumore_sagomato(int n, const std::vector<std::pair<double, double>>& sagoma, uint64_t seme);

// A piecewise-linear function of time through breakpoints (t, value), sorted by t; constant before
// the first and after the last.
class Curva {
 public:
  Curva() = default;
  explicit Curva(std::vector<std::pair<double, double>> punti);
  double operator()(double t) const;
  bool vuota() const { return punti_.empty(); }
  double fine() const { return punti_.empty() ? 0 : punti_.back().first; }

 private:
  std::vector<std::pair<double, double>> punti_;
};

// An envelope given in dB: its gain at t, silence at -80 dB or below.
double guadagno_inviluppo(const Curva& db, double t);

// A few ms of fade at both ends of a one-shot sound, so that it starts and stops at silence.
void sfuma_estremi(Segnale& s, double secondi = 0.004);

// The cross-fade of two stretches of one length: out of `uscente` into `entrante`. The two are
// weighted by a linear ramp corrected for how alike they are (their correlation r over the
// stretch): alike stretches (a tone on whole cycles) fade linearly, whose sum holds their level;
// unrelated ones (noise) fade at equal power, whose sum holds theirs.
Segnale dissolvenza(const Segnale& uscente, const Segnale& entrante);

// A loop of n samples from a signal of n + x samples: the x samples past its end fade into its
// start (dissolvenza), so that played round it runs on as the signal itself did.
Segnale chiudi_anello(const Segnale& s, int n);

}  // namespace suoni
