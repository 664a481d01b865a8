// Line and departure signals: timed clearing, a sudden closure at a protecting signal, the
// signal-passing tracker, clear-for-running-through, the departure timing by code and passing a
// signal at danger.
#include "line/segnali.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"

namespace {

using halvico_test::metti_stazione;
using halvico_test::stazione;
using halvico_test::metti_oggetto;

// Base of the fixtures below: an empty 20000 m line, a standing train, a clock set by hand and no
// timing reference running. The functions under test work on the global stato_linea and
// stato_corsa, so each test sets its inputs there, calls once per frame and reads the results from
// the same place.
class SegnaliLinea : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before anything writes to it, so that TearDown can put back the state found by this
    // test.
    corsa_salvata_ = stato_corsa;
    halvico_test::linea_vuota(20000);
    StatoLinea& l = stato_linea;
    // tempo_mai stands for a reference that has not started. A delay counted from it does not run
    // out, so a timed signal stays closed until a test sets a reference.
    l.riferimento_segnale_linea_1 = l.riferimento_segnale_linea_2 = tempo_mai;
    l.riferimento_marmotta_1 = l.riferimento_marmotta_2 = tempo_mai;
    halvico_test::treno_a(0);
    stato_corsa.velocita_treno = 0;
    stato_corsa.orologio = 1000;
    // With a step of 0 a call adds no elapsed time of its own. The tests move the clock directly,
    // which keeps the expected dwells exact.
    stato_corsa.passo_tempo = 0;
    stato_corsa.stazione_corrente = 0;
    // Fixes random dwells at the middle of their bounds: 20 to 40 s gives 20 + 0.5 x 20 = 30 s.
    platform::set_random_source([] { return 0.5; });
  }
  // The timer and the random source live outside the fixture and would carry over to the next
  // test. The saved state is restored last, so nothing the cleanup itself writes to stato_corsa
  // remains.
  void TearDown() override {
    controlli_form2().Timer_ritardo_marmotta_segnale.set_enabled(false);
    platform::set_random_source({});
    halvico_test::linea_vuota(0);
    stato_corsa = corsa_salvata_;
  }

  StatoCorsa corsa_salvata_;
};

// ---------------------------------------------------------------- line signal aspect

// A signal in section 40 (it stands at 1955 m): clear lamps 44, 41, 0; at danger 24, 11, 0.
constexpr int32_t sezione_segnale = 40;

// The hundreds of the code choose the rule and the rest gives the delay as a power of 1.5. For 150
// the clock must pass 1000 + 353.55, or 1100 + 60 = 1160 if the nearer reference is running too.
// For 250 the references change roles: 353.55 s from the nearer one, 353.55 + 120 = 473.55 s from
// the farther one.
TEST_F(SegnaliLinea, TimedLineSignalClearsFromTheFirstReferenceThatRunsOut) {
  // rif_1 is the reference taken 250 m before the signal and rif_2 the one taken at 700 m; ora is
  // the clock at which the aspect is asked for.
  struct Caso {
    uint8_t c;
    double rif_1, rif_2, ora;
    bool aperto;
  };
  const Caso casi[] = {
      {50, tempo_mai, tempo_mai, 0, true},  // below 100: at once
      {0, tempo_mai, tempo_mai, 0, true},
      // 50^1.5 = 353.55 s after the 700 m reference...
      {150, tempo_mai, 1000, 1353.5, false},
      {150, tempo_mai, 1000, 1353.6, true},
      // ...or 60 s after the 250 m reference, whichever comes first.
      {150, 1100, 1000, 1159.9, false},
      {150, 1100, 1000, 1160.1, true},
      {150, tempo_mai, tempo_mai, 50000, false},  // no reference running
      {100, tempo_mai, 1000, 1000.1, true},       // a delay of 0 s
      // Above 200: 353.55 s after the 250 m reference or 120 s more after the 700 m one.
      {250, 1000, tempo_mai, 1353.5, false},
      {250, 1000, tempo_mai, 1353.6, true},
      {250, tempo_mai, 1000, 1473.5, false},
      {250, tempo_mai, 1000, 1473.6, true},
  };
  for (const Caso& k : casi) {
    // Emptying the section removes the object of the previous case, so the slot 0 asked for below
    // holds the signal just placed.
    stato_linea.tratte[sezione_segnale] = {};
    metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 3, k.c);
    stato_linea.riferimento_segnale_linea_1 = k.rif_1;
    stato_linea.riferimento_segnale_linea_2 = k.rif_2;
    stato_corsa.orologio = k.ora;
    mt_aspetto_segnale_linea(sezione_segnale, 0);
    // The aspect is returned through one shared record that the next call overwrites, so it has to
    // be read before another signal is worked out.
    const record_aspetto_segnale& a = stato_linea.aspetto_segnale;
    const std::string caso = std::to_string(k.c) + " at " + std::to_string(k.ora);
    if (k.aperto) {
      EXPECT_EQ(a.luce_1, 44) << caso;
      EXPECT_EQ(a.luce_2, 41) << caso;
      EXPECT_EQ(a.cambio_temporizzato, 1) << caso;
    } else {
      // At danger the tens digit of a lamp code is held down and the units digit stays: 44 becomes
      // 24 and 41 becomes 11. A third lamp of 0 remains 0 in both aspects.
      EXPECT_EQ(a.luce_1, 24) << caso;
      EXPECT_EQ(a.luce_2, 11) << caso;
      EXPECT_EQ(a.cambio_temporizzato, 0) << caso;
    }
    EXPECT_EQ(a.luce_3, 0) << caso;
  }
}

