#include "suoni/colpo.h"

#include <algorithm>
#include <cmath>

namespace suoni {

namespace {

constexpr double costante_a_80_db = 9.21;  // ln(10^4): e^(-t/tau) reaches -80 dB at 9.21 tau

// The onset of every part: a rise of a fraction of a millisecond, so no part starts with a step.
double salita(double t, double tau) { return 1 - std::exp(-t / tau); }

}  // namespace

double Colpo::durata() const {
  double tau = 0;
  for (const Modo& m : modi) tau = std::max(tau, m.decadimento);
  if (tonfo.hz > 0) tau = std::max(tau, tonfo.decadimento);
  if (scoppio.livello > -200) tau = std::max(tau, scoppio.decadimento);
  return costante_a_80_db * tau + 0.002;
}

Segnale suona_colpo(const Colpo& c, double g, double scala, uint64_t seme) {
  const int n = campioni(c.durata());
  Segnale s(size_t(n), 0.0);
  Rumore r(seme);
  for (const Modo& m : c.modi) {
    const double f = m.hz * scala * (1 + c.variazione * r());
    const double fase = pi * r(), a = g * guadagno(m.livello);
    if (f >= 0.48 * frequenza) continue;
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / frequenza;
      s[size_t(i)] += a * std::sin(due_pi * f * t + fase) * std::exp(-t / m.decadimento) * salita(t, 0.0004);
    }
  }
  if (c.tonfo.hz > 0) {
    // The thump starts half again higher and settles within 10 ms: a punch rather than a hum.
    const double f = c.tonfo.hz * scala, a = g * guadagno(c.tonfo.livello), tp = 0.01;
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / frequenza;
      const double fase = due_pi * f * (t + 0.5 * tp * (1 - std::exp(-t / tp)));
      s[size_t(i)] += a * std::sin(fase) * std::exp(-t / c.tonfo.decadimento) * salita(t, 0.0008);
    }
  }
  if (c.scoppio.livello > -200) {
    std::vector<Biquadratico> filtri = filtri_banda(c.scoppio_basso, c.scoppio_alto);
    const double a = 2 * g * guadagno(c.scoppio.livello);  // noise of unit peak has an RMS near 0.5
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / frequenza;
      double x = r() * std::exp(-t / c.scoppio.decadimento) * salita(t, 0.0002);
      for (Biquadratico& f : filtri) x = f(x);
      s[size_t(i)] += a * x;
    }
  }
  return s;
}

}  // namespace suoni
