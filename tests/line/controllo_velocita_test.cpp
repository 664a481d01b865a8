// Speed supervision: the ceiling at the train, the three modes with their endings and penalty, the
// near-detail flag, the zone cursors and the 30 km/h rule after restrictive signals.
#include "line/controllo_velocita.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"

namespace {

using halvico_test::metti_oggetto;

// What velocita_gg30() returns, in m/s, when the 30 km/h rule applies; 10000 is its answer for no
// restriction.
constexpr double trenta = 30 / 3.6;
// The ceiling of a 100 km/h line (speed byte 20) and the supervised limit above it.
constexpr double tetto_100 = 20 * 1.388888888888;
// The margin is a fixed 0.3 m/s, not a percentage: here 27.78 + 0.3 = 28.08 m/s, about 101.1 km/h.
constexpr double limite_100 = tetto_100 + 0.3;

enum class Modo { rigoroso, tollerante, nessuno };

// Sets all three marks directly, without the click handlers, so exactly one mode is checked
// whatever was checked before.
void scegli(Modo m) {
  ControlliForm1& f = controlli_form1();
  f.v_rigoroso.set_checked(m == Modo::rigoroso);
  f.v_tollerante.set_checked(m == Modo::tollerante);
  f.v_nessun_controllo.set_checked(m == Modo::nessuno);
}

// The supervision reads and writes global state, so the fixture gives each test a 20 km line at
// 100 km/h with the train at 5000 m, standing, in tolerant mode.
class ControlloVelocita : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts must be loaded before a test compares a box with testo(), and the controls must
    // exist before scegli() touches them.
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    crea_controlli();
    // Copied before anything below changes it; TearDown puts both structures back.
    corsa_ = stato_corsa;
    convoglio_ = stato_convoglio;
    halvico_test::linea_vuota(20000);
    scegli(Modo::tollerante);
    for (record_tratta& t : stato_linea.tratte) t.velocita_linea = 20;  // 100 km/h
    halvico_test::treno_a(5000);
    stato_corsa.velocita_treno = 0;
    // Well past the next penalty check, which the tests expect at 0, so the first call is due for
    // one.
    stato_corsa.orologio = 1000;
    stato_corsa.stazione_corrente = 0;
    stato_corsa.penalita_servizio = 0;
    stato_corsa.pausa = 0;
    // Service 1 pays no penalty; the tests that want one set 2.
    stato_convoglio.servizio_viaggiatori = 1;
    stato_convoglio.lunghezza_treno = 200;
    // Far from the start: the junction zone starts at 0 until a junction is met.
    stato_linea.inizio_zona_deviatoio_30 = -100000;
  }
  // The line state is emptied, not restored from a copy, and the menu goes back to tolerant, the
  // mode that SetUp also chooses.
  void TearDown() override {
    halvico_test::linea_vuota(0);
    scegli(Modo::tollerante);
    stato_corsa = corsa_;
    stato_convoglio = convoglio_;
  }

  // The end-of-run boxes shown so far; each must start with one of the texts of the endings.
  std::vector<int> fini() const {
    // One entry per box, in order of showing. A box that starts with none of the three texts gives
    // -1, so an unexpected box makes the comparison fail instead of passing unseen.
    std::vector<int> n;
    for (const platform::BoxRecord& r : boxes_.shown()) {
      int trovato = -1;
      for (int t : {68, 70, 72})
        if (r.text.rfind(testo(t), 0) == 0) trovato = t;
      n.push_back(trovato);
    }
    return n;
  }

  // One call at a given clock and speed.
  static void passo(double orologio, double velocita) {
    // The position is left alone; a test that needs another one calls treno_a() first.
    stato_corsa.orologio = orologio;
    stato_corsa.velocita_treno = velocita;
    controllo_velocita();
  }

  // Runs the train 60 m past a signal of the given kind so that the tracker counts it.
  static void passa_segnale(int tipo) {
    // Placing the signal 60 m behind the train puts it beyond the 50 m that the tracker waits for.
    // The first call takes the state from 1 to 2, the second from 2 to 0 and updates the count, so
    // both are needed.
    StatoLinea& l = stato_linea;
    const double posizione = stato_corsa.posizione_treno;
    l.stato_segnale_avvicinato = 1;
    l.tipo_ultimo_segnale = tipo;
    l.posizione_segnale_avvicinato = static_cast<int32_t>(posizione) - 60;
    velocita_gg30();
    velocita_gg30();
  }

  // Fills station 1, so the rule sees it only when stazione_corrente is 1. The 1 in opzione_78 is
  // what makes it count as a station with diverging routes.
  static void stazione_con_deviate(int32_t inizio, int32_t fine) {
    record_stazione& s = stato_linea.scenario.stazioni[1];
    s.tipo = 1;
    s.inizio = inizio;
    s.fine = fine;
    s.opzione_78 = 1;
  }

  halvico_test::ScriptedBoxes boxes_;
  StatoCorsa corsa_;
  StatoConvoglio convoglio_;
};

