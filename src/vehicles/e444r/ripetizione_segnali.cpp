// The E.444R's cab-signal repeater panel: the shared panel with the E.444R's two more code lamps
// (VM and SV), and the braked-weight lamps lit while the repeater is on.
#include "base/form1_controlli.h"
#include "consist/stato_convoglio.h"
#include "platform/forms.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using M = StatoMezzo;
constexpr comune::lampada_codice_rs kLampade[] = {
    {0, &M::posizione_rs_spia_ac, 117, 118},    {75, &M::posizione_rs_spia_75, 119, 120},
    {120, &M::posizione_rs_spia_120, 121, 122}, {180, &M::posizione_rs_spia_180, 123, 124},
    {270, &M::posizione_rs_spia_270, 125, 126}, {280, &M::posizione_rs_spia_vm, 153, 154},
    {290, &M::posizione_rs_spia_sv, 155, 156}};

comune::ripetitore_rs ripetitore() {
  StatoE444r& e = stato_e444r;
  return {kLampade,
          e.spia_rs_ripetizione_accesa,
          e.spia_rs_ripetizione_accesa_disegnata,
          e.spia_rs_supero_rosso,
          e.spia_rs_supero_rosso_disegnata,
          e.spia_rs_riconoscimento_disegnata,
          e.spia_rs_prericonoscimento_disegnata,
          e.spia_rs_riarmo_freno_disegnata,
          false};
}

void copia(int elemento, int32_t x, int32_t y) {
  comune::copia_sprite(platform::form1().surface(), elemento, x, y);
}

}  // namespace

void aggiorna_stato_rs(int32_t& modo) {
  if (comune::aggiorna_stato_rs(modo, ripetitore()) && modo == 0)
    stato_e444r.percentuale_massa_frenata_disegnata = -1;
}

void disegna_spie_rs() {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  if (comune::disegna_spie_rs(ripetitore())) e.percentuale_massa_frenata_disegnata = -1;
  if (!comune::pannello_rs()) return;
  const int32_t pmf = stato_convoglio.percentuale_massa_frenata;
  if (pmf != e.percentuale_massa_frenata_disegnata) {
    for (size_t i = 0; i < 4; ++i) copia(82, m.posizioni_spie_pmf_x[i], m.posizioni_spie_pmf_y[i]);
    if (e.spia_rs_ripetizione_accesa == 1) {
      const size_t i = pmf >= 135 ? 0 : pmf >= 130 ? 1 : pmf >= 125 ? 2 : 3;
      copia(83, m.posizioni_spie_pmf_x[i], m.posizioni_spie_pmf_y[i]);
    }
  }
}

}  // namespace e444r
