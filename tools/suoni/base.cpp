/*
 * Signals are built and shaped here as plain vectors of doubles at the fixed rate frequenza. Noise
 * comes either from running Rumore through a cascade of Biquadratico sections or from filling
 * spectrum bins and calling trasforma, and both ways end by dividing by the rms. Curva turns
 * breakpoints into values over time, and dissolvenza lets chiudi_anello blend what follows a loop
 * into its head. Rumore and Biquadratico change state at each call, so the order of calls affects
 * the samples.
 */
#include "suoni/base.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

namespace suoni {

int campioni(double secondi) { return int(std::lround(secondi * frequenza)); }

double guadagno(double db) { return std::pow(10.0, db / 20); }

// The floor meets the formula, since 20 * log10(1e-10) is -200, and it keeps zero and negative
// gains out of the logarithm.
double decibel(double g) { return g <= 1e-10 ? -200 : 20 * std::log10(g); }

double rms(const Segnale& s, size_t da, size_t a) {
  a = std::min(a, s.size());
  if (da >= a) return 0;
  double somma = 0;
  for (size_t i = da; i < a; ++i) somma += s[i] * s[i];
  return std::sqrt(somma / double(a - da));
}

double rms(const Segnale& s) { return rms(s, 0, s.size()); }

void aggiungi(Segnale& a, const Segnale& b, double livello, long da) {
  for (size_t i = 0; i < b.size(); ++i) {
    // The index is signed so that a negative da skips the head of b: with da = -3, b[3] lands on
    // a[0].
    const long k = da + long(i);
    if (k >= 0 && size_t(k) < a.size()) a[size_t(k)] += livello * b[i];
  }
}

double Rumore::operator()() {
  stato_ ^= stato_ << 13;
  stato_ ^= stato_ >> 7;
  stato_ ^= stato_ << 17;
  // The top 53 bits fit a double exactly; divided by 2^52 they span 0 to just under 2, so the
  // result can be -1 but not 1.
  return double(stato_ >> 11) / double(1ull << 52) - 1.0;
}

Biquadratico Biquadratico::passa_banda(double centro, double q) {
  const double w = due_pi * centro / frequenza, alfa = std::sin(w) / (2 * q), a0 = 1 + alfa;
  Biquadratico f;
  f.b0 = alfa / a0;
  f.b1 = 0;
  f.b2 = -alfa / a0;
  f.a1 = -2 * std::cos(w) / a0;
  f.a2 = (1 - alfa) / a0;
  return f;
}

namespace {

// A low-pass (lato 1) or high-pass (lato -1) section.
Biquadratico bordo(double taglio, double q, double lato) {
  const double w = due_pi * taglio / frequenza, alfa = std::sin(w) / (2 * q), c = std::cos(w),
               a0 = 1 + alfa;
  Biquadratico f;
  // With lato 1 the gain at 0 Hz is 1; with lato -1 the three b terms sum to zero there, so a
  // constant offset dies out.
  f.b0 = (1 - lato * c) / 2 / a0;
  f.b1 = lato * (1 - lato * c) / a0;
  f.b2 = f.b0;
  f.a1 = -2 * c / a0;
  f.a2 = (1 - alfa) / a0;
  return f;
}

}  // namespace

Biquadratico Biquadratico::passa_basso(double taglio, double q) { return bordo(taglio, q, 1); }

Biquadratico Biquadratico::passa_alto(double taglio, double q) { return bordo(taglio, q, -1); }

double Biquadratico::operator()(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

Segnale rumore_filtrato(int n, std::vector<Biquadratico> filtri, uint64_t seme) {
  Rumore r(seme);
  const int avvio = campioni(0.2);
  Segnale s(size_t(std::max(n, 0)), 0.0);
  // The 4410 samples at negative indices go through the filters but are not stored. The sections
  // are this function's own copies, so the caller's keep their state.
  for (int i = -avvio; i < n; ++i) {
    double x = r();
    for (Biquadratico& f : filtri) x = f(x);
    if (i >= 0) s[size_t(i)] = x;
  }
  const double livello = rms(s);
  if (livello > 0)
    for (double& x : s) x /= livello;
  return s;
}

std::vector<Biquadratico> filtri_banda(double basso, double alto) {
  std::vector<Biquadratico> filtri;
  // Two equal sections in series make each fourth-order edge; each has a gain of 0.7071 at its
  // cutoff, so together they are 6 dB down there.
  if (basso > 0) filtri.insert(filtri.end(), 2, Biquadratico::passa_alto(basso));
  if (alto < 0.45 * frequenza) filtri.insert(filtri.end(), 2, Biquadratico::passa_basso(alto));
  return filtri;
}

Segnale rumore_banda(int n, double basso, double alto, uint64_t seme) {
  return rumore_filtrato(n, filtri_banda(basso, alto), seme);
}

void trasforma(std::vector<std::complex<double>>& a, bool inversa) {
  const size_t n = a.size();
  // Puts the values in bit-reversed order, as the in-place passes below need. j counts with its
  // bits mirrored (for n = 8: 0, 4, 2, 6, 1, 5, 3, 7), and i < j swaps a pair once, not back
  // again.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t lunghezza = 2; lunghezza <= n; lunghezza <<= 1) {
    const std::complex<double> passo = std::polar(1.0, (inversa ? due_pi : -due_pi) / double(lunghezza));
    for (size_t i = 0; i < n; i += lunghezza) {
      std::complex<double> w(1);
      for (size_t j = 0; j < lunghezza / 2; ++j) {
        const std::complex<double> u = a[i + j], v = a[i + j + lunghezza / 2] * w;
        a[i + j] = u + v;
        a[i + j + lunghezza / 2] = u - v;
        w *= passo;
      }
    }
  }
}

namespace {

// The outline's level in dB at hz.
double livello_sagoma(const std::vector<std::pair<double, double>>& sagoma, double hz) {
  constexpr double caduta = 24;  // dB an octave beyond the ends
  if (hz <= sagoma.front().first) return sagoma.front().second - caduta * std::log2(sagoma.front().first / hz);
  if (hz >= sagoma.back().first) return sagoma.back().second - caduta * std::log2(hz / sagoma.back().first);
  // Here hz lies strictly between the first and last points, so the search stops inside the
  // outline; a single point is fully handled by the two ends above. From 0 dB at 100 Hz to -12 dB
  // at 400 Hz, 200 Hz gives -6 dB.
  size_t k = 1;
  while (sagoma[k].first < hz) ++k;
  const auto& [f0, l0] = sagoma[k - 1];
  const auto& [f1, l1] = sagoma[k];
  return l0 + (l1 - l0) * std::log(hz / f0) / std::log(f1 / f0);
}

}  // namespace

Segnale rumore_sagomato(int n, const std::vector<std::pair<double, double>>& sagoma, uint64_t seme) {
  if (sagoma.empty()) throw std::invalid_argument("an outline with no point");
  size_t m = 1;
  while (m < size_t(std::max(n, 1))) m <<= 1;
  Rumore r(seme);
  auto gauss = [&r] {
    // The lower bound keeps log away from 0, which uniforme can return.
    const double u = std::max(1e-12, r.uniforme(0, 1)), v = r.uniforme(0, 1);
    return std::sqrt(-2 * std::log(u)) * std::cos(due_pi * v);
  };
  std::vector<std::complex<double>> x(m);
  // Bins 0 and m / 2 stay zero, and each upper bin is the conjugate of its mirror, which makes the
  // transformed signal real. If n is 2 or less there is no bin to fill and the result is silent.
  for (size_t k = 1; k < m / 2; ++k) {
    const double g = guadagno(livello_sagoma(sagoma, double(k) * frequenza / double(m)));
    x[k] = std::complex<double>(gauss(), gauss()) * g;
    x[m - k] = std::conj(x[k]);
  }
  trasforma(x, true);
  Segnale s(size_t(std::max(n, 0)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = x[i].real();
  const double livello = rms(s);
  if (livello > 0)
    for (double& y : s) y /= livello;
  return s;
}

Curva::Curva(std::vector<std::pair<double, double>> punti) : punti_(std::move(punti)) {
  for (size_t i = 1; i < punti_.size(); ++i)
    if (punti_[i].first < punti_[i - 1].first) throw std::invalid_argument("breakpoints out of order");
}

double Curva::operator()(double t) const {
  if (punti_.empty()) return 0;
  if (t <= punti_.front().first) return punti_.front().second;
  if (t >= punti_.back().first) return punti_.back().second;
  // Finds the first point later than t, so the span below is above zero even where times repeat.
  // Two points at one time make a step: at that time an inner step already gives the later value.
  const auto dopo = std::upper_bound(punti_.begin(), punti_.end(), t,
                                     [](double x, const std::pair<double, double>& p) { return x < p.first; });
  const auto prima = dopo - 1;
  const double u = (t - prima->first) / (dopo->first - prima->first);
  return prima->second + u * (dopo->second - prima->second);
}

double guadagno_inviluppo(const Curva& db, double t) {
  if (db.vuota()) return 1;
  const double v = db(t);
  return v <= -80 ? 0 : guadagno(v);
}

void sfuma_estremi(Segnale& s, double secondi) {
  if (s.empty()) return;
  // Capping at half the length keeps the two ramps from overlapping.
  const int n = std::min(campioni(secondi), int(s.size()) / 2);
  for (int i = 0; i < n; ++i) {
    const double g = double(i) / n;
    s[size_t(i)] *= g;
    s[s.size() - 1 - size_t(i)] *= g;
  }
  s.front() = 0;
  s.back() = 0;
}

Segnale dissolvenza(const Segnale& uscente, const Segnale& entrante) {
  const size_t n = std::min(uscente.size(), entrante.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    ab += uscente[i] * entrante[i];
    aa += uscente[i] * uscente[i];
    bb += entrante[i] * entrante[i];
  }
  // Opposed stretches count as unrelated, which keeps the root below from reaching zero; if either
  // is silent, the fade is linear.
  const double r = aa > 0 && bb > 0 ? std::clamp(ab / std::sqrt(aa * bb), 0.0, 1.0) : 1.0;
  Segnale d(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    const double p = (double(i) + 0.5) / double(n);
    const double k = 1 / std::sqrt(p * p + (1 - p) * (1 - p) + 2 * r * p * (1 - p));
    d[i] = k * (p * entrante[i] + (1 - p) * uscente[i]);
  }
  return d;
}

Segnale chiudi_anello(const Segnale& s, int n) {
  if (n <= 0 || size_t(n) > s.size()) throw std::invalid_argument("loop longer than its signal");
  // The fade cannot outlast the loop. With 1000 samples and n = 800, samples 800 to 999 fade into
  // 0 to 199, so the sample played after 799 is close to sample 800.
  const size_t x = std::min(s.size() - size_t(n), size_t(n));
  Segnale a(s.begin(), s.begin() + n);
  const Segnale oltre(s.begin() + n, s.begin() + n + long(x));
  const Segnale inizio(s.begin(), s.begin() + long(x));
  const Segnale d = dissolvenza(oltre, inizio);
  std::copy(d.begin(), d.end(), a.begin());
  return a;
}

}  // namespace suoni
