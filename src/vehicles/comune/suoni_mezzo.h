// The sound pieces every family's sounds are made of: playing, stopping and rewinding a slot, the
// fast sound tick's 15 ms gate, the loading of a family's sound set from its own folder (one file
// into a slot; a machine's attack, tail and sustain into one slot with their checks; the motor
// buffer; the repeater's initial discharge), a sustain restarted after a pause, and the speed band
// of the running sounds' file names. Then the event sounds two families make the same way (the
// rolling background, a pantograph, a cab switch, the hand-brake wheel, the alternating opening
// click), the brake air of the fast tick, and the running sounds: the points and rail-joint objects
// of the sections the train reaches and the motor buffer written ahead of its play cursor.
#pragma once

#include <cstddef>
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

// The fast tick's steps every family runs, in this order once its gate has let it act: the tunnel,
// overpass and bridge rumble, the family's brake air, the independent brake's air, horn and
// whistle, the first-raise compressor, the family's motor volume, its motor tone with the motor
// buffer kept looping, the level-crossing bell, the family's points and rail joints, the rain.
struct passi_suoni {
  void (*aria_freno)();
  void (*volume_motori)();
  void (*motori)();
  void (*scambi)();
  void (*rotaie_giunzioni)();
};
void suoni_passi_comuni(const passi_suoni& p);

// The path of the sound `nome` of a family: the program folder, its sound prefix, `nome`, ".wav".
std::string percorso_suono(const std::string& prefisso_suoni, const std::string& nome);
// The speed recorder's sound (full path), which a run can do without: missing or damaged, the slot
// stays empty and the run goes on; a damaged one is noted in the log, naming it.
void carica_tachigrafo(buffer_suono& slot, const std::string& percorso);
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
// The same with the family's files "<nome>inizio", "<nome>fine" and "<nome>centro".
void carica_macchina(buffer_suono& slot, const std::string& prefisso_suoni, const std::string& nome,
                     const dati_macchina& dati, int32_t* frequenza);

// The motor buffer the motor sound is written into ahead of its play cursor: its size, a lead of
// 0.3 s of bytes, its rate; it must be 16-bit and hold the lead and 300 bytes more, or the program
// ends with "  6D".
void carica_motori(const std::string& percorso);

// The repeater's initial discharge, and Timer_rs_scarica_iniziale's interval made its length.
void carica_scarica_iniziale_rs(const std::string& percorso);

// The pieces of a family's sound set that every family loads alike, each file named by the family's
// sound prefix: one file into a slot; the background "fondo_1" (its rate kept, the zone codes 1, 5,
// 5); the brake air and the pantographs; the tunnel rumble (two attacks, "gall_i" and "gall_iv",
// for one sustain "gall"), the slip tone, the sanders and the repeater's sounds; the whistle, the
// horn and the first-raise compressor (carica_fischio_tromba_cpa), then its air release and the
// safety valve (carica_macchine_aria, which loads the three machines first); the running sounds'
// placeholders (the file `segnaposto`), the level-crossing bell, the bridge, the coupling sounds
// and the rain, with the rates the line's sounds need.
void carica_suono(buffer_suono& slot, const std::string& prefisso_suoni, const std::string& nome);
void carica_fondo(const std::string& prefisso_suoni);
void carica_freni_pantografi(const std::string& prefisso_suoni);
void carica_galleria_ripetizione(const std::string& prefisso_suoni);
void carica_fischio_tromba_cpa(const std::string& prefisso_suoni);
void carica_macchine_aria(const std::string& prefisso_suoni);
void carica_suoni_linea(const std::string& prefisso_suoni, const std::string& segnaposto);

// A machine's sustain put back at the start of its looping slot and played: its sound after a
// pause in which it ran.
void riprendi_ciclo(buffer_suono& b, const dati_suono& centro);
// The sound flags a restore clears: brake air, slip tone, sand, repeater warning, first-raise
// compressor.
void azzera_indicatori_suoni();

