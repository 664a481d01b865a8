// A line signal (kind 1): up to two signals at one place, left and right of the track, each a post
// with up to three heads, an optional rappel board and the column of plates of its companion slot.
#include <cmath>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// One of the two signals: its side, post kind, heads (top, middle, bottom), rappel bars (-1: no
// board) and square plates.
struct lato_segnale {
  int32_t lato;
  // A base-3 digit of p4; the caller skips the side when it is 0.
  int32_t tipo_palo;
  int16_t teste[3];
  int16_t barre;
  int32_t quadrato;
};

// Works through the shared proiezione_y1: the board and heads are placed from it, and its final
// value is where the plate column starts. distanza_segnale must be set before the call, because
// the colours fade by it.
void disegna_un_segnale(int32_t posizione, int32_t in_galleria, int32_t sezione,
                        const lato_segnale& l) {
  stato_scenario_vista& v = vista;
  const double g = in_galleria;
  if (l.lato == 0) {
    proietta_riquadro(posizione, 2 + g, 4.2 - g / 3, -1);
    v.proiezione_x1 -= 5.75 * v.proiezione_scala_x;
  } else {
    proietta_riquadro(posizione, 1.85 - g, 4.2 - g / 3, -1);
    v.proiezione_x1 += 5.75 * v.proiezione_scala_x;
  }
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  const double d = stato_segnaletica.distanza_segnale;

  platform::Surface& s = vista_immagine();
  s.fore_color = sfumato(elemento::segnale_palo_bordo, false, d, 0, 2);
  s.fill_color = sfumato(elemento::segnale_palo, false, d, 0, 2);
  disegna_palo_segnale(v.proiezione_x1 - std::floor(0.1 * sx), v.proiezione_y1, 0.2 * sx,
                       5.75 * v.proiezione_scala_y_ridotta, in_galleria, l.tipo_palo);

  if (l.barre >= 0)
    disegna_rappel(v.proiezione_x1, v.proiezione_y1 + 0.75 * sy, sx, l.barre, in_galleria);

  // The heads from the bottom up; a missing head leaves no gap.
  int32_t sotto = 0;
  for (int k = 2; k >= 0; --k) {
    if (l.teste[k] == 0) continue;
    disegna_disco(v.proiezione_x1, v.proiezione_y1, sx, l.teste[k], in_galleria, l.quadrato);
    // The step is counted whenever it is taken, even if no head follows above it, so the sum after
    // the loop stays exact.
    if (k > 0) {
      v.proiezione_y1 -= 0.824 * sy;
      ++sotto;
    }
  }
  if (l.barre >= 0) v.proiezione_y1 += 0.7 * sy;
  // Undoes the upward steps and goes 0.4 sy below the lowest head. With three heads sotto is 2, so
  // the 1.648 sy taken off in the loop comes back whole.
  v.proiezione_y1 += sotto * 0.824 * sy + 0.4 * sy;

  // The callee takes non-const references, so it is given copies.
  int32_t sez = sezione, gal = in_galleria, lato = l.lato;
  disegna_segnale_altre_caratteristiche(sez, gal, lato);
}

}  // namespace

void disegna_segnale(int32_t& posizione, int16_t& codice_1, int16_t& codice_2, int16_t& codice_3,
                     int16_t p4) {
  stato_segnaletica.distanza_segnale = posizione - stato_corsa.posizione_treno;
  int32_t in_galleria = tratta_in_galleria(round_i32(posizione / 50.0)) ? 1 : 0;
  // p4 packs both sides. With 534 the unit 4 gives left 1 and right 1, the ten gives t = 3, 534 /
  // 100 = 5 is odd so quadrato is 1, and 534 / 200 gives k = 2.
  const int32_t u = p4 % 10;
  const int32_t sinistro = u / 3, destro = u % 3;
  const int32_t t = (p4 / 10) % 10;
  const int32_t quadrato = (p4 / 100) % 2;
  const int32_t k = p4 / 200;
  // The tens digit of a code is the left head and the units digit the right one: 21 gives 2 and 1.
  const int16_t sx[3] = {static_cast<int16_t>(codice_1 / 10), static_cast<int16_t>(codice_2 / 10),
                         static_cast<int16_t>(codice_3 / 10)};
  const int16_t dx[3] = {static_cast<int16_t>(codice_1 % 10), static_cast<int16_t>(codice_2 % 10),
                         static_cast<int16_t>(codice_3 % 10)};
  // A signal stands 40 m before its section's mark: position 960 gives section 20, while the
  // tunnel lookup above rounds 19.2 to 19.
  int32_t sezione = round_i32((posizione + 40) / 50.0);

  // A level-crossing own-protection signal stands in place of both.
  int slot = 0;
  if (trova_oggetto_sezione(sezione, oggetto_evento_treno_avanti, slot)) {
    const int16_t p1 = oggetto_linea(sezione, slot).p1;
    // Just the top head's code is passed on; the other two heads and the rappel board are not
    // drawn here.
    if (sinistro != 0) {
      disegna_segnale_protezione_propria_pl(posizione, in_galleria, sx[0], sinistro, 0, p1);
      stato_segnaletica.ancora_segnale = {vista.proiezione_y1, vista.proiezione_x1,
                                          vista.proiezione_scala_x};
    }
    if (destro != 0)
      disegna_segnale_protezione_propria_pl(posizione, in_galleria, dx[0], destro, 1, p1);
    return;
  }

  if (sinistro != 0) {
    int16_t barre = -1;
    // A left board shows 0 bars when the top head is 2 and the middle one below 2, otherwise t
    // bars.
    if (t > 0) barre = (sx[0] == 2 && sx[1] < 2) ? 0 : static_cast<int16_t>(t);
    disegna_un_segnale(posizione, in_galleria, sezione,
                       {0, sinistro, {sx[0], sx[1], sx[2]}, barre, 0});
    // Saved before the right signal is drawn, since that projects again and overwrites the shared
    // values. By now y1 lies below the plates, so a board hung here clears them.
    stato_segnaletica.ancora_segnale = {vista.proiezione_y1, vista.proiezione_x1,
                                        vista.proiezione_scala_x};
  }
  if (destro != 0) {
    // k is the bar count plus one: 1 gives a board with 0 bars, 0 gives no board.
    const int16_t barre = k > 0 ? static_cast<int16_t>(k - 1) : int16_t{-1};
    disegna_un_segnale(posizione, in_galleria, sezione,
                       {1, destro, {dx[0], dx[1], dx[2]}, barre, quadrato});
  }
}
