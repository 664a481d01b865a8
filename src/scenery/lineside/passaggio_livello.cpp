// The level crossing (kind 57): the road across the view with its deck over the sleepers, queued
// for the track bed of the next frame; the traffic island; the road-side signals with their St
// Andrew's crosses or the half barriers, always lowered; the identification plates.
#include <algorithm>
#include <cstdlib>

#include "base/form1_controlli.h"
#include "line/segnali_comuni.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::Punto;
using platform::round_i32;
using namespace segnaletica_disegno;

// One anchor of the crossing: the screen point 4.2 m up, moved out to the road's edge, and the
// scales of its projection.
struct ancora_pl {
  // x and y are in pixels; sx and syr are the horizontal and the reduced vertical scale at that
  // distance.
  double x = 0, y = 0, sx = 0, syr = 0;
};

ancora_pl ancora(int32_t metro, double laterale, double spostamento) {
  proietta_riquadro(metro, laterale, 4.2, -1);
  ancora_pl a;
  a.sx = vista.proiezione_scala_x;
  a.syr = vista.proiezione_scala_y_ridotta;
  a.x = vista.proiezione_x1 + spostamento * a.sx;
  a.y = vista.proiezione_y1 + 5.75 * a.syr - 2;
  return a;
}

// A point built from a reference: the reference rounded, the offset added, the sum rounded.
int32_t da(double riferimento, double scarto) { return round_i32(round_i32(riferimento) + scarto); }

// The four corners of an upright box standing on (x, y): base left, base right, top right, top left.
void scatola(Punto* p, int32_t x, int32_t y, double larghezza, double altezza) {
  const int32_t destra = round_i32(x + larghezza);
  const int32_t cima = round_i32(y - altezza);
  p[0] = {x, y};
  p[1] = {destra, y};
  p[2] = {destra, cima};
  p[3] = {x, cima};
}

// A cap over the head whose four corners are h[0..3] (as scatola leaves them).
void cappello(Punto* p, const Punto* h, double sx, double syr) {
  // The cap shares the head's top edge and narrows by 0.06 sx on each side over a height of 0.2
  // syr.
  const int32_t cima = round_i32(h[3].y - 0.2 * syr);
  p[0] = h[3];
  p[1] = h[2];
  p[2] = {round_i32(h[2].x - 0.06 * sx), cima};
  p[3] = {round_i32(h[3].x + 0.06 * sx), cima};
}

// A tip support under the arm tip t: 0.06 sx wide, 1.25 syr down, its right edge `scarto` from t.
void sostegno(Punto* p, Punto t, double scarto, double sxM, double syrM) {
  // The support hangs from the row of t, so t should be the lower corner of the arm's tip, as the
  // callers pass it.
  const int32_t destra = round_i32(t.x + scarto);
  const int32_t sinistra = round_i32(destra - 0.06 * sxM);
  const int32_t basso = round_i32(t.y + 1.25 * syrM);
  p[0] = {destra, t.y};
  p[1] = {sinistra, t.y};
  p[2] = {sinistra, basso};
  p[3] = {destra, basso};
}

// Giving outline and fill one colour makes a shape show no border. Both stay set for every later
// shape until changed.
void colori(platform::Surface& s, platform::Colore c) {
  s.fore_color = c;
  s.fill_color = c;
}

// The rectangle of a plate's part, its left and top clamped at 0.
void rettangolo(platform::Surface& s, double l, double t, double r, double b) {
  s.rectangle(std::max(0, round_i32(l)), std::max(0, round_i32(t)), round_i32(r), round_i32(b));
}

