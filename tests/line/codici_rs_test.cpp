// The cab-signal codes: the class of the stretch at the train, the ends of equipped stretches, the
// step to the next less restrictive code, the code the track gives at the train, its adoption by
// the cab, the acknowledgement and brake states and the driver's actions.
#include "line/codici_rs.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "line/mondo.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::metti_oggetto;

// The line state is one global shared by the tests, so both SetUp and TearDown reset the line and
// the train's position. Without that, rows and objects placed by one test would still be in force
// in the next.
class CodiciRs : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    halvico_test::treno_a(0);
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    halvico_test::treno_a(0);
  }
  // Overwrites one row of the stretch table in place. Rows are numbered from 0, and the last one
  // used here is 29.
  static void tratto(int i, int32_t inizio, int32_t fine, uint8_t tipo) {
    stato_linea.scenario.tratti_rs[static_cast<size_t>(i)] = {inizio, fine, tipo};
  }
};

// With no object near the train a row holds its start but not its end: 1999.9 still gives class 4
// and 2000 already gives class 1. An object moves both ends of a row together, so the point where
// the class changes moves with it.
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
    // Each case places its own object, so the sections are emptied first. A signal left from an
    // earlier case would shift the ends for the cases that expect none.
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    const auto pi = static_cast<int32_t>(k.posizione);
    // Sections lie 50 m apart and adding 25 before dividing rounds to the nearest one. For 970 the
    // sum is 1015, which gives section 20 at 1000 m; for 1969 it is 2014, which gives section 40
    // at 2000 m.
    if (k.oggetto == 1) metti_oggetto((pi + 20 + 25) / 50, oggetto_segnale_linea);
    // The same rounding without the 20 m: both 1010 and 1011 give section 20, so only the train's
    // position differs between the two cases.
    if (k.oggetto == 10) metti_oggetto((pi + 25) / 50, oggetto_segnale_partenza_linea);
    halvico_test::treno_a(k.posizione);
    EXPECT_EQ(classe_rs_posizione(), k.classe) << k.posizione << " object " << k.oggetto;
  }
}

TEST_F(CodiciRs, WithNoStretchesTheClassIsZero) {
  halvico_test::treno_a(500);
  EXPECT_EQ(classe_rs_posizione(), 0);
}

// The answer is 0 where no row ends, 1 where a row ends with a gap after it and 2 where the next
// row begins at the same metre. Here 3000 gives 1 because the following row begins only at 5000.
// Row 29 is filled to check that the last row is handled without a successor.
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

// Zero steps directly to 120, not to 75, and 75 steps to 180. The top code 290 stays where it is,
// and so does a value outside the scale, such as -2.
TEST_F(CodiciRs, EachCodeStepsToTheNextLessRestrictiveOne) {
  const std::pair<int32_t, int32_t> casi[] = {{0, 120},   {75, 180},  {120, 180}, {180, 270},
                                              {270, 280}, {280, 290}, {290, 290}, {-2, -2}};
  for (auto [da, a] : casi) {
    // The function changes its argument in place, so it gets a copy and the starting code stays
    // available for the failure message.
    int32_t c = da;
    codifica_rs_successiva(c);
    EXPECT_EQ(c, a) << da;
  }
}

// --- the code the track gives and the cab side

// A train at 5000 m in a class-1 stretch covering the whole line, the repeater powered and its
// code steady; merge distance 2200 m. The clock and the tick count step together, 0.1 s a frame.
class CodiciRsCalcolo : public ::testing::Test {
 protected:
  // Clock values are in seconds. Starting far from zero keeps real instants distinct from the
  // marks 0 and -1 that ora_cambio_codice_rs also takes.
  static constexpr double ora_inizio = 36000;

  void SetUp() override {
    // Must come before any use of timer(), which reaches a control of the second form.
    crea_controlli();  // connects the brake timer's event
    halvico_test::linea_vuota(20000);
    stato_mezzo.chiave_rs = 1;
    // A voltage under 14 would make the computation switch the repeater off and brake, so the
    // battery is set well above that.
    stato_suoni.tensione_batterie = 24;
    stato_linea.scenario.tratti_rs[0] = {0, 20000, 1};
    stato_linea.scenario.stato_iniziale.valore_172 = 2200;
    // Power is set directly instead of letting the computation switch it on, because switching on
    // itself applies the brake and asks for an acknowledgement.
    stato_linea.alimentazione_rs = 1;
    halvico_test::treno_a(5000);
    stato_corsa.orologio = ora_inizio;
    stato_corsa.stazione_corrente = 0;
    stato_corsa.pausa = 0;
    // The timer outlives a single test, so a countdown still running from elsewhere is stopped
    // here.
    timer().set_enabled(false);
  }
  void TearDown() override {
    timer().set_enabled(false);
    halvico_test::linea_vuota(0);
    stato_suoni.tensione_batterie = 0;
    halvico_test::treno_a(0);
    stato_corsa.orologio = 0;
    stato_corsa.stazione_corrente = 0;
    stato_corsa.pausa = 0;
  }

