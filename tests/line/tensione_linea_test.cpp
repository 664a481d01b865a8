// The line supply: fixed and drifting voltage, ripple, dips, neutral sections, supply trips and
// random interruptions, arcs.
#include "line/tensione_linea.h"

#include <gtest/gtest.h>

#include <random>

#include <cmath>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;

// Holds the values that calcola_tensione_linea hands back through references, so they carry over
// from one frame to the next within a test. Line and run state are global, and SetUp builds the
// line, the time step and the random source anew for each test.
class TensioneLinea : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(10000);
    stato_corsa.passo_tempo = 0.02;
    // A fixed sequence of chance, so that every run draws the same dips, ripple and interruptions.
    platform::set_random_source([generatore = std::mt19937(20261214)]() mutable {
      // The generator lives inside the callable, hence the mutable lambda. A test that installs
      // its own source affects only itself, since the next SetUp replaces it.
      return std::uniform_real_distribution<double>(0.0, 1.0)(generatore);
    });
  }
  // Gives every section the same two bytes, so the train's position does not matter. The voltage
  // byte counts 25 V steps (136 is 3400 V, 72 is 1800 V); the drifting tests pass 0, as their
  // voltage comes from the class in the bit byte.
  static void sezioni(uint8_t tensione, uint8_t bit) {
    for (auto& t : stato_linea.tratte) {
      t.tensione_linea = tensione;
      t.bit_linea = bit;
    }
  }
  double classe = 0;
  int32_t da_tensione = 0, modo = 0;
  // Runs one frame with first argument 1. The tests first call the function with 0, which puts the
  // section's voltage in place at once, without drifting towards it.
  void fotogramma() { calcola_tensione_linea(1, classe, da_tensione, modo); }
};

// The byte 102 is 0x66: 0x40 gives supply mode 1, 0x20 switches the ripple on, and 0x06 shifted
// right by one gives class 3. The ripple touches only the pantograph voltage, so the section
// voltage must stay at exactly 3400.
TEST_F(TensioneLinea, AFixedSectionGivesItsVoltageWithRippleOfAtMost55VoltsAndItsSupplyMode) {
  sezioni(136, 102);
  stato_corsa.posizione_treno = 3000;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  EXPECT_EQ(stato_linea.tensione_alimentazione_tratta, 3400);
  for (int i = 0; i < 5000; ++i) {
    fotogramma();
    EXPECT_EQ(stato_linea.tensione_alimentazione_tratta, 3400);
    EXPECT_LE(std::fabs(stato_linea.tensione_pantografo - 3400), 55.0);
  }
  EXPECT_EQ(modo, 1);
  EXPECT_EQ(classe, 3);
  EXPECT_EQ(da_tensione, 0);
  EXPECT_EQ(stato_linea.ondulazione_attiva, 1);
}

// With bit 0 clear the section is fixed: bits 1 to 3 hold the class (0x0E gives 7), bit 4
// da_tensione, bit 5 the ripple, and bits 6 and 7 the mode (0xC0 gives 3). With bit 0 set, bits 1
// to 3 hold the drift kind and bits 4 and 5 the voltage class.
TEST_F(TensioneLinea, TheBitsOfTheSectionByteGiveImpedanceRippleAndMode) {
  struct Caso {
    uint8_t bit;
    double classe;
    int32_t da_tensione, ondulazione, modo;
  };
  const Caso casi[] = {{0x00, 0, 0, 0, 0}, {0x0E, 7, 0, 0, 0}, {0x10, 0, 1, 0, 0}, {0x20, 0, 0, 1, 0},
                       {0x40, 0, 0, 0, 1}, {0x80, 0, 0, 0, 2}, {0xC0, 0, 0, 0, 3}};
  for (const Caso& k : casi) {
    sezioni(120, k.bit);
    stato_corsa.posizione_treno = 1000;
    calcola_tensione_linea(0, classe, da_tensione, modo);
    fotogramma();
    EXPECT_EQ(classe, k.classe) << int(k.bit);
    EXPECT_EQ(da_tensione, k.da_tensione) << int(k.bit);
    EXPECT_EQ(stato_linea.ondulazione_attiva, k.ondulazione) << int(k.bit);
    EXPECT_EQ(modo, k.modo) << int(k.bit);
  }
}

