// The E.444R's driving loop: the view chosen by the station's layout, the instrument backgrounds
// put back only when their values moved past their thresholds (and only where the layout has the
// instrument), the once-a-second line-current check, the cab-signal key's acknowledgement, and the
// leave points of a run on the demo line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/core/tavolozza.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using comune::disegno_vista;

// --------------------------------------------------------------------------- view by layout

struct CasoVista {
  int tipo;
  void (*massicciata)();
  void (*paloni_oggetti)();
};

TEST(CicloGuidaE444r, TheStationTypeCodeChoosesTheDrawersOfTheView) {
  const CasoVista casi[] = {
      {1, disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti},
      {8, disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti},
      {11, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti},
      {28, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti},
      {62, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti},
      {41, disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti},
      {54, disegna_stazione460_m_t_r, disegna_stazione460_paloni_oggetti},
      {75, disegna_stazione23_m_t_r, disegna_stazione23_paloni_oggetti},
      {86, disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti},
      {92, disegna_stazionebu2_m_t_r, disegna_stazionebu2_paloni_oggetti},
      {101, disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti},
      {128, disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti},
      // Codes no layout answers to: the panorama alone.
      {0, nullptr, nullptr},
      {9, nullptr, nullptr},
      {40, nullptr, nullptr},
      {129, nullptr, nullptr},
  };
  for (const CasoVista& c : casi) {
    stato_linea.scenario.stazioni[3].tipo = static_cast<uint8_t>(c.tipo);
    const disegno_vista d = comune::disegno_vista_stazione(schema_tipo_stazione, 3);
    EXPECT_EQ(d.massicciata, c.massicciata) << "type " << c.tipo;
    EXPECT_EQ(d.paloni_oggetti, c.paloni_oggetti) << "type " << c.tipo;
  }
  const disegno_vista linea = comune::disegno_vista_stazione(schema_tipo_stazione, 0);
  EXPECT_EQ(linea.massicciata, &disegna_m_t_r);
  EXPECT_EQ(linea.paloni_oggetti, &disegna_paloni_oggetti);
}

// --------------------------------------------------------------------------- restores

// The instruments' backgrounds as pictures of their own size, each a colour of its item number.
class Ripristini : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_immagini_generale();
    for (int i : {0, 2, 3, 4, 53, 133, 84}) {
      platform::PictureBox& p = *controlli_form1().Picture13[static_cast<size_t>(i)];
      p.move(0, 0, 10, 8);
      p.surface().fill_rect(0, 0, 10, 8, static_cast<platform::Colore>(i + 1));
    }
    platform::form1().surface().start_recording();
  }
  void TearDown() override {
    platform::form1().surface().stop_recording();
    for (int i : {0, 2, 3, 4, 53, 133, 84}) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // The copies made on the main window: top-left corners and sizes.
  static std::vector<platform::Punto> copie() {
    std::vector<platform::Punto> v;
    for (const platform::DrawCall& c : platform::form1().surface().stop_recording())
      if (c.primitive == platform::Primitive::BitBlt) v.insert(v.end(), {c.points[0], c.points[1]});
    platform::form1().surface().start_recording();
    return v;
  }
};

TEST_F(Ripristini, TheSpeedometerComesBackOnlyPastThreeHundredthsOfAMetreASecond) {
  stato_mezzo.posizione_tachimetro = {100, 200};
  stato_mezzo.velocita_treno_disegnata = 10;
  stato_linea.velocita_consentita_rs = stato_mezzo.velocita_consentita_rs_disegnata = 0;
  struct {
    double velocita;
    bool ripristino;
  } casi[] = {{10.03, false}, {9.97, false}, {10.031, true}, {9.5, true}};
  for (const auto& c : casi) {
    stato_corsa.velocita_treno = c.velocita;
    e444r::ripristina_sfondi_strumenti();
    const std::vector<platform::Punto> v = copie();
    if (!c.ripristino) {
      EXPECT_TRUE(v.empty()) << c.velocita;
      continue;
    }
    // Item 0 (10 x 8) centred on the speedometer.
    ASSERT_EQ(v.size(), 2u) << c.velocita;
    EXPECT_EQ(v[0].x, 95);
    EXPECT_EQ(v[0].y, 196);
    EXPECT_EQ(v[1].x, 10);
  }
}

