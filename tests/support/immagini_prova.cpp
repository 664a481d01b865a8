/*
 * Loads pictures, compares surfaces and measures lettering for the tests. The surface form of the
 * measurement only turns colours into greys and hands over to the form that reads greys through a
 * function. That one works in passes, each resting on the one before: the ground from the pixels
 * round the box, the strongest contrast against it, a map of ink pixels, then a flood fill that
 * keeps or drops whole strokes. Nothing is shared between calls.
 */
#include "support/immagini_prova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace halvico_test {

std::unique_ptr<platform::PictureBox> figura(const std::string& percorso) {
  auto p = std::make_unique<platform::PictureBox>();
  p->set_auto_size(true);
  // A failed load is recorded without ending the test, so the caller still gets a box, never null.
  EXPECT_TRUE(p->load_picture(percorso)) << percorso;
  return p;
}

bool uguali(const platform::Surface& a, const platform::Surface& b) {
  // Checked first so that the loops, which run over the size of `a`, stay within `b` too.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.get_pixel(x, y) != b.get_pixel(x, y)) return false;
  return true;
}

Inchiostro inchiostro(const std::function<int(int x, int y)>& grigio, int w, int h, int sinistra,
                      int alto, int destra, int basso) {
  // the box and a pixel round it, where the lettering's ink lies; and two more round that, where a
  // stroke that runs on shows
  const int x0 = std::max(sinistra - 1, 0), x1 = std::min(destra + 1, w - 1);
  const int y0 = std::max(alto - 1, 0), y1 = std::min(basso + 1, h - 1);
  // With the box at columns 10 to 20, well inside the picture, x0..x1 is 9 to 21 and X0..X1 is 7
  // to 23.
  const int X0 = std::max(x0 - 2, 0), X1 = std::min(x1 + 2, w - 1);
  const int Y0 = std::max(y0 - 2, 0), Y1 = std::min(y1 + 2, h - 1);
  Inchiostro k;
  if (x0 > x1 || y0 > y1) return k;
  // round a piece of lettering, its ground is what lies about it: the middle grey of the pixel
  // round its box, which a shaded plate's many greys leave to the lettering's one in the box
  std::vector<int> intorno;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (x < sinistra || x > destra || y < alto || y > basso) intorno.push_back(grigio(x, y));
  // A box that covers the whole picture leaves no pixel round it, hence no ground to measure from.
  if (intorno.empty()) return k;
  std::nth_element(intorno.begin(), intorno.begin() + static_cast<long>(intorno.size() / 2),
                   intorno.end());
  const int fondo = intorno[intorno.size() / 2];
  int massimo = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) massimo = std::max(massimo, std::abs(grigio(x, y) - fondo));
  if (massimo <= 40) return k;
  const int W = X1 - X0 + 1, H = Y1 - Y0 + 1;
  // 0 is ground, 1 ink not yet reached, 2 ink already taken into a stroke.
  std::vector<char> segno(static_cast<size_t>(W * H), 0);
  for (int y = Y0; y <= Y1; ++y)
    for (int x = X0; x <= X1; ++x)
      segno[static_cast<size_t>((y - Y0) * W + x - X0)] = 2 * std::abs(grigio(x, y) - fondo) >= massimo;
  // each stroke (pixels of ink touching, corners included) kept when it lies wholly in the box
  std::vector<int> righe(static_cast<size_t>(H), 0);
  std::vector<std::pair<int, int>> tratto, pila;
  for (int i = 0; i < W * H; ++i) {
    if (segno[static_cast<size_t>(i)] != 1) continue;
    tratto.clear();
    pila = {{i % W, i / W}};
    segno[static_cast<size_t>(i)] = 2;
    bool dentro = true;
    while (!pila.empty()) {
      const auto [px, py] = pila.back();
      pila.pop_back();
      tratto.emplace_back(px, py);
      // The fill goes on after leaving the box, so the whole stroke is marked and its remainder
      // cannot pass later for a separate one.
      dentro &= px + X0 >= x0 && px + X0 <= x1 && py + Y0 >= y0 && py + Y0 <= y1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int qx = px + dx, qy = py + dy;
          if (qx < 0 || qy < 0 || qx >= W || qy >= H) continue;
          char& s = segno[static_cast<size_t>(qy * W + qx)];
          if (s == 1) {
            s = 2;
            pila.emplace_back(qx, qy);
          }
        }
    }
    if (!dentro) continue;
    for (const auto& [px, py] : tratto) {
      if (px + X0 < x0 || px + X0 > x1 || py + Y0 < y0 || py + Y0 > y1) continue;
      righe[static_cast<size_t>(py)] = 1;
      // The initial 0 and -1 mean no column yet.
      if (k.destra < k.sinistra) {
        k.sinistra = k.destra = px + X0;
      } else {
        k.sinistra = std::min(k.sinistra, px + X0);
        k.destra = std::max(k.destra, px + X0);
      }
    }
  }
  // Rows without ink are not counted: ink in rows 5, 7 and 8 gives `righe` 3, `alto` 5, `basso` 8.
  for (int y = 0; y < H; ++y) {
    if (righe[static_cast<size_t>(y)] == 0) continue;
    if (k.righe++ == 0) k.alto = y + Y0;
    k.basso = y + Y0;
  }
  return k;
}

bool lettere_alte(const std::string& t) {
  return std::any_of(t.begin(), t.end(), [](char k) {
    return (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') ||
           std::string_view("bdfhklt").find(k) != std::string_view::npos;
  });
}

Inchiostro inchiostro(const platform::Surface& s, int sinistra, int alto, int destra, int basso) {
  return inchiostro(
      [&s](int x, int y) {
        const platform::Colore c = s.get_pixel(x, y);
        // The weights add up to 32, so a grey pixel keeps its own value.
        return (platform::red_of(c) * 11 + platform::green_of(c) * 16 + platform::blue_of(c) * 5) / 32;
      },
      s.width(), s.height(), sinistra, alto, destra, basso);
}

}  // namespace halvico_test
