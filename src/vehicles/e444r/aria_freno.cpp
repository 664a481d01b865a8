// Brake air shared by the brake models: the brake valve's filling stroke and the overcharge of the
// brake pipe, air in and out of the brake pipe and of the auxiliary reservoir, and the curve of the
// brake-cylinder pressure below 4 bar. Pressures are gauge pressures (bar); an air quantity is
// (pressure + 1) x volume.
#include <cmath>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

void calcola_sovraccarica() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  double& tempo_colpo = stato_linea.tempo_colpo_riempimento;
  const double dt = c.passo_tempo;
  const double leva = c.leva_freno_continuo;
  const double condotta = c.pressione_condotta;

  // The wait since the pipe was last full runs on simulated time, so it neither jumps at midnight
  // nor counts a pause.
  m.tempo_da_fine_riempimento += dt;

  // The large and the timed handle-return modes raise the filling threshold to 5.26 bar.
  m.margine_riempimento = c.ritorno_freno_marcia >= 0.26 ? 0.06 : 0.0;
  const double soglia_riempimento = 5.2 + m.margine_riempimento;

  // A stroke lasts 2 s plus about 7.9 s per missing bar, at most 15 s, and at most twice the time
  // since the pipe was last full.
  if (leva > soglia_riempimento && tempo_colpo < -3 && condotta < 5.4) {
    tempo_colpo = valore_minimo(15.0, (m.sovraccarico_condotta + 5 - condotta) * 15 / 1.9 + 2);
    tempo_colpo = valore_minimo(tempo_colpo, 2 * m.tempo_da_fine_riempimento);
  }
  if (leva > 5.0 && condotta - m.sovraccarico_condotta > 4.8) m.tempo_da_fine_riempimento = 0;

  if (tempo_colpo > 0) {
    m.pressione_colpo_riempimento = valore_minimo(7.2, c.pressione_serbatoi_principali - 0.1);
    if (m.pressione_colpo_riempimento < 0) m.pressione_colpo_riempimento = 0;
  }

  if (leva >= 5.1999) {
    if (tempo_colpo > -0.7) tempo_colpo -= dt;
  } else if (tempo_colpo > 0) {
    tempo_colpo = -10 - dt;  // the handle back in running position cuts the stroke
  } else {
    tempo_colpo -= dt;
  }

  if (leva > soglia_riempimento && (m.pressione_barilotto > 4.99 || condotta > 4.99))
    m.sovraccarico_condotta = 0.4;

  // In running position the 0.4 bar of overcharge go in 180 s.
  if (m.sovraccarico_condotta > 0 && leva > 4.999 && leva < 5.1999) {
    m.sovraccarico_condotta -= dt * 0.4 / 180;
    if (m.sovraccarico_condotta < 0) m.sovraccarico_condotta = 0;
  }
}

void aggiungi_aria_condotta(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  s.aria_condotta += quantita;
  stato_corsa.pressione_condotta = valore_massimo(0.0, s.aria_condotta / s.volume_condotta - 1);
}

void aggiungi_aria_serbatoio_ausiliario(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  s.aria_serbatoio_ausiliario += quantita;
  s.pressione_serbatoio_ausiliario =
      valore_massimo(0.0, s.aria_serbatoio_ausiliario / s.volume_serbatoio_ausiliario - 1);
}

double calcola_curva_cilindri(double& pressione) {
  if (pressione >= 4) return pressione;
  // A negative pressure is taken as 0 bar.
  if (pressione <= 0) return 0;
  return 0.0711 * std::pow(pressione, 2.7) + 0.25 * pressione;
}

}  // namespace e444r
