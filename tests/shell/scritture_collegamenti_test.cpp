// Every write a user asks for from the menus of the running program, with a link planted where it
// writes, to a file outside the program folder or to nothing: the speed recorder's file ("Opzioni,
// Zona tachigrafica, Inserisci zona", the samples of the drive after it), a document printed to the
// PDF file, the scenario's notes printed from the help window, a chart kept in the archive, the
// preferences, a saved run and the start-up scenario's file. Each write is refused and said in a
// box; the link stays as it was, and what it points at is untouched (or, for a link to nothing, not
// made).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using halvico_test::premi;
using halvico_test::scegli;

struct Scrittura {
  const char* nome;
  const char* file;               // below the program folder, where the link is planted
  std::function<void()> chiedi;  // what the user does in the menus
  const char* riquadro;           // a part of the text of the box that says the write failed
};

class ScrittureCollegamenti : public ::testing::TestWithParam<bool> {};

TEST_P(ScrittureCollegamenti, NoWriteAskedFromTheMenusGoesThroughALink) {
  const bool a_nulla = GetParam();
  halvico_test::CartellaProgramma cartella;
  halvico_test::TempFolder altrove;
  altrove.write("fuori.dat", "da non toccare");
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  // Yes to every question but the offer of the chart when the run ends; the chart kept as "prova".
  platform::set_box_responder([](const platform::BoxRecord& r) {
    if (r.kind == platform::BoxKind::Input) return platform::BoxAnswer{platform::kBoxOk, "prova"};
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });

  const std::vector<Scrittura> scritture = {
      {"recorder's file", "scenari/zona.tmp", [&] { scegli(f.zona_inserisci); },
       "Impossibile registrare la zona tachigrafica"},
      {"document printed", "stampa.pdf",
       [&] {
         scegli(f.dl_[0]);
         scegli(f.stampa_);
         premi(f.Command6);
       },
       "Stampa non riuscita"},
      {"notes printed", "stampa.pdf",
       [&] {
         scegli(f.note_percorso);
         premi(f.Command9);
       },
       "Stampa non riuscita"},
      {"chart kept", "Zone/prova.bmp",
       [&] {
         scegli(f.zona_estrai);
         premi(f.Command19);
       },
       "Impossibile conservare la zona tachigrafica"},
      {"preferences", "help/testi.dat", [&] { scegli(f.salva_preferenze); }, "Impossibile salvare le preferenze"},
      {"saved run", "scenari/sim41.dat", [&] { scegli(f.salva[1]); }, "sim41.dat"},
      {"start-up scenario", "scenari/percorso_iniziale.inf", [&] { scegli(f.percorso_corrente_iniziale); },
       "percorso_iniziale.inf"},
  };
  const std::string fuori = altrove.path() + (a_nulla ? "/manca.dat" : "/fuori.dat");
  std::vector<std::vector<std::string>> riquadri(scritture.size());

  int fotogrammi = 0;
  size_t prossima = 0;
  programma.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 1) {
      // The links are planted while the program runs (its start reads the start-up file).
      for (const Scrittura& s : scritture) {
        const std::string collegamento = cartella.path() + "/" + s.file;
        if (fs::is_symlink(collegamento)) continue;
        fs::create_directories(fs::path(collegamento).parent_path());
        fs::remove(collegamento);
        fs::create_symlink(fuori, collegamento);
      }
      platform::set_print_to_file(cartella.path() + "/stampa.pdf");
      return true;
    }
    // One write a frame, then a while of the drive, whose recorder samples would go where the
    // recorder's file points.
    if (prossima < scritture.size()) {
      platform::clear_shown_boxes();
      scritture[prossima].chiedi();
      for (const platform::BoxRecord& r : platform::shown_boxes()) riquadri[prossima].push_back(r.text);
      ++prossima;
      return true;
    }
    return fotogrammi < 100;
  });
  platform::set_print_to_file("");

  ASSERT_EQ(prossima, scritture.size());
  for (size_t i = 0; i < scritture.size(); ++i) {
    const Scrittura& s = scritture[i];
    SCOPED_TRACE(s.nome);
    EXPECT_TRUE(fs::is_symlink(cartella.path() + "/" + s.file)) << "the link stays as it was";
    bool detto = false;
    for (const std::string& t : riquadri[i]) detto |= t.find(s.riquadro) != std::string::npos;
    EXPECT_TRUE(detto) << "no box says \"" << s.riquadro << "\"";
  }
  std::string letto;
  ASSERT_TRUE(platform::read_file(altrove.path() + "/fuori.dat", letto));
  EXPECT_TRUE(letto == "da non toccare") << "the file outside was written, now " << letto.size() << " bytes";
  EXPECT_FALSE(fs::exists(altrove.path() + "/manca.dat")) << "the file outside was made";
}

INSTANTIATE_TEST_SUITE_P(Collegamenti, ScrittureCollegamenti, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "ToNothing" : "ToAFileOutside";
                         });

}  // namespace
