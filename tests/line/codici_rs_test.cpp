// The cab-signal codes: the class of the stretch at the train, the ends of equipped stretches and
// the step to the next less restrictive code.
#include "line/codici_rs.h"

#include <gtest/gtest.h>

#include "line/ingressi_mondo.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "shell/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;

class CodiciRs : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    azzera_vicini();
    stato_corsa.posizione_treno = 0;
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    azzera_vicini();
    stato_corsa.posizione_treno = 0;
  }
  static void tratto(int i, int32_t inizio, int32_t fine, uint8_t tipo) {
    stato_linea.scenario.tratti_rs[static_cast<size_t>(i)] = {inizio, fine, tipo};
  }
};

TEST_F(CodiciRs, TheClassComesFromTheFirstStretchHoldingTheTrainWithItsEndsShiftedAtSignals) {
  tratto(0, 1000, 2000, 4);
  tratto(1, 2000, 5000, 1);
  struct Caso {
    double posizione;
    int oggetto;  // 0 none, 1 line signal 20 m ahead, 10 departure-signal object in the section
    int32_t classe;
  };
  const Caso casi[] = {
      {999.9, 0, 0},  {1000, 0, 4},   {1999.9, 0, 4}, {2000, 0, 1},  {4999, 0, 1}, {5000, 0, 0},
      // A line signal: from start - 30 to end - 30, both excluded, so a shared end belongs to
      // neither row.
      {970, 1, 0},    {971, 1, 4},    {1969, 1, 4},   {1970, 1, 0},  {1971, 1, 1},
      // A departure-signal object: from start + 10 to end + 10, both excluded.
      {1010, 10, 0},  {1011, 10, 4},  {2009, 10, 4},  {2010, 10, 0}, {2011, 10, 1},
  };
  for (const Caso& k : casi) {
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    const auto pi = static_cast<int32_t>(k.posizione);
    if (k.oggetto == 1) metti_oggetto((pi + 20 + 25) / 50, oggetto_segnale_linea);
    if (k.oggetto == 10) metti_oggetto((pi + 25) / 50, oggetto_segnale_partenza_linea);
    stato_corsa.posizione_treno = k.posizione;
    EXPECT_EQ(classe_rs_posizione(), k.classe) << k.posizione << " object " << k.oggetto;
  }
}

TEST_F(CodiciRs, WithNoStretchesTheClassIsZero) {
  stato_corsa.posizione_treno = 500;
  EXPECT_EQ(classe_rs_posizione(), 0);
}

TEST_F(CodiciRs, AnEndOfStretchIsTwoWhenTheNextRowStartsThere) {
  tratto(0, 1000, 2000, 1);
  tratto(1, 2000, 3000, 4);
  tratto(2, 5000, 6000, 1);
  tratto(29, 7000, 8000, 1);
  EXPECT_EQ(test_fine_tratta_rs(2000), 2);
  EXPECT_EQ(test_fine_tratta_rs(3000), 1);
  EXPECT_EQ(test_fine_tratta_rs(8000), 1) << "the last row has no next row";
  EXPECT_EQ(test_fine_tratta_rs(2500), 0);
}

TEST_F(CodiciRs, EachCodeStepsToTheNextLessRestrictiveOne) {
  const std::pair<int32_t, int32_t> casi[] = {{0, 120},   {75, 180},  {120, 180}, {180, 270},
                                              {270, 280}, {280, 290}, {290, 290}, {-2, -2}};
  for (auto [da, a] : casi) {
    int32_t c = da;
    codifica_rs_successiva(c);
    EXPECT_EQ(c, a) << da;
  }
}

}  // namespace