TEST_F(TensioneLinea, ASupplyBelow1801VoltsHasNoSupplyModeAndNeverTrips) {
  sezioni(72, 0x80);  // 1800 V, supply mode 2
  stato_corsa.posizione_treno = 1000;
  stato_corsa.penalita_linea = 0;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  fotogramma();
  EXPECT_EQ(modo, 0);
  double interruzione = 0;
  // 1700 V would trip in mode 2, so only the mode forced to 0 holds the trip back.
  stato_linea.tensione_pantografo = 1700;
  interruzione_tensione_linea(modo, interruzione);
  EXPECT_EQ(interruzione, 0);
  EXPECT_EQ(stato_corsa.penalita_linea, 0);
}

// Mode 2 trips at 1750 but not at 1800, while mode 1 needs a deeper sag and trips at 1649 but not
// at 1750. Voltages of 1000 and 0 do not trip even in mode 2, so a dead line is not taken for a
// sag.
TEST_F(TensioneLinea, ASaggingSupplyTripsByModeWith100PointsAnd12Seconds) {
  struct Caso {
    int32_t modo;
    double tensione;
    bool scatta;
  };
  const Caso casi[] = {{2, 1750, true}, {2, 1800, false}, {1, 1750, false}, {1, 1649, true},
                       {3, 1649, true}, {0, 1100, false}, {2, 1000, false}, {2, 0, false}};
  platform::set_random_source([] { return 0.5; });
  for (const Caso& k : casi) {
    stato_corsa.penalita_linea = 0;
    // A wait of 50 s keeps the random interruption from falling into the single call and being
    // mistaken for a trip.
    stato_linea.attesa_interruzione_casuale = 50;
    stato_linea.tensione_pantografo = k.tensione;
    double interruzione = 0;
    interruzione_tensione_linea(k.modo, interruzione);
    EXPECT_EQ(interruzione, k.scatta ? 12 : 0) << k.modo << " " << k.tensione;
    EXPECT_EQ(stato_corsa.penalita_linea, k.scatta ? 100 : 0) << k.modo << " " << k.tensione;
  }
}

TEST_F(TensioneLinea, ASecondSagAfterTheInterruptionTripsAgain) {
  stato_corsa.penalita_linea = 0;
  double interruzione = 0;
  stato_linea.tensione_pantografo = 1750;
  interruzione_tensione_linea(2, interruzione);
  // The vehicle shows no voltage while the interruption lasts.
  stato_linea.tensione_pantografo = 0;
  // The test counts the 12 s down itself, about 600 calls of 0.02 s. The penalty must stay at 100
  // through all of them, so one sag is charged once.
  for (; interruzione > 0; interruzione -= 0.02) interruzione_tensione_linea(2, interruzione);
  EXPECT_EQ(stato_corsa.penalita_linea, 100);
  stato_linea.tensione_pantografo = 1750;
  interruzione = 0;
  interruzione_tensione_linea(2, interruzione);
  EXPECT_EQ(stato_corsa.penalita_linea, 200);
  EXPECT_EQ(interruzione, 12);
}

TEST_F(TensioneLinea, WeakLinesInterruptAtRandom) {
  platform::set_random_source([] { return 0.5; });
  stato_linea.tensione_pantografo = 3000;
  stato_linea.attesa_interruzione_casuale = 0.01;
  double interruzione = 0;
  interruzione_tensione_linea(3, interruzione);
  EXPECT_EQ(interruzione, 0);
  EXPECT_NEAR(stato_linea.attesa_interruzione_casuale, -0.01, 1e-12);
  interruzione_tensione_linea(3, interruzione);
  EXPECT_EQ(interruzione, 0.5 * 50 + 12);
  EXPECT_NEAR(stato_linea.attesa_interruzione_casuale, 0.5 * 200 + 200 - 0.02, 1e-9);
}

