// The departure signals of the current station (closing, giving after the 3 s delay, testing) and
// the dwarf signals at the station's departure tracks and alone on the line.
#include "line/marmotte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"

namespace {

using halvico_test::stazione;
using halvico_test::metti_oggetto;
using Lampade = std::array<int16_t, 20>;
using Marmotta = std::array<int32_t, 2>;

class Marmotte : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    crea_controlli();
    timer().set_enabled(false);
    halvico_test::linea_vuota(5000);
    stato_corsa.reset();
    platform::set_random_source([] { return 0.5; });
    stato_linea.riferimento_marmotta_1 = stato_linea.riferimento_marmotta_2 = tempo_mai;
    stato_linea.riferimento_marmotta_linea = tempo_mai;
    auto& s = stazione(1);
    s.tipo = 1;
    s.inizio = 1000;
    s.fine = 2000;
    s.riferimento = 1500;
    s.primo_binario = 1;
    s.dati_fermata[1] = 10;  // dwell between 10 and 20 s: 15 s with the random number fixed at 0.5
    s.dati_fermata[2] = 20;
    stato_corsa.stazione_corrente = 1;
  }
  void TearDown() override {
    timer().set_enabled(false);
    halvico_test::linea_vuota(0);
    stato_corsa.reset();
    platform::set_random_source({});
  }
  static platform::Timer& timer() { return controlli_form2().Timer_ritardo_marmotta_segnale; }
  static void gruppo(size_t k, std::array<uint8_t, 4> luci, uint8_t marmotta = 0) {
    stazione(1).segnali_partenza[k].luci = luci;
    stazione(1).segnali_partenza[k].marmotta = marmotta;
  }
  static bool fine_corsa_76(const halvico_test::ScriptedBoxes& scatole) {
    const auto& r = scatole.shown();
    return r.size() == 1 && r[0].text.rfind(testo(76), 0) == 0 && stato_corsa.fine_ciclo_guida == 1;
  }
};

TEST_F(Marmotte, ClosingKeepsTheFourthLampAndGivingCopiesAllFourLampsOfEveryGroup) {
  ASSERT_FALSE(testo(76).empty());
  gruppo(0, {5, 4, 3, 1});
  gruppo(1, {2, 1, 1, 2});
  gruppo(2, {3, 0, 0, 0});
  gruppo(3, {0, 0, 0, 0});
  gruppo(4, {1, 5, 0, 7});
  stato_linea.aspetti_segnali_partenza.fill(9);
  stato_linea.segnale_partenza_attivo = 1;

  mt_chiude_segnale_partenza();
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza,
            (Lampade{2, 1, 1, 9, 2, 1, 1, 9, 2, 0, 0, 9, 0, 0, 0, 9, 1, 1, 0, 9}));
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 0);
  EXPECT_EQ(mt_test_segnale_partenza(), 0);

  stato_linea.ritardo_marmotta_scaduto = 1;
  mt_assegna_segnale_partenza();
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza,
            (Lampade{5, 4, 3, 1, 2, 1, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0, 7}));
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 1);
  EXPECT_EQ(mt_test_segnale_partenza(), 1);
  EXPECT_FALSE(timer().enabled()) << "the delay has already run out";
}

TEST_F(Marmotte, TheTestFindsTheFirstGroupWithLampOneOrTwoOpen) {
  struct Caso {
    int indice;  // lamp index 4 * group + lamp - 1 set to the value
    int16_t valore;
    int32_t atteso;
  };
  const Caso casi[] = {
      {0, 3, 1},   // group 1, lamp 1
      {1, 3, 1},   // group 1, lamp 2
      {0, 2, 0},   // lamp 1 at 2 is closed
      {1, 2, 0},   // lamp 2 at 2 is still not open
      {2, 5, 0},   // lamp 3 alone does not count
      {3, 9, 0},   // nor lamp 4
      {4, 3, 2},   // group 2
      {17, 4, 5},  // group 5, lamp 2
  };
  for (const Caso& k : casi) {
    stato_linea.aspetti_segnali_partenza.fill(0);
    stato_linea.aspetti_segnali_partenza[static_cast<size_t>(k.indice)] = k.valore;
    EXPECT_EQ(mt_test_segnale_partenza(), k.atteso) << k.indice << " = " << k.valore;
  }
  // Two groups open: the first one counts.
  stato_linea.aspetti_segnali_partenza.fill(0);
  stato_linea.aspetti_segnali_partenza[8] = 3;
  stato_linea.aspetti_segnali_partenza[13] = 3;
  EXPECT_EQ(mt_test_segnale_partenza(), 3);
}

