// The sound engine's shared state: the sound device, the sound slots with the sample data the
// vehicle loaders leave beside them, the state of the looped machines, and the hidden form's sound
// timers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_mixer.h"
#include "platform/timer.h"

// A sound slot: one sound buffer or none.
using buffer_suono = std::unique_ptr<platform::SoundBuffer>;

// Raw PCM bytes in a buffer's format, 0-based.
using dati_suono = std::vector<uint8_t>;

// One queued scenario sound.
struct record_suono_scenario {
  int32_t numero = 0;   // index into the scenario's sound files; 0 = free entry
  int32_t durata = 0;   // ms; 0 = play once
  int32_t ritardo = 0;  // ms; 0 = start at once
  int32_t volume = 0;   // attenuation, hundredths of a decibel, applied as its negative
  // where and when the scenario's sound object plays
  int32_t condizione = 0;  // condition on what the driver does; 300/301 cancel the queue
  int32_t posizione = 0;   // m, where the entry becomes due
};

constexpr int numero_suoni_scenario = 30;
constexpr int numero_buffer_scenario = 3;

struct StatoSuoni {
  StatoSuoni();
  StatoSuoni(const StatoSuoni&) = delete;
  StatoSuoni& operator=(const StatoSuoni&) = delete;

  // Releases every buffer and the device and restores the start values; the timers are disabled
  // and get their design-time intervals back (their handlers stay).
  void reset();

  // --- the device: the sound system and the mixer on the default device
  std::unique_ptr<platform::SoundSystem> oggetto_directx;
  std::unique_ptr<platform::SoundMixer> oggetto_directsound;

  // --- records filled by the buffer calls and read right after them
  platform::SoundBufferDesc descrizione_buffer;
  platform::SoundBufferCaps caratteristiche_buffer;
  platform::SoundCursors cursori_buffer;
  platform::SoundFormat formato_buffer;

  // --- sound slots
  // air and brakes
  buffer_suono buffer_freno, buffer_sfreno, buffer_rapida, buffer_freno_m, buffer_sfreno_m,
      buffer_fis_bp, buffer_valvola_sp, buffer_sl_nota, buffer_sabbia, buffer_freno_a_mano;
  // line supply and switches
  buffer_suono buffer_pantografo1_on, buffer_pantografo1_off, buffer_pantografo2_on,
      buffer_pantografo2_off, buffer_ic, buffer_dis1, buffer_dis2, buffer_dis3, buffer_batterie,
      buffer_bipolare, buffer_chiave_banco_off, buffer_chiave_banco_on, buffer_ce2, buffer_apri,
      buffer_apri2, buffer_apri_a, buffer_chiudi, buffer_chiudi_apri, buffer_ce_aprichiudi2,
      buffer_ir_apertura, buffer_gs, buffer_int_on_banco, buffer_int_off_banco, buffer_int_on,
      buffer_int_off, buffer_transizione, buffer_cem, buffer_invertitore, buffer_invertitore_zero;
  // master controller and levers
  buffer_suono buffer_roncola_s, buffer_roncola_a, buffer_roncola_fcne, buffer_roncola_rbc,
      buffer_roncola_r, buffer_roncola_fcsa, buffer_roncola_fi, buffer_lcm_a, buffer_lcm_b,
      buffer_lca_a, buffer_lca_b, buffer_lv, buffer_lv_neutra;
  // cab-signal repeater
  buffer_suono buffer_rs, buffer_rsins, buffer_rs_chiave_on, buffer_rs_chiave_off;
  // running
  buffer_suono buffer_fondo, buffer_tachigrafo, buffer_motori, buffer_scambi, buffer_stridio,
      buffer_giunzioni1, buffer_giunzioni2, buffer_galleria, buffer_ponte, buffer_pl_campana,
      buffer_pioggia;
  // looped machines
  buffer_suono buffer_tromba, buffer_fischio, buffer_cpa, buffer_cpa_sfiato, buffer_compressore1,
      buffer_compressore1_fine, buffer_compressore2, buffer_compressore2_fine, buffer_vm,
      buffer_vm_fine;
  // doors and coupling
  buffer_suono buffer_porte_apertura, buffer_porte_chiusura, buffer_aggancio_maglia,
      buffer_aggancio_automatico, buffer_aggancio_scarica, buffer_aggancio_respingenti,
      buffer_taglio_scarica, buffer_taglio_maglia;
  // scenario
  buffer_suono buffer_scenario1, buffer_scenario2, buffer_scenario3;

  // --- what the vehicle loaders leave beside the slots
  dati_suono dati_tromba_inizio, dati_tromba_centro, dati_tromba_fine;
  double tromba_durata_fine = 0;     // ms
  int32_t tromba_byte_anticipo = 0;  // tail lead, bytes
  dati_suono dati_fischio_inizio, dati_fischio_centro, dati_fischio_fine;
  double fischio_durata_fine = 0;
  int32_t fischio_byte_anticipo = 0;
  dati_suono dati_cpa_inizio, dati_cpa_centro, dati_cpa_fine;
  double cpa_durata_fine = 0;
  int32_t cpa_byte_anticipo = 0;
  int32_t cpa_frequenza = 0;
  dati_suono dati_compressore1_inizio, dati_compressore1_centro;
  dati_suono dati_compressore2_inizio, dati_compressore2_centro;
  dati_suono dati_vm_inizio, dati_vm_centro;
  dati_suono dati_galleria, dati_galleria_i, dati_galleria_iv;
  dati_suono dati_motori;
  int32_t motori_byte_buffer = 0, motori_byte_anticipo = 0, motori_frequenza = 0;
  int32_t fondo_frequenza = 0, pl_campana_frequenza = 0, ponte_frequenza = 0,
          pioggia_frequenza = 0;