// Follows the closure state: 0 before the train finds the signal at danger, 1 once it has, 2 after
// the signal clears again. State 2 is final, so the same closure cannot shut the signal a second
// time. A signal that would be clear is closed in state 0 without leaving that state.
TEST_F(SegnaliLinea, SuddenClosureHoldsAProtectingSignalAtDangerNearTheTrain) {
  // p4 carries the block digit, c the clearing code (0 clear, 150 timed and here still closed),
  // and durata the closure time, where 0 means that no closure is set.
  struct Caso {
    int16_t p4;
    uint8_t c;
    double treno;
    double durata;
    int32_t stato_prima;
    bool aperto;
    int32_t stato_dopo;
  };
  const Caso casi[] = {
      {7, 0, 1400, 10, 0, false, 0},           // clear signal closed by the closure
      {7, 150, 1400, 10, 0, false, 1},         // already at danger: the train is at the signal
      {7, 0, 1400, 10, 1, true, 2},            // cleared again
      {7, 150, 1400, 10, 1, false, 1},         // still at danger
      {7, 0, 1299, 10, 0, true, 0},            // 701 m before the section: not yet
      {5, 0, 1400, 10, 0, true, 0},            // block digit 1: not a protecting signal
      {7, 0, 1400, 0, 0, true, 0},             // no closure timing
      {6, 0, 1400, 10, 2, true, 2},            // cleared for good
  };
  for (const Caso& k : casi) {
    stato_linea.tratte[sezione_segnale] = {};
    metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, k.p4, k.c);
    // Section 40 starts at 2000 m, so a train at 1400 m is 600 m away and inside the 700 m range,
    // while 1299 m is just outside it.
    halvico_test::treno_a(k.treno);
    stato_linea.durata_chiusura_segnale = k.durata;
    // The state is carried from frame to frame by the code under test, so each case sets it anew
    // and checks a single transition.
    stato_linea.stato_chiusura_segnale = k.stato_prima;
    mt_aspetto_segnale_linea(sezione_segnale, 0);
    const std::string caso = std::to_string(k.p4) + "/" + std::to_string(k.c) + " at " + std::to_string(k.treno) +
                             " state " + std::to_string(k.stato_prima);
    EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, k.aperto ? 44 : 24) << caso;
    EXPECT_EQ(stato_linea.aspetto_segnale.cambio_temporizzato, k.aperto ? 1 : 0) << caso;
    EXPECT_EQ(stato_linea.stato_chiusura_segnale, k.stato_dopo) << caso;
  }
}

// The signal stands 45 m before the start of section 40, at 1955 m, and both ends of the 100 m
// window are excluded: 1856 m counts, 1855 m and 1955 m do not. The kind becomes 0 for a clear
// signal and 2 for a closed one whose p4 has tens digit 1 or 2; with tens digit 0 or 3 it keeps
// its value.
TEST_F(SegnaliLinea, LineSignalFeedsTheTrackerWithin100MetresBeforeIt) {
  struct Caso {
    double treno;
    int16_t p4;
    uint8_t c;
    int32_t stato, posizione, tipo;
  };
  // The tracker starts at (0, 0, 1).
  const Caso casi[] = {
      {1900, 3, 150, 1, 1955, 1},   // restrictive, no speed reduction: kind unchanged
      {1900, 13, 150, 1, 1955, 2},  // restrictive into a diverging route
      {1900, 23, 150, 1, 1955, 2},
      {1900, 33, 150, 1, 1955, 1},
      {1900, 13, 0, 1, 1955, 0},    // clear for running through
      {1856, 3, 0, 1, 1955, 0},
      {1855, 13, 0, 0, 0, 1},       // 100 m before: not yet
      {1955, 13, 0, 0, 0, 1},       // at the signal: no longer
  };
  for (const Caso& k : casi) {
    stato_linea.tratte[sezione_segnale] = {};
    metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, k.p4, k.c);
    stato_linea.stato_segnale_avvicinato = 0;
    stato_linea.posizione_segnale_avvicinato = 0;
    // Starting from 1 tells an untouched kind apart from one written as 0 or 2.
    stato_linea.tipo_ultimo_segnale = 1;
    halvico_test::treno_a(k.treno);
    mt_aspetto_segnale_linea(sezione_segnale, 0);
    const std::string caso = std::to_string(k.treno) + " p4 " + std::to_string(k.p4) + " c " + std::to_string(k.c);
    EXPECT_EQ(stato_linea.stato_segnale_avvicinato, k.stato) << caso;
    EXPECT_EQ(stato_linea.posizione_segnale_avvicinato, k.posizione) << caso;
    EXPECT_EQ(stato_linea.tipo_ultimo_segnale, k.tipo) << caso;
  }
}

// The three codes are judged together. Lamp 1 at 3 is clear with 4 in lamp 2, but not with 3, 1 or
// 5; lamp 1 at 2 with 3 in lamp 2 needs 4 in lamp 3. Dark means all three at 0, so 0, 0, 1 is not
// clear.
TEST_F(SegnaliLinea, ClearForRunningThrough) {
  struct Caso {
    int32_t l1, l2, l3;
    bool atteso;
  };
  const Caso casi[] = {
      {0, 0, 0, true},  // dark signal
      {3, 4, 0, true},  {3, 3, 0, false}, {2, 3, 4, true},  {2, 3, 3, false}, {2, 4, 0, true},
      {2, 5, 0, true},  {2, 1, 1, false}, {2, 0, 0, false}, {4, 0, 0, true},  {8, 1, 0, true},
      {3, 1, 0, false}, {3, 5, 0, false}, {1, 0, 0, false}, {0, 0, 1, false},
  };
  for (const Caso& k : casi)
    EXPECT_EQ(segnale_via_libera_per_transito(k.l1, k.l2, k.l3), k.atteso) << k.l1 << "," << k.l2 << "," << k.l3;
}

// ---------------------------------------------------------------- departure signal and dwell

// Station 1 from 1000 to 2000 m, train on the first track, dwell bounds 20 to 40 s (30 s with the
// random number fixed at 0.5, so a dwell started here is 30.1 s, a dwell held or waiting 30 s).
class SegnaliPartenza : public SegnaliLinea {
 protected:
  // The base set-up must run first, because it empties the line and sets the current station to 0,
  // which would undo what follows.
  void SetUp() override {
    SegnaliLinea::SetUp();
    record_stazione& s = metti_stazione(1, 1000, 2000, 1500);
    s.primo_binario = 1;
    s.dati_fermata[1] = 20;
    s.dati_fermata[2] = 40;
    s.opzione_83 = 1;  // the dwell is not held by the departure signal itself
    stato_corsa.stazione_corrente = 1;
    // In mid-station the train is 500 m from either end, away from the entry zone at the start and
    // from the tracker's window at the departure signal, so neither disturbs the dwell tests.
    halvico_test::treno_a(1500);
  }
  // One frame with the dwell about to be started: no dwell running, not yet over.
  static void frame_sosta_da_avviare(double ora) {
    stato_corsa.orologio = ora;
    // Both values are cleared before each call. Otherwise the dwell left by the previous frame
    // would still be running and the new one could not be told from it.
    stato_linea.sosta_terminata = 0;
    stato_linea.tempo_sosta_residuo = 0;
    mt_aspetto_segnale_partenza();
  }
};

