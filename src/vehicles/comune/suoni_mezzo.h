// The sound pieces every family's sounds are made of: playing, stopping and rewinding a slot, the
// fast sound tick's 15 ms gate, the loading of a family's sound set from its own folder (one file
// into a slot; a machine's attack, tail and sustain into one slot with their checks; the motor
// buffer; the repeater's initial discharge), a sustain restarted after a pause, and the speed band
// of the running sounds' file names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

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
// fattore_tempo. Without `annota_attesa` a call that does not run leaves intervallo_tick_ms alone.
bool passo_suoni(bool annota_attesa = true);

// The path of the sound `nome` of a family: the program folder, its sound prefix, `nome`, ".wav".
std::string percorso_suono(const std::string& prefisso_suoni, const std::string& nome);
// One file into the slot (the loader's fatal codes), and the slot's whole buffer read back into
// `dati`.
void carica_e_leggi(buffer_suono& slot, const std::string& percorso, dati_suono& dati);
// Milliseconds of `byte` bytes at `byte_al_secondo`, to the nearest (0 for no rate).
int32_t durata_ms(uint32_t byte, uint32_t byte_al_secondo);

// A sound of an attack and a sustain in one slot: both read back, the sustain staying loaded; an
// attack longer than the sustain ends the program with "  6C".
void carica_attacco_ciclo(buffer_suono& slot, const std::string& percorso_inizio,
                          const std::string& percorso_centro, dati_suono& inizio,
                          dati_suono& centro);

// A machine of an attack, a tail and a sustain in one slot (the horn, the whistle, the first-raise
// compressor): the tail's lead (0.2 s of bytes) and length (ms) come from the tail file, the slot's
// frequency with the tail loaded into `frequenza` when asked; the sustain stays loaded. A sustain
// shorter than the attack ends the program with "  6F", one not 500 ms longer than the tail with
// "  7F".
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

// The start of a family's sound set: every slot emptied, then the rolling background "fondo_1"
// with its frequency and the background codes 1, 5, 5.
void carica_inizio_set(const std::string& prefisso_suoni);
// The brake air's application, release and emergency, the independent brake's application and
// release, and one raise and one lower sound for each of the two pantographs.
void carica_freni_pantografi(const std::string& prefisso_suoni);

// Pieces of a family's sound set, from its files (`prefisso` then the name and ".wav"), in this
// order: the tunnel rumble, entry "gall_i" and second sound "gall_iv" read back and the sustain
// "gall" left loaded (a sustain shorter than either ends the program with "  6C"); the test tone,
// the sand, the repeater's key on and off, its tone and its initial discharge; the whistle ("fi"),
// the horn ("tr") and the first-raise compressor ("comp_pa"), each an attack, a tail and a sustain.
void carica_galleria(const std::string& prefisso_suoni);
void carica_nota_sabbia_rs(const std::string& prefisso_suoni);
void carica_fischio_tromba_cpa(const std::string& prefisso_suoni);

// A machine's sustain put back at the start of its looping slot and played: its sound after a
// pause in which it ran.
void riprendi_ciclo(buffer_suono& b, const dati_suono& centro);

// The file-name ending of the speed band of |v| (m/s): the first of 225, 185, 150, 120, 95, 75, 60,
// 45, 35, 25, 20, 15, 10 km/h it exceeds ("_225.wav" ... "_10.wav"), "_5.wav" below.
std::string suffisso_fascia_velocita(double v);

// The air of the automatic brake, on every acting tick: the brake pipe against the equalising
// reservoir gives the application and release sounds (state 1), the handle in emergency or a
// repeater brake application the emergency venting (state 2, faded 3), then the repeater's
// acknowledgement warning and the initial discharge of its brake valve. With `avvio_a_se` the pass
// that starts the application or release sound does nothing more with it, and the emergency keeps
// the pipe's pressure as the reference; without, the new sound's volume moves on in the same pass.
void suoni_aria_freno(bool avvio_a_se);
// Limits the change of `volume` from `precedente` to 3 hundredths of a decibel a millisecond over
// `ms`, for a volume above -4500 (a quieter one is taken at once); nothing for ms = 0.
void suoni_rampa_volume(double& volume, double& precedente, int32_t& ms);

// The rolling background on buffer_fondo, by speed and the zone's volume and pitch codes, lifted on
// a level crossing (parametro_suono_pl); played looping.
void suono_fondo_marcia();

// A pantograph's movement heard (`movimento` 1 raised, 2 lowered; then 0): raising plays `su` at
// its volume, lowering plays `giu` louder the more air `cilindro` holds, unheard below 0.6 bar.
void suono_pantografo(int32_t& movimento, const record_cilindro_aria& cilindro, buffer_suono& su,
                      buffer_suono& giu);

// A switch that differs from its drawn copy (not -1) plays `on` at volume_on when it is 1, `off`
// at volume_off otherwise; whether it sounded.
bool suono_interruttore(int32_t valore, int32_t disegnato, buffer_suono& on, int32_t volume_on,
                        buffer_suono& off, int32_t volume_off);

// The points and rail-joint sounds of the line's sections as the train reaches them, from the
// family's files (`prefisso`, e.g. "\\444r\\suoni\\444_", then "scambi_<n>" or
// "rotaie_giunzioni_<n>" and the speed band's ending). Points: taken over from the section the
// train reaches (two pending), played once on passing, quieter below 15 km/h. Joints: two sources;
// at or above the joint's speed its band file plays once, below it the "_0" hit plays at once and
// again at three later axles (`assi`, m after the first hit, each `attenuazione` quieter, pitched
// for the train's speed) and is cut `fine` m after the joint; then the rail squeal. A file that is
// missing or unusable leaves its points or joint silent (the slot empty) and ends nothing.
void suoni_scambi(const std::string& prefisso);
struct sorgente_giunzioni {
  std::array<double, 3> assi;
  std::array<int32_t, 3> attenuazione;
  double fine;
};
void suoni_rotaie_giunzioni(const std::string& prefisso, const std::array<sorgente_giunzioni, 2>& sorgenti);

// The motor buffer's next block: the bytes that bring the written sound L (motori_byte_anticipo)
// beyond the play cursor from motori_posizione_scrittura; when the cursor has overtaken the
// writer, the gap and L (at most 0.8 of the buffer); 0 when the writer stands exactly L ahead (the
// cursor has not moved since the last block). Even, and no more than dati_motori holds.
int64_t blocco_motori();
// The first n bytes of dati_motori written at motori_posizione_scrittura (going on at the buffer's
// start past its end), which moves on by n.
void scrivi_blocco_motori(int64_t n);

// Moves `x` towards `obiettivo` by `passo`, never past it.
void avvicina(double& x, double obiettivo, double passo);

}  // namespace comune
