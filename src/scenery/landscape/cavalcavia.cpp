// Overpasses: the extent of the overpass a section belongs to and its registration, the cover seen
// from below one slice a metre with the floor darkened under it, and at its near end the face, the
// earth embankments carrying the road, the road railing and its posts.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/core/bivi.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::Punto;

int32_t vicino(double x) { return platform::round_i32(x); }


// The scales of the last outline built.
struct Scale {
  double sx = 0, sr = 0;
};

// The opening at metre m into punti_linee 0..3: bottom left, top left, top right, bottom right.
Scale contorno(int32_t metro) {
  proietta_riquadro(metro, 2.0, 4.2, -1);
  const stato_scenario_vista& v = vista;
  const double x0 = v.proiezione_x1 - 5.75 * v.proiezione_scala_x, y1 = v.proiezione_y1;
  const double sx = v.proiezione_scala_x, sr = v.proiezione_scala_y_ridotta;
  // The opening spans 0.2 left of x0 to 8 right of it for one track, 12 otherwise, and from 3.85
  // above the anchor down to the ground at 5.75.
  const double w = v.numero_binari_disegno == 1 ? 8 : 12;
  auto& p = vista.punti_linee;
  p[0] = {vicino(x0 - 0.2 * sx), vicino(y1 + 5.75 * sr)};
  p[1] = {vicino(x0 - 0.2 * sx), vicino(y1 - 3.85 * sr)};
  p[2] = {vicino(x0 + w * sx), vicino(y1 - 3.85 * sr)};
  p[3] = {vicino(x0 + w * sx), vicino(y1 + 5.75 * sr)};
  // Callers keep this copy because the next projection overwrites the scales held in vista.
  return {sx, sr};
}

void colori(int32_t bordo, int32_t riempimento) {
  platform::Surface& im = vista_immagine();
  im.fore_color = static_cast<platform::Colore>(bordo);
  im.fill_color = static_cast<platform::Colore>(riempimento);
  im.fill_solid = true;
}

int32_t sfumato(int elem, double distanza, double fattore) {
  return sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(elem)].colore, distanza, 0, fattore);
}

// One earth embankment from the face corner down to its foot r metres nearer, and its crest to the
// screen edge (verso +1 right, -1 left).
void scarpata(int verso, Punto q0, Punto q1, int32_t metro, int32_t r, double laterale, int32_t forma) {
  proietta_riquadro(metro - r, laterale, 4.2, -1);
  const stato_scenario_vista& v = vista;
  const double sx = v.proiezione_scala_x, sr = v.proiezione_scala_y_ridotta;
  const double X = v.proiezione_x1 - 5.75 * sx, suolo = v.proiezione_y1 + 5.75 * sr;
  // The foot moves outward by 0.2 for each metre of r: at r = 20 the right foot stands 17.1 from X
  // and the left one 5.7.
  const double fuori = verso > 0 ? X + (13.1 + 0.2 * r) * sx : X - (1.7 + 0.2 * r) * sx;
  // A full run of 20 m brings the foot down to the ground. A shorter one is cut off in mid-slope:
  // r = 12 leaves it 4 units above the ground.
  const Punto q2{vicino(fuori), vicino(suolo - 0.5 * (20 - r) * sr)}, q3{q2.x, vicino(suolo)};
  Punto pendio[4] = {q0, q1, q2, q3};
  vista_immagine().polygon(pendio, 4);

  const Punto r0 = q2, r1 = q1;
  const int32_t bordo = verso > 0 ? 605 : 0;
  const double dal_bordo = verso > 0 ? 605 - r1.x : r1.x;
  if (forma != 0) {
    // Here the crest is nearly level: 250 pixels from the edge it drops just 2 pixels on the way
    // there.
    Punto cresta[4] = {r0, r1, {bordo, vicino(r1.y + 0.008 * dal_bordo)}, {bordo, r0.y}};
    vista_immagine().polygon(cresta, 4);
    return;
  }
  Punto r2;
  // The crest falls for 200 units and then runs level. If the edge comes first, the fall is 0.04
  // of the remaining pixels, the same slope as 8 in 200.
  const double lontano = r1.x + verso * 200 * sx;
  if (verso > 0 ? lontano > 605 : lontano < 0)
    r2 = {bordo, vicino(r1.y + 0.04 * dal_bordo)};
  else
    r2 = {vicino(lontano), vicino(r1.y + 8 * sr)};
  Punto cresta[5] = {r0, r1, r2, {bordo, r2.y}, {bordo, r0.y}};
  vista_immagine().polygon(cresta, 5);
}

