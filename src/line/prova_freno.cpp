// The brake test before leaving a station: release, apply and hold, release again. Requested by a
// line object or by the start state; begins at the next stand of the train.
#include <cmath>

#include "line/fermate.h"
#include "line/linea.h"
#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

void ogg_prova_freno() {
  StatoLinea& l = stato_linea;
  const int32_t s = platform::round_i32(stato_corsa.posizione_treno / 50);
  int slot = 0;
  if (!trova_oggetto_sezione(s, oggetto_prova_freno, slot)) return;
  l.prova_freno_richiesta = 1;
  l.attesa_prova_freno = l.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)].p1;
}

void mt_prova_freno() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  const double condotta = c.pressione_condotta;
  const double forza = stato_mezzo.forza_frenatura;

  if (l.stato_prova_freno > 0) {
    l.sosta_terminata = 0;
    l.tempo_sosta_residuo = 2;
  }
  switch (l.stato_prova_freno) {
    case 1:  // waiting
      l.tempo_prova_freno += dt;
      if (l.tempo_prova_freno > l.attesa_prova_freno) {
        l.stato_prova_freno = 2;
        l.tempo_prova_freno = 0;
      }
      break;
    case 2:  // brakes released
      if (forza < 3000 && condotta > 4.95) {
        l.stato_prova_freno = 3;
        l.tempo_prova_freno = 0;
      }
      break;
    case 3:  // applied: 10 s in all with the pipe below 4.3 bar
      if (condotta < 4.3) l.tempo_prova_freno += dt;
      if (l.tempo_prova_freno > 10) {
        l.stato_prova_freno = 4;
        l.tempo_prova_freno = 0;
      }
      break;
    case 4:  // released again: 5 s in all
      if (forza < 5000) l.tempo_prova_freno += dt;
      if (l.tempo_prova_freno > 5) {
        l.stato_prova_freno = 0;
        l.prova_freno_eseguita = 1;
        l.tempo_prova_freno = 0;
        l.tempo_sosta_residuo = tempo_sosta_casuale() + 0.1;
      }
      break;
    default:
      l.tempo_prova_freno = 0;
      break;
  }

  // Leaving the station clears the test done there.
  const record_stazione* S = stazione_da_indice(c.stazione_corrente);
  if (S != nullptr && std::fabs(c.velocita_treno) > 0.01 && c.posizione_treno > S->fine) {
    l.prova_freno_eseguita = 0;
    l.attesa_prova_freno = 0;
  }
}
