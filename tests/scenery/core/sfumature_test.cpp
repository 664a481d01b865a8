/*
 * Checks how a drawn colour fades with distance, fog, tunnels, overpasses and daylight. The
 * fixture puts the train at 1000 m on a line of open sections in full daylight; the tests then
 * change the shared vista, stato_paesaggio and stato_corsa and call the fading functions. A change
 * lasts until the same test overwrites it, so the order of lines within a test matters. Expected
 * colours are written out as numbers or built with miscela_colori, so a fault in the mixer also
 * shifts the expectations built with it.
 */
#include "scenery/core/sfumature.h"

#include <gtest/gtest.h>

#include "scenery/core/luminosita.h"
#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

class Sfumature : public VistaTest {
 protected:
  // The base set-up runs first, so that the values below stand over whatever it leaves. With
  // riga_nebbia at 190 the fog keeps the colour and distance given to nebbia(); 140 and 80 turn it
  // towards the haze.
  void SetUp() override {
    VistaTest::SetUp();
    tratte(200);
    stato_corsa.posizione_treno = 1000;
    vista.luce_giorno = 1;
    stato_paesaggio.riga_nebbia = 190;
  }
  static void nebbia(double distanza, int32_t colore) {
    stato_paesaggio.distanza_nebbia = distanza;
    vista.colore_nebbia.colore = colore;
  }
  const int32_t C = rgb_i(200, 100, 50);
  // Holds at full daylight only: the haze scales with luce_giorno, so 0.5 gives 59.5 in each
  // component.
  const int32_t foschia = rgb_i(119, 119, 119);
};

TEST_F(Sfumature, MixerClampsItsRatio) {
  const int32_t a = rgb_i(10, 20, 30), b = rgb_i(110, 220, 31);
  EXPECT_EQ(miscela_colori(a, b, -1), a);
  EXPECT_EQ(miscela_colori(a, b, 2), b);
  EXPECT_EQ(miscela_colori(a, b, 0.5), rgb_i(60, 120, 30));  // 30.5 to the even 30
  // 1.5 goes up to 2 while 30.5 above goes down to 30: together they pin rounding to even.
  EXPECT_EQ(miscela_colori(rgb_i(0, 0, 1), rgb_i(0, 0, 2), 0.5), rgb_i(0, 0, 2));
}

TEST_F(Sfumature, DistanceFadingTowardsTheHaze) {
  EXPECT_EQ(sfuma_colore_distanza(C, 0, 0, 1), C);
  EXPECT_EQ(sfuma_colore_distanza(C, -30, 0, 1), C);
  // Halfway along the 300 m fade the components are 159.5, 109.5 and 84.5, each rounded to even.
  EXPECT_EQ(sfuma_colore_distanza(C, 150, 0, 1), rgb_i(160, 110, 84));
  EXPECT_EQ(sfuma_colore_distanza(C, 300, 0, 1), foschia);
  EXPECT_EQ(sfuma_colore_distanza(C, 5000, 0, 1), foschia);
  // A third argument of 1 fades to black instead of the haze.
  EXPECT_EQ(sfuma_colore_distanza(C, 300, 1, 1), 0);
  EXPECT_EQ(sfuma_colore_distanza(C, 150, 1, 1), rgb_i(100, 50, 25));
  EXPECT_EQ(sfuma_colore_distanza(C, 300, 0, 2), rgb_i(160, 110, 84));  // length 600 m
  vista.luce_giorno = 0.5;
  EXPECT_EQ(sfuma_colore_distanza(C, 400, 0, 1), rgb_i(60, 60, 60));  // 59.5 to the even 60
}

TEST_F(Sfumature, FogFadesOverTheOpenAirLength) {
  const int32_t F = rgb_i(180, 180, 190);
  nebbia(200, F);
  EXPECT_EQ(sfuma_colore_distanza(C, 0, 0, 1), C);
  EXPECT_EQ(sfuma_colore_distanza(C, -10, 0, 1), C);
  const int32_t W = miscela_colori(C, foschia, 100.0 / 300);
  // Two steps: a third of the way to the haze over 300 m, then half of the way to the fog over its
  // 200 m.
  EXPECT_EQ(sfuma_colore_distanza(C, 100, 0, 1), miscela_colori(W, F, 0.5));
  EXPECT_EQ(sfuma_colore_distanza(C, 250, 0, 1), F);
  // Beyond the clear-weather length but within the fog's, the fog blends from the unfaded colour.
  nebbia(500, F);
  EXPECT_EQ(sfuma_colore_distanza(C, 400, 0, 1), miscela_colori(C, F, 0.8));
}

