// The boards hung on the masts of the pole just drawn: striped signal boards (one to six diagonal
// or horizontal white stripes on black, optionally a yellow band) and the yellow-and-black
// chequered boards of art. 53bis.
#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/bivi.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// One mast as the pole left it: column, row of the board's top, half width, board height.
struct albero {
  // The board's left column. The board runs from x to x + larghezza - 1, so larghezza is used as
  // its whole width.
  int32_t x;
  int32_t y;
  int32_t larghezza;
  double altezza;
};

// Both mast readers take what the last pole left in `vista.ultimo_palo`, so the boards must be
// drawn after their own pole and before another one replaces that record.
albero primo_albero() {
  const record_palo_disegnato& u = vista.ultimo_palo;
  return {u.x, u.y_sostegno, u.mezza_larghezza, u.altezza_tabella};
}
albero secondo_albero() {
  const record_palo_disegnato& u = vista.ultimo_palo;
  return {u.x2, u.y2_sostegno, u.mezza_larghezza2, u.altezza_tabella2};
}

// The post under a board, only in open air where the position has no catenary pole.
void palo_tavola(const albero& a) {
  // The post takes the middle third of the width and starts 2 pixels above the board's lower edge,
  // so it has to be painted before the board, which then covers the joint. With x = 100, y = 50,
  // larghezza 9 and altezza 40 it goes from column 103 to 106 and from row 88 to 124.
  platform::Surface& s = vista_immagine();
  s.fill_color = sfumato(elemento::segnale_palo_bordo, false, vista.distanza_oggetto, 0, 1);
  s.fore_color = sfumato(elemento::segnale_palo, false, stato_segnaletica.distanza_segnale, 0, 1);
  const int32_t sinistra = round_i32(a.x + a.larghezza / 3.0);
  const int32_t alto = round_i32(a.y + a.altezza - 2);
  s.rectangle(std::max(0, sinistra), std::max(0, alto), round_i32(sinistra + a.larghezza / 3.0),
              round_i32(alto + 0.89 * a.altezza));
}

// Writes the stripes of a board into `vista.punti` (stripe k at points 4k..4k+3) and returns how
// many were built: 1 or 3 for an odd pattern, 2, 4 or 6 for an even one.
int32_t costruisci_strisce(int32_t motivo, int32_t stile, int32_t L, int32_t R, int32_t T,
                           double H) {
  // How far the left end of a stripe lies below its right end: nothing for style 1, the horizontal
  // one, and R - L for the others, which therefore rise to the right at 45 degrees.
  const double s = stile == 1 ? 0 : R - L;
  const double r = stile == 1 ? 0.3 : 0.35;
  // Upper edge, at the right end, of the middle stripe of an odd pattern. Even patterns leave this
  // place empty and set their first two stripes 0.108 H above and below it.
  const double G = T + (stile == 1 ? 0.445 : 0.378) * H;
  // Whole pixels of thickness, rounded down: a diagonal stripe with H = 40 gives floor(3.78) = 3.
  // A very low board gives 0, which is still drawn as one row.
  const double e = std::floor(r * H * 0.27);
  auto& p = vista.punti;
  int32_t n = 0;
  // The corners go upper left, upper right, lower right, lower left. `disegna_tavola_strisce`
  // depends on this order, since it reads the first, second and fourth point of each group.
  auto striscia = [&](double c) {
    p[static_cast<size_t>(4 * n)] = {L, round_i32(c + s)};
    p[static_cast<size_t>(4 * n + 1)] = {R, round_i32(c)};
    p[static_cast<size_t>(4 * n + 2)] = {R, round_i32(c + e)};
    p[static_cast<size_t>(4 * n + 3)] = {L, round_i32(c + e + s)};
    ++n;
  };
  if (motivo % 2 != 0) {
    striscia(G);
    if (motivo > 1) {
      striscia(G + 0.216 * H);
      striscia(G - 0.216 * H);
    }
  } else {
    striscia(G - 0.108 * H);
    striscia(G + 0.108 * H);
    if (motivo > 2) {
      striscia(G - 0.324 * H);
      striscia(G + 0.324 * H);
    }
    // These two extend the pattern downwards only, so that the six stripes lie 0.216 H apart, from
    // G - 0.324 H to G + 0.756 H.
    if (motivo == 6) {
      striscia(G + 0.756 * H);
      striscia(G + 0.54 * H);
    }
  }
  return n;
}

