// For running-program drives of the E.444R: a tick count stepped by the driving loop's frames, the
// locomotive made live and charged in one go, the user's timer with its bound, and the program
// started and run to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/timer.h"

namespace platform {
class CommandButton;
class MenuItem;
}  // namespace platform

namespace halvico_test {

class CartellaProgramma;

// The tick count of a drive: it moves on by one frame each time the driving loop has counted a
// frame, and by a millisecond now and then while nothing is counted (the start-up's waits). A
// wait of the program measured in readings of the tick count moves it on by the time those
// readings would take at `ns_lettura` each (none by default: such a wait then takes no time).
struct TickFotogrammi {
  uint32_t fotogramma_ms = 40;
  uint32_t ms = 1000;
  int32_t visto = -1;
  int letture = 0;
  double ns_lettura = 0;
  double resto_ns = 0;
  uint32_t leggi();
  void attendi(int64_t letture_attese);
};

// The locomotive live with pantograph 1 raised, breaker closed, converter complete, air charged and
// the brake handle in running position, written once before the driver's first command; the line
// supply gives the voltage from then on.
void locomotiva_in_linea();

// The air of a charged train in running position, as the start of a run leaves it: main reservoirs
// at 9 bar, main pipe at 7, brake pipe and auxiliary reservoir at 5, the handle in running position.
void aria_di_partenza();

// For a drive about the train, not the line's limits, called every frame (the start takes the
// menu back to tolerant): no speed supervision, leave to pass any signal, and the departure from
// Prato Centrale counted as dwelled, so the train leaves at once, not at the timetable time.
void guida_senza_limiti();

// The automatic brake handle moved towards `bar` with its key (0.8 bar/s), held once there.
void leva_freno_verso(double bar);

// Traction in series: reverser forward, the regulation lever up to about 800 A, series asked once
// the reverser is over (`da`, the frames since traction was asked for, past 50), and asked again in
// the same way after the combination was taken back to zero when the traction was interrupted; or
// the combination off, and `da` back to 0.
void trazione_serie(bool on, int& da);

// A menu item chosen as the user chooses it: the test fails unless the item and the menus above it
// are shown and enabled.
void scegli(platform::MenuItem& voce);
// A button pressed as the user presses it: the test fails unless it is shown and enabled.
void premi(platform::CommandButton& pulsante);

// The end of a drive as the menu's Quit leaves it: the driving loop ends and, with no vehicle type,
// the main loop too.
void termina_corsa();

// Whether the end-of-run message has been shown (a box with its title).
bool fine_corsa_mostrata();

// The exit code of a program under test that was ended because it did not end by itself; no test
// expects it.
constexpr int codice_non_terminato = 97;

// Writes "DID NOT END: <perche>" on standard error and ends the program with codice_non_terminato
// (in a test the end throws, and the test fails with that line).
[[noreturn]] void programma_non_terminato(const std::string& perche);

// The user of a running-program test: a timer of the program's scheduler calling `azione` every
// `intervallo_ms` of the tick count, stopped when it goes. A bound keeps a program that never ends
// from hanging the test: once called `limite` times with a vehicle's drive on, it ends the program
// (programma_non_terminato) instead of calling `azione`.
class UtenteProva {
 public:
  // The bound of a drive: an hour of 40 ms frames and more.
  static constexpr int limite_guida = 200000;
  UtenteProva(int32_t intervallo_ms, std::function<void()> azione, int limite = limite_guida);
  ~UtenteProva();
  UtenteProva(const UtenteProva&) = delete;
  UtenteProva& operator=(const UtenteProva&) = delete;

 private:
  platform::Timer timer_;
  std::function<void()> azione_;
  int limite_ = 0, chiamate_ = 0;
};

// The real program started for a test in the program folder in place (a CartellaProgramma made
// before): a 1280x1024 screen and every box answered yes (a test may answer otherwise once this is
// made) and, unless `tempo_reale`, the tick count of `tick`, a time of day that moves with it and
// random numbers at 0.5. The sources are given back when it goes.
class ProgrammaProva {
 public:
  explicit ProgrammaProva(bool tempo_reale = false);
  ~ProgrammaProva();
  ProgrammaProva(const ProgrammaProva&) = delete;
  ProgrammaProva& operator=(const ProgrammaProva&) = delete;

  TickFotogrammi tick;

  // The start-up and the main loop to its end; the test's own timers act as the user.
  void esegui();
  // The same, with a user that calls `fotogramma` every `intervallo_ms` while the drive of the
  // vehicle type `tipo` runs, unpaused and not ending, from the first such tick after `attesa` of
  // them, until it returns false: that drive then ends (termina_corsa), and so does any drive that
  // comes back after it. The run state is held to its domains meanwhile (DominiInCorsa).
  void guida(const std::function<bool()>& fotogramma, int attesa = 4, int32_t intervallo_ms = 40,
             const std::string& tipo = "444R");

 private:
  bool tempo_reale_;
};

// The start-up and main loop of the program in the test's folder (a CartellaProgramma made before)
// as a user's start runs them, every
// box shown written on standard error as "BOX[text]" when the program ends (for a test that expects
// the program to end with a box). A program that instead drives on is ended after a minute of its
// drive (programma_non_terminato), so the test fails rather than hangs.
void esegui_scrivendo_scatole();

// The demo scenario of `cartella` with the train placed at `partenza` by the scenario itself, run
// on the real clock: `controlla` is called inside the run at the `fotogrammi`-th 20 ms tick of the
// user's timer with the drive on, and the run then ends as Quit leaves it. False when the run never
// got there or the scenario does not read.
bool controlla_corsa_da(const CartellaProgramma& cartella, double partenza, int fotogrammi,
                        const std::function<void()>& controlla);

}  // namespace halvico_test
