// Station stops, departures and doors on a line held in memory: the stop point, the stop
// evaluation's scoring, the platform-side door rules, the door lamp, the departure checks and the
// first station's window, and the last station of a full table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consist/stato_convoglio.h"
#include "line/fermate.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/linea_memoria.h"
#include "support/scripted_boxes.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::metti_stazione;
using halvico_test::treno_a;

class Fermate : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    platform::set_random_source([] { return 0.5; });
    halvico_test::linea_vuota(20000);
    // Station 1 from 1000 to 1450, station 2 from 4050 to 4500 (reference 4280), a third far on.
    metti_stazione(1, 1000, 1450, 1200);
    metti_stazione(2, 4050, 4500, 4280).opzione_54 = 1;  // departure at the timetable time
    metti_stazione(3, 9000, 9500, 9250);
    stato_convoglio.lunghezza_treno = 150;
    stato_convoglio.numero_rotabili = 6;
    stato_convoglio.servizio_viaggiatori = 2;
    stato_corsa.pressione_serbatoi_principali = 8;
    stato_corsa.passo_tempo = 0.04;
  }
  void TearDown() override {
    platform::set_random_source(nullptr);
    controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
    controlli_form2().Timer_taglio_scarica1.set_enabled(false);
  }

  // The train standing at `posizione` with station k current, arrived there afresh.
  static void fermo_a(int k, double posizione) {
    stato_corsa.stazione_corrente = k;
    treno_a(posizione);
    stato_corsa.velocita_treno = 0;
    stato_linea.fermata_effettuata = 0;
    stato_linea.sosta_terminata = 1;
    stato_linea.attesa_terminata = 1;
  }

  // `secondi` of frames of mt_controllo_porte.
  static void porte_per(double secondi) {
    // until the run ends, as the driving loop does
    for (int i = 0; i < static_cast<int>(secondi / stato_corsa.passo_tempo + 0.5); ++i) {
      mt_controllo_porte();
      if (stato_corsa.fine_ciclo_guida == 1) return;
    }
  }

  halvico_test::ScriptedBoxes scatole;
};

// The stop point by station layout and train: metres from the train to where it has to stop.
TEST_F(Fermate, TheStopPointFollowsTheLayoutAndTheTrain) {
  struct Caso {
    const char* nome;
    uint8_t opzione_56, primo_binario, variante_gola, marciapiede_ridotto, opzione_83, testa;
    int32_t arretramento, rotabili;
    double lunghezza, treno, atteso;  // train length and position, punto_fermata
  };
  const Caso casi[] = {
      // long-train layouts: reference + 120 / 157 / 195 / 232 by the number of vehicles
      {"long train, 9 vehicles", 1, 1, 0, 0, 0, 0, 0, 9, 150, 4280 + 120, 0},
      {"long train, 10 vehicles", 1, 1, 0, 0, 0, 0, 0, 10, 150, 4280 + 157, 0},
      {"long train, throat 3, 16 vehicles", 1, 0, 3, 0, 0, 0, 0, 16, 150, 4300, 4280 + 232 - 4300},
      // the platform's end less 64 m, but no further than half the train past the reference
      {"ordinary: half the train past the reference", 0, 0, 0, 0, 0, 0, 0, 6, 150, 4300, 4280 + 75 - 4300},
      {"ordinary, half of 151 m rounds to even", 0, 0, 0, 0, 0, 0, 0, 6, 151, 4300, 4280 + 76 - 4300},
      {"ordinary, a long train: end less 64", 0, 0, 0, 0, 0, 0, 0, 6, 400, 4300, 4500 - 64 - 4300},
      {"opzione_56 without a long layout", 1, 0, 1, 0, 0, 0, 0, 10, 150, 4300, 55},
      {"short platform: end less 125", 0, 0, 0, 1, 0, 0, 0, 6, 400, 4200, 4500 - 125 - 4200},
      {"opzione_83: end less 71", 0, 0, 0, 0, 1, 0, 0, 6, 400, 4200, 4500 - 71 - 4200},
      {"terminus-like end: end less 170", 0, 0, 0, 0, 0, 1, 0, 6, 150, 4200, 4500 - 170 - 4200},
      {"stop set back 300 m from the end", 0, 0, 0, 0, 0, 1, 300, 6, 150, 4150, 4500 - 300 - 4150},
      {"outside the stop zone", 0, 0, 0, 0, 0, 0, 0, 6, 150, 4100, 1000000},
      {"past the end by 20 m", 0, 0, 0, 0, 0, 0, 0, 6, 150, 4520, 1000000},
  };
  for (const Caso& k : casi) {
    record_stazione& s = stato_linea.scenario.stazioni[2];
    s.opzione_56 = k.opzione_56;
    s.primo_binario = k.primo_binario;
    s.variante_gola = k.variante_gola;
    s.marciapiede_ridotto = k.marciapiede_ridotto;
    s.opzione_83 = k.opzione_83;
    s.testa = k.testa;
    s.arretramento_fermata = k.arretramento;
    stato_convoglio.numero_rotabili = k.rotabili;
    stato_convoglio.lunghezza_treno = k.lunghezza;
    stato_corsa.stazione_corrente = 2;
    treno_a(k.treno);
    mt_calcola_d_punto_fermata_stazione();
    EXPECT_EQ(stato_linea.punto_fermata, k.atteso) << k.nome;
  }
  // Too fast for a stop point.
  stato_corsa.velocita_treno = 20;
  mt_calcola_d_punto_fermata_stazione();
  EXPECT_EQ(stato_linea.punto_fermata, 1000000);
}

