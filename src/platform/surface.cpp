/*
 * Draws shapes, copies and text into a 32-bit QImage held by a hidden Impl, and loads and saves
 * that picture. A drawing call is logged first when recording is on, then adds the area it touches
 * to the damage, then sets pixels through the raster functions or directly through Impl::pixels.
 * Text goes through a cache of fonts, layouts and pixel runs, with QPainter as the fallback.
 * Impl::pixels points into the image's own memory, so the picture may be replaced only through
 * Impl::set_image().
 */
#include "platform/surface.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/damage.h"
#include "platform/files.h"
#include "platform/raster.h"
#include "platform/text.h"
#include "platform/qt/fonts.h"
#include "platform/qt/native.h"

namespace platform {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// 0x00BBGGRR to the image's 0xFFRRGGBB and back.
inline uint32_t to_pixel(Colore c) {
  // Red sits in the low byte of a Colore and in the third byte of a pixel: 0x000000FF becomes
  // 0xFFFF0000. The top byte is set because the raster operations and glyphs_of() work on whole
  // 32-bit values.
  return kOpaque | (uint32_t(red_of(c)) << 16) | (uint32_t(green_of(c)) << 8) |
         uint32_t(blue_of(c));
}
inline Colore from_pixel(uint32_t p) {
  return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

// A logged call with the drawing state at the call.
DrawCall logged(Primitive primitive, const Surface& s, std::vector<Punto> points = {}) {
  DrawCall c;
  c.primitive = primitive;
  c.points = std::move(points);
  c.pen = s.fore_color;
  c.brush = s.fill_color;
  c.filled = s.fill_solid;
  return c;
}

// One row of a copy under a raster operation.
inline void combine_row(uint32_t* d, const uint32_t* s, int64_t n, RasterOp op) {
  // The operations work on all three colour bytes at once. Under SrcAnd a white source pixel keeps
  // the destination and a black one blackens it; under SrcPaint it is black that keeps it.
  switch (op) {
    case RasterOp::SrcCopy:
      std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
      break;
    case RasterOp::SrcAnd:
      for (int64_t i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | kOpaque;
      break;
    case RasterOp::SrcPaint:
      for (int64_t i = 0; i < n; ++i) d[i] = d[i] | s[i] | kOpaque;
      break;
    case RasterOp::MergePaint:
      // The inverted source is merged in: white becomes zero and leaves the destination, black
      // becomes white. The inversion also clears the source's top byte, which kOpaque puts back.
      for (int64_t i = 0; i < n; ++i) d[i] = d[i] | ~s[i] | kOpaque;
      break;
  }
}

// The single-pixel form of combine_row(), for stretched copies where some pixels are skipped. The
// two must give the same result for each operation, since stretch_blt() hands copies of equal size
// to bitblt().
inline uint32_t combine(uint32_t d, uint32_t s, RasterOp op) {
  switch (op) {
    case RasterOp::SrcCopy: return s | kOpaque;
    case RasterOp::SrcAnd: return (d & s) | kOpaque;
    case RasterOp::SrcPaint: return d | s | kOpaque;
    case RasterOp::MergePaint: return d | ~s | kOpaque;
  }
  return d;
}

// The box of the points p[0..n) as drawn: from the smallest coordinates to the largest included,
// widened by `left` and `right` pixels along x.
void mark_points(Damage& damage, const Punto* p, int64_t n, int64_t left = 0, int64_t right = 0) {
  if (p == nullptr || n <= 0 || damage.full()) return;
  int32_t x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int64_t i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  // Damage boxes exclude their right and bottom edges, hence the + 1: points (2,3) and (5,3) mark
  // x 2 to 6 and y 3 to 4. The sums are made in 64 bits so that coordinates at the int32 limits do
  // not overflow.
  damage.add(int64_t(x0) - left, y0, int64_t(x1) + 1 + right, int64_t(y1) + 1);
}

// Each shape of a poly-call marked by its own box (shapes of a poly-call are often far apart).
void mark_shapes(Damage& damage, const Punto* pts, const int32_t* counts, int shapes) {
  // Expects counts without negative values; the callers make sure of that with total_points().
  // Marking stops once the damage covers everything, as further boxes add nothing.
  int64_t offset = 0;
  for (int s = 0; s < shapes && !damage.full(); ++s) {
    mark_points(damage, pts + offset, counts[s]);
    offset += counts[s];
  }
}

// The source pixel index for each destination pixel of a stretched copy: the destination pixel's
// centre mapped into the source span, or -1 where that falls outside the source.
__extension__ using Wide = __int128;

int64_t floor_div_signed(Wide n, Wide d) {
  // C++ division rounds towards zero, so -1 / 4 gives 0; the correction makes it -1. Without it,
  // pixels just before the source's origin would fold onto its first pixel, and mirrored copies
  // would be off by one.
  Wide q = n / d;
  if (n % d != 0 && ((n < 0) != (d < 0))) --q;
  return static_cast<int64_t>(q);
}

void source_map(int64_t d0, int64_t dsize, int64_t s0, int64_t ssize, int64_t lo, int64_t hi,
                int64_t limit, std::vector<int>& out) {
  out.clear();
  for (int64_t X = lo; X < hi; ++X) {
    // Doubling both sides keeps the half pixel of the centre in integers. Two source pixels over
    // four destination pixels give 0, 0, 1, 1. With s0 = 2 and ssize = -2 the same span is
    // mirrored: 1, 1, 0, 0.
    const int64_t s = s0 + floor_div_signed((Wide(2) * (X - d0) + 1) * ssize, Wide(2) * dsize);
    out.push_back(s >= 0 && s < limit ? static_cast<int>(s) : -1);
  }
}

}  // namespace

QString font_family(const std::string& name) {
  const std::string lower = to_lower(name);
  // The Liberation families have the same character widths as these two, so texts keep their
  // extent. Other names go to Qt as they are, and its own font matching applies.
  if (lower == "arial") return QStringLiteral("Liberation Sans");
  if (lower == "courier new") return QStringLiteral("Liberation Mono");
  return QString::fromUtf8(ansi_to_utf8(name));
}

// Everything behind a Surface. Moving a surface hands over this block by pointer, so the image,
// the cached fonts and the pointers among them keep their addresses.
struct Surface::Impl {
  // The picture, and where its pixels lie. The image is never shared (nothing keeps a copy of it),
  // so its memory stays where it is until the image is replaced, which only set_image() does: the
  // primitives, a few thousand a frame, find the pixels here instead of asking the image.
  QImage img;
  // Valid until the next set_image(), which rebuilds it.
  raster::Target pixels;
  Damage damage;
  bool recording = false;
  std::vector<DrawCall> calls;
  std::function<void()> refresh;

  // The fonts of the last texts, each with its laid-out texts: a frame writes in a few fonts (the
  // boards' sizes go with their distance), and the same labels come back frame after frame.
  struct Font {
    std::string name;
    int pixels = 0;
    bool bold = false;
    QFont font;
    int ascent = 0, descent = 0;
    std::unique_ptr<QFontMetrics> metrics;
    std::unordered_map<std::string, QStaticText> texts;
    // The pixels each laid-out text sets, as runs of rows from its drawing point, so that a text
    // written again is filled in without a painter. Texts whose drawing blends anything (or
    // reaches the edge of the trial picture) keep the painter.
    struct Glyphs {
      bool runs_only = false;
      struct Run {
        // Columns x0 up to but not including x1 of row y, counted from the drawing point; they are
        // negative where a glyph reaches left of it or above it.
        int32_t y, x0, x1;
      };
      std::vector<Run> runs;
      int32_t left = 0, top = 0, right = 0, bottom = 0;  // the box round the runs
    };
    std::unordered_map<std::string, Glyphs> glyphs;
  };
  static constexpr size_t kFonts = 16;
  std::vector<std::unique_ptr<Font>> fonts;  // the oldest first
  // Points into `fonts`, whose elements are held by pointer, so it survives growth of the vector.
  // laid_out() and glyphs_of() work on this font, so font_for() has to be called before them.
  Font* font = nullptr;                      // the font of the last text

  // A text laid out in the current font.
  const QStaticText& laid_out(const std::string& ansi) {
    auto it = font->texts.find(ansi);
    if (it != font->texts.end()) return it->second;
    // Both maps are emptied together, so the pixel runs never outlast their layouts and the count
    // of texts bounds both. References returned earlier die here.
    if (font->texts.size() >= 1024) {
      font->texts.clear();
      font->glyphs.clear();
    }
    QString text = QString::fromUtf8(ansi_to_utf8(ansi));
    // A static text would break its lines at these characters; as blanks they keep the text on one
    // line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStaticText st(text);
    // Otherwise a text containing something like "<b>" could be taken for markup.
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), font->font);
    return font->texts.emplace(ansi, std::move(st)).first->second;
  }