// The board on one mast: `alto` the tall six-stripe form, `gialla` the yellow band; the left edge
// moved by `spostamento` pixels.
void tavola_su_albero(const albero& a, int32_t motivo, int32_t stile, bool alto, bool gialla,
                      int32_t spostamento, int32_t t) {
  const bool galleria = t != 0;
  const double d = vista.distanza_oggetto;
  const platform::Colore fondo = sfumato(elemento::segnale_tavole_nero, galleria, d, t, 1);
  const platform::Colore bordo =
      galleria ? fondo : sfumato(elemento::segnale_tavole_bordo, false, d, t, 1);
  const platform::Colore bianco = sfumato(elemento::segnale_tavole_bianco, galleria, d, t, 1);
  const platform::Colore giallo = sfumato(elemento::segnale_tavole_giallo, galleria, d, t, 1);

  const double H = a.altezza;
  const int32_t left = a.x + spostamento;
  const int32_t right = left + a.larghezza - 1;
  int32_t top = a.y;
  int32_t bottom = round_i32(top + H);
  // The tall board starts 0.2 H higher and is 1.42 H high, which makes room for the two lower
  // stripes. With y = 100 and H = 40 it goes from row 92 to row 149. The pattern in the object's
  // data is ignored here.
  if (alto) {
    top = round_i32(a.y - 0.2 * H);
    bottom = round_i32(top + H + 0.42 * H);
    motivo = 6;
  }
  platform::Surface& s = vista_immagine();
  s.fore_color = bordo;
  s.fill_color = fondo;
  s.rectangle(std::max(0, left), std::max(0, top), right + 1, bottom);
  // The yellow band takes its place from this rectangle, so it is stored before that call and
  // without the cut at zero: a board partly off the picture keeps its band in the right columns.
  stato_segnaletica.rettangolo_testo = {left, top, right + 1, bottom};

  // Only the stripes built are drawn, whatever the pattern asks.
  const int32_t costruite = costruisci_strisce(motivo, stile, left, right, top, H);
  s.fore_color = bianco;
  s.fill_color = bianco;
  // Pattern 0 counts as even and builds two stripes, but the minimum is then 0 and the board stays
  // black. Pattern 5 builds three and draws three.
  disegna_tavola_strisce(std::min(motivo, costruite));
  // The band comes last because it lies over the stripes and also reuses `vista.punti`, where
  // their corners are held until they are drawn.
  if (gialla) {
    s.fore_color = giallo;
    s.fill_color = giallo;
    disegna_tavola_striscia_gialla();
  }
}

}  // namespace

void disegna_tavola(int32_t& sezione) {
  if (bivio_no_paloneb(vista.posizione_disegno)) return;
  int slot = 0;
  // A chequered board takes precedence: the striped boards of the same section are then left out.
  if (trova_oggetto_sezione(sezione, oggetto_tabella, slot)) {
    disegna_tavole_art_53bis(sezione);
    return;
  }
  if (!trova_oggetto_sezione(sezione, oggetto_tabella_dat, slot)) return;
  // With two striped objects in a section, the nested call draws the one found first and this call
  // goes on with the later one. The flag stops the nested call from searching again, so a third
  // object is not drawn; it must return to 0 for the next section.
  if (stato_segnaletica.seconda_tavola == 0) {
    for (int altro = slot + 1; altro < numero_oggetti_tratta; ++altro) {
      if (oggetto_linea(sezione, altro).tipo != oggetto_tabella_dat) continue;
      stato_segnaletica.seconda_tavola = 1;
      disegna_tavola(sezione);
      stato_segnaletica.seconda_tavola = 0;
      slot = altro;
      break;
    }
  }

  const record_oggetto_linea o = oggetto_linea(sezione, slot);
  // p1 packs both masts: the units are the stripe pattern they share, the tens hold the two styles
  // in base 3. For p1 = 54 the tens are 5, so the second mast has style 1 (horizontal), the first
  // has style 2 (diagonal), and both show four stripes. Style 0 means no board on that mast.
  const int32_t decine = static_cast<int32_t>(std::floor(o.p1 / 10.0));
  const int32_t stile_secondo = static_cast<int32_t>(std::floor(decine / 3.0));
  const int32_t stile_primo = decine % 3;
  const int32_t t = tratta_in_galleria(sezione) ? 1 : 0;

  if (t == 0 && vista.tipo_palo_disegno == 0) {
    if (stile_secondo >= 1) palo_tavola(secondo_albero());
    if (stile_primo >= 1) palo_tavola(primo_albero());
  }
  if (stile_secondo >= 1)
    tavola_su_albero(secondo_albero(), o.p1 % 10, stile_secondo, o.p3 >= 1, o.p2 >= 1,
                     t != 0 ? 2 : 0, t);
  if (stile_primo >= 1)
    tavola_su_albero(primo_albero(), o.p1 % 10, stile_primo, o.p5 != 0, o.p4 >= 1, 0, t);
}

