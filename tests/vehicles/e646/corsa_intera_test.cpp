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

#include "line/gara.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"
#include "support/guida_e646.h"

namespace {

TEST(CorsaInteraE646, CompetitionRunFromPratoToVaianoWithKeysOnly) {
  halvico_test::opzioni_corsa_intera o;
  o.scenario = "2315";
  o.gara = true;
  o.durata_massima_s = 2400;
  o.stampa = std::getenv("HALVICO_CORSA") != nullptr;
  o.mezzo = halvico_test::mano_e646();
  o.prepara_cartella = [](halvico_test::CartellaProgramma& cartella) {
    cartella.copia_dal_programma("646/suoni");
    cartella.copia_dal_programma("646/bmp");
  };
  std::optional<halvico_test::DisegniCorsa> disegni;
  o.per_fotogramma = [&disegni](int) {
    if (!disegni)
      disegni.emplace(std::vector<int>{oggetto_segnale_linea, oggetto_marmotta_linea, oggetto_inizio_rallentamento,
                                       oggetto_fine_rallentamento, oggetto_tabella_indicatrice, oggetto_tabella,
                                       oggetto_tratto_neutro, oggetto_ponte},
                      750, 1e9);
    disegni->fotogramma();
  };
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
  ASSERT_EQ(r.fermate.size(), 3u);
  const char* nomi[] = {"Santa Lucia", "La Briglia", "Vaiano"};
  double errori = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.fermate[i].numero, static_cast<int32_t>(i + 2));
    EXPECT_EQ(r.fermate[i].nome, nomi[i]);
    EXPECT_LE(r.fermate[i].errore_m, 25.0) << nomi[i];
    errori += std::max(0.0, r.fermate[i].errore_m - 10);
  }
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
  int controllati = 0;
  for (const halvico_test::DisegniCorsa::oggetto& d : disegni->oggetti()) {
    if (d.sezione * 50 > r.posizione_finale) continue;
    ++controllati;
    EXPECT_TRUE(d.disegnato) << "kind " << d.tipo << " in section " << d.sezione << " slot " << d.slot
                             << " never drawn";
  }
  EXPECT_GE(controllati, 15);
  EXPECT_TRUE(disegni->galleria(1)) << "the tunnel of Poggio Alto";

  // The end-of-run report over the paused view.
  auto riportato = [&r](const std::string& t) {
    for (const std::string& x : r.testi_rapporto)
      if (x.find(t) != std::string::npos) return true;
    return false;
  };
  int32_t ore = -1, minuti = -1, secondi = -1;
  for (const std::string& x : r.testi_rapporto)
    if (x.rfind("Arrivo  ", 0) == 0) std::sscanf(x.c_str(), "Arrivo  %d : %d : %d", &ore, &minuti, &secondi);
  EXPECT_NEAR(3600 * ore + 60 * minuti + secondi, r.fermate.back().orologio, 1.0);
  const std::string ora = std::to_string(ore) + " : " + std::to_string(minuti) + " : " + std::to_string(secondi);
  const std::string totale = std::to_string(r.totale_penalita);
  EXPECT_TRUE(riportato("Arrivo  " + ora + "  fine corsa")) << ora;
  EXPECT_TRUE(riportato(" di servizio:  " + std::to_string(static_cast<int32_t>(r.penalita_servizio))));
  EXPECT_TRUE(riportato(" di condotta:  0"));
  EXPECT_TRUE(riportato(" di linea:  0"));
  EXPECT_TRUE(riportato(" totali:  " + totale));
  EXPECT_TRUE(riportato("Scenario concluso."));

  // The result file: the train, the line, the arrival, the penalties, the distance from the start
  // (700 m) and the result code.
  const double distanza = stato_linea.distanza_percorsa;
  EXPECT_NEAR(distanza, r.posizione_finale - 700, 2.0);
  const std::string codice = std::to_string(gara_cifra_risultato(gara_cifra_punteggio(r.totale_penalita, distanza))) +
                             std::to_string(gara_cifra_risultato(gara_valore_controllo_nomi()));
  const std::vector<std::string> righe = {
      " Treno: 2315\r\n",
      " Percorso: Prato_Vaiano\r\n",
      " Ora di arrivo: " + ora + "\r\n",
      " di condotta: 0\r\n",
      " di linea: 0\r\n",
      " totali: " + totale + "\r\n",
      " Distanza percorsa (m): " + std::to_string(static_cast<int32_t>(distanza)) + "\r\n",
      " Codice risultato: " + codice + "\r\n"};
  size_t da = 0;
  for (const std::string& riga : righe) {
    const size_t i = r.punteggio.find(riga, da);
    EXPECT_NE(i, std::string::npos) << riga << " in\n" << r.punteggio;
    if (i != std::string::npos) da = i;
  }
  EXPECT_NE(std::find(r.file_scritti.begin(), r.file_scritti.end(), "punteggio.txt"), r.file_scritti.end());
  ASSERT_FALSE(r.messaggi.empty());
  EXPECT_EQ(r.messaggi.back(), "Uscire dal programma?");
}

}  // namespace
