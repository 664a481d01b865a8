// The consist definition file: integrity value, parts and markers, field splitting, re-reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "consist/controllo_treno.h"
#include "consist/stato_convoglio.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/catalogo_treno.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "platform/text.h"

using halvico_test::CartellaTreno;
using halvico_test::catalogo_di_prova;

namespace {

const char* const errore_integrita = "22378:  errore nel file treno.inf";

// The fatal message reaches the error stream whether it is written there or shown in a box.
void leggi_mostrando_i_messaggi() {
  platform::set_box_responder([](const platform::BoxRecord& r) {
    std::fprintf(stderr, "%s\n", r.text.c_str());
    return platform::BoxAnswer{};
  });
  configurazione_treno_inizializza();
}

std::vector<std::string> righe_lista(const platform::ComboBox& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.list_count(); ++i) r.push_back(l.list(i));
  return r;
}

struct Campi {
  std::string c[9];
};

Campi dividi(const std::string& riga) {
  Campi f;
  configurazione_treno_dividi_parametri(riga, f.c[0], f.c[1], f.c[2], f.c[3], f.c[4], f.c[5], f.c[6], f.c[7], f.c[8]);
  return f;
}

}  // namespace

TEST(DividiParametri, CampiSecondoLeRegole) {
  struct Caso {
    std::string riga;
    std::vector<std::string> attesi;
  };
  const Caso casi[] = {
      // The last field is the rest of the line: the blank after its comma stays.
      {"A, 1, 2, 3, 4, R, 50, ceppi, vettura", {"A", "1", "2", "3", "4", "R", "50", "ceppi", " vettura"}},
      {"A,1,2,3,4,R,50,ceppi,vettura", {"A", "1", "2", "3", "4", "R", "50", "ceppi", "vettura"}},
      // Five fields: the later ones are empty.
      {"B,1,2,3,4", {"B", "1", "2", "3", "4", "", "", "", ""}},
      // No comma: the whole trimmed line is the type.
      {"  Carrozza letti  ", {"Carrozza letti", "", "", "", "", "", "", "", ""}},
      // A TAB inside a name disappears and joins the words.
      {"UIC\tX, 4\t4, 62", {"UICX", "44", "62", "", "", "", "", "", ""}},
      // The last field, being the rest of the line, keeps its blanks; fields followed by a comma don't.
      {"C, 1, 2, 3, 4, 5, 6 , 7 , vettura  ", {"C", "1", "2", "3", "4", "5", "6", "7", " vettura  "}},
      {"D, 1, 2, 3, 4, 5, 6, dischi  ", {"D", "1", "2", "3", "4", "5", "6", " dischi  ", ""}},
      // A ninth comma: the ninth field ends there and is trimmed; the rest is not used.
      {"E,1,2,3,4,5,6,7, 8 ,9,10", {"E", "1", "2", "3", "4", "5", "6", "7", "8"}},
      {"", {"", "", "", "", "", "", "", "", ""}},
  };
  for (const Caso& caso : casi) {
    Campi f = dividi(caso.riga);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(f.c[k], caso.attesi[k]) << caso.riga << " field " << k + 1;
  }
}

