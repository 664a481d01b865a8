// The small shared routines: minimum and maximum, ramps, time-of-day difference, random dwell
// between bounds and substring count.
#include "base/funzioni_comuni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>


namespace {

TEST(FunzioniComuniTest, DifferenzaOrari) {
  struct Caso {
    int32_t a, b, atteso;
  };
  const Caso casi[] = {
      {100, 86300, 200},  // shortly after midnight is later than shortly before it
      {86300, 100, 0},   {50000, 10000, 40000},
      {60000, 10000, 0},  // more than 43,000 s apart: b counts as the later one, next day
      {43000, 0, 43000},  // exactly 43,000 apart: no shift
      {3600, 3600, 0},   {86400 + 200, 100, 100},  // times above a day are taken modulo 86,400
      {10000, 50000, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.a) + " - " + std::to_string(c.b));
    EXPECT_EQ(differenza_orari(c.a, c.b), c.atteso);
  }
}

TEST(FunzioniComuniTest, Rampe) {
  struct Caso {
    double x, salita, discesa;
  };
  const Caso casi[] = {{5, 0, 1},      {10, 0, 1}, {12.5, 0.25, 0.75},
                       {15, 0.5, 0.5}, {20, 1, 0}, {25, 1, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.x);
    EXPECT_DOUBLE_EQ(rampa(10, 20, c.x), c.salita);
    EXPECT_DOUBLE_EQ(rampa_inversa(10, 20, c.x), c.discesa);
  }
}

TEST(FunzioniComuniTest, MinimoEMassimoScelgonoLArgomentoGiusto) {
  EXPECT_EQ(valore_minimo(3, 7), 3);
  EXPECT_EQ(valore_minimo(7, 3), 3);
  EXPECT_EQ(valore_massimo(3, 7), 7);
  EXPECT_DOUBLE_EQ(valore_massimo(2, 2.5), 2.5);
  // Equal values: the minimum gives a, the maximum gives b (seen through the sign of zero).
  EXPECT_FALSE(std::signbit(valore_minimo(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(valore_massimo(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(valore_minimo(-0.0, 0.0)));
  EXPECT_FALSE(std::signbit(valore_massimo(-0.0, 0.0)));
  // Mixed types give the common type.
  static_assert(std::is_same_v<decltype(valore_minimo(2, 2.0)), double>);
  EXPECT_EQ(valore_minimo(int32_t{5}, int32_t{-5}), -5);
}

TEST(FunzioniComuniTest, ContaOccorrenze) {
  struct Caso {
    const char* testo;
    const char* cercato;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"aaa", "aa", 2},  // overlapping matches count
      {"ALn 642 + aln 642", "ALN", 2},
      {"E.\xC0\xE0", "\xE0", 2},  // accented letters without regard to case
      {"abc", "d", 0},
      {"", "a", 0},
      {"abc", "", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(conta_occorrenze(c.testo, c.cercato), c.atteso);
  }
}

TEST(FunzioniComuniTest, SostaCasualeTraILimitiConIlMinimo) {
  struct Caso {
    double inferiore, superiore;
    int opzione;
    double r, atteso;
  };
  const Caso casi[] = {
      {0, 0, 0, 0.7, 2},  // bytes 0, 0: exactly the minimum
      {0, 0, 1, 0.7, 1},      {10, 25, 0, 0, 10},
      {10, 25, 0, 0.5, 17.5}, {10, 25, 1, 0.999, 10 + 0.999 * 15},
  };
  for (const Caso& c : casi)
    EXPECT_DOUBLE_EQ(tempo_sosta_casuale(c.inferiore, c.superiore, c.opzione, c.r), c.atteso);
}

}  // namespace
