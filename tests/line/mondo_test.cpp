// The world tick: the current station, the round robin and its call order, the line dwarf signal's
// section, movement during a stop, the authorisation to pass, the time references and the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/linea_memoria.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using halvico_test::metti_stazione;
using halvico_test::metti_oggetto;

class Mondo : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    
    stato_convoglio.servizio_viaggiatori = 0;
    stato_convoglio.modalita_porte = 0;
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    
    stato_convoglio.servizio_viaggiatori = 0;
  }
};

TEST_F(Mondo, CurrentStationFollowsTheLookAheadAndTheTailPastTheEnd) {
  struct Caso {
    int32_t inizio_b;  // 0: no station B
    double treno;
    int32_t atteso;
  };
  // Station A from 1000 to 2000 m.
  const Caso casi[] = {
      {3000, 2100, 2},  // 100 m past A's end, B starts 1,000 m ahead
      {3400, 2100, 1},  // B starts 1,300 m ahead
      {3400, 2074, 1},  // inside A's 75 m tail the scan stops at A
      {0, 2219, 1},     // no follower: A until 220 m past its end
      {0, 2221, 0},
      {0, 1500, 1},
      {0, -250, 0},     // start less than 1,250 m ahead of -250 is not enough
  };
  for (const Caso& k : casi) {
    stato_linea.scenario.stazioni = {};
    metti_stazione(1, 1000, 2000);
    if (k.inizio_b != 0) metti_stazione(2, k.inizio_b, k.inizio_b + 500);
    halvico_test::treno_a(k.treno);
    stazione_vicina();
    EXPECT_EQ(stato_corsa.stazione_corrente, k.atteso) << k.inizio_b << " at " << k.treno;
  }
}

TEST_F(Mondo, TheStationAheadLooksTwoThousandMetresAheadWithTheSameTail) {
  struct Caso {
    int32_t inizio_b;  // 0: no station B
    double treno;
    int32_t avanti, corrente;
  };
  // Station A from 1000 to 2000 m.
  const Caso casi[] = {
      {0, -900, 1, 0},       // A begins 1,900 m ahead: ahead, not yet current
      {0, -1000, 0, 0},      // 2,000 m ahead is not less than 2,000
      {0, 1500, 1, 1},
      {3900, 2100, 2, 1},    // past A's 75 m tail B takes over, 1,800 m ahead
      {4200, 2100, 1, 1},    // B 2,100 m ahead: A is kept
      {4200, 2074, 1, 1},    // inside A's tail the scan stops at A
      {0, 2219, 1, 1},
      {0, 2221, 0, 0},
  };
  for (const Caso& k : casi) {
    stato_linea.scenario.stazioni = {};
    metti_stazione(1, 1000, 2000);
    if (k.inizio_b != 0) metti_stazione(2, k.inizio_b, k.inizio_b + 500);
    halvico_test::treno_a(k.treno);
    stato_linea.stazione_avanti = 7;
    stazione_vicina_2000();
    stazione_vicina();
    EXPECT_EQ(stato_linea.stazione_avanti, k.avanti) << k.inizio_b << " at " << k.treno;
    EXPECT_EQ(stato_corsa.stazione_corrente, k.corrente) << k.inizio_b << " at " << k.treno;
  }
}

TEST_F(Mondo, EntriesWithNoEndAreNeverCurrentAndAnEmptyEntryDoesNotEndTheScan) {
  metti_stazione(1, 500, 0);  // fine 0
  stato_linea.scenario.stazioni[2] = {};  // empty entry in the middle
  metti_stazione(3, 900, -10);
  metti_stazione(4, 1000, 2000);
  halvico_test::treno_a(700);
  stazione_vicina();
  EXPECT_EQ(stato_corsa.stazione_corrente, 4);
}

