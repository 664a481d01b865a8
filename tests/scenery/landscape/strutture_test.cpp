// The tables of bridges, crossings and overpasses ahead, their rescan and the rebuild after a load
// or a jump, and what the bridge deck and the crossings under the line draw from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line/stabilizza.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"
#include "support/vista_linea.h"
#include "support/disegni_vista.h"

namespace {

using halvico_test::registra;
using halvico_test::metti_oggetto;
using halvico_test::treno_a;

TEST(TabelleStrutture, BridgeRegistration) {
  struct Caso {
    int16_t p1, p2;
    uint8_t p5;
    int32_t inizio, fine;  // 0, 0: nothing registered
  };
  for (const Caso& c : {Caso{120, 0, 0, 0, 0}, Caso{120, 1, 0, 0, 0}, Caso{120, 1, 1, 1903, 2047},
                        Caso{130, 0, 1, 1910, 2040}, Caso{30, 1, 1, 1903, 1947}}) {
    SCOPED_TRACE(testing::Message() << "p1 " << c.p1 << " p2 " << c.p2 << " p5 " << int(c.p5));
    halvico_test::linea_vuota(10000);
    stato_paesaggio.reset();
    treno_a(1500);
    metti_oggetto(40, oggetto_ponte, c.p1, c.p2, 0, 0, c.p5);
    disegna_ponte_memorizza_dati(40, 0);
    disegna_ponte_memorizza_dati(40, 0);  // the same bridge again: one entry
    EXPECT_EQ(stato_paesaggio.ponti_inizio[0], c.inizio);
    EXPECT_EQ(stato_paesaggio.ponti_fine[0], c.fine);
    EXPECT_EQ(stato_paesaggio.ponti_inizio[1], 0);
  }
}

TEST(TabelleStrutture, SeventhBridgeInReachIsNotRegisteredButAPassedOneMakesRoom) {
  halvico_test::linea_vuota(10000);
  treno_a(2000);
  for (int32_t n = 38; n <= 44; ++n) metti_oggetto(n, oggetto_ponte, 20, 0, 0, 0, 1);
  for (int32_t n = 38; n <= 43; ++n) disegna_ponte_memorizza_dati(n, 0);
  disegna_ponte_memorizza_dati(44, 0);
  EXPECT_EQ(std::count(stato_paesaggio.ponti_inizio.begin(), stato_paesaggio.ponti_inizio.end(), 44 * 50 - 90), 0);
  treno_a(1810 + 20 + 201);  // the first bridge (1810-1830) now lies more than 200 m behind
  disegna_ponte_memorizza_dati(44, 0);
  EXPECT_EQ(stato_paesaggio.ponti_inizio[0], 44 * 50 - 90);
}

TEST(TabelleStrutture, CrossingsKeepOneEntryAndSortFarthestFirst) {
  halvico_test::linea_vuota(10000);
  treno_a(1150);
  metti_oggetto(19, oggetto_attraversamento, 40, 0, 1, 0, 50);    // 900
  metti_oggetto(38, oggetto_attraversamento, 15, 0, 0, 2000, 50);  // 1850
  metti_oggetto(53, oggetto_attraversamento, 12, 0, 0, 5, 50);    // 2600
  disegna_fiume_strada_ferrovia_memorizza_dati(19, 0);
  disegna_fiume_strada_ferrovia_memorizza_dati(38, 0);
  disegna_fiume_strada_ferrovia_memorizza_dati(53, 0);
  stato_linea.tratte[19].oggetti[0].p1 = 99;  // the same crossing with other parameters
  disegna_fiume_strada_ferrovia_memorizza_dati(19, 0);
  treno_a(50);  // no rescan this close to the start: the sort alone
  for (int i = 0; i < 20; ++i) ponte_fiume_strada_ferrovia_varie();
  const std::array<int32_t, 6> attese{2600, 1850, 900, 0, 0, 0};
  EXPECT_EQ(stato_paesaggio.ponti_fsf_posizione, attese);
  // the parameters moved with their positions
  EXPECT_EQ(stato_paesaggio.ponti_fsf_parametri[3][0], 5);
  EXPECT_EQ(stato_paesaggio.ponti_fsf_parametri[3][1], 2000);
  EXPECT_EQ(stato_paesaggio.ponti_fsf_parametri[0][2], 40);
  EXPECT_EQ(stato_paesaggio.ponti_fsf_parametri[2][2], 1);
}

TEST(TabelleStrutture, OverpassRegisteredOnceTakesTheNewEnd) {
  halvico_test::linea_vuota(10000);
  treno_a(1500);
  int32_t a = 1955, b = 2049, b2 = 2100;
  disegna_cavalcavia_memorizza_dati(a, b);
  disegna_cavalcavia_memorizza_dati(a, b2);
  EXPECT_EQ(stato_paesaggio.cavalcavia_posizioni[0], 1955);
  EXPECT_EQ(stato_paesaggio.cavalcavia_fini[0], 2100);
  EXPECT_EQ(stato_paesaggio.cavalcavia_posizioni[1], 0);
}

TEST(TabelleStrutture, VisibleStretchOfAnOverpass) {
  struct Caso {
    double da, a;  // the overpass relative to the train
    int32_t vicina, lontana;
  };
  const double pos = 5000.4;
  for (const Caso& c : {Caso{450, 800, 5450, 5500}, Caso{-30, 5, 0, 0}, Caso{-30, 200, 5009, 5200},
                        Caso{510, 900, 0, 0}, Caso{20, 400, 5020, 5400}}) {
    SCOPED_TRACE(testing::Message() << c.da << " to " << c.a);
    halvico_test::linea_vuota(10000);
    treno_a(pos);
    stato_paesaggio.cavalcavia_posizioni[2] = static_cast<int32_t>(5000 + c.da);
    stato_paesaggio.cavalcavia_fini[2] = static_cast<int32_t>(5000 + c.a);
    int32_t j = 2, vicina = -1, lontana = -1;
    cavalcavia_visibili(j, vicina, lontana);
    EXPECT_EQ(vicina, c.vicina);
    EXPECT_EQ(lontana, c.lontana);
  }
}

TEST(TabelleStrutture, RescanWindowBehindTheTrain) {
  halvico_test::linea_vuota(10000);
  metti_oggetto(2, oggetto_ponte, 20, 0, 0, 0, 1);  // a bridge from 10 to 30 m
  treno_a(100);
  stato_paesaggio.cursore_scansione_ponti = 1;
  ponte_fiume_strada_ferrovia_varie();
  EXPECT_EQ(stato_paesaggio.cursore_scansione_ponti, 1);  // no rescan at 100 m
  EXPECT_EQ(stato_paesaggio.ponti_inizio[0], 0);
  treno_a(6050);
  stato_paesaggio.cursore_scansione_ponti = 121;  // next step passes the train: back to section 2
  ponte_fiume_strada_ferrovia_varie();
  EXPECT_EQ(stato_paesaggio.cursore_scansione_ponti, 8);
  EXPECT_EQ(stato_paesaggio.ponti_inizio[0], 10);
}

// --- drawing from the tables, on the demo line's straight at 1300 m

class DisegnoStrutture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR));
    halvico_test::posiziona_treno_vista(1300);
    halvico_test::disegna_vista();  // the bed's edges for the deck
  }

 private:
  halvico_test::CartellaSalvata cartella_;
};

