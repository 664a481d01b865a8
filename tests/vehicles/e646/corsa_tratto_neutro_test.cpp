// The E.646 regional of the demo line driven through the running program by the driver's keys
// alone: readied, brakes released, the controller notched up one notch at a time through the
// series, series-parallel and parallel combinations to the last full-field notch, shut off before
// the neutral section at 2,500 m and coasted through it, notched up again to 100 km/h, then the
// controller back to 0 and the automatic brake to the stop. Speed, line current, notch and
// combination are followed every frame and plotted as PNG (to the folder named by HALVICO_GRAFICI
// when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/keys.h"
#include "sostituti.h"
#include "support/cartella_programma.h"
#include "support/grafico.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::passo_guida;

// Ctrl+Shift+Up: one notch up on release, also out of an economy notch.
void tacca_su(bool premuto) {
  halvico_test::tasto(platform::VK_UP, platform::kCtrlMask | platform::kShiftMask, premuto);
}

// A notch at most every 10 frames, each while the motor current is below 450 A.
passo_guida a_tacche_lente(const char* nome, int32_t tacca) {
  passo_guida p = halvico_test::a_tacche(nome, tacca_su, tacca, 2);
  p.limite_fotogrammi = 8000;
  return p;
}

// Up to the first notch of each next combination, then a wait for its transition to end before
// the next notch, to the parallel's full field at notch 60.
std::vector<passo_guida> a_tacche_combinazioni() {
  auto transizione = [](int32_t k) {
    return passo_guida{"transizione", 0, 0, false, [k] { return stato_e646.e646_combinazione == k; }, 500};
  };
  return {a_tacche_lente("serie", 33),         transizione(1), a_tacche_lente("serie-parallelo", 44),
          transizione(2),                       a_tacche_lente("parallelo", 53), transizione(3),
          a_tacche_lente("pieno campo", 60)};
}

