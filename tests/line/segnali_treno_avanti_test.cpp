// The aspects the train ahead imposes: the clearing step, the line signals behind the protecting
// point and the departure signals of the current station.
#include "line/segnali_treno_avanti.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "base/stato_corsa.h"
#include "support/linea_memoria.h"

namespace {

using halvico_test::metti_oggetto;

class SegnaliTrenoAvanti : public ::testing::Test {
 protected:
  void SetUp() override {
    halvico_test::linea_vuota(20000);
    azzera();
  }
  void TearDown() override {
    halvico_test::linea_vuota(0);
    azzera();
  }
  static void azzera() {
    halvico_test::treno_a(3000);
    stato_corsa.segnale_occupato = 0;
    stato_corsa.segnale_occupato_posizione = 0;
  }
  // The train runs on a stretch equipped for cab signalling.
  static void tratto_codificato() { stato_linea.scenario.tratti_rs[0] = {0, 30000, 1}; }
  // Sections empty and no train ahead, the line itself kept.
  static void linea_libera() {
    for (auto& t : stato_linea.tratte) t = record_tratta{};
    stato_linea.scenario.tratti_rs = {};
    stato_linea.scenario.stazioni = {};
    stato_linea.treno_avanti_occupazione = 0;
    stato_linea.aspetti_segnali_partenza = {};
    stato_linea.segnale_partenza_attivo = 1;
    stato_corsa.segnale_occupato = 0;
    stato_corsa.segnale_occupato_posizione = 0;
  }
  // A signal that can hold the train ahead, shown at danger when it protects it.
  static void segnale_protezione(int32_t sezione) { metti_oggetto(sezione, oggetto_segnale_linea, 43, 54, 5, 6); }
  // Evaluates the line signal in the first slot of `sezione`, given its designed clear aspect.
  static record_aspetto_segnale valuta(int32_t sezione) {
    const record_oggetto_linea& s = stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[0];
    stato_linea.aspetto_segnale = {s.p1, s.p2, s.p3, 1};
    mt_aspetto_segnale_linea_treno_avanti(sezione, 0);
    return stato_linea.aspetto_segnale;
  }
  static record_stazione& stazione(int i, int32_t fine) {
    return halvico_test::metti_stazione(i, fine - 500, fine);
  }
};

// ---------------------------------------------------------------------------------------------
// One step of the clearing sequence.

TEST_F(SegnaliTrenoAvanti, TheClearingStepFollowsItsStateTable) {
  struct Caso {
    bool codificato;
    std::array<int32_t, 3> luci;
    int32_t stato, riferimento, posizione;
    std::array<int32_t, 3> luci_dopo;
    int32_t stato_dopo;  // the reference moves to the position exactly when the state changes
  };
  const Caso casi[] = {
      // state 1, lamp 1 announces: one block or more behind
      {false, {4, 0, 0}, 1, 10000, 9400, {3, 0, 0}, 3},
      {false, {5, 1, 1}, 1, 10000, 9500, {3, 1, 1}, 3},  // exactly one block
      {false, {3, 0, 0}, 1, 10000, 8850, {3, 0, 0}, 3},
      {false, {5, 6, 8}, 1, 10000, 9300, {3, 1, 1}, 3},
      {false, {3, 4, 5}, 1, 10000, 8801, {3, 1, 1}, 3},
      {false, {4, 0, 0}, 1, 10000, 8800, {3, 0, 0}, 0},  // 1200 m: the sequence ends here
      {false, {4, 0, 0}, 1, 9000, 9600, {3, 0, 0}, 3},   // distance either way
      // state 1, lamp 1 announces: closer than a block
      {false, {3, 4, 5}, 1, 10000, 9600, {3, 3, 1}, 2},
      {false, {5, 7, 0}, 1, 10000, 9501, {3, 3, 0}, 2},
      {false, {4, 1, 0}, 1, 10000, 9950, {3, 3, 0}, 2},  // exactly 50 m
      // coded stretch: the block is 800 m
      {true, {4, 0, 0}, 1, 10000, 9300, {3, 3, 0}, 2},
      {true, {4, 0, 0}, 1, 10000, 9200, {3, 0, 0}, 3},
      {true, {4, 0, 0}, 1, 10000, 8801, {3, 0, 0}, 3},
      {true, {4, 0, 0}, 1, 10000, 8800, {3, 0, 0}, 0},
      // state 1, lamp 1 at danger and lamp 2 announces
      {false, {2, 4, 0}, 1, 10000, 9300, {2, 3, 0}, 4},
      {false, {2, 5, 7}, 1, 10000, 9399, {2, 3, 1}, 4},
      {false, {2, 3, 4}, 1, 10000, 9400, {2, 3, 3}, 2},  // 600 m is still close
      {false, {2, 3, 0}, 1, 10000, 9700, {2, 3, 0}, 2},  // a dark lamp 3 stays dark
      {false, {2, 5, 6}, 1, 10000, 9000, {2, 3, 1}, 4},
      // state 1, no announcing lamps
      {false, {4, 3, 0}, 1, 10000, 9000, {4, 3, 0}, 1},
      {false, {3, 5, 0}, 1, 10000, 9000, {3, 5, 0}, 1},
      {false, {5, 5, 0}, 1, 10000, 9000, {5, 5, 0}, 1},
      {false, {2, 4, 3}, 1, 10000, 9000, {2, 4, 3}, 1},
      {false, {2, 0, 0}, 1, 10000, 9000, {2, 0, 0}, 1},
      {false, {6, 0, 0}, 1, 10000, 9000, {6, 0, 0}, 1},
      // state 2
      {false, {2, 4, 5}, 2, 10000, 9000, {2, 3, 1}, 4},
      {false, {4, 5, 6}, 2, 10000, 9000, {3, 1, 1}, 3},
      {false, {2, 0, 5}, 2, 10000, 9000, {2, 0, 5}, 2},
      // state 3
      {false, {2, 4, 1}, 3, 10000, 9000, {2, 5, 1}, 5},
      {false, {4, 1, 3}, 3, 10000, 9000, {5, 1, 1}, 6},
      {false, {2, 4, 2}, 3, 10000, 9000, {2, 4, 2}, 3},
      {false, {3, 0, 0}, 3, 10000, 9000, {3, 0, 0}, 3},
      // state 4
      {false, {2, 5, 7}, 4, 10000, 9000, {2, 5, 6}, 7},
      {false, {5, 7, 4}, 4, 10000, 9000, {5, 6, 4}, 8},
      {false, {2, 5, 6}, 4, 10000, 9000, {2, 5, 6}, 4},
      {false, {5, 6, 0}, 4, 10000, 9000, {5, 6, 0}, 4},
      // states that change nothing
      {false, {4, 0, 0}, 0, 10000, 9000, {4, 0, 0}, 0},
      {false, {4, 0, 0}, 5, 10000, 9000, {4, 0, 0}, 5},
      {false, {2, 5, 7}, 6, 10000, 9000, {2, 5, 7}, 6},
      {false, {5, 7, 0}, 7, 10000, 9000, {5, 7, 0}, 7},
      {false, {2, 4, 1}, 8, 10000, 9000, {2, 4, 1}, 8},
      // less than 50 m from the last change: nothing happens, whatever the state
      {false, {4, 0, 0}, 1, 10000, 9951, {4, 0, 0}, 1},
      {false, {2, 4, 5}, 2, 10000, 10049, {2, 4, 5}, 2},
      {false, {4, 1, 3}, 3, 10000, 10000, {4, 1, 3}, 3},
  };
  for (const Caso& k : casi) {
    linea_libera();
    if (k.codificato) tratto_codificato();
    int32_t l1 = k.luci[0], l2 = k.luci[1], l3 = k.luci[2], stato = k.stato, riferimento = k.riferimento;
    mt_aspetto_segnale_liberazione(l1, l2, l3, stato, riferimento, k.posizione);
    const std::array<int32_t, 3> dopo{l1, l2, l3};
    const std::string caso = "state " + std::to_string(k.stato) + " lamps " + std::to_string(k.luci[0]) +
                             std::to_string(k.luci[1]) + std::to_string(k.luci[2]) + " from " +
                             std::to_string(k.riferimento) + " at " + std::to_string(k.posizione) +
                             (k.codificato ? " coded" : "");
    EXPECT_EQ(dopo, k.luci_dopo) << caso;
    EXPECT_EQ(stato, k.stato_dopo) << caso;
    EXPECT_EQ(riferimento, k.stato_dopo != k.stato ? k.posizione : k.riferimento) << caso;
  }
}

// ---------------------------------------------------------------------------------------------
// Line signals.

TEST_F(SegnaliTrenoAvanti, WithoutATrainAheadTheAspectStays) {
  linea_libera();
  segnale_protezione(200);
  metti_oggetto(190, oggetto_segnale_linea, 41, 2, 3);
  stato_linea.aspetto_partenza_forzato = -1;
  stato_linea.aspetto_segnale = {21, 2, 3, 0};
  mt_aspetto_segnale_linea_treno_avanti(190, 0);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, 21);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_2, 2);
  EXPECT_EQ(stato_linea.aspetto_partenza_forzato, 0);
}

