// Stand-ins for the calls the shell makes into subsystems that are not built yet. Each has the name
// and arguments of the real routine; the real one replaces it when its subsystem lands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/surface.h"

// --- sound engine
void suoni_inizializza();
void suoni_ferma_timer();
void suoni_rilascia();
void suoni_rilascia_directx();
void suoni_pausa();
void suoni_ripristina();

// --- consist
void configurazione_treno_inizializza();
// The consist dialog's controls that the shell places, captions and tests (the consist code makes
// them with the rest of the dialog).
struct ControlliConfigurazione {
  ControlliConfigurazione();
  platform::Frame Configurazione;
  platform::Frame Configurazione_vetture_carri;
  platform::Frame Configurazione_parametro_freno;
  platform::Frame Configurazione_taf;
  platform::Frame Configurazione_642;
  platform::Frame Frame3;
  platform::CheckBox Check_condotta_principale;
  std::array<platform::CheckBox, 3> Check3;
  std::array<platform::OptionButton, 6> Option1;
  std::array<platform::CommandButton, 3> Command10;
  std::array<platform::CommandButton, 3> Command11;
  platform::CommandButton Command12;
  platform::CommandButton Command13;
  std::array<platform::Label, 16> Label33;
};
ControlliConfigurazione& controlli_configurazione();
// Places the dialog's frames on the main window, hidden.
void aggiungi_controlli_configurazione();

// --- scenario loader
int carica_scenario();
void carica_immagini_generale();

// --- documents, speed recorder and saved scenarios
void carica_scenario_salvato();
void visualizza_zona_prima_di_uscire(int32_t& modo);
void visualizza_zona_prima_di_uscire_dal_programma();
// Closes the speed-recorder file "\scenari\zona.tmp" when it is open.
void zona_chiudi_file();

// --- driving desk
void banco_apri_porta_seriale();
void banco_attiva_menu();
// Closes the desk's serial port when it is open.
void banco_chiudi_porta_seriale();
// Seconds since the last accepted desk frame.
double& banco_tempo_senza_dati();

// --- menus and panels of the shell
void menu_attiva();
void menu_disattiva();
void scrivi_informazioni();

// --- printing
int numero_stampanti();

// --- vehicle modules
namespace e444r {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
}  // namespace e444r
namespace e646 {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
}  // namespace e646
namespace taf {
void ciclo_guida();
void ridisegna_cabina_completa();
void suoni_aggiorna();
}  // namespace taf