  // The countdown behind the brake that follows certain code drops. When it expires, its event
  // sets frenatura_rs to 1 and the timer disables itself.
  static platform::Timer& timer() { return controlli_form2().Timer_ritardo_ac_frenatura; }

  // Runs the computation alone, without moving time or applying the timing rules, and returns the
  // code received from the track, not the one the cab shows. With the repeater off, the value
  // returned is whatever was there before.
  static int32_t calcola() {
    mt_calcola_codici_rs();
    return stato_linea.codice_rs_ricevuto;
  }

  // The cab shows `codice` with nothing pending, as after a long run under it.
  static void codice_stabile(int32_t codice) {
    // The received, shown and previous codes are made equal so that the next computation finds no
    // difference to time or acknowledge. Lamps, the pre-acknowledgement and the brake timer are
    // not touched here; tests that depend on them set them separately.
    StatoLinea& l = stato_linea;
    l.codice_rs_ricevuto = l.codice_rs = l.codice_rs_precedente = codice;
    l.ora_cambio_codice_rs = 0;
    l.frenatura_rs = l.attesa_riconoscimento_rs = 0;
  }

  // One frame: time passes, due timers fire, the codes are computed, the timing rules run and the
  // vehicle's lamps take the shown code.
  void fotogramma() {
    // The run's clock is worked out from the frame count instead of adding 0.1 each time, so
    // rounding errors do not build up. It also means that a clock value set by hand is lost at the
    // next frame.
    ++fotogrammi_;
    orologio_.advance_ms(100);
    stato_corsa.orologio = ora_inizio + fotogrammi_ / 10.0;
    // Timers run right after the platform clock moves, so a countdown started by this frame's
    // computation first gets time in the next frame. This is why a 1200 ms countdown takes exactly
    // 12 further frames.
    platform::run_due_timers();
    mt_calcola_codici_rs();
    temporizzazioni();
    // Done last, so that the computation and the timing rules of a frame still see the code shown
    // at the end of the frame before. Copied earlier, a change of code would already be hidden
    // from the timing rules.
    stato_linea.codice_rs_precedente = stato_linea.codice_rs;
  }

  // Frames until `condizione` holds, at most `limite` seconds; the seconds it took, or -1.
  double attendi(const std::function<bool()>& condizione, double limite) {
    // At least one frame always runs before the condition is looked at, so the shortest answer is
    // 0.1 even if the condition already held. A condition that is never true turns the call into a
    // plain wait of `limite` seconds.
    for (int k = 1; k <= static_cast<int>(limite * 10); ++k) {
      fotogramma();
      // Dividing a whole number by 10.0 gives the same double as the written decimal: 21 / 10.0
      // equals 2.1. Tests can therefore compare these results exactly.
      if (condizione()) return k / 10.0;
    }
    return -1;
  }

  platform::ManualClock orologio_;
  // The framework builds a new fixture object for each test, so the count restarts and the first
  // frame stands at ora_inizio + 0.1.
  int fotogrammi_ = 0;
};

// A signal or a fixed point at `sezione`; the train is at section 100.
struct OggettoRs {
  // Sections are 50 m long, so section 120 lies at 6000 m, which is 1000 m ahead of the train.
  int32_t sezione;
  uint8_t tipo;
  // The meaning depends on the type: lamp codes for a signal, but for a fixed point p1 is the code
  // itself, and for a slowdown it is the speed. There is no p3, and the test passes 0 for it.
  int16_t p1 = 0, p2 = 0, p4 = 0;
  uint8_t p5 = 0;
};