// The stop evaluation scores the stopping error once per stop, and a repeated stop.
TEST_F(Fermate, AStopShortOfThePointCostsItsErrorBeyondTenMetres) {
  struct Caso {
    const char* nome;
    int32_t servizio;
    double treno;  // the stop point is 4355 (reference + half the train)
    double punti, errore;
  };
  const Caso casi[] = {
      {"12 m short", 2, 4343, 2, 12},
      {"10 m short: free", 2, 4345, 0, 10},
      {"12 m beyond", 2, 4367, 2, 12},
      {"without passengers nothing is scored", 1, 4343, 0, 12},
  };
  for (const Caso& k : casi) {
    stato_corsa.penalita_servizio = 0;
    stato_convoglio.servizio_viaggiatori = k.servizio;
    fermo_a(2, k.treno);
    Timer_mt_fermata_treno_Timer();
    EXPECT_EQ(stato_corsa.penalita_servizio, k.punti) << k.nome;
    EXPECT_EQ(stato_linea.errore_fermata, k.errore) << k.nome;
    EXPECT_EQ(stato_linea.fermata_effettuata, 1) << k.nome;
    EXPECT_EQ(stato_linea.sosta_terminata, 0) << k.nome;
    EXPECT_GT(stato_linea.tempo_sosta_residuo, 0) << k.nome;
  }
  // 500 m off the point on a long platform: the error is capped at 400.
  metti_stazione(3, 9000, 12000, 11500);
  metti_stazione(4, 15000, 15500, 15250);
  stato_corsa.penalita_servizio = 0;
  stato_convoglio.servizio_viaggiatori = 2;
  fermo_a(3, 11575 - 500);
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_corsa.penalita_servizio, 390);
  EXPECT_EQ(stato_linea.errore_fermata, 400);

  // A second stop at the same station, with a door mode: 50 more, and a second wait.
  stato_convoglio.modalita_porte = 1;
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_corsa.penalita_servizio, 440);
  EXPECT_EQ(stato_linea.attesa_terminata, 0);
  // A train moving again before the evaluation is not evaluated.
  stato_corsa.velocita_treno = 0.01;
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_corsa.penalita_servizio, 440);
}

