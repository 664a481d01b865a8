// The running program on the demo line, end to end: the real start-up loads the scenario from a
// copy of the program folder, the empty driving loop settles the run and ticks, and what each
// owner keeps is what the others see: the view's track count, the switch zones of the rules, the
// current station in the scenery, the scenario's colour file in the palette.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tavolozza.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::CartellaProgramma;

// Starts the program on the demo line with the train placed at `partenza` by the scenario itself,
// lets `fotogrammi` timer ticks of the running loop go by, calls `controlla` inside the run and
// leaves the main loop as Quit does.
void corsa_da(double partenza, int fotogrammi, const std::function<void()>& controlla) {
  CartellaProgramma cartella;
  // Every box is answered yes: the window may be asked to keep a new position (the offscreen
  // platform moves it).
  EXPECT_TRUE(halvico_test::controlla_corsa_da(cartella, partenza, fotogrammi, controlla))
      << "the run never got going";
  for (const platform::BoxRecord& b : platform::shown_boxes())
    EXPECT_EQ(b.buttons, platform::BoxButtons::YesNo) << "no message but the window's position: " << b.text;
}

TEST(CorsaCollegata, PastTheTrackCountChangeTheViewHoldsOneTrack) {
  corsa_da(6000, 10, [] {
    // Placed there; with its brakes not charged by the start of the run yet, the train may have
    // rolled a little on the gradient since.
    EXPECT_NEAR(stato_corsa.posizione_treno, 6000, 0.5);
    EXPECT_EQ(vista.posizione_cambio_binari, 5200);
    EXPECT_EQ(vista.numero_binari_cambio[0], 1);
    EXPECT_EQ(vista.numero_binari_disegno, 1);
    EXPECT_EQ(vista.numero_binari_linea_aerea, 1);
    // The view is on the screen in place of the waiting picture.
    EXPECT_TRUE(controlli_form1().Picture2.visible());
    EXPECT_FALSE(controlli_form1().Image2.visible());
  });
}

TEST(CorsaCollegata, TheSwitchZoneOfTheTrackCountChangeIsRegistered) {
  corsa_da(5250, 10, [] {
    bool trovata = false;
    for (const zona_scambio& z : stato_linea.zone_scambi) trovata |= z.inizio == 5160 && z.fine == 5200;
    EXPECT_TRUE(trovata) << "the 40 m zone before the change from two tracks to one";
  });
}

TEST(CorsaCollegata, AtSantaLuciaTheSceneryDrawsForTheCurrentStation) {
  corsa_da(4200, 10, [] {
    EXPECT_EQ(stato_corsa.stazione_corrente, 2);
    // The departure signals of Santa Lucia's first track show two lamps: the board beside them
    // moves at least 2 x 1.05 m in from where it stands with no station (-3.15 m).
    EXPECT_GE(scostamento_segnale_partenza(1), -3.15 + 2 * 1.05 - 1e-9);
  });
}

TEST(CorsaCollegata, TheScenarioColourObjectLoadsItsFile) {
  corsa_da(8990, 5, [] {
    const elemento_tavolozza& m = vista.tavolozza[elemento::massicciata];
    EXPECT_EQ(m.r, 104);
    EXPECT_EQ(m.g, 94);
    EXPECT_EQ(m.b, 82);
    EXPECT_EQ(vista.file_colori_gestito, 1);
  });
}

TEST(CorsaCollegata, TheStabledE444rHasItsAirAndBatteryAfterSettlingAndTicking) {
  // The scenario's own start: the locomotive stabled at 700 m with its reservoirs charged.
  corsa_da(700, 50, [] {
    const StatoMezzo& m = stato_mezzo;
    const double serbatoi = stato_corsa.pressione_serbatoi_principali;
    const double pantografo = m.pressione_serbatoio_pantografo;
    ASSERT_TRUE(std::isfinite(serbatoi));
    ASSERT_TRUE(std::isfinite(pantografo));
    ASSERT_TRUE(std::isfinite(m.pressione_condotta_principale));
    ASSERT_TRUE(std::isfinite(stato_suoni.tensione_batterie));
    // 7 bar at the start; the main pipe and the locomotive's brake cylinders take their share
    // while settling (5.6 bar are left); standing with the compressors off and the controller
    // still, the reservoirs keep nearly all of it.
    EXPECT_GT(serbatoi, 5.4);
    EXPECT_LT(serbatoi, 7.0);
    EXPECT_GT(pantografo, 4.0);
    EXPECT_LE(pantografo, 6.0 + 1e-9);
    EXPECT_GT(m.pressione_condotta_principale, 5.0);
    EXPECT_LE(m.pressione_condotta_principale, 7.0);
    EXPECT_GT(stato_suoni.tensione_batterie, 16.0);
    EXPECT_LE(stato_suoni.tensione_batterie, 27.0);
  });
}

