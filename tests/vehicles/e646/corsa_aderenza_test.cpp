// The dead-section drive of the E.646 regional on a variant of the demo line with a stretch of low
// adhesion where the train starts (wet rail, 55 % from 750 m to 1,300 m): the CEM drum turns with
// each combination transition, four positions one after another more than 200 ms apart; the
// over-current relays of the slipping groups trip and the anti-slip lamps of the cab follow them;
// with the fans on the sanders run while a relay is held, and once the sand bites the relays close
// again and the effort comes back. Drum position, relays tripped, lamps lit, effort and adhesion
// limit are followed every frame and plotted as PNG (to the folder named by HALVICO_GRAFICI when
// set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "line/record_scenario.h"
#include "support/grafico.h"
#include "support/guida_tratto_neutro_e646.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"

namespace {

constexpr double inizio_bagnato = 750, fine_bagnato = 1300;
constexpr uint8_t aderenza_bagnata = 55;

// A turn of the drum: the frames of its steps, from one combination's position to the next.
struct giro_tamburo {
  std::vector<int> fotogrammi;
  std::vector<int32_t> posizioni;
};

TEST(CorsaAderenzaE646, OnWetRailTheRelaysTripTheirLampsFollowSandingRestoresTheEffortAndTheDrumTurns) {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  const double limite_bagnato = aderenza_bagnata * 3000.0;

  halvico_test::serie_grafico tamburo{"tamburo CEM (posizione)", {}, 0, 16, {1, 5, 9, 13}};
  halvico_test::serie_grafico rele{"rele' scattati", {}, -0.5, 6.5, {0}};
  halvico_test::serie_grafico spie{"spie antislittante accese", {}, -0.5, 6.5, {0}};
  halvico_test::serie_grafico sforzo{"sforzo di trazione (kN)", {}, -20, 260, {0, limite_bagnato / 1000}};
  halvico_test::serie_grafico limite{"limite di aderenza (kN)", {}, 0, 400, {limite_bagnato / 1000}};
  halvico_test::serie_grafico sabbia{"sabbiatura", {}, -0.2, 1.2, {0, 1}};
  double dt = 0;
  std::vector<giro_tamburo> giri;
  int32_t posizione_cem = -1, combinazione = 0, rele_prima = 0;
  int cambi_combinazione = 0, fotogrammi_rele = 0, rele_fuori_dal_bagnato = 0, spie_diverse = 0;
  int senza_sabbia = 0, fotogramma_ultimo_passo = -1000;
  double sforzo_con_sabbia = 0, sforzo_massimo_bagnato = 0;
  const halvico_test::esito_tratto_neutro_e646 esito = halvico_test::guida_tratto_neutro_e646(
      [&](int f) {
        dt = c.passo_tempo;
        const double x = c.posizione_treno;
        const int32_t N = m.stato_assi[0];
        int accese = 0;
        for (size_t k = 1; k <= 6; ++k) {
          accese += m.stato_assi_disegnato[k] == 1 ? 1 : 0;
          // Moving (the lamp test at standstill aside), each lamp as drawn shows its relay.
          if (c.velocita_treno > 0 && m.stato_assi_disegnato[k] != m.stato_assi[k]) ++spie_diverse;
        }
        // The drum's steps, grouped into turns of steps less than half a second apart.
        if (posizione_cem >= 0 && e.posizione_cem != posizione_cem) {
          if (f - fotogramma_ultimo_passo > 12) giri.push_back({});
          giri.back().fotogrammi.push_back(f);
          giri.back().posizioni.push_back(e.posizione_cem);
          fotogramma_ultimo_passo = f;
        }
        posizione_cem = e.posizione_cem;
        if (e.e646_combinazione != combinazione) ++cambi_combinazione;
        combinazione = e.e646_combinazione;
        // The relays: tripped on the wet rail only, sanded from the frame after the trip.
        if (N > 0) {
          ++fotogrammi_rele;
          if (x < inizio_bagnato - 25 || x > fine_bagnato + 25) ++rele_fuori_dal_bagnato;
          if (rele_prima > 0 && e.tempo_sabbiatura == 0) ++senza_sabbia;
        }
        rele_prima = N;
        if (x > inizio_bagnato + 25 && x < fine_bagnato - 25) {
          sforzo_massimo_bagnato = std::max(sforzo_massimo_bagnato, c.forza_trazione);
          if (N == 0 && e.tempo_sabbiatura > 1) sforzo_con_sabbia = std::max(sforzo_con_sabbia, c.forza_trazione);
        }
        tamburo.valori.push_back(e.posizione_cem);
        rele.valori.push_back(N);
        spie.valori.push_back(accese);
        sforzo.valori.push_back(c.forza_trazione / 1000);
        limite.valori.push_back(m.limite_aderenza / 1000);
        sabbia.valori.push_back(e.tempo_sabbiatura > 0 ? 1 : 0);
      },
      [](std::vector<record_tratta>& tratte) {
        for (size_t k = 0; k < tratte.size(); ++k) {
          const double p = 50.0 * static_cast<double>(k);
          if (p >= inizio_bagnato && p <= fine_bagnato) tratte[k].aderenza = aderenza_bagnata;
        }
      });

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string file = (d ? std::string(d) : cartella_grafici.path()) + "/e646_aderenza.png";
  EXPECT_TRUE(halvico_test::salva_grafico_png(file, {tamburo, rele, spie, sforzo, limite, sabbia}, dt));
  ASSERT_FALSE(esito.fallita) << "the drive stuck at \"" << esito.dove << "\" after " << esito.fotogrammi
                              << " frames, at " << c.posizione_treno << " m; end of run asked: " << esito.fine_corsa;
  std::printf("[ e646     ] %d frames, %zu drum turns, %d with a relay tripped, %.0f kN at most on the wet rail,"
              " %.0f kN with sand and no relay\n",
              esito.fotogrammi, giri.size(), fotogrammi_rele, sforzo_massimo_bagnato / 1000, sforzo_con_sabbia / 1000);

  // Each combination transition turns the drum four positions, one at a time, each more than
  // 200 ms after the one before (the frames are 40 ms).
  EXPECT_EQ(static_cast<int>(giri.size()), cambi_combinazione);
  EXPECT_GE(giri.size(), 6u);
  for (size_t g = 0; g < giri.size(); ++g) {
    const giro_tamburo& t = giri[g];
    ASSERT_EQ(t.posizioni.size(), 4u) << "turn " << g;
    const int32_t verso = t.posizioni[1] - t.posizioni[0];
    EXPECT_EQ(std::abs(verso), 1) << "turn " << g;
    for (size_t i = 1; i < 4; ++i) {
      EXPECT_EQ(t.posizioni[i] - t.posizioni[i - 1], verso) << "turn " << g << " step " << i;
      EXPECT_EQ(t.fotogrammi[i] - t.fotogrammi[i - 1], 6) << "turn " << g << " step " << i;
    }
    EXPECT_EQ((t.posizioni[3] - 1) % 4, 0) << "turn " << g << " ends on a combination's position";
  }
  // Relays tripped on the wet rail and nowhere else, their lamps showing them, the sanders on from
  // the frame after a trip, and no run ended for relays held 20 s.
  EXPECT_GT(fotogrammi_rele, 0);
  EXPECT_EQ(rele_fuori_dal_bagnato, 0);
  EXPECT_EQ(spie_diverse, 0);
  EXPECT_EQ(senza_sabbia, 0);
  EXPECT_FALSE(esito.fine_corsa);
  // With sand the wet rail takes more effort than it holds without: the effort is back.
  EXPECT_GT(sforzo_con_sabbia, limite_bagnato);
  EXPECT_LT(sforzo_massimo_bagnato, 1.25 * 1.3 * limite_bagnato);
  EXPECT_EQ(esito.fotogrammi_fermo, 50);
  EXPECT_TRUE(esito.fermo_immobile);
}

}  // namespace
