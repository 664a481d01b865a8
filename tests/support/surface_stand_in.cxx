// A stand-in for the picture surfaces, built only while src/platform/surface.cpp is missing, so that
// the forms and their tests link. It keeps an image of the right size and copies rectangles; it
// draws nothing else.
#include <QImage>
#include <QPainter>

#include "platform/files.h"
#include "platform/surface.h"

namespace platform {

// The image member is replaced in place by resize and load_bitmap, so the address from
// native_image stays the same for the life of the Impl.
struct Surface::Impl {
  QImage image;
  std::function<void()> on_refresh;
};

Surface::Surface(int width, int height) : d(std::make_unique<Impl>()) {
  // A negative size counts as 0 and leaves an empty image, on which get_pixel returns
  // kInvalidColour.
  d->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  d->image.fill(Qt::white);
}
Surface::~Surface() = default;

int Surface::width() const { return d->image.width(); }
int Surface::height() const { return d->image.height(); }

// The old picture stays at the top left, cropped when the surface shrinks; new area takes
// back_color.
void Surface::resize(int width, int height) {
  QImage n(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  n.fill(QColor(red_of(back_color), green_of(back_color), blue_of(back_color)));
  QPainter p(&n);
  p.drawImage(0, 0, d->image);
  // Painting ends before the image is handed over, since QImage shares its data on assignment.
  p.end();
  d->image = n;
}

void Surface::clear() { d->image.fill(QColor(red_of(back_color), green_of(back_color), blue_of(back_color))); }

Colore Surface::get_pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kInvalidColour;
  QRgb c = d->image.pixel(x, y);
  return rgb(qRed(c), qGreen(c), qBlue(c));
}

void Surface::set_pixel(int32_t x, int32_t y, Colore c) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  d->image.setPixel(x, y, qRgb(red_of(c), green_of(c), blue_of(c)));
}

// The raster operation is ignored and the rectangle simply overwrites the target.
void Surface::bitblt(int32_t dx, int32_t dy, int32_t w, int32_t h, const Surface& src, int32_t sx,
                     int32_t sy, RasterOp) {
  // A separate copy lets src be this same surface with overlapping rectangles; parts outside the
  // source come out black.
  QImage part = src.d->image.copy(sx, sy, w, h);
  QPainter p(&d->image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(dx, dy, part);
}

bool Surface::load_bitmap(const std::string& path) {
  QImage img;
  // Loading into a local image keeps the old picture when the file cannot be read.
  if (!img.load(QString::fromStdString(host_path(path)))) return false;
  d->image = img.convertToFormat(QImage::Format_RGB32);
  return true;
}

void Surface::refresh() {
  if (d->on_refresh) d->on_refresh();
}
void Surface::set_refresh_handler(std::function<void()> handler) { d->on_refresh = std::move(handler); }

void* Surface::native_image() { return &d->image; }
const void* Surface::native_image() const { return &d->image; }

}  // namespace platform
