// The section of a position, the bounds of the line's arrays and the object lookup in a section.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "line/linea.h"
#include "line/stato_linea.h"

namespace {

// Checks the arithmetic that maps metres to 50 m sections, the array limits derived from the route
// length, and the search for an object kind within one section. All tests work on the global
// stato_linea, so the fixture resets it before and after each one. The route length must be set
// before dimensiona_linea builds the arrays, and the lookups then read the sections it made. The
// last test needs no line and checks the table of object kinds.
class Linea : public ::testing::Test {
 protected:
  void SetUp() override { stato_linea.reset(); }
  void TearDown() override { stato_linea.reset(); }
};

TEST_F(Linea, SectionOfAPositionRoundsHalvesToEven) {
  const struct {
    double posizione;
    int32_t sezione;
  } casi[] = {{0, 0}, {24.9, 0}, {25, 0}, {25.1, 1}, {75, 2}, {125, 2}, {175, 4}, {74.99, 1}, {-25, 0},
              {-26, -1}, {1e300, std::numeric_limits<int32_t>::max()}};
  for (const auto& c : casi) EXPECT_EQ(sezione_posizione(c.posizione), c.sezione) << c.posizione;
}

// The point limit is the length plus 7000, and the section limit is that sum divided by 50,
// rounded half to even.
TEST_F(Linea, BoundsFollowTheRouteLength) {
  int32_t punti = -1, blocchi = -1;
  ASSERT_TRUE(limiti_linea(0, punti, blocchi));
  EXPECT_EQ(punti, 7000);
  EXPECT_EQ(blocchi, 140);
  ASSERT_TRUE(limiti_linea(1999999, punti, blocchi));
  EXPECT_EQ(punti, 2006999);
  EXPECT_EQ(blocchi, 40140);  // 40139.98
  ASSERT_TRUE(limiti_linea(25, punti, blocchi));
  EXPECT_EQ(blocchi, 140);  // 140.5 rounds to the even 140
  ASSERT_TRUE(limiti_linea(75, punti, blocchi));
  EXPECT_EQ(blocchi, 142);  // 141.5 rounds to the even 142
}

// Lengths from 0 to 1999999 pass. A refusal must leave both outputs as they were, hence the
// distinct start values 11 and 12, and must allocate no sections.
TEST_F(Linea, ImpossibleRouteLengthsAreRefused) {
  for (int32_t lunghezza : {-1, -7000, -7001, std::numeric_limits<int32_t>::min(), 2000000,
                            std::numeric_limits<int32_t>::max()}) {
    int32_t punti = 11, blocchi = 12;
    EXPECT_FALSE(limiti_linea(lunghezza, punti, blocchi)) << lunghezza;
    EXPECT_EQ(punti, 11);
    EXPECT_EQ(blocchi, 12);
    stato_linea.scenario.lunghezza_linea = lunghezza;
    EXPECT_FALSE(dimensiona_linea()) << lunghezza;
    EXPECT_TRUE(stato_linea.tratte.empty());
  }
}

TEST_F(Linea, SizingMakesZeroedArrays) {
  stato_linea.scenario.lunghezza_linea = 100;
  // Stale content goes in first: an array that was merely enlarged would keep galleria at 1 in
  // section 0.
  stato_linea.tratte.assign(3, record_tratta{});
  stato_linea.tratte[0].galleria = 1;
  ASSERT_TRUE(dimensiona_linea());
  EXPECT_EQ(stato_linea.limite_punti_linea, 7100);
  EXPECT_EQ(stato_linea.limite_blocchi_linea, 142);
  // The limits are the highest valid indices, so each array has one element more.
  EXPECT_EQ(stato_linea.punti_linea.size(), 7101u);
  EXPECT_EQ(stato_linea.tratte.size(), 143u);
  EXPECT_EQ(stato_linea.tratte[0].galleria, 0);
}

// Even a route of length 0 has sections 0 to 140. Kind 45 is placed twice in section 2 to test
// precedence, and kind 1 sits in the first and last sections to test the ends.
class TrovaOggetto : public Linea {
 protected:
  void SetUp() override {
    Linea::SetUp();
    stato_linea.scenario.lunghezza_linea = 0;
    ASSERT_TRUE(dimensiona_linea());  // sections 0..140
    stato_linea.tratte[2].oggetti[4].tipo = 45;
    stato_linea.tratte[2].oggetti[9].tipo = 45;
    stato_linea.tratte[2].oggetti[14].tipo = 130;
    stato_linea.tratte[0].oggetti[0].tipo = 1;
    stato_linea.tratte[140].oggetti[3].tipo = 1;
  }
};

TEST_F(TrovaOggetto, ReportsTheLowestSlotOfTheKind) {
  int slot = -1;
  EXPECT_TRUE(trova_oggetto_sezione(2, 45, slot));
  EXPECT_EQ(slot, 4);
  EXPECT_TRUE(trova_oggetto_sezione(2, 130, slot));
  EXPECT_EQ(slot, 14);
}

TEST_F(TrovaOggetto, RoundsTheSectionHalvesToEven) {
  int slot = -1;
  EXPECT_TRUE(trova_oggetto_sezione(2.5, 45, slot));  // 2.5 -> 2
  EXPECT_EQ(slot, 4);
  EXPECT_TRUE(trova_oggetto_sezione(1.5, 45, slot));  // 1.5 -> 2
  // Cleared because the earlier hits left 4 here, which would hide whether the failed search wrote
  // to it.
  slot = -1;
  EXPECT_FALSE(trova_oggetto_sezione(3.5, 45, slot));  // 3.5 -> 4
  EXPECT_EQ(slot, -1);
}

TEST_F(TrovaOggetto, AbsentKindLeavesTheSlotUnchanged) {
  int slot = 7;
  EXPECT_FALSE(trova_oggetto_sezione(2, 44, slot));
  EXPECT_EQ(slot, 7);
}

TEST_F(TrovaOggetto, FindsAtBothEndsOfTheLine) {
  int slot = -1;
  EXPECT_TRUE(trova_oggetto_sezione(0, 1, slot));
  EXPECT_EQ(slot, 0);
  EXPECT_TRUE(trova_oggetto_sezione(140, 1, slot));
  EXPECT_EQ(slot, 3);
}

// Kind 0 matches any empty slot and kind 1 stands in both end sections, so clamping an outside
// section to the nearest end would wrongly report a hit. -0.51 rounds to -1 and 140.51 to 141,
// both just outside.
TEST_F(TrovaOggetto, SectionsOutsideTheLineHoldNothing) {
  // Callers search behind the start and past the end; any kind there, even the empty kind 0, is
  // not found and nothing outside the table is read.
  for (double sezione : {-1.0, -0.51, 140.51, 141.0, -1e12, 1e12, std::nan(""),
                         std::numeric_limits<double>::infinity()}) {
    for (int tipo : {0, 1}) {
      int slot = 99;
      EXPECT_FALSE(trova_oggetto_sezione(sezione, tipo, slot)) << sezione;
      EXPECT_EQ(slot, 99);
    }
  }
  int slot = 99;
  EXPECT_TRUE(trova_oggetto_sezione(-0.5, 1, slot));  // -0.5 rounds to 0
}

// After the reset there are no sections at all, so even section 0 is out of range.
TEST_F(TrovaOggetto, AnEmptyLineHoldsNothing) {
  stato_linea.reset();
  int slot = 5;
  EXPECT_FALSE(trova_oggetto_sezione(0, 0, slot));
  EXPECT_EQ(slot, 5);
}

TEST_F(Linea, ClearingEmptiesRecordAndSections) {
  stato_linea.scenario.nome_linea = std::string("linea");
  stato_linea.scenario.stato_iniziale.parametri[3] = 1;
  stato_linea.tratte.assign(2, record_tratta{});
  stato_linea.tratte[1].oggetti[5] = {3, 1, 2, 3, 4, 5};
  stato_linea.tratte[1].bit_linea = 102;
  cancella_dati_scenario();
  cancella_oggetti_linea();
  EXPECT_EQ(stato_linea.scenario.nome_linea, "");
  EXPECT_EQ(stato_linea.scenario.stato_iniziale.parametri[3], 0);
  // Clearing zeroes the sections in place and keeps their number, so the line needs no new sizing.
  EXPECT_EQ(stato_linea.tratte.size(), 2u);
  EXPECT_EQ(stato_linea.tratte[1].oggetti[5].tipo, 0);
  EXPECT_EQ(stato_linea.tratte[1].oggetti[5].p5, 0);
  EXPECT_EQ(stato_linea.tratte[1].bit_linea, 0);
}

}  // namespace

