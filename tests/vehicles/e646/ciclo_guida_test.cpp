// The E.646's driving loop and its cab set-up files: the refusal while the desk is in use, the view
// chosen by the station's layout, the instruments' backgrounds put back only past their strict
// thresholds, the cab-signal key, the once-a-second current check, the controller drawn again after
// a pause, the layout and colour readers' edge cases, and frames of a run on the demo line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/sound_mixer.h"
#include "platform/timer.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/core/tavolozza.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/corsa_dimostrativa.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/scripted_boxes.h"
#include "support/tratte_prova.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::CartellaProgramma;

// --------------------------------------------------------------------------- refusal

TEST(CicloGuidaE646, WithTheDeskInUseTheRunIsRefusedWithText643AndNothingIsRead) {
  CartellaProgramma cartella;
  halvico_test::ScriptedBoxes scatole;
  // No cab layout or colour file: reading either would end the program.
  cartella.remove("646");
  stato_corsa.banco_in_uso = -1;
  stato_corsa.tipo_mezzo = "646";
  e646::ciclo_guida();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text, testo(643));
  EXPECT_EQ(scatole.shown()[0].title, testo(0));
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_corsa.tipo_mezzo, "");
}

// --------------------------------------------------------------------------- view by layout

TEST(CicloGuidaE646, TheStationTypeChoosesTheTrackBedAndThePolesOrNothing) {
  struct {
    int tipo;
    void (*massicciata)();
    void (*paloni_oggetti)();
  } casi[] = {
      {9, nullptr, nullptr},
      {30, nullptr, nullptr},
      {200, nullptr, nullptr},
      {41, disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti},
      {48, disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti},
      {85, disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti},
      {86, disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti},
      {101, disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti},
      {102, disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti},
      {5, disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti},
      {61, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti},
      {52, disegna_stazione460_m_t_r, disegna_stazione460_paloni_oggetti},
      {76, disegna_stazione23_m_t_r, disegna_stazione23_paloni_oggetti},
      {91, disegna_stazionebu2_m_t_r, disegna_stazionebu2_paloni_oggetti},
      {111, disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti},
  };
  for (const auto& c : casi) {
    stato_linea.scenario.stazioni[4].tipo = static_cast<uint8_t>(c.tipo);
    const comune::disegno_vista d = comune::disegno_vista_stazione(schema_tipo_stazione, 4);
    EXPECT_EQ(d.massicciata, c.massicciata) << "type " << c.tipo;
    EXPECT_EQ(d.paloni_oggetti, c.paloni_oggetti) << "type " << c.tipo;
  }
}

// --------------------------------------------------------------------------- restores

// The instruments' backgrounds as small pictures, and the main window's copies recorded.
class RipristiniE646 : public ::testing::Test {
 protected:
  static constexpr int kElementi[] = {0, 1, 2, 3, 4, 5, 6, 7};
  void SetUp() override {
    carica_immagini_generale();
    for (int i : kElementi) {
      platform::PictureBox& p = *controlli_form1().Picture13[static_cast<size_t>(i)];
      p.move(0, 0, 10, 8);
      p.surface().fill_rect(0, 0, 10, 8, static_cast<platform::Colore>(i + 1));
    }
    StatoMezzo& m = stato_mezzo;
    m.posizione_tachimetro = {100, 200};
    m.posizione_freno_continuo = {20, 100};
    m.posizione_freno_moderabile = {40, 150};
    m.posizione_voltmetro_linea = {300, 60};
    m.posizione_amperometro_linea = {360, 60};
    stato_e646.posizione_amperometro_ausiliari = {420, 60};
    m.posizione_voltmetro_batterie = {480, 60};
    m.posizione_amperometro_batterie = {540, 60};
    platform::form1().surface().start_recording();
  }
  void TearDown() override {
    platform::form1().surface().stop_recording();
    for (int i : kElementi) controlli_form1().Picture13[static_cast<size_t>(i)]->move(0, 0, 0, 0);
  }
  // The top-left corners of the copies made on the main window since the last call.
  static std::vector<platform::Punto> copie() {
    std::vector<platform::Punto> v;
    for (const platform::DrawCall& c : platform::form1().surface().stop_recording())
      if (c.primitive == platform::Primitive::BitBlt) v.push_back(c.points[0]);
    platform::form1().surface().start_recording();
    return v;
  }
  // Every value equal to its drawn one.
  static void tutto_disegnato() {
    StatoMezzo& m = stato_mezzo;
    StatoE646& e = stato_e646;
    m.velocita_treno_disegnata = stato_corsa.velocita_treno + e.eccesso_tachimetro;
    m.leva_freno_continuo_disegnata = stato_corsa.leva_freno_continuo;
    m.leva_freno_moderabile_disegnata = m.leva_freno_moderabile;
    e.tensione_linea_indicata_disegnata = stato_corsa.tensione_linea_indicata;
    m.corrente_linea_disegnata = m.corrente_linea;
    e.amperometro_motori_disegnato = m.corrente_linea - e.scarto_amperometro_motori;
    e.corrente_ausiliari_disegnata = e.corrente_ausiliari;
    m.tensione_batterie_disegnata = stato_suoni.tensione_batterie;
    m.corrente_batterie_disegnata = m.corrente_batterie;
  }
};

