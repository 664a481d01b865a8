// Key bindings: the matching rule, the key-file reader with its damaged files, and the key maps of
// the three vehicles as staged in the program folder.
#include "base/tasti.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/text.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"
#include "vehicles/mezzi.h"

namespace {

using halvico_test::CartellaProgramma;

const record_tasto& tasti(int n) { return stato_corsa.tasti[static_cast<size_t>(n)]; }

TEST(TastiTest, MatchingTakesEitherBindingAndAnyShiftOnRelease) {
  record_tasto b{65, 1, 66, 0};
  struct Caso {
    int16_t tasto, maiuscole;
    bool atteso;
  };
  const Caso casi[] = {
      {65, 1, true},      // first binding with its shift state
      {65, 12345, true},  // a release matches whatever shift keys are held
      {65, 0, false},     // Shift was stored
      {65, 3, false},     // Ctrl as well
      {66, 0, true},      // second binding
      {66, 2, false},     // a press with Ctrl does not match a binding stored with 0
      {66, 12345, true}, {67, 12345, false},  // another key
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << c.tasto << "/" << c.maiuscole);
    EXPECT_EQ(test_tasto_comando(b, c.tasto, c.maiuscole), c.atteso);
  }
  // An unbound command matches no key, not even key 0 with shift 0.
  record_tasto vuoto{};
  EXPECT_FALSE(test_tasto_comando(vuoto, 0, 0));
  EXPECT_FALSE(test_tasto_comando(vuoto, 0, 12345));
  record_tasto solo_primo{70, 0, 0, 0};
  EXPECT_FALSE(test_tasto_comando(solo_primo, 0, 0));
}

TEST(TastiTest, FirstLineBindsFirstAndLaterLinesReplaceTheSecond) {
  stato_corsa.reset();
  ASSERT_TRUE(
      leggi_tasti("\"(12) Freno\",0,65\r\n"
                  "\"(12) Freno, altro tasto\",1,66\r\n"
                  "\"(12) Freno, terzo\",2,67\r\n"));
  EXPECT_EQ(tasti(12).tasto1, 65);
  EXPECT_EQ(tasti(12).maiuscole1, 0);
  EXPECT_EQ(tasti(12).tasto2, 67);
  EXPECT_EQ(tasti(12).maiuscole2, 2);
  EXPECT_FALSE(test_tasto_comando(tasti(12), 66, 1));
}

TEST(TastiTest, ALabelWithTwoTagsTakesTwoPairsLowerNumberFirst) {
  stato_corsa.reset();
  ASSERT_TRUE(leggi_tasti("\"(5) e (3) insieme\",1,70,4,71\r\n\"(10) dopo\",0,72\r\n"));
  EXPECT_EQ(tasti(3).tasto1, 70);
  EXPECT_EQ(tasti(3).maiuscole1, 1);
  EXPECT_EQ(tasti(5).tasto1, 71);
  EXPECT_EQ(tasti(5).maiuscole1, 4);
  EXPECT_EQ(tasti(10).tasto1, 72);
  // "(1)" is not inside "(10)".
  EXPECT_EQ(tasti(1).tasto1, 0);
}

TEST(TastiTest, UnusedNumbersAndUntaggedLinesBindNothing) {
  stato_corsa.reset();
  ASSERT_TRUE(
      leggi_tasti("Titolo senza tag\r\n"
                  "\"(55) non usato\",0,65\r\n"
                  "\"(68) non usato\",0,66\r\n"
                  "\"(0) nemmeno\",0,67\r\n"
                  "\"(81) oltre\",0,68\r\n"
                  "12,34,garbage\r\n"
                  "\r\n"
                  "   \r\n"
                  "(2) senza virgolette, 4, 69\r\n"));
  for (int n = 1; n <= ultimo_comando_tasti; ++n) {
    if (n == 2) continue;
    EXPECT_EQ(tasti(n).tasto1, 0) << n;
  }
  EXPECT_EQ(tasti(2).tasto1, 69);
  EXPECT_EQ(tasti(2).maiuscole1, 4);
  for (int n : {55, 56, 59, 68, 69}) EXPECT_FALSE(comando_tasti_valido(n)) << n;
  for (int n : {1, 54, 60, 67, 70, 80}) EXPECT_TRUE(comando_tasti_valido(n)) << n;
}

TEST(TastiTest, ReadingClearsEveryEarlierBinding) {
  stato_corsa.reset();
  stato_corsa.tasti[7] = {50, 0, 51, 0};
  ASSERT_TRUE(leggi_tasti("\"(8) solo questo\",0,52\r\n"));
  EXPECT_EQ(tasti(7).tasto1, 0);
  EXPECT_EQ(tasti(7).tasto2, 0);
  EXPECT_EQ(tasti(8).tasto1, 52);
}

