// Every box that names a file names it as the machine does: its host path, '/' between its
// folders, never a path of the program's own form under the program folder, with '\' between its
// folders (".../program\scenari\sim40.dat"). A representative set from the running program: a save
// that fails, a damaged saved run opened, a print that fails, a document that does not open, a
// speed-recorder chart whose file is gone, the start-up's load error and the fatal box of a cab's
// picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "platform/keys.h"
#include "platform/printing.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "support/program_end.h"

namespace {

namespace fs = std::filesystem;

using halvico_test::premi;
using halvico_test::scegli;

// The boxes `testi` shown for the file `file` (a host path): one names it, and none holds a '\'.
void nominano_come_la_macchina(const std::vector<std::string>& testi, const std::string& file) {
  bool nominato = false;
  for (const std::string& t : testi) {
    nominato |= t.find(file) != std::string::npos;
    EXPECT_EQ(t.find('\\'), std::string::npos) << t;
  }
  std::string mostrati;
  for (const std::string& t : testi) mostrati += "\n  " + t;
  EXPECT_TRUE(nominato) << "no box names " << file << "; shown:" << mostrati;
}

struct Caso {
  const char* nome;
  const char* file;  // below the program folder: the file the box names
  // What the user does, and what happens to the program's files meanwhile.
  std::function<void(const halvico_test::CartellaProgramma&)> fai;
};

TEST(PercorsiRiquadri, TheBoxesOfARunNameFilesAsTheMachineDoes) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  platform::set_box_responder([](const platform::BoxRecord& r) {
    return platform::BoxAnswer{r.text == testo(558) ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  const Caso casi[] = {
      {"save that fails", "scenari/sim42.dat",
       [](const halvico_test::CartellaProgramma& c) {
         fs::create_directory(c.path() + "/scenari/sim42.dat");
         scegli(controlli_form1().salva[2]);
       }},
      {"damaged saved run", "scenari/sim40.dat",
       [](const halvico_test::CartellaProgramma& c) {
         scegli(controlli_form1().salva[0]);
         c.write("scenari/sim40.dat", "danneggiato");
         scegli(controlli_form1().apri[0]);
       }},
      {"print that fails", "stampa.pdf",
       [](const halvico_test::CartellaProgramma& c) {
         ControlliForm1& f = controlli_form1();
         fs::create_directory(c.path() + "/stampa.pdf");
         platform::set_print_to_file(c.path() + "/stampa.pdf");
         scegli(f.d_[0]);
         scegli(f.stampa_);
         premi(f.Command6);
         platform::set_print_to_file("");
       }},
      {"document that does not open", "scenari/Prato_Vaiano_lineaFascicolo della linea",
       [](const halvico_test::CartellaProgramma& c) {
         c.remove("scenari/Prato_Vaiano_lineaFascicolo della linea.txt");
         scegli(controlli_form1().dl_[0]);
       }},
      {"chart whose file is gone", "scenari/zona.tmp",
       [](const halvico_test::CartellaProgramma& c) {
         scegli(controlli_form1().zona_inserisci);
         c.remove("scenari/zona.tmp");
         scegli(controlli_form1().zona_estrai);
       }},
  };
  constexpr size_t numero_casi = std::size(casi);
  std::vector<std::string> riquadri[numero_casi];
  size_t prossimo = 0;
  programma.guida([&] {
    if (prossimo == numero_casi) return false;
    platform::clear_shown_boxes();
    casi[prossimo].fai(cartella);
    for (const platform::BoxRecord& r : platform::shown_boxes()) riquadri[prossimo].push_back(r.text);
    ++prossimo;
    return true;
  });

  ASSERT_EQ(prossimo, numero_casi) << "the drive ended before every case";
  for (size_t i = 0; i < numero_casi; ++i) {
    SCOPED_TRACE(casi[i].nome);
    nominano_come_la_macchina(riquadri[i], cartella.path() + "/" + casi[i].file);
  }
}

// The start-up cannot load the scenario to start with: its scenario file is gone. The box of the
// load error names the file, and its text the start-up file to check, as the machine names them.
TEST(PercorsiRiquadri, TheStartUpsLoadErrorNamesItsFileAsTheMachineDoes) {
  halvico_test::CartellaProgramma cartella;
  cartella.remove("scenari/Prato_Vaiano_544.si3");
  {
    halvico_test::ProgrammaProva programma;
    halvico_test::UtenteProva limite(40, [] {}, 1500);
    EXPECT_PROGRAM_ENDS(programma.esegui(), 1);
  }
  std::vector<std::string> testi;
  for (const platform::BoxRecord& r : platform::shown_boxes()) testi.push_back(r.text);
  nominano_come_la_macchina(testi, cartella.path() + "/scenari/Prato_Vaiano_544.si3");
  bool detto = false;
  for (const std::string& t : testi) detto |= t.find("scenari/percorso_iniziale.inf") != std::string::npos;
  EXPECT_TRUE(detto) << "no box names the start-up file to check";
}

// A picture of the E.646's other-controls panel larger than the panel: the panel's key (Insert)
// ends the program, and its box names the panel and the picture as the machine does.
TEST(PercorsiRiquadri, TheFatalBoxOfAPanelPictureNamesItsFilesAsTheMachineDoes) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  cartella.copia_dal_programma("646/bmp");
  ASSERT_TRUE(
      platform::Surface(320, 300).save_bitmap(cartella.path() + "/646/bmp/646_batterie_on.bmp"));
  platform::clear_shown_boxes();
  int pressioni = 0;
  {
    halvico_test::ProgrammaProva programma;
    EXPECT_PROGRAM_ENDS(programma.guida(
                            [&] {
                              halvico_test::tasto(platform::VK_INSERT, 0, pressioni++ % 2 == 0);
                              return pressioni < 40;
                            },
                            4, 40, "646"),
                        1);
  }
  EXPECT_EQ(pressioni, 1) << "the first press of the panel's key";
  std::vector<std::string> testi;
  for (const platform::BoxRecord& r : platform::shown_boxes()) testi.push_back(r.text);
  nominano_come_la_macchina(testi, cartella.path() + "/646/bmp/646_altri_comandi.bmp");
  nominano_come_la_macchina(testi, cartella.path() + "/646/bmp/646_batterie_on.bmp");
}

}  // namespace