// The platform side: a warning shows once and closing every door re-arms it; the wrong side ends
// the run.
TEST_F(Fermate, DoorsOnThePlatformSideByTheSideCode) {
  struct Caso {
    int32_t codice;
    bool destra;
    const char* testo;  // "" none, else the box's text number
    bool fine;
  };
  const Caso casi[] = {
      {0, true, "202", true},   {0, false, "", false},   {1, false, "202", true},  {2, true, "204", false},
      {3, false, "204", false}, {4, true, "", false},    {5, true, "202", true},   {5, false, "208", false},
      {6, true, "208", false},  {7, false, "206", true}, {8, true, "208", false},
  };
  for (const Caso& k : casi) {
    stato_mezzo.porte_destre_aperte = stato_mezzo.porte_sinistre_aperte = 0;
    stato_linea.avviso_porte_dato = 0;
    stato_linea.scenario.stazioni[2].opzione_87 = static_cast<uint8_t>(k.codice);
    stato_convoglio.modalita_porte = 2;
    fermo_a(2, 4350);
    stato_linea.fermata_effettuata = 1;
    (k.destra ? stato_mezzo.porte_destre_aperte : stato_mezzo.porte_sinistre_aperte) = 1;
    const size_t prima = scatole.shown().size();
    stato_corsa.fine_ciclo_guida = 0;
    if (k.fine) scatole.answer(platform::kBoxYes);
    porte_per(1);
    const size_t dopo = scatole.shown().size();
    const std::string ctx = "code " + std::to_string(k.codice) + (k.destra ? " right" : " left");
    if (std::string(k.testo).empty()) {
      EXPECT_EQ(dopo, prima) << ctx;
      continue;
    }
    ASSERT_GE(dopo, prima + 1) << ctx;
    EXPECT_EQ(scatole.shown()[prima].text.rfind(testo(std::stoi(k.testo)), 0), 0u) << ctx;
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, k.fine ? 1 : 0) << ctx;
    if (k.fine) continue;
    EXPECT_EQ(dopo, prima + 1) << ctx << ": the warning shows once";
    // All doors closed, opened again: the warning again.
    stato_mezzo.porte_destre_aperte = stato_mezzo.porte_sinistre_aperte = 0;
    porte_per(0.04);
    (k.destra ? stato_mezzo.porte_destre_aperte : stato_mezzo.porte_sinistre_aperte) = 1;
    porte_per(0.04);
    EXPECT_EQ(scatole.shown().size(), prima + 2) << ctx;
  }
}

// Doors open while the train moves: walking pace is free, a few km/h cost 10 points a second, more
// than 6 km/h ends the run.
TEST_F(Fermate, DoorsOpenWhileMoving) {
  struct Caso {
    double kmh, punti;
    bool fine;
  };
  const Caso casi[] = {{0.5, 0, false}, {3, 10, false}, {7, 0, true}};
  for (const Caso& k : casi) {
    stato_linea.scenario.stazioni[2].opzione_87 = 4;
    stato_convoglio.modalita_porte = 1;
    fermo_a(2, 4350);
    stato_linea.fermata_effettuata = 1;
    stato_linea.sosta_terminata = 0;
    stato_linea.tempo_chiusura_porte = 1;  // no closed-door wait
    stato_mezzo.porte_sinistre_aperte = 1;
    stato_corsa.velocita_treno = k.kmh / 3.6;
    stato_corsa.penalita_servizio = 0;
    stato_corsa.fine_ciclo_guida = 0;
    const size_t prima = scatole.shown().size();
    if (k.fine) scatole.answer(platform::kBoxYes);
    porte_per(1);
    EXPECT_NEAR(stato_corsa.penalita_servizio, k.punti, 1e-6) << k.kmh << " km/h";
    EXPECT_EQ(stato_corsa.fine_ciclo_guida, k.fine ? 1 : 0) << k.kmh << " km/h";
    if (k.fine) {
      ASSERT_EQ(scatole.shown().size(), prima + 1);
      EXPECT_EQ(scatole.shown().back().text.rfind(testo(180), 0), 0u);
    }
    stato_mezzo.porte_sinistre_aperte = 0;
  }
}

