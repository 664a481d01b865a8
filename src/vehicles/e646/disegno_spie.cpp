// The E.646's desk lamps, switches and buttons drawn when their state changed since they were last
// drawn (lit: its sprite; dark: the cab saved under it), the anti-slip lamps, and every frame the
// door buttons and the cab-signal repeater's key, lamps and buttons on the view, where they stand
// in the cab's strip laid over it.
#include <cmath>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The main window's own surface, on which every drawing here lands except that of
// disegna_pulsanti_porte_rs, which goes to Picture2.
platform::Surface& cabina() { return platform::form1().surface(); }

// A lamp or button drawn lit when its state is not 0.
comune::elemento_cabina elemento(int32_t& stato, int32_t& disegnato, const posizione_cabina& p,
                                 int acceso, int spento) {
  // Any value other than 0 counts as lit, so a state of 2 lights like a 1. The flag is worked out
  // here, when a table of elements is built, so a state must have its value for the frame before
  // its table is set up.
  return {stato, disegnato, p, stato != 0, acceso, spento};
}

// A place kept as a pair of tables.
posizione_cabina in_tabella(int32_t x, int32_t y) { return {x, y}; }

// The field-weakening lamps: all dark, then the step's lamp lit when they show.
void disegna_spie_indebolimento() {
  // Works outside the element tables because one flag governs six lamps and the step only picks
  // which of them is lit. The trigger for drawing is the flag differing from its drawn record.
  StatoE646& e = stato_e646;
  if (e.spie_indebolimento_accese != e.spie_indebolimento_disegnate) {
    // Either coordinate may be absent from the layout tables; it then counts as 0.
    auto luogo = [](size_t k) {
      return in_tabella(stato_e646.posizioni_indebolimento_campo_x[k].value_or(0),
                        stato_e646.posizioni_indebolimento_campo_y[k].value_or(0));
    };
    for (size_t k = 0; k <= 5; ++k) {
      const posizione_cabina p = luogo(k);
      // Dark sprites are the odd numbers 137 to 147, one per step. Drawing all six first wipes
      // whichever lamp was lit before, so nothing has to remember which one it was.
      comune::copia_sprite(cabina(), 137 + 2 * static_cast<int>(k), p.x, p.y);
    }
    // The range test protects the cast to size_t and the table lookups: a step below 0 or above 5
    // leaves all six lamps dark.
    if (e.spie_indebolimento_accese == 1 && e.passo_indebolimento >= 0 && e.passo_indebolimento <= 5) {
      const size_t k = static_cast<size_t>(e.passo_indebolimento);
      const posizione_cabina p = luogo(k);
      // The lit sprite is the even number just before the dark one: step 2 draws 140 over the 141
      // laid down by the loop.
      comune::copia_sprite(cabina(), 136 + 2 * static_cast<int>(k), p.x, p.y);
    }
    e.spie_indebolimento_disegnate = e.spie_indebolimento_accese;
  }
  // Recorded on each call, outside the test, so it follows the step even when no lamp was drawn.
  e.passo_indebolimento_precedente = e.passo_indebolimento;
}

}  // namespace

// Sets each drawn record to -1, which matches neither the 0 nor the 1 of a lamp, so the next
// comparison sees a change. A new desk element with a drawn record of its own has to be added to
// this list; otherwise, after the pictures are loaded again, it stays undrawn until its state next
// changes.
void dimentica_disegni_cabina() {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  for (int32_t* d :
       {&m.interruttore_cc_disegnato, &m.interruttore_t1_disegnato, &m.interruttore_t2_disegnato,
        &e.e646_pulsante_c1_disegnato, &e.e646_pulsante_c2_disegnato, &m.interruttore_cd_disegnato,
        &e.e646_pulsante_v_disegnato, &e.e646_pulsante_s_disegnato, &m.comando_apertura_ir_disegnato,
        &m.comando_chiusura_ir_disegnato, &m.ir_chiuso_disegnato, &m.comando_rec_disegnato,
        &m.spia_rec_disegnato, &m.interruttore_fari_bassi_disegnato,
        &m.interruttore_fari_alti_disegnato, &m.comando_tromba_disegnato,
        &m.comando_sabbiere_disegnato, &e.spia_porte_chiuse_disegnata,
        &e.pulsante_prova_blocco_porte_disegnato, &e.spia_serie_disegnata,
        &e.spia_serie_parallelo_disegnata, &e.spia_parallelo_disegnata,
        &e.spia_super_parallelo_disegnata, &e.spie_indebolimento_disegnate,
        &e.passo_indebolimento_precedente, &e.spia_rmx_generale_disegnata,
        &e.spia_rmx_123_disegnata, &e.spia_rmx_456_disegnata, &e.spia_rmx_789_disegnata,
        &e.spia_rmx_101112_disegnata, &e.spia_rmx_differenziale_disegnata,
        &e.spia_rmx_rec_disegnata, &e.pulsante_reset_spie_rmx_disegnato,
        &e.apertura_porte_sx_disegnata, &e.chiusura_porte_sx_disegnata,
        &e.apertura_porte_dx_disegnata, &e.chiusura_porte_dx_disegnata,
        &e.spia_rs_ripetizione_accesa_disegnata, &e.spia_rs_supero_rosso_disegnata})
    *d = -1;
  // The anti-slip lamps keep their records in an array, compared entry by entry in
  // disegna_spie_antislittante.
  m.stato_assi_disegnato.fill(-1);
}

