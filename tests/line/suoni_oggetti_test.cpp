// The scenario's sound objects on a line held in memory: where and under which condition an object
// is queued, when a due entry plays, which numbers are never queued, the 30-entry queue, running
// back, and the cancelling codes.
#include <gtest/gtest.h>

#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/stato_e444r.h"
#include "stato.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;

class SuoniOggettiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(5000);
    crea_controlli();
    stato_corsa.velocita_treno = 10;
    stato_linea.tetto_velocita_kmh = 100;
  }
  static const record_suono_scenario& voce(int i) { return stato_suoni.suoni_scenario[size_t(i)]; }
  static int voci_occupate() {
    int n = 0;
    for (int i = 1; i <= numero_suoni_scenario; ++i) n += voce(i).numero != 0;
    return n;
  }
};

TEST_F(SuoniOggettiTest, ObjectIsQueuedWithItsPlaceAndCondition) {
  struct Caso {
    int16_t p4;
    int32_t posizione, condizione;
  };
  for (const Caso& k : {Caso{2030, 1030, 20}, Caso{2070, 1070, 21}, Caso{2250, 1050, 22}, Caso{2350, 1050, 24}}) {
    azzera_stato();
    SetUp();
    metti_oggetto(20, oggetto_suono, 7, 150, 20, k.p4, 4);
    treno_a(990);  // section 20 entered: its objects are queued
    ogg_suono();
    ASSERT_EQ(voce(1).numero, 7) << k.p4;
    EXPECT_EQ(voce(1).posizione, k.posizione) << k.p4;
    EXPECT_EQ(voce(1).condizione, k.condizione) << k.p4;
    EXPECT_EQ(voce(1).durata, 1500) << k.p4;
    EXPECT_EQ(voce(1).ritardo, 200) << k.p4;
    EXPECT_EQ(voce(1).volume, 1200) << k.p4;
  }
}

TEST_F(SuoniOggettiTest, OverspeedSoundPlaysOnceAboveTheCeilingWhenDue) {
  metti_oggetto(20, oggetto_suono, 7, 0, 0, 7210, 0);  // condition 72, due 10 m into the block
  treno_a(990);
  stato_corsa.velocita_treno = 120 / 3.6;
  ogg_suono();
  EXPECT_EQ(voce(1).numero, 7);  // not due yet
  treno_a(1011);
  stato_corsa.velocita_treno = 99 / 3.6;
  ogg_suono();
  EXPECT_EQ(voce(1).numero, 7);  // due, but not above 100 km/h
  stato_corsa.velocita_treno = 101 / 3.6;
  ogg_suono();
  EXPECT_EQ(voce(1).numero, 0);  // played and freed
  ogg_suono();
  EXPECT_EQ(voci_occupate(), 0);
}

TEST_F(SuoniOggettiTest, NumbersNoSoundFileCanHaveAreNotQueued) {
  for (int16_t p1 : {int16_t(0), int16_t(-3), int16_t(100), int16_t(5000)}) {
    azzera_stato();
    SetUp();
    metti_oggetto(20, oggetto_suono, p1, 0, 0, 0, 0);
    treno_a(1000);
    ogg_suono();
    EXPECT_EQ(voci_occupate(), 0) << p1;
  }
  // The cancelling codes carry no number.
  azzera_stato();
  SetUp();
  metti_oggetto(20, oggetto_suono, 0, 0, 0, 30000, 0);
  treno_a(1000);
  stato_suoni.ultimo_blocco_suoni = 19;
  ogg_suono();
  EXPECT_EQ(voci_occupate(), 0);  // queued as 300 and due at once: it cancelled the queue
}

TEST_F(SuoniOggettiTest, ThirtyFirstObjectIsDroppedAndRunningBackQueuesAgain) {
  for (int s = 20; s <= 21; ++s)
    for (int k = 0; k < 15; ++k) metti_oggetto(s, oggetto_suono, int16_t(k + 1), 0, 0, 9990, 0);  // never plays
  metti_oggetto(22, oggetto_suono, 31, 0, 0, 9990, 0);
  for (double x : {1000.0, 1050.0, 1100.0}) {
    treno_a(x);
    ogg_suono();
  }
  EXPECT_EQ(voci_occupate(), 30);
  for (int i = 1; i <= 30; ++i) EXPECT_NE(voce(i).numero, 31);
  // The queue emptied (as the start of a run does), back two blocks and forward again: the block
  // ahead of the one run back to is queued again.
  stato_suoni.suoni_scenario.fill({});
  treno_a(1000);
  ogg_suono();
  EXPECT_EQ(voci_occupate(), 0);
  treno_a(1100);
  ogg_suono();
  EXPECT_EQ(voci_occupate(), 1);
  EXPECT_EQ(voce(1).numero, 31);
}

TEST_F(SuoniOggettiTest, MovingInTheStopZoneAfterAStopStartsTheMovementTimerAndNotesTraction) {
  treno_a(1000);
  stato_linea.fermata_effettuata = 1;
  stato_linea.in_zona_fermata = 1;
  stato_corsa.velocita_treno = 0.5;
  ogg_suono();
  EXPECT_TRUE(controlli_form2().Timer_movimento_treno.enabled());  // 3 s of movement make the wait expire
  EXPECT_EQ(stato_linea.trazione_in_sosta, 0);
  stato_corsa.tipo_mezzo = "444R";
  stato_mezzo.trazione_inserita = 1;
  stato_linea.attesa_movimento_scaduta = 1;
  ogg_suono();
  EXPECT_EQ(stato_linea.trazione_in_sosta, 1);
  EXPECT_EQ(stato_linea.attesa_movimento_scaduta, 0);  // traction takes over from the expired wait
  stato_corsa.velocita_treno = 0;
  ogg_suono();
  EXPECT_EQ(stato_linea.trazione_in_sosta, 0);
  controlli_form2().Timer_movimento_treno.set_enabled(false);
}

}  // namespace
