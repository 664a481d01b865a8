#include "scenery/core/riempimenti.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

int32_t tondo(double x) { return platform::round_i32(x); }

int32_t intero(int64_t x) {
  return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
}

}  // namespace

void riempi_fasce(int32_t n, const record_punto* punti, int32_t fasce, int32_t s0) {
  stato_scenario_vista& v = vista;
  platform::Surface& immagine = vista_immagine();
  auto& pr = v.punti_righe;
  const int32_t righe = n / 2;
  for (int32_t b = 0; b < fasce; ++b) {
    size_t k = 0;
    for (v.riga = 0; v.riga < righe; ++v.riga) {
      if (k + 8 > pr.size()) break;  // the line buffer holds the 191 screen rows of the view
      const int32_t i = v.riga;
      // Far-off points come saturated from the projection: the sums are taken in 64 bits and the
      // results saturate again.
      const int64_t A = int64_t{punti[b * n + s0 + i].x} + 1;
      const int64_t B = int64_t{punti[(b + 1) * n + s0 - 1 - i].x} + 1;
      const int32_t g = i == 0 ? 1
                               : v.righe_profondita[static_cast<size_t>(85 + i)] -
                                     v.righe_profondita[static_cast<size_t>(85 + i - 1)];
      if (g <= 1 || k < 2) {
        pr[k].x = intero(A);
        pr[k + 1].x = intero(B);
        k += 2;
        continue;
      }
      const int64_t A1 = pr[k - 2].x;
      const int64_t B1 = pr[k - 1].x;
      if (g == 2) {
        pr[k + 2].x = intero(A);
        pr[k + 3].x = intero(B);
        pr[k].x = intero(A - (A - A1) / 2);
        pr[k + 1].x = intero(B - (B - B1) / 2);
        k += 4;
      } else if (g == 3) {
        pr[k + 4].x = intero(A);
        pr[k + 5].x = intero(B);
        pr[k].x = tondo(A - 2.0 * (A - A1) / 3);
        pr[k + 1].x = tondo(B - 2.0 * (B - B1) / 3);
        pr[k + 2].x = tondo(A - (A - A1) / 3.0);
        pr[k + 3].x = tondo(B - (B - B1) / 3.0);
        k += 6;
      } else {
        pr[k + 6].x = intero(A);
        pr[k + 7].x = intero(B);
        pr[k].x = tondo(A - 3.0 * (A - A1) / 4);
        pr[k + 1].x = tondo(B - 3.0 * (B - B1) / 4);
        pr[k + 2].x = tondo(A - (A - A1) / 2.0);
        pr[k + 3].x = tondo(B - (B - B1) / 2.0);
        pr[k + 4].x = tondo(A - (A - A1) / 4.0);
        pr[k + 5].x = tondo(B - (B - B1) / 4.0);
        k += 8;
      }
    }
    immagine.poly_polyline(pr.data(), v.conteggi_linee.data(), static_cast<int>(k / 2));
    immagine.polyline(punti + b * n + s0, n);
  }
}

