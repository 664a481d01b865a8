// The E.646's cab pictures ("\646\bmp\"): the cab picture as the main window's background and its
// edge over the view, the sprites of its lamps, buttons, key, levers and knobs, the masks of the
// whistle lever and of the controller's cover, and the pieces of the cab saved under every
// element and instrument, all into Picture13 by their fixed items. A picture that cannot be read
// ends the program naming its path.
#include <span>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/e646/e646.h"
#include "vehicles/comune/sfondi_cabina.h"

namespace e646 {

namespace {

using M = StatoMezzo;
using E = StatoE646;

platform::PictureBox& elemento(int i) { return *controlli_form1().Picture13[static_cast<size_t>(i)]; }

// A sprite of the E.646's folder into its item.
void carica(int i, const std::string& nome) {
  comune::carica_sprite(i, cartella_immagini_cabina() + nome);
}

// A place of the shared layout or of this desk's own.
struct luogo {
  posizione_cabina M::*comune = nullptr;
  posizione_cabina E::*propria = nullptr;
  const posizione_cabina& operator()() const {
    return comune != nullptr ? stato_mezzo.*comune : stato_e646.*propria;
  }
};

// One lit element: its sprite's item and file, the item of the cab saved under it, its place.
struct elemento_acceso {
  int sprite;
  const char* file;
  int sotto;
  luogo dove;
};

// Items 10 to 44: the desk's buttons, switches and lamps (the anti-slip lamps apart).
const elemento_acceso kBanco[] = {
    {11, "646_pulsante_on.bmp", 10, {&M::posizione_interruttore_cc}},
    {15, "646_rec_spia_on.bmp", 16, {&M::posizione_rec_spia}},
    {17, "646_ir_chiusura_on.bmp", 18, {&M::posizione_ir_comando_chiusura}},
    {19, "646_ir_apertura_on.bmp", 20, {&M::posizione_ir_comando_apertura}},
    {21, "646_ir_spia_on.bmp", 22, {&M::posizione_spia_ir_aperto}},
};
const elemento_acceso kComandi[] = {
    {39, "646_tromba_on.bmp", 40, {&M::posizione_tromba}},
    {41, "646_sabbiere_on.bmp", 42, {&M::posizione_sabbiere}},
    {43, "646_interruttore_on.bmp", 44, {&M::posizione_interruttore_fari_bassi}},
    {68, "646_spia_blocco_porte.bmp", 69, {nullptr, &E::posizione_spia_blocco_porte}},
    {70, "646_pulsante_prova_blocco_porte.bmp", 71, {nullptr, &E::posizione_pulsante_prova_blocco_porte}},
    {72, "646_spia_serie.bmp", 73, {nullptr, &E::posizione_spia_serie}},
    {74, "646_spia_serie_parallelo.bmp", 75, {nullptr, &E::posizione_spia_serie_parallelo}},
    {76, "646_spia_parallelo.bmp", 77, {nullptr, &E::posizione_spia_parallelo}},
    {78, "646_spia_super_parallelo.bmp", 79, {nullptr, &E::posizione_spia_super_parallelo}},
    {80, "646_spia_rmx1.bmp", 81, {nullptr, &E::posizione_spia_rmx_generale}},
    {82, "646_spia_rmx2.bmp", 83, {nullptr, &E::posizione_spia_rmx_123}},
    {84, "646_spia_rmx3.bmp", 85, {nullptr, &E::posizione_spia_rmx_456}},
    {86, "646_spia_rmx4.bmp", 87, {nullptr, &E::posizione_spia_rmx_789}},
    {88, "646_spia_rmx5.bmp", 89, {nullptr, &E::posizione_spia_rmx_101112}},
    {90, "646_spia_rmx6.bmp", 91, {nullptr, &E::posizione_spia_rmx_differenziale}},
    {92, "646_spia_rmx7.bmp", 93, {nullptr, &E::posizione_spia_rmx_rec}},
    {94, "646_pulsante_reset_spie.bmp", 95, {nullptr, &E::posizione_pulsante_reset_spie_rmx}},
    {96, "646_pulsante_apertura_porte_sx_on.bmp", 97, {nullptr, &E::posizione_pulsante_apertura_porte_sx}},
    {98, "646_pulsante_chiusura_porte_sx_on.bmp", 99, {nullptr, &E::posizione_pulsante_chiusura_porte_sx}},
    {100, "646_pulsante_apertura_porte_dx_on.bmp", 101, {nullptr, &E::posizione_pulsante_apertura_porte_dx}},
    {102, "646_pulsante_chiusura_porte_dx_on.bmp", 103, {nullptr, &E::posizione_pulsante_chiusura_porte_dx}},
};
// The repeater's buttons and lamps after its key (the code-75 lamp's file chosen apart).
const elemento_acceso kRipetizione[] = {
    {107, "646_rs_riconoscimento_on.bmp", 108, {&M::posizione_rs_riconoscimento}},
    {109, "646_rs_prericonoscimento_on.bmp", 110, {&M::posizione_rs_prericonoscimento}},
    {111, "646_rs_riarmo_freno_on.bmp", 112, {&M::posizione_rs_riarmo_freno}},
    {113, "646_rs_spia_ripetizione_accesa_on.bmp", 114, {&M::posizione_rs_spia_ripetizione_accesa}},
    {115, "646_rs_spia_supero_rosso_on.bmp", 116, {&M::posizione_rs_spia_supero_rosso}},
    {117, "646_rs_spia_ac.bmp", 118, {&M::posizione_rs_spia_ac}},
    {119, nullptr, 120, {&M::posizione_rs_spia_75}},
    {121, "646_rs_spia_120.bmp", 122, {&M::posizione_rs_spia_120}},
    {123, "646_rs_spia_180.bmp", 124, {&M::posizione_rs_spia_180}},
    {125, "646_rs_spia_270.bmp", 126, {&M::posizione_rs_spia_270}},
};

void carica_elementi(std::span<const elemento_acceso> elementi) {
  const bool lampeggiante = stato_linea.scenario.stato_iniziale.valore_168 != 0;
  for (const elemento_acceso& el : elementi) {
    const char* file = el.file;
    if (file == nullptr)
      file = lampeggiante ? "646_rs_spia_75_lampeggiante.bmp" : "646_rs_spia_75.bmp";
    carica(el.sprite, file);
    comune::memorizza_sotto_sprite(el.sotto, el.sprite, el.dove());
  }
}

// A place given as a pair of tables (the anti-slip and field-weakening lamps).
posizione_cabina in_tabella(int32_t x, int32_t y) { return {x, y}; }

}  // namespace

std::string cartella_immagini_cabina() {
  return stato_corsa.cartella_programma + voci().cartella + "bmp\\";
}

void carica_immagini_cabina() {
  carica_immagini_generale();
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  ControlliForm1& f = controlli_form1();
  posiziona_finestra_esterna(m.posizione_finestra_esterna_x, 0);
  f.Picture2.set_height(stato_corsa.scorrimento_cabina + stato_corsa.altezza_cabina);
  // The cab picture, and its edge over the view with the edge's mask (items 9 and 8).
  comune::carica_cabina(cartella_immagini_cabina() + "646_cabina.bmp");

  // The instruments' backgrounds: the speedometer's square, the brake handles' sweeps, the small
  // gauges' windows.
  const posizione_cabina& v = m.posizione_freno_continuo;
  const posizione_cabina& fm = m.posizione_freno_moderabile;
  comune::memorizza_quadrante(0, m.posizione_tachimetro, 63);
  memorizza_sfondo_cabina(elemento(2), v.x, v.y - 68, v.x + 70, v.y + 68);
  memorizza_sfondo_cabina(elemento(4), fm.x, fm.y - 43, fm.x + 60, fm.y + 43);
  const std::pair<int, const posizione_cabina*> finestre[] = {
      {7, &m.posizione_voltmetro_linea},   {3, &m.posizione_amperometro_linea},
      {1, &e.posizione_amperometro_ausiliari}, {5, &m.posizione_voltmetro_batterie},
      {6, &m.posizione_amperometro_batterie}};
  for (const auto& [i, p] : finestre)
    memorizza_sfondo_cabina(elemento(i), p->x - 35, p->y - 45, p->x + 35, p->y - 12);

  carica_elementi(kBanco);
  // The REC switch's two pictures share the cab saved under the second.
  carica(12, "646_rec_on.bmp");
  carica(13, "646_rec_off.bmp");
  comune::memorizza_sotto_sprite(14, 13, m.posizione_rec_comando);
  // The anti-slip lamps of axles 1 to 6 and the test lamp, then the cab under each.
  for (int k = 1; k <= 6; ++k) carica(22 + k, "646_as" + std::to_string(k) + ".bmp");
  carica(29, "646_asp.bmp");
  for (size_t k = 1; k <= 6; ++k)
    comune::memorizza_sotto_sprite(29 + static_cast<int>(k), 22 + static_cast<int>(k),
                                   in_tabella(e.posizioni_antislittante_x[k], e.posizioni_antislittante_y[k]));
  comune::memorizza_sotto_sprite(36, 29, in_tabella(e.posizioni_antislittante_x[0], e.posizioni_antislittante_y[0]));
  // The whistle lever, drawn through its mask.
  carica(38, "646_fischio.bmp");
  comune::crea_maschera_sprite(38, 37);
  carica_elementi(kComandi);
  // The repeater's key at 1 with the cab under it, and at 2 over the same background.
  carica(104, "646_rs_chiave_on.bmp");
  comune::memorizza_sotto_sprite(105, 104, m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0));
  carica(106, "646_rs_chiave_supero_rosso.bmp");
  carica_elementi(kRipetizione);