// The limit is compared with the absolute speed, so running backwards is judged alike, and a speed
// equal to the limit passes.
TEST_F(ControlloVelocita, StrictEndsOnlyStrictlyAboveTheLimitWhicheverTheDirection) {
  struct Caso {
    double velocita;
    bool fine;
  };
  const Caso casi[] = {{limite_100, false}, {limite_100 + 0.01, true}, {-limite_100, false},
                       {-(limite_100 + 0.01), true}, {0, false}};
  for (const Caso& c : casi) {
    // A recorder for each case, so that the box count starts from 0 every time.
    halvico_test::ScriptedBoxes boxes;
    boxes.answer(platform::kBoxYes);
    scegli(Modo::rigoroso);
    // An ending leaves pausa at -1; it is cleared so that the next case does not start from it.
    stato_corsa.pausa = 0;
    passo(1000, c.velocita);
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, 100);
    if (c.fine) {
      ASSERT_EQ(boxes.shown().size(), 1u) << c.velocita;
      EXPECT_EQ(boxes.shown()[0].text.rfind(testo(68), 0), 0u);
      // After the answer Yes the ending requests a reload of the scenario and pauses the run.
      EXPECT_EQ(stato_corsa.richiesta_carica_scenario, -1);
      EXPECT_EQ(stato_corsa.pausa, -1);
    } else {
      EXPECT_TRUE(boxes.shown().empty()) << c.velocita;
    }
  }
}

// At 2.9 per cent over, the train is inside the 3 per cent band, so only the time counts. The
// window's end is fixed when the excess begins, 1000 + 10 = 1010, and a later call does not move
// it.
TEST_F(ControlloVelocita, TolerantShortOverspeedEndsNothingAndClearsTheWindow) {
  boxes_.answer(platform::kBoxYes);
  passo(1000, limite_100 * 1.029);
  EXPECT_EQ(stato_linea.limite_supero_tollerante, 1010);
  passo(1009, limite_100 * 1.029);
  EXPECT_EQ(stato_linea.limite_supero_tollerante, 1010);
  // A speed equal to the limit already counts as no excess and sets the window back to 0.
  passo(1009.5, limite_100);
  EXPECT_EQ(stato_linea.limite_supero_tollerante, 0);
  // A new overspeed gets a fresh 10 s.
  passo(1012, limite_100 * 1.029);
  EXPECT_EQ(stato_linea.limite_supero_tollerante, 1022);
  // 21 s after the first excess but only 9 s into the second one, so nothing ends: the times are
  // not added up.
  passo(1021, limite_100 * 1.029);
  EXPECT_TRUE(fini().empty());
}

// The end of the window is still allowed: at 1010 the run goes on, at 1010.1 it ends.
TEST_F(ControlloVelocita, TolerantOverspeedForMoreThanTenSecondsEndsWithText72) {
  boxes_.answer(platform::kBoxYes);
  passo(1000, limite_100 * 1.029);
  passo(1010, limite_100 * 1.029);  // not yet past the window's end
  EXPECT_TRUE(fini().empty());
  passo(1010.1, limite_100 * 1.029);
  EXPECT_EQ(fini(), std::vector<int>{72});
}

// At 3.1 per cent there is no window at all. The speed is negative to show that this mode also
// uses the absolute value.
TEST_F(ControlloVelocita, TolerantThreePerCentOverEndsAtOnceWithText70) {
  boxes_.answer(platform::kBoxYes);
  // Service 2 would pay for this excess, so the zero penalty below really comes from the ending.
  stato_convoglio.servizio_viaggiatori = 2;
  passo(1000, -limite_100 * 1.031);
  EXPECT_EQ(fini(), std::vector<int>{70});
  // An ending skips the penalty step.
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
  // Still 0, because the ending leaves before the next check is scheduled.
  EXPECT_EQ(stato_linea.prossimo_controllo_velocita, 0);
}

