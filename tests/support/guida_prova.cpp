/*
 * Runs the real program from a test, with a timer in the user's place and, unless real time is
 * asked for, a simulated clock, time of day and random source. ProgrammaProva installs the sources
 * and turns the main loop, while UtenteProva calls the test's code from inside that loop. The
 * other helpers mostly read and write the program's own global state, so their effect is seen at
 * the loop's next steps. A drive ends through termina_corsa, which stops both the drive and the
 * main loop.
 */
#include "support/guida_prova.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "consist/stato_convoglio.h"
#include "line/record_codifica.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/text.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/domini_corsa.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

uint32_t TickFotogrammi::leggi() {
  // Any change of the counter, a reset or a jump included, is worth one frame. With `visto` at -1
  // and the counter at 0, the first reading takes 1000 to 1040.
  if (stato_corsa.contatore_fotogrammi != visto) {
    visto = stato_corsa.contatore_fotogrammi;
    ms += fotogramma_ms;
    letture = 0;
  } else if (++letture > 20000) {
    // Reached at the 20,001st reading in a row without a new frame, so a loop that waits on the
    // clock still gets out.
    ms += 1;
    letture = 0;
  }
  return ms;
}

void TickFotogrammi::attendi(int64_t letture_attese) {
  resto_ns += static_cast<double>(letture_attese) * ns_lettura;
  const double interi = std::floor(resto_ns / 1e6);
  // The part below a millisecond is carried over, or many short waits would add up to nothing: at
  // 50 ns, 30,000 readings give 1 ms and leave 500,000 ns, and the same wait again gives 2 ms.
  resto_ns -= interi * 1e6;
  ms += static_cast<uint32_t>(static_cast<uint64_t>(interi));  // wraps like the real count
}

void locomotiva_in_linea() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  m.interruttore_t1 = m.interruttore_t1_disegnato = 1;
  c.pantografo1_alzato = 1;
  m.volume_serbatoio_pantografo = 1;
  m.aria_serbatoio_pantografo = 9;
  m.pressione_serbatoio_pantografo = 8;
  m.interruttore_batterie_precedente = 1;
  m.interruttore_batterie = 1;
  m.interruttore_cc = 1;
  stato_e444r.interruttore_bipolare = 1;
  m.carica_batterie = 90;
  m.capacita_batterie = 200;
  m.soglia_batterie = 16;
  stato_suoni.tensione_batterie = 27;
  m.tensione_circuito_batterie = 27;
  m.interruttore_gs = 1;
  c.ir_chiuso = 1;
  stato_e444r.circuito_trazione_abilitato = 1;
  c.stadio_servizi_ausiliari = 4;
  m.portata_compressori = 42;
  aria_di_partenza();
  m.volantino_freno_a_mano = 0;
}

void aria_di_partenza() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  m.volume_serbatoi_principali = 570;
  // Air is volume times the pressure plus one, here and in the pipes below: 10 for 9 bar, 8 for 7,
  // 6 for 5. Amount and pressure must be changed together.
  m.aria_serbatoi_principali = 10 * m.volume_serbatoi_principali;
  c.pressione_serbatoi_principali = 9;
  m.pressione_condotta_principale = 7;
  // The train's volumes are read, not set, so they must already hold their values when this is
  // called.
  s.aria_condotta_principale = 8 * s.volume_condotta_principale;
  s.aria_condotta = 6 * s.volume_condotta;
  c.pressione_condotta = 5;
  s.aria_serbatoio_ausiliario = 6 * s.volume_serbatoio_ausiliario;
  s.pressione_serbatoio_ausiliario = 5;
  m.pressione_barilotto = 5;
  m.pressione_riferimento_distributore = 5;
  stato_linea.tempo_colpo_riempimento = -10;
  c.leva_freno_continuo = 5;
}

void guida_senza_limiti() {
  ControlliForm1& f = controlli_form1();
  f.v_rigoroso.set_checked(false);
  f.v_tollerante.set_checked(false);
  f.v_nessun_controllo.set_checked(true);
  stato_linea.consenso_supero_segnale = 1;
  stato_linea.partenza_senza_sosta = 1;
}

void leva_freno_verso(double bar) {
  const double leva = stato_corsa.leva_freno_continuo;
  // The speed stays as written until the next call, so this must be repeated to stop the lever.
  // For 3.8 bar it stops between 3.78 and 3.82; a 40 ms frame moves it 0.032 bar, less than the
  // band's width.
  stato_e444r.velocita_leva_freno_continuo = leva > bar + 0.02 ? -80 : leva < bar - 0.02 ? 80 : 0;
}

void trazione_serie(bool on, int& da) {
  StatoE444r& e = stato_e444r;
  if (on) {
    e.comando_invertitore = 1;
    e.velocita_leva_regolazione_avviamento = stato_mezzo.leva_regolazione_avviamento >= 0.7 ? 0 : 0.5;
    e.leva_regolazione_avviamento_trascinamento = 1e6;
    // The traction interrupted (the line's supply lost, say): the combination back to zero, which
    // clears the interruption, and series again a while later.
    if (e.trazione_interrotta == 1 && e.e444r_combinazione_richiesta != 0) {
      e.e444r_combinazione_richiesta = 0;
      da = 0;
    }
    // The request comes at the 51st call in a row. If the interruption persists, the next call
    // takes it back to zero and the count starts again.
    if (++da > 50 && e.e444r_combinazione_richiesta == 0) e.e444r_combinazione_richiesta = 2;
  } else {
    da = 0;
    e.e444r_combinazione_richiesta = 0;
  }
}

