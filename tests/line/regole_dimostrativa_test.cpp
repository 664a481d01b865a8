// The rules of the line on the demo line, through the empty driving loop with a scripted clock and a
// scripted train: the train ahead runs its course and holds the signals behind it, a timed signal
// passed at danger ends the run, the cab-signal code steps down towards Santa Lucia and asks for
// acknowledgements, and the strict speed supervision ends an overspeeding run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line/codici_rs.h"
#include "line/linea.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "support/scripted_boxes.h"
#include "vehicles/stato_mezzo.h"

namespace {

class RegoleDimostrativa : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    platform::set_random_source([] { return 0.5; });
    ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR));
  }
  void TearDown() override {
    controlli_form1().v_tollerante.click();
    controlli_form2().Timer_ritardo_ac_frenatura.set_enabled(false);
    controlli_form2().Timer_ritardo_marmotta_segnale.set_enabled(false);
    platform::set_random_source(nullptr);
    stato_suoni.tensione_batterie = 0;
    halvico_test::scarica_corsa_dimostrativa();
  }

  // The run started with the scenario's start position at `posizione`.
  void parti_da(double posizione) {
    stato_linea.scenario.stato_iniziale.posizione_iniziale = posizione;
    avvio_guida_vuoto();
  }

  // A vehicle with a powered cab-signal repeater, as its run start leaves it: the cab shows the
  // track code at once.
  static void ripetitore_acceso() {
    stato_mezzo.chiave_rs = 1;
    stato_suoni.tensione_batterie = 24;
    stato_linea.alimentazione_rs = 1;
    stato_linea.riposizionamento_rs = -1;
    mt_calcola_codici_rs();
    stato_linea.codice_rs_precedente = stato_linea.codice_rs;
  }

  // One frame of `ms` milliseconds. Then the vehicle's part: its motion step at `velocita`, and the
  // repeater's lamps drawn (which copies the shown code into the previous one).
  void fotogramma(double velocita, uint32_t ms = 40) {
    orologio_.advance_ms(ms);
    fotogramma_guida_vuoto();
    stato_corsa.velocita_treno = velocita;
    stato_corsa.posizione_treno += velocita * stato_corsa.passo_tempo;
    stato_linea.codice_rs_precedente = stato_linea.codice_rs;
  }

  static bool corsa_finita() { return stato_corsa.fine_ciclo_guida == 1; }

  platform::ManualClock orologio_;
  halvico_test::ScriptedBoxes riquadri_;
};

TEST_F(RegoleDimostrativa, TheTrainAheadRunsItsCourseAndTheSignalsBehindItCloseAndClear) {
  parti_da(700);  // at Prato Centrale, standing
  int slot = 0;
  ASSERT_TRUE(trova_oggetto_sezione(38, oggetto_segnale_linea, slot)) << "block signal at 1900 m";

  const StatoLinea& l = stato_linea;
  bool creato = false, partito = false, rimosso = false;
  double ora_partenza = 0;
  std::vector<double> fermate;       // where it stood
  std::vector<double> durate_soste;  // for how long, s
  double inizio_sosta = 0;
  std::vector<int> luci_1900;  // the lamp-1 codes the signal at 1900 m showed, in turn
  for (int i = 0; i < 25 * 60 * 10 && !rimosso; ++i) {
    fotogramma(0, 100);
    ASSERT_FALSE(corsa_finita());
    if (l.treno_avanti_posizione != 0) creato = true;
    if (l.treno_avanti_in_marcia == 1 && !partito) {
      partito = true;
      ora_partenza = stato_corsa.orologio;
    }
    if (l.treno_avanti_fermo == 1 && (fermate.empty() || std::fabs(fermate.back() - l.treno_avanti_posizione) > 50)) {
      fermate.push_back(l.treno_avanti_posizione);
      inizio_sosta = stato_corsa.orologio;
    }
    if (l.treno_avanti_fermo == 0 && inizio_sosta > 0) {
      durate_soste.push_back(stato_corsa.orologio - inizio_sosta);
      inizio_sosta = 0;
    }
    if (creato && l.treno_avanti_posizione == 0) rimosso = true;

    // The signal as the view would draw it this frame.
    mt_aspetto_segnale_linea(38, slot);
    if (luci_1900.empty() || luci_1900.back() != l.aspetto_segnale.luce_1) luci_1900.push_back(l.aspetto_segnale.luce_1);
  }

  EXPECT_TRUE(creato);
  ASSERT_TRUE(partito);
  // It starts once the clock, rounded to the second, is past 07:42:30.
  EXPECT_GT(ora_partenza, 7 * 3600 + 42 * 60 + 30.5);
  EXPECT_LT(ora_partenza, 7 * 3600 + 42 * 60 + 30.7);
  // Stops at Santa Lucia (order at 4300 m, stop 100 m on) and La Briglia (8100 m), with the dwells
  // of a random number of 0.5: 20 + 0.5 x 10 and 20 + 0.5 x 20 s.
  ASSERT_EQ(fermate.size(), 2u);
  EXPECT_NEAR(fermate[0], 4400, 5);
  EXPECT_NEAR(fermate[1], 8200, 5);
  ASSERT_EQ(durate_soste.size(), 2u);
  EXPECT_NEAR(durate_soste[0], 25, 0.2);
  EXPECT_NEAR(durate_soste[1], 30, 0.2);
  EXPECT_TRUE(rimosso) << "removed past the end of its run at 11800 m";
  EXPECT_EQ(l.treno_avanti_occupazione, 0);

  // The signal at 1900 m: its own clear aspect before the train ahead exists; at danger while it
  // protects the train ahead (and while the train ahead is still behind it); lamp 1 in state 3 with
  // the train ahead held at the next block signal 1050 m on (800 m or more in a coded stretch);
  // state 5 one step further back in the sequence; its own aspect again once the protecting point
  // is more than 4500 m beyond it.
  EXPECT_EQ(luci_1900, (std::vector<int>{40, 20, 30, 50, 40}));
}