TEST_F(RipristiniE646, EachBackgroundComesBackOnlyPastItsThresholdAtItsPlace) {
  // Every value from 0, so that a change of exactly the threshold is exactly that in doubles too.
  struct {
    const char* nome;
    double* valore;
    double soglia;
    platform::Punto angolo;
  } casi[] = {
      {"speedometer", &stato_corsa.velocita_treno, 0.03, {95, 196}},
      {"speedometer's excess", &stato_e646.eccesso_tachimetro, 0.03, {95, 196}},
      {"automatic brake", &stato_corsa.leva_freno_continuo, 0.01, {20, 32}},
      {"line kilovoltmeter", &stato_corsa.tensione_linea_indicata, 1, {265, 15}},
      {"motor ammeter", &stato_mezzo.corrente_linea, 0.5, {325, 15}},
      {"auxiliary ammeter", &stato_e646.corrente_ausiliari, 0.01, {385, 15}},
      {"battery voltmeter", &stato_suoni.tensione_batterie, 0.01, {445, 15}},
      {"battery ammeter", &stato_mezzo.corrente_batterie, 0.01, {505, 15}},
  };
  for (const auto& c : casi) {
    const double prima = *c.valore;
    tutto_disegnato();
    copie();
    // Exactly the threshold, either way: no change.
    *c.valore = prima + c.soglia;
    e646::ripristina_sfondi_strumenti();
    *c.valore = prima - c.soglia;
    e646::ripristina_sfondi_strumenti();
    EXPECT_TRUE(copie().empty()) << c.nome;
    // A little more: its background alone, at its place.
    *c.valore = prima + c.soglia * 1.5;
    e646::ripristina_sfondi_strumenti();
    const std::vector<platform::Punto> v = copie();
    ASSERT_EQ(v.size(), 1u) << c.nome;
    EXPECT_EQ(v[0].x, c.angolo.x) << c.nome;
    EXPECT_EQ(v[0].y, c.angolo.y) << c.nome;
    *c.valore = prima;
  }
}

TEST_F(RipristiniE646, TheIndependentBrakesBackgroundComesBackOnAnyMoveOfItsHandle) {
  // Drawn every frame, the handle would leave traces of itself wherever its background did not
  // come back first.
  tutto_disegnato();
  copie();
  e646::ripristina_sfondi_strumenti();
  EXPECT_TRUE(copie().empty());
  stato_mezzo.leva_freno_moderabile += 0.001;
  e646::ripristina_sfondi_strumenti();
  const std::vector<platform::Punto> v = copie();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].x, 40);
  EXPECT_EQ(v[0].y, 107);
}

TEST_F(RipristiniE646, TheMotorAmmeterFollowsTheLineCurrentItDrawsNotTheMotorCurrent) {
  // In parallel the motor current is a third of the line current: the test must not fire every
  // frame on the difference between the two.
  tutto_disegnato();
  stato_mezzo.corrente_linea = 900;
  stato_e646.scarto_amperometro_motori = 0;
  stato_mezzo.corrente_linea_disegnata = 900;
  stato_e646.amperometro_motori_disegnato = 900;
  stato_mezzo.corrente_motori = 300;
  copie();
  e646::ripristina_sfondi_strumenti();
  EXPECT_TRUE(copie().empty());
  // A real change of the line current is seen even where the motor current matches what was drawn.
  stato_mezzo.corrente_motori = 900;
  stato_mezzo.corrente_linea = 910;
  e646::ripristina_sfondi_strumenti();
  EXPECT_EQ(copie().size(), 1u);
}

