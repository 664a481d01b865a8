// The repeated departure signal: when the box at the lower left of the view is drawn, and what the
// copy holds for each track of the station, checked through the view picture's recording mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tavolozza.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/segnaletica_fixture.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

namespace {

using platform::DrawCall;
using platform::Primitive;

constexpr platform::Colore kFondo = 0x161414, kBordo = 0xD8DCDC, kRosso = 0x1C22FF,
                           kVerde = 0x82FF28, kFreccia = 0xEBFCFF;

class RipetizioneSegnale : public SegnaleticaTest {
 protected:
  void SetUp() override {
    SegnaleticaTest::SetUp();
    linea_dritta(3000, 1000);
    tratte(60);
    colore(elemento::riquadro_copia_segnale_fondo, kFondo);
    colore(elemento::riquadro_copia_segnale_bordo, kBordo);
    colore(elemento::segnale_luce_rossa, kRosso);
    colore(elemento::segnale_luce_verde, kVerde);
    colore(elemento::segnale_freccia_accesa, kFreccia);
    record_stazione& st = stato_linea.scenario.stazioni[1];
    st.tipo = 7;
    st.inizio = 600;
    st.riferimento = 900;
    st.fine = 1200;
    st.primo_binario = 1;
    st.ripetizione_segnale_libera = 1;
    stato_corsa.stazione_corrente = 1;
    stato_mezzo.posizione_ridisegna_segnale = {4, 10};
    stato_corsa.scorrimento_cabina = 20;
    // Group 0 shows green over nothing, group 1 red over red.
    luci(0, 4, 0, 0, 0);
    luci(1, 2, 2, 0, 0);
    vista.proiezione_x1 = 123;
    vista.proiezione_y1 = 45;
    vista.proiezione_scala_x = 6;
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    controlli_form1().disegna_segnale_.set_checked(false);
    VistaTest::TearDown();
  }
  static void luci(int g, int16_t a, int16_t b, int16_t c, int16_t d) {
    auto& l = stato_linea.aspetti_segnali_partenza;
    l[static_cast<size_t>(4 * g)] = a;
    l[static_cast<size_t>(4 * g + 1)] = b;
    l[static_cast<size_t>(4 * g + 2)] = c;
    l[static_cast<size_t>(4 * g + 3)] = d;
  }
  static std::vector<DrawCall> ripeti(double prima_della_fine, double velocita) {
    stato_corsa.posizione_treno = 1200 - prima_della_fine;
    stato_corsa.velocita_treno = velocita;
    auto& s = vista_immagine();
    s.start_recording();
    ripeti_segnale_stazione();
    return s.stop_recording();
  }
  // The box: the first call, a rectangle from the layout's corner (scrolled) to row 366.
  static bool riquadro(const std::vector<DrawCall>& c) {
    return !c.empty() && c.front().primitive == Primitive::Rectangle && c.front().brush == kFondo &&
           c.front().pen == kBordo && c.front().points.size() == 2 && c.front().points[0].x == 4 &&
           c.front().points[0].y == 30 && c.front().points[1].x == 50 && c.front().points[1].y == 366;
  }
  static int ellissi(const std::vector<DrawCall>& c, platform::Colore brush) {
    return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const DrawCall& d) {
      return d.primitive == Primitive::Ellipse && d.brush == brush;
    }));
  }
};

TEST_F(RipetizioneSegnale, DrawnOnlyWhereAndWhenTheDriverNeedsIt) {
  struct Caso {
    bool menu;
    double prima_della_fine, velocita;
    bool disegnato;
  } casi[] = {
      {false, 60, 0.1, true},   // standing just before the end
      {false, 45, 0.1, false},  // too close to the end
      {false, 80, 0.1, false},  // too far from it
      {false, 60, 0.3, false},  // moving
      {true, 60, 0.3, true},    // asked for from the menu
      {true, 100, 0.3, true},
      {true, 60, 9, false},     // never at speed
      {false, 60, 9, false},
      {true, 60, -9, false},
  };
  for (const Caso& c : casi) {
    controlli_form1().disegna_segnale_.set_checked(c.menu);
    EXPECT_EQ(riquadro(ripeti(c.prima_della_fine, c.velocita)), c.disegnato)
        << "menu " << c.menu << ", " << c.prima_della_fine << " m, " << c.velocita << " m/s";
  }
}

TEST_F(RipetizioneSegnale, StationFlagsAndTheReference) {
  record_stazione& st = stato_linea.scenario.stazioni[1];
  st.testa = 1;  // a terminus never shows the copy
  EXPECT_TRUE(ripeti(60, 0).empty());
  st.testa = 0;
  st.ripetizione_segnale_esclusa = 1;
  EXPECT_TRUE(ripeti(60, 0).empty());
  st.ripetizione_segnale_esclusa = 0;
  // Without the free flag the train must be past the reference less 30 m.
  st.ripetizione_segnale_libera = 0;
  st.riferimento = 1200 - 60 + 30;
  EXPECT_TRUE(ripeti(60, 0).empty());
  st.riferimento = 1200 - 60 + 29;
  EXPECT_TRUE(riquadro(ripeti(60, 0)));
  // No current station: nothing.
  stato_corsa.stazione_corrente = 0;
  EXPECT_TRUE(ripeti(60, 0).empty());
}

TEST_F(RipetizioneSegnale, TheCopyFollowsTheTrainsTrack) {
  // First track: the arrow board (the walk drew one) lit over a green, at 29 px/m and fading as at 6 m.
  stato_oggetti_stazione.ripetitore_segnale_presente = 1;
  std::vector<DrawCall> c = ripeti(60, 0);
  ASSERT_TRUE(riquadro(c));
  EXPECT_EQ(ellissi(c, kVerde), 1);
  EXPECT_EQ(ellissi(c, kRosso), 0);
  EXPECT_TRUE(std::any_of(c.begin(), c.end(), [](const DrawCall& d) { return d.brush == kFreccia; }));
  EXPECT_EQ(stato_segnaletica.distanza_segnale, 6);
  // Red over red: the arrow goes dark.
  luci(0, 2, 2, 0, 0);
  c = ripeti(60, 0);
  EXPECT_EQ(ellissi(c, kRosso), 2);
  EXPECT_FALSE(std::any_of(c.begin(), c.end(), [](const DrawCall& d) { return d.brush == kFreccia; }));
  // Second track: group 1's lamps, never an arrow.
  luci(0, 4, 0, 0, 0);
  stato_linea.scenario.stazioni[1].primo_binario = 0;
  c = ripeti(60, 0);
  EXPECT_EQ(ellissi(c, kRosso), 2);
  EXPECT_EQ(ellissi(c, kVerde), 0);
  EXPECT_FALSE(std::any_of(c.begin(), c.end(), [](const DrawCall& d) { return d.brush == kFreccia; }));
  // Any other track value: the empty box.
  stato_linea.scenario.stazioni[1].primo_binario = 2;
  c = ripeti(60, 0);
  ASSERT_TRUE(riquadro(c));
  EXPECT_EQ(c.size(), 1u);
  // The projection the walk was using is given back.
  EXPECT_EQ(vista.proiezione_x1, 123);
  EXPECT_EQ(vista.proiezione_y1, 45);
  EXPECT_EQ(vista.proiezione_scala_x, 6);
}

}  // namespace