TEST_F(Sfumature, ThinFogTurnsTowardsTheHazeAndLengthens) {
  const int32_t F = rgb_i(220, 220, 230);
  nebbia(100, F);
  stato_paesaggio.riga_nebbia = 80;  // k = 1
  const int32_t W = miscela_colori(C, foschia, 0.5);
  // At k = 1 the fog has become haze and its 100 m have grown to 300, so 150 m is half of both
  // fades.
  EXPECT_EQ(sfuma_colore_distanza(C, 150, 0, 1), miscela_colori(W, foschia, 0.5));
  // The length factor stretches both fades to 600 m, and 150 m is a quarter of each.
  EXPECT_EQ(sfuma_colore_distanza(C, 150, 0, 2),
            miscela_colori(miscela_colori(C, foschia, 0.25), foschia, 0.25));
  stato_paesaggio.riga_nebbia = 140;            // k = 0.5: fog colour halfway to the haze, length 150 m
  const int32_t F2 = rgb_i(170, 170, 174);  // 220 - 101 x 0.5 = 169.5 -> 170; 230 - 111 x 0.5
  EXPECT_EQ(sfuma_colore_distanza(C, 150, 0, 1), F2);
  stato_paesaggio.riga_nebbia = 195;  // thick fog: as it is
  EXPECT_EQ(sfuma_colore_distanza(C, 100, 0, 1), F);
}

// Sections are 50 m long and number n begins at 50n - 25, so number 24 begins at 1175 m. The cap
// of 16 sections gives 800 m.
TEST_F(Sfumature, OpenAirDistance) {
  EXPECT_EQ(distanza_all_aperto(1000), 0);
  EXPECT_EQ(distanza_all_aperto(900), 0);
  EXPECT_EQ(distanza_all_aperto(1300), 300);
  EXPECT_EQ(distanza_all_aperto(1310), 310);
  EXPECT_EQ(distanza_all_aperto(1330), 330);
  EXPECT_EQ(distanza_all_aperto(3000), 800);  // at most 16 sections beyond the train's
  stato_corsa.posizione_treno = 1010;
  EXPECT_EQ(distanza_all_aperto(1300), 290);
  stato_corsa.posizione_treno = 1040;
  EXPECT_EQ(distanza_all_aperto(1300), 260);
  stato_corsa.posizione_treno = 1000;
  galleria(24, 30);  // a tunnel from 1175 m
  EXPECT_EQ(distanza_all_aperto(1300), 175);
  // A tunnel ends the count: points farther in add nothing to the 175 m before the portal.
  EXPECT_EQ(distanza_all_aperto(1400), 175);
  EXPECT_EQ(distanza_all_aperto(1150), 150);
}

TEST_F(Sfumature, OpenAirDistanceUnderAnOverpass) {
  stato_paesaggio.cavalcavia_inizio = 1100;
  stato_paesaggio.cavalcavia_fine = 1150;
  // Unlike a tunnel, an overpass only takes out its own covered metres: 300 - 50.
  EXPECT_EQ(distanza_all_aperto(1300), 250);
  EXPECT_EQ(distanza_all_aperto(1120), 100);  // covered from 1100 to 1120
  stato_corsa.posizione_treno = 1120;         // the train under it
  EXPECT_EQ(distanza_all_aperto(1300), 150);
}

TEST_F(Sfumature, TunnelSectionsAreBlackInClearWeather) {
  galleria(30, 40);
  vista.posizione_disegno = 1500;
  EXPECT_EQ(sfuma_colore_nebbia(C), 0);
  EXPECT_EQ(sfuma_colore_galleria(C), 0);
  vista.posizione_disegno = 1100;  // open: towards the haze from 20 m short
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, foschia, 120.0 / 300));
  // This function adds 70 m to the distance and fades over a hundred times the usual length, so
  // the colour barely changes.
  EXPECT_EQ(sfuma_colore_galleria(C), miscela_colori(C, foschia, 170.0 / 30000));
  vista.posizione_disegno = 900;
  EXPECT_EQ(sfuma_colore_nebbia(C), C);
}