TEST_F(RipristiniE646, ALaggingMotorAmmeterIsNotRestoredEveryFrame) {
  // The needle shows the line current less the lag; its drawn copy keeps the line current itself,
  // and the line current is what the redraw test compares with it.
  StatoMezzo& m = stato_mezzo;
  tutto_disegnato();
  m.corrente_linea = 500;
  stato_e646.scarto_amperometro_motori = 120;
  e646::disegna_lancetta_amperometro();
  EXPECT_EQ(m.corrente_linea_disegnata, 500);
  copie();
  for (int fotogramma = 0; fotogramma < 5; ++fotogramma) e646::ripristina_sfondi_strumenti();
  EXPECT_TRUE(copie().empty());
  // The line current moved past the threshold: its background comes back once, at its place.
  m.corrente_linea = 500.75;
  e646::ripristina_sfondi_strumenti();
  const std::vector<platform::Punto> v = copie();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].x, 325);
  EXPECT_EQ(v[0].y, 15);
}

// The value the motor ammeter's needle points at, read from the needles drawn on the main window
// since the last call (the needle's tip 43 pixels from the dial's centre at its angle); none when
// it was not drawn.
std::optional<double> ago_amperometro_disegnato(const std::vector<platform::DrawCall>& disegni) {
  const posizione_cabina& c = stato_mezzo.posizione_amperometro_linea;
  std::optional<double> valore;
  for (const platform::DrawCall& d : disegni) {
    if (d.primitive != platform::Primitive::Polygon || d.points.size() != 3) continue;
    const double dx = d.points[0].x - c.x, dy = d.points[0].y - c.y;
    if (std::abs(std::hypot(dx, dy) - 43.3) > 1) continue;
    double a = std::atan2(dy, dx);
    if (a < 0) a += 2 * M_PI;
    valore = (a - 3.88) / 0.0023819384;
  }
  return valore;
}

TEST_F(RipristiniE646, DuringASlipAtASteadyLineCurrentTheMotorAmmeterFollowsItsLag) {
  // The lag ramps off at 50 A/s while the line current stands: frame by frame the loop's restore
  // and redraw steps, and the needle as drawn within a pixel of what the ammeter shows.
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  m.corrente_linea = 600;  // on the dial's scale with the lag and without
  e.scarto_amperometro_motori = 300;
  tutto_disegnato();
  platform::Surface& finestra = platform::form1().surface();
  double disegnato = m.corrente_linea - e.scarto_amperometro_motori;
  int ridisegni = 0;
  for (int fotogramma = 0; fotogramma < 150; ++fotogramma) {
    e.scarto_amperometro_motori -= 50 * 0.04;
    finestra.stop_recording();
    finestra.start_recording();
    e646::ripristina_sfondi_strumenti();
    e646::ridisegna_strumenti();
    if (const std::optional<double> v = ago_amperometro_disegnato(finestra.stop_recording())) {
      disegnato = *v;
      ++ridisegni;
    }
    finestra.start_recording();
    EXPECT_NEAR(disegnato, m.corrente_linea - e.scarto_amperometro_motori, 12) << "frame " << fotogramma;
  }
  EXPECT_GE(ridisegni, 100) << "2 A a frame past a 0.5 A threshold";
  EXPECT_EQ(m.corrente_linea_disegnata, 600) << "the sounds read the line current itself";
}

