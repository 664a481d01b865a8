/*
 * Checks how the clock, the weather and the headlights become the colours of the view's palette.
 * Some tests go through luce_alle, which sets clock and weather and lets luminosita_orario derive
 * vista.luce_giorno and decide whether the colours need recomputing. The others write
 * vista.luce_giorno and stato_mezzo.luce_fari by hand and call luminosita_colori, the rail
 * function or a single rule. State passes through globals, so within a test the palette values and
 * lights must be set before the recomputation, and later steps build on what earlier ones left.
 */
#include "scenery/core/luminosita.h"

#include <gtest/gtest.h>

#include "scenery/core/sfumature.h"
#include "scenery/core/vista_fixture.h"
#include "base/stato_corsa.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using namespace elemento;

class Luminosita : public VistaTest {
 protected:
  static elemento_tavolozza& e(indice i) { return vista.tavolozza[static_cast<size_t>(i)]; }
  // Sets the open-air values of a palette element. The light minimum counts in tenths, so 2 keeps
  // a fifth of the colour in the dark. The narrowing to uint8_t would turn -1 into 255, so
  // negative sensitivities are passed straight to the rule functions instead.
  static void valori(indice i, int r, int g, int b, int lm, int s) {
    elemento_tavolozza& x = e(i);
    x.r = static_cast<uint8_t>(r);
    x.g = static_cast<uint8_t>(g);
    x.b = static_cast<uint8_t>(b);
    x.luce_minima = static_cast<uint8_t>(lm);
    x.sensibilita = static_cast<uint8_t>(s);
  }
  // Fills the element's second set of values, leaving the open-air set as it is, so a test can
  // give the two different numbers and tell which one a colour came from.
  static void galleria(indice i, int r, int g, int b, int lm, int s) {
    valori_colore& x = e(i).galleria;
    x.r = static_cast<uint8_t>(r);
    x.g = static_cast<uint8_t>(g);
    x.b = static_cast<uint8_t>(b);
    x.luce_minima = static_cast<uint8_t>(lm);
    x.sensibilita = static_cast<uint8_t>(s);
  }
  // Takes seconds from midnight of the first day. The call may also recompute the palette and move
  // the remembered light, so successive calls in one test are not independent.
  static double luce_alle(double secondi, double meteo = 1) {
    stato_corsa.orologio = secondi;
    stato_paesaggio.luce_meteo = meteo;
    luminosita_orario();
    return vista.luce_giorno;
  }
};

TEST_F(Luminosita, DaylightByTheClockInClearWeather) {
  struct caso {
    double ore, luce;
  };
  // The light climbs in a straight line from 4:00 to 9:00 and falls from 16:00 to 21:00, five
  // hours or 18000 s each: 6:30 is 2.5 h into the climb, hence 0.5.
  for (caso c : {caso{2, 0}, caso{4, 0}, caso{6.5, 0.5}, caso{9, 1}, caso{12, 1}, caso{16, 1},
                 caso{18.5, 0.5}, caso{21, 0}, caso{23, 0}}) {
    EXPECT_NEAR(luce_alle(c.ore * 3600), c.luce, 1e-12) << c.ore;
  }
}

TEST_F(Luminosita, WeatherHalvesTheDaylightAtWorst) {
  // The weather scales the clock's light by 0.5 + 0.5 x luce_meteo: at 6:30 the worst weather
  // gives 0.5 x 0.5 = 0.25.
  EXPECT_NEAR(luce_alle(12 * 3600, 0), 0.5, 1e-12);
  EXPECT_NEAR(luce_alle(6.5 * 3600, 0), 0.25, 1e-12);
  EXPECT_NEAR(luce_alle(12 * 3600, 0.5), 0.75, 1e-12);
}

TEST_F(Luminosita, TheClockIsTakenModuloOneDay) {
  EXPECT_NEAR(luce_alle(104400), 0.2, 1e-12);               // 05:00 of the second day
  EXPECT_NEAR(luce_alle(86400 * 3 + 12 * 3600), 1, 1e-12);  // noon of the fourth day
}

// The comparison is with the light of the last recomputation, not of the last call. After 0.0041,
// 36 s more give 0.0061, a step of 0.002 that is ignored; 90 s give 0.0091, a step of 0.005 that
// counts.
TEST_F(Luminosita, RecomputesOnlyWhenTheLightMovedByMoreThanFourThousandths) {
  valori(palone1_struttura, 200, 100, 50, 0, 0);
  luce_alle(14400 + 72);  // 0.004 exactly
  EXPECT_EQ(e(palone1_struttura).colore, 0);
  EXPECT_EQ(vista.luce_giorno_precedente, 0);
  luce_alle(14400 + 73.8);                                 // 0.0041
  EXPECT_EQ(e(palone1_struttura).colore, rgb_i(1, 0, 0));  // 200 x 0.0041 = 0.82
  EXPECT_NEAR(vista.luce_giorno_precedente, 0.0041, 1e-12);
  // A slow drift adds up until it passes the threshold.
  luce_alle(14400 + 73.8 + 36);
  EXPECT_NEAR(vista.luce_giorno_precedente, 0.0041, 1e-12);
  luce_alle(14400 + 73.8 + 90);
  EXPECT_NEAR(vista.luce_giorno_precedente, 0.0091, 1e-12);
  // The headlights alone also recompute.
  stato_mezzo.luce_fari = 0.2;
  luce_alle(14400 + 73.8 + 90);
  EXPECT_EQ(vista.luce_fari_precedente, 0.2);
}

