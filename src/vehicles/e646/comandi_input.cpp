// The E.646's keys and mouse: a key pressed or released, a mouse button pressed on the cab or on the
// other-controls panel, and its release. They only leave values in the commands' variables (rates,
// the controller's command, held buttons, switches); the next frame's control step moves the
// handles and the equipment reads the switches. Nothing is drawn here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "line/codici_rs.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/comune/tasti_comuni.h"
#include "vehicles/e646/comandi_tasti.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using C = comando_tasto;

bool comando(C n, int16_t tasto, int16_t maiuscole) {
  return test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], tasto, maiuscole);
}

bool pannello_visibile() { return controlli_form1().Picture_comandi.visible(); }

// A layout element's box from its place `p`, w x h pixels (both edges excluded); an element the
// layout lacks answers no press.
bool su(const posizione_cabina& p, float x, float y, int w, int h) {
  return p.presente() && intorno(p, x, y, 0, w, 0, h);
}

// Width and height of a picture of Picture13 (0, 0 when it is not there).
void misura_sprite(size_t elemento, int32_t& w, int32_t& h) {
  w = h = 0;
  const auto& elementi = controlli_form1().Picture13;
  if (elemento >= elementi.size() || !elementi[elemento]) return;
  w = elementi[elemento]->surface().width();
  h = elementi[elemento]->surface().height();
}

// The cab's pictures of the field-weakening knob turned up and of the reverser forward.
constexpr size_t sprite_pomello_indebolimento = 130;
constexpr size_t sprite_invertitore = 134;

// The controller's speed and sound set cycled 1, 2, 3, 1: its number shown for 3 s and the sound of
// the handle's motion taken from the set's file.
void cambia_serie_roncola() {
  StatoE646& e = stato_e646;
  e.e646_serie_suoni_roncola = e.e646_serie_suoni_roncola % 3 + 1;
  e.tempo_indicazione_serie_roncola = 3;
  e.tasto_serie_roncola_premuto = 1;
  suoni_carica_wav_in_corsa(
      stato_suoni.buffer_roncola_r,
      comune::percorso_suono(voci().prefisso_suoni, "roncola_r" + std::to_string(e.e646_serie_suoni_roncola)));
}

// The controller's command of a key: the last of its keys that matches (none: 0).
int32_t comando_roncola_tasto(int16_t tasto, int16_t maiuscole) {
  static constexpr struct {
    C tasto;
    int32_t comando;
  } kRoncola[] = {{C::roncola_tacca_su, 1}, {C::roncola_su, 2},           {C::roncola_su_oltre, 3},
                  {C::roncola_giu_cricco, 4}, {C::roncola_giu, 5},        {C::roncola_giu_pulsante, 6},
                  {C::roncola_tacca_su_oltre, 7}};
  int32_t comando_roncola = 0;
  for (const auto& r : kRoncola)
    if (comando(r.tasto, tasto, maiuscole)) comando_roncola = r.comando;
  return comando_roncola;
}

// The field-weakening knob and the reverser, each pressed in a box of its picture's size and 5 px
// around it: the knob's left half turns it down, the right half up; the reverser's middle third is
// neutral, below it forward and above it reverse, only with the controller at 0.
void premi_manopole(float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  int32_t w = 0, h = 0;
  const posizione_cabina& pomello = m.posizione_leva_indebolimento_campi;
  misura_sprite(sprite_pomello_indebolimento, w, h);
  if (pomello.presente() && intorno(pomello, x, y, -5, 5 + w, -5, 5 + h))
    m.leva_indebolimento_campo = x <= pomello.x + w / 2.0 ? -14 : 14;

  const posizione_cabina& leva = m.posizione_leva_invertitore;
  misura_sprite(sprite_invertitore, w, h);
  if (leva.presente() && intorno(leva, x, y, -5, 5 + w, -5, 5 + h) && e.e646_posizione_roncola == 0) {
    if (leva.y + 0.33 * h < y + 3 && y + 3 < leva.y + 0.66 * h)
      e.manopola_invertitore = 0;
    else
      e.manopola_invertitore = y + 3 > leva.y + h / 2.0 ? 14 : -14;
  }
}

