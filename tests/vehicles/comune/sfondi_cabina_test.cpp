// The view placed in the cab picture with its scroll buttons, and the gauges' clean backgrounds.
#include "vehicles/comune/sfondi_cabina.h"

#include <gtest/gtest.h>

#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"

namespace {

TEST(SfondiCabinaTest, ViewAndButtonsArePlacedAtTheViewsRightEdge) {
  crea_controlli();
  ControlliForm1& f = controlli_form1();
  struct Caso {
    int32_t sinistra, alto;
  };
  for (const Caso& c : {Caso{0, 0}, Caso{100, 40}, Caso{-20, -136}, Caso{198, 300}}) {
    SCOPED_TRACE(testing::Message() << c.sinistra << "," << c.alto);
    posiziona_finestra_esterna(c.sinistra, c.alto);
    EXPECT_EQ(f.Picture2.left(), c.sinistra);
    EXPECT_EQ(f.Picture2.top(), c.alto);
    for (int i : {0, 1}) {
      EXPECT_EQ(f.Command17[i].width(), 18);
      EXPECT_EQ(f.Command17[i].height(), 22);
      EXPECT_EQ(f.Command17[i].left(), 582 + c.sinistra);
    }
    // The buttons do not move with the view's top.
    EXPECT_EQ(f.Command17[1].top(), 30);
    EXPECT_EQ(f.Command17[0].top(), 52);
  }
}

TEST(SfondiCabinaTest, BackgroundCopiesTakeTheRectanglePixelForPixel) {
  crea_controlli();
  platform::Surface& cabina = platform::form1().surface();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) cabina.set_pixel(x, y, platform::rgb(x, y, 7));
  platform::PictureBox sfondo("sfondo");
  memorizza_sfondo_cabina(sfondo, 10, 20, 40, 35);
  EXPECT_EQ(sfondo.width(), 30);
  EXPECT_EQ(sfondo.height(), 15);
  EXPECT_EQ(sfondo.surface().get_pixel(0, 0), platform::rgb(10, 20, 7));
  EXPECT_EQ(sfondo.surface().get_pixel(29, 14), platform::rgb(39, 34, 7));

  // An empty rectangle, or one given backwards, gives an empty picture and copies nothing.
  for (auto [s, a, d, b] :
       {std::array<int, 4>{10, 20, 10, 35}, {40, 20, 10, 35}, {10, 35, 40, 20}}) {
    platform::PictureBox vuoto("vuoto");
    memorizza_sfondo_cabina(vuoto, s, a, d, b);
    EXPECT_TRUE(vuoto.width() == 0 || vuoto.height() == 0);
    EXPECT_GE(vuoto.width(), 0);
    EXPECT_GE(vuoto.height(), 0);
  }

  // From the other-controls panel, in its own coordinates.
  platform::PictureBox& pannello = controlli_form1().Picture_comandi;
  pannello.surface().fill_rect(0, 0, pannello.width(), pannello.height(), platform::rgb(1, 2, 3));
  pannello.surface().set_pixel(5, 6, platform::rgb(200, 100, 50));
  platform::PictureBox comandi("comandi");
  memorizza_sfondo_comandi(comandi, 5, 6, 9, 8);
  EXPECT_EQ(comandi.width(), 4);
  EXPECT_EQ(comandi.height(), 2);
  EXPECT_EQ(comandi.surface().get_pixel(0, 0), platform::rgb(200, 100, 50));
  EXPECT_EQ(comandi.surface().get_pixel(3, 1), platform::rgb(1, 2, 3));
}

}  // namespace