// The whole dwell in door mode 2: the exchange while the doors are open, the doors closing by
// themselves at its end, the departure permission, then the lock lamp, which never lights with the
// main reservoirs at 3.9 bar.
TEST_F(Fermate, TheDwellEndsInTheExchangeThenTheLockLampLights) {
  for (double serbatoi : {8.0, 3.9}) {
    stato_linea.scenario.stazioni[2].opzione_87 = 0;
    stato_linea.scenario.tempo_chiusura_porte_scenario = 10;
    stato_linea.scenario.tempo_blocco_porte_scenario = 5;
    stato_convoglio.modalita_porte = 2;
    stato_corsa.pressione_serbatoi_principali = serbatoi;
    fermo_a(2, 4343);
    Timer_mt_fermata_treno_Timer();
    stato_linea.tempo_sosta_residuo = 20;
    stato_mezzo.porte_sinistre_aperte = 1;  // the platform side
    porte_per(19);
    EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 1);
    EXPECT_EQ(stato_linea.sosta_terminata, 0);
    porte_per(1.2);
    EXPECT_EQ(stato_mezzo.porte_sinistre_aperte, 0) << "closed at the end of the dwell";
    EXPECT_EQ(stato_linea.scambio_viaggiatori_in_corso, 0);
    // 10 + 0.5 x 10 / 5 s of closing from the end of the exchange (the random draw 0.5 keeps the
    // short wait).
    porte_per(10);
    double chiusura = 10;
    while (stato_linea.sosta_terminata == 0 && chiusura < 30) {
      porte_per(0.04);
      chiusura += 0.04;
    }
    EXPECT_GT(chiusura, 10.9);
    EXPECT_LT(chiusura, 11.3);
    EXPECT_EQ(stato_linea.spia_porte_chiuse, 0);
    porte_per(10);
    EXPECT_EQ(stato_linea.spia_porte_chiuse, serbatoi >= 4 ? 1 : 0) << serbatoi << " bar";
  }
}

// Standing at a platform with the doors closed before the exchange costs 2 points a second after
// 3 s and 10 a second after 10 s.
TEST_F(Fermate, StandingWithClosedDoorsBeforeTheExchange) {
  stato_convoglio.modalita_porte = 1;
  fermo_a(2, 4343);
  Timer_mt_fermata_treno_Timer();
  stato_corsa.penalita_servizio = 0;
  porte_per(2.96);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 0, 1e-9);
  porte_per(7.04);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 14, 0.2);
  porte_per(1);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 24, 0.2);

  // After the start of a run the count begins at -24 s and gains twice the pace: 12 s of grace.
  stato_linea.tempo_moto_porte_aperte = -24;
  stato_corsa.penalita_servizio = 0;
  porte_per(14.96);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 0, 1e-9);
  porte_per(1.04);
  EXPECT_NEAR(stato_corsa.penalita_servizio, 2, 0.1);
}