#include "line/tipi_oggetto.h"

namespace {

// Looking up each entry by name and by code must lead back to the same entry, so a duplicate name
// with another code, or the reverse, would fail. Code 0 is reserved for an unknown name, and an
// unassigned code such as 7 yields an empty name.
TEST(TipiOggetto, NamesAndCodesMatchBothWays) {
  int voci = 0;
  for (const auto& v : tabella_tipi_oggetto()) {
    EXPECT_NE(v.codice, 0);
    EXPECT_EQ(codice_tipo_oggetto(v.nome), v.codice) << v.nome;
    EXPECT_EQ(nome_tipo_oggetto(v.codice), v.nome);
    ++voci;
  }
  EXPECT_EQ(voci, 60);
  EXPECT_EQ(codice_tipo_oggetto("segnale_linea"), 1);
  EXPECT_EQ(codice_tipo_oggetto("colore_montagna"), 90);
  EXPECT_EQ(codice_tipo_oggetto("tipo_palo"), 130);
  EXPECT_EQ(codice_tipo_oggetto("sconosciuto"), 0);
  EXPECT_EQ(codice_tipo_oggetto(""), 0);
  EXPECT_EQ(nome_tipo_oggetto(7), "");
  EXPECT_EQ(nome_tipo_oggetto(0), "");
}

}  // namespace
