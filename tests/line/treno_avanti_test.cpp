// The simulated train ahead: the search for start objects, its start by distance and by time, the
// path scan that registers restrictions and stops, its motion, its removal, the list cleaning and
// the point that protects it.
#include "line/treno_avanti.h"

#include <gtest/gtest.h>

#include <cmath>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;

constexpr double kmh(double v) { return v / 3.6; }

class TrenoAvanti : public ::testing::Test {
 protected:
  void SetUp() override { nuova_linea(); }
  void TearDown() override {
    halvico_test::linea_vuota(0);  // resets the run state too
    platform::set_random_source({});
  }

  // An empty line of 20,000 m (sections 0..540) as a scenario load leaves it, the driven train at
  // its start at 08:00, frames of 0.1 s.
  static void nuova_linea(int32_t lunghezza = 20000) {
    halvico_test::linea_vuota(lunghezza);
    stato_linea.treno_avanti_ricerca = 8;
    stato_linea.treno_avanti_ora_partenza = 10000000;
    stato_linea.treno_avanti_riferimento = 100;
    halvico_test::treno_a(0);
    stato_corsa.orologio = 8 * 3600;
    stato_corsa.passo_tempo = 0.1;
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) mt_treno_avanti();
  }
  // Runs frames until a train ahead exists (at most n); false when none was created.
  static bool fino_alla_creazione(int n = 1200) {
    for (int i = 0; i < n; ++i) {
      mt_treno_avanti();
      if (stato_linea.treno_avanti_posizione != 0) return true;
    }
    return false;
  }
  // A train ahead standing at p with its run ending at `fine`, already scanned to the end.
  static void treno_fermo(double p, double fine = 15000) {
    auto& l = stato_linea;
    l.treno_avanti_posizione = p;
    l.treno_avanti_origine = static_cast<int32_t>(p);
    l.treno_avanti_fine = fine;
    l.treno_avanti_segmento = l.limite_blocchi_linea;
    l.treno_avanti_distanza_partenza = 0.001;  // starts only once the driven train reaches it
  }
  // The same, running at v.
  static void treno_in_marcia(double p, double v, int32_t k = 0, double fine = 15000) {
    treno_fermo(p, fine);
    stato_linea.treno_avanti_in_marcia = 1;
    stato_linea.treno_avanti_velocita = v;
    stato_linea.treno_avanti_parametro = k;
  }
  static void stazione(int i, int32_t fine, int32_t riferimento, uint8_t primo_binario = 0, uint8_t gola = 0) {
    record_stazione& s = halvico_test::metti_stazione(i, riferimento - 300, fine, riferimento);
    s.primo_binario = primo_binario;
    s.variante_gola = gola;
  }
  static int slot_di(int32_t sezione, uint8_t tipo) {
    const auto& t = stato_linea.tratte[static_cast<size_t>(sezione)];
    for (int i = 0; i < numero_oggetti_tratta; ++i)
      if (t.oggetti[static_cast<size_t>(i)].tipo == tipo) return i;
    return -1;
  }
  static int usate(const lista_limiti_treno_avanti& lista) {
    int n = 0;
    for (const auto& e : lista) n += e.posizione != 0 ? 1 : 0;
    return n;
  }
  static void riempi(lista_limiti_treno_avanti& lista) {
    for (int i = 0; i < numero_limiti_treno_avanti; ++i) lista[static_cast<size_t>(i)] = {20, 12000.0 + i};
  }
};

// --- search and creation -------------------------------------------------------------------------

TEST_F(TrenoAvanti, StartObjectByDistanceCreatesTheTrainAhead) {
  metti_oggetto(40, oggetto_partenza_treno_avanti, 100, 2, 60, 3, 7);
  ASSERT_TRUE(fino_alla_creazione());
  const auto& l = stato_linea;
  EXPECT_EQ(l.treno_avanti_posizione, 2000);
  EXPECT_EQ(l.treno_avanti_origine, 2000);
  EXPECT_EQ(l.treno_avanti_fine, 10000);
  EXPECT_EQ(l.treno_avanti_distanza_partenza, 200);
  EXPECT_EQ(l.treno_avanti_parametro, 3);
  EXPECT_EQ(l.treno_avanti_codice, 7);
  EXPECT_DOUBLE_EQ(l.treno_avanti_limiti_ordini[0].velocita, kmh(60));
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].posizione, 1990);
  // The frame that created it did not scan its path yet.
  EXPECT_EQ(l.treno_avanti_segmento, 40);
  EXPECT_EQ(l.treno_avanti_ricerca, 41);
  EXPECT_EQ(l.treno_avanti_in_marcia, 0);
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_segmento, 41);
  EXPECT_EQ(l.treno_avanti_ricerca, 41);  // no search while it exists
}

TEST_F(TrenoAvanti, StartByDistanceWaitsUntilTheDrivenTrainIsLessThanItsDistanceBehind) {
  struct Caso {
    double treno;
    int32_t in_marcia;
  };
  const Caso casi[] = {{1500, 0}, {1800, 0}, {1800.5, 1}, {1999, 1}};
  for (const Caso& k : casi) {
    nuova_linea();
    metti_oggetto(40, oggetto_partenza_treno_avanti, 100, 2, 60, 0, 0);
    halvico_test::treno_a(0);
    ASSERT_TRUE(fino_alla_creazione());
    frames(20);
    EXPECT_EQ(stato_linea.treno_avanti_in_marcia, 0);
    EXPECT_EQ(stato_linea.treno_avanti_posizione, 2000);
    halvico_test::treno_a(k.treno);
    frames(50);
    EXPECT_EQ(stato_linea.treno_avanti_in_marcia, k.in_marcia) << k.treno;
    if (k.in_marcia == 1) {
      EXPECT_GT(stato_linea.treno_avanti_posizione, 2000) << k.treno;
    } else {
      EXPECT_EQ(stato_linea.treno_avanti_posizione, 2000) << k.treno;
    }
  }
}