// Leaving: before the dwell is over, 25 m past the end ends the run with text 142 (64 when the
// train never stopped there); with the doors unlocked in mode 2, text 182.
TEST_F(Fermate, DepartureChecks) {
  struct Caso {
    const char* nome;
    int32_t fermata, sosta, modo, spia;
    double treno;
    int testo;  // 0: nothing
  };
  const Caso casi[] = {
      {"dwell not over, 25 m past the end", 1, 0, 3, 1, 4525, 142},
      {"dwell not over, 20 m past the end", 1, 0, 3, 1, 4520, 0},
      {"never stopped", 0, 0, 3, 1, 4525, 64},
      {"dwell over", 1, 1, 3, 1, 4525, 0},
      {"dwell over, doors not locked in mode 2", 1, 1, 2, 0, 4525, 182},
      {"dwell over, doors not locked in mode 1", 1, 1, 1, 0, 4525, 0},
      {"the rear of the train before metre 9", 1, 1, 3, 1, 158, 74},
  };
  for (const Caso& k : casi) {
    stato_corsa.stazione_corrente = 2;
    treno_a(k.treno);
    stato_linea.fermata_effettuata = k.fermata;
    stato_linea.sosta_terminata = k.sosta;
    stato_linea.attesa_terminata = 1;
    stato_convoglio.modalita_porte = k.modo;
    stato_linea.spia_porte_chiuse = k.spia;
    const size_t prima = scatole.shown().size();
    if (k.testo) scatole.answer(platform::kBoxYes);
    mt_controllo_fermata_partenza();
    if (!k.testo) {
      EXPECT_EQ(scatole.shown().size(), prima) << k.nome;
      continue;
    }
    ASSERT_EQ(scatole.shown().size(), prima + 1) << k.nome;
    EXPECT_EQ(scatole.shown().back().text.rfind(testo(k.testo), 0), 0u) << k.nome;
  }
}

// Fault mended: after a box that ends the run the check returns, so a call that would meet two
// endings (dwell not over and doors not locked) shows one box, and a No cannot follow a Yes.
TEST_F(Fermate, OneCallShowsOneEndOfRunBox) {
  stato_corsa.stazione_corrente = 2;
  treno_a(4525);
  stato_linea.fermata_effettuata = 1;
  stato_linea.sosta_terminata = 0;
  stato_convoglio.modalita_porte = 5;
  stato_linea.spia_porte_chiuse = 0;
  scatole.answer(platform::kBoxYes);
  scatole.answer(platform::kBoxNo);
  mt_controllo_fermata_partenza();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.rfind(testo(142), 0), 0u);
  EXPECT_EQ(scatole.shown()[0].answer, platform::kBoxYes);
}

// The first station's departure window: at most 350 m, none with a gap of 100 m to station 2; the
// dwell is checked only when the train leaves the window.
TEST_F(Fermate, TheFirstStationsDepartureWindow) {
  struct Caso {
    int32_t inizio_2;
    double treno;
    int32_t finestra, sosta;
  };
  const Caso casi[] = {
      {4050, 1420, 350, 0},  // gap 2600 m: 350
      {1800, 1420, 250, 0},  // gap 350 m: 250
      {1550, 1420, 0, 0},    // gap 100 m: none
      {4050, 1400, 0, 0},    // 50 m before the station's end
      {4050, 1900, 0, 1},    // beyond the window: the dwell counts as done
      {4050, 900, 0, 0},     // before the station's end by more than 49 m
  };
  for (const Caso& k : casi) {
    stato_linea.scenario.stazioni[2].inizio = k.inizio_2;
    stato_linea.sosta_terminata = 0;
    treno_a(k.treno);
    mt_test_posizione_oltre_segnale_partenza();
    EXPECT_EQ(stato_linea.finestra_partenza_iniziale, k.finestra) << k.inizio_2 << " " << k.treno;
    EXPECT_EQ(stato_linea.sosta_terminata, k.sosta) << k.inizio_2 << " " << k.treno;
  }
  // Inside the window nothing is checked; leaving it with the dwell open ends the run with 142.
  stato_linea.scenario.stazioni[2].inizio = 4050;
  treno_a(1420);
  mt_test_posizione_oltre_segnale_partenza();
  stato_corsa.stazione_corrente = 1;
  treno_a(1790);
  mt_controllo_fermata_partenza();
  EXPECT_TRUE(scatole.shown().empty());
  scatole.answer(platform::kBoxYes);
  treno_a(1801);
  mt_controllo_fermata_partenza();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.rfind(testo(142), 0), 0u);
  EXPECT_EQ(stato_linea.finestra_partenza_iniziale, 0);
}

