// The program from its Load handler with a user at the keyboard and the menus: opening a menu
// pauses the run and it stays paused after the menu closes; keys reach the active vehicle with
// their codes and shift bits, a held key repeating its press and releasing once; the pause key and
// Escape act on the run, and a key held as the run pauses is let go then.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/cartella_programma.h"
#include "support/mezzo_prova.h"

namespace {

using halvico_test::CartellaProgramma;

std::vector<halvico_test::EventoRicevuto>* g_eventi = nullptr;

void stampa_eventi(const char* quando) {
  static const char* const nomi[] = {"KeyDown", "KeyUp", "MouseDown", "MouseUp"};
  std::fprintf(stderr, "%s:", quando);
  for (const halvico_test::EventoRicevuto& e : *g_eventi)
    std::fprintf(stderr, " %s/%s/%d/%d", e.mezzo.c_str(), nomi[static_cast<int>(e.evento)],
                 e.codice, e.maiuscole);
  std::fprintf(stderr, "\n");
}

TEST(InputCorsaTest, MenusPauseAndKeysReachTheVehicleInARealRun) {
  CartellaProgramma cartella;
  g_eventi = &halvico_test::installa_mezzi_di_prova();
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  // The controls outlive the tests: the overlay windows start hidden, as at the program's start,
  // or Escape would only close them.
  {
    ControlliForm1& f = controlli_form1();
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&f.Text1, &f.RichTextBox1, &f.Picture12,
                                                   &f.Picture11, &f.Frame1, &f.Frame5})
      c->set_visible(false);
  }
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        platform::add_end_hook([] {
          stampa_eventi("FINE");
          // The last box: the question that ended the program.
          if (!platform::shown_boxes().empty())
            std::fprintf(stderr, "BOX[%s]\n", platform::shown_boxes().back().text.c_str());
        });
        platform::set_box_responder([](const platform::BoxRecord&) {
          return platform::BoxAnswer{platform::kBoxYes, ""};
        });
        platform::Timer utente("utente");
        int fase = 0;
        int attese_dopo_esc = 0;
        utente.set_interval(20);
        utente.on_timer = [&] {
          StatoCorsa& s = stato_corsa;
          platform::Form& form = platform::form1();
          ControlliForm1& f = controlli_form1();
          if (s.tipo_mezzo != "444R") return;
          switch (fase) {
            case 0:  // the run is on: the user opens the File menu
              if (s.pausa != 0) return;
              f.file_.click();
              std::fprintf(stderr, "MENU pausa=%d continua=%d\n", s.pausa, f.continua_.visible());
              break;
            case 1:  // the menu was closed without a choice: still paused; keys stay away
              form.send_key('A', 1, true);
              form.send_key('A', 1, false);
              std::fprintf(stderr, "CHIUSO pausa=%d eventi=%zu\n", s.pausa,
                           g_eventi->size());
              f.continua_.click();
              break;
            case 2:  // running: Shift+A held down, repeating twice, then let go
              form.send_key('A', 1, true);
              form.send_key('A', 1, true, true);
              form.send_key('A', 1, true, true);
              form.send_key('A', 1, false, true);  // a repeat's release is not a release
              form.send_key('A', 1, false);
              stampa_eventi("TASTI");
              g_eventi->clear();
              form.send_key(112, 0, true);  // F1: the pause key of the key map
              form.send_key(112, 0, false);
              std::fprintf(stderr, "F1 pausa=%d\n", s.pausa);
              break;
            case 3:  // Escape asks whether to quit; Yes ends the program
              form.send_key(27, 0, true);
              break;
            default:
              // No question within 5 s: a failure, not a run that never ends.
              if (++attese_dopo_esc == 250) {
                ADD_FAILURE() << "Escape did not ask whether to quit";
                s.fine_ciclo_guida = 1;
                s.tipo_mezzo.clear();
              }
              return;
          }
          ++fase;
        };
        utente.set_enabled(true);
        Form_Load();
      },
      0,
      "MENU pausa=-1 continua=1\n"
      // The load ends any lever drag with a release of no button at (0, 0).
      "CHIUSO pausa=-1 eventi=1\n"
      "TASTI: 444R/MouseUp/0/0 444R/KeyDown/65/1 444R/KeyDown/65/1 444R/KeyDown/65/1 444R/KeyUp/65/1\n"
      "F1 pausa=-1\n"
      // The pause key, held as the pause begins, counts as let go then: its own release, made
      // while paused, is not given again.
      "FINE: 444R/KeyDown/112/0 444R/KeyUp/112/0\n"
      "BOX\\[Uscire dal programma\\?\\]\n");
}

}  // namespace