// The same in the running program: the demo regional on rail of poor adhesion, notched up by its
// keys to notch 20 and held there, slips as it starts; its groups' current falls away from the line
// current and the lag ramps after it, the line current standing. In each frame where the line
// current moved by less than 0.5 A and the lag by more, the needle as the frame drew it (or as it
// stands from an earlier frame) is within 12 A of the line current less the lag.
TEST(AmperometroE646, DuringASlipAtASteadyLineCurrentTheDrawnMotorAmmeterFollowsItsLag) {
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  ASSERT_TRUE(halvico_test::modifica_tratte("Prato_Vaiano", "2315", halvico_test::aderenza_iniziale(15, 1500)));
  std::vector<halvico_test::passo_guida> passi = halvico_test::passi_preparazione_e646();
  const std::vector<halvico_test::passo_guida> avvio = {
      {"invertitore avanti", 'A', 0, false, [] { return stato_mezzo.invertitore == 1; }, 100},
      {"freni sfrenati", 0, 0, false, [] { return stato_mezzo.pressione_cilindri_1 < 0.05; }, 500},
      halvico_test::a_tacche(
          "roncola a tacche",
          [](bool premuto) { halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto); },
          20),
      // Held there for 10 s.
      {"tenuta", 0, 0, false, [tenuta = 0]() mutable { return ++tenuta > 250; }, 300},
  };
  passi.insert(passi.end(), avvio.begin(), avvio.end());
  halvico_test::ProgrammaProva programma;
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  platform::Surface& finestra = platform::form1().surface();
  bool registra = false;
  std::optional<double> disegnato;
  double linea_prima = -1, scarto_prima = 0, scarto_massimo = 0, errore_massimo = 0;
  int fotogrammi = 0, confronti = 0, ridisegni = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        const bool ancora = sequenza.fotogramma(++fotogrammi * 0.04);
        // What the frame just run drew on the main window.
        std::vector<platform::DrawCall> disegni;
        if (registra) disegni = finestra.stop_recording();
        finestra.start_recording();
        registra = true;
        const std::optional<double> ago = ago_amperometro_disegnato(disegni);
        if (ago) disegnato = ago;
        const bool linea_ferma = std::abs(m.corrente_linea - linea_prima) < 0.5;
        const bool ritardo_mosso = std::abs(e.scarto_amperometro_motori - scarto_prima) > 0.5;
        linea_prima = m.corrente_linea;
        scarto_prima = e.scarto_amperometro_motori;
        if (linea_ferma && ritardo_mosso && disegnato) {
          ++confronti;
          if (ago) ++ridisegni;
          scarto_massimo = std::max(scarto_massimo, std::abs(e.scarto_amperometro_motori));
          const double errore =
              std::abs(*disegnato - (m.corrente_linea - e.scarto_amperometro_motori));
          errore_massimo = std::max(errore_massimo, errore);
          EXPECT_LE(errore, 12) << "frame " << fotogrammi << ": line " << m.corrente_linea
                                << " A, lag " << e.scarto_amperometro_motori << " A";
        }
        return ancora;
      },
      4, 40, "646");
  if (registra) finestra.stop_recording();
  std::printf("[ ammeter  ] %d frames at a steady line current with the lag moving (to %.0f A): %d redrawn, "
              "%.1f A at most off\n",
              confronti, scarto_massimo, ridisegni, errore_massimo);
  EXPECT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\"";
  EXPECT_GE(confronti, 10);
  EXPECT_GE(scarto_massimo, 30) << "the lag ramped";
  EXPECT_GE(ridisegni, confronti / 2) << "the needle drawn again as the lag moved";
}

// --------------------------------------------------------------------------- line current