TEST_F(SegnaliTrenoAvanti, TheProtectingSignalShowsItsClosedAspect) {
  struct Caso {
    int32_t sezione;
    int16_t p4;
    int16_t luce_1, luce_2, luce_3;
    int32_t forzato;
  };
  // The train ahead is protected from 10,000 m.
  const Caso casi[] = {
      {200, 6, 23, 14, 5, -1},  // 10,000 m: above 9,975 m, block digit 2
      {201, 8, 23, 14, 5, -1},
      {200, 3, 43, 54, 5, 0},   // block digit 1: cannot hold the train ahead
      {200, 26, 23, 14, 5, -1}, // the tens digit of p4 plays no part
      // 9,950 m: behind the protecting point, so stepped; lamp 1 in state 4 with lamp 2 in state 5
      // cannot warn, and the signal stays held by the train ahead.
      {199, 6, 43, 54, 5, -1},
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 10000;
    metti_oggetto(k.sezione, oggetto_segnale_linea, 43, 54, 5, k.p4);
    // Something protecting further ahead, for the signal that is only stepped.
    stato_linea.scenario.stazioni[4].fine = 10000;
    metti_oggetto(201, oggetto_segnale_partenza_linea, 4);
    const record_aspetto_segnale a = valuta(k.sezione);
    EXPECT_EQ(a.luce_1, k.luce_1) << k.sezione << " p4 " << k.p4;
    EXPECT_EQ(a.luce_2, k.luce_2) << k.sezione << " p4 " << k.p4;
    EXPECT_EQ(a.luce_3, k.luce_3) << k.sezione << " p4 " << k.p4;
    EXPECT_EQ(stato_linea.aspetto_partenza_forzato, k.forzato) << k.sezione << " p4 " << k.p4;
  }
}