TEST_F(TrenoAvanti, SearchJumpsToTheDrivenTrainAndLooksAtMost50KmAhead) {
  nuova_linea(60000);  // sections 0..1340
  metti_oggetto(1001, oggetto_partenza_treno_avanti, 700, 5, 60, 0, 0);
  halvico_test::treno_a(0);
  EXPECT_FALSE(fino_alla_creazione(1200));
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, 1000);  // 50,000 m from the driven train
  halvico_test::treno_a(100);
  EXPECT_TRUE(fino_alla_creazione(5));
  EXPECT_EQ(stato_linea.treno_avanti_posizione, 50050);

  // A driven train further along than the search moves it to the train's own section.
  nuova_linea();
  halvico_test::treno_a(5030);
  mt_treno_avanti();
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, 102);  // section 101 searched
}

TEST_F(TrenoAvanti, SearchStopsAtTheLastSectionOfTheLine) {
  stato_linea.treno_avanti_ricerca = 530;
  halvico_test::treno_a(19990);  // its section, 400, is behind the search
  frames(40);
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, 540);
  halvico_test::treno_a(27100);
  frames(3);
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, 540);
  // A driven train beyond the last section takes the search there: a section that holds nothing.
  stato_linea.treno_avanti_ricerca = 539;
  mt_treno_avanti();
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, 543);
  EXPECT_EQ(stato_linea.treno_avanti_posizione, 0);
}

TEST_F(TrenoAvanti, StartByTimeInTheSameSectionReplacesStartByDistance) {
  metti_oggetto(30, oggetto_partenza_treno_avanti, 80, 5, 60, 1, 0);
  metti_oggetto(30, oggetto_distanza_treno_avanti, 90, 13200, 80, 1502, 4);
  ASSERT_TRUE(fino_alla_creazione());
  const auto& l = stato_linea;
  EXPECT_EQ(l.treno_avanti_fine, 9000);
  EXPECT_EQ(l.treno_avanti_ora_partenza, 39600);  // 11:00
  EXPECT_EQ(l.treno_avanti_parametro, 2);
  EXPECT_EQ(l.treno_avanti_distanza_minima, 1500);
  EXPECT_EQ(l.treno_avanti_distanza_partenza, 0);
  EXPECT_EQ(l.treno_avanti_codice, 4);
  EXPECT_DOUBLE_EQ(l.treno_avanti_limiti_ordini[0].velocita, kmh(80));
}

TEST_F(TrenoAvanti, StartByTimeStartsOnceThePastTimeIfTheLeadIsEnoughElseIsRemoved) {
  struct Caso {
    double orologio;
    double treno;
    int32_t in_marcia;
    double posizione;  // of the train ahead after the creating frame
  };
  // Train ahead at 5000 m, start time 10:00, minimum lead 1500 m.
  const Caso casi[] = {
      {11 * 3600, 3000, 1, -1},    // start time passed, lead 2000 m: starts at once
      {11 * 3600, 3600, 0, 0},     // lead 1400 m: removed
      {11 * 3600, 3500, 0, 0},     // lead exactly 1500 m: removed
      {10 * 3600, 3000, 0, 5000},  // start time not passed yet: waits
  };
  for (const Caso& k : casi) {
    nuova_linea();
    metti_oggetto(100, oggetto_distanza_treno_avanti, 150, 12000, 60, 1502, 0);
    metti_oggetto(103, oggetto_partenza_treno_avanti, 150, 1, 60, 0, 0);
    stato_corsa.orologio = k.orologio;
    halvico_test::treno_a(k.treno);
    for (int i = 0; i < 200 && stato_linea.treno_avanti_segmento != 100; ++i) mt_treno_avanti();
    ASSERT_EQ(stato_linea.treno_avanti_segmento, 100);
    EXPECT_EQ(stato_linea.treno_avanti_in_marcia, k.in_marcia) << k.treno;
    if (k.posizione >= 0) {
      EXPECT_EQ(stato_linea.treno_avanti_posizione, k.posizione) << k.treno;
    } else {
      EXPECT_GT(stato_linea.treno_avanti_posizione, 5000) << k.treno;
    }
    if (k.posizione == 0) {
      EXPECT_EQ(stato_linea.treno_avanti_ora_partenza, 1000000);
      // The search goes on after the removed one and finds the next start object.
      EXPECT_TRUE(fino_alla_creazione(4));
      EXPECT_EQ(stato_linea.treno_avanti_posizione, 5150);
    }
  }
}

TEST_F(TrenoAvanti, StartTimesOfTheLoadAndOfARemovalAreTimesOfDay) {
  struct Caso {
    double ora_partenza;
    double orologio;
    int32_t in_marcia;
  };
  // 10,000,000 s is 17:46:40 (64,000 s) of a day, 1,000,000 s is 13:46:40 (49,600 s).
  const Caso casi[] = {
      {10000000, 63000, 0},         {10000000, 64000, 0},         {10000000, 64000.6, 1},
      {10000000, 64001 + 86400, 1}, {10000000, 10 * 3600, 0},     {1000000, 49600, 0},
      {1000000, 49601, 1},          {1000000, 49601 + 2 * 86400, 1}, {1000000, 30000, 0},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    stato_linea.treno_avanti_ora_partenza = k.ora_partenza;
    // Start distance 0: the time rule with the start time left in place.
    metti_oggetto(20, oggetto_partenza_treno_avanti, 150, 0, 60, 0, 0);
    stato_corsa.orologio = k.orologio;
    halvico_test::treno_a(0);
    ASSERT_TRUE(fino_alla_creazione());
    frames(3);
    EXPECT_EQ(stato_linea.treno_avanti_in_marcia, k.in_marcia) << k.ora_partenza << " at " << k.orologio;
    EXPECT_NE(stato_linea.treno_avanti_posizione, 0);
  }
}

