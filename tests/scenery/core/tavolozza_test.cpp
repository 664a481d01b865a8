/*
 * Checks how colour tables, records of a name and five numbers, are read into vista.tavolozza.
 * Most tests give a text to leggi, which writes it to a temporary file and returns the loader's
 * code: 0 for a full read, 1 when the text ends inside a record, 2 when the file cannot be read, 3
 * when a value is not a number. The later tests cover the shipped table, the base table, whose
 * failure ends the program, and the scenario file that mt_file_colori picks from the train's
 * position. carica_file_colori leaves colore alone, while mt_file_colori recomputes it after a
 * load.
 */
#include "scenery/core/tavolozza.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/vista_fixture.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

using namespace elemento;

class Tavolozza : public VistaTest {
 protected:
  // Writes a colour file in the temporary folder and reads it.
  int32_t leggi(const std::string& testo) {
    // leggi rewrites the same file and does not clear the palette, so values from an earlier call
    // stay until a record replaces them.
    cartella_.write("c.txt", testo);
    return carica_file_colori(cartella_.path() + "/c.txt");
  }
  static const elemento_tavolozza& e(indice i) { return vista.tavolozza[static_cast<size_t>(i)]; }
  static void atteso(const valori_colore& v, int r, int g, int b, int lm, int s) {
    EXPECT_EQ(v.r, r);
    EXPECT_EQ(v.g, g);
    EXPECT_EQ(v.b, b);
    EXPECT_EQ(v.luce_minima, lm);
    EXPECT_EQ(v.sensibilita, s);
  }
  halvico_test::TempFolder cartella_;
};

// The set drops duplicates, so 210 entries prove that no two elements share a name, which the
// lookup by name depends on.
TEST_F(Tavolozza, TwoHundredTenElementsAndFiftySixTunnelLines) {
  std::set<std::string> nomi;
  int gallerie = 0;
  for (int i = 0; i < numero_elementi_tavolozza; ++i) {
    nomi.insert(nome_elemento(i));
    gallerie += elemento_con_galleria(i) ? 1 : 0;
  }
  EXPECT_EQ(numero_elementi_tavolozza, 210);
  EXPECT_EQ(nomi.size(), 210u);
  EXPECT_EQ(gallerie, 56);
  EXPECT_STREQ(nome_elemento(palone1_sostegno_poligonazione), "palone1 sostegno poligonazione");
  EXPECT_STREQ(nome_elemento(cavalcavia_poligonazione), "cavalcavia poligonazione");
}

TEST_F(Tavolozza, RecordsSetTheFiveRawValues) {
  EXPECT_EQ(leggi("\"palone1 struttura\", 120, 125, 130, 2, 10\r\n"
                  "massicciata,1,2,3,4,5\r\n"),
            0);
  atteso(e(palone1_struttura), 120, 125, 130, 2, 10);
  atteso(e(massicciata), 1, 2, 3, 4, 5);
  EXPECT_EQ(e(massicciata).colore, 0);  // colours in use wait for the recomputation
}

TEST_F(Tavolozza, OnlyTheLowEightBitsAreStored) {
  // 300 is 256 + 44 and leaves 44, 256 leaves 0 and -1 leaves 255; values out of range wrap
  // without an error.
  EXPECT_EQ(leggi("rotaie, 300, 256, 0, 10, -1\r\n"), 0);
  atteso(e(rotaie), 44, 0, 0, 10, 255);
}

// An unknown name is no error, but its five values must still be consumed, or the next name would
// be read out of step.
TEST_F(Tavolozza, NamesMatchExactly) {
  EXPECT_EQ(leggi("Palone1 struttura, 9, 9, 9, 9, 9\r\n"
                  "palone1  struttura, 9, 9, 9, 9, 9\r\n"
                  "palone1 strutture, 9, 9, 9, 9, 9\r\n"
                  "massicciata galleria, 9, 9, 9, 9, 9\r\n"  // an element without tunnel values
                  "traversine, 7, 7, 7, 7, 7\r\n"),
            0);
  atteso(e(palone1_struttura), 0, 0, 0, 0, 0);
  atteso(e(massicciata), 0, 0, 0, 0, 0);
  atteso(e(massicciata).galleria, 0, 0, 0, 0, 0);
  atteso(e(traversine), 7, 7, 7, 7, 7);  // reading went on after the unknown names
}

TEST_F(Tavolozza, LaterRecordWins) {
  EXPECT_EQ(leggi("massicciata, 1, 1, 1, 1, 1\r\nmassicciata, 2, 3, 4, 5, 6\r\n"), 0);
  atteso(e(massicciata), 2, 3, 4, 5, 6);
}

