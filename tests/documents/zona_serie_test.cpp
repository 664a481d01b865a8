// The speed recorder across a series of scenarios: the load of the next scenario appends standstill
// samples for the time between the two to the running chart's file, with the paper where the new
// start puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/caricamento.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "support/file_linea.h"

namespace {

TEST(ZonaSerie, TheGapBetweenTwoScenariosIsFilledWithStandstillSamples) {
  halvico_test::CartellaProgramma cartella;
  crea_controlli();
  const record_scenario s = halvico_test::scenario_prova("L", "S", 800);  // starts at 7:42:05
  cartella.write("scenari/L_S.si3", codifica_scenario(s));
  int32_t limite_punti = 0, limite_blocchi = 0;
  ASSERT_TRUE(limiti_linea(s.lunghezza_linea, limite_punti, limite_blocchi));
  std::vector<record_punto_linea> p(static_cast<size_t>(limite_punti) + 1);
  for (size_t i = 0; i < p.size(); ++i) p[i] = {static_cast<double>(i), 0};
  cartella.write("scenari/L_linea.da3", codifica_punti_linea(p));
  cartella.write("scenari/L_S.da3", codifica_tratte(std::vector<record_tratta>(static_cast<size_t>(limite_blocchi) + 1)));

  platform::set_random_source([] { return 0.3; });
  zona_inserisci_Click();  // the chart of the scenario before, with one sample of its own
  stato_corsa.orologio = 7 * 3600 + 40 * 60;  // it ended 2 min 5 s before the new start
  stato_documenti.zona_ultimo_istante = stato_corsa.orologio - 2;
  zona_memorizza();
  ASSERT_EQ(cartella.read("scenari/zona.tmp").size(), 6u);
  stato_documenti.zona_continua = 1;
  stato_corsa.nome_percorso = std::string("L");
  stato_corsa.nome_treno = std::string("S");
  ASSERT_EQ(carica_scenario(), 0);
  platform::set_random_source({});

  const std::string z = cartella.read("scenari/zona.tmp");
  ASSERT_EQ(z.size() % 6, 0u);
  // 7:40:00 to 7:42:05, one every 2 s: 63 samples after the first.
  EXPECT_EQ(z.size() / 6, 1u + 63u);
  const double somma = std::floor(stato_documenti.zona_offset_carta + stato_corsa.posizione_treno);
  const auto carta = static_cast<int16_t>(std::abs(std::fmod(somma, 1000.0) - 500));
  for (size_t k = 1; k < z.size() / 6; ++k) {
    const std::string r = z.substr(6 * k, 6);
    const std::string atteso{0, 0, static_cast<char>(carta & 0xFF), static_cast<char>(carta >> 8), 7, 0};
    EXPECT_EQ(r, atteso) << k;
  }
  EXPECT_TRUE(zona_in_registrazione());
  zona_menu_nuova_registrazione();
  zona_chiudi_file();
}

}  // namespace