TEST_F(CodiciRsCalcolo, TheTrackCodeFollowsTheSignalsAndPointsAhead) {
  // Lamp codes: tens digit the state. p4 = 3: block digit 1.
  const OggettoRs aperto_290{120, oggetto_segnale_linea, 40, 10, 3, 0};
  // Differs from the open signal only in p5, so the fall from 290 to 75 comes from the timed flag
  // alone and not from the lamps.
  const OggettoRs temporizzato{120, oggetto_segnale_linea, 40, 10, 3, 1};
  struct Caso {
    const char* nome;
    uint8_t classe;
    int32_t numero_codici;
    std::vector<OggettoRs> oggetti;
    int32_t atteso;
  };
  // For signals the state of lamp 1 decides first: 4 gives 290, 3 gives 180, and at danger (2)
  // lamp 2 chooses between 120 when lit (30) and 75 when dark (10). Classes 5 and 9 are held to
  // 270 when the repeater lacks nine codes, while class 1 still reaches 290.
  const Caso casi[] = {
      {"timed signal 1000 m ahead counts as closed", 1, 9, {temporizzato}, 75},
      {"untimed signal, lamp 1 in state 4", 1, 9, {aperto_290}, 290},
      {"the same in a class-4 stretch", 4, 9, {aperto_290}, 270},
      {"repeater without nine codes, class 5", 5, 0, {aperto_290}, 270},
      {"repeater without nine codes, class 9", 9, 0, {aperto_290}, 270},
      {"repeater without nine codes, class 1", 1, 0, {aperto_290}, 290},
      {"open signal and a timed one 1350 m beyond", 1, 9,
       {aperto_290, {147, oggetto_segnale_linea, 40, 10, 3, 1}}, 180},
      {"a signal with block digit 0 imposes nothing", 1, 9, {{120, oggetto_segnale_linea, 20, 10, 0, 0}}, 290},
      {"lamp 1 at danger, lamp 2 lit", 1, 9, {{120, oggetto_segnale_linea, 20, 30, 3, 0}}, 120},
      {"lamp 1 at danger, lamp 2 dark", 1, 9, {{120, oggetto_segnale_linea, 20, 10, 3, 0}}, 75},
      {"lamp 1 in state 3", 1, 9, {{120, oggetto_segnale_linea, 30, 10, 3, 0}}, 180},
      {"a signal 20 m ahead no longer counts", 1, 9, {{100, oggetto_segnale_linea, 20, 10, 3, 0}}, 290},
      {"fixed code point", 1, 9, {{120, oggetto_punto_codice_rs, 120}}, 120},
      {"warning board", 1, 9, {{120, oggetto_tabella_avviso}}, 180},
      {"slowdown start", 1, 9, {{120, oggetto_inizio_rallentamento, 60}}, 180},
      {"slowdown end below 110", 1, 9, {{120, oggetto_fine_rallentamento, 100}}, 180},
      {"slowdown end from 110", 1, 9, {{120, oggetto_fine_rallentamento, 110}}, 290},
      // 3000 m ahead: two steps up on free line, 75 -> 180 -> 270 ...
      {"danger 3000 m ahead on free line", 1, 9, {{160, oggetto_segnale_linea, 20, 10, 3, 0}}, 270},
      // ... but a board within the merge distance behind stops the second step.
      {"danger 3000 m ahead, board behind the train", 1, 9,
       {{160, oggetto_segnale_linea, 20, 10, 3, 0}, {95, oggetto_tabella_avviso}}, 180},
      {"no equipped stretch", 0, 9, {aperto_290}, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    // Only the class of the row changes, so its ends stay at 0 and 20000 and no end of stretch
    // affects the result.
    stato_linea.scenario.tratti_rs[0].tipo_rs = k.classe;
    stato_mezzo.numero_codici_rs = k.numero_codici;
    for (const OggettoRs& o : k.oggetti) metti_oggetto(o.sezione, o.tipo, o.p1, o.p2, 0, o.p4, o.p5);
    EXPECT_EQ(calcola(), k.atteso);
  }
}

TEST_F(CodiciRsCalcolo, OutsideEveryEquippedStretchTheTrackGivesZero) {
  stato_linea.scenario.tratti_rs[0] = {6000, 20000, 1};
  metti_oggetto(120, oggetto_segnale_linea, 40, 10, 0, 3);
  EXPECT_EQ(calcola(), 0);
  // The signal is left as it was. Moving the start of the row to the train's own position is
  // enough to bring the code back, since a row includes its start.
  stato_linea.scenario.tratti_rs[0].inizio = 5000;
  EXPECT_EQ(calcola(), 290);
}

TEST_F(CodiciRsCalcolo, ASuddenClosureClosesEverySignalFartherThan750Metres) {
  metti_oggetto(120, oggetto_segnale_linea, 40, 10, 0, 3);
  EXPECT_EQ(calcola(), 290);
  // The lamps still say open, so the 75 can only come from the closure; the signal stands 1000 m
  // ahead, beyond the limit.
  stato_linea.durata_chiusura_segnale = 10;
  EXPECT_EQ(calcola(), 75);
}

TEST_F(CodiciRsCalcolo, TheEndOfAnEquippedStretchAheadImposesItsCode) {
  stato_linea.scenario.tratti_rs[0] = {0, 6000, 1};
  // The end lies 1000 m ahead with nothing after it, which imposes 180. A class-4 row starting at
  // the same metre raises that to 270.
  EXPECT_EQ(calcola(), 180);
  stato_linea.scenario.tratti_rs[1] = {6000, 9000, 4};
  EXPECT_EQ(calcola(), 270) << "the next stretch starts there";
}

TEST_F(CodiciRsCalcolo, ADepartureSignalGivesTheCodeOfItsSecondTrackGroup) {
  auto& z = stato_linea.scenario.stazioni[3];
  z.tipo = 1;
  z.inizio = 5500;
  z.fine = 6500;
  struct Caso {
    const char* nome;
    int16_t stazione;
    uint8_t luce_1, luce_2, primo_binario, opzione_54;
    int32_t inizio;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"open", 3, 4, 0, 0, 0, 5500, 290},
      {"at danger, lamp 2 dark", 3, 2, 1, 0, 0, 5500, 75},
      {"at danger, lamp 2 lit", 3, 2, 3, 0, 0, 5500, 120},
      {"state 3", 3, 3, 0, 0, 0, 5500, 180},
      {"the train runs on the first track", 3, 4, 0, 1, 0, 5500, 0},
      {"departure code: closed before the station", 3, 4, 0, 0, 1, 5500, 75},
      {"departure code: the live signal once in the station", 3, 2, 1, 0, 1, 4900, 290},
      {"no such station", 0, 2, 1, 0, 0, 5500, 290},
  };
  // These live lamps say open while the signal's own lamps in the last departure-code case say
  // danger. The result of 290 instead of 75 therefore shows which of the two was read.
  stato_linea.aspetti_segnali_partenza[4] = 4;  // live lamps of departure signal 2
  stato_linea.aspetti_segnali_partenza[5] = 0;
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    // For this object p1 is the station number, which links the signal at 6000 m to the station's
    // data. Number 0 matches no station, so the object imposes nothing and 290 remains.
    metti_oggetto(120, oggetto_segnale_partenza_linea, k.stazione);
    z.segnali_partenza[1].luci = {k.luce_1, k.luce_2, 0, 0};
    z.primo_binario = k.primo_binario;
    z.opzione_54 = k.opzione_54;
    z.inizio = k.inizio;
    EXPECT_EQ(calcola(), k.atteso);
  }
}

