// The E.646's regional 2315 on the demo line through the running program, in competition mode,
// driven with key events only by the whole-run driver: readied from its cold start and put in
// service, it leaves Prato Centrale and stops at Santa Lucia, La Briglia and Vaiano. The fans and
// compressors are switched off while the breaker is open for the neutral section and on again
// once it feeds them. Checked: the stations and their stop errors, the penalties, every station,
// signal, board and structure on the way drawn at least once, the end-of-run report and the result
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"
#include "support/guida_e646.h"

namespace {

TEST(CorsaInteraE646, CompetitionRunFromPratoToVaianoWithKeysOnly) {
  halvico_test::opzioni_corsa_intera o = halvico_test::opzioni_corsa_e646("Prato_Vaiano", "2315", 2400);
  std::optional<halvico_test::DisegniCorsa> disegni;
  o.per_fotogramma = halvico_test::segui_disegni(disegni, halvico_test::tipi_linea_dimostrativa(), 750);
  const halvico_test::risultato_corsa_intera r = halvico_test::corsa_intera(o);
  std::printf("[ run      ] %s: %.0f s simulated, %d frames, %.1f s, %.1fx real time, %.0f km/h at most; penalties: "
              "service %.1f, driving %.1f, line %.1f\n",
              r.esito.c_str(), r.durata_simulata_s, r.fotogrammi, r.secondi_reali,
              r.durata_simulata_s / r.secondi_reali, r.velocita_massima_kmh, r.penalita_servizio,
              r.penalita_conduzione, r.penalita_linea);
  for (const halvico_test::fermata_corsa& f : r.fermate)
    std::printf("[ run      ] stop %d %-12s error %5.1f m\n", f.numero, f.nome.c_str(), f.errore_m);
  for (const halvico_test::penalita_corsa& p : r.penalita)
    std::printf("[ run      ] penalty counter %d, %.2f points at %.0f m\n", p.contatore, p.punti, p.posizione);
  ASSERT_EQ(r.esito, "fine scenario") << "at " << r.posizione_finale << " m";

  // Santa Lucia, La Briglia and Vaiano, in order.
  const double errori = halvico_test::verifica_fermate(r, 3, 25.0);
  ASSERT_EQ(r.fermate.size(), 3u);
  EXPECT_EQ(r.fermate.back().nome, "Vaiano");
  EXPECT_GT(r.velocita_massima_kmh, 60.0);

  // No driving or line penalty: the breaker was closed after the neutral section with the fans and
  // compressors off, and switched on only once it fed them; no cab-signal brake, no jerk, no harsh
  // braking. The service counter holds the stop errors beyond 10 m and a late arrival at Vaiano (a
  // point a second) and nothing else.
  EXPECT_EQ(r.penalita_conduzione, 0.0);
  EXPECT_EQ(r.penalita_linea, 0.0);
  for (const halvico_test::penalita_corsa& p : r.penalita) EXPECT_EQ(p.contatore, 0) << "at " << p.posizione << " m";
  double servizio = 0;
  for (const halvico_test::penalita_corsa& p : r.penalita) servizio += p.punti;
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  const record_stazione& vaiano = stato_linea.scenario.stazioni[4];
  const double ritardo = std::max(0.0, r.fermate.back().orologio - vaiano.valore_64);
  EXPECT_NEAR(r.penalita_servizio, errori + ritardo, 2.0);

  // Everything between the start and the terminus was drawn.
  ASSERT_TRUE(disegni.has_value());
  for (int32_t k = 2; k <= 4; ++k) EXPECT_TRUE(disegni->stazione(k)) << "station " << k;
  EXPECT_GE(halvico_test::verifica_oggetti_disegnati(*disegni, r.posizione_finale), 15);
  EXPECT_TRUE(disegni->galleria(1)) << "the tunnel of Poggio Alto";

  // The end-of-run report, the result file with the distance from the start (700 m) and the end.
  halvico_test::verifica_rapporto_e_punteggio(r, "2315", "Prato_Vaiano", 700);
}

}  // namespace
