// The sounds of the place where the train runs (background zones, tunnel, overpass and bridge
// rumble, the level-crossing bell, the rail squeal, the rain), the short sounds of the train's
// events (doors, independent-brake air, coupling, the disconnector click's end, the restore after a
// pause) and the scenario's own sounds queued along the line. Volumes in hundredths of a decibel,
// always within -10000..0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/stato_suoni.h"

// --- sounds of the line (the vehicles' sound update calls them with the train where it is)
void suoni_galleria();
void suoni_cavalcavia();
void suoni_ponte();
void suoni_campana_pl();
void suono_pioggia();

// --- vehicle event sounds
void suoni_porte();
// direzione: 1 for the E.444R and the E.646, 0 for the TAF.
void suoni_freno_moderabile(int32_t direzione);
void suono_aggancio_respingenti();
void suono_aggancio_automatico();
void suono_aggancio_maglia();
void suono_taglio_scarica();
void suono_taglio_maglia();
// A hook for an arc sound: does nothing.
void suoni_arco(int32_t ignorato);

// --- scenario sounds
// Fires queue entry `indice` (1 to 30): at once, or after its delay. An entry whose number is not
// one of the scenario's sound files (1 to 99) is freed without sounding.
void suoni_riproduci_buffer_scenario_attivazione(int32_t indice);
// Plays the sound of an entry now in the first free scenario buffer (dropped when all three play):
// once when `durata` is 0, else looping for `durata` ms. A file missing in the middle of a run
// leaves the buffer empty and silent.
void suoni_riproduci_buffer_scenario(const record_suono_scenario& voce, int32_t durata,
                                     int32_t volume);
void Timer_suono_scenario_start_Timer(int32_t indice);
void Timer_suono_scenario_stop_Timer(int32_t indice);

// The sound files the loaded scenario names that are missing, shorter than 5 bytes or no WAV the
// mixer plays, each once, as the system writes their paths: the file of every sound object
// (numbers 1 to 99), and for the vehicle the scenario names (or else the vehicle of the run) the
// background file of every background zone and the three squeal files of every squeal zone, and
// that vehicle's points and rail-joint recordings of every points object and joint zone in every
// speed band. Empty when all are there.
std::vector<std::string> suoni_scenario_mancanti();
