/*
 * Builds the one shared sound state and returns it to its start values. The constructor creates
 * the scenario timers, ties timers to their handlers and ends in imposta_timer, which leaves them
 * disabled; reset goes through imposta_timer again but never touches the handlers, so the binding
 * is done once for the life of the program. After stopping the timers, reset releases the buffers,
 * then the mixer, then the sound system, and last clears the plain values. The list from
 * slot_suoni is what lets whole-engine operations reach the slots without naming them again.
 */
#include "sound/stato_suoni.h"

#include <string>

#include "sound/suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"

// Constructed during static initialisation, when the order against globals of other source files
// is not fixed, so the constructor must not depend on any of those.
StatoSuoni stato_suoni;

StatoSuoni::StatoSuoni() {
  // Counting starts at 1 to match the numbering of the queue entries. Entry 0 of both timer arrays
  // stays null, and code that walks a whole array has to test the pointer first.
  for (int i = 1; i <= numero_suoni_scenario; ++i) {
    Timer_suono_scenario_start[size_t(i)] =
        std::make_unique<platform::Timer>("Timer_suono_scenario_start(" + std::to_string(i) + ")");
  }
  for (int i = 1; i <= numero_buffer_scenario; ++i) {
    Timer_suono_scenario_stop[size_t(i)] =
        std::make_unique<platform::Timer>("Timer_suono_scenario_stop(" + std::to_string(i) + ")");
  }
  // The handlers are plain functions that find their data through stato_suoni, so nothing needs to
  // be captured here.
  Timer_tromba1.on_timer = Timer_tromba1_Timer;
  Timer_tromba2.on_timer = Timer_tromba2_Timer;
  Timer_tromba3.on_timer = Timer_tromba3_Timer;
  Timer_fischio1.on_timer = Timer_fischio1_Timer;
  Timer_fischio2.on_timer = Timer_fischio2_Timer;
  Timer_fischio3.on_timer = Timer_fischio3_Timer;
  Timer_cpa1.on_timer = Timer_cpa1_Timer;
  Timer_cpa2.on_timer = Timer_cpa2_Timer;
  Timer_cpa3.on_timer = Timer_cpa3_Timer;
  Timer_compressori11.on_timer = Timer_compressori11_Timer;
  Timer_compressori12.on_timer = Timer_compressori12_Timer;
  Timer_compressori21.on_timer = Timer_compressori21_Timer;
  Timer_compressori22.on_timer = Timer_compressori22_Timer;
  Timer_vm1.on_timer = Timer_vm1_Timer;
  Timer_vm2.on_timer = Timer_vm2_Timer;
  Timer_gall_1.on_timer = Timer_gall_1_Timer;
  Timer_gall_2.on_timer = Timer_gall_2_Timer;
  // i is captured by value: one shared handler serves the whole array and learns from this copy
  // which entry has fired. A capture by reference would dangle once the loop ends.
  for (int i = 1; i <= numero_suoni_scenario; ++i)
    Timer_suono_scenario_start[size_t(i)]->on_timer = [i] { Timer_suono_scenario_start_Timer(i); };
  for (int i = 1; i <= numero_buffer_scenario; ++i)
    Timer_suono_scenario_stop[size_t(i)]->on_timer = [i] { Timer_suono_scenario_stop_Timer(i); };
  // Comes last because it also disables the array timers, which have to exist by then.
  imposta_timer();
}

// Design-time state of the timers: all disabled; the restore timers at 30 ms (the whistle's at
// 10 ms), the stop timers at 10 ms until a release sets them.
void StatoSuoni::imposta_timer() {
  for (platform::Timer* t : {&Timer_tromba1, &Timer_tromba2, &Timer_cpa1, &Timer_cpa2,
                             &Timer_compressori11, &Timer_compressori12, &Timer_compressori21,
                             &Timer_compressori22, &Timer_vm1, &Timer_vm2, &Timer_gall_1,
                             &Timer_gall_2}) {
    t->set_enabled(false);
    t->set_interval(30);
  }
  for (platform::Timer* t : {&Timer_fischio1, &Timer_fischio2, &Timer_tromba3, &Timer_fischio3,
                             &Timer_cpa3}) {
    t->set_enabled(false);
    t->set_interval(10);
  }
  // The range loop also meets the null entry 0, hence the test. Only the enabled state is changed;
  // the interval of a scenario timer stays as it was, since it depends on the sound being timed.
  for (auto& t : Timer_suono_scenario_start) {
    if (t) t->set_enabled(false);
  }
  for (auto& t : Timer_suono_scenario_stop) {
    if (t) t->set_enabled(false);
  }
  Timer_suoni_disinserzione.set_enabled(false);
  Timer_suoni_disinserzione.set_interval(700);
}

