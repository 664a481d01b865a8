// Drives of the E.646 on the demo line through the running program: the real start-up loads the
// line with its E.646 regional (its start record with the battery switch off, so the driver turns
// it on), and the driver's keys, or mouse presses on the cab and on the other-controls panel, go
// into the main window as a user's do, bound by the program's own key map and cab layout. The
// driver readies the locomotive, releases the brakes, puts the reverser forward and notches up:
// the train moves; the controller back to 0 and the brake stop it. Each frame is 40 ms of a tick
// count that moves one frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/keys.h"
#include "support/cartella_programma.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

struct esito_guida {
  bool fallita = true;
  const char* dove = "";
  size_t fatti = 0, passi = 0;
  double massima_kmh = 0, velocita_finale = -1;
  int32_t tacca_massima = 0;
  int fotogrammi = 0;
};

// The demo regional with the battery switch off in its start record, driven by `passi` after the
// readying by keys or by the mouse.
esito_guida guida(bool mouse, const std::vector<passo_guida>& guida_treno) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  EXPECT_TRUE(cartella.modifica_scenario("Prato_Vaiano_2315.si3", [](record_scenario& s) {
    s.stato_iniziale.interruttore_bipolare = 0;
  }));
  halvico_test::ProgrammaProva programma;
  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e646(mouse);
  passi.insert(passi.end(), guida_treno.begin(), guida_treno.end());
  esito_guida r;
  r.passi = passi.size();
  halvico_test::SequenzaPassi sequenza(std::move(passi));
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++r.fotogrammi;
        r.massima_kmh = std::max(r.massima_kmh, stato_corsa.velocita_treno * 3.6);
        r.tacca_massima = std::max(r.tacca_massima, stato_mezzo.posizione_combinatore);
        return sequenza.fotogramma(r.fotogrammi * fotogramma_ms / 1000.0);
      },
      4, fotogramma_ms, "646");
  r.fallita = sequenza.fallita();
  r.dove = sequenza.dove();
  r.fatti = sequenza.indice();
  r.velocita_finale = stato_corsa.velocita_treno;
  return r;
}

TEST(GuidaTastieraE646, ReadiesTheLocomotiveDrivesAndBrakesWithKeysOnly) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  const std::vector<passo_guida> guida_treno = {
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"freni sfrenati", 0, 0, false, [&] { return m.pressione_cilindri_1 < 0.05; }, 500},
      halvico_test::a_tacche("roncola a tacche",
               [](bool premuto) { halvico_test::tasto(platform::VK_UP, platform::kCtrlMask, premuto); }, 20),
      {"in moto", 0, 0, false, [&] { return c.velocita_treno * 3.6 > 20; }, 3000},
      {"roncola a zero", platform::VK_DOWN, 0, true, [&] { return m.posizione_combinatore == 0; }, 300},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 3.6; }, 200},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 3000},
  };
  const esito_guida r = guida(false, guida_treno);
  ASSERT_FALSE(r.fallita) << "the drive stuck at \"" << r.dove << "\" after " << r.fotogrammi << " frames";
  EXPECT_EQ(r.fatti, r.passi);
  EXPECT_GT(r.massima_kmh, 20);
  EXPECT_GE(r.tacca_massima, 20);
  EXPECT_EQ(r.velocita_finale, 0);
  std::printf("[ keys     ] %d frames, %.1f km/h at most, notch %d at most\n", r.fotogrammi, r.massima_kmh,
              r.tacca_massima);
}

TEST(GuidaTastieraE646, TheSameSwitchesHandlesAndControllerWorkByMousePresses) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  // The reverser's lower part (forward), whatever the size of its picture.
  auto invertitore = [&](bool premuto) {
    const int h = controlli_form1().Picture13[134]->surface().height();
    const posizione_cabina& p = m.posizione_leva_invertitore;
    halvico_test::clic_cabina(1, static_cast<float>(p.x + 1), static_cast<float>(p.y + std::max(1.0, 0.9 * h)),
                              premuto);
  };
  // The controller: its lower half with the left button one notch up on release, its upper half
  // with the right button down while held; the automatic brake handle above its pivot: towards
  // braking while held.
  auto roncola = [](int pulsante, int dy) {
    return [pulsante, dy](bool premuto) {
      const posizione_cabina& p = stato_e646.posizione_roncola_perno;
      halvico_test::clic_cabina(pulsante, static_cast<float>(p.x - 40), static_cast<float>(p.y + dy), premuto);
    };
  };
  auto freno = [&](bool premuto) {
    const posizione_cabina& p = m.posizione_freno_continuo;
    halvico_test::clic_cabina(1, static_cast<float>(p.x - 20), static_cast<float>(p.y - 80), premuto);
  };
  const std::vector<passo_guida> guida_treno = {
      {"invertitore avanti", 0, 0, false, [&] { return m.invertitore == 1; }, 100, invertitore},
      {"freni sfrenati", 0, 0, false, [&] { return m.pressione_cilindri_1 < 0.05; }, 500},
      halvico_test::a_tacche("roncola a tacche", roncola(1, 30), 20),
      {"in moto", 0, 0, false, [&] { return c.velocita_treno * 3.6 > 20; }, 3000},
      {"roncola a zero", 0, 0, true, [&] { return m.posizione_combinatore == 0; }, 300, roncola(2, -30)},
      {"frenatura", 0, 0, true, [&] { return c.leva_freno_continuo <= 3.6; }, 200, freno},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 3000},
  };
  const esito_guida r = guida(true, guida_treno);
  ASSERT_FALSE(r.fallita) << "the drive stuck at \"" << r.dove << "\" after " << r.fotogrammi << " frames";
  EXPECT_EQ(r.fatti, r.passi);
  EXPECT_GT(r.massima_kmh, 20);
  EXPECT_EQ(r.velocita_finale, 0);
  std::printf("[ mouse    ] %d frames, %.1f km/h at most, notch %d at most\n", r.fotogrammi, r.massima_kmh,
              r.tacca_massima);
}

}  // namespace
