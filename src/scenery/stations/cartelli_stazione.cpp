// The boards along a station's platform: the name board on two posts (left or right of the track,
// or low on the tunnel wall), one letter per metre of board, and the five orientation boards with
// their four cells "9", "12", "15" and "18".
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;


// DT_VCENTER works only together with DT_SINGLELINE; DT_NOCLIP lets a glyph larger than its cell
// show whole.
constexpr unsigned kCentrato =
    platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;

// The colour of element `e` (its tunnel colour for `galleria`) faded over `distanza` metres.
platform::Colore sfumato(int e, bool galleria, double distanza, double fattore) {
  const elemento_tavolozza& t = vista.tavolozza[static_cast<size_t>(e)];
  return static_cast<platform::Colore>(
      sfuma_colore_distanza(galleria ? t.colore_galleria : t.colore, distanza, galleria ? 1 : 0, fattore));
}

// The floor of 1 keeps a far board from asking for a font of size 0.
double punti_carattere(double valore) { return static_cast<double>(valore_massimo(1, round_i32(valore))); }

// How one name board stands: the metre projected, its lateral offset, the letters' origin moved
// from the projected x by `origine` (in horizontal metres), the margin at each end, the board
// height, the post length and the font divisor; the tunnel version takes the tunnel colours.
struct forma_cartello {
  // In the three uses below, altezza plus palo makes 4.5 m (1.5 + 3, in the tunnel 1 + 3.5), the
  // same 4.5 that cartello_nome passes to the projection, so the two change together.
  int32_t metro;
  double laterale, origine, margine, altezza, palo, carattere;
  bool galleria;
};

// Projects one point, then lays the board out from it in metres times the scales, one metre of
// width per character. An empty name returns before the projection, so the shared projection
// fields keep their previous values.
void cartello_nome(const forma_cartello& f) {
  const std::string& nome = stazione_vista().nome;
  if (nome.empty()) return;
  const stato_scenario_vista& v = vista;
  const double n = static_cast<double>(nome.size());
  proietta_riquadro(f.metro, f.laterale, 4.5, 1);
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y, y = v.proiezione_y1;
  // Any negative `origine` means "minus the name's length": with 8 letters X lies 8 m left of the
  // projected point, and the text ends there whatever its length.
  const double X = v.proiezione_x1 + (f.origine < 0 ? -n : f.origine) * sx;

  // The open-air boards stand 20 m before the drawing position, hence the same 20 here; the tunnel
  // board has its own metre and measures from the train.
  const double d = f.galleria ? f.metro - stato_corsa.posizione_treno : v.distanza_oggetto - 20;
  platform::Surface& im = vista_immagine();
  im.fill_solid = true;
  platform::Rettangolo& R = stato_segnaletica.rettangolo_testo;
  // For 8 letters and a margin of 0.3 the board is 8.6 m wide. R refers to the shared text
  // rectangle, which therefore still holds this board after the call.
  R = {round_i32(X - f.margine * sx), round_i32(y), round_i32(X + (n + f.margine) * sx),
       round_i32(y + f.altezza * sy)};
  im.fill_color = sfumato(elemento::stazione_cartello_fondo, f.galleria, d, 2);
  im.fore_color = sfumato(elemento::stazione_cartello_cornice, f.galleria, d, 2);
  im.rectangle(std::max(0, R.left), std::max(0, R.top), R.right, R.bottom);

  im.fore_color = im.fill_color = sfumato(elemento::stazione_cartello_palo, f.galleria, d, 2);
  const double larghezza = R.right - R.left;
  const int32_t spessore = valore_massimo(1, round_i32(0.25 * sx));
  const int32_t piede = round_i32(R.bottom + f.palo * sy);
  // The fractions give the left edges of the posts: on an 8.6 m board, 1.72 m and 6.88 m from its
  // left end.
  for (double frazione : {0.2, 0.8}) {
    const int32_t a = round_i32(R.left + frazione * larghezza);
    im.rectangle(a, R.bottom, a + spessore, piede);
  }

  im.font_name = "arial";
  im.font_bold = false;
  im.font_size = punti_carattere(sy / f.carattere);
  im.fore_color = sfumato(elemento::stazione_cartello_scritta, f.galleria, d, 2);
  for (size_t i = 0; i < nome.size(); ++i) {
    // Both sides come from X and the letter index, not from the previous cell, so rounding errors
    // don't add up and neighbouring cells meet on the same pixel.
    const platform::Rettangolo cella{round_i32(X + static_cast<double>(i) * sx), R.top,
                                     round_i32(X + static_cast<double>(i + 1) * sx), R.bottom};
    im.draw_text(std::string(1, nome[i]), cella, kCentrato);
  }
  // Leaves the start of the text, not the projected point, in the shared projection.
  vista.proiezione_x1 = X;
}

}  // namespace

void disegna_cartello_nome_stazione() {
  if (vista.distanza_palo < 31) return;
  // The name ends 13 m left of the axis and grows away from the track; the right-hand board
  // mirrors this by starting 13 m to the right.
  cartello_nome({vista.posizione_disegno - 20, -13.0, -1, 0.3, 1.5, 3, 1.5, false});
}

void disegna_cartello_nome_stazione_dx() {
  if (vista.distanza_palo < 39) return;
  cartello_nome({vista.posizione_disegno - 20, 0.0, 13, 0.3, 1.5, 3, 1.5, false});
}