// Refreshes the door-lock lamp before anything else, because the second table below reads that
// state as it is built. The breaker lamp, the REC switch and the field-weakening lamps are drawn
// between the tables, as their choice of sprite does not fit a plain lit or dark pair.
void disegna_spie_interruttori() {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoCorsa& c = stato_corsa;
  aggiorna_spia_porte_chiuse();
  const comune::elemento_cabina pulsantiera[] = {
      elemento(m.interruttore_cc, m.interruttore_cc_disegnato, m.posizione_interruttore_cc, 11, 10),
      elemento(m.interruttore_t1, m.interruttore_t1_disegnato, m.posizione_interruttore_t1, 11, 10),
      elemento(m.interruttore_t2, m.interruttore_t2_disegnato, m.posizione_interruttore_t2, 11, 10),
      elemento(e.e646_pulsante_c1, e.e646_pulsante_c1_disegnato, e.posizione_pulsante_c1, 11, 10),
      elemento(e.e646_pulsante_c2, e.e646_pulsante_c2_disegnato, e.posizione_pulsante_c2, 11, 10),
      elemento(m.interruttore_cd, m.interruttore_cd_disegnato, m.posizione_interruttore_cd, 11, 10),
      elemento(e.e646_pulsante_v, e.e646_pulsante_v_disegnato, m.posizione_interruttore_vr, 11, 10),
      elemento(e.e646_pulsante_s, e.e646_pulsante_s_disegnato, e.posizione_pulsante_s, 11, 10),
      elemento(m.comando_apertura_ir, m.comando_apertura_ir_disegnato,
               m.posizione_ir_comando_apertura, 19, 20),
      elemento(m.comando_chiusura_ir, m.comando_chiusura_ir_disegnato,
               m.posizione_ir_comando_chiusura, 17, 18),
  };
  comune::disegna_elementi_cabina(pulsantiera);
  // The breaker lamp: also while the batteries switch and all through the breaker's closing.
  if (c.ir_chiuso != m.ir_chiuso_disegnato ||
      m.interruttore_batterie != m.interruttore_batterie_precedente || e.stato_chiusura_ir == 2) {
    // The sprite follows spia_ir_accesa, not the breaker alone: with the breaker closed but the
    // batteries off it is 22, the dark one. That is why a battery change must also trigger the
    // drawing. The previous battery state is not updated here, so the lamp is drawn on each call
    // until the two values agree.
    comune::copia_sprite(cabina(), spia_ir_accesa() == 1 ? 21 : 22, m.posizione_spia_ir_aperto.x,
                         m.posizione_spia_ir_aperto.y);
    m.ir_chiuso_disegnato = c.ir_chiuso;
  }
  // The REC switch: its own picture at rest, the cab under it for any other value.
  if (m.comando_rec != m.comando_rec_disegnato) {
    // Three pictures are needed, hence no use of elemento, which knows only two. The raw value is
    // what gets recorded.
    const int sprite = m.comando_rec == 1 ? 12 : m.comando_rec == 0 ? 13 : 14;
    comune::copia_sprite(cabina(), sprite, m.posizione_rec_comando.x, m.posizione_rec_comando.y);
    m.comando_rec_disegnato = m.comando_rec;
  }
  int32_t& tromba = stato_suoni.comando_tromba;
  // For the headlights only the value 1 is lit, unlike in elemento, where any non-zero value is.
  // Their table entries are therefore written out by hand, with the raw switch value still passed
  // as the state.
  int32_t fari_bassi = m.interruttore_fari_bassi == 1 ? 1 : 0;
  int32_t fari_alti = m.interruttore_fari_alti == 1 ? 1 : 0;
  const comune::elemento_cabina banco[] = {
      elemento(c.spia_rec, m.spia_rec_disegnato, m.posizione_rec_spia, 15, 16),
      {m.interruttore_fari_bassi, m.interruttore_fari_bassi_disegnato,
       m.posizione_interruttore_fari_bassi, fari_bassi == 1, 43, 44},
      {m.interruttore_fari_alti, m.interruttore_fari_alti_disegnato,
       m.posizione_interruttore_fari_alti, fari_alti == 1, 43, 44},
      elemento(tromba, m.comando_tromba_disegnato, m.posizione_tromba, 39, 40),
      elemento(m.comando_sabbiere, m.comando_sabbiere_disegnato, m.posizione_sabbiere, 41, 42),
      elemento(stato_linea.spia_porte_chiuse, e.spia_porte_chiuse_disegnata,
               e.posizione_spia_blocco_porte, 68, 69),
      elemento(e.pulsante_prova_blocco_porte, e.pulsante_prova_blocco_porte_disegnato,
               e.posizione_pulsante_prova_blocco_porte, 70, 71),
      elemento(e.spia_serie, e.spia_serie_disegnata, e.posizione_spia_serie, 72, 73),
      elemento(e.spia_serie_parallelo, e.spia_serie_parallelo_disegnata,
               e.posizione_spia_serie_parallelo, 74, 75),
      elemento(e.spia_parallelo, e.spia_parallelo_disegnata, e.posizione_spia_parallelo, 76, 77),
      elemento(e.spia_super_parallelo, e.spia_super_parallelo_disegnata,
               e.posizione_spia_super_parallelo, 78, 79),
  };
  comune::disegna_elementi_cabina(banco);
  disegna_spie_indebolimento();
  // The door buttons at the end of this table are drawn a second time, over the view, by
  // disegna_pulsanti_porte_rs with the same states and sprites 96 to 103; a change to one must be
  // made in the other.
  const comune::elemento_cabina rele[] = {
      elemento(e.spia_rmx_generale, e.spia_rmx_generale_disegnata, e.posizione_spia_rmx_generale, 80, 81),
      elemento(e.spia_rmx_123, e.spia_rmx_123_disegnata, e.posizione_spia_rmx_123, 82, 83),
      elemento(e.spia_rmx_456, e.spia_rmx_456_disegnata, e.posizione_spia_rmx_456, 84, 85),
      elemento(e.spia_rmx_789, e.spia_rmx_789_disegnata, e.posizione_spia_rmx_789, 86, 87),
      elemento(e.spia_rmx_101112, e.spia_rmx_101112_disegnata, e.posizione_spia_rmx_101112, 88, 89),
      elemento(e.spia_rmx_differenziale, e.spia_rmx_differenziale_disegnata,
               e.posizione_spia_rmx_differenziale, 90, 91),
      elemento(e.spia_rmx_rec, e.spia_rmx_rec_disegnata, e.posizione_spia_rmx_rec, 92, 93),
      elemento(e.pulsante_reset_spie_rmx, e.pulsante_reset_spie_rmx_disegnato,
               e.posizione_pulsante_reset_spie_rmx, 94, 95),
      elemento(m.porte_sinistre_aperte, e.apertura_porte_sx_disegnata,
               e.posizione_pulsante_apertura_porte_sx, 96, 97),
      elemento(m.comando_chiusura_porte_sinistre, e.chiusura_porte_sx_disegnata,
               e.posizione_pulsante_chiusura_porte_sx, 98, 99),
      elemento(m.porte_destre_aperte, e.apertura_porte_dx_disegnata,
               e.posizione_pulsante_apertura_porte_dx, 100, 101),
      elemento(m.comando_chiusura_porte_destre, e.chiusura_porte_dx_disegnata,
               e.posizione_pulsante_chiusura_porte_dx, 102, 103),
  };
  comune::disegna_elementi_cabina(rele);
}

