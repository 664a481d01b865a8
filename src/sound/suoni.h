// The sound device, the loading of WAV files into the sound slots, and the whole-engine operations:
// pause every sound, stop the sequencing timers, release the slots and the device.
#pragma once

#include <cstdint>
#include <string>

#include "sound/stato_suoni.h"

// Starts the sound system and the mixer on the default device. When that fails it shows text 200,
// stops the sound timers and ends the program.
void suoni_inizializza();

// Start-up step that follows the sound set-up; it has nothing to do.
void inizializza_vuota();

// Loads a WAV file (path as the system writes it) into a new buffer and puts it in the slot,
// releasing what the slot held. notifica > 0 asks for position notification. A missing file ends
// the program with "  6A", a file under 5 bytes with "  6B", a buffer that cannot be made (a file
// that cannot be read or is no playable WAV) with " 8002 DirectX "; each message names the file.
void suoni_carica_wav(buffer_suono& slot, const std::string& percorso, int32_t notifica);

// Whether a sound file can be loaded and played: it exists, holds at least 5 bytes and is a WAV
// the mixer plays.
bool file_suono_presente(const std::string& percorso);

// Loading in the middle of a run: as suoni_carica_wav without position notification, but a file
// that is missing, too short or not a playable WAV ends nothing: the slot is emptied (its sound
// falls silent) and the answer is false.
bool suoni_carica_wav_in_corsa(buffer_suono& slot, const std::string& percorso);

// Silences everything for a pause: the background sound is turned down to -9500, every other
// playing sound stops, delayed scenario sounds are dropped.
void suoni_pausa();

// Disables the sound-sequencing timers (not the first-raise compressor's).
void suoni_ferma_timer();

// Empties every slot, `buffer_fondo` first; the sample data and frequencies stay.
void suoni_rilascia();

// Releases the mixer, then the sound system.
void suoni_rilascia_directx();

// Restores the looping sounds of the vehicle after a pause or a restore.
void suoni_ripristina();

// The background sound zone of the object in slot `slot` of section `sezione`.
void suoni_fondo(int32_t sezione, int32_t slot);

// Empties the scenario-sound queue (all its records zero).
void svuota_suoni_scenario();

// Drops the scenario's own sounds: every queued entry freed (its sound number 0) with its start
// timer stopped, every scenario buffer that plays stopped with its stop timer.
void suoni_scenario_ferma();

// The rail squeal of the zone the running sounds recorded; called by the vehicles' rail-joint
// sounds on every pass.
void suoni_stridio_rotaie();

// --- coupling sounds: each rewinds its sound and plays it once (buffers touching, automatic
// coupler, the link put on)
void suono_aggancio_respingenti();
void suono_aggancio_automatico();
void suono_aggancio_maglia();
