#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform::raster {
namespace {

// Products of two coordinate differences reach 2^65: those are worked out in 128 bits.
__extension__ using Wide = __int128;

// Division rounding towards minus infinity; d > 0.
int64_t floor_div(int64_t n, int64_t d) {
  int64_t q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

Wide floor_div(Wide n, Wide d) {
  Wide q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// One row's pixels [x0, x1), clipped.
inline void span(const Target& t, int64_t y, int64_t x0, int64_t x1, uint32_t px) {
  if (y < 0 || y >= t.height) return;
  if (x0 < 0) x0 = 0;
  if (x1 > t.width) x1 = t.width;
  if (x0 >= x1) return;
  std::fill_n(t.row(static_cast<int>(y)) + x0, x1 - x0, px);
}

// Walks a line along its major axis. The minor coordinate at each major step is the exact one
// rounded to the nearest pixel, halves towards the smaller coordinate, so a line and its reverse
// cover the same pixels. The end point b is left out. Requires |major span| >= |minor span| > 0 or
// a major span > 0.
template <class Plot>
void walk(int64_t a_major, int64_t a_minor, int64_t b_major, int64_t b_minor, int major_limit,
          int minor_limit, Plot plot) {
  const int64_t dmaj = b_major - a_major;
  int64_t lo, hi;              // painted major range, both inclusive
  int64_t base_maj, base_min;  // the end with the smaller major coordinate
  int64_t D, DY;               // major span (> 0) and minor span from the base end
  if (dmaj > 0) {
    lo = a_major;
    hi = b_major - 1;
    base_maj = a_major;
    base_min = a_minor;
    D = dmaj;
    DY = b_minor - a_minor;
  } else {
    lo = b_major + 1;
    hi = a_major;
    base_maj = b_major;
    base_min = b_minor;
    D = -dmaj;
    DY = a_minor - b_minor;
  }
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, major_limit - 1);
  if (lo > hi) return;
  // minor(m) = base_min + floor((2 (m - base_maj) DY + D - 1) / 2D)
  const int64_t M = 2 * D;
  const Wide N = Wide(2) * (lo - base_maj) * DY + D - 1;
  const Wide q = floor_div(N, Wide(M));
  int64_t r = static_cast<int64_t>(N - q * M);
  int64_t minor = base_min + static_cast<int64_t>(q);
  const int64_t step = 2 * DY;
  for (int64_t m = lo; m <= hi; ++m) {
    if (minor >= 0 && minor < minor_limit) {
      plot(static_cast<int>(m), static_cast<int>(minor));
    } else if ((DY >= 0 && minor >= minor_limit) || (DY <= 0 && minor < 0)) {
      break;  // gone past the target and moving away
    }
    r += step;
    if (DY >= 0) {
      if (r >= M) {
        r -= M;
        ++minor;
      }
    } else if (r < 0) {
      r += M;
      --minor;
    }
  }
}

// One polygon edge on its way down the scanlines. The crossing key of a scanline is the first
// pixel whose centre lies at or right of the edge: ceil(X - 1/2), X the edge's x at the scanline's
// centre, kept as q + (r > 0) with q = floor(N / M), 0 <= r < M.
struct Edge {
  int64_t first, last;  // visible scanlines, inclusive
  int64_t q, r, M, sq, sr;
  int wind;
};

struct Crossing {
  int64_t x;
  int wind;
};

thread_local std::vector<Edge> t_edges;
thread_local std::vector<Edge> t_active;
thread_local std::vector<Crossing> t_cross;

void add_edge(const Target& t, Punto p, Punto q, std::vector<Edge>& out) {
  if (p.y == q.y) return;  // horizontal edges cross no scanline centre
  int wind = 1;
  if (p.y > q.y) {
    std::swap(p, q);
    wind = -1;
  }
  // Scanline y is crossed when p.y <= y + 1/2 < q.y.
  const int64_t first = std::max<int64_t>(p.y, 0);
  const int64_t last = std::min<int64_t>(int64_t(q.y) - 1, t.height - 1);
  if (first > last) return;
  const int64_t D = int64_t(q.y) - p.y;
  const int64_t DX = int64_t(q.x) - p.x;
  Edge e;
  e.first = first;
  e.last = last;
  e.wind = wind;
  e.M = 2 * D;
  // X(y) - 1/2 = (2 p.x D + (2 (y - p.y) + 1) DX - D) / 2D
  const Wide N = Wide(2) * p.x * D + (Wide(2) * (first - p.y) + 1) * DX - D;
  const Wide qq = floor_div(N, Wide(e.M));
  e.q = static_cast<int64_t>(qq);
  e.r = static_cast<int64_t>(N - qq * e.M);
  e.sq = floor_div(2 * DX, e.M);
  e.sr = 2 * DX - e.sq * e.M;
  out.push_back(e);
}

// Ellipse row span: pixels whose centres lie inside, as [lo, hi]; empty when lo > hi.
struct EllipseRows {
  double cx, cy, ax, ay;
  int64_t top, bottom;  // rows [top, bottom)

  std::pair<int64_t, int64_t> span_of(int64_t y) const {
    if (y < top || y >= bottom) return {1, 0};
    const double v = (static_cast<double>(y) + 0.5 - cy) / ay;
    const double k = 1.0 - v * v;
    if (k < 0) return {1, 0};
    const double half = ax * std::sqrt(k);
    constexpr double kEps = 1e-9;
    constexpr double kFar = 1e15;
    const double lo = std::clamp(std::ceil(cx - half - 0.5 - kEps), -kFar, kFar);
    const double hi = std::clamp(std::floor(cx + half - 0.5 + kEps), -kFar, kFar);
    return {static_cast<int64_t>(lo), static_cast<int64_t>(hi)};
  }
};

}  // namespace

void fill_box(const Target& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t px) {
  if (t.empty()) return;
  x0 = clamp64(x0, 0, t.width);
  x1 = clamp64(x1, 0, t.width);
  y0 = clamp64(y0, 0, t.height);
  y1 = clamp64(y1, 0, t.height);
  if (x0 >= x1) return;
  for (int64_t y = y0; y < y1; ++y) std::fill_n(t.row(static_cast<int>(y)) + x0, x1 - x0, px);
}

void line(const Target& t, Punto a, Punto b, uint32_t px) {
  if (t.empty()) return;
  const int64_t dx = int64_t(b.x) - a.x;
  const int64_t dy = int64_t(b.y) - a.y;
  if (dx == 0 && dy == 0) return;
  if (dy == 0) {
    if (dx > 0)
      span(t, a.y, a.x, b.x, px);
    else
      span(t, a.y, int64_t(b.x) + 1, int64_t(a.x) + 1, px);
    return;
  }
  if (dx == 0) {
    if (a.x < 0 || a.x >= t.width) return;
    int64_t y0 = dy > 0 ? a.y : int64_t(b.y) + 1;
    int64_t y1 = dy > 0 ? b.y : int64_t(a.y) + 1;
    y0 = clamp64(y0, 0, t.height);
    y1 = clamp64(y1, 0, t.height);
    for (int64_t y = y0; y < y1; ++y) t.row(static_cast<int>(y))[a.x] = px;
    return;
  }
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    walk(a.x, a.y, b.x, b.y, t.width, t.height, [&](int x, int y) { t.row(y)[x] = px; });
  } else {
    walk(a.y, a.x, b.y, b.x, t.height, t.width, [&](int y, int x) { t.row(y)[x] = px; });
  }
}

