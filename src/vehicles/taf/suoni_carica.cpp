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
  suoni_rilascia();
  comune::carica_fondo(prefisso);
  comune::carica_tachigrafo(s.buffer_tachigrafo, percorso("tachigrafo"));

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

  comune::carica_galleria_ripetizione(prefisso);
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

void prepara_suoni_corsa() {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  prepara_bande_suono_motori();
  t.fascia_rubinetto_freno_precedente = -1;
  t.compressore1_sentito = -1;
  t.invertitore_suono = -2;
  t.scatto_leva_velocita_sentito = 2;
  for (int32_t* copia : {&m.interruttore_t1_disegnato, &m.interruttore_t2_disegnato, &m.interruttore_gs_disegnato,
                         &m.interruttore_cd_disegnato, &m.interruttore_cc_disegnato, &m.chiave_banco_disegnato,
                         &m.interruttore_fari_bassi_disegnato, &m.interruttore_fari_alti_disegnato,
                         &m.ir_chiuso_disegnato, &t.taf_interruttore_test_disegnato,
                         &t.taf_interruttore_freno_a_molla_disegnato, &t.taf_pulsante_pannello_disegnato,
                         &t.interruttore_bipolare_disegnato})
    *copia = -1;
}

void suoni_ripristina_mezzo() { comune::azzera_indicatori_suoni(); }

}  // namespace taf
