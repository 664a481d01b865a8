// The E.646's sound set: every slot filled from its WAV file at the start of a run, the sample data
// of the streamed machines read back beside the slots, and the values the sound routines need. The
// contactor-click pools start with copies of the contactor recording in their slots.
#include <string>

#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/files.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

std::string percorso_suono(const std::string& nome) {
  return comune::percorso_suono(voci().prefisso_suoni, nome);
}

void carica(buffer_suono& slot, const std::string& nome) {
  suoni_carica_wav(slot, percorso_suono(nome), 0);
}

int32_t frequenza(const buffer_suono& b) { return int32_t(b->get_frequency()); }

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  suoni_rilascia();

  carica(s.buffer_fondo, "fondo_1");
  s.fondo_frequenza = frequenza(s.buffer_fondo);
  s.suono_fondo_codici = {1, 5, 5};
  // The speed recorder is optional.
  if (platform::file_exists(percorso_suono("tachigrafo"))) carica(s.buffer_tachigrafo, "tachigrafo");

  carica(s.buffer_freno, "freno");
  carica(s.buffer_sfreno, "sfreno");
  carica(s.buffer_rapida, "rapida");
  carica(s.buffer_freno_m, "freno_m");
  carica(s.buffer_sfreno_m, "sfreno_m");
  carica(s.buffer_pantografo1_on, "pantografo_on");
  carica(s.buffer_pantografo1_off, "pantografo_off");
  carica(s.buffer_pantografo2_on, "pantografo_on");
  carica(s.buffer_pantografo2_off, "pantografo_off");

  // The motor blowers and the two compressors: start, loop (staying loaded) and run-down.
  comune::carica_attacco_ciclo(s.buffer_vm, percorso_suono("vminizio"), percorso_suono("vmcentro"),
                               s.dati_vm_inizio, s.dati_vm_centro);
  carica(s.buffer_vm_fine, "vmfine");
  comune::carica_attacco_ciclo(s.buffer_compressore1, percorso_suono("compressore1_inizio"),
                               percorso_suono("compressore1_centro"), s.dati_compressore1_inizio,
                               s.dati_compressore1_centro);
  carica(s.buffer_compressore1_fine, "compressore1_fine");
  comune::carica_attacco_ciclo(s.buffer_compressore2, percorso_suono("compressore2_inizio"),
                               percorso_suono("compressore2_centro"), s.dati_compressore2_inizio,
                               s.dati_compressore2_centro);
  carica(s.buffer_compressore2_fine, "compressore2_fine");
  carica(s.buffer_ic, "ic");

  // The contactor-click pools' slots, and the battery switch's and the compressors' click slots.
  for (buffer_suono* slot : {&s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3, &s.buffer_batterie,
                             &s.buffer_chiave_banco_off, &s.buffer_ce2})
    carica(*slot, "ce_aprichiudi_1");
  // Files loaded twice into one slot keep the last, but each is loaded once here so that a missing
  // one stops the set-up, not the run.
  carica(s.buffer_freno_a_mano, "ce_com_ven");
  carica(s.buffer_freno_a_mano, "freno_a_mano");
  for (buffer_suono* slot : {&s.buffer_bipolare, &s.buffer_chiave_banco_on}) {
    carica(*slot, "bipolare_on");
    carica(*slot, "bipolare_off");
  }
  carica(s.buffer_invertitore_zero, "invertitore0");
  carica(s.buffer_invertitore, "invertitore");

  comune::carica_motori(percorso_suono("Motori"));

  // The opening click's two copies, used in turn, and the one whose volume follows the current.
  carica(s.buffer_apri, "cep_apri");
  carica(s.buffer_apri2, "cep_apri");
  carica(s.buffer_apri_a, "cep_apri_a");
  carica(s.buffer_chiudi_apri, "ce_aprichiudi_1");
  carica(s.buffer_ce_aprichiudi2, "ce_aprichiudi_2");
  carica(s.buffer_transizione, "transizione_a");
  carica(s.buffer_cem, "cem");
  carica(s.buffer_roncola_s, "roncola_s");
  carica(s.buffer_roncola_a, "roncola_a");
  carica(s.buffer_roncola_fcne, "roncola_fcne");
  carica(s.buffer_roncola_rbc, "roncola_rbc");
  carica(s.buffer_roncola_r, "roncola_r2");
  carica(s.buffer_roncola_fcsa, "roncola_fcsa");
  carica(s.buffer_roncola_fi, "roncola_fi");

  // The tunnel rumble: two attacks (in and out of the tunnel) for one sustain.
  comune::carica_e_leggi(s.buffer_galleria, percorso_suono("gall_i"), s.dati_galleria_i);
  comune::carica_attacco_ciclo(s.buffer_galleria, percorso_suono("gall_iv"), percorso_suono("gall"),
                               s.dati_galleria_iv, s.dati_galleria);
  if (s.dati_galleria.size() < s.dati_galleria_i.size()) errore_fatale("  6C\r\n" + testo(90));

  carica(s.buffer_sl_nota, "sl_nota");
  carica(s.buffer_sabbia, "sabbia");
  carica(s.buffer_rs_chiave_on, "rs_chiave_on");
  carica(s.buffer_rs_chiave_off, "rs_chiave_off");
  carica(s.buffer_rs, "rs");
  comune::carica_scarica_iniziale_rs(percorso_suono("rsins"));
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_ir_apertura, "ir_apertura");
  carica(s.buffer_fis_bp, "fis_bp");
  carica(s.buffer_porte_apertura, "porte_apertura");
  carica(s.buffer_porte_chiusura, "porte_chiusura");

  comune::carica_macchina(s.buffer_fischio, voci().prefisso_suoni, "fi",
                          {s.dati_fischio_inizio, s.dati_fischio_fine, s.dati_fischio_centro,
                           s.fischio_byte_anticipo, s.fischio_durata_fine},
                          nullptr);
  comune::carica_macchina(s.buffer_tromba, voci().prefisso_suoni, "tr",
                          {s.dati_tromba_inizio, s.dati_tromba_fine, s.dati_tromba_centro,
                           s.tromba_byte_anticipo, s.tromba_durata_fine},
                          nullptr);
  comune::carica_macchina(s.buffer_cpa, voci().prefisso_suoni, "comp_pa",
                          {s.dati_cpa_inizio, s.dati_cpa_fine, s.dati_cpa_centro,
                           s.cpa_byte_anticipo, s.cpa_durata_fine},
                          &s.cpa_frequenza);
  carica(s.buffer_cpa_sfiato, "comp_pasfiato");
  carica(s.buffer_valvola_sp, "valvola_sp");

  // Placeholders until the running sounds load their own recordings.
  for (buffer_suono* slot :
       {&s.buffer_scambi, &s.buffer_giunzioni1, &s.buffer_giunzioni2, &s.buffer_stridio})
    carica(*slot, "cep_apri");

  carica(s.buffer_pl_campana, "pl_campana");
  s.pl_campana_frequenza = frequenza(s.buffer_pl_campana);
  carica(s.buffer_ponte, "ponte");
  s.ponte_frequenza = frequenza(s.buffer_ponte);
  carica(s.buffer_aggancio_maglia, "agganciomaglia");
  carica(s.buffer_aggancio_scarica, "aggancioscarica");
  carica(s.buffer_aggancio_respingenti, "agganciorespingenti");
  carica(s.buffer_taglio_maglia, "tagliomaglia");
  carica(s.buffer_taglio_scarica, "taglioscarica");
  carica(s.buffer_pioggia, "pioggia");
  s.pioggia_frequenza = frequenza(s.buffer_pioggia);
}

}  // namespace e646