TEST_F(Ripristini, BothLineAmmetersPastHalfAnAmpereAndNoneWhereTheLayoutLacksThem) {
  stato_mezzo.corrente_linea_disegnata = 300;
  stato_mezzo.corrente_linea = 300.5;
  stato_mezzo.posizione_amperometro_linea = {50, 60};
  stato_mezzo.posizione_amperometro_linea_2 = {150, 60};
  e444r::ripristina_sfondi_strumenti();
  EXPECT_TRUE(copie().empty()) << "0.5 A is not more than the threshold";

  stato_mezzo.corrente_linea = 300.51;
  e444r::ripristina_sfondi_strumenti();
  std::vector<platform::Punto> v = copie();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].x, 45);   // item 3 centred on the first ammeter
  EXPECT_EQ(v[2].x, 145);  // then item 53 on the second

  // A layout without the second ammeter: only the first one comes back.
  stato_mezzo.posizione_amperometro_linea_2 = {};
  e444r::ripristina_sfondi_strumenti();
  v = copie();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].x, 45);
}

TEST_F(Ripristini, LeversAndHandlesAtTheirAnchorsOnlyWhereTheLayoutHasThem) {
  stato_mezzo.leva_invertitore = 0.5;  // moved: no position, so nothing
  stato_corsa.leva_freno_continuo = 5.0;
  stato_mezzo.leva_freno_continuo_disegnata = 4.99;  // 0.01: not past the threshold
  e444r::ripristina_sfondi_strumenti();
  EXPECT_TRUE(copie().empty());

  stato_mezzo.posizione_leva_invertitore = {300, 400};
  stato_mezzo.posizione_freno_continuo = {20, 100};
  stato_mezzo.leva_freno_continuo_disegnata = 4.98;
  e444r::ripristina_sfondi_strumenti();
  const std::vector<platform::Punto> v = copie();
  ASSERT_EQ(v.size(), 4u);
  // The automatic-brake handle 68 px above its anchor, then the reverser at its anchor.
  EXPECT_EQ(v[0].x, 20);
  EXPECT_EQ(v[0].y, 32);
  EXPECT_EQ(v[2].x, 300);
  EXPECT_EQ(v[2].y, 400);
}

// --------------------------------------------------------------------------- line current

TEST(ControlloCorrenteScenario, OncePerSimulatedSecondWithTheRemainderCarriedOver) {
  auto& iniziale = stato_linea.scenario.stato_iniziale;
  iniziale.limite_corrente = 500;
  stato_corsa.passo_tempo = 0.3;
  struct {
    double corrente;
    int32_t combinatore;
    double divieto;
    double penalita;
    int32_t interruttore;
  } casi[] = {
      {500, 0, 0, 0, 1},    // at the limit: nothing
      {550, 0, 0, 1, 1},    // over: one point
      {600, 0, 0, 1, 1},    // 1.2 times exactly: the breaker stays
      {601, 0, 0, 1, 0},    // past 1.2 times: the breaker opens
      {0, 51, 1, 100, 0},   // the ban of high notches
      {0, 50, 1, 0, 1},     // notch 50 is allowed
  };
  for (const auto& c : casi) {
    stato_corsa.penalita_conduzione = 0;
    stato_corsa.ir_chiuso = 1;
    stato_e444r.tempo_controllo_corrente = 0;
    stato_mezzo.corrente_linea = c.corrente;
    stato_mezzo.posizione_combinatore = c.combinatore;
    iniziale.divieto_tacche_alte = c.divieto;
    // Four frames of 0.3 s: one check, at 1.2 s.
    for (int i = 0; i < 4; ++i) e444r::controllo_corrente_scenario();
    EXPECT_EQ(stato_corsa.penalita_conduzione, c.penalita) << c.corrente << " A notch " << c.combinatore;
    EXPECT_EQ(stato_corsa.ir_chiuso, c.interruttore) << c.corrente << " A notch " << c.combinatore;
    EXPECT_NEAR(stato_e444r.tempo_controllo_corrente, 0.2, 1e-9);
  }
  // A long frame makes one check only.
  stato_corsa.penalita_conduzione = 0;
  stato_mezzo.corrente_linea = 550;
  iniziale.divieto_tacche_alte = 0;
  stato_corsa.passo_tempo = 5;
  e444r::controllo_corrente_scenario();
  EXPECT_EQ(stato_corsa.penalita_conduzione, 1);
}

// --------------------------------------------------------------------------- runs on the demo line