TEST_F(RegoleDimostrativa, ATimedSignalPassedAtDangerEndsTheRunFiveSecondsLater) {
  riquadri_.answer(platform::kBoxYes);
  parti_da(7000);  // 700 m before the timed protection signal of La Briglia
  double ora_passaggio = 0;
  for (int i = 0; i < 5000 && !corsa_finita(); ++i) {
    fotogramma(20);
    if (ora_passaggio == 0 && stato_linea.segnale_superato_chiuso == 1) ora_passaggio = stato_corsa.orologio;
  }
  ASSERT_TRUE(corsa_finita());
  ASSERT_GT(ora_passaggio, 0);
  EXPECT_NEAR(stato_linea.tempo_superamento_segnale, ora_passaggio, 1e-9);
  // The signal clears only 164 s after the train came within 700 m: it was passed at danger, at
  // 7700 m less the 39 m at which its section is tested.
  EXPECT_GT(stato_corsa.posizione_treno, 7661 + 5 * 20 - 1);
  EXPECT_NEAR(stato_corsa.orologio - ora_passaggio, 5, 0.1);
  ASSERT_FALSE(riquadri_.shown().empty());
  EXPECT_EQ(riquadri_.shown().back().text.rfind(testo(76), 0), 0u) << riquadri_.shown().back().text;
  EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1) << "Yes loads the scenario again";
}

// Towards Santa Lucia, whose departure signal gives code 0 on the first track, the merged code
// steps down as each open block signal is passed: 270 until 1870 m, then 180, then 120.
class CodiceVersoSantaLucia : public RegoleDimostrativa {
 protected:
  // Runs at 20 m/s from 1500 m until the train reaches `fino_a`; `riconosci` presses the
  // acknowledge button one second after each request. Returns the codes the cab showed.
  std::vector<int32_t> corri(double fino_a, bool riconosci) {
    parti_da(1500);
    ripetitore_acceso();
    std::vector<int32_t> codici{stato_linea.codice_rs};
    double richiesta = 0;
    while (stato_corsa.posizione_treno < fino_a && !corsa_finita() && stato_linea.frenatura_rs == 0) {
      fotogramma(20);
      if (codici.back() != stato_linea.codice_rs) codici.push_back(stato_linea.codice_rs);
      if (stato_linea.attesa_riconoscimento_rs == 2 && richiesta == 0) richiesta = stato_corsa.orologio;
      if (riconosci && richiesta > 0 && stato_corsa.orologio > richiesta + 1) {
        p_riconoscimento();
        richiesta = 0;
      }
    }
    return codici;
  }
};

TEST_F(CodiceVersoSantaLucia, AnAcknowledgedStepDownDoesNotBrake) {
  const auto codici = corri(3800, true);
  EXPECT_FALSE(corsa_finita());
  EXPECT_EQ(codici, (std::vector<int32_t>{270, 180, 120}));
  EXPECT_EQ(stato_linea.frenatura_rs, 0);
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
}

TEST_F(CodiceVersoSantaLucia, AnUnacknowledgedStepDownBrakesAfterThreeSeconds) {
  const auto codici = corri(3800, false);
  ASSERT_EQ(stato_linea.frenatura_rs, 1);
  EXPECT_EQ(codici, (std::vector<int32_t>{270, 180}));
  // The track code changed just before 1870 m, the cab showed it 2 s later and the brake applied
  // once more than 3 s had passed since: about 100 m on at 20 m/s.
  EXPECT_NEAR(stato_corsa.posizione_treno, 1870 + 5 * 20, 25);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
}

TEST_F(RegoleDimostrativa, StrictSupervisionEndsAnOverspeedingRunWithItsText) {
  riquadri_.answer(platform::kBoxYes);
  controlli_form1().v_rigoroso.click();
  parti_da(1500);  // 130 km/h line
  const double limite = 26 * 1.388888888888 + 0.3;  // the line speed byte of 130 km/h, plus 0.3 m/s
  for (int i = 0; i < 3 && !corsa_finita(); ++i) fotogramma(limite);
  EXPECT_FALSE(corsa_finita()) << "exactly at the limit";
  for (int i = 0; i < 6 && !corsa_finita(); ++i) fotogramma(limite + 0.5);
  ASSERT_TRUE(corsa_finita());
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 130);
  ASSERT_FALSE(riquadri_.shown().empty());
  EXPECT_EQ(riquadri_.shown().back().text.rfind(testo(68), 0), 0u) << riquadri_.shown().back().text;
}

}  // namespace
