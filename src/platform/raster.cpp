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
  // Most calls have a quotient of 0 or -1: no division for those.
  if (n >= 0 && n < d) return 0;
  if (n < 0 && n >= -d) return -1;
  int64_t q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

Wide floor_div(Wide n, Wide d) {
  Wide q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

// Small enough that products of two such values (and a few sums of them) fit in 64 bits; the
// common case, which then avoids the slow 128-bit division.
inline bool small(int64_t v) { return v > -(int64_t(1) << 28) && v < (int64_t(1) << 28); }

int64_t clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// One row's pixels [x0, x1), clipped.
inline void span(const Target& t, int64_t y, int64_t x0, int64_t x1, uint32_t px) {
  if (y < 0 || y >= t.height) return;
  if (x0 < 0) x0 = 0;
  if (x1 > t.width) x1 = t.width;
  if (x0 >= x1) return;
  std::fill_n(t.row(static_cast<int>(y)) + x0, x1 - x0, px);
}

// The start of a line's walk along its major axis: the painted major range [lo, hi] (both
// inclusive, within [0, major_limit)), the minor coordinate at lo and the remainder r that decides
// when it steps, against M = 2 x the major span; DY is the minor span from the end with the smaller
// major coordinate. minor(m) = base_min + floor((2 (m - base_maj) DY + D - 1) / 2D). False when no
// major step of the line is in range.
struct LineStart {
  int64_t lo, hi, minor, r, M, DY;
};

bool start_line(int64_t a_major, int64_t a_minor, int64_t b_major, int64_t b_minor,
                int64_t major_limit, LineStart& w) {
  const int64_t dmaj = b_major - a_major;
  int64_t base_maj, base_min, D;
  if (dmaj > 0) {
    w.lo = a_major;
    w.hi = b_major - 1;
    base_maj = a_major;
    base_min = a_minor;
    D = dmaj;
    w.DY = b_minor - a_minor;
  } else {
    w.lo = b_major + 1;
    w.hi = a_major;
    base_maj = b_major;
    base_min = b_minor;
    D = -dmaj;
    w.DY = a_minor - b_minor;
  }
  w.lo = std::max<int64_t>(w.lo, 0);
  w.hi = std::min<int64_t>(w.hi, major_limit - 1);
  if (w.lo > w.hi) return false;
  w.M = 2 * D;
  if (small(w.lo - base_maj) && small(w.DY)) {
    const int64_t N = 2 * (w.lo - base_maj) * w.DY + D - 1;
    const int64_t q = floor_div(N, w.M);
    w.r = N - q * w.M;
    w.minor = base_min + q;
  } else {
    const Wide N = Wide(2) * (w.lo - base_maj) * w.DY + D - 1;
    const Wide q = floor_div(N, Wide(w.M));
    w.r = static_cast<int64_t>(N - q * w.M);
    w.minor = base_min + static_cast<int64_t>(q);
  }
  return true;
}

// Walks a line along its major axis and paints it. The minor coordinate at each major step is the
// exact one rounded to the nearest pixel, halves towards the smaller coordinate, so a line and its
// reverse cover the same pixels. The end point b is left out. Requires a major span > 0 and at
// least as long as the minor span. major_stride and minor_stride are the pixel-index steps of the
// two axes.
void walk(const Target& t, int64_t a_major, int64_t a_minor, int64_t b_major, int64_t b_minor,
          int major_limit, int minor_limit, std::ptrdiff_t major_stride,
          std::ptrdiff_t minor_stride, uint32_t px) {
  LineStart w;
  if (!start_line(a_major, a_minor, b_major, b_minor, major_limit, w)) return;
  const int64_t lo = w.lo, hi = w.hi, M = w.M, DY = w.DY, step = 2 * DY;
  int64_t r = w.r, minor = w.minor;
  const int dir = DY >= 0 ? 1 : -1;
  const auto advance = [&] {
    r += step;
    if (dir > 0) {
      if (r >= M) {
        r -= M;
        ++minor;
        return true;
      }
    } else if (r < 0) {
      r += M;
      --minor;
      return true;
    }
    return false;
  };
  // Skip the steps before the line comes into view across the minor axis.
  int64_t m = lo;
  while (m <= hi && (minor < 0 || minor >= minor_limit)) {
    if ((dir > 0 && minor >= minor_limit) || (dir < 0 && minor < 0)) return;
    advance();
    ++m;
  }
  if (m > hi) return;
  uint32_t* p = t.bits + m * major_stride + minor * minor_stride;
  const std::ptrdiff_t diag = dir > 0 ? minor_stride : -minor_stride;
  for (;;) {
    *p = px;
    if (++m > hi) return;
    p += major_stride;
    if (advance()) {
      if (minor < 0 || minor >= minor_limit) return;  // out of view for good
      p += diag;
    }
  }
}

inline bool inside(const Target& t, Punto p) {
  return p.x >= 0 && p.x < t.width && p.y >= 0 && p.y < t.height;
}

// The same walk for a line whose two ends lie in the picture: every pixel between them does too
// (the minor coordinate is rounded between the ends' own), so nothing is clipped. Same pixels as
// walk.
void walk_inside(const Target& t, int64_t a_major, int64_t a_minor, int64_t b_major,
                 int64_t b_minor, std::ptrdiff_t major_stride, std::ptrdiff_t minor_stride,
                 uint32_t px) {
  const int64_t dmaj = b_major - a_major;
  int64_t lo, hi, base_min, D, DY;
  int64_t N;  // 2 (lo - base major) DY + D - 1, lo being the base end or the one after it
  if (dmaj > 0) {
    lo = a_major;
    hi = b_major - 1;
    base_min = a_minor;
    D = dmaj;
    DY = b_minor - a_minor;
    N = D - 1;
  } else {
    lo = b_major + 1;
    hi = a_major;
    base_min = b_minor;
    D = -dmaj;
    DY = a_minor - b_minor;
    N = 2 * DY + D - 1;
  }
  const int64_t M = 2 * D;
  const int64_t q = floor_div(N, M);
  int64_t r = N - q * M;
  const int64_t minor = base_min + q;
  const int64_t step = 2 * DY;
  uint32_t* p = t.bits + lo * major_stride + minor * minor_stride;
  int64_t n = hi - lo + 1;
  if (DY >= 0) {
    for (;;) {
      *p = px;
      if (--n == 0) return;
      p += major_stride;
      r += step;
      if (r >= M) {
        r -= M;
        p += minor_stride;
      }
    }
  }
  for (;;) {
    *p = px;
    if (--n == 0) return;
    p += major_stride;
    r += step;
    if (r < 0) {
      r += M;
      p -= minor_stride;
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
thread_local std::vector<Edge*> t_order;
thread_local std::vector<Edge*> t_active;
thread_local std::vector<Crossing> t_cross;

// Sets up the edge from p to q; false when it crosses no visible scanline.
bool make_edge(const Target& t, Punto p, Punto q, Edge& e) {
  if (p.y == q.y) return false;  // horizontal edges cross no scanline centre
  int wind = 1;
  if (p.y > q.y) {
    std::swap(p, q);
    wind = -1;
  }
  // Scanline y is crossed when p.y <= y + 1/2 < q.y.
  const int64_t first = std::max<int64_t>(p.y, 0);
  const int64_t last = std::min<int64_t>(int64_t(q.y) - 1, t.height - 1);
  if (first > last) return false;
  const int64_t D = int64_t(q.y) - p.y;
  const int64_t DX = int64_t(q.x) - p.x;
  e.first = first;
  e.last = last;
  e.wind = wind;
  e.M = 2 * D;
  // X(y) - 1/2 = (2 p.x D + (2 (y - p.y) + 1) DX - D) / 2D
  if (small(p.x) && small(D) && small(DX) && small(first - p.y)) {
    const int64_t N = 2 * int64_t(p.x) * D + (2 * (first - p.y) + 1) * DX - D;
    e.q = floor_div(N, e.M);
    e.r = N - e.q * e.M;
  } else {
    const Wide N = Wide(2) * p.x * D + (Wide(2) * (first - p.y) + 1) * DX - D;
    const Wide qq = floor_div(N, Wide(e.M));
    e.q = static_cast<int64_t>(qq);
    e.r = static_cast<int64_t>(N - qq * e.M);
  }
  if (first == last) {
    e.sq = e.sr = 0;  // one scanline: no step needed
  } else {
    e.sq = floor_div(2 * DX, e.M);
    e.sr = 2 * DX - e.sq * e.M;
  }
  return true;
}

inline int64_t key(const Edge& e) { return e.q + (e.r > 0 ? 1 : 0); }

inline void step(Edge& e) {
  e.q += e.sq;
  e.r += e.sr;
  if (e.r >= e.M) {
    e.r -= e.M;
    ++e.q;
  }
}

// Bounds of a shape's points.
struct Box {
  int32_t x0, y0, x1, y1;
};

Box box_of(const Punto* p, int32_t n) {
  Box b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (int32_t i = 1; i < n; ++i) {
    b.x0 = std::min(b.x0, p[i].x);
    b.x1 = std::max(b.x1, p[i].x);
    b.y0 = std::min(b.y0, p[i].y);
    b.y1 = std::max(b.y1, p[i].y);
  }
  return b;
}

// Pixels of shapes with these boxes cannot share a scanline run: the pixels of a shape lie in
// [x0, x1) x [y0, y1).
bool apart(const Box& a, const Box& b) {
  return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
}

// True when the closed outline goes down once and up once (ignoring level runs): then every
// scanline through it crosses exactly one downward and one upward edge, as convex shapes do.
bool monotone_in_y(const Punto* p, int32_t n) {
  int turns = 0;
  int last = 0;
  int first = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t a = p[i].y, b = p[i + 1 == n ? 0 : i + 1].y;
    if (a == b) continue;
    const int dir = b > a ? 1 : -1;
    if (first == 0)
      first = dir;
    else if (dir != last)
      ++turns;
    last = dir;
  }
  if (last != 0 && last != first) ++turns;  // the closing turn
  return turns <= 2;
}

thread_local std::vector<int64_t> t_rows;

// The fast way for one y-monotone shape: each edge writes its crossings into a row table (downward
// edges in one column, upward in the other) and each row is one span.
void fill_monotone(const Target& t, const Punto* p, int32_t n, uint32_t px) {
  const Box b = box_of(p, n);
  const int64_t y0 = std::max<int64_t>(b.y0, 0);
  const int64_t y1 = std::min<int64_t>(b.y1, t.height);
  if (y0 >= y1) return;
  if (int64_t(b.x1) <= 0 || int64_t(b.x0) >= t.width) return;
  std::vector<int64_t>& rows = t_rows;
  const size_t need = static_cast<size_t>(2 * (y1 - y0));
  if (rows.size() < need) rows.resize(need);
  int64_t* const xs = rows.data();  // two entries a row, from row y0
  for (int32_t i = 0; i < n; ++i) {
    Edge e;
    if (!make_edge(t, p[i], p[i + 1 == n ? 0 : i + 1], e)) continue;
    int64_t* slot = xs + 2 * (e.first - y0) + (e.wind > 0 ? 0 : 1);
    for (int64_t y = e.first;; ++y, slot += 2) {
      *slot = key(e);
      if (y == e.last) break;
      step(e);
    }
  }
  for (int64_t y = y0; y < y1; ++y) {
    const int64_t a = xs[2 * (y - y0)], c = xs[2 * (y - y0) + 1];
    if (a < c)
      span(t, y, a, c, px);
    else
      span(t, y, c, a, px);
  }
}

// The general way: an active edge list over all the shapes' edges together.
void fill_general(const Target& t, const Punto* pts, const int32_t* counts, int shapes,
                  bool winding, uint32_t px);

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
  if (dx != 0 && dy != 0 && inside(t, a) && inside(t, b)) {
    if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
      walk_inside(t, a.x, a.y, b.x, b.y, 1, t.stride, px);
    else
      walk_inside(t, a.y, a.x, b.y, b.x, t.stride, 1, px);
    return;
  }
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
    walk(t, a.x, a.y, b.x, b.y, t.width, t.height, 1, t.stride, px);
  } else {
    walk(t, a.y, a.x, b.y, b.x, t.height, t.width, t.stride, 1, px);
  }
}

namespace {

// The pixels of the line a -> b (b left out) inside [0, width) x [0, height), with the rounding
// of walk, handed to `run(y, x0, x1)` as the runs [x0, x1] they make on each row.
template <typename F>
void visit_runs(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t width, int64_t height,
                F run) {
  const int64_t dx = bx - ax, dy = by - ay;
  if (dx == 0 && dy == 0) return;
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int64_t a_major = x_major ? ax : ay, a_minor = x_major ? ay : ax;
  const int64_t b_major = x_major ? bx : by, b_minor = x_major ? by : bx;
  const int64_t major_limit = x_major ? width : height, minor_limit = x_major ? height : width;
  LineStart w;
  if (!start_line(a_major, a_minor, b_major, b_minor, major_limit, w)) return;
  const int64_t lo = w.lo, hi = w.hi, M = w.M, DY = w.DY, step = 2 * DY;
  int64_t r = w.r, minor = w.minor;
  const int dir = DY > 0 ? 1 : (DY < 0 ? -1 : 0);
  const auto advance = [&] {
    r += step;
    if (dir > 0 && r >= M) {
      r -= M;
      ++minor;
    } else if (dir < 0 && r < 0) {
      r += M;
      --minor;
    }
  };
  int64_t m = lo;
  while (m <= hi && (minor < 0 || minor >= minor_limit)) {
    if ((dir >= 0 && minor >= minor_limit) || (dir <= 0 && minor < 0)) return;
    advance();
    ++m;
  }
  if (!x_major) {
    // One pixel a row.
    for (; m <= hi; ++m) {
      if (minor < 0 || minor >= minor_limit) return;
      run(m, minor, minor);
      advance();
    }
    return;
  }
  // Along the rows: the pixels of a row are one run, handed over when the row changes.
  if (m > hi || minor < 0 || minor >= minor_limit) return;
  int64_t start = m;
  for (;;) {
    const int64_t row = minor;
    advance();
    ++m;
    if (m <= hi && minor == row) continue;
    run(row, start, m - 1);
    if (m > hi || minor < 0 || minor >= minor_limit) return;
    start = m;
  }
}

}  // namespace

void swept_line(const Target& t, Punto a, Punto b, int64_t shift, uint32_t px) {
  if (t.empty()) return;
  const int64_t k = shift < 0 ? -shift : shift;
  // A pixel x of the line stands for the run of its copies, [x, x + k] (right) or [x - k, x]
  // (left). The line is walked in a window k wider, moved right by k when the copies go right, so
  // that the pixels whose copies reach into the picture are walked too: a walked x then stands for
  // [x - k, x] either way.
  const int64_t dx = shift > 0 ? k : 0;
  visit_runs(int64_t(a.x) + dx, a.y, int64_t(b.x) + dx, b.y, int64_t(t.width) + k, t.height,
             [&](int64_t y, int64_t x0, int64_t x1) {
               span(t, y, std::max<int64_t>(x0 - k, 0), std::min<int64_t>(x1 + 1, t.width), px);
             });
}

void fill_polygons(const Target& t, const Punto* pts, const int32_t* counts, int shapes,
                   bool winding, uint32_t px) {
  if (t.empty() || pts == nullptr || counts == nullptr || shapes <= 0) return;
  for (int s = 0; s < shapes; ++s)
    if (counts[s] < 0) return;
  if (shapes == 1) {
    if (counts[0] < 3) return;  // no area
    if (monotone_in_y(pts, counts[0]))
      fill_monotone(t, pts, counts[0], px);
    else
      fill_general(t, pts, counts, 1, winding, px);
    return;
  }
  // Shapes whose boxes are all apart fill one by one, the same as one region.
  constexpr int kFewShapes = 64;
  if (shapes <= kFewShapes) {
    Box boxes[kFewShapes];
    bool separate = true;
    int64_t offset = 0;
    for (int s = 0; s < shapes && separate; ++s) {
      if (counts[s] > 0) {
        boxes[s] = box_of(pts + offset, counts[s]);
        for (int o = 0; o < s && separate; ++o)
          if (counts[o] > 0 && !apart(boxes[s], boxes[o])) separate = false;
      }
      offset += counts[s];
    }
    if (separate) {
      offset = 0;
      for (int s = 0; s < shapes; ++s) {
        fill_polygons(t, pts + offset, counts + s, 1, winding, px);
        offset += counts[s];
      }
      return;
    }
  }
  fill_general(t, pts, counts, shapes, winding, px);
}

namespace {

void fill_general(const Target& t, const Punto* pts, const int32_t* counts, int shapes,
                  bool winding, uint32_t px) {
  std::vector<Edge>& edges = t_edges;
  edges.clear();
  int64_t offset = 0;
  for (int s = 0; s < shapes; ++s) {
    const int32_t n = counts[s];
    const Punto* p = pts + offset;
    offset += n;
    if (n < 2) continue;
    for (int32_t i = 0; i < n; ++i) {
      Edge e;
      if (make_edge(t, p[i], p[i + 1 == n ? 0 : i + 1], e)) edges.push_back(e);
    }
  }
  if (edges.empty()) return;
  // The edges in the order they come into view.
  std::vector<Edge*>& order = t_order;
  order.resize(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) order[i] = &edges[i];
  auto earlier = [](const Edge* a, const Edge* b) { return a->first < b->first; };
  if (order.size() <= 16) {
    for (size_t i = 1; i < order.size(); ++i)
      for (size_t k = i; k > 0 && earlier(order[k], order[k - 1]); --k)
        std::swap(order[k - 1], order[k]);
  } else {
    std::sort(order.begin(), order.end(), earlier);
  }

  std::vector<Edge*>& active = t_active;
  std::vector<Crossing>& cross = t_cross;
  active.clear();
  if (cross.size() < edges.size()) cross.resize(edges.size());
  Crossing* const xs = cross.data();
  size_t next = 0;
  int64_t y = order.front()->first;
  while (next < order.size() || !active.empty()) {
    if (active.empty() && order[next]->first > y) y = order[next]->first;
    while (next < order.size() && order[next]->first == y) active.push_back(order[next++]);

    const size_t n = active.size();
    if (n == 2) {
      // Two crossings (a closed outline always has winds of opposite sign here): one span
      // under either rule.
      const int64_t a = key(*active[0]);
      const int64_t b = key(*active[1]);
      if (a < b)
        span(t, y, a, b, px);
      else
        span(t, y, b, a, px);
    } else {
      for (size_t i = 0; i < n; ++i) {
        const Crossing c{key(*active[i]), active[i]->wind};
        size_t k = i;
        while (k > 0 && xs[k - 1].x > c.x) {
          xs[k] = xs[k - 1];
          --k;
        }
        xs[k] = c;
      }
      if (!winding) {
        for (size_t i = 0; i + 1 < n; i += 2) span(t, y, xs[i].x, xs[i + 1].x, px);
      } else {
        int w = 0;
        int64_t start = 0;
        for (size_t i = 0; i < n; ++i) {
          const int before = w;
          w += xs[i].wind;
          if (before == 0 && w != 0)
            start = xs[i].x;
          else if (before != 0 && w == 0)
            span(t, y, start, xs[i].x, px);
        }
      }
    }

    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
      Edge& e = *active[i];
      if (e.last == y) continue;
      step(e);
      active[keep++] = &e;
    }
    active.resize(keep);
    ++y;
  }
}

}  // namespace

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
