// The sound pieces every family's sounds are made of: playing, stopping and rewinding a slot, the
// fast sound tick's 15 ms gate, the loading of a family's sound set from its own folder (one file
// into a slot; a machine's attack, tail and sustain into one slot with their checks; the motor
// buffer; the repeater's initial discharge), a sustain restarted after a pause, and the speed band
// of the running sounds' file names.
#pragma once

#include <cstdint>
#include <string>

#include "sound/stato_suoni.h"

namespace comune {

// The slot holds a sound and it plays.
bool suona(const buffer_suono& b);
// Stopped, when it plays.
void ferma(buffer_suono& b);
// Rewound, set to `volume` (hundredths of a decibel) and played once.
void una_volta(buffer_suono& b, int32_t volume);
// Its volume set, to the nearest hundredth of a decibel.
void imposta_volume(buffer_suono& b, double v);
// Played looping from its start at volume v.
void avvia_in_ciclo(buffer_suono& b, double v);

// The fast sound tick's gate, run first by every family's tick: false while fewer than 15 ms of the
// tick count have passed since the tick last ran (intervallo_tick_ms holds them); otherwise the
// tick count is kept and intervallo_tick_ms becomes the step, those milliseconds times
// fattore_tempo.
bool passo_suoni();

// The path of the sound `nome` of a family: the program folder, its sound prefix, `nome`, ".wav".
std::string percorso_suono(const std::string& prefisso_suoni, const std::string& nome);
// One file into the slot (the loader's fatal codes), and the slot's whole buffer read back into
// `dati`.
void carica_e_leggi(buffer_suono& slot, const std::string& percorso, dati_suono& dati);
// Milliseconds of `byte` bytes at `byte_al_secondo`, to the nearest (0 for no rate).
int32_t durata_ms(uint32_t byte, uint32_t byte_al_secondo);

// A sound of an attack and a sustain in one slot: both read back, the sustain staying loaded; an
// attack longer than the sustain, or parts of different sample size or channels, end the program
// with "  6C" (each message of this file names the file at fault).
void carica_attacco_ciclo(buffer_suono& slot, const std::string& percorso_inizio,
                          const std::string& percorso_centro, dati_suono& inizio,
                          dati_suono& centro);

// A machine of an attack, a tail and a sustain in one slot (the horn, the whistle, the first-raise
// compressor): the tail's lead (0.2 s of bytes) and length (ms) come from the tail file, the slot's
// frequency with the tail loaded into `frequenza` when asked; the sustain stays loaded. A sustain
// shorter than the attack, or parts of different sample size or channels, end the program with
// "  6F", a sustain not 500 ms longer than the tail with "  7F".
struct file_macchina {
  std::string inizio, fine, centro;  // full paths
};
struct dati_macchina {
  dati_suono& inizio;
  dati_suono& fine;
  dati_suono& centro;
  int32_t& byte_anticipo;
  double& durata_fine;
};
void carica_macchina(buffer_suono& slot, const file_macchina& file, const dati_macchina& dati,
                     int32_t* frequenza);

// The motor buffer the motor sound is written into ahead of its play cursor: its size, a lead of
// 0.3 s of bytes, its rate; it must be 16-bit and hold the lead and 300 bytes more, or the program
// ends with "  6D".
void carica_motori(const std::string& percorso);

// The repeater's initial discharge, and Timer_rs_scarica_iniziale's interval made its length.
void carica_scarica_iniziale_rs(const std::string& percorso);

// A machine's sustain put back at the start of its looping slot and played: its sound after a
// pause in which it ran.
void riprendi_ciclo(buffer_suono& b, const dati_suono& centro);

// The file-name ending of the speed band of |v| (m/s): the first of 225, 185, 150, 120, 95, 75, 60,
// 45, 35, 25, 20, 15, 10 km/h it exceeds ("_225.wav" ... "_10.wav"), "_5.wav" below.
std::string suffisso_fascia_velocita(double v);

}  // namespace comune