void riempi_rotaie(int32_t rotaie) {
  stato_scenario_vista& v = vista;
  platform::Surface& immagine = vista_immagine();
  std::vector<record_punto> linee;  // the further moves' lines, two points each
  std::vector<int32_t> conteggi;
  for (int32_t j = 0; j < rotaie; ++j) {
    record_punto* rotaia = v.punti_rotaie.data() + 170 * j;
    auto L = [&](int32_t r) -> int32_t& { return rotaia[r].x; };
    auto R = [&](int32_t r) -> int32_t& { return rotaia[169 - r].x; };
    std::array<record_punto, 170> prima;
    std::copy(rotaia, rotaia + 170, prima.begin());
    // The sides close in pass by pass: a row moves while it and every nearer row are still open,
    // so once it stops it never moves again; mosse[r] counts its moves.
    std::array<int32_t, 85> mosse{};
    // A rail body wider than the picture is filled once it covers it.
    const int32_t w = intero(std::min<int64_t>((int64_t{R(84)} - L(84)) / 2 - 1, 1000));
    if (w >= 0) {
      // A row open by g pixels closes after (g + 1) / 2 moves, and moves in each pass while it and
      // every nearer row are open: its moves are the fewest of those rows', at most one a pass.
      // A pass stops at the nearest closed row; the passes end when the nearest row has closed.
      std::array<int64_t, 85> chiusura{};
      for (size_t r = 0; r < 85; ++r) {
        const int64_t g = int64_t{R(int32_t(r))} - L(int32_t(r));
        chiusura[r] = g > 0 ? (g + 1) / 2 : 0;
      }
      const int64_t ultimo_passo = std::min<int64_t>(w, chiusura[84]);
      int64_t minimo = int64_t{w} + 1;
      v.riga = -1;
      for (int32_t r = 84; r >= 0; --r) {
        const size_t i = static_cast<size_t>(r);
        minimo = std::min(minimo, chiusura[i]);
        mosse[i] = static_cast<int32_t>(minimo);
        L(r) += mosse[i];
        R(r) -= mosse[i];
        if (v.riga < 0 && chiusura[i] <= ultimo_passo) v.riga = r;
      }
    }
    // The outline, then the outline as it stood after every pass. A segment whose two ends moved
    // together drew itself moved by a pixel each time: the outline as given, each segment swept by
    // the moves of its farther row (right on the left side, left on the right side). Once the
    // farther row has stopped, each further move of the nearer row draws a line of its own, and
    // so does each move of the nearest row's own segment across.
    std::array<int32_t, 169> spostamenti{};
    for (int32_t r = 0; r < 84; ++r) {
      spostamenti[static_cast<size_t>(r)] = mosse[static_cast<size_t>(r)];
      spostamenti[static_cast<size_t>(168 - r)] = -mosse[static_cast<size_t>(r)];
    }
    immagine.swept_polyline(prima.data(), spostamenti.data(), 170);
    auto punto = [&](size_t i, int32_t dx) { return record_punto{prima[i].x + dx, prima[i].y}; };
    linee.clear();
    for (int32_t r = 0; r < 84; ++r) {
      const int32_t k1 = mosse[static_cast<size_t>(r)], k2 = mosse[static_cast<size_t>(r + 1)];
      const auto sx = static_cast<size_t>(r), dx = static_cast<size_t>(169 - r);
      for (int32_t k = k1 + 1; k <= k2; ++k) {
        linee.insert(linee.end(), {punto(sx, k1), punto(sx + 1, k)});
        linee.insert(linee.end(), {punto(dx - 1, -k), punto(dx, -k1)});
      }
    }
    for (int32_t k = 1; k <= mosse[84]; ++k) linee.insert(linee.end(), {punto(84, k), punto(85, -k)});
    if (linee.empty()) continue;
    conteggi.assign(linee.size() / 2, 2);
    immagine.poly_polyline(linee.data(), conteggi.data(), static_cast<int>(conteggi.size()));
  }
}

void riempi_quadrilateri(const record_punto* quadrilateri, int32_t numero) {
  stato_scenario_vista& v = vista;
  v.riga = 0;
  auto& linee = v.punti_linee;
  auto& conteggi = v.conteggi_punti_linee;
  size_t P = 0;
  int32_t polilinee = 0;
  auto aggiungi = [&](double x, int64_t y) {
    linee[P].x = tondo(x);
    linee[P].y = static_cast<int32_t>(y);
    ++P;
  };
  for (int32_t q = 0; q < numero; ++q) {
    const record_punto* p = quadrilateri + 4 * q;
    // A row far off the picture is held at the largest row: rows are counted wide, never wrapped.
    int64_t y = p[0].y;
    const int64_t e = static_cast<int64_t>(p[3].y) + 1;
    if (e - y <= 0) continue;
    // Room for the outline and one point at either end of every row, checked before anything of
    // this quadrilateral is written.
    const size_t servono = 4 + 2 * static_cast<size_t>(e - y);
    if (P + servono > linee.size() || static_cast<size_t>(polilinee) >= conteggi.size()) return;
    int32_t C = 4;
    for (int i = 0; i < 4; ++i) linee[P++] = p[i];
    double xa = p[0].x, xb = p[1].x;
    double da = 0, db = 0;
    const auto H = static_cast<int32_t>(e - y - 1);
    if (H > 0) {
      da = (static_cast<double>(p[3].x) - p[0].x) / H;
      db = (static_cast<double>(p[2].x) - p[1].x) / H;
    }
    while (true) {
      aggiungi(xa, y);
      aggiungi(xb, y);
      C += 2;
      if (++y == e) break;
      xa += da;
      xb += db;
      aggiungi(xb, y);
      aggiungi(xa, y);
      C += 2;
      if (++y == e) break;
      xa += da;
      xb += db;
      if (P > static_cast<size_t>(limite_punti_linee - 8)) return;
    }
    conteggi[static_cast<size_t>(polilinee++)] = C;
  }
  if (polilinee > 0) vista_immagine().poly_polyline(linee.data(), conteggi.data(), polilinee);
}

void imposta_riempimento_poligoni(int modo) {
  const auto m = modo == 2 ? platform::FillMode::Winding : platform::FillMode::Alternate;
  vista_immagine().fill_mode = m;
  platform::form1().surface().fill_mode = m;
}
