// Stand-ins for routines of subsystems that are not built yet (one each, replaced as they land).
#include "shell/sostituti.h"

#include "platform/files.h"
#include "platform/forms.h"
#include "shell/ciclo_guida_vuoto.h"
#include "shell/finestre.h"
#include "shell/form1_controlli.h"
#include "shell/stato_corsa.h"

// Sets up the sound device (the sound engine).
void suoni_inizializza() {}
// Disables the sound-sequencing timers (the sound engine).
void suoni_ferma_timer() {}
// Stops and releases every sound buffer (the sound engine).
void suoni_rilascia() {}
// Releases the sound device (the sound engine).
void suoni_rilascia_directx() {}
// Pauses every sound but the background one (the sound engine).
void suoni_pausa() {}
// Restores the looping sounds of the vehicle (the sound engine).
void suoni_ripristina() {}

// Restores a saved snapshot (the saved scenarios).
void carica_scenario_salvato() {}
// Offers the running speed-recorder chart before a run ends (the speed recorder).
void visualizza_zona_prima_di_uscire(int32_t&) {}
// Offers the running speed-recorder chart before the program ends (the speed recorder).
void visualizza_zona_prima_di_uscire_dal_programma() {}
// Closes the speed-recorder file (the speed recorder).
void zona_chiudi_file() {}

// Opens the desk's serial port (the driving desk).
void banco_apri_porta_seriale() {}
// Enables the desk menus (the driving desk).
void banco_attiva_menu() {}
// Closes the desk's serial port (the driving desk).
void banco_chiudi_porta_seriale() {}
// Seconds since the last accepted desk frame (the driving desk).
double& banco_tempo_senza_dati() {
  static double secondi = 0;
  return secondi;
}

// Enables the menus for the current state (the menus).
void menu_attiva() {
  ControlliForm1& f = controlli_form1();
  for (platform::MenuItem* m : {&f.treno_, &f.opzioni_, &f.file_, &f.documenti_, &f.informazioni_})
    m->set_enabled(true);
  bool in_pausa = stato_corsa.pausa == -1;
  f.pausa_.set_visible(!in_pausa);
  f.pausa_.set_enabled(!in_pausa);
  f.continua_.set_visible(in_pausa);
  f.continua_.set_enabled(in_pausa);
}
// Disables the menus and closes the text windows (the menus).
void menu_disattiva() {
  ControlliForm1& f = controlli_form1();
  for (platform::MenuItem* m :
       {&f.file_, &f.opzioni_, &f.treno_, &f.pausa_, &f.continua_, &f.informazioni_})
    m->set_enabled(false);
  f.RichTextBox1.set_visible(false);
  stato_corsa.manuale_visualizzato = 0;
  f.Text1.set_visible(false);
  f.Command9.set_visible(false);
  f.Command20.set_visible(false);
  f.stampa_.set_enabled(false);
  f.documenti_.set_enabled(false);
  f.Picture2.set_visible(true);
}
// Writes the information panels (the information panels).
void scrivi_informazioni() {}

// The number of installed printers (the printing).
int numero_stampanti() {
  return 0;
}

// The driving loops and cab redraws of the vehicles; until they exist every type runs the empty
// loop.
namespace e444r {
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
}  // namespace e444r
namespace e646 {
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
}  // namespace e646
namespace taf {
void ciclo_guida() {
  ciclo_guida_vuoto();
}
void ridisegna_cabina_completa() {}
void suoni_aggiorna() {}
}  // namespace taf
