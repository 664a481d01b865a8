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

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  const std::string& cartella = stato_corsa.cartella_programma;
  suoni_rilascia();

  const std::string& prefisso = voci().prefisso_suoni;
  comune::carica_fondo(prefisso);

  // The speed recorder is optional, and lives in the folder of the E.444 family: missing or damaged,
  // the run goes on without its sound.
  comune::carica_tachigrafo(s.buffer_tachigrafo, cartella + "\\444\\suoni\\444_tachigrafo.wav");

  comune::carica_freni_pantografi(prefisso);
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

  comune::carica_galleria_ripetizione(prefisso);
  carica(s.buffer_bipolare, "bipolare");
  carica(s.buffer_freno_a_mano, "freno_a_mano");
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_ir_apertura, "ir_apertura");
  carica(s.buffer_gs, "gs");
  s.gs_frequenza = s.buffer_gs->get_frequency();
  carica(s.buffer_fis_bp, "fis_bp");

  comune::carica_macchine_aria(prefisso);

  // Placeholders until the running sounds re-create them from their own files.
  comune::carica_suoni_linea(prefisso, "chiudi");
}

void suoni_ripristina_mezzo() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  comune::azzera_indicatori_suoni();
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