TEST_F(CodiciRsCalcolo, OnlyTheNearestTwentyCodePointsCount) {
  // Twenty boards from 50 m to 1000 m ahead, then a fixed point giving 75.
  for (int32_t m = 101; m <= 120; ++m) metti_oggetto(m, oggetto_tabella_avviso);
  // The twenty-first point, at 6050 m, carries the most restrictive code of them all. If the limit
  // were not kept, 75 would be the result instead of 180.
  metti_oggetto(121, oggetto_punto_codice_rs, 75);
  EXPECT_EQ(calcola(), 180);
  // The table is filled from index 1, nearest point first: section 101 gives 5050 m at index 1 and
  // section 120 gives 6000 m at index 20.
  EXPECT_EQ(stato_linea.punti_rs_posizione[1], 5050);
  EXPECT_EQ(stato_linea.punti_rs_posizione[20], 6000);
  EXPECT_EQ(stato_linea.punti_rs_codice[20], 180);
  // More points beyond change nothing.
  for (int32_t m = 122; m <= 140; ++m) metti_oggetto(m, oggetto_tabella_avviso);
  EXPECT_EQ(calcola(), 180);
  EXPECT_EQ(stato_linea.punti_rs_posizione[20], 6000);
  // With one board fewer the point giving 75 is the twentieth and decides.
  stato_linea.tratte[101] = record_tratta{};
  EXPECT_EQ(calcola(), 75);
  EXPECT_EQ(stato_linea.punti_rs_posizione[20], 6050);
}

TEST_F(CodiciRsCalcolo, TheTrainAheadGives75AfterAnEarlierPoint) {
  metti_oggetto(110, oggetto_tabella_avviso);
  // 6049 divided by 50 is 120 in whole numbers, so the train ahead counts as standing at the start
  // of section 120, after the board in section 110.
  stato_linea.treno_avanti_occupazione = 6049;  // section 120 by its whole part
  EXPECT_EQ(calcola(), 75);
  stato_linea.scenario.tratti_rs[0].fine = 20000;
  stato_linea.tratte[110] = record_tratta{};
  EXPECT_EQ(calcola(), 290) << "no point before it";
}

TEST_F(CodiciRsCalcolo, ForcedZeroWhereTheTrainMayNotReceiveACode) {
  auto& z = stato_linea.scenario.stazioni[2];
  z.tipo = 1;
  z.inizio = 5500;
  z.fine = 6500;
  z.primo_binario = 1;
  struct Caso {
    const char* nome;
    double posizione;
    int32_t stazione_corrente;
    int32_t sezione_segnale;  // 0: none
    int32_t superato, finestra;
    int32_t atteso;
  };
  // The approach reaches back 600 m from the station's start at 5500: at 5000 the distance is 500
  // and the code is forced to 0, at 4850 it is 650 and the code is left alone. A signal at section
  // 105, 5250 m, lifts the zero, but one at 99, 4950 m, is already behind.
  const Caso casi[] = {
      {"signal passed at danger", 5000, 0, 0, 1, 0, 0},
      {"first-station window", 5000, 0, 0, 0, 1, 0},
      {"first track, in the station", 5600, 2, 0, 0, 0, 0},
      {"first track, approach, no signal in the 12 sections before", 5000, 2, 0, 0, 0, 0},
      {"first track, approach, signal behind the train", 5000, 2, 99, 0, 0, 0},
      {"first track, approach, signal ahead of the train", 5000, 2, 105, 0, 0, 290},
      {"first track, farther than 600 m before the station", 4850, 2, 0, 0, 0, 290},
      {"station 1 is not looked at", 5600, 1, 0, 0, 0, 290},
  };
  // Station 1 gets the same data as station 2, so the last case differs from the third only in the
  // station number.
  stato_linea.scenario.stazioni[1] = z;
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    // Block digit 0 keeps the signal from being a code point, so it acts only through its
    // position.
    if (k.sezione_segnale > 0) metti_oggetto(k.sezione_segnale, oggetto_segnale_linea, 40, 10, 0, 0);
    halvico_test::treno_a(k.posizione);
    stato_corsa.stazione_corrente = k.stazione_corrente;
    stato_linea.segnale_superato_chiuso = k.superato;
    stato_linea.finestra_partenza_iniziale = k.finestra;
    EXPECT_EQ(calcola(), k.atteso);
  }
}