TEST_F(Tavolozza, TunnelLineSetsOnlyTheTunnelValues) {
  EXPECT_EQ(leggi("segnale tavole bianco, 200, 200, 200, 3, 10\r\n"
                  "segnale tavole bianco galleria, 100, 110, 120, 1, 12\r\n"),
            0);
  atteso(e(segnale_tavole_bianco), 200, 200, 200, 3, 10);
  atteso(e(segnale_tavole_bianco).galleria, 100, 110, 120, 1, 12);
}

TEST_F(Tavolozza, OnlyTheOrderOfItemsMatters) {
  // Commas and line ends both separate items, so the first record may span three lines. Blank
  // lines are skipped, and the last item needs no line end.
  EXPECT_EQ(leggi("massicciata,\t10, 20\r\n30,40\n50 \r\n\r\n  \"traversine\" , 1,2,3,4,5"), 0);
  atteso(e(massicciata), 10, 20, 30, 40, 50);
  atteso(e(traversine), 1, 2, 3, 4, 5);
}

TEST_F(Tavolozza, EmptyFileReadsNothing) {
  EXPECT_EQ(leggi(""), 0);
  EXPECT_EQ(leggi("\r\n\r\n"), 0);
  atteso(e(massicciata), 0, 0, 0, 0, 0);
}

TEST_F(Tavolozza, FileCutInsideARecordKeepsTheRecordsBefore) {
  // The text ends while the fifth value is awaited. A record is stored only when complete, so
  // traversine keeps 0 instead of taking four 9s.
  EXPECT_EQ(leggi("massicciata, 1, 2, 3, 4, 5\r\ntraversine, 9, 9, 9, 9\r\n"), 1);
  atteso(e(massicciata), 1, 2, 3, 4, 5);
  atteso(e(traversine), 0, 0, 0, 0, 0);
  EXPECT_EQ(leggi("rotaie, 1, 2, 3, 4, 5\r\nrotaie\r\n"), 1);
  EXPECT_EQ(leggi("rotaie, 1"), 1);
}

TEST_F(Tavolozza, ItemThatIsNotANumberStopsTheReading) {
  // Reading does not resume after the bad item: rotaie stays at 0 although its own record is well
  // formed.
  EXPECT_EQ(leggi("massicciata, 1, 2, 3, 4, 5\r\n"
                  "traversine, 9, nove, 9, 9, 9\r\n"
                  "rotaie, 7, 7, 7, 7, 7\r\n"),
            3);
  atteso(e(massicciata), 1, 2, 3, 4, 5);
  atteso(e(traversine), 0, 0, 0, 0, 0);
  atteso(e(rotaie), 0, 0, 0, 0, 0);
  EXPECT_EQ(leggi("rotaie, 7, 7, , 7, 7\r\n"), 3);
  EXPECT_EQ(leggi("rotaie, 7, 7, 12abc, 7, 7\r\n"), 3);
  EXPECT_EQ(leggi("rotaie, 7, 7, 99999999999, 7, 7\r\n"), 3);
  atteso(e(rotaie), 0, 0, 0, 0, 0);
  // Halves go to the even neighbour, so 7.5 and 8.5 both give 8. The two ends of the 32-bit range
  // are still valid and leave 0 and 255 in their low eight bits.
  EXPECT_EQ(leggi("rotaie, +7, 7.5, -2147483648, 2147483647, 8.5\r\n"), 0);
  atteso(e(rotaie), 7, 8, 0, 255, 8);
}

TEST_F(Tavolozza, MalformedFilesGiveAnErrorAndKeepWhatWasReadBefore) {
  struct caso {
    std::string coda;
    int32_t esito;
  };
  const std::string buono = "massicciata, 1, 2, 3, 4, 5\r\n";
  // The open quote draws the rest of the text into the name, so no values follow: 1. Without
  // commas the first line is the name and the second its first value, which is not a number: 3.
  // The name of 100000 letters is merely unknown and has five valid values: 0.
  for (const caso& c :
       {caso{"\"traversine, 9, 9, 9, 9, 9\r\n", 1},  // quote never closed
        caso{",,,,,,\r\n", 3},
        caso{"traversine 9 9 9 9 9\r\nrotaie 1 1 1 1 1\r\n", 3},  // no commas
        caso{std::string("\0\x01\xFF,\x80", 5) + "\r\n", 3},
        caso{std::string(100000, 'x') + ", 1, 2, 3, 4, 5\r\n", 0},
        caso{"traversine, 1e3, 1, 1, 1, 1\r\n", 3}, caso{"traversine, 0x10, 1, 1, 1, 1\r\n", 3}}) {
    // Without the reset massicciata would keep its values from the previous case, and the check
    // would pass even if nothing were read.
    vista.reset();
    EXPECT_EQ(leggi(buono + c.coda), c.esito) << c.coda.substr(0, 40);
    atteso(e(massicciata), 1, 2, 3, 4, 5);
    atteso(e(traversine), 0, 0, 0, 0, 0);
  }
}

