/*
 * Turns key and mouse events of the main window and the other-controls panel into calls on the
 * active vehicle and into changes of the shared state in stato_corsa, stato_documenti and
 * stato_mezzo. Form_KeyDown works through numbered steps whose order matters: the vehicle gets the
 * key before the pause and Escape commands are tested. A step does not end the handler, so one key
 * can act in several of them. The on/off fields come in two forms, 0/1 and 0/-1, each with its own
 * toggle helper. collega_input must run before any event arrives here.
 */
#include "shell/input.h"

#include "vehicles/mezzi.h"

#include <cmath>

#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/numbers.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "vehicles/stato_mezzo.h"
#include "documents/stato_documenti.h"
#include "documents/documenti.h"

namespace {

constexpr int16_t tasto_pagina_su = 33;
constexpr int16_t tasto_pagina_giu = 34;
constexpr int16_t tasto_esc = 27;

// Seconds of the time of day since `da`, counted across midnight.
double secondi_da(double da) {
  // The clock restarts at 0 at midnight, so a start at 86398 read again at 3 gives -86395, and
  // adding 86400 makes it 5. Gaps of a day or more cannot be told from short ones.
  double d = platform::seconds_since_midnight() - da;
  if (d < 0) d += 86400.0;
  return d;
}

void inverti(int32_t& flag_0_1) { flag_0_1 = flag_0_1 == 0 ? 1 : 0; }
// For the flags whose "on" is tested as == -1, such as opzioni_diagnostiche; a 1 from inverti
// would fail those tests.
void nega(int32_t& flag) { flag = flag == 0 ? -1 : 0; }

// Redraws the paused screen with the options in force.
void ridisegna_pausa() {
  if (stato_corsa.pausa == -1) {
    // The redraw is a resume followed at once by a new pause, in this order so that the run ends
    // paused again. A running simulation is left alone.
    continua_simulazione();
    pausa_simulazione(1);
  }
}

// The program's own key commands, the tags "(1)" to "(10)" of every vehicle's key file.
enum class comando_programma : int {
  pausa = 1,                 // pause and resume the run
  segnale = 2,               // show or hide the signal in the lower left corner
  documento_precedente = 3,  // (or the first document)
  documento_successivo = 4,
  fotogrammi = 5,            // show or hide the frames per second
  penalita = 6,
  pendenza = 7,
  limite_velocita = 8,
  velocita_avanti = 9,       // the line's speed further on
  progressiva = 10,          // the kilometre post
};

using P = comando_programma;

bool comando(P n, int16_t tasto, int16_t maiuscole) {
  // The enum value is itself the index into stato_corsa.tasti, so renumbering a command would make
  // it test another command's key.
  return test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], tasto, maiuscole);
}

// Step 1: the page keys scroll the document image while its scroll bar is shown.
void scorri_documento(int16_t tasto) {
  ControlliForm1& f = controlli_form1();
  if (!f.VScroll1.visible()) return;
  if (tasto != tasto_pagina_su && tasto != tasto_pagina_giu) return;
  // The image top stays between -VScroll1.max() and 0, and the bar holds the same distance as a
  // positive number. With a maximum of 1000, page down from -800 gives -1100, which is held at
  // -1000, and the bar goes to 1000.
  int alto = f.Image1.top();
  if (tasto == tasto_pagina_su) {
    alto += 300;
    if (alto > 0) alto = 0;
  } else {
    alto -= 300;
    if (alto < -f.VScroll1.max()) alto = -f.VScroll1.max();
  }
  f.Image1.set_top(alto);
  f.VScroll1.set_value(-alto);
}

// Step 7: the first document of the first group that has one.
void apri_primo_documento() {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  // Train documents come before line documents, and those before the vehicle's. An empty entry 0
  // counts as a group without documents; with all three empty the key does nothing.
  if (!d.documenti_treno[0].empty()) {
    d.gruppo_documenti = 0;
    d.indice_documento_treno = 0;
    f.d_[0].click();
  } else if (!d.documenti_linea[0].empty()) {
    d.gruppo_documenti = 1;
    d.indice_documento_linea = 0;
    f.dl_[0].click();
  } else if (!d.documenti_mezzo[0].empty()) {
    d.gruppo_documenti = 2;
    d.indice_documento_mezzo = 0;
    f.dmdt_[0].click();
  }
}

