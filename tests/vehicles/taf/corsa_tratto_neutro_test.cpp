// The demo line's TAF scenario (546), made ready to go, through the running program: the start-up
// loads it as a user's start does and the TAF's entry starts the run on it; then, frame by frame,
// the TAF's equipment steps run in the order of its driving loop while the unit runs through the
// neutral section at 2500 m with both pantographs raised. The voltage at each pantograph, the
// current taken from the line, the main and pantograph reservoirs and the battery voltage are
// followed against the position and plotted as PNG (to the folder named by HALVICO_GRAFICI when
// set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/grafico.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"
#include "vehicles/taf/taf.h"
#include "support/unita_taf_prova.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"

namespace {

constexpr double partenza = 2000, arrivo = 2760;
constexpr double velocita = 12;  // m/s
// The neutral section of the demo line: from 2510 to 2540 m; the pantographs 2.5 and 98.5 m behind
// the train's front.
constexpr double inizio_neutro = 2510, fine_neutro = 2540;

// The traction current of the drive (A): the driver keeps 350 A through the neutral section, whose
// class-0 insulators allow it with both pantographs sharing the current.
double corrente_trazione(double posizione) { return posizione < arrivo - 40 ? 350 : 0; }

struct Campioni {
  halvico_test::serie_grafico pantografo1{"tensione pantografo 1 (V)", {}, 0, 3500, {3000}};
  halvico_test::serie_grafico pantografo2{"tensione pantografo 2 (V)", {}, 0, 3500, {3000}};
  halvico_test::serie_grafico corrente{"corrente di linea (A)", {}, 0, 500, {375}};
  halvico_test::serie_grafico serbatoi{"serbatoi principali (bar)", {}, 7, 9.5, {8, 9}};
  halvico_test::serie_grafico pantografo{"serbatoio pantografi (bar)", {}, 4, 7, {5.5, 6}};
  halvico_test::serie_grafico batterie{"tensione batterie (V)", {}, 20, 30, {24, 27}};
};

// One frame of the TAF's steps in the order of its loop; the unit moved at its speed by the motion
// step, which runs the adhesion step.
void fotogramma_taf() {
  StatoCorsa& c = stato_corsa;
  taf::calcola_compressore_pa();
  taf::calcola_batterie();
  taf::calcola_corrente_ausiliari();
  stato_mezzo.corrente_motori = corrente_trazione(c.posizione_treno);
  taf::aggiorna_alimentazione_linea(1);
  c.velocita_treno = velocita;
  c.posizione_treno += velocita * c.passo_tempo;
  taf::calcola_aderenza_slittamento();
  taf::calcola_serbatoi_principali();
}

bool in_tratto_neutro(double x) { return x >= inizio_neutro && x < fine_neutro; }

TEST(CorsaTaf, TheDemoLinesTafUnitRunsThroughTheNeutralSectionOnePantographAtATime) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  // (the load checks the TAF's recordings of the points and joints the line names)
  cartella.copia_dal_programma("TAF/suoni");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", [](record_scenario& s) {
    halvico_test::unita_pronta(s);
    s.stato_iniziale.posizione_iniziale = partenza;
  }));
  halvico_test::ProgrammaProva programma;
  // The unit's steps are the test's own, with the speed and the traction current it holds: the run
  // goes on the shell's empty loop rather than the unit's, whose steps would move it too.
  stato_mezzo.voci[2].ciclo_guida = ciclo_guida_vuoto;

  Campioni g;
  const StatoTaf& t = stato_taf;
  int fotogrammi = 0, zero1 = 0, zero2 = 0;
  bool preparata = false, fuori_posto = false;
  size_t scatole_prima = 0;
  double tensione_min_fuori = 1e9, corrente_max = 0;
  double serbatoi_min = 100, serbatoi_max = 0, pantografo_min = 100;
  programma.guida(
      [&] {
        StatoCorsa& c = stato_corsa;
        if (!preparata) {
          // The run as the start-up left it.
          EXPECT_DOUBLE_EQ(c.posizione_treno, partenza);
          EXPECT_DOUBLE_EQ(stato_convoglio.lunghezza_treno, 104);
          halvico_test::unita_taf_dallo_stato_iniziale();
          taf::aggiorna_alimentazione_linea(0);
          scatole_prima = platform::shown_boxes().size();
          preparata = true;
          return true;
        }
        fotogramma_taf();
        ++fotogrammi;
        const double p = c.posizione_treno;
        const double v1 = stato_linea.tensione_pantografo, v2 = t.tensione_linea_pantografo2;
        // In a neutral section a pantograph has no voltage; on the wire it has the line's, less the
        // drop of the current and the dip of an arc.
        const bool dentro1 = in_tratto_neutro(p - 2.5), dentro2 = in_tratto_neutro(p - 98.5);
        if (dentro1) zero1 += v1 == 0 ? 1 : 0;
        if (dentro2) zero2 += v2 == 0 ? 1 : 0;
        // A sample at the edge may hold the voltage of either side.
        const bool bordo = std::fabs(p - 2.5 - inizio_neutro) < 1 || std::fabs(p - 2.5 - fine_neutro) < 1 ||
                           std::fabs(p - 98.5 - inizio_neutro) < 1 || std::fabs(p - 98.5 - fine_neutro) < 1;
        if (!dentro1 && !dentro2 && !bordo) {
          tensione_min_fuori = std::min({tensione_min_fuori, v1, v2});
          if (v1 == 0 || v2 == 0) fuori_posto = true;
        }
        corrente_max = std::max(corrente_max, t.corrente_captata);
        serbatoi_min = std::min(serbatoi_min, c.pressione_serbatoi_principali);
        serbatoi_max = std::max(serbatoi_max, c.pressione_serbatoi_principali);
        pantografo_min = std::min(pantografo_min, stato_mezzo.pressione_serbatoio_pantografo);
        g.pantografo1.valori.push_back(v1);
        g.pantografo2.valori.push_back(v2);
        g.corrente.valori.push_back(t.corrente_captata);
        g.serbatoi.valori.push_back(c.pressione_serbatoi_principali);
        g.pantografo.valori.push_back(stato_mezzo.pressione_serbatoio_pantografo);
        g.batterie.valori.push_back(stato_suoni.tensione_batterie);
        return p < arrivo && fotogrammi <= 5000;
      },
      4, 40, "TAF");

  ASSERT_TRUE(preparata);
  // 760 m at 12 m/s in frames of 40 ms.
  EXPECT_NEAR(fotogrammi, (arrivo - partenza) / (velocita * 0.04), 2);
  // Each pantograph without voltage for its 30 m in the neutral section, and only there.
  EXPECT_GE(zero1, 60);
  EXPECT_GE(zero2, 60);
  EXPECT_FALSE(fuori_posto);
  // On the wire: 3000 V with ripple, less 375 A through the line's 0.16 ohm and the arcs' dips.
  EXPECT_GT(tensione_min_fuori, 2800);
  EXPECT_NEAR(corrente_max, 375, 1);
  // Neither pantograph took more than 300 A into the insulators: no message, no end of the run.
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());
  for (size_t i = scatole_prima; i < platform::shown_boxes().size(); ++i)
    for (int codice = 200; codice <= 203; ++codice)
      EXPECT_EQ(platform::shown_boxes()[i].text.find(testo(2 * codice)), std::string::npos) << codice;
  EXPECT_EQ(t.messaggio_pendente, 0);
  // The governor started compressor 1 below 8 bar and stopped it above 9; the pantograph reservoir
  // fed from the main reservoirs; the auxiliary services hold the battery at 27 V.
  EXPECT_GT(serbatoi_min, 7.5);
  EXPECT_GT(serbatoi_max, 9.0);
  EXPECT_LT(serbatoi_max, 9.05);
  EXPECT_EQ(stato_mezzo.compressore1_in_moto, 0);
  EXPECT_GT(pantografo_min, 5.9);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
  EXPECT_EQ(stato_mezzo.interruttore_batterie, 1);

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella_grafici.path()) + "/taf_tratto_neutro.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(
      file, {g.pantografo1, g.pantografo2, g.corrente, g.serbatoi, g.pantografo, g.batterie}, velocita * 0.04,
      partenza + velocita * 0.04, "m"));
}

}  // namespace