// A post of the road beside the overpass.
void palo_strada(double x, double F, double y6, double sx, double distanza) {
  // F shrinks the post and sinks its foot: at F = 0.8 it is 6.4 units high and starts 0.6 below
  // y6.
  const double y0 = y6 + 3 * (1 - F) * sx, y1 = y0 - 8 * F * sx, x2 = x + 0.27 * F * sx;
  Punto s[4] = {{vicino(x), vicino(y0)}, {vicino(x), vicino(y1)}, {vicino(x2), vicino(y1)}, {vicino(x2), vicino(y0)}};
  const int32_t c = sfumato(elemento::palone1_struttura, distanza, 1);
  colori(c, c);
  vista_immagine().polygon(s, 4);
}

// The near face of the overpass around the opening P0..P3 (scales sc), its embankments, its road
// railing and posts.
void faccia(int32_t metro, const Scale& sc, int32_t forma) {
  StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  const double dist = metro - pos;
  const auto& l = vista.punti_linee;
  // Copied by value, since the railing further down writes its own points over the same array.
  const Punto P0 = l[0], P1 = l[1], P2 = l[2], P3 = l[3];
  const Punto P7{vicino(P0.x - 1.1 * sc.sx), P0.y}, P6{vicino(P1.x - 1.1 * sc.sx), vicino(P1.y - 1.1 * sc.sr)};
  const Punto P5{vicino(P2.x + 1.1 * sc.sx), vicino(P2.y - 1.1 * sc.sr)}, P4{vicino(P3.x + 1.1 * sc.sx), P3.y};
  // Up and over the opening, then back along the outside 1.1 units away, so the polygon is a
  // portal that leaves the passage open.
  Punto fronte[8] = {P0, P1, P2, P3, P4, P5, P6, P7};
  colori(sfumato(elemento::cavalcavia_cemento_bordo, dist, 1), sfumato(elemento::cavalcavia_cemento, dist, 1));
  vista_immagine().polygon(fronte, 8);

  // Both embankments are drawn in these colours; scarpata sets none itself.
  colori(sfumato(elemento::cavalcavia_terra_bordo, dist, 3), sfumato(elemento::cavalcavia_terra, dist, 3));
  p.cavalcavia_senza_linea_aerea = {P1.x, P2.x};

  const bool un_binario = vista.numero_binari_disegno == 1;
  const int32_t o = un_binario ? -5 : 0, b = un_binario ? -4 : 0;
  if (o + 11 < dist) {
    // Limits the run so that the foot stays about 13 m ahead of the train, or 7 m with one track:
    // at 30 m with several tracks, r is 17.
    const int32_t r = vicino(std::min(20.0, dist - (un_binario ? 7 : 13)));
    scarpata(+1, P4, P5, metro, r, 2.0 + b, forma);
  }
  if (dist > 6) {
    const int32_t r = vicino(std::min(20.0, dist - 7));
    scarpata(-1, P7, P6, metro, r, 2.0, forma);
  }

  // The road railing: 26 uprights along the top of the face.
  proietta_riquadro(metro, 2.0, 4.2, -1);
  const double sx = vista.proiezione_scala_x;
  // 26 uprights make 25 steps; dividing by 25.01 keeps the last one a hair inside xe.
  const double xs = P6.x - 1.5 * sx, xe = P5.x + 1.5 * sx, passo = (xe - xs) / 25.01;
  auto& pl = vista.punti_linee;
  for (int i = 0; i < 26; ++i) {
    const int32_t x = vicino(xs + i * passo);
    pl[static_cast<size_t>(2 * i)] = {x, P6.y};
    pl[static_cast<size_t>(2 * i + 1)] = {x, vicino(P6.y - 1.2 * sx)};
  }
  vista_immagine().fore_color = static_cast<platform::Colore>(sfumato(elemento::ponte_ringhiera, dist, 1));
  vista_immagine().poly_polyline(pl.data(), vista.conteggi_linee.data(), 26);

  if (forma != 2 || !(sx > 1.1 && sx < 19)) return;
  double F = 1;
  for (double x = P6.x - 2.5 * sx; x < 605; x += 20 * F * sx) {
    // On this side the posts shrink only while the scale is below 5.5; on the left they always do.
    // The floor of 0.8 also keeps the step positive, so the loop ends.
    if (sx < 5.5) F -= 0.03;
    F = std::max(F, 0.8);
    palo_strada(x, F, P6.y, sx, (1 - F) * 600 + dist);
  }
  F = 1;
  for (double x = P6.x - 2.5 * sx; x > -5; x -= 20 * F * sx) {
    F = std::max(F - 0.03, 0.8);
    // The smaller the post, the farther its shading distance: 18 m extra at F = 0.97, 120 m at
    // 0.8.
    palo_strada(x, F, P6.y, sx, (1 - F) * 600 + dist);
  }
}

}  // namespace