// Drift depends on the train moving, the ripple does not. The section voltage must therefore hold
// at 3000 while the pantograph voltage spreads by more than 5 V.
TEST_F(TensioneLinea, AStandingTrainOnADriftingSectionKeepsItsVoltageWhileTheRippleMoves) {
  sezioni(0, 0x01 | (3 << 1) | (2 << 4));  // drifting, kind 3, class 2 (3000 V)
  stato_corsa.posizione_treno = 1000;
  stato_corsa.velocita_treno = 0;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  EXPECT_EQ(stato_linea.tensione_alimentazione_tratta, 3000);
  double minimo = 1e9, massimo = -1e9;
  for (int i = 0; i < 3000; ++i) {
    fotogramma();
    EXPECT_EQ(stato_linea.tensione_alimentazione_tratta, 3000);
    minimo = std::fmin(minimo, stato_linea.tensione_pantografo);
    massimo = std::fmax(massimo, stato_linea.tensione_pantografo);
  }
  EXPECT_GT(massimo - minimo, 5.0);
  EXPECT_EQ(da_tensione, 1);
}

// Kind 3 spreads targets 600 V either side of the class voltage. Around 2650 V that would be 2050
// to 3250, so the lower bound of 2500 shows that low targets are raised.
TEST_F(TensioneLinea, DriftTargetsOfClassThreeKindThreeStayBetween2500And3250Volts) {
  sezioni(0, 0x01 | (3 << 1) | (3 << 4));
  stato_corsa.posizione_treno = 1000;
  stato_corsa.velocita_treno = 40;
  stato_corsa.passo_tempo = 0.5;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  for (int i = 0; i < 20000; ++i) {
    fotogramma();
    ASSERT_GE(stato_linea.tensione_obiettivo, 2500);
    ASSERT_LE(stato_linea.tensione_obiettivo, 3250);
  }
}

TEST_F(TensioneLinea, ADipNeverTakesTheSupplyBelow2300Volts) {
  sezioni(0, 0x01 | (7 << 1) | (3 << 4));  // kind 7, class 3 (2650 V)
  stato_corsa.posizione_treno = 1000;
  stato_corsa.velocita_treno = 30;
  stato_corsa.passo_tempo = 1;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  int cali = 0;
  for (int i = 0; i < 20000; ++i) {
    const bool prima = stato_linea.tensione_prima_del_calo != 0;
    fotogramma();
    // Counts the starts of dips, as tensione_prima_del_calo is non-zero while one lasts. Without
    // the count, the floor of 2300 V could pass with no dip ever drawn.
    if (!prima && stato_linea.tensione_prima_del_calo != 0) ++cali;
    ASSERT_GE(stato_linea.tensione_alimentazione_tratta, 2300 - 1e-9);
  }
  EXPECT_GT(cali, 10);
}

// The dead zone is given as offsets into section 100, which begins at 5000 m: 10 and 40 make 5010
// up to but not including 5040. With the same object in sections 99 and 101, the gaps between the
// zones count as neutral too.
TEST_F(TensioneLinea, ANeutralSectionCoversItsDeadZoneAndJoinsItsNeighbours) {
  metti_oggetto(100, oggetto_tratto_neutro, 10, 40, 0, 1);
  struct Caso {
    double x;
    int32_t atteso;
  };
  for (const Caso& k : {Caso{5009.9, 0}, Caso{5010, 1}, Caso{5039.9, 1}, Caso{5040, 0}})
    EXPECT_EQ(test_tratto_neutro(k.x), k.atteso) << k.x;
  metti_oggetto(99, oggetto_tratto_neutro, 10, 40, 0, 1);
  metti_oggetto(101, oggetto_tratto_neutro, 10, 40, 0, 1);
  for (double x = 5000; x <= 5050; x += 0.5) EXPECT_EQ(test_tratto_neutro(x), 1) << x;
}

// The digits of the last parameter choose the track: units for the plain line, hundreds for a
// station's first track. Kind 2 ignores the offsets 10 and 20, covers 2000 up to 2050, and comes
// back as 3. A station of type 20 does not switch to the hundreds digit.
TEST_F(TensioneLinea, AWholeSectionKindAndTheTrackDigits) {
  metti_oggetto(40, oggetto_tratto_neutro, 10, 20, 2, 100);  // units digit 0: not on the plain line
  EXPECT_EQ(test_tratto_neutro(2025), 0);
  // On the first track of a station the hundreds digit applies.
  auto& st = stato_linea.scenario.stazioni[1];
  st.tipo = 1;
  st.inizio = 1500;
  st.fine = 2500;
  st.primo_binario = 1;
  stato_corsa.stazione_corrente = 1;
  EXPECT_EQ(test_tratto_neutro(2000), 3);
  EXPECT_EQ(test_tratto_neutro(2049.9), 3);
  EXPECT_EQ(test_tratto_neutro(1999.9), 0);  // section 39
  st.primo_binario = 0;
  EXPECT_EQ(test_tratto_neutro(2025), 0);
  st.primo_binario = 1;
  st.tipo = 20;
  EXPECT_EQ(test_tratto_neutro(2025), 0);
  stato_corsa.stazione_corrente = 0;
}