// The switches and push-buttons of the desk's strip, the breaker, REC and the lamps' buttons.
void premi_pulsanti(float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  if (su(m.posizione_ir_comando_apertura, x, y, 24, 35)) m.comando_apertura_ir = 1;
  if (su(m.posizione_ir_comando_chiusura, x, y, 24, 35)) m.comando_chiusura_ir = 1;
  if (m.posizione_rec_comando.presente() && intorno(m.posizione_rec_comando, x, y, -5, 36, -5, 35))
    inverti(m.comando_rec);
  const struct {
    const posizione_cabina& p;
    int32_t& interruttore;
  } pulsantiera[] = {{m.posizione_interruttore_cc, m.interruttore_cc},
                     {m.posizione_interruttore_t1, m.interruttore_t1},
                     {m.posizione_interruttore_t2, m.interruttore_t2},
                     {e.posizione_pulsante_c1, e.e646_pulsante_c1},
                     {e.posizione_pulsante_c2, e.e646_pulsante_c2},
                     {m.posizione_interruttore_cd, m.interruttore_cd},
                     {m.posizione_interruttore_vr, e.e646_pulsante_v},
                     {e.posizione_pulsante_s, e.e646_pulsante_s}};
  for (const auto& p : pulsantiera)
    if (su(p.p, x, y, 20, 30)) inverti(p.interruttore);
  const posizione_cabina prova{e.posizioni_antislittante_x[0], e.posizioni_antislittante_y[0]};
  if (su(prova, x, y, 20, 20)) m.pulsante_prova_antislittante = 1;
  if (su(m.posizione_interruttore_fari_bassi, x, y, 18, 25)) inverti(m.interruttore_fari_bassi);
  if (su(m.posizione_interruttore_fari_alti, x, y, 18, 25)) inverti(m.interruttore_fari_alti);
  if (su(e.posizione_pulsante_prova_blocco_porte, x, y, 20, 20)) e.pulsante_prova_blocco_porte = 1;
  if (su(e.posizione_pulsante_apertura_porte_sx, x, y, 20, 20)) m.porte_sinistre_aperte = 1;
  if (su(e.posizione_pulsante_chiusura_porte_sx, x, y, 20, 20)) {
    m.comando_chiusura_porte_sinistre = 1;
    m.porte_sinistre_aperte = 0;
  }
  if (su(e.posizione_pulsante_apertura_porte_dx, x, y, 20, 20)) m.porte_destre_aperte = 1;
  if (su(e.posizione_pulsante_chiusura_porte_dx, x, y, 20, 20)) {
    m.comando_chiusura_porte_destre = 1;
    m.porte_destre_aperte = 0;
  }
  if (su(e.posizione_pulsante_reset_spie_rmx, x, y, 20, 20)) e.pulsante_reset_spie_rmx = 1;
}

// The controller, pressed left of its pivot: the lower half steps or moves it up (left button one
// notch, right button up to the next economy notch, another button one notch past an economy notch),
// the upper half moves it down (left with the grip twisted, right with the ratchet, another with the
// grip and the combination button).
void premi_roncola(int16_t pulsante, float x, float y) {
  const posizione_cabina& perno = stato_e646.posizione_roncola_perno;
  if (!perno.presente() || !intorno(perno, x, y, -80, 0, -60, 60)) return;
  const bool sotto = y > perno.y;
  const int32_t sinistro = sotto ? 1 : 5, destro = sotto ? 2 : 4, altro = sotto ? 7 : 6;
  stato_e646.comando_roncola = pulsante == 1 ? sinistro : pulsante == 2 ? destro : altro;
}