TEST(DividiParametri, AzzeraICampiPrimaDiDividere) {
  std::string p[9] = {"x", "x", "x", "x", "x", "x", "x", "x", "x"};
  configurazione_treno_dividi_parametri("solo", p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
  EXPECT_EQ(p[0], "solo");
  for (int k = 1; k < 9; ++k) EXPECT_EQ(p[k], "");
}

TEST(FileTreno, IlCatalogoDelProgrammaSiLegge) {
  CartellaTreno cartella;
  std::string byte;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/treno.inf", byte));
  cartella.scrivi_byte(byte);
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  EXPECT_EQ(righe_lista(c.Combo_mezzo_di_trazione), (std::vector<std::string>{"444R", "646", "TAF", "642"}));
  EXPECT_EQ(righe_lista(c.Combo_loc_tipo), righe_lista(c.Combo_mezzo_di_trazione));
  // The types the demo scenario names are in every group.
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    std::vector<std::string> tipi = righe_lista(c.Combo_rotabili_tipo[g]);
    ASSERT_GE(tipi.size(), 10u);
    EXPECT_EQ(tipi[0], "");
    for (const char* t : {"UIC-X 1cl", "UIC-X 2cl", "Vestibolo centrale", "MDVC 2cl", "MDVE 2cl",
                          "Carrozza semipilota", "Bagagliaio", "Habbins carico", "Sgnss carico", "Tadns carico"})
      EXPECT_NE(std::find(tipi.begin(), tipi.end(), t), tipi.end()) << t;
    EXPECT_EQ(c.Combo_rotabili_m[g].list_count(), static_cast<int>(tipi.size()));
    EXPECT_EQ(c.Combo_rotabili_viaggiatori[g].list_count(), static_cast<int>(tipi.size()));
  }
  EXPECT_EQ(c.Combo_642.list_count(), 5);
  EXPECT_EQ(c.Combo_642.list(1), "(ALE + R + SP)");
  EXPECT_EQ(c.Combo_taf.list(0), "(ALE 506 + LE 736 + LE 736 + ALE 426)");
  EXPECT_EQ(c.Combo_taf.list_count(), 2);
  // Every numeric field of every vehicle begins with a number.
  for (int i = 1; i < c.Combo_rotabili_m[0].list_count(); ++i)
    for (platform::ComboBox* l : {&c.Combo_rotabili_m[0], &c.Combo_rotabili_mf[0], &c.Combo_rotabili_l[0]})
      EXPECT_GT(std::stod(l->list(i)), 0.0) << c.Combo_rotabili_tipo[0].list(i);
}

TEST(FileTreno, RiempieLeListeESeleziona) {
  CartellaTreno cartella;
  cartella.scrivi(catalogo_di_prova());
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  EXPECT_EQ(stato_convoglio.configurazione_in_aggiornamento, -1);
  EXPECT_EQ(righe_lista(c.Combo_loc_mf), (std::vector<std::string>{"60", "80", "288", "51"}));
  EXPECT_EQ(righe_lista(c.Combo_loc_viaggiatori),
            (std::vector<std::string>{" locomotiva", " locomotiva", " vettura", " vettura"}));
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    EXPECT_EQ(righe_lista(c.Combo_rotabili_tipo[g]),
              (std::vector<std::string>{"", "Carro40", "Vettura40", "Disco40", "Senzafreno"}));
    EXPECT_EQ(c.Combo_rotabili_numero[g].list_count(), 31);
    EXPECT_EQ(c.Combo_rotabili_numero[g].list(0), " 0");
    EXPECT_EQ(c.Combo_rotabili_numero[g].list(30), " 30");
    EXPECT_EQ(c.Combo_rotabili_numero[g].list_index(), 0);
    EXPECT_EQ(righe_lista(c.Combo_rotabili_freno_escluso[g]), (std::vector<std::string>{" 0"}));
    EXPECT_EQ(c.Combo_rotabili_freno_escluso[g].list_index(), 0);
    EXPECT_EQ(c.Combo_rotabili_tipo[g].list_index(), 0);
  }
  // Empty lines of the composition parts are compositions.
  EXPECT_EQ(righe_lista(c.Combo_642),
            (std::vector<std::string>{"(ALE + R + SP)", "(ALE + SP)", "", "(nessuna unita')"}));
  EXPECT_EQ(c.Combo_642.list_index(), 0);
  EXPECT_EQ(c.Combo_taf.list_count(), 3);
  EXPECT_EQ(c.Combo_taf.list_index(), 0);
  for (platform::ComboBox& l : c.Combo3) {
    EXPECT_EQ(righe_lista(l), (std::vector<std::string>{" 0"}));
    EXPECT_EQ(l.list_index(), 0);
  }
}

TEST(FileTreno, RiletturaSenzaRaddoppi) {
  CartellaTreno cartella;
  cartella.scrivi(catalogo_di_prova());
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  auto trazione = righe_lista(c.Combo_mezzo_di_trazione);
  auto tipi = righe_lista(c.Combo_rotabili_tipo[3]);
  auto taf = righe_lista(c.Combo_taf);
  configurazione_treno_inizializza();
  EXPECT_EQ(righe_lista(c.Combo_mezzo_di_trazione), trazione);
  EXPECT_EQ(righe_lista(c.Combo_loc_tipo), trazione);
  EXPECT_EQ(righe_lista(c.Combo_rotabili_tipo[3]), tipi);
  EXPECT_EQ(righe_lista(c.Combo_taf), taf);
  EXPECT_EQ(c.Combo_rotabili_numero[0].list_count(), 31);
  EXPECT_EQ(c.Combo3[4].list_count(), 1);
}

