// The speed recorder's recording: the 6-byte samples in "\scenari\zona.tmp", the 2-s time base,
// the paper's zig-zag with its backing compensation, the event bits and the start of a recording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "shell/crea_controlli.h"
#include "support/temp_folder.h"
#include "support/zona_letta.h"
#include "vehicles/stato_mezzo.h"

namespace {

class ZonaRegistrazione : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    stato_corsa.cartella_programma = cartella_.path();
    cartella_.write("scenari/x.si3", "");
    platform::set_random_source([] { return 0.25; });
    stato_corsa.orologio = 8 * 3600;
    stato_corsa.orologio_ore = 8;
    stato_documenti.zona_ultimo_istante = stato_corsa.orologio;
    stato_linea.codice_rs = 270;  // a code with no bit of its own
  }
  void TearDown() override {
    platform::set_random_source({});
    zona_menu_nuova_registrazione();
  }

  std::string file() const {
    std::string b;
    platform::read_file(cartella_.path() + "/scenari/zona.tmp", b);
    return b;
  }
  std::vector<record_zona> campioni() const {
    size_t resto = 0;
    std::vector<record_zona> v = halvico_test::leggi_zona(file(), &resto);
    EXPECT_EQ(resto, 0u) << "whole records only";
    return v;
  }
  // One 2-s step of the clock and the sampling step.
  void passo() {
    stato_corsa.orologio += 2;
    zona_memorizza();
  }

  halvico_test::TempFolder cartella_;
};

TEST_F(ZonaRegistrazione, StartingMakesAnEmptyFileAndSwapsTheMenuItems) {
  zona_inserisci_Click();
  EXPECT_TRUE(zona_in_registrazione());
  EXPECT_TRUE(controlli_form1().zona_estrai.enabled());
  EXPECT_FALSE(controlli_form1().zona_inserisci.enabled());
  EXPECT_TRUE(platform::file_exists(cartella_.path() + "/scenari/zona.tmp"));
  EXPECT_EQ(file(), "");
  EXPECT_DOUBLE_EQ(stato_documenti.zona_offset_carta, 250);
}

TEST_F(ZonaRegistrazione, TheRecordHoldsSpeedPaperHourAndBitsLittleEndian) {
  zona_inserisci_Click();
  stato_corsa.velocita_treno = 25;
  stato_corsa.posizione_treno = 1250;  // offset 250: paper at 1500 m, 0
  stato_corsa.orologio_ore = 23;
  stato_mezzo.chiave_rs = 2;
  passo();
  EXPECT_EQ(file(), std::string("\xC4\x09\x00\x00\x17\x01", 6));  // 2500, 0, 23, bit 0
}

TEST_F(ZonaRegistrazione, SpeedIsTheAbsoluteValueInHundredthsRoundedHalfToEven) {
  zona_inserisci_Click();
  const struct {
    double velocita;
    int16_t atteso;
  } casi[] = {{25, 2500}, {-10, 1000}, {0, 0}, {0.125, 12}, {0.375, 38}, {-0.004, 0}, {41.666, 4167}};
  for (const auto& c : casi) {
    stato_corsa.velocita_treno = c.velocita;
    passo();
    EXPECT_EQ(campioni().back().velocita, c.atteso) << c.velocita;
  }
}

TEST_F(ZonaRegistrazione, ThePaperIsAZigZagOfTheDistance) {
  zona_inserisci_Click();
  const struct {
    double offset, posizione;
    int16_t carta;
  } casi[] = {{0, 0, 500},     {0, 250, 250},  {0, 500, 0},     {0, 750, 250},   {0, 999, 499},
              {0, 1000, 500},  {0, 999.9, 499}, {0, 12345.6, 155}, {700, 300, 500}, {999.5, 0.6, 500},
              {0, -300, 800}};  // a negative sum (never in a run) keeps its sign: above 500
  for (const auto& c : casi) {
    stato_documenti.zona_offset_carta = c.offset;
    stato_corsa.posizione_treno = c.posizione;
    stato_documenti.zona_ultima_posizione = c.posizione;
    passo();
    EXPECT_EQ(campioni().back().carta, c.carta) << c.offset << " + " << c.posizione;
  }
}

TEST_F(ZonaRegistrazione, BackingMovesThePaperOnAsIfRunningForward) {
  zona_inserisci_Click();
  const struct {
    double offset, prima, dopo;
    double offset_dopo;
    int16_t carta;
  } casi[] = {
      {100, 505, 500, 110, 110},   // 5 m back: as 5 m forward from 505 (610)
      {995, 505, 500, 5, 5},       // the offset wraps past 1000: as 995 + 510
      {100, 500, 480.5, 139, 119},  // 19.5 m back, less than 20: as 100 + 519.5
      {100, 520, 500, 100, 100},   // 20 m or more is a repositioned train: not compensated
      {100, 400, 500, 100, 100},   // forward: nothing to compensate
  };
  for (const auto& c : casi) {
    stato_documenti.zona_offset_carta = c.offset;
    stato_documenti.zona_ultima_posizione = c.prima;
    stato_corsa.posizione_treno = c.dopo;
    passo();
    EXPECT_DOUBLE_EQ(stato_documenti.zona_offset_carta, c.offset_dopo) << c.prima << " -> " << c.dopo;
    EXPECT_EQ(campioni().back().carta, c.carta) << c.prima << " -> " << c.dopo;
    EXPECT_DOUBLE_EQ(stato_documenti.zona_ultima_posizione, c.dopo);
  }
}

