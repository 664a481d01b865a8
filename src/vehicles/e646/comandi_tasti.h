// The E.646's key commands: the numbers of the tags "(n)" of its key file "\646\tasti_646.txt",
// each named as the file describes it. Commands 1 to 10 are the program's own (the shell's).
#pragma once

namespace e646 {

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
  invertitore_zero = 20,  // controller at notch 0
  invertitore_avanti = 21,
  invertitore_indietro = 22,
  freno_continuo_frenatura = 23,   // while the key is held
  freno_continuo_sfrenatura = 24,  // towards release and filling, while the key is held
  freno_moderabile_sfrenatura = 25,
  freno_moderabile_frenatura = 26,
  indebolimento_campo_su = 32,  // the knob turned up while the key is held: one step
  indebolimento_campo_giu = 33,
  interruttore_t1 = 34,
  interruttore_t2 = 35,
  pulsante_v = 36,
  interruttore_cd = 37,
  comando_rec = 38,
  ir_apertura = 39,  // while the key is held
  ir_chiusura = 40,  // while the key is held
  fari_anabbaglianti = 41,
  fari_abbaglianti = 42,
  altri_comandi = 43,    // shows or hides the panel
  bipolare = 44,         // panel shown
  primo_alzamento = 45,  // panel shown
  freno_a_mano = 46,     // panel shown
  interruttore_cc = 49,
  prova_antislittante = 50,  // while the key is held
  // The controller, each key giving its command to the controller's movement (comando_roncola).
  roncola_giu_cricco = 60,        // 4: down with the ratchet, while held
  roncola_giu = 61,               // 5: down with the grip twisted, while held
  roncola_giu_pulsante = 62,      // 6: down with the grip and the combination button, while held
  roncola_tacca_su = 63,          // 1: one notch up on release, not out of an economy notch
  roncola_su = 64,                // 2: up while held, to the next economy notch
  roncola_su_oltre = 65,          // 3: up while held, past the economy notches
  roncola_tacca_su_oltre = 66,    // 7: one notch up on release, also out of an economy notch
  roncola_serie = 67,             // the controller's speed and sound set 1, 2, 3 in turn
  porte_sinistre_apertura = 70,
  porte_destre_apertura = 71,
  porte_sinistre_chiusura = 72,  // while the key is held
  porte_destre_chiusura = 73,
  pulsante_c1 = 79,
  pulsante_c2 = 80,
};

}  // namespace e646