// A check charges the excess over the limit in km/h plus 0.5, so 2 km/h over costs 2.5. The next
// one is due when the clock is past the last check's time plus 5 s.
TEST_F(ControlloVelocita, WithoutSupervisionPassengerServicePaysEveryFiveSeconds) {
  scegli(Modo::nessuno);
  stato_convoglio.servizio_viaggiatori = 2;
  const double due_kmh = limite_100 + 2 / 3.6;
  passo(1000, due_kmh);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 2.5, 1e-9);
  EXPECT_EQ(stato_linea.prossimo_controllo_velocita, 1005);
  passo(1003, due_kmh);
  passo(1005, due_kmh);  // the next check comes only once the clock is past 1005
  EXPECT_NEAR(stato_corsa.penalita_servizio, 2.5, 1e-9);
  // The excess here is twice the limit, 202.16 km/h, so this check adds 202.66 to the 2.5.
  passo(1005.1, 3 * limite_100);  // far over the limit: still no ending
  EXPECT_NEAR(stato_corsa.penalita_servizio, 2.5 + (2 * limite_100 * 3.6 + 0.5), 1e-9);
  // 0.4 km/h over costs nothing, but the check is still spent.
  passo(1010.2, limite_100 + 0.4 / 3.6);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 2.5 + (2 * limite_100 * 3.6 + 0.5), 1e-9);
  // The interval runs from the clock of the check, 1010.2, not from the earlier due time.
  EXPECT_DOUBLE_EQ(stato_linea.prossimo_controllo_velocita, 1010.2 + 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

// Services 0 and 1 pay nothing, but the check is still scheduled for 1005. In tolerant mode 2 km/h
// over is about 2 per cent, so the run goes on and the penalty is charged.
TEST_F(ControlloVelocita, PenaltyOnlyInPassengerServiceAndAlsoInTheOtherModes) {
  struct Caso {
    Modo modo;
    int32_t servizio;
    double penalita;
  };
  const Caso casi[] = {{Modo::nessuno, 1, 0}, {Modo::nessuno, 0, 0}, {Modo::tollerante, 2, 2.5}};
  for (const Caso& c : casi) {
    scegli(c.modo);
    stato_convoglio.servizio_viaggiatori = c.servizio;
    stato_corsa.penalita_servizio = 0;
    // Makes a check due again; otherwise the 1005 left by the previous case would suppress it at
    // clock 1000.
    stato_linea.prossimo_controllo_velocita = 0;
    passo(1000, limite_100 + 2 / 3.6);  // 2 km/h over, within 3 per cent
    EXPECT_NEAR(stato_corsa.penalita_servizio, c.penalita, 1e-9) << c.servizio;
    EXPECT_EQ(stato_linea.prossimo_controllo_velocita, 1005);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

// 20 m/s is 72 km/h under a ceiling of 30, which would end the run in strict mode; the closure in
// progress suppresses the ending and the penalty alike.
TEST_F(ControlloVelocita, DuringASuddenClosureNoEndingNoPenaltyButCeilingAndDetailRefreshed) {
  scegli(Modo::rigoroso);
  stato_convoglio.servizio_viaggiatori = 2;
  stato_linea.chiusura_in_corso = 1;
  stato_linea.limite_30_chiusura = 1;
  // An impossible ceiling and a raised flag are put in first, so the values read afterwards must
  // have been written by this call.
  stato_linea.tetto_velocita_kmh = -1;
  stato_linea.dettaglio_vicino = 1;
  passo(1000, 20);
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 30);
  EXPECT_EQ(stato_linea.dettaglio_vicino, 0);
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
  EXPECT_EQ(stato_linea.prossimo_controllo_velocita, 0);
}

TEST_F(ControlloVelocita, CeilingFromTheLineSpeedOfTheSectionByWholeDivision) {
  stato_linea.tratte[100].velocita_linea = 0;
  stato_linea.tratte[101].velocita_linea = 10;
  stato_linea.tratte[102].velocita_linea = 255;
  stato_linea.tratte[103].velocita_linea = 1;
  struct Caso {
    double posizione;
    int32_t tetto;
  };
  const Caso casi[] = {{5000, 0}, {5049.9, 0}, {5050, 50}, {5099, 50}, {5100, 1275}, {5150, 5}};
  for (const Caso& c : casi) {
    halvico_test::treno_a(c.posizione);
    controllo_velocita();
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, c.tetto) << c.posizione;
  }
}

// The fixed margin remains when the ceiling is 0: 0.3 m/s is accepted and 0.31 ends the run.
TEST_F(ControlloVelocita, ASectionOfSpeedZeroSupervisesAtThreeTenthsOfAMetrePerSecond) {
  stato_linea.tratte[100].velocita_linea = 0;
  scegli(Modo::rigoroso);
  passo(1000, 0.3);
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 0);
  EXPECT_TRUE(boxes_.shown().empty());
  boxes_.answer(platform::kBoxYes);
  passo(1000, 0.31);
  EXPECT_EQ(fini(), std::vector<int>{68});
}

