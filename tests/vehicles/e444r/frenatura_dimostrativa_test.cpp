// A scripted service application on the demo line: the train charged at 5 bar, the brake handle
// moved to 3.5 bar, held, then back to running position. The brake pipe, the auxiliary reservoirs,
// the locomotive's cylinders, the train's brake force and the main reservoirs are followed frame by
// frame; with HALVICO_GRAFICI set to a folder they are plotted there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "support/corsa_dimostrativa.h"
#include "support/grafico.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

constexpr double passo = 0.04;
constexpr double inizio_frenatura = 10, fine_frenatura = 70, durata = 250;

class FrenaturaDimostrativa : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(HALVICO_PROGRAM_DIR)); }
  void TearDown() override { halvico_test::scarica_corsa_dimostrativa(); }
};

// The train of the demo run charged and released, the compressors running: the air as a run
// starts with it.
void treno_carico() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  c.passo_tempo = passo;
  c.stadio_servizi_ausiliari = 4;
  m.portata_compressori = 42;
  controlli_configurazione().Check_condotta_principale.set_value(1);
  halvico_test::aria_di_partenza();
}

TEST_F(FrenaturaDimostrativa, ServiceApplicationToThreeAndAHalfBarAndRelease) {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  StatoCorsa& c = stato_corsa;
  ASSERT_GT(s.volume_condotta, 0);
  ASSERT_GT(s.massa_frenata, 0);
  treno_carico();

  halvico_test::serie_grafico condotta{"condotta (bar)", {}, 3, 5.5, {3.5, 5}};
  halvico_test::serie_grafico ausiliari{"serbatoi ausiliari (bar)", {}, 3, 5.5, {3.5, 5}};
  halvico_test::serie_grafico cilindri{"cilindri locomotiva (bar)", {}, 0, 2.5, {}};
  halvico_test::serie_grafico forza{"forza frenante treno (kN)", {}, 0, 1000, {}};
  halvico_test::serie_grafico serbatoi{"serbatoi principali (bar)", {}, 7, 10, {8.4, 9.5}};

  const int fotogrammi = static_cast<int>(std::lround(durata / passo));
  double salto_condotta = 0, salto_ausiliari = 0, salto_cilindri = 0;
  double minimo_condotta = 10, massimo_dopo = 0, sopra_serbatoi = -10;
  double condotta_frenata = 0, ausiliari_frenata = 0, cilindri_frenata = 0, forza_frenata = 0;
  for (int f = 0; f <= fotogrammi; ++f) {
    const double t = f * passo;
    c.leva_freno_continuo = t >= inizio_frenatura && t < fine_frenatura ? 3.5 : 5.0;
    const double pc = c.pressione_condotta, pa = s.pressione_serbatoio_ausiliario;
    const double cil = m.pressione_cilindri_1;
    e444r::calcola_freno_pneumatico();
    e444r::calcola_serbatoi_principali();
    c.orologio += passo;

    salto_condotta = std::max(salto_condotta, std::abs(c.pressione_condotta - pc));
    salto_ausiliari = std::max(salto_ausiliari, std::abs(s.pressione_serbatoio_ausiliario - pa));
    salto_cilindri = std::max(salto_cilindri, std::abs(m.pressione_cilindri_1 - cil));
    minimo_condotta = std::min(minimo_condotta, c.pressione_condotta);
    sopra_serbatoi = std::max({sopra_serbatoi, c.pressione_condotta - c.pressione_serbatoi_principali,
                               s.pressione_serbatoio_ausiliario - c.pressione_serbatoi_principali});
    if (t > fine_frenatura)
      massimo_dopo = std::max({massimo_dopo, c.pressione_condotta, s.pressione_serbatoio_ausiliario});
    if (f == static_cast<int>(std::lround((fine_frenatura - 1) / passo))) {
      condotta_frenata = c.pressione_condotta;
      ausiliari_frenata = s.pressione_serbatoio_ausiliario;
      cilindri_frenata = m.pressione_cilindri_1;
      forza_frenata = m.forza_frenatura;
    }

    condotta.valori.push_back(c.pressione_condotta);
    ausiliari.valori.push_back(s.pressione_serbatoio_ausiliario);
    cilindri.valori.push_back(m.pressione_cilindri_1);
    forza.valori.push_back(m.forza_frenatura / 1000);
    serbatoi.valori.push_back(c.pressione_serbatoi_principali);
  }

  // Smooth: the pipe moves at most about 0.7 bar/s, as the equalising reservoir does.
  EXPECT_LT(salto_condotta, 0.8 * passo);
  EXPECT_LT(salto_ausiliari, 0.8 * passo);
  EXPECT_LT(salto_cilindri, 0.05);
  // Applied: pipe and auxiliary reservoirs at 3.5 bar, no deeper; the brakes in full.
  EXPECT_NEAR(condotta_frenata, 3.5, 0.01);
  EXPECT_NEAR(ausiliari_frenata, 3.5, 0.02);
  EXPECT_GT(minimo_condotta, 3.5 - 0.02);
  // Standing, block brakes grip 3.6 times harder, at the low-speed factor 0.7.
  const double q = s.quota_massa_frenata_ceppi;
  EXPECT_NEAR(forza_frenata, 0.7285 * s.massa_frenata * 1.4 * (q * 3.6 * 0.7 + 1 - q), 0.02 * forza_frenata);
  EXPECT_GT(cilindri_frenata, 1.0);
  // Released: back to 5.0 bar without passing it, never above the main reservoirs.
  EXPECT_NEAR(c.pressione_condotta, 5.0, 0.01);
  EXPECT_NEAR(s.pressione_serbatoio_ausiliario, 5.0, 0.02);
  EXPECT_LE(massimo_dopo, 5.0 + 1e-6);
  EXPECT_LT(sopra_serbatoi, 0);
  EXPECT_LT(m.forza_frenatura, 0.01 * forza_frenata);
  EXPECT_NEAR(m.pressione_cilindri_1, 0, 0.01);

  if (const char* d = std::getenv("HALVICO_GRAFICI")) {
    forza.massimo = 100 * std::ceil(*std::max_element(forza.valori.begin(), forza.valori.end()) / 100 + 0.5);
    EXPECT_TRUE(halvico_test::salva_grafico_png(std::string(d) + "/frenatura_dimostrativa_e444r.png",
                                                {condotta, ausiliari, cilindri, forza, serbatoi}, passo));
  }
}

}  // namespace