// Two conditions must meet in one frame: the clock has reached the timetable and the minute has
// just begun. Once given, the signal stays given, which is why 10:01:15 passes although its
// seconds are out of range. The dwell tells the cases apart: 30.0 s while waiting, 30.1 s when it
// really starts.
TEST_F(SegnaliPartenza, Code1GivesTheSignalInTheFirstSecondsOfAMinuteOnceTheTimetableIsReached) {
  stazione(1).opzione_54 = 1;
  stazione(1).valore_64 = 10 * 3600 + 5;  // 10:00:05
  struct Passo {
    double ora;
    bool dato;
  };
  const Passo passi[] = {
      {10 * 3600 + 2, false},   // 10:00:02, timetable not reached
      {10 * 3600 + 5, false},   // reached, but second 5
      {10 * 3600 + 59.9, false},
      {10 * 3600 + 60, true},   // 10:01:00
      {10 * 3600 + 75, true},   // stays given
      {10 * 3600 + 300, true},
  };
  // segnale_partenza_assegnato is deliberately not reset between steps: the steps form one
  // sequence in time and the later ones depend on the signal given at 10:01:00.
  for (const Passo& p : passi) {
    frame_sosta_da_avviare(p.ora);
    EXPECT_EQ(stato_linea.segnale_partenza_assegnato, p.dato ? 1 : 0) << p.ora;
    EXPECT_EQ(stato_linea.consenso_sosta_in_moto, p.dato ? 1 : 0) << p.ora;
    EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, p.dato ? 30.1 : 30.0) << p.ora;
    EXPECT_EQ(stato_linea.sosta_terminata, 0) << p.ora;
  }
}

// The limit is on whole seconds, so 36003.9 still counts as second 3 and 36004 does not. At 35942
// the second is 2, which would fit, but the timetable of 36000 has not been reached.
TEST_F(SegnaliPartenza, Code1AcceptsSecondsZeroToThree) {
  stazione(1).opzione_54 = 1;
  stazione(1).valore_64 = 10 * 3600;
  struct Caso {
    double ora;
    bool dato;
  };
  const Caso casi[] = {{36000, true}, {36003.9, true}, {36004, false}, {36062, true}, {35942, false}};
  for (const Caso& k : casi) {
    // Cleared for each case, since a signal given once stays given and would hide the refusals
    // that follow.
    stato_linea.segnale_partenza_assegnato = 0;
    frame_sosta_da_avviare(k.ora);
    EXPECT_EQ(stato_linea.segnale_partenza_assegnato, k.dato ? 1 : 0) << k.ora;
  }
}

// Needs both 27 s since the stop and the timetable reached. In the third case 30 s have passed but
// 36060 is still ahead; in the fourth the clock equals the timetable, which counts as reached. An
// arrival time of tempo_mai means that there was no stop to count from.
TEST_F(SegnaliPartenza, Code9GivesTheSignal27SecondsAfterTheStopNotBeforeTheTimetable) {
  stazione(1).opzione_54 = 9;
  struct Caso {
    int32_t orario;
    double arrivo, ora;
    bool dato;
  };
  const Caso casi[] = {
      {35000, 36000, 36026.9, false},
      {35000, 36000, 36027.1, true},   // 9^1.5 = 27 s after the stop
      {36060, 36000, 36030, false},    // timetable 10:01:00 not reached yet
      {36060, 36000, 36060, true},
      {35000, tempo_mai, 40000, false},  // not stopped
  };
  for (const Caso& k : casi) {
    stazione(1).valore_64 = k.orario;
    stato_linea.ora_arrivo_stazione = k.arrivo;
    frame_sosta_da_avviare(k.ora);
    EXPECT_EQ(stato_linea.consenso_sosta_in_moto, k.dato ? 1 : 0) << k.orario << " " << k.ora;
    EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, k.dato ? 30.1 : 30.0) << k.orario << " " << k.ora;
    // This code gives its consent through consenso_sosta_in_moto and leaves the assignment flag,
    // which code 1 uses, at 0.
    EXPECT_EQ(stato_linea.segnale_partenza_assegnato, 0);
  }
}

// Code 109 waits 9^1.5 = 27 s from the first reference. Code 216 waits 16^1.5 = 64 s from the
// second, or 116^1.5 = 1249.4 s from the first, which falls between 2248 and 2250. When the delay
// is over and no stop was made, the dwell is ended instead of started; the consent is given in all
// these cases.
TEST_F(SegnaliPartenza, TimedCodesLetATrainThatDidNotStopRunThrough) {
  // d is the departure code, rif_1 and rif_2 are the references its delay is counted from, and
  // fermata tells whether the train has stopped in the station.
  struct Caso {
    uint8_t d;
    double rif_1, rif_2, ora;
    int32_t fermata;
    int32_t sosta_terminata;
    double sosta;
  };
  const Caso casi[] = {
      {109, 1000, tempo_mai, 1026.9, 0, 0, 30.1},   // not yet: the dwell starts all the same
      {109, 1000, tempo_mai, 1027.1, 0, 1, 0},      // 27 s after the station start, not stopped
      {109, 1000, tempo_mai, 1027.1, 1, 0, 30.1},   // stopped: the dwell runs
      {216, tempo_mai, 1000, 1064.1, 0, 1, 0},      // 64 s after the reference point
      {216, 1000, tempo_mai, 2248, 0, 0, 30.1},     // 116^1.5 = 1249.4 s after the station start
      {216, 1000, tempo_mai, 2250, 0, 1, 0},
      {0, tempo_mai, tempo_mai, 1000, 0, 0, 30.1},  // no code: given at once, the dwell runs
  };
  for (const Caso& k : casi) {
    stazione(1).opzione_54 = k.d;
    stato_linea.riferimento_marmotta_1 = k.rif_1;
    stato_linea.riferimento_marmotta_2 = k.rif_2;
    stato_linea.fermata_effettuata = k.fermata;
    frame_sosta_da_avviare(k.ora);
    const std::string caso = std::to_string(k.d) + " at " + std::to_string(k.ora);
    EXPECT_EQ(stato_linea.sosta_terminata, k.sosta_terminata) << caso;
    EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, k.sosta) << caso;
    EXPECT_EQ(stato_linea.consenso_sosta_in_moto, 1) << caso;
  }
}

