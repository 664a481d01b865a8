// The own-protection signal of a level crossing beside a line signal: a board with a lower row of
// three lamps and an upper pair, on a post of its own (none in a tunnel), and the "PL" indication
// board under it when it protects two or more crossings.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/form1_controlli.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/funzioni_comuni.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// The enum value is used directly as an index with no range check, so it must lie within the
// palette.
const elemento_tavolozza& voce(int e) { return vista.tavolozza[static_cast<size_t>(e)]; }

platform::Colore sfuma(int32_t colore, double distanza, int32_t t, double fattore) {
  return static_cast<platform::Colore>(sfuma_colore_distanza(colore, distanza, t, fattore));
}

// The colours of one lamp: fill and outline.
struct colori_luce {
  platform::Colore fondo, bordo;
};

// One lamp in its box: two pixels when it is one pixel wide (only when `punti_se_stretta`),
// otherwise the ellipse.
void luce(const platform::Rettangolo& b, const colori_luce& c, bool punti_se_stretta) {
  platform::Surface& s = vista_immagine();
  // The two pixels are laid side by side in the fill colour; the outline plays no part at this
  // size.
  if (b.right - b.left == 1) {
    if (!punti_se_stretta) return;
    s.set_pixel(b.left + 1, b.top, c.fondo);
    s.set_pixel(b.left, b.top, c.fondo);
    return;
  }
  s.fore_color = c.bordo;
  s.fill_color = c.fondo;
  s.fill_solid = true;
  s.ellipse(b.left, b.top, b.right, b.bottom);
}

}  // namespace