// Step 6: Escape closes what is open, or pauses and asks whether to quit.
void esc() {
  if (stato_documenti.zona_modo == 1) controlli_form1().Command19.click();
  // If something was open, this press only closes it, and a further Escape is needed to reach the
  // question.
  if (chiudi_finestre() != 0) return;
  pausa_simulazione(1);
  int risposta = platform::message_box(testo(42), platform::BoxButtons::YesNo,
                                       platform::BoxIcon::Question, 2, testo(0));
  // Only No goes back to the run; any other answer carries on to the quitting steps below.
  if (risposta == platform::kBoxNo) {
    continua_simulazione();
    return;
  }
  // Quitting drops a reload still pending (the final report asks for one).
  stato_corsa.richiesta_carica_scenario = 0;
  stato_corsa.tempo_fine_scenario = 0;
  // The end is only requested here through the state. Control returns to Form_KeyDown, which still
  // carries out its remaining steps for this key.
  stato_corsa.fine_ciclo_guida = 1;
  stato_corsa.tipo_mezzo.clear();
}

}  // namespace

void inoltra_evento_veicolo(evento_input evento, int16_t tasto, int16_t maiuscole, float x, float y) {
  // For key events `tasto` is the key code and x and y are 0; for mouse events the same argument
  // carries the button. With no active vehicle the event is dropped.
  if (const voci_mezzo* mezzo = voci_mezzo_attivo()) mezzo->gestisci_input(evento, tasto, maiuscole, x, y);
}

int32_t chiudi_finestre() {
  ControlliForm1& f = controlli_form1();
  int32_t chiuse = 0;
  // The controls panel is hidden without counting as closed: when it alone was open the result
  // stays 0, and Escape goes on to ask about quitting.
  f.Picture_comandi.set_visible(false);
  if (f.Frame5.visible()) {
    // Frame5 is not hidden here; the state 2 is what this function leaves behind for the time
    // entry.
    stato_documenti.stato_inserimento_orario = 2;
    chiuse = 1;
  }
  stato_documenti.documento_aperto = 0;
  // This branch brings the view back, so apri_finestra_testi has to call this function before it
  // hides Picture2, not after.
  if (f.RichTextBox1.visible() || f.Text1.visible()) {
    f.RichTextBox1.set_visible(false);
    f.Text1.set_visible(false);
    stato_corsa.manuale_visualizzato = 0;
    f.Command9.set_visible(false);
    f.Command20.set_visible(false);
    f.stampa_.set_enabled(false);
    f.Picture2.set_visible(true);
    chiuse = 1;
  }
  if (f.Picture12.visible()) {
    // Two levels: with Picture11 showing, one call removes only that and leaves the document
    // behind it open. The next call closes the document, clears the menu ticks and shows the view.
    if (f.Picture11.visible()) {
      f.Picture11.set_visible(false);
    } else {
      documenti_nascondi();
      for (auto& m : f.d_) m.set_checked(false);
      for (auto& m : f.dl_) m.set_checked(false);
      for (auto& m : f.dmdt_) m.set_checked(false);
      f.Picture2.set_visible(true);
      f.stampa_.set_enabled(false);
    }
    chiuse = 1;
  }
  if (f.Frame1.visible()) {
    // Frame1 is closed through its own button, so that whatever the button's handler does is done
    // here too.
    f.Command5.click();
    chiuse = 1;
  }
  return chiuse;
}

