// The demo line's E.646 regional 2315 loaded through the program's own scenario load and settling,
// then prepared from its cold start record with the driver's command values, the equipment steps
// run once a frame in the driving loop's order: the battery contactor closed from the CC switch,
// pantograph 1 raised, the breaker closed, the fans and compressors switched on; the whistle used
// now and then. The line voltage reads the line's 3000 V; the main reservoirs, the pantograph
// reservoir, the battery voltage, the auxiliary current and the line voltmeter are plotted as PNG
// (to the folder named by HALVICO_GRAFICI when set). Also the load's refusals of a capacity of 0 and
// of a supply interruption with a negative dead time, and a brake application and release from a
// ready start record, started as a run starts it and plotted the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/crea_controlli.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/record_codifica.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/grafico.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/freno_comune.h"

namespace {

constexpr uint32_t passo_ms = 40;
constexpr double passo = passo_ms / 1000.0;

// The demo line's E.646 scenario in a copy of the program folder with the E.646's sounds (the load
// checks the points and joints the line names), loaded as a run loads it.
int carica_2315(const halvico_test::CartellaProgramma& cartella) {
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  platform::set_program_folder(cartella.path());
  stato_corsa.cartella_programma = cartella.path();
  crea_controlli();
  stato_corsa.nome_percorso = "Prato_Vaiano";
  stato_corsa.nome_treno = "2315";
  return carica_scenario();
}

// What the start of an E.646 run takes from the start record and its constants (the start
// procedure itself comes with the driving loop): the air quantities, the battery, the switches.
void locomotiva_da_stato_iniziale() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  StatoE646& e = stato_e646;
  const record_stato_iniziale& i = stato_linea.scenario.stato_iniziale;
  m.volume_serbatoio_pantografo = 1.0;
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.volume_serbatoi_principali = 610;
  m.portata_compressori = 37;
  m.soglia_batterie = 16;
  m.aria_serbatoio_pantografo = i.aria_serbatoio_pantografo;
  c.pressione_serbatoi_principali = i.pressione_serbatoi_principali;
  m.aria_serbatoi_principali = (c.pressione_serbatoi_principali + 1) * m.volume_serbatoi_principali;
  const bool condotta = controlli_configurazione().Check_condotta_principale.value() == 1;
  m.pressione_condotta_principale = std::min(i.pressione_condotta_principale, condotta ? 7.0 : 5.0);
  s.aria_condotta_principale = (m.pressione_condotta_principale + 1) * s.volume_condotta_principale;
  m.consumo_condotta_principale = i.valore_80 * 0.01 / 50;
  m.capacita_batterie = i.capacita_batterie;
  m.carica_batterie = i.carica_batterie;
  e.interruttore_bipolare = i.interruttore_bipolare;
  m.interruttore_t1 = i.interruttore_t1;
  m.interruttore_t2 = i.interruttore_t2;
  m.interruttore_cc = i.interruttore_cc;
  m.interruttore_cd = i.interruttore_cd;
  c.ir_chiuso = i.ir_chiuso;
  e.e646_pulsante_v = i.valore_107;
  e.e646_pulsante_c1 = i.valore_110;
  e.e646_pulsante_c2 = i.valore_111;
  e.posizione_cem = 1;
}

// The driver at time t (s): the CC switch, pantograph 1 from 5 s, the breaker's close button held
// with the pantograph up until the breaker closes (its closing routine comes with the controls:
// here it closes after the 0.5 s hold), the fans and compressors once the line feeds them, the
// whistle 15 s in every 45 s from the fifth minute.
void copione(double t, double& tenuto) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  m.interruttore_cc = 1;
  if (t >= 5) m.interruttore_t1 = 1;
  m.comando_chiusura_ir = stato_corsa.pantografo1_alzato == 1 && stato_corsa.ir_chiuso == 0 ? 1 : 0;
  tenuto = m.comando_chiusura_ir == 1 ? tenuto + passo : 0;
  if (tenuto > 0.5) stato_corsa.ir_chiuso = 1;
  if (e.ausiliari_alimentati == 1) e.e646_pulsante_v = e.e646_pulsante_c1 = e.e646_pulsante_c2 = 1;
  m.comando_fischio = t >= 300 && std::fmod(t - 300, 45) < 15 ? 1 : 0;
}

