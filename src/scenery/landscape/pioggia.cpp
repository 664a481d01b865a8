// Rain: short streaks over the view on lines through a vanishing point that climbs towards the
// horizon with speed and moves sideways in curves. A new set at most every 100 ms, the same set
// drawn in the frames between; shorter streaks and only in the opening near a tunnel exit or under
// an overpass.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

int32_t vicino(double x) { return platform::round_i32(x); }

// The streaks the buffer holds: two points each.
constexpr int32_t gocce_massime = static_cast<int32_t>(std::tuple_size_v<decltype(StatoPaesaggio::punti_pioggia)> / 2);

void nuove_gocce(uint32_t tick) {
  StatoPaesaggio& p = stato_paesaggio;
  const StatoCorsa& c = stato_corsa;
  p.ultimo_tick_pioggia = tick;
  // The intensity should stay within 0..100; whatever it holds, the set never outgrows the buffer.
  p.numero_gocce = std::clamp(vicino(p.intensita_pioggia * 20 - 1), 0, gocce_massime);

  int32_t curva = 0;
  test_curva(curva, vicino(c.posizione_treno));
  const double vy = vicino(176 - 5094 / (std::abs(c.velocita_treno) + 0.0001));
  const double vx = 300 + curva;
  const double d = std::min(vicino(std::max<double>(p.distanza_uscita_galleria, c.lunghezza_residua_cavalcavia)), 80);
  const StatoCorsa::Rettangolo& r = c.rettangolo_cavalcavia;

  for (int32_t j = 0; j < p.numero_gocce; ++j) {
    double x = vicino(platform::random_uniform() * 600), y = vicino(platform::random_uniform() * 378);
    if (x < r.left || x > r.right || y < r.top || y > r.bottom) {
      x = 800;
      y = 500;
    }
    const double raggio = std::sqrt((x - vx) * (x - vx) + (y - vy) * (y - vy)) + 0.0001;
    const double w = platform::random_uniform();
    double lunghezza = w * w * 15;
    lunghezza = std::min(lunghezza, (115 - d) / 6);
    lunghezza = std::min(lunghezza, raggio / 10 + 1);
    auto& punti = p.punti_pioggia;
    punti[static_cast<size_t>(2 * j)] = {vicino(x), vicino(y)};
    punti[static_cast<size_t>(2 * j + 1)] = {vicino(x + (x - vx) * lunghezza / raggio), vicino(y + (y - vy) * lunghezza / raggio)};
  }
}

}  // namespace

void disegna_pioggia() {
  StatoPaesaggio& p = stato_paesaggio;
  if (p.intensita_pioggia * 20 - 1 < 1) return;
  const uint32_t t = platform::tick_count();
  if (std::abs(static_cast<int64_t>(t) - static_cast<int64_t>(p.ultimo_tick_pioggia)) > 100) nuove_gocce(t);
  if (p.numero_gocce <= 0) return;
  platform::Surface& im = vista_immagine();
  im.fore_color = static_cast<platform::Colore>(vista.tavolozza[elemento::pioggia].colore);
  // Every streak is a two-point line; the shared count table has 400 entries, so the streaks go out
  // in runs of 400.
  for (int32_t da = 0; da < p.numero_gocce; da += 400) {
    const int32_t quante = std::min(400, p.numero_gocce - da);
    im.poly_polyline(&p.punti_pioggia[static_cast<size_t>(2 * da)], vista.conteggi_linee.data(), quante);
  }
}