TEST_F(Mondo, TheLastEntryOfAFullTableCanBeCurrentAndHasNoNextStation) {
  for (int i = 1; i < numero_stazioni; ++i) metti_stazione(i, i * 1000, i * 1000 + 300);
  halvico_test::treno_a(299 * 1000 + 100);
  stazione_vicina();
  EXPECT_EQ(stato_corsa.stazione_corrente, 299);
  EXPECT_EQ(stazione_successiva(299), nullptr);
  EXPECT_EQ(stazione_successiva(298), &stato_linea.scenario.stazioni[299]);
  EXPECT_EQ(stazione_successiva(0), &stato_linea.scenario.stazioni[1]);
}

TEST_F(Mondo, AStationNumberOutsideTheTableIsNoStation) {
  for (int32_t k : {-1, 0, 300, 301, 32767, -32768}) EXPECT_EQ(stazione_da_indice(k), nullptr) << k;
  for (int32_t k : {1, 150, 299}) EXPECT_EQ(stazione_da_indice(k), &stato_linea.scenario.stazioni[static_cast<size_t>(k)]) << k;
  // A current station number out of range leaves the time references alone instead of reading
  // past the table.
  stato_corsa.stazione_corrente = 300;
  stato_linea.riferimento_marmotta_1 = tempo_mai;
  halvico_test::treno_a(5000);
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_marmotta_1, tempo_mai);
}

TEST_F(Mondo, TheRoundRobinRunsOneGroupPerFrameInItsOrderThenTheEveryFrameRules) {
  halvico_test::treno_a(5000);
  stato_linea.tratte[100].velocita_linea = 20;  // 100 km/h
  // A vehicle with its cab-signal key on and a charged battery: the first code computation powers
  // the repeater.
  stato_mezzo.chiave_rs = 1;
  stato_suoni.tensione_batterie = 24;
  stato_linea.tetto_velocita_kmh = -1;

  mt_treno();
  EXPECT_EQ(stato_linea.alimentazione_rs, 1) << "cab-signal codes in the first frame";
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, -1) << "no speed supervision in the first frame";
  mt_treno();
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, 100) << "speed supervision in the second frame";
  stato_linea.alimentazione_rs = 0;
  stato_linea.tetto_velocita_kmh = -1;
  mt_treno();
  EXPECT_EQ(stato_linea.alimentazione_rs, 0);
  EXPECT_EQ(stato_linea.tetto_velocita_kmh, -1);
  EXPECT_EQ(stato_linea.fase_mt_treno, 0);
  stato_suoni.tensione_batterie = 0;
}

TEST_F(Mondo, WithNoStationAndNoFirstStationWindowTheStationRulesDoNotRun) {
  metti_stazione(1, 1000, 2000);
  // The departure signal rule closes group 0 (lamp 1 at most 2); the dwarf rule of a station with
  // dwarf code 0 opens its dwarf signal to its own byte.
  auto& gruppo = stato_linea.scenario.stazioni[1].segnali_partenza[0];
  gruppo.luci = {5, 4, 0, 0};
  gruppo.marmotta = 7;
  stato_linea.aspetti_segnali_partenza[0] = 9;
  halvico_test::treno_a(5000);
  for (int i = 0; i < 6; ++i) mt_treno();
  EXPECT_EQ(stato_corsa.stazione_corrente, 0);
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza[0], 9);
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 0);

  halvico_test::treno_a(1500);
  for (int i = 0; i < 3; ++i) mt_treno();
  EXPECT_EQ(stato_corsa.stazione_corrente, 1);
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza[0], 2);
  EXPECT_EQ(stato_linea.aspetti_marmotte_stazione[0], 7);
}

TEST_F(Mondo, TheLineDwarfSignalIsServedFromTheSectionFifteenMetresBehind) {
  metti_oggetto(3, oggetto_marmotta_linea, 5, 6);  // delay code 0: open at once
  halvico_test::treno_a(160);  // (160 - 15) / 50 = 2.9: section 3
  mt_treno();
  EXPECT_EQ(stato_linea.aspetto_marmotta_linea, (std::array<int32_t, 2>{5, 6}));

  stato_linea.aspetto_marmotta_linea = {};
  halvico_test::treno_a(90);  // 1.5: section 2 (halves to even), which holds nothing
  mt_treno();
  EXPECT_EQ(stato_linea.aspetto_marmotta_linea, (std::array<int32_t, 2>{0, 0}));
}

