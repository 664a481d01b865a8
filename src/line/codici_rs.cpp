#include "line/codici_rs.h"

#include "line/ingressi_mondo.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "shell/stato_corsa.h"

int32_t classe_rs_posizione() {
  const double p = stato_corsa.posizione_treno;
  const int32_t pi = posizione_treno_intera();
  // Near a line signal or a departure-signal object the stretch's ends count a little shifted, so
  // that the class changes at the signal itself.
  const bool segnale = oggetto_sezione_tipo(platform::round_i32((pi + 20) / 50.0), oggetto_segnale_linea) != nullptr;
  const bool partenza = !segnale && oggetto_sezione_tipo(platform::round_i32(pi / 50.0), oggetto_segnale_partenza_linea) != nullptr;
  for (const record_tratto_rs& t : stato_linea.scenario.tratti_rs) {
    bool dentro = false;
    if (segnale)
      dentro = t.inizio - 30 < p && p < t.fine - 30;
    else if (partenza)
      dentro = t.inizio + 10 < p && p < t.fine + 10;
    else
      dentro = t.inizio <= p && p < t.fine;
    if (dentro) return t.tipo_rs;
  }
  return 0;
}

int32_t test_fine_tratta_rs(int32_t posizione) {
  const auto& tratti = stato_linea.scenario.tratti_rs;
  for (size_t i = 0; i < tratti.size(); ++i) {
    if (tratti[i].fine != posizione) continue;
    return i + 1 < tratti.size() && tratti[i + 1].inizio == posizione ? 2 : 1;
  }
  return 0;
}

void codifica_rs_successiva(int32_t& codice) {
  switch (codice) {
    case 0: codice = 120; break;
    case 75: codice = 180; break;
    case 120: codice = 180; break;
    case 180: codice = 270; break;
    case 270: codice = 280; break;
    case 280: codice = 290; break;
    default: break;
  }
}

void mt_calcola_codici_rs() {}
void p_riconoscimento() {}
void p_prericonoscimento() {}
void p_riarmo_freno() {}
void Timer_ritardo_ac_frenatura_Timer() {}