TEST_F(SegnaliTrenoAvanti, TheFirstSignalBehindShowsTheWarningByTheBlockLength) {
  struct Caso {
    bool codificato;
    int32_t dietro;  // m behind the protecting signal
    int16_t luce_1, luce_2, luce_3;
  };
  const Caso casi[] = {
      {true, 800, 31, 2, 3},   // lamp 1 warns, lamps 2 and 3 dark
      {true, 1150, 31, 2, 3},
      {true, 1200, 31, 2, 3},
      {true, 700, 31, 32, 3},  // less than a block: lamps 1 and 2 warn
      {true, 100, 31, 32, 3},
      {false, 500, 31, 2, 3},
      {false, 450, 31, 32, 3},
  };
  for (const Caso& k : casi) {
    linea_libera();
    if (k.codificato) tratto_codificato();
    stato_linea.treno_avanti_occupazione = 10000;
    segnale_protezione(200);
    const int32_t sezione = 200 - k.dietro / 50;
    metti_oggetto(sezione, oggetto_segnale_linea, 41, 2, 3);
    const record_aspetto_segnale a = valuta(sezione);
    EXPECT_EQ(a.luce_1, k.luce_1) << k.dietro << (k.codificato ? " coded" : "");
    EXPECT_EQ(a.luce_2, k.luce_2) << k.dietro << (k.codificato ? " coded" : "");
    EXPECT_EQ(a.luce_3, k.luce_3) << k.dietro << (k.codificato ? " coded" : "");
    EXPECT_EQ(a.cambio_temporizzato, 1) << "only the lamps change";
    EXPECT_EQ(stato_linea.aspetto_partenza_forzato, 0);
  }
}