// Black pixels of a box of the view.
int neri(int x0, int y0, int x1, int y1) {
  const platform::Surface& s = vista_immagine();
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += s.get_pixel(x, y) == platform::rgb(0, 0, 0);
  return n;
}

// The running view reaches the tunnel: 60 m before it the mountain's portal stands ahead with its
// dark mouth; inside, the bore covers the view but for the rails.
TEST(CorsaCollegata, SixtyMetresBeforeTheTunnelItsPortalStandsAhead) {
  corsa_da(9140, 10, [] {
    EXPECT_EQ(stato_linea.indice_montagna, 1);
    EXPECT_EQ(stato_paesaggio.distanza_montagna, 9185 - 9140) << "the portal 15 m before the tunnel";
    EXPECT_GT(neri(280, 170, 320, 200), 40 * 30 * 9 / 10) << "the mouth";
    EXPECT_LT(neri(0, 0, 600, 120), 600 * 120 / 10) << "the mountain above it is not black";
  });
}

TEST(CorsaCollegata, InsideTheTunnelTheBoreCoversTheView) {
  // (below the windscreen frame's top, which the cab lays over the view's first rows)
  corsa_da(9500, 10, [] { EXPECT_GT(neri(0, 40, 600, 190), 600 * 150 * 9 / 10); });
}

TEST(CorsaCollegata, TheE444rRunStartsWithItsWholeSoundSetAndTheFirstMotorBlock) {
  corsa_da(1000, 3, [] {
    const StatoSuoni& s = stato_suoni;
    // The horn slot holds its one-second sustain loop, the speed recorder is there.
    ASSERT_TRUE(s.buffer_tromba);
    EXPECT_EQ(s.buffer_tromba->get_caps().buffer_bytes, 44100u);
    EXPECT_EQ(s.dati_tromba_centro.size(), 44100u);
    EXPECT_TRUE(s.buffer_tachigrafo);
    EXPECT_EQ(s.fondo_frequenza, 22050);
    // One second of motor buffer with a 0.3 s lead; the sound tick keeps the whine written ahead
    // of the play cursor, never more than 0.8 of the buffer.
    EXPECT_EQ(s.motori_byte_buffer, 44100);
    EXPECT_EQ(s.motori_byte_anticipo, 13230);
    ASSERT_TRUE(s.buffer_motori);
    EXPECT_NE(s.buffer_motori->get_status(), 0u);
    const int64_t cursore = s.buffer_motori->get_current_position().play;
    const int64_t avanti = (s.motori_posizione_scrittura - cursore + 44100) % 44100;
    EXPECT_GT(avanti, 0);
    EXPECT_LE(avanti, 35280);
    EXPECT_EQ(controlli_form2().Timer_rs_scarica_iniziale.interval(), 1500);
    // The train stands stabled with its reverser in neutral: the blowers are off.
    EXPECT_EQ(stato_mezzo.ventilazione_motori, 0);
  });
}

TEST(CorsaCollegata, StandingBeforePratosEndTheDepartureSignalIsRepeated) {
  // The scenario's own start: 50 m before the end of Prato Centrale, at a stand.
  corsa_da(700, 10, [] {
    ASSERT_EQ(stato_corsa.stazione_corrente, 1);
    platform::Surface& s = vista_immagine();
    s.start_recording();
    comune::disegno_vista_stazione(schema_tipo_stazione, stato_corsa.stazione_corrente).paloni_oggetti();
    const std::vector<platform::DrawCall> c = s.stop_recording();
    const auto fondo = static_cast<platform::Colore>(vista.tavolozza[elemento::riquadro_copia_segnale_fondo].colore);
    bool riquadro = false;
    for (const platform::DrawCall& d : c)
      riquadro |= d.primitive == platform::Primitive::Rectangle && d.brush == fondo &&
                  d.points.size() == 2 && d.points[1].y == 366;
    EXPECT_TRUE(riquadro) << "the box of the repeated signal at the lower left of the view";
  });
}

}  // namespace