// The file-name ending of the speed band of |v| (m/s): the first of 225, 185, 150, 120, 95, 75, 60,
// 45, 35, 25, 20, 15, 10 km/h it exceeds ("_225.wav" ... "_10.wav"), "_5.wav" below.
std::string suffisso_fascia_velocita(double v);

// --- event sounds
// The rolling background: its volume by the speed and the background zone's codes, lifted on a
// level crossing, its pitch by the speed; it loops.
void suono_fondo();
// A pantograph's movement of this frame (1 raise, 2 lower; cleared here): the raising noise, or the
// lowering noise by the air left in the cylinder (none at 0.6 bar or less).
void suono_pantografo(int32_t& movimento, const record_cilindro_aria& cilindro, buffer_suono& su,
                      buffer_suono& giu);
// A cab switch whose value differs from its copy as last drawn (-1: being redrawn, silent): the on
// noise for 1, the off noise otherwise, each rewound and played at its volume.
void suono_interruttore(int32_t valore, int32_t disegnato, buffer_suono& on, int32_t volume_on,
                        buffer_suono& off, int32_t volume_off);
// The hand-brake wheel: its turning noise loops (loaded afresh from the family's sound prefix at a
// start) louder away from the middle, and stops at either end.
void suono_volantino(const std::string& prefisso_suoni);
// The opening click, from the two copies of its recording in turn.
void suoni_apri_alternato(int32_t volume);

// --- the brake air of the fast tick: application, release and emergency by the equalising
// reservoir against the brake pipe, the repeater's warning and its brake valve's initial discharge.
// `minimo_sovraccarico` is the least difference kept while an overcharge is eliminated;
// `riferimento` receives the pressure compared, `ora_rs` the clock at a repeater-caused emergency.
// With `avvio_a_se` the pass that starts the application or release sound does nothing more with
// it; without, the new sound's volume moves on in the same pass.
void suoni_aria_freno(double minimo_sovraccarico, double& riferimento, double& ora_rs,
                      bool avvio_a_se = false);
// A volume's change held to 3 hundredths of a decibel a millisecond above -4500.
void suoni_rampa_volume(double& volume, double& volume_precedente, int32_t& intervallo);

// --- running sounds
// The points: the objects of the section the train has reached taken over (points, joint zones,
// squeal zone), a points passage played in its speed band, quieter below 15 km/h, and what lies
// more than 150 m ahead (the train moved back) forgotten. A recording that cannot be loaded stays
// silent; the run goes on.
void suoni_scambi(const std::string& prefisso_suoni);
// One rail-joint source: its zone (type, start in m, speed in km/h), its state, its slot, and the
// axles that follow the first over the joint (offsets in m from the first axle, attenuation each),
// the distance after which an axle click is cut off.
struct sorgente_giunzioni {
  int32_t& tipo;
  int32_t& inizio;
  int32_t& velocita;
  int32_t& attiva;
  int32_t& registrazione;
  double* assi;  // one trigger position per following axle (m, 0 none)
  const double* distanze;
  const int32_t* attenuazioni;
  size_t numero_assi;
  double taglio;
  double& fine;
  double& frequenza;
  buffer_suono& buffer;
};
// A joint zone the train has reached: at or above its speed the recording of the speed band plays
// once; below it the single click plays for the first axle and again for each following axle,
// quieter and lowered by the speed; the zone is used up when the sequence ends. A recording that
// cannot be loaded uses the zone up in silence.
void suono_giunzioni(const sorgente_giunzioni& g, const std::string& prefisso_suoni);
// The bytes to write into the motor buffer ahead of its play cursor from the write position w
// (even; 0: it is exactly its lead ahead), at most what dati_motori holds.
int64_t byte_motori_da_scrivere(int32_t w);
// The first n bytes of dati_motori written into the motor buffer at w, and w moved on round it.
void scrivi_motori(int32_t& w, int64_t n);

}  // namespace comune
