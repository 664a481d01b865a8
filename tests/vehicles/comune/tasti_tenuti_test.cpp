// The controls a held key moves, in each family's running program, with the machine stalling about
// the key as a busy machine does: the key goes down and up in the main window as a user's key does,
// each event with the time it happened, while a frame lasts 0.3 s (or 2 s) around it. A key pressed
// during a stalled frame is read only once the program runs again, with a release that came in the
// meantime. What counts is each control as the cab draws it once the key is let go: it moved as far
// as the key was held, by the keys' own times, never by where the frames fell or where in a frame
// the stall fell (before, while or after the window's events are handed out, or between the keys'
// reading and the next step), and however long the program stood still no more than half a second
// of a key held through it counts, whether the key went down before the stall or in it, the window
// system stamping the keys with its own clock.
//
// And the main window stopping taking the keys with one held (another window raised, a menu opened,
// a box, the pause), the key let go where the program does not see it: the control stops where the
// key had taken it then, and stays there, also when the X display's repeat of the held key, made
// before the keys left, reaches the window after. On an X display with no window manager (a real
// window under Xvfb), the same with real keys when the keys go elsewhere with no word of the
// toolkit (the pointer leaving the window while the keyboard's focus follows it, another program
// taking the focus), before and after the display's first repeat of the key; and F1 pressed under
// a menu opened by a click resumes the run with the menu closed, the keys at the cab.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/qt/native.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/guida_taf.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"
#include "xvfb/schermo_xvfb.h"

#include <xcb/xcb.h>

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

// Where the program stands still in the time from a reading of the keys to the next, a reading
// being where a frame ends: the window's events handed out, then the timers' pass that takes the
// tick the keys are read up to, then the next frame's step and drawing.
enum class fermo {
  // After the step that follows the reading until the next reading hands out the window's events
  // (the step takes its time first: a stop in it, or in the drawing after it, is alike).
  fotogramma,
  // While the next reading hands out the window's events: the toolkit, running again, hands out
  // those of the stop with those before it.
  tra_eventi,
  // Once the next reading has handed out the window's events, before its timers' pass: the keys
  // of the stop are handed out at the reading after.
  dopo_eventi,
  // From the reading's timers' pass to the next frame's step: the keys of the stop are read after
  // that step.
  dopo_lettura,
};

// A hold as the machine gives it, in ms from the frame the hold starts from (a frame's end, when
// the program reads keys): the key goes down and up at these times, and the time from the keys'
// reading at `stallo` to the next reading is `durata` instead of 40 ms (none with `stallo` < 0),
// the program standing still in it where `dove` says. Every key is read at the first reading after
// it happened, but for one that happens while a reading hands out the window's events: read there.
// The keys are the program's own scripted ones at their times, or, `finestra`, keys from the window
// system, stamped with its clock (the tick count plus `*finestra`), which a key of that clock has
// shown the program before the hold, but for the run's first such key. A stop about the window's
// events (`tra_eventi`, `dopo_eventi`) comes with keys of the window system.
struct tenuta {
  const char* nome;
  uint32_t pressione, rilascio;
  int stallo;
  uint32_t durata;
  fermo dove = fermo::fotogramma;
  std::optional<uint32_t> finestra = std::nullopt;
};

const tenuta tenute[] = {
    {"frames alike, held 0.36 s", 40, 400, -1, 0},
    // The key goes down 50 ms into a frame that lasts 0.3 s: read at its end.
    {"down 0.05 s into a 0.3 s stall, held 0.36 s", 90, 450, 40, 300},
    // B held 0.35 s with the program stopped from 0.2 to 0.5 s after the press.
    {"held 0.35 s, the program stopped from 0.2 to 0.5 s", 40, 390, 240, 300},
    // The same, the program stopping once it has read the keys and before its step: the key's
    // release is read only after that step.
    {"held 0.35 s, stopped from 0.2 to 0.5 s before the step", 40, 390, 240, 340,
     fermo::dopo_lettura},
    {"held 0.35 s, stopped 0.2 to 0.5 s before the step, window", 40, 390, 240, 340,
     fermo::dopo_lettura, 0},
    // The same, the program stopping while it hands out the window's events, or once it has, the
    // release read with the events before the stop's or after the step that follows it.
    {"held 0.35 s, stopped 0.2 to 0.5 s in the window's events", 40, 390, 240, 340,
     fermo::tra_eventi, 0},
    {"held 0.35 s, stopped 0.2 to 0.5 s after the window's events", 40, 390, 240, 340,
     fermo::dopo_eventi, 0},
    // Pressed in a stop after the window's events, let go as the program runs again: the press
    // and the release read together.
    {"down in a 0.3 s stop after the window's events, up as it ends", 90, 410, 80, 340,
     fermo::dopo_eventi, 0},
    // A stall from 0.08 s after the press, let go as it ends: the press and the release read
    // together.
    {"a stall from 0.08 s after the press, let go as it ends", 100, 470, 80, 400},
    // Pressed and let go 0.2 s later inside a 0.3 s stall: read together, then a tenth of a second
    // of the step with no key held (the TAF's speed lever passes its plus detent, then springs
    // back).
    {"pressed and let go 0.2 s later inside a 0.3 s stall", 120, 320, 80, 300},
    // Held through a frame of 2 s, cut to half a second: half a second of it counts.
    {"held 1.04 s through a 2 s frame", 40, 1080, 80, 2000},
    // Pressed and let go while the program stood still 10 s, 2 s held, read as it runs again: half
    // a second counts, as much as of a key held through the stall.
    {"held 2 s inside a 10 s stall", 3080, 5080, 80, 10000, fermo::fotogramma, 0},
    {"held 2 s inside a 10 s stop in the window's events", 3080, 5080, 80, 10000,
     fermo::tra_eventi, 0},
    {"held 2 s inside a 10 s stop after the window's events", 3080, 5080, 80, 10000,
     fermo::dopo_eventi, 0},
    // Pressed 6 s before the program ran again after 10 s, let go 0.52 s after: half a second and
    // the time after.
    {"down 6 s before the end of a 10 s stall, up 0.52 s after", 4080, 10600, 80, 10000,
     fermo::fotogramma, 0},
    {"held 2 s inside a 30 s stall, another clock", 20080, 22080, 80, 30000, fermo::fotogramma,
     123456789},
};

