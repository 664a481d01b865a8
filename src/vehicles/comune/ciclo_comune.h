// The pieces of the driving loop that every family takes the same way: the end of the set-up once
// the sounds are loaded, the per-frame checks and the cab-signal key after the equipment steps, the
// once-a-second check of the scenario's current limit, and the end of a frame.
#pragma once

#include <cstdint>
#include <string>

namespace comune {

// The family's own steps the shared pieces call.
struct passi_ciclo {
  void (*stabilizza_mezzo)();
  void (*aggiorna_alimentazione_linea)(int32_t modo);
  int32_t (*carica_colori_cabina)();
  std::string (*percorso_colori_cabina)();
  void (*suoni_motori)();
  void (*suoni_ripristina_mezzo)();
  void (*prepara_partenza)();
  void (*suoni_aggiorna)();
  void (*suoni_eventi)();
  void (*aggiorna_stato_rs)(int32_t& modo);
  void (*disegna_spie_rs)();
  void (*calcola_moto_treno)();
  void (*calcola_serbatoi_principali)();
  void (*calcola_temperatura_reostato)();
};

// A family's steps, named alike in every family's namespace: written inside it, this takes that
// family's routines.
#define COMUNE_PASSI_CICLO                                                                         \
  comune::passi_ciclo {                                                                            \
    stabilizza_mezzo, aggiorna_alimentazione_linea, carica_colori_cabina, percorso_colori_cabina, \
        suoni_motori,                                                                              \
        suoni_ripristina_mezzo, prepara_partenza, suoni_aggiorna, suoni_eventi, aggiorna_stato_rs, \
        disegna_spie_rs, calcola_moto_treno, calcola_serbatoi_principali,                          \
        calcola_temperatura_reostato                                                               \
  }

// The set-up after the sound set is loaded, in its order: settling, the viewpoint, the line supply
// at the start of the run, a saved run restored when one is asked, the cab colours (a colour file
// that cannot be read whole ends the program with "  1526", text 90 and the file's path), the panorama, the
// scenario settled and the whole cab drawn once, the motors' sound, the tick base, the run resumed,
// the looping sounds, the repeater.
void completa_avvio(const passi_ciclo& passi);

// After the equipment steps of a frame: the train-heating and brake-pipe overcharge checks, the
// sound tick and the event sounds, and the cab-signal key's moves.
void controlli_e_chiave_rs(const passi_ciclo& passi);

// The train's part of a frame after the world tick: the scenario's objects, the motion, the
// obstacles, the main reservoirs, the viewpoint and the rheostat's heating.
void moto_treno(const passi_ciclo& passi);

// What comes over the view once it is drawn: the arc flash, the second window, the cab's edge,
// and the stop and information panels.
void sopra_la_vista();

// Once a simulated second (`tempo` gathers passo_tempo, and one second is taken off it each time
// it passes 1): a line current over the scenario's limit costs a point, over 1.2 times it the
// breaker opens; where the scenario bans high notches and `oltre_divieto` (given the ban) says the
// train is past it, 100 points and the breaker opens.
void controllo_corrente_scenario(double& tempo, bool (*oltre_divieto)(double divieto));

// The end of a frame: the next frame made an aligning one if it is the 25th, the other-controls
// panel (while shown), the main window and the view refreshed, one yield to the event loop. False
// when the loop must return (fine_ciclo_guida set).
bool fine_fotogramma();

}  // namespace comune