// The last station: the arrival and its lateness, the end of the scenario; fault mended: with all
// 300 stations used, the station after number 299 is no station, so 299 is the last.
TEST_F(Fermate, TheLastStationEndsTheScenario) {
  struct Caso {
    const char* nome;
    bool tabella_piena;
    double parametro_24;
    double punti;
  };
  const Caso casi[] = {
      {"three stations, 90 s late", false, 0, 90},
      {"lateness not scored", false, 1, 0},
      {"full table, station 299", true, 0, 90},
  };
  for (const Caso& k : casi) {
    halvico_test::linea_vuota(20000);
    int32_t ultima = 3;
    if (k.tabella_piena) {
      for (int i = 1; i < numero_stazioni; ++i) metti_stazione(i, 50 * i, 50 * i + 40, 50 * i + 20);
      ultima = numero_stazioni - 1;
    }
    record_stazione& s = metti_stazione(ultima, 16000, 16450, 16200);
    s.valore_64 = 8 * 3600;
    stato_linea.scenario.stato_iniziale.parametri[24] = k.parametro_24;
    stato_corsa.orologio_ore = 8;
    stato_corsa.orologio_minuti = 1;
    stato_corsa.orologio_secondi = 30;
    stato_corsa.tempo_fine_scenario = 0;
    stato_corsa.penalita_servizio = 0;
    fermo_a(ultima, 16272);  // 3 m short: no stopping error
    Timer_mt_fermata_treno_Timer();
    EXPECT_EQ(stato_linea.arrivo_capolinea, 1) << k.nome;
    EXPECT_EQ(stato_corsa.penalita_servizio, k.punti) << k.nome;
    EXPECT_EQ(stato_corsa.tempo_fine_scenario, 1) << k.nome;
  }
  // A scenario with a cut of the train begins the cut instead.
  halvico_test::linea_vuota(20000);
  metti_stazione(1, 16000, 16450, 16200);
  stato_linea.scenario.taglio_previsto = 1;
  stato_corsa.tempo_fine_scenario = 0;
  fermo_a(1, 16272);
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_linea.fase_taglio, 1);
  EXPECT_EQ(stato_corsa.tempo_fine_scenario, 0);
}

// A pending brake test starts at the next stand; a signal passed at danger ends the run instead.
TEST_F(Fermate, TheStandStartsARequestedBrakeTestOrEndsAfterASignalAtDanger) {
  stato_linea.prova_freno_richiesta = 1;
  fermo_a(0, 3000);  // not in a station
  Timer_mt_fermata_treno_Timer();
  EXPECT_EQ(stato_linea.stato_prova_freno, 1);
  EXPECT_EQ(stato_linea.prova_freno_richiesta, 0);

  stato_linea.stato_prova_freno = 0;
  stato_linea.prova_freno_richiesta = 1;
  stato_linea.segnale_superato_chiuso = 1;
  stato_linea.messaggio_superamento = 92;
  scatole.answer(platform::kBoxYes);
  Timer_mt_fermata_treno_Timer();
  ASSERT_EQ(scatole.shown().size(), 1u);
  EXPECT_EQ(scatole.shown()[0].text.rfind(testo(184), 0), 0u);
  EXPECT_EQ(stato_linea.stato_prova_freno, 0);
  EXPECT_EQ(stato_linea.messaggio_superamento, 0);
}

TEST(SostaCasuale, UsaLaStazioneCorrenteOLUltimaVista) {
  stato_linea.reset();
  stato_corsa.reset();
  auto& dati = stato_linea.scenario.stazioni[3].dati_fermata;
  dati[1] = 10;
  dati[2] = 30;
  platform::set_random_source([] { return 0.5; });
  stato_corsa.stazione_corrente = 3;
  EXPECT_DOUBLE_EQ(tempo_sosta_casuale(), 20);
  // No current station: the bounds of the previous call.
  stato_corsa.stazione_corrente = 0;
  dati[1] = 0;
  dati[2] = 0;
  EXPECT_DOUBLE_EQ(tempo_sosta_casuale(), 20);
  platform::set_random_source({});
  stato_linea.reset();
  stato_corsa.reset();
}

}  // namespace