// The key no command takes (F11): shows the program the window system's clock.
constexpr int tasto_libero = platform::VK_F1 + 10;

// The toolkit's event of a key (virtual-key code and shift bits) going down or up.
QKeyEvent* evento_tasto(int vk, int maiuscole, bool premuto) {
  bool tastierino = false;
  const int k = platform::qt_key_from_virtual_key(vk, &tastierino);
  return new QKeyEvent(premuto ? QEvent::KeyPress : QEvent::KeyRelease, k,
                       Qt::KeyboardModifiers(platform::qt_modifiers_from_shift_bits(maiuscole)));
}

// A key from the window system, stamped with its clock `ora` (ms), for the main window: queued, it
// is read at the program's next reading of its events.
void tasto_finestra(int vk, int maiuscole, bool premuto, uint32_t ora) {
  QKeyEvent* e = evento_tasto(vk, maiuscole, premuto);
  e->setTimestamp(ora);
  QCoreApplication::postEvent(qt(platform::form1().widget())->windowHandle(), e);
}

// The time a hold counts: from each reading of the keys to the next, the part of that time the key
// was down, at most half a second (the step a frame is cut to).
double tenuta_contata(const tenuta& t) {
  double contata = 0;
  for (uint32_t inizio = 0; inizio < t.rilascio;) {
    const uint32_t durata = static_cast<int>(inizio) == t.stallo ? t.durata : fotogramma_ms;
    const uint32_t fine = inizio + durata;
    const double giu = std::max(inizio, t.pressione), su = std::min(fine, t.rilascio);
    if (su > giu) contata += std::min((su - giu) / 1000.0, std::min(durata / 1000.0, 0.5));
    inizio = fine;
  }
  return contata;
}

// A control a key moves while held: its key, what the cab shows of it, what it shows after a hold
// of a time (s) from where it rests, the key held to take it back until it is back, and when it
// rests again.
struct controllo_tenuto {
  const char* nome;
  int tasto, maiuscole;
  std::function<double()> mostrato;
  std::function<double(double inizio, double secondi)> atteso;
  int indietro, maiuscole_indietro;
  std::function<bool()> tornato, a_riposo;
  // Done once the control rests, before each hold (the reverser forward, say).
  std::function<void()> prepara = {};
  // What follows the control no further than the control goes, shown (the brake pipe, no lower
  // than the automatic handle asks); none: nothing.
  std::function<double()> seguito = {};
};

// A family's drive: its scenario and readying, and its controls.
struct famiglia_tenute {
  const char* nome;
  const char* treno;
  const char* tipo;
  std::vector<std::string> cartelle;
  std::function<std::vector<passo_guida>()> preparazione;
  std::function<std::vector<controllo_tenuto>()> controlli;
};

std::function<double(double, double)> lineare(double al_secondo) {
  return [al_secondo](double inizio, double secondi) { return inizio + al_secondo * secondi; };
}

// A lever up from zero under Freccia su at `al_secondo` of its travel a second, back to zero under
// Freccia giù, where it rests.
controllo_tenuto leva_da_zero(const char* nome, const double& disegnata, double al_secondo) {
  return {nome,
          platform::VK_UP,
          0,
          [&disegnata] { return disegnata; },
          lineare(al_secondo),
          platform::VK_DOWN,
          0,
          [&disegnata] { return disegnata == 0; },
          [&disegnata] { return disegnata == 0; }};
}

// The automatic brake handle under B (0.8 bar/s), back to running position under V; the
// independent brake under Z (0.8 of its travel a second), back to released under X.
std::vector<controllo_tenuto> maniglie() {
  return {
      // Let go past running position, the handle returns to it.
      {"automatic brake handle, B", 'B', 0,
       [] { return stato_mezzo.leva_freno_continuo_disegnata; }, lineare(-0.8), 'V', 0,
       [] { return stato_mezzo.leva_freno_continuo_disegnata >= 5.0; },
       [] {
         return stato_mezzo.leva_freno_continuo_disegnata == 5.1 &&
                stato_mezzo.pressione_condotta_disegnata >= 4.99;
       },
       {},
       [] { return stato_mezzo.pressione_condotta_disegnata; }},
      {"independent brake, Z", 'Z', 0, [] { return stato_mezzo.leva_freno_moderabile_disegnata; },
       lineare(0.8), 'X', 0, [] { return stato_mezzo.leva_freno_moderabile_disegnata == 0; },
       [] { return stato_mezzo.leva_freno_moderabile_disegnata == 0; }},
  };
}