void scegli(platform::MenuItem& voce) {
  for (const platform::MenuItem* v = &voce; v != nullptr; v = v->parent())
    ASSERT_TRUE(v->visible() && v->enabled()) << v->name() << " cannot be chosen";
  // ASSERT_TRUE returns from this function alone: a failed check skips the click, but the caller
  // goes on.
  voce.click();
}

void premi(platform::CommandButton& pulsante) {
  ASSERT_TRUE(pulsante.visible() && pulsante.enabled()) << pulsante.name() << " cannot be pressed";
  pulsante.click();
}

void termina_corsa() {
  stato_corsa.fine_ciclo_guida = 1;
  stato_corsa.tipo_mezzo.clear();
}

bool fine_corsa_mostrata() {
  // The whole record of boxes is searched, so the answer stays true until that record is cleared.
  for (const platform::BoxRecord& b : platform::shown_boxes())
    if (b.title == titolo_fine_corsa()) return true;
  return false;
}

void programma_non_terminato(const std::string& perche) {
  std::fprintf(stderr, "DID NOT END: %s\n", perche.c_str());
  platform::end_program(codice_non_terminato);
}

UtenteProva::UtenteProva(int32_t intervallo_ms, std::function<void()> azione, int limite)
    : timer_("utente"), azione_(std::move(azione)), limite_(limite) {
  timer_.set_interval(intervallo_ms);
  timer_.on_timer = [this] {
    // Calls are counted only while a vehicle type is set, and the count is not reset between
    // drives.
    if (!stato_corsa.tipo_mezzo.empty() && ++chiamate_ > limite_) {
      // Stopped before the program is ended, so that this timer does not fire again during the
      // ending.
      timer_.set_enabled(false);
      programma_non_terminato("the program still runs after " + std::to_string(limite_) +
                              " calls of the user's timer with a drive on");
    }
    azione_();
  };
  timer_.set_enabled(true);
}

UtenteProva::~UtenteProva() { timer_.set_enabled(false); }

ProgrammaProva::ProgrammaProva(bool tempo_reale) : tempo_reale_(tempo_reale) {
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxYes, ""};
  });
  if (!tempo_reale_) {
    // The sources keep a pointer to this object, hence no copies and their removal in the
    // destructor.
    platform::set_tick_source([this] { return tick.leggi(); });
    platform::set_tick_wait_source([this](int64_t letture) { tick.attendi(letture); });
    // The blinks of lamps and letters follow the time of day: the drive's own, from noon on, so
    // that what a frame shows does not depend on the hour the test runs at.
    platform::set_time_of_day_source([this] { return 12 * 3600.0 + tick.ms / 1000.0; });
    platform::set_random_source([] { return 0.5; });
  }
}

ProgrammaProva::~ProgrammaProva() {
  if (!tempo_reale_) {
    platform::set_tick_source({});
    platform::set_tick_wait_source({});
    platform::set_time_of_day_source({});
    platform::set_random_source({});
  }
}

void ProgrammaProva::esegui() {
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
}

void ProgrammaProva::guida(const std::function<bool()>& fotogramma, int attesa, int32_t intervallo_ms,
                           const std::string& tipo) {
  int visti = 0;
  bool finita = false;
  // A save at any moment of the drive could be opened again.
  DominiInCorsa domini;
  // Declared after the locals it captures by reference, the timer is destroyed before them.
  UtenteProva utente(intervallo_ms, [&] {
    StatoCorsa& c = stato_corsa;
    if (c.tipo_mezzo != tipo || c.pausa != 0 || c.fine_ciclo_guida == 1) return;
    // A drive that comes back after the end is closed at its first tick, without calling
    // `fotogramma` again.
    if (finita) {
      termina_corsa();
      return;
    }
    domini.fotogramma(++visti);
    // With `attesa` at 4 the first call comes at the fifth tick; the domains are checked from the
    // first.
    if (visti > attesa && !fotogramma()) {
      finita = true;
      termina_corsa();
    }
  });
  esegui();
}

void esegui_scrivendo_scatole() {
  ProgrammaProva programma;
  // Registered before the run, since the program may end inside it and never return here.
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes())
      std::fprintf(stderr, "BOX[%s]\n", platform::ansi_to_utf8(r.text).c_str());
  });
  // A start-up expected to end that reaches a drive instead ends after a minute of it.
  UtenteProva limite(40, [] {}, 1500);
  programma.esegui();
}

bool controlla_corsa_da(const CartellaProgramma& cartella, double partenza, int fotogrammi,
                        const std::function<void()>& controlla) {
  // The scenario is changed before the program starts, so the run opens with the new position.
  if (!cartella.modifica_scenario("Prato_Vaiano_544.si3", [&](record_scenario& scenario) {
        scenario.stato_iniziale.posizione_iniziale = partenza;
      })) {
    ADD_FAILURE() << "the demo scenario does not read";
    // ADD_FAILURE records the failure without leaving the function, so the return is needed.
    return false;
  }
  ProgrammaProva programma(/*tempo_reale=*/true);
  bool controllato = false;
  programma.guida(
      [&] {
        controlla();
        controllato = true;
        return false;
      },
      fotogrammi - 1, 20);
  // One less because `guida` waits that many ticks first: for 5, four pass and the check runs at
  // the fifth.
  return controllato;
}

}  // namespace halvico_test
