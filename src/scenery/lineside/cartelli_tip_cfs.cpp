// Two small signs: the TIP plate with a solid triangle pointing at the track (kind 62) and the CFS
// letter plate on its thin post (kind 60), left and/or right of the track.
#include <algorithm>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"

namespace {

using platform::Colore;
using platform::round_i32;
using namespace segnaletica_disegno;

}  // namespace

// The tunnel flag t doubles as a number: in a tunnel it moves the anchor's lateral from 2 to 3 and
// lowers its height from 4.2 to about 3.87. The slot is ignored, so nothing in the object's record
// changes the plate.
void disegna_cartello_tip(int32_t& sezione, int32_t& /*slot*/) {
  const int32_t t = tratta_in_galleria(sezione) ? 1 : 0;
  proietta_riquadro(50 * sezione, 2.0 + t, 4.2 - t / 3.0, -1);
  const double sx = vista.proiezione_scala_x;
  const double x = vista.proiezione_x1 - 5.75 * sx;
  // R and B are measured from the already rounded L and T0, so rounding the position does not
  // stretch the plate. At sx = 20 it is 24 pixels wide and 20 high; the height uses the horizontal
  // scale too.
  const int32_t L = round_i32(x - 1.1 * sx);
  const int32_t T0 = round_i32(vista.proiezione_y1 + 2 * sx);
  const int32_t R = round_i32(L + 1.2 * sx);
  const int32_t B = round_i32(T0 + sx);

  const double d = vista.distanza_oggetto;
  platform::Surface& s = vista_immagine();
  if (t == 0) {
    const auto& tav = vista.tavolozza;
    s.fill_color = sfumato(elemento::cartello_tip_fondo, false, d, 0, 1);
    // The outline goes from the fill colour to the border colour as the plate grows: the blend
    // weight is 0 at sx = 10, 0.5 at 20 and 1 at 30.
    s.fore_color = static_cast<Colore>(sfuma_colore_distanza(
        miscela_colori(tav[elemento::cartello_tip_fondo].colore,
                       tav[elemento::cartello_tip_bordo].colore, (sx - 10) / 20),
        d, 0, 0.7));
  } else {
    s.fill_color = sfumato(elemento::cartello_tip_fondo, true, d, 1, 1);
    s.fore_color = s.fill_color;
  }
  s.rectangle(std::max(0, L), std::max(0, T0), R, B);

  // The triangle: one line per pixel row from the left edge to the apex at the right edge, as
  // many rows as the point buffer and the count table hold.
  const platform::Punto apice{R - 1, round_i32(T0 + (B - T0) / 2.0)};
  auto& p = vista.punti;
  const int32_t massimo = static_cast<int32_t>(std::min(p.size() / 2, vista.conteggi_linee.size()));
  int32_t linee = 0;
  // The rows stay inside the plate's outline: with T0 = 100 and B = 120 they run from 101 to 118,
  // and the apex sits at row 110. A plate less than 3 pixels high yields no row.
  for (int32_t y = T0 + 1; y <= B - 2 && linee < massimo; ++y, ++linee) {
    p[static_cast<size_t>(2 * linee)] = {L + 1, y};
    p[static_cast<size_t>(2 * linee + 1)] = apice;
  }
  if (linee == 0) return;
  s.fore_color = sfumato(elemento::cartello_tip_triangolo, t != 0, d, t, 1);
  s.poly_polyline(p.data(), vista.conteggi_linee.data(), linee);
}

// The tunnel test asks for sezione - 1 because the plate stands 37 m before metre 50 * sezione:
// for section 10 that is metre 463, or 13 m past 50 * 9.
void disegna_cartello_cfs(int32_t& sezione, int32_t lato, int32_t& slot) {
  const int32_t lettera = oggetto_linea(sezione, slot).p1;
  const int32_t t = tratta_in_galleria(sezione - 1) ? 1 : 0;
  const bool destro = lato == 1;
  // Adding t on the left and subtracting it on the right both bring the plate one metre closer to
  // the line, since the 5.75 m offset below is the same in and out of a tunnel.
  proietta_riquadro(50 * sezione - 37, destro ? 1.85 - t : 2.0 + t, 4.2 - t / 3.0, -1);
  const double sx = vista.proiezione_scala_x, syr = vista.proiezione_scala_y_ridotta;
  const double y1 = vista.proiezione_y1;
  const double x = vista.proiezione_x1 + (destro ? 5.75 : -5.75) * sx;

  const double d = vista.distanza_oggetto - 37;
  const bool g = t != 0;
  const Colore bianco = sfumato(elemento::cartello_cfs_bianco, g, d, t, 1);
  const Colore nero = sfumato(elemento::cartello_cfs_nero, g, d, t, 1);
  platform::Surface& s = vista_immagine();
  if (t == 0) {
    const Colore palo = sfumato(elemento::cartello_cfs_palo, false, d, 0, 1);
    s.fore_color = palo;
    s.fill_color = palo;
    const int32_t sinistra = round_i32(x - 0.1 * sx);
    // The post starts at 2.2 m, behind the plate that covers 2 to 3 m, so it has to be painted
    // first. Its width never drops below one pixel.
    s.rectangle(std::max(0, sinistra), std::max(0, round_i32(y1 + 2.2 * syr)),
                sinistra + round_i32(std::max(1.0, 0.15 * sx)), round_i32(y1 + 5.75 * syr));
  }
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  r.left = round_i32(x - 0.39 * sx);
  r.top = round_i32(y1 + 2 * syr);
  r.right = round_i32(x + 0.39 * sx);
  r.bottom = round_i32(r.top + syr);
  // In a tunnel only letter 1 gets a plate; the other codes are just a white letter there.
  // Outside, those codes show a black field in a white frame, while letter 1 is white throughout.
  if (t == 0 || lettera == 1) {
    s.fore_color = bianco;
    s.fill_color = bianco;
    s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
    const int32_t dx = round_i32(std::max(1.0, 0.05 * sx));
    const int32_t dy = round_i32(std::max(1.0, 0.05 * syr));
    // The inset is at least one pixel, so the frame survives at small scales. This also narrows
    // the shared rectangle in which the lettering is centred.
    r = {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
    const Colore dentro = lettera == 1 ? bianco : nero;
    s.fore_color = dentro;
    s.fill_color = dentro;
    s.rectangle(std::max(0, r.left), std::max(0, r.top), r.right, r.bottom);
  }

  // A letter code outside 0..3 shows no letter.
  static const char* const lettere[] = {"C", "C", "F", "S"};
  if (lettera < 0 || lettera > 3) return;
  s.font_size = punti_carattere(sx / 2.1);
  s.font_name = "arial";
  s.font_bold = lettera == 1;
  s.fore_color = lettera == 1 ? nero : bianco;
  s.draw_text(lettere[lettera], r, kTestoCentrato);
  // Codes 0 and 1 both read "C", but only code 1 goes on to get a larger slash, centred in the
  // same rectangle and drawn over the letter.
  if (lettera != 1) return;
  s.font_size = punti_carattere(sx / 1.5);
  s.font_bold = false;
  s.draw_text("/", r, kTestoCentrato);
}
