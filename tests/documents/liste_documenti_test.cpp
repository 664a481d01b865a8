// The document lists: what the scan of a scenario folder lists in each group and under which
// entry, the order of each list, the menu captions, the vehicle test and the lists' limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/altri_file.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"

namespace {

// Writes small files into a temporary scenario folder, runs the scan of the documents and compares
// the global lists and menu controls with tables of expected values. The fixture points the global
// run state at that folder and sets the consist dialog's controls, from which the vehicle
// documents are chosen. The scan reads both, so each test puts its files, names and vehicles in
// place before it calls the scan. Lists are read up to their first empty entry, and the menus are
// checked through the main form's controls.
const std::string marca_pagine(19, '.');

// The entries of a list up to its first empty one.
template <size_t N>
std::vector<std::string> voci(const std::array<std::string, N>& lista) {
  std::vector<std::string> v;
  for (const std::string& s : lista) {
    // The lists are arrays of fixed size whose free entries are empty strings, so the first empty
    // one ends the list; a full list gives all N entries.
    if (s.empty()) break;
    v.push_back(s);
  }
  return v;
}

class ListeDocumenti : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    crea_controlli();
    StatoCorsa& s = stato_corsa;
    s.cartella_programma = cartella_.path();
    // With these two names the train's documents begin with "Linea_100_" and the line's with
    // "Linea_linea".
    s.nome_percorso = "Linea";
    s.nome_treno = "100";
    // Puts the scenari folder in place for the tests that scan it without any document; the name
    // has neither prefix, so it is not listed.
    cartella_.write("scenari/.vuota", "");
    mezzo("123X");
  }
  // The traction unit chosen in the consist dialog, and the towed types of its groups.
  void mezzo(const std::string& tipo, const std::vector<std::string>& rotabili = {}) {
    ControlliConfigurazione& c = controlli_configurazione();
    platform::ComboBox& unita = c.Combo_mezzo_di_trazione;
    // Chosen here without the dialog's own recalculation.
    const auto gestore = unita.on_click;
    // The handler is taken off before the list is cleared and filled, and put back once the choice
    // is made, so that none of these changes runs it.
    unita.on_click = nullptr;
    unita.clear();
    for (const char* t : {"123X", "555", "ZETA"}) unita.add_item(t);
    // A type that is not among the three, such as the empty one, matches no item and leaves the
    // box without a choice.
    for (int i = 0; i < unita.list_count(); ++i)
      if (unita.list(i) == tipo) unita.set_list_index(i);
    unita.on_click = gestore;
    // Groups beyond the given types are blanked, so that types set by an earlier call do not name
    // vehicles in the next case.
    for (size_t g = 0; g < c.Combo_rotabili_tipo.size(); ++g)
      c.Combo_rotabili_tipo[g].set_text(g < rotabili.size() ? rotabili[g] : "");
  }
  void file(const std::string& nome, const std::string& testo = "x\r\n") const {
    cartella_.write("scenari/" + nome, testo);
  }

  // GoogleTest builds the fixture anew for each test, so each starts with a folder of its own,
  // while the run state and the lists are global and outlive it.
  halvico_test::TempFolder cartella_;
  halvico_test::ScriptedBoxes riquadri_;
};

}  // namespace