TEST_F(CodiciRsCalcolo, BehindAJunctionTheCodeIsZeroUntilASignalLiesAhead) {
  struct Caso {
    const char* nome;
    double posizione;
    int16_t p3;
    int32_t sezione_segnale;  // 0: none
    uint8_t tipo_segnale;
    int32_t atteso;
  };
  // A line signal counts only when more than 30 m ahead: with section 101 at 5050 m, a train at
  // 5019 has 31 m left and gets 290, at 5020 it has 30 and gets 0. A departure-signal object
  // counts down to distance zero. Only a junction whose p3 is 0 forces the code to zero.
  const Caso casi[] = {
      {"no signal", 5000, 0, 0, 0, 0},
      {"line signal 350 m ahead", 5000, 0, 107, oggetto_segnale_linea, 290},
      {"line signal 31 m ahead", 5019, 0, 101, oggetto_segnale_linea, 290},
      {"line signal 30 m ahead", 5020, 0, 101, oggetto_segnale_linea, 0},
      {"line signal behind", 5000, 0, 99, oggetto_segnale_linea, 0},
      {"departure-signal object at the train", 5000, 0, 100, oggetto_segnale_partenza_linea, 290},
      {"departure-signal object just behind", 5001, 0, 100, oggetto_segnale_partenza_linea, 0},
      {"another kind of junction", 5000, 1, 0, 0, 290},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    halvico_test::treno_a(k.posizione);
    metti_oggetto(100, oggetto_bivio, 0, 0, k.p3, 0);
    // Block digit 0 and no station: neither object is a code point.
    if (k.sezione_segnale > 0) metti_oggetto(k.sezione_segnale, k.tipo_segnale, 0, 0, 0, 0);
    EXPECT_EQ(calcola(), k.atteso);
  }
}

TEST_F(CodiciRsCalcolo, AZeroCodePointHoldsZeroFor15SecondsAfterItWasLastFound) {
  metti_oggetto(100, oggetto_punto_codice_zero);
  EXPECT_EQ(calcola(), 0);
  halvico_test::treno_a(5100);  // past it
  // The clock is set by hand and only the computation runs, as a frame would replace the value.
  stato_corsa.orologio = ora_inizio + 14.9;
  EXPECT_EQ(calcola(), 0);
  stato_corsa.orologio = ora_inizio + 15.1;
  EXPECT_EQ(calcola(), 290);
  // Once the hold has run out its end time is cleared, so the next point found starts a new one.
  EXPECT_EQ(stato_linea.fine_codice_zero_rs, 0);
  // Found again later: another 15 s from then.
  halvico_test::treno_a(5000);
  stato_corsa.orologio = ora_inizio + 20;
  // Found again at +20, the zero now lasts until +35, so it still holds at +34.9.
  EXPECT_EQ(calcola(), 0);
  halvico_test::treno_a(5100);
  stato_corsa.orologio = ora_inizio + 34.9;
  EXPECT_EQ(calcola(), 0);
}

TEST_F(CodiciRsCalcolo, TheCabShowsATrackCodeOnceItHasDifferedForTwoSeconds) {
  codice_stabile(290);
  // Forces the received code to 0 without placing or changing any object on the line.
  stato_linea.segnale_superato_chiuso = 1;
  EXPECT_EQ(attendi([] { return stato_linea.codice_rs_ricevuto == 0; }, 1), 0.1);
  // Shown at the first computation more than 2 s after the one that found the difference.
  EXPECT_EQ(attendi([] { return stato_linea.codice_rs == 0; }, 5), 2.1);
}

TEST_F(CodiciRsCalcolo, ATrackCodeThatChangesBackWithinTwoSecondsIsNeverShown) {
  codice_stabile(290);
  stato_linea.segnale_superato_chiuso = 1;
  fotogramma();
  EXPECT_EQ(stato_linea.codice_rs_ricevuto, 0);
  // Together with the frame before, this stops short of the 2 s needed for the cab to take the new
  // code.
  EXPECT_EQ(attendi([] { return stato_linea.codice_rs != 290; }, 1.8), -1);
  stato_linea.segnale_superato_chiuso = 0;
  EXPECT_EQ(attendi([] { return stato_linea.codice_rs != 290; }, 10), -1);
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
  EXPECT_EQ(stato_linea.frenatura_rs, 0);
  // Back at zero, so a later difference is timed from its own start and not from this abandoned
  // one.
  EXPECT_EQ(stato_linea.ora_cambio_codice_rs, 0);
}

TEST_F(CodiciRsCalcolo, AfterARepeaterResetTheNextDifferenceIsShownAtOnce) {
  codice_stabile(0);
  // The mark -1 skips the two-second wait for a single change; the computation then puts it back
  // to 0.
  stato_linea.ora_cambio_codice_rs = -1;
  calcola();
  EXPECT_EQ(stato_linea.codice_rs, 290);
  EXPECT_EQ(stato_linea.ora_cambio_codice_rs, 0);
}