// One identification plate on its post, x the plate's centre column.
void tabella(double x, double y1, double sx, double syr, platform::Colore palo,
             platform::Colore fondo, platform::Colore righe, platform::Colore bordo) {
  // The post is drawn first because the plate, from 3.5 to 4.3 syr, has to cover its top, which
  // starts at 3.7 syr.
  platform::Surface& s = vista_immagine();
  colori(s, palo);
  const int32_t sinistra = round_i32(x - 0.05 * sx);
  // The width is rounded apart from the position and is at least one pixel, so a distant post does
  // not vanish: sx = 6 gives 1 pixel, sx = 30 gives 3.
  s.rectangle(std::max(0, sinistra), std::max(0, round_i32(y1 + 3.7 * syr)),
              sinistra + round_i32(std::max(1.0, 0.1 * sx)), round_i32(y1 + 5.75 * syr));
  const double L = x - 0.39 * sx, T = y1 + 3.5 * syr, R = x + 0.39 * sx, B = T + 0.8 * syr;
  s.fore_color = bordo;
  s.fill_color = fondo;
  rettangolo(s, L, T, R, B);
  colori(s, righe);
  // The stripes cover 0.17 to 0.34 and 0.5 to 0.67 syr of a plate 0.8 syr high.
  for (double da_cima : {0.17, 0.5})
    rettangolo(s, L + 0.1 * sx, T + da_cima * syr, R - 0.1 * sx, T + (da_cima + 0.17) * syr);
}

}  // namespace

