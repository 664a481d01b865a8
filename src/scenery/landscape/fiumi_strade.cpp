// What the line crosses on a bridge, painted across the whole view under the track bed: a river's
// banks and water, a road's surface and lane markings, the tracks of another railway; and the
// concrete ground under each visible overpass.
#include <algorithm>
#include <initializer_list>

#include "platform/numbers.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

int32_t vicino(double x) { return platform::round_i32(x); }

// Screen row of metre m at depth k below the anchor height (ground 5.75).
int32_t riga(int32_t metro, double k) {
  // Overwrites the projection outputs in vista; only the row is returned.
  proietta_riquadro(metro, 2.0, 4.2, -1);
  return vicino(vista.proiezione_y1 + k * vista.proiezione_scala_y_ridotta);
}

// A band across the view between two rows, outlined and filled in `colore`.
void fascia(int32_t riga_lontana, int32_t riga_vicina, int32_t colore) {
  // Reuses the first four shared points of vista, so nothing may rely on them across a call.
  auto& p = vista.punti;
  p[0] = {0, riga_lontana};
  p[1] = {600, riga_lontana};
  p[2] = {600, riga_vicina};
  p[3] = {0, riga_vicina};
  platform::Surface& im = vista_immagine();
  im.fore_color = static_cast<platform::Colore>(colore);
  im.fill_color = static_cast<platform::Colore>(colore);
  im.fill_solid = true;
  im.polygon(p.data(), 4);
}

int32_t sfumato(int elem, double distanza) {
  return sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(elem)].colore, distanza, 0, 1);
}

// Three bands from near to far: bank, water, bank. The inner edges lie deeper than the outer ones,
// which makes the banks slope.
void fiume(int32_t P, int32_t lunghezza) {
  const double pos = stato_corsa.posizione_treno;
  // Bank width and depth grow with the crossing: 18 m gives 7 m banks 0.9 deep, 83 m gives w =
  // 0.5, about 24 m and 1.45. They stop at 40 m and 2.0.
  const double w = (lunghezza - 18) / 130.0;
  const int32_t sponda = vicino(std::min(33 * w + 7, 40.0));
  const double profondita = std::min(1.1 * w + 0.9, 2.0);
  if (P + lunghezza <= pos + 10) return;
  int32_t m[4] = {P, P + sponda, P + lunghezza - sponda, P + lunghezza};
  // Seen from afar, the near waterline moves away: with P 250 m ahead, by 20 m.
  m[1] = vicino(m[1] + std::max((P - pos - 50) / 10, 0.0));
  // Edges already passed are held 9 m ahead of the train, so a band wholly behind that point
  // collapses to nothing.
  for (int32_t& x : m) x = vicino(std::max<double>(x, pos + 9));
  for (int i = 2; i < 4; ++i) m[i] = vicino(std::min<double>(m[i], pos + 800));
  const int32_t r0 = riga(m[0], 5.75), r1 = riga(m[1], 5.75 + profondita);
  const int32_t r2 = riga(m[2], 5.75 + profondita), r3 = riga(m[3], 5.75);
  fascia(r1, r0, sfumato(elemento::fiume_sponda, m[1] - pos));
  fascia(r2, r1, sfumato(elemento::fiume_acqua, m[1] - pos));
  fascia(r3, r2, sfumato(elemento::fiume_sponda, m[3] - pos));
}