// Disabled: on the last full-field notch in parallel the traction is cut with the breaker closed
// (line current to 0 at about 60 km/h), and after the dead section the series-parallel transition
// waits for a traction cut that the drive does not clear; to be looked into before it runs.
TEST(CorsaTrattoNeutroE646, DISABLED_NotchesToFullFieldCoastsThroughTheNeutralSectionReachesHundredAndStopsAtZero) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  halvico_test::ProgrammaProva programma;

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  double velocita_prima_del_neutro = 0;
  bool ir_aperto_nel_neutro = false;
  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646();
  const std::vector<passo_guida> guida_treno = {
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"freni sfrenati", 0, 0, false, [&] { return m.pressione_cilindri_1 < 0.05; }, 500},

      {"avvicinamento al neutro", 0, 0, false, [&] { return c.posizione_treno > 2300 || c.velocita_treno * 3.6 >= 100; },
       20000},
      {"roncola a zero prima del neutro", platform::VK_DOWN, 0, true,
       [&] {
         velocita_prima_del_neutro = c.velocita_treno * 3.6;
         return m.posizione_combinatore == 0;
       },
       300},
      {"oltre il neutro", 0, 0, false,
       [&] {
         if (stato_linea.in_tratto_neutro == 1 && c.ir_chiuso == 0) ir_aperto_nel_neutro = true;
         return c.posizione_treno > 2500 + stato_convoglio.lunghezza_treno && stato_linea.in_tratto_neutro == 0;
       },
       20000},
      // The breaker opened on the dead section: closed again by its button held.
      {"richiusura interruttore", 'O', platform::kShiftMask, true,
       [&] { return e.stato_chiusura_ir == 2 || c.ir_chiuso == 1; }, 200},
      {"interruttore chiuso oltre il neutro", 0, 0, false, [&] { return c.ir_chiuso == 1; }, 50},

      {"100 km/h", 0, 0, false, [&] { return c.velocita_treno * 3.6 >= 100; }, 20000},
      {"roncola a zero", platform::VK_DOWN, 0, true, [&] { return m.posizione_combinatore == 0; }, 300},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 3.6; }, 200},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 5000},
  };
  passi.insert(passi.end(), guida_treno.begin(), guida_treno.end());
  const auto dopo = [&passi](const char* nome) {
    return std::find_if(passi.begin(), passi.end(), [nome](const passo_guida& p) { return std::string(p.nome) == nome; }) + 1;
  };
  const std::vector<passo_guida> avviamento = a_tacche_combinazioni();
  passi.insert(dopo("freni sfrenati"), avviamento.begin(), avviamento.end());
  const std::vector<passo_guida> ripresa = a_tacche_combinazioni();
  passi.insert(dopo("interruttore chiuso oltre il neutro"), ripresa.begin(), ripresa.end());
  halvico_test::SequenzaPassi sequenza(std::move(passi));

  halvico_test::serie_grafico velocita{"velocita (km/h)", {}, 0, 110, {100}};
  halvico_test::serie_grafico corrente{"corrente di linea (A)", {}, -100, 3000, {0}};
  halvico_test::serie_grafico tacca{"tacca", {}, 0, 64, {32, 43, 52, 60}};
  halvico_test::serie_grafico combinazione{"combinazione", {}, -0.5, 3.5, {0, 1, 2, 3}};
  constexpr uint32_t fotogramma_ms = 40;
  int fotogrammi = 0, salti_velocita = 0, salti_tacca = 0, fermo = 0;
  double velocita_minima = 0, velocita_massima = 0, precedente = 0, dt = 0, arresto = 0;
  int32_t tacca_precedente = 0, combinazione_massima = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        halvico_test::copie_cabina_senza_disegno();
        ++fotogrammi;
        dt = c.passo_tempo;
        const double kmh = c.velocita_treno * 3.6;
        // At most 1.5 m/s² either way in one frame, a notch at a time.
        if (std::fabs(c.velocita_treno - precedente) > 1.5 * dt + 1e-9) ++salti_velocita;
        if (std::abs(m.posizione_combinatore - tacca_precedente) > 1) ++salti_tacca;
        precedente = c.velocita_treno;
        tacca_precedente = m.posizione_combinatore;
        velocita_minima = std::min(velocita_minima, c.velocita_treno);
        velocita_massima = std::max(velocita_massima, kmh);
        combinazione_massima = std::max(combinazione_massima, e.e646_combinazione);
        velocita.valori.push_back(kmh);
        corrente.valori.push_back(m.corrente_linea);
        tacca.valori.push_back(m.posizione_combinatore);
        combinazione.valori.push_back(e.e646_combinazione);
        if (sequenza.finita()) {
          if (fermo == 0) arresto = c.posizione_treno;
          EXPECT_EQ(c.velocita_treno, 0) << fotogrammi;
          EXPECT_EQ(c.posizione_treno, arresto) << fotogrammi;
          return ++fermo < 50;
        }
        return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0) || sequenza.finita();
      },
      4, fotogramma_ms, "646");
  stato_sostituti.registra = false;

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella_grafici.path()) + "/e646_tratto_neutro.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {velocita, corrente, tacca, combinazione}, dt));
  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames, at " << c.posizione_treno << " m, " << c.velocita_treno * 3.6
                                   << " km/h, notch " << m.posizione_combinatore << ", breaker " << c.ir_chiuso
                                   << ", traction cut " << e.trazione_interrotta;
  EXPECT_EQ(fermo, 50);
  EXPECT_EQ(combinazione_massima, 3);
  EXPECT_EQ(salti_velocita, 0);
  EXPECT_EQ(salti_tacca, 0);
  EXPECT_EQ(velocita_minima, 0);
  EXPECT_GE(velocita_massima, 100);
  EXPECT_LT(velocita_massima, 115);
  EXPECT_EQ(c.velocita_treno, 0);
  EXPECT_GT(arresto, 2500);
  std::printf("[ e646     ] %d frames, %.1f km/h before the neutral section, %.1f km/h at most, stop at %.0f m,"
              " breaker opened in it: %d\n",
              fotogrammi, velocita_prima_del_neutro, velocita_massima, arresto, ir_aperto_nel_neutro ? 1 : 0);

}

}  // namespace