const famiglia_tenute famiglie[] = {
    {"E444R",
     "544",
     "444R",
     {},
     [] { return halvico_test::passi_preparazione_e444r(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       c.push_back(leva_da_zero("starting-regulation lever, Freccia su",
                                stato_mezzo.leva_regolazione_avviamento_disegnata, 0.64));
       return c;
     }},
    {"E646",
     "2315",
     "646",
     {"646/suoni", "646/bmp"},
     [] { return halvico_test::passi_preparazione_e646(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       // Up while held at 0.2 of its travel a second (63 rest positions), on into the next notch
       // once let go.
       c.push_back({"controller, Freccia su", platform::VK_UP, 0,
                    [] { return std::round(stato_e646.e646_posizione_roncola_disegnata * 63); },
                    [](double inizio, double secondi) {
                      return inizio + std::floor(0.2 * secondi * 63) + 1;
                    },
                    platform::VK_DOWN, 0,
                    [] { return stato_e646.e646_posizione_roncola_disegnata == 0; },
                    [] { return stato_e646.e646_posizione_roncola_disegnata == 0; },
                    [] {
                      if (stato_mezzo.invertitore != 1) {
                        halvico_test::tasto('A', 0, true);
                        halvico_test::tasto('A', 0, false);
                      }
                    }});
       return c;
     }},
    {"TAF",
     "546",
     "TAF",
     {"TAF/suoni"},
     [] { return halvico_test::passi_preparazione_taf(); },
     [] {
       std::vector<controllo_tenuto> c = maniglie();
       c.push_back(leva_da_zero("manual torque lever, Freccia su",
                                stato_taf.leva_coppia_manuale_disegnata, 0.32));
       // The speed lever from rest (0.712) at 1.2 of its travel a second: past 0.9, the plus
       // detent, the set speed shown goes up 5 km/h; let go, the lever springs back. Set back to 0
       // by the lever pulled down to its zero detent.
       c.push_back({"speed lever, Freccia destra", platform::VK_RIGHT, 0,
                    [] { return stato_taf.velocita_impostata_disegnata; },
                    [](double inizio, double secondi) {
                      return inizio + (0.712 + 1.2 * secondi > 0.9 ? 5 : 0);
                    },
                    platform::VK_LEFT, 0,
                    [] { return stato_taf.velocita_impostata_disegnata == 0; },
                    [] {
                      return stato_taf.velocita_impostata_disegnata == 0 &&
                             stato_taf.leva_velocita_disegnata == 0.712;
                    }});
       return c;
     }},
};

void PrintTo(const famiglia_tenute& f, std::ostream* os) { *os << f.nome; }

class TastiTenuti : public ::testing::TestWithParam<famiglia_tenute> {};

// The program's folder for a family's drive: the demo line with its train, and the folders it needs.
void prepara(halvico_test::CartellaProgramma& cartella, const famiglia_tenute& f) {
  cartella.usa_linea("Prato_Vaiano", f.treno);
  for (const std::string& c : f.cartelle) cartella.copia_dal_programma(c);
}

// The control taken back: its return key, down since the hold was read, held until the control is
// back (500 frames at the most), then let go. True once it is let go.
bool riportato(const controllo_tenuto& c, int& attesa) {
  if (!c.tornato() && ++attesa < 500) return false;
  halvico_test::tasto(c.indietro, c.maiuscole_indietro, false);
  attesa = 0;
  return true;
}

TEST_P(TastiTenuti, AHeldKeyMovesItsControlForTheTimeItWasHeldWhateverTheFrames) {
  const famiglia_tenute& f = GetParam();
  halvico_test::CartellaProgramma cartella;
  prepara(cartella, f);
  halvico_test::ProgrammaProva programma;
  halvico_test::SequenzaPassi preparazione(f.preparazione());
  std::vector<controllo_tenuto> controlli;
  enum class fase { pronto, tenuta, assesto, ritorno } fa = fase::pronto;
  size_t k = 0;  // the case: control k / number of holds, hold k % number of holds
  int fotogrammi = 0, attesa = 0;
  uint32_t base = 0;
  bool premuto = false, rilascio_dato = false;
  bool finestra_vista = false;  // a key of the window system given in the run
  double inizio = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        const uint32_t ora = programma.tick.ms;  // the end of the frame just gone
        programma.tick.fotogramma_ms = fotogramma_ms;
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (controlli.empty()) controlli = f.controlli();
        const size_t n = std::size(tenute);
        if (k >= controlli.size() * n || fotogrammi > 40000) return false;
        const controllo_tenuto& c = controlli[k / n];
        const tenuta& t = tenute[k % n];
        switch (fa) {
          case fase::pronto:
            // The control at rest for a second: the hold starts from this frame's end.
            if (c.prepara) c.prepara();
            if (!c.a_riposo()) attesa = 0;
            // A key of the hold's window system at rest, as the program reads it, shows the
            // program that system's clock (but for the run's first key of a window system).
            if (++attesa == 1 && t.finestra && finestra_vista) {
              tasto_finestra(tasto_libero, 0, true, ora + fotogramma_ms + *t.finestra);
              tasto_finestra(tasto_libero, 0, false, ora + fotogramma_ms + *t.finestra);
            }
            if (attesa < 25) return true;
            inizio = c.mostrato();
            base = ora;
            premuto = rilascio_dato = false;
            finestra_vista = finestra_vista || t.finestra;
            fa = fase::tenuta;
            [[fallthrough]];
          case fase::tenuta: {
            // The keys that happened by now, read at this frame's end with their own times (the
            // window system's given to it by now, for the program to read them at the next
            // reading). A stall from this reading is made here; a stop while the next reading
            // hands out the window's events, or once it has, is queued with them, after the keys
            // that came before it.
            const uint32_t da = ora - base;
            const bool eventi = t.dove == fermo::tra_eventi || t.dove == fermo::dopo_eventi;
            const bool stallo = t.stallo >= 0 && da == static_cast<uint32_t>(t.stallo) && !eventi;
            const bool ferma = eventi && t.stallo >= 0 &&
                               da + fotogramma_ms == static_cast<uint32_t>(t.stallo);
            // The window's keys the next reading hands out: those up to it, and, stopping while
            // it hands them out, those up to where it runs again.
            const uint32_t prossima =
                ferma && t.dove == fermo::tra_eventi ? t.stallo + t.durata - fotogramma_ms
                : da + (stallo ? t.durata : fotogramma_ms);
            bool fermato = !ferma;
            // The stop, handed out before the window's keys after it.
            const auto fermo_prima_di = [&](uint32_t quando) {
              if (fermato || quando <= static_cast<uint32_t>(t.stallo)) return;
              fermato = true;
              QMetaObject::invokeMethod(
                  QCoreApplication::instance(),
                  [&programma, d = t.durata] { programma.tick.ms += d - fotogramma_ms; },
                  Qt::QueuedConnection);
            };
            const auto dai = [&](uint32_t quando, bool premendo) {
              if (t.finestra) {
                if (quando > prossima) return false;
                fermo_prima_di(quando);
                tasto_finestra(c.tasto, c.maiuscole, premendo, base + quando + *t.finestra);
              } else {
                if (quando > da) return false;
                halvico_test::tasto(c.tasto, c.maiuscole, premendo, base + quando);
              }
              return true;
            };
            if (!premuto) premuto = dai(t.pressione, true);
            if (premuto && !rilascio_dato) rilascio_dato = dai(t.rilascio, false);
            fermo_prima_di(UINT32_MAX);
            if (stallo && t.dove == fermo::dopo_lettura)
              programma.tick.ms += t.durata - fotogramma_ms;
            else if (stallo)
              programma.tick.fotogramma_ms = t.durata;
            if (rilascio_dato && t.rilascio <= da) {
              fa = fase::assesto;
              attesa = 0;
            }
            return true;
          }
          case fase::assesto: {
            // 1.2 s later, an aligning frame drawn: the control as the cab shows it.
            if (++attesa < 30) return true;
            const double contata = tenuta_contata(t);
            EXPECT_NEAR(c.mostrato(), c.atteso(inizio, contata), 1e-9)
                << c.nome << ", " << t.nome << ": shown from " << inizio << " after " << contata
                << " s";
            std::printf("[ held     ] %-40s %-55s %.3f -> %.3f\n", c.nome, t.nome, inizio,
                        c.mostrato());
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, true);
            fa = fase::ritorno;
            attesa = 0;
            return true;
          }
          case fase::ritorno:
            if (!riportato(c, attesa)) return true;
            fa = fase::pronto;
            ++k;
            return true;
        }
        return true;
      },
      4, fotogramma_ms, f.tipo);
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_EQ(k, controlli.size() * std::size(tenute)) << "cases done";
}