  // --- looped machines: control state
  int32_t tromba_avviata = 0, fischio_avviato = 0;
  int32_t tempo_tromba = 0, tempo_fischio = 0;  // ms since the start
  int32_t suono_compressore_ausiliario = 0, durata_suono_compressore_ausiliario = 0;
  // The whistle's and the air release's attenuations, hundredths of a decibel, kept between calls.
  int32_t attenuazione_fischio = 0, attenuazione_fis_bp = 0;
  // ms since the previous sound update, scaled by the time factor (set by the vehicle's update).
  int32_t intervallo_tick_ms = 0;

  // --- vehicle state read by the controls (written by the vehicle modules, shared by all three)
  int32_t comando_tromba = 0;  // 0 off, 1 key, 2 mouse
  int32_t fischio_attivo = 0;
  int32_t compressore_ausiliario_in_moto = 0;  // 0 off, 1 running, 2 running with exhaust
  double tensione_batterie = 0;                // V
  // (The main reservoirs' pressure is the run's: stato_corsa.pressione_serbatoi_principali.)

  // --- tunnel rumble on
  int32_t suono_galleria_attivo = 0;

  // --- scenario sound queue, entries 1 to 30, and the last section whose sound objects were queued
  std::array<record_suono_scenario, numero_suoni_scenario + 1> suoni_scenario{};
  int32_t ultimo_blocco_suoni = 0;

  // --- timers of the hidden form
  platform::Timer Timer_tromba1{"Timer_tromba1"}, Timer_tromba2{"Timer_tromba2"},
      Timer_tromba3{"Timer_tromba3"};
  platform::Timer Timer_fischio1{"Timer_fischio1"}, Timer_fischio2{"Timer_fischio2"},
      Timer_fischio3{"Timer_fischio3"};
  platform::Timer Timer_cpa1{"Timer_cpa1"}, Timer_cpa2{"Timer_cpa2"}, Timer_cpa3{"Timer_cpa3"};
  platform::Timer Timer_compressori11{"Timer_compressori11"},
      Timer_compressori12{"Timer_compressori12"}, Timer_compressori21{"Timer_compressori21"},
      Timer_compressori22{"Timer_compressori22"};
  platform::Timer Timer_vm1{"Timer_vm1"}, Timer_vm2{"Timer_vm2"};
  platform::Timer Timer_gall_1{"Timer_gall_1"}, Timer_gall_2{"Timer_gall_2"};
  // Control arrays indexed 1 to 30 and 1 to 3 (entry 0 unused).
  std::array<std::unique_ptr<platform::Timer>, numero_suoni_scenario + 1>
      Timer_suono_scenario_start;
  std::array<std::unique_ptr<platform::Timer>, numero_buffer_scenario + 1>
      Timer_suono_scenario_stop;

  // --- E.444R sound set and running sounds: what the loader derives beyond the values above, the
  // sound flags its restore clears, the motor synthesis and the two rail-joint channels
  double gs_frequenza = 0;                          // Hz
  std::array<int32_t, 3> suono_fondo_codici{};      // file number, volume code, pitch code
  int32_t stato_suono_freno = 0, suono_slittamento_attivo = 0, suono_rs_avviato = 0;
  double motori_fase = 0;                           // radians, never reduced
  int32_t motori_posizione_scrittura = 0;           // byte offset of the next block
  struct canale_giunzioni {
    int32_t attivo = 0, registrazione = 0;
    std::array<double, 3> assi{};  // trigger positions of the 2nd, 3rd and 4th axle (m, 0 none)
    double fine = 0;               // m, 0 none
    double frequenza_base = 0;     // Hz of the click file
  };
  std::array<canale_giunzioni, 2> canali_giunzioni{};

  // --- sounds of the line and vehicle event sounds: the tunnel and overpass rumble's volume; the
  // level crossing's parameter for the vehicles; the bridge's approach term kept for an unknown
  // railing; the squeal's rise and fade (hundredths of a decibel); the rain's cover start and end
  // (m); the timer that ends the disconnector click
  int32_t volume_rimbombo = 0;
  int32_t parametro_suono_pl = 0;
  double ponte_avvicinamento = 0;
  double stridio_salita = 0, stridio_dissolvenza = 0;
  double pioggia_inizio_copertura = 0, pioggia_fine_copertura = 0;
  // The wait after the disconnector's clicks; the vehicle that starts it gives it its handler.
  platform::Timer Timer_suoni_disinserzione{"Timer_suoni_disinserzione"};

  // --- E.444R sound tick and event sounds: the brake air's volume in use and at the end of the
  // previous pass (hundredths of a decibel), the tick count of the last acting tick, the brake air's
  // reference (bar), the clock (s) at a repeater-caused emergency; the alternating click's toggle
  // (0 / -1), the blowers' time in neutral and time running (s), the wall clock (s since midnight)
  // of the last anti-slip lamp test, the hand-brake wheel's sound on (1), the compressor state
  // taken over, the static converter's frequency (Hz) and volume last applied
  double volume_suono_freno = 0, volume_suono_freno_precedente = 0;
  uint32_t tick_suoni_precedente = 0;
  double riferimento_aria_freno = 0, ora_frenatura_rs = 0;
  int32_t apri_alternanza = 0;
  double tempo_invertitore_neutro = 0, tempo_ventilatori_accesi = 0, ora_prova_antislittante = 0;
  int32_t volantino_suono_attivo = 0, suono_compressori = 0;
  int32_t gs_frequenza_applicata = 0, gs_volume_applicato = 0;

  // Every slot in the order of the roles above (the scenario ones last).
  std::vector<buffer_suono*> slot_suoni();

 private:
  void imposta_timer();
};

extern StatoSuoni stato_suoni;