// P is the near edge and schema selects both the width and the markings. Schemas 1 and 4 have a
// surface but no markings.
void strada(int32_t P, int32_t schema) {
  const double pos = stato_corsa.posizione_treno;
  static constexpr int32_t larghezze[10] = {0, 10, 10, 10, 14, 14, 14, 21, 28, 37};
  if (schema < 1 || schema > 9) return;  // no width of its own: not drawn
  const int32_t W = larghezze[schema];
  const int32_t m0 = P, m1 = P + W;
  if (m1 <= pos + 16) return;
  const int32_t minimo = vicino(pos + 14);
  // The surface lies at 8.25, that is 2.5 below the ground at 5.75; the markings are given the
  // same 2.5 as their level.
  fascia(riga(std::max(m1, minimo), 8.25), riga(std::max(m0, minimo), 8.25), sfumato(elemento::strada_asfalto, m1 - pos));

  struct Segno {
    double t;
    int stile;  // 1 dashed, 0 continuous, -1 the central reservation
  };
  auto segni = [&](std::initializer_list<Segno> lista) {
    for (const Segno& s : lista) {
      int32_t metro = vicino(m0 + s.t * W);
      double livello = 2.5;
      int32_t stile = s.stile;
      if (stile < 0)
        strada_spartitraffico(metro, livello);
      else
        strada_riga(metro, livello, stile);
    }
  };
  switch (schema) {
    case 2: case 5: segni({{0.5, 1}}); break;
    case 3: case 6: segni({{0.5, 0}}); break;
    // The reservation follows the continuous line at the same 0.5, so it is drawn over it.
    case 7: segni({{0.05, 0}, {0.28, 1}, {0.5, 0}, {0.5, -1}, {0.76, 1}, {0.95, 0}}); break;
    case 8: segni({{0.16, 0}, {0.33, 1}, {0.5, 0}, {0.5, -1}, {0.68, 1}, {0.89, 0}}); break;
    case 9: segni({{0.92, 0}, {0.79, 1}, {0.65, 1}, {0.5, 0}, {0.5, -1}, {0.38, 1}, {0.26, 1}, {0.11, 0}}); break;
    default: break;
  }
}

// k picks a set of tracks by their offset in metres from P. Sets with variants 1 and 2 are listed
// far to near, so nearer tracks are drawn later.
void ferrovia(int32_t P, int32_t k) {
  struct Binario {
    int32_t scostamento, variante;
  };
  auto binari = [&](std::initializer_list<Binario> lista) {
    for (const Binario& b : lista) {
      int32_t variante = b.variante;
      strada_ferrovia(P + b.scostamento, variante);
    }
  };
  switch (k) {
    case 1: binari({{0, 0}}); break;
    case 2: binari({{0, 0}, {6, 0}}); break;
    case 3: binari({{0, 0}, {6, 0}, {12, 0}}); break;
    case 4: binari({{0, 0}, {6, 0}, {12, 0}, {18, 0}}); break;
    case 5: binari({{0, 1}}); break;
    case 6: binari({{6, 2}, {0, 1}}); break;
    case 7: binari({{12, 2}, {6, 2}, {0, 1}}); break;
    // Two pairs 6 m apart inside, with 8 m between them.
    case 8: binari({{20, 2}, {14, 1}, {6, 2}, {0, 1}}); break;
    default: break;
  }
}

}  // namespace

void disegna_fiume_strada_ferrovia_mtr() {
  const StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  for (size_t j = 0; j < 6; ++j) {
    const int32_t P = p.ponti_fsf_posizione[j];
    // Position 0 marks an empty slot; crossings 700 m or more ahead wait.
    if (P == 0 || !(P < pos + 700)) continue;
    const int32_t p1 = p.ponti_fsf_parametri[0][j], p3 = p.ponti_fsf_parametri[2][j], p4 = p.ponti_fsf_parametri[3][j];
    // A river takes precedence. Otherwise p4 decides: a remainder by 1000 means a road, while
    // exact thousands mean a railway, so 3000 draws set 3.
    if (p3 == 1)
      fiume(P, p1);
    else if (p4 % 1000 > 0)
      strada(P, p4);
    else if (p4 % 1000 == 0 && p4 / 1000 > 0)
      ferrovia(P, p4 / 1000);
  }
  // Used as it stands, without the distance shading the other bands get.
  const auto cemento = vista.tavolozza[elemento::cavalcavia_cemento].colore;
  for (int32_t j = 0; j < 6; ++j) {
    int32_t vicina = 0, lontana = 0;
    cavalcavia_visibili(j, vicina, lontana);
    // Two zeros mean no overpass in this place. Drawn after the crossings, the concrete covers
    // them where they overlap.
    if (vicina + lontana > 0) fascia(riga(lontana, 5.75), riga(vicina, 5.75), cemento);
  }
}
