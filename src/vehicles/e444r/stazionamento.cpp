// The two exercises that end a run with the E.444R left in a given state: stabling (secured and
// switched off: it ends the scenario after 4 s) and cab change (left correctly for the other end:
// until it has held for 4 s it keeps the end of the scenario, started elsewhere, from completing).
#include "base/stato_corsa.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

void controllo_stazionamento() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoE444r& e = stato_e444r;
  const bool assicurata = m.comando_rec <= 0 && m.interruttore_gs == 0 && m.interruttore_t1 == 0 &&
                          m.interruttore_t2 == 0 && c.pressione_condotta <= 3.5 &&
                          c.leva_freno_continuo <= 3.5 && m.volantino_freno_a_mano >= 0.9 &&
                          e.interruttore_bipolare != 1;
  esercizio_stazionamento(assicurata, e.tempo_stazionamento);
}

void controllo_cambio_banco() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoE444r& e = stato_e444r;
  const bool lasciata = m.invertitore == 0 && m.comando_rec <= 0 && m.chiave_banco == 0 &&
                        c.pressione_condotta <= 0.2 && c.leva_freno_continuo <= 3.5 &&
                        m.chiave_rs != 1 && e.interruttore_bipolare != 0 &&
                        m.leva_freno_moderabile <= 0.05;
  esercizio_cambio_banco(lasciata, e.tempo_cambio_banco);
}

}  // namespace e444r
