// Every write a user asks for from the menus of the running program, with a link planted where it
// writes, to a file outside the program folder or to nothing, or a file that is not a regular file
// (a named pipe, a folder, a socket): the speed recorder's file ("Opzioni, Zona tachigrafica,
// Inserisci zona", the samples of the drive after it), a document printed to the PDF file, the
// scenario's notes printed from the help window, a chart kept in the archive, the preferences, a
// saved run and the start-up scenario's file. Each write is refused and said in a box, and none
// waits; what was planted stays as it was, and what a link points at is untouched (or, for a link
// to nothing, not made).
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
#include "support/file_speciali.h"
#include "support/guida_prova.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using halvico_test::premi;
using halvico_test::scegli;

struct Scrittura {
  const char* nome;
  const char* file;               // below the program folder, where something else is planted
  std::function<void()> chiedi;  // what the user does in the menus
  const char* riquadro;           // a part of the text of the box that says the write failed
};

// Every write a user asks for from the menus, one a frame, with `pianta` putting something in the
// place of each one's file once the program runs (its start reads the start-up file), the document
// printed to "stampa.pdf" of the program folder; then a while of the drive, whose recorder samples
// would go where the recorder's file is. Each write asked for in turn is guarded by `guardia`, when
// given. The texts of the boxes each write showed, in the order of the writes.
std::vector<std::vector<std::string>> scrivi_dai_menu(const halvico_test::CartellaProgramma& cartella,
                                                      const std::vector<Scrittura>& scritture,
                                                      const std::function<void(const std::string&)>& pianta,
                                                      halvico_test::GuardiaPipe* guardia = nullptr) {
  halvico_test::ProgrammaProva programma;
  // Yes to every question but the offer of the chart when the run ends; the chart kept as "prova".
  platform::set_box_responder([](const platform::BoxRecord& r) {
    if (r.kind == platform::BoxKind::Input) return platform::BoxAnswer{platform::kBoxOk, "prova"};
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  std::vector<std::vector<std::string>> riquadri(scritture.size());
  int fotogrammi = 0;
  size_t prossima = 0;
  programma.guida([&] {
    ++fotogrammi;
    if (fotogrammi == 1) {
      for (const Scrittura& s : scritture) {
        const std::string posto = cartella.path() + "/" + s.file;
        fs::create_directories(fs::path(posto).parent_path());
        pianta(posto);
      }
      platform::set_print_to_file(cartella.path() + "/stampa.pdf");
      return true;
    }
    if (prossima < scritture.size()) {
      platform::clear_shown_boxes();
      if (guardia != nullptr) guardia->arma();
      scritture[prossima].chiedi();
      if (guardia != nullptr) guardia->disarma();
      for (const platform::BoxRecord& r : platform::shown_boxes()) riquadri[prossima].push_back(r.text);
      ++prossima;
      return true;
    }
    return fotogrammi < 100;
  });
  platform::set_print_to_file("");
  EXPECT_EQ(prossima, scritture.size()) << "the drive ended before every write was asked for";
  return riquadri;
}

// The writes of the menus: the recorder's file, a document and the scenario's notes printed, a chart
// kept in the archive, the preferences, a saved run and the start-up scenario's file.
std::vector<Scrittura> scritture_dei_menu() {
  return {
      {"recorder's file", "scenari/zona.tmp", [] { scegli(controlli_form1().zona_inserisci); },
       "Impossibile registrare la zona tachigrafica"},
      {"document printed", "stampa.pdf",
       [] {
         ControlliForm1& f = controlli_form1();
         scegli(f.dl_[0]);
         scegli(f.stampa_);
         premi(f.Command6);
       },
       "Stampa non riuscita"},
      {"notes printed", "stampa.pdf",
       [] {
         ControlliForm1& f = controlli_form1();
         scegli(f.note_percorso);
         premi(f.Command9);
       },
       "Stampa non riuscita"},
      {"chart kept", "Zone/prova.bmp",
       [] {
         ControlliForm1& f = controlli_form1();
         scegli(f.zona_estrai);
         premi(f.Command19);
       },
       "Impossibile conservare la zona tachigrafica"},
      {"preferences", "help/testi.dat", [] { scegli(controlli_form1().salva_preferenze); },
       "Impossibile salvare le preferenze"},
      {"saved run", "scenari/sim41.dat", [] { scegli(controlli_form1().salva[1]); }, "sim41.dat"},
      {"start-up scenario", "scenari/percorso_iniziale.inf",
       [] { scegli(controlli_form1().percorso_corrente_iniziale); }, "percorso_iniziale.inf"},
  };
}

// Whether one of the texts says `riquadro`.
bool detto(const std::vector<std::string>& testi, const char* riquadro) {
  for (const std::string& t : testi)
    if (t.find(riquadro) != std::string::npos) return true;
  return false;
}

class ScrittureCollegamenti : public ::testing::TestWithParam<bool> {};

TEST_P(ScrittureCollegamenti, NoWriteAskedFromTheMenusGoesThroughALink) {
  const bool a_nulla = GetParam();
  halvico_test::CartellaProgramma cartella;
  halvico_test::TempFolder altrove;
  altrove.write("fuori.dat", "da non toccare");
  const std::string fuori = altrove.path() + (a_nulla ? "/manca.dat" : "/fuori.dat");
  const std::vector<Scrittura> scritture = scritture_dei_menu();
  const auto riquadri = scrivi_dai_menu(cartella, scritture, [&](const std::string& collegamento) {
    if (fs::is_symlink(collegamento)) return;
    fs::remove(collegamento);
    fs::create_symlink(fuori, collegamento);
  });

  for (size_t i = 0; i < scritture.size(); ++i) {
    const Scrittura& s = scritture[i];
    SCOPED_TRACE(s.nome);
    EXPECT_TRUE(fs::is_symlink(cartella.path() + "/" + s.file)) << "the link stays as it was";
    EXPECT_TRUE(detto(riquadri[i], s.riquadro)) << "no box says \"" << s.riquadro << "\"";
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

// The same writes with a file that is not a regular file in the place of each: a named pipe
// without a reader, a folder, a socket. None is opened in a way that waits (a write still waiting
// on the pipe after 20 s of real time is let go, and counted as waiting), none is written into or
// replaced, and each is said in its box.
class ScrittureFileSpeciali : public ::testing::TestWithParam<halvico_test::FileSpeciale> {};

TEST_P(ScrittureFileSpeciali, NoWriteAskedFromTheMenusWaitsOnOrReplacesAFileThatIsNotRegular) {
  const halvico_test::FileSpeciale tipo = GetParam();
  halvico_test::CartellaProgramma cartella;
  const std::vector<Scrittura> scritture = scritture_dei_menu();
  std::vector<std::string> posti;
  for (const Scrittura& s : scritture) posti.push_back(cartella.path() + "/" + s.file);
  halvico_test::GuardiaPipe guardia(tipo == halvico_test::FileSpeciale::pipe ? posti : std::vector<std::string>{},
                                    20);
  const auto riquadri = scrivi_dai_menu(
      cartella, scritture,
      [&](const std::string& posto) {
        if (!halvico_test::e_file_speciale(tipo, posto)) {
          ASSERT_TRUE(halvico_test::crea_file_speciale(tipo, posto)) << posto;
        }
      },
      &guardia);

  EXPECT_FALSE(guardia.intervenuta()) << "a write waited on a named pipe; " << guardia.byte_letti()
                                      << " bytes were written into it";
  for (size_t i = 0; i < scritture.size(); ++i) {
    const Scrittura& s = scritture[i];
    SCOPED_TRACE(s.nome);
    EXPECT_TRUE(halvico_test::e_file_speciale(tipo, posti[i])) << "it stays as it was";
    EXPECT_TRUE(detto(riquadri[i], s.riquadro)) << "no box says \"" << s.riquadro << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(FileSpeciali, ScrittureFileSpeciali,
                         ::testing::Values(halvico_test::FileSpeciale::pipe, halvico_test::FileSpeciale::cartella,
                                           halvico_test::FileSpeciale::socket),
                         [](const ::testing::TestParamInfo<halvico_test::FileSpeciale>& i) {
                           return halvico_test::nome_file_speciale(i.param);
                         });

}  // namespace