// The section index is held within the table, so -500 and -1e9 both read section 0, 16 * 5 = 80
// km/h, and 1e7 reads the last one, 8 * 5 = 40 km/h.
TEST_F(ControlloVelocita, APositionOutsideTheSectionsReadsTheNearestEndSection) {
  const size_t ultima = stato_linea.tratte.size() - 1;
  stato_linea.tratte[0].velocita_linea = 16;
  stato_linea.tratte[ultima].velocita_linea = 8;
  struct Caso {
    double posizione;
    int32_t tetto;
  };
  const Caso casi[] = {{-500, 80}, {-1e9, 80}, {ultima * 50.0 + 49, 40}, {1e7, 40}};
  for (const Caso& c : casi) {
    halvico_test::treno_a(c.posizione);
    controllo_velocita();
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, c.tetto) << c.posizione;
  }
}

// A level-crossing speed of 0 or below means no limit, and 120 does not raise the ceiling above
// the line's 100. With both limits present the lower wins, as 20 against 30.
TEST_F(ControlloVelocita, LevelCrossingAndClosureLimitsLowerTheCeiling) {
  struct Caso {
    int32_t pl;
    int32_t chiusura_30;
    int32_t tetto;
  };
  const Caso casi[] = {{0, 0, 100}, {40, 0, 40}, {120, 0, 100}, {0, 1, 30}, {20, 1, 20}, {-10, 0, 100}};
  for (const Caso& c : casi) {
    stato_linea.velocita_pl_kmh = c.pl;
    stato_linea.limite_30_chiusura = c.chiusura_30;
    controllo_velocita();
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, c.tetto) << c.pl << " " << c.chiusura_30;
  }
}

// The flag goes up below 7 m/s and down above 8, by absolute speed; from 7 to 8 inclusive it keeps
// its value. The cases depend on their order: 7.0 gives 1 after 6.99 but 0 after 8.01.
TEST_F(ControlloVelocita, NearDetailFlagHasItsHysteresisBetweenSevenAndEight) {
  stato_linea.dettaglio_vicino = 0;
  struct Caso {
    double velocita;
    int32_t dettaglio;
  };
  const Caso casi[] = {{7.5, 0}, {6.99, 1}, {7.0, 1}, {8.0, 1}, {8.01, 0}, {7.0, 0}, {-6.5, 1}, {-8.5, 0}};
  for (const Caso& c : casi) {
    passo(1000, c.velocita);
    EXPECT_EQ(stato_linea.dettaglio_vicino, c.dettaglio) << c.velocita;
  }
}

