// The TAF's adhesion and wheel slip: each motor bogie's adhesion limit from the line's adhesion
// level and the sanders, the bogie slip tests, the 6 s of automatic sanding after a slip, the sand
// used and the penalties of slipping, of a slip of both bogies at once and of sanding over points.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "platform/clock.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// Sanding raises the limit by a quarter once it has lasted this long (s).
constexpr double ritardo_sabbia = 1.0;
// The automatic sanding after a slip (s).
constexpr double sabbiatura_dopo_slittamento = 6.0;

// The slip test of one bogie: its effort less the brake force on it against the adhesion limit. Near
// the limit (above 90 %) the timer fills at one to three times real time and declares a slip each
// time it passes 30 s.
int32_t slitta(double sforzo, double forza_frenante, double& tempo) {
  const double dt = stato_corsa.passo_tempo;
  const double F = sforzo - forza_frenante;
  const double L = stato_mezzo.limite_aderenza;
  if (F > L) return 1;
  if (F <= 0.9 * L) return 0;
  int32_t risultato = 0;
  if (tempo > 30) {
    tempo = 0;
    risultato = 1;
  }
  tempo += dt + (F - 0.9 * L) * 20 * dt / L;
  return risultato;
}

}  // namespace

int32_t test_slittamento_carrello1() {
  return slitta(stato_taf.sforzo_carrello_1, stato_mezzo.forza_frenante_motrice, stato_mezzo.tempo_slittamento_1);
}

int32_t test_slittamento_carrello2() {
  return slitta(stato_taf.sforzo_carrello_2, stato_taf.forza_frenante_carrello2, stato_mezzo.tempo_slittamento_2);
}

void calcola_aderenza_slittamento() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  // The section under the train's front; outside the line a level one of adhesion 100.
  const double limite = sezione_linea(c.posizione_treno_intera / 50.0).aderenza * 112000 / 100.0;
  // A monotonic clock: the 1 s of sanding is measured across midnight too.
  const double ora = platform::monotonic_seconds();

  struct carrello {
    double posizione;
    double& ora_sabbiatura;
    int32_t (*test)();
  };
  const carrello carrelli[] = {
      {c.posizione_treno, t.ora_sabbiatura_carrello1, test_slittamento_carrello1},
      {c.posizione_treno - stato_convoglio.lunghezza_treno, t.ora_sabbiatura_carrello2, test_slittamento_carrello2},
  };
  for (int k = 1; k <= 2; ++k) {
    const carrello& b = carrelli[k - 1];
    double& sabbiatura = m.tempi_assi[static_cast<size_t>(k)];
    if ((sabbiatura > 0 || m.comando_sabbiere > 0) && m.sabbia_residua > 0) {
      m.limite_aderenza = ora - b.ora_sabbiatura > ritardo_sabbia ? limite * 1.25 : limite;
      m.sabbia_residua -= dt;
      if (in_zona_scambi(b.posizione)) c.penalita_linea += 5 * dt;
    } else {
      m.limite_aderenza = limite;
      b.ora_sabbiatura = ora;
    }
    m.stato_assi[static_cast<size_t>(k)] = b.test();
    if (m.stato_assi[static_cast<size_t>(k)] == 1) sabbiatura = sabbiatura_dopo_slittamento;
    sabbiatura = valore_massimo(0.0, sabbiatura - dt);
  }

  const double s1 = m.tempi_assi[1], s2 = m.tempi_assi[2];
  m.stato_assi[0] = s1 > 0 || s2 > 0 ? 1 : 0;
  for (double s : {s1, s2})
    if (s > 0) c.penalita_conduzione += 0.5 * dt;
  // Two slips within a second of each other cost the passengers' comfort once.
  if (s1 > 0 && s2 > 0 && std::abs(s1 - s2) < 1 && t.doppio_slittamento_contato == 0) {
    t.doppio_slittamento_contato = 1;
    if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += 20;
  }
  if (s1 == 0 || s2 == 0) t.doppio_slittamento_contato = 0;
}

}  // namespace taf