TEST_F(ListeDocumenti, WhatTheScanListsAndUnderWhichEntry) {
  struct Caso {
    const char* file;
    const char* testo;
    int gruppo;          // -1: not listed
    const char* voce;
  };
  // A line of 19 full stops parts two pages: "a" becomes scheda_treno n1 and "b" scheda_treno n2.
  const std::string paginata = "a\r\n" + marca_pagine + "\r\nb\r\n";
  const Caso casi[] = {
      {"Linea_100_orario.txt", "", 0, "orario"},
      {"Linea_100_pianta.BMP", "", 0, "pianta"},
      {"Linea_100_foto.jpg", "", 0, "foto"},
      {"Linea_100_vista.gif", "", 0, "vista"},
      {"Linea_100_rilievo.rle", "", 0, "rilievo"},
      {"Linea_100_disegno.wmf", "", -1, ""},
      {"Linea_100_disegno2.emf", "", -1, ""},
      {"Linea_100_testo.rtf", "", -1, ""},
      {"Linea_100_note.txt", "", -1, ""},
      {"Linea_100_colori1.txt", "", -1, ""},
      {"Linea_100_immagine1.bmp", "", -1, ""},
      {"Linea_100_messaggio1.txt", "", -1, ""},
      {"Linea_100_Ordine n 3 consegnarit1.txt", "", -1, ""},
      {"Linea_100_bozza-.txt", "", -1, ""},
      {"Linea_100_linea.txt", "", -1, ""},
      {"Linea_100_versione.1.txt", "", -1, ""},
      {"Linea_100_rallentamenti.txt", "60 km/h dal km 3", 0, "rallentamenti"},
      {"Linea_100_rallentamenti stazioni.txt", "Nessuna prescrizione", -1, ""},
      {"Linea_100_scheda_treno.txt", "", -1, ""},  // paged: listed by its pages
      {"Linea_100_dmdtMotrice 123.txt", "", 2, "Motrice 123"},
      {"Linea_100_dmdtMotrice 555.txt", "", -1, ""},
      {"Linea_lineaSchema della linea.bmp", "", 1, "Schema della linea"},
      {"Linea_linea Fascicolo.txt", "", 1, " Fascicolo"},
      {"Linea_linea.bmp", "", -1, ""},
      {"Linea_linea   .txt", "", -1, ""},
      {"Linea_lineasfondo1.bmp", "", -1, ""},
      {"Linea_lineaImmagine2.bmp", "", -1, ""},
      {"Linea_linea.da3", "", -1, ""},
      {"Altra_100_orario.txt", "", -1, ""},
  };
  for (const Caso& c : casi) file(c.file, c.testo);
  // Replaces the empty sheet the loop has just written under the same name.
  file("Linea_100_scheda_treno.txt", paginata);
  // The sheet is divided before the scan, which lists the pages and not the sheet itself.
  dividi_scheda_treno();
  memorizza_documenti();
  const StatoDocumenti& d = stato_documenti;
  const std::vector<std::string> treno = voci(d.documenti_treno), linea = voci(d.documenti_linea),
                                  mezzo = voci(d.documenti_mezzo);
  for (const Caso& c : casi) {
    const std::vector<std::string>* liste[] = {&treno, &linea, &mezzo};
    // Group -1 equals no g, so such a row expects its entry in none of the three lists; a listed
    // row must be found in its own group and be absent from the other two.
    for (int g = 0; g < 3; ++g) {
      const bool trovato = std::find(liste[g]->begin(), liste[g]->end(), c.voce) != liste[g]->end();
      EXPECT_EQ(trovato, c.gruppo == g) << c.file << " in group " << g;
    }
  }
  // The exact comparison also shows that no unwanted file got in: two pages and six other
  // documents, the pages ahead of "foto" although f comes before s.
  EXPECT_EQ(treno, (std::vector<std::string>{"scheda_treno n1", "scheda_treno n2", "foto", "orario", "pianta",
                                              "rallentamenti", "rilievo", "vista"}));
  // The blank after the prefix stays in the entry, but does not count in the order: F comes before
  // S.
  EXPECT_EQ(linea, (std::vector<std::string>{" Fascicolo", "Schema della linea"}));
  EXPECT_EQ(documenti_treno_presenti(), 8);
}

TEST_F(ListeDocumenti, OrderOfTheLists) {
  struct Caso {
    const char* nome;
    std::vector<std::string> file;
    std::vector<std::string> ordine;
  };
  std::vector<std::string> pagine, pagine_ordinate;
  for (int k = 1; k <= 10; ++k) pagine.push_back("scheda_treno n" + std::to_string(k));
  // Compared by characters, "n10" begins with "n1" and so comes before "n2".
  for (int k : {1, 10, 2, 3, 4, 5, 6, 7, 8, 9}) pagine_ordinate.push_back("scheda_treno n" + std::to_string(k));
  const Caso casi[] = {
      {"capitals before small letters", {"alfa", "Beta", "Gamma"}, {"Beta", "Gamma", "alfa"}},
      {"a train data sheet first of all", {"Avviso", "Orario", "Scheda del Treno"}, {"Scheda del Treno", "Avviso", "Orario"}},
      {"pages by their characters", pagine, pagine_ordinate},
      {"blanks do not count, a beginning sorts first, equal keys keep the folder's order",
       {"ab c", "abc d", "a bc"},
       {"a bc", "ab c", "abc d"}},
  };
  for (const Caso& c : casi) {
    for (const std::string& f : c.file) file("Linea_100_" + f + ".txt");
    memorizza_documenti();
    EXPECT_EQ(voci(stato_documenti.documenti_treno), c.ordine) << c.nome;
    // The files of a case are removed, or the next case's scan would list them too.
    for (const std::string& f : c.file) platform::remove_file(cartella_.path() + "/scenari/Linea_100_" + f + ".txt");
  }
  // Equal keys are not exchanged.
  EXPECT_FALSE(documento_stringa1_maggiore_stringa2("a b", "ab"));
  // False both ways round: with blanks left out both keys are "ab", and neither is greater.
  EXPECT_FALSE(documento_stringa1_maggiore_stringa2("ab", "a b"));
}