  // The pixels the text `ansi` (laid out as `text` in the current font) sets when drawn at the
  // origin: drawn once white on black in a picture with room all round, then read back.
  const Font::Glyphs& glyphs_of(const std::string& ansi, const QStaticText& text, int64_t tw,
                                int64_t th) {
    auto it = font->glyphs.find(ansi);
    if (it != font->glyphs.end()) return it->second;
    Font::Glyphs g;
    // Room on each side for glyphs that reach outside their nominal box, plus two pixels, so that
    // a text that fits leaves the border black.
    const int64_t margin = th + 2;
    const int64_t w = tw + 2 * margin, h = th + 2 * margin;
    // Very large texts are not tried out; they keep runs_only false and go to the painter.
    if (w > 0 && h > 0 && w <= 8192 && h <= 8192) {
      QImage trial(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
      if (!trial.isNull()) {
        constexpr uint32_t nero = 0xFF000000u, bianco = 0xFFFFFFFFu;
        trial.fill(nero);
        {
          QPainter painter(&trial);
          painter.setRenderHint(QPainter::TextAntialiasing, false);
          painter.setFont(font->font);
          painter.setPen(QColor::fromRgb(255, 255, 255));
          painter.drawStaticText(QPoint(static_cast<int>(margin), static_cast<int>(margin)), text);
        }
        g.runs_only = true;
        for (int64_t y = 0; y < h && g.runs_only; ++y) {
          const uint32_t* row = reinterpret_cast<const uint32_t*>(trial.constScanLine(int(y)));
          for (int64_t x = 0; x < w; ++x) {
            if (row[x] == nero) continue;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // A colour other than the two plain ones means blending, which a solid fill cannot
            // repeat for another pen. A pixel on the border means that the text may go on outside
            // the trial picture.
            if (row[x] != bianco || edge) {
              g.runs_only = false;
              break;
            }
            // Extends the last run when this pixel follows it on the same row: pixels 3, 4 and 5
            // become one run from 3 to 6.
            if (!g.runs.empty() && g.runs.back().y == y - margin && g.runs.back().x1 == x - margin)
              ++g.runs.back().x1;
            else
              g.runs.push_back({static_cast<int32_t>(y - margin), static_cast<int32_t>(x - margin),
                                static_cast<int32_t>(x - margin + 1)});
          }
        }
        // A refused text may have left runs from the rows before the refusal; they are dropped so
        // that no half text remains.
        if (!g.runs_only) g.runs.clear();
        for (size_t i = 0; i < g.runs.size(); ++i) {
          const Font::Glyphs::Run& run = g.runs[i];
          g.left = i == 0 ? run.x0 : std::min(g.left, run.x0);
          g.right = i == 0 ? run.x1 : std::max(g.right, run.x1);
          g.top = i == 0 ? run.y : std::min(g.top, run.y);
          g.bottom = i == 0 ? run.y + 1 : std::max(g.bottom, run.y + 1);
        }
      }
    }
    // The result is kept even when the painter is needed, so the trial is not repeated for each
    // drawing of the same text.
    return font->glyphs.emplace(ansi, std::move(g)).first->second;
  }

  // Makes the wanted font the current one and returns it, from the cache when possible. 12 points
  // become 16 pixels and 8.25 points become 11; the name is compared exactly, capitals included.
  const Font& font_for(const std::string& name, double points, bool bold) {
    // Sizes are points on a 96-dpi screen, as the system's fonts were.
    double px = points * 96.0 / 72.0;
    if (!(px >= 1.0)) px = 1.0;  // also for a size that is not a number
    if (px > 4096.0) px = 4096.0;
    const int pixels = std::max(1, static_cast<int>(px + 0.5));
    auto same = [&](const Font& f) { return f.name == name && f.pixels == pixels && f.bold == bold; };
    if (font != nullptr && same(*font)) return *font;
    for (const auto& f : fonts) {
      if (same(*f)) {
        font = f.get();
        return *font;
      }
    }
    // The font made first goes, however recently it was used. `font` may point to it, which does
    // no harm because it is set to the new font before anything reads it.
    if (fonts.size() >= kFonts) fonts.erase(fonts.begin());
    auto f = std::make_unique<Font>();
    f->name = name;
    f->pixels = pixels;
    f->bold = bold;
    f->font = QFont(font_family(name));
    f->font.setPixelSize(pixels);
    f->font.setBold(bold);
    // Without smoothing the glyphs come out in plain pixels, which is what lets glyphs_of() turn
    // them into runs.
    f->font.setStyleStrategy(QFont::NoAntialias);
    f->metrics = std::make_unique<QFontMetrics>(f->font);
    f->ascent = f->metrics->ascent();
    f->descent = f->metrics->descent();
    font = f.get();
    fonts.push_back(std::move(f));
    return *font;
  }

  void set_image(QImage next) {
    img = std::move(next);
    // Cleared before the null check, so that no pointer into the old picture's memory remains when
    // the new one is null.
    pixels = raster::Target();
    if (img.isNull()) return;
    // The non-const bits() gives this image memory of its own if it still shares it with another
    // QImage, so the address is taken only after the move into `img`.
    pixels.bits = reinterpret_cast<uint32_t*>(img.bits());
    // Counted in pixels, not bytes, because rows are addressed through uint32_t pointers.
    pixels.stride = img.bytesPerLine() / 4;
    pixels.width = img.width();
    pixels.height = img.height();
  }
  const raster::Target& target() const { return pixels; }
  bool inside(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height;
  }
};

Surface::Surface(int width, int height) : d(std::make_unique<Impl>()) { resize(width, height); }

Surface::~Surface() = default;
Surface::Surface(Surface&&) noexcept = default;

Surface& Surface::operator=(Surface&& other) noexcept {
  // The surface moved from is left without its Impl, so it must be assigned again before its
  // methods are used.
  d = std::move(other.d);
  // Another picture in the same place: all of it is new.
  if (d) d->damage.add_all();
  return *this;
}

int Surface::width() const { return d->pixels.width; }
int Surface::height() const { return d->pixels.height; }

void Surface::resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    d->set_image(QImage());
    d->damage.resize(0, 0);
    return;
  }
  // The same size keeps the picture and its damage untouched; this is no way to clear a surface.
  if (d->pixels.width == width && d->pixels.height == height) return;
  QImage next(width, height, QImage::Format_RGB32);
  if (next.isNull()) {  // too large to allocate
    d->set_image(QImage());
    d->damage.resize(0, 0);
    return;
  }
  d->damage.resize(width, height);
  d->damage.add_all();
  // The part both sizes share is kept from the top left corner and the rest shows the background.
  // Going from 100 x 50 to 80 x 60 keeps 80 x 50 and leaves ten new rows in back_color.
  next.fill(to_pixel(back_color));
  if (!d->img.isNull()) {
    const int w = std::min(width, d->img.width());
    const int h = std::min(height, d->img.height());
    for (int y = 0; y < h; ++y)
      std::memcpy(next.scanLine(y), d->img.constScanLine(y), static_cast<size_t>(w) * 4);
  }
  // Last, because the copy above still reads the old image.
  d->set_image(std::move(next));
}

