// The contact wires of tracks 5 to 7 of the seven-track stations: the spans from the previous pole
// of the station walk to the current one, fanned out over the zone, and the stubs toward the
// viewer at the last pole in front of the train.
#include <cstddef>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "line/stazioni.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "scenery/core/bivi.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"

void fili567() {
  stato_scenario_vista& v = vista;
  auto& p = v.punti_palo;
  if (v.tipo_palo_disegno == 0) return;  // no overhead line: the previous points stay
  const StatoOggettiStazione& o = stato_oggetti_stazione;

  if (p[8].x != 10000) {
    platform::Surface& s = vista_immagine();
    s.fore_color = static_cast<platform::Colore>(
        sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
    p[9] = {o.fili567_x1, o.fili567_y1};
    p[11] = {o.fili567_x2, o.fili567_y2};
    const int32_t da_inizio = v.palo_da_inizio_stazione;
    const int32_t a_fine = v.palo_a_fine_stazione;
    const int32_t distanza = v.distanza_palo;
    auto segmenti = [&](size_t da, int32_t n) {
      s.poly_polyline(p.data() + da, v.conteggi_linee.data(), n);
    };

    // The places in the zone are tested one after another: a short zone can meet two at a pole.
    if (a_fine > 100 && da_inizio > 100) {
      // The third wire's point cut back to column 1500 on its way toward the far point.
      const int32_t d = p[13].x - p[12].x;
      if (p[13].x > 1500 && d != 0) {
        const double y = static_cast<double>(1500 - p[12].x) * (p[13].y - p[12].y) / d + p[12].y;
        p[13] = {1500, platform::round_i32(y)};
      }
      segmenti(8, 3);
    }
    if (da_inizio == 100) {
      segmenti(8, 3);
      if (distanza > 41 && distanza < 56) {
        p[9].x -= 1;
        p[11].x -= 1;
        const record_stazione& st = stazione_o_vuota(stato_corsa.stazione_corrente);
        p[8] = {700, st.primo_binario != 0 ? 133 : 113};
        p[10] = {700, 123};
        segmenti(8, 2);
      }
    }
    if (da_inizio == 50) segmenti(8, 2);
    if (da_inizio == 0) s.polyline(p.data() + 8, 2);
    if (a_fine == 100 && stato_stazioni_vista.oltre_fine_stazione_testa == 0) {
      segmenti(8, 2);
      if (distanza > 39 && distanza < 56) {
        p[11].x -= 1;
        p[10] = {700, 148};
        segmenti(10, 1);
      }
    }
    if (a_fine == 50) {
      s.polyline(p.data() + 8, 2);
      if (distanza > 23 && distanza < 56) {
        p[9].x -= 1;
        p[11].x -= 1;
        p[8] = {900, 105};
        p[10] = {900, 114};
        segmenti(8, 2);
      }
    }
  }

  // This pole's points become the previous ones.
  p[8] = {o.fili567_x1, o.fili567_y1};
  p[10] = {o.fili567_x2, o.fili567_y2};
  p[12] = p[13];
}