// Around the station start, from 951 to 1048 m in these cases, the leftovers of the previous stop
// are wiped. A timed code also restarts the dwarf signal's delay, unless the station assigns it at
// once. Code 9 leaves the dwell unfinished, so the train has to stop; the others mark it finished,
// so a train may run through.
TEST_F(SegnaliPartenza, StationEntryStartsANewStop) {
  struct Caso {
    uint8_t d;
    uint8_t assegna_subito;
    double treno;
    bool ingresso;
    int32_t marmotta_scaduta, sosta_terminata;
  };
  const Caso casi[] = {
      {0, 0, 951, true, 1, 1},
      {0, 0, 1048, true, 1, 1},
      {109, 0, 1000, true, 0, 1},
      {109, 1, 1000, true, 1, 1},  // assigned at once: the delay is not restarted
      {9, 0, 1000, true, 0, 0},    // the stop must be made
      {0, 0, 950, false, 1, 0},
      {0, 0, 1049, false, 1, 0},
  };
  for (const Caso& k : casi) {
    StatoLinea& l = stato_linea;
    stazione(1).opzione_54 = k.d;
    stazione(1).dati_fermata[0] = k.assegna_subito;
    l.riferimento_marmotta_1 = tempo_mai;
    // The fields start from values opposite to those that entry leaves, so a field that is not
    // reset shows up, and so does one that is reset outside the zone.
    l.fermata_effettuata = 1;
    l.sosta_terminata = 0;
    l.attesa_terminata = 0;
    l.tempo_sosta_residuo = 12;
    l.tempo_attesa_residuo = 7;
    l.ritardo_marmotta_scaduto = 1;
    l.ora_arrivo_stazione = 900;
    l.partenza_senza_sosta = 0;
    l.treno_in_partenza = 0;
    l.scambio_viaggiatori_in_corso = 1;
    halvico_test::treno_a(k.treno);
    stato_corsa.orologio = 1000;
    mt_aspetto_segnale_partenza();
    const std::string caso = std::to_string(k.d) + " at " + std::to_string(k.treno);
    if (k.ingresso) {
      EXPECT_EQ(l.fermata_effettuata, 0) << caso;
      EXPECT_EQ(l.attesa_terminata, 1) << caso;
      EXPECT_EQ(l.tempo_attesa_residuo, 0) << caso;
      // Forgetting the arrival time matters for codes counted from the stop, such as 9: an old
      // time would let their delay run out before the train has stopped here.
      EXPECT_EQ(l.ora_arrivo_stazione, tempo_mai) << caso;
      EXPECT_EQ(l.treno_in_partenza, 1) << caso;
      EXPECT_EQ(l.scambio_viaggiatori_in_corso, 0) << caso;
      EXPECT_EQ(l.ritardo_marmotta_scaduto, k.marmotta_scaduta) << caso;
      EXPECT_EQ(l.sosta_terminata, k.sosta_terminata) << caso;
    } else {
      EXPECT_EQ(l.fermata_effettuata, 1) << caso;
      EXPECT_EQ(l.attesa_terminata, 0) << caso;
      EXPECT_EQ(l.ora_arrivo_stazione, 900) << caso;
      EXPECT_EQ(l.treno_in_partenza, 0) << caso;
      EXPECT_EQ(l.ritardo_marmotta_scaduto, 1) << caso;
    }
  }
}

// The permission to leave without a stop belongs to one station. Entering the next one takes it
// away, while code 0 still leaves the dwell finished with no time remaining.
TEST_F(SegnaliPartenza, StationEntryClearsADepartureWithoutStop) {
  stazione(1).opzione_54 = 0;
  stato_linea.partenza_senza_sosta = 1;
  halvico_test::treno_a(1000);
  mt_aspetto_segnale_partenza();
  EXPECT_EQ(stato_linea.partenza_senza_sosta, 0);
  EXPECT_EQ(stato_linea.sosta_terminata, 1);
  EXPECT_EQ(stato_linea.tempo_sosta_residuo, 0);
}

// The timetable is 40000 and the clock 36000, so the code is still waiting and gives no consent.
// The dwell ends all the same: a finished dwell does not imply that the departure signal was
// given.
TEST_F(SegnaliPartenza, ADepartureWithoutStopEndsTheDwellEvenWhileWaiting) {
  stazione(1).opzione_54 = 1;
  stazione(1).valore_64 = 40000;
  stato_linea.partenza_senza_sosta = 1;
  frame_sosta_da_avviare(36000);
  EXPECT_EQ(stato_linea.sosta_terminata, 1);
  EXPECT_EQ(stato_linea.consenso_sosta_in_moto, 0);
}

// A dwell that has already ended is opened again at a closed signal. Any one of the station
// option, the two permissions or a closure already passed is enough to prevent it, so each case
// sets just one of them.
TEST_F(SegnaliPartenza, DwellIsHeldAtAClosedDepartureSignal) {
  struct Caso {
    uint8_t opzione_83;
    int32_t autorizzazione, consenso, superata;
    bool trattenuto;
  };
  const Caso casi[] = {
      {0, 0, 0, 0, true}, {1, 0, 0, 0, false}, {0, 1, 0, 0, false}, {0, 0, 1, 0, false}, {0, 0, 0, 1, false},
  };
  for (const Caso& k : casi) {
    stazione(1).opzione_54 = 0;
    stazione(1).opzione_83 = k.opzione_83;
    stato_linea.autorizzazione_supero = k.autorizzazione;
    stato_linea.consenso_supero_segnale = k.consenso;
    stato_linea.chiusura_superata = k.superata;
    // The input is a finished dwell with no time left. Held, it goes back to unfinished with the
    // random 30 s, without the 0.1 s that a started dwell has.
    stato_linea.sosta_terminata = 1;
    stato_linea.tempo_sosta_residuo = 0;
    mt_aspetto_segnale_partenza();
    EXPECT_EQ(stato_linea.sosta_terminata, k.trattenuto ? 0 : 1) << k.opzione_83 << k.autorizzazione << k.consenso;
    EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, k.trattenuto ? 30.0 : 0.0) << k.opzione_83;
  }
}

TEST_F(SegnaliPartenza, HeldAndWaitingDwellsHaveTheirFloors) {
  // Dwell bounds of 0 s: a random dwell is 2 s.
  stazione(1).dati_fermata[1] = 0;
  stazione(1).dati_fermata[2] = 0;
  stazione(1).opzione_54 = 0;
  stazione(1).opzione_83 = 0;
  stato_linea.sosta_terminata = 1;
  mt_aspetto_segnale_partenza();
  // The held dwell takes the random value as it is, already raised from 0 to 2 s.
  EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, 2.0);
  stazione(1).opzione_54 = 1;
  stazione(1).valore_64 = 40000;
  frame_sosta_da_avviare(36000);
  // Waiting for the timetable has a higher minimum: the random 2 s are raised to 3 s.
  EXPECT_DOUBLE_EQ(stato_linea.tempo_sosta_residuo, 3.0);
}

