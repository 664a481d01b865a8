// Saves that stopped short, met again in the running program through the File menu: what writes of
// an earlier save stopped half-way left beside the slot's files goes at the slot's next save or
// opening, and nothing else; a save that failed once its files were ready says that the next
// opening completes it, and the next opening does so, or says which file keeps it from doing so.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using halvico_test::scegli;

// The demo run in its program folder, with a file outside the folder that links planted in it point
// at; every question answered yes but the offer of the chart when a run is left.
class SalvataggioInterrottoCorsa : public ::testing::Test {
 protected:
  SalvataggioInterrottoCorsa() {
    altrove_.write("fuori.dat", "da non toccare");
    platform::set_box_responder([](const platform::BoxRecord& r) {
      return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
    });
  }
  std::string fuori() const { return altrove_.path() + "/fuori.dat"; }
  // The file outside as it was.
  void verifica_fuori() const {
    std::string letto;
    ASSERT_TRUE(platform::read_file(fuori(), letto));
    EXPECT_EQ(letto, "da non toccare");
  }

  halvico_test::CartellaProgramma cartella_;
  halvico_test::TempFolder altrove_;
  halvico_test::ProgrammaProva programma_;
};

const std::string esadecimale = "0123456789abcdef";

// What writes of slot 1's files stopped half-way leave: the files set aside, the slot's files and
// its marker, each under its new file's name.
const std::vector<std::string> resti_dello_slot = {
    "sim01.dat.tmp-4242-" + esadecimale, "sim11.nuovo.tmp-4242-" + esadecimale,
    "sim41.nuovo.tmp-17-" + esadecimale, "sim41.dat.tmp-4242-" + esadecimale,
    "sim51.dat.tmp-99999-ffffffffffffffff", "sim61.nuovo.tmp-1-" + esadecimale};
// Names that are not such a rest of slot 1: another slot's, another file's, or of another form.
const std::vector<std::string> altri_nomi = {
    "sim42.dat.tmp-4242-" + esadecimale, "sim02.nuovo.tmp-4242-" + esadecimale,
    "zona.tmp.tmp-4242-" + esadecimale,  "sim71.dat.tmp-4242-" + esadecimale,
    "sim41.dat.tmp-4242-" + esadecimale.substr(1), "sim41.dat.tmp-4242-" + esadecimale + ".vecchio",
    "sim41.dat.bak",                     "sim41.dat.tmp-4242"};

TEST_F(SalvataggioInterrottoCorsa, WhatSavesStoppedHalfWayLeftGoesAtTheSlotsNextSaveOrOpening) {
  ControlliForm1& f = controlli_form1();
  // A link under such a name was not made by a save: it stays, and what it points at too.
  const std::string collegamento = "sim31.dat.tmp-5-" + esadecimale;
  auto semina = [&] {
    for (const std::string& n : resti_dello_slot) cartella_.write("scenari/" + n, "un salvataggio interrotto");
    for (const std::string& n : altri_nomi) cartella_.write("scenari/" + n, "da tenere");
    if (!fs::is_symlink(cartella_.path() + "/scenari/" + collegamento))
      fs::create_symlink(fuori(), cartella_.path() + "/scenari/" + collegamento);
  };
  // The rests of slot 1 still there, and the other names gone.
  auto restano = [&](std::vector<std::string>& rimasti, std::vector<std::string>& spariti) {
    for (const std::string& n : resti_dello_slot)
      if (cartella_.exists("scenari/" + n)) rimasti.push_back(n);
    for (const std::string& n : altri_nomi)
      if (cartella_.read("scenari/" + n) != "da tenere") spariti.push_back(n);
    if (!fs::is_symlink(cartella_.path() + "/scenari/" + collegamento)) spariti.push_back(collegamento);
  };

  std::vector<std::string> rimasti_salvando, spariti_salvando, rimasti_aprendo, spariti_aprendo;
  int fotogrammi = 0;
  bool aperto = false;
  programma_.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 5) {
      semina();
      scegli(f.salva[1]);
      restano(rimasti_salvando, spariti_salvando);
    }
    if (fotogrammi == 30) {
      semina();
      scegli(f.apri[1]);
      restano(rimasti_aprendo, spariti_aprendo);
      aperto = true;
    }
    return !aperto;
  });

  ASSERT_TRUE(aperto);
  EXPECT_TRUE(cartella_.exists("scenari/sim11.dat")) << "the save was made";
  EXPECT_TRUE(rimasti_salvando.empty()) << "left by the save: " << rimasti_salvando.front();
  EXPECT_TRUE(spariti_salvando.empty()) << "removed by the save: " << spariti_salvando.front();
  EXPECT_TRUE(rimasti_aprendo.empty()) << "left by the opening: " << rimasti_aprendo.front();
  EXPECT_TRUE(spariti_aprendo.empty()) << "removed by the opening: " << spariti_aprendo.front();
  verifica_fuori();
}