void disegna_spie_antislittante() {
  StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  // The locked wheelsets are brought up to date first, since they are among the things that light
  // the lamps computed on the next line.
  aggiorna_pattinamento_assi();
  const std::array<int32_t, 7> accese = spie_antislittante();
  for (size_t k = 0; k <= 6; ++k) {
    if (accese[k] == m.stato_assi_disegnato[k]) continue;
    m.stato_assi_disegnato[k] = accese[k];
    // axle k: its lamp 22 + k, the cab under it 29 + k; the power lamp 29 and the cab under it 36
    const int i = static_cast<int>(k);
    // Axle 3 takes 25 lit and 32 dark; axle 6 takes 28 and 35. The power lamp needs its own case
    // because the axle formula at index 0 would give 22, the breaker's dark lamp, when lit, and
    // 29, its own lit picture, when dark.
    const int sprite = k == 0 ? (accese[k] == 1 ? 29 : 36) : (accese[k] == 1 ? 22 + i : 29 + i);
    comune::copia_sprite(cabina(), sprite, e.posizioni_antislittante_x[k],
                         e.posizioni_antislittante_y[k]);
  }
}

// Keeps no drawn records: everything is copied on each call, whatever changed, because the view
// beneath it is a different surface from the cab's.
void disegna_pulsanti_porte_rs() {
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  const StatoLinea& l = stato_linea;
  platform::Surface& vista = controlli_form1().Picture2.surface();
  // Turns cab coordinates into the view's. With the view's left edge at 100 and a scroll of 20, a
  // button at (340, 500) in the cab is copied to (240, 520).
  const int32_t dx = -m.posizione_finestra_esterna_x, dy = stato_corsa.scorrimento_cabina;
  auto copia = [&](int sprite, const posizione_cabina& p) {
    comune::copia_sprite(vista, sprite, p.x + dx, p.y + dy);
  };
  copia(m.porte_sinistre_aperte != 0 ? 96 : 97, e.posizione_pulsante_apertura_porte_sx);
  copia(m.comando_chiusura_porte_sinistre != 0 ? 98 : 99, e.posizione_pulsante_chiusura_porte_sx);
  copia(m.porte_destre_aperte != 0 ? 100 : 101, e.posizione_pulsante_apertura_porte_dx);
  copia(m.comando_chiusura_porte_destre != 0 ? 102 : 103, e.posizione_pulsante_chiusura_porte_dx);
  // Only the lit code lamp is drawn: the strip under it shows the others dark.
  if (l.codice_rs == 0) copia(117, m.posizione_rs_spia_ac);
  // The codes exclude one another, so at most one of these lamps is drawn, and a code other than
  // 0, 75, 120, 180 or 270 draws none.
  if (l.codice_rs == 120) copia(121, m.posizione_rs_spia_120);
  if (l.codice_rs == 180) copia(123, m.posizione_rs_spia_180);
  if (l.codice_rs == 270) copia(125, m.posizione_rs_spia_270);
  // The flashing runs on the monotonic clock rather than the simulated one. In the dark phase
  // nothing is copied and the strip's dark lamp shows through.
  if (l.codice_rs == 75 && spia_75_accesa(platform::monotonic_seconds()))
    copia(119, m.posizione_rs_spia_75);
  // The key's height may be missing from the layout; it then counts as 0.
  const posizione_cabina chiave{m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0)};
  // The key has three pictures: 105 at 0, 104 at 1 and 106 for any other value.
  copia(m.chiave_rs == 0 ? 105 : m.chiave_rs == 1 ? 104 : 106, chiave);
  // From here on both the lit and the dark picture are copied, unlike the code lamps above. These
  // two lamps light only at exactly 1, the three buttons after them at any non-zero value.
  copia(e.spia_rs_ripetizione_accesa == 1 ? 113 : 114, m.posizione_rs_spia_ripetizione_accesa);
  copia(e.spia_rs_supero_rosso == 1 ? 115 : 116, m.posizione_rs_spia_supero_rosso);
  copia(l.spia_rs_riconoscimento != 0 ? 107 : 108, m.posizione_rs_riconoscimento);
  copia(l.spia_rs_prericonoscimento != 0 ? 109 : 110, m.posizione_rs_prericonoscimento);
  copia(l.spia_rs_riarmo_freno != 0 ? 111 : 112, m.posizione_rs_riarmo_freno);
}

}  // namespace e646