// The station ends at 2000 m: a train ahead at 2010 m is still too close, one at 2030 m is not.
// While too close, the function sets a 15 s dwell, forces the departure aspect and leaves early.
// Both the early and the normal way out must restore the station index, or the rest of the frame
// would work on station 1.
TEST_F(SegnaliPartenza, TrainAheadBeyondTheStationHoldsEverythingAndTheStationIndexIsPutBack) {
  StatoLinea& l = stato_linea;
  stazione(1).opzione_54 = 0;
  stazione(1).segnali_partenza[0].marmotta = 0;
  stazione(1).segnali_partenza[1].marmotta = 5;
  stazione(1).segnali_partenza[2].marmotta = 1;
  // A value that the function does not produce, so that all five entries are seen to be rewritten.
  // The configured codes are cut down to 1: 5 gives 1, and 0 stays 0.
  l.aspetti_marmotte_stazione = {9, 9, 9, 9, 9};
  l.treno_avanti_occupazione = 2010;
  l.finestra_partenza_iniziale = 200;
  l.consenso_sosta_in_moto = 0;
  l.sosta_terminata = 0;
  stato_corsa.stazione_corrente = 4;  // worked on as station 1 while the first-station window is open
  mt_aspetto_segnale_partenza();
  EXPECT_EQ(stato_corsa.stazione_corrente, 4);
  EXPECT_EQ(l.tempo_sosta_residuo, 15);
  EXPECT_EQ(l.aspetto_partenza_forzato, -1);
  EXPECT_EQ(l.aspetti_marmotte_stazione[0], 0);
  EXPECT_EQ(l.aspetti_marmotte_stazione[1], 1);
  EXPECT_EQ(l.aspetti_marmotte_stazione[2], 1);
  EXPECT_EQ(l.aspetti_marmotte_stazione[3], 0);
  EXPECT_EQ(l.consenso_sosta_in_moto, 0) << "nothing more is done";

  // The train ahead far enough: the normal path, the index put back there too.
  l.treno_avanti_occupazione = 2030;
  // The 15 s set by the first call would count as a dwell in progress, so they are cleared to let
  // the normal path start its own.
  l.tempo_sosta_residuo = 0;
  mt_aspetto_segnale_partenza();
  EXPECT_EQ(stato_corsa.stazione_corrente, 4);
  EXPECT_EQ(l.aspetto_partenza_forzato, 0);
  EXPECT_DOUBLE_EQ(l.tempo_sosta_residuo, 30.1);
  EXPECT_EQ(l.consenso_sosta_in_moto, 1);
}

// Station 0 means that there is no current station. The forced aspect is still cleared, so a value
// left by the last station does not persist on the open line, but no consent is given.
TEST_F(SegnaliPartenza, NoStationNoWork) {
  stato_corsa.stazione_corrente = 0;
  stato_linea.consenso_sosta_in_moto = 0;
  stato_linea.aspetto_partenza_forzato = -1;
  mt_aspetto_segnale_partenza();
  EXPECT_EQ(stato_corsa.stazione_corrente, 0);
  EXPECT_EQ(stato_linea.consenso_sosta_in_moto, 0);
  EXPECT_EQ(stato_linea.aspetto_partenza_forzato, 0);
}

// With a dwarf code in dati_fermata[9] the configured aspect 7 is brought down to 1, and the
// entries with nothing configured become 0, whatever they held before.
TEST_F(SegnaliPartenza, DwarfCodeClosesTheStationDwarfSignals) {
  stazione(1).opzione_54 = 0;
  stazione(1).dati_fermata[9] = 2;
  stazione(1).segnali_partenza[0].marmotta = 7;
  stato_linea.aspetti_marmotte_stazione = {9, 9, 9, 9, 9};
  mt_aspetto_segnale_partenza();
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 1);
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[1], 0);
}

// The lamps that decide depend on the group. On the first track lamps 2 and 3 must both be down to
// 1 for state 1, and either one above 1 leads to state 2, so lamp 1 at 3 does not matter. On the
// other group lamps 1 and 2 decide, with limits of 2 and 1. A closure already passed without
// braking does not start state 1.
TEST_F(SegnaliPartenza, SuddenClosureAtTheDepartureSignalFollowsTheTrainsGroup) {
  struct Caso {
    uint8_t primo_binario;
    int32_t stato_prima;
    int16_t l1, l2, l3;
    int32_t senza_frenatura;
    int32_t stato_dopo;
  };
  const Caso casi[] = {
      {1, 0, 3, 1, 1, 0, 1},  // first group: lamps 2 and 3 closed
      {1, 0, 3, 3, 1, 0, 0},
      {1, 0, 3, 1, 1, 1, 0},  // already passed without braking
      {0, 0, 2, 1, 0, 0, 1},  // second group: lamp 1 at danger, lamp 2 closed
      {0, 0, 3, 1, 0, 0, 0},
      {1, 1, 2, 2, 1, 0, 2},  // cleared again
      {1, 1, 2, 1, 3, 0, 2},
      {1, 1, 2, 1, 1, 0, 1},
      {0, 1, 3, 0, 0, 0, 2},
      {0, 1, 2, 2, 0, 0, 2},
      {0, 1, 2, 1, 0, 0, 1},
  };
  for (const Caso& k : casi) {
    StatoLinea& l = stato_linea;
    stazione(1).primo_binario = k.primo_binario;
    stazione(1).opzione_54 = 0;
    // The aspects lie in one flat array with four places per group, so the second group starts at
    // index 4.
    const size_t g = k.primo_binario != 0 ? 0 : 4;
    l.aspetti_segnali_partenza = {};
    l.aspetti_segnali_partenza[g] = k.l1;
    l.aspetti_segnali_partenza[g + 1] = k.l2;
    l.aspetti_segnali_partenza[g + 2] = k.l3;
    // The state moves under a closure that has really occurred and has a duration, so both are set
    // for all cases and the lamps make the difference.
    l.chiusura_improvvisa_avvenuta = 1;
    l.durata_chiusura_segnale = 10;
    l.stato_chiusura_segnale = k.stato_prima;
    l.supero_senza_frenatura = k.senza_frenatura;
    halvico_test::treno_a(2030);  // past the station's end: the signals are left as they are
    mt_aspetto_segnale_partenza();
    EXPECT_EQ(l.stato_chiusura_segnale, k.stato_dopo)
        << int(k.primo_binario) << " state " << k.stato_prima << " lamps " << k.l1 << k.l2 << k.l3;
  }
}