TEST_F(Tavolozza, MissingFileCannotBeRead) {
  EXPECT_EQ(carica_file_colori(cartella_.path() + "/manca.txt"), 2);
}

// A folder, a named pipe or an endless device in place of the table cannot be read: the same result
// as a missing file, at once and with the colours left as they were.
TEST_F(Tavolozza, FileThatIsNoRegularFileCannotBeRead) {
  cartella_.write("cartella/colori.txt/segnaposto", "x");
  std::filesystem::create_directories(cartella_.path() + "/tubo");
  // A plain open of a pipe for reading waits for a writer, and there is none here, so a loader
  // that did so would hang.
  ASSERT_EQ(mkfifo((cartella_.path() + "/tubo/colori.txt").c_str(), 0600), 0);
  std::filesystem::create_directories(cartella_.path() + "/zero");
  std::filesystem::create_symlink("/dev/zero", cartella_.path() + "/zero/colori.txt");
  for (const char* caso : {"cartella", "tubo", "zero"}) {
    SCOPED_TRACE(caso);
    vista.reset();
    EXPECT_EQ(carica_file_colori(cartella_.path() + "/" + caso + "/colori.txt"), 2);
    atteso(e(massicciata), 0, 0, 0, 0, 0);
  }
}

// The shipped table: every element and tunnel line, Windows-1252 with CRLF line ends.
TEST_F(Tavolozza, ShippedTableNamesEveryElement) {
  std::string testo;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_SOURCE_DIR) + "/data/bmp/colori.txt", testo));
  std::set<std::string> nomi;
  size_t righe = 0, pos = 0;
  while (pos < testo.size()) {
    size_t fine = testo.find("\r\n", pos);
    // An ASSERT, because npos + 2 wraps to 1 and the loop would start over instead of ending.
    ASSERT_NE(fine, std::string::npos) << "every line ends in CRLF";
    std::string riga = testo.substr(pos, fine - pos);
    EXPECT_EQ(riga.find('\n'), std::string::npos);
    std::vector<std::string> voci = platform::read_items_line(riga);
    ASSERT_EQ(voci.size(), 6u) << riga;
    nomi.insert(voci[0]);
    ++righe;
    pos = fine + 2;
  }
  // 210 elements plus 56 tunnel lines. Since the names are distinct and each expected one is found
  // below, the table holds no unknown name.
  EXPECT_EQ(righe, 266u);
  EXPECT_EQ(nomi.size(), 266u);
  for (int i = 0; i < numero_elementi_tavolozza; ++i) {
    EXPECT_TRUE(nomi.count(nome_elemento(i))) << nome_elemento(i);
    if (elemento_con_galleria(i)) {
      EXPECT_TRUE(nomi.count(std::string(nome_elemento(i)) + " galleria")) << nome_elemento(i);
    }
  }

  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  carica_colori_base();
  for (int i = 0; i < numero_elementi_tavolozza; ++i) {
    const elemento_tavolozza& x = vista.tavolozza[static_cast<size_t>(i)];
    EXPECT_GT(x.r + x.g + x.b, 0) << nome_elemento(i);
    if (elemento_con_galleria(i)) {
      EXPECT_GT(x.galleria.r + x.galleria.g + x.galleria.b, 0) << nome_elemento(i);
    }
  }
  // The texts on screen stay readable: the centre window's text is light on the cleared screen.
  EXPECT_GT(e(finestra_scritta).r, 200);
  EXPECT_LT(e(schermo_cancellato).r, 60);
}

TEST_F(Tavolozza, CutBaseTableEndsTheProgramWith1526) {
  // Four values instead of five: the cut that gives 1 elsewhere ends the program when it is in the
  // base table.
  cartella_.write("bmp/colori.txt", "massicciata, 1, 2, 3, 4\r\n");
  platform::set_program_folder(cartella_.path());
  stato_corsa.cartella_programma = cartella_.path();
  EXPECT_PROGRAM_ENDS_PRINTING(carica_colori_base(), 1, "  1526");
}

