// The two low signs before a level crossing: the yellow "PL" sign and the kilometre sign with
// "PL Km" over the crossing's kilometre, to the left of the track, to the right, or both.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// The colours of one sign: outline, fill, lettering and post (no post: `palo` false).
struct colori_cartello {
  platform::Colore bordo, fondo, scritta, palo;
  bool con_palo;
};

// Projects the sign's anchor (metre b - 5, side -1) and moves it 5.75 m out to its side. Leaves
// x, y and the scales in the projection outputs' terms.
void ancora_cartello(int32_t b, double laterale, double altezza, bool destro, double& x, double& y,
                     double& sx, double& sy) {
  proietta_riquadro(b - 5, laterale, altezza, -1);
  sx = vista.proiezione_scala_x;
  sy = vista.proiezione_scala_y_ridotta;
  x = vista.proiezione_x1 + (destro ? 5.75 : -5.75) * sx;
  y = vista.proiezione_y1;
}

// Post and board of a sign whose board is 2 x `mezza` metres wide; leaves the board in
// rettangolo_testo.
void palo_e_tavola(const colori_cartello& c, double x, double y, double sx, double sy,
                   double mezza) {
  platform::Surface& s = vista_immagine();
  if (c.con_palo) {
    s.fore_color = c.palo;
    s.fill_color = c.palo;
    const int32_t sinistra = round_i32(x - 0.1 * sx);
    s.rectangle(std::max(0, sinistra), std::max(0, round_i32(y + 3.7 * sy)),
                sinistra + round_i32(std::max(1.0, 0.15 * sx)), round_i32(y + 5.75 * sy));
  }
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r.left = round_i32(x - mezza * sx);
  r.top = round_i32(y + 3.5 * sy);
  r.right = round_i32(x + mezza * sx);
  r.bottom = round_i32(r.top + 0.9 * sy);
  s.fore_color = c.bordo;
  s.fill_color = c.fondo;
  s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
  s.fore_color = c.scritta;
  s.font_name = "arial";
  s.font_bold = false;
}

// The "PL" sign on one side; tunnel flag t.
void cartello_giallo(int32_t b, bool destro, int32_t t) {
  const double g = t;
  double x, y, sx, sy;
  ancora_cartello(b, destro ? 1.85 - g : 2 + g, 4.2 - g / 3, destro, x, y, sx, sy);
  const double d = (b - 5) - stato_corsa.posizione_treno;
  colori_cartello c{};
  if (t == 0) {
    c.bordo = sfumato(elemento::cartello_giallo_pl_bordo, false, d, 0, 1);
    c.fondo = sfumato(elemento::cartello_giallo_pl_fondo, false, d, 0, 1);
    c.scritta = sfumato(elemento::cartello_giallo_pl_scritta, false, d, 0, 1);
    c.palo = sfumato(elemento::cartello_giallo_pl_palo, false, d, 0, 1);
    c.con_palo = true;
  } else {
    c.fondo = sfumato(elemento::cartello_giallo_pl_fondo, true, d, t, 1);
    c.bordo = c.fondo;
    c.scritta = sfumato(elemento::cartello_giallo_pl_scritta, true, d, t, 1);
    c.con_palo = false;
  }
  palo_e_tavola(c, x, y, sx, sy, 0.5);
  platform::Surface& s = vista_immagine();
  s.font_size = punti_carattere(sx / 2.5);
  s.draw_text("PL", stato_segnaletica.rettangolo_testo, kTestoCentrato);
}

// The kilometre sign on one side.
void cartello_progressiva(int32_t b, bool destro, const record_oggetto_linea& o) {
  double x, y, sx, sy;
  ancora_cartello(b, destro ? 1.85 : 2.0, 4.2, destro, x, y, sx, sy);
  const double d = vista.distanza_oggetto - 5;
  colori_cartello c{};
  c.bordo = sfumato(elemento::tabella_progressiva_pl_bordo, false, d, 0, 1);
  c.fondo = sfumato(elemento::tabella_progressiva_pl_fondo, false, d, 0, 1);
  c.scritta = sfumato(elemento::tabella_progressiva_pl_scritta, false, d, 0, 1);
  c.palo = sfumato(elemento::tabella_progressiva_pl_palo, false, d, 0, 1);
  c.con_palo = true;
  palo_e_tavola(c, x, y, sx, sy, 0.6);
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r.top = round_i32(r.top + 0.05 * sy);
  r.bottom = round_i32(r.bottom - 0.05 * sy);
  platform::Surface& s = vista_immagine();
  const unsigned riga = platform::DT_CENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;
  s.font_size = punti_carattere(sx / 3.9);
  s.draw_text("PL Km", r, riga);
  s.font_size = punti_carattere(sx / 4.8);
  s.draw_text(testo_progressiva_pl(o.p1, o.p2), r, riga | platform::DT_BOTTOM);
}

}  // namespace

std::string testo_progressiva_pl(int32_t chilometri, int32_t metri) {
  char cifre[16];
  std::snprintf(cifre, sizeof cifre, "%s%03d", metri < 0 ? "-" : "", std::abs(metri));
  char testo[40];
  std::snprintf(testo, sizeof testo, " %d+%s", chilometri, cifre);
  return testo;
}

void disegna_cartello_giallo_pl(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const int32_t b = sezione * 50;
  const int32_t t = tratta_in_galleria(sezione) ? 1 : 0;
  if (o.p1 == 1) cartello_giallo(b, false, t);
  if (o.p2 == 1 && b - 15 >= stato_corsa.posizione_treno) cartello_giallo(b, true, t);
}

void disegna_cartello_progressiva_pl(int32_t& sezione, int32_t& slot) {
  const record_oggetto_linea o = oggetto_linea(sezione, slot);
  const int32_t b = sezione * 50;
  cartello_progressiva(b, false, o);
  if (o.p5 == 1 && b - 15 >= stato_corsa.posizione_treno) cartello_progressiva(b, true, o);
}