TEST_F(Sfumature, PoleFadingInFog) {
  const int32_t F = rgb_i(180, 180, 190);
  nebbia(300, F);
  vista.posizione_disegno = 1100;
  // In fog 9 m are added to the distance, not the 20 of clear weather: 1100 - 1000 + 9.
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, F, 109.0 / 300));
  galleria(23, 40);  // the portal right after the drawn metre's section
  vista.posizione_disegno = 1100;
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, F, 109.0 / 300));
  stato_corsa.posizione_treno = 1090;
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, F, 19.0 / 300));
  vista.posizione_disegno = 1200;  // inside the tunnel: only the open air before it
  // Section 23 begins at 1125 m, 35 m from the train, and nothing is added to that.
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, F, 35.0 / 300));
  EXPECT_EQ(sfuma_colore_galleria(C), miscela_colori(C, F, 35.0 / 300));
}

TEST_F(Sfumature, ConcreteUnderAnOverpassDarkensFromItsEnds) {
  tratte(200);
  vista.tavolozza[elemento::cavalcavia_cemento].colore = rgb_i(120, 120, 120);
  stato_paesaggio.cavalcavia_inizio = 1100;
  stato_paesaggio.cavalcavia_fine = 1400;
  vista.posizione_disegno = 1170;  // 70 m inside: fully dark
  EXPECT_EQ(sfuma_colore_nebbia(C), 0);
  vista.posizione_disegno = 1130;  // 30 m: not yet past the first 40 m, the usual fading
  EXPECT_EQ(sfuma_colore_nebbia(C), miscela_colori(C, foschia, 150.0 / 300));
  stato_paesaggio.cavalcavia_fine = 1300;
  vista.posizione_disegno = 1150;  // 50 m from the start: 50 / 60 of the way to black, then faded
  const int32_t cemento = miscela_colori(rgb_i(120, 120, 120), 0, 50.0 / 60);
  // The result starts from the palette's concrete, not from the colour passed in. The last fade
  // goes to black over 110 x 300 m, so it adds very little.
  EXPECT_EQ(sfuma_colore_nebbia(C), sfuma_colore_distanza(cemento, 150, 1, 110));
}

TEST_F(Sfumature, LampKeepsItsColourOverTheFirstFifteenMetres) {
  const int32_t F = rgb_i(180, 180, 190);
  EXPECT_EQ(colore_luce_nebbia(C, 500), C);  // clear weather
  nebbia(100, F);
  EXPECT_EQ(colore_luce_nebbia(C, 10), C);
  // 70 m beyond the first fifteen bring the lamp halfway to the fog colour.
  EXPECT_EQ(colore_luce_nebbia(C, 85), miscela_colori(C, F, 0.5));
  EXPECT_EQ(colore_luce_nebbia(C, 200), F);
  stato_paesaggio.riga_nebbia = 50;  // the lamp fades to the fog colour as it is
  EXPECT_EQ(colore_luce_nebbia(C, 200), F);
}

TEST_F(Sfumature, ComponentsTimesTheDaylight) {
  vista.luce_giorno = 0.5;
  // 127.5 rounds to 128 and 50.5 to 50, both to even; below, 300 is held at 255.
  EXPECT_EQ(rgb_luminosita(255, 101, 10), rgb_i(128, 50, 5));
  vista.luce_giorno = 1;
  EXPECT_EQ(rgb_luminosita(300, 0, 0), rgb_i(255, 0, 0));
}

TEST_F(Sfumature, SkySettlesAtOnce) {
  vista.tavolozza[elemento::palone1_struttura].r = 200;
  stato_corsa.orologio = 12 * 3600;
  stato_paesaggio.altezza_panorama = 192;
  // With equal daylight values a change alone would not call for new colours, so the check on
  // colore shows that the call recomputes the palette regardless.
  vista.luce_giorno_precedente = 1;  // as if the palette were up to date
  vista.luce_giorno = 1;
  cielo_stabilizza();
  EXPECT_EQ(vista.luce_giorno, 1);
  EXPECT_EQ(vista.tavolozza[elemento::palone1_struttura].colore, rgb_i(200, 0, 0));  // recomputed
  EXPECT_EQ(stato_paesaggio.luce_sfondo, 1);
  EXPECT_EQ(stato_paesaggio.luce_sfondo_precedente, 1);
}

}  // namespace
