// Stand-ins for the calls the shell makes into subsystems that are not built yet. Each has the name
// and arguments of the real routine; the real one replaces it when its subsystem lands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/surface.h"
#include "sound/suoni.h"

// --- sound engine (set-up, pause and release are in sound/suoni.h)
void suoni_ripristina();

// --- consist
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"

// --- scenario loader
#include "line/caricamento.h"

// --- documents, speed recorder and saved scenarios
void carica_scenario_salvato();
void visualizza_zona_prima_di_uscire(int32_t& modo);
void visualizza_zona_prima_di_uscire_dal_programma();
// Closes the speed-recorder file "\scenari\zona.tmp" when it is open.
void zona_chiudi_file();
// The shared values of the documents, the speed recorder and the train-position dialog.
struct StatoDocumenti {
  std::array<std::string, 60> documenti_treno;  // an empty first entry: no train documents
  std::array<std::string, 30> documenti_linea;
  std::array<std::string, 20> documenti_mezzo;
  int32_t gruppo_documenti = 0;  // 0 train, 1 line, 2 traction unit
  int32_t indice_documento_treno = 0, indice_documento_linea = 0, indice_documento_mezzo = 0;
  int32_t zona_modo = 0;                 // 1 while a taken chart is shown
  int32_t documento_aperto = 0;          // -1 while the document viewer is shown
  int32_t stato_inserimento_orario = 0;  // 0 while the time entry waits, 2 cancelled
  void reset() { *this = StatoDocumenti{}; }
};
extern StatoDocumenti stato_documenti;
// Hides the document windows, their scroll bars and label.
void documenti_nascondi();
// Sets up the train documents menu from the list.
void menu_attiva_documenti_treno();
// The menu caption of a document file name.
std::string documento_nome(const std::string& voce);

// --- driving desk
void banco_apri_porta_seriale();
void banco_attiva_menu();
// Closes the desk's serial port when it is open.
void banco_chiudi_porta_seriale();
// Seconds since the last accepted desk frame.
double& banco_tempo_senza_dati();

// --- panels of the shell
void scrivi_informazioni();

// --- printing
int numero_stampanti();

// --- vehicle modules
// The values the vehicles share that the shell writes.
struct StatoMezzo {
  int32_t cabina_completa = -1;                    // -1 full cab, 0 reduced desk-view cab
  int32_t blocco_trazione_frenatura_attivo = 0;    // -1: the brake and traction interlock is on
  double velocita_consentita_rs_disegnata = 0;     // -1.0 forces the ceiling needle's redraw
  void reset() { *this = StatoMezzo{}; }
};
extern StatoMezzo stato_mezzo;
// What reached the vehicles' input handlers and cab loaders, in order (until the vehicles exist).
struct EventoVeicolo {
  std::string mezzo;   // "444R", "646" or "TAF"
  std::string evento;  // "KeyDown", "KeyUp", "MouseDown", "MouseUp", or a loader with its file
  int16_t tasto = 0;   // key code or button bits
  int16_t maiuscole = 0;
  float x = 0, y = 0;
};
std::vector<EventoVeicolo>& eventi_veicolo();
namespace e444r {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
void gestisci_tasto_premuto(int16_t tasto, int16_t maiuscole);
void gestisci_tasto_rilasciato(int16_t tasto, int16_t maiuscole);
void gestisci_mouse_premuto(int16_t pulsante, int16_t maiuscole, float x, float y);
void gestisci_mouse_rilasciato(int16_t pulsante, int16_t maiuscole, float x, float y);
void carica_posizioni_cabina(const std::string& percorso);
void carica_immagini_cabina();
}  // namespace e444r
namespace e646 {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
void gestisci_tasto_premuto(int16_t tasto, int16_t maiuscole);
void gestisci_tasto_rilasciato(int16_t tasto, int16_t maiuscole);
void gestisci_mouse_premuto(int16_t pulsante, int16_t maiuscole, float x, float y);
void gestisci_mouse_rilasciato(int16_t pulsante, int16_t maiuscole, float x, float y);
}  // namespace e646
namespace taf {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
void gestisci_tasto_premuto(int16_t tasto, int16_t maiuscole);
void gestisci_tasto_rilasciato(int16_t tasto, int16_t maiuscole);
void gestisci_mouse_premuto(int16_t pulsante, int16_t maiuscole, float x, float y);
void gestisci_mouse_rilasciato(int16_t pulsante, int16_t maiuscole, float x, float y);
}  // namespace taf
