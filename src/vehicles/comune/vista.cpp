/*
 * Draws the view of the line and lays the cab's upper edge over it, working on the global state
 * and the main window's controls. prepara_sagoma_cabina turns the edge and its mask into runs of
 * pixels once the pictures are loaded; copia_sagoma_cabina then replays those runs at the current
 * scroll, skipping pixels that would leave the view unchanged. sovrapponi_sagoma_cabina picks the
 * plain copy or the one that also resizes and moves the view. The second window and the repeater
 * key are handled separately from this path.
 */
#include "vehicles/comune/vista.h"

#include <algorithm>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/codici_rs.h"
#include "line/mondo.h"
#include "line/punto_vista.h"
#include "line/tabelle_linea.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/landscape/paesaggio.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

disegno_vista disegno_vista_stazione(schema_stazioni schema, int32_t stazione_corrente) {
  if (stazione_corrente == 0) return {disegna_m_t_r, disegna_paloni_oggetti};
  const auto& stazioni = stato_linea.scenario.stazioni;
  if (stazione_corrente < 0 || static_cast<size_t>(stazione_corrente) >= stazioni.size())
    return {nullptr, nullptr};
  const voce_schema_stazione v = schema(stazioni[static_cast<size_t>(stazione_corrente)].tipo);
  return {v.massicciata, v.paloni_oggetti};
}

void disegna_vista_linea(schema_stazioni schema, void (*suoni_aggiorna)()) {
  const disegno_vista d = disegno_vista_stazione(schema, stato_corsa.stazione_corrente);
  // Only the first drawer is tested, so a table entry must give both drawers or neither. With
  // neither, nothing is drawn here and no sound tick runs.
  if (d.massicciata == nullptr) return;
  auto suoni = [suoni_aggiorna] {
    if (suoni_aggiorna != nullptr) suoni_aggiorna();
  };
  d.massicciata();
  suoni();
  disegna_nebbia();
  suoni();
  disegna_montagne_lontane();
  suoni();
  d.paloni_oggetti();
}

void prepara_sagoma_cabina() {
  StatoMezzo& e = stato_mezzo;
  e.tratti_sagoma.clear();
  e.bit_or_sagoma.clear();
  e.bit_and_sagoma.clear();
  // A missing picture keeps size 0, which is also what copia_sagoma_cabina takes for a missing
  // one, so the runs stay usable when one or both are absent.
  e.larghezza_maschera_sagoma = e.altezza_maschera_sagoma = 0;
  e.larghezza_sagoma = e.altezza_sagoma = 0;
  const platform::Surface* maschera = sprite_cabina(8);
  const platform::Surface* sagoma = sprite_cabina(9);
  if (maschera != nullptr) {
    e.larghezza_maschera_sagoma = maschera->width();
    e.altezza_maschera_sagoma = maschera->height();
  }
  if (sagoma != nullptr) {
    e.larghezza_sagoma = sagoma->width();
    e.altezza_sagoma = sagoma->height();
  }
  constexpr uint32_t opaco = 0xFF000000u;
  // The two pictures may differ in size. Outside the mask `or` is 0 and outside the edge `and` is
  // all ones, the values that change nothing.
  const int32_t w = std::max(e.larghezza_maschera_sagoma, e.larghezza_sagoma);
  const int32_t h = std::max(e.altezza_maschera_sagoma, e.altezza_sagoma);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* riga_maschera = y < e.altezza_maschera_sagoma ? maschera->scanline(y) : nullptr;
    const uint32_t* riga_sagoma = y < e.altezza_sagoma ? sagoma->scanline(y) : nullptr;
    // A pixel ends as ((view | or) & and) | opaque: or is the mask's inverse, and the edge.
    auto bit_or = [&](int32_t x) {
      // A white mask pixel gives no colour bits and keeps the view. A black one, 0xFF000000, gives
      // 0x00FFFFFF: the view turns white there and the and leaves the edge's own colour.
      return riga_maschera != nullptr && x < e.larghezza_maschera_sagoma ? ~riga_maschera[x] : 0u;
    };
    auto bit_and = [&](int32_t x) {
      return riga_sagoma != nullptr && x < e.larghezza_sagoma ? riga_sagoma[x] : ~0u;
    };
    auto invariato = [&](int32_t x) {
      // The top byte is left out of the test because the result is made opaque anyway.
      return (bit_or(x) & ~opaco) == 0 && (bit_and(x) | opaco) == ~0u;
    };
    // When `or` sets all colour bits the result no longer depends on the view, so such a run can
    // be copied outright.
    auto pieno = [&](int32_t x) { return (bit_or(x) | opaco) == ~0u; };
    int32_t x = 0;
    while (x < w) {
      if (invariato(x)) {
        ++x;
        continue;
      }
      tratto_sagoma t;
      t.y = y;
      t.x0 = x;
      t.pieno = pieno(x);
      // Both arrays grow together, so one start index serves both. If pixels 0-2 of the first row
      // are unchanged, 3-6 full and 7 mixed, the runs are 3 to 7 with start 0 and 7 to 8 with
      // start 4; x1 is exclusive.
      t.inizio = e.bit_or_sagoma.size();
      while (x < w && !invariato(x) && pieno(x) == t.pieno) {
        e.bit_or_sagoma.push_back(bit_or(x));
        // Full pixels are stored already opaque, since the copy in copia_sagoma_cabina adds
        // nothing to them.
        e.bit_and_sagoma.push_back(t.pieno ? bit_and(x) | opaco : bit_and(x));
        ++x;
      }
      t.x1 = x;
      e.tratti_sagoma.push_back(t);
    }
  }
}