// The main window stops taking the keys, at a frame's end, while a control's key is held, and the
// key is let go where the program does not see it. `perdi` does it, for the control's key, and
// gives into `persi` the tick count up to which the key counts: when the window stopped taking the
// keys, or, when that paused the run, the run's last step before, where the run's time stops (left
// empty until then: the box the program asks at its next checks, after its step); `torna`, a
// second later, the user back at the main window.
struct perdita_tasti {
  const char* nome;
  std::function<void(const controllo_tenuto& c, std::optional<uint32_t>& persi)> perdi;
  std::function<void()> torna = {};
};

// The control's key let go in a window other than the main one.
void rilascia_in(QObject* dove, const controllo_tenuto& c) {
  const std::unique_ptr<QKeyEvent> e(evento_tasto(c.tasto, c.maiuscole, false));
  QCoreApplication::sendEvent(dove, e.get());
}

// An event of the X display as the toolkit reads it off the display, before it hands the window
// what it says (a key, as a key event of its own a moment later).
void letto_dal_display(const void* evento) {
  qintptr risultato = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent(
      QByteArrayLiteral("xcb_generic_event_t"), const_cast<void*>(evento), &risultato);
}

// The X display's repeat of a held key in the main window, stamped `ora` on the display's clock,
// then the pointer leaving the window while the keyboard's focus follows it: the toolkit reads the
// two off the display in that order, and hands the repeat (its release and press, each marked a
// repeat) to the window only after it has read the pointer leaving.
void ripetuto_poi_uscito(const controllo_tenuto& c, uint32_t ora) {
  const auto finestra = static_cast<xcb_window_t>(qt(platform::form1().widget())->internalWinId());
  xcb_key_press_event_t ripetizione{};
  ripetizione.response_type = XCB_KEY_PRESS;
  ripetizione.time = ora;
  ripetizione.event = finestra;
  letto_dal_display(&ripetizione);
  bool tastierino = false;
  const int k = platform::qt_key_from_virtual_key(c.tasto, &tastierino);
  const auto maiuscole = Qt::KeyboardModifiers(platform::qt_modifiers_from_shift_bits(c.maiuscole));
  for (const QEvent::Type tipo : {QEvent::KeyRelease, QEvent::KeyPress}) {
    auto* e = new QKeyEvent(tipo, k, maiuscole, QString(), true);
    e->setTimestamp(ora);
    QCoreApplication::postEvent(qt(platform::form1().widget())->windowHandle(), e);
  }
  xcb_leave_notify_event_t uscita{};
  uscita.response_type = XCB_LEAVE_NOTIFY;
  uscita.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
  uscita.time = ora + 1;
  uscita.event = finestra;
  letto_dal_display(&uscita);
}

