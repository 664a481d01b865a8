#include "line/punto_vista.h"

#include <cmath>
#include <cstdint>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"

namespace {

// Track point of metre k; the points at the ends of the line stand for anything beyond them.
record_punto_linea punto(int64_t k) {
  const auto& punti = stato_linea.punti_linea;
  if (punti.empty()) return {};
  if (k < 0) k = 0;
  if (k >= static_cast<int64_t>(punti.size())) k = static_cast<int64_t>(punti.size()) - 1;
  return punti[static_cast<size_t>(k)];
}

// The easing factor over L metres: 0 at the zone's edge, 1 at L metres inside.
double attenuazione(double d, double L) {
  if (d >= L) return 1.0;
  if (d <= 0) return 0.0;
  double r = d / L;
  return std::pow(r, 2.0 - 2.0 * r);
}

// A point of the line at metre m plus the fraction, shifted sideways by q.
void punto_spostato(int64_t m, double frazione, double q, double& x, double& y) {
  record_punto_linea a = punto(m);
  record_punto_linea b = punto(m < INT64_MAX ? m + 1 : m);  // beyond the last point is the last point
  x = a.x + (b.x - a.x) * frazione + (b.y - a.y) * q;
  y = a.y + (b.y - a.y) * frazione - (b.x - a.x) * q;
}

}  // namespace

double scostamento_stazione(int64_t metro, double d1, double d2) {
  StatoCorsa& s = stato_corsa;
  s.distanza_inizio_stazione = d1;
  s.distanza_fine_stazione = d2;
  int32_t n = s.stazione_corrente;
  if (n <= 0 || n >= numero_stazioni) return 0;
  const record_stazione& st = stato_linea.scenario.stazioni[static_cast<size_t>(n)];
  const int v = st.variante_gola;
  const bool gola_lunga = v == 2 || v == 4;
  const double e = gola_lunga ? 50.0 : 0.0;
  if (!(st.inizio - e < metro && metro < st.fine + e)) return 0;

  const bool primo = st.primo_binario != 0;
  double q0 = 0, L = 1;
  switch (v) {
    case 1:
      q0 = primo ? -6.8 : -2.5;
      L = primo ? 50 : 80;
      break;
    case 2:
      q0 = primo ? -6.8 : -2.5;
      L = primo ? 120 : 160;
      break;
    case 3:
      q0 = primo ? -10 : -2.5;
      L = primo ? 65 : 80;
      break;
    case 4:
      q0 = primo ? -10 : -2.5;
      L = 160;
      break;
    default:
      return 0;
  }
  if (gola_lunga) {
    d1 += 50;
    d2 += 50;
    s.distanza_inizio_stazione = d1;
    s.distanza_fine_stazione = d2;
  }
  // Off the first track the eye moves only for stations with option 80.
  if (!primo && st.opzione_80 == 0) return 0;
  return q0 * attenuazione(d1, L) * attenuazione(d2, L);
}

void calcola_punto_vista() {
  StatoCorsa& s = stato_corsa;
  const double posizione = s.posizione_treno;
  const double intera = std::floor(posizione);
  s.posizione_treno_intera = platform::round_i32(intera);
  s.frazione_metro = posizione - intera;

  const record_stazione* st = nullptr;
  if (s.stazione_corrente > 0 && s.stazione_corrente < numero_stazioni)
    st = &stato_linea.scenario.stazioni[static_cast<size_t>(s.stazione_corrente)];
  const double inizio = st ? st->inizio : 0;
  const double fine = st ? st->fine : 0;

  // The eye.
  const int64_t i = platform::round_half_even(intera);
  double q = scostamento_stazione(i, posizione - inizio, fine - posizione);
  punto_spostato(i, s.frazione_metro, q, s.osservatore_x, s.osservatore_y);

  // The rear point, base_visuale metres behind.
  const int64_t j = platform::round_half_even(intera - s.base_visuale);
  double q_retro = scostamento_stazione(j, posizione - inizio - s.base_visuale,
                                        fine - posizione + s.base_visuale);
  punto_spostato(j, s.frazione_metro, q_retro, s.retro_x, s.retro_y);
  s.scostamento_visuale = q_retro;

  // The direction of view; its x is never exactly 0.
  s.direzione_x = s.osservatore_x - s.retro_x + 0.0000000001;
  s.direzione_y = s.osservatore_y - s.retro_y;
  s.tangente_direzione_vista = s.direzione_y / s.direzione_x;
  s.angolo_direzione_vista = std::atan(s.tangente_direzione_vista);
  if (s.direzione_x < 0) s.angolo_direzione_vista += 3.1415;
}