TEST_F(TensioneLinea, NeutralSectionsAtEitherEndOfTheLineStayInsideTheSections) {
  const int32_t ultima = static_cast<int32_t>(stato_linea.tratte.size()) - 1;
  metti_oggetto(0, oggetto_tratto_neutro, 0, 50, 0, 1);
  metti_oggetto(ultima, oggetto_tratto_neutro, 0, 50, 0, 1);
  EXPECT_EQ(test_tratto_neutro(0), 1);
  EXPECT_EQ(test_tratto_neutro(ultima * 50.0 + 10), 1);
  // NaN and huge values cannot be converted to a section number, as that conversion is undefined
  // in C++, so they have to be caught beforehand.
  for (double x : {-1000.0, -25.0, ultima * 50.0 + 200, 1e12, -1e12, std::nan("")}) EXPECT_EQ(test_tratto_neutro(x), 0) << x;
  // A train beyond either end reads the end sections' supply.
  stato_linea.tratte[0].tensione_linea = 120;
  stato_corsa.posizione_treno = -500;
  calcola_tensione_linea(0, classe, da_tensione, modo);
  EXPECT_EQ(stato_linea.tensione_alimentazione_tratta, 3000);
}

// The current counts by its size: 32 to the power 0.2 is 2, less 0.3 gives 1.7, also for -32. At
// zero current the same formula would go negative, so 0 is expected. Classes outside 1 to 4 use
// the factor 0.4 for the duration.
TEST_F(TensioneLinea, ArcValuesFollowTheClassAndTheCurrent) {
  platform::set_random_source([] { return 0.5; });
  EXPECT_NEAR(arco_intensita_casuale(4, 1000), 0.5 * 2 * 0.05 * (std::pow(1000.0, 0.2) - 0.3), 1e-12);
  EXPECT_EQ(arco_intensita_casuale(4, 0), 0);
  EXPECT_NEAR(arco_intensita_casuale(1, -32), 0.5 * 0.05 * 1.7, 1e-12);
  struct Caso {
    double classe, f;
  };
  for (const Caso k : {Caso{1, 1.5}, Caso{2, 1.1}, Caso{3, 0.8}, Caso{4, 0.6}, Caso{5, 0.4}, Caso{0, 0.4}})
    EXPECT_NEAR(arco_durata_casuale(k.classe, 2), 0.5 * k.f + 0.2, 1e-12) << k.classe;
}

// The step must use the size of the speed. With its sign, a train at -20 would push the voltage
// down, away from the 3480 V target, and fail the check after one frame.
TEST_F(TensioneLinea, AReversingTrainDriftsTowardsTheTargetAsAForwardOneDoes) {
  sezioni(0, 0x01 | (3 << 1) | (2 << 4));  // drifting, kind 3, class 2 (3000 V)
  stato_corsa.posizione_treno = 1000;
  stato_corsa.passo_tempo = 0.1;
  platform::set_random_source([] { return 0.9; });  // target 3000 - 600 + 0.9 x 1200 = 3480 V
  calcola_tensione_linea(0, classe, da_tensione, modo);
  for (const double v : {20.0, -20.0}) {
    stato_linea.tensione_alimentazione_tratta = 3000;
    stato_linea.tipo_deriva_precedente = 0;  // a new target on the next frame
    stato_corsa.velocita_treno = v;
    fotogramma();
    EXPECT_EQ(stato_linea.tensione_obiettivo, 3480) << v;
    const double dopo_uno = stato_linea.tensione_alimentazione_tratta;
    EXPECT_GT(dopo_uno, 3000) << v;
    for (int i = 0; i < 10000; ++i) fotogramma();
    EXPECT_GT(stato_linea.tensione_alimentazione_tratta, 2500) << v;
    EXPECT_LT(stato_linea.tensione_alimentazione_tratta, 3700) << v;
  }
  stato_corsa.velocita_treno = 0;
}

}  // namespace