void disegna_tavole_art_53bis(int32_t sezione) {
  const int32_t t = tratta_in_galleria(sezione) ? 1 : 0;
  // The chequered board hangs on the second mast alone, whatever the first one carries.
  const albero a = secondo_albero();
  if (t == 0 && vista.tipo_palo_disegno == 0) palo_tavola(a);

  const bool galleria = t != 0;
  const double d = vista.distanza_oggetto;
  const platform::Colore giallo =
      sfumato(elemento::segnale_attenzione_pl_senza_barriere_tavole_giallo, galleria, d, t, 1);
  const platform::Colore nero =
      sfumato(elemento::segnale_attenzione_pl_senza_barriere_tavole_nero, galleria, d, t, 0.5);

  const double H = a.altezza;
  const int32_t w = a.larghezza;
  const int32_t left = a.x + (galleria ? 2 : 0);
  const int32_t top = a.y;
  const int32_t right = left + w - 1;
  const int32_t bottom = round_i32(top + H);
  platform::Surface& s = vista_immagine();
  s.fore_color = nero;
  s.fill_color = giallo;
  s.rectangle(std::max(0, left), std::max(0, top), right + 1, bottom);

  // Four black squares, right and left halves in turn down the four quarters.
  const int32_t destra_da = round_i32(left + w / 1.9);
  // The divisors 1.9 and 2.1 keep a small gap between the halves: for w = 20 the left squares end
  // at left + 9 and the right ones begin at left + 11.
  const int32_t sinistra_a = round_i32(left + (w - 1) / 2.1);
  // Neighbouring squares share a row limit, so no yellow shows between quarters. The last limit
  // stops one row short of the bottom.
  const int32_t righe[5] = {top, round_i32(top + H / 4), round_i32(top + 2 * H / 4),
                            round_i32(top + 3 * H / 4), bottom - 1};
  auto& p = vista.punti;
  for (int k = 0; k < 4; ++k) {
    const int32_t x1 = k % 2 == 0 ? destra_da : left;
    const int32_t x2 = k % 2 == 0 ? right : sinistra_a;
    p[static_cast<size_t>(4 * k)] = {x1, righe[k]};
    p[static_cast<size_t>(4 * k + 1)] = {x2, righe[k]};
    p[static_cast<size_t>(4 * k + 2)] = {x2, righe[k + 1]};
    p[static_cast<size_t>(4 * k + 3)] = {x1, righe[k + 1]};
  }
  s.fore_color = nero;
  s.fill_color = nero;
  // The sixteen points are read as four quadrilaterals, so the first four entries of
  // `vista.conteggi_poligoni` must already be 4; they are not set here.
  s.poly_polygon(p.data(), vista.conteggi_poligoni.data(), 4);
}

void disegna_tavola_strisce(int32_t strisce) {
  const auto& p = vista.punti;
  auto& linee = vista.punti_linee;
  auto& conteggi = vista.conteggi_punti_linee;
  size_t n = 0;
  int32_t bande = 0;
  // Each band is filled row by row with one zigzag line. Six bands of 28 rows need 672 entries in
  // `vista.punti_linee`.
  for (int32_t j = 0; j < strisce && j < 6; ++j) {
    const platform::Punto a = p[static_cast<size_t>(4 * j)];
    const platform::Punto f = p[static_cast<size_t>(4 * j + 1)];
    const int32_t basso = p[static_cast<size_t>(4 * j + 3)].y;
    // A band is at most 28 rows thick.
    const int32_t m = std::min(basso - a.y, 27);
    // A skipped band does not advance `bande`, so the counts stay packed and match the points
    // written.
    if (m < 0) continue;
    for (int32_t i = 0; i <= m; ++i) {
      linee[n++] = {a.x, a.y + i};
      linee[n++] = {f.x, f.y + i};
      // The step down to the next row is written twice to keep four points per row, the figure the
      // count below relies on.
      linee[n++] = {f.x, f.y + i + 1};
      linee[n++] = {f.x, f.y + i + 1};
    }
    conteggi[static_cast<size_t>(bande++)] = 4 * (m + 1);
  }
  if (bande > 0) vista_immagine().poly_polyline(linee.data(), conteggi.data(), bande);
}

void disegna_tavola_striscia_gialla() {
  const platform::Rettangolo r = stato_segnaletica.rettangolo_testo;
  const int32_t W = r.right - r.left;
  if (W <= 3) return;
  auto& p = vista.punti;
  // The band is built from vertical lines one pixel apart, limited to what the two arrays can
  // hold. For W = 30 there are ten of them, in columns 10 to 19 from the left edge: the middle
  // third.
  const int32_t ultima =
      std::min(round_i32(0.33 * W - 1),
               static_cast<int32_t>(std::min(p.size() / 2, vista.conteggi_linee.size())) - 1);
  int32_t segmenti = 0;
  for (int32_t i = 0; i <= ultima; ++i) {
    const int32_t x = round_i32(0.33 * W + r.left + i + 0.5);
    p[static_cast<size_t>(2 * i)] = {x, r.top + 1};
    p[static_cast<size_t>(2 * i + 1)] = {x, r.bottom - 1};
    ++segmenti;
  }
  if (segmenti > 0)
    vista_immagine().poly_polyline(p.data(), vista.conteggi_linee.data(), segmenti);
}
