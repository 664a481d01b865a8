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
