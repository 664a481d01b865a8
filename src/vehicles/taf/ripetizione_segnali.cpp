// The TAF's cab-signal repeater panel: the shared panel with the five code lamps; switching the
// key on also marks the speed recorder's next record.
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using M = StatoMezzo;
constexpr comune::lampada_codice_rs kLampade[] = {
    {0, &M::posizione_rs_spia_ac, 117, 118},    {75, &M::posizione_rs_spia_75, 119, 120},
    {120, &M::posizione_rs_spia_120, 121, 122}, {180, &M::posizione_rs_spia_180, 123, 124},
    {270, &M::posizione_rs_spia_270, 125, 126}};

comune::ripetitore_rs ripetitore() {
  StatoTaf& t = stato_taf;
  return {kLampade,
          t.spia_rs_ripetizione_accesa,
          t.spia_rs_ripetizione_accesa_disegnata,
          t.spia_rs_supero_rosso,
          t.spia_rs_supero_rosso_disegnata,
          t.spia_rs_riconoscimento_disegnata,
          t.spia_rs_prericonoscimento_disegnata,
          t.spia_rs_riarmo_freno_disegnata,
          true};
}

}  // namespace

void aggiorna_stato_rs(int32_t& modo) { comune::aggiorna_stato_rs(modo, ripetitore()); }

void disegna_spie_rs() { comune::disegna_spie_rs(ripetitore()); }

}  // namespace taf