void copia_sagoma_cabina() {
  const StatoMezzo& e = stato_mezzo;
  const int32_t scorrimento = stato_corsa.scorrimento_cabina;
  const platform::Surface* maschera = sprite_cabina(8);
  const platform::Surface* sagoma = sprite_cabina(9);
  platform::Surface& vista = vista_immagine();
  // The runs made at the pictures' load, while the pictures are those they were made from; the
  // two copies otherwise.
  const bool tratti_validi =
      (maschera != nullptr ? maschera->width() : 0) == e.larghezza_maschera_sagoma &&
      (maschera != nullptr ? maschera->height() : 0) == e.altezza_maschera_sagoma &&
      (sagoma != nullptr ? sagoma->width() : 0) == e.larghezza_sagoma &&
      (sagoma != nullptr ? sagoma->height() : 0) == e.altezza_sagoma;
  // Sizes are compared, not pixels: after loading other pictures of the same size,
  // prepara_sagoma_cabina has to run again.
  if (tratti_validi) {
    constexpr uint32_t opaco = 0xFF000000u;
    const int32_t larghezza = vista.width();
    for (const tratto_sagoma& t : e.tratti_sagoma) {
      uint32_t* riga = vista.scanline(t.y + scorrimento);
      if (riga == nullptr) continue;
      // Runs are cut at the view's right side: one from 790 to 810 on a view 800 wide draws 10
      // pixels. One starting beyond it is skipped, which keeps the copy's length positive.
      const int32_t x1 = std::min(t.x1, larghezza);
      if (t.x0 >= x1) continue;
      const uint32_t* bit_and = e.bit_and_sagoma.data() + t.inizio;
      if (t.pieno) {
        std::copy(bit_and, bit_and + (x1 - t.x0), riga + t.x0);
        continue;
      }
      const uint32_t* bit_or = e.bit_or_sagoma.data() + t.inizio;
      for (int32_t x = t.x0; x < x1; ++x, ++bit_or, ++bit_and)
        riga[x] = ((riga[x] | *bit_or) & *bit_and) | opaco;
    }
    return;
  }
  // MergePaint ors in the inverted mask and SrcAnd ands the edge, the same formula as the runs.
  // The mask must come first, or its white would cover the edge.
  if (maschera != nullptr)
    vista.bitblt(0, scorrimento, maschera->width(), maschera->height(), *maschera, 0, 0,
                 platform::RasterOp::MergePaint);
  if (sagoma != nullptr)
    vista.bitblt(0, scorrimento, sagoma->width(), sagoma->height(), *sagoma, 0, 0,
                 platform::RasterOp::SrcAnd);
}

void sovrapponi_sagoma_cabina() {
  // The first frame after a scroll: the view grows to hold the cab edge before it moves up.
  if (controlli_form1().Picture2.top() != -stato_corsa.scorrimento_cabina)
    sagoma_sulla_vista_spostata();
  else
    copia_sagoma_cabina();
}

void sagoma_sulla_vista_spostata() {
  ControlliForm1& f = controlli_form1();
  const int32_t scorrimento = stato_corsa.scorrimento_cabina;
  // With a scroll of 40 and a cab height of 500 the view becomes 540 tall and its top goes to -40,
  // so its bottom stays at 500 whatever the scroll.
  f.Picture2.set_height(scorrimento + stato_corsa.altezza_cabina);
  copia_sagoma_cabina();
  f.Picture2.refresh();
  f.Picture2.set_top(-scorrimento);
}

void luoghi_e_panorama() {
  stazione_vicina();
  montagna_vicina();
  stazione_vicina_2000();
  calcola_punto_vista();
  disegna_sfondo();
}

void copia_seconda_finestra() {
  ControlliForm1& f = controlli_form1();
  if (!f.seconda_finestra.checked()) return;
  platform::Form& seconda = platform::form5();
  const platform::Surface& vista = vista_immagine();
  // Width and height are scaled separately, so a second window of another shape distorts the
  // picture.
  seconda.surface().stretch_blt(0, 0, seconda.width(), seconda.height(), vista, 0, 0, vista.width(),
                                vista.height());
  seconda.refresh();
}

void cambio_chiave_rs(void (*aggiorna_stato_rs)(int32_t& modo), void (*disegna_spie_rs)()) {
  StatoMezzo& m = stato_mezzo;
  // chiave_rs_precedente is not assigned in this function; while it differs from chiave_rs, a
  // further call treats the move as new.
  if (m.chiave_rs == m.chiave_rs_precedente) return;
  if (m.chiave_rs_precedente == 2 && m.chiave_rs == 1) {
    p_riconoscimento();
    stato_linea.scadenza_prericonoscimento_rs = 1000000;
  }
  // Equal positions have already returned, so from 2 this is the move to 1. Moves such as 2 to 0
  // or 0 to 1 take the other branch.
  if (m.chiave_rs_precedente == 2 && m.chiave_rs != 0) {
    disegna_spie_rs();
  } else {
    // The callback wants a reference, so the mode needs a variable; whatever is written back to it
    // is dropped.
    int32_t modo = 0;
    aggiorna_stato_rs(modo);
    disegna_spie_rs();
  }
}

}  // namespace comune