void funzioni_segrete(int16_t tasto, int16_t maiuscole) {
  // The mask must be exactly Shift. The caller has already reset the sequence, so a key refused
  // here uses up the attempt.
  if (maiuscole != platform::kShiftMask) return;
  StatoCorsa& s = stato_corsa;
  auto& diagnostica = s.opzioni_diagnostiche;
  switch (tasto) {
    case 'S':
      nega(stato_mezzo.blocco_trazione_frenatura_attivo);
      break;
    case 'A':
      nega(diagnostica[0]);
      // Options 0 and 1 exclude each other: switching one on clears the other, while switching it
      // off leaves both at 0.
      if (diagnostica[0] == -1) diagnostica[1] = 0;
      break;
    case 'D':
      nega(diagnostica[1]);
      if (diagnostica[1] == -1) diagnostica[0] = 0;
      break;
    case 'F':
      nega(diagnostica[2]);
      stato_mezzo.velocita_consentita_rs_disegnata = -1.0;
      break;
    case 'G':
      if (s.banco_in_uso != -1) break;
      nega(stato_mezzo.cabina_completa);
      // The flag changes before the reload, so that the reload finds the new value; the cab is
      // redrawn after it and the paused screen last. A vehicle without ricarica_cabina skips just
      // the reload.
      if (const voci_mezzo* mezzo = voci_mezzo_attivo(); mezzo && mezzo->ricarica_cabina)
        mezzo->ricarica_cabina();
      disegna_una_volta();
      ridisegna_pausa();
      break;
    default:
      break;
  }
}

void Form_KeyDown(int16_t tasto, int16_t maiuscole) {
  StatoCorsa& s = stato_corsa;
  ControlliForm1& f = controlli_form1();

  // 1. Page keys over the document image.
  scorri_documento(tasto);

  // 2 and 3. The hidden sequence expires 10 s after its Shift+X; once complete, this key goes to
  // the developer toggles.
  if (s.stato_funzioni_segrete > 0 && secondi_da(s.tempo_funzioni_segrete) > 10.0)
    s.stato_funzioni_segrete = 0;
  // Tested before step 10, so the Z that completes the sequence is not itself taken as a toggle.
  // Any next key uses the sequence up: X, Y, Z, S toggles once, and a second S needs the whole
  // sequence again.
  if (s.stato_funzioni_segrete == 3) {
    s.stato_funzioni_segrete = 0;
    funzioni_segrete(tasto, maiuscole);
  }

  // 4. The vehicle sees every key unless the run is paused.
  if (s.pausa != -1) inoltra_evento_veicolo(evento_input::tasto_premuto, tasto, maiuscole, 0, 0);

  // 5. Pause or resume.
  if (comando(P::pausa, tasto, maiuscole)) {
    // Step 4 has already run with the earlier pause state: the key that pauses still reaches the
    // vehicle, while the key that resumes does not.
    if (s.pausa != -1)
      pausa_simulazione(1);
    else
      continua_simulazione();
  }

  // 6. Escape.
  if (tasto == tasto_esc) esc();

  // 7. Documents.
  bool precedente = comando(P::documento_precedente, tasto, maiuscole);
  bool successivo = comando(P::documento_successivo, tasto, maiuscole);
  // With a document shown the two keys turn to the previous or next one; with none shown either
  // key opens the first.
  if (f.Picture12.visible()) {
    if (precedente) f.Command2.click();
    if (successivo) f.Command3.click();
  } else if (precedente || successivo) {
    apri_primo_documento();
  }

  // 8. Redraw-signal option, at most once a second.
  if (comando(P::segnale, tasto, maiuscole) && !f.Text1.visible() && !f.Picture14.visible() &&
      !f.Frame1.visible() && !f.RichTextBox1.visible()) {
    double adesso = platform::seconds_since_midnight();
    // The absolute value matters at midnight: the difference drops to about -86399, and without it
    // the key would stay refused until the clock passed the stored time again.
    if (std::abs(adesso - s.tempo_ridisegna_segnale) > 1.0) {
      s.tempo_ridisegna_segnale = adesso;
      f.disegna_segnale_.set_checked(!f.disegna_segnale_.checked());
      ridisegna_pausa();
    }
  }

  // 9. Display options.
  if (comando(P::fotogrammi, tasto, maiuscole)) inverti(s.mostra_fps);
  if (comando(P::penalita, tasto, maiuscole)) inverti(s.mostra_penalita);
  if (comando(P::pendenza, tasto, maiuscole)) inverti(s.mostra_pendenza);
  if (comando(P::limite_velocita, tasto, maiuscole)) inverti(s.mostra_tetto_velocita);
  if (comando(P::velocita_avanti, tasto, maiuscole)) inverti(s.mostra_velocita_avanti);
  if (comando(P::progressiva, tasto, maiuscole)) inverti(s.mostra_progressiva);

  // 10. Arming the hidden sequence: Shift alone with X, then Y, then Z.
  if ((maiuscole & 7) == platform::kShiftMask) {
    // X restarts the sequence and its 10 s from any state. Another key in between does not break
    // it: X, Q, Y still reaches state 2.
    if (tasto == 'X') {
      s.tempo_funzioni_segrete = platform::seconds_since_midnight();
      s.stato_funzioni_segrete = 1;
    } else if (tasto == 'Y' && s.stato_funzioni_segrete == 1) {
      s.stato_funzioni_segrete = 2;
    } else if (tasto == 'Z' && s.stato_funzioni_segrete == 2) {
      s.stato_funzioni_segrete = 3;
    }
  }
}