// The signal is taken to stand 58 m before the station's end, at 1942 m, and the window is again
// the 100 m before it with both ends excluded. A reduction class of 1 or 2 gives kind 2, class 3
// leaves the kind as it was, and a dark signal gives 0.
TEST_F(SegnaliPartenza, DepartureSignalFeedsTheTracker) {
  struct Caso {
    uint8_t primo_binario;
    // The first three values are lamp codes; the fourth is the speed reduction class of the route.
    std::array<uint8_t, 4> luci;
    uint8_t opzione_83;
    double treno;
    int32_t stato, tipo;
  };
  // Live lamps as the closing leaves them: min(2, lamp 1), min(1, lamp 2), min(1, lamp 3).
  const Caso casi[] = {
      {1, {3, 4, 0, 1}, 0, 1900, 1, 2},  // restrictive with a reduction
      {1, {3, 4, 0, 2}, 0, 1900, 1, 2},
      {1, {3, 4, 0, 3}, 0, 1900, 1, 1},
      {1, {0, 0, 0, 1}, 0, 1900, 1, 0},  // a dark signal is clear
      {0, {3, 4, 0, 1}, 1, 1900, 1, 0},  // second group with the option: clear
      {1, {3, 4, 0, 1}, 1, 1900, 1, 2},
      {1, {3, 4, 0, 1}, 0, 1842, 0, 1},  // 158 m before the end: not yet
      {1, {3, 4, 0, 1}, 0, 1942, 0, 1},  // at the signal
  };
  for (const Caso& k : casi) {
    StatoLinea& l = stato_linea;
    record_stazione& s = stazione(1);
    s.primo_binario = k.primo_binario;
    s.opzione_83 = k.opzione_83;
    s.opzione_54 = 0;
    // Here g is the group number, 0 or 1, and is multiplied by 4 below, because the same number
    // also indexes segnali_partenza.
    const size_t g = k.primo_binario != 0 ? 0 : 1;
    s.segnali_partenza[g].luci = k.luci;
    l.aspetti_segnali_partenza = {};
    // Configured lamps 3, 4, 0 become 2, 1, 0: closed for the train, while the configured ones
    // still tell the tracker about a dark signal and the route's class.
    l.aspetti_segnali_partenza[4 * g] = static_cast<int16_t>(std::min<int>(2, k.luci[0]));
    l.aspetti_segnali_partenza[4 * g + 1] = static_cast<int16_t>(std::min<int>(1, k.luci[1]));
    l.aspetti_segnali_partenza[4 * g + 2] = static_cast<int16_t>(std::min<int>(1, k.luci[2]));
    l.stato_segnale_avvicinato = 0;
    l.posizione_segnale_avvicinato = 0;
    l.tipo_ultimo_segnale = 1;
    halvico_test::treno_a(k.treno);
    mt_aspetto_segnale_partenza();
    const std::string caso = std::to_string(k.treno) + " group " + std::to_string(g) + " class " +
                             std::to_string(k.luci[3]) + " option " + std::to_string(k.opzione_83);
    EXPECT_EQ(l.stato_segnale_avvicinato, k.stato) << caso;
    EXPECT_EQ(l.posizione_segnale_avvicinato, k.stato == 1 ? 1942 : 0) << caso;
    EXPECT_EQ(l.tipo_ultimo_segnale, k.tipo) << caso;
  }
}

// ---------------------------------------------------------------- passing a signal at danger

class SegnaliSuperamento : public SegnaliLinea {
 protected:
  // Ending a run shows a message and changes form controls, so the texts must be loaded and the
  // controls created before the first frame. The flags for the end of the run and for reloading
  // start at 0, so a 1 found later comes from the test itself.
  void SetUp() override {
    SegnaliLinea::SetUp();
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    // An empty text would be a prefix of any message, and the checks with inizia_con would then
    // pass without proving anything.
    ASSERT_FALSE(testo(76).empty());
    crea_controlli();
    stato_linea.scenario.nome_linea = "Linea";
    stato_linea.scenario.nome_scenario = "1";
    stato_corsa.fine_ciclo_guida = 0;
    stato_corsa.richiesta_carica_scenario = 0;
    stato_corsa.pausa = 0;
  }
  // A frame at clock `ora` with the train at `treno`.
  static void frame(double ora, double treno) {
    // Clock and position are set independently before the call, so a test can let time pass with
    // the train standing still, or move the train within the same instant.
    stato_corsa.orologio = ora;
    halvico_test::treno_a(treno);
    mt_test_superamento_segnale();
  }
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test. The rest of the message may vary.
  static bool inizia_con(const std::string& testo_intero, const std::string& inizio) {
    return testo_intero.rfind(inizio, 0) == 0;
  }
};

// Section 40 is tested from 1961 m to 2010 m.
TEST_F(SegnaliSuperamento, PassingASignalAtDangerEndsTheRunFiveSecondsLater) {
  // Answers the message box from the script and records its text, so the run's end does not wait
  // for a user. It has to stay in scope for all the frames below.
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 3, 150);  // timed, not cleared
  // The section comes from the position plus 39 m: 1960 gives 1999, still section 39, and 1990
  // gives 2029, section 40.
  frame(1000, 1960);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
  frame(1000, 1990);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 1);
  EXPECT_EQ(stato_linea.riservato_supero, 1);
  EXPECT_EQ(stato_linea.tempo_superamento_segnale, 1000);
  EXPECT_EQ(stato_linea.messaggio_superamento, 38);
  // Still in section 40 and still at danger. The time must not move to 1003, or the end would be
  // put off for as long as the train stays there.
  frame(1003, 2000);
  EXPECT_EQ(stato_linea.tempo_superamento_segnale, 1000) << "the first passing counts";
  frame(1004.9, 2030);
  EXPECT_TRUE(riquadri.shown().empty());
  // 5.1 s after the passing the wait is over. The position no longer matters: the train has left
  // the section, and the stored time and message code bring about the end.
  frame(1005.1, 2040);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_TRUE(inizia_con(riquadri.shown()[0].text, testo(76))) << riquadri.shown()[0].text;
  EXPECT_EQ(stato_linea.messaggio_superamento, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 1);
}