// Darkens the pixels already on row y - 1 and blends them towards the fog. It works in place, so a
// second call on the same row darkens it again. For valid y, xa and xb come back clamped to
// 0..599.
void cavalcavia_sfuma(int32_t y, int32_t& xa, int32_t& xb, double ombra, int32_t& metro) {
  if (y < 0 || y > 377) return;
  xa = std::clamp(xa, 0, 599);
  xb = std::clamp(xb, 0, 599);
  platform::Surface& im = vista_immagine();
  if (y - 1 < 0 || y - 1 >= im.height() || im.width() < 600) return;
  const double f = std::clamp(1 - ombra, 0.0, 1.0);
  const StatoPaesaggio& p = stato_paesaggio;
  double q = 0;
  const int32_t nebbia = vista.colore_nebbia.colore;
  if (p.distanza_nebbia > 0) q = std::clamp(distanza_all_aperto(metro) / p.distanza_nebbia, 0.0, 1.0);
  // Blue first, to match the byte order of the pixels in the loop below.
  const int canale_nebbia[3] = {platform::blue_of(nebbia), platform::green_of(nebbia), platform::red_of(nebbia)};
  uint32_t* riga = im.scanline(y - 1);
  for (int32_t x = xa; x <= xb - 2; ++x) {
    uint32_t px = riga[x];
    uint32_t esito = px & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
      const int v = static_cast<int>((px >> (8 * c)) & 0xFF);  // blue, green, red
      // Shade comes first, then fog: 200 with ombra 0.4 becomes 120, and fog of 220 at weight 0.5
      // lifts that to 170.
      const double c1 = static_cast<double>(std::clamp<int64_t>(platform::round_half_even(v * f), 0, 255));
      const auto c2 = std::clamp<int64_t>(platform::round_half_even(c1 - q * (c1 - canale_nebbia[c])), 0, 255);
      esito |= static_cast<uint32_t>(c2) << (8 * c);
    }
    riga[x] = esito;
  }
}