// Queues the road and the island for disegna_pl_mtr, and draws the signals, crosses or barriers
// and the plates at once. vista.punti is a scratch buffer refilled for each group, so a group has
// to be drawn before the next one is built.
void disegna_pl(int32_t& sezione, int32_t& slot) {
  StatoSegnaletica& st = stato_segnaletica;
  // The clamp comes before the write, so the index never passes 10 and the road arrays need 11
  // entries. Once 11 roads are queued, a further crossing replaces the last one.
  st.numero_strade_pl = std::min(st.numero_strade_pl, 10);
  st.numero_spartitraffico_pl = std::min(st.numero_spartitraffico_pl, 4);

  const record_oggetto_linea o = oggetto_linea(sezione, slot);
  // p1 holds the road width in metres followed by one digit for the variant: 81 is an 8 m road
  // with an island, 80 the same road with four half barriers.
  const int32_t w = o.p1 / 10;
  // Variants other than 1 (island) and 2 (crosses) are the four half barriers of variant 0.
  const int32_t variante = o.p1 % 10;
  const bool isola = variante == 1;
  const bool croci = variante == 2;

  const double treno = stato_corsa.posizione_treno;
  // c is the far edge of the road. Section 10 with w = 8 gives 488, with the middle at 484 and the
  // near edge at 480.
  const int32_t c = 50 * sezione - 12;
  // The middle and the near edge are held at least 6 m ahead of the train, so they can still be
  // projected while the train runs onto the crossing. c needs no such limit: lati_oggetto stops
  // the drawing once the train is 8 m short of it.
  const int32_t metro_medio = round_i32(std::max(c - w / 2.0, treno + 6));
  const int32_t metro_vicino = round_i32(std::max(static_cast<double>(c - w), treno + 6));

  // The anchors are the middle, far and near points of the road on the left and right of the
  // track: M, F, N with L, R.
  const ancora_pl ML = ancora(metro_medio, 2.0, -3.85);
  ancora_pl MR = ancora(metro_medio, 1.85, 4.35);
  ancora_pl FR = ancora(c, 1.85, 4.35);
  ancora_pl NR = ancora(metro_vicino, 1.85, 4.35);
  const ancora_pl NL = ancora(metro_vicino, 2.0, -3.85);
  const ancora_pl FL = ancora(c, 2.0, -3.85);
  if (vista.numero_binari_disegno == 1) {
    // With a single track drawn, the right side moves 3.6 m inwards. This must happen before any
    // shape uses these anchors.
    for (ancora_pl* a : {&MR, &FR, &NR}) a->x -= 3.6 * a->sx;
  }
  const double sxM = ML.sx, syrM = ML.syr, sxF = FL.sx, syrF = FL.syr, syrN = NL.syr;
  double sxN = NL.sx;

  // The fading uses the true middle of the road, not the limited one, so colours do not jump when
  // the limit takes effect.
  const double d = c - w / 2.0 - treno;
  platform::Surface& s = vista_immagine();

  // The road surface, queued for the track bed.
  {
    // The outline runs from the left end along the far edge to the right end, then back along the
    // near edge. Both corners of an edge take the left anchor's row, which keeps the edge level.
    auto& p = st.strade_pl[static_cast<size_t>(st.numero_strade_pl)];
    p[2] = {round_i32(FL.x), round_i32(FL.y)};
    p[3] = {round_i32(FR.x), round_i32(FL.y)};
    p[8] = {round_i32(NR.x), round_i32(NL.y)};
    p[9] = {round_i32(NL.x), round_i32(NL.y)};
    const double larghezza = w * sxF;
    // At a distance the near edge is set by hand, 0, 1 or 2 pixels below the far one: w = 8 with
    // sxF = 4 gives 32, so 1 pixel. sxN then takes the far scale, and the near signals and
    // barriers below use it too.
    if (larghezza < 38) {
      const int32_t k = larghezza < 11 ? 0 : larghezza < 35 ? 1 : 2;
      p[8].y = p[9].y = round_i32(FL.y) + k;
      sxN = sxF;
    }
    // Beyond 3 m from each corner the road lies 0.3 syr lower and runs level to the ends at
    // columns -2 and 642.
    p[1] = {round_i32(p[2].x - 3 * sxF), round_i32(p[2].y + 0.3 * syrF)};
    p[0] = {-2, p[1].y};
    p[4] = {round_i32(p[3].x + 3 * sxF), p[1].y};
    p[5] = {642, p[1].y};
    p[10] = {round_i32(p[9].x - 3 * sxN), round_i32(p[9].y + 0.3 * syrN)};
    p[11] = {-2, p[10].y};
    p[7] = {round_i32(p[8].x + 3 * sxN), p[10].y};
    p[6] = {642, p[10].y};
    // The colour is fixed now and stored beside the points, since disegna_pl_mtr knows nothing of
    // the distance.
    st.colori_strade_pl[static_cast<size_t>(st.numero_strade_pl)] =
        static_cast<int32_t>(sfumato(elemento::pl_strada, false, d, 0, 2.0));
    ++st.numero_strade_pl;
  }

  // The traffic island on the road's centre line; an island beyond the queue's room is dropped.
  if (isola && vista.distanza_palo > 30 && vista.distanza_palo < 150 &&
      st.numero_spartitraffico_pl < static_cast<int32_t>(st.spartitraffico_pl.size())) {
    auto& p = st.spartitraffico_pl[static_cast<size_t>(st.numero_spartitraffico_pl)];
    // Each half starts 5 sxM out from its anchor and runs away from the track, 12 sxM along the
    // top and 16 along the bottom, so its outer end slopes.
    p[0] = {da(ML.x, -5 * sxM), da(ML.y, 0.3 * syrM)};
    p[1] = {p[0].x, round_i32(p[0].y - 0.3 * syrM + 1)};
    p[2] = {round_i32(p[1].x - 12 * sxM), p[1].y};
    p[3] = {round_i32(p[0].x - 16 * sxM), p[0].y};
    p[4] = {da(MR.x, 5 * sxM), da(MR.y, 0.3 * sxM)};
    p[5] = {p[4].x, round_i32(p[4].y - 0.3 * syrM + 1)};
    p[6] = {round_i32(p[5].x + 12 * sxM), p[5].y};
    p[7] = {round_i32(p[4].x + 16 * sxM), p[4].y};
    st.colori_spartitraffico_pl[static_cast<size_t>(st.numero_spartitraffico_pl)] =
        static_cast<int32_t>(sfumato(elemento::pl_spartitraffico, false, d, 0, 2.0));
    ++st.numero_spartitraffico_pl;
  }

  // The road-side signals: discs, brackets, crosses and posts.
  const platform::Colore segnale = sfumato(elemento::pl_segnale_lato_strada, false, d, 0, 2.0);
  const platform::Colore sbarre = sfumato(elemento::pl_sbarre, false, d, 0, 2.0);
  auto& p = vista.punti;
  // No count is written here: every entry used, up to six, must already be 4, so each shape in
  // these groups must have exactly four corners.
  const int32_t* quattro = vista.conteggi_poligoni.data();
  colori(s, segnale);
  // The left signal stands at the near edge of the road and the right one at the far edge, each 6
  // m out from its anchor.
  const int32_t vx = da(NL.x, -6 * sxN), vy = da(NL.y, -3 * syrN);
  const platform::Rettangolo disco1{round_i32(vx - 0.2 * sxN), round_i32(vy + 0.1 * syrN),
                                    round_i32(vx + 0.2 * sxN), round_i32(vy + 1.15 * syrN)};
  st.rettangolo_testo = disco1;
  s.ellipse(disco1.left, disco1.top, disco1.right, disco1.bottom);
  const int32_t lx = da(FR.x, 6 * sxF), ly = da(FR.y, -3 * syrF);
  const platform::Rettangolo disco2{round_i32(lx - 0.1 * sxF), round_i32(ly + 0.1 * syrF),
                                    round_i32(lx + 0.3 * sxF), round_i32(ly + 1.15 * syrF)};
  st.rettangolo_testo = disco2;
  s.ellipse(disco2.left, disco2.top, disco2.right, disco2.bottom);
  {
    // The bracket points away from the track by the sign of verso, and tapers from 0.35 syr at the
    // disc to 0.1 syr at its outer end.
    auto mensola = [&](Punto* q, int32_t x, int32_t top, double verso, double sx, double syr) {
      q[0] = {x, round_i32(top + 0.25 * syr)};
      q[1] = {round_i32(x + verso * 0.7 * sx), q[0].y};
      q[2] = {q[1].x, round_i32(q[1].y + 0.1 * syr)};
      q[3] = {x, round_i32(q[2].y + 0.25 * syr)};
    };
    mensola(&p[0], round_i32(disco1.left + 0.1 * sxN), disco1.top, -1, sxN, syrN);
    mensola(&p[4], round_i32(disco2.right - 0.1 * sxF), disco2.top, 1, sxF, syrF);
    s.poly_polygon(p.data(), quattro, 2);
  }
  if (croci) {
    // Two thin bars, one falling and one rising from left to right. The extra pixel in their
    // thickness keeps them visible when 0.08 syr rounds to nothing.
    auto croce = [&](Punto* q, const ancora_pl& a, double verso, double sx, double syr,
                     double sinistra, double destra, double seconda) {
      const int32_t rx = da(a.x, verso * 6 * sx), ry = da(a.y, -3.5 * syr);
      q[0] = {round_i32(rx + sinistra * sx), round_i32(ry + 1.6 * syr)};
      q[1] = {round_i32(rx + destra * sx), round_i32(ry + 2.3 * syr)};
      q[2] = {q[1].x, round_i32(q[1].y + 0.08 * syr + 1)};
      q[3] = {q[0].x, round_i32(q[0].y + 0.08 * syr + 1)};
      q[4] = {q[1].x, round_i32(q[0].y + seconda * syr)};
      q[5] = {q[1].x, round_i32(q[4].y + 0.08 * syr + 1)};
      q[6] = {q[0].x, round_i32(q[2].y + seconda * syr)};
      q[7] = {q[0].x, round_i32(q[1].y + seconda * syr)};
    };
    croce(&p[0], NL, -1, sxN, syrN, -0.45, 0.45, 0.04);
    croce(&p[8], FR, 1, sxF, syrF, -0.4, 0.5, -0.03);
    colori(s, sfumato(elemento::pl_croce_s_andrea, false, d, 0, 2.0));
    s.poly_polygon(p.data(), quattro, 4);
  }
  scatola(&p[0], vx, da(NL.y, 0.3 * syrN), 0.1 * sxN, 3 * syrN);
  scatola(&p[4], lx, da(FR.y, 0.3 * syrF), 0.1 * sxF, 3 * syrF);
  colori(s, sfumato(elemento::pl_palo_segnale_lato_strada, false, d, 0, 2.0));
  s.poly_polygon(p.data(), quattro, 2);

  // The half barriers, always lowered.
  if (!croci) {
    // Cabinet, upright and head on base k, in scales sx, syr: p[i..i+11].
    auto armadio = [&](size_t i, Punto k, double sx, double syr) {
      // Each box stands on the top row of the one before, so the three must be built in this
      // order.
      scatola(&p[i], k.x, k.y, 0.4 * sx, 1.4 * syr);
      scatola(&p[i + 4], round_i32(k.x + 0.25 * sx), p[i + 2].y, 0.1 * sx, 1.7 * syr);
      scatola(&p[i + 8], round_i32(p[i + 4].x - 0.08 * sx), p[i + 6].y, 0.25 * sx, 0.2 * syr);
    };
    const Punto K1{da(NL.x, -5 * sxN), da(NL.y, 0.3 * syrN)};
    const Punto K2{da(FR.x, 5 * sxF), da(FR.y, 0.3 * syrF)};
    armadio(0, K1, sxN, syrN);
    armadio(12, K2, sxF, syrF);
    colori(s, sbarre);
    s.poly_polygon(p.data(), quattro, 6);
    Punto teste[8];
    // The heads are the third box of each cabinet, at p[8] and p[20]. They are set aside because
    // the caps are built in the same buffer.
    std::copy(&p[8], &p[12], teste);
    std::copy(&p[20], &p[24], teste + 4);
    cappello(&p[0], teste, sxN, syrN);
    cappello(&p[4], teste + 4, sxF, syrF);
    colori(s, sfumato(elemento::pl_parte_alta_palo_pl, false, d, 0, 2.0));
    s.poly_polygon(p.data(), quattro, 2);

    // The arm from root r to its tip (column punta_x, top row punta_y), and its counterweight
    // (sideways `peso` sx, its foot `piede` syr below the root, its head `testa` above).
    const int32_t centro_sx = da(ML.x, -5 * sxM), centro_dx = da(MR.x, 5 * sxM);
    const int32_t centro_y_sx = da(ML.y, 0.3 * syrM), centro_y_dx = da(MR.y, 0.3 * syrM);
    auto braccio = [&](Punto* q, Punto r, double sx, int32_t punta_x, int32_t punta_y) {
      q[0] = r;
      q[1] = {r.x, round_i32(r.y - 0.15 * sx)};
      q[2] = {punta_x, punta_y};
      q[3] = {punta_x, round_i32(punta_y + 0.15 * syrM)};
    };
    auto contrappeso = [&](Punto* q, const Punto* b, double sx, double syr, double laterale,
                           double scarto_piede, double alzata, double cima) {
      // This reads the root of the arm from b[0] and b[1], so braccio has to run first. alzata is
      // already in pixels, while the other measures are multiples of the scales.
      q[0] = {b[0].x, round_i32(b[0].y + 0.25 * syr)};
      q[1] = {round_i32(q[0].x + laterale * sx), round_i32(q[0].y + scarto_piede * syr)};
      q[2] = {q[1].x, round_i32(q[1].y - alzata)};
      q[3] = {b[1].x, round_i32(b[1].y - cima * syr)};
    };
    braccio(&p[0], {round_i32(K1.x - 0.2 * sxN), round_i32(K1.y - 1.1 * syrN)}, sxN,
            round_i32(centro_sx - 0.2 * sxF), round_i32(centro_y_sx - 1.25 * syrM));
    contrappeso(&p[4], &p[0], sxN, syrN, -0.25, 0.2, 0.7 * syrN, 0.25);
    braccio(&p[8], {round_i32(K2.x - 0.2 * sxF), round_i32(K2.y - 1.2 * syrF)}, sxF,
            round_i32(centro_dx - 0.1 * sxM), round_i32(centro_y_dx - 1.35 * syrM));
    contrappeso(&p[12], &p[8], sxF, syrF, -0.25, -0.1, 0.7 * sxF, 0.3);
    colori(s, sbarre);
    s.poly_polygon(p.data(), quattro, 4);

    if (!isola) {
      // The lower tip corners of the first two arms are saved because the boxes and supports below
      // overwrite p[3] and p[11].
      const Punto punta1 = p[3], punta2 = p[11];
      const Punto K3{da(FL.x, -5 * sxF), da(FL.y, 0.3 * syrF)};
      const Punto K4{da(NR.x, 5 * sxN), da(NR.y, 0.3 * syrN)};
      // With no island, two more barriers stand at the far left and near right. They get a cabinet
      // but no upright, head or cap.
      scatola(&p[0], K3.x, K3.y, 0.4 * sxF, 1.4 * syrF);
      scatola(&p[4], K4.x, K4.y, 0.4 * sxN, 1.4 * syrN);
      sostegno(&p[8], punta1, -0.08 * sxM, sxM, syrM);
      sostegno(&p[12], punta2, -0.08 * sxM, sxM, syrM);
      s.poly_polygon(p.data(), quattro, 4);

      braccio(&p[0], {round_i32(K4.x + 0.25 * sxN), round_i32(K4.y - 1.1 * syrN)}, sxN,
              round_i32(centro_dx + 0.3 * sxF), round_i32(centro_y_dx - 1.25 * syrM));
      contrappeso(&p[4], &p[0], sxN, syrN, 0.3, 0.15, 0.7 * syrN, 0.25);
      {
        // The far-left arm rises by 0.15 syr at its root.
        const Punto r{round_i32(K3.x + 0.3 * sxF), round_i32(K3.y - 1.3 * syrF)};
        p[8] = r;
        p[9] = {r.x, round_i32(r.y - 0.15 * syrF)};
        p[10] = {round_i32(centro_sx + 0.1 * sxM), round_i32(centro_y_sx - 1.4 * syrM)};
        p[11] = {p[10].x, round_i32(p[10].y + 0.15 * syrM)};
      }
      contrappeso(&p[12], &p[8], sxF, syrF, 0.3, -0.1, 0.7 * syrF, 0.3);
      // The new arms are still in p[0..3] and p[8..11], so their tips can be read directly and all
      // six shapes go out in one call.
      sostegno(&p[16], p[3], 0.1 * sxM, sxM, syrM);
      sostegno(&p[20], p[11], 0.08 * sxM, sxM, syrM);
      s.poly_polygon(p.data(), quattro, 6);
    }
  }

  // The plates stand 8 m before the near edge: metre 472 for section 10 with w = 8. The locals are
  // needed because the routine takes its arguments by non-const reference.
  int32_t metro = 50 * sezione - w - 20;
  int16_t tabelle = o.p3;
  disegna_pl_tabella_identificativa(metro, tabelle);
}