TEST_P(TastiTenuti, AKeyHeldWhenTheWindowStopsTakingTheKeysStopsItsControlThen) {
  const famiglia_tenute& f = GetParam();
  halvico_test::CartellaProgramma cartella;
  prepara(cartella, f);
  halvico_test::ProgrammaProva programma;
  // The box that asks whether the moved window stays there is answered No; every other, Yes.
  std::optional<uint32_t>* riquadro_atteso = nullptr;
  platform::set_box_responder([&](const platform::BoxRecord& r) {
    if (r.text != testo(14)) return platform::BoxAnswer{platform::kBoxYes, ""};
    if (riquadro_atteso != nullptr) *riquadro_atteso = platform::tick_count();
    return platform::BoxAnswer{platform::kBoxNo, ""};
  });
  QWidget altra;  // another program's window
  altra.resize(300, 200);
  ControlliForm1& form = controlli_form1();
  const std::vector<perdita_tasti> perdite = {
      {"another program's window raised, the key let go there",
       [&](const controllo_tenuto& c, std::optional<uint32_t>& persi) {
         altra.show();
         altra.activateWindow();
         QCoreApplication::processEvents();
         persi = platform::tick_count();
         rilascia_in(altra.windowHandle(), c);
       },
       [&] { altra.hide(); }},
      {"\"File\" opened with the mouse, the key let go in its menu, then \"Continua\"",
       [&](const controllo_tenuto& c, std::optional<uint32_t>& persi) {
         QMenuBar* barra = static_cast<QMainWindow*>(qt(platform::form1().widget()))->menuBar();
         const QPoint p = barra->actionGeometry(qt(form.file_.action())).center();
         QMouseEvent clic(QEvent::MouseButtonPress, p, barra->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(barra, &clic);
         persi = platform::tick_count() - fotogramma_ms;
         QWidget* menu = QApplication::activePopupWidget();
         ASSERT_NE(menu, nullptr) << "no menu opened";
         rilascia_in(menu, c);
         menu->hide();
         halvico_test::scegli(form.continua_);
       }},
      {"the window moved, the key let go in the box asking whether it stays there",
       [&](const controllo_tenuto&, std::optional<uint32_t>& persi) {
         riquadro_atteso = &persi;
         platform::Form& finestra = platform::form1();
         finestra.move(finestra.left() + 30, finestra.top());
       }},
      {"\"Pausa\" chosen, the key let go in the paused run, then \"Continua\"",
       [&](const controllo_tenuto& c, std::optional<uint32_t>& persi) {
         halvico_test::scegli(form.pausa_);
         persi = platform::tick_count() - fotogramma_ms;
         halvico_test::tasto(c.tasto, c.maiuscole, false);
         halvico_test::scegli(form.continua_);
       }},
      // On an X display with no window manager: the display's repeat of the held key made before
      // the pointer left the window, handed to the window after it left; the key let go outside.
      {"the key's repeat made before the pointer left, handed to the window after",
       [&](const controllo_tenuto& c, std::optional<uint32_t>& persi) {
         persi = platform::tick_count();
         ripetuto_poi_uscito(c, *persi);
       }},
      {"F1 pressed, the key let go in the paused run, F1 again",
       [&](const controllo_tenuto& c, std::optional<uint32_t>& persi) {
         halvico_test::tasto(platform::VK_F1, 0, true);
         persi = platform::tick_count() - fotogramma_ms;
         halvico_test::tasto(platform::VK_F1, 0, false);
         halvico_test::tasto(c.tasto, c.maiuscole, false);
         halvico_test::tasto(platform::VK_F1, 0, true);
         halvico_test::tasto(platform::VK_F1, 0, false);
       }},
  };
  halvico_test::SequenzaPassi preparazione(f.preparazione());
  std::vector<controllo_tenuto> controlli;  // the automatic brake handle, and the traction's
  enum class fase { pronto, tenuta, perso, ritorno } fa = fase::pronto;
  size_t k = 0;  // the case: control k / number of losses, loss k % number of losses
  int fotogrammi = 0, attesa = 0;
  uint32_t premuto = 0;
  std::optional<uint32_t> persi;
  double inizio = 0;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        const uint32_t ora = programma.tick.ms;  // the end of the frame just gone
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (controlli.empty()) {
          const std::vector<controllo_tenuto> tutti = f.controlli();
          controlli = {tutti[0], tutti[2]};
        }
        const size_t n = perdite.size();
        if (k >= controlli.size() * n || fotogrammi > 40000) return false;
        const controllo_tenuto& c = controlli[k / n];
        const perdita_tasti& p = perdite[k % n];
        switch (fa) {
          case fase::pronto:
            // The control at rest for a second: the main window made the active one (a click on
            // it), its key goes down.
            if (c.prepara) c.prepara();
            if (!c.a_riposo()) attesa = 0;
            if (++attesa < 25) return true;
            platform::form1().set_focus();
            QCoreApplication::processEvents();
            inizio = c.mostrato();
            halvico_test::tasto(c.tasto, c.maiuscole, true);
            premuto = ora;
            persi.reset();
            riquadro_atteso = nullptr;
            fa = fase::tenuta;
            return true;
          case fase::tenuta:
            // Held 0.32 s, then the window no longer takes the keys.
            if (ora - premuto < 320) return true;
            p.perdi(c, persi);
            fa = fase::perso;
            attesa = 0;
            return true;
          case fase::perso: {
            // Three seconds later, the user back at the main window after one: the control where
            // the key had taken it as the window stopped taking the keys.
            if (!persi) {
              EXPECT_LT(++attesa, 25) << p.nome << ": the window never stopped taking the keys";
              return attesa < 25;
            }
            if (++attesa == 25 && p.torna) p.torna();
            if (attesa < 75) return true;
            const double tenuta = (*persi - premuto) / 1000.0;
            EXPECT_NEAR(c.mostrato(), c.atteso(inizio, tenuta), 1e-9)
                << c.nome << ", " << p.nome << ": shown from " << inizio << " after " << tenuta
                << " s";
            if (c.seguito) {
              EXPECT_GE(c.seguito(), c.mostrato() - 0.02) << c.nome << ", " << p.nome;
            }
            std::printf("[ let go   ] %-40s %-75s %.3f -> %.3f\n", c.nome, p.nome, inizio,
                        c.mostrato());
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, true);
            fa = fase::ritorno;
            attesa = 0;
            return true;
          }
          case fase::ritorno:
            if (!riportato(c, attesa)) return true;
            fa = fase::pronto;
            ++k;
            return true;
        }
        return true;
      },
      4, fotogramma_ms, f.tipo);
  altra.hide();
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_EQ(k, controlli.size() * perdite.size()) << "cases done";
}

