// What a surface records as drawn: every pixel a primitive changes lies in a marked tile, and a
// primitive marks only the tiles round the box it draws in.
#include "platform/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/temp_folder.h"

namespace {

using platform::Damage;
using platform::Punto;
using platform::Surface;

// The marked tiles as rows of characters, '#' marked.
std::vector<std::string> tiles(const Damage& d) {
  // Both divisions round up, so a partial tile at the right or bottom edge counts: with tiles of
  // 32 by 16 pixels, a 100 x 40 picture has 4 columns and 3 rows.
  const int columns = (d.width() + Damage::kTileWidth - 1) / Damage::kTileWidth;
  const int rows = (d.height() + Damage::kTileHeight - 1) / Damage::kTileHeight;
  std::vector<std::string> out(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
  for (int r = 0; r < rows; ++r)
    d.runs(r, [&](int from, int to) {
      // The end of a run is exclusive, so a run that reaches the last column ends at the column
      // count and the write stays inside the string.
      for (int c = from; c < to; ++c) out[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
    });
  return out;
}

// The pixel must lie inside the picture, since neither index is checked. The whole map is built
// anew at each call, so a loop over pixels does better to keep one result of tiles().
bool marked(const Damage& d, int x, int y) {
  return tiles(d)[static_cast<size_t>(y / Damage::kTileHeight)][static_cast<size_t>(x / Damage::kTileWidth)] == '#';
}

TEST(Damage, BoxesMarkTheTilesTheyTouchClippedToThePicture) {
  struct Caso {
    const char* what;
    int64_t x0, y0, x1, y1;
    std::vector<std::string> tiles;  // of a 100 x 40 picture: 4 x 3 tiles
  };
  // The limits in the last case are halved so that even x1 - x0 fits in an int64_t: (2^62 - 1) +
  // 2^62 is 2^63 - 1.
  const Caso casi[] = {
      {"one pixel", 0, 0, 1, 1, {"#...", "....", "...."}},
      {"across a corner", 31, 15, 33, 17, {"##..", "##..", "...."}},
      {"from far up and left", -50, -50, 5, 5, {"#...", "....", "...."}},
      {"the last partial tile", 99, 39, 500, 500, {"....", "....", "...#"}},
      {"beyond the right edge", 100, 0, 200, 10, {"....", "....", "...."}},
      {"no width", 10, 10, 10, 20, {"....", "....", "...."}},
      {"upside down", 10, 20, 20, 10, {"....", "....", "...."}},
      {"everything", INT64_MIN / 2, INT64_MIN / 2, INT64_MAX / 2, INT64_MAX / 2,
       {"####", "####", "####"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    Damage d;
    d.resize(100, 40);
    EXPECT_TRUE(d.empty());
    d.add(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(tiles(d), c.tiles);
    // Both flags are checked against the expected map, so a box that misses the picture must leave
    // the damage empty, and here only the box over everything makes it full.
    EXPECT_EQ(d.empty(), c.tiles == std::vector<std::string>({"....", "....", "...."}));
    EXPECT_EQ(d.full(), c.tiles == std::vector<std::string>({"####", "####", "####"}));
    d.clear();
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.full());
    EXPECT_EQ(tiles(d), std::vector<std::string>({"....", "....", "...."}));
  }
}

TEST(Damage, RunsGoOnAcrossWordsAndSeparateWhereTilesAreNot) {
  // 5000 pixels across: 157 tiles, three words of 64 a row.
  Damage d;
  d.resize(5000, 16);
  // The end pixel is exclusive: 2040 / 32 gives tile 63 and the last pixel, 2089, gives tile 65,
  // hence the run {63, 66}.
  d.add(2040, 0, 2090, 1);  // tiles 63 to 65: one run across the first two words
  d.add(4095, 0, 4097, 1);  // tiles 127 and 128, across the next
  d.add(4992, 0, 5000, 1);  // the last tile
  // Added last though it lies furthest left: the runs must come out from left to right whatever
  // the order of the boxes.
  d.add(0, 0, 1, 1);
  std::vector<std::pair<int, int>> runs;
  d.runs(0, [&](int from, int to) { runs.emplace_back(from, to); });
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 1}, {63, 66}, {127, 129}, {156, 157}}));
  EXPECT_FALSE(d.full());
  d.add_all();
  EXPECT_TRUE(d.full());
  runs.clear();
  d.runs(0, [&](int from, int to) { runs.emplace_back(from, to); });
  // The run ends at 157, the tiles the picture has, and not at 192, the bits in three words.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 157}}));
}

TEST(Damage, ThreeQuartersOfTheRowsDrawnAcrossTheWholeWidthMakeThePictureFull) {
  Damage d;
  d.resize(100, 200);  // full at 150 rows drawn across
  d.add(-5, 0, 200, 1);  // one row across, from outside to outside
  // The halves overlap in columns 40 to 59 and cover the width between them, but a row counts only
  // when a single box spans it, so the count stays at the one row above.
  d.add(0, 1, 60, 200);  // the rest in two halves: every tile marked, no row drawn across
  d.add(40, 1, 100, 200);
  EXPECT_FALSE(d.full());
  // Rows across in pieces of three, over the boundary of 64 rows, and some of them twice.
  for (int y = 1; y < 148; y += 3) d.add(0, y, 100, y + 3);
  // Rows 60 to 99 were counted in the loop and must not count again; counted twice, these 40 would
  // take 148 well past 150.
  d.add(0, 60, 100, 100);
  EXPECT_FALSE(d.full());  // 148 rows
  d.add(0, 148, 100, 149);
  EXPECT_FALSE(d.full());
  d.add(0, 149, 100, 150);
  EXPECT_TRUE(d.full());

  // Full: every tile counts as drawn, those never drawn on too.
  d.clear();
  EXPECT_FALSE(d.full());
  // 70 rows here and 79 in the next box make 149, one short of full.
  d.add(0, 0, 100, 70);
  d.add(0, 100, 100, 179);
  EXPECT_FALSE(d.full());  // the rows counted before the clear count no longer
  // Tile row 5 holds pixel rows 80 to 95, in the gap between the two boxes. Once row 70 makes the
  // picture full, this row too must read as marked.
  EXPECT_EQ(tiles(d)[5], "....");
  d.add(0, 70, 100, 71);
  EXPECT_TRUE(d.full());
  for (const std::string& row : tiles(d)) EXPECT_EQ(row, "####");
  d.add(3, 3, 4, 4);
  EXPECT_TRUE(d.full());
}

// A surface with a picture of noise, its damage forgotten.
void noise(Surface& s, std::mt19937& rng) {
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, rng() & 0xFFFFFF);
  // Setting the pixels marked their tiles; without this the marks of the noise would hide any that
  // a primitive fails to make.
  s.damage().clear();
}

