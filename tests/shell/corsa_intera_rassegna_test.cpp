// The whole run of the E.444R on the review line Rassegna, scenario 2117, in competition mode, from
// Borgo Castellano to the terminus Rocca Vallata with key events only: every station stop, the
// neutral sections, the brake test at Sassomolle, the sudden closure before Rocca Vallata with its
// written orders, the coupling at the terminus, the end-of-run report and the result file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "documents/stato_documenti.h"
#include "line/gara.h"
#include "line/linea.h"
#include "line/tipi_oggetto.h"
#include "line/stato_linea.h"
#include "platform/text.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"

namespace {

bool contiene(const std::vector<std::string>& v, const std::string& t) {
  return std::find(v.begin(), v.end(), t) != v.end();
}

TEST(CorsaInteraRassegna, FromBorgoCastellanoToRoccaVallataInCompetition) {
  halvico_test::opzioni_corsa_intera o;
  o.linea = "Rassegna";
  o.scenario = "2117";
  o.gara = true;
  o.durata_massima_s = 7200;
  o.stampa = std::getenv("HALVICO_CORSA") != nullptr;
  // What the view draws on the way: every station and tunnel, and the line's signals, boards and
  // structures past the start.
  std::optional<halvico_test::DisegniCorsa> disegni;
  o.per_fotogramma = halvico_test::segui_disegni(disegni, halvico_test::tipi_rassegna(), 700);
  const halvico_test::risultato_corsa_intera r = halvico_test::corsa_intera(o);

  std::printf("[ rassegna ] %s: %zu stops, penalties %.1f / %.1f / %.1f, %.0f s simulated in %.1f s\n",
              r.esito.c_str(), r.fermate.size(), r.penalita_servizio, r.penalita_conduzione, r.penalita_linea,
              r.durata_simulata_s, r.secondi_reali);
  for (const halvico_test::fermata_corsa& f : r.fermate)
    std::printf("[ rassegna ] stop %2d %-22s error %5.1f m\n", f.numero, f.nome.c_str(), f.errore_m);
  ASSERT_EQ(r.esito, "fine scenario") << "at " << r.posizione_finale << " m";

  // Every station after the start, in line order, each stop noted with its error. At Fornacelle
  // the train waits at the timed protection signal 100 m before the platform and starts again close
  // to the stop: that stop comes out 20 to 30 m short.
  const auto& stazioni = stato_linea.scenario.stazioni;
  const double punti_fermate = halvico_test::verifica_fermate(r, 11, 40);
  ASSERT_EQ(r.fermate.size(), 11u);
  // A stop more than 10 m off costs a point a metre in passenger service: the service counter holds
  // at least those points.
  EXPECT_GE(r.penalita_servizio, punti_fermate);
  double servizio = 0;
  for (const halvico_test::penalita_corsa& p : r.penalita)
    if (p.contatore == 0) servizio += p.punti;
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  // Driving and line points only where the pantograph arcs at the arcing point (28,400 m), within
  // the supply interruption laid before it.
  for (const halvico_test::penalita_corsa& p : r.penalita) {
    if (p.contatore == 0) continue;
    EXPECT_NEAR(p.posizione, 28400, 50) << "counter " << p.contatore;
  }
  EXPECT_LT(r.penalita_conduzione, 2.0);
  EXPECT_LT(r.penalita_linea, 2.0);

  // The sudden closure's written order and the order of the occupied terminus track were handed over
  // at the stand before the closed signal; the train went on and coupled the three carriages.
  const auto& documenti = stato_documenti.documenti_treno;
  EXPECT_TRUE(std::find(documenti.begin(), documenti.end(), "Prescrizione di movimento n 15 consegnarit2") != documenti.end());
  EXPECT_TRUE(std::find(documenti.begin(), documenti.end(), "Prescrizione di movimento n 14 consegnarit1") != documenti.end());
  EXPECT_GE(stato_paesaggio.stato_aggancio, 4);

  // Every station, tunnel, signal, board and structure the run passed was drawn on the way.
  ASSERT_TRUE(disegni.has_value());
  for (int32_t k = 1; k <= 12; ++k)
    EXPECT_TRUE(disegni->stazione(k)) << stazioni[static_cast<size_t>(k)].nome;
  for (int32_t g = 1; g <= stato_linea.numero_montagne; ++g) EXPECT_TRUE(disegni->galleria(g)) << "tunnel " << g;
  EXPECT_GE(halvico_test::verifica_oggetti_disegnati(*disegni, r.posizione_finale), 70);

  // The end-of-run report over the view: the penalties and the competition's line. The program has
  // ended by now and let its texts go, so they are written out here.
  auto riportato = [&r](const std::string& t) {
    for (const std::string& x : r.testi_rapporto)
      if (x.find(t) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(riportato(" totali:  " + std::to_string(r.totale_penalita)));
  EXPECT_TRUE(riportato("Scenario concluso."));

  // The result file of the competition: train, line, total, the distance counted from the
  // competition's restart at the start (700 m) to the terminus, and the result code of the score and
  // of the names.
  EXPECT_TRUE(contiene(r.file_scritti, "punteggio.txt"));
  const std::vector<std::string> righe = platform::split_lines(r.punteggio);
  ASSERT_EQ(righe.size(), 12u) << r.punteggio;
  EXPECT_EQ(righe[2], " Treno: 2117");
  EXPECT_EQ(righe[3], " Percorso: Rassegna");
  EXPECT_EQ(righe[8], " Penalit\xE0 totali: " + std::to_string(r.totale_penalita));
  const double distanza = stato_linea.distanza_percorsa;
  EXPECT_NEAR(distanza, r.posizione_finale - 700, 2.0);
  EXPECT_EQ(righe[9], " Distanza percorsa (m): " + std::to_string(static_cast<int32_t>(distanza)));
  EXPECT_EQ(righe[10], " Codice risultato: " +
                           std::to_string(gara_cifra_risultato(gara_cifra_punteggio(r.totale_penalita, distanza))) +
                           std::to_string(gara_cifra_risultato(gara_valore_controllo_nomi())));
}

}  // namespace