class CorsaE444r : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
    stato_corsa.tipo_mezzo = "444R";
    // The view's tables and colours, as the program's start-up prepares them.
    inizializza_generale();
    carica_colori_base();
    luminosita_colori();
    // The view scrolled fully down: the cab's pictures make the view its tallest.
    stato_corsa.scorrimento_cabina = 136;
    // A mixer with no device, for the sound set the run loads.
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  }
  // Pixels of row 370 (near the train) that the frame left in the colour painted before it.
  static int rimasti(platform::Colore c) {
    int n = 0;
    for (int x = 0; x < 600; ++x) n += vista_immagine().get_pixel(x, 370) == c;
    return n;
  }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
  platform::ManualClock orologio;
};

TEST_F(CorsaE444r, FramesOnThePlainLineDrawTheViewAndStepTheClock) {
  stato_linea.scenario.stato_iniziale.posizione_iniziale = 6000;
  e444r::avvio_ciclo_guida();
  EXPECT_EQ(stato_corsa.posizione_treno, 6000);
  EXPECT_EQ(stato_mezzo.colori_cabina[0].colore, 25 + 256 * 25 + 65536 * 25)
      << "the cab colours are read at the start of the run";
  const double inizio = stato_corsa.orologio;
  platform::Surface& vista = vista_immagine();
  for (int i = 0; i < 5; ++i) {
    orologio.advance_ms(40);
    vista.fill_rect(0, 0, vista.width(), vista.height(), platform::rgb(255, 0, 255));
    ASSERT_TRUE(e444r::fotogramma_ciclo_guida());
    // The ground and the track bed are drawn across the whole row every frame.
    EXPECT_EQ(rimasti(platform::rgb(255, 0, 255)), 0) << i;
  }
  EXPECT_NEAR(stato_corsa.orologio - inizio, 0.2, 1e-9);
  EXPECT_EQ(stato_corsa.stazione_corrente, 0);
}

TEST_F(CorsaE444r, TheKeyBackFromTheSecondPositionAcknowledgesAndCancelsThePreAcknowledgement) {
  e444r::avvio_ciclo_guida();
  stato_mezzo.chiave_rs_precedente = 2;
  stato_mezzo.chiave_rs = 1;
  stato_linea.scadenza_prericonoscimento_rs = 1234;
  orologio.advance_ms(20);
  ASSERT_TRUE(e444r::fotogramma_ciclo_guida());
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, 1000000);
  EXPECT_EQ(stato_mezzo.chiave_rs_precedente, 1);

  // From 2 to 0 there is no acknowledgement: the repeater is switched off and reset.
  stato_mezzo.chiave_rs_precedente = 2;
  stato_mezzo.chiave_rs = 0;
  stato_suoni.tensione_batterie = 24;
  stato_linea.alimentazione_rs = 1;
  stato_linea.scadenza_prericonoscimento_rs = 1234;
  orologio.advance_ms(20);
  ASSERT_TRUE(e444r::fotogramma_ciclo_guida());
  EXPECT_EQ(stato_linea.alimentazione_rs, 0);
  EXPECT_EQ(stato_linea.codice_rs, -2);
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, 1000000);
  EXPECT_EQ(stato_mezzo.chiave_rs_precedente, 0);
}

TEST_F(CorsaE444r, QuitWhilePausedLeavesAtTheNextPassOfThePauseWaitWithoutAFrame) {
  e444r::avvio_ciclo_guida();
  // A scenario message asks for the pause, and Quit comes while the run waits in it.
  stato_corsa.richiesta_pausa = -1;
  stato_corsa.fine_ciclo_guida = 1;
  const double orologio_prima = stato_corsa.orologio;
  orologio.advance_ms(500);
  EXPECT_FALSE(e444r::fotogramma_ciclo_guida());
  EXPECT_EQ(stato_corsa.pausa, -1);
  EXPECT_EQ(stato_corsa.orologio, orologio_prima) << "no clock step, no frame";
}

TEST_F(CorsaE444r, ALayoutNoDrawerAnswersToLeavesTheViewAsThePanoramaLeftIt) {
  stato_linea.scenario.stato_iniziale.posizione_iniziale = 6000;
  e444r::avvio_ciclo_guida();
  stato_linea.scenario.stazioni[2].tipo = 40;
  stato_corsa.stazione_corrente = 2;
  platform::Surface& vista = vista_immagine();
  vista.fill_rect(0, 0, vista.width(), vista.height(), platform::rgb(255, 0, 255));
  e444r::disegna_vista_linea();
  EXPECT_EQ(rimasti(platform::rgb(255, 0, 255)), 600);
}

}  // namespace