// A file of a slot cannot take its place, a link standing there: slot 1's run-state file with a
// link to a file outside, or slot 2's scenario file with a link to nothing. The save fails once its
// files are ready, and its box says that the next opening completes it. Opened while the link is
// still there, the slot is refused with a box naming the file that cannot take its place, and the
// run goes on; opened once the link is gone, the run is back at the moment of the save.
struct SlotCollegato {
  const char* nome;
  int32_t file, slot;
  bool a_nulla;  // the link points at nothing
};

void PrintTo(const SlotCollegato& caso, std::ostream* os) { *os << caso.nome; }

class SalvataggioCollegatoCorsa : public SalvataggioInterrottoCorsa,
                                  public ::testing::WithParamInterface<SlotCollegato> {};

TEST_P(SalvataggioCollegatoCorsa, ASaveThatFailedOnceReadyIsCompletedByTheNextOpeningAsItsBoxSays) {
  const SlotCollegato& caso = GetParam();
  ControlliForm1& f = controlli_form1();
  const std::string nome_file = "sim" + std::to_string(caso.file) + std::to_string(caso.slot) + ".dat";
  const std::string collegamento = cartella_.path() + "/scenari/" + nome_file;
  const std::string manca = altrove_.path() + "/manca.dat";

  enum { prima, salvato, rifiutato, riaperto, fine } fase = prima;
  int fotogrammi = 0, dopo = 0;
  double orologio_salvato = 0, orologio_lasciato = 0, orologio_ripreso = 0, orologio_rifiuto = 0;
  std::vector<std::string> al_salvataggio, alla_prima_apertura, alla_riapertura;
  programma_.guida([&] {
    ++fotogrammi;
    const StatoCorsa& c = stato_corsa;
    switch (fase) {
      case prima:
        if (fotogrammi < 5) return true;
        fs::create_symlink(caso.a_nulla ? manca : fuori(), collegamento);
        orologio_salvato = c.orologio;
        platform::clear_shown_boxes();
        scegli(f.salva[caso.slot]);
        for (const platform::BoxRecord& r : platform::shown_boxes()) al_salvataggio.push_back(r.text);
        fase = salvato;
        return true;
      case salvato:
        if (++dopo < 120) return true;
        platform::clear_shown_boxes();
        scegli(f.apri[caso.slot]);
        for (const platform::BoxRecord& r : platform::shown_boxes()) alla_prima_apertura.push_back(r.text);
        orologio_rifiuto = c.orologio;
        fase = rifiutato;
        dopo = 0;
        return true;
      case rifiutato:
        // The run went on; the user clears the way and opens the slot again.
        if (++dopo < 50) return true;
        fs::remove(collegamento);
        orologio_lasciato = c.orologio;
        platform::clear_shown_boxes();
        scegli(f.apri[caso.slot]);
        for (const platform::BoxRecord& r : platform::shown_boxes()) alla_riapertura.push_back(r.text);
        fase = riaperto;
        return true;
      case riaperto:
        orologio_ripreso = c.orologio;
        fase = fine;
        return false;
      case fine:
        break;
    }
    return false;
  });

  ASSERT_EQ(fase, fine) << "the run did not come back from the second opening";
  // The save's box: the file that could not take its place, as the machine names it, what stands
  // there, and the promise that the next opening completes the save.
  const std::string al_suo_posto = "\r\nal suo posto c'\xE8 un collegamento";
  ASSERT_FALSE(al_salvataggio.empty());
  EXPECT_EQ(al_salvataggio.back(), testo(596) + "\r\n" + collegamento + al_suo_posto);
  // With the link still there, the opening says which file keeps the save from being completed,
  // and the run goes on.
  ASSERT_FALSE(alla_prima_apertura.empty());
  EXPECT_EQ(alla_prima_apertura.back(), testo(578) + "\r\n" + collegamento + al_suo_posto);
  EXPECT_GT(orologio_lasciato, orologio_rifiuto + 0.5) << "the run went on";
  // Then the opening completed the save, as it said, and the run is back at its moment.
  for (const std::string& t : alla_riapertura)
    EXPECT_TRUE(t != testo(18) && t.rfind("Lo scenario salvato non si pu\xF2 aprire", 0) != 0) << t;
  EXPECT_GT(orologio_lasciato, orologio_salvato + 5);
  EXPECT_NEAR(orologio_ripreso, orologio_salvato, 0.5);
  std::string marca;
  ASSERT_TRUE(platform::read_file(percorso_file_slot(0, caso.slot), marca));
  EXPECT_EQ(decodifica_marca_slot(marca).intero, true);
  EXPECT_TRUE(cartella_.exists("scenari/" + nome_file));
  verifica_fuori();
  EXPECT_FALSE(fs::exists(manca)) << "the file the link pointed at was made";
}

INSTANTIATE_TEST_SUITE_P(Collegamenti, SalvataggioCollegatoCorsa,
                         ::testing::Values(SlotCollegato{"RunStateLinkedOutside", 4, 1, false},
                                           SlotCollegato{"ScenarioLinkedToNothing", 1, 2, true}),
                         [](const ::testing::TestParamInfo<SlotCollegato>& i) { return i.param.nome; });

}  // namespace