// Returns pointers to the members themselves, so a caller can stop or empty a slot through them;
// they stay valid because the state can be neither copied nor assigned. A new slot has to be added
// here as well as in the struct, or reset, suoni_pausa and suoni_rilascia will pass it by.
std::vector<buffer_suono*> StatoSuoni::slot_suoni() {
  return {
      &buffer_freno, &buffer_sfreno, &buffer_rapida, &buffer_freno_m, &buffer_sfreno_m,
      &buffer_fis_bp, &buffer_valvola_sp, &buffer_sl_nota, &buffer_sabbia, &buffer_freno_a_mano,
      &buffer_pantografo1_on, &buffer_pantografo1_off, &buffer_pantografo2_on,
      &buffer_pantografo2_off, &buffer_ic, &buffer_dis1, &buffer_dis2, &buffer_dis3,
      &buffer_batterie, &buffer_bipolare, &buffer_chiave_banco_off, &buffer_chiave_banco_on,
      &buffer_ce2, &buffer_apri, &buffer_apri2, &buffer_apri_a, &buffer_chiudi,
      &buffer_chiudi_apri, &buffer_ce_aprichiudi2, &buffer_ir_apertura, &buffer_gs,
      &buffer_int_on_banco, &buffer_int_off_banco, &buffer_int_on, &buffer_int_off,
      &buffer_transizione, &buffer_cem, &buffer_invertitore, &buffer_invertitore_zero,
      &buffer_roncola_s, &buffer_roncola_a, &buffer_roncola_fcne, &buffer_roncola_rbc,
      &buffer_roncola_r, &buffer_roncola_fcsa, &buffer_roncola_fi, &buffer_lcm_a, &buffer_lcm_b,
      &buffer_lca_a, &buffer_lca_b, &buffer_lv, &buffer_lv_neutra,
      &buffer_rs, &buffer_rsins, &buffer_rs_chiave_on, &buffer_rs_chiave_off,
      &buffer_fondo, &buffer_tachigrafo, &buffer_motori, &buffer_scambi, &buffer_stridio,
      &buffer_giunzioni1, &buffer_giunzioni2, &buffer_galleria, &buffer_ponte,
      &buffer_pl_campana, &buffer_pioggia,
      &buffer_tromba, &buffer_fischio, &buffer_cpa, &buffer_cpa_sfiato, &buffer_compressore1,
      &buffer_compressore1_fine, &buffer_compressore2, &buffer_compressore2_fine, &buffer_vm,
      &buffer_vm_fine,
      &buffer_porte_apertura, &buffer_porte_chiusura, &buffer_aggancio_maglia,
      &buffer_aggancio_automatico, &buffer_aggancio_scarica, &buffer_aggancio_respingenti,
      &buffer_taglio_scarica, &buffer_taglio_maglia,
      &buffer_scenario1, &buffer_scenario2, &buffer_scenario3,
  };
}

void StatoSuoni::reset() {
  imposta_timer();
  // Buffers go before the mixer that created them, and the mixer before the sound system it was
  // opened on. Keep this order when adding anything that belongs to the device.
  for (buffer_suono* slot : slot_suoni()) slot->reset();
  oggetto_directsound.reset();
  oggetto_directx.reset();
  descrizione_buffer = {};
  caratteristiche_buffer = {};
  cursori_buffer = {};
  formato_buffer = {};
  // An emptied loop is a state the timer steps recognise: with no centre data they switch their
  // timer off instead of writing.
  for (dati_suono* d :
       {&dati_tromba_inizio, &dati_tromba_centro, &dati_tromba_fine, &dati_fischio_inizio,
        &dati_fischio_centro, &dati_fischio_fine, &dati_cpa_inizio, &dati_cpa_centro,
        &dati_cpa_fine, &dati_compressore1_inizio, &dati_compressore1_centro,
        &dati_compressore2_inizio, &dati_compressore2_centro, &dati_vm_inizio, &dati_vm_centro,
        &dati_galleria, &dati_galleria_i, &dati_galleria_iv, &dati_motori}) {
    d->clear();
  }
  tromba_durata_fine = fischio_durata_fine = cpa_durata_fine = 0;
  tromba_byte_anticipo = fischio_byte_anticipo = cpa_byte_anticipo = 0;
  cpa_frequenza = 0;
  motori_byte_buffer = motori_byte_anticipo = motori_frequenza = 0;
  fondo_frequenza = pl_campana_frequenza = ponte_frequenza = pioggia_frequenza = 0;
  // These flags must fall together with the buffers. A horn left marked as started would not start
  // again, because its start condition asks for 0.
  tromba_avviata = fischio_avviato = 0;
  tempo_tromba = tempo_fischio = 0;
  suono_compressore_ausiliario = durata_suono_compressore_ausiliario = 0;
  attenuazione_fischio = attenuazione_fis_bp = 0;
  intervallo_tick_ms = 0;
  comando_tromba = fischio_attivo = compressore_ausiliario_in_moto = 0;
  tensione_batterie = 0;
  suono_galleria_attivo = 0;
  // Clears the unused entry 0 too; a numero of 0 marks an entry as free.
  suoni_scenario.fill({});
  ultimo_blocco_suoni = 0;
  gs_frequenza = 0;
  suono_fondo_codici = {};
  stato_suono_freno = suono_slittamento_attivo = suono_rs_avviato = 0;
  motori_fase = 0;
  motori_posizione_scrittura = 0;
  // Value-initialises both channels, so attivo is 0 and no trigger position is left pending.
  canali_giunzioni = {};
  volume_rimbombo = parametro_suono_pl = 0;
  ponte_avvicinamento = 0;
  stridio_salita = stridio_dissolvenza = 0;
  pioggia_inizio_copertura = pioggia_fine_copertura = 0;
  volume_suono_freno = volume_suono_freno_precedente = 0;
  tick_suoni_precedente = 0;
  riferimento_aria_freno = ora_frenatura_rs = 0;
  apri_alternanza = 0;
  tempo_invertitore_neutro = tempo_ventilatori_accesi = ora_prova_antislittante = 0;
  volantino_suono_attivo = suono_compressori = 0;
  gs_frequenza_applicata = gs_volume_applicato = 0;
}