TEST_F(CodiciRsCalcolo, ARestrictiveChangeWantsAnAcknowledgementWithinThreeSeconds) {
  // The returned reference stays tied to the object on the line, so changing p1 later alters the
  // code the track gives without placing anything anew.
  auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, 270);
  codice_stabile(270);
  punto.p1 = 180;
  ASSERT_GT(attendi([] { return stato_linea.codice_rs == 180; }, 3), 0);
  // 2 means an acknowledgement is awaited. The brake for this drop comes from the timing rules,
  // which is why the 1.2 s timer must stay off.
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 2);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 1);
  EXPECT_FALSE(timer().enabled());
  // Unacknowledged: the brake applies once more than 3 s have passed.
  const double t = attendi([] { return stato_linea.frenatura_rs == 1; }, 10);
  EXPECT_GT(t, 3.0);
  EXPECT_LT(t, 3.15);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
}

TEST_F(CodiciRsCalcolo, AnAcknowledgementWithinThreeSecondsAvoidsTheBrake) {
  auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, 270);
  codice_stabile(270);
  punto.p1 = 180;
  ASSERT_GT(attendi([] { return stato_linea.codice_rs == 180; }, 3), 0);
  // The condition never holds, so this simply lets 29 frames pass, just inside the three seconds.
  attendi([] { return false; }, 2.9);
  p_riconoscimento();
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
  EXPECT_EQ(attendi([] { return stato_linea.frenatura_rs != 0; }, 30), -1);
}

TEST_F(CodiciRsCalcolo, SomeDropsBrakeAfterOnePointTwoSecondsWhateverTheDriverDoes) {
  // These drops take the timer's path, unlike 270 to 180, which asks for an acknowledgement
  // instead.
  const std::pair<int16_t, int16_t> casi[] = {{290, 180}, {280, 180}, {120, 75}, {270, 75}, {290, 75}};
  for (const auto& caso : casi) {
    const int16_t da = caso.first, a = caso.second;
    SCOPED_TRACE(std::to_string(da) + " -> " + std::to_string(a));
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, da);
    codice_stabile(da);
    punto.p1 = a;
    ASSERT_GT(attendi([&] { return stato_linea.codice_rs == a; }, 3), 0);
    EXPECT_TRUE(timer().enabled());
    EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
    // Pressed while the timer runs, to show that it does not stop the countdown.
    p_riconoscimento();
    const double t = attendi([] { return stato_linea.frenatura_rs == 1; }, 5);
    EXPECT_NEAR(t, 1.2, 0.01);
    EXPECT_FALSE(timer().enabled());
    timer().set_enabled(false);
  }
}

TEST_F(CodiciRsCalcolo, AnUpgradeNeedsNoAcknowledgementExceptTo75) {
  struct Caso {
    const char* nome;
    int16_t da, a;
    int32_t chiave, riposizionamento;
    int32_t attesa, spia;
  };
  // An awaited state of 1 means nothing is asked of the driver, 2 that an acknowledgement is due.
  // With the key at 2 even a rise to 290 ends in state 2, but the lamp stays dark.
  const Caso casi[] = {
      {"180 -> 290", 180, 290, 1, 0, 1, 0},
      {"0 -> 75", 0, 75, 1, 0, 2, 1},
      {"0 -> 75 right after placing the train", 0, 75, 1, -1, 1, 0},
      {"key in the passing-at-danger position", 180, 290, 2, 0, 2, 0},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    metti_oggetto(120, oggetto_punto_codice_rs, k.a);
    codice_stabile(k.da);
    // codice_stabile leaves this lamp alone, so it is cleared here to keep the previous case from
    // deciding the result.
    stato_linea.spia_rs_riconoscimento = 0;
    stato_linea.ora_cambio_codice_rs = -1;  // repeater reset: shown at once
    stato_linea.riposizionamento_rs = k.riposizionamento;
    stato_mezzo.chiave_rs = k.chiave;
    calcola();
    EXPECT_EQ(stato_linea.codice_rs, k.a);
    EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, k.attesa);
    EXPECT_EQ(stato_linea.spia_rs_riconoscimento, k.spia);
    EXPECT_EQ(stato_linea.ora_riconoscimento_rs, stato_corsa.orologio);
    EXPECT_EQ(stato_linea.riposizionamento_rs, 0);
  }
}

TEST_F(CodiciRsCalcolo, APreAcknowledgementAt180CoversADropToZeroWithinTwelveSeconds) {
  struct Caso {
    double cambio;  // s after the pre-acknowledgement when the track drops to 0
    bool frenatura;
  };
  // The limit runs to the moment the cab shows the zero, not to the change on the track. A change
  // after 9 s is shown at about 11.2 s and is covered; one after 11 s is shown at about 13.2 s and
  // brakes.
  for (const Caso& k : {Caso{9, false}, Caso{11, true}}) {
    SCOPED_TRACE(k.cambio);
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, 180);
    codice_stabile(180);
    p_prericonoscimento();
    const double premuto = stato_corsa.orologio;
    EXPECT_EQ(stato_linea.ora_prericonoscimento_rs, premuto);
    EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, tempo_mai) << "nothing to pre-acknowledge yet";
    attendi([] { return false; }, k.cambio);
    punto.p1 = 0;
    ASSERT_GT(attendi([] { return stato_linea.codice_rs == 0; }, 3), 0);
    const double caduta = stato_corsa.orologio;
    SCOPED_TRACE(caduta - premuto);
    const double t = attendi([] { return stato_linea.frenatura_rs != 0; }, 10);
    if (k.frenatura) {
      EXPECT_NEAR(t, 1.2, 0.01);
    } else {
      EXPECT_EQ(t, -1);
      EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
      EXPECT_EQ(stato_linea.ora_riconoscimento_rs, caduta);
    }
    timer().set_enabled(false);
  }
}