INSTANTIATE_TEST_SUITE_P(Famiglie, TastiTenuti, ::testing::ValuesIn(famiglie),
                         [](const ::testing::TestParamInfo<famiglia_tenute>& info) {
                           return std::string(info.param.nome);
                         });

// On an X display with no window manager, where the keyboard's focus follows the pointer while no
// window has taken it for itself: a control's key goes down in the main window by the window
// system (a real key, the pointer over the window), and once it has been held half a second, a
// second or a second and a half (the last two past the display's first repeat of it) the keys go
// elsewhere: the pointer leaves the window, or another program takes the keyboard's focus; the key
// is let go there a second later. The control stops where the key had taken it as the keys went
// elsewhere, and stays there once the pointer is back and the other program's window gone; but
// with the keyboard's focus the main window's own, the pointer leaving it takes no keys from it,
// and the key counts until it is let go. The run's time kept to the real clock's
// (al_passo_del_reale), so the window system's key times go with the run's.
class TastiAltroveX : public ::testing::TestWithParam<famiglia_tenute> {};

// Another program of the display (a client of its own): a window of its own, mapped at the screen's
// bottom right, away from the main window, that takes the keyboard's focus when asked.
class AltroProgrammaX {
 public:
  AltroProgrammaX() : c_(xcb_connect(nullptr, nullptr)) {}
  ~AltroProgrammaX() {
    chiudi();
    xcb_disconnect(c_);
  }
  AltroProgrammaX(const AltroProgrammaX&) = delete;
  AltroProgrammaX& operator=(const AltroProgrammaX&) = delete;
  bool connesso() const { return xcb_connection_has_error(c_) == 0; }
  // Its window shown, with the keyboard's focus.
  void prendi_tastiera() {
    const xcb_screen_t* schermo = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    finestra_ = xcb_generate_id(c_);
    const uint32_t valori[] = {schermo->white_pixel,
                               XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, finestra_, schermo->root,
                      static_cast<int16_t>(schermo->width_in_pixels - 220),
                      static_cast<int16_t>(schermo->height_in_pixels - 170), 200, 150, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, schermo->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, valori);
    xcb_map_window(c_, finestra_);
    fuoco_a(finestra_);
  }
  // Its window gone, the keyboard's focus back to the pointer.
  void chiudi() {
    if (finestra_ != 0) xcb_destroy_window(c_, finestra_);
    finestra_ = 0;
    fuoco_al_puntatore();
  }
  // The keyboard's focus following the pointer, as on a display no window has taken it on.
  void fuoco_al_puntatore() { fuoco_a(XCB_INPUT_FOCUS_POINTER_ROOT); }
  // The keyboard's focus given to a window, as a window manager gives it.
  void fuoco_a(xcb_window_t finestra) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, finestra, XCB_CURRENT_TIME);
    sincronizza();
  }

 private:
  // Every request done by the display before this returns.
  void sincronizza() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }
  xcb_connection_t* c_;
  xcb_window_t finestra_ = 0;
};

// The key of the window system for a control's key, as xdotool names it.
std::string nome_tasto_x(int vk) {
  if (vk == platform::VK_UP) return "Up";
  return std::string(1, static_cast<char>(std::tolower(vk)));
}

void xdotool(const std::string& argomenti) {
  const std::string comando = "xdotool " + argomenti;
  ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
}

// The program's own events read on the real clock, for `ms` at the most, until `fatto` holds.
bool fino_a(const std::function<bool()>& fatto, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!fatto() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return fatto();
}

// The control as the cab shows it, moved from `inizio` by a hold of real keys of `minimo` to
// `massimo` s, give or take the frame either side that the window system's events may fall in
// (0.1 s).
void mosso_per(const controllo_tenuto& c, double inizio, double minimo, double massimo,
               const char* caso) {
  const double a = c.atteso(inizio, minimo - 0.1), b = c.atteso(inizio, massimo + 0.1);
  std::ostringstream detto;
  detto << c.nome << ", " << caso << ": shown from " << inizio << " after " << minimo << " to "
        << massimo << " s";
  EXPECT_GE(c.mostrato(), std::min(a, b)) << detto.str();
  EXPECT_LE(c.mostrato(), std::max(a, b)) << detto.str();
  std::printf("[ x keys   ] %-40s %-45s %.3f -> %.3f\n", c.nome, caso, inizio, c.mostrato());
}

// The run's time since `da` kept to the real clock's since `reale` started: a frame waits for the
// real clock to catch up, and one the machine took longer over (a busy machine) counts as long as
// it took, so that the window system's key times go with the run's. The end of the frame just gone.
uint32_t al_passo_del_reale(halvico_test::TickFotogrammi& tick, const QElapsedTimer& reale,
                            uint32_t da) {
  while (reale.elapsed() < static_cast<int64_t>(tick.ms - da)) QThread::msleep(1);
  const auto passato = static_cast<uint32_t>(reale.elapsed());
  if (passato > tick.ms - da) tick.ms = da + passato;
  return tick.ms;
}