// One frame of the equipment in the driving loop's order, then the drawers' copies of the switches.
void fotogramma(platform::ManualClock& orologio) {
  orologio.advance_ms(passo_ms);
  platform::run_due_timers();
  e646::aggiorna_cem();
  e646::calcola_compressore_pa();
  e646::calcola_batterie();
  e646::calcola_corrente_ausiliari();
  e646::aggiorna_trazione();
  e646::aggiorna_alimentazione_linea(1);
  e646::calcola_moto_treno();
  e646::calcola_serbatoi_principali();
  e646::calcola_temperatura_reostato();
  StatoMezzo& m = stato_mezzo;
  m.interruttore_t1_disegnato = m.interruttore_t1;
  m.interruttore_t2_disegnato = m.interruttore_t2;
  m.posizione_combinatore_precedente = m.posizione_combinatore;
  stato_e646.e646_pulsante_v_disegnato = stato_e646.e646_pulsante_v;
}

TEST(AvviamentoFreddoE646, PreparedFromColdTheLineReadsThreeThousandVoltsAndTheGovernorCycles) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_EQ(carica_2315(cartella), 0);
  scenario_stabilizza();
  ASSERT_EQ(stato_linea.scenario.mezzo_di_trazione, "646");
  ASSERT_EQ(stato_linea.scenario.stato_iniziale.interruttore_cc, 0);
  ASSERT_GT(stato_convoglio.volume_condotta_principale, 0);
  platform::ManualClock orologio;
  stato_corsa.passo_tempo = passo;
  halvico_test::TempFolder grafici;
  locomotiva_da_stato_iniziale();
  stato_corsa.posizione_treno = stato_linea.scenario.stato_iniziale.posizione_iniziale;
  stato_corsa.posizione_treno_intera = static_cast<int32_t>(stato_corsa.posizione_treno);
  const double partenza = stato_corsa.posizione_treno;
  e646::aggiorna_alimentazione_linea(0);

  halvico_test::serie_grafico serbatoi{"serbatoi principali (bar)", {}, 0, 11, {8.4, 9.5}};
  halvico_test::serie_grafico pantografo{"serbatoio pantografo (bar)", {}, 0, 7, {4, 6}};
  halvico_test::serie_grafico batterie{"tensione batterie (V)", {}, 0, 30, {16, 18, 27}};
  halvico_test::serie_grafico ausiliari{"corrente ausiliari (A)", {}, 0, 100, {9, 18}};
  halvico_test::serie_grafico linea{"voltmetro linea (V)", {}, 0, 4000, {3000}};

  const StatoMezzo& m = stato_mezzo;
  double tenuto = 0, chiusura = -1, alzato = -1, tensione_a_regime = -1;
  double minimo_dopo = 100, massimo_dopo = 0;
  int avvii = 0, arresti = 0;
  const int fotogrammi = static_cast<int>(900 / passo);
  for (int f = 0; f <= fotogrammi; ++f) {
    const double t = f * passo;
    copione(t, tenuto);
    const double p_r = stato_corsa.pressione_serbatoi_principali;
    const double v_b = stato_suoni.tensione_batterie;
    const int in_moto = m.compressore1_in_moto;
    fotogramma(orologio);
    // No jumps: the reservoirs feed the main pipe (from 5 to 7 bar at first) by at most about
    // 0.02 bar a frame, the compressors add 0.002; the battery voltage moves at most 20 V/s.
    ASSERT_LT(std::fabs(stato_corsa.pressione_serbatoi_principali - p_r), 0.025) << t;
    ASSERT_LE(std::fabs(stato_suoni.tensione_batterie - v_b), 20 * passo + 1e-9) << t;
    ASSERT_LE(m.pressione_serbatoio_pantografo, 6.5) << t;
    if (alzato < 0 && stato_corsa.pantografo1_alzato == 1) alzato = t;
    if (chiusura < 0 && stato_corsa.ir_chiuso == 1) chiusura = t;
    if (tensione_a_regime < 0 && chiusura > 0 && t > chiusura + 5) {
      tensione_a_regime = stato_corsa.tensione_linea_indicata;
    }
    if (m.compressore1_in_moto != in_moto) {
      if (m.compressore1_in_moto == 1) {
        ++avvii;
        EXPECT_LT(p_r, 8.4) << t;
      } else {
        ++arresti;
        EXPECT_GT(p_r, 9.5) << t;
      }
    }
    if (arresti > 0) {
      minimo_dopo = std::min(minimo_dopo, stato_corsa.pressione_serbatoi_principali);
      massimo_dopo = std::max(massimo_dopo, stato_corsa.pressione_serbatoi_principali);
    }
    serbatoi.valori.push_back(stato_corsa.pressione_serbatoi_principali);
    pantografo.valori.push_back(m.pressione_serbatoio_pantografo);
    batterie.valori.push_back(stato_suoni.tensione_batterie);
    ausiliari.valori.push_back(stato_e646.corrente_ausiliari);
    linea.valori.push_back(stato_corsa.tensione_linea_indicata);
  }

  // The pantograph rose 4 s after its switch, the breaker closed half a second later.
  EXPECT_NEAR(alzato, 9, 0.05);
  EXPECT_NEAR(chiusura, alzato + 0.55, 0.05);
  // The line's nominal 3000 V, with its slow drift of a few tens of volts.
  EXPECT_EQ(stato_linea.tratte[14].tensione_linea * 25, 3000);
  EXPECT_NEAR(tensione_a_regime, 3000, 60);
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 1);
  // The fans charge the battery at 27 V; the auxiliary ammeter settles at the fans' and services'
  // steady current between the compressors' runs.
  EXPECT_EQ(m.ventilatori_in_moto, 1);
  EXPECT_DOUBLE_EQ(stato_suoni.tensione_batterie, 27);
  // The governor cycles between its thresholds, the safety valve never blows, nothing was charged.
  EXPECT_GE(avvii, 3);
  EXPECT_GE(arresti, 3);
  EXPECT_GT(minimo_dopo, 8.38);
  EXPECT_LT(massimo_dopo, 9.53);
  EXPECT_EQ(stato_corsa.penalita_conduzione, 0);
  EXPECT_EQ(stato_corsa.penalita_linea, 0);
  // The train stood where it was stabled.
  EXPECT_EQ(stato_corsa.posizione_treno, partenza);

  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : grafici.path()) + "/avviamento_freddo_e646.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {serbatoi, pantografo, batterie, ausiliari, linea}, passo));
}

