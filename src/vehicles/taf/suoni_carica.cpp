// The TAF's sound set (also the 642's): every slot filled from its WAV file at the start of a run,
// the streamed machines read back beside their slots, the values the running sounds need; and the
// sound flags cleared when a run starts or a pause ends.
#include <string>

#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/files.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

std::string percorso(const std::string& nome) { return comune::percorso_suono(voci().prefisso_suoni, nome); }

void carica(buffer_suono& slot, const std::string& nome) { suoni_carica_wav(slot, percorso(nome), 0); }

// A machine's attack, tail and sustain, "<nome>inizio", "<nome>fine" and "<nome>centro".
void carica_macchina(buffer_suono& slot, const std::string& nome, const comune::dati_macchina& dati,
                     int32_t* frequenza) {
  comune::carica_macchina(slot, {percorso(nome + "inizio"), percorso(nome + "fine"), percorso(nome + "centro")},
                          dati, frequenza);
}

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  suoni_rilascia();

  carica(s.buffer_fondo, "fondo_1");
  s.fondo_frequenza = int32_t(s.buffer_fondo->get_frequency());
  s.suono_fondo_codici = {1, 5, 5};
  if (platform::file_exists(percorso("tachigrafo"))) carica(s.buffer_tachigrafo, "tachigrafo");

  carica(s.buffer_freno, "freno");
  carica(s.buffer_sfreno, "sfreno");
  carica(s.buffer_rapida, "rapida");
  carica(s.buffer_freno_m, "freno_m");
  carica(s.buffer_sfreno_m, "sfreno_m");
  carica(s.buffer_pantografo1_on, "pantografo_on");
  carica(s.buffer_pantografo1_off, "pantografo_off");
  carica(s.buffer_pantografo2_on, "pantografo_on");
  carica(s.buffer_pantografo2_off, "pantografo_off");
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

  // The tunnel rumble: two attacks (in and out of the tunnel) for one sustain.
  comune::carica_e_leggi(s.buffer_galleria, percorso("gall_i"), s.dati_galleria_i);
  comune::carica_attacco_ciclo(s.buffer_galleria, percorso("gall_iv"), percorso("gall"), s.dati_galleria_iv,
                               s.dati_galleria);
  if (s.dati_galleria.size() < s.dati_galleria_i.size()) errore_fatale("  6C\r\n" + testo(90));

  carica(s.buffer_sl_nota, "sl_nota");
  carica(s.buffer_sabbia, "sabbia");
  carica(s.buffer_rs_chiave_on, "rs_chiave_on");
  carica(s.buffer_rs_chiave_off, "rs_chiave_off");
  carica(s.buffer_rs, "rs");
  comune::carica_scarica_iniziale_rs(percorso("rsins"));
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_int_on, "int_on");
  carica(s.buffer_int_off, "int_off");
  carica(s.buffer_apri, "chiave_banco_off");
  carica(s.buffer_chiudi, "chiave_banco_on");
  carica(s.buffer_fis_bp, "fis_bp");
  carica(s.buffer_porte_apertura, "porte_apertura");
  carica(s.buffer_porte_chiusura, "porte_chiusura");

  carica_macchina(s.buffer_fischio, "fi",
                  {s.dati_fischio_inizio, s.dati_fischio_fine, s.dati_fischio_centro, s.fischio_byte_anticipo,
                   s.fischio_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_tromba, "tr",
                  {s.dati_tromba_inizio, s.dati_tromba_fine, s.dati_tromba_centro, s.tromba_byte_anticipo,
                   s.tromba_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_cpa, "comp_pa",
                  {s.dati_cpa_inizio, s.dati_cpa_fine, s.dati_cpa_centro, s.cpa_byte_anticipo, s.cpa_durata_fine},
                  &s.cpa_frequenza);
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
