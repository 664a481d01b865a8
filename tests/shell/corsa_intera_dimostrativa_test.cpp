// The whole run of the regional 544 on the demo line, from Prato Centrale to Vaiano, in competition
// mode, driven with key events only: the stations stopped at and their stop errors, the penalties the
// program counted, and every station, signal, board and structure on the way drawn at least once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"

namespace {

TEST(CorsaInteraDimostrativa, CompetitionRunFromPratoToVaianoWithKeysOnly) {
  halvico_test::opzioni_corsa_intera o;
  o.gara = true;
  o.durata_massima_s = 2400;
  // What the view draws on the way: the stations, the tunnel, and the line's signals, boards and
  // structures past the start station.
  std::optional<halvico_test::DisegniCorsa> disegni;
  o.per_fotogramma = halvico_test::segui_disegni(disegni, halvico_test::tipi_linea_dimostrativa(), 750);
  const halvico_test::risultato_corsa_intera r = halvico_test::corsa_intera(o);
  ASSERT_EQ(r.esito, "fine scenario");

  // Santa Lucia, La Briglia and Vaiano, in order; the start station is left, not stopped at.
  ASSERT_EQ(r.fermate.size(), 3u);
  const char* nomi[] = {"Santa Lucia", "La Briglia", "Vaiano"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.fermate[i].numero, static_cast<int32_t>(i + 2));
    EXPECT_EQ(r.fermate[i].nome, nomi[i]);
    EXPECT_LE(r.fermate[i].errore_m, 25.0) << nomi[i];
  }

  // No driving or line penalty. The service counter holds the stop errors beyond 10 m and the late
  // arrival at Vaiano (a point a second): the train ahead holds the block signals before Santa Lucia
  // until it has cleared the single track to La Briglia.
  EXPECT_EQ(r.penalita_conduzione, 0.0);
  EXPECT_EQ(r.penalita_linea, 0.0);
  double errori = 0;
  for (const auto& f : r.fermate)
    if (f.errore_m > 10) errori += f.errore_m - 10;
  const double ritardo = r.fermate.back().orologio - (7 * 3600 + 59 * 60);
  // The stop errors and the late arrival are in the service counter, with what the timetable charged
  // on the way (the counter-0 entries).
  double servizio = 0;
  for (const auto& p : r.penalita)
    if (p.contatore == 0) servizio += p.punti;
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  // Nothing else: no harsh braking, no start before the dwell is over.
  EXPECT_NEAR(r.penalita_servizio, errori + ritardo, 2.0);
  for (const auto& p : r.penalita) EXPECT_EQ(p.contatore, 0) << "at " << p.posizione << " m";

  // Everything between the start and the terminus was drawn: the stations, and the line's signals,
  // boards and structures by their section and slot.
  ASSERT_TRUE(disegni.has_value());
  for (int32_t k = 2; k <= 4; ++k) EXPECT_TRUE(disegni->stazione(k)) << "station " << k;
  EXPECT_GE(halvico_test::verifica_oggetti_disegnati(*disegni, r.posizione_finale), 15);
  EXPECT_TRUE(disegni->galleria(1)) << "the tunnel of Poggio Alto";

  // The final report over the paused view, the result file with the distance run from the start
  // (at the platform of Prato Centrale, 515 m) and the program's end with Escape and yes.
  EXPECT_GT(r.totale_penalita, 0);
  EXPECT_EQ(stato_linea.scenario.stato_iniziale.posizione_iniziale, 515);
  halvico_test::verifica_rapporto_e_punteggio(r, "544", "Prato_Vaiano", 515);

  std::printf("[ run      ] %.0f s simulated, %d frames, %.1f s, %.1fx real time; stop errors %.0f / %.0f / %.0f m\n",
              r.durata_simulata_s, r.fotogrammi, r.secondi_reali, r.durata_simulata_s / r.secondi_reali,
              r.fermate[0].errore_m, r.fermate[1].errore_m, r.fermate[2].errore_m);
}

}  // namespace