TEST_F(Tavolozza, MissingBaseTableEndsTheProgramWith1526) {
  platform::set_program_folder(cartella_.path());
  stato_corsa.cartella_programma = cartella_.path();
  EXPECT_PROGRAM_ENDS_PRINTING(carica_colori_base(), 1, "  1526");
}

// The route Linea and the train T1 form the start of the scenario file's name; an object of type
// 92 in the train's section supplies the number at its end.
class FileColoriScenario : public Tavolozza {
 protected:
  void SetUp() override {
    Tavolozza::SetUp();
    platform::set_program_folder(cartella_.path());
  stato_corsa.cartella_programma = cartella_.path();
    stato_corsa.nome_percorso = "Linea";
    stato_corsa.nome_treno = "T1";
    tratte(40);
  }
  static void oggetto92(int sezione, int16_t numero) {
    auto& o = stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[3];
    o.tipo = 92;
    o.p1 = numero;
  }
  // Sections are 50 m long and the nearest one counts: 480 and 520 give section 10, 560 gives 11.
  static void treno_a(double posizione) {
    stato_corsa.posizione_treno = posizione;
    mt_file_colori();
  }
};

TEST_F(FileColoriScenario, NamesTriedInOrder) {
  const std::string base = cartella_.path() + "\\scenari\\Linea_T1_colori";
  EXPECT_EQ(nome_file_colori_scenario(7, 0), base + "7.txt");
  EXPECT_EQ(nome_file_colori_scenario(7, 1), base + " 7.txt");
  EXPECT_EQ(nome_file_colori_scenario(7, 2), base + "  7.txt");
  EXPECT_EQ(nome_file_colori_scenario(-2, 0), base + "-2.txt");

  // No file has the name of attempt 0, so attempt 1, with one space, supplies the values; the
  // two-space file differs to show that the search stops there.
  cartella_.write("scenari/Linea_T1_colori  7.txt", "massicciata, 3, 3, 3, 10, 0\r\n");
  cartella_.write("scenari/Linea_T1_colori 7.txt", "massicciata, 2, 2, 2, 10, 0\r\n");
  oggetto92(10, 7);
  treno_a(500);
  atteso(e(massicciata), 2, 2, 2, 10, 0);
  EXPECT_EQ(e(massicciata).colore, rgb_i(2, 2, 2));  // recomputed at once
}

TEST_F(FileColoriScenario, LoadedOncePerRunOfSections) {
  cartella_.write("scenari/Linea_T1_colori7.txt", "massicciata, 5, 5, 5, 10, 0\r\n");
  oggetto92(10, 7);
  oggetto92(11, 7);
  oggetto92(13, 7);
  treno_a(480);  // section 10
  atteso(e(massicciata), 5, 5, 5, 10, 0);

  cartella_.write("scenari/Linea_T1_colori7.txt", "massicciata, 6, 6, 6, 10, 0\r\n");
  treno_a(500);
  treno_a(560);  // section 11: same run
  atteso(e(massicciata), 5, 5, 5, 10, 0);
  treno_a(600);  // section 12 holds none: re-armed
  // The flag returns to 0 in a section without the object, which lets section 13 load the same
  // number again.
  EXPECT_EQ(vista.file_colori_gestito, 0);
  treno_a(650);  // section 13: loaded again
  atteso(e(massicciata), 6, 6, 6, 10, 0);
}

// A failed search counts as handled too, so three calls over sections 10 and 11 show one box.
TEST_F(FileColoriScenario, MissingFileShowsTheNoticeOncePerRun) {
  vista.tavolozza[massicciata].r = 77;
  oggetto92(10, 4);
  oggetto92(11, 4);
  treno_a(500);
  treno_a(520);
  treno_a(560);
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].icon, platform::BoxIcon::Information);
  EXPECT_EQ(platform::shown_boxes()[0].text,
            "Lo scenario prevede un file che definisce i colori che non \xE8 stato trovato. Il "
            "programma prosegue senza il file.");
  EXPECT_EQ(e(massicciata).r, 77);
  EXPECT_EQ(e(massicciata).colore, 0);  // not recomputed
}

TEST_F(FileColoriScenario, CutScenarioFileIsFatal) {
  // A file that exists but is cut ends the program, while a missing one only shows the notice.
  cartella_.write("scenari/Linea_T1_colori1.txt", "massicciata, 5, 5\r\n");
  oggetto92(2, 1);
  EXPECT_PROGRAM_ENDS_PRINTING(treno_a(100), 1, "  1526");
}

}  // namespace