// ---------------------------------------------------------------------------------------------
// Shapes

void Surface::polygon(const Punto* pts, int n) {
  // The call is logged before the arguments are checked, so a recording also holds calls that draw
  // nothing.
  if (d->recording) {
    DrawCall c = logged(Primitive::Polygon, *this);
    c.counts = {n};
    if (pts != nullptr && n > 0) c.points.assign(pts, pts + n);
    d->calls.push_back(std::move(c));
  }
  if (pts == nullptr || n < 2) return;
  const raster::Target& t = d->target();
  mark_points(d->damage, pts, n);
  const int32_t count = n;
  // The filling comes first, so that the outline lies over its edge.
  if (fill_solid)
    raster::fill_polygons(t, pts, &count, 1, fill_mode == FillMode::Winding, to_pixel(fill_color));
  raster::outline_polygon(t, pts, n, to_pixel(fore_color));
}

namespace {
// Total points of a poly-call, or -1 when a count is negative.
int64_t total_points(const int32_t* counts, int shapes) {
  // Adds up in 64 bits. One negative count refuses the whole call, because the points of the
  // shapes after it could not be located.
  if (counts == nullptr || shapes <= 0) return 0;
  int64_t total = 0;
  for (int s = 0; s < shapes; ++s) {
    if (counts[s] < 0) return -1;
    total += counts[s];
  }
  return total;
}
}  // namespace

