// Pole types near the train, ground changes, tunnels and switch zones.
#include "line/tabelle_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "consist/stato_convoglio.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/linea_memoria.h"
#include "base/stato_corsa.h"

using halvico_test::linea_vuota;
using halvico_test::metti_oggetto;

namespace {

class TabelleLinea : public ::testing::Test {
 protected:
  void SetUp() override { linea_vuota(20000); }
  void TearDown() override { linea_vuota(0); }
};

// --- ground

TEST_F(TabelleLinea, GroundChangesGoToTheirSideAndRepeatsAddNothing) {
  metti_oggetto(10, oggetto_suolo, 100, 90, 80, 0, 1);
  metti_oggetto(12, oggetto_suolo, 100, 90, 80, 0, 1);  // same as the last entry of side 1
  metti_oggetto(12, oggetto_suolo, 100, 90, 80, 0, 2);  // the same values on side 2
  metti_oggetto(14, oggetto_suolo, 0, 128, 0, 0, 0);    // equals side 0's start entry
  metti_oggetto(16, oggetto_suolo, 1, 2, 3, 0, 4);      // no such side
  metti_oggetto(18, oggetto_suolo, 100, 91, 80, 0, 1);
  memorizza_suolo();
  const auto& t = stato_linea.tabelle_suolo;
  for (const auto& lato : t) {
    EXPECT_EQ(lato[0].tipo, 0);
    EXPECT_EQ(lato[0].valore, 128);
    EXPECT_EQ(lato[0].valore2, 0);
    EXPECT_EQ(lato[0].posizione, 0);
  }
  EXPECT_EQ(t[0][1].posizione, 0) << "side 0 unchanged";
  EXPECT_EQ(t[1][1].posizione, 500);
  EXPECT_EQ(t[1][2].posizione, 900);
  EXPECT_EQ(t[1][2].valore, 91);
  EXPECT_EQ(t[1][3].posizione, 0);
  EXPECT_EQ(t[2][1].posizione, 600);
  EXPECT_EQ(t[2][1].tipo, 100);
  EXPECT_EQ(t[3][1].posizione, 0);
}

TEST_F(TabelleLinea, GroundObjectsInTheLastTwoSectionsAreNotRead) {
  const int32_t ultima = stato_linea.limite_blocchi_linea;
  metti_oggetto(ultima - 1, oggetto_suolo, 5, 5, 5, 0, 0);
  metti_oggetto(ultima - 2, oggetto_suolo, 6, 6, 6, 0, 0);
  memorizza_suolo();
  EXPECT_EQ(stato_linea.tabelle_suolo[0][1].tipo, 6);
  EXPECT_EQ(stato_linea.tabelle_suolo[0][2].posizione, 0);
}

TEST_F(TabelleLinea, AFullGroundTableTakesNoMoreEvenFromTheSectionThatFillsIt) {
  linea_vuota(400 * 50);
  // 15 alternating changes per section on side 3: the table fills inside section 20.
  for (int s = 1; s <= 30; ++s)
    for (int k = 0; k < 15; ++k) metti_oggetto(s, oggetto_suolo, static_cast<int16_t>((s * 15 + k) % 2), 0, 0, 0, 3);
  metti_oggetto(31, oggetto_suolo, 7, 7, 7, 0, 0);  // after the stop: not read
  memorizza_suolo();
  const auto& t = stato_linea.tabelle_suolo[3];
  for (size_t i = 1; i <= ultimo_suolo; ++i) EXPECT_NE(t[i].posizione, 0) << i;
  EXPECT_EQ(t[ultimo_suolo].posizione, 20 * 50);
  EXPECT_EQ(stato_linea.tabelle_suolo[0][1].posizione, 0) << "the scan stopped";
}

// --- tunnels

TEST_F(TabelleLinea, TunnelsAreListedWithTheirEnds) {
  for (int s = 40; s < 50; ++s) stato_linea.tratte[static_cast<size_t>(s)].galleria = 1;
  for (int s = 100; s < 101; ++s) stato_linea.tratte[static_cast<size_t>(s)].galleria = 1;
  memorizza_posizione_montagne();
  EXPECT_EQ(stato_linea.numero_montagne, 2);
  EXPECT_EQ(stato_linea.inizi_montagne[1], 2000);
  EXPECT_EQ(stato_linea.posizioni_montagne[1], 2500);
  EXPECT_EQ(stato_linea.inizi_montagne[2], 5000);
  EXPECT_EQ(stato_linea.posizioni_montagne[2], 5050);

  struct Caso {
    double treno;
    int32_t indice;
  };
  for (const Caso& c : {Caso{0, 1}, Caso{2499, 1}, Caso{2500, 2}, Caso{5049, 2}, Caso{5050, 0}}) {
    stato_corsa.posizione_treno = c.treno;
    montagna_vicina();
    EXPECT_EQ(stato_linea.indice_montagna, c.indice) << c.treno;
  }
}

TEST_F(TabelleLinea, NoTunnelGivesNoneAndIndexZero) {
  memorizza_posizione_montagne();
  EXPECT_EQ(stato_linea.numero_montagne, 0);
  stato_corsa.posizione_treno = 1234;
  stato_linea.indice_montagna = 5;
  montagna_vicina();
  EXPECT_EQ(stato_linea.indice_montagna, 0);
}

TEST_F(TabelleLinea, TunnelAtTheStartOrRunningToTheEnd) {
  const int32_t m = stato_linea.limite_blocchi_linea;
  for (int s = 0; s < 10; ++s) stato_linea.tratte[static_cast<size_t>(s)].galleria = 1;
  for (int s = m - 20; s <= m; ++s) stato_linea.tratte[static_cast<size_t>(s)].galleria = 1;
  memorizza_posizione_montagne();
  EXPECT_EQ(stato_linea.posizioni_montagne[0], 500) << "the end of the tunnel the line starts in";
  EXPECT_EQ(stato_linea.numero_montagne, 1);
  EXPECT_EQ(stato_linea.inizi_montagne[1], (m - 20) * 50);
  EXPECT_EQ(stato_linea.posizioni_montagne[1], 0) << "no end within the scanned sections";
}

TEST_F(TabelleLinea, ThreeHundredTunnelsAtMostAndTheNextOneIsFoundAmongAllOfThem) {
  linea_vuota(50 * 1000);
  for (int k = 0; k < 320; ++k) stato_linea.tratte[static_cast<size_t>(10 + 3 * k)].galleria = 1;
  memorizza_posizione_montagne();
  EXPECT_EQ(stato_linea.numero_montagne, ultima_montagna);
  EXPECT_EQ(stato_linea.inizi_montagne[300], (10 + 3 * 299) * 50);
  EXPECT_EQ(stato_linea.posizioni_montagne[300], (11 + 3 * 299) * 50);
  // Beyond tunnel 200 the next tunnel is still found.
  stato_corsa.posizione_treno = (10 + 3 * 249) * 50 + 10;
  montagna_vicina();
  EXPECT_EQ(stato_linea.indice_montagna, 250);
}

// --- pole types

TEST_F(TabelleLinea, PoleTypesAreStoredOnceAndFreedBehindTheTrainWhenFull) {
  stato_corsa.posizione_treno = 1000;
  memorizza_paloni(1100, 3);
  memorizza_paloni(1100, 4);  // already known
  const auto& pos = stato_linea.paloni_posizioni;
  const auto& tipi = stato_linea.paloni_tipi;
  EXPECT_EQ(pos[0], 1100);
  EXPECT_EQ(tipi[0], 3);
  EXPECT_EQ(pos[1], 0);
  for (int i = 1; i <= 8; ++i) memorizza_paloni(1100 + i * 100, i);
  for (size_t i = 0; i <= ultimo_palone; ++i) EXPECT_NE(pos[i], 0) << i;
  // Full: the new type is not stored; entry 1 is freed only when it lies 100 m behind the train.
  memorizza_paloni(5000, 9);
  EXPECT_EQ(std::count(pos.begin(), pos.end(), 5000), 0);
  EXPECT_EQ(std::count(pos.begin(), pos.end(), 0), 0);
  stato_corsa.posizione_treno = 2000;
  memorizza_paloni(5000, 9);
  EXPECT_EQ(std::count(pos.begin(), pos.end(), 5000), 0);
  EXPECT_EQ(pos[1], 0);
  EXPECT_EQ(tipi[1], 0);
  memorizza_paloni(5000, 9);
  EXPECT_EQ(std::count(pos.begin(), pos.end(), 5000), 1);
}

TEST_F(TabelleLinea, PoleTypesFarAheadAreReplaced) {
  stato_corsa.posizione_treno = 0;
  for (int i = 0; i <= 8; ++i) memorizza_paloni(3000 + i * 10, i);
  memorizza_paloni(500, 42);  // every entry lies more than 2000 m ahead: the first one is taken
  EXPECT_EQ(std::count(stato_linea.paloni_posizioni.begin(), stato_linea.paloni_posizioni.end(), 500), 1);
}

TEST_F(TabelleLinea, PoleTypesAreSortedStepByStep) {
  stato_corsa.posizione_treno = 0;
  for (int p : {900, 800, 700, 600, 500, 400, 300, 200, 100}) memorizza_paloni(p, p / 100);
  for (int i = 0; i < 100; ++i) memorizza_paloni(900, 9);  // known: only the sort steps
  const auto& pos = stato_linea.paloni_posizioni;
  EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end()));
  for (size_t i = 0; i <= ultimo_palone; ++i) EXPECT_EQ(stato_linea.paloni_tipi[i], pos[i] / 100);
}

