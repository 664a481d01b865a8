// The E.444R's gauge needles (main reservoirs, brake cylinders, line and battery voltmeters, the GS
// voltmeters, the battery ammeter), the cab clock and the filled ring of the hand-brake wheel. A
// needle is one filled polygon on the main window in its colour of colori_cabina; a gauge whose
// layout position is (0, 0) is not there and is not drawn.
#include <cmath>
#include <vector>

#include "base/form1_controlli.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

using comune::colore_cabina;
using comune::punto_polare;

constexpr double q = 3.1415;  // the half turn the cab's drawings use

// The pressure gauges' needle, tip radius r, at angle a.
void lancetta_a(const posizione_cabina& centro, double a, double r, int slot) {
  comune::lancetta(platform::form1().surface(), centro, a, comune::lancetta_con_coda(r, 4, 0.35, 5),
                   colore_cabina(slot));
}

// The volt and ammeters' needle, tip radius r and shoulder radius s, at angle a.
void lancetta_b(const posizione_cabina& centro, double a, double r, double s, int slot) {
  comune::lancetta_sottile(platform::form1().surface(), centro, a, r, s, colore_cabina(slot));
}

}  // namespace

double angolo_manometro_serbatoi(double bar) { return bar * 0.336 + 2.0; }
double angolo_voltmetro_linea(double volt) { return volt * 0.00124 + 2.25; }
double angolo_voltmetro_batterie(double volt) { return volt * 0.118 + 2.339; }
double angolo_voltmetro_gs(double volt) { return volt * 0.00995 + 2.251; }
double angolo_amperometro_batterie(double corrente) {
  double a = corrente * 0.0095 + 4.711;
  if (a < 2.3) a = 2.3;
  if (a > 7) a = 7;
  return a;
}
double angolo_lancetta_ore(double ore, double minuti) {
  return (minuti / 60 + ore) * q / 6 - q / 2;
}

void disegna_lancetta_manometro_serbatoi() {
  const double v = stato_corsa.pressione_serbatoi_principali;
  stato_mezzo.pressione_serbatoi_principali_disegnata = v;
  lancetta_a(stato_mezzo.posizione_manometro_serbatoi, angolo_manometro_serbatoi(v), 20, 6);
}

void disegna_lancetta_manometro_cilindri() {
  const double v = stato_mezzo.pressione_cilindri_1;
  stato_mezzo.pressione_cilindri_1_disegnata = v;
  const double a = comune::angolo_manometro(v);
  lancetta_a(stato_mezzo.posizione_manometro_cilindri, a, 23, 4);
  lancetta_a(stato_mezzo.posizione_manometro_cilindri_2, a, 23, 5);
}

void disegna_lancetta_voltmetro_linea() {
  const double v = stato_corsa.tensione_linea_indicata;
  stato_mezzo.tensione_linea_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_linea, angolo_voltmetro_linea(v), 24, 22, 7);
}

void disegna_lancetta_voltmetro_batterie() {
  const double v = stato_suoni.tensione_batterie;
  stato_mezzo.tensione_batterie_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_batterie, angolo_voltmetro_batterie(v), 18, 16, 10);
}

void disegna_lancetta_voltmetro_gs1() {
  const double v = stato_mezzo.tensione_gs1;
  stato_mezzo.tensione_gs1_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_gs1, angolo_voltmetro_gs(v), 23, 20, 39);
}

void disegna_lancetta_voltmetro_gs2() {
  const double v = stato_mezzo.tensione_gs2;
  stato_mezzo.tensione_gs2_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_gs2, angolo_voltmetro_gs(v), 23, 20, 40);
}

void disegna_lancetta_amperometro_batterie() {
  const double v = stato_mezzo.corrente_batterie;
  // Recorded a tenth of an ampere off, so the needle is redrawn every frame.
  stato_mezzo.corrente_batterie_disegnata = v + 0.1;
  lancetta_b(stato_mezzo.posizione_amperometro_batterie, angolo_amperometro_batterie(v), 18, 16,
             11);
}

void ripristina_sfondo_orologio() {
  if (comune::orologio_invariato()) return;
  platform::Surface& cabina = platform::form1().surface();
  comune::ripristina_sfondo(cabina, 148, stato_mezzo.posizione_orologio, {false, 0, 0});
  comune::ripristina_sfondo(cabina, 157, stato_mezzo.posizione_orologio_lancette, {true, 0, 0});
}

void disegna_orologio() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (comune::orologio_invariato() || !m.posizione_orologio.presente()) return;
  platform::Surface& s = platform::form1().surface();
  comune::scrivi_orologio_digitale(s, m.posizione_orologio, 20);

  const posizione_cabina& o = m.posizione_orologio_lancette;
  const double ore = c.orologio_ore, minuti = c.orologio_minuti, secondi = c.orologio_secondi;
  double a = angolo_lancetta_ore(ore, minuti);
  const platform::Punto lancetta_ore[] = {
      punto_polare(o, 14, a),     punto_polare(o, 10, a - 0.06), punto_polare(o, 4, a - 2.8),
      punto_polare(o, 4, a - 3),  punto_polare(o, 4, a + 3),     punto_polare(o, 4, a + 2.8),
      punto_polare(o, 10, a + 0.06)};
  comune::poligono_pieno(s, lancetta_ore, colore_cabina(21), colore_cabina(21));
  a = (secondi / 60 + minuti) * q / 30 - q / 2;
  const platform::Punto lancetta_minuti[] = {
      punto_polare(o, 21, a),     punto_polare(o, 14, a - 0.05), punto_polare(o, 2, a - 2.8),
      punto_polare(o, 4, a - 3),  punto_polare(o, 4, a + 3),     punto_polare(o, 2, a + 2.8),
      punto_polare(o, 14, a + 0.05)};
  comune::poligono_pieno(s, lancetta_minuti, colore_cabina(22), colore_cabina(22));
  a = secondi * q / 30 - q / 2;
  const platform::Punto lancetta_secondi[] = {punto_polare(o, 19, a), punto_polare(o, 3, a - q)};
  s.fore_color = colore_cabina(23);
  s.polyline(lancetta_secondi, 2);
}

}  // namespace e444r