TEST_F(CodiciRsCalcolo, AnAcceptedPreAcknowledgementCoversTheDropAndOtherwiseBrakesAfter12Seconds) {
  auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, 120);
  codice_stabile(180);
  punto.p1 = 120;
  // Code 120 shown for more than 4 s lights the pre-acknowledge lamp.
  ASSERT_GT(attendi([] { return stato_linea.codice_rs == 120; }, 3), 0);
  p_riconoscimento();
  const double t = attendi([] { return stato_linea.spia_rs_prericonoscimento == 1; }, 6);
  EXPECT_GT(t, 4.0);
  EXPECT_LT(t, 4.15);
  p_prericonoscimento();
  // Despite the field's name, it holds the instant of acceptance; the 12 s are counted from there.
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, stato_corsa.orologio);
  EXPECT_EQ(stato_linea.spia_rs_prericonoscimento, 0);
  punto.p1 = 0;
  ASSERT_GT(attendi([] { return stato_linea.codice_rs == 0; }, 3), 0);
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 1);
  // Covering the drop uses up the acceptance, so the 12 s brake can no longer follow from it.
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, tempo_mai);
  EXPECT_EQ(attendi([] { return stato_linea.frenatura_rs != 0; }, 20), -1);

  // Without the drop the accepted pre-acknowledgement brakes after 12 s.
  punto.p1 = 120;
  codice_stabile(120);
  // Lit by hand to skip the four-second wait, since the press is refused with the lamp dark.
  stato_linea.spia_rs_prericonoscimento = 1;
  p_prericonoscimento();
  const double e = attendi([] { return stato_linea.frenatura_rs == 1; }, 20);
  EXPECT_GT(e, 12.0);
  EXPECT_LT(e, 12.15);
}

TEST_F(CodiciRsCalcolo, PlacingTheTrainShowsTheTrackCodeAtOnce) {
  metti_oggetto(120, oggetto_punto_codice_rs, 120);
  codice_stabile(290);
  stato_linea.riposizionamento_rs = -1;
  stato_linea.scadenza_prericonoscimento_rs = 100;
  calcola();
  EXPECT_EQ(stato_linea.codice_rs, 120);
  EXPECT_EQ(stato_linea.ora_cambio_codice_rs, 0);
  // Set four seconds back, so the wait before the pre-acknowledge lamp counts as already served.
  EXPECT_EQ(stato_linea.ora_codice_120_rs, stato_corsa.orologio - 4);
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, tempo_mai);
  EXPECT_EQ(stato_linea.riposizionamento_rs, 0);
}

TEST_F(CodiciRsCalcolo, TheRepeaterFollowsTheBatteryAndTheKey) {
  struct Caso {
    int32_t alimentazione, chiave;
    double tensione;
    int32_t alimentazione_dopo, frenatura, attesa;
  };
  // Switching has a margin: a powered repeater holds down to 14 V, but one that is off needs more
  // than 16 V and the key away from 0. Losing power only brakes, while gaining it brakes and also
  // asks for an acknowledgement.
  const Caso casi[] = {
      {1, 1, 13.9, 0, 1, 0}, {1, 1, 14, 1, 0, 0},  {0, 1, 16.1, 1, 1, 2},
      {0, 1, 16, 0, 0, 0},   {0, 0, 24, 0, 0, 0},  {0, 2, 24, 1, 1, 2},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.alimentazione << " key " << k.chiave << " " << k.tensione << " V");
    codice_stabile(290);
    stato_linea.alimentazione_rs = k.alimentazione;
    stato_linea.ora_riduzione_codice_rs = tempo_mai;
    stato_mezzo.chiave_rs = k.chiave;
    stato_suoni.tensione_batterie = k.tensione;
    calcola();
    EXPECT_EQ(stato_linea.alimentazione_rs, k.alimentazione_dopo);
    EXPECT_EQ(stato_linea.frenatura_rs, k.frenatura);
    EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, k.attesa);
    if (k.attesa == 2) {
      EXPECT_EQ(stato_linea.ora_riduzione_codice_rs, stato_corsa.orologio);
    }
  }
}

TEST_F(CodiciRsCalcolo, WithTheRepeaterOffTheTrackCodeIsNotComputed) {
  stato_mezzo.chiave_rs = 0;
  stato_linea.alimentazione_rs = 0;
  stato_linea.codice_rs_ricevuto = 180;
  // Would force 0 if the track code were computed, so the unchanged 180 shows the computation was
  // skipped.
  stato_linea.segnale_superato_chiuso = 1;
  EXPECT_EQ(calcola(), 180);
}

