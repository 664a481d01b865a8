// The indicator sign: a board on two legs on the left of the line with one to three lines of text
// from the scenario's object texts, each line a group between "(" and ")", drawn a character per
// cell.
#include <algorithm>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// Clamps only the left and top edges to the view; the right and bottom edges pass through
// unchanged.
void rettangolo_chiuso(platform::Surface& s, const platform::Rettangolo& r) {
  s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
}

}  // namespace

// Takes at most three groups, each ending at the first ")" after its "(", and drops whatever lies
// between groups: "(AB)x(C)" gives "AB" and "C". An empty "()" still counts as a line, and a
// second "(" inside a group is kept as text.
std::vector<std::string> righe_cartello_indicatore(const std::string& testo) {
  std::vector<std::string> righe;
  size_t da = 0;
  while (righe.size() < 3) {
    const size_t aperta = testo.find('(', da);
    if (aperta == std::string::npos) break;
    const size_t chiusa = testo.find(')', aperta + 1);
    // A group left open ends the text: only the closed groups before it are shown.
    if (chiusa == std::string::npos) break;
    righe.push_back(testo.substr(aperta + 1, chiusa - aperta - 1));
    da = chiusa + 1;
  }
  return righe;
}

void disegna_cartello_indicatore(int32_t& sezione, const std::string& testo) {
  if (vista.distanza_palo <= 20) return;
  const std::vector<std::string> righe = righe_cartello_indicatore(testo);
  // The layout below reads righe[0], and the choice of row heights relies on one to three lines,
  // so an empty list has to leave here.
  if (righe.empty()) return;
  const bool in_galleria = tratta_in_galleria(sezione - 1);
  proietta_riquadro(sezione * 50 - 15, 1.5, 8, -1);
  const double sx = vista.proiezione_scala_x, sy = vista.proiezione_scala_y;
  const double y = vista.proiezione_y1;
  const double m = sx / 2.6;
  const double lunghezza1 = static_cast<double>(righe[0].size());
  // Here m is the width of one character cell and x the left edge of the first. Only the first
  // line's length enters: the board's right edge stays at 5 * sx + 0.514 * m left of the projected
  // point, and a longer first line pushes the left edge outwards.
  const double x = vista.proiezione_x1 - 5 * sx - (lunghezza1 + 0.814) * m;
  const platform::Rettangolo tavola{round_i32(x - 0.1 * sx), round_i32(y + 5.5 * sy),
                                    round_i32(x + (lunghezza1 + 0.3) * m), round_i32(y + 7 * sy)};
  stato_segnaletica.rettangolo_cartello = tavola;
  const double d = vista.distanza_oggetto - 15;

  platform::Surface& s = vista_immagine();
  if (!in_galleria) {
    s.fore_color = sfumato(elemento::cartello_indicatore_bordo, false, d, 0, 1);
    s.fill_color = sfumato(elemento::cartello_indicatore_fondo, false, d, 0, 1);
    rettangolo_chiuso(s, tavola);
    s.fore_color = sfumato(elemento::cartello_indicatore_palo_bordo, false, d, 0, 1);
    s.fill_color = sfumato(elemento::cartello_indicatore_palo_fondo, false, d, 0, 1);
    const double W = tavola.right - tavola.left;
    const int32_t fondo = round_i32(tavola.bottom + sy);
    // One leg grows right from 20% of the board's width and the other left from 80%, so they stay
    // symmetrical: on a board 100 pixels wide with sx = 20 they cover 20 to 24 and 76 to 80.
    const int32_t gamba1 = round_i32(tavola.left + 0.2 * W);
    const int32_t gamba2 = round_i32(tavola.left + 0.8 * W);
    rettangolo_chiuso(s, {gamba1, tavola.bottom, round_i32(gamba1 + 0.2 * sx), fondo});
    rettangolo_chiuso(s, {round_i32(gamba2 - 0.2 * sx), tavola.bottom, gamba2, fondo});
    s.fore_color = sfumato(elemento::cartello_indicatore_scritta, false, d, 0, 1);
  } else {
    const platform::Colore fondo = sfumato(elemento::cartello_indicatore_fondo, true, d, 0, 1);
    s.fore_color = fondo;
    s.fill_color = fondo;
    rettangolo_chiuso(s, tavola);
    s.fore_color = sfumato(elemento::cartello_indicatore_scritta, true, d, 1, 1);
  }
  s.font_size = punti_carattere(sy / 4.2);
  s.font_name = "arial";
  s.font_bold = false;

  const int32_t T = tavola.top;
  std::vector<int32_t> alti;
  // Row tops in units of sx, for boxes 0.8 high. A single line takes the middle place of three;
  // two lines touch at 1.0 without overlapping; three lines are 0.62 apart, so their boxes overlap
  // by 0.18. The default case is reached with three lines only.
  switch (righe.size()) {
    case 1: alti = {round_i32(T + 0.62 * sx)}; break;
    case 2: alti = {round_i32(T + 0.2 * sx), round_i32(T + sx)}; break;
    default: alti = {T, round_i32(T + 0.62 * sx), round_i32(T + 1.24 * sx)}; break;
  }
  for (size_t r = 0; r < righe.size(); ++r) {
    const int32_t alto = alti[r];
    const int32_t basso = round_i32(alto + 0.8 * sx);
    for (size_t k = 0; k < righe[r].size(); ++k) {
      // Both edges are rounded from the same formula, so a cell's right edge is exactly the next
      // one's left edge and rounding errors do not add up along the line. Each byte of the string
      // fills one cell.
      const platform::Rettangolo cella{round_i32(x + static_cast<double>(k) * m), alto,
                                       round_i32(x + static_cast<double>(k + 1) * m), basso};
      s.draw_text(std::string(1, righe[r][k]), cella, kTestoCentrato);
    }
  }
}