TEST_F(TrenoAvanti, NoTrainAheadIsStartedWhileNoneExists) {
  // Clock past the start time, driven train behind the line's start: nothing may set off from 0.
  stato_linea.treno_avanti_fine = 8000;  // left by an earlier train ahead
  stato_corsa.orologio = 18 * 3600;
  halvico_test::treno_a(-300);
  frames(5);
  EXPECT_EQ(stato_linea.treno_avanti_in_marcia, 0);
  EXPECT_EQ(stato_linea.treno_avanti_posizione, 0);
  EXPECT_EQ(stato_linea.treno_avanti_ora_partenza, 1000000);
}

TEST_F(TrenoAvanti, SwitchedOffItStaysGone) {
  metti_oggetto(10, oggetto_partenza_treno_avanti, 100, 200, 60, 0, 0);
  ASSERT_TRUE(fino_alla_creazione());
  frames(3);
  ASSERT_NE(stato_linea.treno_avanti_occupazione, 0);
  stato_linea.treno_avanti_azzera = 1;
  const int32_t ricerca = stato_linea.treno_avanti_ricerca;
  frames(200);
  EXPECT_EQ(stato_linea.treno_avanti_posizione, 0);
  EXPECT_EQ(stato_linea.treno_avanti_occupazione, 0);
  EXPECT_EQ(stato_linea.treno_avanti_ricerca, ricerca);
  stato_linea.treno_avanti_ricerca = 8;  // even with its start object searched again
  frames(20);
  EXPECT_EQ(stato_linea.treno_avanti_posizione, 0);
}

// --- motion --------------------------------------------------------------------------------------

TEST_F(TrenoAvanti, AccelerationAndBrakingFollowTheParameter) {
  struct Caso {
    int32_t k;
    double v, v_dopo;
  };
  // Target 100 km/h (27.78 m/s); one 1 s step. At the target it stays there.
  const Caso casi[] = {
      {0, 10, 10.02}, {0, 30, 29.9}, {0, kmh(100), kmh(100)}, {2, 10, 10.12}, {2, 30, 29.78},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    stato_corsa.passo_tempo = 1;
    treno_in_marcia(3000, k.v, k.k);
    stato_linea.treno_avanti_limiti_ordini[0] = {kmh(100), 1000};
    mt_treno_avanti();
    EXPECT_NEAR(stato_linea.treno_avanti_velocita, k.v_dopo, 1e-9) << k.k << " " << k.v;
    EXPECT_NEAR(stato_linea.treno_avanti_posizione, 3000 + (k.v + k.v_dopo) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(stato_linea.treno_avanti_velocita_obiettivo, kmh(100));
  }
}

// A step of any length brakes or accelerates to the target speed and stops there, and braking
// stops at a standstill: the speed never passes the target, the train ahead never runs backwards.
TEST_F(TrenoAvanti, AStepStopsAtTheTargetSpeedAndNeverBelowAStandstill) {
  struct Caso {
    int32_t k;
    double v, obiettivo, passo, v_dopo;
  };
  const Caso casi[] = {
      // k = 32767: 1966 m/s^2 braking, 1638 m/s^2 accelerating; frames of 40 ms and of 0.5 s.
      {32767, 20, kmh(60), 0.04, kmh(60)},
      {32767, 0, kmh(60), 0.04, kmh(60)},
      {32767, 900, kmh(60), 0.5, kmh(60)},
      {32767, 0, kmh(60), 0.5, kmh(60)},
      // k = 2, a long step: a little short of the target it reaches it and no more.
      {2, 10, 10.05, 20, 10.05},
      {2, 10.05, 10, 20, 10},
      // A target below a standstill (a start speed below 0): braking stops at 0.
      {2, 5, kmh(-30), 60, 0},
      {2, 0, kmh(-30), 0.04, 0},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    stato_corsa.passo_tempo = k.passo;
    treno_in_marcia(3000, k.v, k.k);
    stato_linea.treno_avanti_limiti_ordini[0] = {k.obiettivo, 1000};
    mt_treno_avanti();
    EXPECT_NEAR(stato_linea.treno_avanti_velocita, k.v_dopo, 1e-9)
        << k.k << " " << k.v << " " << k.passo;
    // It moved on by the mean of the two speeds, never back.
    EXPECT_NEAR(stato_linea.treno_avanti_posizione, 3000 + k.passo * (k.v + k.v_dopo) / 2, 1e-6);
  }
}

TEST_F(TrenoAvanti, CurvesOfTheListsUseTheirOwnBrakingRates) {
  struct Caso {
    int lista;  // 0 orders, 1 diverging, 2 slowdowns
    int32_t k;
    double obiettivo;
  };
  // Restriction of 10 m/s 1000 m ahead; the last entry passed allows 30 m/s.
  const Caso casi[] = {
      {0, 0, std::sqrt(100 + 2 * 0.3 * 1000)}, {1, 0, std::sqrt(100 + 2 * 0.1 * 1000)},
      {2, 0, std::sqrt(100 + 2 * 0.1 * 1000)}, {0, 2, std::sqrt(100 + 2 * 0.36 * 1000)},
      {1, 2, std::sqrt(100 + 2 * 0.22 * 1000)},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_in_marcia(2000, 0, k.k);
    auto& l = stato_linea;
    lista_limiti_treno_avanti* liste[] = {&l.treno_avanti_limiti_ordini, &l.treno_avanti_limiti_deviate,
                                          &l.treno_avanti_limiti_rallentamenti};
    l.treno_avanti_limiti_ordini[0] = {30, 1000};
    (*liste[k.lista])[1] = {10, 3000};
    (*liste[k.lista])[2] = {5, 7001};  // more than 5000 m ahead: no curve yet
    mt_treno_avanti();
    EXPECT_NEAR(l.treno_avanti_velocita_obiettivo, k.obiettivo, 1e-9) << k.lista << " " << k.k;
  }
}

TEST_F(TrenoAvanti, WithParameterZeroItPassesAnOrderRestrictionTooFast) {
  treno_in_marcia(1000, 25, 0, 15000);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {kmh(100), 990};
  l.treno_avanti_limiti_ordini[1] = {10, 2000};
  double v_al_limite = -1;
  for (int i = 0; i < 20000 && l.treno_avanti_posizione <= 2000; ++i) {
    mt_treno_avanti();
    v_al_limite = l.treno_avanti_velocita;
  }
  ASSERT_GT(l.treno_avanti_posizione, 2000);
  EXPECT_GT(v_al_limite, 19);  // braking at 0.1 m/s² on a curve drawn for 0.3
  EXPECT_LT(v_al_limite, 23);
  frames(1500);  // 150 s: it then slows down to the restriction
  EXPECT_NEAR(l.treno_avanti_velocita, 10, 0.05);
}

TEST_F(TrenoAvanti, SlowdownHoldsItsSpeedUntilItsEndMarker) {
  treno_in_marcia(2000, 0, 0, 15000);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {kmh(100), 1000};
  metti_oggetto(60, oggetto_inizio_rallentamento, 30);
  metti_oggetto(80, oggetto_fine_rallentamento);
  l.treno_avanti_segmento = 60;
  EXPECT_EQ(mt_treno_avanti_rallentamenti(), 0);
  l.treno_avanti_segmento = 80;
  EXPECT_EQ(mt_treno_avanti_rallentamenti(), 0);
  EXPECT_DOUBLE_EQ(l.treno_avanti_limiti_rallentamenti[0].velocita, kmh(30));
  EXPECT_EQ(l.treno_avanti_limiti_rallentamenti[0].posizione, 2950);
  EXPECT_EQ(l.treno_avanti_limiti_rallentamenti[1].velocita, 1111);
  EXPECT_EQ(l.treno_avanti_limiti_rallentamenti[1].posizione, 3952);
  l.treno_avanti_segmento = l.limite_blocchi_linea;

  struct Caso {
    double p, obiettivo;
  };
  const Caso casi[] = {
      {2000, std::sqrt(kmh(30) * kmh(30) + 2 * 0.1 * 950)},  // its braking curve
      {2960, kmh(30)},
      {3950, kmh(30)},
      {3953, kmh(100)},  // the end marker passed: the order speed again
  };
  for (const Caso& k : casi) {
    l.treno_avanti_posizione = k.p;
    mt_treno_avanti();
    EXPECT_NEAR(l.treno_avanti_velocita_obiettivo, k.obiettivo, 1e-9) << k.p;
  }
}

TEST_F(TrenoAvanti, SlowdownEndMarkerIsPlacedBehindTheTailWhenAsked) {
  struct Caso {
    int16_t p3;
    int32_t codice, k;
    double fine;
  };
  const Caso casi[] = {{0, 0, 0, 3952}, {1, 0, 0, 4152}, {0, 5, 3, 4122}, {2, 0, 10, 3952 + 100}};
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000);
    stato_linea.treno_avanti_codice = k.codice;
    stato_linea.treno_avanti_parametro = k.k;
    metti_oggetto(80, oggetto_fine_rallentamento, 0, 0, k.p3);
    stato_linea.treno_avanti_segmento = 80;
    EXPECT_EQ(mt_treno_avanti_rallentamenti(), 0);
    EXPECT_EQ(stato_linea.treno_avanti_limiti_rallentamenti[0].posizione, k.fine) << k.p3 << " " << k.codice;
    EXPECT_EQ(stato_linea.treno_avanti_limiti_rallentamenti[0].velocita, 1111);
  }
}

