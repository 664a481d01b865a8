// The text table: its file layout, reading, saving and the texts the program ships with.
#include "base/testi.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/records.h"
#include "support/cartella_programma.h"
#include "support/temp_folder.h"

namespace {

TEST(TestiTest, NumberMapsToRecordAndParity) {
  svuota_testi();
  imposta_testo(150, "pari");
  imposta_testo(151, "dispari");
  imposta_testo(1201, "ultimo");
  imposta_testo(1202, "fuori");
  imposta_testo(-1, "fuori");
  EXPECT_EQ(testi[75].testo_pari, "pari");
  EXPECT_EQ(testi[75].testo_dispari, "dispari");
  EXPECT_EQ(testi[600].testo_dispari, "ultimo");
  EXPECT_EQ(testo(1202), "");
  EXPECT_EQ(testo(-1), "");
}

TEST(TestiTest, FileLayoutIsLengthPrefixedStringsInRecordOrder) {
  svuota_testi();
  imposta_testo(0, "Halvico");
  imposta_testo(3, "File");
  std::string dati = testi_in_byte();
  // 1202 length fields plus the characters.
  EXPECT_EQ(dati.size(), 2404u + 7 + 4);
  platform::RecordReader in(dati);
  EXPECT_EQ(in.vb_string(), "Halvico");
  EXPECT_EQ(in.u16(), 0u);  // text 1: empty, the two bytes 0, 0
  EXPECT_EQ(in.u16(), 0u);  // text 2
  EXPECT_EQ(in.vb_string(), "File");
}

TEST(TestiTest, UnchangedTableReadsBackIdentically) {
  svuota_testi();
  for (int n = 0; n < numero_testi; n += 7)
    imposta_testo(n, "testo " + std::to_string(n) + " \xE0\xE8");
  std::string prima = testi_in_byte();
  leggi_testi(prima);
  EXPECT_EQ(testi_in_byte(), prima);
  EXPECT_EQ(testo(14), "testo 14 \xE0\xE8");
}

TEST(TestiTest, ShortTruncatedOrOverlongFilesAreReadSafely) {
  struct Caso {
    const char* nome;
    std::string dati;
    std::string testo0, testo1, testo2, ultimo;
    bool completo;
  };
  platform::RecordWriter w;
  w.vb_string("a");
  w.vb_string("b");
  std::string due = w.data();
  platform::RecordWriter lungo;
  lungo.vb_string("a");
  lungo.u16(500);  // a length running past the end
  lungo.bytes("xyz");
  svuota_testi();
  imposta_testo(0, "t");
  std::string completo = testi_in_byte() + "coda ignorata";
  imposta_testo(1201, "fine");
  std::string intero = testi_in_byte();
  std::string senza_ultimo_byte = intero.substr(0, intero.size() - 1);
  const Caso casi[] = {
      {"empty", "", "", "", "", "", false},
      {"two texts only", due, "a", "b", "", "", false},
      {"length past the end", lungo.data(), "a", "xyz", "", "", false},
      {"odd byte", std::string("\x01", 1), "", "", "", "", false},
      {"bytes behind record 600", completo, "t", "", "", "", true},
      {"last text one byte short", senza_ultimo_byte, "t", "", "", "fin", false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    imposta_testo(2, "old");
    EXPECT_EQ(leggi_testi(c.dati), c.completo);
    EXPECT_EQ(testo(0), c.testo0);
    EXPECT_EQ(testo(1), c.testo1);
    EXPECT_EQ(testo(2), c.testo2);
    EXPECT_EQ(testo(1201), c.ultimo);
  }
}

TEST(TestiTest, LoadGivesTheFileLengthAndZeroWhenMissing) {
  halvico_test::TempFolder t;
  svuota_testi();
  imposta_testo(5, "cinque");
  ASSERT_TRUE(salva_testi(t.path() + "/testi.dat"));
  imposta_testo(5, "");
  EXPECT_EQ(carica_testi(t.path() + "/testi.dat"), 2404u + 6);
  EXPECT_EQ(testo(5), "cinque");
  EXPECT_EQ(carica_testi(t.path() + "/manca.dat"), 0u);
  EXPECT_EQ(testo(5), "");
}

// Whatever stands in the place of the table and cannot give it whole loads as a missing file: the
// table stays empty and the length is 0, which start-up refuses.
TEST(TestiTest, UnreadableOrIncompleteFilesLoadAsMissing) {
  halvico_test::TempFolder t;
  svuota_testi();
  imposta_testo(1201, "ultimo");
  const std::string intero = testi_in_byte();
  t.write("cartella/testi.dat/segnaposto", "x");
  t.write("tronco/testi.dat", intero.substr(0, intero.size() / 2));
  t.write("spazzatura/testi.dat", std::string(3000, '\xFF'));
  std::filesystem::create_directories(t.path() + "/tubo");
  ASSERT_EQ(mkfifo((t.path() + "/tubo/testi.dat").c_str(), 0600), 0);
  std::filesystem::create_directories(t.path() + "/zero");
  std::filesystem::create_symlink("/dev/zero", t.path() + "/zero/testi.dat");
  for (const char* caso : {"cartella", "tronco", "spazzatura", "tubo", "zero"}) {
    SCOPED_TRACE(caso);
    imposta_testo(5, "vecchio");
    EXPECT_EQ(carica_testi(t.path() + "/" + caso + "/testi.dat"), 0u);
    EXPECT_EQ(testo(5), "");
    EXPECT_EQ(testo(1201), "");
  }
  t.write("buono/testi.dat", intero);
  EXPECT_EQ(carica_testi(t.path() + "/buono/testi.dat"), intero.size());
  EXPECT_EQ(testo(1201), "ultimo");
}

TEST(TestiTest, SavingShorterTextsLeavesNoOldTail) {
  halvico_test::TempFolder t;
  std::string file = t.path() + "/testi.dat";
  svuota_testi();
  imposta_testo(1201, std::string(300, 'x'));
  ASSERT_TRUE(salva_testi(file));
  imposta_testo(1201, "y");
  ASSERT_TRUE(salva_testi(file));
  EXPECT_EQ(carica_testi(file), 2404u + 1);
  EXPECT_EQ(testo(1201), "y");
}

TEST(TestiTest, FailedSaveKeepsTheOldFileAndReportsFalse) {
  halvico_test::TempFolder t;
  svuota_testi();
  // The folder does not exist: nothing can be written.
  EXPECT_FALSE(salva_testi(t.path() + "/manca/testi.dat"));
  // A folder in the way of the file.
  t.write("testi.dat/segnaposto", "x");
  EXPECT_FALSE(salva_testi(t.path() + "/testi.dat"));
}

TEST(TestiTest, ShippedTableHoldsTheStartValuesAndMessages) {
  std::string dati = halvico_test::testi_dat_di_programma();
  ASSERT_FALSE(dati.empty()) << "help/testi.dat is not staged";
  leggi_testi(dati);
  EXPECT_EQ(testo(0), "Halvico");
  EXPECT_EQ(testo(23), "Esci");
  EXPECT_EQ(testo(501), " 0");
  EXPECT_EQ(testo(507), "3");
  EXPECT_EQ(testo(651), "1");
  EXPECT_DOUBLE_EQ(valore_testo(403), 69.44);
  // Windows-1252 bytes, line breaks as CR LF.
  EXPECT_NE(testo(27).find("velocit\xE0"), std::string::npos);
  EXPECT_NE(testo(10).find("\r\n"), std::string::npos);
  for (int n : {3, 8, 10, 12, 14, 42, 48, 52, 90, 92, 134, 148, 150, 169, 200, 321}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(testo(n).empty());
  }
  // Every message that ends a run says why: overspeed, passing at danger, slipping, over-current
  // at notch 50, burnt starting resistors, the end of a terminus track, a bad scenario name.
  for (int n : {60, 62, 64, 66, 68, 70, 72, 74, 76, 82, 84}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(testo(n).empty());
  }
  EXPECT_NE(testo(82).find("800 \xB0" "C"), std::string::npos);
}

}  // namespace