// The copy is row by row, so pixel (x, y) is at y * width + x, the index changes_are_marked uses.
// It compares only if the surface keeps its size in between.
std::vector<platform::Colore> pixels(const Surface& s) {
  std::vector<platform::Colore> out;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) out.push_back(s.get_pixel(x, y));
  return out;
}

// Every pixel that differs from `before` lies in a marked tile.
void changes_are_marked(Surface& s, const std::vector<platform::Colore>& before) {
  // One map serves the whole scan, as reading pixels adds no marks.
  const std::vector<std::string> t = tiles(s.damage());
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.get_pixel(x, y) != before[static_cast<size_t>(y * s.width() + x)]) {
        // A failed ASSERT leaves only this function, so one unmarked pixel is reported for a round
        // and the caller goes on to the next.
        ASSERT_EQ(t[static_cast<size_t>(y / Damage::kTileHeight)][static_cast<size_t>(x / Damage::kTileWidth)], '#')
            << "pixel " << x << "," << y << " changed unmarked";
      }
}

TEST(Damage, EveryPixelAPrimitiveChangesIsMarked) {
  // The fixed seed repeats the same drawings from run to run, so a round that fails can be reached
  // again.
  std::mt19937 rng(7);
  Surface s(150, 70);
  Surface other(40, 30);
  noise(other, rng);
  // Both ends are included: coord(-12, 12) takes a remainder from 0 to 24 and shifts it down by
  // 12.
  auto coord = [&](int lo, int hi) { return static_cast<int32_t>(lo + static_cast<int>(rng() % (hi - lo + 1))); };
  // Points fall up to 60 pixels beyond the sides and 40 beyond top and bottom, so shapes are often
  // clipped or wholly outside.
  auto point = [&] { return Punto{coord(-60, 210), coord(-40, 110)}; };
  for (int round = 0; round < 600; ++round) {
    noise(s, rng);
    s.fore_color = rng() & 0xFFFFFF;
    s.fill_color = rng() & 0xFFFFFF;
    s.fill_solid = rng() % 3 != 0;
    s.fill_mode = rng() % 2 ? platform::FillMode::Winding : platform::FillMode::Alternate;
    s.font_size = 6 + rng() % 20;
    std::vector<Punto> pts(static_cast<size_t>(2 + rng() % 7));
    for (Punto& p : pts) p = point();
    const int n = static_cast<int>(pts.size());
    // The points are shared between two shapes: 7 give 3 and 4, while 2 give 1 and 1, so shapes of
    // a single point occur too.
    const int32_t counts[2] = {n / 2, n - n / 2};
    std::vector<int32_t> shifts(pts.size());
    for (int32_t& k : shifts) k = coord(-12, 12);
    const Punto a = point(), b = point(), c = point();
    // Taken after the noise and before the drawing, so that any difference found later is the
    // primitive's own.
    const std::vector<platform::Colore> before = pixels(s);
    const int kind = round % 14;
    switch (kind) {
      case 0: s.polygon(pts.data(), n); break;
      case 1: s.poly_polygon(pts.data(), counts, 2); break;
      case 2: s.polyline(pts.data(), n); break;
      case 3: s.poly_polyline(pts.data(), counts, 2); break;
      case 4: s.swept_polyline(pts.data(), shifts.data(), n); break;
      case 5: s.rectangle(a.x, a.y, b.x, b.y); break;
      case 6: s.ellipse(a.x, a.y, b.x, b.y); break;
      case 7: s.set_pixel(coord(-2, 152), coord(-2, 72), rng() & 0xFFFFFF); break;
      case 8: s.fill_rect(a.x, a.y, b.x, b.y, rng() & 0xFFFFFF); break;
      case 9:
        // Width and height are differences of random points, so they may be zero or negative, and
        // the source corner, from -15 to 52 across, may lie outside the 40 x 30 source.
        s.bitblt(a.x, a.y, b.x - a.x, b.y - a.y, other, c.x / 4, c.y / 4,
                 static_cast<platform::RasterOp>(rng() % 4));
        break;
      // The surface is copied onto itself, so source and destination may overlap.
      case 10: s.bitblt(a.x, a.y, coord(1, 90), coord(1, 60), s, c.x, c.y); break;
      case 11:
        s.stretch_blt(a.x, a.y, b.x - a.x, b.y - a.y, rng() % 2 ? other : s, c.x / 4, c.y / 4,
                      coord(-50, 50), coord(-40, 40), static_cast<platform::RasterOp>(rng() % 4));
        break;
      case 12: {
        const platform::Rettangolo r{a.x, a.y, b.x, b.y};
        const unsigned formats[] = {platform::DT_LEFT, platform::DT_CENTER | platform::DT_VCENTER,
                                    platform::DT_RIGHT | platform::DT_BOTTOM};
        // This kind comes at rounds 12, 26, 40 and so on, whose remainders by 4 alternate between
        // 0 and 2, so the two texts take turns.
        s.draw_text(round % 4 ? "Km 12" : "Bivio g", r, formats[rng() % 3]);
        break;
      }
      case 13: {
        const int y = coord(0, 69);
        // The writes below go through a bare pointer that the surface can't watch, so the marks
        // must be made when the row is handed out.
        uint32_t* row = s.scanline(y);
        for (int x = coord(0, 149); x < 150; x += 7) row[x] = 0xFF000000u | (rng() & 0xFFFFFF);
        break;
      }
    }
    SCOPED_TRACE("round " + std::to_string(round) + " kind " + std::to_string(kind));
    changes_are_marked(s, before);
  }
}

