// Weather, pictures, the level-crossing signal without barriers and the obstacle, on a line held in
// memory.
#include <gtest/gtest.h>

#include <string>

#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;

class MeteoOstacoli : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    halvico_test::linea_vuota(10000);
    stato_corsa.passo_tempo = 0.05;
  }
  // Seconds until `fatto` holds, frame by frame (at most 600 s).
  template <class F>
  static double secondi_fino_a(F fatto) {
    double t = 0;
    while (!fatto() && t < 600) {
      ogg_nebbia_neve_pioggia();
      t += stato_corsa.passo_tempo;
    }
    return t;
  }
};

TEST_F(MeteoOstacoli, FogSetsInAtOnceChangesGraduallyAndEndsAtOnce) {
  StatoPaesaggio& p = stato_paesaggio;
  metti_oggetto(20, oggetto_nebbia, 200, 0, 180, 190, 200);
  metti_oggetto(30, oggetto_nebbia, 400, 0, 120, 130, 140);
  metti_oggetto(40, oggetto_nebbia, 0, 0, 10, 10, 10);
  vista.luce_giorno = 1;
  treno_a(1000);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(p.visibilita_nebbia, 200);
  EXPECT_EQ(vista.colore_nebbia.r, 180);
  EXPECT_EQ(vista.colore_nebbia.b, 200);
  EXPECT_NE(vista.colore_nebbia.colore, 0);
  // To 400 m at 15 m/s at most: more than 13 s.
  treno_a(1500);
  ogg_nebbia_neve_pioggia();
  treno_a(1600);
  EXPECT_GE(secondi_fino_a([&] { return p.visibilita_nebbia > 399; }), 13.0);
  // No fog: gone in the same frame, and the colour kept.
  treno_a(2000);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(p.visibilita_nebbia, 0);
  EXPECT_EQ(vista.colore_nebbia.r, 120);
  EXPECT_EQ(vista.colore_nebbia.b, 140);
}

TEST_F(MeteoOstacoli, RainAndLightChangeAtTheirRates) {
  StatoPaesaggio& p = stato_paesaggio;
  metti_oggetto(20, oggetto_luce_pioggia, 150, 50);
  treno_a(1000);
  ogg_nebbia_neve_pioggia();
  EXPECT_EQ(p.intensita_pioggia_obiettivo, 100);
  EXPECT_EQ(p.luce_meteo_obiettivo, 0.5);
  treno_a(1100);
  const double pioggia = secondi_fino_a([&] { return p.intensita_pioggia >= 99.9; });
  EXPECT_GE(pioggia, 20.0);
  EXPECT_LT(pioggia, 40.0);
  EXPECT_GE(secondi_fino_a([&] { return p.luce_meteo <= 0.5001; }), 50.0 - pioggia);
  EXPECT_GE(p.luce_meteo, 0.5);
}

TEST_F(MeteoOstacoli, APictureIsTakenOutOfTheViewOneSectionOn) {
  StatoPaesaggio& p = stato_paesaggio;
  metti_oggetto(10, oggetto_posto_immagine, 1, 0, 0, 0, 3);
  p.immagini_in_uso[3] = 3;
  p.pixel_immagini[3].assign(16, 1);
  treno_a(520);  // section 10 under the train: not yet
  ogg_immagine_reset();
  EXPECT_EQ(p.immagini_in_uso[3], 3);
  treno_a(560);
  ogg_immagine_reset();
  EXPECT_EQ(p.immagini_in_uso[3], 0);
  EXPECT_EQ(p.pixel_immagini[3].size(), 3u);
  EXPECT_EQ(stato_linea.tratte[10].oggetti[0].p5, 0);
}