  // The controller: the cab around its pivot, its cover through its mask, the knob's and the
  // reverser's two pictures each over the cab saved under the second.
  const posizione_cabina& perno = e.posizione_roncola_perno;
  memorizza_sfondo_cabina(elemento(127), perno.x - 110, perno.y - 100, perno.x + 46, perno.y + 110);
  carica(128, "646_banco_roncola.bmp");
  comune::crea_maschera_sprite(128, 129);
  carica(130, "646_ic_aumenta.bmp");
  carica(131, "646_ic_diminuisci.bmp");
  comune::memorizza_sotto_sprite(132, 131, m.posizione_leva_indebolimento_campi);
  carica(133, "646_invertitore_avanti.bmp");
  carica(134, "646_invertitore_indietro.bmp");
  comune::memorizza_sotto_sprite(135, 134, m.posizione_leva_invertitore);
  // The field-weakening lamps PC and 1 to 5 (a lamp the layout lacks is taken at 0).
  for (size_t k = 0; k <= 5; ++k) {
    const int sprite = 136 + 2 * static_cast<int>(k);
    carica(sprite, k == 0 ? std::string("646_ic_spia_pc.bmp")
                          : "646_ic_spia_" + std::to_string(k) + ".bmp");
    comune::memorizza_sotto_sprite(sprite + 1, sprite,
                                   in_tabella(e.posizioni_indebolimento_campo_x[k].value_or(0),
                                              e.posizioni_indebolimento_campo_y[k].value_or(0)));
  }
  // The clock's background.
  const posizione_cabina& o = m.posizione_orologio;
  memorizza_sfondo_cabina(elemento(148), o.x, o.y, o.x + 90, o.y + 20);

  f.Picture_comandi.set_visible(false);
  // Nothing of the fresh pictures is drawn yet.
  dimentica_disegni_cabina();
}

}  // namespace e646