TEST_F(TrenoAvanti, EndOfRunRemovesItAndTheSearchGoesOn) {
  stato_corsa.passo_tempo = 1;
  treno_in_marcia(9995, 10, 0, 10000);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {20, 1000};
  l.treno_avanti_ricerca = 150;
  metti_oggetto(152, oggetto_partenza_treno_avanti, 190, 5, 60);
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_posizione, 0);
  EXPECT_EQ(l.treno_avanti_in_marcia, 0);
  EXPECT_EQ(l.treno_avanti_velocita, 0);
  EXPECT_EQ(l.treno_avanti_ora_partenza, 1000000);
  EXPECT_EQ(l.treno_avanti_occupazione, 0);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].posizione, 1000);  // left until the next creation
  EXPECT_TRUE(fino_alla_creazione(3));
  EXPECT_EQ(l.treno_avanti_posizione, 7600);
}

// --- stops ---------------------------------------------------------------------------------------

TEST_F(TrenoAvanti, StopOrderDwellLiesBetweenItsBounds) {
  struct Caso {
    int16_t p1, p2;
    double r, sosta;
  };
  const Caso casi[] = {
      {20, 40, 0, 20}, {20, 40, 0.5, 30}, {20, 40, 0.9999, 39.998}, {40, 20, 0, 40}, {40, 20, 0.9999, 59.998},
      {0, 30, 0.5, 15},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000);
    platform::set_random_source([r = k.r] { return r; });
    metti_oggetto(70, oggetto_ordini_treno_avanti, k.p1, k.p2, 0, 0, 1);
    EXPECT_EQ(mt_treno_avanti_ordini(70, 0), 0);
    EXPECT_NEAR(stato_linea.treno_avanti_sosta, k.sosta, 1e-9) << k.p1 << " " << k.p2 << " " << k.r;
    EXPECT_EQ(stato_linea.treno_avanti_fermata, 3500);
  }
}

TEST_F(TrenoAvanti, ItStopsPastTheStopDwellsAndSetsOffAgain) {
  stato_corsa.passo_tempo = 0.5;
  treno_in_marcia(3500.2, 3);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {20, 1000};
  l.treno_avanti_fermata = 3500;
  l.treno_avanti_sosta = 1;
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_fermo, 1);
  EXPECT_EQ(l.treno_avanti_velocita, 0);
  EXPECT_EQ(l.treno_avanti_posizione, 3500.2);
  EXPECT_DOUBLE_EQ(l.treno_avanti_sosta, 0.5);
  mt_treno_avanti();  // dwell over: it sets off in the same frame
  EXPECT_EQ(l.treno_avanti_fermo, 0);
  EXPECT_EQ(l.treno_avanti_fermata, 0);
  EXPECT_EQ(l.treno_avanti_sosta, 0);
  EXPECT_DOUBLE_EQ(l.treno_avanti_velocita, 0.01);
  EXPECT_GT(l.treno_avanti_posizione, 3500.2);
}