TEST_F(Mondo, TheDistanceRunCountsOnlyInCompetitionWithTheRepeaterPowered) {
  for (record_tratta& t : stato_linea.tratte) t.velocita_linea = 20;  // 100 km/h: no overspeed
  halvico_test::treno_a(1000);  // clear of the line's start, where the departure check ends a run
  stato_corsa.passo_tempo = 0.5;
  stato_corsa.velocita_treno = 20;
  mt_treno();
  EXPECT_EQ(stato_linea.distanza_percorsa, 0);
  stato_corsa.modalita_gara = -1;
  mt_treno();
  EXPECT_EQ(stato_linea.distanza_percorsa, 0);
  stato_linea.alimentazione_rs = 1;
  mt_treno();
  EXPECT_DOUBLE_EQ(stato_linea.distanza_percorsa, 10);
  stato_corsa.modalita_gara = 0;
}

// A train stopped in a station, in a stop with dwell not yet over.
class MovimentoInStazione : public Mondo {
 protected:
  void SetUp() override {
    Mondo::SetUp();
    stato_linea.fermata_effettuata = 1;
    stato_linea.sosta_terminata = 0;
    stato_linea.attesa_terminata = 0;
    stato_linea.treno_mosso = 0;
    halvico_test::treno_a(1000);
    stato_corsa.penalita_servizio = 0;
  }
};

TEST_F(MovimentoInStazione, TheFirstMovementCostsTwoHundredAndCreepingCountsEveryTenthOfAMetre) {
  stato_convoglio.servizio_viaggiatori = 2;
  stato_corsa.velocita_treno = 0.5;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_corsa.penalita_servizio, 200);
  EXPECT_EQ(stato_linea.treno_mosso, 1);
  stato_corsa.posizione_treno += 0.05;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_corsa.penalita_servizio, 200);
  stato_corsa.posizione_treno += 0.05;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_corsa.penalita_servizio, 200);  // 0.1 m is not more than 0.1 m
  stato_corsa.posizione_treno += 0.05;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_corsa.penalita_servizio, 201);
}

TEST_F(MovimentoInStazione, OutsidePassengerServiceOrAtTheTerminusMovingCostsNothing) {
  struct Caso {
    int32_t servizio, capolinea;
  };
  for (const Caso k : {Caso{1, 0}, Caso{2, 1}}) {
    stato_convoglio.servizio_viaggiatori = k.servizio;
    stato_linea.arrivo_capolinea = k.capolinea;
    stato_linea.treno_mosso = 0;
    stato_corsa.velocita_treno = 1;
    mt_movimento_in_stazione();
    stato_corsa.posizione_treno += 5;
    mt_movimento_in_stazione();
    EXPECT_EQ(stato_corsa.penalita_servizio, 0) << k.servizio;
    EXPECT_EQ(stato_linea.treno_mosso, 1) << k.servizio;
  }
  stato_linea.arrivo_capolinea = 0;
}

TEST_F(MovimentoInStazione, AfterTheDwellOnlyUnlockedDoorsInTheLockingModesCount) {
  stato_convoglio.servizio_viaggiatori = 2;
  stato_linea.sosta_terminata = 1;
  stato_linea.attesa_terminata = 1;
  stato_corsa.velocita_treno = 1;
  struct Caso {
    int32_t modo, spia;
    double atteso;
  };
  for (const Caso k : {Caso{0, 0, 0}, Caso{2, 1, 0}, Caso{5, 1, 0}, Caso{2, 0, 200}, Caso{5, 0, 200}}) {
    stato_corsa.penalita_servizio = 0;
    stato_linea.treno_mosso = 0;
    stato_convoglio.modalita_porte = k.modo;
    stato_linea.spia_porte_chiuse = k.spia;
    mt_movimento_in_stazione();
    EXPECT_EQ(stato_corsa.penalita_servizio, k.atteso) << k.modo << "," << k.spia;
  }
}

