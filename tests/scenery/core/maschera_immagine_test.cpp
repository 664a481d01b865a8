/*
 * Checks that crea_maschera_immagine resizes the mask to the source, keeps near-white pixels in
 * their own colour, blackens the others and leaves the source unchanged.
 */
#include <gtest/gtest.h>

#include "platform/surface.h"
#include "scenery/core/tavolozza.h"

namespace {

TEST(MascheraImmagine, NearWhiteStaysEverythingElseTurnsBlack) {
  using platform::rgb;
  platform::Surface sorgente(3, 2), maschera(1, 1);
  // The samples straddle the limit: 248 in each channel still stays, while 247 in blue alone or
  // red alone turns black.
  const platform::Colore colori[6] = {rgb(255, 255, 255), rgb(248, 250, 252), rgb(248, 248, 247),
                                      rgb(0, 0, 0),       rgb(247, 255, 255), rgb(120, 200, 30)};
  for (int i = 0; i < 6; ++i) sorgente.set_pixel(i % 3, i / 3, colori[i]);
  crea_maschera_immagine(sorgente, maschera);
  ASSERT_EQ(maschera.width(), 3);
  ASSERT_EQ(maschera.height(), 2);
  const platform::Colore attesi[6] = {rgb(255, 255, 255), rgb(248, 250, 252), 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(maschera.get_pixel(i % 3, i / 3), attesi[i]) << i;
    EXPECT_EQ(sorgente.get_pixel(i % 3, i / 3), colori[i]) << i;
  }
}

}  // namespace
