// Train data sheet pages: which sheets are cut and into which page files, and the two content tests
// of text documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "support/scripted_boxes.h"
#include "support/temp_folder.h"

namespace {

// Run lengths around the threshold the cases pin down: a run of 19 dots marks a sheet for cutting,
// and once it is marked a run of 13 separates pages too. A sheet holding only 13-dot runs stays
// whole.
const std::string separatore13(13, '.');
const std::string separatore19(19, '.');
const std::string separatore40(40, '.');

// GoogleTest builds a new fixture, and so a new temporary folder, for each test, but stato_corsa
// is global. SetUp therefore sets the folder and both names again, since a test may change them.
// The sheet and page names below repeat "Linea" and "100" literally and must stay in step with
// SetUp.
class SchedaTreno : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts come from the real program folder, not the temporary one; the box test compares
    // against testo(586) and testo(588).
    carica_testi(std::string(HALVICO_PROGRAM_DIR) + "/help/testi.dat");
    stato_corsa.cartella_programma = cartella_.path();
    stato_corsa.nome_percorso = "Linea";
    stato_corsa.nome_treno = "100";
  }
  void scheda(const std::string& testo) const { cartella_.write("scenari/Linea_100_scheda_treno.txt", testo); }
  std::string file(const std::string& nome) const { return cartella_.path() + "\\scenari\\" + nome; }
  bool pagina_esiste(int k) const { return platform::file_exists(file(nome_pagina(k))); }
  // The result of read_file is dropped, so an empty string alone does not prove that the page
  // exists. The cut test asserts pagina_esiste first for that reason.
  std::string pagina(int k) const {
    std::string byte;
    platform::read_file(file(nome_pagina(k)), byte);
    return byte;
  }
  static std::string nome_pagina(int k) { return "Linea_100_scheda_treno n" + std::to_string(k) + ".txt"; }

  halvico_test::TempFolder cartella_;
};

}  // namespace

TEST_F(SchedaTreno, CutOnlyWhenMarkedWithTheLongRun) {
  struct Caso {
    const char* nome;
    std::string testo;
    std::vector<std::string> pagine;  // empty: not cut
  };
  // A separator line vanishes whole, with any words around its run, and closes the page before it.
  // In the sixth case the first line closes an empty page 1, "a" fills page 2, the next two
  // separators close page 2 and an empty page 3, and "b" is page 4. A last line without a line end
  // gains CR LF.
  const Caso casi[] = {
      {"13-dot separators without the mark stay whole", "a\r\n" + separatore13 + "\r\nb\r\n", {}},
      {"18 dots are not the mark", "a\r\n" + std::string(18, '.') + "\r\nb\r\n", {}},
      {"19-dot separators mark and cut", "a\r\nb\r\n" + separatore19 + "\r\nc\r\n", {"a\r\nb\r\n", "c\r\n"}},
      {"the mark only on the last line: one full page and an empty one", "a\r\nb\r\n" + separatore19, {"a\r\nb\r\n", ""}},
      {"a run inside a line is a separator", "a\r\nx " + separatore40 + " y\r\nb", {"a\r\n", "b\r\n"}},
      {"two separators in a row and one on the first line give empty pages",
       separatore19 + "\r\na\r\n" + separatore13 + "\r\n" + separatore13 + "\r\nb\r\n",
       {"", "a\r\n", "", "b\r\n"}},
      {"lines ended by LF alone are written with CR LF", "a\nb\n" + separatore19 + "\nc\n", {"a\r\nb\r\n", "c\r\n"}},
  };
  for (const Caso& c : casi) {
    cartella_.write("scenari/.keep", "");
    // Cutting does not delete older pages, so those of the previous case must go first. Five are
    // enough: the longest case has four pages and the check after the loop looks at the fifth.
    for (int k = 1; k <= 5; ++k) platform::remove_file(file(nome_pagina(k)));
    scheda(c.testo);
    dividi_scheda_treno();
    for (size_t k = 0; k < c.pagine.size(); ++k) {
      ASSERT_TRUE(pagina_esiste(static_cast<int>(k + 1))) << c.nome << ", page " << k + 1;
      EXPECT_EQ(pagina(static_cast<int>(k + 1)), c.pagine[k]) << c.nome << ", page " << k + 1;
    }
    // One check serves both kinds of case: with no pages expected it looks at page 1, with two at
    // page 3.
    EXPECT_FALSE(pagina_esiste(static_cast<int>(c.pagine.size()) + 1)) << c.nome;
  }
}

