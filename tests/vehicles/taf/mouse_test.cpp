// The TAF's mouse through its input entry: strict boxes around the cab layout's places, the holds a
// release ends, the desk key and the switches it powers, the repeater's key and lamp, the brake
// valve and the speed lever clicked away from their knobs, the monitor's pages, and the
// other-controls panel's buttons (its picture missing ends the program naming it).
#include <gtest/gtest.h>

#include <cstdint>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "sound/stato_suoni.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "vehicles/taf/taf.h"

namespace {

class MouseTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_immagini_generale();
    dimensioni(23, 20, 140);  // manual torque lever's strip
    dimensioni(29, 20, 140);  // speed lever's strip
    dimensioni(64, 12, 12);   // tick box
    dimensioni(47, 40, 40);   // the panel's bipolar switch
    dimensioni(56, 24, 24);   // the panel's switch-on button
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    m.posizione_tromba = {258, 562};
    m.posizione_chiave_banco = {230, 452};
    m.posizione_interruttore_t1 = {296, 452};
    m.posizione_rs_chiave_x = 330;
    m.posizione_rs_chiave_y = 558;
    m.posizione_rs_spia_supero_rosso = {340, 562};
    m.posizione_freno_continuo = {70, 535};
    stato_mezzo.manopola_freno_continuo = {110, 500};
    t.posizione_leva_velocita = {662, 452};
    t.manopola_leva_velocita = {500, 520};
    t.corsa_leva_velocita = 120;
    t.leva_velocita = 0.712;
    t.posizione_sensore_f3 = {358, 432};
    t.posizione_casella_attivazione_1 = {244, 326};
    t.posizione_casella_attivazione_2 = {244, 333};  // overlapping the first
    t.posizione_casella_attivazione_3 = {244, 370};
    t.posizione_casella_attivazione_4 = {244, 392};
    m.posizione_bipolare = {24, 40};
    t.posizione_interruttore_accensione = {176, 52};
    m.interruttore_batterie = 1;
    stato_suoni.tensione_batterie = 24;
    m.soglia_batterie = 16;
    t.carrello_1_abilitato = t.carrello_2_abilitato = 1;
  }
  void TearDown() override { stato_corsa.mouse_su_pannello = 0; }
  static void dimensioni(int i, int w, int h) {
    platform::PictureBox& p = *controlli_form1().Picture13[static_cast<size_t>(i)];
    p.set_width(w);
    p.set_height(h);
  }
  static void premi(float x, float y) { taf::gestisci_input(evento_input::mouse_premuto, 1, 0, x, y); }
  static void rilascia() { taf::gestisci_input(evento_input::mouse_rilasciato, 1, 0, 0, 0); }
};

TEST_F(MouseTaf, TheHornHeldByTheMouseOnlyStrictlyInsideItsBox) {
  struct {
    float x, y;
    int32_t tenuto;
  } casi[] = {{258 + 30, 570, 0}, {258, 570, 0}, {258 + 29, 570, 2}, {259, 563, 2}, {270, 562 + 30, 0}};
  for (const auto& c : casi) {
    stato_suoni.comando_tromba = 0;
    premi(c.x, c.y);
    EXPECT_EQ(stato_suoni.comando_tromba, c.tenuto) << c.x << "," << c.y;
    rilascia();
    EXPECT_EQ(stato_suoni.comando_tromba, 0);
  }
  // A key's hold is the key's: the mouse's release leaves it.
  stato_suoni.comando_tromba = 1;
  rilascia();
  EXPECT_EQ(stato_suoni.comando_tromba, 1);
}

TEST_F(MouseTaf, TheDeskKeyPowersTheSwitchesAndStaysInWhileOneIsOn) {
  StatoMezzo& m = stato_mezzo;
  m.chiave_banco = 0;
  premi(300, 460);  // T1
  EXPECT_EQ(m.interruttore_t1, 0);
  premi(240, 460);  // the key
  EXPECT_EQ(m.chiave_banco, 1);
  premi(300, 460);
  EXPECT_EQ(m.interruttore_t1, 1);
  premi(240, 460);
  EXPECT_EQ(m.chiave_banco, 1);  // refused: T1 is on
  premi(300, 460);
  EXPECT_EQ(m.interruttore_t1, 0);
  premi(240, 460);
  EXPECT_EQ(m.chiave_banco, 0);
  // During a start-up, switching T1 on holds it 20 s.
  m.chiave_banco = 1;
  stato_taf.avviamento_in_corso = 1;
  premi(300, 460);
  EXPECT_DOUBLE_EQ(stato_taf.tempo_attesa_avviamento, 20);
}