TEST(FileTreno, SegniInOgniMaiuscolaERigheVuote) {
  CartellaTreno cartella;
  cartella.scrivi({
      "intestazione",
      "--- mezzi di TRAZIONE ---",
      "   ",   // blanks only: an entry with empty fields
      "",      // exactly empty: skipped
      "646, 110",
      "xx [ROTABILI] xx",
      "",
      "  \t ",
      "Carro, 40, 30",
      "[642]",
      "(ALE + SP)",
      "",
      "riga con Taf: fine dei 642",
      "(ALE + LE + LE + ALE)",
      "",
  });
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  EXPECT_EQ(righe_lista(c.Combo_mezzo_di_trazione), (std::vector<std::string>{"", "646"}));
  EXPECT_EQ(righe_lista(c.Combo_loc_m), (std::vector<std::string>{"", "110"}));
  EXPECT_EQ(righe_lista(c.Combo_rotabili_tipo[1]), (std::vector<std::string>{"", "Carro"}));
  EXPECT_EQ(righe_lista(c.Combo_642), (std::vector<std::string>{"(ALE + SP)", ""}));
  EXPECT_EQ(righe_lista(c.Combo_taf), (std::vector<std::string>{"(ALE + LE + LE + ALE)", ""}));
}

TEST(FileTreno, IlValoreCopreLIntestazioneNonCioCheSegueIlControllo) {
  CartellaTreno cartella;
  std::string byte = componi_file_treno(catalogo_di_prova());
  // Bytes after the value on the control line and further lines are not covered.
  std::string dopo = byte.substr(0, byte.size() - 2) + "altro\r\nriga aggiunta\r\n[642]\r\n";
  cartella.scrivi_byte(dopo);
  configurazione_treno_inizializza();
  EXPECT_EQ(controlli_configurazione().Combo_642.list_count(), 4);
}

TEST(FileTreno, SegnoDiControlloInOgniMaiuscola) {
  CartellaTreno cartella;
  std::string byte = componi_file_treno(catalogo_di_prova());
  size_t p = byte.rfind("[controllo]");
  byte.replace(p, 11, "[CONTROLLO]");
  cartella.scrivi_byte(byte);
  configurazione_treno_inizializza();
  EXPECT_EQ(controlli_configurazione().Combo_taf.list_count(), 3);
}

TEST(FileTreno, LOrdineDelleRigheConta) {
  std::vector<std::string> a = {"uno", "due"}, b = {"due", "uno"};
  EXPECT_NE(valore_controllo_treno(a), valore_controllo_treno(b));
}

using FileTrenoFatale = ::testing::Test;

TEST(FileTrenoFatale, IntestazioneCambiata) {
  CartellaTreno cartella;
  std::string byte = componi_file_treno(catalogo_di_prova());
  byte[3] = 'X';  // inside the header line
  cartella.scrivi_byte(byte);
  EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, errore_integrita);
}

TEST(FileTrenoFatale, UnByteCambiatoNelCatalogoDelProgramma) {
  std::string originale;
  ASSERT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/help/treno.inf", originale));
  size_t controllo = originale.find("[controllo]");
  ASSERT_NE(controllo, std::string::npos);
  // A byte in a data line, a byte of a number, and a byte of the value itself.
  for (size_t posizione : {originale.find("Habbins"), originale.find("41,") + 1, controllo + 12}) {
    CartellaTreno cartella;
    std::string byte = originale;
    byte[posizione] = static_cast<char>(byte[posizione] ^ 0x01);
    cartella.scrivi_byte(byte);
    EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, errore_integrita) << posizione;
  }
}

TEST(FileTrenoFatale, FileMancante) {
  CartellaTreno cartella;
  EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, "non trovato il file treno.inf");
}