TEST_F(CodiciRsCalcolo, NoAcknowledgementIsAskedWhileABrakeApplicationStands) {
  auto& punto = metti_oggetto(120, oggetto_punto_codice_rs, 270);
  codice_stabile(270);
  stato_linea.frenatura_rs = 2;
  punto.p1 = 180;
  ASSERT_GT(attendi([] { return stato_linea.codice_rs == 180; }, 3), 0);
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
}

TEST_F(CodiciRsCalcolo, TheAcknowledgementActsOnlyOnAPendingRequestWithNoBrake) {
  stato_linea.attesa_riconoscimento_rs = 2;
  stato_linea.spia_rs_riconoscimento = 1;
  stato_linea.frenatura_rs = 1;
  p_riconoscimento();
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 2);
  stato_linea.frenatura_rs = 0;
  p_riconoscimento();
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
  EXPECT_EQ(stato_linea.spia_rs_riconoscimento, 0);
  stato_linea.attesa_riconoscimento_rs = 1;
  p_riconoscimento();
  EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 1);
}

TEST_F(CodiciRsCalcolo, ThePreAcknowledgementIsAcceptedOnlyWithItsLampLitOrAfterAnAcceptedOne) {
  stato_linea.codice_rs_ricevuto = 120;
  p_prericonoscimento();
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, tempo_mai);
  // With 120 received, a refused press does not even record its time, whereas at 180 the time is
  // kept for a later drop.
  EXPECT_EQ(stato_linea.ora_prericonoscimento_rs, 0);
  stato_linea.spia_rs_prericonoscimento = 1;
  p_prericonoscimento();
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, ora_inizio);
  EXPECT_EQ(stato_linea.spia_rs_prericonoscimento, 0);
  stato_corsa.orologio = ora_inizio + 5;
  // The lamp is already out, so this press is accepted only because an earlier acceptance is still
  // running.
  p_prericonoscimento();
  EXPECT_EQ(stato_linea.scadenza_prericonoscimento_rs, ora_inizio + 5) << "renewed";
}

TEST_F(CodiciRsCalcolo, TheReArmReleasesABrakeReadyForItAndTheSpeedSupervision) {
  struct Caso {
    int32_t frenatura, intervento, codice;
    int32_t frenatura_dopo, intervento_dopo;
    double ora_120;
    int32_t spia_prericonoscimento;
    bool timer_attivo;
    double scadenza;
  };
  // A brake in state 2 or a speed intervention in state 2 can be released; state 1 of either is
  // refused. Releasing the brake under code 120 restarts the 120 timing now and keeps the lamp,
  // under 180 it clears both. Releasing the speed intervention instead stops the timer and drops
  // the pre-acknowledgement.
  const Caso casi[] = {
      {2, 0, 120, 0, 0, ora_inizio, 1, true, 50},
      {2, 0, 180, 0, 0, tempo_mai, 0, true, 50},
      {1, 0, 180, 1, 0, 7, 1, true, 50},
      {0, 2, 180, 0, 0, 7, 1, false, tempo_mai},
      {0, 1, 180, 0, 1, 7, 1, true, 50},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.frenatura << " " << k.intervento << " " << k.codice);
    StatoLinea& l = stato_linea;
    l.frenatura_rs = k.frenatura;
    l.intervento_velocita_rs = k.intervento;
    l.codice_rs = k.codice;
    l.spia_rs_riarmo_freno = 1;
    l.spia_rs_prericonoscimento = 1;
    // The 7 and the 50 below match no real instant here, so finding them unchanged proves the
    // field was not written.
    l.ora_codice_120_rs = 7;
    l.scadenza_prericonoscimento_rs = 50;
    timer().set_enabled(true);
    p_riarmo_freno();
    EXPECT_EQ(l.frenatura_rs, k.frenatura_dopo);
    EXPECT_EQ(l.intervento_velocita_rs, k.intervento_dopo);
    EXPECT_EQ(l.ora_codice_120_rs, k.ora_120);
    EXPECT_EQ(l.spia_rs_prericonoscimento, k.spia_prericonoscimento);
    // The re-arm lamp goes out only if the press released something; a refused press leaves it
    // lit.
    EXPECT_EQ(l.spia_rs_riarmo_freno, k.frenatura_dopo == k.frenatura && k.intervento_dopo == k.intervento ? 1 : 0);
    EXPECT_EQ(timer().enabled(), k.timer_attivo);
    EXPECT_EQ(l.scadenza_prericonoscimento_rs, k.scadenza);
    timer().set_enabled(false);
  }
}

TEST_F(CodiciRsCalcolo, TheBrakeTimerFiresOnceAfter1200MillisecondsEvenDuringAPause) {
  // Only the platform clock moves in this test, so the countdown depends neither on the run's
  // clock nor on the pause.
  stato_corsa.pausa = -1;
  timer().set_enabled(true);
  orologio_.advance_ms(1199);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.frenatura_rs, 0);
  orologio_.advance_ms(1);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.frenatura_rs, 1);
  EXPECT_FALSE(timer().enabled());
  stato_linea.frenatura_rs = 0;
  orologio_.advance_ms(1200);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.frenatura_rs, 0) << "one-shot";
}

}  // namespace