TEST_F(DisegnoStrutture, DeckReachGrowsWithTheBridgeLength) {
  struct Caso {
    int32_t avanti, lunghezza;
    bool disegnato;
  };
  // reach: 72.7 m for 4 m, 249.3 m for 30 m, 316.2 m for 50 m; a 300 m bridge 700 m ahead has no
  // near row
  for (const Caso& c : {Caso{72, 4, true}, Caso{73, 4, false}, Caso{249, 30, true}, Caso{250, 30, false},
                        Caso{316, 50, true}, Caso{317, 50, false},
                        Caso{700, 300, false}, Caso{5, 400, true}}) {
    SCOPED_TRACE(testing::Message() << c.lunghezza << " m bridge " << c.avanti << " m ahead");
    stato_paesaggio.ponti_inizio = {1300 + c.avanti, 0, 0, 0, 0, 0};
    stato_paesaggio.ponti_fine = {1300 + c.avanti + c.lunghezza, 0, 0, 0, 0, 0};
    int righe = 0;
    for (const auto& d : registra(disegna_ponte_m_t_r))
      if (d.primitive == platform::Primitive::Polyline) righe += static_cast<int>(d.counts.size());
    EXPECT_EQ(righe > 0, c.disegnato);
  }
}

TEST_F(DisegnoStrutture, DeckSegmentsBetweenDepthRowsAndBelowTheLast) {
  stato_scenario_vista& v = vista;
  // depth rows 0..3 on screen rows 192, 194, 197, 201, the rest one row apart
  const int righe[4] = {192, 194, 197, 201};
  for (int r = 0; r < numero_righe_profondita; ++r) {
    v.righe_profondita[static_cast<size_t>(85 + r)] = static_cast<int16_t>(r < 4 ? righe[r] : 201 + r - 3);
    v.bordi_fascia_laterale[static_cast<size_t>(169 - r)] = 600;
    v.punti_banchina[static_cast<size_t>(169 - r)].x = 400;
  }
  v.bordi_fascia_laterale[169] = 0;
  v.bordi_fascia_laterale[168] = -7;
  v.bordi_fascia_laterale[167] = 0;
  v.bordi_fascia_laterale[166] = 4;
  v.bordi_fascia_laterale[169 - 84] = 590;
  stato_paesaggio.ponti_inizio = {1305, 0, 0, 0, 0, 0};
  stato_paesaggio.ponti_fine = {1400, 0, 0, 0, 0, 0};
  disegna_ponte_m_t_r();
  auto xa = [&](int coppia) { return v.punti_righe[static_cast<size_t>(2 * coppia)].x; };
  EXPECT_EQ(xa(0), 0);
  EXPECT_EQ(xa(1), -4);  // 2 rows apart: -7 - (-7 - 0) div 2, the division truncated
  EXPECT_EQ(xa(2), -7);
  EXPECT_EQ(xa(3), -5);  // 3 rows apart: 0 - 2/3 x 7 = -4.67, rounded
  EXPECT_EQ(xa(4), -2);
  EXPECT_EQ(xa(5), 0);
  EXPECT_EQ(xa(6), 1);  // 4 rows apart: 4 - 3/4 x 4, 4 - 1/2 x 4, 4 - 1/4 x 4, 4
  EXPECT_EQ(xa(7), 2);
  EXPECT_EQ(xa(8), 3);
  EXPECT_EQ(xa(9), 4);
  // rows 383 to 385 below the last depth row carry its segment, on their own rows
  for (int coppia = 190; coppia <= 193; ++coppia) {
    EXPECT_EQ(xa(coppia), 590) << coppia;
    EXPECT_EQ(v.punti_righe[static_cast<size_t>(2 * coppia)].y, 192 + coppia);
  }
}