void disegna_cartello_nome_stazione_galleria(int32_t& metro) {
  if (stazione_vista().segnali_partenza[4].luci[0] == 0) return;
  // Unlike the open-air boards, this limit is the real distance from the train to the board's
  // metre.
  if (metro - stato_corsa.posizione_treno < 9.4) return;
  cartello_nome({metro, -5.5, -1, 0.25, 1, 3.5, 2, true});
}

void disegna_tabelle_orientamento_stazione() {
  struct tabella {
    int32_t scostamento, distanza_minima;
  };
  static constexpr std::array<tabella, 5> tabelle = {
      {{30, 24}, {120, 34}, {157, 47}, {195, 9}, {232, 22}}};
  const int32_t R = stazione_vista().riferimento, p = vista.posizione_disegno;
  for (int32_t k = 1; k <= 5; ++k) {
    const tabella& t = tabelle[static_cast<size_t>(k - 1)];
    int32_t metro = R + t.scostamento;
    // The window is open at both ends: with R = 1000, board 1 stands at 1030 and is drawn for p
    // from 1031 to 1079. Neighbouring windows can overlap, so one call may draw two boards.
    if (p > metro && p < metro + 50 && vista.distanza_palo > t.distanza_minima)
      disegna_tabella_orientamento(k, metro);
  }
}

void disegna_tabella_orientamento(int32_t& numero, int32_t& metro) {
  const stato_scenario_vista& v = vista;
  const double s = v.spostamento_laterale_oggetti, c = v.scostamento_binario1;
  const int32_t variante = stazione_vista().variante_gola;
  double X = 0;
  int32_t T = 0, B = 0;
  // The offsets are in mm, so dividing by 1000 gives metres. Variants 3 and 4 divide by 800, use a
  // fixed 3.1 m in place of the track offset and have a post of 3 m instead of 3.5; in both cases
  // the foot lies 8 m below the projected y.
  if (variante != 3 && variante != 4) {
    proietta_riquadro(metro, s / 1000 + 1.5, 8, -1);
    const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
    X = v.proiezione_x1 - 6 * sx - (s / 1000) * sx + (c / 1000) * sx;
    T = round_i32(v.proiezione_y1 + 4.5 * sy);
    B = round_i32(T + 3.5 * sy);
  } else {
    proietta_riquadro(metro, s / 800 + 1.5, 8, -1);
    const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
    X = v.proiezione_x1 - 6 * sx - (s / 800) * sx + 3.1 * sx;
    T = round_i32(v.proiezione_y1 + 5 * sy);
    B = round_i32(T + 3 * sy);
  }
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  const double d = metro - stato_corsa.posizione_treno;
  auto colore = [d](int e) {
    return static_cast<platform::Colore>(
        sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(e)].colore, d, 0, 1));
  };
  platform::Surface& im = vista_immagine();
  im.fill_solid = true;

  // The post.
  const int32_t P = round_i32(X - 3.2 * sx);
  im.fore_color = im.fill_color = colore(elemento::stazione_tabella_orientamento_palo);
  im.rectangle(std::max(0, P), std::max(0, T), round_i32(P + 0.06 * sx) + valore_massimo(1, round_i32(0.15 * sx)),
               B);

  // The four cells: lower left, upper left, upper right, lower right.
  im.font_name = "arial";
  im.font_bold = false;
  im.font_size = punti_carattere(sy / 4.5);
  // C is the line between the two columns and W the one between the two rows. W lies 0.42 m above
  // the post's top and each row is 0.42 m high, so the lower cells end where the post begins.
  const int32_t C = round_i32(P + 0.075 * sx), W = round_i32(T - 0.42 * sy);
  const int32_t sinistra = round_i32(C - 0.57 * sx), destra = round_i32(C + 0.57 * sx);
  const int32_t sopra = round_i32(W - 0.42 * sy), sotto = round_i32(W + 0.42 * sy);
  // The cells overlap by a pixel along C and W, so no gap opens between their frames.
  const std::array<platform::Rettangolo, 4> celle = {{{sinistra, W, C, sotto},
                                                       {sinistra, sopra, C, W + 1},
                                                       {C - 1, sopra, destra, W + 1},
                                                       {C - 1, W, destra, sotto}}};
  static constexpr std::array<const char*, 4> numeri = {"9", "12", "15", "18"};
  const int32_t k = numero;
  const platform::Colore nero = colore(elemento::stazione_tabella_orientamento_nero);
  for (int32_t i = 1; i <= 4; ++i) {
    // The board's own cell is yellow and the one before it red. Board 3 has cell 3 yellow, cell 2
    // red and the others white; board 1 has no red cell and board 5 no yellow one.
    const platform::Colore fondo = k == i     ? colore(elemento::stazione_tabella_orientamento_giallo)
                                   : k == i + 1 ? colore(elemento::stazione_tabella_orientamento_rosso)
                                                : colore(elemento::stazione_tabella_orientamento_bianco);
    const platform::Rettangolo& r = celle[static_cast<size_t>(i - 1)];
    im.fill_color = fondo;
    // Under size 6 the frame takes the fill colour, as a black line would cover much of so small a
    // cell.
    im.fore_color = im.font_size < 6 ? fondo : nero;
    im.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
    // Cells more than one place before the board's own stay blank: board 3 shows "12", "15" and
    // "18", board 4 just "15" and "18".
    if (i == 4 || k < i + 2) {
      im.fore_color = k == i + 1 ? colore(elemento::stazione_tabella_orientamento_bianco) : nero;
      im.draw_text(numeri[static_cast<size_t>(i - 1)], r, kCentrato);
    }
  }
}