void Surface::poly_polygon(const Punto* pts, const int32_t* counts, int shapes) {
  const int64_t total = total_points(counts, shapes);
  if (d->recording) {
    DrawCall c = logged(Primitive::Polygon, *this);
    if (counts != nullptr && shapes > 0) c.counts.assign(counts, counts + shapes);
    if (pts != nullptr && total > 0) c.points.assign(pts, pts + total);
    d->calls.push_back(std::move(c));
  }
  if (pts == nullptr || total <= 0) return;
  mark_shapes(d->damage, pts, counts, shapes);
  const raster::Target& t = d->target();
  // All shapes are filled in one call, so that the fill mode sees them together and overlaps can
  // become holes; filling them one by one would cover those. The outlines need no such care and
  // are drawn shape by shape.
  if (fill_solid)
    raster::fill_polygons(t, pts, counts, shapes, fill_mode == FillMode::Winding,
                          to_pixel(fill_color));
  const uint32_t pen = to_pixel(fore_color);
  int64_t offset = 0;
  for (int s = 0; s < shapes; ++s) {
    raster::outline_polygon(t, pts + offset, counts[s], pen);
    offset += counts[s];
  }
}

void Surface::polyline(const Punto* pts, int n) {
  if (d->recording) {
    DrawCall c = logged(Primitive::Polyline, *this);
    c.counts = {n};
    if (pts != nullptr && n > 0) c.points.assign(pts, pts + n);
    d->calls.push_back(std::move(c));
  }
  if (pts == nullptr || n < 2) return;
  mark_points(d->damage, pts, n);
  const raster::Target& t = d->target();
  const uint32_t pen = to_pixel(fore_color);
  // n points give n - 1 segments; unlike polygon(), the last point is not joined to the first.
  for (int i = 0; i + 1 < n; ++i) raster::line(t, pts[i], pts[i + 1], pen);
}