TEST_F(MovimentoInStazione, NoStopOrAnUncouplingUnderWayCostsNothing) {
  stato_convoglio.servizio_viaggiatori = 2;
  stato_corsa.velocita_treno = 1;
  stato_linea.fase_taglio = 3;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_linea.treno_mosso, 0);
  stato_linea.fase_taglio = 0;
  stato_linea.fermata_effettuata = 0;
  mt_movimento_in_stazione();
  EXPECT_EQ(stato_linea.treno_mosso, 0);
  EXPECT_EQ(stato_corsa.penalita_servizio, 0);
}

TEST_F(Mondo, ALitOrFlashingSupplementaryLampOfATimedSignalAuthorisesPassing) {
  struct Caso {
    int16_t p2;
    int16_t cambio;
    int32_t atteso;
  };
  const Caso casi[] = {
      {120, 1, 1},   // first lamp 2 (lit)
      {180, 1, 1},   // first lamp 3 (flashing)
      {60, 1, 0},    // first lamp 1
      {480, 1, 1},   // second lamp 2
      {-480, 1, 1},  // sign ignored
      {240, 1, 0},   // second lamp 1
      {120, 0, 0},   // the aspect is not the timed one
  };
  for (const Caso& k : casi) {
    halvico_test::linea_vuota(5000);
    // A signal without timing shows its clear aspect; one timed with no reference running stays
    // at danger.
    metti_oggetto(22, oggetto_segnale_linea, 33, 0, 0, 0, k.cambio == 1 ? 0 : 150);
    metti_oggetto(22, oggetto_indicazioni_segnale, 0, k.p2);
    stato_linea.riferimento_segnale_linea_1 = stato_linea.riferimento_segnale_linea_2 = tempo_mai;
    stato_linea.aspetto_segnale = {};
    stato_linea.autorizzazione_supero = 0;
    stato_corsa.velocita_treno = 0;
    halvico_test::treno_a(1000);  // sections 20 to 23
    mt_avvio_avanzamento();
    EXPECT_EQ(stato_linea.autorizzazione_supero, k.atteso) << k.p2 << "," << k.cambio;
    EXPECT_EQ(stato_linea.aspetto_segnale.cambio_temporizzato, k.cambio);
    EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, k.cambio == 1 ? 33 : 23) << "the signal was evaluated";
  }
}

TEST_F(Mondo, AMovingTrainIsNotAuthorisedAndNothingClearsTheAuthorisation) {
  metti_oggetto(21, oggetto_segnale_linea, 33);
  metti_oggetto(21, oggetto_indicazioni_segnale, 0, 120);
  halvico_test::treno_a(1000);
  stato_corsa.velocita_treno = 0.1;
  mt_avvio_avanzamento();
  EXPECT_EQ(stato_linea.autorizzazione_supero, 0);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, 0) << "no signal evaluated";
  stato_linea.autorizzazione_supero = 1;
  stato_linea.tratte[21] = {};
  stato_corsa.velocita_treno = 0;
  mt_avvio_avanzamento();
  EXPECT_EQ(stato_linea.autorizzazione_supero, 1);
}

TEST_F(Mondo, TheDepartureSignalsIndicationsAuthoriseInsideTheStationWithTheSignalActive) {
  metti_stazione(1, 1000, 2000, 1500);
  stato_corsa.stazione_corrente = 1;
  metti_oggetto(33, oggetto_indicazioni_partenza, 0, 120);  // 1500 / 50 + 3
  stato_corsa.velocita_treno = 0;
  halvico_test::treno_a(1450);
  mt_avvio_avanzamento();
  EXPECT_EQ(stato_linea.autorizzazione_supero, 0) << "departure signal not active";
  stato_linea.segnale_partenza_attivo = 1;
  halvico_test::treno_a(1390);  // not beyond riferimento - 100
  mt_avvio_avanzamento();
  EXPECT_EQ(stato_linea.autorizzazione_supero, 0);
  halvico_test::treno_a(1450);
  mt_avvio_avanzamento();
  EXPECT_EQ(stato_linea.autorizzazione_supero, 1);
}

