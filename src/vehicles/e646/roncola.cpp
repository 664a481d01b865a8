// The E.646's master controller drawn live over the cab saved round its pivot: the bar with its
// hub and arm, the combination push-button and strut, the grip with its pin, the exclusion strut,
// the round cover over the pivot laid through its mask, and for a while the number of the speed
// set; beside it the reverser and the field-weakening knob, three-position pictures.
#include <array>
#include <cmath>
#include <cstdio>

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using comune::colore_cabina;
using platform::Punto;

platform::Surface& cabina() { return platform::form1().surface(); }

}  // namespace

void disegna_base_roncola() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  const posizione_cabina& perno = e.posizione_roncola_perno;
  if (e.e646_posizione_roncola != e.e646_posizione_roncola_disegnata || e.ridisegna_roncola == 1) {
    e.ridisegna_roncola = 1;
    comune::copia_sprite(cabina(), 127, perno.x - 110, perno.y - 100);
    m.leva_indebolimento_campo_disegnata = leva_mai_disegnata;
    e.manopola_invertitore_disegnata = invertitore_mai_disegnato;
    // The lamps in the controller's area are drawn again over the restored cab.
    e.passo_indebolimento_precedente = -1;
    e.spie_indebolimento_disegnate = -1;
    e.spia_parallelo_disegnata = e.spia_super_parallelo_disegnata = -1;
    e.spia_serie_disegnata = e.spia_serie_parallelo_disegnata = -1;
    m.spia_rec_disegnato = -1;
  }
  if (e.manopola_invertitore != e.manopola_invertitore_disegnata) {
    const int sprite = e.manopola_invertitore == 14 ? 133 : e.manopola_invertitore == -14 ? 134 : 135;
    comune::copia_sprite(cabina(), sprite, m.posizione_leva_invertitore.x,
                         m.posizione_leva_invertitore.y);
    e.manopola_invertitore_disegnata = e.manopola_invertitore;
    m.leva_indebolimento_campo_disegnata = leva_mai_disegnata;
  }
  if (m.leva_indebolimento_campo != m.leva_indebolimento_campo_disegnata) {
    const double v = m.leva_indebolimento_campo;
    const int sprite = v == 14 ? 130 : v == -14 ? 131 : 132;
    comune::copia_sprite(cabina(), sprite, m.posizione_leva_indebolimento_campi.x,
                         m.posizione_leva_indebolimento_campi.y);
    m.leva_indebolimento_campo_disegnata = v;
  }
}

double angolo_roncola(double posizione) { return 1.064 - 2.99 * posizione; }

void disegna_roncola() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  if (e.ridisegna_roncola == 0) return;
  e.ridisegna_roncola = 0;
  m.posizione_combinatore_precedente = m.posizione_combinatore;
  e.e646_posizione_roncola_disegnata = e.e646_posizione_roncola;
  const posizione_cabina& p = e.posizione_roncola_perno;
  const double X = p.x, Y = p.y;
  const double t = angolo_roncola(e.e646_posizione_roncola);
  // Points on the side the angle points to, and on the arm's side.
  auto A = [&](double a, double r) {
    return Punto{platform::round_i32(X + r * std::cos(a)), platform::round_i32(Y + r * std::sin(a))};
  };
  auto B = [&](double a, double r) {
    return Punto{platform::round_i32(X - r * std::cos(a)), platform::round_i32(Y - r * std::sin(a))};
  };
  platform::Surface& su = cabina();
  const Punto barra[] = {A(t + 0.2, 23.5), A(t + 0.4, 12),   A(t + 0.7, 12),    A(t + 1.3, 12),
                         B(t - 1.4, 12),   B(t - 0.095, 54), B(t - 0.05, 104),  B(t + 0.05, 104),
                         B(t + 0.095, 54), B(t + 1.4, 12),   A(t - 1.3, 12),    A(t - 0.7, 12),
                         A(t - 0.4, 12),   A(t - 0.2, 23.5)};
  comune::poligono_pieno(su, barra, colore_cabina(slot_roncola_barra_bordo),
                         colore_cabina(slot_roncola_barra_fondo));
  const double d = e.corsa_pulsante_combinazione;
  const Punto pulsante[] = {B(t - 0.01, 104),    B(t - 0.01, 107 - d), B(t - 0.03, 107 - d),
                            B(t - 0.03, 109 - d), B(t + 0.03, 109 - d), B(t + 0.03, 107 - d),
                            B(t + 0.01, 107 - d), B(t + 0.01, 104)};
  const platform::Colore rosso = colore_cabina(slot_roncola_pulsante_combinazione);
  comune::poligono_pieno(su, pulsante, rosso, rosso);
  const Punto puntone[] = {B(t + 0.064, 48 - d), B(t + 0.06, 56 - d), B(t - 0.01, 60 - d),
                           B(t - 0.01, 48 - d)};
  const platform::Colore giallo = colore_cabina(slot_roncola_puntone_combinazione);
  comune::poligono_pieno(su, puntone, giallo, giallo);
  // The grip about its pin, twisted while the handle is notched.
  const double hx = X - 81 * std::cos(t + 0.12), hy = Y - 81 * std::sin(t + 0.12);
  const double psi = t + e.rotazione_maniglia_roncola;
  auto H = [&](double r, double a) {
    return Punto{platform::round_i32(hx + r * std::cos(psi + a)),
                 platform::round_i32(hy + r * std::sin(psi + a))};
  };
  const Punto maniglia[] = {H(3, -0.7),    H(-3, 1.5),     H(-3, 0.7),    H(-6, -1.21),
                            H(-21, -0.48), H(-26, -0.9),   H(-17, -1.81)};
  comune::poligono_pieno(su, maniglia, colore_cabina(slot_roncola_maniglia_bordo),
                         colore_cabina(slot_roncola_maniglia_fondo));
  su.set_pixel(platform::round_i32(hx), platform::round_i32(hy),
               colore_cabina(slot_roncola_maniglia_perno));
  const double s = 15 * e.rotazione_maniglia_roncola;
  const Punto esclusione[] = {B(t - 0.075, 76 + s), B(t - 0.09, 76 + s), B(t - 0.08, 71.5 + s),
                              B(t - 0.095, 71.5 + s)};
  const platform::Colore chiaro = colore_cabina(slot_roncola_puntone_esclusione);
  comune::poligono_pieno(su, esclusione, chiaro, chiaro);
  // The cover over the pivot, its near-white left out.
  const posizione_cabina& c = e.posizione_roncola_semicerchio;
  if (const platform::Surface* k = comune::sprite_cabina(129))
    su.bitblt(c.x, c.y, k->width(), k->height(), *k, 0, 0, platform::RasterOp::MergePaint);
  if (const platform::Surface* k = comune::sprite_cabina(128))
    su.bitblt(c.x, c.y, k->width(), k->height(), *k, 0, 0, platform::RasterOp::SrcAnd);
  // The speed set, for a while after the driver changed it.
  if (e.tempo_indicazione_serie_roncola > 0) {
    const int32_t sinistra = platform::round_i32((X - 15) - 20 * std::cos(t));
    const int32_t alto = platform::round_i32((Y - 15) - 20 * std::sin(t));
    su.fore_color = platform::rgb(34, 34, 34);
    su.font_name = "arial";
    su.font_size = 14;
    su.font_bold = true;
    char testo[16];
    std::snprintf(testo, sizeof testo, " %d", static_cast<int>(e.e646_serie_suoni_roncola));
    su.draw_text(testo, {sinistra, alto, sinistra + 30, alto + 30},
                 platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE |
                     platform::DT_NOCLIP);
  }
}

}  // namespace e646
