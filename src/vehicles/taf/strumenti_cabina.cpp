// The TAF cab's own small instruments: the line voltmeter's outlined needle, the main-reservoir
// needle, the two brake-cylinder needles on one dial, the three digital read-outs (set current,
// line voltage, set speed), the manual torque lever's knob and the digital clock. Each draws over
// the background its caller put back and keeps the value it drew.
#include <cmath>

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using comune::colore_cabina;
using comune::punto_polare;

// A pressure needle at angle a around c: the tip at 23, shoulders at 14, `scarto` radians off, and
// the counterweight `coda` long, filled in the colour of `slot`.
void lancetta_pressione(const posizione_cabina& c, double a, double scarto, double coda, int slot) {
  comune::lancetta(platform::form1().surface(), c, a, comune::lancetta_con_coda(23, 14, scarto, coda),
                   colore_cabina(slot));
}

// A read-out: the whole number of `valore` (halves to even) after a blank, or after its minus
// sign, centred in the box `larghezza` x 13 at p, in 8-point "arial" in the colour of `slot`.
void lettura(const posizione_cabina& p, int32_t larghezza, double valore, int slot) {
  platform::Surface& s = platform::form1().surface();
  s.fore_color = colore_cabina(slot);
  s.font_size = 8;
  s.font_name = "arial";
  s.font_bold = false;
  const unsigned formato =
      platform::DT_NOCLIP | platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_CENTER;
  const auto numero = static_cast<double>(platform::round_half_even(valore));
  s.draw_text(platform::number_text(numero), {p.x, p.y, p.x + larghezza, p.y + 13}, formato);
}

}  // namespace

double angolo_voltmetro_linea(double volt) { return volt * 0.00124 + 2.24; }

void disegna_lancetta_voltmetro_linea() {
  const double v = stato_corsa.tensione_linea_indicata;
  stato_mezzo.tensione_linea_disegnata = v;
  const posizione_cabina& c = stato_mezzo.posizione_voltmetro_linea;
  if (!c.presente()) return;
  const double a = angolo_voltmetro_linea(v);
  const platform::Punto p[] = {punto_polare(c, 22, a), punto_polare(c, 2.5, a - 0.8),
                               punto_polare(c, 5, a + 3.1415), punto_polare(c, 2.5, a + 0.8),
                               punto_polare(c, 22, a)};
  platform::Surface& s = platform::form1().surface();
  s.fore_color = colore_cabina(7);
  s.polyline(p, 5);
}

void disegna_lancetta_manometro_serbatoi() {
  const double v = stato_corsa.pressione_serbatoi_principali;
  stato_mezzo.pressione_serbatoi_principali_disegnata = v;
  lancetta_pressione(stato_mezzo.posizione_manometro_serbatoi, comune::angolo_manometro(v), 0.055,
                     5, 6);
}

void disegna_lancetta_manometro_cilindri() {
  const posizione_cabina& c = stato_mezzo.posizione_manometro_cilindri;
  const double p1 = stato_mezzo.pressione_cilindri_1;
  stato_mezzo.pressione_cilindri_1_disegnata = p1;
  lancetta_pressione(c, comune::angolo_manometro(p1), 0.065, 5, 4);
  const double p2 = stato_taf.pressione_cilindri_2;
  stato_taf.pressione_cilindri_2_disegnata = p2;
  lancetta_pressione(c, comune::angolo_manometro(p2), 0.05, 4, 5);
}

void disegna_corrente_impostata() {
  const double v = stato_taf.corrente_impostata;
  lettura(stato_mezzo.posizione_corrente_impostata, 33, v / 2, 38);
  stato_taf.corrente_impostata_disegnata = v;
}

void disegna_voltmetro_linea_digitale() {
  const double v = stato_taf.tensione_linea_digitale;
  lettura(stato_taf.posizione_voltmetro_linea_digitale, 37, v, 35);
  stato_taf.tensione_linea_digitale_disegnata = v;
}

void disegna_velocita_impostata() {
  const int32_t v = stato_taf.velocita_impostata;
  lettura(stato_taf.posizione_velocita_impostata, 31, v, 37);
  stato_taf.velocita_impostata_disegnata = v;
}

void disegna_leva_coppia_manuale() {
  StatoTaf& t = stato_taf;
  estensione_manopola manopola;
  comune::disegna_leva_scorrevole(t.leva_coppia_manuale, t.corsa_leva_coppia_manuale,
                                  t.posizione_leva_coppia_manuale, 24, 25,
                                  t.leva_coppia_manuale_disegnata, manopola);
  t.leva_coppia_manuale_y_alto = manopola.alto;
  t.leva_coppia_manuale_y_basso = manopola.basso;
}

void ripristina_sfondo_orologio() {
  if (comune::orologio_invariato()) return;
  comune::ripristina_sfondo(platform::form1().surface(), 148, stato_mezzo.posizione_orologio,
                            {false, 0, 0});
}

void disegna_orologio() {
  if (comune::orologio_invariato()) return;
  comune::scrivi_orologio_digitale(platform::form1().surface(), stato_mezzo.posizione_orologio, 20);
}

}  // namespace taf
