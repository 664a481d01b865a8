// The terminus head as the station walk draws it, for the tests of the heads until the walk is
// built: the far wall of the hall set at the position 100 m before the zone end, then the head at
// the position 150 m before it, with that position's reference, distances and pole type.
#pragma once

#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

namespace halvico_test {

// What the walk sets before the head: the far wall at 100 m before the zone end (right edge at
// `lato_destro` m: 50 for the seven-track head, 19 for the two-track one), the reference, the
// distances and the pole type of the position 150 m before it.
inline void prepara_testa(double lato_destro, int32_t tipo_palo = 1) {
  StatoStazioniVista& st = stato_stazioni_vista;
  stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  riferimento_testa(s.fine - 100, 8);
  const double x = v.proiezione_x1, y = v.proiezione_y1, kx = v.proiezione_scala_x,
               ky = v.proiezione_scala_y;
  st.rettangolo_stazione = platform::Rettangolo{platform::round_i32(x - 15.8 * kx), platform::round_i32(y + 2.8 * ky),
                            platform::round_i32(x + lato_destro * kx),
                            platform::round_i32(y + 7 * ky)};
  st.rettangolo_stazione_impostato = 1;
  const int32_t m = s.fine - 150;
  riferimento_testa(m, 8);
  v.distanza_oggetto = m - stato_corsa.posizione_treno;
  v.distanza_palo = m - stato_corsa.posizione_treno_intera;
  v.tipo_palo_disegno = tipo_palo;
}

// The head as the walk draws it.
inline void testa_dal_percorso(double lato_destro, int32_t tipo_palo = 1) {
  prepara_testa(lato_destro, tipo_palo);
  if (lato_destro > 20)
    testa_stazione();
  else
    testa_stazione_2binari();
}

}  // namespace halvico_test
