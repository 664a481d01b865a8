// The E.646's sounds in a run of the demo line's regional 2315: the program's scenario load and
// settling, the start of the run and the sound set from the generated files, then frames in the
// driving loop's order with the fast tick reached through the vehicle record and the event sounds
// after it, the cab's copies taken as the drawers take them. The driver's close button closes the
// breaker through the closing click; a drive of 60 s is mixed by the test mixer into a WAV (to the
// folder named by HALVICO_SUONI when set), whose motor tone follows the speed and which never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/caricamento.h"
#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "shell/crea_controlli.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/guida_e646.h"
#include "support/suoni_e646_prova.h"
#include "vehicles/e646/e646.h"
#include "vehicles/mezzi.h"

namespace {

constexpr uint32_t passo_ms = 40;

// The 2315 with the start record changed by `modifica`, loaded and started as a run starts it, the
// E.646's generated sounds loaded on the test mixer.
class CorsaSuoniE646 : public ::testing::Test {
 protected:
  void avvia(const std::function<void(record_stato_iniziale&)>& modifica) {
    // The relays' and the wheels' chances fixed, so the drive is the same in any test order.
    platform::set_random_source([] { return 0.5; });
    cartella.usa_linea("Prato_Vaiano", "2315");
    cartella.copia_dal_programma("646/suoni");
    ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_2315.si3", [&](record_scenario& s) {
      modifica(s.stato_iniziale);
    }));
    platform::set_program_folder(cartella.path());
    stato_corsa.cartella_programma = cartella.path();
    crea_controlli();
    stato_corsa.nome_percorso = "Prato_Vaiano";
    stato_corsa.nome_treno = "2315";
    ASSERT_EQ(carica_scenario(), 0);
    scenario_stabilizza();
    stato_corsa.tipo_mezzo = "646";
    ASSERT_NE(voci_mezzo_attivo(), nullptr);
    ASSERT_EQ(voci_mezzo_attivo()->tipi.front(), "646");
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
    e646::inizializza_mezzo();
    e646::suoni_carica_mezzo();
    e646::stabilizza_mezzo();
    e646::prepara_partenza();
    voci_mezzo_attivo()->suoni_ripristina_mezzo();
    e646::suoni_motori();
    stato_corsa.passo_tempo = passo_ms / 1000.0;
    e646::aggiorna_alimentazione_linea(0);
    disegnati();
  }
  void TearDown() override {
    platform::set_random_source({});
    stato_suoni.reset();
    stato_e646.reset();
  }

  // The cab's copies as the drawers leave them at the end of a frame.
  static void disegnati() {
    halvico_test::copie_disegnate_e646();
    StatoMezzo& m = stato_mezzo;
    m.volantino_freno_a_mano_disegnato = m.volantino_freno_a_mano;
    m.chiave_rs_precedente = m.chiave_rs;
    m.posizione_combinatore_precedente = m.posizione_combinatore;
    stato_e646.passo_indebolimento_precedente = stato_e646.passo_indebolimento;
  }

  // One frame: the controls, the equipment, two fast ticks through the record and the event
  // sounds; the mixer plays the frame's 40 ms, which are kept.
  void fotogramma() {
    orologio.advance_ms(passo_ms / 2);
    platform::run_due_timers();
    voci_mezzo_attivo()->suoni_aggiorna();
    for (void (*passo)() : {e646::muovi_comandi, e646::aggiorna_cem, e646::calcola_compressore_pa,
                            e646::calcola_batterie, e646::calcola_corrente_ausiliari,
                            e646::aggiorna_trazione, +[] { e646::aggiorna_alimentazione_linea(1); },
                            e646::calcola_moto_treno, e646::calcola_serbatoi_principali,
                            e646::calcola_temperatura_reostato})
      passo();
    orologio.advance_ms(passo_ms / 2);
    voci_mezzo_attivo()->suoni_aggiorna();
    e646::suoni_eventi();
    disegnati();
    const std::vector<int16_t> blocco =
        stato_suoni.oggetto_directsound->advance(platform::kMixRate * int(passo_ms) / 1000);
    mix.insert(mix.end(), blocco.begin(), blocco.end());
  }

  halvico_test::CartellaProgramma cartella;
  platform::ManualClock orologio;
  std::vector<int16_t> mix;  // interleaved stereo at the mixer's rate
};