TEST_F(MeteoOstacoli, TheLevelCrossingSignalWantsTheTrainBelow15) {
  struct Caso {
    int16_t p2;
    double kmh;
    int32_t atteso;
  };
  const Caso casi[] = {{0, 60, 2}, {1, 20, 1}, {1, 14, 2}};
  for (const Caso& k : casi) {
    halvico_test::linea_vuota(10000);
    metti_oggetto(20, oggetto_segnale_pl_senza_barriere, 0, k.p2);
    treno_a(1000);
    stato_corsa.velocita_treno = k.kmh / 3.6;
    ogg_segnale_pl_senza_barriere();
    EXPECT_EQ(stato_linea.stato_pl_senza_barriere, k.atteso) << k.p2 << " " << k.kmh;
  }
  // Slowing later, beyond the object, still counts.
  treno_a(1000);
  stato_corsa.velocita_treno = 20 / 3.6;
  ogg_segnale_pl_senza_barriere();
  treno_a(1300);
  stato_corsa.velocita_treno = 10 / 3.6;
  ogg_segnale_pl_senza_barriere();
  EXPECT_EQ(stato_linea.stato_pl_senza_barriere, 2);
}

TEST_F(MeteoOstacoli, AnObstacleStopsTheTrainAtItsPointAndEndsTheRun) {
  halvico_test::ScriptedBoxes scatole;
  metti_oggetto(10, oggetto_ostacolo, 0, 0, 0, 40);
  struct Caso {
    double treno;
    bool urtato;
  };
  const Caso casi[] = {{539.9, false}, {540.2, true}};
  for (const Caso& k : casi) {
    treno_a(k.treno);
    stato_corsa.velocita_treno = 5;
    const size_t prima = scatole.shown().size();
    if (k.urtato) scatole.answer(platform::kBoxYes);
    ogg_ostacolo();
    EXPECT_EQ(stato_corsa.posizione_treno, k.urtato ? 540 : k.treno);
    EXPECT_EQ(stato_corsa.velocita_treno, k.urtato ? 0 : 5);
    ASSERT_EQ(scatole.shown().size(), prima + (k.urtato ? 1 : 0));
    if (k.urtato) {
      EXPECT_EQ(scatole.shown().back().text.rfind(testo(414), 0), 0u);
    }
  }
  // Of two obstacles, the one in the section behind is tested; none is looked for before 26 m.
  halvico_test::linea_vuota(10000);
  metti_oggetto(11, oggetto_ostacolo, 0, 0, 0, 40);  // 590 m: ahead of the train
  metti_oggetto(10, oggetto_ostacolo, 0, 0, 0, 5);   // 505 m: behind it
  treno_a(560);
  scatole.answer(platform::kBoxYes);
  ogg_ostacolo();
  EXPECT_EQ(stato_corsa.posizione_treno, 505);
  halvico_test::linea_vuota(10000);
  metti_oggetto(0, oggetto_ostacolo, 0, 0, 0, 10);
  treno_a(25);
  ogg_ostacolo();
  EXPECT_EQ(stato_corsa.posizione_treno, 25);
}

// The track runs from 0 to the line's last track point (10,000 m and the 7000 the view looks
// beyond): a train past either end stops there and the run ends as past the end of a terminus
// track.
TEST_F(MeteoOstacoli, ATrainPastEitherEndOfTheTrackStopsThereAndEndsTheRun) {
  halvico_test::ScriptedBoxes scatole;
  struct Caso {
    double treno, fermo;  // where the motion left it, and where it stands after the test
  };
  const Caso casi[] = {{0, 0},         {-0.01, 0},        {-3, 0},
                       {17000, 17000}, {17000.01, 17000}, {17012.5, 17000}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.treno);
    treno_a(k.treno);
    stato_corsa.velocita_treno = k.treno < 1 ? -2 : 5;
    const bool oltre = k.treno != k.fermo;
    const size_t prima = scatole.shown().size();
    if (oltre) scatole.answer(platform::kBoxYes);
    ogg_ostacolo();
    EXPECT_EQ(stato_corsa.posizione_treno, k.fermo);
    EXPECT_EQ(stato_corsa.velocita_treno == 0, oltre);
    ASSERT_EQ(scatole.shown().size(), prima + (oltre ? 1 : 0));
    if (oltre) {
      EXPECT_EQ(scatole.shown().back().text.rfind(testo(84), 0), 0u);
    }
  }
}

}  // namespace
