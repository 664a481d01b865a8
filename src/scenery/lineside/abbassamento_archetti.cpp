// The square boards high on the catenary poles that warn about the overhead line: the
// pantograph-lowering boards (a vertical bar, a horizontal bar, two offset bars) and the boards at
// the ends of a neutral section (a bar with two strokes, joined in a U at one end).
#include <algorithm>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/stazioni.h"
#include "platform/numbers.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

void rettangolo_chiuso(platform::Surface& s, double l, double t, int32_t r, int32_t b) {
  s.rectangle(round_i32(std::max(0.0, l)), round_i32(std::max(0.0, t)), r, b);
}

// Board outline, board and sign colours faded over `d` metres; in a tunnel a black outline and
// the tunnel colours darkening towards black.
struct colori_tavola {
  platform::Colore bordo, fondo, segno;
};

colori_tavola colori(double d) {
  const int64_t sezione = platform::round_half_even(vista.posizione_disegno / 50.0);
  if (!tratta_in_galleria(sezione)) {
    return {sfumato(elemento::abbassamento_archetti_tratto_neutro_bordo, false, d, 0, 1),
            sfumato(elemento::abbassamento_archetti_tratto_neutro_fondo, false, d, 0, 1),
            sfumato(elemento::abbassamento_archetti_tratto_neutro_righe, false, d, 0, 1)};
  }
  return {0, sfumato(elemento::abbassamento_archetti_tratto_neutro_fondo, true, d, 1, 1),
          sfumato(elemento::abbassamento_archetti_tratto_neutro_righe, true, d, 1, 1)};
}

// The right-hand boards inside a station: moved left and down by the walk's board shift, then in
// by the station's object shift, track-3 offset and `rientro` metres.
void sposta_destra_stazione(double rientro) {
  const double px = vista.spostamento_cartelli_px;
  vista.proiezione_x1 -= px;
  vista.proiezione_x2 -= px;
  vista.proiezione_y1 += px;
  vista.proiezione_y2 += px;
  vista.proiezione_x1 += (-vista.spostamento_laterale_oggetti / 1000 -
                          vista.scostamento_binario3 / 1000 - rientro) *
                         vista.proiezione_scala_x;
}

}  // namespace

void disegna_cartello_abbassamento_archetti(int16_t segno, int32_t X, int32_t Y) {
  const double sx = vista.proiezione_scala_x;
  const colori_tavola c = colori(vista.distanza_oggetto);
  platform::Surface& s = vista_immagine();
  const int32_t L = X, T = Y, R = round_i32(X + 0.9 * sx), B = round_i32(Y + 0.9 * sx);
  s.fore_color = c.bordo;
  s.fill_color = c.fondo;
  rettangolo_chiuso(s, L, T, R, B);
  s.fore_color = c.segno;
  s.fill_color = c.segno;
  switch (segno) {
    case 2: {
      const int32_t a = round_i32(L + 0.32 * sx);
      rettangolo_chiuso(s, a, T + 1, round_i32(a + 0.25 * sx), B - 1);
      break;
    }
    case 1: {
      const int32_t a = round_i32(T + 0.32 * sx);
      rettangolo_chiuso(s, L + 1, a, R - 1, round_i32(a + 0.25 * sx));
      break;
    }
    case 0: {
      const int32_t a = round_i32(T + 0.19 * sx);
      rettangolo_chiuso(s, round_i32(L + 0.26 * sx), a, R - 1, round_i32(a + 0.17 * sx));
      const int32_t b = round_i32(T + 0.52 * sx);
      rettangolo_chiuso(s, L + 1, b, round_i32(R - 0.26 * sx), round_i32(b + 0.19 * sx));
      break;
    }
    default: break;
  }
}

