// The E.444R's own dial instruments on the cab picture: speedometer with the speed-ceiling needle,
// duplex brake gauge, the two line ammeters, the continuous and the independent brake handles (the
// latter reaching into the view); and the whole-cab redraw that puts cab and view back at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "line/caricamento.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using comune::colore_cabina;
using comune::poligono_pieno;

// A point at radius r and angle a + d around (cx, cy).
platform::Punto punto(int32_t cx, int32_t cy, double a, double r, double d) {
  // The shared helper takes the radius before the angle, the reverse of the order here. Since d is
  // added to the angle, in radians, the same d spreads wider further out: 0.06 at radius 50 is 3
  // pixels sideways.
  return comune::punto_polare(cx, cy, r, a + d);
}

// The independent brake handle and its tip around the pivot (cx, cy); the tip's centre returned.
platform::Punto maniglia_moderabile(platform::Surface& s, int32_t cx, int32_t cy,
                                    const comune::colori_maniglia& colori) {
  // The angle falls as the lever rises: 0.785 rad at 0, 0.058 at 0.5. The cab and the view both
  // take their geometry from here, so the two pictures of the handle stay aligned.
  const double a = 0.785 - stato_mezzo.leva_freno_moderabile * 1.454;
  return comune::maniglia_freno(s, cx, cy, a, 12, 50, 7, colori);
}

// A background copy back on the surface: centred on the position, or with its top-left corner at
// the position moved down by dy.
void ripristina(platform::Surface& su, int elemento, const posizione_cabina& p, bool centrata,
                int32_t dy = 0) {
  comune::ripristina_sfondo(su, elemento, p, {centrata, 0, dy});
}

// The drawn state of every lamp, switch and push-button of the cab forgotten.
void dimentica_spie_interruttori() {
  StatoMezzo& m = stato_mezzo;
  // These are the same 18 drawn copies that the table in disegna_spie_interruttori refers to. An
  // element added there must be added here too, or a full redraw would still take it as drawn.
  for (int32_t* d :
       {&m.interruttore_t1_disegnato, &m.interruttore_t2_disegnato, &m.interruttore_gs_disegnato,
        &m.interruttore_cd_disegnato, &m.interruttore_vr_disegnato, &m.interruttore_cc_disegnato,
        &m.comando_apertura_ir_disegnato, &m.comando_chiusura_ir_disegnato, &m.ir_chiuso_disegnato,
        &m.comando_rec_disegnato, &m.spia_rec_disegnato, &m.chiave_banco_disegnato,
        &m.interruttore_fari_alti_disegnato, &m.comando_tromba_disegnato,
        &m.comando_sabbiere_disegnato, &m.comando_fischio_disegnato,
        &m.interruttore_fari_bassi_disegnato, &m.pulsante_prova_antislittante_disegnato})
    *d = -1;
}

}  // namespace

// Linear dial: 0 stands at 2.1678 rad and 40 at about 4.987. Nothing is limited here, so a caller
// that needs an end stop caps the speed first.
double angolo_tachimetro(double velocita) { return velocita * 0.070469 + 2.1678; }

double angolo_amperometro_linea(double corrente) {
  // The cap stops the needle at about 7.35 rad however high the current goes; 500 A gives 4.3135.
  // Zero current gives 2.2335, the same rest angle the second ammeter uses below notch 47.
  return valore_minimo(corrente, 1230.0) * 0.00416 + 2.2335;
}

void disegna_lancetta_tachimetro() {
  StatoMezzo& m = stato_mezzo;
  const posizione_cabina& c = m.posizione_tachimetro;
  platform::Surface& s = platform::form1().surface();
  if (stato_corsa.opzioni_diagnostiche[2] == -1 && c.presente()) {
    // The permitted speed is capped at 77, which holds the ceiling marker at about 7.594 rad when
    // the limit is higher.
    const double a = angolo_tachimetro(valore_minimo(stato_linea.velocita_consentita_rs, 77.0));
    // A small arrowhead pointing at the hub: its tip is at radius 44 and its base at 50, spread
    // 0.06 rad to each side. It is filled before the needle, which therefore lies over it.
    const platform::Punto p[] = {punto(c.x, c.y, a, 44, 0), punto(c.x, c.y, a, 50, 0.06),
                                 punto(c.x, c.y, a, 50, 0), punto(c.x, c.y, a, 50, -0.06)};
    poligono_pieno(s, p, colore_cabina(1), colore_cabina(1));
  }
  // The speed as a reading: a train running back shows it forward.
  const double a = angolo_tachimetro(std::abs(stato_corsa.velocita_treno));
  comune::lancetta_sottile(s, c, a, 49, 22, colore_cabina(0));
  // The raw values are kept, not the absolute or capped ones used for the angles, so that a
  // comparison with the live state finds them equal until something changes.
  m.velocita_treno_disegnata = stato_corsa.velocita_treno;
  m.velocita_consentita_rs_disegnata = stato_linea.velocita_consentita_rs;
}

