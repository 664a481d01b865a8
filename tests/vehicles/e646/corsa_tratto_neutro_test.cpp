// The E.646 regional of the demo line driven through the running program by the driver's keys
// alone: readied, brakes released, the controller notched up one notch at a time through the
// series, series-parallel, parallel and super-parallel combinations to the last full-field notch,
// shut off before the neutral section at 2,500 m, the breaker opened and the train coasted through
// it, the breaker closed again, notched up again to
// 100 km/h (the substation's supply interruption at 3,300 m cuts the traction on the way: the
// controller back to 0 and up again), then the controller back to 0 and the automatic brake to the
// stop. Speed, line current, notch and combination are followed every frame and plotted as PNG (to
// the folder named by HALVICO_GRAFICI when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "support/grafico.h"
#include "support/guida_tratto_neutro_e646.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"

namespace {

bool tra(double valore, double minimo, double massimo) { return valore > minimo && valore < massimo; }

TEST(CorsaTrattoNeutroE646, NotchesToFullFieldCoastsThroughTheNeutralSectionReachesHundredAndStopsAtZero) {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;

  halvico_test::serie_grafico velocita{"velocita (km/h)", {}, 0, 110, {100}};
  halvico_test::serie_grafico corrente{"corrente di linea (A)", {}, -100, 1000, {0, 450}};
  halvico_test::serie_grafico tacca{"tacca", {}, 0, 64, {32, 43, 52, 60}};
  halvico_test::serie_grafico combinazione{"combinazione", {}, -0.5, 3.5, {0, 1, 2, 3}};
  int salti_velocita = 0, salti_tacca = 0, salti_corrente = 0, aperture_ir = 0, chiuso_nel_neutro = 0, tagli = 0;
  int combinazione_massima = 0, tacca_massima_prima_del_neutro = 0;
  double velocita_minima = 0, velocita_massima = 0, corrente_massima = 0, precedente = 0, dt = 0;
  double tensione_minima_a_3300 = 4000, posizione_taglio = 0, corrente_massima_super = 0, posizione_apertura_ir = 0;
  // The line and driving penalties as the train comes to the neutral section and once it is past.
  double penalita_prima_del_neutro = -1, penalita_dopo_il_neutro = -1;
  int32_t tacca_precedente = 0, ir_precedente = 0, taglio_precedente = 0;
  double corrente_precedente = 0, penalita_servizio = 0, penalita_conduzione = 0, penalita_linea = 0;
  const halvico_test::esito_tratto_neutro_e646 esito = halvico_test::guida_tratto_neutro_e646([&](int) {
    dt = c.passo_tempo;
    const double kmh = c.velocita_treno * 3.6;
    // At most 1.5 m/s² either way in one frame, a notch at a time, the line current at 2000 A/s.
    if (std::fabs(c.velocita_treno - precedente) > 1.5 * dt + 1e-9) ++salti_velocita;
    if (std::abs(m.posizione_combinatore - tacca_precedente) > 1) ++salti_tacca;
    if (std::fabs(m.corrente_linea - corrente_precedente) > 2000 * dt + 1e-6) ++salti_corrente;
    // The breaker opened (by the driver before the neutral section, by nothing else) or the traction
    // cut while the train runs.
    if (ir_precedente == 1 && c.ir_chiuso == 0) {
      ++aperture_ir;
      posizione_apertura_ir = c.posizione_treno;
    }
    if (c.posizione_treno > 2505 && c.posizione_treno < 2550 && c.ir_chiuso == 1) ++chiuso_nel_neutro;
    if (taglio_precedente == 0 && e.trazione_interrotta == 1 && m.posizione_combinatore > 0) {
      ++tagli;
      posizione_taglio = c.posizione_treno;
    }
    precedente = c.velocita_treno;
    tacca_precedente = m.posizione_combinatore;
    corrente_precedente = m.corrente_linea;
    ir_precedente = c.ir_chiuso;
    taglio_precedente = e.trazione_interrotta;
    velocita_minima = std::min(velocita_minima, c.velocita_treno);
    velocita_massima = std::max(velocita_massima, kmh);
    corrente_massima = std::max(corrente_massima, m.corrente_motori);
    if (m.posizione_combinatore > 52) corrente_massima_super = std::max(corrente_massima_super, m.corrente_motori);
    combinazione_massima = std::max(combinazione_massima, e.e646_combinazione);
    if (c.posizione_treno < 2300)
      tacca_massima_prima_del_neutro = std::max(tacca_massima_prima_del_neutro, m.posizione_combinatore);
    if (c.posizione_treno > 3250 && c.posizione_treno < 3450)
      tensione_minima_a_3300 = std::min(tensione_minima_a_3300, stato_linea.tensione_pantografo);
    if (c.posizione_treno < 2300) penalita_prima_del_neutro = c.penalita_conduzione + c.penalita_linea;
    if (c.posizione_treno < 3000) penalita_dopo_il_neutro = c.penalita_conduzione + c.penalita_linea;
    penalita_servizio = c.penalita_servizio;
    penalita_conduzione = c.penalita_conduzione;
    penalita_linea = c.penalita_linea;
    velocita.valori.push_back(kmh);
    corrente.valori.push_back(m.corrente_linea);
    tacca.valori.push_back(m.posizione_combinatore);
    combinazione.valori.push_back(e.e646_combinazione);
  });

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella_grafici.path()) + "/e646_tratto_neutro.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {velocita, corrente, tacca, combinazione}, dt));
  ASSERT_FALSE(esito.fallita) << "the drive stuck at \"" << esito.dove << "\" after " << esito.fotogrammi
                              << " frames, at " << c.posizione_treno << " m, " << c.velocita_treno * 3.6
                              << " km/h, notch " << m.posizione_combinatore << ", breaker " << c.ir_chiuso
                              << ", traction cut " << e.trazione_interrotta;
  std::printf("[ e646     ] %d frames, %.1f km/h before the neutral section, %.1f after it, %.1f km/h at most,"
              " %.0f A at most (%.0f A in super-parallel), traction cut at %.0f m, stop at %.0f m;"
              " penalties: service %.1f, driving %.1f, line %.1f\n",
              esito.fotogrammi, esito.velocita_prima_del_neutro, esito.velocita_dopo_il_neutro, velocita_massima,
              corrente_massima, corrente_massima_super, posizione_taglio, esito.arresto, penalita_servizio,
              penalita_conduzione, penalita_linea);
  // The whole of the notching before the neutral section, to the super-parallel's full field, then
  // the controller to 0 at about 90 km/h; under 100 km/h beyond the neutral section.
  EXPECT_EQ(tacca_massima_prima_del_neutro, 60);
  EXPECT_EQ(combinazione_massima, 3);
  EXPECT_PRED3(tra, esito.velocita_prima_del_neutro, 85, 93);
  EXPECT_LT(esito.velocita_dopo_il_neutro, 100);
  // No relay, no breaker tripped: the current stays below the series' 700 A and the super-parallel's
  // 450 A.
  EXPECT_LT(corrente_massima, 700);
  EXPECT_PRED3(tra, corrente_massima_super, 250, 450);
  // The driver's opening of the breaker before the neutral section is the only one, and it stays
  // open through it; the neutral section costs no point.
  EXPECT_EQ(aperture_ir, 1);
  EXPECT_PRED3(tra, posizione_apertura_ir, 1500, 2505);
  EXPECT_EQ(chiuso_nel_neutro, 0);
  EXPECT_GE(penalita_prima_del_neutro, 0);
  EXPECT_EQ(penalita_dopo_il_neutro, penalita_prima_del_neutro);
  // With the auxiliaries switched off while the line is dead, the whole drive costs no line point
  // and, but for a jerk as a transition ends, no driving point.
  EXPECT_EQ(penalita_linea, 0);
  EXPECT_LE(penalita_conduzione, 5);
  // The supply interruption at 3,300 m is the one traction cut under power.
  EXPECT_EQ(tensione_minima_a_3300, 0);
  EXPECT_EQ(tagli, 1);
  EXPECT_PRED3(tra, posizione_taglio, 3250, 3400);
  EXPECT_EQ(salti_velocita, 0);
  EXPECT_EQ(salti_tacca, 0);
  EXPECT_EQ(salti_corrente, 0);
  EXPECT_EQ(velocita_minima, 0);
  EXPECT_GE(velocita_massima, 100);
  EXPECT_LT(velocita_massima, 105);
  // The stop at exactly 0, and the train standing there.
  EXPECT_EQ(esito.fotogrammi_fermo, 50);
  EXPECT_TRUE(esito.fermo_immobile);
  EXPECT_EQ(c.velocita_treno, 0);
  EXPECT_GT(esito.arresto, 3500);
}

}  // namespace
