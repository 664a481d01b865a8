// Platform code only (a toolkit bridge): picture files read by the toolkit's readers, and the
// picture an image control holds.
#pragma once

#include <QImage>
#include <string>

#include "platform/controls.h"

namespace platform {

// A picture file at a system path, by its content: BMP (".rle" files too, run-length encoded
// bitmaps), GIF and JPEG, as RGB32. A null image when the file cannot be read or decoded.
QImage read_picture(const std::string& path);

struct ImageBridge {
  // The picture `image` shows (null when it has none).
  static const QImage& picture(const Image& image);
};

}  // namespace platform
