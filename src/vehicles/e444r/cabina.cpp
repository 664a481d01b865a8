// The E.444R's cab layout ("\444r\cabina_444r.txt", or "banco_cabina_444r.txt" for the reduced cab
// of the hardware desk) and its pictures: the cab picture as the main window's background, the
// sprites of its lamps, buttons, switches, levers, letters and digits, and the pieces of the cab
// saved under every element, all into Picture13 by their fixed items.
#include <string>
#include <string_view>

#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "scenery/core/tavolozza.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "vehicles/comune/sfondi_cabina.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using M = StatoMezzo;
using comune::chiave_posizione;

// The places kept otherwise than as a position of stato_mezzo.
// Element i of a pair of tables of x and y.
template <auto ascisse, auto ordinate>
void in_tabella(int32_t x, int32_t y, int i) {
  (stato_mezzo.*ascisse)[static_cast<size_t>(i)] = x;
  (stato_mezzo.*ordinate)[static_cast<size_t>(i)] = y;
}
// Index 0 is the place of the "antislittante prova" key; 1 to 4 are the slip lamps of the axles.
constexpr auto antislittante = in_tabella<&M::posizioni_antislittante_x, &M::posizioni_antislittante_y>;
// Here index 0 is the general anti-slip lamp ("antislittante spia") and 1 to 4 are the
// intervention lamps of the axles, so slot 0 means something different in the two pairs of tables.
constexpr auto intervento =
    in_tabella<&M::posizioni_antislittante_intervento_x, &M::posizioni_antislittante_intervento_y>;
// The slots run downwards: 0 is 135, 1 is 130, 2 is 125 and 3 is 105. The selector's pictures
// further down are numbered the opposite way.
constexpr auto pmf = in_tabella<&M::posizioni_spie_pmf_x, &M::posizioni_spie_pmf_y>;

// Every key of the E.444R's layout, in its order.
const chiave_posizione kChiavi[] = {
    {"tachimetro", &M::posizione_tachimetro},
    {"voltmetro linea", &M::posizione_voltmetro_linea},
    {"amperometro linea 1", &M::posizione_amperometro_linea},
    {"amperometro linea 2", &M::posizione_amperometro_linea_2},
    {"doppio manometro", &M::posizione_doppio_manometro},
    {"manometro cilindri freno 1", &M::posizione_manometro_cilindri},
    {"manometro cilindri freno 2", &M::posizione_manometro_cilindri_2},
    {"manometro serbatoi", &M::posizione_manometro_serbatoi},
    {"voltmetro batteri", &M::posizione_voltmetro_batterie},
    {"amperometro batteri", &M::posizione_amperometro_batterie},
    {"voltmetro gs 1", &M::posizione_voltmetro_gs1},
    {"voltmetro gs 2", &M::posizione_voltmetro_gs2},
    {"freno continuo", &M::posizione_freno_continuo},
    {"antislittante spia", nullptr, intervento, 0},
    {"antislittante asse 1", nullptr, antislittante, 1},
    {"antislittante asse 2", nullptr, antislittante, 2},
    {"antislittante asse 3", nullptr, antislittante, 3},
    {"antislittante asse 4", nullptr, antislittante, 4},
    {"antislittante intervento asse 1", nullptr, intervento, 1},
    {"antislittante intervento asse 2", nullptr, intervento, 2},
    {"antislittante intervento asse 3", nullptr, intervento, 3},
    {"antislittante intervento asse 4", nullptr, intervento, 4},
    {"leva invertitore", &M::posizione_leva_invertitore},
    {"leva indebolimento campi", &M::posizione_leva_indebolimento_campi},
    {"leva comando manuale", &M::posizione_leva_comando_manuale},
    {"leva combinazione", &M::posizione_leva_combinazione},
    {"leva regolazione avviamento", &M::posizione_leva_regolazione_avviamento},
    {"freno moderabile", &M::posizione_freno_moderabile},
    {"orologio digitale", &M::posizione_orologio},
    {"orologio a lancette", &M::posizione_orologio_lancette},
    {"fischio", &M::posizione_fischio},
    {"tromba", &M::posizione_tromba},
    {"sabbiere", &M::posizione_sabbiere},
    {"chiave banco", &M::posizione_chiave_banco},
    {"ir comando chiusura", &M::posizione_ir_comando_chiusura},
    {"ir comando apertura", &M::posizione_ir_comando_apertura},
    {"interruttore cc", &M::posizione_interruttore_cc},
    {"interruttore t1", &M::posizione_interruttore_t1},
    {"interruttore t2", &M::posizione_interruttore_t2},
    {"interruttore cd", &M::posizione_interruttore_cd},
    {"interruttore gs", &M::posizione_interruttore_gs},
    {"interruttore vr", &M::posizione_interruttore_vr},
    {"spia pmf 135", nullptr, pmf, 0},
    {"spia pmf 130", nullptr, pmf, 1},
    {"spia pmf 125", nullptr, pmf, 2},
    {"rs spia pmf 105", nullptr, pmf, 3},
    {"interruttore fari bassi", &M::posizione_interruttore_fari_bassi},
    {"interruttore faro", &M::posizione_interruttore_fari_alti},
    {"rs spia vm", &M::posizione_rs_spia_vm},
    {"rs spia sv", &M::posizione_rs_spia_sv},
    {"rec comando", &M::posizione_rec_comando},
    {"rec spia", &M::posizione_rec_spia},
    {"spia ir aperto", &M::posizione_spia_ir_aperto},
    {"spia fari", &M::posizione_spia_fari},
    {"altri comandi", &M::posizione_altri_comandi},
    {"bipolare", &M::posizione_bipolare},
    {"interruttore primo alzamento", &M::posizione_interruttore_primo_alzamento},
    {"selettore pmf", &M::posizione_selettore_pmf},
    {"freno a mano", &M::posizione_freno_a_mano},
    {"esclusione motori", &M::posizione_esclusione_motori},
    {"ridisegna segnale", &M::posizione_ridisegna_segnale},
    {"display", &M::posizione_display},
    {"antislittante prova", nullptr, antislittante, 0},
};