TEST_F(TrenoAvanti, StopCurveBrakesItTowardsTheStop) {
  treno_in_marcia(3000, 20, 1);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {30, 1000};
  l.treno_avanti_fermata = 3500;
  l.treno_avanti_sosta = 10;
  mt_treno_avanti();
  EXPECT_NEAR(l.treno_avanti_velocita_obiettivo, std::sqrt(2 * 0.16 * 500), 1e-9);
  l.treno_avanti_fermata = 8100;  // more than 5000 m ahead
  mt_treno_avanti();
  EXPECT_DOUBLE_EQ(l.treno_avanti_velocita_obiettivo, 30);
}

TEST_F(TrenoAvanti, StationOrderRegistersItsRouteAndItsStop) {
  struct Caso {
    int16_t p1, p2, p3;
    int32_t segnale;  // section of a line signal behind, 0: none
    int32_t origine;
    int usate;
    double v, posizione, fermata, sosta;
  };
  // Station: reference 5000 m, end 5300 m; the order is in section 100 (5000 m).
  const Caso casi[] = {
      {30, 30, 2, 95, 2000, 2, kmh(60), 4750, 5100, 30},
      {30, 30, 1, 95, 2000, 2, kmh(30), 4750, 5100, 30},
      {30, 30, 7, 0, 2000, 2, kmh(100), 2450, 5100, 30},  // no signal within 50 sections: 49
      {0, 0, 2, 95, 2000, 2, kmh(60), 4750, 0, 0},        // no dwell: no stop
      {30, 30, 0, 95, 2000, 0, 0, 0, 5100, 30},           // no route class
      {30, 30, 2, 95, 4600, 2, kmh(60), 4750, 0, 0},      // created less than 500 m before it: no stop
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(k.origine, 9000);
    platform::set_random_source([] { return 0.0; });
    stazione(2, 5300, 5000);
    if (k.segnale != 0) metti_oggetto(k.segnale, oggetto_segnale_linea);
    metti_oggetto(100, oggetto_ordini_treno_avanti, k.p1, k.p2, k.p3, 0, 0);
    EXPECT_EQ(mt_treno_avanti_ordini(100, slot_di(100, oggetto_ordini_treno_avanti)), 0);
    const auto& d = stato_linea.treno_avanti_limiti_deviate;
    ASSERT_EQ(usate(d), k.usate) << k.p3 << " " << k.origine;
    if (k.usate == 2) {
      EXPECT_DOUBLE_EQ(d[0].velocita, k.v);
      EXPECT_EQ(d[0].posizione, k.posizione);
      EXPECT_EQ(d[1].velocita, 1111);
      EXPECT_EQ(d[1].posizione, 5300 + 172 + 200);
    }
    EXPECT_EQ(stato_linea.treno_avanti_fermata, k.fermata) << k.p3 << " " << k.origine;
    EXPECT_EQ(stato_linea.treno_avanti_sosta, k.sosta);
  }
}

TEST_F(TrenoAvanti, StationOrderAwayFromAnyStationDoesNothing) {
  treno_fermo(100, 9000);
  // An empty station entry (reference 0) must not count as a station near the line's start.
  metti_oggetto(5, oggetto_ordini_treno_avanti, 30, 30, 2, 0, 0);
  EXPECT_EQ(mt_treno_avanti_ordini(5, 0), 0);
  stazione(4, 9300, 9000);
  metti_oggetto(150, oggetto_ordini_treno_avanti, 30, 30, 2, 0, 0);  // 1500 m from station 4
  EXPECT_EQ(mt_treno_avanti_ordini(150, 0), 0);
  EXPECT_EQ(usate(stato_linea.treno_avanti_limiti_deviate), 0);
  EXPECT_EQ(stato_linea.treno_avanti_sosta, 0);
}

TEST_F(TrenoAvanti, ASecondStopWhileOneIsPendingIsRetried) {
  struct Caso {
    uint8_t p5;
    int16_t p3;
  };
  const Caso casi[] = {{1, 0}, {0, 0}, {0, 2}};
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000, 9000);
    stazione(1, 5300, 5000);
    auto& l = stato_linea;
    l.treno_avanti_fermata = 3000;
    l.treno_avanti_sosta = 5;
    metti_oggetto(100, oggetto_ordini_treno_avanti, 30, 30, k.p3, 0, k.p5);
    l.treno_avanti_segmento = 100;
    frames(3);
    EXPECT_EQ(l.treno_avanti_segmento, 100) << int{k.p5};
    EXPECT_EQ(l.treno_avanti_fermata, 3000);
    l.treno_avanti_sosta = 0;
    l.treno_avanti_fermata = 0;
    mt_treno_avanti();
    EXPECT_EQ(l.treno_avanti_segmento, 101) << int{k.p5};
    EXPECT_EQ(l.treno_avanti_fermata, k.p5 == 1 ? 5000 : 5100);
  }
}

// --- junctions and the end of the run ------------------------------------------------------------

