// The running program in a real window under a window manager (openbox, started on the test's X
// display, in its own configuration as the distribution ships it): the manager places the main
// window and its frame where its policy says, and the run starts and goes on asking nothing; the
// user then drags the window by its title bar, and the program asks whether it stays there: No puts
// it back where the manager had placed it, Yes keeps it where the user took it, and nothing more is
// asked while it stays there.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/qt/native.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "xvfb/schermo_xvfb.h"

extern char** environ;

namespace {

using halvico_test::a_schermo;
using halvico_test::sotto_xvfb;

// A connection of the test's own to the X display, to read what the screen shows.
class DisplayX {
 public:
  DisplayX() : c_(xcb_connect(nullptr, nullptr)) {}
  ~DisplayX() { xcb_disconnect(c_); }
  DisplayX(const DisplayX&) = delete;
  DisplayX& operator=(const DisplayX&) = delete;
  bool connesso() const { return xcb_connection_has_error(c_) == 0; }
  xcb_window_t radice() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

  // A window manager runs on the display: the root names its check window.
  bool gestore_attivo() {
    const xcb_atom_t controllo = atomo("_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, radice(), controllo, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool c = r != nullptr && xcb_get_property_value_length(r) == 4;
    std::free(r);
    return c;
  }

  // Where the window's top left stands on the screen, and whether a window manager framed it (it
  // is no longer a child of the root).
  std::optional<QPoint> posizione(xcb_window_t finestra) {
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, finestra, radice(), 0, 0), nullptr);
    if (r == nullptr) return std::nullopt;
    const QPoint p(r->dst_x, r->dst_y);
    std::free(r);
    return p;
  }
  bool incorniciata(xcb_window_t finestra) { return genitore(finestra) != radice(); }
  // Where the window's frame (its ancestor among the root's children) starts on the screen.
  std::optional<QPoint> cornice(xcb_window_t finestra) {
    xcb_window_t sopra = finestra;
    for (xcb_window_t g = genitore(sopra); g != XCB_NONE && g != radice(); g = genitore(sopra))
      sopra = g;
    return posizione(sopra);
  }

 private:
  xcb_window_t genitore(xcb_window_t finestra) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, finestra), nullptr);
    const xcb_window_t g = r != nullptr ? r->parent : static_cast<xcb_window_t>(XCB_NONE);
    std::free(r);
    return g;
  }
  xcb_atom_t atomo(const char* nome) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::string(nome).size()), nome), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  }
  xcb_connection_t* c_;
};

// The real clock, for `ms` at the most, until `fatto` holds; the program reads its events only in
// its own frames.
bool entro(const std::function<bool()>& fatto, int ms) {
  QElapsedTimer t;
  t.start();
  while (!fatto() && t.elapsed() < ms) QThread::msleep(20);
  return fatto();
}

// The window manager on the test's display, from its start to the test's end; it is ended and
// awaited then, and the display is left with none.
class GestoreFinestre {
 public:
  explicit GestoreFinestre(DisplayX& x) : x_(x) {
    char nome[] = "openbox";
    char opzione[] = "--sm-disable";
    char* argomenti[] = {nome, opzione, nullptr};
    if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, argomenti, environ) != 0) pid_ = -1;
  }
  ~GestoreFinestre() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int stato = 0;
    waitpid(pid_, &stato, 0);
  }
  GestoreFinestre(const GestoreFinestre&) = delete;
  GestoreFinestre& operator=(const GestoreFinestre&) = delete;
  // Started and managing the display, within half a minute.
  bool pronto() { return pid_ > 0 && entro([this] { return x_.gestore_attivo(); }, 30000); }

 private:
  DisplayX& x_;
  pid_t pid_ = -1;
};

// A user's drag of the main window by its title bar (the middle of the frame above the window,
// as the screen shows them), by `dx`, `dy` pixels, with real pointer events of the display at a
// hand's pace (a fifth of a second a step).
void trascina_per_il_titolo(DisplayX& display, xcb_window_t finestra, int dx, int dy) {
  const std::optional<QPoint> cornice = display.cornice(finestra);
  const std::optional<QPoint> dentro = display.posizione(finestra);
  ASSERT_TRUE(cornice && dentro) << "the window is not on the screen";
  const int x = dentro->x() + platform::form1().width() / 2;
  const int y = (cornice->y() + dentro->y()) / 2;
  std::string comando = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                        " sleep 0.2 mousedown 1";
  for (int passo = 1; passo <= 4; ++passo) {
    comando += " sleep 0.2 mousemove " + std::to_string(x + dx * passo / 4) + " " +
               std::to_string(y + dy * passo / 4);
  }
  comando += " sleep 0.2 mouseup 1";
  ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
}