// In the dark the factor is the larger of the minimum in tenths and the headlights times (0.3 +
// 0.07 x sensitivity), held at 1. With headlights at 0.8, sensitivity 10 gives 0.8 and sensitivity
// 0 gives 0.24, so 100 becomes 24.
TEST_F(Luminosita, OpenAirRule) {
  vista.luce_giorno = 0;
  stato_mezzo.luce_fari = 0;
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 2, 10), rgb_i(20, 40, 10));
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, 10), 0);
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 15, 0), rgb_i(100, 200, 50));
  stato_mezzo.luce_fari = 0.8;
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, 10), rgb_i(80, 160, 40));
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, 0), rgb_i(24, 48, 12));
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, 255), rgb_i(100, 200, 50));
  // In the open air -0.5 already shuts the headlights out, unlike in the tunnel rule.
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, -0.5), 0);
  EXPECT_EQ(luminosita_calcola_colore_esterno(100, 200, 50, 0, -1), 0);
  vista.luce_giorno = 0.5;
  stato_mezzo.luce_fari = 0;
  // Halves round to the even number: 127.5 becomes 128 but 2.5 becomes 2.
  EXPECT_EQ(luminosita_calcola_colore_esterno(255, 5, 0, 0, 0), rgb_i(128, 2, 0));
}

TEST_F(Luminosita, TunnelRuleIgnoresTheDaylight) {
  vista.luce_giorno = 1;
  stato_mezzo.luce_fari = 0;
  EXPECT_EQ(luminosita_calcola_colore_galleria(100, 200, 50, 3, 10), rgb_i(30, 60, 15));
  stato_mezzo.luce_fari = 1;
  EXPECT_EQ(luminosita_calcola_colore_galleria(200, 200, 200, 0, -1), 0);
  // Only -1 switches the headlights off: -0.5 gives 0.265.
  EXPECT_EQ(luminosita_calcola_colore_galleria(200, 200, 200, 0, -0.5), rgb_i(53, 53, 53));
  EXPECT_EQ(luminosita_calcola_colore_galleria(200, 200, 200, 0, 10), rgb_i(200, 200, 200));
}

// The numbers are chosen so that a wrong source of light values shows up as a different colour.
TEST_F(Luminosita, RecomputationByElementClass) {
  valori(segnale_luce_rossa, 255, 30, 20, 0, 0);
  valori(finestra_scritta, 250, 250, 200, 0, 0);
  valori(informazioni_scritta, 240, 241, 242, 0, 0);
  valori(massicciata, 100, 100, 100, 2, 200);
  valori(palone1_struttura, 100, 100, 100, 2, 10);
  valori(garitta, 100, 100, 100, 1, 10);
  valori(cavalcavia_poligonazione, 100, 100, 100, 3, 200);
  valori(segnale_tavole_bianco, 100, 100, 100, 1, 10);
  // With this set's own minimum of 9 the tunnel colour would be 180; the open-air minimum of 1
  // leaves the headlights' 0.8 in charge, hence 160.
  galleria(segnale_tavole_bianco, 200, 200, 200, 9, 0);
  valori(stazione_marciapiede, 100, 100, 100, 9, 0);
  galleria(stazione_marciapiede, 200, 200, 200, 1, 10);
  valori(marmotta_struttura, 100, 100, 100, 1, 10);
  valori(rallentamento_inizio_cornice, 10, 10, 10, 5, 0);
  // Its own sensitivity of 10 would give 160. The expected 100 is 200 x 0.5, from the minimum of 5
  // set on rallentamento_inizio_cornice.
  galleria(rallentamento_inizio_fondo, 200, 200, 200, 0, 10);
  valori(rallentamento_tabella_vmax_fondo, 10, 10, 10, 4, 0);
  // Only the mixture gives 160: the tunnel minimum of 9 would give 180, and the open-air
  // sensitivity of 0 would leave the minimum of 4, so 80.
  galleria(rallentamento_tabella_vmax_fondo, 200, 200, 200, 9, 10);
  vista.colore_nebbia.r = 200;
  vista.colore_nebbia.g = 200;
  vista.colore_nebbia.b = 200;

  vista.luce_giorno = 0;  // night, headlights at 0.8
  stato_mezzo.luce_fari = 0.8;
  luminosita_colori();
  EXPECT_EQ(e(segnale_luce_rossa).colore, rgb_i(255, 30, 20));
  EXPECT_EQ(e(finestra_scritta).colore, rgb_i(250, 250, 200));
  EXPECT_EQ(vista.colore_informazioni, rgb_i(240, 241, 242));
  EXPECT_EQ(e(massicciata).colore, rgb_i(20, 20, 20));        // no headlights
  EXPECT_EQ(e(palone1_struttura).colore, rgb_i(80, 80, 80));  // headlights
  EXPECT_EQ(e(garitta).colore, rgb_i(80, 80, 80));            // tunnel rule
  // Neither the sensitivity of 200 here nor full daylight below moves this colour from its minimum
  // of 3.
  EXPECT_EQ(e(cavalcavia_poligonazione).colore, rgb_i(30, 30, 30));
  EXPECT_EQ(vista.colore_nebbia.colore, rgb_i(48, 48, 48));  // 0.3 x 0.8
  // Tunnel colours: the colour of the "galleria" line with the open-air light values...
  EXPECT_EQ(e(segnale_tavole_bianco).colore_galleria, rgb_i(160, 160, 160));
  // ...all five values of the "galleria" line...
  EXPECT_EQ(e(stazione_marciapiede).colore_galleria, rgb_i(160, 160, 160));
  // ...the open-air values...
  EXPECT_EQ(e(marmotta_struttura).colore_galleria, rgb_i(80, 80, 80));
  // ...the light values of another element...
  EXPECT_EQ(e(rallentamento_inizio_fondo).colore_galleria, rgb_i(100, 100, 100));
  // ...and the sensitivity of the "galleria" line with the open-air minimum.
  EXPECT_EQ(e(rallentamento_tabella_vmax_fondo).colore_galleria, rgb_i(160, 160, 160));

  vista.luce_giorno = 1;  // day: the daylight reaches every open-air colour but the tunnel rule's
  stato_mezzo.luce_fari = 0;
  luminosita_colori();
  EXPECT_EQ(e(massicciata).colore, rgb_i(100, 100, 100));
  EXPECT_EQ(e(garitta).colore, rgb_i(10, 10, 10));
  EXPECT_EQ(e(cavalcavia_poligonazione).colore, rgb_i(30, 30, 30));
  EXPECT_EQ(e(segnale_tavole_bianco).colore_galleria, rgb_i(20, 20, 20));
}

