// What the E.646's desk lamps show, apart from drawing them: the combination and field-weakening
// lamps blinking while the controller stands between economy notches, the wheel-lock lamps and the
// anti-slip lamps with their 10 s test, the breaker lamp, the door-lock lamp with its test button
// and the flashing code-75 lamp. The lamp times run on the simulated clock, so a pause holds them.
#include <cmath>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

bool economia_o_piena(int32_t tacca) { return tacca == 32 || tacca == 43 || tacca == 52 || tacca == 60; }

// A random axle, 1 to 6.
size_t asse_casuale() {
  return static_cast<size_t>(std::floor(platform::random_uniform() * 6)) + 1;
}

}  // namespace

void aggiorna_spie_combinazione() {
  StatoE646& e = stato_e646;
  const int32_t tacca = stato_mezzo.posizione_combinatore;
  bool visibili = true;
  if (tacca == 0) e.tempo_lampeggio_combinazione = 0;
  if (tacca != 0 && !economia_o_piena(tacca)) {
    // One second lit, one second dark.
    e.tempo_lampeggio_combinazione += stato_corsa.passo_tempo;
    if (e.tempo_lampeggio_combinazione > 1) visibili = false;
    if (e.tempo_lampeggio_combinazione > 2) e.tempo_lampeggio_combinazione = 0;
  }
  if (e.trazione_interrotta == 1) visibili = false;
  if (!visibili) e.spia_serie = e.spia_serie_parallelo = e.spia_parallelo = e.spia_super_parallelo = 0;
  if (e.spia_serie + e.spia_serie_parallelo + e.spia_parallelo + e.spia_super_parallelo !=
      e.spia_serie_disegnata + e.spia_serie_parallelo_disegnata + e.spia_parallelo_disegnata +
          e.spia_super_parallelo_disegnata)
    e.ridisegna_roncola = 1;

  e.spie_indebolimento_accese = visibili && tacca != 0 ? 1 : 0;
  if (e.passo_indebolimento != e.passo_indebolimento_precedente) {
    e.spie_indebolimento_disegnate = -1;
    e.spie_indebolimento_accese = 1;
  }
  // The controller's drawing covers the lamps in its area: they are drawn again after it.
  if (e.e646_posizione_roncola != e.e646_posizione_roncola_disegnata) {
    e.spie_indebolimento_disegnate = -1;
    e.spia_serie_disegnata = e.spia_serie_parallelo_disegnata = -1;
    e.spia_parallelo_disegnata = e.spia_super_parallelo_disegnata = -1;
    stato_mezzo.spia_rec_disegnato = -1;
  }
  if (stato_corsa.ir_chiuso == 0 && e.spie_indebolimento_accese == 1) {
    e.ridisegna_roncola = 1;
    e.spie_indebolimento_accese = 0;
    e.spie_indebolimento_disegnate = -1;
  } else if (e.spie_indebolimento_accese != e.spie_indebolimento_disegnate) {
    e.ridisegna_roncola = 1;
  }
}

void aggiorna_pattinamento_assi() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const double ora = stato_corsa.orologio;
  if (ora - e.ora_lampeggio_antislittante > 0.5) {
    e.ora_lampeggio_antislittante = ora;
    if (m.pattinamento == 1) {
      m.pattinamento_assi[asse_casuale()] = 1;
    } else {
      const size_t k = asse_casuale();
      if (m.pattinamento_assi[k] == 1) {
        m.pattinamento_assi[k] = 0;
      } else {
        for (int i = 0; i < 3; ++i) m.pattinamento_assi[asse_casuale()] = 0;
      }
    }
  }
  if (stato_corsa.velocita_treno == 0)
    for (size_t k = 1; k <= 6; ++k) m.pattinamento_assi[k] = 0;
}

std::array<int32_t, 7> spie_antislittante() {
  const StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  std::array<int32_t, 7> accese{};
  const bool alimentate = e.e646_pulsante_v != 0 && m.interruttore_batterie != 0;
  const double da_prova = stato_corsa.orologio - e.e646_ora_evento_aderenza;
  const bool prova = m.pulsante_prova_antislittante == 1 || (da_prova >= 0 && da_prova < 10);
  for (size_t k = 1; k <= 6; ++k)
    accese[k] = alimentate && (m.stato_assi[k] == 1 || m.pattinamento_assi[k] == 1 || prova) ? 1 : 0;
  accese[0] = m.interruttore_batterie == 1 && e.e646_pulsante_v == 1 ? 1 : 0;
  return accese;
}

int32_t spia_ir_accesa() {
  const StatoCorsa& c = stato_corsa;
  const bool chiuso = c.ir_chiuso == 1 || stato_e646.stato_chiusura_ir > 0;
  return chiuso && stato_mezzo.interruttore_batterie == 1 ? 1 : 0;
}

void aggiorna_spia_porte_chiuse() {
  const StatoMezzo& m = stato_mezzo;
  int32_t& spia = stato_linea.spia_porte_chiuse;
  if (stato_e646.pulsante_prova_blocco_porte == 1 && m.interruttore_batterie > 0) spia = 1;
  if (m.interruttore_batterie == 0) spia = 0;
}

bool spia_75_accesa(double ora) {
  if (stato_linea.scenario.stato_iniziale.valore_168 == 0) return true;
  return comune::fase_accesa_75(ora);
}

}  // namespace e646