void Surface::poly_polyline(const Punto* pts, const int32_t* counts, int shapes) {
  const int64_t total = total_points(counts, shapes);
  if (d->recording) {
    DrawCall c = logged(Primitive::Polyline, *this);
    if (counts != nullptr && shapes > 0) c.counts.assign(counts, counts + shapes);
    if (pts != nullptr && total > 0) c.points.assign(pts, pts + total);
    d->calls.push_back(std::move(c));
  }
  if (pts == nullptr || total <= 0) return;
  mark_shapes(d->damage, pts, counts, shapes);
  const raster::Target& t = d->target();
  const uint32_t pen = to_pixel(fore_color);
  int64_t offset = 0;
  for (int s = 0; s < shapes; ++s) {
    const Punto* p = pts + offset;
    // A shape of no points or one point draws nothing, but its count still moves the offset so
    // that the next shape finds its points.
    for (int32_t i = 0; i + 1 < counts[s]; ++i) raster::line(t, p[i], p[i + 1], pen);
    offset += counts[s];
  }
}

void Surface::swept_polyline(const Punto* pts, const int32_t* spostamenti, int n) {
  if (d->recording) {
    DrawCall c = logged(Primitive::SweptPolyline, *this);
    if (pts != nullptr && n > 0) {
      c.points.assign(pts, pts + n);
      if (n > 1) c.counts.assign(spostamenti, spostamenti + n - 1);
    }
    d->calls.push_back(std::move(c));
  }
  if (pts == nullptr || spostamenti == nullptr || n < 2) return;
  // Each segment has its own displacement along x, so n points use n - 1 values. Displacements 3
  // and -5 widen the box by 5 on the left and 3 on the right, for all segments together.
  int64_t left = 0, right = 0;  // the farthest copies on either side
  for (int i = 0; i + 1 < n; ++i) {
    left = std::max(left, -int64_t(spostamenti[i]));
    right = std::max(right, int64_t(spostamenti[i]));
  }
  mark_points(d->damage, pts, n, left, right);
  const raster::Target& t = d->target();
  const uint32_t pen = to_pixel(fore_color);
  for (int i = 0; i + 1 < n; ++i) {
    if (spostamenti[i] == 0)
      raster::line(t, pts[i], pts[i + 1], pen);
    else
      raster::swept_line(t, pts[i], pts[i + 1], spostamenti[i], pen);
  }
}

void Surface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (d->recording)
    d->calls.push_back(logged(Primitive::Rectangle, *this, {{left, top}, {right, bottom}}));
  // Corners may come in any order; the log above keeps them as they were given.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  d->damage.add(left, top, right, bottom);
  raster::rectangle(d->target(), left, top, right, bottom, to_pixel(fore_color),
                    to_pixel(fill_color), fill_solid);
}

void Surface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (d->recording)
    d->calls.push_back(logged(Primitive::Ellipse, *this, {{left, top}, {right, bottom}}));
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  d->damage.add(left, top, right, bottom);
  raster::ellipse(d->target(), left, top, right, bottom, to_pixel(fore_color),
                  to_pixel(fill_color), fill_solid);
}

void Surface::set_pixel(int32_t x, int32_t y, Colore c) {
  if (d->recording) {
    d->calls.push_back(logged(Primitive::SetPixel, *this, {{x, y}}));
    // The log shows the colour actually set, not the current pen that logged() put there.
    d->calls.back().pen = c;
  }
  if (!d->inside(x, y)) return;
  // Marked after the bounds check, so a pixel outside the picture leaves no damage.
  d->damage.add(x, y, int64_t(x) + 1, int64_t(y) + 1);
  d->pixels.row(y)[x] = to_pixel(c);
}

Colore Surface::get_pixel(int32_t x, int32_t y) const {
  if (!d->inside(x, y)) return kInvalidColour;
  return from_pixel(d->pixels.row(y)[x]);
}

void Surface::clear() {
  if (d->recording) {
    d->calls.push_back(logged(Primitive::Clear, *this));
    d->calls.back().brush = back_color;
  }
  if (d->img.isNull()) return;
  // Fills the existing memory in place, so Impl::pixels stays valid.
  d->img.fill(to_pixel(back_color));
  d->damage.add_all();
}

void Surface::fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colore c) {
  if (d->recording) {
    d->calls.push_back(logged(Primitive::FillRect, *this, {{left, top}, {right, bottom}}));
    d->calls.back().brush = c;
    d->calls.back().filled = true;
  }
  // Unlike rectangle(), this passes the corners on without putting them in order, and it draws no
  // outline.
  d->damage.add(left, top, right, bottom);
  raster::fill_box(d->target(), left, top, right, bottom, to_pixel(c));
}

// ---------------------------------------------------------------------------------------------
// Copies