TEST(ControlloCorrenteE646, OncePerSimulatedSecondTheLimitAndTheBannedCombinations) {
  auto& iniziale = stato_linea.scenario.stato_iniziale;
  stato_corsa.passo_tempo = 0.25;
  struct {
    double limite, corrente, divieto;
    int32_t combinazione;
    double penalita;
    int32_t interruttore;
  } casi[] = {
      {1000, 1100, 0, 0, 1, 1},    // over the limit: a point, the breaker stays
      {1000, 1200, 0, 0, 1, 1},    // 1.2 times exactly: still closed
      {1000, 1250, 0, 0, 1, 0},    // past 1.2 times: it opens too
      {1000, 1000, 0, 0, 0, 1},    // at the limit: nothing
      {0, 5000, 0, 0, 0, 1},       // no limit
      {0, 0, 2, 2, 100, 0},        // parallel where series-parallel is the highest allowed
      {0, 0, 2, 1, 0, 1},          // series-parallel is allowed
      {0, 0, 4, 3, 0, 1},          // super-parallel under a ban of 4
      {1000, 1300, 1, 1, 101, 0},  // both at once
  };
  for (const auto& c : casi) {
    iniziale.limite_corrente = c.limite;
    iniziale.divieto_tacche_alte = c.divieto;
    stato_mezzo.corrente_linea = c.corrente;
    stato_e646.e646_combinazione = c.combinazione;
    stato_e646.tempo_controllo_corrente = 0;
    stato_corsa.penalita_conduzione = 0;
    stato_corsa.ir_chiuso = 1;
    // Four frames of a quarter second reach 1.0, which is not past it: nothing yet.
    for (int i = 0; i < 4; ++i) e646::controllo_corrente_scenario();
    EXPECT_EQ(stato_corsa.penalita_conduzione, 0) << c.corrente << " A, combination " << c.combinazione;
    e646::controllo_corrente_scenario();
    EXPECT_EQ(stato_corsa.penalita_conduzione, c.penalita) << c.corrente << " A, combination " << c.combinazione;
    EXPECT_EQ(stato_corsa.ir_chiuso, c.interruttore) << c.corrente << " A, combination " << c.combinazione;
    EXPECT_NEAR(stato_e646.tempo_controllo_corrente, 0.25, 1e-12);
  }
  // Every second the condition holds costs again.
  iniziale.limite_corrente = 1000;
  iniziale.divieto_tacche_alte = 0;
  stato_mezzo.corrente_linea = 1100;
  stato_corsa.penalita_conduzione = 0;
  stato_corsa.passo_tempo = 0.5;
  for (int i = 0; i < 7; ++i) e646::controllo_corrente_scenario();
  EXPECT_EQ(stato_corsa.penalita_conduzione, 3);
}

// --------------------------------------------------------------------------- layout

TEST(PosizioniCabinaE646, KeysAnywhereInTheNameWhateverTheCase) {
  struct {
    const char* file;
    const posizione_cabina* posizione;
    int x, y;
  } casi[] = {
      {"\"AMPEROMETRO MOTORI\", 10, 20\r\n", &stato_mezzo.posizione_amperometro_linea, 10, 20},
      {"\"volmetro linea\", 3, 4\r\n", &stato_mezzo.posizione_voltmetro_linea, 3, 4},
      {"\"il voltmetro linea\", 5, 6\r\n", &stato_mezzo.posizione_voltmetro_linea, 5, 6},
      {"\"Volmetro Batterie\", 7, 8\r\n", &stato_mezzo.posizione_voltmetro_batterie, 7, 8},
      {"amperometro ausiliari,9,10", &stato_e646.posizione_amperometro_ausiliari, 9, 10},
      {"\"spia rm 101112\", 11, 12", &stato_e646.posizione_spia_rmx_101112, 11, 12},
      {"\"pomello indebolimenti campi\", 13, 14", &stato_mezzo.posizione_leva_indebolimento_campi, 13, 14},
      {"\"interruttore 4 alto\", 15, 16", &stato_e646.posizione_interruttore_freno_a_molla, 15, 16},
      {"\"ir spia\", 17, 18", &stato_mezzo.posizione_spia_ir_aperto, 17, 18},
      {"\"pulsantiera pulsante v\", 19, 20", &stato_mezzo.posizione_interruttore_vr, 19, 20},
      {"\"roncola perno\", 21, 22", &stato_e646.posizione_roncola_perno, 21, 22},
  };
  for (const auto& c : casi) {
    stato_mezzo.reset();
    stato_e646.reset();
    e646::leggi_posizioni_cabina(c.file);
    EXPECT_EQ(c.posizione->x, c.x) << c.file;
    EXPECT_EQ(c.posizione->y, c.y) << c.file;
  }
}