TEST_F(TrenoAvanti, JunctionRegistersItsSpeedFromTheSignalBehindAndItsEnd) {
  struct Caso {
    int16_t p3, p4;
    uint8_t p5;
    int32_t segnale;  // section of a kind-1 or kind-10 object, 0: none
    uint8_t tipo_segnale;
    int32_t k;
    int usate;
    double v, posizione, fine;
  };
  // Junction in section 100 (5000 m).
  const Caso casi[] = {
      {0, 0, 0, 90, oggetto_segnale_linea, 0, 2, kmh(30), 4450, 5200},
      {0, 0, 1, 85, oggetto_segnale_partenza_linea, 0, 2, kmh(60), 4200, 5200},
      {2, 0, 9, 0, 0, 5, 2, kmh(100), 3900, 5150},  // none within 20 sections: 79
      {0, 0, 0, 80, oggetto_segnale_linea, 0, 2, kmh(30), 3950, 5200},  // the last one looked at
      {1, 0, 0, 90, oggetto_segnale_linea, 0, 0, 0, 0, 0},  // p3 = 1: not for the train ahead
      {0, 3, 0, 90, oggetto_segnale_linea, 0, 0, 0, 0, 0},  // p4 != 0
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000, 9000);
    stato_linea.treno_avanti_parametro = k.k;
    if (k.segnale != 0) metti_oggetto(k.segnale, k.tipo_segnale);
    metti_oggetto(100, oggetto_bivio, 0, 0, k.p3, k.p4, k.p5);
    EXPECT_EQ(mt_treno_avanti_bivio(100, 0), 0);
    const auto& d = stato_linea.treno_avanti_limiti_deviate;
    ASSERT_EQ(usate(d), k.usate) << k.p3 << " " << k.p4 << " " << int{k.p5};
    if (k.usate == 2) {
      EXPECT_DOUBLE_EQ(d[0].velocita, k.v);
      EXPECT_EQ(d[0].posizione, k.posizione);
      EXPECT_EQ(d[1].velocita, 1111);
      EXPECT_EQ(d[1].posizione, k.fine);
    }
  }
}

TEST_F(TrenoAvanti, EndSectionAtAStationTakesItsThroatSpeed) {
  struct Caso {
    uint8_t primo_binario, gola;
    int usate;
    double v;
  };
  const Caso casi[] = {{1, 2, 1, kmh(60)}, {1, 4, 1, kmh(60)}, {1, 3, 1, kmh(30)}, {0, 2, 0, 0}, {1, 0, 0, 0}};
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000, 8000);
    stazione(3, 8400, 8300, k.primo_binario, k.gola);
    metti_oggetto(150, oggetto_segnale_linea);
    metti_oggetto(162, oggetto_bivio, 0, 0, 0, 0, 0);  // ignored: a station is near
    stato_linea.treno_avanti_segmento = 160;
    EXPECT_EQ(mt_treno_avanti_bivio_finale(), 0);
    const auto& d = stato_linea.treno_avanti_limiti_deviate;
    ASSERT_EQ(usate(d), k.usate) << int{k.primo_binario} << " " << int{k.gola};
    if (k.usate == 1) {
      EXPECT_DOUBLE_EQ(d[0].velocita, k.v);
      EXPECT_EQ(d[0].posizione, 7500);
    }
  }
}

TEST_F(TrenoAvanti, EndSectionAwayFromStationsTakesTheNearestJunction) {
  struct Caso {
    int32_t bivio_a;  // a junction of class 1 (60 km/h), 0: none
    int16_t p3_a;
    int32_t bivio_b;  // a junction of class 2 (100 km/h), 0: none
    int usate;
    double v, posizione;
  };
  // End section 160; a line signal in section 150, a departure-signal object in section 170, and a
  // junction with p4 != 0 in section 161 that does not count.
  const Caso casi[] = {
      {158, 0, 0, 1, kmh(60), 7500},
      {162, 0, 158, 1, kmh(60), 7500},   // ahead is looked at before behind
      {163, 0, 159, 1, kmh(100), 7500},  // the nearer one wins
      {170, 0, 0, 1, kmh(60), 8500},     // 10 sections away; its own departure-signal object
      {171, 0, 0, 0, 0, 0},              // more than 10 sections away
      {158, 2, 0, 0, 0, 0},              // p3 != 0: nothing
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000, 8000);
    metti_oggetto(150, oggetto_segnale_linea);
    metti_oggetto(170, oggetto_segnale_partenza_linea, 3);
    metti_oggetto(161, oggetto_bivio, 0, 0, 0, 4, 1);
    if (k.bivio_a != 0) metti_oggetto(k.bivio_a, oggetto_bivio, 0, 0, k.p3_a, 0, 1);
    if (k.bivio_b != 0) metti_oggetto(k.bivio_b, oggetto_bivio, 0, 0, 0, 0, 2);
    stato_linea.treno_avanti_segmento = 160;
    EXPECT_EQ(mt_treno_avanti_bivio_finale(), 0);
    const auto& d = stato_linea.treno_avanti_limiti_deviate;
    ASSERT_EQ(usate(d), k.usate) << k.bivio_a << " " << k.bivio_b;
    if (k.usate == 1) {
      EXPECT_DOUBLE_EQ(d[0].velocita, k.v) << k.bivio_a << " " << k.bivio_b;
      EXPECT_EQ(d[0].posizione, k.posizione) << k.bivio_a << " " << k.bivio_b;
    }
  }
}

TEST_F(TrenoAvanti, ScanningTheEndSectionEndsTheScan) {
  treno_fermo(2000, 5000);
  auto& l = stato_linea;
  l.treno_avanti_segmento = 99;
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_segmento, 100);
  mt_treno_avanti();  // 5000 m: the end section
  EXPECT_EQ(l.treno_avanti_segmento, 104);
  frames(5);
  EXPECT_EQ(l.treno_avanti_segmento, 104);
}

// --- full lists ----------------------------------------------------------------------------------