TEST_F(Mondo, TimeReferencesStartNearTheirObjectsAndStopBehindThem) {
  stato_corsa.orologio = 30000;
  stato_linea.riferimento_segnale_linea_1 = stato_linea.riferimento_segnale_linea_2 = tempo_mai;
  stato_linea.riferimento_marmotta_linea = tempo_mai;
  metti_oggetto(40, oggetto_segnale_linea);
  halvico_test::treno_a(1300);  // 26 + 14 = 40
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_2, 30000);
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_1, tempo_mai);
  stato_corsa.orologio = 30100;
  halvico_test::treno_a(1750);  // 35 + 5 = 40
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_1, 30100);
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_2, 30000);
  halvico_test::treno_a(2050);  // 41 - 1 = 40: passed
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_1, tempo_mai);
  EXPECT_EQ(stato_linea.riferimento_segnale_linea_2, tempo_mai);
}

TEST_F(Mondo, StationReferencesStartAtTheStationAndStop25MetresPastItsEnd) {
  metti_stazione(1, 1000, 2000, 1500);
  stato_corsa.stazione_corrente = 1;
  stato_corsa.orologio = 500;
  stato_linea.riferimento_marmotta_1 = stato_linea.riferimento_marmotta_2 = tempo_mai;
  halvico_test::treno_a(1200);
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_marmotta_1, 500);
  EXPECT_EQ(stato_linea.riferimento_marmotta_2, tempo_mai);
  halvico_test::treno_a(1501);
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_marmotta_2, 500);
  stato_linea.ora_arrivo_stazione = 400;
  halvico_test::treno_a(2026);
  temporizzazioni();
  EXPECT_EQ(stato_linea.riferimento_marmotta_1, tempo_mai);
  EXPECT_EQ(stato_linea.ora_arrivo_stazione, tempo_mai);
}

TEST_F(Mondo, AnUnacknowledgedCodeDropBrakesAfterThreeSecondsOnlyWithTheRepeaterPowered) {
  StatoLinea& v = stato_linea;
  v.attesa_riconoscimento_rs = 2;
  v.ora_riduzione_codice_rs = 100;
  stato_corsa.orologio = 104;
  temporizzazioni();
  EXPECT_EQ(v.frenatura_rs, 0);
  v.alimentazione_rs = 1;
  stato_corsa.orologio = 103;
  temporizzazioni();
  EXPECT_EQ(v.frenatura_rs, 0);
  stato_corsa.orologio = 103.01;
  temporizzazioni();
  EXPECT_EQ(v.frenatura_rs, 1);
  EXPECT_EQ(v.ora_codice_120_rs, 1111111);
  stato_corsa.orologio = 160.01;
  temporizzazioni();
  EXPECT_EQ(v.frenatura_rs, 2);
  EXPECT_EQ(v.spia_rs_riarmo_freno, 1);
  EXPECT_EQ(v.attesa_riconoscimento_rs, 0);
}

TEST_F(Mondo, AnExpiredPreAcknowledgementBrakesAndRestartsTheReductionTime) {
  StatoLinea& v = stato_linea;
  v.alimentazione_rs = 1;
  v.scadenza_prericonoscimento_rs = 200;
  v.spia_rs_riconoscimento = 1;
  stato_corsa.orologio = 212.5;
  temporizzazioni();
  EXPECT_EQ(v.frenatura_rs, 1);
  EXPECT_EQ(v.spia_rs_riconoscimento, 0);
  EXPECT_EQ(v.scadenza_prericonoscimento_rs, tempo_mai);
  EXPECT_EQ(v.ora_riduzione_codice_rs, 212.5);
}

}  // namespace