TEST(PosizioniCabinaE646, SeriesLampBothBrakesArraysAndACutLastRecord) {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  e646::leggi_posizioni_cabina("\"spia serie parallelo\", 1, 2\r\n");
  EXPECT_EQ(e.posizione_spia_serie_parallelo.x, 1);
  EXPECT_FALSE(e.posizione_spia_serie.presente());
  e646::leggi_posizioni_cabina("\"spia serie\", 3, 4\r\n");
  EXPECT_EQ(e.posizione_spia_serie.x, 3);
  EXPECT_EQ(e.posizione_spia_serie_parallelo.x, 1);

  e646::leggi_posizioni_cabina("\"freno continuo e freno moderabile\", 5, 6\r\n");
  EXPECT_EQ(m.posizione_freno_continuo.x, 5);
  EXPECT_EQ(m.posizione_freno_moderabile.y, 6);

  e646::leggi_posizioni_cabina(
      "\"antislittante asse 6\", 7, 8\r\n\"antislittante prova\", 9, 10\r\n"
      "\"indebolimenti campo PC\", 11, 12\r\n\"indebolimenti campo 5\", 13, 14\r\n"
      "\"rs chiave\", 15, 16\r\n\"finestra esterna\", 101, 99\r\n");
  EXPECT_EQ(e.posizioni_antislittante_x[6], 7);
  EXPECT_EQ(e.posizioni_antislittante_y[0], 10);
  EXPECT_EQ(e.posizioni_indebolimento_campo_x[0], 11);
  EXPECT_EQ(e.posizioni_indebolimento_campo_y[5], 14);
  EXPECT_FALSE(e.posizioni_indebolimento_campo_x[1].has_value());
  EXPECT_EQ(m.posizione_rs_chiave_y, 16);
  EXPECT_EQ(m.posizione_finestra_esterna_x, 101);

  // The last record stops after the clock's x: no clock, no error.
  m.posizione_orologio = {1, 2};
  e646::leggi_posizioni_cabina("\"tromba\", 20, 21\r\n\"orologio\", 30\r\n");
  EXPECT_EQ(m.posizione_tromba.x, 20);
  EXPECT_EQ(m.posizione_orologio.x, 1);
  EXPECT_EQ(m.posizione_orologio.y, 2);
  // An empty layout changes nothing.
  e646::leggi_posizioni_cabina("");
  EXPECT_EQ(m.posizione_tromba.x, 20);
}

TEST(PosizioniCabinaE646, AMissingLayoutEndsTheProgramWith20B) {
  CartellaProgramma cartella;
  EXPECT_PROGRAM_ENDS_PRINTING(
      e646::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\646\\nessuna.txt"), 1,
      "  20B");
}

TEST(PosizioniCabinaE646, TheGeneratedLayoutPlacesEveryElementTheDesksDrawersRead) {
  CartellaProgramma cartella;
  e646::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\646\\cabina_646.txt");
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  EXPECT_EQ(m.posizione_finestra_esterna_x, 101);
  for (const posizione_cabina* p :
       {&m.posizione_tachimetro, &m.posizione_voltmetro_linea, &m.posizione_amperometro_linea,
        &e.posizione_amperometro_ausiliari, &m.posizione_voltmetro_batterie,
        &m.posizione_amperometro_batterie, &m.posizione_doppio_manometro,
        &m.posizione_manometro_cilindri, &m.posizione_manometro_serbatoi,
        &m.posizione_freno_continuo, &m.posizione_freno_moderabile, &e.posizione_roncola_perno,
        &e.posizione_roncola_semicerchio, &m.posizione_leva_invertitore, &m.posizione_orologio,
        &e.posizione_spia_serie, &e.posizione_spia_super_parallelo, &e.posizione_spia_rmx_rec,
        &m.posizione_rs_spia_270, &e.posizione_pulsante_chiusura_porte_dx, &e.posizione_cem_disco,
        &m.posizione_bipolare, &m.posizione_freno_a_mano, &m.posizione_altri_comandi})
    EXPECT_TRUE(p->presente());
  for (size_t i = 0; i <= 6; ++i) EXPECT_NE(e.posizioni_antislittante_x[i], 0) << i;
  for (size_t i = 0; i <= 5; ++i) EXPECT_TRUE(e.posizioni_indebolimento_campo_x[i].has_value()) << i;
  // The gauges drawn on the view every frame lie in the cab's strip over the view.
  for (const posizione_cabina* p : {&m.posizione_doppio_manometro, &m.posizione_manometro_cilindri,
                                    &m.posizione_manometro_serbatoi, &m.posizione_rs_spia_75}) {
    EXPECT_LT(p->y, 297);
    EXPECT_GE(p->x, 101);
    EXPECT_LT(p->x, 701);
  }
}

// --------------------------------------------------------------------------- colours

