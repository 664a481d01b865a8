// The TAF's key commands (also the 642's): the numbers of the tags "(n)" of its key file
// "\TAF\tasti_TAF.txt", each named as the file describes it. Commands 1 to 10 are the program's own
// (the shell's).
#pragma once

namespace taf {

enum class comando_tasto : int {
  chiave_rs_spenta = 11,
  chiave_rs_accesa = 12,
  chiave_rs_supero_rosso = 13,  // from the "on" position
  rs_riarmo_freno = 14,
  rs_riconoscimento = 15,
  rs_prericonoscimento = 16,
  tromba = 17,    // while the key is held
  fischio = 18,   // while the key is held
  sabbiere = 19,  // while the key is held
  invertitore_zero = 20,
  invertitore_avanti = 21,
  invertitore_indietro = 22,
  freno_continuo_frenatura = 23,   // while the key is held
  freno_continuo_sfrenatura = 24,  // towards release and filling, while the key is held
  freno_moderabile_sfrenatura = 25,
  freno_moderabile_frenatura = 26,
  interruttore_t1 = 34,
  interruttore_t2 = 35,
  interruttore_gs = 36,
  interruttore_cd = 37,
  ir_apertura = 39,  // while the key is held
  ir_chiusura = 40,  // while the key is held
  fari_anabbaglianti = 41,
  fari_abbaglianti = 42,
  altri_comandi = 43,    // shows or hides the panel
  bipolare = 44,         // panel shown
  primo_alzamento = 45,  // panel shown, while the key is held
  freno_a_molla = 46,
  interruttore_cc = 49,
  interruttore_test = 50,  // while the key is held
  leva_velocita_a_meta = 60,  // the speed lever down to its stop at 0.4
  coppia_automatica_giu = 61,
  coppia_manuale_giu = 62,
  coppia_manuale_su = 63,
  coppia_automatica_su = 64,
  leva_velocita_su = 65,
  leva_velocita_giu = 66,
  apertura_porte_sinistre = 70,  // batteries on
  apertura_porte_destre = 71,
  chiusura_porte_sinistre = 72,
  chiusura_porte_destre = 73,
  accensione = 74,   // panel shown, while the key is held
  spegnimento = 75,  // panel shown, while the key is held
  pagina_monitor_1 = 76,
  pagina_monitor_2 = 77,
  pagina_monitor_3 = 78,
};

}  // namespace taf
