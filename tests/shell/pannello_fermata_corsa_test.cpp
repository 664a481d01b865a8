// The stop and departure panel of the running program, read on the view as the driver reads it:
// the distance to the stop point with its longest figures is written whole inside the panel's
// 200 pixels at the top right of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

// The columns from the first to the last holding a pixel of `colore` in rows y0 to y1 (empty:
// none), from x0 up to the picture's width.
std::pair<int, int> inchiostro(const platform::Surface& s, platform::Colore colore, int x0, int y0, int y1) {
  int da = s.width(), a = -1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x < s.width(); ++x)
      if (s.get_pixel(x, y) == colore) {
        da = std::min(da, x);
        a = std::max(a, x);
      }
  return {da, a};
}

// A train running in to Santa Lucia on the demo line, whose stop point its scenario sets back 12 km
// before the platform's end: once in the station the panel's lower row gives the distance, five
// figures and a sign. Its text, drawn again in the panel's font where nothing limits it, is as wide
// as what the view shows in that row, and what the view shows lies inside the panel, clear of the
// view's right end under the windscreen's pillar and the view's scroll buttons.
TEST(PannelloFermataCorsa, TheDistanceToTheStopWithFiveFiguresFitsThePanel) {
  halvico_test::CartellaProgramma cartella;
  int32_t inizio = 0;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [&](record_scenario& scenario) {
    record_stazione& santa_lucia = scenario.stazioni[2];
    inizio = santa_lucia.inizio;
    santa_lucia.arretramento_fermata = 12000;
    scenario.stato_iniziale.posizione_iniziale = inizio - 40;
    scenario.stato_iniziale.velocita_iniziale = 80;
  }));
  halvico_test::ProgrammaProva programma;
  int fotogrammi = 0;
  bool registra = false;
  std::string scritto;
  std::pair<int, int> letto{0, -1};
  int32_t riga = 0, bordo = 0;
  programma.guida([&] {
    halvico_test::guida_senza_limiti();
    platform::Surface& immagine = controlli_form1().Picture2.surface();
    const int32_t y0 = stato_corsa.scorrimento_cabina;
    if (registra) {
      // the frame just drawn: its text in the lower row, and the row on the view
      for (const platform::DrawCall& c : immagine.stop_recording())
        if (c.primitive == platform::Primitive::DrawText && c.points[0].y == y0 + 21) scritto = c.text;
      riga = y0 + 21;
      // the view's right end: under the windscreen's frame from 4 pixels before its edge, and under
      // the view's scroll buttons where they are shown
      ControlliForm1& f = controlli_form1();
      bordo = immagine.width() - 4;
      if (f.Command17[1].visible()) bordo = std::min(bordo, f.Command17[1].left() - f.Picture2.left());
      letto = inchiostro(immagine, static_cast<platform::Colore>(vista.colore_informazioni), 0, y0 + 21,
                         y0 + 41);
      return false;
    }
    if (stato_linea.treno_in_partenza == 1 && stato_corsa.posizione_treno_intera > inizio + 60) {
      immagine.start_recording();
      registra = true;
    }
    return ++fotogrammi < 1500;
  });
  ASSERT_TRUE(registra) << "the train never ran in to the station";
  ASSERT_TRUE(std::regex_match(scritto, std::regex(".* -?[0-9]{5}"))) << scritto;
  EXPECT_EQ(scritto.substr(0, testo(140).size()), testo(140));
  // the same text where nothing limits it
  platform::Surface prova(1000, 60);
  prova.fill_rect(0, 0, 1000, 60, 0);
  prova.font_name = "arial";
  prova.font_size = 10;
  prova.font_bold = true;
  prova.fore_color = 0xFFFFFF;
  prova.draw_text(scritto, {0, 0, 1000, 20},
                  platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
  const auto intero = inchiostro(prova, 0xFFFFFF, 0, 0, 59);
  ASSERT_GE(intero.second, intero.first);
  EXPECT_GE(letto.first, 400) << scritto;
  EXPECT_LT(letto.second, bordo) << scritto;
  EXPECT_EQ(letto.second - letto.first, intero.second - intero.first) << scritto << " in row " << riga;
}

}  // namespace