TEST(ColoriCabinaE646, ExactNamesWholeRecordsAndTheGeneratedFile) {
  StatoMezzo& m = stato_mezzo;
  EXPECT_EQ(e646::leggi_colori_cabina("\"Tachimetro lancetta\", 1, 2, 3\r\n"), 0);
  EXPECT_EQ(m.colori_cabina[e646::slot_tachimetro].colore, 0) << "case matters";
  EXPECT_EQ(e646::leggi_colori_cabina("\"tachimetro lancetta\", 1, 2, 3\r\n"), 0);
  EXPECT_EQ(m.colori_cabina[e646::slot_tachimetro].colore, 1 + 256 * 2 + 65536 * 3);
  EXPECT_EQ(e646::leggi_colori_cabina("\"orologio cifre\", 200, 100\r\n"), 1);
  EXPECT_EQ(e646::leggi_colori_cabina("\"roncola maniglia perno\", 4, 5, 6"), 0);
  EXPECT_EQ(m.colori_cabina[e646::slot_roncola_maniglia_perno].b, 6);
  const auto prima = m.colori_cabina;
  EXPECT_EQ(e646::leggi_colori_cabina(""), 0);
  for (size_t i = 0; i < prima.size(); ++i) EXPECT_EQ(m.colori_cabina[i].colore, prima[i].colore) << i;

  // The program's file names all 27, and the needles stand out on the light dials.
  CartellaProgramma cartella;
  m.colori_cabina.fill({255, 255, 255, 0xFFFFFF});
  ASSERT_EQ(e646::carica_colori_cabina(), 0);
  int nominati = 0;
  for (const record_colore_cabina& c : m.colori_cabina) nominati += c.colore != 0xFFFFFF;
  EXPECT_EQ(nominati, 27);
  for (int slot : {e646::slot_tachimetro, e646::slot_condotta, e646::slot_cilindri,
                   e646::slot_chilovoltmetro, e646::slot_amperometro})
    EXPECT_LT(m.colori_cabina[static_cast<size_t>(slot)].r + m.colori_cabina[static_cast<size_t>(slot)].g, 100);
}

// --------------------------------------------------------------------------- frames on the demo line

class CorsaE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
    stato_corsa.tipo_mezzo = "646";
    inizializza_generale();
    carica_colori_base();
    luminosita_colori();
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
  }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
  static int rimasti(platform::Colore c) {
    int n = 0;
    for (int x = 0; x < 600; ++x) n += vista_immagine().get_pixel(x, 300) == c;
    return n;
  }
  // The frames' clock; a test that waits on a real timer gives it up.
  std::optional<platform::ManualClock> orologio{std::in_place};
};

TEST_F(CorsaE646, FramesOnThePlainLineDrawTheViewAndStepTheClockAndTheLocomotive) {
  stato_linea.scenario.stato_iniziale.posizione_iniziale = 6000;
  stato_corsa.scorrimento_cabina = 81;
  e646::avvio_ciclo_guida();
  EXPECT_EQ(stato_corsa.posizione_treno, 6000);
  EXPECT_EQ(stato_mezzo.colori_cabina[e646::slot_barilotto].r, 210) << "the cab colours are read";
  EXPECT_TRUE(stato_e646.posizione_roncola_perno.presente()) << "the cab layout is read";
  const double inizio = stato_corsa.orologio;
  platform::Surface& vista = vista_immagine();
  for (int i = 0; i < 5; ++i) {
    orologio->advance_ms(40);
    vista.fill_rect(0, 0, vista.width(), vista.height(), platform::rgb(255, 0, 255));
    ASSERT_TRUE(e646::fotogramma_ciclo_guida());
    // The ground and the track bed across the whole row near the train, every frame.
    EXPECT_EQ(rimasti(platform::rgb(255, 0, 255)), 0) << i;
    // The desk's drawers of every frame were reached: the clock shows the frame's time and the
    // repeater's key, drawn on the view every frame, stands at its place there.
    EXPECT_EQ(stato_mezzo.orologio_disegnato_secondi, stato_corsa.orologio_secondi) << i;
    const StatoMezzo& m = stato_mezzo;
    const platform::Surface& chiave = controlli_form1().Picture13[105]->surface();
    EXPECT_EQ(vista.get_pixel(m.posizione_rs_chiave_x - m.posizione_finestra_esterna_x + 13,
                              *m.posizione_rs_chiave_y + 81 + 13),
              chiave.get_pixel(13, 13))
        << i;
  }
  EXPECT_NEAR(stato_corsa.orologio - inizio, 0.2, 1e-9);
}

