// The E.646's needles, handles and clock: the speedometer, the four small gauges and the line
// kilovoltmeter on the cab; the duplex brake gauge and the cylinder and main-reservoir gauges on
// the view (they stand in the cab's strip laid over it, so they are drawn there every frame); the
// two brake handles (the independent one on both); the digital clock. Each needle is one filled
// polygon in its colour of colori_cabina, and each drawer records the value it drew.
#include <array>
#include <cmath>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

using comune::colore_cabina;
using comune::punto_polare;
using platform::Punto;

platform::Surface& cabina() { return platform::form1().surface(); }
platform::Surface& vista() { return controlli_form1().Picture2.surface(); }

// A cab place as it stands on the view.
posizione_cabina sulla_vista(const posizione_cabina& p) {
  return {p.x - stato_mezzo.posizione_finestra_esterna_x, p.y + stato_corsa.scorrimento_cabina};
}

// A needle about c at angle a, in its colour of colori_cabina.
void lancetta(platform::Surface& su, const posizione_cabina& c, double a,
              const std::array<comune::punto_lancetta, 7>& forma, int slot) {
  comune::lancetta(su, c, a, forma, colore_cabina(slot));
}

// The pressure gauges on the view (cylinders and main reservoirs).
const std::array<comune::punto_lancetta, 7> kManometro = comune::lancetta_con_coda(23, 14, 0.055, 5);

}  // namespace

double angolo_quadrante_piccolo(double valore, double k, double c) {
  return std::min(std::max(valore * k + c, 3.82994293), 5.5946215044);
}

void lancetta_quadrante_piccolo(const posizione_cabina& c, double a, int slot) {
  const Punto t = punto_polare(c, 43.3, a);
  const double yb = c.y - 14;
  // The edges run from the tip through the side points down to the window's lower edge.
  auto base = [&](double scarto) {
    const double sx = c.x + 11 * std::cos(a + scarto), sy = c.y + 11 * std::sin(a + scarto);
    return Punto{platform::round_i32(t.x + (t.x - sx) * (yb - t.y) / (t.y - sy)),
                 static_cast<int32_t>(yb)};
  };
  const Punto p[] = {t, base(-0.2), base(0.2)};
  comune::poligono_pieno(cabina(), p, colore_cabina(slot), colore_cabina(slot));
}

void disegna_lancetta_amperometro() {
  StatoMezzo& m = stato_mezzo;
  m.corrente_linea_disegnata = m.corrente_linea;
  const double valore = m.corrente_linea - stato_e646.scarto_amperometro_motori;
  stato_e646.amperometro_motori_disegnato = valore;
  lancetta_quadrante_piccolo(m.posizione_amperometro_linea, angolo_amperometro_motori(valore),
                             slot_amperometro);
}

void disegna_lancetta_amperometro_ausiliari() {
  StatoE646& e = stato_e646;
  e.corrente_ausiliari_disegnata = e.corrente_ausiliari;
  lancetta_quadrante_piccolo(e.posizione_amperometro_ausiliari,
                             angolo_amperometro_ausiliari(e.corrente_ausiliari),
                             slot_amperometro_ausiliari);
}

void disegna_lancetta_amperometro_batterie() {
  StatoMezzo& m = stato_mezzo;
  m.corrente_batterie_disegnata = m.corrente_batterie;
  lancetta_quadrante_piccolo(m.posizione_amperometro_batterie,
                             angolo_amperometro_batterie(m.corrente_batterie),
                             slot_amperometro_batterie);
}

void disegna_lancetta_voltmetro_batterie() {
  const double v = stato_suoni.tensione_batterie;
  stato_mezzo.tensione_batterie_disegnata = v;
  lancetta_quadrante_piccolo(stato_mezzo.posizione_voltmetro_batterie, angolo_voltmetro_batterie(v),
                             slot_voltmetro_batterie);
}

void disegna_lancetta_voltmetro_linea() {
  const double v = stato_corsa.tensione_linea_indicata;
  stato_e646.tensione_linea_indicata_disegnata = v;
  lancetta_quadrante_piccolo(stato_mezzo.posizione_voltmetro_linea, angolo_voltmetro_linea(v),
                             slot_chilovoltmetro);
}

double angolo_amperometro_motori(double corrente) {
  return angolo_quadrante_piccolo(corrente, 0.0023819384, 3.88);
}
double angolo_amperometro_ausiliari(double corrente) {
  return angolo_quadrante_piccolo(corrente, 0.05534, 3.88);
}
double angolo_amperometro_batterie(double corrente) {
  return angolo_quadrante_piccolo(corrente, 0.0165, 4.711);
}
double angolo_voltmetro_batterie(double volt) {
  return angolo_quadrante_piccolo(volt, 0.05534, 3.88);
}
double angolo_voltmetro_linea(double volt) {
  return angolo_quadrante_piccolo(volt, 0.0003337138, 3.88);
}
double angolo_velocita(double velocita) { return velocita * 0.114435 + 2.3307; }

