#include "support/immagini_prova.h"

#include <gtest/gtest.h>



namespace halvico_test {

std::unique_ptr<platform::PictureBox> figura(const std::string& percorso) {
  auto p = std::make_unique<platform::PictureBox>();
  p->set_auto_size(true);
  EXPECT_TRUE(p->load_picture(percorso)) << percorso;
  return p;
}

bool uguali(const platform::Surface& a, const platform::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.get_pixel(x, y) != b.get_pixel(x, y)) return false;
  return true;
}


}  // namespace halvico_test
