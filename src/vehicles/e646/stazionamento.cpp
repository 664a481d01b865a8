// The two exercises that end a run with the E.646 left in a given state: stabling (secured and
// switched off: REC and fans off, pantographs down, brake pipe and handle at 3.5 bar or less, the
// hand brake on, the bipolar switch not on) and cab change (left for the other end: compressors and
// CD off, reverser in neutral, pipe emptied, independent brake released, the repeater's key out,
// the bipolar switch kept on).
#include "base/stato_corsa.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e646 {

void controllo_stazionamento() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoE646& e = stato_e646;
  const bool assicurata = m.comando_rec <= 0 && e.e646_pulsante_v <= 0 && m.interruttore_t1 <= 0 &&
                          m.interruttore_t2 <= 0 && c.pressione_condotta <= 3.5 &&
                          c.leva_freno_continuo <= 3.5 && m.volantino_freno_a_mano >= 0.9 &&
                          e.interruttore_bipolare != 1;
  esercizio_stazionamento(assicurata, e.tempo_condizioni_stazionamento);
}

void controllo_cambio_banco() {
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  StatoE646& e = stato_e646;
  const bool lasciata = e.e646_pulsante_c1 == 0 && e.e646_pulsante_c2 == 0 && m.interruttore_cd == 0 &&
                        m.invertitore == 0 && m.comando_rec <= 0 && e.e646_pulsante_v <= 0 &&
                        m.interruttore_t1 <= 0 && m.interruttore_t2 <= 0 &&
                        c.pressione_condotta <= 0.2 && c.leva_freno_continuo <= 3.5 &&
                        m.chiave_rs != 1 && e.interruttore_bipolare != 0 &&
                        m.leva_freno_moderabile <= 0.05;
  esercizio_cambio_banco(lasciata, e.tempo_condizioni_cambio_banco);
}

}  // namespace e646