TEST_F(SegnaliTrenoAvanti, SignalsFurtherBackFollowTheSequenceUntilTheFirstIsFarEnough) {
  struct Caso {
    int32_t primo;  // section of the first signal behind the protecting one at 200
    int16_t luce_1;  // of the signal at section 170
  };
  const Caso casi[] = {
      {177, 51},  // 1,150 m: the sequence goes on, the next one shows its second warning
      {176, 41},  // 1,200 m: the signals further back keep their own aspects
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 10000;
    segnale_protezione(200);
    metti_oggetto(k.primo, oggetto_segnale_linea, 41, 2, 3);
    metti_oggetto(170, oggetto_segnale_linea, 41, 2, 3);
    EXPECT_EQ(valuta(170).luce_1, k.luce_1) << k.primo;
  }
}

TEST_F(SegnaliTrenoAvanti, ASignalTooFarBehindKeepsItsAspect) {
  struct Caso {
    int32_t sezione;
    int16_t luce_1;
  };
  const Caso casi[] = {
      {110, 31},  // 5,500 m: 4,500 m behind the protecting point, still held
      {109, 41},  // 5,450 m: too far behind
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 10000;
    segnale_protezione(200);
    metti_oggetto(k.sezione, oggetto_segnale_linea, 41, 2, 3);
    EXPECT_EQ(valuta(k.sezione).luce_1, k.luce_1) << k.sezione;
  }
}

TEST_F(SegnaliTrenoAvanti, AHeldSignalThatNoLampCanWarnStaysHeld) {
  linea_libera();
  stato_linea.treno_avanti_occupazione = 10000;
  segnale_protezione(200);
  // Lamp 1 in state 3 with lamp 2 in state 5 is no warning aspect.
  metti_oggetto(190, oggetto_segnale_linea, 31, 51, 1);
  const record_aspetto_segnale a = valuta(190);
  EXPECT_EQ(a.luce_1, 31);
  EXPECT_EQ(a.luce_2, 51);
  EXPECT_EQ(a.luce_3, 1);
  EXPECT_EQ(stato_corsa.segnale_occupato, 1);
  EXPECT_EQ(stato_corsa.segnale_occupato_posizione, 10000);
  EXPECT_EQ(stato_linea.aspetto_partenza_forzato, -1);
}

TEST_F(SegnaliTrenoAvanti, OnlyTheStateDigitsOfTheAspectChange) {
  linea_libera();
  stato_linea.treno_avanti_occupazione = 10000;
  segnale_protezione(200);
  metti_oggetto(190, oggetto_segnale_linea, 41, 2, 3);
  stato_linea.aspetto_segnale = {27, 18, 9, 0};
  mt_aspetto_segnale_linea_treno_avanti(190, 0);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, 37);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_2, 8);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_3, 9);
  EXPECT_EQ(stato_linea.aspetto_segnale.cambio_temporizzato, 0);
}