// The time a real key counts while it is down, give or take the window system: at least each
// frame's time from the frame it went down at to the frame the keys went elsewhere or it was let
// go, each no more than the half second a frame's step is cut to (a frame a busy machine made
// longer), less the time of the command that pressed it (in which the key went down); at most the
// real time from the start of that command to the end of the one that took the keys away.
class tenuta_reale {
 public:
  // The end of each frame, in turn.
  void fotogramma(uint32_t ora) {
    if (giu_) ms_ += std::min<uint32_t>(ora - fine_, 500);
    fine_ = ora;
  }
  // The command that presses the key, and the one that lets it go or takes the keys away.
  void giu(const std::function<void()>& premi) {
    orologio_.start();
    premi();
    comando_ms_ = orologio_.elapsed();
    ms_ = 0;
    giu_ = true;
  }
  void su(const std::function<void()>& lascia) {
    lascia();
    massimo_ms_ = orologio_.elapsed();
    giu_ = false;
  }
  double minimo() const { return std::max<int64_t>(ms_ - comando_ms_, 0) / 1000.0; }
  double massimo() const { return massimo_ms_ / 1000.0; }

 private:
  QElapsedTimer orologio_;
  bool giu_ = false;
  uint32_t fine_ = 0;
  int64_t ms_ = 0, comando_ms_ = 0, massimo_ms_ = 0;
};

// The main window shown afresh on the screen, placed, and the window system's own events about it
// read before the drive's keys (the focus it had in the test before, say, which the toolkit passes
// on a moment later, 0.3 s at the most).
void finestra_assestata() {
  const bool a_schermo = fino_a([] {
    const QWindow* w = qt(platform::form1().widget())->windowHandle();
    return w != nullptr && w->isExposed() && !platform::form1().placing();
  });
  ASSERT_TRUE(a_schermo) << "the main window never showed on the screen";
  fino_a([] { return false; }, 300);
}

TEST_P(TastiAltroveX, AKeyLetGoWhereTheKeysWentStopsItsControlWhenTheyLeft) {
  if (!halvico_test::sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb)";
  const famiglia_tenute& f = GetParam();
  halvico_test::CartellaProgramma cartella;
  prepara(cartella, f);
  halvico_test::ProgrammaProva programma;
  AltroProgrammaX altro;
  ASSERT_TRUE(altro.connesso()) << "no display for another program";
  // The middle of the main window's client area, and a place of the screen outside it.
  const auto dentro = [] {
    QWidget* w = qt(platform::form1().widget());
    const QPoint p = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
    return std::to_string(p.x()) + " " + std::to_string(p.y());
  };
  const auto fuori = [] {
    const QWidget* w = qt(platform::form1().widget());
    const QRect r = w->frameGeometry();
    return std::to_string(r.right() + 40) + " " + std::to_string(r.bottom() + 40);
  };
  // Where the keys go once the key has been held `tenuta_ms` (`vai`), and back (`torna`); `fuoco`,
  // the main window given the keyboard's focus for itself before the key goes down (as a window
  // manager or a click in it gives it): the keys then stay with it, and the key counts until it is
  // let go. Held a second or more, the key is repeated by the display (its first repeat after
  // 0.66 s) before the keys go elsewhere.
  struct altrove {
    std::string nome;
    std::function<void()> vai, torna;
    uint32_t tenuta_ms;
    bool fuoco = false;
  };
  const auto puntatore_fuori = [&] { xdotool("mousemove " + fuori()); };
  const auto puntatore_dentro = [&] { xdotool("mousemove " + dentro()); };
  std::vector<altrove> perdite;
  for (const uint32_t tenuta : {500u, 1000u, 1500u}) {
    const std::string dopo = ", held " + std::to_string(tenuta) + " ms";
    perdite.push_back({"the pointer leaves the window" + dopo, puntatore_fuori, puntatore_dentro,
                       tenuta});
    perdite.push_back({"another program takes the keyboard's focus" + dopo,
                       [&] { altro.prendi_tastiera(); }, [&] { altro.chiudi(); }, tenuta});
  }
  perdite.push_back(
      {"the window has the focus, the pointer leaves it", puntatore_fuori, puntatore_dentro, 500,
       true});
  halvico_test::SequenzaPassi preparazione(f.preparazione());
  std::vector<controllo_tenuto> controlli;  // the automatic brake handle, and the traction's
  enum class fase { pronto, tenuta, altrove, ritorno } fa = fase::pronto;
  size_t k = 0;  // the case: control k / number of losses, loss k % number of losses
  int fotogrammi = 0, attesa = 0;
  double inizio = 0;
  QElapsedTimer reale;
  uint32_t reale_da = 0, premuto = 0;
  tenuta_reale contata;
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        uint32_t ora = programma.tick.ms;  // the end of the frame just gone
        if (fotogrammi == 1) finestra_assestata();
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (controlli.empty()) {
          const std::vector<controllo_tenuto> tutti = f.controlli();
          controlli = {tutti[0], tutti[2]};
          reale.start();
          reale_da = ora;
        }
        ora = al_passo_del_reale(programma.tick, reale, reale_da);
        contata.fotogramma(ora);
        const size_t n = perdite.size();
        if (k >= controlli.size() * n || fotogrammi > 40000) return false;
        const controllo_tenuto& c = controlli[k / n];
        const altrove& p = perdite[k % n];
        switch (fa) {
          case fase::pronto:
            // The control at rest for a second, the pointer over the main window, the keyboard's
            // focus following it; then the key goes down.
            if (c.prepara) c.prepara();
            if (!c.a_riposo()) attesa = 0;
            if (++attesa == 1) {
              altro.fuoco_al_puntatore();
              puntatore_dentro();
              if (p.fuoco) altro.fuoco_a(qt(platform::form1().widget())->internalWinId());
            }
            if (attesa < 25) return true;
            inizio = c.mostrato();
            contata.giu([&] { xdotool("keydown " + nome_tasto_x(c.tasto)); });
            premuto = ora;
            fa = fase::tenuta;
            return true;
          case fase::tenuta:
            // Held its time, then the keys go elsewhere.
            if (ora - premuto < p.tenuta_ms) return true;
            if (p.fuoco)
              p.vai();
            else
              contata.su(p.vai);
            fa = fase::altrove;
            attesa = 0;
            return true;
          case fase::altrove: {
            // Let go there a second later; the user back a second after, and a second later the
            // control where the key had taken it as the keys went elsewhere.
            ++attesa;
            if (attesa == 25) {
              const auto lascia = [&] { xdotool("keyup " + nome_tasto_x(c.tasto)); };
              if (p.fuoco)
                contata.su(lascia);
              else
                lascia();
            }
            if (attesa == 50) p.torna();
            if (attesa < 75) return true;
            mosso_per(c, inizio, contata.minimo(), contata.massimo(), p.nome.c_str());
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, true);
            fa = fase::ritorno;
            attesa = 0;
            return true;
          }
          case fase::ritorno:
            if (!riportato(c, attesa)) return true;
            fa = fase::pronto;
            ++k;
            return true;
        }
        return true;
      },
      4, fotogramma_ms, f.tipo);
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_EQ(k, controlli.size() * perdite.size()) << "cases done";
}