// Draws from back to front: post, frame, face, lamps, then the indication board. `testa` 2 lights
// the lower row red, 3 lights it yellow, 4 lights the upper pair green, and any other value leaves
// every lamp dark. On return the shared projection point has been moved below what was drawn.
void disegna_segnale_protezione_propria_pl(int32_t& posizione, int32_t& in_galleria, int16_t testa,
                                           int32_t tipo_palo, int32_t lato, int16_t p1) {
  stato_scenario_vista& v = vista;
  const int32_t t = in_galleria;
  // The tunnel flag also enters the geometry as a number: with 1, the height passed on is about
  // 3.87 instead of 4.2, and the signal shifts half a metre to the left on either side (6.25
  // instead of 5.75 on the left, 5.25 instead of 5.75 on the right).
  const double g = t;
  const double d = v.distanza_oggetto;
  const double df = d - 40;

  proietta_riquadro(posizione, lato == 0 ? 2.0 : 1.85, 4.2 - g / 3, -1);
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y_ridotta;
  const double x = lato == 0 ? v.proiezione_x1 - (5.75 + g / 2) * sx
                             : v.proiezione_x1 + (5.75 - g / 2) * sx;
  double y = v.proiezione_y1;
  platform::Surface& s = vista_immagine();
  s.fill_solid = true;

  // The post, in the open only.
  if (t == 0) {
    s.fill_color = sfuma(voce(elemento::segnale_protezione_propria_pl_palo).colore, df, 0, 2);
    s.fore_color = sfuma(voce(elemento::segnale_protezione_propria_pl_palo_bordo).colore, df, 0, 2);
    // The offset is rounded down to whole pixels: at 25 pixels per metre the post is 5 wide and
    // starts 2 left of x. Pole type 0 keeps it plain, in the two colours set just above.
    disegna_palo_segnale(x - std::floor(0.1 * sx), y, 0.2 * sx, 5.75 * sy, 0, 0);
  }

  // The board: the frame polygon (near enough), then the face inside it.
  platform::Rettangolo& R = stato_segnaletica.rettangolo_testo;
  // R is a reference, so this overwrites the shared text rectangle. The lamps below are measured
  // from its left and bottom edges, not from the polygon, which ends 0.1 m higher.
  R = {round_i32(x - 0.6 * sx), round_i32(y), round_i32(x + 0.6 * sx), round_i32(y + 1.3 * sy)};
  const bool quadrato = tipo_palo == 2;
  auto& p = v.punti;
  p[0] = {round_i32(x - 0.2 * sx), round_i32(y)};
  p[1] = {round_i32(x + 0.2 * sx), round_i32(y)};
  p[2] = {round_i32(x + 0.6 * sx), round_i32(y + 0.75 * sy)};
  // Corners copy coordinates from earlier ones instead of rounding again, which keeps the sides
  // exactly vertical and the bottom level.
  p[3] = {p[2].x, round_i32(y + 1.2 * sy)};
  p[4] = {round_i32(x - 0.6 * sx), p[3].y};
  p[5] = {p[4].x, p[2].y};
  // Raising both shoulders to the top edge turns the tapered outline into a plain rectangle.
  if (quadrato) p[2].y = p[1].y, p[5].y = p[0].y;
  p[6] = p[0];

  const elemento_tavolozza& fondo = voce(elemento::segnale_protezione_propria_pl_vela_fondo);
  const int32_t colore_fondo = t == 0 ? fondo.colore : fondo.colore_galleria;
  // From 130 m outwards there is no frame. Nearer, the blend weight climbs to 1 over 50 m: 0 at
  // 130 m, 0.5 at 105 m, 1 at 80 m and below, so the frame does not appear abruptly.
  if (d < 130) {
    const elemento_tavolozza& cornice = voce(elemento::segnale_protezione_propria_pl_vela_cornice);
    const double r = std::clamp((130 - d) * 0.02, 0.0, 1.0);
    const int32_t misto =
        miscela_colori(colore_fondo, t == 0 ? cornice.colore : cornice.colore_galleria, r);
    s.fore_color = s.fill_color = sfuma(misto, df, t, 1);
    s.polygon(p.data(), 7);
  }
  const int32_t m = round_i32(valore_massimo(1.0, 0.05 * sx));
  const int32_t n = round_i32(valore_massimo(1.0, 0.05 * sy));
  // The corners are moved inwards in place, and later ones read coordinates already moved, such as
  // p[3] taking its x from p[2]. Changing the order would inset some of them twice or not at all.
  p[0] = {p[0].x + m, p[0].y + n};
  p[1] = {p[1].x - m, p[0].y};
  p[2] = {p[2].x - m, p[2].y + n};
  p[3] = {p[2].x, p[3].y - n};
  p[4] = {p[4].x + m, p[3].y};
  p[5] = {p[4].x, p[5].y + n};
  if (quadrato) p[2].y = p[1].y, p[5].y = p[0].y;
  p[6] = p[0];
  s.fore_color = s.fill_color = sfuma(colore_fondo, df, t, 1);
  s.polygon(p.data(), 7);

  // The lamps.
  const int32_t dl = round_i32(d - 40);
  // A lit lamp goes through the fog function instead of the distance fade used for the board, and
  // has one colour for fill and outline.
  auto acceso = [&](int e) {
    const platform::Colore c = static_cast<platform::Colore>(colore_luce_nebbia(voce(e).colore, dl));
    return colori_luce{c, c};
  };
  colori_luce spenta{};
  if (t == 0) {
    spenta.fondo = sfuma(voce(elemento::segnale_protezione_propria_pl_luce_spenta).colore, df, 0, 1);
    spenta.bordo =
        sfuma(voce(elemento::segnale_protezione_propria_pl_luce_spenta_bordo).colore, df, 0, 1);
  } else {
    spenta.fondo = spenta.bordo = sfuma(
        voce(elemento::segnale_protezione_propria_pl_luce_spenta).colore_galleria, df, t, 1);
  }
  const colori_luce basse = testa == 2   ? acceso(elemento::segnale_protezione_propria_pl_luce_rossa)
                            : testa == 3 ? acceso(elemento::segnale_protezione_propria_pl_luce_gialla)
                                         : spenta;
  for (int k = 0; k < 3; ++k) {
    platform::Rettangolo b{};
    b.bottom = round_i32(R.bottom - 0.2 * sy);
    b.top = round_i32(b.bottom - 0.25 * sy);
    // The left edges fall 0.15, 0.48 and 0.81 m from the board's edge, and each lamp is 0.25 m
    // wide, so the row ends at 1.06 m of the board's 1.2 m.
    b.left = round_i32(R.left + 0.15 * sx + 0.33 * k * sx);
    b.right = round_i32(b.left + 0.25 * sx);
    luce(b, basse, true);
  }
  // This flag also decides the one-pixel case: a lit green pair still shows as dots far away,
  // while a dark pair is left out.
  const bool verde = testa == 4;
  const colori_luce alte = verde ? acceso(elemento::segnale_protezione_propria_pl_luce_verde) : spenta;
  for (int k = 0; k < 2; ++k) {
    platform::Rettangolo b{};
    b.bottom = round_i32(R.bottom - 0.52 * sy - 0.33 * k * sx);
    b.top = round_i32(b.bottom - 0.25 * sy);
    // Both upper lamps share this left edge, so they stand one above the other over the middle
    // lamp of the row.
    b.left = round_i32(R.left + 0.48 * sx);
    b.right = round_i32(b.left + 0.25 * sx);
    luce(b, alte, verde);
  }

  y += 1.4 * sx;
  // Replaces the point left by proietta_riquadro. With fewer than two crossings this is where the
  // drawing ends.
  v.proiezione_x1 = x;
  v.proiezione_y1 = y;
  if (p1 < 2) return;

  // The indication board with "PL" and the number of crossings.
  const platform::Rettangolo I{round_i32(x - 0.58 * sx), round_i32(y), round_i32(x + 0.58 * sx),
                               round_i32(round_i32(y) + 0.47 * sy)};
  s.fore_color = sfuma(t == 0 ? voce(elemento::segnale_pl_tabella_indicazione_pl_bordo).colore
                              : voce(elemento::segnale_pl_tabella_indicazione_pl_bordo).colore_galleria,
                       df, t, 1);
  s.fill_color = sfuma(t == 0 ? voce(elemento::segnale_pl_tabella_indicazione_pl_fondo).colore
                              : voce(elemento::segnale_pl_tabella_indicazione_pl_fondo).colore_galleria,
                       df, t, 1);
  // Only the left and top edges are held at 0; the text below is still centred in the full
  // rectangle, so it does not shift when the board is cut by the view's edge.
  s.rectangle(std::max(0, I.left), std::max(0, I.top), I.right, I.bottom);
  s.font_name = "arial";
  s.font_bold = true;
  s.font_size = punti_carattere(sx / 2.8);
  s.fore_color = sfuma(voce(elemento::segnale_pl_tabella_indicazione_pl_scritta).colore, df, t, 1);
  s.draw_text("PL" + std::to_string(p1), I, kTestoCentrato);
  v.proiezione_y1 = y + 0.5 * sy;
}
