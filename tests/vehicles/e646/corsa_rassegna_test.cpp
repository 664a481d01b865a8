// The E.646's regional 2121 on the review line Rassegna, in competition mode, from Borgo Castellano
// to Fornacelle with key events only: readied from its cold start, through the neutral section, the
// works slowdown, the level crossing, the bridges and the Monte Serrone tunnel with its two
// stations and the change to single track, stopping at every station of its timetable. Checked:
// the stations and stop errors, the penalties, every station, tunnel, signal, board and structure
// on the way drawn, the end-of-run report and the result file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"
#include "support/guida_e646.h"

namespace {

TEST(CorsaInteraE646, CompetitionRunOnRassegnaFromBorgoCastellanoToFornacelle) {
  halvico_test::opzioni_corsa_intera o = halvico_test::opzioni_corsa_e646("Rassegna", "2121", 3600);
  std::optional<halvico_test::DisegniCorsa> disegni;
  std::vector<int> tipi = halvico_test::tipi_rassegna();
  tipi.push_back(oggetto_tratto_neutro);
  o.per_fotogramma = halvico_test::segui_disegni(disegni, tipi, 700);
  const halvico_test::risultato_corsa_intera r = halvico_test::corsa_intera(o);
  std::printf("[ rassegna ] %s: %zu stops, penalties %.1f / %.1f / %.1f, %.0f s simulated in %.1f s (%.1fx)\n",
              r.esito.c_str(), r.fermate.size(), r.penalita_servizio, r.penalita_conduzione, r.penalita_linea,
              r.durata_simulata_s, r.secondi_reali, r.durata_simulata_s / r.secondi_reali);
  for (const halvico_test::fermata_corsa& f : r.fermate)
    std::printf("[ rassegna ] stop %2d %-22s error %5.1f m\n", f.numero, f.nome.c_str(), f.errore_m);
  for (const halvico_test::penalita_corsa& p : r.penalita)
    std::printf("[ rassegna ] penalty counter %d, %.2f points at %.0f m\n", p.contatore, p.punti, p.posizione);
  ASSERT_EQ(r.esito, "fine scenario") << "at " << r.posizione_finale << " m";

  // Every station of the timetable after the start, in line order; Fornacelle ends the run. Its
  // timed protection signal holds the train 100 m before the platform, and it starts again close to
  // the stop.
  const auto& stazioni = stato_linea.scenario.stazioni;
  const double punti_fermate = halvico_test::verifica_fermate(r, 8, 40);
  ASSERT_EQ(r.fermate.size(), 8u);
  EXPECT_EQ(r.fermate.back().nome, "Fornacelle");

  // No driving or line penalty. The service counter holds the stop errors beyond 10 m, a late
  // arrival at Fornacelle and the harsh braking where Fornacelle's timed protection signal (23,400 m)
  // holds the train and then lets it on close to the stop; nothing elsewhere.
  EXPECT_EQ(r.penalita_conduzione, 0.0);
  EXPECT_EQ(r.penalita_linea, 0.0);
  double servizio = 0, frenate = 0;
  const halvico_test::fermata_corsa& fornacelle = r.fermate.back();
  for (const halvico_test::penalita_corsa& p : r.penalita) {
    EXPECT_EQ(p.contatore, 0) << "at " << p.posizione << " m";
    servizio += p.punti;
    const bool a_una_fermata = std::any_of(r.fermate.begin(), r.fermate.end(), [&p](const auto& f) {
      return std::abs(f.posizione - p.posizione) < 1 && std::abs(f.orologio - p.orologio) < 2;
    });
    if (!a_una_fermata) {
      EXPECT_GT(p.posizione, 23300) << p.punti << " points";
      EXPECT_LE(p.posizione, fornacelle.posizione + 1) << p.punti << " points";
      frenate += p.punti;
    }
  }
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  const double ritardo = std::max(0.0, fornacelle.orologio - stazioni[9].valore_64);
  EXPECT_GE(r.penalita_servizio, punti_fermate + ritardo + frenate - 1);
  // At a stop: its error, the lateness at the terminus and what the last braking cost.
  EXPECT_LE(r.penalita_servizio - punti_fermate - ritardo - frenate, 60);

  // Every station, tunnel, signal, board and structure the run passed was drawn on the way.
  ASSERT_TRUE(disegni.has_value());
  for (int32_t k = 1; k <= 9; ++k) EXPECT_TRUE(disegni->stazione(k)) << stazioni[static_cast<size_t>(k)].nome;
  EXPECT_TRUE(disegni->galleria(1)) << "the tunnel of Monte Serrone";
  EXPECT_GE(halvico_test::verifica_oggetti_disegnati(*disegni, r.posizione_finale), 40);

  // The end-of-run report, the result file with the distance from the start (700 m) and the end.
  halvico_test::verifica_rapporto_e_punteggio(r, "2121", "Rassegna", 700);
}

}  // namespace