// Both tables must behave alike, so the same run is made for each. The cursor moves by at most one
// entry per call, and the ceiling of a zone applies only from the call after the cursor has
// reached it.
TEST_F(ControlloVelocita, ZoneCursorsFollowTheTrainOneEntryPerCall) {
  for (int tabella = 0; tabella < 2; ++tabella) {
    // The zones and cursors of the first pass must be gone before the second table is tried, and
    // the line speeds have to be set again after the reset.
    halvico_test::linea_vuota(20000);
    for (record_tratta& t : stato_linea.tratte) t.velocita_linea = 20;
    stato_linea.inizio_zona_deviatoio_30 = -100000;
    tabella_zone_velocita& zone = tabella == 0 ? stato_linea.velocita_deviate : stato_linea.velocita_rallentamenti;
    int32_t& indice = tabella == 0 ? stato_linea.indice_deviate_controllo : stato_linea.indice_rallentamenti_controllo;
    zone[1] = {6000, 6300, 6};   // 30 km/h
    zone[2] = {8000, 8100, 12};  // 60 km/h
    zone[3] = {9000, 9500, 4};   // 20 km/h
    struct Passo {
      double posizione;
      int32_t tetto;
      int32_t indice;
    };
    // Each row continues from the cursor left by the row before. At 6000 the first call still
    // gives 100 while the cursor goes to 1, and the second gives 30. The end is compared in whole
    // metres, so 6300.9 is still inside a zone ending at 6300 and 6301 is outside.
    const Passo passi[] = {
        {5000, 100, 0}, {6000, 100, 1}, {6000, 30, 1}, {6300.9, 30, 1}, {6301, 100, 1},
        // A jump over a zone is caught up one entry per call.
        {9200, 100, 2}, {9200, 100, 3}, {9200, 20, 3}, {9500, 20, 3},
        // Back before the first zone: one entry per call, never below entry 1.
        {5000, 100, 2}, {5000, 100, 1}, {5000, 100, 1}, {8050, 100, 2}, {8050, 60, 2},
    };
    for (const Passo& p : passi) {
      halvico_test::treno_a(p.posizione);
      controllo_velocita();
      EXPECT_EQ(stato_linea.tetto_velocita_kmh, p.tetto) << tabella << " at " << p.posizione;
      EXPECT_EQ(indice, p.indice) << tabella << " at " << p.posizione;
    }
  }
}

// All the limits are compared and the lowest wins, in whichever table it stands: 40 from the
// second, then 60 from the first, then 30 from the line itself.
TEST_F(ControlloVelocita, TheLowestOfTheZonesAndTheLineApplies) {
  stato_linea.velocita_deviate[1] = {4000, 6000, 12};       // 60 km/h
  stato_linea.velocita_rallentamenti[1] = {4500, 5500, 8};  // 40 km/h
  // Both cursors start on their zone, so the limits apply from the first call without the usual
  // call of delay.
  stato_linea.indice_deviate_controllo = 1;
  stato_linea.indice_rallentamenti_controllo = 1;
  controllo_velocita();
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 40);
  stato_linea.velocita_rallentamenti[1].velocita = 14;  // 70: the diverging route's 60 stays
  controllo_velocita();
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 60);
  stato_linea.tratte[100].velocita_linea = 6;  // the line's 30 below both
  controllo_velocita();
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 30);
}

// Position 0 is the critical one: an unused entry running from 0 to 0 would contain it and stop
// the train. The cursors must stay at 0, where no zone is read.
TEST_F(ControlloVelocita, EmptyZoneTablesNeverMatchEvenAtTheLineStart) {
  for (double posizione : {0.0, 0.5, 5000.0}) {
    halvico_test::treno_a(posizione);
    controllo_velocita();
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, 100) << posizione;
    EXPECT_EQ(stato_linea.indice_deviate_controllo, 0);
    EXPECT_EQ(stato_linea.indice_rallentamenti_controllo, 0);
  }
}