TEST_F(Marmotte, WithNoCurrentStationThePrimitivesDoNothing) {
  gruppo(0, {5, 4, 3, 1});
  stato_linea.ritardo_marmotta_scaduto = 1;
  Lampade nove;
  nove.fill(9);
  stato_linea.aspetti_segnali_partenza = nove;
  stato_linea.segnale_partenza_attivo = 1;
  for (int32_t k : {0, 300}) {
    stato_corsa.stazione_corrente = k;
    mt_chiude_segnale_partenza();
    mt_assegna_segnale_partenza();
    mt_aspetto_marmotta_stazione();
    EXPECT_EQ(mt_test_segnale_partenza(), 0) << k;
    EXPECT_EQ(stato_linea.aspetti_segnali_partenza, nove) << k;
    EXPECT_EQ(stato_linea.segnale_partenza_attivo, 1) << k;
    EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 0) << k;
  }
}

TEST_F(Marmotte, TheDepartureSignalIsGivenOnlyThreeSecondsAfterTheFirstRequest) {
  platform::ManualClock orologio;
  gruppo(0, {4, 1, 0, 0});
  mt_chiude_segnale_partenza();
  mt_assegna_segnale_partenza();
  EXPECT_TRUE(timer().enabled());
  EXPECT_EQ(timer().interval(), 3000);
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza[0], 2) << "still closed";
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 0);

  // Later requests do not start the delay again.
  orologio.advance_ms(2000);
  platform::run_due_timers();
  mt_assegna_segnale_partenza();
  orologio.advance_ms(999);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 0);
  orologio.advance_ms(1);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 1);
  EXPECT_FALSE(timer().enabled());

  mt_chiude_segnale_partenza();
  mt_assegna_segnale_partenza();
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza[0], 4);
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 1);
  EXPECT_EQ(mt_test_segnale_partenza(), 1);
  EXPECT_FALSE(timer().enabled()) << "no new delay once it has run out";
}

TEST_F(Marmotte, PausingWhileTheDelayRunsPostponesTheOpeningUntilAfterTheResume) {
  platform::ManualClock orologio;
  mt_assegna_segnale_partenza();
  orologio.advance_ms(2000);
  stato_corsa.pausa = -1;
  orologio.advance_ms(1000);  // the delay is due while paused
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 0);
  EXPECT_TRUE(timer().enabled());
  orologio.advance_ms(3000);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 0);

  orologio.advance_ms(1000);
  stato_corsa.pausa = 0;  // resumed
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 0) << "not before the next interval";
  orologio.advance_ms(2000);
  platform::run_due_timers();
  EXPECT_EQ(stato_linea.ritardo_marmotta_scaduto, 1);
  EXPECT_FALSE(timer().enabled());
}

TEST_F(Marmotte, DwarfCodeOneOpensTheDwarfSignalsWithTheDepartureRequest) {
  stazione(1).dati_fermata[9] = 1;
  gruppo(0, {4, 1, 0, 0}, 7);
  gruppo(1, {4, 1, 0, 0}, 1);
  gruppo(2, {4, 1, 0, 0}, 0);
  stato_linea.aspetti_marmotte_stazione = {1, 1, 0, 0, 0};
  platform::ManualClock orologio;
  mt_assegna_segnale_partenza();  // the delay has not run out yet: the dwarf signals open anyway
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione, (std::array<int32_t, 5>{7, 1, 0, 0, 0}));
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 0);

  // Other codes leave the dwarf signals to the station rule.
  stazione(1).dati_fermata[9] = 2;
  stato_linea.aspetti_marmotte_stazione = {1, 1, 0, 0, 0};
  mt_assegna_segnale_partenza();
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 1);
}