double angolo_tachimetro() {
  if (stato_mezzo.pattinamento_assi[2] == 1) return 2.3307;
  return angolo_velocita(std::abs(stato_corsa.velocita_treno) + stato_e646.eccesso_tachimetro);
}

void disegna_lancetta_tachimetro() {
  static const std::array<comune::punto_lancetta, 7> forma =
      comune::lancetta_con_coda(54, 31, 0.055, 10);
  lancetta(cabina(), stato_mezzo.posizione_tachimetro, angolo_tachimetro(), forma, slot_tachimetro);
  stato_mezzo.velocita_treno_disegnata = stato_e646.eccesso_tachimetro + stato_corsa.velocita_treno;
}

void disegna_lancetta_doppio_manometro() {
  StatoMezzo& m = stato_mezzo;
  const double condotta = stato_corsa.pressione_condotta;
  m.pressione_condotta_disegnata = condotta;
  m.pressione_barilotto_disegnata = m.pressione_barilotto;
  const posizione_cabina c = sulla_vista(m.posizione_doppio_manometro);
  static const std::array<comune::punto_lancetta, 7> lunga =
      comune::lancetta_con_coda(30, 27, 0.06, 6);
  static const std::array<comune::punto_lancetta, 7> corta =
      comune::lancetta_con_coda(27, 19.7, 0.055, 4);
  lancetta(vista(), c, comune::angolo_condotta(condotta), lunga, slot_condotta);
  lancetta(vista(), c, comune::angolo_barilotto(m.pressione_barilotto), corta, slot_barilotto);
}

void disegna_lancetta_manometro_cilindri() {
  StatoMezzo& m = stato_mezzo;
  m.pressione_cilindri_1_disegnata = m.pressione_cilindri_1;
  lancetta(vista(), sulla_vista(m.posizione_manometro_cilindri),
           comune::angolo_manometro(m.pressione_cilindri_1), kManometro, slot_cilindri);
}

void disegna_lancetta_manometro_serbatoi() {
  StatoMezzo& m = stato_mezzo;
  const double p = stato_corsa.pressione_serbatoi_principali;
  m.pressione_serbatoi_principali_disegnata = p;
  lancetta(vista(), sulla_vista(m.posizione_manometro_serbatoi), comune::angolo_manometro(p),
           kManometro, slot_serbatoi);
}

// --- the brake handles: a tapered lever and a 12-sided knob at its end; the slots of each handle
// are the knob's fill and outline, then the lever's fill and outline.
namespace {

Punto maniglia(platform::Surface& su, const posizione_cabina& c, double a, double lunghezza,
               double raggio_pomo, double mozzo, int slot) {
  const Punto leva[] = {punto_polare(c, mozzo, a + 0.25), punto_polare(c, mozzo, a - 0.25),
                        punto_polare(c, lunghezza, a - 0.03), punto_polare(c, lunghezza, a + 0.03)};
  comune::poligono_pieno(su, leva, colore_cabina(slot + 3), colore_cabina(slot + 2));
  const Punto k = punto_polare(c, lunghezza, a);
  std::array<Punto, 12> pomo;
  for (size_t j = 0; j < pomo.size(); ++j)
    pomo[j] = punto_polare(k.x, k.y, raggio_pomo, 0.5236 * static_cast<double>(j));
  comune::poligono_pieno(su, pomo, colore_cabina(slot + 1), colore_cabina(slot));
  return k;
}

}  // namespace

void disegna_freno_continuo() {
  StatoMezzo& m = stato_mezzo;
  const double leva = stato_corsa.leva_freno_continuo;
  m.leva_freno_continuo_disegnata = leva;
  const Punto k = maniglia(cabina(), m.posizione_freno_continuo, leva * 0.95 - 3.76, 60, 8, 15,
                           slot_freno_continuo);
  // kept where the mouse handling of both locomotives finds it
  stato_mezzo.manopola_freno_continuo = {k.x, k.y};
}

void disegna_freno_moderabile() {
  StatoMezzo& m = stato_mezzo;
  const double leva = m.leva_freno_moderabile;
  m.leva_freno_moderabile_disegnata = leva;
  const double a = 0.785 - 1.454 * leva;
  const Punto k = maniglia(cabina(), m.posizione_freno_moderabile, a, 50, 7, 12, slot_freno_moderabile);
  // The same handle on the view, where part of it may lie.
  maniglia(vista(), sulla_vista(m.posizione_freno_moderabile), a, 50, 7, 12, slot_freno_moderabile);
  stato_mezzo.punta_freno_moderabile = {k.x, k.y};
}

// --- the clock
void ripristina_sfondo_orologio() {
  if (comune::orologio_invariato()) return;
  comune::ripristina_sfondo(cabina(), 148, stato_mezzo.posizione_orologio, {false, 0, 0});
}

void disegna_orologio() {
  if (comune::orologio_invariato()) return;
  comune::scrivi_orologio_digitale(cabina(), stato_mezzo.posizione_orologio, slot_orologio);
}

}  // namespace e646