// "File" opened by a real click on the menu bar (the run pauses), then F1 on the keyboard: the run
// goes on with the driver's keys reaching the cab, the menu closed, and B held half a second then
// takes the automatic brake handle as far as half a second of it does.
TEST_P(TastiAltroveX, F1UnderAnOpenMenuResumesTheRunWithTheKeysAtTheCab) {
  if (!halvico_test::sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb)";
  const famiglia_tenute& f = GetParam();
  halvico_test::CartellaProgramma cartella;
  prepara(cartella, f);
  halvico_test::ProgrammaProva programma;
  AltroProgrammaX altro;
  ControlliForm1& form = controlli_form1();
  halvico_test::SequenzaPassi preparazione(f.preparazione());
  std::optional<controllo_tenuto> maniglia;
  enum class fase { pronto, tenuta, assesto, ritorno } fa = fase::pronto;
  int fotogrammi = 0, attesa = 0;
  uint32_t premuto = 0;
  double inizio = 0;
  bool fatto = false;
  QElapsedTimer reale;
  uint32_t reale_da = 0;
  tenuta_reale contata;
  const auto menu_aperto = [] { return QApplication::activePopupWidget() != nullptr; };
  programma.guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        uint32_t ora = programma.tick.ms;  // the end of the frame just gone
        if (fotogrammi == 1) finestra_assestata();
        if (!preparazione.finita())
          return preparazione.fotogramma(fotogrammi * 0.04) || preparazione.finita();
        if (!maniglia) maniglia = f.controlli()[0];
        if (fatto || fotogrammi > 40000) return false;
        if (reale.isValid()) ora = al_passo_del_reale(programma.tick, reale, reale_da);
        contata.fotogramma(ora);
        const controllo_tenuto& c = *maniglia;
        switch (fa) {
          case fase::pronto: {
            // The handle at rest for a second, the pointer over the window; then "File" clicked,
            // and F1 pressed once the menu shows, the run paused.
            if (!c.a_riposo()) attesa = 0;
            if (++attesa == 1) altro.fuoco_al_puntatore();
            if (attesa < 25) return true;
            QMenuBar* barra = static_cast<QMainWindow*>(qt(platform::form1().widget()))->menuBar();
            const QPoint p =
                barra->mapToGlobal(barra->actionGeometry(qt(form.file_.action())).center());
            xdotool("mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) +
                    " click 1");
            const bool aperto = fino_a([&] { return menu_aperto() && form.continua_.visible(); });
            EXPECT_TRUE(aperto) << "\"File\" clicked: no menu shown, or the run not paused";
            if (!aperto) return false;
            xdotool("key F1");
            // The run going on, the menu gone, as the user sees it.
            fino_a([&] { return form.pausa_.visible() && !menu_aperto(); }, 10000);
            EXPECT_TRUE(form.pausa_.visible()) << "F1 under the open menu: the run not resumed";
            EXPECT_FALSE(menu_aperto()) << "the run resumed with the menu still open";
            if (menu_aperto()) xdotool("key Escape");
            fino_a([&] { return !menu_aperto(); });
            if (!form.pausa_.visible()) return false;
            // B held half a second from the next frame, on the real clock from there.
            inizio = c.mostrato();
            contata.giu([&] { xdotool("keydown " + nome_tasto_x(c.tasto)); });
            premuto = ora;
            reale.start();
            reale_da = ora;
            fa = fase::tenuta;
            return true;
          }
          case fase::tenuta:
            if (ora - premuto < 500) return true;
            contata.su([&] { xdotool("keyup " + nome_tasto_x(c.tasto)); });
            fa = fase::assesto;
            attesa = 0;
            return true;
          case fase::assesto: {
            // 1.2 s later: the handle as far as half a second of B takes it.
            if (++attesa < 30) return true;
            mosso_per(c, inizio, contata.minimo(), contata.massimo(),
                      "held after F1 under the open menu");
            halvico_test::tasto(c.indietro, c.maiuscole_indietro, true);
            fa = fase::ritorno;
            attesa = 0;
            return true;
          }
          case fase::ritorno:
            fatto = riportato(c, attesa);
            return true;
        }
        return true;
      },
      4, fotogramma_ms, f.tipo);
  ASSERT_FALSE(preparazione.fallita()) << "the readying stuck at \"" << preparazione.dove() << "\"";
  EXPECT_TRUE(fatto) << "the case not done";
}

INSTANTIATE_TEST_SUITE_P(SottoXvfb, TastiAltroveX, ::testing::ValuesIn(famiglie),
                         [](const ::testing::TestParamInfo<famiglia_tenute>& info) {
                           return std::string(info.param.nome);
                         });

}  // namespace