void premi_cabina(int16_t pulsante, float x, float y) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  if (su(m.posizione_rs_riconoscimento, x, y, 27, 27)) p_riconoscimento();
  if (su(m.posizione_rs_prericonoscimento, x, y, 27, 27)) p_prericonoscimento();
  if (su(m.posizione_rs_riarmo_freno, x, y, 27, 27)) p_riarmo_freno();
  clic_chiave_rs(x, y, 2);

  // Sanders, horn, whistle: held by the mouse (2) until its release.
  if (su(m.posizione_sabbiere, x, y, 30, 30)) m.comando_sabbiere = 2;
  if (su(m.posizione_tromba, x, y, 30, 30)) stato_suoni.comando_tromba = 2;
  if (su(m.posizione_fischio, x, y, 30, 200)) m.comando_fischio = 2;

  premi_manopole(x, y);
  if (m.posizione_freno_continuo.presente())
    premi_maniglia_freno(x, y, m.posizione_freno_continuo, -25, 72, -87, 87, stato_mezzo.manopola_freno_continuo.x,
                         stato_mezzo.manopola_freno_continuo.y, stato_corsa.leva_freno_continuo, e.leva_freno_continuo_obiettivo,
                         e.velocita_leva_freno_continuo, -80);
  if (m.posizione_freno_moderabile.presente())
    premi_maniglia_freno(x, y, m.posizione_freno_moderabile, -40, 60, -60, 60, stato_mezzo.punta_freno_moderabile.x,
                         stato_mezzo.punta_freno_moderabile.y, m.leva_freno_moderabile, e.freno_moderabile_trascinamento,
                         e.velocita_freno_moderabile, 80);
  premi_pulsanti(x, y);
  if (su(m.posizione_altri_comandi, x, y, 110, 30)) mostra_altri_comandi();
  premi_roncola(pulsante, x, y);
}

}  // namespace

void gestisci_tasto_premuto(int16_t& tasto, int16_t& maiuscole) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  auto k = [&](C n) { return comando(n, tasto, maiuscole); };

  if (k(C::altri_comandi)) mostra_altri_comandi();
  tasti_momentanei_premuti(tasto, maiuscole);
  // The reverser moves only with the controller at 0.
  if (e.e646_posizione_roncola == 0) {
    if (k(C::invertitore_zero)) e.manopola_invertitore = 0;
    if (k(C::invertitore_avanti)) e.manopola_invertitore = 14;
    if (k(C::invertitore_indietro)) e.manopola_invertitore = -14;
  }
  if (k(C::indebolimento_campo_su)) m.leva_indebolimento_campo = 14;
  if (k(C::indebolimento_campo_giu)) m.leva_indebolimento_campo = -14;
  // The automatic brake handle runs to its end while the key is held; the handles move for as long
  // as their keys are down, from the keys' own times.
  if (k(C::freno_continuo_frenatura)) {
    cambia_velocita(e.velocita_leva_freno_continuo, -80, e.tempo_leva_freno_continuo);
    e.leva_freno_continuo_obiettivo = -1000000;
  }
  if (k(C::freno_continuo_sfrenatura)) {
    cambia_velocita(e.velocita_leva_freno_continuo, 80, e.tempo_leva_freno_continuo);
    e.leva_freno_continuo_obiettivo = 1000000;
  }
  if (k(C::freno_moderabile_sfrenatura))
    cambia_velocita(e.velocita_freno_moderabile, -80, e.tempo_freno_moderabile);
  if (k(C::freno_moderabile_frenatura))
    cambia_velocita(e.velocita_freno_moderabile, 80, e.tempo_freno_moderabile);
  tasti_ripetizione_segnali(tasto, maiuscole);

  // The panel's controls answer only while the panel is shown.
  if (pannello_visibile()) {
    if (k(C::bipolare)) inverti(e.interruttore_bipolare);
    if (k(C::primo_alzamento)) inverti(stato_mezzo.interruttore_primo_alzamento);
    if (k(C::freno_a_mano)) {
      if (e.rotazione_freno_a_mano != 0)
        e.rotazione_freno_a_mano = -e.rotazione_freno_a_mano;
      else
        e.rotazione_freno_a_mano = m.volantino_freno_a_mano == 0 ? 1 : -1;
    }
  }

  tasti_interruttori_premuti(tasto, maiuscole);
  if (k(C::pulsante_v)) inverti(e.e646_pulsante_v);
  if (k(C::pulsante_c1)) inverti(e.e646_pulsante_c1);
  if (k(C::pulsante_c2)) inverti(e.e646_pulsante_c2);

  // Any key stops the controller; a controller key (again, when it repeats) moves it on.
  cambia_comando(e.comando_roncola, comando_roncola_tasto(tasto, maiuscole), e.tempo_roncola);
  if (k(C::roncola_serie) && e.tasto_serie_roncola_premuto == 0) cambia_serie_roncola();

  if (k(C::porte_sinistre_apertura)) m.porte_sinistre_aperte = 1;
  if (k(C::porte_sinistre_chiusura)) {
    m.comando_chiusura_porte_sinistre = 1;
    m.porte_sinistre_aperte = 0;
  }
  if (k(C::porte_destre_apertura)) m.porte_destre_aperte = 1;
  if (k(C::porte_destre_chiusura)) {
    m.comando_chiusura_porte_destre = 1;
    m.porte_destre_aperte = 0;
  }
}