TEST_F(SegnaliTrenoAvanti, ASectionWithATrainAheadEventIsLeftAlone) {
  // The evaluated signal's own section.
  linea_libera();
  stato_linea.treno_avanti_occupazione = 10000;
  segnale_protezione(200);
  metti_oggetto(200, oggetto_evento_treno_avanti);
  stato_linea.aspetto_segnale = {43, 54, 5, 1};
  stato_linea.aspetto_partenza_forzato = -1;
  mt_aspetto_segnale_linea_treno_avanti(200, 0);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_1, 43);
  EXPECT_EQ(stato_linea.aspetto_segnale.luce_2, 54);
  EXPECT_EQ(stato_linea.aspetto_partenza_forzato, 0);

  // The protecting signal's section: the signal behind it is not held by it.
  metti_oggetto(190, oggetto_segnale_linea, 41, 2, 3);
  EXPECT_EQ(valuta(190).luce_1, 41);
}

TEST_F(SegnaliTrenoAvanti, TheLastSectionOfTheLineIsNotWalked) {
  struct Caso {
    int32_t protezione;
    int16_t luce_1;
  };
  const int32_t ultima = stato_linea.limite_blocchi_linea;
  const Caso casi[] = {
      {ultima - 1, 31},
      {ultima, 41},
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 50 * k.protezione - 10;
    segnale_protezione(k.protezione);
    metti_oggetto(k.protezione - 10, oggetto_segnale_linea, 41, 2, 3);
    EXPECT_EQ(valuta(k.protezione - 10).luce_1, k.luce_1) << k.protezione;
  }
}

TEST_F(SegnaliTrenoAvanti, ADepartureSignalOnTheLineProtectsOrStepsWithTheTrainsGroup) {
  struct Caso {
    int32_t fine;          // of the station whose departure signal stands at section 195
    uint8_t primo_binario;
    int16_t stazione;      // number in the object
    int16_t luce_1;        // of the signal at section 180
  };
  const Caso casi[] = {
      // The station's end protects the train ahead: 500 m in front of the signal.
      {10000, 1, 3, 31},
      // Behind a protecting signal at 10,050 m: the group's lamps 4, 0, 0 warn 550 m behind it,
      // and the signal at 9,000 m shows the second warning.
      {9500, 1, 3, 51},
      // Lamps 2, 2, 0 of the second group are no warning: the signal is the first to warn.
      {9500, 0, 3, 31},
      // No such station: the object is skipped.
      {10000, 1, 0, 41},
      {10000, 1, 300, 41},
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 10000;
    record_stazione& z = stazione(3, k.fine);
    z.primo_binario = k.primo_binario;
    z.segnali_partenza[0].luci = {4, 0, 0, 0};
    z.segnali_partenza[1].luci = {2, 2, 0, 0};
    if (k.fine < 9975) segnale_protezione(201);
    metti_oggetto(195, oggetto_segnale_partenza_linea, k.stazione);
    metti_oggetto(180, oggetto_segnale_linea, 41, 2, 3);
    EXPECT_EQ(valuta(180).luce_1, k.luce_1) << k.fine << " track " << int(k.primo_binario) << " station "
                                            << k.stazione;
  }
}

// ---------------------------------------------------------------------------------------------
// Departure signals of the current station.