void disegna_pl_tabella_identificativa(int32_t& metro, int16_t& conteggio) {
  const double treno = stato_corsa.posizione_treno;
  // No plates for a count of 0, nor once the train is less than 4 m away.
  if (conteggio == 0 || metro - 4 < treno) return;
  const double d = metro - treno;
  proietta_riquadro(metro, 2.0, 4.2, -1);
  double sx = vista.proiezione_scala_x;
  const platform::Colore palo = sfumato(elemento::tabella_identificativa_pl_palo, false, d, 0, 1.0);
  const platform::Colore fondo =
      sfumato(elemento::tabella_identificativa_pl_fondo, false, d, 0, 1.0);
  // The stripes and border fade over 150 m, the post and background over 300 m.
  const platform::Colore righe =
      sfumato(elemento::tabella_identificativa_pl_righe, false, d, 0, 0.5);
  const platform::Colore bordo =
      sfumato(elemento::tabella_identificativa_pl_bordo, false, d, 0, 0.5);
  tabella(vista.proiezione_x1 - 5.75 * sx + 0.6 * sx, vista.proiezione_y1, sx,
          vista.proiezione_scala_y_ridotta, palo, fondo, righe, bordo);
  // A count of 1 means the left plate alone, and any other value both. The right plate stops at 10
  // m, sooner than the left one.
  if (conteggio == 1 || metro - 10 < treno) return;
  proietta_riquadro(metro, 1.85, 4.2, -1);
  // The second projection has replaced the values in vista, so the scale must be read again; the
  // colours still hold because the distance is the same.
  sx = vista.proiezione_scala_x;
  tabella(vista.proiezione_x1 + 5.75 * sx - 0.6 * sx, vista.proiezione_y1, sx,
          vista.proiezione_scala_y_ridotta, palo, fondo, righe, bordo);
}

// Draws and empties both queues. Each is taken from its end, so whatever was queued first is drawn
// last and lies on top.
void disegna_pl_mtr() {
  StatoSegnaletica& st = stato_segnaletica;
  platform::Surface& s = vista_immagine();
  while (st.numero_strade_pl > 0) {
    const size_t i = static_cast<size_t>(--st.numero_strade_pl);
    colori(s, static_cast<platform::Colore>(st.colori_strade_pl[i]));
    s.polygon(st.strade_pl[i].data(), 12);
  }
  // The islands come after all the roads, or the road surface would cover them.
  while (st.numero_spartitraffico_pl > 0) {
    const size_t i = static_cast<size_t>(--st.numero_spartitraffico_pl);
    colori(s, static_cast<platform::Colore>(st.colori_spartitraffico_pl[i]));
    s.poly_polygon(st.spartitraffico_pl[i].data(), vista.conteggi_poligoni.data(), 2);
  }
}

// Only the counts are reset. The stored points and colours stay, and are overwritten as new
// crossings are queued.
void svuota_code_pl() {
  stato_segnaletica.numero_strade_pl = 0;
  stato_segnaletica.numero_spartitraffico_pl = 0;
}
