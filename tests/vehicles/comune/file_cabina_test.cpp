// The shared cab layout reader on bad layouts: an empty or short layout keeps the places it does not
// name and says how many, far coordinates are limited to the window (the view's edge to the view
// inside it), a coordinate that is not a whole number of nine digits ends the program naming the
// file; every note names the file too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/boxes.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "vehicles/comune/file_cabina.h"

namespace {

using comune::chiave_posizione;
using M = StatoMezzo;

// A table of three places, with two spellings of one of them.
const chiave_posizione kChiavi[] = {
    {"tachimetro", &M::posizione_tachimetro},
    {"voltmetro linea", &M::posizione_voltmetro_linea},
    {"volmetro linea", &M::posizione_voltmetro_linea},
    {"doppio manometro", &M::posizione_doppio_manometro},
};
const std::string kIntera =
    "\"tachimetro\", 400, 318\r\n\"volmetro linea\", 20, 30\r\n\"doppio manometro\", 240, 318\r\n"
    "\"finestra esterna\", 101, 0\r\n\"rs chiave\", 1, 2\r\n\"rs riconoscimento\", 3, 4\r\n"
    "\"rs prericonoscimento\", 5, 6\r\n\"rs riarmo freno\", 7, 8\r\n"
    "\"rs spia ripetizione accesa\", 9, 10\r\n\"rs spia supero rosso\", 11, 12\r\n"
    "\"rs spia AC\", 13, 14\r\n\"rs spia 75\", 15, 16\r\n\"rs spia 120\", 17, 18\r\n"
    "\"rs spia 180\", 19, 20\r\n\"rs spia 270\", 21, 22\r\n";

std::vector<std::string> note_con(const std::string& parola) {
  std::vector<std::string> trovate;
  for (const std::string& n : platform::logged_notes())
    if (n.find(parola) != std::string::npos) trovate.push_back(n);
  return trovate;
}

TEST(DisposizioneCabinaErrata, ShortLayoutsKeepTheirPlacesFarOnesAreLimitedEachNotedWithTheFile) {
  const int tutti = 3 + static_cast<int>(comune::numero_chiavi_comuni);
  struct {
    const char* caso;
    std::string file;
    int mancanti;  // places left unset, as noted; 0: no such note
    bool limitato;
    int tachimetro_x, tachimetro_y, finestra_x;
  } casi[] = {
      {"empty", "", tutti, false, 7, 8, 9},
      {"only blanks", "\r\n\r\n  \r\n", tutti, false, 7, 8, 9},
      {"three entries", "\"tachimetro\", 10, 20", tutti - 1, false, 10, 20, 9},
      {"one record cut short", "\"tachimetro\", 10", tutti, false, 7, 8, 9},
      {"whole", kIntera, 0, false, 400, 318, 101},
      {"far plus", kIntera + "\"tachimetro\", 999999999, 999999999\r\n\"finestra esterna\", 999999999, 0\r\n",
       0, true, 803, 602, 203},
      {"far minus",
       kIntera + "\"tachimetro\", -999999999, -999999999\r\n\"finestra esterna\", -999999999, 0\r\n", 0, true,
       -803, -602, 0},
      {"on the edges", kIntera + "\"tachimetro\", -803, 602\r\n\"finestra esterna\", 203, 0\r\n", 0, false,
       -803, 602, 203},
  };
  halvico_test::TempFolder cartella;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    cartella.write("cabina.txt", c.file);
    stato_mezzo.posizione_tachimetro = {7, 8};
    stato_mezzo.posizione_finestra_esterna_x = 9;
    platform::clear_logged_notes();
    comune::carica_posizioni(cartella.path() + "/cabina.txt", kChiavi);
    EXPECT_EQ(stato_mezzo.posizione_tachimetro.x, c.tachimetro_x);
    EXPECT_EQ(stato_mezzo.posizione_tachimetro.y, c.tachimetro_y);
    EXPECT_EQ(stato_mezzo.posizione_finestra_esterna_x, c.finestra_x);

    const std::vector<std::string> senza = note_con("senza");
    ASSERT_EQ(senza.size(), c.mancanti > 0 ? 1u : 0u);
    if (c.mancanti > 0) {
      EXPECT_NE(senza[0].find(std::string("senza ").append(std::to_string(c.mancanti)).append(" posti")), std::string::npos) << senza[0];
      EXPECT_NE(senza[0].find("cabina.txt"), std::string::npos) << senza[0];
    }
    const std::vector<std::string> limitate = note_con("limitati");
    ASSERT_EQ(limitate.size(), c.limitato ? 1u : 0u);
    if (c.limitato) {
      EXPECT_NE(limitate[0].find("cabina.txt"), std::string::npos) << limitate[0];
    }
  }
  platform::clear_logged_notes();
}

TEST(DisposizioneCabinaErrata, ACoordinateNotAWholeNumberOfNineDigitsEndsTheProgramNamingTheFile) {
  halvico_test::TempFolder cartella;
  for (const char* file : {"\"tachimetro\", 1000000000, 5\r\n", "\"tachimetro\", 5, -1000000000\r\n",
                           "\"tachimetro\", 1e3, 5\r\n", "\"tachimetro\", 5, 2147483648\r\n",
                           "\"tachimetro\", , 5\r\n", "\"tachimetro\", 0x10, 5\r\n"}) {
    cartella.write("cabina_rotta.txt", file);
    EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_posizioni(cartella.path() + "/cabina_rotta.txt", kChiavi), 1,
                                 "20B.*cabina_rotta\\.txt")
        << file;
  }
}

}  // namespace