TEST(TastiTest, DamagedFilesAreRefused) {
  const char* danneggiati[] = {
      "\"(1) Pausa,0,112\r\n",       // quote never closed
      "\"(1) Pausa\",0\r\n",         // the file ends before the key code
      "\"(1) Pausa\"\r\n",           // ... before both numbers
      "\"(1) Pausa\",zero,112\r\n",  // not a number
      "\"(1) Pausa\",0,F1\r\n",
      "\"(1) Pausa\",0,70000\r\n",  // beyond a 16-bit key code
      "\"(1) Pausa\",0,99999999999999\r\n",
      "\"(1) Pausa\",0,256\r\n",  // not a virtual-key code
      "\"(1) Pausa\",8,112\r\n",  // shift bits are 1, 2 and 4
      "\"(1) Pausa\",-1,112\r\n",
      "\"(1) Pausa\",0,112.5\r\n",
      "\"(1) Pausa\",,112\r\n",  // empty item
      "\"(1) Pausa\",0,\"\"\r\n",
  };
  for (const char* d : danneggiati) {
    SCOPED_TRACE(d);
    stato_corsa.reset();
    EXPECT_FALSE(leggi_tasti(d));
  }
  // Bytes that are no text at all, with no tag, bind nothing and are harmless.
  std::string rumore;
  for (int i = 0; i < 4096; ++i) rumore += static_cast<char>((i * 7919) % 256);
  std::string senza_tag;
  for (char c : rumore)
    if (c != '(' && c != '"') senza_tag += c;
  stato_corsa.reset();
  EXPECT_TRUE(leggi_tasti(senza_tag));
  for (const record_tasto& b : stato_corsa.tasti) EXPECT_EQ(b.tasto1, 0);
  // A quote inside a bare item is part of it.
  EXPECT_TRUE(leggi_tasti("xx\"yy\r\n\"(1) Pausa\",0,112\r\n"));
  EXPECT_EQ(tasti(1).tasto1, 112);
}

// Prints every box at the end of the program, for the tests to match.
void stampa_alla_fine() {
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes())
      std::fprintf(stderr, "BOX[%s|%s]\n", platform::ansi_to_utf8(r.title).c_str(),
                   platform::ansi_to_utf8(r.text).c_str());
  });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxOk, ""};
  });
}

TEST(TastiTest, MissingKeyFileIsFatal12F) {
  CartellaProgramma cartella;
  carica_testi(cartella.path() + "/help/testi.dat");
  cartella.remove("646/tasti_646.txt");
  stato_corsa.tipo_mezzo = "646";
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        carica_tasti();
      },
      1,
      "BOX\\[Halvico\\|Errore grave\\. Codice:   12F\r\nFile di configurazione mancante o "
      "danneggiato\\.\r\n.*646.tasti_646\\.txt\\]");
}

TEST(TastiTest, DamagedKeyFileIsFatal12F) {
  CartellaProgramma cartella;
  carica_testi(cartella.path() + "/help/testi.dat");
  cartella.write("TAF/tasti_TAF.txt", "\"(1) Pausa\",0,70000\r\n");
  stato_corsa.tipo_mezzo = "642";  // driven with the TAF's key map
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_alla_fine();
        carica_tasti();
      },
      1, "BOX\\[Halvico\\|Errore grave\\. Codice:   12F\r\n");
}

TEST(TastiTest, KeyFileIsChosenByVehicleTypeWithoutRegardToCase) {
  CartellaProgramma cartella;
  cartella.remove("444r/tasti_444r.txt");
  cartella.write("444r/TASTI_444R.TXT", "\"(6) Penalit\xE0\",0,65\r\n");
  cartella.write("TAF/tasti_TAF.txt", "\"(6) Penalit\xE0\",0,66\r\n");
  struct Caso {
    const char* tipo;
    int16_t tasto;
  };
  for (const Caso& c : {Caso{"444R", 65}, Caso{"TAF", 66}, Caso{"642", 66}}) {
    SCOPED_TRACE(c.tipo);
    stato_corsa.tipo_mezzo = c.tipo;
    carica_tasti();
    EXPECT_EQ(tasti(6).tasto1, c.tasto);
  }
}