// The brake postpones the ending but does not cancel it. At 1010 the five seconds are long over
// and nothing is shown; at 1011, with the brake released, the message comes at once because the
// passing at 1000 is still remembered.
TEST_F(SegnaliSuperamento, NoEndingWhileTheCabSignalBrakeActs) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 3, 150);
  frame(1000, 1990);
  stato_linea.frenatura_rs = 1;
  frame(1010, 2100);
  EXPECT_TRUE(riquadri.shown().empty());
  stato_linea.frenatura_rs = 0;
  frame(1011, 2150);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_TRUE(inizia_con(riquadri.shown()[0].text, testo(76)));
}

// The units digit of p4 decides and the tens digit plays no part: 2 and 12 behave alike, and so do
// 3 and 13. A supervised signal must also be at danger, which code 0 is not.
TEST_F(SegnaliSuperamento, OnlySupervisedSignalsAtDangerArePassed) {
  struct Caso {
    int16_t p4;
    uint8_t c;
    bool superato;
  };
  const Caso casi[] = {
      {2, 150, false},   // units digit 2: never supervised
      {12, 150, false},
      {0, 150, false},
      {3, 150, true},
      {13, 150, true},
      {8, 150, true},
      {3, 0, false},     // clear
  };
  for (const Caso& k : casi) {
    stato_linea.tratte[sezione_segnale] = {};
    metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, k.p4, k.c);
    // The passing is remembered across frames, so its three fields are cleared or one passed
    // signal would make the following cases look passed too.
    stato_linea.segnale_superato_chiuso = 0;
    stato_linea.riservato_supero = 0;
    stato_linea.messaggio_superamento = 0;
    frame(1000, 1990);
    EXPECT_EQ(stato_linea.segnale_superato_chiuso, k.superato ? 1 : 0) << k.p4 << " " << int(k.c);
  }
}

TEST_F(SegnaliSuperamento, AUnitsDigit2SignalNeverEndsTheRun) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 2, 150);
  // Over the 20 frames the train goes from 1961 m to 2008.5 m, so the signal's section is tested
  // in each frame and well beyond the five seconds.
  for (double ora = 1000; ora < 1020; ora += 1) frame(ora, 1961 + (ora - 1000) * 2.5);
  EXPECT_TRUE(riquadri.shown().empty());
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
}

// Until the station's end the departure signal is looked for behind the train, so that it is found
// after the front has passed it. On the first track lamps 2, 1 are danger, and raising either lamp
// to 3 is enough to clear it; in the other group 2, 2 still counts as danger and 4, 0 does not.
TEST_F(SegnaliSuperamento, DepartureSignalObjectIsTestedBehindTheTrainNearTheStationsEnd) {
  struct Caso {
    uint8_t primo_binario;
    int16_t l1, l2;
    bool superato;
  };
  const Caso casi[] = {
      {1, 2, 1, true}, {1, 3, 1, false}, {1, 2, 3, false}, {0, 2, 2, true}, {0, 4, 0, false},
  };
  // Station 1 ends at 3000 m; its departure signal object in section 58 (2900 m).
  for (const Caso& k : casi) {
    record_stazione& s = stato_linea.scenario.stazioni[1];
    s.tipo = 1;
    s.inizio = 2000;
    s.fine = 3000;
    s.primo_binario = k.primo_binario;
    stato_corsa.stazione_corrente = 1;
    stato_linea.tratte[58] = {};
    // The object marks where the signal stands; the aspect tested is the one in
    // aspetti_segnali_partenza.
    metti_oggetto(58, oggetto_segnale_partenza_linea, 1);
    const size_t g = k.primo_binario != 0 ? 0 : 4;
    stato_linea.aspetti_segnali_partenza = {};
    stato_linea.aspetti_segnali_partenza[g] = k.l1;
    stato_linea.aspetti_segnali_partenza[g + 1] = k.l2;
    stato_linea.segnale_superato_chiuso = 0;
    frame(1000, 2930);  // (2930 - 26) / 50 -> section 58
    EXPECT_EQ(stato_linea.segnale_superato_chiuso, k.superato ? 1 : 0)
        << int(k.primo_binario) << " " << k.l1 << k.l2;
  }
  // From the end on the section ahead of the train is tested: 60, empty.
  stato_linea.aspetti_segnali_partenza = {};
  stato_linea.segnale_superato_chiuso = 0;
  // 3000 + 39 = 3039 falls in section 60, so the object in section 58 is no longer looked at.
  frame(1000, 3000);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
}

// In a terminus the limit lies about 160 m before the station's end: 2839 m is accepted and 2841 m
// is not. The message appears in the same frame, without the five seconds given after a signal.
TEST_F(SegnaliSuperamento, RunningIntoTheEndOfATerminusEndsTheRun) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  record_stazione& s = stato_linea.scenario.stazioni[1];
  s.tipo = 1;
  s.inizio = 2000;
  s.fine = 3000;
  s.testa = 1;
  stato_corsa.stazione_corrente = 1;
  frame(1000, 2839);
  EXPECT_TRUE(riquadri.shown().empty());
  frame(1000, 2841);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_TRUE(inizia_con(riquadri.shown()[0].text, testo(84)));
}

// Each of the three conditions is set alone, with the one before it cleared, to show that it is
// sufficient. The position, signal and code are those that count as a passing in the first test.
TEST_F(SegnaliSuperamento, PermissionsAndTheFirstStationWindowSuspendTheTest) {
  metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 3, 150);
  stato_linea.autorizzazione_supero = 1;
  frame(1000, 1990);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
  stato_linea.autorizzazione_supero = 0;
  stato_linea.consenso_supero_segnale = 1;
  frame(1000, 1990);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
  stato_linea.consenso_supero_segnale = 0;
  stato_linea.finestra_partenza_iniziale = 100;
  frame(1000, 1990);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 0);
}