void disegna_lancetta_doppio_manometro() {
  StatoMezzo& m = stato_mezzo;
  // Both copies are taken before the position test, so a cab without this gauge also counts as up
  // to date.
  m.pressione_barilotto_disegnata = m.pressione_barilotto;
  m.pressione_condotta_disegnata = stato_corsa.pressione_condotta;
  const posizione_cabina& c = m.posizione_doppio_manometro;
  platform::Surface& s = platform::form1().surface();
  if (!c.presente()) return;

  const double a = comune::angolo_barilotto(m.pressione_barilotto);
  // the long slim pointers, shoulders by the hub, and their short counterweights
  static const std::array<comune::punto_lancetta, 7> forma =
      comune::lancetta_con_coda(32, 5, 0.25, 6);
  comune::lancetta(s, c, a, forma, colore_cabina(2));

  // The brake pipe needle reuses the same outline and is drawn second, so it covers the other one
  // where they cross.
  comune::lancetta(s, c, comune::angolo_condotta(stato_corsa.pressione_condotta), forma,
                   colore_cabina(3));
}

// Besides drawing, each call moves the second needle on by one time step, so an extra call within
// a frame makes it travel further.
void disegna_lancetta_amperometro() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  m.corrente_linea_disegnata = m.corrente_linea;
  platform::Surface& s = platform::form1().surface();
  const double a1 = angolo_amperometro_linea(m.corrente_linea);
  comune::lancetta_sottile(s, m.posizione_amperometro_linea, a1, 24, 22, colore_cabina(8));

  // The second ammeter reads the parallel notches only, and follows with inertia.
  double& angolo = e.angolo_amperometro_linea_2;
  // With no current the needle drops to rest at once, skipping the inertia. This also replaces the
  // initial angle of 0, which lies below the dial's zero mark.
  if (m.corrente_linea == 0) angolo = a1;
  const double obiettivo = m.posizione_combinatore >= 47 ? a1 : 2.2335;
  // The largest movement in this call, in radians: a time step of 0.02 allows 0.6.
  const double passo = stato_corsa.passo_tempo * 30;
  // Limiting each move to the target prevents overshoot and trembling around it. From 2.2 towards
  // 2.5 with a step of 0.6, the needle stops at 2.5. When it is already there, the second branch
  // leaves it unchanged.
  if (obiettivo > angolo)
    angolo = std::min(angolo + passo, obiettivo);
  else
    angolo = std::max(angolo - passo, obiettivo);
  comune::lancetta_sottile(s, m.posizione_amperometro_linea_2, angolo, 24, 22, colore_cabina(8));
}

void disegna_freno_continuo() {
  StatoMezzo& m = stato_mezzo;
  // Here the angle grows with the handle's pressure, opposite to the independent brake: 3.5 bar
  // gives -0.435 rad and 5 bar gives 0.99.
  const double a = stato_corsa.leva_freno_continuo * 0.95 - 3.76;
  m.leva_freno_continuo_disegnata = stato_corsa.leva_freno_continuo;
  const posizione_cabina& c = m.posizione_freno_continuo;
  if (!c.presente()) return;
  const platform::Punto k =
      comune::maniglia_freno(platform::form1().surface(), c.x, c.y, a, 15, 60, 8,
                             {colore_cabina(34), colore_cabina(33), colore_cabina(32), colore_cabina(31)});
  // The knob's centre is stored as actually drawn. If the handle has no position, the early return
  // leaves the previous value in place.
  stato_mezzo.manopola_freno_continuo = {k.x, k.y};
}

void disegna_freno_moderabile() {
  StatoMezzo& m = stato_mezzo;
  m.leva_freno_moderabile_disegnata = m.leva_freno_moderabile;
  const posizione_cabina& c = m.posizione_freno_moderabile;
  if (!c.presente()) return;
  const platform::Punto t = maniglia_moderabile(
      platform::form1().surface(), c.x, c.y,
      {platform::rgb(72, 72, 72), platform::rgb(220, 255, 255), platform::rgb(0, 0, 0), platform::rgb(0, 0, 0)});
  stato_mezzo.punta_freno_moderabile = {t.x, t.y};
}

// Draws the part of the handle that reaches into the view, using the view's own coordinates: the
// window's left edge is subtracted from x and the cab's scroll added to y. With a pivot at 300 and
// an edge at 120, x becomes 180. The drawn copy and the stored tip are left alone, as they belong
// to the cab's picture.
void disegna_freno_moderabile_finestra() {
  const posizione_cabina& c = stato_mezzo.posizione_freno_moderabile;
  if (!c.presente()) return;
  maniglia_moderabile(vista_immagine(), c.x - stato_mezzo.posizione_finestra_esterna_x,
                      c.y + stato_corsa.scorrimento_cabina,
                      {colore_cabina(30), colore_cabina(29), colore_cabina(28), colore_cabina(27)});
}