TEST_F(SchedaTreno, LoadingAgainRewritesThePagesAndLeavesOlderOnesAlone) {
  scheda("uno\r\n" + separatore19 + "\r\ndue\r\n" + separatore19 + "\r\ntre\r\n");
  dividi_scheda_treno();
  ASSERT_TRUE(pagina_esiste(3));
  // A shorter sheet rewrites its own pages; the third page of the old sheet stays as it was.
  scheda("UNO\r\n" + separatore19 + "\r\nDUE\r\n");
  dividi_scheda_treno();
  // Cutting the same sheet twice must give the same pages, with nothing appended.
  dividi_scheda_treno();
  EXPECT_EQ(pagina(1), "UNO\r\n");
  EXPECT_EQ(pagina(2), "DUE\r\n");
  EXPECT_EQ(pagina(3), "tre\r\n");
}

// A sheet of more pages than the train list holds is cut into as many pages as it holds; the rest
// are not written, and a box names the sheet and the pages left out. A sheet of 1 MiB of
// separators is cut the same way.
TEST_F(SchedaTreno, PagesBeyondTheListAreLeftOutAndSaid) {
  halvico_test::ScriptedBoxes riquadri;
  // Taken from the list itself, so the cases follow its size; the two long sheets must stay longer
  // than it.
  const int posti = static_cast<int>(stato_documenti.documenti_treno.size());
  struct Caso {
    const char* nome;
    std::string testo;
    int pagine;
  };
  std::string duecento;
  // A separator also follows page 200, so an empty page 201 is counted.
  for (int k = 1; k <= 200; ++k) duecento += "pagina " + std::to_string(k) + "\r\n" + separatore19 + "\r\n";
  std::string separatori;
  while (separatori.size() < (size_t{1} << 20)) separatori += separatore19 + "\r\n";
  const Caso casi[] = {
      {"as many pages as the list holds", [&] {
         std::string t;
         for (int k = 1; k < posti; ++k) t += "p\r\n" + separatore19 + "\r\n";
         return t + "ultima\r\n";
       }(), posti},
      {"200 pages", duecento, 201},
      {"1 MiB of separators", separatori, static_cast<int>(separatori.size() / 21) + 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    for (int k = 1; k <= posti + 1; ++k) platform::remove_file(file(nome_pagina(k)));
    platform::clear_shown_boxes();
    scheda(c.testo);
    dividi_scheda_treno();
    EXPECT_TRUE(pagina_esiste(posti));
    EXPECT_FALSE(pagina_esiste(posti + 1));
    if (c.pagine <= posti) {
      EXPECT_EQ(pagina(posti), "ultima\r\n");
      EXPECT_TRUE(riquadri.shown().empty());
      continue;
    }
    // The count 201 tells the numbered sheet from the one of separators alone, whose pages are all
    // empty.
    EXPECT_EQ(pagina(2), c.pagine == 201 ? "pagina 2\r\n" : "");
    ASSERT_EQ(riquadri.shown().size(), 1u);
    // The range runs from the first page left out to the full count, the empty last page included.
    EXPECT_EQ(riquadri.shown()[0].text, testo(586) + "\r\n" + cartella_.path() +
                                           "/scenari/Linea_100_scheda_treno.txt\r\n" + testo(588) + " " +
                                           std::to_string(posti + 1) + " - " + std::to_string(c.pagine));
  }
}

TEST_F(SchedaTreno, NoSheetOrUnsafeNamesWriteNothing) {
  dividi_scheda_treno();
  EXPECT_FALSE(pagina_esiste(1));
  scheda("a\r\n" + separatore19 + "\r\nb\r\n");
  stato_corsa.nome_treno = "..";
  dividi_scheda_treno();
  EXPECT_FALSE(pagina_esiste(1));
}

TEST_F(SchedaTreno, ContentTests) {
  struct Caso {
    const char* nome;
    // What the case shows, for the failure message; the file contents are written below.
    const char* testo;
    int a_pagine, nessuna_prescrizione;
  };
  const std::string marca = separatore19;
  cartella_.write("scenari/a.txt", "testo\r\n" + marca + "\r\n");
  cartella_.write("scenari/b.TXT", "Rallentamenti: nessuna prescrizione.\r\n");
  cartella_.write("scenari/c.txt", "NESSUNA PRESCRIZIONE\r\n");
  cartella_.write("scenari/d.txt", "rallentamento al km 3, nessuna altra prescrizione\r\n");
  // Holds both marks, so the two zeros expected can only come from the extension.
  cartella_.write("scenari/e.bmp", "NESSUNA PRESCRIZIONE " + marca);
  const Caso casi[] = {
      {"a.txt", "the page mark", 1, 0},
      {"b.TXT", "the mark in small letters, the extension in capitals", 0, 1},
      {"c.txt", "the mark in capitals", 0, 1},
      {"d.txt", "the words apart are not the mark", 0, 0},
      {"e.bmp", "a picture is never read", 0, 0},
      {"f.txt", "a missing file", 0, 0},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(test_documento_a_pagine(file(c.nome)), c.a_pagine) << c.testo;
    EXPECT_EQ(test_documento_nessuna_prescrizione(file(c.nome)), c.nessuna_prescrizione) << c.testo;
  }
}