// Every entry is filled, so there is no blank one after the last to stop the cursor; only the
// bound of the table does. Zone k runs from 100 * k to 100 * k + 50, which puts the last at 10000
// to 10050.
TEST_F(ControlloVelocita, CursorsStayWithinTheTable) {
  tabella_zone_velocita& zone = stato_linea.velocita_deviate;
  for (int k = 1; k <= ultima_zona_velocita; ++k) zone[static_cast<size_t>(k)] = {k * 100, k * 100 + 50, 10};
  zone[ultima_zona_velocita].velocita = 4;  // 20 km/h in the last zone
  // One entry short of the last, so the first call steps onto it and the following ones must not
  // step further.
  stato_linea.indice_deviate_controllo = 99;
  halvico_test::treno_a(10020);  // inside the last zone
  controllo_velocita();
  EXPECT_EQ(stato_linea.indice_deviate_controllo, 100);
  for (int i = 0; i < 3; ++i) {
    controllo_velocita();
    EXPECT_EQ(stato_linea.indice_deviate_controllo, 100);
    EXPECT_EQ(stato_linea.tetto_velocita_kmh, 20);
  }
  // Beyond the end of the last zone, where the cursor would move on if there were another entry.
  halvico_test::treno_a(15000);
  controllo_velocita();
  EXPECT_EQ(stato_linea.indice_deviate_controllo, 100);
  // A cursor out of the table is taken back to its nearest end before it is read.
  stato_linea.indice_deviate_controllo = 150;
  halvico_test::treno_a(10020);
  controllo_velocita();
  EXPECT_EQ(stato_linea.indice_deviate_controllo, 100);
  // The right ceiling in this same call shows that the cursor was corrected before the zone was
  // read, not after.
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 20);
  // -7 is first taken back to 0, and the usual single step then brings it to 1, the zone from 100
  // to 150.
  stato_linea.indice_deviate_controllo = -7;
  halvico_test::treno_a(150);
  controllo_velocita();
  EXPECT_EQ(stato_linea.indice_deviate_controllo, 1);
}

// The state goes from 1, approached, to 2 once the train is more than 50 m past the signal, then
// to 0 when it is counted. Exactly 50 m, at 3050, is not enough.
TEST_F(ControlloVelocita, SignalTrackerCountsASignalFiftyMetresPastIt) {
  StatoLinea& l = stato_linea;
  l.segnali_restrittivi_consecutivi = 0;
  l.stato_segnale_avvicinato = 1;
  l.tipo_ultimo_segnale = 1;
  l.posizione_segnale_avvicinato = 3000;
  halvico_test::treno_a(3050);
  velocita_gg30();
  EXPECT_EQ(l.stato_segnale_avvicinato, 1);
  halvico_test::treno_a(3050.5);
  velocita_gg30();
  EXPECT_EQ(l.stato_segnale_avvicinato, 2);
  EXPECT_EQ(l.segnali_restrittivi_consecutivi, 0);
  velocita_gg30();
  EXPECT_EQ(l.stato_segnale_avvicinato, 0);
  EXPECT_EQ(l.segnali_restrittivi_consecutivi, 1);
  // With no signal being approached, a type left at 0 is set back to 1 by the next call.
  l.tipo_ultimo_segnale = 0;
  velocita_gg30();
  EXPECT_EQ(l.tipo_ultimo_segnale, 1);

  struct Caso {
    int32_t prima, tipo, dopo;
  };
  // Type 0 clears the count, type 1 adds one, and type 2 restarts it at 1 whatever it was before,
  // from 5 as well as from 0.
  const Caso casi[] = {{5, 0, 0}, {5, 1, 6}, {5, 2, 1}, {0, 2, 1}};
  for (const Caso& c : casi) {
    l.segnali_restrittivi_consecutivi = c.prima;
    passa_segnale(c.tipo);
    EXPECT_EQ(l.segnali_restrittivi_consecutivi, c.dopo) << c.prima << " " << c.tipo;
    EXPECT_EQ(l.stato_segnale_avvicinato, 0);
  }
}

// Two separate stretches are restricted, one around the station's start and one around its end,
// with their bounds excluded: 9804 and 10220 are free, 9804.5 and 10219.5 are not. Between them,
// as at 10500, there is no restriction.
TEST_F(ControlloVelocita, ThirtyRuleAtAStationWithDivergingRoutesAfterTwoRestrictiveSignals) {
  stazione_con_deviate(10000, 11000);
  stato_corsa.stazione_corrente = 1;
  halvico_test::treno_a(10000);
  passa_segnale(1);
  EXPECT_EQ(velocita_gg30(), 10000) << "one restrictive signal is not enough";
  passa_segnale(1);
  struct Caso {
    double posizione;
    double atteso;
  };
  // Length 200 m: entry from 196 m before the start to 220 m past it; exit from 50 m before the end
  // to 365 m past it.
  const Caso casi[] = {{9804, 10000},  {9804.5, trenta}, {10219.5, trenta}, {10220, 10000},
                       {10500, 10000}, {10950, 10000},   {10951, trenta},   {11364.5, trenta},
                       {11365, 10000}};
  for (const Caso& c : casi) {
    halvico_test::treno_a(c.posizione);
    EXPECT_EQ(velocita_gg30(), c.atteso) << c.posizione;
  }
  // Running through the stretches does not use up the count; only signals change it.
  EXPECT_EQ(stato_linea.segnali_restrittivi_consecutivi, 2);

  // The same through the supervision: 30 km/h shown.
  halvico_test::treno_a(10100);
  controllo_velocita();
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 30);
}

