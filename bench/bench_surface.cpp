// The picture surface's primitives at the rates the scenery drawers call them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/application.h"
#include "platform/raster.h"
#include "platform/surface.h"

namespace {

using platform::Punto;
using platform::Surface;

constexpr int kViewWidth = 600;
constexpr int kViewHeight = 545;

// The shapes of one busy view: 85 bands of four 600-pixel row lines, 2000 small quadrilaterals
// (some of them partly or wholly off the view) and 300 short polylines.
struct View {
  // Points lie flat, shape after shape, and the counts array beside them says how many belong to
  // each; draw() finds a shape by multiplying its index by 2 for bands or 4 for quadrilaterals.
  std::vector<Punto> band_points;
  std::vector<int32_t> band_counts;
  std::vector<Punto> quad_points;
  std::vector<int32_t> quad_counts;
  std::vector<std::vector<Punto>> polylines;

  View() {
    // The fixed seed gives the same shapes each time with a given standard library, so timings can
    // be compared; adding or reordering draws from rng changes every later shape.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> x(-40, kViewWidth + 40), y(-20, kViewHeight + 20);
    std::uniform_int_distribution<int> size(2, 12), points(2, 5), step(-15, 15);
    for (int band = 0; band < 85; ++band) {
      for (int row = 0; row < 4; ++row) {
        // 85 bands of 4 rows fill rows 200 to 539 without a gap, inside the 545 of the view.
        const int32_t ry = 200 + band * 4 + row;
        // Both ends lie one pixel outside the view, so the line crosses columns 0 to 599 and is
        // clipped on either side.
        band_points.push_back({kViewWidth, ry});
        band_points.push_back({-1, ry});
        band_counts.push_back(2);
      }
    }
    for (int q = 0; q < 2000; ++q) {
      const int32_t qx = x(rng), qy = y(rng), w = size(rng), h = size(rng);
      quad_points.push_back({qx, qy});
      quad_points.push_back({qx + w, qy + 1});
      quad_points.push_back({qx + w + 1, qy + h});
      quad_points.push_back({qx - 1, qy + h - 1});
      quad_counts.push_back(4);
    }
    for (int l = 0; l < 300; ++l) {
      std::vector<Punto> line{{x(rng), y(rng)}};
      // The start point is already in the line, so n - 1 steps are added, for 2 to 5 points in
      // all.
      const int n = points(rng);
      for (int i = 1; i < n; ++i)
        line.push_back({line.back().x + step(rng) * 2, line.back().y + step(rng)});
      polylines.push_back(line);
    }
  }

  void draw(Surface& s) const {
    const int32_t bands_per_call = 4;
    // Here b counts row lines, not bands: 340 lines in steps of 4 make 85 calls. The number of
    // lines must stay a multiple of 4, or the last call would read past the arrays.
    for (size_t b = 0; b < band_counts.size(); b += bands_per_call) {
      s.fore_color = platform::rgb(90 + static_cast<int>(b % 100), 110, 70);
      s.poly_polyline(band_points.data() + 2 * b, band_counts.data() + b, bands_per_call);
    }
    // This outline colour also serves the polylines at the end.
    s.fore_color = platform::rgb(40, 40, 40);
    s.fill_color = platform::rgb(160, 150, 140);
    for (size_t q = 0; q < quad_counts.size(); q += 20)
      s.poly_polygon(quad_points.data() + 4 * q, quad_counts.data() + q, 20);
    for (const auto& line : polylines) s.polyline(line.data(), static_cast<int>(line.size()));
  }
};

void BM_SurfaceBusyView(benchmark::State& state) {
  Surface s(kViewWidth, kViewHeight);
  // Built once outside the loop, so generating the shapes is not timed.
  const View view;
  for (auto _ : state) {
    view.draw(s);
    benchmark::DoNotOptimize(s.scanline(0));
  }
}
BENCHMARK(BM_SurfaceBusyView)->Unit(benchmark::kMicrosecond);

void BM_SurfaceRowLine600(benchmark::State& state) {
  Surface s(kViewWidth, kViewHeight);
  const Punto line[2] = {{kViewWidth, 300}, {-1, 300}};
  for (auto _ : state) {
    s.polyline(line, 2);
    benchmark::DoNotOptimize(s.scanline(300));
  }
}
BENCHMARK(BM_SurfaceRowLine600);

void BM_SurfaceSmallPolygon(benchmark::State& state) {
  Surface s(kViewWidth, kViewHeight);
  // The shape View makes from corner (300, 200) with width 8 and height 10, so its cost relates to
  // the busy view's.
  const Punto quad[4] = {{300, 200}, {308, 201}, {309, 210}, {299, 209}};
  for (auto _ : state) {
    s.polygon(quad, 4);
    benchmark::DoNotOptimize(s.scanline(200));
  }
}
BENCHMARK(BM_SurfaceSmallPolygon);

// The same polygon's interior alone (no outline), by the span fill.
void BM_SurfaceSmallPolygonFillOnly(benchmark::State& state) {
  std::vector<uint32_t> pixels(kViewWidth * kViewHeight);
  const platform::raster::Target t{pixels.data(), kViewWidth, kViewWidth, kViewHeight};
  const Punto quad[4] = {{300, 200}, {308, 201}, {309, 210}, {299, 209}};
  // A named variable because the call takes the address of its counts, here an array of one.
  const int32_t count = 4;
  for (auto _ : state) {
    platform::raster::fill_polygons(t, quad, &count, 1, false, 0xFF808080u);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_SurfaceSmallPolygonFillOnly);

// A two-character field centred in its box, as the lineside boards draw them (fonts need the
// application object, made here once and headless).
void BM_SurfaceFieldText(benchmark::State& state) {
  // Static because Qt keeps referring to argc and argv for as long as the application lives,
  // beyond this function's return.
  static int argc = 1;
  static char name[] = "halvico_bench";
  static char* argv[] = {name, nullptr};
  // Must precede the application's creation, when Qt picks its platform; the final 0 keeps a value
  // already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::init_application(argc, argv);
  Surface s(kViewWidth, kViewHeight);
  s.font_name = "arial";
  s.font_size = 12;
  s.font_bold = true;
  const platform::Rettangolo box{280, 250, 300, 266};
  for (auto _ : state) {
    s.draw_text("07", box, 0x125);
    benchmark::DoNotOptimize(s.scanline(250));
  }
}
BENCHMARK(BM_SurfaceFieldText)->Unit(benchmark::kMicrosecond);

}  // namespace