TEST_F(MouseTaf, TheRepeaterLampTurnsTheKeyTo2WithoutTheKeyBoxTurningItBack) {
  StatoMezzo& m = stato_mezzo;
  m.chiave_rs = 1;
  premi(343, 565);  // the lamp, inside the key's box too
  EXPECT_EQ(m.chiave_rs, 2);
  premi(343, 565);  // the key at 2: the key's box turns it to 1
  EXPECT_EQ(m.chiave_rs, 1);
  premi(326, 554);  // the key alone
  EXPECT_EQ(m.chiave_rs, 0);
}

TEST_F(MouseTaf, TheBrakeValveAndTheSpeedLeverClickedAwayFromTheirKnobsMoveUntilTheRelease) {
  StatoTaf& t = stato_taf;
  premi(60, 535);  // at the pivot's height, away from the knob: towards braking
  EXPECT_DOUBLE_EQ(t.velocita_leva_freno_continuo, -80);
  rilascia();
  premi(60, 540);  // below the pivot: towards release
  EXPECT_DOUBLE_EQ(t.velocita_leva_freno_continuo, 80);
  rilascia();
  stato_corsa.leva_freno_continuo = 4.2;
  premi(111, 501);  // on the knob: grabbed
  EXPECT_DOUBLE_EQ(t.velocita_leva_freno_continuo, 1.0);
  EXPECT_DOUBLE_EQ(t.leva_freno_continuo_obiettivo, 4.2);
  rilascia();
  EXPECT_DOUBLE_EQ(t.velocita_leva_freno_continuo, 0);

  premi(670, 560);  // below the speed lever's knob (its rows 500 to 520, middle 510)
  EXPECT_DOUBLE_EQ(t.velocita_leva_velocita, -0.8);
  EXPECT_NEAR(t.leva_velocita_obiettivo, 0.712 + (510.0 - 560) / 120, 1e-6);
  rilascia();
  EXPECT_DOUBLE_EQ(t.velocita_leva_velocita, 0);
  premi(670, 510);  // on the knob
  EXPECT_DOUBLE_EQ(t.velocita_leva_velocita, 1.0);
  rilascia();
}

TEST_F(MouseTaf, TheMonitorsPagesAndTheirBoxes) {
  StatoTaf& t = stato_taf;
  premi(358 + 14, 432 - 9);
  EXPECT_EQ(t.pagina_monitor_richiesta, 3);
  premi(250, 400);  // box 4 of the set-current page
  EXPECT_DOUBLE_EQ(t.corrente_impostata, 600);
  premi(250, 337);  // boxes 1 and 2 both: the last wins
  EXPECT_DOUBLE_EQ(t.corrente_impostata, 1300);

  // The exclusions page: only standing, desk key out, no start-up; one box a click.
  struct {
    double velocita;
    int32_t chiave;
    int32_t carrello_1, carrello_2;
  } casi[] = {{0.2, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}};
  for (const auto& c : casi) {
    t.pagina_monitor_richiesta = 2;
    t.carrello_1_abilitato = t.carrello_2_abilitato = 1;
    stato_corsa.velocita_treno = c.velocita;
    stato_mezzo.chiave_banco = c.chiave;
    premi(250, 337);
    EXPECT_EQ(t.carrello_1_abilitato, c.carrello_1) << c.velocita << " " << c.chiave;
    EXPECT_EQ(t.carrello_2_abilitato, c.carrello_2);
  }
}

TEST_F(MouseTaf, ThePanelsButtonsAnswerPressesOnThePanelAlone) {
  StatoTaf& t = stato_taf;
  stato_corsa.mouse_su_pannello = -1;
  premi(24 - 19, 50);  // 19 px left of the bipolar switch
  EXPECT_EQ(t.taf_pulsante_pannello, 1);
  premi(176 - 3, 60);  // 3 px left of the switch-on button
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  premi(180, 60);
  EXPECT_EQ(t.taf_pulsante_accensione, 1);
  rilascia();
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  // A press on the panel is not a press on the cab under it.
  stato_corsa.mouse_su_pannello = -1;
  premi(270, 570);
  EXPECT_EQ(stato_suoni.comando_tromba, 0);
}

TEST_F(MouseTaf, APanelPictureMissingEndsTheProgramNamingIt) {
  halvico_test::TempFolder cartella;
  stato_corsa.cartella_programma = cartella.path();
  controlli_form1().Picture_comandi.set_visible(false);
  EXPECT_PROGRAM_ENDS_PRINTING(taf::mostra_altri_comandi(), 1, "taf_altri_comandi.bmp");
}

}  // namespace