// Either opzione_78 or variante_gola is enough when it is not 0. A current station of 0, 300 or -3
// gives no rule, even though station 1 has diverging routes and the train stands at its start.
TEST_F(ControlloVelocita, ThirtyRuleNeedsAStationWithDivergingRoutes) {
  struct Caso {
    int32_t corrente;
    uint8_t opzione_78, variante_gola;
    double atteso;
  };
  const Caso casi[] = {{1, 0, 0, 10000}, {1, 0, 2, trenta}, {1, 1, 0, trenta},
                       {0, 1, 0, 10000}, {300, 1, 0, 10000}, {-3, 1, 0, 10000}};
  for (const Caso& c : casi) {
    stazione_con_deviate(10000, 11000);
    stato_linea.scenario.stazioni[1].opzione_78 = c.opzione_78;
    stato_linea.scenario.stazioni[1].variante_gola = c.variante_gola;
    stato_corsa.stazione_corrente = c.corrente;
    // Written directly, without passing signals, so that only the station data varies between the
    // cases.
    stato_linea.segnali_restrittivi_consecutivi = 2;
    halvico_test::treno_a(10000);
    EXPECT_EQ(velocita_gg30(), c.atteso) << c.corrente << " " << int{c.opzione_78} << " " << int{c.variante_gola};
  }
}

// At 11100 the train is in the stretch around the station's end. A signal still ahead acts at once
// if its type is 0 or 2, bringing the count to 0 or 1, below the two required; type 1 leaves it at
// 3 until the signal is passed.
TEST_F(ControlloVelocita, ThirtyRuleAroundTheStationEndUnlessTheLastSignalWasClear) {
  struct Caso {
    int32_t tipo;
    double atteso;
    int32_t contatore;
  };
  const Caso casi[] = {{0, 10000, 0}, {2, 10000, 1}, {1, trenta, 3}};
  for (const Caso& c : casi) {
    stazione_con_deviate(10000, 11000);
    stato_corsa.stazione_corrente = 1;
    halvico_test::treno_a(11100);
    stato_linea.segnali_restrittivi_consecutivi = 3;
    // A signal ahead is being approached.
    stato_linea.stato_segnale_avvicinato = 1;
    // 900 m ahead of the train, so the tracker cannot count it as passed during this call.
    stato_linea.posizione_segnale_avvicinato = 12000;
    stato_linea.tipo_ultimo_segnale = c.tipo;
    EXPECT_EQ(velocita_gg30(), c.atteso) << c.tipo;
    EXPECT_EQ(stato_linea.segnali_restrittivi_consecutivi, c.contatore) << c.tipo;
  }
}

// The zone starts at the beginning of the section, 200 * 50 = 10000, less 70 m for each object
// whose p1 is 1: two of them give 9860. A junction not taken opens no zone, but its p1 still
// shifts the start, hence 9930 in the last case, where the second object has p1 0.
TEST_F(ControlloVelocita, ThirtyRuleOverJunctions) {
  struct Caso {
    int tipo_a;  // 0: none
    int16_t p1_a, p4_a;
    int tipo_b;
    int16_t p1_b;
    int32_t inizio;  // expected start of the zone; -100000: unchanged
  };
  const Caso casi[] = {
      {oggetto_bivio, 0, 0, 0, 0, 10000},
      {oggetto_bivio, 1, 0, 0, 0, 9930},
      {oggetto_bivio, 0, 3, 0, 0, -100000},  // a junction not taken
      {oggetto_numero_binari, 0, 0, 0, 0, 10000},
      {oggetto_numero_binari, 1, 0, 0, 0, 9930},
      {oggetto_bivio, 1, 0, oggetto_numero_binari, 1, 9860},
      {oggetto_bivio, 1, 3, oggetto_numero_binari, 0, 9930},
  };
  for (const Caso& c : casi) {
    // Removes the objects of the previous case, which would otherwise pile up in section 200.
    halvico_test::linea_vuota(20000);
    stato_convoglio.lunghezza_treno = 200;
    // The unchanged marker must be restored each time, since a case that opens no zone is
    // recognised by finding it intact.
    stato_linea.inizio_zona_deviatoio_30 = -100000;
    stato_linea.segnali_restrittivi_consecutivi = 2;
    if (c.tipo_a != 0) metti_oggetto(200, static_cast<uint8_t>(c.tipo_a), c.p1_a, 0, 0, c.p4_a);
    if (c.tipo_b != 0) metti_oggetto(200, static_cast<uint8_t>(c.tipo_b), c.p1_b);
    halvico_test::treno_a(10010);  // section 200
    const double v = velocita_gg30();
    EXPECT_EQ(stato_linea.inizio_zona_deviatoio_30, c.inizio) << c.tipo_a << " " << c.tipo_b;
    EXPECT_EQ(v, c.inizio == -100000 ? 10000 : trenta) << c.tipo_a << " " << c.tipo_b;
  }
}

