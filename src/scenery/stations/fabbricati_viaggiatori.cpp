// The passenger buildings of a station: up to nine blocks 40 m long, 5 m deep and 8 m high beside
// the line, each with a porch on the track side; the front with two doors, the near gable with two
// windows, the porch front with its opening and its near end. Parts are dropped as the train comes
// close, and the near ends never come closer than a few metres ahead of the train.
#include <array>
#include <cstdint>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;

// A plan point (m).
struct punto_piano {
  double x = 0, y = 0;
};

// The plan point of metre i at lateral offset q (m, positive to the right).
punto_piano piano(int32_t i, double q) {
  const auto& l = stato_linea.punti_linea;
  const size_t k = static_cast<size_t>(i);
  return {l[k].x + q * (l[k + 1].y - l[k].y), l[k].y + q * (l[k].x - l[k + 1].x)};
}

punto_piano lungo(const punto_piano& a, const punto_piano& b, double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The screen point of a plan point at height h (m).
record_punto schermo(const punto_piano& p, double h) {
  stato_scenario_vista& v = vista;
  trasforma_coordinate(v.proiezione_x, v.proiezione_y, p.x, p.y, h);
  return {round_i32((v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x),
          round_i32((v.centro_schermo_y + v.proiezione_y) * v.scala_schermo_y)};
}

void quadrilatero(const record_punto& a, const record_punto& b, const record_punto& c,
                  const record_punto& d) {
  auto& p = vista.punti;
  p[0] = a, p[1] = b, p[2] = c, p[3] = d;
  vista_immagine().polygon(p.data(), 4);
}

// One building: `segno` +1 on the right of the line, -1 on the left; `c` the side constant.
void fabbricato(double segno, int32_t c) {
  const stato_scenario_vista& v = vista;
  const int32_t P = v.posizione_disegno, T = stato_corsa.posizione_treno_intera;
  const int32_t limite = static_cast<int32_t>(stato_linea.punti_linea.size()) - 2;
  if (P - 70 < 0 || P - 30 > limite) return;
  auto D = [T](int32_t m) { return m - T; };
  // The screen x of the farther point exceeds the nearer one's (signed by the side) when the face
  // looks towards the track.
  auto verso_binario = [segno](const record_punto& vicino, const record_punto& lontano) {
    return segno * (vicino.x - lontano.x) > 0;
  };

  int32_t vicino = P - 70;
  const int32_t lontano = P - 30;
  if (D(lontano) <= 23 - c) return;

  platform::Surface& im = vista_immagine();
  const double d = v.distanza_oggetto - 50;
  auto colore = [d](int e) {
    return static_cast<platform::Colore>(
        sfuma_colore_distanza(vista.tavolozza[static_cast<size_t>(e)].colore, d, 0, 6));
  };
  im.fore_color = colore(elemento::stazione_fabbricato_viaggiatori_bordo);
  im.fill_color = colore(elemento::stazione_fabbricato_viaggiatori_struttura);
  im.fill_solid = true;

  // The block's corners; its near end kept away from the train.
  const punto_piano F17 = piano(lontano, 17 * segno);
  punto_piano N17o = piano(vicino, 17 * segno);
  if (D(vicino) < 21 - c) vicino = T + 21 - c;
  const punto_piano N22 = piano(vicino, 22 * segno), N17 = piano(vicino, 17 * segno);

  // The front and its doors, placed along the whole 40 m front.
  int32_t fronte = 1;
  const record_punto Q0 = schermo(N17, 0), Q3 = schermo(F17, 0);
  if (verso_binario(Q0, Q3)) {
    quadrilatero(Q0, schermo(N17, 8), schermo(F17, 8), Q3);
    auto porta = [&](double a, double b) {
      const punto_piano A = lungo(N17o, F17, a), B = lungo(N17o, F17, b);
      quadrilatero(schermo(A, 0), schermo(A, 4.5), schermo(B, 4.5), schermo(B, 0));
    };
    if (D(lontano) > 54 - c) porta(0.1, 0.2);
    if (D(lontano) > 27 - c) porta(0.9, 0.8);
    fronte = 2;
  }

  // The near gable with its two windows, prepared here and drawn with the porch.
  std::array<record_punto, 4> G{};
  std::array<record_punto, 8> finestre{};
  if (D(lontano) > 62 - c) {
    G = {schermo(N22, 0), schermo(N22, 8), schermo(N17, 8), schermo(N17, 0)};
    const double dx = G[3].x - G[0].x, dy = G[1].y - G[0].y;
    auto finestra = [&](size_t k, double a, double b) {
      finestre[k] = {round_i32(G[0].x + a * dx), round_i32(G[0].y + 0.4 * dy)};
      finestre[k + 1] = {round_i32(G[0].x + a * dx), round_i32(G[0].y + 0.8 * dy)};
      finestre[k + 2] = {round_i32(G[0].x + b * dx), round_i32(G[0].y + 0.8 * dy)};
      finestre[k + 3] = {round_i32(G[0].x + b * dx), round_i32(G[0].y + 0.4 * dy)};
    };
    finestra(0, 0.2, 0.4);
    finestra(4, 0.6, 0.8);
  } else {
    fronte = 0;
  }
  auto timpano = [&]() {
    quadrilatero(G[0], G[1], G[2], G[3]);
    auto& p = vista.punti;
    auto& n = vista.conteggi_poligoni;
    for (size_t k = 0; k < 8; ++k) p[k] = finestre[k];
    n[0] = n[1] = 4;
    im.poly_polygon(p.data(), n.data(), 2);
  };

  // The porch: its front with the opening, its near end, and the gable before or after it.
  int32_t vicino2 = P - 54;
  const int32_t lontano2 = P - 46;
  if (D(lontano2) <= 19 - c) return;
  const punto_piano F15 = piano(lontano2, 15 * segno);
  if (D(vicino2) < 18 - c) vicino2 = T + 18 - c;
  const punto_piano N172 = piano(vicino2, 17.2 * segno), N15 = piano(vicino2, 15 * segno);
  const record_punto R0 = schermo(N15, 0), R3 = schermo(F15, 0);
  if (verso_binario(R0, R3)) {
    quadrilatero(R0, schermo(N15, 4), schermo(F15, 4), R3);
    const punto_piano A = lungo(N15, F15, 0.1), B = lungo(N15, F15, 0.9);
    quadrilatero(schermo(A, 3.6), schermo(A, 1.5), schermo(B, 1.5), schermo(B, 3.6));
  }
  if (fronte == 2) timpano();
  if (D(lontano2) > 27 - c)
    quadrilatero(schermo(N172, 0), schermo(N172, 4), schermo(N15, 4), schermo(N15, 0));
  if (fronte == 1) timpano();
}

}  // namespace

void disegna_fabbricato_viaggiatori(int32_t& posizione, int32_t& /*visibile*/, int32_t& lato) {
  static constexpr std::array<int32_t, 9> da_fine = {-50, 0, -100, 50, -150, 100, -200, 150, -250};
  static constexpr std::array<int32_t, 9> da_riferimento = {50, 100, 0, 150, -50, 200, -100, 250, -150};
  const record_stazione& s = stazione_vista();
  for (int32_t k = 1; k <= 9 && s.opzione_86 >= k; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    int32_t slot = 0;
    if (s.opzione_81 == 1) {
      slot = s.fine + da_fine[i];
    } else {
      if (vista.fabbricato_visibile == 0) continue;
      slot = s.riferimento + (s.testa == 1 ? da_fine[i] : da_riferimento[i]);
    }
    if (posizione != slot) continue;
    if (lato != 0)
      disegna_fabbricato_viaggiatori_dx();
    else
      disegna_fabbricato_viaggiatori_sx();
    return;
  }
}

void disegna_fabbricato_viaggiatori_dx() {
  fabbricato(1, stazione_vista().primo_binario != 0 ? -17 : -3);
}

void disegna_fabbricato_viaggiatori_sx() {
  fabbricato(-1, stazione_vista().primo_binario != 0 ? 8 : 0);
}
