// The program from its Load handler with the scenario loader: the demo line loads at start-up and
// names the window; a damaged scenario file ends the program with the load error.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"

namespace {

using halvico_test::CartellaProgramma;

// Replaces the screen query with fixed values, so Form_Load sees the same screen whatever display
// the test machine has. It must be called before Form_Load.
void schermo_largo() {
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
}

// Prints every box at the end of the program, for the tests to match.
void stampa_scatole_alla_fine() {
  // The hook is registered before Form_Load because the program ends inside that call; code placed
  // after it would not print the boxes.
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes())
      std::fprintf(stderr, "BOX[%s]\n", platform::ansi_to_utf8(r.text).c_str());
  });
}

// Converts the text to UTF-8 just as the end hook converts the boxes, so the two can be matched.
// The copy is taken before the table is emptied again.
std::string testo_tabella(int n) {
  leggi_testi(halvico_test::testi_dat_di_programma());
  std::string t = platform::ansi_to_utf8(testo(n));
  svuota_testi();
  return t;
}

TEST(AvvioCaricamento, TheDemoLineLoadsAtStartUpAndNamesTheWindow) {
  CartellaProgramma cartella;
  schermo_largo();
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        platform::set_box_responder(
            [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxYes, ""}; });
        platform::Timer utente("utente");
        utente.set_interval(20);
        utente.on_timer = [&] {
          // The timer keeps firing while the program starts; ticks before the scenario has set the
          // vehicle type are ignored.
          if (stato_corsa.tipo_mezzo != "444R") return;
          std::fprintf(stderr, "TITOLO[%s] caricato=%d stazioni=%s,%s inizio=%.0f\n",
                       platform::form1().caption().c_str(), stato_corsa.scenario_caricato,
                       stato_linea.scenario.stazioni[1].nome.c_str(),
                       stato_linea.scenario.stazioni[4].nome.c_str(), stato_linea.orologio_inizio);
          // Flushed before fine_Click, which ends the program.
          std::fflush(stderr);
          fine_Click();
        };
        utente.set_enabled(true);
        Form_Load();
      },
      0,
      "TITOLO\\[     Scenario     Prato_Vaiano_544\\] caricato=1 stazioni=Prato Centrale,Vaiano "
      "inizio=27720");  // 07:42:00
}

TEST(AvvioCaricamento, ATruncatedScenarioFileEndsTheProgramWithTheLoadError) {
  // The [^]]* keeps the match of 1012 inside one box. Text 150 is matched literally, so its regex
  // metacharacters get a backslash: "." becomes "\.".
  const std::string atteso = "BOX\\[[^]]*1012\r?\n" + std::regex_replace(testo_tabella(150),
                                                                        std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                                                        R"(\$&)");
  CartellaProgramma cartella;
  const std::string intero = cartella.read("scenari/Prato_Vaiano_544.si3");
  ASSERT_GT(intero.size(), 100u);
  // A third of the file still exists and has content, at least 33 bytes after the size check
  // above, so the load fails on reading and not on a missing file.
  cartella.write("scenari/Prato_Vaiano_544.si3", intero.substr(0, intero.size() / 3));
  schermo_largo();
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_scatole_alla_fine();
        platform::set_box_responder(
            [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxOk, ""}; });
        Form_Load();
      },
      1, atteso);
}

TEST(AvvioCaricamento, AMissingSectionFileEndsTheProgramWith1015) {
  CartellaProgramma cartella;
  // This file holds the sections. The track points, in the file ending in _linea.da3, stay in
  // place, so the load gets past error 1014 and stops at 1015.
  cartella.remove("scenari/Prato_Vaiano_544.da3");
  schermo_largo();
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        stampa_scatole_alla_fine();
        platform::set_box_responder(
            [](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxOk, ""}; });
        Form_Load();
      },
      1, "BOX\\[[^]]*1015\r?\n");
}

}  // namespace