TEST_F(ListeDocumenti, Captions) {
  struct Caso {
    const char* voce;
    const char* didascalia;
  };
  // A closing n or N with a number above 0, with or without a blank between, becomes four blanks,
  // N, the degree sign (byte B0) and the number; blanks before the n are dropped. A number of
  // zero, as in "n0" or "n 00", leaves the entry as it is.
  const Caso casi[] = {
      {"Modulo n 12", "Modulo    N\xB0 12"},
      {"Modulo N3", "Modulo    N\xB0 3"},
      {"scheda_treno n1", "scheda_treno    N\xB0 1"},
      {"scheda_treno n10", "scheda_treno    N\xB0 10"},
      {"Modulo n0", "Modulo n0"},
      {"Modulo n 00", "Modulo n 00"},
      {"Avviso", "Avviso"},
      {"n5", "    N\xB0 5"},
      {"   n 7", "    N\xB0 7"},
      {"", ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(documento_nome(c.voce), c.didascalia) << c.voce;
}

TEST_F(ListeDocumenti, TrainMenuCaptionsAndEmptyLists) {
  ControlliForm1& f = controlli_form1();
  memorizza_documenti();
  menu_attiva_documenti_treno();
  menu_attiva_documenti_gruppo(1);
  EXPECT_FALSE(f.documenti_treno_.enabled());
  EXPECT_FALSE(f.documenti_linea_.enabled());
  EXPECT_FALSE(f.Documenti_mezzo_di_trazione_.enabled());

  // The entries are set straight into the global list, without files, so that only the making of
  // the menu is tried here.
  auto& lista = stato_documenti.documenti_treno;
  lista[0] = "orario n 2";
  lista[1] = "Prescrizione n 14 consegnarit1";
  lista[2] = "Locomotiva dmdt";
  menu_attiva_documenti_treno();
  EXPECT_TRUE(f.documenti_treno_.enabled());
  EXPECT_EQ(f.d_[0].caption(), "orario    N\xB0 2");
  // The handing-over mark is cut off together with its digit. The number 14 does not close the
  // entry, so it keeps its plain form, unlike "orario n 2".
  EXPECT_EQ(f.d_[1].caption(), "Prescrizione n 14 ");
  EXPECT_EQ(f.d_[2].caption(), "Locomotiva ");
  EXPECT_TRUE(f.d_[2].visible());
  // Three entries are filled, so the fourth menu item, index 3, is the first to be hidden and
  // blank.
  EXPECT_FALSE(f.d_[3].visible());
  EXPECT_EQ(f.d_[3].caption(), "");
}

TEST_F(ListeDocumenti, VehicleDocumentsFollowTheConsist) {
  struct Caso {
    const char* mezzo;
    std::vector<std::string> rotabili;
    std::vector<std::string> elenco;
  };
  for (const char* f : {"Motrice 123", "Carrozza 555", "Unita ZETA", "Carri Tipo Q"})
    file(std::string("Linea_100_dmdt") + f + ".txt");
  // A document is listed when its name holds the type of the traction unit or of a towed group:
  // 123X is sought as "123", and "tipo q" finds "Tipo Q" whatever the case of the letters.
  const Caso casi[] = {
      {"123X", {}, {"Motrice 123"}},  // a type number's letter is not in the documents' names
      {"555", {}, {"Carrozza 555"}},
      {"ZETA", {"", "tipo q"}, {"Carri Tipo Q", "Unita ZETA"}},
      {"", {}, {}},  // no traction unit chosen: no vehicle is named
  };
  ControlliForm1& f = controlli_form1();
  for (const Caso& c : casi) {
    mezzo(c.mezzo, c.rotabili);
    memorizza_documenti_mezzi_di_trazione();
    EXPECT_EQ(voci(stato_documenti.documenti_mezzo), c.elenco) << c.mezzo;
    // The vehicle scan sets the menu by itself: no other menu call is made here, and the menu is
    // off when the list is empty.
    EXPECT_EQ(f.Documenti_mezzo_di_trazione_.enabled(), !c.elenco.empty()) << c.mezzo;
    for (size_t i = 0; i < c.elenco.size(); ++i) {
      EXPECT_EQ(f.dmdt_[i].caption(), c.elenco[i]);
      EXPECT_TRUE(f.dmdt_[i].visible());
    }
  }
}

TEST_F(ListeDocumenti, AFullListDropsTheRestWithAWarning) {
  struct Caso {
    const char* nome;
    std::string prefisso;
    int quanti;
    int elencati;
    const char* codice;  // "" when no warning
  };
  const Caso casi[] = {
      {"60 train documents fill the list", "Linea_100_doc ", 60, 60, ""},
      {"a 61st train document is dropped", "Linea_100_doc ", 61, 60, " 600 "},
      {"30 line documents fill the list", "Linea_lineadoc ", 30, 30, ""},
      {"a 31st line document is dropped", "Linea_lineadoc ", 31, 30, " 601 "},
      {"a 21st vehicle document is dropped", "Linea_100_dmdt123 doc ", 21, 20, " 602 "},
  };
  for (const Caso& c : casi) {
    // Each case has a folder of its own, so the documents of the one before do not count towards
    // the limit.
    halvico_test::TempFolder cartella;
    stato_corsa.cartella_programma = cartella.path();
    for (int i = 0; i < c.quanti; ++i) {
      char n[16];
      std::snprintf(n, sizeof n, "%03d", i);
      cartella.write("scenari/" + c.prefisso + n + ".txt", "x");
    }
    // Clears the record of boxes, so that the count below is this case's alone.
    platform::clear_shown_boxes();
    memorizza_documenti();
    const StatoDocumenti& d = stato_documenti;
    // Each case fills one list only, so the sum of the three is that list's length and would also
    // show a document listed in a second group.
    const size_t elencati = voci(d.documenti_treno).size() + voci(d.documenti_linea).size() + voci(d.documenti_mezzo).size();
    EXPECT_EQ(elencati, static_cast<size_t>(c.elencati)) << c.nome;
    if (std::string(c.codice).empty()) {
      EXPECT_TRUE(platform::shown_boxes().empty()) << c.nome;
    } else {
      ASSERT_EQ(platform::shown_boxes().size(), 1u) << c.nome;
      // rfind from position 0 tests that the text begins with the code.
      EXPECT_EQ(platform::shown_boxes()[0].text.rfind(c.codice, 0), 0u) << c.nome;
    }
  }
}

// The written orders of the scenario enter the train list when handed over: the scan keeps their
// entries free, and drops the documents beyond the rest with the list's one warning.
TEST_F(ListeDocumenti, WrittenOrdersKeepTheirEntriesInTheTrainList) {
  struct Caso {
    int ordini, documenti, elencati;
    bool avviso;
  };
  // The train list has 60 entries, and each order keeps one: with 2 orders 58 documents fit and 60
  // bring the warning; with 59 orders one entry is left, so one of the 5 documents is listed.
  for (const Caso& c : {Caso{0, 60, 60, false}, Caso{2, 58, 58, false}, Caso{2, 60, 58, true},
                        Caso{59, 5, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.ordini) + " orders, " + std::to_string(c.documenti) + " documents");
    halvico_test::TempFolder cartella;
    stato_corsa.cartella_programma = cartella.path();
    platform::set_program_folder(cartella.path());
    for (int i = 1; i <= c.ordini; ++i)
      cartella.write("scenari/Linea_100_Ordine consegnarit" + std::to_string(i) + ".txt", "x");
    for (int i = 0; i < c.documenti; ++i) {
      char n[16];
      std::snprintf(n, sizeof n, "%03d", i);
      cartella.write(std::string("scenari/Linea_100_doc ") + n + ".txt", "x");
    }
    platform::clear_shown_boxes();
    // The scenario's orders are taken in before the scan, which has to know how many entries to
    // keep free.
    memorizza_altri_file("Linea", "100");
    memorizza_documenti();
    // The count takes in the documents listed, not the entries kept for orders not yet handed
    // over.
    EXPECT_EQ(documenti_treno_presenti(), c.elencati);
    ASSERT_EQ(platform::shown_boxes().size(), c.avviso ? 1u : 0u);
    if (c.avviso) {
      EXPECT_EQ(platform::shown_boxes()[0].text.rfind(" 600 ", 0), 0u);
    }
  }
  // The folders of the loop are gone by now, so the platform must not go on pointing at the last
  // of them.
  platform::set_program_folder("");
}

TEST_F(ListeDocumenti, NamesWithAFullStopListNothing) {
  // The train's name "1.0" puts a full stop ahead of the extension's, so a file that matches both
  // line and train is still left out.
  file("Linea_1.0_orario.txt");
  stato_corsa.nome_treno = "1.0";
  memorizza_documenti();
  EXPECT_TRUE(stato_documenti.documenti_treno[0].empty());
}
