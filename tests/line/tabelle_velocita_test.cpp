// The diverging-route and slowdown speed zones built from the stations and the line objects.
#include "line/tabelle_velocita.h"

#include <gtest/gtest.h>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "support/linea_memoria.h"
#include "consist/stato_convoglio.h"

using halvico_test::linea_vuota;
using halvico_test::metti_oggetto;

namespace {

using halvico_test::metti_stazione;

// One table entry cut down to the values the tests compare. Start and end are metres along the
// line, and the speed counts steps of 5 km/h, so 60 km/h is stored as 12.
struct Zona {
  int32_t inizio, fine, velocita;
  bool operator==(const Zona&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Zona& z) {
  return o << "(" << z.inizio << ", " << z.fine << ", " << z.velocita << ")";
}

// Lists the used entries in table order. Entry 0 is left out because stored zones begin at index
// 1. An entry is dropped only when start and end are both 0, so an end without a start, such as
// {0, 4452, 0}, still shows up.
std::vector<Zona> zone(const tabella_zone_velocita& t) {
  std::vector<Zona> r;
  for (size_t i = 1; i < t.size(); ++i)
    if (t[i].inizio != 0 || t[i].fine != 0) r.push_back({t[i].inizio, t[i].fine, t[i].velocita});
  return r;
}

class TabelleVelocita : public ::testing::Test {
 protected:
  void SetUp() override {
    linea_vuota(20000);
    // The train length enters the expected zone ends: 70 * 50 - 48 + 100 = 3552 in the slowdown
    // test with a delayed end.
    stato_convoglio.lunghezza_treno = 100;
  }
  void TearDown() override { linea_vuota(0); }
};

// A leading 2 moves the deciding lamps one place on: {3, 4, 0} and {2, 3, 4} both give 30 without
// the flag, and {5, 7, 0} and {2, 5, 7} both give 100.
TEST(VelocitaSegnale, AspectsGiveTheirSpeedAndTheSlowestRaisesTheFlag) {
  struct Caso {
    int l1, l2, l3, v, f;
  };
  const Caso casi[] = {
      {3, 0, 0, 30, 1}, {3, 2, 9, 30, 1}, {2, 3, 1, 30, 1},  // slowest aspect
      {3, 4, 0, 30, 0}, {2, 3, 4, 30, 0},                    // 30 without the flag
      {5, 6, 0, 60, 0}, {2, 5, 6, 60, 0},                    // 60
      {5, 7, 0, 100, 0}, {2, 5, 7, 100, 0},                  // 100
      {4, 0, 0, 0, 0}, {2, 1, 1, 0, 0}, {5, 5, 0, 0, 0},     // no rule: unchanged
  };
  for (const Caso& c : casi) {
    int v = 0, f = 0;
    velocita_segnale(c.l1, c.l2, c.l3, v, f);
    EXPECT_EQ(v, c.v) << c.l1 << c.l2 << c.l3;
    EXPECT_EQ(f, c.f) << c.l1 << c.l2 << c.l3;
  }
  // The non-zero start values show that an aspect without a rule leaves both arguments as they
  // were. The table above starts from 0 and could not tell that from writing 0.
  int v = 77, f = 1;
  velocita_segnale(4, 0, 0, v, f);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(f, 1);
}

// Slots follow the order of placing, so in section 10 the line signal in slot 2 wins over the
// departure signal in slot 1. Section 11 has no line signal and falls back to slot 1. An empty
// section and a negative section number both give 0.
TEST_F(TabelleVelocita, SignalSlotPrefersTheLineSignal) {
  metti_oggetto(10, oggetto_inizio_rallentamento);
  metti_oggetto(10, oggetto_segnale_partenza_linea, 1);
  metti_oggetto(10, oggetto_segnale_linea, 40);
  EXPECT_EQ(trova_indice_segnale(10), 2);
  metti_oggetto(11, oggetto_inizio_rallentamento);
  metti_oggetto(11, oggetto_segnale_partenza_linea, 1);
  EXPECT_EQ(trova_indice_segnale(11), 1);
  EXPECT_EQ(trova_indice_segnale(12), 0);
  EXPECT_EQ(trova_indice_segnale(-3), 0);
}

// Sections are 50 m long, so section 40 begins at 2000 m. The zone starts 50 m before that and
// ends 48 m before it, which leaves 1950 to 1952 with the speed 60 / 5 = 12.
TEST_F(TabelleVelocita, SlowdownStartAndEndInOneSectionMakeOneShortZone) {
  metti_oggetto(40, oggetto_inizio_rallentamento, 60);
  metti_oggetto(40, oggetto_fine_rallentamento);
  memorizza_velocita_rallentamenti();
  EXPECT_EQ(zone(stato_linea.velocita_rallentamenti), (std::vector<Zona>{{1950, 1952, 12}}));
}

// No end closes the start at section 40, so the one at 44 replaces it: 44 * 50 - 50 = 2150 to 50 *
// 50 - 48 = 2452 at 30 km/h. The end at section 90 still takes an entry of its own, with start and
// speed 0.
TEST_F(TabelleVelocita, SecondStartOverwritesTheFirstAndEndsFollowTheLine) {
  metti_oggetto(40, oggetto_inizio_rallentamento, 60);
  metti_oggetto(44, oggetto_inizio_rallentamento, 30);
  metti_oggetto(50, oggetto_fine_rallentamento);
  metti_oggetto(60, oggetto_inizio_rallentamento, 80);
  metti_oggetto(70, oggetto_fine_rallentamento, 0, 0, 1);  // ends one train length later
  metti_oggetto(90, oggetto_fine_rallentamento);           // an end without a start
  memorizza_velocita_rallentamenti();
  EXPECT_EQ(zone(stato_linea.velocita_rallentamenti),
            (std::vector<Zona>{{2150, 2452, 6}, {2950, 3552, 16}, {0, 4452, 0}}));
}

// The end object carries no flag for the extra train length here, yet the zone closes at 2500 - 48
// + 100 = 2552, because the selected train alone decides it.
TEST_F(TabelleVelocita, MultipleUnitsEndEverySlowdownOneTrainLengthLater) {
  stato_convoglio.treno_642_selezionato = 1;
  metti_oggetto(40, oggetto_inizio_rallentamento, 50);
  metti_oggetto(50, oggetto_fine_rallentamento);
  memorizza_velocita_rallentamenti();
  EXPECT_EQ(zone(stato_linea.velocita_rallentamenti), (std::vector<Zona>{{1950, 2552, 10}}));
}

TEST_F(TabelleVelocita, SlowdownsBeyondTheHundredthAreNotStored) {
  linea_vuota(150 * 200);
  for (int i = 0; i < 130; ++i) {
    metti_oggetto(2 + i, oggetto_inizio_rallentamento, 40);
    metti_oggetto(2 + i, oggetto_fine_rallentamento);
  }
  memorizza_velocita_rallentamenti();
  const auto& t = stato_linea.velocita_rallentamenti;
  EXPECT_EQ(zone(t).size(), 100u);
  // The hundredth slowdown lies in section 101, and it must sit at index 100. The 30 after it may
  // neither replace it nor spill into entry 0.
  EXPECT_EQ(t[100].inizio, (2 + 99) * 50 - 50);
  EXPECT_EQ(t[0].inizio, 0);
}

TEST_F(TabelleVelocita, StationApproachAndDepartureZones) {
  record_stazione& st = metti_stazione(1, 5000, 5600, 5300);
  st.opzione_78 = 1;
  // The fourth value sets the departure speed: 2 gives 100 km/h, stored as 20, while 1 gives 60
  // km/h, stored as 12, in the test with a departure signal as home signal. With primo_binario at
  // 0 group 1 is the one read, with 1 it is group 0.
  st.segnali_partenza[1].luci = {2, 3, 0, 2};
  metti_oggetto(90, oggetto_segnale_linea, 50, 60);  // announces 60 km/h on the diverging route
  metti_oggetto(98, oggetto_segnale_linea, 20);      // home signal
  memorizza_velocita_deviate();
  // The approach runs from 39 m before the home signal's section, 4900 - 39 = 4861, to 5120. The
  // departure zone runs from 5600 - 49 = 5551 to 5872.
  EXPECT_EQ(zone(stato_linea.velocita_deviate),
            (std::vector<Zona>{{98 * 50 - 39, 5120, 12}, {5551, 5872, 20}}));
}

TEST_F(TabelleVelocita, SlowestAspectStartsTheApproachZoneBeforeTheStation) {
  record_stazione& st = metti_stazione(1, 5000, 5600, 5300);
  st.variante_gola = 2;
  st.primo_binario = 1;
  st.segnali_partenza[0].luci = {2, 1, 0, 0};
  metti_oggetto(90, oggetto_segnale_linea, 30, 10);
  metti_oggetto(98, oggetto_segnale_linea, 20);
  memorizza_velocita_deviate();
  // Approach: from 196 m before the station to its end (first track). Departure: never below 30.
  EXPECT_EQ(zone(stato_linea.velocita_deviate), (std::vector<Zona>{{4804, 5600, 6}, {5551, 5872, 6}}));
}

// The signal in section 98 is station 1's own departure signal, so it does not serve as a home
// signal and no approach zone appears, although section 90 announces 60 km/h.
TEST_F(TabelleVelocita, HomeSignalThatIsADepartureSignalGivesOnlyTheDepartureZone) {
  record_stazione& st = metti_stazione(1, 5000, 5600, 5300);
  st.opzione_78 = 1;
  st.primo_binario = 1;
  st.segnali_partenza[0].luci = {2, 3, 0, 1};
  metti_oggetto(90, oggetto_segnale_linea, 50, 60);
  metti_oggetto(98, oggetto_segnale_partenza_linea, 1);
  memorizza_velocita_deviate();
  EXPECT_EQ(zone(stato_linea.velocita_deviate), (std::vector<Zona>{{5551, 5872, 12}}));
}

TEST_F(TabelleVelocita, NoSecondSignalWithin4000mOrSignalsNearTheStartGiveNoApproachZone) {
  record_stazione& st = metti_stazione(1, 5000, 5600, 5300);
  st.opzione_78 = 1;
  st.segnali_partenza[1].luci = {3, 3, 0, 0};  // lamp 1 of group 1 above 2: no departure zone
  metti_oggetto(98, oggetto_segnale_linea, 20);
  // Section 18 begins at 900 m and section 98 at 4900 m, exactly 4000 m apart, so this pins the
  // limit of the search as exclusive.
  metti_oggetto(18, oggetto_segnale_linea, 50, 60);  // 4000 m and more before: beyond the search
  memorizza_velocita_deviate();
  EXPECT_TRUE(zone(stato_linea.velocita_deviate).empty());

  record_stazione& vicina = metti_stazione(2, 300, 700, 500);
  vicina.opzione_78 = 1;
  vicina.segnali_partenza[1].luci = {3, 3, 0, 0};
  metti_oggetto(4, oggetto_segnale_linea, 20);
  metti_oggetto(2, oggetto_segnale_linea, 50, 60);
  // This call scans station 1 again as well, so the empty result needs both stations to give
  // nothing.
  memorizza_velocita_deviate();
  EXPECT_TRUE(zone(stato_linea.velocita_deviate).empty());
}

TEST_F(TabelleVelocita, StationsWithoutTurnoutFlagsAddNothingAndTheScanStopsAtTheFirstEmpty) {
  record_stazione& a = metti_stazione(1, 1000, 1500);
  a.primo_binario = 1;
  record_stazione& c = metti_stazione(3, 8000, 8500);  // after the empty station 2: never read
  c.opzione_78 = 1;
  c.primo_binario = 1;
  memorizza_velocita_deviate();
  EXPECT_TRUE(zone(stato_linea.velocita_deviate).empty());
}

// The station numbers 500 and -4 name no station record and must not be used as an index. The
// approach zone still appears, from 4861 m at 100 / 5 = 20.
TEST_F(TabelleVelocita, DepartureSignalNamingNoStationIsSkipped) {
  record_stazione& st = metti_stazione(1, 5000, 5600, 5300);
  st.opzione_78 = 1;
  st.segnali_partenza[1].luci = {3, 3, 0, 0};
  metti_oggetto(90, oggetto_segnale_partenza_linea, 500);
  metti_oggetto(91, oggetto_segnale_partenza_linea, -4);
  metti_oggetto(98, oggetto_segnale_linea, 20, 0, 0, 20);  // class digit 2 would announce 100
  memorizza_velocita_deviate();
  EXPECT_EQ(zone(stato_linea.velocita_deviate), (std::vector<Zona>{{98 * 50 - 39, 5120, 20}}));
}

// Sorting matters because the junctions and track-count changes are found after the stations but
// can lie before them. The junction at 10000 m starts at 10000 - 70 = 9930, and the track-count
// change ends at 15000 + 100 + 70 = 15170.
TEST_F(TabelleVelocita, JunctionZonesAreSortedWithTheStationZones) {
  // A junction at section 200 announced at the slowest aspect, moved 70 m back by its p1 = 1.
  metti_oggetto(200, oggetto_bivio, 1);
  metti_oggetto(180, oggetto_segnale_linea, 30, 10);
  metti_oggetto(190, oggetto_segnale_linea, 20);
  // A track-count change at 300, announced at 60: from the home signal, 70 m beyond a train length.
  metti_oggetto(300, oggetto_numero_binari, 2);
  metti_oggetto(280, oggetto_segnale_linea, 50, 60);
  metti_oggetto(290, oggetto_segnale_linea, 20);
  // A junction whose p4 is not 0 has no zone.
  metti_oggetto(150, oggetto_bivio, 0, 0, 0, 1);
  metti_oggetto(130, oggetto_segnale_linea, 50, 60);
  metti_oggetto(140, oggetto_segnale_linea, 20);
  record_stazione& st = metti_stazione(1, 12000, 12500, 12200);
  st.opzione_78 = 1;
  st.primo_binario = 1;
  memorizza_velocita_deviate();
  EXPECT_EQ(zone(stato_linea.velocita_deviate),
            (std::vector<Zona>{{9930, 10100, 6},            // junction
                               {11804, 12500, 6},           // station approach (signals 180, 190)
                               {12451, 12772, 6},           // station departure
                               {290 * 50 - 39, 15170, 12}}))  // track-count change
      << "ordered by start, though the station's zones were found first";
}

TEST_F(TabelleVelocita, DivergingZonesBeyondTheHundredthAreNotStored) {
  linea_vuota(150 * 400);
  stato_convoglio.lunghezza_treno = 100;
  for (int i = 0; i < 130; ++i) {
    // Four sections per group keep each change next to its own two signals, so all 130 would give
    // a zone if the table had room.
    const int s = 20 + i * 4;
    metti_oggetto(s - 2, oggetto_segnale_linea, 50, 60);
    metti_oggetto(s - 1, oggetto_segnale_linea, 20);
    metti_oggetto(s, oggetto_numero_binari, 1);
  }
  memorizza_velocita_deviate();
  EXPECT_EQ(zone(stato_linea.velocita_deviate).size(), 100u);
}

// The cursor is the index of the current zone and the test asks whether the next entry is filled.
// From 99 the answer is yes, from 100 or beyond it is no, and clearing entry 50 makes it no from
// 49.
TEST(ZonaSuccessiva, TheCursorNeverStepsPastTheLastEntry) {
  tabella_zone_velocita t{};
  for (int i = 1; i <= ultima_zona_velocita; ++i) t[static_cast<size_t>(i)] = {i * 100, i * 100 + 50, 6};
  EXPECT_TRUE(zona_successiva_presente(t, 0));
  EXPECT_TRUE(zona_successiva_presente(t, 99));
  EXPECT_FALSE(zona_successiva_presente(t, 100));
  EXPECT_FALSE(zona_successiva_presente(t, 250));
  t[50] = {};
  EXPECT_FALSE(zona_successiva_presente(t, 49));
}

}  // namespace