void disegna_cavalcavia(int32_t& sezione, int32_t& slot) {
  StatoPaesaggio& p = stato_paesaggio;
  StatoCorsa& c = stato_corsa;
  const double pos = c.posizione_treno;
  if (vista.distanza_palo > 200 && vista.fuori_vista_margine2 != 0) return;
  // Fallback extent, kept when neither end turns up within 60 sections.
  p.cavalcavia_fine = vicino(pos + 900);
  p.cavalcavia_inizio = vicino(pos - 500);
  const int32_t n = sezione;
  if (n < 4) return;
  const record_oggetto_linea& o = oggetto_linea(n, slot);

  // Where the whole overpass begins and ends: its first section behind, or else its last ahead.
  auto oggetto_in = [](int32_t k) -> const record_oggetto_linea* {
    int s = 0;
    return trova_oggetto_sezione(k, oggetto_cavalcavia, s) ? &oggetto_linea(k, s) : nullptr;
  };
  bool trovato = false;
  // The backward search wins. A first section k = 20 with p1 = 120 gives 955 to 1075.
  for (int32_t k = n; k >= std::max(n - 60, 2) && !trovato; --k)
    if (const record_oggetto_linea* a = oggetto_in(k); a && a->p5 == 1) {
      p.cavalcavia_inizio = 50 * k - 45;
      p.cavalcavia_fine = p.cavalcavia_inizio + a->p1;
      trovato = true;
    }
  for (int32_t k = n; k <= n + 60 && !trovato; ++k)
    if (const record_oggetto_linea* a = oggetto_in(k); a && a->p4 == 1) {
      // Counted from the last section, the same overpass gives the same result: k = 22 ends at
      // 1055 + 20 = 1075 and begins 120 m earlier.
      p.cavalcavia_fine = 50 * k - 45 + a->p1 % 50;
      p.cavalcavia_inizio = p.cavalcavia_fine - a->p1;
      trovato = true;
    }

  // The overpass over the train's own section.
  const int32_t t = vicino(pos / 50);
  if (const record_oggetto_linea* a = oggetto_in(t)) {
    // A middle section carries neither end mark, so the value found earlier is kept.
    int32_t v = a->p5 == 1 ? 50 * t + a->p1 - 45 : a->p4 == 1 ? 50 * t + a->p1 % 50 - 45 : p.cavalcavia_fine_treno;
    // An end in the first metres of a section is pulled back to the metre before it: L = 145
    // becomes 144, so 1100 becomes 1099. The drawn extent gets the same trim below.
    for (int32_t L = v - 50 * t + 45; L >= 44 && L % 50 >= 45; L = v - 50 * t + 45) --v;
    p.cavalcavia_fine_treno = v;
  }
  // Cleared once the train is more than 2 m past the end.
  if (p.cavalcavia_fine_treno + 2 < pos) p.cavalcavia_fine_treno = 0;

  while (p.cavalcavia_fine - p.cavalcavia_inizio >= 44 && (p.cavalcavia_fine - p.cavalcavia_inizio) % 50 >= 45) --p.cavalcavia_fine;
  disegna_cavalcavia_memorizza_dati(p.cavalcavia_inizio, p.cavalcavia_fine);
  p.cavalcavia_in_corso = o.p5 == 1 ? 0 : 1;

  // This section's piece, from its far end towards the train.
  const int32_t lontana = o.p4 == 1 ? p.cavalcavia_fine : 50 * n;
  const int32_t vicina = o.p5 == 1 ? p.cavalcavia_inizio : 50 * n - 50;
  if (lontana < pos + 5) return;
  Scale sc = contorno(lontana);
  auto& l = vista.punti_linee;
  platform::Surface& im = vista_immagine();
  // Once the train has reached the overpass, the far opening is recorded along with twice the
  // metres left to its end.
  if (p.cavalcavia_inizio - 1 < pos && (o.p4 == 1 || lontana - pos > 600)) {
    c.rettangolo_cavalcavia = {l[0].x, l[2].x, l[1].y + 4, l[0].y - 12};
    c.lunghezza_residua_cavalcavia = vicino(2 * std::max(p.cavalcavia_fine - pos, 0.0));
  }
  // From here the far end is only a flat patch: fog colour beyond 600 m in fog, black beyond 700 m
  // under an overpass longer than 700 m.
  if (p.distanza_nebbia > 0 && lontana - pos > 600) {
    colori(vista.colore_nebbia.colore, vista.colore_nebbia.colore);
    im.rectangle(l[1].x, l[1].y, l[3].x, l[3].y);
    return;
  }
  if (lontana - pos > 700 && p.cavalcavia_fine - p.cavalcavia_inizio > 700) {
    colori(0, 0);
    im.rectangle(l[1].x - 2, l[1].y, l[3].x + 2, l[3].y);
    return;
  }

  bool colore_fatto = false;
  for (int32_t m = lontana - 1; m >= vicina; --m) {
    // Returning, not breaking, also skips the face when the piece reaches the train.
    if (m < pos + 5) return;
    // contorno is about to overwrite these points, and the slice needs both outlines.
    const Punto prima[4] = {l[0], l[1], l[2], l[3]};
    sc = contorno(m);
    const bool uguale = cavalcavia_test_sezione();
    if (!uguale || !colore_fatto) {
      // Metres to the nearer end drive the shade: the floor keeps 0.6 of its light 22 m in and
      // none from 55 m.
      const double d = std::min(std::abs(m - p.cavalcavia_fine), std::abs(m - p.cavalcavia_inizio));
      const int32_t cop = sfuma_colore_distanza(
          miscela_colori(vista.tavolozza[elemento::cavalcavia_cemento].colore, 0, d / 55), m - pos, 1, 110);
      if (!uguale) {
        const int32_t r0 = prima[0].y;
        // Covers the floor rows between the two outlines. The row where the last slice stopped is
        // skipped, or it would be darkened twice. The call takes r + 1 because cavalcavia_sfuma
        // works on the row before the one it is given.
        for (int32_t r = r0 == p.riga_sfumata_cavalcavia ? r0 + 1 : r0; r <= l[0].y; ++r) {
          int32_t xa = l[0].x, xb = l[3].x + 1, metro = m;
          cavalcavia_sfuma(r + 1, xa, xb, d / 55, metro);
        }
        p.riga_sfumata_cavalcavia = l[0].y;
      }
      colori(cop, cop);
      colore_fatto = true;
    }
    // Near outline forward, far outline backward: the strip covers walls and ceiling and leaves
    // the floor open.
    const Punto fetta[8] = {l[0], l[1], l[2], l[3], prima[3], prima[2], prima[1], prima[0]};
    im.polygon(fetta, 8);
    for (size_t i = 0; i < 4; ++i) p.sezione_cavalcavia[i] = l[i];
  }
  // Drawn last, over the slices, and only by the first section; l and sc still describe the
  // nearest slice.
  if (o.p5 == 1) faccia(vicina - 2, sc, o.p3);
}