void gestisci_tasto_rilasciato(int16_t& tasto, int16_t& /*maiuscole*/) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  auto k = [&](C n) { return comando(n, tasto, maiuscole_rilascio); };
  tasti_interruttori_rilasciati(tasto);
  tasti_momentanei_rilasciati(tasto);
  if (k(C::indebolimento_campo_su) || k(C::indebolimento_campo_giu)) m.leva_indebolimento_campo = 0;
  if (k(C::freno_continuo_frenatura) || k(C::freno_continuo_sfrenatura))
    cambia_velocita(e.velocita_leva_freno_continuo, 0, e.tempo_leva_freno_continuo);
  if (k(C::freno_moderabile_sfrenatura) || k(C::freno_moderabile_frenatura))
    cambia_velocita(e.velocita_freno_moderabile, 0, e.tempo_freno_moderabile);
  if (comando_roncola_tasto(tasto, maiuscole_rilascio) != 0)
    cambia_comando(e.comando_roncola, 0, e.tempo_roncola);
  if (k(C::roncola_serie)) e.tasto_serie_roncola_premuto = 0;
  if (k(C::porte_sinistre_chiusura)) m.comando_chiusura_porte_sinistre = 0;
  if (k(C::porte_destre_chiusura)) m.comando_chiusura_porte_destre = 0;
}

void gestisci_mouse_premuto(int16_t& pulsante, int16_t& /*maiuscole*/, float& x, float& y) {
  if (stato_corsa.mouse_su_pannello == -1) {
    gestisci_clic_altri_comandi(x, y);
    return;
  }
  premi_cabina(pulsante, x, y);
}

void gestisci_mouse_rilasciato(int16_t& /*pulsante*/, int16_t& /*maiuscole*/, float& /*x*/, float& /*y*/) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  momentanei_mouse_rilasciati();
  m.comando_chiusura_porte_sinistre = m.comando_chiusura_porte_destre = 0;
  e.velocita_leva_freno_continuo = e.velocita_freno_moderabile = 0;
  m.leva_indebolimento_campo = 0;
  m.pulsante_prova_antislittante = 0;
  e.comando_elettrovalvola_cem_dx = e.comando_elettrovalvola_cem_sx = 0;
  m.comando_apertura_ir = m.comando_chiusura_ir = 0;
  e.pulsante_prova_blocco_porte = 0;
  e.pulsante_reset_spie_rmx = 0;
  e.comando_roncola = 0;
}

void gestisci_input(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) {
  smista_input({gestisci_tasto_premuto, gestisci_tasto_rilasciato, gestisci_mouse_premuto, gestisci_mouse_rilasciato},
               evento, codice, maiuscole, x, y);
}

}  // namespace e646