// Works from back to front: instrument backgrounds, lamps and switches, the outside view, the
// cab's edge over it, then needles and levers. The needle functions do not erase what they drew
// before, so moving one ahead of its background copy would wipe it out or leave an old needle
// showing.
void ridisegna_cabina_completa() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  ControlliForm1& f = controlli_form1();
  platform::Surface& cabina = platform::form1().surface();

  ripristina_sfondo_orologio();
  comune::luoghi_e_panorama();
  e.percentuale_massa_frenata_disegnata = -1;
  disegna_spie_rs();
  ripristina(cabina, 0, m.posizione_tachimetro, true);
  if (m.cabina_completa == -1) {
    // The hand-brake wheel's background goes to the controls panel's own surface, not to the
    // cab's, and only while that panel is visible.
    if (f.Picture_comandi.visible())
      ripristina(comandi_immagine(), 84, m.posizione_freno_a_mano, true);
    // The negative offsets raise the copy's top-left corner above the stored position, because
    // that position is the handle's pivot and the arm can extend above it.
    ripristina(cabina, 2, m.posizione_freno_continuo, false, -68);
    ripristina(cabina, 4, m.posizione_freno_moderabile, false, -43);
    ripristina(cabina, 133, m.posizione_leva_invertitore, false);
    ripristina(cabina, 29, m.posizione_leva_regolazione_avviamento, false);
    ripristina(cabina, 26, m.posizione_leva_combinazione, false);
    ripristina(cabina, 79, m.posizione_leva_indebolimento_campi, false);
    ripristina(cabina, 23, m.posizione_leva_comando_manuale, false);
    ripristina(cabina, 12, m.posizione_amperometro_batterie, true);
    ripristina(cabina, 158, m.posizione_voltmetro_gs1, true);
    ripristina(cabina, 159, m.posizione_voltmetro_gs2, true);
  }
  ripristina(cabina, 1, m.posizione_doppio_manometro, true);
  ripristina(cabina, 3, m.posizione_amperometro_linea, true);
  ripristina(cabina, 53, m.posizione_amperometro_linea_2, true);
  ripristina(cabina, 33, m.posizione_manometro_cilindri, true);
  ripristina(cabina, 34, m.posizione_manometro_cilindri_2, true);
  ripristina(cabina, 6, m.posizione_manometro_serbatoi, true);
  ripristina(cabina, 7, m.posizione_voltmetro_linea, true);
  ripristina(cabina, 5, m.posizione_voltmetro_batterie, true);

  // Must come before the drawing call: elements whose drawn state equals their current one would
  // be skipped, although the picture beneath them has been renewed.
  dimentica_spie_interruttori();
  disegna_spie_interruttori();
  // The panel's drawn copies are invalidated in the same way, and have to be before
  // disegna_altri_comandi runs.
  e.interruttore_bipolare_disegnato = -1;
  stato_mezzo.interruttore_primo_alzamento_disegnato = -1;
  e.percentuale_massa_frenata_disegnata = -1;
  e.esclusione_motori_disegnata = -1;
  m.volantino_freno_a_mano_disegnato = -1.0;
  disegna_altri_comandi();

  // The view near the train, as the driving loop draws it but without the sound updates.
  comune::disegna_vista_linea(schema_tipo_stazione, nullptr);
  disegna_aggancio_estensione_disegno();

  // The cab's upper edge over the view.
  comune::sagoma_sulla_vista_spostata();

  disegna_lancetta_tachimetro();
  disegna_lancetta_doppio_manometro();
  disegna_freno_continuo();
  // Has to follow both the view and the cab's edge, since either would paint over the handle's
  // upper part.
  disegna_freno_moderabile_finestra();
  disegna_freno_moderabile();
  disegna_leva_regolazione_avviamento();
  disegna_leva_combinazione();
  disegna_lancetta_amperometro();
  disegna_leva_indebolimento_campi();
  disegna_leva_comando_manuale();
  disegna_leva_invertitore();
  disegna_lancetta_manometro_cilindri();
  disegna_lancetta_manometro_serbatoi();
  disegna_lancetta_voltmetro_linea();
  disegna_lancetta_voltmetro_batterie();
  disegna_lancetta_amperometro_batterie();
  disegna_lancetta_voltmetro_gs1();
  disegna_lancetta_voltmetro_gs2();

  // Refreshing comes last, so that the finished needles are shown and not the bare backgrounds
  // restored above.
  platform::form1().refresh();
  f.Picture2.refresh();
}

}  // namespace e444r