// Maps the run can go on with, though they bind nothing or bind a command over and over: kept as
// read, and a note in the log names the file.
TEST(TastiTest, ZeroCodesCommandsGivenOverAndOverAndMapsBindingNothingAreNotedWithTheFile) {
  std::string mille;
  for (int i = 0; i < 1000; ++i) mille += "\"(7) ancora\",0," + std::to_string(60 + i % 30) + "\r\n";
  std::string tutti_zero;
  for (int n = 1; n <= ultimo_comando_tasti; ++n)
    if (comando_tasti_valido(n)) tutti_zero += "\"(" + std::to_string(n) + ")\",0,0\r\n";
  struct {
    const char* caso;
    std::string dati;
    std::vector<std::string> note;  // what each note holds, in order
    int tasto7_1, tasto7_2;
  } casi[] = {
      {"every key code 0", tutti_zero, {" 73 tasti di codice 0", "non lega alcun comando"}, 0, 0},
      {"one key code 0", "\"(7)\",0,0\r\n\"(7)\",0,70\r\n", {" 1 tasti di codice 0"}, 70, 0},
      {"one tag 1000 times", mille, {"(7) 1000 volte"}, 60, 60 + 999 % 30},
      {"no tag", "solo testo\r\nnessun comando\r\n", {"non lega alcun comando"}, 0, 0},
      {"empty", "", {"non lega alcun comando"}, 0, 0},
      {"three times", "\"(7)\",0,70\r\n\"(7)\",0,71\r\n\"(7)\",1,72\r\n", {"(7) 3 volte"}, 70, 72},
      {"twice, as the maps do", "\"(7)\",0,70\r\n\"(7)\",0,71\r\n", {}, 70, 71},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    stato_corsa.reset();
    platform::clear_logged_notes();
    ASSERT_TRUE(leggi_tasti(c.dati, "/cartella/tasti_prova.txt"));
    EXPECT_EQ(tasti(7).tasto1, c.tasto7_1);
    EXPECT_EQ(tasti(7).tasto2, c.tasto7_2);
    const std::vector<std::string>& note = platform::logged_notes();
    ASSERT_EQ(note.size(), c.note.size());
    for (size_t i = 0; i < note.size(); ++i) {
      EXPECT_NE(note[i].find(c.note[i]), std::string::npos) << note[i];
      EXPECT_NE(note[i].find("tasti_prova.txt"), std::string::npos) << note[i];
    }
  }
  platform::clear_logged_notes();
}

// The staged key maps: Windows-1252 with CRLF lines, the shell's ten commands bound, no key and
// shift pair bound twice, and none of the fixed keys (Escape, Page Up, Page Down) taken.
TEST(TastiTest, StagedKeyMapsBindTheShellCommandsWithoutCollisions) {
  CartellaProgramma cartella;
  for (const char* file : {"444r/tasti_444r.txt", "646/tasti_646.txt", "TAF/tasti_TAF.txt"}) {
    SCOPED_TRACE(file);
    std::string dati = cartella.read(file);
    ASSERT_FALSE(dati.empty());
    // CRLF line ends only, and Windows-1252 text: the accented letters are single bytes.
    for (size_t i = 0; i < dati.size(); ++i) {
      if (dati[i] == '\n') {
        EXPECT_TRUE(i > 0 && dati[i - 1] == '\r') << i;
      }
      if (dati[i] == '\r') {
        EXPECT_TRUE(i + 1 < dati.size() && dati[i + 1] == '\n') << i;
      }
    }
    EXPECT_NE(dati.find("Penalit\xE0"), std::string::npos);
    EXPECT_EQ(dati.find("\xC3\xA0"), std::string::npos);
    EXPECT_EQ(dati.substr(dati.size() - 2), "\r\n");

    stato_corsa.reset();
    platform::clear_logged_notes();
    ASSERT_TRUE(leggi_tasti(dati, file));
    EXPECT_TRUE(platform::logged_notes().empty()) << platform::logged_notes()[0];
    std::map<std::pair<int, int>, int> usati;
    for (int n = 1; n <= ultimo_comando_tasti; ++n) {
      const record_tasto& b = tasti(n);
      if (n <= 10) {
        EXPECT_NE(b.tasto1, 0) << "command " << n << " unbound";
      }
      for (auto [k, m] : {std::pair<int, int>{b.tasto1, b.maiuscole1}, {b.tasto2, b.maiuscole2}}) {
        if (k == 0) continue;
        EXPECT_NE(k, 27);
        EXPECT_NE(k, 33);
        EXPECT_NE(k, 34);
        auto [it, nuovo] = usati.emplace(std::pair{k, m}, n);
        EXPECT_TRUE(nuovo) << "key " << k << "/" << m << " bound to " << it->second << " and " << n;
      }
    }
    // The pause has the Pause key as its second binding.
    EXPECT_TRUE(test_tasto_comando(tasti(1), 19, 0));
  }
}

}  // namespace