// With a 200 m train the zone runs from 10000 up to, but not including, 10300. It outlives the
// section that opened it: at 10150 the train is in section 203, which has no junction, and the
// rule still holds.
TEST_F(ControlloVelocita, JunctionZoneIsKeptForTheTrainLengthPlusAHundredMetres) {
  metti_oggetto(200, oggetto_bivio, 0, 0, 0, 0);
  stato_linea.segnali_restrittivi_consecutivi = 1;
  halvico_test::treno_a(10010);
  EXPECT_EQ(velocita_gg30(), 10000);
  EXPECT_EQ(stato_linea.inizio_zona_deviatoio_30, -100000) << "nothing happens below two signals";
  stato_linea.segnali_restrittivi_consecutivi = 2;
  struct Caso {
    double posizione;
    double atteso;
  };
  // Before the start, at 9990, the rule is off too, though the stored start stays at 10000:
  // leaving the zone does not clear it, the position is simply compared with it each time.
  const Caso casi[] = {{10010, trenta}, {10150, trenta}, {10299.5, trenta}, {10300, 10000}, {9990, 10000}};
  for (const Caso& c : casi) {
    halvico_test::treno_a(c.posizione);
    EXPECT_EQ(velocita_gg30(), c.atteso) << c.posizione;
    EXPECT_EQ(stato_linea.inizio_zona_deviatoio_30, 10000) << c.posizione;
  }
}

// The marks are exclusive, and the repeated last case shows that clicking an item already checked
// leaves it checked and does not toggle it.
TEST_F(ControlloVelocita, EachMenuItemChecksItselfAndUnchecksTheOthers) {
  ControlliForm1& f = controlli_form1();
  struct Caso {
    platform::MenuItem* voce;
    bool rigoroso, tollerante, nessuno;
  };
  const Caso casi[] = {{&f.v_rigoroso, true, false, false},
                       {&f.v_nessun_controllo, false, false, true},
                       {&f.v_tollerante, false, true, false},
                       {&f.v_tollerante, false, true, false}};
  for (const Caso& c : casi) {
    c.voce->click();
    EXPECT_EQ(f.v_rigoroso.checked(), c.rigoroso) << c.voce->name();
    EXPECT_EQ(f.v_tollerante.checked(), c.tollerante) << c.voce->name();
    EXPECT_EQ(f.v_nessun_controllo.checked(), c.nessuno) << c.voce->name();
  }
}

// One per cent over would only open the 10 s window in tolerant mode, so the immediate text 68
// proves that the click, and not just the mark, reaches the supervision.
TEST_F(ControlloVelocita, EndingsUseTheModeTheMenuSelected) {
  controlli_form1().v_rigoroso.click();
  boxes_.answer(platform::kBoxYes);
  passo(1000, limite_100 * 1.01);
  EXPECT_EQ(fini(), std::vector<int>{68});
  controlli_form1().v_nessun_controllo.click();
  // The first ending left the run paused; this is cleared before the second call. The list still
  // holds the single 68 afterwards, so twice the limit ended nothing.
  stato_corsa.pausa = 0;
  passo(1000, limite_100 * 2);
  EXPECT_EQ(fini(), std::vector<int>{68});
}

}  // namespace