TEST_F(DisegnoStrutture, RebuildEmptiesEveryTableBeforeFillingIt) {
  halvico_test::posiziona_treno_vista(6300);
  // what a line or place before left
  stato_paesaggio.cavalcavia_posizioni[0] = 6350;
  stato_paesaggio.cavalcavia_fini[0] = 6400;
  stato_paesaggio.ponti_fsf_posizione[4] = 7000;
  stato_paesaggio.ponti_fsf_parametri = {{{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, {4, 4, 4, 4, 4, 4}}};
  scenario_stabilizza();
  const StatoPaesaggio& p = stato_paesaggio;
  EXPECT_EQ(p.cavalcavia_posizioni, (std::array<int32_t, 6>{}));
  EXPECT_EQ(p.cavalcavia_fini, (std::array<int32_t, 6>{}));
  EXPECT_EQ(p.ponti_inizio[0], 6410);  // the demo line's bridge over the stream
  EXPECT_EQ(p.ponti_fine[0], 6530);
  EXPECT_EQ(p.ponti_fsf_posizione[0], 6430);
  EXPECT_EQ(p.ponti_fsf_parametri[0][0], 60);
  EXPECT_EQ(p.ponti_fsf_parametri[2][0], 1);
  for (size_t j = 1; j < 6; ++j) {
    EXPECT_EQ(p.ponti_fsf_posizione[j], 0);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(p.ponti_fsf_parametri[k][j], 0);
  }
}

}  // namespace