TEST(Damage, APrimitiveMarksOnlyTheTilesRoundWhatItDraws) {
  struct Caso {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the second surface
    // is the source for the cases that copy.
    void (*draw)(Surface&, const Surface&);
    std::vector<std::string> tiles;  // of a 160 x 64 picture: 5 x 4 tiles
  };
  const Caso casi[] = {
      {"a needle", [](Surface& s, const Surface&) {
         const Punto p[2] = {{40, 20}, {70, 28}};
         s.polyline(p, 2);
       }, {".....", ".##..", ".....", "....."}},
      {"two shapes far apart",
       [](Surface& s, const Surface&) {
         // The triangles lie in opposite corners: one box round both would mark all 20 tiles, so
         // each shape must be marked by its own box.
         const Punto p[6] = {{2, 2}, {10, 2}, {6, 8}, {140, 50}, {150, 50}, {145, 60}};
         const int32_t counts[2] = {3, 3};
         s.poly_polygon(p, counts, 2);
       },
       {"#....", ".....", ".....", "....#"}},
      {"a line swept right",
       [](Surface& s, const Surface&) {
         const Punto p[2] = {{10, 40}, {20, 40}};
         // The sweep carries the line's right end from x = 20 to 50, past the tile edge at 32, so
         // the second tile must be marked as well.
         const int32_t k[1] = {30};
         s.swept_polyline(p, k, 2);
       },
       {".....", ".....", "##...", "....."}},
      {"a pixel", [](Surface& s, const Surface&) { s.set_pixel(100, 63, 0); },
       {".....", ".....", ".....", "...#."}},
      {"a copy half outside",
       [](Surface& s, const Surface& o) { s.bitblt(150, -5, 40, 30, o, 0, 0); },
       {"....#", "....#", ".....", "....."}},
      {"a stretched copy",
       [](Surface& s, const Surface& o) { s.stretch_blt(70, 34, -10, 10, o, 0, 0, 20, 20); },
       {".....", ".....", ".##..", "....."}},
      {"a filled box", [](Surface& s, const Surface&) { s.fill_rect(64, 16, 96, 32, 0); },
       {".....", "..#..", ".....", "....."}},
  };
  Surface other(40, 30);
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.what);
    Surface s(160, 64);
    // A new surface starts with every tile marked, which would hide what the primitive itself
    // marks.
    s.damage().clear();
    c.draw(s, other);
    EXPECT_EQ(tiles(s.damage()), c.tiles);
  }
}

