// The E.444R's key commands: the numbers of the tags "(n)" of its key file "\444r\tasti_444r.txt",
// each named as the file describes it. Commands 1 to 10 are the program's own (the shell's).
#pragma once

namespace e444r {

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
  combinazione_zero = 27,  // from parallel back to series
  combinazione_serie = 28,
  combinazione_parallelo = 29,
  regolazione_avviamento_su = 30,  // while the key is held
  regolazione_avviamento_giu = 31,
  indebolimento_campo_su = 32,
  indebolimento_campo_giu = 33,
  interruttore_t1 = 34,
  interruttore_t2 = 35,
  interruttore_gs = 36,
  interruttore_cd = 37,
  comando_rec = 38,
  ir_apertura = 39,  // while the key is held
  ir_chiusura = 40,  // while the key is held
  fari_anabbaglianti = 41,
  fari_abbaglianti = 42,
  altri_comandi = 43,      // shows or hides the panel
  bipolare = 44,           // panel shown
  primo_alzamento = 45,    // panel shown
  freno_a_mano = 46,       // panel shown
  esclusione_motori = 47,  // panel shown, controller at zero
  interruttore_vr = 48,
  interruttore_cc = 49,
  prova_antislittante = 50,  // while the key is held
  combinazione_manovra = 51,
  comando_manuale_su = 52,  // one notch
  comando_manuale_giu = 53,
  selettore_massa_frenata = 54,  // one step
};

}  // namespace e444r