void Surface::bitblt(int32_t dx, int32_t dy, int32_t w, int32_t h, const Surface& src, int32_t sx,
                     int32_t sy, RasterOp op) {
  if (d->recording) {
    d->calls.push_back(logged(Primitive::BitBlt, *this, {{dx, dy}, {w, h}, {sx, sy}}));
    d->calls.back().raster_op = op;
  }
  const raster::Target& t = d->target();
  const raster::Target& simg = src.d->target();
  if (t.empty() || simg.empty() || w <= 0 || h <= 0) return;
  // Held in 64 bits so that the corrections below cannot overflow. Copying 50 columns to x = -10
  // from source column 0 becomes 40 columns to x = 0 from source column 10.
  int64_t X = dx, Y = dy, SX = sx, SY = sy, W = w, H = h;
  // Clip against the destination, then the source, moving both corners together.
  if (X < 0) { SX -= X; W += X; X = 0; }
  if (Y < 0) { SY -= Y; H += Y; Y = 0; }
  if (SX < 0) { X -= SX; W += SX; SX = 0; }
  if (SY < 0) { Y -= SY; H += SY; SY = 0; }
  // Both sides were shifted by the same amounts, so one width fits both pictures. It is zero or
  // negative when the areas miss each other, which the next line catches.
  W = std::min({W, t.width - X, simg.width - SX});
  H = std::min({H, t.height - Y, simg.height - SY});
  if (W <= 0 || H <= 0) return;
  d->damage.add(X, Y, X + W, Y + H);

  const uint32_t* sbase = simg.bits;
  std::ptrdiff_t sstride = simg.stride;
  std::vector<uint32_t> copy;
  if (&src == this) {
    // The same image: take the source block aside first, so overlapping areas copy as they were.
    copy.resize(static_cast<size_t>(W * H));
    for (int64_t r = 0; r < H; ++r)
      std::memcpy(copy.data() + r * W, t.row(static_cast<int>(SY + r)) + SX,
                  static_cast<size_t>(W) * 4);
    // From here on the source is the block set aside: its rows are W pixels long and it begins at
    // 0, 0.
    sbase = copy.data();
    sstride = W;
    SX = 0;
    SY = 0;
  }
  for (int64_t r = 0; r < H; ++r)
    combine_row(t.row(static_cast<int>(Y + r)) + X, sbase + (SY + r) * sstride + SX, W, op);
}

