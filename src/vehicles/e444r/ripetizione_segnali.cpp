// The E.444R's cab-signal repeater panel: the key powering the repeater on and off, and the lamps
// of the codes, of the key and of the driver's buttons, each drawn only when it changed.
#include <cmath>

#include "base/form1_controlli.h"
#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/ripetizione_segnali.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The panel exists when the layout places the key.
bool pannello_rs() {
  const StatoMezzo& m = stato_mezzo;
  return m.posizione_rs_chiave_y.has_value() &&
         (m.posizione_rs_chiave_x != 0 || *m.posizione_rs_chiave_y != 0);
}

// A sprite of Picture13 copied as it stands with its top-left corner at (x, y) of the cab.
void copia(int elemento, int32_t x, int32_t y) {
  auto& elementi = controlli_form1().Picture13;
  if (elemento < 0 || static_cast<size_t>(elemento) >= elementi.size()) return;
  const platform::Surface& s = elementi[static_cast<size_t>(elemento)]->surface();
  platform::form1().surface().bitblt(x, y, s.width(), s.height(), s, 0, 0);
}
void copia(int elemento, const posizione_cabina& p) { copia(elemento, p.x, p.y); }

// The lamp of a code: its place and its lit and dark sprites; false for a code without a lamp.
struct lampada_codice {
  posizione_cabina StatoMezzo::*posizione;
  int accesa, spenta;
};
bool lampada_di(int32_t codice, lampada_codice& l) {
  using M = StatoMezzo;
  switch (codice) {
    case 0: l = {&M::posizione_rs_spia_ac, 117, 118}; return true;
    case 75: l = {&M::posizione_rs_spia_75, 119, 120}; return true;
    case 120: l = {&M::posizione_rs_spia_120, 121, 122}; return true;
    case 180: l = {&M::posizione_rs_spia_180, 123, 124}; return true;
    case 270: l = {&M::posizione_rs_spia_270, 125, 126}; return true;
    case 280: l = {&M::posizione_rs_spia_vm, 153, 154}; return true;
    case 290: l = {&M::posizione_rs_spia_sv, 155, 156}; return true;
    default: return false;
  }
}
void lampada(int32_t codice, bool accesa) {
  lampada_codice l{};
  if (lampada_di(codice, l)) copia(accesa ? l.accesa : l.spenta, stato_mezzo.*l.posizione);
}

// A lamp drawn lit or dark when its state differs from the state last drawn.
void spia(int32_t stato, int32_t disegnata, int accesa, int spenta, const posizione_cabina& p) {
  if (stato == disegnata) return;
  copia(stato != 0 ? accesa : spenta, p);
}

// The three buttons' lamps as last drawn.
comune::pulsanti_rs pulsanti(StatoE444r& e) {
  return {e.spia_rs_riconoscimento_disegnata, e.spia_rs_prericonoscimento_disegnata,
          e.spia_rs_riarmo_freno_disegnata};
}

}  // namespace

void aggiorna_stato_rs(int32_t& modo) {
  StatoE444r& e = stato_e444r;
  if (!comune::muovi_chiave_rs(pulsanti(e))) return;
  if (modo == 0) {
    for (int32_t codice : {0, 75, 120, 180, 270, 280, 290}) lampada(codice, false);
    comune::spegni_spie_rs(e.spia_rs_ripetizione_accesa_disegnata, e.spia_rs_supero_rosso_disegnata);
    e.percentuale_massa_frenata_disegnata = -1;
  }
  comune::rs_acceso_dalla_chiave();
}

void disegna_spie_rs() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  const bool pannello = pannello_rs();
  if (comune::codice_rs_cambiato() && pannello) {
    lampada(l.codice_rs_controllo, false);
    lampada(l.codice_rs, true);
  }
  // The flashing 75: lit 0.8 s, dark 0.6 s, by the time of day.
  if (pannello && stato_linea.scenario.stato_iniziale.valore_168 != 0 && l.codice_rs == 75) {
    const auto t = static_cast<float>(platform::seconds_since_midnight());
    lampada(75, static_cast<int64_t>(std::floor(t * 10)) % 14 < 8);
  }
  if (m.chiave_rs != m.chiave_rs_precedente) {
    if (pannello) {
      const int sprite = m.chiave_rs == 1 ? 104 : m.chiave_rs == 2 ? 106 : 105;
      copia(sprite, m.posizione_rs_chiave_x, *m.posizione_rs_chiave_y);
    }
    if (l.alimentazione_rs == 1 && m.chiave_rs == 1 && m.chiave_rs_precedente == 0)
      stato_corsa.scarica_iniziale_rs = 1;
    m.chiave_rs_precedente = m.chiave_rs;
  }
  const bool acceso = l.alimentazione_rs == 1;
  e.spia_rs_ripetizione_accesa = acceso && (m.chiave_rs == 1 || m.chiave_rs == 2) ? 1 : 0;
  e.spia_rs_supero_rosso = acceso && m.chiave_rs == 2 ? 1 : 0;
  if (e.spia_rs_ripetizione_accesa != e.spia_rs_ripetizione_accesa_disegnata) {
    if (pannello)
      copia(e.spia_rs_ripetizione_accesa != 0 ? 113 : 114, m.posizione_rs_spia_ripetizione_accesa);
    e.spia_rs_ripetizione_accesa_disegnata = e.spia_rs_ripetizione_accesa;
    e.percentuale_massa_frenata_disegnata = -1;
  }
  if (e.spia_rs_supero_rosso != e.spia_rs_supero_rosso_disegnata) {
    if (pannello) copia(e.spia_rs_supero_rosso != 0 ? 115 : 116, m.posizione_rs_spia_supero_rosso);
    e.spia_rs_supero_rosso_disegnata = e.spia_rs_supero_rosso;
  }
  if (pannello) {
    spia(l.spia_rs_riconoscimento, e.spia_rs_riconoscimento_disegnata, 107, 108,
         m.posizione_rs_riconoscimento);
    spia(l.spia_rs_prericonoscimento, e.spia_rs_prericonoscimento_disegnata, 109, 110,
         m.posizione_rs_prericonoscimento);
    spia(l.spia_rs_riarmo_freno, e.spia_rs_riarmo_freno_disegnata, 111, 112,
         m.posizione_rs_riarmo_freno);
    const int32_t pmf = stato_convoglio.percentuale_massa_frenata;
    if (pmf != e.percentuale_massa_frenata_disegnata) {
      for (size_t i = 0; i < 4; ++i) copia(82, m.posizioni_spie_pmf_x[i], m.posizioni_spie_pmf_y[i]);
      if (e.spia_rs_ripetizione_accesa == 1) {
        const size_t i = pmf >= 135 ? 0 : pmf >= 130 ? 1 : pmf >= 125 ? 2 : 3;
        copia(83, m.posizioni_spie_pmf_x[i], m.posizioni_spie_pmf_y[i]);
      }
    }
  }
  comune::fine_spie_rs(pulsanti(e));
}

}  // namespace e444r
