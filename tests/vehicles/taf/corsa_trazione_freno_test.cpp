// The demo line's TAF scenario (546), made ready to go, through the running program: the start-up
// loads it as a user's start does and the TAF's entry starts the run; the unit is brought once to
// the state its start record gives it (switched on, breaker closed, air charged), then, frame by
// frame, the TAF's driving loop steps its equipment and the driver's command values, set between
// the frames, alone drive it: brakes released, reverser forward, manual torque lever at 0.5 up to
// 80 km/h, lever back, brake valve to 4.0 bar to the stop. Speed, both bogie efforts, the brake
// pipe and both cylinder pressures are followed against time and plotted as PNG (to the folder
// named by HALVICO_GRAFICI when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "support/cartella_programma.h"
#include "support/grafico.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"
#include "vehicles/taf/taf.h"
#include "support/unita_taf_prova.h"

namespace {

enum class Fase { trazione, leva_a_zero, frenatura, fermo };

struct Campioni {
  halvico_test::serie_grafico velocita{"velocita (km/h)", {}, 0, 100, {80}};
  halvico_test::serie_grafico carrello1{"sforzo carrello 1 (kN)", {}, -60, 60, {0, 53.5}};
  halvico_test::serie_grafico carrello2{"sforzo carrello 2 (kN)", {}, -60, 60, {0, 53.5}};
  halvico_test::serie_grafico condotta{"condotta generale (bar)", {}, 3.5, 5.5, {4.13, 5}};
  halvico_test::serie_grafico cilindri1{"cilindri gruppo 1 (bar)", {}, 0, 3, {}};
  halvico_test::serie_grafico cilindri2{"cilindri gruppo 2 (bar)", {}, 0, 3, {}};
};

TEST(CorsaTaf, TheDemoLinesTafUnitPullsTo80KmhOnTheManualLeverAndStopsAtExactlyZeroOnTheBrakeValve) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  cartella.copia_dal_programma("TAF/suoni");  // the start of its run loads its sounds
  halvico_test::ProgrammaProva programma;

  Campioni g;
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  Fase fase = Fase::trazione;
  bool preparata = false;
  int fotogrammi = 0, fermo = 0, salti = 0;
  double partenza = 0, arresto = 0, velocita_max = 0, frenatura_elettrica = 0, condotta_min = 10;
  double precedente1 = 0, precedente2 = 0, dt = 0;
  programma.guida(
      [&] {
        StatoCorsa& c = stato_corsa;
        halvico_test::guida_senza_limiti();
        if (!preparata) {
          halvico_test::unita_taf_dallo_stato_iniziale();
          taf::aggiorna_alimentazione_linea(0);
          partenza = c.posizione_treno;
          preparata = true;
          return true;
        }
        // The driver's command values.
        const double kmh = c.velocita_treno * 3.6;
        switch (fase) {
          case Fase::trazione:
            m.volantino_freno_a_mano = m.leva_freno_moderabile = 0;
            c.leva_freno_continuo = 5.1;
            t.comando_invertitore = 1;
            // The lever pulled once the reverser lever stands forward, with the brakes released,
            // has released the cuts of the start.
            t.leva_coppia_manuale = m.invertitore == 1 ? 0.5 : 0;
            if (kmh >= 80) fase = Fase::leva_a_zero;
            break;
          case Fase::leva_a_zero:
            t.leva_coppia_manuale = 0;
            if (t.sforzo_carrello_1 == 0 && t.sforzo_carrello_2 == 0) fase = Fase::frenatura;
            break;
          case Fase::frenatura:
            c.leva_freno_continuo = 4.0;
            if (c.velocita_treno == 0) {
              fase = Fase::fermo;
              arresto = c.posizione_treno;
            }
            break;
          case Fase::fermo:
            ++fermo;
            break;
        }
        ++fotogrammi;
        dt = c.passo_tempo;

        // The bogies' efforts move at most at their rates (falling at twice the rising rate),
        // together.
        const double limite = 2 * 22000 * dt + 1e-6;
        if (std::fabs(t.sforzo_carrello_1 - precedente1) > limite ||
            std::fabs(t.sforzo_carrello_2 - precedente2) > limite)
          ++salti;
        EXPECT_DOUBLE_EQ(t.sforzo_carrello_1, t.sforzo_carrello_2) << fotogrammi;
        if (std::fabs(t.sforzo_carrello_1) > std::fabs(precedente1)) {
          EXPECT_LE(std::fabs(t.sforzo_carrello_1) - std::fabs(precedente1), 22000 * dt + 1e-6) << fotogrammi;
        }
        precedente1 = t.sforzo_carrello_1;
        precedente2 = t.sforzo_carrello_2;
        velocita_max = std::max(velocita_max, kmh);
        frenatura_elettrica = std::min(frenatura_elettrica, t.sforzo_carrello_1);
        condotta_min = std::min(condotta_min, c.pressione_condotta);
        if (fase == Fase::fermo) {
          EXPECT_EQ(c.velocita_treno, 0) << fotogrammi;
          EXPECT_EQ(c.posizione_treno, arresto) << fotogrammi;
        }

        g.velocita.valori.push_back(kmh);
        g.carrello1.valori.push_back(t.sforzo_carrello_1 / 1000);
        g.carrello2.valori.push_back(t.sforzo_carrello_2 / 1000);
        g.condotta.valori.push_back(c.pressione_condotta);
        g.cilindri1.valori.push_back(m.pressione_cilindri_1);
        g.cilindri2.valori.push_back(t.pressione_cilindri_2);
        return fermo < 125 && fotogrammi < 10000;
      },
      4, 40, "TAF");

  ASSERT_TRUE(preparata);
  EXPECT_EQ(fase, Fase::fermo);
  EXPECT_EQ(fermo, 125);
  EXPECT_DOUBLE_EQ(dt, 0.04);
  EXPECT_EQ(salti, 0);
  EXPECT_GE(velocita_max, 80);
  EXPECT_LT(velocita_max, 82);
  // Above 30 km/h the brake valve at 4.0 bar braked electrically, each bogie up to half of 100 kN.
  EXPECT_LT(frenatura_elettrica, -40000);
  EXPECT_GE(frenatura_elettrica, -50000);
  // The pipe went down to the valve's 4.13 bar; both groups braked at the stop.
  EXPECT_NEAR(condotta_min, 4.13, 0.02);
  EXPECT_GT(m.pressione_cilindri_1, 1.5);
  EXPECT_GT(t.pressione_cilindri_2, 1.2);
  // The drive fits the demo line's first kilometres, before the neutral section at 2500 m.
  EXPECT_GT(arresto - partenza, 800);
  EXPECT_LT(arresto, 2400);
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella_grafici.path()) + "/taf_trazione_freno.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(
      file, {g.velocita, g.carrello1, g.carrello2, g.condotta, g.cilindri1, g.cilindri2}, dt));
}

}  // namespace
