// A drive of the E.444R on the demo line through the running program with the keyboard alone: key
// presses and releases go into the main window as a user's keys do, bound by the program's own key
// map. The driver readies the locomotive (batteries, control circuits, pantograph, breaker,
// converter, compressors, hand brake), releases the brakes, puts the reverser forward, takes series
// and notches up; the train moves, the speedometer needle follows, and the brake stops it. Each
// frame is 40 ms of a tick count that moves one frame at a time. With HALVICO_SCHERMATE set to a
// folder the cab is saved there as PNG while the train runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

TEST(GuidaTastiera, ReadiesTheLocomotiveDrivesAndBrakesWithKeysOnly) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;

  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  ControlliForm1& f = controlli_form1();
  // The readying, then the drive: reverser forward, series, the regulation lever up, off, brake.
  std::vector<passo_guida> passi = halvico_test::passi_preparazione_e444r();
  const std::vector<passo_guida> guida = {
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"serie", '2', 0, false, [&] { return e.e444r_combinazione == 2; }, 200},
      {"regolazione su", platform::VK_UP, 0, true, [&] { return m.leva_regolazione_avviamento >= 0.5; }, 200},
      {"in moto", 0, 0, false, [&] { return c.velocita_treno * 3.6 > 30; }, 2500},
      {"combinazione zero", '0', 0, false, [&] { return e.e444r_combinazione == 0; }, 100},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 3.6; }, 200},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 3000},
  };
  passi.insert(passi.end(), guida.begin(), guida.end());
  const size_t numero_passi = passi.size();
  halvico_test::SequenzaPassi sequenza(std::move(passi));

  int fotogrammi = 0;
  double massima = 0, scarto_lancetta = 0, scarto_leva = 0;
  std::vector<double> lancetta;
  std::vector<int> codici_display;
  const char* schermate = std::getenv("HALVICO_SCHERMATE");
  int schermata = 0;

  programma.guida([&] {
    // No speed supervision (the start takes the menu back to tolerant), and a permission to pass
    // the departure signal: the drive is about the cab, not the line's rules.
    f.v_rigoroso.set_checked(false);
    f.v_tollerante.set_checked(false);
    f.v_nessun_controllo.set_checked(true);
    stato_linea.consenso_supero_segnale = 1;
    // It leaves Prato Centrale at once, not at the timetable time: the departure counts as dwelled.
    stato_linea.partenza_senza_sosta = 1;
    ++fotogrammi;
    massima = std::max(massima, c.velocita_treno * 3.6);
    // What the cab shows lags what moved by at most one frame's thresholds.
    if (fotogrammi > 1) {
      scarto_lancetta = std::max(scarto_lancetta, std::abs(c.velocita_treno - m.velocita_treno_disegnata));
      scarto_leva = std::max(scarto_leva, std::abs(m.leva_regolazione_avviamento -
                                                   m.leva_regolazione_avviamento_disegnata));
    }
    if (lancetta.empty() || lancetta.back() != m.velocita_treno_disegnata)
      lancetta.push_back(m.velocita_treno_disegnata);
    if (codici_display.empty() || codici_display.back() != e.codice_display_disegnato)
      codici_display.push_back(e.codice_display_disegnato);
    if (schermate != nullptr && c.velocita_treno > 0 && fotogrammi % 100 == 0 && schermata < 6)
      platform::form1().surface().save_png(std::string(schermate) + "/guida_tastiera_" +
                                           std::to_string(schermata++) + ".png");

    return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0);
  });

  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_EQ(sequenza.indice(), numero_passi);
  EXPECT_GT(massima, 30);
  // The needle followed the speed within its redraw threshold, through many positions.
  EXPECT_LE(scarto_lancetta, 0.03 + 1e-9);
  EXPECT_GT(lancetta.size(), 100u);
  EXPECT_LE(std::abs(lancetta.back()), 0.03);  // standing: within a redraw threshold of 0
  EXPECT_LE(scarto_leva, 0.002 + 1e-9);
  // The display showed the bar and then S.
  EXPECT_NE(std::find(codici_display.begin(), codici_display.end(), 2), codici_display.end());
  std::printf("[ keys     ] %d frames, %.1f km/h at most, needle at %zu positions\n", fotogrammi,
              massima, lancetta.size());
}

}  // namespace