// Permissions last until the train is well past the signal they were given for: 100 m from the
// start of a line signal's section and 400 m from that of a departure signal. Besides, the train
// must be beyond 500 m on the line, so at exactly 500 m the signal in section 8, which starts at
// 400 m, does not end them.
TEST_F(SegnaliSuperamento, PermissionsRunOutPastTheNextSignal) {
  struct Caso {
    uint8_t tipo;
    int32_t sezione;
    double treno;
    bool scadute;
  };
  const Caso casi[] = {
      {oggetto_segnale_linea, 40, 2100, true},           // 100 m past the signal's section
      {oggetto_segnale_linea, 40, 2000, false},
      {oggetto_segnale_partenza_linea, 40, 2400, true},  // 400 m past
      {oggetto_segnale_partenza_linea, 40, 2100, false},
      {oggetto_segnale_linea, 8, 500, false},            // not beyond 500 m
      {oggetto_segnale_linea, 8, 501, true},
  };
  for (const Caso& k : casi) {
    StatoLinea& l = stato_linea;
    l.tratte[static_cast<size_t>(k.sezione)] = {};
    // A units digit of 2 keeps the signal out of the passing test, so the flags checked below are
    // changed by the expiry alone.
    metti_oggetto(k.sezione, k.tipo, 44, 41, 0, 2, 0);
    l.autorizzazione_supero = l.consenso_supero_segnale = l.riservato_supero = l.modulo_autorizza_supero = 1;
    // The expiry also sets chiusura_condizione_a here, so it starts at 0 and serves as a second
    // sign that the permissions ended.
    l.chiusura_condizione_c = 1;
    l.chiusura_condizione_a = 0;
    frame(1000, k.treno);
    const int32_t atteso = k.scadute ? 0 : 1;
    EXPECT_EQ(l.autorizzazione_supero, atteso) << int(k.tipo) << " at " << k.treno;
    EXPECT_EQ(l.consenso_supero_segnale, atteso) << int(k.tipo) << " at " << k.treno;
    EXPECT_EQ(l.riservato_supero, atteso) << int(k.tipo) << " at " << k.treno;
    EXPECT_EQ(l.modulo_autorizza_supero, atteso) << int(k.tipo) << " at " << k.treno;
    EXPECT_EQ(l.chiusura_condizione_a, k.scadute ? 1 : 0) << int(k.tipo) << " at " << k.treno;
    // The cases use two different sections. Emptying this one at the end keeps the object in
    // section 40 from staying on the line while section 8 is tested.
    l.tratte[static_cast<size_t>(k.sezione)] = {};
  }
}

// A protecting signal (block digit 2) that shows clear but is held at danger by a sudden closure.
class SegnaliSuperamentoChiusura : public SegnaliSuperamento {
 protected:
  // The signal's own code 0 would show clear, so any passing at danger in these tests comes from
  // the closure. The time step replaces the 0 of the base set-up, because how long the handle
  // stays out of emergency is summed up frame by frame.
  void SetUp() override {
    SegnaliSuperamento::SetUp();
    metti_oggetto(sezione_segnale, oggetto_segnale_linea, 44, 41, 0, 7, 0);
    StatoLinea& l = stato_linea;
    l.chiusura_improvvisa_avvenuta = 1;
    l.durata_chiusura_segnale = 30;
    l.stato_chiusura_segnale = 0;
    stato_corsa.passo_tempo = 0.5;
    stato_corsa.velocita_treno = 10;
    stato_corsa.pressione_condotta = 5;
  }
  // Frames of 0.5 s from 1000 s with the train just past the signal.
  static void corri_fino_a(double fine) {
    // Starts from 1000 at each call while the train stays at 1990 m, so time alone drives the
    // sequence. The small margin keeps the last frame included: up to 1004.5 there are 10 frames.
    for (double ora = 1000; ora <= fine + 1e-9; ora += 0.5) frame(ora, 1990);
  }
};

// The passing is first recorded as a closure passed, not as a signal passed at danger. It becomes
// one when the handle stays out of emergency for too long. The number shown is twice the message
// code: 92 leads to text 184, as 38 leads to text 76.
TEST_F(SegnaliSuperamentoChiusura, PassedWithoutAnEmergencyApplicationEndsWithText184) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  // Shown on purpose before the run, so that the checks at the end can see the ending hide them.
  controlli_form1().RichTextBox2.set_visible(true);
  controlli_form1().Command17[2].set_visible(true);
  stato_corsa.leva_freno_continuo = 5.0;  // running position
  frame(1000, 1990);
  const StatoLinea& l = stato_linea;
  EXPECT_EQ(l.chiusura_superata, 1);
  EXPECT_EQ(l.supero_senza_frenatura, 1);
  EXPECT_EQ(l.segnale_superato_chiuso, 0);
  EXPECT_EQ(l.tempo_superamento_segnale, 1000);
  EXPECT_EQ(l.fine_codice_zero_rs, 1002);
  // After 3 s of closure, more than 0.5 s with the handle out of emergency.
  corri_fino_a(1004.5);
  // Despite its name, this flag is set here because the handle was left in the running position;
  // with an emergency application it stays 0.
  EXPECT_EQ(l.frenatura_rilevata, 1);
  EXPECT_EQ(l.segnale_superato_chiuso, 1);
  EXPECT_EQ(l.messaggio_superamento, 92);
  EXPECT_TRUE(riquadri.shown().empty());
  frame(1005.5, 1990);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_TRUE(inizia_con(riquadri.shown()[0].text, testo(184)));
  EXPECT_FALSE(controlli_form1().RichTextBox2.visible());
  EXPECT_FALSE(controlli_form1().Command17[2].visible());
}

// With the handle in emergency the run goes on for the whole 10 s. supero_senza_frenatura is still
// 1, since it is set at the passing itself and does not mean that the run will end.
TEST_F(SegnaliSuperamentoChiusura, AnEmergencyApplicationAvoidsTheEnding) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  stato_corsa.leva_freno_continuo = 0;  // emergency
  corri_fino_a(1010);
  const StatoLinea& l = stato_linea;
  EXPECT_EQ(l.frenatura_rilevata, 0);
  EXPECT_EQ(l.supero_senza_frenatura, 1);
  EXPECT_EQ(l.segnale_superato_chiuso, 0);
  EXPECT_TRUE(riquadri.shown().empty());
  // The cab signal shows code 0 only within 8 s of the passing.
  EXPECT_EQ(l.fine_codice_zero_rs, 1007.5 + 2);
}

TEST_F(SegnaliSuperamentoChiusura, StoppedBeforeTheSignalIsAnOrdinaryPassingAtDanger) {
  halvico_test::ScriptedBoxes riquadri;
  riquadri.answer(platform::kBoxYes);
  // Having stopped before the signal, the driver has seen it at danger, so the closure gives no
  // allowance: even with the handle in emergency the passing counts at once and ends with the
  // ordinary text.
  stato_linea.fermata_prima_segnale = 1;
  stato_corsa.leva_freno_continuo = 0;
  frame(1000, 1990);
  EXPECT_EQ(stato_linea.segnale_superato_chiuso, 1);
  EXPECT_EQ(stato_linea.supero_senza_frenatura, 0);
  EXPECT_EQ(stato_linea.messaggio_superamento, 38);
  frame(1005.5, 1990);
  ASSERT_EQ(riquadri.shown().size(), 1u);
  EXPECT_TRUE(inizia_con(riquadri.shown()[0].text, testo(76)));
}

}  // namespace