// --- switch zones

// The train at `treno`, `L` m long, with station `stazione` current, one track drawn and no
// track-count change in reach; then the zones are rebuilt.
void zone_intorno(double treno, double L, int32_t stazione) {
  stato_corsa.posizione_treno = treno;
  stato_convoglio.lunghezza_treno = L;
  stato_corsa.stazione_corrente = stazione;
  vista.numero_binari_disegno = 1;
  vista.posizione_cambio_binari = -100000;
  mt_treno_scambi();
}

TEST_F(TabelleLinea, AFourthSwitchZoneIsDropped) {
  record_stazione& st = stato_linea.scenario.stazioni[1];
  st.tipo = 1;
  st.variante_gola = 1;
  st.opzione_78 = 1;
  st.opzione_85 = 1;
  st.inizio = 1000;
  st.fine = 1100;
  st.riferimento = 1050;
  memorizza_zona_scambio(1, 1);  // left over: freed by the rebuild
  zone_intorno(1120, 300, 1);
  const auto& z = stato_linea.zone_scambi;
  // Overlapping the train (820 to 1120): (1000, 1150), (1080, 1230), (800, 950) and, fourth,
  // the reference zone (950, 1100), which is dropped.
  EXPECT_EQ(z[0].inizio, 1000);
  EXPECT_EQ(z[0].fine, 1020);
  EXPECT_EQ(z[1].inizio, 1080);
  EXPECT_EQ(z[2].inizio, 800);
  EXPECT_EQ(z[2].fine, 820);
  st.variante_gola = 0;
  st.opzione_78 = 0;
  mt_treno_scambi();
  EXPECT_EQ(z[0].inizio, 950) << "the reference zones, once there is room";
  EXPECT_EQ(z[1].inizio, 1080);
  EXPECT_EQ(z[2].inizio, 0);
}