void Surface::stretch_blt(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Surface& src,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh, RasterOp op) {
  if (d->recording) {
    d->calls.push_back(
        logged(Primitive::StretchBlt, *this, {{dx, dy}, {dw, dh}, {sx, sy}, {sw, sh}}));
    d->calls.back().raster_op = op;
  }
  // Equal sizes need no mapping and take the faster row copies. Negative sizes, which mirror, stay
  // with the general way below.
  if (dw == sw && dh == sh && dw > 0 && dh > 0) {
    const bool was = d->recording;
    // Recording is paused so that bitblt() does not log a second call for the same copy.
    d->recording = false;
    bitblt(dx, dy, dw, dh, src, sx, sy, op);
    d->recording = was;
    return;
  }
  const raster::Target& t = d->target();
  // Zero sizes must stop here, since source_map() divides by the destination's size.
  if (t.empty() || src.d->img.isNull() || dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  // A copy of the source when it is this surface, so reads see the picture as it was.
  QImage own;
  const QImage* simg = &src.d->img;
  if (&src == this) {
    // copy() makes a deep copy. A plain QImage assignment would share the memory, and a later
    // writing access could then move the picture away from the address in Impl::pixels.
    own = d->img.copy();
    simg = &own;
  }
  // Destination pixels covered, clipped.
  const int64_t x_lo = std::max<int64_t>(std::min<int64_t>(dx, int64_t(dx) + dw), 0);
  const int64_t x_hi = std::min<int64_t>(std::max<int64_t>(dx, int64_t(dx) + dw), t.width);
  const int64_t y_lo = std::max<int64_t>(std::min<int64_t>(dy, int64_t(dy) + dh), 0);
  const int64_t y_hi = std::min<int64_t>(std::max<int64_t>(dy, int64_t(dy) + dh), t.height);
  if (x_lo >= x_hi || y_lo >= y_hi) return;
  d->damage.add(x_lo, y_lo, x_hi, y_hi);
  std::vector<int> cols, rows;
  // Each axis is mapped once, so the loops below only look up indices. A destination pixel whose
  // row or column maps outside the source keeps its colour.
  source_map(dx, dw, sx, sw, x_lo, x_hi, simg->width(), cols);
  source_map(dy, dh, sy, sh, y_lo, y_hi, simg->height(), rows);
  for (int64_t y = y_lo; y < y_hi; ++y) {
    const int sr = rows[static_cast<size_t>(y - y_lo)];
    if (sr < 0) continue;
    const uint32_t* s = reinterpret_cast<const uint32_t*>(simg->constScanLine(sr));
    uint32_t* out = t.row(static_cast<int>(y));
    for (int64_t x = x_lo; x < x_hi; ++x) {
      const int sc = cols[static_cast<size_t>(x - x_lo)];
      if (sc >= 0) out[x] = combine(out[x], s[sc], op);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Device-independent bits

std::vector<uint8_t> Surface::get_dibits() const {
  const QImage& img = d->img;
  std::vector<uint8_t> bits;
  if (img.isNull()) return bits;
  const int w = img.width(), h = img.height();
  bits.resize(static_cast<size_t>(w) * h * 4);
  for (int r = 0; r < h; ++r) {
    // Rows are stored from the bottom up, as in a Windows bitmap: the first row of the result is
    // the last row of the picture. Four bytes per pixel need no padding at the row's end.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(img.constScanLine(h - 1 - r));
    uint8_t* out = bits.data() + static_cast<size_t>(r) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      out[4 * x + 0] = static_cast<uint8_t>(p & 0xFF);          // B
      out[4 * x + 1] = static_cast<uint8_t>((p >> 8) & 0xFF);   // G
      out[4 * x + 2] = static_cast<uint8_t>((p >> 16) & 0xFF);  // R
      out[4 * x + 3] = 0;
    }
  }
  return bits;
}

bool Surface::set_dibits(const std::vector<uint8_t>& bits) {
  if (d->recording)
    d->calls.push_back(logged(Primitive::SetDibits, *this));
  QImage& img = d->img;
  const size_t w = static_cast<size_t>(img.width()), h = static_cast<size_t>(img.height());
  // The length must fit the present size exactly; otherwise nothing is changed. A 10 x 5 picture
  // takes 200 bytes, just what get_dibits() returns for it.
  if (img.isNull() || bits.size() != w * h * 4) return false;
  d->damage.add_all();
  for (size_t r = 0; r < h; ++r) {
    // The same bottom-up order as in get_dibits(). The fourth byte of each pixel is ignored and
    // the picture's top byte is set instead.
    uint32_t* row = reinterpret_cast<uint32_t*>(img.scanLine(static_cast<int>(h - 1 - r)));
    const uint8_t* in = bits.data() + r * w * 4;
    for (size_t x = 0; x < w; ++x)
      row[x] = kOpaque | (uint32_t(in[4 * x + 2]) << 16) | (uint32_t(in[4 * x + 1]) << 8) |
               uint32_t(in[4 * x]);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Text

void Surface::draw_text(const std::string& ansi_text, const Rettangolo& r, unsigned format) {
  if (d->recording) {
    d->calls.push_back(logged(Primitive::DrawText, *this, {{r.left, r.top}, {r.right, r.bottom}}));
    d->calls.back().text = ansi_text;
    d->calls.back().format = format;
  }
  if (d->img.isNull() || ansi_text.empty()) return;
  // Qt's fonts need a running QGuiApplication; without one the call is still recorded but draws
  // nothing.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;

  // This call makes the font current, and the layout and the glyph lookup that follow both depend
  // on it.
  const Impl::Font& f = d->font_for(font_name, font_size, font_bold);
  const QStaticText& text = d->laid_out(ansi_text);
  const int64_t tw = std::llround(text.size().width());
  const int64_t th = f.ascent + f.descent;

  // Halves towards minus infinity also for negative room: a text 3 pixels wider than its rectangle
  // gives -3, which becomes -2 and not -1. In a rectangle of 100 a text of 41 starts at 29.
  auto half_floor = [](int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
  int64_t x = r.left;
  if (format & DT_CENTER)
    x = r.left + half_floor(int64_t(r.right) - r.left - tw);
  else if (format & DT_RIGHT)
    x = int64_t(r.right) - tw;
  int64_t y = r.top;
  if (format & DT_VCENTER)
    y = r.top + half_floor(int64_t(r.bottom) - r.top - th);
  else if (format & DT_BOTTOM)
    y = int64_t(r.bottom) - th;

  // Nothing to draw when the text's box (with room for overhangs) misses the image.
  const int64_t margin = th;
  // Tested before glyphs_of(), so that a text off the picture does not cost a trial drawing.
  if (x + tw + margin < 0 || x - margin > d->pixels.width || y + th + margin < 0 ||
      y - margin > d->pixels.height)
    return;

  const Impl::Font::Glyphs& g = d->glyphs_of(ansi_text, text, tw, th);
  if (g.runs_only) {
    const raster::Target& t = d->target();
    const uint32_t px = to_pixel(fore_color);
    // The runs are relative to the drawing point, so the stored box only has to be shifted to give
    // the exact area touched.
    d->damage.add(x + g.left, y + g.top, x + g.right, y + g.bottom);
    for (const Impl::Font::Glyphs::Run& run : g.runs)
      raster::fill_box(t, x + run.x0, y + run.y, x + run.x1, y + run.y + 1, px);
    return;
  }
  // Where a text the painter draws may reach is not known beforehand: the whole picture counts as
  // drawn (texts of plain pixels, the usual ones, go the way above).
  d->damage.add_all();
  QPainter painter(&d->img);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(f.font);
  painter.setPen(QColor::fromRgb(red_of(fore_color), green_of(fore_color), blue_of(fore_color)));
  painter.drawStaticText(QPoint(static_cast<int>(x), static_cast<int>(y)), text);
}

// ---------------------------------------------------------------------------------------------
// Files

namespace {

// Reads n bytes, at most 4, lowest first: 0x36 0x04 0x00 0x00 gives 1078. The caller checks that
// they lie inside the string. The cast to uint8_t keeps bytes above 0x7F from being sign-extended.
uint32_t intero_le(const std::string& b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

// Whether a BMP file of uncompressed rows holds fewer bytes than its header gives its rows (a file
// cut short): its missing rows would be drawn as whatever the reader fills them with.
bool bitmap_troncata(const std::string& b) {
  // 26 bytes hold the 14-byte file header and the older 12-byte info header, so the fields of that
  // form can be read. The newer form is read only when the file reaches byte 34, the end of its
  // compression field.
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t inizio = intero_le(b, 10, 4), intestazione = intero_le(b, 14, 4);
  int64_t larghezza = 0, altezza = 0, bit = 0;
  if (intestazione == 12) {
    larghezza = intero_le(b, 18, 2);
    altezza = intero_le(b, 20, 2);
    bit = intero_le(b, 24, 2);
  } else if (intestazione >= 40 && b.size() >= 34) {
    larghezza = static_cast<int32_t>(intero_le(b, 18, 4));
    altezza = static_cast<int32_t>(intero_le(b, 22, 4));
    bit = intero_le(b, 28, 2);
    const uint32_t compressione = intero_le(b, 30, 4);
    if (compressione != 0 && compressione != 3) return false;  // run-length rows have no fixed size
  } else {
    return false;
  }
  if (larghezza <= 0 || bit <= 0 || bit > 32) return false;  // left to the reader to refuse
  // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32.
  const int64_t riga = (larghezza * bit + 31) / 32 * 4;
  // A negative height marks rows stored from the top down; their number is its absolute value.
  const int64_t righe = altezza < 0 ? -altezza : altezza;
  const auto dimensione = static_cast<int64_t>(b.size());
  // Rows longer than the file: cut short whatever the height (and no product to overflow).
  if (riga > dimensione) return righe > 0;
  // With pixels starting at byte 54 and ten rows of 32 bytes, a file under 374 bytes is cut short.
  return int64_t{inizio} + riga * righe > dimensione;
}

}  // namespace

bool Surface::load_bitmap(const std::string& path) {
  std::string bytes;
  if (!read_file(path, bytes) || bytes.empty() || bitmap_troncata(bytes)) return false;
  QImage loaded;
  if (!loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(std::min<size_t>(bytes.size(), 0x7FFFFFFF))))
    return false;
  // The raster functions and the row pointers assume 32-bit pixels, whatever depth the file has.
  // Up to this point nothing of the surface has changed, so a failed load leaves the old picture.
  QImage rgb = loaded.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull()) return false;
  d->set_image(std::move(rgb));
  // Comes after set_image(), because the size is read from the new pixels.
  d->damage.resize(d->pixels.width, d->pixels.height);
  d->damage.add_all();
  return true;
}

bool Surface::save_bitmap(const std::string& path) const {
  if (d->img.isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The picture is encoded in memory first, so a failure here does not touch a file already at the
  // path. The conversion drops the unused fourth byte and gives a 24-bit file.
  if (!d->img.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return false;
  return write_file_atomic(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool Surface::save_png(const std::string& host_file) const {
  if (d->img.isNull()) return false;
  return d->img.save(QString::fromStdString(host_file), "PNG");
}

uint32_t* Surface::scanline(int y) {
  if (y < 0 || y >= d->pixels.height) return nullptr;
  // The row counts as changed as soon as the pointer is handed out, whether or not it is written
  // to. Writing through a pointer kept from earlier marks nothing, so ask again for each round of
  // drawing.
  d->damage.add(0, y, d->pixels.width, int64_t(y) + 1);
  return d->pixels.row(y);
}

const uint32_t* Surface::scanline(int y) const {
  if (y < 0 || y >= d->pixels.height) return nullptr;
  return d->pixels.row(y);
}

// ---------------------------------------------------------------------------------------------
// Recording, refresh

void Surface::start_recording() {
  // Calls left over from an earlier recording are dropped.
  d->calls.clear();
  d->recording = true;
}

std::vector<DrawCall> Surface::stop_recording() {
  d->recording = false;
  std::vector<DrawCall> out;
  // The swap hands the log over without copying it and leaves the surface's own list empty.
  out.swap(d->calls);
  return out;
}

bool Surface::recording() const { return d->recording; }

void Surface::refresh() {
  if (d->refresh) d->refresh();
}

void Surface::set_refresh_handler(std::function<void()> handler) {
  d->refresh = std::move(handler);
}

Damage& Surface::damage() { return d->damage; }

const NativeImage* Surface::native_image() const { return native(&d->img); }

}  // namespace platform