TEST(AvviamentoFreddoE646, TheLoadRefusesABatteryCapacityOfZero) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_2315.si3",
                                         [](record_scenario& s) { s.stato_iniziale.capacita_batterie = 0; }));
  EXPECT_NE(carica_2315(cartella), 0);
}

TEST(AvviamentoFreddoE646, TheLoadRefusesASupplyInterruptionWithANegativeDeadTime) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_EQ(carica_2315(cartella), 0);
  // The scenario's sections with a supply interruption of -4 s^(2/3) at 3000 m.
  auto& o = stato_linea.tratte[60].oggetti[14];
  o.tipo = oggetto_evento_circuito;
  o.p1 = 4;
  o.p2 = -9;
  cartella.write("scenari/Prato_Vaiano_2315.da3", codifica_tratte(stato_linea.tratte));
  EXPECT_NE(carica_2315(cartella), 0);
  o.p2 = 9;
  cartella.write("scenari/Prato_Vaiano_2315.da3", codifica_tratte(stato_linea.tratte));
  EXPECT_EQ(carica_2315(cartella), 0);
}

// The 2315 with a start record of a locomotive ready to go (pantograph 1 up, breaker closed,
// battery, fans and compressors on, main reservoirs at 9 bar, the brake applied at 3.5 bar),
// started as a run starts it (the start record, the settling, the repeater), then the automatic
// brake with the driver's command values only: its key up to running position, the pipe charged
// for a minute, down to 3.5 bar and held, back to running position. Brake pipe, equalising
// reservoir, auxiliary reservoirs, the locomotive's cylinders and the train's cylinder filling are
// plotted as PNG.
TEST(AvviamentoFreddoE646, ABrakeApplicationToThreeAndAHalfBarAndItsReleaseAreSmooth) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_2315.si3", [](record_scenario& s) {
    record_stato_iniziale& i = s.stato_iniziale;
    i.interruttore_t1 = i.ir_chiuso = i.interruttore_cc = 1;
    i.valore_107 = i.valore_110 = i.valore_111 = 1;
    i.pressione_serbatoi_principali = 9;
  }));
  ASSERT_EQ(carica_2315(cartella), 0);
  scenario_stabilizza();
  stato_corsa.tipo_mezzo = "646";
  platform::ManualClock orologio;
  e646::inizializza_mezzo();
  e646::stabilizza_mezzo();
  e646::prepara_partenza();
  stato_corsa.passo_tempo = passo;
  e646::aggiorna_alimentazione_linea(0);

  halvico_test::serie_grafico condotta{"condotta generale (bar)", {}, 0, 6, {3.5, 5}};
  halvico_test::serie_grafico barilotto{"serbatoio equilibratore (bar)", {}, 0, 6, {3.5, 5}};
  halvico_test::serie_grafico ausiliari{"serbatoi ausiliari (bar)", {}, 0, 6, {3.5, 5}};
  halvico_test::serie_grafico cilindri{"cilindri locomotiva (bar)", {}, 0, 5, {}};
  halvico_test::serie_grafico riempimento{"riempimento cilindri treno", {}, 0, 1.1, {}};
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  const StatoConvoglio& s = stato_convoglio;
  double massimo_condotta = 0, massimo_barilotto = 0, condotta_frenata = 0, cilindri_frenati = 0;
  const int fotogrammi = static_cast<int>(240 / passo);
  for (int f = 0; f <= fotogrammi; ++f) {
    const double t = f * passo;
    // The handle by its key: up to running position, at 60 s down to 3.5 bar, at 120 s up again.
    const double voluta = t < 60 || t >= 120 ? 5.0 : 3.5;
    const double leva = stato_corsa.leva_freno_continuo;
    e.velocita_leva_freno_continuo = leva < voluta ? 80 : leva > voluta + 0.04 ? -80 : 0;
    const double p_c = stato_corsa.pressione_condotta, p_b = m.pressione_barilotto;
    e646::muovi_comandi();
    fotogramma(orologio);
    // No jumps: the equalising reservoir moves at most 0.7 bar/s, the pipe follows it.
    ASSERT_LE(std::fabs(m.pressione_barilotto - p_b), 0.75 * passo + 1e-9) << t;
    ASSERT_LE(std::fabs(stato_corsa.pressione_condotta - p_c), 0.05) << t;
    if (t > 30) {
      massimo_condotta = std::max(massimo_condotta, stato_corsa.pressione_condotta);
      massimo_barilotto = std::max(massimo_barilotto, m.pressione_barilotto);
    }
    if (t > 115 && t < 120) {
      condotta_frenata = stato_corsa.pressione_condotta;
      cilindri_frenati = m.pressione_cilindri_1;
    }
    condotta.valori.push_back(stato_corsa.pressione_condotta);
    barilotto.valori.push_back(m.pressione_barilotto);
    ausiliari.valori.push_back(s.pressione_serbatoio_ausiliario);
    cilindri.valori.push_back(m.pressione_cilindri_1);
    riempimento.valori.push_back(m.riempimento_cilindri);
  }
  // Applied: the pipe at the handle's 3.5 bar and the cylinders filled, the locomotive's to the
  // cylinder curve of 0.7 x 1.4 x 2.79 bar (a full service application at the low-speed factor);
  // released: back to 5.0 with nothing beyond it, the cylinders empty.
  EXPECT_NEAR(condotta_frenata, 3.5, 0.05);
  double piena = 0.7 * 1.4 * 2.79;
  EXPECT_NEAR(cilindri_frenati, calcola_curva_cilindri(piena), 0.01);
  EXPECT_NEAR(stato_corsa.pressione_condotta, 5.0, 0.02);
  EXPECT_NEAR(s.pressione_serbatoio_ausiliario, 5.0, 0.05);
  EXPECT_LE(massimo_condotta, 5.0 + 1e-6);
  EXPECT_LE(massimo_barilotto, 5.0 + 1e-6);
  EXPECT_LT(m.pressione_cilindri_1, 0.05);
  EXPECT_EQ(stato_corsa.velocita_treno, 0);
  EXPECT_EQ(stato_e646.ausiliari_alimentati, 1);

  const char* d = std::getenv("HALVICO_GRAFICI");
  halvico_test::TempFolder grafici;
  const std::string file = (d ? std::string(d) : grafici.path()) + "/frenatura_e646.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {condotta, barilotto, ausiliari, cilindri, riempimento}, passo));
}

}  // namespace