// The rail top gains 0.45 of the headlight value. Its own minimum of 10 shows only in
// colore_senza_fari; otherwise colore would be 200 at night, not 92.
TEST_F(Luminosita, RailTopIsLitByTheHeadlights) {
  valori(rotaie_parte_superiore, 200, 200, 200, 10, 10);
  valori(rotaie, 100, 100, 100, 1, 10);
  vista.luce_giorno = 0;
  stato_mezzo.luce_fari = 0.8;
  luminosita_colori();
  EXPECT_EQ(e(rotaie).colore, rgb_i(10, 10, 10));                           // stays at its minimum
  EXPECT_EQ(e(rotaie_parte_superiore).colore_galleria, rgb_i(92, 92, 92));  // 0.1 + 0.36
  EXPECT_EQ(e(rotaie_parte_superiore).colore, rgb_i(92, 92, 92));
  EXPECT_EQ(e(rotaie_parte_superiore).colore_senza_fari, rgb_i(200, 200, 200));  // minimum 10

  stato_mezzo.luce_fari = 3;  // not limited to 1
  luminosita_calcola_colore_rotaie();
  // 200 x 0.45 x 3 is already 270, so the channel stops at 255, above the rail's own 200.
  EXPECT_EQ(e(rotaie_parte_superiore).colore_galleria, rgb_i(255, 255, 255));

  stato_mezzo.luce_fari = 0.01;
  vista.luce_giorno = 0.5;
  luminosita_calcola_colore_rotaie();
  EXPECT_EQ(e(rotaie_parte_superiore).colore_galleria, rgb_i(1, 1, 1));  // 0.0045 x 200 = 0.9
  // Daylight wins here: 200 x 0.5 is far above the headlights' 0.9, while the tunnel colour
  // ignores it.
  EXPECT_EQ(e(rotaie_parte_superiore).colore, rgb_i(100, 100, 100));
  stato_mezzo.luce_fari = 0;
  luminosita_calcola_colore_rotaie();
  EXPECT_EQ(e(rotaie_parte_superiore).colore_galleria, 0);
}

// The first element has only open-air values set and takes its tunnel colour from them, 100 x 0.5.
// The second uses its tunnel set, where the minimum of 0.3 beats the headlights' 0.3 x 0.5 = 0.15.
TEST_F(Luminosita, TunnelColoursThatNothingElseComputesFollowTheTunnelRule) {
  valori(palone1_sostegno_poligonazione, 100, 100, 100, 1, 10);
  galleria(segnale_avvio_avanzamento_struttura, 200, 200, 200, 3, 0);
  stato_mezzo.luce_fari = 0.5;
  luminosita_colori();
  EXPECT_EQ(e(palone1_sostegno_poligonazione).colore_galleria, rgb_i(50, 50, 50));
  EXPECT_EQ(e(segnale_avvio_avanzamento_struttura).colore_galleria, rgb_i(60, 60, 60));
}

}  // namespace