TEST(Damage, WholePictureChangesMarkEverythingAndReadingMarksNothing) {
  const std::vector<std::string> all = {"###", "###"};
  const std::vector<std::string> none = {"...", "..."};
  Surface s(70, 20);
  EXPECT_EQ(tiles(s.damage()), all);  // new
  s.damage().clear();
  // The const reference picks the scanline overload that only reads; the same call on `s` itself
  // counts as writing.
  const Surface& view = s;
  EXPECT_NE(view.scanline(5), nullptr);
  EXPECT_EQ(s.get_pixel(3, 3), 0xFFFFFFu);
  (void)s.get_dibits();
  EXPECT_EQ(tiles(s.damage()), none);
  // Row 17 lies in tile row 1 (17 / 16), which is marked over its whole width since the caller may
  // write anywhere along the row.
  EXPECT_NE(s.scanline(17), nullptr);  // taken for writing
  EXPECT_EQ(tiles(s.damage()), (std::vector<std::string>{"...", "###"}));

  s.damage().clear();
  // This clears the picture and so marks it all, unlike damage().clear(), which forgets the marks.
  s.clear();
  EXPECT_EQ(tiles(s.damage()), all);
  s.damage().clear();
  // Putting back the same bytes still marks everything: the pixels are not compared.
  EXPECT_TRUE(s.set_dibits(s.get_dibits()));
  EXPECT_EQ(tiles(s.damage()), all);
  s.damage().clear();
  // Three bytes are refused, and a refused load must leave no marks.
  EXPECT_FALSE(s.set_dibits({1, 2, 3}));
  EXPECT_EQ(tiles(s.damage()), none);
  s.resize(100, 20);
  EXPECT_EQ(tiles(s.damage()), (std::vector<std::string>{"####", "####"}));
  s.damage().clear();
  s.resize(100, 20);  // the same size: nothing new
  EXPECT_EQ(tiles(s.damage()), (std::vector<std::string>{"....", "...."}));

  // Another picture moved into its place, or loaded from a file.
  Surface moved(40, 40);
  s = std::move(moved);
  EXPECT_EQ(tiles(s.damage()), (std::vector<std::string>{"##", "##", "##"}));
  s.damage().clear();
  halvico_test::TempFolder folder;
  const std::string file = folder.path() + "/picture.png";
  // At 33 x 17 the picture is one pixel over a tile each way, so its last pixel, (32, 16), has a
  // tile of its own.
  ASSERT_TRUE(Surface(33, 17).save_png(file));
  ASSERT_TRUE(s.load_bitmap(file));
  EXPECT_EQ(tiles(s.damage()), (std::vector<std::string>{"##", "##"}));
  EXPECT_TRUE(marked(s.damage(), 32, 16));
}

}  // namespace
