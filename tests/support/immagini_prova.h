// Pictures in tests: a picture file loaded as the program loads it, and two surfaces compared pixel
// for pixel.
#pragma once

#include <memory>
#include <string>

#include "platform/controls.h"

namespace halvico_test {

// The picture at `percorso` (the program's form of a path) in a picture box of its size; a
// failure to load is the test's.
std::unique_ptr<platform::PictureBox> figura(const std::string& percorso);

// Same size and same pixels.
bool uguali(const platform::Surface& a, const platform::Surface& b);

}  // namespace halvico_test