TEST(SottoXvfb, UnderAWindowManagerTheStartAsksNothingAndAUsersMoveAsks) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  DisplayX x;
  ASSERT_TRUE(x.connesso()) << "no display for the test";
  ASSERT_FALSE(x.gestore_attivo()) << "a window manager runs on the display already";
  GestoreFinestre gestore(x);
  ASSERT_TRUE(gestore.pronto()) << "openbox did not start managing the display";

  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "544");
  const auto finestra = [] {
    return static_cast<xcb_window_t>(platform::qt(platform::form1().widget())->internalWinId());
  };
  const ControlliForm1& f = controlli_form1();

  std::vector<std::string> riquadri;
  int domande = 0;
  enum class fase { avvio, corsa, primo_spostamento, rimessa, secondo_spostamento, tenuta, fine };
  fase fa = fase::avvio;
  std::string guasto;
  QElapsedTimer in_fase;
  QPoint collocata, spostata;
  const auto passa = [&](fase nuova) {
    fa = nuova;
    in_fase.start();
  };
  halvico_test::ProgrammaProva programma;
  // The moved-window question, answered No the first time and Yes the second; any other box is
  // noted.
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    riquadri.push_back(r.text);
    if (r.text != testo(14)) return platform::BoxAnswer{platform::kBoxYes, ""};
    return platform::BoxAnswer{++domande == 1 ? platform::kBoxNo : platform::kBoxYes, ""};
  });
  programma.guida(
      [&] {
        // The run's frames of 40 ms take at least 20 ms of the real clock, so that what the
        // window system does falls among them much as it does for a user.
        if (!in_fase.isValid()) in_fase.start();
        QThread::msleep(20);
        const std::optional<QPoint> ora = x.posizione(finestra());
        const auto fallisci = [&](const std::string& perche) {
          guasto = perche;
          return false;
        };
        switch (fa) {
          case fase::avvio:
            // The run in its window on the screen, framed and placed by the manager.
            if (!a_schermo(f.Picture2) || !x.incorniciata(finestra()) || !ora) {
              return in_fase.elapsed() < 60000 || fallisci("the window never showed framed");
            }
            collocata = *ora;
            passa(fase::corsa);
            return true;
          case fase::corsa:
            // Three seconds of the run asking nothing, the window where the manager put it.
            if (!riquadri.empty()) return fallisci("a box at the start: " + riquadri[0]);
            if (ora != collocata) return fallisci("the window moved by itself");
            if (in_fase.elapsed() < 3000) return true;
            trascina_per_il_titolo(x, finestra(), 90, 70);
            passa(fase::primo_spostamento);
            return true;
          case fase::primo_spostamento:
            // Asked, answered No: the window back where the manager had placed it.
            if (domande == 0)
              return in_fase.elapsed() < 20000 || fallisci("the move asked nothing");
            if (ora != collocata) {
              return in_fase.elapsed() < 20000 || fallisci("No left the window where it was taken");
            }
            passa(fase::rimessa);
            return true;
          case fase::rimessa:
            // Put back, it asks nothing more.
            if (domande != 1) return fallisci("asked again with the window put back");
            if (in_fase.elapsed() < 2000) return true;
            trascina_per_il_titolo(x, finestra(), -60, 50);
            passa(fase::secondo_spostamento);
            return true;
          case fase::secondo_spostamento:
            // Asked again, answered Yes: the window stays where the user took it.
            if (domande < 2)
              return in_fase.elapsed() < 20000 || fallisci("the second move asked nothing");
            if (!ora || *ora == collocata) return fallisci("Yes put the window back");
            spostata = *ora;
            passa(fase::tenuta);
            return true;
          case fase::tenuta:
            // Three seconds later it is still there, and nothing more was asked.
            if (domande != 2)
              return fallisci("asked again with the window kept where it was taken");
            if (ora != spostata) return fallisci("the window kept did not stay");
            if (in_fase.elapsed() < 3000) return true;
            passa(fase::fine);
            return false;
          case fase::fine:
            return false;
        }
        return false;
      },
      4, 40, "444R");
  EXPECT_EQ(guasto, "");
  EXPECT_EQ(fa, fase::fine);
  EXPECT_EQ(domande, 2);
  for (const std::string& r : riquadri) EXPECT_EQ(r, testo(14)) << "a box other than the question";
  std::printf("[ manager  ] placed at %d,%d, taken to %d,%d\n", collocata.x(), collocata.y(),
              spostata.x(), spostata.y());
}

}  // namespace
