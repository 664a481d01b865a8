// The E.646's whistle lever, hanging in the cab's strip over the view and drawn there every frame
// at its travel, and its cab-signal repeater: the lamps of the codes, of the key and of the
// driver's buttons drawn on the cab when they changed, the code-75 lamp flashing, and the
// repeater's state when its key moves.
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

platform::Surface& cabina() { return platform::form1().surface(); }

void copia(int sprite, const posizione_cabina& p) { comune::copia_sprite(cabina(), sprite, p.x, p.y); }

// The lamp of a code lit or dark; a value that is no code has no lamp.
void lampada(int32_t codice, bool accesa) {
  const StatoMezzo& m = stato_mezzo;
  const posizione_cabina* p = nullptr;
  int sprite = 0;
  switch (codice) {
    case 0: p = &m.posizione_rs_spia_ac, sprite = 117; break;
    case 75: p = &m.posizione_rs_spia_75, sprite = 119; break;
    case 120: p = &m.posizione_rs_spia_120, sprite = 121; break;
    case 180: p = &m.posizione_rs_spia_180, sprite = 123; break;
    case 270: p = &m.posizione_rs_spia_270, sprite = 125; break;
    default: return;
  }
  copia(accesa ? sprite : sprite + 1, *p);
}

// A lamp drawn lit or dark when it differs from the state last drawn.
void spia(int32_t stato, int32_t& disegnata, int accesa, const posizione_cabina& p) {
  if (stato == disegnata) return;
  copia(stato != 0 ? accesa : accesa + 1, p);
}

comune::pulsanti_rs pulsanti(StatoE646& e) {
  return {e.spia_rs_riconoscimento_disegnata, e.spia_rs_prericonoscimento_disegnata,
          e.spia_rs_riarmo_freno_disegnata};
}

}  // namespace

void disegna_leva_fischio() {
  const StatoMezzo& m = stato_mezzo;
  const int32_t x = m.posizione_fischio.x - m.posizione_finestra_esterna_x;
  const int32_t y = platform::round_i32(m.posizione_fischio.y + stato_corsa.scorrimento_cabina +
                                        stato_e646.corsa_leva_fischio);
  platform::Surface& vista = controlli_form1().Picture2.surface();
  const platform::Surface* maschera = comune::sprite_cabina(37);
  const platform::Surface* leva = comune::sprite_cabina(38);
  if (maschera == nullptr || leva == nullptr) return;
  vista.bitblt(x, y, maschera->width(), maschera->height(), *maschera, 0, 0,
               platform::RasterOp::MergePaint);
  vista.bitblt(x, y, leva->width(), leva->height(), *leva, 0, 0, platform::RasterOp::SrcAnd);
}

void aggiorna_stato_rs(int32_t& senza_disegno) {
  StatoE646& e = stato_e646;
  if (!comune::muovi_chiave_rs(pulsanti(e))) return;
  if (senza_disegno == 0) {
    for (int32_t codice : {0, 75, 120, 180, 270}) lampada(codice, false);
    comune::spegni_spie_rs(e.spia_rs_ripetizione_accesa_disegnata, e.spia_rs_supero_rosso_disegnata);
  }
  comune::rs_acceso_dalla_chiave();
}

void disegna_spie_rs() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  if (comune::codice_rs_cambiato()) {
    lampada(l.codice_rs_controllo, false);
    lampada(l.codice_rs, true);
  }
  if (l.scenario.stato_iniziale.valore_168 != 0 && l.codice_rs == 75)
    lampada(75, spia_75_accesa(platform::monotonic_seconds()));
  if (m.chiave_rs != m.chiave_rs_precedente) {
    const posizione_cabina chiave{m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0)};
    copia(m.chiave_rs == 0 ? 105 : m.chiave_rs == 1 ? 104 : 106, chiave);
    if (l.alimentazione_rs == 1 && m.chiave_rs == 1 && m.chiave_rs_precedente == 0) {
      stato_corsa.scarica_iniziale_rs = 1;
      stato_documenti.zona_marca = 1;
    }
    m.chiave_rs_precedente = m.chiave_rs;
  }
  const bool acceso = l.alimentazione_rs == 1;
  e.spia_rs_ripetizione_accesa = acceso && m.chiave_rs > 0 ? 1 : 0;
  e.spia_rs_supero_rosso = acceso && m.chiave_rs == 2 ? 1 : 0;
  if (e.spia_rs_ripetizione_accesa != e.spia_rs_ripetizione_accesa_disegnata) {
    copia(e.spia_rs_ripetizione_accesa == 1 ? 113 : 114, m.posizione_rs_spia_ripetizione_accesa);
    e.spia_rs_ripetizione_accesa_disegnata = e.spia_rs_ripetizione_accesa;
  }
  if (e.spia_rs_supero_rosso != e.spia_rs_supero_rosso_disegnata) {
    copia(e.spia_rs_supero_rosso == 1 ? 115 : 116, m.posizione_rs_spia_supero_rosso);
    e.spia_rs_supero_rosso_disegnata = e.spia_rs_supero_rosso;
  }
  spia(l.spia_rs_riconoscimento, e.spia_rs_riconoscimento_disegnata, 107, m.posizione_rs_riconoscimento);
  spia(l.spia_rs_prericonoscimento, e.spia_rs_prericonoscimento_disegnata, 109,
       m.posizione_rs_prericonoscimento);
  spia(l.spia_rs_riarmo_freno, e.spia_rs_riarmo_freno_disegnata, 111, m.posizione_rs_riarmo_freno);
  comune::fine_spie_rs(pulsanti(e));
}

}  // namespace e646