TEST_F(TrenoAvanti, AFullListMakesTheScanRetryTheSameSection) {
  struct Caso {
    int lista;  // 0 orders, 1 diverging, 2 slowdowns
    uint8_t tipo;
    int16_t p1;
    uint8_t p5;
    int voci;  // entries it writes
  };
  const Caso casi[] = {
      {0, oggetto_ordini_treno_avanti, 60, 2, 1},
      {1, oggetto_bivio, 0, 1, 2},
      {2, oggetto_inizio_rallentamento, 30, 0, 1},
      {2, oggetto_fine_rallentamento, 0, 0, 1},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(2000, 9000);
    auto& l = stato_linea;
    lista_limiti_treno_avanti* liste[] = {&l.treno_avanti_limiti_ordini, &l.treno_avanti_limiti_deviate,
                                          &l.treno_avanti_limiti_rallentamenti};
    lista_limiti_treno_avanti& lista = *liste[k.lista];
    riempi(lista);
    metti_oggetto(100, k.tipo, k.p1, 0, 0, 0, k.p5);
    l.treno_avanti_segmento = 100;
    frames(6);  // the cleaning frees nothing ahead of the train
    EXPECT_EQ(l.treno_avanti_segmento, 100) << int{k.tipo};
    lista[5] = {};
    mt_treno_avanti();
    EXPECT_EQ(l.treno_avanti_segmento, k.voci == 1 ? 101 : 100) << int{k.tipo};
    if (k.voci == 2) {
      // The entry written in the failed pass is written again.
      lista[5] = lista[6] = {};
      mt_treno_avanti();
      EXPECT_EQ(l.treno_avanti_segmento, 101) << int{k.tipo};
    }
    EXPECT_EQ(usate(lista), 8);
  }
}

TEST_F(TrenoAvanti, DirectCallsAnswerOneForAFullList) {
  treno_fermo(2000, 9000);
  auto& l = stato_linea;
  riempi(l.treno_avanti_limiti_ordini);
  riempi(l.treno_avanti_limiti_deviate);
  riempi(l.treno_avanti_limiti_rallentamenti);
  stazione(1, 5300, 5000, 1, 2);
  metti_oggetto(100, oggetto_ordini_treno_avanti, 60, 0, 0, 0, 2);
  metti_oggetto(101, oggetto_ordini_treno_avanti, 0, 0, 2, 0, 0);
  metti_oggetto(102, oggetto_bivio);
  metti_oggetto(103, oggetto_inizio_rallentamento, 30);
  EXPECT_EQ(mt_treno_avanti_ordini(100, 0), 1);
  EXPECT_EQ(mt_treno_avanti_ordini(101, 0), 1);
  EXPECT_EQ(mt_treno_avanti_bivio(102, 0), 1);
  l.treno_avanti_segmento = 103;
  EXPECT_EQ(mt_treno_avanti_rallentamenti(), 1);
  l.treno_avanti_segmento = 100;
  EXPECT_EQ(mt_treno_avanti_bivio_finale(), 1);
  // A written order without a speed needs no entry.
  metti_oggetto(104, oggetto_ordini_treno_avanti, 0, 0, 0, 0, 2);
  EXPECT_EQ(mt_treno_avanti_ordini(104, 0), 0);
}

// --- cleaning ------------------------------------------------------------------------------------

TEST_F(TrenoAvanti, CleaningKeepsOnlyTheLastEntryFarBehindInEachListInTurn) {
  treno_fermo(3000, 9000);
  auto& l = stato_linea;
  l.treno_avanti_limiti_ordini[0] = {10, 1000};
  l.treno_avanti_limiti_ordini[1] = {20, 1500};
  l.treno_avanti_limiti_ordini[2] = {5, 900};
  l.treno_avanti_limiti_ordini[3] = {8, 2900};  // less than 200 m behind
  l.treno_avanti_limiti_ordini[4] = {9, 4000};  // ahead
  l.treno_avanti_limiti_deviate[0] = {10, 1000};
  l.treno_avanti_limiti_deviate[1] = {20, 1500};

  mt_treno_avanti_pulisci_liste();  // orders: 900 goes, 1000 stays until the maximum has grown
  EXPECT_EQ(l.treno_avanti_fase_pulizia, 1);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[2].posizione, 0);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].posizione, 1000);
  EXPECT_EQ(l.treno_avanti_massimo_pulito[0], 1500);
  mt_treno_avanti_pulisci_liste();  // diverging
  EXPECT_EQ(l.treno_avanti_fase_pulizia, 2);
  EXPECT_EQ(usate(l.treno_avanti_limiti_deviate), 2);
  mt_treno_avanti_pulisci_liste();  // slowdowns
  EXPECT_EQ(l.treno_avanti_fase_pulizia, 0);
  mt_treno_avanti_pulisci_liste();  // orders again
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].posizione, 0);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].velocita, 0);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[1].posizione, 1500);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[3].posizione, 2900);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[4].posizione, 4000);
  mt_treno_avanti_pulisci_liste();
  EXPECT_EQ(l.treno_avanti_limiti_deviate[0].posizione, 0);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[1].posizione, 1500);
}

TEST_F(TrenoAvanti, ANewTrainAheadKeepsItsStartSpeedWhatEverAnEarlierOneLeft) {
  // An earlier train ahead cleaned its lists far further along this line.
  stato_linea.treno_avanti_massimo_pulito = {15000, 15000, 15000};
  metti_oggetto(40, oggetto_partenza_treno_avanti, 150, 21, 30, 5, 0);  // k = 5, starts at once
  ASSERT_TRUE(fino_alla_creazione());
  stato_corsa.passo_tempo = 0.5;
  frames(200);  // 100 s, far beyond 200 m past its start entry
  const auto& l = stato_linea;
  ASSERT_GT(l.treno_avanti_posizione, 2300);
  EXPECT_EQ(l.treno_avanti_limiti_ordini[0].posizione, 1990);
  EXPECT_NEAR(l.treno_avanti_velocita, kmh(30), 0.5);
}

// --- the protecting point ------------------------------------------------------------------------

