// The TAF's cab layout and colours: the layout's keys found in any case anywhere in a name, several
// keys in one name, the view's x alone, the places a layout may leave without y, a record cut short,
// an empty file and a missing one; the colours' exact names, a later record over an earlier one, a
// file cut inside a record; and the program's own two files, whole.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/stato_corsa.h"
#include "platform/files.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "vehicles/taf/taf.h"

namespace {

// --------------------------------------------------------------------------- layout

TEST(PosizioniCabinaTaf, KeysAnywhereInTheNameInAnyCaseEachSettingItsPlace) {
  struct {
    const char* file;
    const posizione_cabina* luogo;
    int x, y;
  } casi[] = {
      {"\"TACHIMETRO\", 100, 200\r\n", &stato_mezzo.posizione_tachimetro, 100, 200},
      {"\"amperometro linea di sinistra\", 3, 4\r\n", &stato_mezzo.posizione_amperometro_linea, 3, 4},
      {"chilonewton,5,6", &stato_taf.posizione_chilonewton, 5, 6},
      {"\"VELOCIT\xC0 IMPOSTATA\", 5, 8\r\n", &stato_taf.posizione_velocita_impostata, 5, 8},
      {"\"velocit\xE0 impostata\", 7, 8\r\n", &stato_taf.posizione_velocita_impostata, 7, 8},
      {"\"leva velocit\xE0\"\r\n9\r\n10\r\n", &stato_taf.posizione_leva_velocita, 9, 10},
      {"\"voltmetro batteri\", 11, 12\r\n", &stato_mezzo.posizione_voltmetro_batterie, 11, 12},
      {"\"monitor dx\", 13, 14\r\n", &stato_taf.posizione_monitor_dx, 13, 14},
      {"\"casella attivazione 4\", 15, 16\r\n", &stato_taf.posizione_casella_attivazione_4, 15, 16},
      {"\"interruttore spegnimento\", 17, 18\r\n", &stato_taf.posizione_interruttore_spegnimento, 17, 18},
      {"\"una cosa\", 1, 2\r\n\"spia attesa\", -3, 4\r\n", &stato_taf.posizione_spia_attesa, -3, 4},
  };
  for (const auto& c : casi) {
    stato_mezzo.reset();
    stato_taf.reset();
    taf::leggi_posizioni_cabina(c.file);
    EXPECT_EQ(c.luogo->x, c.x) << c.file;
    EXPECT_EQ(c.luogo->y, c.y) << c.file;
  }
}

TEST(PosizioniCabinaTaf, TwoKeysInOneNameTheViewsXAloneOptionalYsAndACutLastRecord) {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  m.posizione_sabbiere = {1, 2};
  EXPECT_FALSE(t.posizione_sensore_f2.y.has_value());
  EXPECT_FALSE(t.posizione_pulsante_chiusura_porte_dx.y.has_value());
  taf::leggi_posizioni_cabina(
      "\"tromba e fischio\", 30, 40\r\n\"finestra esterna\", 100, 55\r\n\"sensore f2\", 5, 6\r\n"
      "\"rs chiave\", 7, 8\r\n\"spia slittamento\", 9, 10\r\n\"sabbiere\", 77\r\n");
  EXPECT_EQ(m.posizione_tromba.x, 30);
  EXPECT_EQ(m.posizione_fischio.x, 30);
  EXPECT_EQ(m.posizione_fischio.y, 40);
  EXPECT_EQ(m.posizione_finestra_esterna_x, 100);
  EXPECT_EQ(t.posizione_sensore_f2.x, 5);
  EXPECT_EQ(t.posizione_sensore_f2.y, 6);
  EXPECT_FALSE(t.posizione_pulsante_chiusura_porte_dx.y.has_value()) << "a place not named stays empty";
  EXPECT_EQ(m.posizione_rs_chiave_x, 7);
  EXPECT_EQ(m.posizione_rs_chiave_y, 8);
  EXPECT_EQ(m.posizioni_antislittante_x[0], 9);
  EXPECT_EQ(m.posizioni_antislittante_y[0], 10);
  // The sanders' record was cut short: its place stays.
  EXPECT_EQ(m.posizione_sabbiere.x, 1);
  EXPECT_EQ(m.posizione_sabbiere.y, 2);
}

TEST(PosizioniCabinaTaf, AnEmptyFileSetsNothingAndAMissingOneEndsTheProgramWith20B) {
  halvico_test::TempFolder cartella;
  const std::string vuoto = cartella.path() + "/cabina_TAF.txt";
  cartella.write("cabina_TAF.txt", "");
  stato_mezzo.posizione_tachimetro = {4, 5};
  taf::carica_posizioni_cabina(vuoto);
  EXPECT_EQ(stato_mezzo.posizione_tachimetro.x, 4);
  EXPECT_PROGRAM_ENDS_PRINTING(taf::carica_posizioni_cabina(cartella.path() + "/nessuno.txt"), 1, "  20B");
}

// The program's layout, as the cab generator writes it from the desk's description: all 72 keys,
// each once, and every place inside the cab picture.
TEST(PosizioniCabinaTaf, TheProgramsLayoutNamesAllSeventyTwoKeys) {
  std::string dati;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/TAF/cabina_TAF.txt", dati));
  std::set<std::string> nomi;
  size_t righe = 0;
  for (size_t a = dati.find('"'); a != std::string::npos; a = dati.find('"', dati.find('"', a + 1) + 1)) {
    nomi.insert(dati.substr(a + 1, dati.find('"', a + 1) - a - 1));
    ++righe;
  }
  EXPECT_EQ(righe, 72u);
  EXPECT_EQ(nomi.size(), 72u);
  EXPECT_EQ(taf::numero_chiavi_posizioni, 72u);
  EXPECT_TRUE(nomi.count("velocit\xE0 impostata")) << "in the code page of the text files";
  EXPECT_TRUE(nomi.count("leva velocit\xE0"));

  // The instruments of the left monitor's first page lie on that monitor; every place is on the
  // desk below the view of 287 rows, in the cab picture of 800 x 600.
  stato_mezzo.reset();
  stato_taf.reset();
  taf::carica_posizioni_cabina(std::string(HALVICO_PROGRAM_DIR) + "/TAF/cabina_TAF.txt");
  const StatoMezzo& m = stato_mezzo;
  const StatoTaf& t = stato_taf;
  EXPECT_EQ(m.posizione_finestra_esterna_x, 100);
  const posizione_cabina& monitor = t.posizione_monitor_sx;
  for (const posizione_cabina* p : {&m.posizione_voltmetro_linea, &m.posizione_amperometro_linea,
                                    &m.posizione_corrente_impostata, &t.posizione_velocita_impostata,
                                    &t.posizione_voltmetro_linea_digitale}) {
    EXPECT_GT(p->x, monitor.x);
    EXPECT_LT(p->x, monitor.x + 160);
    EXPECT_GT(p->y, monitor.y);
    EXPECT_LT(p->y, monitor.y + 120);
  }
  for (const posizione_cabina* p :
       {&m.posizione_tachimetro, &t.posizione_chilonewton, &m.posizione_orologio, &t.posizione_monitor_dx,
        &m.posizione_freno_continuo, &t.posizione_leva_coppia_manuale, &m.posizione_leva_invertitore,
        &m.posizione_spia_ir_aperto, &m.posizione_rs_spia_270, &m.posizione_altri_comandi}) {
    EXPECT_GT(p->y, 287);
    EXPECT_LT(p->y, 600);
    EXPECT_GE(p->x, 0);
    EXPECT_LT(p->x, 800);
  }
}

// --------------------------------------------------------------------------- colours

TEST(ColoriCabinaTaf, ExactNamesTheLaterRecordWinsAndACutRecordReportsOne) {
  struct {
    const char* file;
    int32_t risultato;
    int slot;
    int32_t colore;
  } casi[] = {
      {"\"orologio cifre\", 255, 0, 0\r\n", 0, 20, 255},
      {"\"Tachimetro lancetta\", 1, 2, 3\r\n", 0, 0, 0},
      {"\"velocit\xE0 impostata\", 0, 0, 1\r\n", 0, 37, 65536},
      {"\"chilonewton forza impostata\", 1, 0, 0\r\n\"chilonewton forza impostata\", 2, 0, 0\r\n", 0, 25, 2},
      {"\"corrente impostata\", 9, 9, 9\r\n\"orologio cifre\", 1, 2\r\n", 1, 38, 9 + 9 * 256 + 9 * 65536},
      {"\"freno continuo manopola interno\", 256, 257, 258\r\n", 0, 31, 0 + 1 * 256 + 2 * 65536},
      {"", 0, 0, 0},
  };
  for (const auto& c : casi) {
    stato_mezzo.reset();
    EXPECT_EQ(taf::leggi_colori_cabina(c.file), c.risultato) << c.file;
    EXPECT_EQ(stato_mezzo.colori_cabina[static_cast<size_t>(c.slot)].colore, c.colore) << c.file;
  }
}

TEST(ColoriCabinaTaf, TheProgramsFileFillsAllTwentyFourSlotsAndAMissingOneIsTwo) {
  stato_mezzo.reset();
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  ASSERT_EQ(taf::carica_colori_cabina(), 0);
  const int slot[] = {0, 24, 25, 2, 3, 4, 5, 6, 7, 8, 35, 36, 37, 38, 10, 20, 27, 28, 30, 29, 34, 33, 32, 31};
  for (int s : slot) EXPECT_NE(stato_mezzo.colori_cabina[static_cast<size_t>(s)].colore, 0) << s;
  stato_corsa.cartella_programma = std::string(HALVICO_PROGRAM_DIR) + "/nessuna";
  EXPECT_EQ(taf::carica_colori_cabina(), 2);
}

}  // namespace