// --- pictures
std::string cartella_immagini() { return stato_corsa.cartella_programma + voci().cartella + "bmp\\"; }

// The index goes straight into Picture13, so i must be one of its fixed items. These numbers are
// shared with the restore table in ciclo_guida.cpp; renumbering one here means renumbering it
// there.
platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

// A sprite of the E.444R's folder into its item.
void carica(int i, const std::string& nome) { comune::carica_sprite(i, cartella_immagini() + nome); }

// The cab under a sprite; a dial's background.
void sotto(int riposo, int sprite, int32_t x, int32_t y) { comune::memorizza_sotto_sprite(riposo, sprite, x, y); }
// For places held as one posizione_cabina. The overload with x and y serves the anti-slip and PMF
// tables and the RS key, whose y is stored apart and may be missing.
void sotto(int riposo, int sprite, const posizione_cabina& p) { comune::memorizza_sotto_sprite(riposo, sprite, p); }
// Dials are placed by their centre, and kRipristini in ciclo_guida.cpp puts them back with the
// centred placing. A background saved from a corner instead would return shifted.
void quadrante(int i, const posizione_cabina& p, int32_t r) { comune::memorizza_quadrante(i, p, r); }

}  // namespace

// Takes the layout as text already in memory; carica_posizioni_cabina takes a path. Both go
// through kChiavi, so a key added there is known to both.
void leggi_posizioni_cabina(const std::string& dati) { comune::leggi_posizioni(dati, kChiavi); }

void carica_posizioni_cabina(const std::string& percorso) { comune::carica_posizioni(percorso, kChiavi); }

// The positions must be read before the pictures, because carica_immagini_cabina cuts the
// backgrounds out of the cab at those positions. With the order swapped, the saved pieces would
// belong to the previous layout.
void ricarica_cabina() {
  // The value -1 picks the full layout here and the full picture in carica_immagini_cabina; 0
  // picks the reduced one in both. Layout and picture have to change together, since the
  // coordinates fit one picture.
  carica_posizioni_cabina(stato_corsa.cartella_programma + voci().cartella +
                          (stato_mezzo.cabina_completa == -1 ? "cabina_444r.txt" : "banco_cabina_444r.txt"));
  carica_immagini_cabina();
}