TEST(FileTrenoFatale, FileTroncato) {
  std::string intero = componi_file_treno(catalogo_di_prova());
  for (size_t lunghezza : {size_t{0}, size_t{5}, intero.size() / 2, intero.size() - 8, intero.size() - 3}) {
    CartellaTreno cartella;
    cartella.scrivi_byte(intero.substr(0, lunghezza));
    EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, errore_integrita) << lunghezza;
  }
}

TEST(FileTrenoFatale, PartiMancantiConValoreGiusto) {
  // Files whose value is right but that lack a part: each marker must come before the control line.
  std::vector<std::string> completo = catalogo_di_prova();
  for (const char* manca : {"[Trazione]", "[Rotabili]", "[642]", "[TAF]"}) {
    std::vector<std::string> righe;
    for (const std::string& r : completo)
      if (r != manca) righe.push_back(r);
    CartellaTreno cartella;
    cartella.scrivi(righe);
    EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, errore_integrita) << manca;
  }
}

TEST(FileTrenoFatale, FileTroppoGrande) {
  CartellaTreno cartella;
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 1, std::string(dimensione_massima_file_treno, 'x'));
  cartella.scrivi(righe);
  EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, errore_integrita);
}

TEST(FileTreno, RigheLungheENumeriAlLimite) {
  CartellaTreno cartella;
  std::vector<std::string> righe = catalogo_di_prova();
  // A long header line, and a vehicle at the edges of every range.
  righe.insert(righe.begin() + 1, std::string(200000, 'y'));
  righe.insert(righe.begin() + 8, "Limite, 2000, 0, 500, 400, R, 0, ceppi, carro");
  cartella.scrivi(righe);
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  ASSERT_EQ(c.Combo_rotabili_tipo[0].list(1), "Limite");
  EXPECT_EQ(c.Combo_rotabili_m[0].list(1), "2000");
}

// A vehicle row, of a traction unit or of a towed type, with numbers no train can have ends the
// program with the file's message, naming the file, the row and the field: mass above 0 up to
// 2000 t, braked mass 0 to 2000 t, length above 0 up to 500 m, top speed above 0 up to 400 km/h,
// brake rapidity 0 to 1000. A number is the whole field: a word, a number with a unit or an
// exponent is none. Only an empty field is no number given, as the rows of blanks and the short rows
// above show.
TEST(FileTrenoFatale, NumeriCheNessunTrenoPuoAvere) {
  const std::string nove(300, '9');  // too large for any number
  struct Caso {
    std::string riga;
    const char* campo;
  };
  const Caso casi[] = {
      {"Strano, 0, 30, 14, 100, G, 20, ceppi, carro", "massa"},
      {"Strano, -40, 30, 14, 100, G, 20, ceppi, carro", "massa"},
      {"Strano, " + nove + ", 30, 14, 100, G, 20, ceppi, carro", "massa"},
      {"Strano, 2000.5, 30, 14, 100, G, 20, ceppi, carro", "massa"},
      {"Strano, pesante, 30, 14, 100, G, 20, ceppi, carro", "massa \"pesante\""},
      {"Strano, 1e300, 30, 14, 100, G, 20, ceppi, carro", "massa \"1e300\""},
      {"Strano, 40t, 30, 14, 100, G, 20, ceppi, carro", "massa \"40t\""},
      {"Strano, 40, -1, 14, 100, G, 20, ceppi, carro", "massa frenata"},
      {"Strano, 40, 2001, 14, 100, G, 20, ceppi, carro", "massa frenata"},
      {"Strano, 40, tanta, 14, 100, G, 20, ceppi, carro", "massa frenata"},
      {"Strano, 40, 30, 0, 100, G, 20, ceppi, carro", "lunghezza"},
      {"Strano, 40, 30, 500.1, 100, G, 20, ceppi, carro", "lunghezza"},
      {"Strano, 40, 30, " + nove + ", 100, G, 20, ceppi, carro", "lunghezza"},
      {"Strano, 40, 30, 1e3, 100, G, 20, ceppi, carro", "lunghezza"},
      {"Strano, 40, 30, 14, 0, G, 20, ceppi, carro", "velocit"},
      {"Strano, 40, 30, 14, 400.5, G, 20, ceppi, carro", "velocit"},
      {"Strano, 40, 30, 14, " + nove + ", G, 20, ceppi, carro", "velocit"},
      {"Strano, 40, 30, 14, 100, G, 1001, ceppi, carro", "fattore di rapidit"},
      {"Strano, 40, 30, 14, 100, G, -" + nove + ", ceppi, carro", "fattore di rapidit"},
      {"Strano, 40, 30, 14, 100, G, -1000, ceppi, carro", "fattore di rapidit"},
      {"Strano, 40, 30, 14, 100, G, -0.5, ceppi, carro", "fattore di rapidit"},
  };
  for (const Caso& caso : casi) {
    for (const int dove : {3, 8}) {  // among the traction units, among the towed types
      SCOPED_TRACE(caso.riga.substr(0, 60) + (dove == 3 ? " (traction)" : " (towed)"));
      std::vector<std::string> righe = catalogo_di_prova();
      righe.insert(righe.begin() + dove, caso.riga);
      CartellaTreno cartella;
      cartella.scrivi(righe);
      const std::string atteso = std::string(errore_integrita) + "\r?\n.*/help/treno.inf, riga " +
                                 std::to_string(dove + 1) + ", " + caso.campo;
      EXPECT_PROGRAM_ENDS_PRINTING(leggi_mostrando_i_messaggi(), 1, atteso);
    }
  }
}