TEST_F(Marmotte, StationDwarfSignalsOpenAtOnceOrByTheirTiming) {
  struct Caso {
    uint8_t codice;
    double riferimento_1, riferimento_2, ora;
    bool aperte;
  };
  const double mai = tempo_mai;
  const Caso casi[] = {
      {0, mai, mai, 36000, true},
      {109, 36000, mai, 36026.9, false},  // 9^1.5 = 27 s after the station start
      {109, 36000, mai, 36027.1, true},
      {109, mai, 36000, 99999, false},    // the reference point does not count for 101..200
      {200, 36000, mai, 36999.9, false},  // 100^1.5 = 1000 s
      {200, 36000, mai, 37000.1, true},
      {216, mai, 36000, 36063.9, false},  // 16^1.5 = 64 s after the reference point
      {216, mai, 36000, 36064.1, true},
      {216, 36000, mai, 37249.3, false},  // or 116^1.5 = 1249.4 s after the station start
      {216, 36000, mai, 37249.4, true},
      {1, 0, 0, 99999, false},            // 1..100: never by the timing
      {50, 0, 0, 99999, false},
      {100, 0, 0, 99999, false},
      {101, 36000, mai, 36001.1, true},
  };
  gruppo(0, {}, 6);
  gruppo(3, {}, 9);
  halvico_test::treno_a(1500);
  for (const Caso& k : casi) {
    stazione(1).dati_fermata[9] = k.codice;
    stato_linea.riferimento_marmotta_1 = k.riferimento_1;
    stato_linea.riferimento_marmotta_2 = k.riferimento_2;
    stato_corsa.orologio = k.ora;
    stato_linea.aspetti_marmotte_stazione = {1, 0, 0, 1, 0};
    stato_linea.marmotte_aperte = k.aperte ? 0 : 1;
    mt_aspetto_marmotta_stazione();
    const std::array<int32_t, 5> atteso = k.aperte ? std::array<int32_t, 5>{6, 0, 0, 9, 0}
                                                   : std::array<int32_t, 5>{1, 0, 0, 1, 0};
    EXPECT_EQ(stato_linea.marmotte_aperte, k.aperte ? 1 : 0) << int(k.codice) << " at " << k.ora;
    EXPECT_EQ(stato_linea.aspetti_marmotte_stazione, atteso) << int(k.codice) << " at " << k.ora;
  }
}

TEST_F(Marmotte, AClosedTimedDwarfSignalHoldsTheTrainMoreThanFortyMetresBeforeTheEnd) {
  stazione(1).dati_fermata[9] = 150;  // 50^1.5 = 353.55 s after the station start
  gruppo(0, {}, 5);
  stato_linea.riferimento_marmotta_1 = 36000;
  struct Caso {
    double posizione, ora;
    bool trattenuto;
  };
  const Caso casi[] = {
      {1900, 36000, true},   {1900, 36353.5, true}, {1900, 36353.6, false},
      {1959.9, 36100, true}, {1960, 36100, false},  {2100, 36100, false},
  };
  for (const Caso& k : casi) {
    halvico_test::treno_a(k.posizione);
    stato_corsa.orologio = k.ora;
    stato_linea.sosta_terminata = 1;
    stato_linea.consenso_sosta_in_moto = 1;
    stato_linea.tempo_sosta_residuo = 0;
    mt_aspetto_marmotta_stazione();
    EXPECT_EQ(stato_linea.sosta_terminata, k.trattenuto ? 0 : 1) << k.posizione << " at " << k.ora;
    EXPECT_EQ(stato_linea.consenso_sosta_in_moto, k.trattenuto ? 0 : 1) << k.posizione << " at " << k.ora;
    EXPECT_EQ(stato_linea.tempo_sosta_residuo, k.trattenuto ? 15 : 0) << k.posizione << " at " << k.ora;
  }

  // Untimed codes never hold the train here.
  stazione(1).dati_fermata[9] = 100;
  halvico_test::treno_a(1900);
  stato_linea.sosta_terminata = 1;
  mt_aspetto_marmotta_stazione();
  EXPECT_EQ(stato_linea.sosta_terminata, 1);
}