TEST_F(CorsaSuoniE646, TheCloseButtonClosesTheBreakerAfterItsClick) {
  avvia([](record_stato_iniziale& i) {
    i.interruttore_t1 = i.interruttore_cc = 1;
    i.ir_chiuso = 0;
    i.pressione_serbatoi_principali = 9;
  });
  for (int f = 0; f < 150; ++f) fotogramma();  // the pantograph rises
  ASSERT_EQ(stato_corsa.pantografo1_alzato, 1);
  ASSERT_EQ(stato_corsa.ir_chiuso, 0);
  // Held a second: armed after half a second, the closing click sounds and the sequence waits
  // for the button's release.
  stato_mezzo.comando_chiusura_ir = 1;
  int clic = -1;
  for (int f = 0; f < 25; ++f) {
    fotogramma();
    if (clic < 0 && stato_e646.stato_chiusura_ir == 2) clic = f;
  }
  EXPECT_GE(clic, 12);
  EXPECT_LE(clic, 15);
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  stato_mezzo.comando_chiusura_ir = 0;
  fotogramma();
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
  fotogramma();
  EXPECT_EQ(stato_e646.stato_chiusura_ir, 0);
  EXPECT_EQ(stato_mezzo.ir_chiuso_disegnato, 1);
}

TEST_F(CorsaSuoniE646, SixtySecondsOfDrivingMixToABelievableUnclippedRecording) {
  avvia([](record_stato_iniziale& i) {
    i.interruttore_t1 = i.interruttore_cc = i.ir_chiuso = 1;
    i.valore_107 = i.valore_110 = i.valore_111 = 1;
    i.pressione_serbatoi_principali = 9;
  });
  StatoE646& e = stato_e646;
  // Reverser forward, the brake released, the controller stepped up a notch every 0.8 s to the
  // series' economy notch 32, held there, and wound back to 0 at 45 s.
  e.manopola_invertitore = 14;
  stato_corsa.leva_freno_continuo = 5;
  const int fotogrammi = 60 * 1000 / int(passo_ms);
  std::vector<double> velocita, volume;
  int scatti = 0, salite = 0;
  for (int f = 0; f < fotogrammi; ++f) {
    const double t = f * passo_ms / 1000.0;
    e.velocita_leva_freno_continuo = stato_corsa.leva_freno_continuo < 5 ? 80 : 0;
    if (t < 45)
      e.comando_roncola = t > 3 && f % 20 == 0 && e.e646_tacca_selezionata < 32 ? 1 : 0;
    else
      e.comando_roncola = e.e646_tacca_selezionata > 0 ? 4 : 0;
    const int32_t tacca = stato_mezzo.posizione_combinatore;
    fotogramma();
    if (stato_mezzo.posizione_combinatore > tacca) {
      ++salite;
      if (halvico_test::clic_e646_del_fotogramma()) ++scatti;
    }
    velocita.push_back(std::fabs(stato_corsa.velocita_treno) + e.velocita_slittamento_suono);
    volume.push_back(e.volume_motori);
  }
  EXPECT_EQ(stato_mezzo.posizione_combinatore, 0);
  ASSERT_GT(*std::max_element(velocita.begin(), velocita.end()), 5);
  // Every notch up clicked in its own frame.
  EXPECT_EQ(salite, 32);
  EXPECT_EQ(scatti, salite);

  EXPECT_LT(halvico_test::picco_mix(mix), 32767) << "clipped";
  EXPECT_GT(halvico_test::picco_mix(mix), 2000) << "silent";
  // Where the train runs steadily the motor tone follows the wheels' speed.
  EXPECT_GT(halvico_test::controlla_tono_motori({passo_ms / 1000.0, mix, velocita, volume}), 5);
  EXPECT_TRUE(halvico_test::scrivi_mix(mix, "corsa_e646.wav"));
}

}  // namespace
