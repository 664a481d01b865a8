// A scripted cold start of the E.444R on the demo line: batteries on, the first raise from the
// battery, pantograph 1 up, the auxiliary converter and the compressors started, then the whistle
// used now and then while the main pipe feeds the train. The main reservoirs, the main pipe, the
// battery voltage and the pantograph reservoir are followed frame by frame and plotted as PNG (to
// the folder named by HALVICO_GRAFICI when set).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/corsa_dimostrativa.h"
#include "support/grafico.h"
#include "support/temp_folder.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

constexpr double passo = 0.04;
constexpr double durata = 900;

// What the start of a run sets for a cold locomotive: the E.444R's constants, the battery of the
// scenario's start state, every reservoir and pipe empty (0 bar).
void locomotiva_fredda() {
  StatoMezzo& m = stato_mezzo;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;
  stato_corsa.passo_tempo = passo;
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  m.consumo_condotta_principale = 50 * 0.01 / 50;
  m.volume_serbatoio_pantografo = 1.0;
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.soglia_batterie = 16;
  m.capacita_batterie = iniziale.capacita_batterie;
  m.carica_batterie = iniziale.carica_batterie;
  m.aria_serbatoi_principali = m.volume_serbatoi_principali;
  m.aria_serbatoio_pantografo = m.volume_serbatoio_pantografo;
  stato_corsa.pressione_serbatoi_principali = 0;
  m.pressione_condotta_principale = 0;
  stato_convoglio.aria_condotta_principale = stato_convoglio.volume_condotta_principale;
  controlli_configurazione().Check_condotta_principale.set_value(1);
}

// The driver's and the equipment's script at time t (s).
void copione(double t) {
  StatoMezzo& m = stato_mezzo;
  stato_e444r.interruttore_bipolare = 1;
  m.interruttore_cc = 1;
  // The first raise from the battery until the pantograph reservoir stands at 6 bar.
  if (t >= 5 && t < 6) stato_mezzo.interruttore_primo_alzamento = 1;
  if (m.pressione_serbatoio_pantografo >= 6) stato_mezzo.interruttore_primo_alzamento = 0;
  if (t >= 40) m.interruttore_t1 = 1;
  // The auxiliary converter's start-up stages, then the compressors.
  if (t >= 45) stato_corsa.stadio_servizi_ausiliari = 2;
  if (t >= 50) stato_corsa.stadio_servizi_ausiliari = 4;
  // The whistle, 15 s in every 45 s from the fifth minute.
  m.comando_fischio = t >= 300 && std::fmod(t - 300, 45) < 15 ? 1 : 0;
}

class AvviamentoFreddo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)); }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
};

TEST_F(AvviamentoFreddo, ReservoirsFillWithoutJumpsAndTheGovernorCyclesBetweenItsThresholds) {
  locomotiva_fredda();
  ASSERT_GT(stato_mezzo.capacita_batterie, 0);
  ASSERT_GT(stato_convoglio.volume_condotta_principale, 0);

  halvico_test::serie_grafico serbatoi{"serbatoi principali (bar)", {}, 0, 11, {8.4, 9.5, 10.2}};
  halvico_test::serie_grafico condotta{"condotta principale (bar)", {}, 0, 8, {7}};
  halvico_test::serie_grafico tensione{"tensione batterie (V)", {}, 0, 30, {16, 18, 27}};
  halvico_test::serie_grafico pantografo{"serbatoio pantografo (bar)", {}, 0, 7, {6, 6.5}};

  const StatoMezzo& m = stato_mezzo;
  const int fotogrammi = static_cast<int>(std::lround(durata / passo));
  int avvii = 0, arresti = 0;
  double prima_chiusura = -1, minimo_dopo = 100, massimo_dopo = 0;
  for (int f = 0; f <= fotogrammi; ++f) {
    const double t = f * passo;
    copione(t);
    const double p_r = stato_corsa.pressione_serbatoi_principali;
    const double p_c = m.pressione_condotta_principale;
    const double v = stato_suoni.tensione_batterie;
    const int in_moto = m.compressore1_in_moto;
    e444r::calcola_compressore_pa();
    e444r::calcola_batterie();
    e444r::calcola_serbatoi_principali();
    // The notch indicator and the field-weakening lamps take the frame's values, as their drawers do.
    stato_mezzo.posizione_combinatore_precedente = stato_mezzo.posizione_combinatore;
    stato_e444r.passo_indebolimento_precedente = stato_e444r.passo_indebolimento;

    // No jumps: the compressors give about 0.004 bar a frame, the pipe follows at most 20 % of its
    // lack a second, the battery voltage moves at most 20 V/s.
    ASSERT_LT(std::abs(stato_corsa.pressione_serbatoi_principali - p_r), 0.01) << t;
    ASSERT_LT(std::abs(m.pressione_condotta_principale - p_c), 0.06) << t;
    ASSERT_LE(std::abs(stato_suoni.tensione_batterie - v), 20 * passo + 1e-9) << t;
    ASSERT_LE(m.pressione_serbatoio_pantografo, 6.5) << t;

    // The governor switches only beyond its thresholds.
    if (m.compressore1_in_moto != in_moto) {
      if (m.compressore1_in_moto == 1) {
        ++avvii;
        EXPECT_TRUE(p_r < 8.4 || t < 50.1) << t;
      } else {
        ++arresti;
        EXPECT_GT(p_r, 9.5) << t;
      }
    }
    if (arresti > 0) {
      minimo_dopo = std::min(minimo_dopo, stato_corsa.pressione_serbatoi_principali);
      massimo_dopo = std::max(massimo_dopo, stato_corsa.pressione_serbatoi_principali);
    }
    if (prima_chiusura < 0 && m.interruttore_batterie == 1) prima_chiusura = t;

    serbatoi.valori.push_back(stato_corsa.pressione_serbatoi_principali);
    condotta.valori.push_back(m.pressione_condotta_principale);
    tensione.valori.push_back(stato_suoni.tensione_batterie);
    pantografo.valori.push_back(m.pressione_serbatoio_pantografo);
  }

  // The battery alone closes the contactor within the first second; the converter then holds 27 V.
  EXPECT_GT(prima_chiusura, 0.85);  // 18 V at 20 V/s
  EXPECT_LT(prima_chiusura, 0.95);
  EXPECT_EQ(m.interruttore_batterie, 1);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
  // The governor cycles between 8.4 and 9.5 bar once the whistle draws air; the valve never blows.
  EXPECT_GE(avvii, 3);
  EXPECT_GE(arresti, 3);
  EXPECT_GT(minimo_dopo, 8.38);
  EXPECT_LT(massimo_dopo, 9.52);
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0.0);
  EXPECT_GT(m.pressione_condotta_principale, 6.9);
  EXPECT_LE(m.pressione_condotta_principale, 7.0);
  EXPECT_NEAR(m.pressione_serbatoio_pantografo, 6.0, 0.05);

  halvico_test::TempFolder cartella;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella.path()) + "/avviamento_freddo_e444r.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {serbatoi, condotta, tensione, pantografo}, passo));
}

}  // namespace
