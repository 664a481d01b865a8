// The E.646's sound set: every slot filled from its WAV file at the start of a run, the sample data
// of the streamed machines read back beside the slots, and the values the sound routines need. The
// contactor-click pools start with copies of the contactor recording in their slots.
#include <string>

#include "base/stato_corsa.h"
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

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  suoni_rilascia();

  const std::string& prefisso = voci().prefisso_suoni;
  comune::carica_fondo(prefisso);
  comune::carica_tachigrafo(s.buffer_tachigrafo, percorso_suono("tachigrafo"));
  comune::carica_freni_pantografi(prefisso);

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

  comune::carica_galleria_ripetizione(prefisso);
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_ir_apertura, "ir_apertura");
  carica(s.buffer_fis_bp, "fis_bp");
  carica(s.buffer_porte_apertura, "porte_apertura");
  carica(s.buffer_porte_chiusura, "porte_chiusura");

  comune::carica_macchine_aria(prefisso);

  // Placeholders until the running sounds load their own recordings.
  comune::carica_suoni_linea(prefisso, "cep_apri");
}

}  // namespace e646