void disegna_abbassamento_archetti(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const int32_t metro = sezione * 50;
  const record_stazione* st = stazione_da_indice(stato_corsa.stazione_corrente);
  // Inside a station that shifts the view sideways the boards follow its outer tracks.
  const bool stazione = st != nullptr && st->inizio < metro && metro < st->fine && st->opzione_80 != 0;
  const double s = vista.spostamento_laterale_oggetti / 1000;
  const double b1 = vista.scostamento_binario1 / 1000;
  const auto cifra = [&o](int k) {
    int32_t v = o.p4;
    for (int i = 0; i < k; ++i) v /= 10;
    return v % 10 == 1;
  };

  if (cifra(0)) {
    proietta_riquadro(metro, stazione ? s + 1.5 : 1.5, 8, -1);
    const double sx = vista.proiezione_scala_x;
    double x = vista.proiezione_x1 - 6 * sx;
    if (stazione) x += -sx * s + sx * b1;
    disegna_cartello_abbassamento_archetti(o.p1, round_i32(x + 2.4 * sx),
                                           round_i32(vista.proiezione_y1 + 1.16 * vista.proiezione_scala_y));
  }
  if (cifra(1)) {
    proietta_riquadro(metro, stazione ? s + 2.35 : 2.35, 8, 1);
    if (stazione) sposta_destra_stazione(7.3);
    const double sx = vista.proiezione_scala_x;
    disegna_cartello_abbassamento_archetti(o.p1, round_i32(vista.proiezione_x1 + 2.7 * sx),
                                           round_i32(vista.proiezione_y1 + 1.14 * vista.proiezione_scala_y));
  }
  if (!stazione) return;
  if (cifra(2)) {
    proietta_riquadro(metro, s + 1.5, 8, -1);
    const double sx = vista.proiezione_scala_x;
    const double x = vista.proiezione_x1 - 6 * sx - sx * s + sx * b1;
    disegna_cartello_abbassamento_archetti(o.p1, round_i32(x - 1.81 * sx),
                                           round_i32(vista.proiezione_y1 + 1.17 * vista.proiezione_scala_y));
  }
  if (cifra(3)) {
    proietta_riquadro(metro, s + 2.35, 8, 1);
    sposta_destra_stazione(3.7);
    const double sx = vista.proiezione_scala_x;
    disegna_cartello_abbassamento_archetti(o.p1, round_i32(vista.proiezione_x1 + 3.2 * sx),
                                           round_i32(vista.proiezione_y1 + 1.17 * vista.proiezione_scala_y));
  }
}

void disegna_cartello_tratto_neutro(int32_t n, int32_t cx, int32_t cy, int32_t p) {
  const double sx = vista.proiezione_scala_x;
  const colori_tavola c = colori(p - stato_corsa.posizione_treno);
  platform::Surface& s = vista_immagine();
  const int32_t L = round_i32(cx - 0.43 * sx), T = round_i32(cy - 0.8 * sx);
  const int32_t R = round_i32(cx + 0.43 * sx), B = cy;
  s.fore_color = c.bordo;
  s.fill_color = c.fondo;
  rettangolo_chiuso(s, L, T, R, B);
  s.fore_color = c.segno;
  s.fill_color = c.segno;
  const int32_t destra = round_i32(R - 0.07 * sx - 1);
  const int32_t basso = round_i32(B - 0.07 * sx - 1);
  const int32_t sinistra = round_i32(L + 0.07 * sx + 1);
  const int32_t alto = round_i32(basso - 0.19 * sx);
  rettangolo_chiuso(s, sinistra, alto, destra, basso);
  int32_t basso_tratti = round_i32(alto - 0.16 * sx + 1);
  const int32_t alto_tratti = round_i32(basso_tratti - 0.19 * sx);
  // At one end of the section the strokes reach down to the bar: a U.
  if (n != 0) basso_tratti = alto;
  rettangolo_chiuso(s, sinistra, alto_tratti, round_i32(sinistra + 0.18 * sx), basso_tratti);
  rettangolo_chiuso(s, round_i32(destra - 0.18 * sx), alto_tratti, destra, basso_tratti);
}