void Form_KeyUp(int16_t tasto, int16_t maiuscole) {
  // With the desk in use the vehicle gets no key releases, although Form_KeyDown still forwards
  // the presses.
  if (stato_corsa.pausa == -1 || stato_corsa.banco_in_uso != 0) return;
  inoltra_evento_veicolo(evento_input::tasto_rilasciato, tasto, maiuscole, 0, 0);
}

void Form_MouseDown(int16_t pulsante, int16_t maiuscole, float x, float y) {
  if (stato_corsa.pausa == -1) return;
  // Set before forwarding, so the vehicle finds them up to date: 0 means the press came from the
  // main window, -1 from the panel, and the stored y belongs to that source.
  stato_corsa.mouse_su_pannello = 0;
  stato_corsa.mouse_y_pressione = platform::round_i32(y);
  inoltra_evento_veicolo(evento_input::mouse_premuto, pulsante, maiuscole, x, y);
}

void Form_MouseMove(int16_t, int16_t, float, float y) {
  // Movement is only recorded, also during a pause, and is not forwarded; the vehicle gets no
  // event for it.
  stato_corsa.mouse_y = platform::round_i32(y);
}

void Form_MouseUp(int16_t pulsante, int16_t maiuscole, float x, float y) {
  if (stato_corsa.pausa == -1) return;
  inoltra_evento_veicolo(evento_input::mouse_rilasciato, pulsante, maiuscole, x, y);
}

void Picture_comandi_MouseDown(int16_t pulsante, int16_t maiuscole, float x, float y) {
  // No pause test, unlike Form_MouseDown, so the panel's controls still answer while the run is
  // paused.
  stato_corsa.mouse_su_pannello = -1;
  stato_corsa.mouse_y_pressione = platform::round_i32(y);
  inoltra_evento_veicolo(evento_input::mouse_premuto, pulsante, maiuscole, x, y);
}

void Picture_comandi_MouseMove(int16_t, int16_t, float, float y) {
  stato_corsa.mouse_y = platform::round_i32(y);
}

void Picture_comandi_MouseUp(int16_t pulsante, int16_t maiuscole, float x, float y) {
  inoltra_evento_veicolo(evento_input::mouse_rilasciato, pulsante, maiuscole, x, y);
}

void collega_input() {
  ControlliForm1& f = controlli_form1();
  platform::Form& form = platform::form1();
  // The platform passes int codes; the casts bring them to the int16_t that the handlers and
  // gestisci_input take.
  form.on_key_down = [](int k, int s) {
    Form_KeyDown(static_cast<int16_t>(k), static_cast<int16_t>(s));
  };
  form.on_key_up = [](int k, int s) {
    Form_KeyUp(static_cast<int16_t>(k), static_cast<int16_t>(s));
  };
  form.on_mouse_down = [](int b, int s, float x, float y) {
    Form_MouseDown(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
  form.on_mouse_move = [](int b, int s, float x, float y) {
    Form_MouseMove(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
  form.on_mouse_up = [](int b, int s, float x, float y) {
    Form_MouseUp(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
  f.Picture_comandi.on_mouse_down = [](int b, int s, float x, float y) {
    Picture_comandi_MouseDown(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
  f.Picture_comandi.on_mouse_move = [](int b, int s, float x, float y) {
    Picture_comandi_MouseMove(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
  f.Picture_comandi.on_mouse_up = [](int b, int s, float x, float y) {
    Picture_comandi_MouseUp(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  };
}
