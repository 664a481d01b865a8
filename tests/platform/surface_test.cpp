/*
 * Draws on small in-memory surfaces and compares the resulting pixels with an expected picture.
 * That expectation comes from a hand-drawn map, an integer formula, a brute-force repetition of a
 * simpler call, or a second surface that must agree. Most tests build a white surface, set its
 * pen, brush and fill state, issue drawing calls, then read back through get_pixel, directly or by
 * way of the helpers that turn a surface into rows of characters, a set of painted points or an
 * ink extent. The fill, line and sweep tests against a reference skip the surface and write 1s
 * into plain pixel buffers through the raster functions.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster.h"
#include "support/temp_folder.h"

namespace {

using platform::Colore;
using platform::Punto;
using platform::Surface;

// A newly built surface reads back as this colour, so the helpers and many expectations take it to
// mean that nothing was drawn there.
constexpr Colore kWhite = 0xFFFFFF;
// Pen and brush must differ from white and from each other, or the character maps could not tell
// an outline from a fill or from bare ground.
constexpr Colore kPen = platform::rgb(0, 0, 200);
constexpr Colore kBrush = platform::rgb(200, 0, 0);

// The surface as rows of characters: '.' white, '#' pen, 'o' brush, '?' anything else.
std::vector<std::string> art(const Surface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.height(); ++y) {
    std::string row;
    for (int x = 0; x < s.width(); ++x) {
      const Colore c = s.get_pixel(x, y);
      // A '?' never occurs in an expected map, so a blended or stray colour makes the comparison
      // fail instead of passing as pen or brush.
      row += c == kWhite ? '.' : c == kPen ? '#' : c == kBrush ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Returns coordinates rather than colours, in a set, so comparisons ignore drawing order and
// repeated painting. A pixel drawn in the background colour counts as untouched, so callers need a
// pen that differs from it.
std::set<std::pair<int, int>> painted(const Surface& s, Colore background = kWhite) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.get_pixel(x, y) != background) out.insert({x, y});
  return out;
}

// Leaves the fill mode alone; tests that depend on it set it themselves.
void pens(Surface& s) {
  s.fore_color = kPen;
  s.fill_color = kBrush;
  s.fill_solid = true;
}

// ---------------------------------------------------------------------------------------------
// Lines

struct LineCase {
  Punto a, b;
  // May be listed in any order, since the test turns it into a set before comparing.
  std::vector<std::pair<int, int>> pixels;
};

// A segment is half open: its first point is painted and its last is not. From (1,1) to (6,3) y
// rises 2/5 a column, giving 1.4, 1.8, 2.2 and 2.6 at x = 2 to 5, which round to 1, 2, 2 and 3.
// From (2,0) to (3,4) the exact x at y = 2 is 2.5, and the tie goes to 2.
TEST(Surface, PolylineLeavesOutItsLastPoint) {
  const std::vector<LineCase> cases = {
      {{1, 1}, {6, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      // Right to left paints right down to left + 1.
      {{6, 2}, {2, 2}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}}},
      {{3, 0}, {3, 4}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {{3, 4}, {3, 1}, {{3, 2}, {3, 3}, {3, 4}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{1, 1}, {6, 3}, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}},
      {{6, 3}, {1, 1}, {{6, 3}, {5, 3}, {4, 2}, {3, 2}, {2, 1}}},
      {{2, 0}, {3, 4}, {{2, 0}, {2, 1}, {2, 2}, {3, 3}}},  // halves go to the smaller x
      // A line from a point to itself paints nothing.
      {{4, 4}, {4, 4}, {}},
      // A two-point line of length one is one pixel.
      {{0, 5}, {1, 5}, {{0, 5}}},
  };
  for (const LineCase& c : cases) {
    // A new surface for each case, so that pixels of an earlier line cannot hide a missing one
    // here.
    Surface s(8, 8);
    pens(s);
    const Punto pts[2] = {c.a, c.b};
    s.polyline(pts, 2);
    const std::set<std::pair<int, int>> expected(c.pixels.begin(), c.pixels.end());
    EXPECT_EQ(painted(s), expected) << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << ","
                                    << c.b.y << ")";
  }
}

TEST(Surface, PolylinePaintsInnerVerticesAndPolyPolylinesAreIndependent) {
  Surface s(10, 6);
  pens(s);
  // The corner (5,1) is left out by the first segment and painted as the start of the second, so
  // the path has no hole there. Only (5,4), the end of the whole path, stays white.
  const Punto path[3] = {{1, 1}, {5, 1}, {5, 4}};
  s.polyline(path, 3);
  EXPECT_EQ(art(s), (std::vector<std::string>{
                        "..........",
                        ".#####....",
                        ".....#....",
                        ".....#....",
                        "..........",
                        "..........",
                    }));

  Surface p(10, 3);
  pens(p);
  // The counts split these five points into runs of two and three, and nothing joins (4,0) to
  // (9,2). The second run goes right to left: 9 down to 7, then 6 down to 3, leaving out its final
  // point at column 2.
  const Punto pts[5] = {{0, 0}, {4, 0}, {9, 2}, {6, 2}, {2, 2}};
  const int32_t counts[2] = {2, 3};
  p.poly_polyline(pts, counts, 2);
  EXPECT_EQ(art(p), (std::vector<std::string>{
                        "####......",
                        "..........",
                        "...#######",
                    }));
}

TEST(Surface, LineAndItsReverseCoverTheSamePixels) {
  // The fixed seed replays the same sequence on every run with a given standard library, so a
  // failure can be reproduced. Coordinates from -10 to 40 around a 32 pixel surface mix lines that
  // lie inside, are clipped or miss altogether.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-10, 40);
  for (int i = 0; i < 500; ++i) {
    const Punto a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    Surface f(32, 32), r(32, 32);
    const Punto fw[2] = {a, b}, bw[2] = {b, a};
    f.polyline(fw, 2);
    r.polyline(bw, 2);
    // Each direction leaves out its own last point, so both are filled in by hand before
    // comparing. An end outside the surface is passed as well, which relies on set_pixel ignoring
    // it.
    f.set_pixel(b.x, b.y, 0);
    r.set_pixel(a.x, a.y, 0);
    ASSERT_EQ(painted(f), painted(r)) << a.x << "," << a.y << " " << b.x << "," << b.y;
    // One pixel per step along the longer axis.
    if (a.x >= 0 && a.x < 32 && a.y >= 0 && a.y < 32 && b.x >= 0 && b.x < 32 && b.y >= 0 &&
        b.y < 32 && (a.x != b.x || a.y != b.y)) {
      // Checked only with both ends inside, because clipping removes pixels. From (0,0) to (5,2)
      // the longer axis has 5 steps, so 6 pixels are expected once the left-out end has been
      // added.
      ASSERT_EQ(painted(f).size(),
                static_cast<size_t>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y))) + 1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Rectangles, ellipses, polygons

TEST(Surface, RectangleExcludesRightColumnAndBottomRowAndIsNormalised) {
  // The box 2,1,8,5 covers columns 2 to 7 and rows 1 to 4, with the outline lying inside those
  // limits.
  const std::vector<std::string> expected = {
      "..........",
      "..######..",
      "..#oooo#..",
      "..#oooo#..",
      "..######..",
      "..........",
  };
  // The same box given from each of its four corners; all must produce the one expected picture.
  const int32_t boxes[][4] = {{2, 1, 8, 5}, {2, 5, 8, 1}, {8, 1, 2, 5}, {8, 5, 2, 1}};
  for (const auto& b : boxes) {
    Surface s(10, 6);
    pens(s);
    s.rectangle(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(art(s), expected) << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
  }
  // Outline only without a solid fill; nothing for an empty box.
  Surface s(10, 6);
  pens(s);
  s.fill_solid = false;
  s.rectangle(2, 1, 8, 5);
  // Zero width, so not even an outline may appear in column 0.
  s.rectangle(0, 0, 0, 5);
  EXPECT_EQ(art(s), (std::vector<std::string>{
                        "..........",
                        "..######..",
                        "..#....#..",
                        "..#....#..",
                        "..######..",
                        "..........",
                    }));
}

TEST(Surface, FillRectFillsWithoutOutlineAndSkipsAnUpsideDownBox) {
  Surface s(6, 4);
  pens(s);
  s.fill_rect(1, 1, 4, 3, kBrush);
  // Left is greater than right and top greater than bottom. Unlike rectangle, fill_rect does not
  // swap the corners, so this must paint nothing.
  s.fill_rect(5, 3, 2, 0, kPen);
  // Reaches far beyond the surface on three sides and starts at row 3, so after clipping exactly
  // the bottom row is filled.
  s.fill_rect(-100000, 3, 3000000, 3000000, kPen);
  EXPECT_EQ(art(s), (std::vector<std::string>{
                        "......",
                        ".ooo..",
                        ".ooo..",
                        "######",
                    }));
}

TEST(Surface, EllipseStaysInsideItsBoxAndTouchesEverySide) {
  // An ordinary box, a box with both corners reversed, one a single pixel wide and a larger
  // square. The reversed one must be normalised, which is why the limits below are taken with min
  // and max.
  const int32_t boxes[][4] = {{2, 2, 14, 10}, {14, 10, 2, 2}, {3, 1, 4, 9}, {1, 1, 20, 20}};
  for (const auto& b : boxes) {
    Surface s(24, 24);
    pens(s);
    s.ellipse(b[0], b[1], b[2], b[3]);
    const int l = std::min(b[0], b[2]), r = std::max(b[0], b[2]);
    const int t = std::min(b[1], b[3]), bo = std::max(b[1], b[3]);
    // Starting values outside the 24 pixel surface: an ellipse that painted nothing would leave
    // them in place and fail the four limit checks.
    int min_x = 99, max_x = -1, min_y = 99, max_y = -1;
    for (auto [x, y] : painted(s)) {
      min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      // Symmetric about the box's centre lines.
      EXPECT_NE(s.get_pixel(l + r - 1 - x, y), kWhite);
      EXPECT_NE(s.get_pixel(x, t + bo - 1 - y), kWhite);
    }
    EXPECT_EQ(min_x, l);
    EXPECT_EQ(max_x, r - 1);
    EXPECT_EQ(min_y, t);
    EXPECT_EQ(max_y, bo - 1);
    // The one-pixel-wide box is left out here, as it has no interior where the brush could show.
    if (r - l > 4 && bo - t > 4) {
      EXPECT_EQ(s.get_pixel((l + r) / 2, (t + bo) / 2), kBrush);
      EXPECT_EQ(s.get_pixel(l, (t + bo) / 2), kPen);
    }
  }
}

TEST(Surface, PolygonIsFilledAndOutlinedIncludingItsRightAndBottomEdges) {
  Surface s(10, 8);
  pens(s);
  // Corners on 2 and 8 paint columns 2 to 8, because the outline passes through the vertices
  // themselves. A rectangle with the same numbers would stop at column 7.
  const Punto sq[4] = {{2, 2}, {8, 2}, {8, 6}, {2, 6}};
  s.polygon(sq, 4);
  EXPECT_EQ(art(s), (std::vector<std::string>{
                        "..........",
                        "..........",
                        "..#######.",
                        "..#ooooo#.",
                        "..#ooooo#.",
                        "..#ooooo#.",
                        "..#######.",
                        "..........",
                    }));
  // Fewer than two points draw nothing.
  Surface e(4, 4);
  pens(e);
  e.polygon(sq, 1);
  e.polygon(sq, 0);
  // A null point array is accepted even with a positive count and draws nothing.
  e.polygon(nullptr, 4);
  EXPECT_TRUE(painted(e).empty());
}

TEST(Surface, PolygonInteriorsTileWithoutGapsOrOverlaps) {
  // Shapes sharing edges: each pixel centre belongs to exactly one of them.
  const std::vector<std::vector<Punto>> tiles = {
      {{0, 0}, {20, 0}, {3, 13}},
      {{20, 0}, {20, 20}, {3, 13}},
      {{3, 13}, {20, 20}, {0, 20}},
      {{0, 0}, {3, 13}, {0, 20}},
  };
  // Sums the coverage of all the triangles. Together they fill the 20 by 20 square around the
  // shared point (3,13), so a gap would leave 0 in a cell and an overlap would give 2 or more.
  std::vector<uint32_t> count(20 * 20, 0);
  for (const auto& tile : tiles) {
    std::vector<uint32_t> pixels(20 * 20, 0);
    platform::raster::Target t{pixels.data(), 20, 20, 20};
    const int32_t n = static_cast<int32_t>(tile.size());
    // Called directly instead of through polygon, whose outline would paint the shared edges twice
    // and hide what the fill does there.
    platform::raster::fill_polygons(t, tile.data(), &n, 1, false, 1);
    for (size_t i = 0; i < pixels.size(); ++i) count[i] += pixels[i];
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(count[y * 20 + x], 1u) << x << "," << y;
}

// Pixel (x, y) is inside when its centre is: the edges crossing the centre's row at or left of the
// centre, counted (alternate: odd; winding: their directions do not sum to zero).
bool centre_inside(const std::vector<std::vector<Punto>>& shapes, int x, int y, bool winding) {
  // Both tallies are kept in one pass, since the fill rules differ only in how the same crossings
  // are judged at the end.
  int crossings = 0, wind = 0;
  for (const auto& shape : shapes) {
    for (size_t i = 0; i < shape.size(); ++i) {
      const Punto a = shape[i], b = shape[(i + 1) % shape.size()];
      const int64_t yc2 = 2 * int64_t(y) + 1;  // twice the centre's y
      const int64_t lo = 2 * int64_t(std::min(a.y, b.y)), hi = 2 * int64_t(std::max(a.y, b.y));
      // Doubling keeps everything in whole numbers: yc2 is odd while lo and hi are even, so a
      // vertex never lies exactly on the sampled row. A horizontal edge has lo equal to hi and is
      // skipped here, which is why D below is never zero.
      if (!(lo <= yc2 && yc2 < hi)) continue;
      // The crossing's x, times 2 (b.y - a.y), compared with the centre's.
      const int64_t D = int64_t(b.y) - a.y;
      // Multiplying the crossing through by 2D avoids a division and its rounding. For the edge
      // (0,0) to (4,2) and row 0, D is 2 and X2D is 4, so the crossing is at x = 1. Pixel 0 has
      // C2D = 2 and lies left of it; pixel 1 has C2D = 6 and lies right of it.
      const int64_t X2D = 2 * int64_t(a.x) * D + (yc2 - 2 * int64_t(a.y)) * (int64_t(b.x) - a.x);
      const int64_t C2D = (2 * int64_t(x) + 1) * D;
      // Both sides carry the factor D, so for an upward edge, where D is negative, the comparison
      // must turn round. Equality counts as crossed, so a centre exactly on an edge belongs to the
      // shape on that edge's right.
      const bool left_or_at = D > 0 ? X2D <= C2D : X2D >= C2D;
      if (!left_or_at) continue;
      ++crossings;
      wind += D > 0 ? 1 : -1;
    }
  }
  return winding ? wind != 0 : crossings % 2 == 1;
}

TEST(Surface, PolygonFillsMatchPixelCentreSampling) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-6, 30), corners(3, 8), count(1, 4), small(0, 9);
  constexpr int kSize = 24;
  for (int round = 0; round < 600; ++round) {
    // One to four shapes: convex-looking, crossed and far-reaching ones, some of them apart.
    std::vector<std::vector<Punto>> shapes(count(rng));
    // Every third round puts the shapes in separate column bands. Shape s takes x from 6s to 6s +
    // 4, so neighbours never touch and a row can hold several distant spans. The other rounds let
    // the shapes overlap and run off the picture.
    const bool spread = round % 3 == 0;
    for (size_t s = 0; s < shapes.size(); ++s) {
      const int n = corners(rng);
      for (int i = 0; i < n; ++i) {
        if (spread)
          shapes[s].push_back({static_cast<int32_t>(s) * 6 + small(rng) % 5, small(rng) * 2});
        else
          shapes[s].push_back({coord(rng), coord(rng)});
      }
    }
    // fill_polygons takes one flat list of points and the number of corners in each shape, so the
    // nested shapes are joined in the same order that centre_inside walks them.
    std::vector<Punto> pts;
    std::vector<int32_t> counts;
    for (const auto& shape : shapes) {
      pts.insert(pts.end(), shape.begin(), shape.end());
      counts.push_back(static_cast<int32_t>(shape.size()));
    }
    // Both rules run on the same shapes, each into a cleared buffer, so no result of the first
    // pass can leak into the second.
    for (bool winding : {false, true}) {
      std::vector<uint32_t> pixels(kSize * kSize, 0);
      platform::raster::Target t{pixels.data(), kSize, kSize, kSize};
      platform::raster::fill_polygons(t, pts.data(), counts.data(),
                                      static_cast<int>(counts.size()), winding, 1);
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          ASSERT_EQ(pixels[y * kSize + x] == 1, centre_inside(shapes, x, y, winding))
              << "round " << round << " winding " << winding << " at " << x << "," << y;
    }
  }
}

// A line with both ends in the picture paints what the clipped walk paints: each line is drawn
// once in a picture holding it, and once in a picture of the same memory whose last column (or
// row) is the line's left-out end, so that this end lies outside and the line is clipped.
TEST(Surface, LinesInsideThePictureMatchTheClippedWalk) {
  constexpr int kSize = 64;
  std::mt19937 rng(44);
  std::uniform_int_distribution<int> coord(0, kSize - 1);
  // Counts the rounds really compared, since lines along an axis are skipped. The check at the end
  // makes sure that the skipping has not emptied the test.
  int provate = 0;
  for (int round = 0; round < 3000; ++round) {
    Punto a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 || dy == 0) continue;
    const bool orizzontale = std::abs(dx) >= std::abs(dy);
    // The reduced picture leaves out the far end's column or row: the end must be the far one.
    if ((orizzontale ? dx : dy) < 0) std::swap(a, b);
    const int limite = orizzontale ? b.x : b.y;
    std::vector<uint32_t> intera(kSize * kSize, 0), tagliata(kSize * kSize, 0);
    platform::raster::line({intera.data(), kSize, kSize, kSize}, a, b, 1);
    // The second field is the row stride and stays at kSize while the width or height shrinks, so
    // both buffers have the same layout and can be compared whole. For (2,3) to (10,5) the width
    // becomes 10: columns 0 to 9 remain and the end at column 10 is outside.
    platform::raster::line({tagliata.data(), kSize, orizzontale ? limite : kSize,
                            orizzontale ? kSize : limite},
                           a, b, 1);
    ASSERT_EQ(intera, tagliata) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    // And the reverse line covers the same pixels but for its own left-out end.
    std::vector<uint32_t> inversa(kSize * kSize, 0);
    platform::raster::line({inversa.data(), kSize, kSize, kSize}, b, a, 1);
    // The reverse run stops short of a and the forward run short of b. Adding each missing end
    // makes the two buffers comparable, and it must come after the comparison with the cut
    // picture, where b has to be absent.
    inversa[static_cast<size_t>(a.y * kSize + a.x)] = 1;
    intera[static_cast<size_t>(b.y * kSize + b.x)] = 1;
    ASSERT_EQ(intera, inversa) << a.x << "," << a.y << " to " << b.x << "," << b.y;
    ++provate;
  }
  EXPECT_GT(provate, 2000);
}

// A swept line paints what drawing the line at each of its shifts paints, also where the line or
// its copies run off the picture on any side.
TEST(Surface, SweptLineIsTheLineAtEveryShift) {
  constexpr int kSize = 40;
  std::mt19937 rng(4444);
  // Ends reach 15 pixels beyond the picture and shifts go either way by up to 9, so a copy can
  // enter or leave the picture part way through a sweep.
  std::uniform_int_distribution<int> coord(-15, kSize + 15), spost(-9, 9);
  for (int round = 0; round < 3000; ++round) {
    const Punto a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    const int k = spost(rng);
    std::vector<uint32_t> attesi(kSize * kSize, 0), ottenuti(kSize * kSize, 0);
    const platform::raster::Target ta{attesi.data(), kSize, kSize, kSize};
    // The reference counts both ends of the sweep: k = -2 draws shifts 0, -1 and -2, and k = 0
    // draws the line once.
    for (int j = 0; j <= std::abs(k); ++j) {
      const int d = k < 0 ? -j : j;
      platform::raster::line(ta, {a.x + d, a.y}, {b.x + d, b.y}, 1);
    }
    platform::raster::swept_line({ottenuti.data(), kSize, kSize, kSize}, a, b, k, 1);
    ASSERT_EQ(ottenuti, attesi) << a.x << "," << a.y << " to " << b.x << "," << b.y << " by " << k;
  }
  // A swept polyline: far ends and a long sweep, a plain segment, and the call logged with its
  // shifts.
  Surface s(50, 50);
  // Blackens the ground so that the white pen can be seen. It comes before recording starts, so
  // the log holds only the swept call.
  s.fill_rect(0, 0, 50, 50, 0);
  s.fore_color = kWhite;
  s.start_recording();
  // The first segment spans 4000000000 rows, more than a 32-bit difference can hold, so the
  // expected picture also depends on wider arithmetic inside.
  const Punto p[3] = {{10, -2000000000}, {10, 2000000000}, {40, 2000000000}};
  // One shift for each segment, hence one fewer than the points. The second segment has no sweep
  // and lies far below the surface.
  const int32_t spostamenti[2] = {-30, 0};
  s.swept_polyline(p, spostamenti, 3);
  const auto c = s.stop_recording();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].primitive, platform::Primitive::SweptPolyline);
  EXPECT_EQ(c[0].counts, (std::vector<int32_t>{-30, 0}));
  EXPECT_EQ(c[0].points.size(), 3u);
  // Columns 10 - 30 to 10, from the top row to the bottom one.
  for (int y : {0, 25, 49}) {
    EXPECT_EQ(s.get_pixel(0, y), kWhite);
    EXPECT_EQ(s.get_pixel(10, y), kWhite);
    EXPECT_NE(s.get_pixel(11, y), kWhite);
  }
}

TEST(Surface, FillModesDifferOnASelfOverlappingStar) {
  std::vector<Punto> star;
  for (int k = 0; k < 5; ++k) {
    // Turning by 144 degrees visits every second corner of a regular pentagon, starting at the top
    // at (50,10), so the five edges cross and enclose the middle twice.
    const double a = (-90.0 + 144.0 * k) * M_PI / 180.0;
    star.push_back({static_cast<int32_t>(std::lround(50 + 40 * std::cos(a))),
                    static_cast<int32_t>(std::lround(50 + 40 * std::sin(a)))});
  }
  Surface alt(100, 100), win(100, 100);
  pens(alt);
  pens(win);
  alt.fill_mode = platform::FillMode::Alternate;
  win.fill_mode = platform::FillMode::Winding;
  alt.polygon(star.data(), 5);
  win.polygon(star.data(), 5);
  // The middle is wound twice in the same direction: an even number of crossings leaves it empty
  // under the alternate rule, while the winding sum of 2 fills it. A tip such as (50,20) is
  // enclosed once and is filled either way.
  EXPECT_EQ(alt.get_pixel(50, 52), kWhite);
  EXPECT_EQ(win.get_pixel(50, 52), kBrush);
  // The points of the star are filled in both.
  EXPECT_EQ(alt.get_pixel(50, 20), kBrush);
  EXPECT_EQ(win.get_pixel(50, 20), kBrush);

  // A poly-polygon is one region: overlapping squares cancel under the alternate rule.
  const Punto two[8] = {{10, 10}, {30, 10}, {30, 30}, {10, 30},
                        {20, 20}, {40, 20}, {40, 40}, {20, 40}};
  const int32_t counts[2] = {4, 4};
  Surface pa(50, 50), pw(50, 50);
  pens(pa);
  pens(pw);
  pw.fill_mode = platform::FillMode::Winding;
  pa.poly_polygon(two, counts, 2);
  pw.poly_polygon(two, counts, 2);
  EXPECT_EQ(pa.get_pixel(25, 25), kWhite);
  EXPECT_EQ(pw.get_pixel(25, 25), kBrush);
  EXPECT_EQ(pa.get_pixel(15, 15), kBrush);
  EXPECT_EQ(pa.get_pixel(35, 35), kBrush);
  EXPECT_EQ(pa.get_pixel(30, 15), kPen);  // right edge of the first square, from its outline
}

// ---------------------------------------------------------------------------------------------
// Far coordinates

TEST(Surface, FarCoordinatesClipCorrectly) {
  Surface s(64, 48);
  pens(s);
  // The outline lies far off the surface on every side, so the whole picture must show the brush.
  // The corner differences exceed 32 bits.
  const Punto all[4] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
                        {INT32_MIN, INT32_MAX}};
  s.polygon(all, 4);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(s.get_pixel(x, y), kBrush) << x << "," << y;

  Surface l(64, 48);
  pens(l);
  const Punto row[2] = {{-100000, 5}, {3000000, 5}};
  // Slope one through the origin, so x equals y and the visible part is cut by the height of 48.
  // It crosses the horizontal line at (5,5), which the expected set holds once.
  const Punto diag[2] = {{-1000000, -1000000}, {INT32_MAX, INT32_MAX}};
  l.polyline(row, 2);
  l.polyline(diag, 2);
  std::set<std::pair<int, int>> expected;
  for (int x = 0; x < 64; ++x) expected.insert({x, 5});
  for (int i = 0; i < 48; ++i) expected.insert({i, i});
  EXPECT_EQ(painted(l), expected);

  // A steep line crossing the whole surface from far above to far below: one pixel a row, on the
  // exact line x = 10 + (y + 3000000) / 1000000 rounded.
  Surface v(64, 48);
  pens(v);
  // At y = 0 the exact x is 13, and at y = 47 it is 13.000047, which still rounds to 13. An error
  // in stepping from the distant start to the first visible row would show as a shifted column.
  const Punto steep[2] = {{10, -3000000}, {16, 3000000}};
  v.polyline(steep, 2);
  EXPECT_EQ(painted(v).size(), 48u);
  EXPECT_EQ(v.get_pixel(13, 0), kPen);
  EXPECT_EQ(v.get_pixel(13, 47), kPen);

  // A huge rectangle and ellipse clip to the surface.
  Surface r(20, 10);
  pens(r);
  // The left edge is off the surface, so the pen at (0,2) comes from the top edge alone, and the
  // row below it is already interior.
  r.rectangle(-100000, 2, 3000000, 3000000);
  EXPECT_EQ(r.get_pixel(0, 2), kPen);
  EXPECT_EQ(r.get_pixel(19, 3), kBrush);
  EXPECT_EQ(r.get_pixel(0, 1), kWhite);
  Surface e(20, 10);
  pens(e);
  e.ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(e.get_pixel(0, 0), kBrush);
  EXPECT_EQ(e.get_pixel(19, 9), kBrush);
}

TEST(Surface, ExtremeCoordinatesNeverCrashAnyPrimitive) {
  // The ends of the 32-bit range and their neighbours, where negating, subtracting or adding one
  // can overflow, together with ordinary values on and off the surface.
  const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -100000, -1, 0, 7, 3000000, INT32_MAX - 1,
                            INT32_MAX};
  Surface s(40, 30);
  Surface other(16, 16);
  pens(s);
  std::vector<Punto> pts;
  for (int32_t a : values)
    for (int32_t b : values) pts.push_back({a, b});
  // Nine values make 81 points and 6561 ordered pairs. Inside the inner loop there are no pixel
  // checks: those calls only have to return.
  for (size_t i = 0; i < pts.size(); ++i) {
    for (size_t j = 0; j < pts.size(); ++j) {
      const Punto seg[2] = {pts[i], pts[j]};
      s.polyline(seg, 2);
      s.rectangle(seg[0].x, seg[0].y, seg[1].x, seg[1].y);
      s.ellipse(seg[0].x, seg[0].y, seg[1].x, seg[1].y);
      s.fill_rect(seg[0].x, seg[0].y, seg[1].x, seg[1].y, kBrush);
      // The third corner is derived from i and j, which varies the triangles without a third
      // nested loop over the points.
      const Punto tri[3] = {pts[i], pts[j], pts[(i * 7 + j * 3) % pts.size()]};
      s.fill_mode = (i + j) % 2 ? platform::FillMode::Winding : platform::FillMode::Alternate;
      s.polygon(tri, 3);
      // The second run has a single point, so the poly-calls also meet a shape too short to draw.
      const int32_t counts[2] = {2, 1};
      s.poly_polyline(tri, counts, 2);
      s.poly_polygon(tri, counts, 2);
      s.bitblt(seg[0].x, seg[0].y, seg[1].x, seg[1].y, other, tri[2].x, tri[2].y,
               platform::RasterOp::MergePaint);
      s.bitblt(seg[0].x, seg[0].y, seg[1].x, seg[1].y, s, tri[2].x, tri[2].y);
      // The source size is taken from the coordinates too, so it can be zero, negative or
      // enormous, with a sign that differs from that of the destination size.
      s.stretch_blt(seg[0].x, seg[0].y, seg[1].x, seg[1].y, other, tri[2].x, tri[2].y, seg[1].y,
                    seg[0].x);
      s.stretch_blt(seg[0].x, seg[0].y, seg[1].x, seg[1].y, s, 0, 0, 40, 30,
                    platform::RasterOp::SrcAnd);
    }
    s.set_pixel(pts[i].x, pts[i].y, kPen);
    // The invalid colour must come back exactly for points outside the 40 by 30 surface, and never
    // for one inside.
    EXPECT_EQ(s.get_pixel(pts[i].x, pts[i].y) == platform::kInvalidColour,
              pts[i].x < 0 || pts[i].x >= 40 || pts[i].y < 0 || pts[i].y >= 30);
    // Pairs each point with the one mirrored in the list. It starts with a rectangle over the full
    // range and ends with its reverse, so inverted rectangles are covered.
    const platform::Rettangolo rect{pts[i].x, pts[i].y, pts[pts.size() - 1 - i].x,
                                    pts[pts.size() - 1 - i].y};
    s.draw_text("Km 12", rect,
                platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  }
  // Negative counts refuse the whole poly-call.
  const int32_t bad[2] = {3, -2};
  const Punto tri[3] = {{0, 0}, {30, 0}, {0, 20}};
  Surface n(40, 30);
  n.poly_polygon(tri, bad, 2);
  n.poly_polyline(tri, bad, 2);
  EXPECT_TRUE(painted(n).empty());
}

// ---------------------------------------------------------------------------------------------
// Copies

Colore pattern(int x, int y) { return platform::rgb(10 + x * 20, 10 + y * 20, 99); }

// Colours are unique to their position while 10 + 20 times the coordinate fits in a byte, that is
// up to 12. A misplaced pixel then shows up as a wrong colour, and the fixed blue keeps the
// pattern from ever being white.
void fill_pattern(Surface& s) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, pattern(x, y));
}

TEST(Surface, MaskThenSpriteKeepsThePictureWhereTheSpriteIsWhite) {
  Surface picture(8, 8), sprite(4, 4), mask(4, 4);
  fill_pattern(picture);
  // The sprite: a diagonal band of colour on white, one near-white pixel.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool ink = std::abs(x - y) <= 1;
      // The mask is black exactly where the sprite has colour. The sprite's red is 0 there, so ink
      // can never equal white, and the check below can recognise it by colour alone.
      sprite.set_pixel(x, y, ink ? platform::rgb(0, 120 + 30 * x, 40 * y) : kWhite);
      mask.set_pixel(x, y, ink ? 0x000000 : kWhite);
    }
  }
  // The picture is changed in place, so a copy is taken first to compare the pixels that must
  // survive.
  Surface before(8, 8);
  before.bitblt(0, 0, 8, 8, picture, 0, 0);
  // MergePaint gives destination OR NOT source: black mask pixels turn the picture white and white
  // ones leave it alone. The following AND then puts the sprite into the white hole and keeps the
  // picture where the sprite is white. In the opposite order the mask would wipe the sprite to
  // white.
  picture.bitblt(3, 2, 4, 4, mask, 0, 0, platform::RasterOp::MergePaint);
  picture.bitblt(3, 2, 4, 4, sprite, 0, 0, platform::RasterOp::SrcAnd);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 6;
      const bool ink = inside && sprite.get_pixel(x - 3, y - 2) != kWhite;
      EXPECT_EQ(picture.get_pixel(x, y), ink ? sprite.get_pixel(x - 3, y - 2)
                                             : before.get_pixel(x, y))
          << x << "," << y;
    }
  }
}

TEST(Surface, RasterOperationsCombineBitwise) {
  const Colore d0 = 0x00F0A05A, s0 = 0x0033CC0F;
  const std::pair<platform::RasterOp, Colore> cases[] = {
      {platform::RasterOp::SrcCopy, s0},
      {platform::RasterOp::SrcAnd, d0 & s0},
      {platform::RasterOp::SrcPaint, d0 | s0},
      {platform::RasterOp::MergePaint, (d0 | ~s0) & 0xFFFFFF},
  };
  for (const auto& [op, expected] : cases) {
    Surface d(2, 1), s(2, 1), dd(2, 1);
    d.set_pixel(0, 0, d0);
    dd.set_pixel(0, 0, d0);
    s.set_pixel(0, 0, s0);
    d.bitblt(0, 0, 1, 1, s, 0, 0, op);
    EXPECT_EQ(d.get_pixel(0, 0), expected) << static_cast<int>(op);
    dd.stretch_blt(0, 0, 2, 1, s, 0, 0, 1, 1, op);  // scaled path, same operation
    EXPECT_EQ(dd.get_pixel(0, 0), expected) << static_cast<int>(op);
  }
}

struct BlitCase {
  // Destination corner, size and source corner, in the order bitblt takes them around its source
  // surface.
  int32_t dx, dy, w, h, sx, sy;
};

TEST(Surface, BitBltClipsAtEveryEdge) {
  // Includes empty and negative sizes, source corners outside the source, and a huge width whose
  // visible part would read source columns near 100000, where there is nothing to copy.
  const BlitCase cases[] = {
      {-2, -2, 4, 4, 0, 0}, {4, 4, 4, 4, 0, 0}, {0, 0, 4, 4, -1, -1}, {1, 2, 5, 5, 2, 1},
      {-3, 1, 9, 2, 2, 0},  {5, 5, 9, 9, 0, 0}, {0, 0, 0, 3, 0, 0},   {0, 0, 3, -3, 0, 0},
      {6, 0, 2, 2, 0, 0},   {0, 0, 6, 6, 4, 4}, {2, 2, 3, 3, -5, 0},  {-100000, 0, 100002, 6, 0, 0},
  };
  Surface src(4, 4);
  fill_pattern(src);
  for (const BlitCase& c : cases) {
    Surface d(6, 6);
    d.bitblt(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        // Works back from a destination pixel to its source pixel. In the first case, dx = -2 and
        // sx = 0, so column 0 reads source column 2. A pixel is copied only when it lies in the
        // destination box and its source exists; otherwise it stays white.
        const int64_t u = int64_t(c.sx) + x - c.dx, v = int64_t(c.sy) + y - c.dy;
        const bool in_dest = x >= c.dx && x < int64_t(c.dx) + c.w && y >= c.dy &&
                             y < int64_t(c.dy) + c.h;
        const bool in_src = u >= 0 && u < 4 && v >= 0 && v < 4;
        const Colore want = in_dest && in_src ? pattern(static_cast<int>(u), static_cast<int>(v))
                                              : kWhite;
        EXPECT_EQ(d.get_pixel(x, y), want) << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    }
  }
}

TEST(Surface, OverlappingCopyWithinOneSurfaceReadsTheOldPicture) {
  // The copies go down and right, up and left, and along a single axis. A copy loop with one fixed
  // order would, for some of these, read pixels that it had already overwritten.
  const BlitCase cases[] = {{2, 1, 6, 6, 0, 0}, {0, 0, 6, 6, 3, 2}, {1, 0, 8, 3, 0, 0},
                            {0, 1, 3, 8, 0, 0}};
  for (const BlitCase& c : cases) {
    Surface s(10, 10), old(10, 10);
    fill_pattern(s);
    // The surface under test is both source and destination, so the expected values need an
    // untouched twin.
    fill_pattern(old);
    s.bitblt(c.dx, c.dy, c.w, c.h, s, c.sx, c.sy);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool in = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
        const Colore want =
            in ? old.get_pixel(c.sx + x - c.dx, c.sy + y - c.dy) : old.get_pixel(x, y);
        ASSERT_EQ(s.get_pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(Surface, StretchBltScalesByNearestPixelAndMirrors) {
  Surface src(2, 2);
  fill_pattern(src);
  Surface big(4, 4);
  big.stretch_blt(0, 0, 4, 4, src, 0, 0, 2, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.get_pixel(x, y), pattern(x / 2, y / 2));

  Surface mirrored(4, 1);
  // A negative width runs leftwards from x = 4 and covers columns 3 to 0, so source column 0 ends
  // on the right and column 1 on the left.
  mirrored.stretch_blt(4, 0, -4, 1, src, 0, 0, 2, 1);
  EXPECT_EQ(mirrored.get_pixel(0, 0), pattern(1, 0));
  EXPECT_EQ(mirrored.get_pixel(1, 0), pattern(1, 0));
  EXPECT_EQ(mirrored.get_pixel(2, 0), pattern(0, 0));
  EXPECT_EQ(mirrored.get_pixel(3, 0), pattern(0, 0));

  // Shrinking the whole of a surface onto itself.
  Surface s(8, 8);
  fill_pattern(s);
  // Halving samples at pixel centres: column 0 reads floor(0.5 * 8 / 4) = 1 and column 3 reads
  // floor(3.5 * 2) = 7. Source and target overlap, so the source must be read as it was before the
  // call, and pixels beyond 4 by 4 keep their old colour.
  s.stretch_blt(0, 0, 4, 4, s, 0, 0, 8, 8);
  EXPECT_EQ(s.get_pixel(0, 0), pattern(1, 1));
  EXPECT_EQ(s.get_pixel(3, 3), pattern(7, 7));
  EXPECT_EQ(s.get_pixel(5, 5), pattern(5, 5));
}

// ---------------------------------------------------------------------------------------------
// Device-independent bits

TEST(Surface, DibitsAreBottomUpRowsOfBgrx) {
  Surface s(3, 2);
  s.set_pixel(0, 0, platform::rgb(255, 0, 0));
  s.set_pixel(2, 1, platform::rgb(1, 2, 3));
  const std::vector<uint8_t> bits = s.get_dibits();
  ASSERT_EQ(bits.size(), 3u * 2u * 4u);
  // Row 0 of the buffer is the bottom row (y = 1): its third pixel is (1, 2, 3) as B G R X.
  EXPECT_EQ(std::vector<uint8_t>(bits.begin() + 8, bits.begin() + 12),
            (std::vector<uint8_t>{3, 2, 1, 0}));
  // Row 1 of the buffer is the top row: its first pixel is pure red.
  EXPECT_EQ(std::vector<uint8_t>(bits.begin() + 12, bits.begin() + 16),
            (std::vector<uint8_t>{0, 0, 255, 0}));
  EXPECT_EQ(bits[0], 255);  // white elsewhere

  std::vector<uint8_t> changed = bits;
  // Offset 4 is the second pixel of the first stored row, so writing here must change (1,1) and
  // not (1,0).
  changed[4 + 0] = 10;  // bottom row, middle pixel: B
  changed[4 + 1] = 20;  // G
  changed[4 + 2] = 30;  // R
  ASSERT_TRUE(s.set_dibits(changed));
  EXPECT_EQ(s.get_pixel(1, 1), platform::rgb(30, 20, 10));
  EXPECT_EQ(s.get_dibits(), changed);

  // One byte short of width times height times four. A wrong size is refused as a whole, so the
  // picture must not be partly updated.
  changed.pop_back();
  EXPECT_FALSE(s.set_dibits(changed));
  EXPECT_FALSE(s.set_dibits({}));
  EXPECT_EQ(s.get_pixel(1, 1), platform::rgb(30, 20, 10));
}

// ---------------------------------------------------------------------------------------------
// Text

struct Ink {
  // The limits start inverted, so the first matching pixel sets both. With a count of 0 they mean
  // nothing, so callers that need them check the count or would fail their own limits.
  int min_x = INT32_MAX, max_x = INT32_MIN, min_y = INT32_MAX, max_y = INT32_MIN;
  int count = 0;
};

// Matches the colour exactly, so blended edge pixels would not count as ink.
Ink ink_of(const Surface& s, Colore c) {
  Ink k;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.get_pixel(x, y) == c) {
        k.min_x = std::min(k.min_x, x), k.max_x = std::max(k.max_x, x);
        k.min_y = std::min(k.min_y, y), k.max_y = std::max(k.max_y, y);
        ++k.count;
      }
  return k;
}

TEST(Surface, DrawTextCentresOneLineBothWays) {
  struct Case {
    double size;
    bool bold;
    platform::Rettangolo r;
  };
  const Case cases[] = {
      {12, true, {20, 20, 120, 60}},
      {10, false, {0, 0, 40, 20}},
      {50, true, {10, 10, 190, 110}},
  };
  for (const Case& c : cases) {
    Surface s(200, 120);
    s.fore_color = platform::rgb(0, 0, 0);
    s.font_name = "arial";
    s.font_size = c.size;
    s.font_bold = c.bold;
    s.draw_text("88", c.r, 0x125);
    const Ink k = ink_of(s, 0x000000);
    ASSERT_GT(k.count, 0);
    // The right and bottom limits are excluded, so the middle of rows 20 to 59 is 39.5. The
    // tolerance leaves room for rounding and for the shape of the digits.
    EXPECT_NEAR((k.min_y + k.max_y) / 2.0, (c.r.top + c.r.bottom - 1) / 2.0, 1.5) << c.size;
    EXPECT_NEAR((k.min_x + k.max_x) / 2.0, (c.r.left + c.r.right - 1) / 2.0, 1.5) << c.size;
    // The glyphs are about as tall as the font's size in pixels at 96 dpi: digits are 0.7 em.
    EXPECT_NEAR(k.max_y - k.min_y + 1, 0.72 * c.size * 96 / 72, 3) << c.size;
  }
}

TEST(Surface, DrawTextIsNotClippedAndAlignsLeftAndBottom) {
  Surface s(120, 60);
  s.fore_color = platform::rgb(0, 0, 0);
  s.font_size = 12;
  s.font_bold = true;
  // The rectangle is only 4 pixels square, far smaller than the text, so ink beyond its sides
  // shows that it positions the text without cutting it.
  s.draw_text("WWWW", {58, 28, 62, 32}, 0x125);
  const Ink k = ink_of(s, 0x000000);
  EXPECT_LT(k.min_x, 50);
  EXPECT_GT(k.max_x, 70);
  EXPECT_LT(k.min_y, 28);
  EXPECT_GE(k.max_y, 32);

  Surface l(120, 60);
  l.fore_color = platform::rgb(0, 0, 0);
  l.draw_text("Km", {30, 10, 100, 50}, platform::DT_LEFT | platform::DT_VCENTER);
  const Ink kl = ink_of(l, 0x000000);
  // The ink may start slightly to the right of the rectangle's edge, because a glyph can have
  // blank space before its first stroke.
  EXPECT_GE(kl.min_x, 30);
  EXPECT_LE(kl.min_x, 33);

  Surface b(120, 60);
  b.fore_color = platform::rgb(0, 0, 0);
  b.draw_text("88", {30, 10, 100, 50}, platform::DT_CENTER | platform::DT_BOTTOM);
  const Ink kb = ink_of(b, 0x000000);
  // The digits sit on the baseline, the descent below them still inside the rectangle.
  EXPECT_LT(kb.max_y, 50);
  EXPECT_GE(kb.max_y, 44);
}

TEST(Surface, DrawTextSurvivesOddFontSizes) {
  // Zero, negative, tiny, huge and not-a-number sizes, then a normal fractional one. The loop
  // checks no pixels: the calls only have to return, also for an empty text and for one with a
  // line break.
  const double sizes[] = {0, -5, 0.2, 1e9, std::nan(""), 7.5};
  for (double size : sizes) {
    Surface s(60, 30);
    s.fore_color = 0;
    s.font_size = size;
    s.draw_text("Km 1", {0, 0, 60, 30}, 0x125);
    s.draw_text("", {0, 0, 60, 30}, 0x125);
    s.draw_text("riga\r\ndue", {0, 0, 60, 30}, 0x125);
  }
  // The smallest size still writes something.
  Surface s(60, 30);
  s.fore_color = 0;
  s.font_size = 0;
  s.draw_text("WWW", {0, 0, 60, 30}, 0x125);
  EXPECT_GT(ink_of(s, 0).count, 0);
}

TEST(Surface, ATextWrittenAgainSetsTheSamePixelsMovedAndCutAtTheEdges) {
  // Each text written once on a surface of its own is the reference; the same texts written on one
  // surface in another colour at other places, some running off the picture, set exactly the
  // references' pixels moved there, and nothing else.
  struct Case {
    const char* text;
    double size;
    bool bold;
    int dx, dy;
  };
  const Case cases[] = {
      {"Sant'Ilario", 12, true, 17, 5},   {"Km 12", 9, false, -9, 3},
      {"Sant'Ilario", 12, true, 140, -6}, {"88", 30, true, -40, 30},
      {"\xE0 riga", 10, false, 3, 48},
  };
  const Colore fondo = platform::rgb(10, 20, 30), rosso = platform::rgb(200, 0, 0),
               blu = platform::rgb(0, 90, 255);
  // Sets everything the glyph shapes depend on but not the pen, which the references and the
  // shared surface choose differently.
  auto prepara = [&](Surface& s, const Case& c) {
    s.back_color = fondo;
    s.clear();
    s.font_name = "arial";
    s.font_size = c.size;
    s.font_bold = c.bold;
  };
  Surface tutti(160, 70), attesa(160, 70);
  prepara(tutti, cases[0]);
  prepara(attesa, cases[0]);
  for (const Case& c : cases) {
    Surface prima(160, 70);
    prepara(prima, c);
    prima.fore_color = rosso;
    prima.draw_text(c.text, {20, 10, 140, 40}, 0x125);
    ASSERT_GT(ink_of(prima, rosso).count, 0) << c.text;
    // Builds the expectation by copying the reference ink to its new place in the other colour.
    // Targets off the surface are dropped by set_pixel, which gives the cut at the edges.
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 160; ++x)
        if (prima.get_pixel(x, y) == rosso) attesa.set_pixel(x + c.dx, y + c.dy, blu);
    tutti.font_size = c.size;
    tutti.font_bold = c.bold;
    tutti.fore_color = blu;
    // The rectangle moves by the same whole pixels as the reference ink, so its size and the
    // placement of the text within it stay equal.
    tutti.draw_text(c.text, {20 + c.dx, 10 + c.dy, 140 + c.dx, 40 + c.dy}, 0x125);
  }
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(tutti.get_pixel(x, y), attesa.get_pixel(x, y)) << x << "," << y;
}

TEST(Surface, DrawTextTakesWindows1252) {
  Surface a(80, 30), e(80, 30);
  a.fore_color = e.fore_color = 0x000000;
  a.draw_text("a", {0, 0, 80, 30}, 0x125);
  // A single byte above 0x7F, which would not be valid text on its own in UTF-8.
  e.draw_text("\xE0", {0, 0, 80, 30}, 0x125);  // a with a grave accent
  const Ink ka = ink_of(a, 0), ke = ink_of(e, 0);
  ASSERT_GT(ke.count, 0);
  EXPECT_LT(ke.min_y, ka.min_y);  // the accent rises above the plain letter
}

// ---------------------------------------------------------------------------------------------
// Recording, files, size, refresh

TEST(Surface, RecordingLogsEachCallWithItsPointsAndColours) {
  Surface s(20, 20);
  s.fore_color = 0x0000FF;
  s.fill_color = 0x00FF00;
  s.start_recording();
  EXPECT_TRUE(s.recording());
  const Punto quad[4] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  s.polygon(quad, 4);
  // State is changed between calls on purpose: an entry must hold the colours and fill flag in
  // force when its call was made, and the changes themselves add no entries.
  s.fill_solid = false;
  s.fore_color = 0x123456;
  const int32_t counts[2] = {2, 2};
  s.poly_polyline(quad, counts, 2);
  s.rectangle(9, 9, 3, 3);
  Surface other(4, 4);
  // The other surface is still white, and MergePaint with a white source leaves the destination as
  // it was, so this call is logged without disturbing the pixels checked at the end.
  s.bitblt(1, 2, 3, 4, other, 0, 1, platform::RasterOp::MergePaint);
  s.draw_text("07", {10, 10, 20, 20}, 0x125);
  s.set_pixel(2, 3, 0x00ABCDEF);
  const std::vector<platform::DrawCall> calls = s.stop_recording();
  EXPECT_FALSE(s.recording());
  s.set_pixel(0, 0, 0);  // not logged any more

  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].primitive, platform::Primitive::Polygon);
  ASSERT_EQ(calls[0].points.size(), 4u);
  EXPECT_EQ(calls[0].points[2].x, 5);
  EXPECT_EQ(calls[0].points[2].y, 5);
  EXPECT_EQ(calls[0].counts, std::vector<int32_t>{4});
  EXPECT_EQ(calls[0].pen, 0x0000FFu);
  EXPECT_EQ(calls[0].brush, 0x00FF00u);
  EXPECT_TRUE(calls[0].filled);

  // There is no separate kind for poly_polyline here: it is logged as Polyline, and its counts
  // tell how the points divide into runs.
  EXPECT_EQ(calls[1].primitive, platform::Primitive::Polyline);
  EXPECT_EQ(calls[1].counts, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(calls[1].points.size(), 4u);
  EXPECT_EQ(calls[1].pen, 0x123456u);
  EXPECT_FALSE(calls[1].filled);

  EXPECT_EQ(calls[2].primitive, platform::Primitive::Rectangle);  // corners as given, not normalised
  EXPECT_EQ(calls[2].points[0].x, 9);
  EXPECT_EQ(calls[2].points[1].y, 3);

  EXPECT_EQ(calls[3].primitive, platform::Primitive::BitBlt);
  EXPECT_EQ(calls[3].raster_op, platform::RasterOp::MergePaint);
  // A copy is logged as destination corner, size and source corner, so the second point holds a
  // width and a height.
  ASSERT_EQ(calls[3].points.size(), 3u);
  EXPECT_EQ(calls[3].points[1].x, 3);
  EXPECT_EQ(calls[3].points[1].y, 4);
  EXPECT_EQ(calls[3].points[2].y, 1);

  EXPECT_EQ(calls[4].primitive, platform::Primitive::DrawText);
  EXPECT_EQ(calls[4].text, "07");
  EXPECT_EQ(calls[4].format, 0x125u);

  EXPECT_EQ(calls[5].primitive, platform::Primitive::SetPixel);
  // A single pixel has no pen of its own, so the colour passed in is stored in that field.
  EXPECT_EQ(calls[5].pen, 0x00ABCDEFu);

  // The calls were still drawn.
  EXPECT_EQ(s.get_pixel(1, 3), 0x0000FFu);
  EXPECT_EQ(s.get_pixel(2, 2), 0x00FF00u);
  EXPECT_EQ(s.get_pixel(2, 3), 0x00ABCDEFu);
  // The rectangle's corners were given reversed, yet drawing normalises them to 3 to 8, so its
  // outline covers (3,3), which the polygon had filled earlier.
  EXPECT_EQ(s.get_pixel(3, 3), 0x123456u);
}

// A 24-bit BMP, rows bottom-up and padded to four bytes.
std::string bmp24(int w, int h, const std::vector<Colore>& top_down) {
  // Writes the low byte first, as BMP needs, whatever the byte order of the machine running the
  // test.
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Rounds the row up to a multiple of four bytes: three pixels take 9 bytes and are stored in 12,
  // with 3 bytes of padding added after the pixels.
  const int row = (w * 3 + 3) / 4 * 4;
  std::string f = "BM";
  // The two headers take 14 and 40 bytes, so the pixels start at 54. The 3 by 2 picture used below
  // makes a file of 54 + 24 = 78 bytes.
  le(f, 54 + row * h, 4);
  le(f, 0, 4);
  le(f, 54, 4);
  le(f, 40, 4);
  le(f, w, 4);
  le(f, h, 4);
  le(f, 1, 2);
  le(f, 24, 2);
  le(f, 0, 4);
  le(f, row * h, 4);
  le(f, 2835, 4);
  le(f, 2835, 4);
  le(f, 0, 4);
  le(f, 0, 4);
  // A positive height in the header means that the bottom row is stored first, so the top-down
  // input is walked backwards.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Colore c = top_down[y * w + x];
      f += static_cast<char>(platform::blue_of(c));
      f += static_cast<char>(platform::green_of(c));
      f += static_cast<char>(platform::red_of(c));
    }
    f.append(row - w * 3, '\0');
  }
  return f;
}

TEST(Surface, LoadBitmapTakesTheFilesSizeAndRefusesBadFiles) {
  halvico_test::TempFolder dir;
  const std::vector<Colore> px = {platform::rgb(255, 0, 0), platform::rgb(0, 255, 0),
                                  platform::rgb(0, 0, 255), platform::rgb(1, 2, 3),
                                  platform::rgb(9, 8, 7), platform::rgb(255, 255, 255)};
  dir.write("bmp/Pannello.bmp", bmp24(3, 2, px));
  dir.write("bmp/rotto.bmp", "BM this is not a picture");
  dir.write("bmp/vuoto.bmp", "");

  Surface s(10, 10);
  // The path uses backslashes and capitals unlike those of the file written above, so the lookup
  // must accept either separator and ignore case.
  ASSERT_TRUE(s.load_bitmap(dir.path() + "\\bmp\\PANNELLO.BMP"));
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(s.get_pixel(x, y), px[y * 3 + x]) << x << "," << y;

  // A damaged file, an empty one and one that does not exist. All are tried on the surface already
  // loaded, so a failed load must leave its size and pixels alone.
  for (const char* bad : {"\\bmp\\rotto.bmp", "\\bmp\\vuoto.bmp", "\\bmp\\mancante.bmp"}) {
    EXPECT_FALSE(s.load_bitmap(dir.path() + bad)) << bad;
    EXPECT_EQ(s.width(), 3);  // unchanged
    EXPECT_EQ(s.get_pixel(1, 0), px[1]);
  }

  // A saved PNG reads back the same.
  ASSERT_TRUE(s.save_png(dir.path() + "/copia.png"));
  Surface t;
  ASSERT_TRUE(t.load_bitmap(dir.path() + "/copia.png"));
  EXPECT_EQ(t.get_dibits(), s.get_dibits());
}

TEST(Surface, ResizeKeepsWhatFitsAndClearUsesTheBackColour) {
  Surface s(4, 3);
  s.set_pixel(1, 1, 0x112233);
  s.set_pixel(3, 2, 0x445566);
  s.back_color = 0x00AA00;
  // Grows to the right and shrinks at the bottom: row 2 is dropped together with the pixel set
  // there, and the new columns 4 and 5 take the back colour. Old pixels keep their white, as
  // setting the back colour repaints nothing.
  s.resize(6, 2);
  EXPECT_EQ(s.width(), 6);
  EXPECT_EQ(s.height(), 2);
  EXPECT_EQ(s.get_pixel(1, 1), 0x112233u);
  EXPECT_EQ(s.get_pixel(0, 0), kWhite);
  EXPECT_EQ(s.get_pixel(5, 0), 0x00AA00u);
  EXPECT_EQ(s.get_pixel(3, 2), platform::kInvalidColour);
  s.clear();
  EXPECT_EQ(painted(s, 0x00AA00).size(), 0u);
  // A zero width is allowed and leaves an empty surface on which reads, drawing and row access
  // must still be harmless.
  s.resize(0, 5);
  EXPECT_EQ(s.width(), 0);
  EXPECT_EQ(s.get_pixel(0, 0), platform::kInvalidColour);
  s.rectangle(0, 0, 5, 5);  // drawing on an empty surface does nothing
  EXPECT_TRUE(s.get_dibits().empty());
  EXPECT_EQ(s.scanline(0), nullptr);
}

TEST(Surface, PicturesKeepTheirContentInAGrowingArray) {
  // No space is reserved, so the array reallocates as it grows and its surfaces are moved or
  // copied. The differing widths and colours would reveal one that lost its pixels or shared them
  // with another.
  std::vector<Surface> pictures;
  for (int i = 0; i < 40; ++i) {
    pictures.emplace_back(3 + i, 2);
    pictures.back().set_pixel(1, 1, platform::rgb(i, 0, 0));
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(pictures[i].width(), 3 + i);
    EXPECT_EQ(pictures[i].get_pixel(1, 1), platform::rgb(i, 0, 0));
  }
}

TEST(Surface, RefreshCallsTheHandler) {
  Surface s(2, 2);
  // Without a handler the call must simply return, and it must not be kept for later: the count
  // below is 2, not 3.
  s.refresh();  // no handler yet
  int calls = 0;
  s.set_refresh_handler([&] { ++calls; });
  s.refresh();
  s.refresh();
  EXPECT_EQ(calls, 2);
  EXPECT_NE(s.native_image(), nullptr);
}

}  // namespace
