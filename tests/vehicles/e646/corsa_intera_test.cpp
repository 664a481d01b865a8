// The E.646's regional 2315 on the demo line through the running program, driven with key events
// only by the whole-run driver: readied from its cold start and put in service, it leaves Prato
// Centrale and stops at Santa Lucia, its first station stop.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"

namespace {

TEST(CorsaInteraE646, ReadiedByKeysItLeavesPratoAndStopsAtSantaLucia) {
  halvico_test::opzioni_corsa_intera o;
  o.scenario = "2315";
  // The stop at Santa Lucia comes some 510 s after the first key.
  o.durata_massima_s = 600;
  o.mezzo = halvico_test::mano_e646();
  o.prepara_cartella = [](halvico_test::CartellaProgramma& cartella) {
    cartella.copia_dal_programma("646/suoni");
    cartella.copia_dal_programma("646/bmp");
  };
  const halvico_test::risultato_corsa_intera r = halvico_test::corsa_intera(o);
  // Readied: the drive got past the steps to the driving (a stuck step ends it at once).
  EXPECT_EQ(r.esito.find("bloccata: readying"), std::string::npos) << r.esito;
  ASSERT_GE(r.fermate.size(), 1u) << r.esito;
  EXPECT_EQ(r.fermate[0].numero, 2);
  EXPECT_EQ(r.fermate[0].nome, "Santa Lucia");
  EXPECT_LE(r.fermate[0].errore_m, 25.0);
  EXPECT_GT(r.velocita_massima_kmh, 40.0);
  std::printf("[ run      ] %.0f s simulated, %d frames, %.1f s, %.1fx real time, %.0f km/h at most; stop error at "
              "Santa Lucia %.0f m; penalties: service %.0f, driving %.0f, line %.0f\n",
              r.durata_simulata_s, r.fotogrammi, r.secondi_reali, r.durata_simulata_s / r.secondi_reali,
              r.velocita_massima_kmh, r.fermate[0].errore_m, r.penalita_servizio, r.penalita_conduzione,
              r.penalita_linea);
}

}  // namespace