TEST_F(TrenoAvanti, ProtectingPointIsTheFirstHoldingPointBehindTheTail) {
  struct Oggetto {
    int32_t sezione;
    uint8_t tipo;
    int16_t p1, p4;
  };
  struct Caso {
    Oggetto oggetti[2];
    double treno;
    int32_t occupazione;
  };
  // Train ahead standing at 5000 m (tail 4900 m); station 3 ends at 4300 m.
  const Caso casi[] = {
      {{{0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 4900},                                               // its tail
      {{{90, oggetto_segnale_linea, 0, 6}, {0, 0, 0, 0}}, 0, 4500},                          // block digit 2
      {{{90, oggetto_segnale_linea, 0, 16}, {0, 0, 0, 0}}, 0, 4500},                         // p4 mod 10
      {{{90, oggetto_segnale_linea, 0, 3}, {0, 0, 0, 0}}, 0, 4900},                          // block digit 1
      {{{90, oggetto_segnale_linea, 0, 6}, {90, oggetto_evento_treno_avanti, 0, 0}}, 0, 4900},  // kind 103
      {{{92, oggetto_segnale_partenza_linea, 3, 0}, {0, 0, 0, 0}}, 0, 4300},                 // station's fine
      {{{92, oggetto_segnale_partenza_linea, 3, 0}, {80, oggetto_segnale_linea, 0, 6}}, 0, 4300},
      {{{92, oggetto_segnale_partenza_linea, 0, 0}, {0, 0, 0, 0}}, 0, 4900},    // no such station
      {{{92, oggetto_segnale_partenza_linea, 300, 0}, {0, 0, 0, 0}}, 0, 4900},  // no such station
      {{{70, oggetto_segnale_linea, 0, 6}, {0, 0, 0, 0}}, 4000, 4900},  // more than 250 m behind the train
      {{{90, oggetto_segnale_linea, 0, 6}, {0, 0, 0, 0}}, 4000, 4500},
  };
  for (const Caso& k : casi) {
    nuova_linea();
    treno_fermo(5000);
    stazione(3, 4300, 4000);
    for (const Oggetto& o : k.oggetti)
      if (o.tipo != 0) metti_oggetto(o.sezione, o.tipo, o.p1, 0, 0, o.p4);
    halvico_test::treno_a(k.treno);
    for (int i = 0; i < 300; ++i) {
      mt_treno_avanti();
      ASSERT_LT(stato_linea.treno_avanti_occupazione, 5000);
      ASSERT_GT(stato_linea.treno_avanti_occupazione, 0);
    }
    EXPECT_EQ(stato_linea.treno_avanti_occupazione, k.occupazione)
        << k.oggetti[0].sezione << " " << int{k.oggetti[0].tipo} << " " << k.treno;
    EXPECT_EQ(stato_linea.treno_avanti_riferimento, 100);
  }
}

TEST_F(TrenoAvanti, TheSweepWalksBackFiftyMetresAFrameFromTheTail) {
  treno_fermo(5000);
  metti_oggetto(90, oggetto_segnale_linea, 0, 0, 0, 6);
  auto& l = stato_linea;
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_occupazione, 4900);
  EXPECT_EQ(l.treno_avanti_cursore, 4800);
  frames(6);
  EXPECT_EQ(l.treno_avanti_occupazione, 4900);
  mt_treno_avanti();  // cursor 4450: section Int(4530 / 50) = 90
  EXPECT_EQ(l.treno_avanti_occupazione, 4500);
  EXPECT_EQ(l.treno_avanti_cursore, 4900);
}

TEST_F(TrenoAvanti, ANewTrainAheadIsProtectedBehindItsTailWhatEverAnEarlierOneLeft) {
  // The sweep of an earlier train ahead stopped far along the line, beyond a block signal.
  stato_linea.treno_avanti_cursore = 15000;
  metti_oggetto(200, oggetto_segnale_linea, 0, 0, 0, 6);
  metti_oggetto(100, oggetto_partenza_treno_avanti, 150, 2, 60);
  ASSERT_TRUE(fino_alla_creazione());
  for (int i = 0; i < 400; ++i) {
    mt_treno_avanti();
    ASSERT_EQ(stato_linea.treno_avanti_occupazione, 4900);
  }
}

TEST_F(TrenoAvanti, NothingIsReadOutsideTheLineNearItsEnds) {
  auto& l = stato_linea;
  // Near the start the searches for a signal behind go below section 0.
  treno_fermo(150, 3000);
  stazione(1, 400, 300);
  metti_oggetto(5, oggetto_bivio, 0, 0, 0, 0, 0);
  metti_oggetto(6, oggetto_ordini_treno_avanti, 20, 20, 2, 0, 0);
  EXPECT_EQ(mt_treno_avanti_bivio(5, 0), 0);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[0].posizione, 50.0 * (5 - 21) - 50);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[1].posizione, 250 + 200);
  EXPECT_EQ(mt_treno_avanti_ordini(6, 0), 0);
  EXPECT_EQ(l.treno_avanti_limiti_deviate[2].posizione, 50.0 * (6 - 51));
  EXPECT_EQ(l.treno_avanti_limiti_deviate[3].posizione, 400 + 172 + 200);
  EXPECT_EQ(l.treno_avanti_fermata, 0);  // less than 500 m from its origin
  // ... and so does the sweep.
  frames(5);
  EXPECT_EQ(l.treno_avanti_occupazione, 50);

  // Near the end: the scan stops below the last section.
  nuova_linea();
  treno_fermo(19000, 26995);
  metti_oggetto(536, oggetto_bivio, 0, 0, 0, 0, 2);
  l.treno_avanti_segmento = 530;
  frames(30);
  EXPECT_EQ(l.treno_avanti_segmento, 540);
  // The end section's junction search looks beyond the last section.
  l.treno_avanti_limiti_deviate = {};
  l.treno_avanti_fine = 26900;
  l.treno_avanti_segmento = 539;
  mt_treno_avanti();
  EXPECT_EQ(l.treno_avanti_segmento, 543);
  EXPECT_DOUBLE_EQ(l.treno_avanti_limiti_deviate[0].velocita, kmh(100));
  EXPECT_EQ(l.treno_avanti_limiti_deviate[0].posizione, 50.0 * (536 - 21));
  // A train ahead standing beyond the last section is swept without reading past the line.
  treno_fermo(27500, 28000);
  halvico_test::treno_a(26000);
  frames(40);
  EXPECT_EQ(l.treno_avanti_occupazione, 27400);
}

}  // namespace