void fill_polygons(const Target& t, const Punto* pts, const int32_t* counts, int shapes,
                   bool winding, uint32_t px) {
  if (t.empty() || pts == nullptr || counts == nullptr || shapes <= 0) return;
  for (int s = 0; s < shapes; ++s)
    if (counts[s] < 0) return;
  std::vector<Edge>& edges = t_edges;
  edges.clear();
  int64_t offset = 0;
  for (int s = 0; s < shapes; ++s) {
    const int32_t n = counts[s];
    const Punto* p = pts + offset;
    offset += n;
    if (n < 2) continue;
    for (int32_t i = 0; i < n; ++i) add_edge(t, p[i], p[i + 1 == n ? 0 : i + 1], edges);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.first < b.first; });

  std::vector<Edge>& active = t_active;
  std::vector<Crossing>& cross = t_cross;
  active.clear();
  size_t next = 0;
  int64_t y = edges.front().first;
  while (next < edges.size() || !active.empty()) {
    if (active.empty() && edges[next].first > y) y = edges[next].first;
    while (next < edges.size() && edges[next].first == y) active.push_back(edges[next++]);

    cross.clear();
    for (const Edge& e : active) {
      Crossing c{e.q + (e.r > 0 ? 1 : 0), e.wind};
      size_t k = cross.size();
      cross.push_back(c);
      while (k > 0 && cross[k - 1].x > c.x) {
        cross[k] = cross[k - 1];
        --k;
      }
      cross[k] = c;
    }
    if (!winding) {
      for (size_t i = 0; i + 1 < cross.size(); i += 2) span(t, y, cross[i].x, cross[i + 1].x, px);
    } else {
      int w = 0;
      int64_t start = 0;
      for (const Crossing& c : cross) {
        const int before = w;
        w += c.wind;
        if (before == 0 && w != 0) start = c.x;
        else if (before != 0 && w == 0) span(t, y, start, c.x, px);
      }
    }

    size_t keep = 0;
    for (size_t i = 0; i < active.size(); ++i) {
      Edge& e = active[i];
      if (e.last == y) continue;
      e.q += e.sq;
      e.r += e.sr;
      if (e.r >= e.M) {
        e.r -= e.M;
        ++e.q;
      }
      active[keep++] = e;
    }
    active.resize(keep);
    ++y;
  }
}