// The running program with the program's own catalogue changed in one number (the integrity value
// made again): a traction unit's mass of "pesante" or a coach's brake factor of -1000 stops the
// start-up with the file's message, naming the file, the row and the field.
TEST(FileTrenoFatale, IlProgrammaNonParteConUnaParolaOUnFattoreNegativo) {
  struct Caso {
    const char* riga;      // the start of the row changed
    const char* prima;     // the field as it is
    const char* dopo;      // the field as changed
    const char* campo;     // the field named
  };
  const Caso casi[] = {{"444R,", " 84,", " pesante,", "massa \"pesante\""},
                       {"UIC-X 1cl,", " 50,", " -1000,", "fattore di rapidit"}};
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.dopo);
    halvico_test::CartellaProgramma cartella;
    std::vector<std::string> righe = platform::split_lines(cartella.read("help/treno.inf"));
    size_t controllo = 0;
    while (controllo < righe.size() && righe[controllo].find("[controllo]") == std::string::npos) ++controllo;
    righe.resize(controllo);
    size_t n = 0;
    while (n < righe.size() && righe[n].rfind(caso.riga, 0) != 0) ++n;
    ASSERT_LT(n, righe.size());
    const size_t campo = righe[n].rfind(caso.prima);
    ASSERT_NE(campo, std::string::npos);
    righe[n].replace(campo, std::string(caso.prima).size(), caso.dopo);
    cartella.write("help/treno.inf", componi_file_treno(righe));
    EXPECT_PROGRAM_ENDS_PRINTING(halvico_test::esegui_scrivendo_scatole(), 1,
                                 "BOX\\[[^]]*22378:  errore nel file treno.inf\r?\n[^]]*/help/treno.inf, riga " +
                                     std::to_string(n + 1) + ", " + caso.campo);
  }
}

// The numbers of a real catalogue, at the edges of every range, with blanks, a sign or a bare full
// stop, and fields left empty, are taken.
TEST(FileTreno, NumeriAccettati) {
  CartellaTreno cartella;
  std::vector<std::string> righe = catalogo_di_prova();
  righe.insert(righe.begin() + 8, "Bordi, +2000, 2000., 0.1, 400, R, 1000, ceppi, carro");
  righe.insert(righe.begin() + 9, "Piccolo, .5, 0, 500, 0.5, R, 0, dischi, carro");
  righe.insert(righe.begin() + 10, "Vuoti, 40, , 14, , R");
  cartella.scrivi(righe);
  configurazione_treno_inizializza();
  ControlliConfigurazione& c = controlli_configurazione();
  ASSERT_EQ(c.Combo_rotabili_tipo[0].list(4), "Vuoti");
  EXPECT_EQ(c.Combo_rotabili_f[0].list(2), "1000");
  EXPECT_EQ(c.Combo_rotabili_mf[0].list(4), "");
}