TEST_F(SegnaliTrenoAvanti, DepartureSignalsProtectingTheTrainAheadShowClosedRecordValues) {
  linea_libera();
  stato_linea.treno_avanti_occupazione = 10000;
  record_stazione& z = stazione(2, 9980);
  z.segnali_partenza[0].luci = {5, 4, 3, 7};
  z.segnali_partenza[1].luci = {1, 0, 6, 2};
  stato_linea.aspetti_segnali_partenza.fill(9);
  mt_aspetto_segnale_partenza_treno_avanti(2);
  const std::array<int16_t, 20> attesi{2, 1, 1, 9, 1, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(stato_linea.aspetti_segnali_partenza, attesi);
  EXPECT_EQ(stato_linea.segnale_partenza_attivo, 0);
  EXPECT_EQ(stato_corsa.segnale_occupato, 1);
  EXPECT_EQ(stato_corsa.segnale_occupato_posizione, 9980);
}

TEST_F(SegnaliTrenoAvanti, DepartureSignalsAreLeftAloneWithoutATrainAheadCloseEnough) {
  struct Caso {
    int32_t occupazione;
    int32_t stazione;
  };
  const Caso casi[] = {
      {0, 2},       // no train ahead
      {14501, 2},   // the station's end lies more than 4,500 m behind
      {10000, 0},   // no station
      {10000, 300},
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = k.occupazione;
    stazione(2, 10000).segnali_partenza[0].luci = {4, 0, 0, 0};
    segnale_protezione(280);
    stato_linea.aspetti_segnali_partenza.fill(5);
    mt_aspetto_segnale_partenza_treno_avanti(k.stazione);
    std::array<int16_t, 20> attesi{};
    attesi.fill(5);
    EXPECT_EQ(stato_linea.aspetti_segnali_partenza, attesi) << k.occupazione << " station " << k.stazione;
    EXPECT_EQ(stato_linea.segnale_partenza_attivo, 1);
  }
}

TEST_F(SegnaliTrenoAvanti, AnOpenDepartureSignalStepsItsGroupBehindTheTrainAhead) {
  struct Caso {
    int32_t protezione;  // section of the protecting signal; the station ends at 10,000 m
    std::array<int16_t, 3> segnale_1;
  };
  const Caso casi[] = {
      {210, {3, 0, 0}},  // 500 m ahead: lamp 1 warns
      {203, {3, 3, 0}},  // 150 m ahead: lamps 1 and 2 warn
      {201, {4, 0, 0}},  // not walked so close to the station's end: the group's own lamps
  };
  for (const Caso& k : casi) {
    linea_libera();
    stato_linea.treno_avanti_occupazione = 50 * k.protezione;
    record_stazione& z = stazione(2, 10000);
    z.segnali_partenza[0].luci = {4, 0, 0, 0};
    z.segnali_partenza[1].luci = {4, 0, 0, 0};
    segnale_protezione(k.protezione);
    stato_linea.aspetti_segnali_partenza = {6, 6, 6, 8, 1, 0, 0, 7};
    mt_aspetto_segnale_partenza_treno_avanti(2);
    const auto& a = stato_linea.aspetti_segnali_partenza;
    EXPECT_EQ((std::array<int16_t, 3>{a[0], a[1], a[2]}), k.segnale_1) << k.protezione;
    EXPECT_EQ(a[3], 8) << "lamp 4 stays";
    EXPECT_EQ((std::array<int16_t, 4>{a[4], a[5], a[6], a[7]}), (std::array<int16_t, 4>{1, 0, 0, 7}))
        << "the closed signal 2 stays";
    EXPECT_EQ(stato_linea.segnale_partenza_attivo, 1);
  }
}

TEST_F(SegnaliTrenoAvanti, SignalTwoIsSteppedFirstAndSignalOneStartsFromItsState) {
  linea_libera();
  stato_linea.treno_avanti_occupazione = 10500;
  record_stazione& z = stazione(2, 10000);
  z.segnali_partenza[0].luci = {4, 0, 0, 0};
  z.segnali_partenza[1].luci = {5, 1, 0, 0};
  segnale_protezione(210);
  stato_linea.aspetti_segnali_partenza = {6, 0, 0, 0, 6, 0, 0, 0};
  mt_aspetto_segnale_partenza_treno_avanti(2);
  const auto& a = stato_linea.aspetti_segnali_partenza;
  EXPECT_EQ((std::array<int16_t, 3>{a[4], a[5], a[6]}), (std::array<int16_t, 3>{3, 1, 0}));
  // Signal 1 stands at the same point as the change signal 2 made: its group's own lamps.
  EXPECT_EQ((std::array<int16_t, 3>{a[0], a[1], a[2]}), (std::array<int16_t, 3>{4, 0, 0}));
  EXPECT_EQ(stato_corsa.segnale_occupato, 3);
  EXPECT_EQ(stato_corsa.segnale_occupato_posizione, 10000);
}

}  // namespace