TEST_F(ZonaRegistrazione, EachBitOfTheSignalsByItsRule) {
  zona_inserisci_Click();
  const struct {
    int32_t chiave, frenatura, intervento, codice, marca;
    uint8_t segnali;
  } casi[] = {
      {0, 0, 0, 270, 0, 0},  {2, 0, 0, 270, 0, 1},  {1, 0, 0, 270, 0, 0},  {0, 1, 0, 270, 0, 2},
      {0, 0, 1, 270, 0, 2},  {0, 0, 0, 0, 0, 4},    {0, 0, 0, 75, 0, 8},   {0, 0, 0, 180, 0, 16},
      {0, 0, 0, 75, 1, 14},  {0, 0, 0, 270, 1, 6},  {0, 1, 1, 0, 1, 6},    {2, 1, 0, 180, 0, 19},
  };
  for (const auto& c : casi) {
    stato_mezzo.chiave_rs = c.chiave;
    stato_linea.frenatura_rs = c.frenatura;
    stato_linea.intervento_velocita_rs = c.intervento;
    stato_linea.codice_rs = c.codice;
    stato_documenti.zona_marca = c.marca;
    passo();
    EXPECT_EQ(campioni().back().segnali, c.segnali)
        << c.chiave << " " << c.frenatura << " " << c.intervento << " " << c.codice << " " << c.marca;
    EXPECT_EQ(stato_documenti.zona_marca, 0) << "the mark is for one record";
  }
}

TEST_F(ZonaRegistrazione, OneRecordPerTwoSecondsOfClock) {
  zona_inserisci_Click();
  // Frames of 0.3 s for 20 s: ten records, on the 2-s steps.
  for (int i = 0; i < 67; ++i) {
    stato_corsa.orologio += 0.3;
    zona_memorizza();
  }
  EXPECT_EQ(campioni().size(), 10u);
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, 8 * 3600 + 20);
}

TEST_F(ZonaRegistrazione, AClockJumpWritesAtOnceAndTheStepsGoOnFromTheNewTime) {
  zona_inserisci_Click();
  const double t0 = stato_corsa.orologio;
  stato_corsa.orologio = t0 - 3600;  // a restored snapshot an hour earlier
  zona_memorizza();
  EXPECT_EQ(campioni().size(), 1u);
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, t0 - 3600);
  stato_corsa.orologio += 1.9;
  zona_memorizza();
  EXPECT_EQ(campioni().size(), 1u);
  stato_corsa.orologio += 0.1;
  zona_memorizza();
  EXPECT_EQ(campioni().size(), 2u);
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, t0 - 3600 + 2);
  // A frame of 5 s (a fast time scale): one record, the base taken to the clock.
  stato_corsa.orologio += 5;
  zona_memorizza();
  EXPECT_EQ(campioni().size(), 3u);
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, stato_corsa.orologio);
  // A frame of exactly 2 s later than the base is still in step.
  stato_corsa.orologio += 4;
  zona_memorizza();
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, stato_corsa.orologio - 2);
}

TEST_F(ZonaRegistrazione, StoppedTheTimeBaseAdvancesAndNothingIsWritten) {
  stato_corsa.orologio += 2;
  zona_memorizza();
  EXPECT_DOUBLE_EQ(stato_documenti.zona_ultimo_istante, stato_corsa.orologio);
  EXPECT_FALSE(platform::file_exists(cartella_.path() + "/scenari/zona.tmp"));
  // Started between two steps: the first record waits for the next 2-s step.
  stato_corsa.orologio += 1;
  zona_inserisci_Click();
  zona_memorizza();
  EXPECT_TRUE(campioni().empty());
  stato_corsa.orologio += 1;
  zona_memorizza();
  EXPECT_EQ(campioni().size(), 1u);
  // A scenario that does not continue the chart stops it: the file keeps its records.
  zona_menu_nuova_registrazione();
  passo();
  EXPECT_EQ(campioni().size(), 1u);
}

TEST_F(ZonaRegistrazione, ANewRecordingClosesAndEmptiesTheOldFile) {
  zona_inserisci_Click();
  passo();
  passo();
  ASSERT_EQ(campioni().size(), 2u);
  platform::set_random_source([] { return 0.999; });
  zona_inserisci_Click();
  EXPECT_EQ(file(), "");
  EXPECT_DOUBLE_EQ(stato_documenti.zona_offset_carta, 999);
  passo();
  EXPECT_EQ(campioni().size(), 1u);
}

TEST_F(ZonaRegistrazione, AClosedFileTakesNoRecordsAndAMissingFolderIsNoError) {
  zona_inserisci_Click();
  passo();
  zona_chiudi_file();
  passo();
  EXPECT_EQ(campioni().size(), 1u) << "the sampling step never opens the file itself";
  // No "scenari" folder: the recording runs without a file.
  stato_corsa.cartella_programma = cartella_.path() + "/manca";
  zona_inserisci_Click();
  passo();
  EXPECT_TRUE(zona_in_registrazione());
  EXPECT_FALSE(platform::file_exists(cartella_.path() + "/manca/scenari/zona.tmp"));
}

TEST_F(ZonaRegistrazione, TheMenuItemStartsTheRecording) {
  controlli_form1().zona_inserisci.click();
  EXPECT_TRUE(zona_in_registrazione());
  EXPECT_TRUE(platform::file_exists(cartella_.path() + "/scenari/zona.tmp"));
}

}  // namespace