TEST_F(TabelleLinea, JunctionAndTrackCountZones) {
  auto bivio = [](int i, int32_t posizione, int32_t lato, int32_t classe_angolo) {
    record_bivio& b = vista.bivi[static_cast<size_t>(i)];
    b.posizione = posizione;
    b.lato = lato;
    b.classe_angolo = classe_angolo;
  };
  bivio(2, 1010, 1, 1);  // 40 m before it: 970, near enough ahead
  bivio(3, 600, 1, 0);   // 580: behind the train's tail less 150 m
  bivio(4, 1200, 0, 0);  // 1200: not yet reached
  zone_intorno(1000, 200, 0);
  vista.posizione_cambio_binari = 900;
  vista.lunghezza_cambio_binari = 1;
  vista.numero_binari_cambio[0] = 1;  // the zone starts 40 m before the marker
  mt_treno_scambi();
  const auto& z = stato_linea.zone_scambi;
  EXPECT_EQ(z[0].inizio, 970);
  EXPECT_EQ(z[0].fine, 990);
  EXPECT_EQ(z[1].inizio, 860);
  EXPECT_EQ(z[1].fine, 900);
  EXPECT_EQ(z[2].inizio, 0);
}

TEST_F(TabelleLinea, FarZonesUseThePreviousStationsEndExceptForStationOne) {
  auto& st = stato_linea.scenario.stazioni;
  st[1] = {};
  st[1].tipo = 1;
  st[1].opzione_78 = 1;
  st[1].inizio = 1000;
  st[1].fine = 1500;
  st[2].tipo = 1;
  st[2].opzione_78 = 1;
  st[2].inizio = 3000;
  st[2].fine = 3500;
  // At 1600 with station 2 current: station 1's end + 300 lies ahead, so its far zone counts.
  zone_intorno(1600, 100, 2);
  EXPECT_EQ(stato_linea.zone_scambi[0].inizio, 1580);
  // Station 1 current at 1600: its own end is used.
  zone_intorno(1600, 100, 1);
  EXPECT_EQ(stato_linea.zone_scambi[0].inizio, 1580);
  zone_intorno(3600, 100, 1);
  EXPECT_EQ(stato_linea.zone_scambi[0].inizio, 0);
}

}  // namespace