TEST_F(Marmotte, PassingAClosedStationDwarfSignalEndsTheRunOnlyWhenTheScenarioAsksForIt) {
  stazione(1).dati_fermata[9] = 150;  // stays closed: no reference time
  gruppo(0, {}, 5);
  gruppo(1, {}, 5);
  struct Caso {
    int32_t opzione;
    uint8_t primo_binario;
    std::array<int32_t, 2> aspetti;  // groups 0 and 1
    double posizione;
    bool fine;
  };
  const Caso casi[] = {
      {0, 1, {1, 1}, 1990, false},  // not enforced without the scenario's option
      {1, 1, {1, 0}, 1990, true},
      {1, 1, {1, 0}, 1965.9, false},  // whole metres: 1965 is not past fine - 35
      {1, 1, {1, 0}, 1966, true},
      {1, 1, {1, 0}, 2004.9, true},
      {1, 1, {1, 0}, 2005, false},
      {1, 1, {0, 1}, 1990, false},  // the first track: the second group's signal does not count
      {1, 0, {0, 1}, 1990, true},
      {1, 0, {1, 0}, 1990, false},
      {1, 1, {5, 1}, 1990, false},  // open
  };
  for (const Caso& k : casi) {
    halvico_test::ScriptedBoxes scatole;
    scatole.answer(platform::kBoxYes);
    stato_corsa.pausa = 0;
    stato_corsa.fine_ciclo_guida = 0;
    stato_linea.opzione_scenario_marmotte = k.opzione;
    stazione(1).primo_binario = k.primo_binario;
    stato_linea.aspetti_marmotte_stazione = {k.aspetti[0], k.aspetti[1], 0, 0, 0};
    halvico_test::treno_a(k.posizione);
    mt_aspetto_marmotta_stazione();
    if (k.fine) {
      EXPECT_TRUE(fine_corsa_76(scatole)) << k.opzione << " " << int(k.primo_binario) << " " << k.posizione;
    } else {
      EXPECT_TRUE(scatole.shown().empty()) << k.opzione << " " << int(k.primo_binario) << " " << k.posizione;
      EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
    }
  }
}

TEST_F(Marmotte, AGroupWithoutADwarfSignalShowsZeroAndNeverEndsTheRun) {
  gruppo(0, {4, 1, 0, 0}, 0);
  stato_linea.opzione_scenario_marmotte = 1;
  halvico_test::treno_a(1990);  // right at the dwarf signal
  halvico_test::ScriptedBoxes scatole;
  scatole.answer(platform::kBoxYes);

  // Closed (the aspect a closed group gets: its byte, at most 1), then open at once, then with the
  // departure request of code 1, then timed and not yet open.
  stato_linea.aspetti_marmotte_stazione[0] = std::min<int32_t>(stazione(1).segnali_partenza[0].marmotta, 1);
  for (uint8_t codice : {0, 1, 150}) {
    stazione(1).dati_fermata[9] = codice;
    stato_linea.ritardo_marmotta_scaduto = 1;
    mt_assegna_segnale_partenza();
    mt_aspetto_marmotta_stazione();
    EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 0) << int(codice);
  }
  EXPECT_TRUE(scatole.shown().empty());
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
}

TEST_F(Marmotte, ALineDwarfSignalWithADistanceCodeOpensCloseByAndStaysOpenUntilPassed) {
  metti_oggetto(20, oggetto_marmotta_linea, 5, 6, 0, 0, 40);  // at 1,000 m, opens within 40 m
  stato_linea.opzione_scenario_marmotte = 1;
  halvico_test::ScriptedBoxes scatole;
  struct Passo {
    double posizione;
    Marmotta aspetto;
    int32_t aperta;
  };
  const Passo passi[] = {
      {900, {1, 1}, 0},   {960, {1, 1}, 0},  // exactly 40 m away: still closed
      {960.5, {5, 6}, 1}, {900, {5, 6}, 1},  // backing away keeps it open
      {1005, {5, 6}, 1},                     // 5 m past: not yet
      {1005.5, {5, 6}, 0},                   // past: the flag drops, the aspect was open
      {900, {1, 1}, 0},                      // back again: closed until it is approached anew
  };
  for (const Passo& k : passi) {
    halvico_test::treno_a(k.posizione);
    mt_aspetto_marmotta_linea(20, 0);
    EXPECT_EQ(stato_linea.aspetto_marmotta_linea, k.aspetto) << k.posizione;
    EXPECT_EQ(stato_linea.marmotta_linea_aperta, k.aperta) << k.posizione;
  }
  EXPECT_TRUE(scatole.shown().empty());
}

