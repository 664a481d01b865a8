// The E.444R's sound set: every buffer made from its WAV file at the start of a run, the sample
// data of the streamed machines read back beside the slots, the values the running sounds need;
// and the restore of the sound flags and of the motor blowers after a pause.
#include <cmath>
#include <string>

#include "platform/boxes.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

std::string percorso_suono(const std::string& nome) { return comune::percorso_suono(voci().prefisso_suoni, nome); }

void carica(buffer_suono& slot, const std::string& nome) { suoni_carica_wav(slot, percorso_suono(nome), 0); }

// A machine's attack, tail and sustain, "<nome>inizio", "<nome>fine" and "<nome>centro".
void carica_macchina(buffer_suono& slot, const std::string& nome, const comune::dati_macchina& dati,
                     int32_t* frequenza) {
  comune::carica_macchina(
      slot, {percorso_suono(nome + "inizio"), percorso_suono(nome + "fine"), percorso_suono(nome + "centro")},
      dati, frequenza);
}

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  const std::string& cartella = stato_corsa.cartella_programma;
  suoni_rilascia();

  carica(s.buffer_fondo, "fondo_1");
  s.fondo_frequenza = int32_t(s.buffer_fondo->get_frequency());
  s.suono_fondo_codici = {1, 5, 5};

  // The speed recorder is optional, and lives in the folder of the E.444 family: missing or damaged,
  // the run goes on without its sound.
  const std::string tachigrafo = cartella + "\\444\\suoni\\444_tachigrafo.wav";
  if (platform::file_exists(tachigrafo) && !suoni_carica_wav_in_corsa(s.buffer_tachigrafo, tachigrafo))
    platform::log_note("Suono del tachigrafo non leggibile, la corsa prosegue senza: " + platform::host_path(tachigrafo));

  carica(s.buffer_freno, "freno");
  carica(s.buffer_sfreno, "sfreno");
  carica(s.buffer_rapida, "rapida");
  carica(s.buffer_freno_m, "freno_m");
  carica(s.buffer_sfreno_m, "sfreno_m");
  carica(s.buffer_pantografo1_on, "pantografo_on");
  carica(s.buffer_pantografo1_off, "pantografo_off");
  carica(s.buffer_pantografo2_on, "pantografo_on");
  carica(s.buffer_pantografo2_off, "pantografo_off");
  carica(s.buffer_chiave_banco_off, "chiave_banco_off");
  carica(s.buffer_chiave_banco_on, "chiave_banco_on");

  comune::carica_attacco_ciclo(s.buffer_vm, percorso_suono("vminizio"), percorso_suono("vmcentro"),
                               s.dati_vm_inizio, s.dati_vm_centro);

  carica(s.buffer_vm_fine, "vmfine");
  carica(s.buffer_ic, "ic");
  carica(s.buffer_dis1, "dis1");
  carica(s.buffer_dis2, "dis2");
  carica(s.buffer_dis3, "dis3");

  comune::carica_motori(percorso_suono("motori"));

  carica(s.buffer_apri, "apri");
  carica(s.buffer_apri2, "apri");
  carica(s.buffer_apri_a, "apri_a");
  carica(s.buffer_chiudi, "chiudi");
  carica(s.buffer_chiudi_apri, "chiudi_apri");

  // The tunnel rumble: two attacks (in and out of the tunnel) for one sustain.
  comune::carica_e_leggi(s.buffer_galleria, percorso_suono("gall_i"), s.dati_galleria_i);
  comune::carica_attacco_ciclo(s.buffer_galleria, percorso_suono("gall_iv"), percorso_suono("gall"),
                               s.dati_galleria_iv, s.dati_galleria);
  if (s.dati_galleria.size() < s.dati_galleria_i.size()) errore_fatale("  6C\r\n" + testo(90) + "\r\n" + percorso_suono("gall"));

  carica(s.buffer_sl_nota, "sl_nota");
  carica(s.buffer_sabbia, "sabbia");
  carica(s.buffer_rs_chiave_on, "rs_chiave_on");
  carica(s.buffer_rs_chiave_off, "rs_chiave_off");
  carica(s.buffer_rs, "rs");
  comune::carica_scarica_iniziale_rs(percorso_suono("rsins"));
  carica(s.buffer_bipolare, "bipolare");
  carica(s.buffer_freno_a_mano, "freno_a_mano");
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_ir_apertura, "ir_apertura");
  carica(s.buffer_gs, "gs");
  s.gs_frequenza = s.buffer_gs->get_frequency();
  carica(s.buffer_fis_bp, "fis_bp");

  carica_macchina(s.buffer_fischio, "fi",
                  {s.dati_fischio_inizio, s.dati_fischio_fine, s.dati_fischio_centro,
                   s.fischio_byte_anticipo, s.fischio_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_tromba, "tr",
                  {s.dati_tromba_inizio, s.dati_tromba_fine, s.dati_tromba_centro,
                   s.tromba_byte_anticipo, s.tromba_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_cpa, "comp_pa",
                  {s.dati_cpa_inizio, s.dati_cpa_fine, s.dati_cpa_centro, s.cpa_byte_anticipo,
                   s.cpa_durata_fine},
                  &s.cpa_frequenza);
  carica(s.buffer_cpa_sfiato, "comp_pasfiato");
  carica(s.buffer_valvola_sp, "valvola_sp");

  // Placeholders until the running sounds re-create them from their own files.
  carica(s.buffer_scambi, "chiudi");
  carica(s.buffer_giunzioni1, "chiudi");
  carica(s.buffer_giunzioni2, "chiudi");
  carica(s.buffer_stridio, "chiudi");

  carica(s.buffer_pl_campana, "pl_campana");
  s.pl_campana_frequenza = int32_t(s.buffer_pl_campana->get_frequency());
  carica(s.buffer_ponte, "ponte");
  s.ponte_frequenza = int32_t(s.buffer_ponte->get_frequency());
  carica(s.buffer_aggancio_maglia, "agganciomaglia");
  carica(s.buffer_aggancio_scarica, "aggancioscarica");
  carica(s.buffer_aggancio_respingenti, "agganciorespingenti");
  carica(s.buffer_taglio_maglia, "tagliomaglia");
  carica(s.buffer_taglio_scarica, "taglioscarica");
  carica(s.buffer_pioggia, "pioggia");
  s.pioggia_frequenza = int32_t(s.buffer_pioggia->get_frequency());
}

void suoni_ripristina_mezzo() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  s.stato_suono_freno = 0;
  s.suono_slittamento_attivo = 0;
  m.suono_sabbia_attivo = 0;
  s.suono_rs_avviato = 0;
  s.suono_compressore_ausiliario = 0;
  if (m.invertitore == 0 || stato_corsa.stadio_servizi_ausiliari < 3) {
    m.ventilazione_motori = 0;
    if (s.buffer_vm) s.buffer_vm->stop();
    return;
  }
  m.ventilazione_motori = 1;
  s.Timer_vm1.set_enabled(false);
  s.Timer_vm2.set_enabled(false);
  comune::riprendi_ciclo(s.buffer_vm, s.dati_vm_centro);
}

}  // namespace e444r