void outline_polygon(const Target& t, const Punto* pts, int n, uint32_t px) {
  if (t.empty() || pts == nullptr || n < 2) return;
  for (int i = 0; i < n; ++i) line(t, pts[i], pts[i + 1 == n ? 0 : i + 1], px);
}

void rectangle(const Target& t, int64_t l, int64_t top, int64_t r, int64_t b, uint32_t pen,
               uint32_t brush, bool fill) {
  if (t.empty() || l >= r || top >= b) return;
  if (fill) fill_box(t, l + 1, top + 1, r - 1, b - 1, brush);
  fill_box(t, l, top, r, top + 1, pen);
  if (b - 1 > top) fill_box(t, l, b - 1, r, b, pen);
  fill_box(t, l, top + 1, l + 1, b - 1, pen);
  if (r - 1 > l) fill_box(t, r - 1, top + 1, r, b - 1, pen);
}

void ellipse(const Target& t, int64_t l, int64_t top, int64_t r, int64_t b, uint32_t pen,
             uint32_t brush, bool fill) {
  if (t.empty() || l >= r || top >= b) return;
  EllipseRows e;
  e.cx = (static_cast<double>(l) + static_cast<double>(r)) / 2;
  e.cy = (static_cast<double>(top) + static_cast<double>(b)) / 2;
  e.ax = (static_cast<double>(r) - static_cast<double>(l)) / 2;
  e.ay = (static_cast<double>(b) - static_cast<double>(top)) / 2;
  e.top = top;
  e.bottom = b;
  const int64_t y0 = std::max<int64_t>(top, 0);
  const int64_t y1 = std::min<int64_t>(b, t.height);
  if (y0 >= y1) return;
  auto above = e.span_of(y0 - 1);
  auto here = e.span_of(y0);
  for (int64_t y = y0; y < y1; ++y) {
    const auto below = e.span_of(y + 1);
    if (here.first <= here.second) {
      // Inside: not on the row's ends and covered by both neighbouring rows.
      int64_t in_lo = std::max({here.first + 1, above.first, below.first});
      int64_t in_hi = std::min({here.second - 1, above.second, below.second});
      if (in_lo <= in_hi) {
        if (fill) span(t, y, in_lo, in_hi + 1, brush);
        span(t, y, here.first, in_lo, pen);
        span(t, y, in_hi + 1, here.second + 1, pen);
      } else {
        span(t, y, here.first, here.second + 1, pen);
      }
    }
    above = here;
    here = below;
  }
}

}  // namespace platform::raster