TEST_F(CorsaE646, AfterAPauseTheControllerIsDrawnAgainEvenAtTheTopNotch) {
  e646::avvio_ciclo_guida();
  stato_e646.e646_posizione_roncola = 1.0;
  stato_e646.e646_posizione_roncola_disegnata = 1.0;
  StatoCorsa& s = stato_corsa;
  s.posizione_finestra_alto = platform::form1().top() * platform::kTwipsPerPixel;
  s.posizione_finestra_sinistra = platform::form1().left() * platform::kTwipsPerPixel;
  s.pausa = -1;
  orologio.reset();
  platform::Timer ripresa("ripresa");
  ripresa.set_interval(50);
  ripresa.on_timer = [&] {
    ripresa.set_enabled(false);
    stato_corsa.pausa = 0;
  };
  ripresa.set_enabled(true);
  // The controller's place painted over: only a redraw of the controller puts it back.
  const posizione_cabina& perno = stato_e646.posizione_roncola_perno;
  platform::Surface& cabina = platform::form1().surface();
  const platform::Colore magenta = platform::rgb(255, 0, 255);
  cabina.fill_rect(perno.x - 110, perno.y - 100, 156, 210, magenta);
  ASSERT_TRUE(e646::fotogramma_ciclo_guida());
  EXPECT_EQ(stato_e646.e646_posizione_roncola_disegnata, 1.0);
  EXPECT_EQ(stato_e646.ridisegna_roncola, 0);
  int rimasti = 0;
  for (int y = perno.y - 100; y < perno.y + 110; ++y)
    for (int x = perno.x - 110; x < perno.x + 46; ++x) rimasti += cabina.get_pixel(x, y) == magenta;
  EXPECT_EQ(rimasti, 0);
}

TEST_F(CorsaE646, TheKeyBackFromTheSecondPositionAcknowledgesOtherMovesResetTheRepeater) {
  e646::avvio_ciclo_guida();
  // A reset leaves the code last shown at 1, so the lamps' drawing that follows takes 1 as the
  // code to supervise.
  struct {
    int32_t prima, dopo;
    bool riconosce, azzera;
  } casi[] = {{2, 1, true, false}, {2, 0, false, true}, {0, 1, false, true},
              {1, 2, false, false}, {1, 1, false, false}};
  for (const auto& c : casi) {
    stato_mezzo.chiave_rs_precedente = c.prima;
    stato_mezzo.chiave_rs = c.dopo;
    stato_linea.scadenza_prericonoscimento_rs = 1234;
    stato_linea.alimentazione_rs = 0;
    stato_linea.codice_rs = stato_linea.codice_rs_precedente = -2;
    stato_linea.codice_rs_controllo = 99;
    orologio->advance_ms(20);
    ASSERT_TRUE(e646::fotogramma_ciclo_guida());
    if (c.riconosce) {
      EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, 1000000) << c.prima << " -> " << c.dopo;
    }
    EXPECT_EQ(stato_linea.codice_rs_controllo == 1, c.azzera) << c.prima << " -> " << c.dopo;
    EXPECT_EQ(stato_mezzo.chiave_rs_precedente, c.dopo);
  }
}

TEST_F(CorsaE646, QuitDuringTheFrameLeavesBeforeTheView) {
  e646::avvio_ciclo_guida();
  // The line supply's step sets the leave flag, as a run-ending message does.
  stato_corsa.fine_ciclo_guida = 1;
  orologio->advance_ms(40);
  stato_mezzo.orologio_disegnato_secondi = -5;
  stato_e646.e646_posizione_roncola_disegnata = -7;
  EXPECT_FALSE(e646::fotogramma_ciclo_guida());
  // Neither the clock nor the controller was drawn.
  EXPECT_EQ(stato_mezzo.orologio_disegnato_secondi, -5);
  EXPECT_EQ(stato_e646.e646_posizione_roncola_disegnata, -7);
}

TEST_F(CorsaE646, AColourFileCutInsideARecordEndsTheRunWith1526) {
  CartellaProgramma cartella;
  cartella.copia_dal_programma("646/suoni");  // loaded before the colours
  cartella.write("646/colori_646.txt", "\"orologio cifre\", 200, 100\r\n");
  stato_corsa.tipo_mezzo = "646";
  EXPECT_PROGRAM_ENDS_PRINTING(e646::avvio_ciclo_guida(), 1, "  1526");
}

}  // namespace