TEST_F(Marmotte, LineDwarfSignalsByTheirCode) {
  struct Caso {
    uint8_t codice;
    double posizione, riferimento, ora;
    Marmotta aspetto;
  };
  const Caso casi[] = {
      {0, 0, tempo_mai, 0, {5, 6}},          // open at once, however far away
      {100, 999, 0, 99999, {1, 1}},          // never opens by itself
      {100, 1004, 0, 99999, {1, 1}},
      {109, 1000, 36000, 36026.9, {1, 1}},   // 9^1.5 = 27 s after the reference
      {109, 1000, 36000, 36027.1, {5, 6}},
      {109, 0, 36000, 36027.1, {5, 6}},      // the distance does not matter
      {109, 1000, tempo_mai, 99999, {1, 1}},
      {255, 1000, 36000, 36000 + std::pow(155.0, 1.5) + 0.1, {5, 6}},
  };
  metti_oggetto(20, oggetto_segnale_linea);  // the dwarf signal in the second slot
  record_oggetto_linea& marmotta = metti_oggetto(20, oggetto_marmotta_linea, 5, 6);
  for (const Caso& k : casi) {
    marmotta.p5 = k.codice;
    halvico_test::treno_a(k.posizione);
    stato_linea.riferimento_marmotta_linea = k.riferimento;
    stato_corsa.orologio = k.ora;
    stato_linea.aspetto_marmotta_linea = {-1, -1};
    mt_aspetto_marmotta_linea(20, 1);
    EXPECT_EQ(stato_linea.aspetto_marmotta_linea, k.aspetto) << int(k.codice) << " at " << k.posizione;
    EXPECT_EQ(stato_linea.marmotta_linea_aperta, 0);
  }

  // Lamp codes of 0 and 1 stay as they are when closed.
  marmotta.p1 = 0;
  marmotta.p2 = 1;
  marmotta.p5 = 100;
  mt_aspetto_marmotta_linea(20, 1);
  EXPECT_EQ(stato_linea.aspetto_marmotta_linea, (Marmotta{0, 1}));

  // A section or slot outside the line is left alone.
  stato_linea.aspetto_marmotta_linea = {-1, -1};
  mt_aspetto_marmotta_linea(-1, 0);
  mt_aspetto_marmotta_linea(static_cast<int32_t>(stato_linea.tratte.size()), 0);
  mt_aspetto_marmotta_linea(20, numero_oggetti_tratta);
  EXPECT_EQ(stato_linea.aspetto_marmotta_linea, (Marmotta{-1, -1}));
}

TEST_F(Marmotte, PassingAClosedLineDwarfSignalEndsTheRunWithTheScenarioOption) {
  struct Caso {
    uint8_t codice;
    int16_t p1;
    int32_t opzione;
    double posizione;
    bool fine;
  };
  const Caso casi[] = {
      {100, 5, 1, 1005.5, true},
      {100, 5, 0, 1005.5, false},
      {100, 5, 1, 1005, false},  // not yet 5 m past
      {0, 5, 1, 1005.5, false},  // open
      {100, 0, 1, 1005.5, false},  // a lamp 1 coded 0 is never the closed lamp
      {120, 5, 1, 1005.5, true},   // timed, not yet open (no reference)
  };
  for (const Caso& k : casi) {
    halvico_test::linea_vuota(5000);
    metti_oggetto(20, oggetto_marmotta_linea, k.p1, 6, 0, 0, k.codice);
    stato_linea.riferimento_marmotta_linea = tempo_mai;
    stato_linea.opzione_scenario_marmotte = k.opzione;
    halvico_test::treno_a(k.posizione);
    stato_corsa.pausa = 0;
    stato_corsa.fine_ciclo_guida = 0;
    halvico_test::ScriptedBoxes scatole;
    scatole.answer(platform::kBoxYes);
    mt_aspetto_marmotta_linea(20, 0);
    if (k.fine)
      EXPECT_TRUE(fine_corsa_76(scatole)) << int(k.codice) << " " << k.opzione << " " << k.posizione;
    else
      EXPECT_TRUE(scatole.shown().empty()) << int(k.codice) << " " << k.opzione << " " << k.posizione;
  }
}

}  // namespace
