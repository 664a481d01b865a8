// Picture surfaces: a persistent backing image with the drawing the system does on it.
// Colours are 0x00BBGGRR (red in the low byte) as in the system's code. Lines, polygons,
// rectangles, ellipses, pixels and copies are worked straight on the image's memory with the
// system's pixel rules; text goes through the toolkit. Any coordinate, however far outside, clips
// safely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native.h"

namespace platform {

class Damage;

using Colore = uint32_t;  // 0x00BBGGRR

constexpr Colore rgb(int r, int g, int b) {
  return static_cast<Colore>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(Colore c) { return c & 0xFF; }
constexpr int green_of(Colore c) { return (c >> 8) & 0xFF; }
constexpr int blue_of(Colore c) { return (c >> 16) & 0xFF; }

// GetPixel's answer for a point outside the surface.
constexpr Colore kInvalidColour = 0xFFFFFFFFu;

struct Punto {
  int32_t x = 0;
  int32_t y = 0;
};

struct Rettangolo {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum class FillMode { Alternate = 1, Winding = 2 };

enum class RasterOp {
  SrcCopy,     // dest = src
  SrcAnd,      // dest = dest AND src
  SrcPaint,    // dest = dest OR src
  MergePaint,  // dest = dest OR NOT src
};

// DrawText format bits.
enum : unsigned {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_SINGLELINE = 0x20,
  DT_NOCLIP = 0x100,
};

// The primitives the recording mode logs (a poly-call logs as Polygon or Polyline).
enum class Primitive {
  Polygon,
  Polyline,
  Rectangle,
  Ellipse,
  SetPixel,
  FillRect,
  BitBlt,
  StretchBlt,
  DrawText,
  Clear,
  SetDibits,
  SweptPolyline,
};

// One logged primitive of the recording mode.
struct DrawCall {
  Primitive primitive = Primitive::Polygon;
  std::vector<Punto> points;    // the points as given (rectangle/ellipse/fill_rect/draw_text: two
                                // corners; set_pixel: the point; bitblt: destination, size, source;
                                // stretch_blt: destination, its size, source, its size)
  std::vector<int32_t> counts;  // per-shape counts of a poly-call (one entry for a single shape;
                                // swept_polyline: the segments' shifts)
  Colore pen = 0;               // ForeColor at the call (set_pixel: the pixel's colour)
  Colore brush = 0;             // FillColor at the call (fill_rect: its colour; clear: BackColor)
  bool filled = true;           // brush in use (fill style solid)
  RasterOp raster_op = RasterOp::SrcCopy;  // the blits' raster operation
  std::string text;             // draw_text's text
  unsigned format = 0;          // draw_text's DT_ bits
};

class Surface {
 public:
  Surface(int width = 0, int height = 0);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  // Moves (for arrays of pictures); a surface moved from may only be assigned to or destroyed.
  Surface(Surface&&) noexcept;
  Surface& operator=(Surface&&) noexcept;

  int width() const;
  int height() const;
  // New size; the content that fits stays, the rest is the back colour.
  void resize(int width, int height);

  // Drawing state, as the picture's properties.
  Colore fore_color = 0x000000;       // pen and text colour
  Colore fill_color = 0x000000;       // brush
  Colore back_color = 0xFFFFFF;       // Cls and new area
  bool fill_solid = true;             // false: shapes are outlined only
  FillMode fill_mode = FillMode::Alternate;
  std::string font_name = "arial";
  double font_size = 10;              // points
  bool font_bold = false;

  // Filled and outlined shapes. Polylines do not paint their last point; each polyline of a
  // poly_polyline is independent. Rectangle and ellipse exclude the right column and bottom row;
  // a rectangle given upside down or right to left is normalised.
  void polygon(const Punto* pts, int n);
  void poly_polygon(const Punto* pts, const int32_t* counts, int shapes);
  void polyline(const Punto* pts, int n);
  void poly_polyline(const Punto* pts, const int32_t* counts, int shapes);
  // A polyline whose segment i (pts[i] to pts[i + 1]) is drawn together with its copies moved 1 to
  // |spostamenti[i]| pixels along x (right when positive): the pixels of drawing each of them.
  void swept_polyline(const Punto* pts, const int32_t* spostamenti, int n);
  void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void set_pixel(int32_t x, int32_t y, Colore c);
  Colore get_pixel(int32_t x, int32_t y) const;

  // Clears the whole surface to the back colour (Cls).
  void clear();
  // Fills a rectangle (right column and bottom row excluded) with a colour, no outline; nothing
  // when it is given upside down or right to left.
  void fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, Colore c);

  // Copies of rectangles between surfaces (the source may be this surface, overlapping areas copy
  // as they were), clipped to both. A scaled copy takes the nearest source pixel; a negative size
  // on one side only mirrors.
  void bitblt(int32_t dx, int32_t dy, int32_t w, int32_t h, const Surface& src, int32_t sx,
              int32_t sy, RasterOp op = RasterOp::SrcCopy);
  void stretch_blt(int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Surface& src, int32_t sx,
                   int32_t sy, int32_t sw, int32_t sh, RasterOp op = RasterOp::SrcCopy);

  // The whole image as device-independent bits: bottom-up rows, 4 bytes a pixel B G R X.
  std::vector<uint8_t> get_dibits() const;
  // Writes rows back in the same form; a buffer of the wrong size is refused (false).
  bool set_dibits(const std::vector<uint8_t>& bits);

  // One line of text in the fore colour with the surface's font, transparent background, aligned in
  // the rectangle by the DT_ bits; never clipped to the rectangle.
  void draw_text(const std::string& ansi_text, const Rettangolo& r, unsigned format);

  // Loads a BMP file (any depth the files use) and takes its size; false when unreadable or cut short.
  bool load_bitmap(const std::string& path);
  // Saves the image as a 24-bit BMP file (a system or host path), whole or not at all; false when it
  // cannot be written.
  bool save_bitmap(const std::string& path) const;
  // Saves the image as PNG (tests and tools).
  bool save_png(const std::string& host_file) const;

  // Direct pixel rows: 0x00RRGGBB words with the top bit set (the image's own order, not the
  // system's colour order). Writes must stay inside width(). A row taken for writing counts as
  // drawn on.
  uint32_t* scanline(int y);
  const uint32_t* scanline(int y) const;

  // Recording: while on, every primitive is logged (and still drawn).
  void start_recording();
  std::vector<DrawCall> stop_recording();
  bool recording() const;

  // Called by refresh(): the window that shows this surface repaints it.
  void refresh();
  void set_refresh_handler(std::function<void()> handler);

  // Platform code only: what has been drawn since the window showing the surface last took it.
  Damage& damage();

  // The toolkit image behind the surface, to be shown as it stands (platform code only). It is
  // only read there: every pixel is drawn through the members above, which record what they draw,
  // and it is never copied or kept, so its pixels stay where the surface drew them.
  const NativeImage* native_image() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace platform
