// The TAF's sound set (also the 642's): every slot filled from its WAV file at the start of a run,
// the streamed machines read back beside their slots, the values the running sounds need; and the
// sound flags cleared when a run starts or a pause ends.
#include <string>

#include "base/stato_corsa.h"
#include "platform/files.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

namespace taf {

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  const std::string& prefisso = voci().prefisso_suoni;
  const auto percorso = [&](const char* nome) { return comune::percorso_suono(prefisso, nome); };
  const auto carica = [&](buffer_suono& slot, const char* nome) { suoni_carica_wav(slot, percorso(nome), 0); };
  comune::carica_inizio_set(prefisso);
  if (platform::file_exists(percorso("tachigrafo"))) carica(s.buffer_tachigrafo, "tachigrafo");

  comune::carica_freni_pantografi(prefisso);
  carica(s.buffer_vm, "fondo_batterie_on");
  stato_taf.fondo_batterie_frequenza = s.buffer_vm->get_frequency();
  // The switch slots start with their on sounds; the off files must be there all the same.
  carica(s.buffer_batterie, "batterie_off");
  carica(s.buffer_batterie, "batterie_on");
  carica(s.buffer_bipolare, "bipolare_off");
  carica(s.buffer_bipolare, "bipolare_on");
  carica(s.buffer_invertitore_zero, "invertitore_a_zero");
  carica(s.buffer_invertitore, "invertitore_avanti_indietro");
  comune::carica_motori(percorso("Motori"));
  carica(s.buffer_chiudi_apri, "ir_chiusura");
  carica(s.buffer_ir_apertura, "ir_apertura");

  comune::carica_galleria(prefisso);
  comune::carica_nota_sabbia_rs(prefisso);
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_int_on, "int_on");
  carica(s.buffer_int_off, "int_off");
  carica(s.buffer_apri, "chiave_banco_off");
  carica(s.buffer_chiudi, "chiave_banco_on");
  carica(s.buffer_fis_bp, "fis_bp");
  carica(s.buffer_porte_apertura, "porte_apertura");
  carica(s.buffer_porte_chiusura, "porte_chiusura");

  comune::carica_fischio_tromba_cpa(prefisso);
  carica(s.buffer_compressore1, "compressore_on_off");
  carica(s.buffer_valvola_sp, "valvola_sp");

  // Placeholders until the track sounds and the squeal load their own files.
  for (buffer_suono* b : {&s.buffer_scambi, &s.buffer_giunzioni1, &s.buffer_giunzioni2, &s.buffer_stridio})
    carica(*b, "sl_nota");

  carica(s.buffer_pl_campana, "pl_campana");
  s.pl_campana_frequenza = int32_t(s.buffer_pl_campana->get_frequency());
  carica(s.buffer_ponte, "ponte");
  s.ponte_frequenza = int32_t(s.buffer_ponte->get_frequency());
  carica(s.buffer_aggancio_automatico, "aggancioautomatico");
  carica(s.buffer_pioggia, "pioggia");
  s.pioggia_frequenza = int32_t(s.buffer_pioggia->get_frequency());
  // One click in four slots, so that the brake valve's clicks overlap.
  for (buffer_suono* b : {&s.buffer_freno_a_mano, &s.buffer_dis1, &s.buffer_dis2, &s.buffer_dis3})
    carica(*b, "rubinetto_freno_fe");
  carica(s.buffer_lcm_a, "lcm_a");
  carica(s.buffer_lcm_b, "lcm_b");
  carica(s.buffer_lca_a, "lca_a");
  carica(s.buffer_lca_b, "lca_b");
  carica(s.buffer_lv_neutra, "lv_neutra");
  carica(s.buffer_lv, "lv_incrementa_decrementa");
}

void suoni_ripristina_mezzo() {
  StatoSuoni& s = stato_suoni;
  s.stato_suono_freno = 0;
  s.suono_rs_avviato = 0;
  s.suono_slittamento_attivo = 0;
  stato_mezzo.suono_sabbia_attivo = 0;
  s.suono_compressore_ausiliario = 0;
}

}  // namespace taf
