// Scanline rasterisers writing straight into 32-bit pixel memory, with the system's pixel rules:
// lines leave out their last point, shape interiors are sampled at pixel centres (left and top
// edges in, right and bottom edges out), rectangles and ellipses exclude their right column and
// bottom row. Every coordinate of the 32-bit range is accepted; all drawing is clipped to the
// target.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

namespace platform::raster {

// Pixel memory: rows of `stride` words, `width` x `height` pixels.
struct Target {
  uint32_t* bits = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return bits == nullptr || width <= 0 || height <= 0; }
  uint32_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The pixels [x0, x1) x [y0, y1), clipped.
void fill_box(const Target& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t px);

// A 1-pixel line from a towards b; b itself is not painted (nothing when a == b).
void line(const Target& t, Punto a, Punto b, uint32_t px);

// The line a -> b (b left out) together with its copies moved 1 to |shift| pixels along x (to the
// right for shift > 0, to the left for shift < 0): the pixels of drawing every one of them, put
// down row by row.
void swept_line(const Target& t, Punto a, Punto b, int64_t shift, uint32_t px);

// The interior of several closed polygons taken together as one region (overlaps cancel under
// `winding` false, the alternate rule). counts[i] points per polygon, consecutive in pts.
void fill_polygons(const Target& t, const Punto* pts, const int32_t* counts, int shapes,
                   bool winding, uint32_t px);

// The outline of a closed polygon: every edge, each without its end point (so every vertex once).
void outline_polygon(const Target& t, const Punto* pts, int n, uint32_t px);

// Rectangle over [l, r) x [t, b) (already normalised): border pixels in `pen`, the inside in
// `brush` when `fill`.
void rectangle(const Target& t, int64_t l, int64_t top, int64_t r, int64_t b, uint32_t pen,
               uint32_t brush, bool fill);

// Ellipse inscribed in [l, r) x [t, b) (already normalised): the outline ring in `pen`, the inside
// in `brush` when `fill`.
void ellipse(const Target& t, int64_t l, int64_t top, int64_t r, int64_t b, uint32_t pen,
             uint32_t brush, bool fill);

}  // namespace platform::raster