// Expects the positions to be loaded already. The cab picture comes first, because the pieces
// saved afterwards are copied from it, and a sprite is loaded before the piece beneath it, because
// that call refers to the sprite's item. Besides the pictures, it leaves the lever travels in
// stato_e444r, which the mouse drags in comandi.cpp divide by.
void carica_immagini_cabina() {
  carica_immagini_generale();
  const StatoMezzo& m = stato_mezzo;
  ControlliForm1& f = controlli_form1();
  posiziona_finestra_esterna(m.posizione_finestra_esterna_x, 0);
  // The view is as tall as the cab's view area and its scroll, so that it never covers the desk.
  f.Picture2.set_height(stato_corsa.scorrimento_cabina + stato_corsa.altezza_cabina);
  // The cab picture, and its edge over the view with the edge's mask.
  comune::carica_cabina(cartella_immagini() +
                        (m.cabina_completa != 0 ? "444r_cabina.bmp" : "444r_banco_cabina.bmp"));

  // The instruments' backgrounds.
  const posizione_cabina& v = m.posizione_freno_continuo;
  const posizione_cabina& fm = m.posizione_freno_moderabile;
  const posizione_cabina& ci = m.posizione_corrente_impostata;
  quadrante(0, m.posizione_tachimetro, 51);
  // The handle's place is the middle of the left edge, so the piece is 70 wide and reaches 68 up
  // and down. With y = 300 it covers 232 to 368, and kRipristini puts it back at 300 - 68 = 232.
  // The 68 here and the -68 there must stay equal.
  memorizza_sfondo_cabina(elemento(2), v.x, v.y - 68, v.x + 70, v.y + 68);
  // Same scheme as the continuous brake with 60 by 86: the 43 must match the -43 of the moderable
  // brake's row in kRipristini.
  memorizza_sfondo_cabina(elemento(4), fm.x, fm.y - 43, fm.x + 60, fm.y + 43);
  quadrante(7, m.posizione_voltmetro_linea, 26);
  // The two line ammeters, items 3 and 53, are restored and redrawn as a pair under one change
  // test.
  quadrante(3, m.posizione_amperometro_linea, 26);
  quadrante(53, m.posizione_amperometro_linea_2, 26);
  memorizza_sfondo_cabina(elemento(69), ci.x, ci.y, ci.x + 33, ci.y + 13);
  quadrante(6, m.posizione_manometro_serbatoi, 26);
  quadrante(1, m.posizione_doppio_manometro, 33);
  quadrante(33, m.posizione_manometro_cilindri, 26);
  quadrante(34, m.posizione_manometro_cilindri_2, 26);
  quadrante(5, m.posizione_voltmetro_batterie, 26);
  quadrante(12, m.posizione_amperometro_batterie, 26);
  quadrante(158, m.posizione_voltmetro_gs1, 26);
  quadrante(159, m.posizione_voltmetro_gs2, 26);

  // The lit, pressed and thrown elements with the cab under them.
  struct coppia {
    // The item sprite holds the lit or pressed picture, riposo the piece of plain cab that puts
    // the element back to rest.
    int sprite, riposo;
    const char* file;
    // A pointer to member keeps the tables free of coordinates: the place is looked up in
    // stato_mezzo when the loop runs, so it follows the layout just loaded.
    posizione_cabina StatoMezzo::*posizione;
  };
  const coppia coppie[] = {
      {21, 22, "444r_spia_ir_aperto.bmp", &M::posizione_spia_ir_aperto},
      {37, 38, "444r_fischio_on.bmp", &M::posizione_fischio},
      {39, 40, "444r_pulsante_tromba_on.bmp", &M::posizione_tromba},
      {41, 42, "444r_sabbiere_on.bmp", &M::posizione_sabbiere},
  };
  // For the first row, item 21 receives the lit lamp and item 22 the cab at the lamp's place, in
  // that order.
  for (const coppia& c : coppie) {
    carica(c.sprite, c.file);
    sotto(c.riposo, c.sprite, m.*c.posizione);
  }
  // The y of the RS key is optional; when the layout has not given it, the piece is saved at y =
  // 0.
  const int32_t chiave_y = m.posizione_rs_chiave_y.value_or(0);
  carica(104, "444r_rs_chiave_on.bmp");
  sotto(105, 104, m.posizione_rs_chiave_x, chiave_y);
  // The key's second picture gets no background of its own: item 105, saved with item 104, is the
  // one piece kept for the key's place.
  carica(106, "444r_rs_chiave_sr.bmp");
  // The code-75 lamp flashes when the start state says so (its byte 157).
  const bool lampeggiante = stato_linea.scenario.stato_iniziale.valore_168 != 0;
  // Usually the saved piece has the number after its sprite, but in the T1 row the sprite is 11
  // and the piece 10. For the code-75 lamp the steady or flashing picture is chosen once, at
  // loading, and both go into item 119, so a later change of the start state shows after the
  // pictures are loaded again.
  const coppia coppie_rs[] = {
      {107, 108, "444r_rs_spia_riconoscimento_on.bmp", &M::posizione_rs_riconoscimento},
      {109, 110, "444r_rs_spia_prericonoscimento_on.bmp", &M::posizione_rs_prericonoscimento},
      {111, 112, "444r_rs_spia_riarmo_freno_on.bmp", &M::posizione_rs_riarmo_freno},
      {113, 114, "444r_rs_spia_ripetizione_accesa_on.bmp", &M::posizione_rs_spia_ripetizione_accesa},
      {115, 116, "444r_rs_spia_supero_rosso_on.bmp", &M::posizione_rs_spia_supero_rosso},
      {117, 118, "444r_rs_spia_ac_on.bmp", &M::posizione_rs_spia_ac},
      {119, 120, lampeggiante ? "444r_rs_spia_75_lampeggiante.bmp" : "444r_rs_spia_75.bmp",
       &M::posizione_rs_spia_75},
      {121, 122, "444r_rs_spia_120.bmp", &M::posizione_rs_spia_120},
      {123, 124, "444r_rs_spia_180.bmp", &M::posizione_rs_spia_180},
      {125, 126, "444r_rs_spia_270.bmp", &M::posizione_rs_spia_270},
      {153, 154, "444r_rs_spia_vm.bmp", &M::posizione_rs_spia_vm},
      {155, 156, "444r_rs_spia_sv.bmp", &M::posizione_rs_spia_sv},
      {149, 150, "444r_interruttore_cc_on.bmp", &M::posizione_interruttore_cc},
      {11, 10, "444r_interruttori_banco_on.bmp", &M::posizione_interruttore_t1},
      {151, 152, "444r_chiave_banco_on.bmp", &M::posizione_chiave_banco},
      {17, 18, "444r_pulsante_chiusura_ir_on.bmp", &M::posizione_ir_comando_chiusura},
      {19, 20, "444r_pulsante_apertura_ir_on.bmp", &M::posizione_ir_comando_apertura},
      {43, 44, "444r_pulsante_faro_on.bmp", &M::posizione_interruttore_fari_alti},
  };
  for (const coppia& c : coppie_rs) {
    carica(c.sprite, c.file);
    sotto(c.riposo, c.sprite, m.*c.posizione);
  }

  // Levers: track, knob, the knob's mask, the travel.
  struct leva {
    // Mind the order of the columns: in the first row of the table 23 is the track, 25 the knob
    // and 24 the mask, so the middle number stands last.
    int binario, pomo, maschera;
    const char* file_binario;
    const char* file_pomo;
    // The field of stato_e444r that receives this lever's travel.
    int32_t StatoE444r::*corsa;
  };
  // The track items 23, 133, 26, 29 and 79 double as the levers' backgrounds: kRipristini lays the
  // track down again, which wipes the old knob before the lever is redrawn.
  const leva leve[] = {
      {23, 25, 24, "444r_lcman.bmp", "444r_lcman_manopola.bmp",
       &StatoE444r::corsa_leva_comando_manuale},
      {133, 135, 134, "444r_lin.bmp", "444r_lin_manopola.bmp", &StatoE444r::corsa_leva_invertitore},
      {26, 28, 27, "444r_lcomb.bmp", "444r_lcomb_manopola.bmp",
       &StatoE444r::corsa_leva_combinazione},
      {29, 31, 30, "444r_lpot.bmp", "444r_lpot_manopola.bmp",
       &StatoE444r::corsa_leva_regolazione_avviamento},
      {79, 81, 80, "444r_lic.bmp", "444r_lic_manopola.bmp",
       &StatoE444r::corsa_leva_indebolimento_campo},
  };
  // The knob is loaded before its mask, which is made from it, and the travel is worked out last,
  // when track and knob are both in their items.
  for (const leva& l : leve) {
    carica(l.binario, l.file_binario);
    carica(l.pomo, l.file_pomo);
    comune::crea_maschera_sprite(l.pomo, l.maschera);
    // spostamento_mouse in comandi.cpp divides the mouse's movement by this travel: with a travel
    // of 40, a drag of 20 upwards moves the lever by 20 / 40 = 0.5 of its range. While the travel
    // is 0 or less the drag counts as nothing.
    stato_e444r.*l.corsa = comune::corsa_leva(l.binario, l.pomo, cartella_immagini() + l.file_pomo);
  }

  // The clocks' backgrounds.
  const posizione_cabina& o = m.posizione_orologio;
  // The digital clock is placed by its top left corner, the clock with hands below by its centre.
  // Neither has a row in kRipristini; the frame has a separate call for the clock's background.
  memorizza_sfondo_cabina(elemento(148), o.x, o.y, o.x + 90, o.y + 20);
  quadrante(157, m.posizione_orologio_lancette, 26);

  // Anti-slip lamps and the cab under them.
  carica(60, "444r_as_spia_antislittante_attivo.bmp");
  // Axle k goes to item 60 + k and its intervention lamp to 64 + k: axle 3 uses items 63 and 67.
  // The axle number is also part of the file name.
  for (int k = 1; k <= 4; ++k)
    carica(60 + k, "444r_as_spia_asse_slittante_" + std::to_string(k) + "_on.bmp");
  for (int k = 1; k <= 4; ++k)
    carica(64 + k, "444r_as_spia_intervento_asse_" + std::to_string(k) + "_on.bmp");
  // The general lamp takes slot 0 of the intervention tables; slot 0 of the other pair is the
  // test's place.
  sotto(70, 60, m.posizioni_antislittante_intervento_x[0], m.posizioni_antislittante_intervento_y[0]);
  for (size_t k = 1; k <= 4; ++k) {
    const int i = static_cast<int>(k);
    sotto(70 + i, 60 + i, m.posizioni_antislittante_x[k], m.posizioni_antislittante_y[k]);
  }
  // The saved pieces fill items 70 to 78, each ten above its sprite: 68 has its piece in 78. Item
  // 79 is already the track of the field-weakening lever, so this run cannot grow.
  for (size_t k = 1; k <= 4; ++k) {
    const int i = static_cast<int>(k);
    sotto(74 + i, 64 + i, m.posizioni_antislittante_intervento_x[k],
          m.posizioni_antislittante_intervento_y[k]);
  }

  // The braked-weight selector's pictures and its lamp (the same lamp serves all four places).
  carica(161, "444r_rs_selettore pmf105.bmp");
  // The selector's pictures rise with the braked weight from item 161 (105) to 164 (135), while
  // the lamp places fall. The item for lamp slot n is therefore 164 - n: slot 1 is 130, in item
  // 163.
  carica(162, "444r_rs_selettore pmf125.bmp");
  carica(163, "444r_rs_selettore pmf130.bmp");
  carica(164, "444r_rs_selettore pmf135.bmp");
  carica(83, "444r_rs_spia_pmf_on.bmp");
  // Slot 3 is the place of the 105 lamp; the single piece in item 82 is taken there.
  sotto(82, 83, m.posizioni_spie_pmf_x[3], m.posizioni_spie_pmf_y[3]);

  carica(45, "444r_interruttori_on.bmp");
  sotto(46, 45, m.posizione_interruttore_fari_bassi);
  carica(13, "444r_recc.bmp");
  sotto(14, 13, m.posizione_rec_comando);
  carica(15, "444r_rec.bmp");
  sotto(16, 15, m.posizione_rec_spia);
  const posizione_cabina& d = m.posizione_display;
  // One strip of 187 by 14 from the display's top left corner is saved, so the letters and digits
  // loaded below need no pieces of their own.
  memorizza_sfondo_cabina(elemento(50), d.x, d.y, d.x + 187, d.y + 14);

  // The display's letters and digits.
  const std::pair<int, const char*> lettere[] = {
      {85, "444r_lettera_barra.bmp"}, {86, "444r_lettera_c.bmp"},  {87, "444r_lettera_mte.bmp"},
      {88, "444r_lettera_f.bmp"},     {127, "444r_lettera_m.bmp"}, {101, "444r_lettera_p.bmp"},
      {102, "444r_lettera_ppiccola.bmp"}, {103, "444r_lettera_s.bmp"},
      {51, "444r_lettera_vr.bmp"},    {52, "444r_lettera_vm.bmp"}};
  for (const auto& [i, file] : lettere) carica(i, file);
  // Digit c sits in item 90 + c, for example 7 in 97, so items 90 to 99 must stay together and in
  // order.
  for (int c = 0; c <= 9; ++c) carica(90 + c, "444r_cifra_" + std::to_string(c) + ".bmp");

  // While this panel is hidden, test_volantino in ciclo_guida.cpp stays false and the hand-brake
  // wheel is left out of the restore.
  f.Picture_comandi.set_visible(false);
}

}  // namespace e444r
