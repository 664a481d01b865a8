// The TAF's dial instruments drawn over the cab: the speedometer, the effort gauge with its set
// effort's marker and its smoothed needle, the line ammeter's outlined needle, the duplex brake
// gauge, the battery voltmeter's sliding bar, the two brake handles, and the knobs of the reverser,
// the automatic torque lever and the speed lever. Each draws over the background its caller put
// back and keeps the value it drew.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "base/stato_corsa.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/strumenti.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

using comune::colore_cabina;

// A needle of (radius, offset) pairs at angle a around c: point i at radius r and angle a + d.
struct raggio_scarto {
  double r, d;
};
// An absent centre leaves the picture untouched, and callers rely on that instead of testing for
// it themselves.
void lancetta(const posizione_cabina& c, double a, std::span<const raggio_scarto> forma, int slot) {
  if (!c.presente()) return;
  // Room for eight points and no bounds check in the loop below, so a longer shape needs a larger
  // array.
  platform::Punto p[8];
  size_t n = 0;
  for (const raggio_scarto& f : forma) p[n++] = comune::punto_polare(c, f.r, a + f.d);
  comune::poligono_pieno(platform::form1().surface(), std::span(p, n), colore_cabina(slot),
                         colore_cabina(slot));
}

// The sides run nearly parallel: 34 x 0.04 and 8 x 0.17 both come to 1.36 pixels either side of
// the axis, until the point closes from radius 34 to 39.
constexpr raggio_scarto kLancettaGrande[] = {{39, 0}, {34, -0.04}, {8, -0.17}, {8, 0.17}, {34, 0.04}};
// A small wedge pointing inwards: its tip at radius 37, its base at 41, about 3.3 pixels (41 x
// 0.08) to each side.
constexpr raggio_scarto kSforzoImpostato[] = {{37, 0}, {41, 0.08}, {41, 0}, {41, -0.08}};
const std::array<comune::punto_lancetta, 7> kCondotta = comune::lancetta_con_coda(30, 27, 0.06, 6);
const std::array<comune::punto_lancetta, 7> kBarilotto =
    comune::lancetta_con_coda(27, 19.7, 0.055, 4);

// One of the three sliding levers drawn by the shared lever, its knob's rows kept.
void leva(double valore, int32_t corsa, const posizione_cabina& p, int maschera, int pomo,
          double& disegnata, estensione_manopola_taf& manopola) {
  // The shared lever reports the knob's rows in its own type; they are copied into the TAF's.
  estensione_manopola e;
  comune::disegna_leva_scorrevole(valore, corsa, p, maschera, pomo, disegnata, e);
  manopola = {e.alto, e.basso};
}

}  // namespace

double angolo_tachimetro(double velocita) { return 0.111635 * std::abs(velocita) + 2.2327; }
// The sign counts here: 100000 gives 3.772 rad, and a negative effort turns the needle to the
// other side of 3.142.
double angolo_chilonewton(double sforzo) { return 0.0000063 * sforzo + 3.142; }
double angolo_amperometro(double corrente) { return 0.001042 * corrente + 4.71225; }
// The row falls as the voltage rises: 0 V gives alto + 54, 24 V alto + 15 (14.64 rounded), 30 V
// alto + 5. The clamp keeps the bar within the 59 rows of background saved for this instrument.
int32_t riga_voltmetro_batterie(int32_t alto, double volt) {
  const double v = std::max(std::min(volt, 30.0), 0.0);
  return platform::round_i32(alto + 54 - 1.64 * v);
}

void disegna_lancetta_tachimetro() {
  const double v = stato_corsa.velocita_treno;
  lancetta(stato_mezzo.posizione_tachimetro, angolo_tachimetro(v), kLancettaGrande, 0);
  stato_mezzo.velocita_treno_disegnata = v;
}

// The set effort's marker goes first, so the needle lies over it where they meet.
void disegna_lancetta_chilonewton() {
  StatoTaf& t = stato_taf;
  const posizione_cabina& c = t.posizione_chilonewton;
  lancetta(c, angolo_chilonewton(t.sforzo_impostato), kSforzoImpostato, 25);
  t.sforzo_impostato_disegnato = t.sforzo_impostato;
  const double sforzo = t.sforzo_carrello_1 + t.sforzo_carrello_2;
  // The needle chases the two bogies' summed effort, at double rate while it is far off: from 0
  // towards 50000 it moves at 60000 until 20000 remain, then at 30000. The drawn value is also the
  // ramp's state, so each call moves it on.
  const double velocita = std::abs(t.sforzo_disegnato - sforzo) > 20000 ? 60000 : 30000;
  t.sforzo_disegnato = rampa_valore(t.sforzo_disegnato, sforzo, velocita);
  lancetta(c, angolo_chilonewton(t.sforzo_disegnato), kLancettaGrande, 24);
}

void disegna_lancetta_amperometro() {
  StatoMezzo& m = stato_mezzo;
  m.corrente_linea_disegnata = m.corrente_linea;
  const posizione_cabina& c = m.posizione_amperometro_linea;
  if (!c.presente()) return;
  // The needle shows the line current less the auxiliaries' share, while the value kept above is
  // the line current alone. With 500 and 100 the angle is that of 400, about 5.129 rad.
  const double a = angolo_amperometro(m.corrente_linea - stato_taf.corrente_ausiliari);
  // Tip, shoulder, short tail opposite the tip, other shoulder; the tip is repeated to close the
  // outline.
  const platform::Punto p[] = {comune::punto_polare(c, 22, a), comune::punto_polare(c, 2.5, a - 0.8),
                               comune::punto_polare(c, 5, a + 3.1415), comune::punto_polare(c, 2.5, a + 0.8),
                               comune::punto_polare(c, 22, a)};
  platform::Surface& s = platform::form1().surface();
  s.fore_color = colore_cabina(8);
  s.polyline(p, 5);
}

void disegna_lancetta_doppio_manometro() {
  StatoMezzo& m = stato_mezzo;
  const double condotta = stato_corsa.pressione_condotta, barilotto = m.pressione_barilotto;
  m.pressione_condotta_disegnata = condotta;
  m.pressione_barilotto_disegnata = barilotto;
  platform::Surface& su = platform::form1().surface();
  // Both needles turn on one centre; the equalising reservoir's is drawn second and covers the
  // pipe's where they cross.
  comune::lancetta(su, m.posizione_doppio_manometro, comune::angolo_condotta(condotta), kCondotta,
                   colore_cabina(3));
  comune::lancetta(su, m.posizione_doppio_manometro, comune::angolo_barilotto(barilotto),
                   kBarilotto, colore_cabina(2));
}

void disegna_lancetta_voltmetro_batterie() {
  StatoMezzo& m = stato_mezzo;
  const double v = stato_suoni.tensione_batterie;
  // Kept before the place is tested, so the value is up to date even on a layout without this
  // instrument.
  m.tensione_batterie_disegnata = v;
  const posizione_cabina& p = m.posizione_voltmetro_batterie;
  if (!p.presente()) return;
  const int32_t y = riga_voltmetro_batterie(p.y, v);
  // A closed outline two rows high, y - 1 and y, inside the 17 columns saved as its background.
  const platform::Punto barra[] = {{p.x + 1, y}, {p.x + 14, y}, {p.x + 14, y - 1}, {p.x + 1, y - 1}, {p.x + 1, y}};
  platform::Surface& s = platform::form1().surface();
  s.fore_color = colore_cabina(10);
  s.polyline(barra, 5);
}

void disegna_freno_continuo() {
  StatoMezzo& m = stato_mezzo;
  const double v = stato_corsa.leva_freno_continuo;
  m.leva_freno_continuo_disegnata = v;
  const posizione_cabina& c = m.posizione_freno_continuo;
  if (!c.presente()) return;
  // The angle grows with the handle and passes zero near 3.96; at 5 it is 0.99 rad. The colours go
  // in as lever edge, lever inside, knob edge, knob inside, the slots the colour file fills.
  const platform::Punto k =
      comune::maniglia_freno(platform::form1().surface(), c.x, c.y, 0.95 * v - 3.76, 15, 60, 8,
                             {colore_cabina(34), colore_cabina(33), colore_cabina(32), colore_cabina(31)});
  // The point returned by the shared drawing is where the knob now lies; with no place for the
  // handle the old point stays.
  stato_mezzo.manopola_freno_continuo = {k.x, k.y};
}

void disegna_freno_moderabile() {
  StatoMezzo& m = stato_mezzo;
  const double v = m.leva_freno_moderabile;
  m.leva_freno_moderabile_disegnata = v;
  const posizione_cabina& c = m.posizione_freno_moderabile;
  if (!c.presente()) return;
  // This handle turns the other way: 0.785 rad when released, -0.669 at 1.
  const platform::Punto k =
      comune::maniglia_freno(platform::form1().surface(), c.x, c.y, 0.785 - 1.454 * v, 12, 50, 7,
                             {colore_cabina(30), colore_cabina(29), colore_cabina(28), colore_cabina(27)});
  stato_mezzo.punta_freno_moderabile = {k.x, k.y};
}

void disegna_leva_invertitore() {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  // Items 134 and 135 are the mask and knob loaded with the cab pictures, which also set the
  // travel, so the pictures must be loaded first. The same holds for the two levers below.
  leva(m.leva_invertitore, t.corsa_leva_invertitore, m.posizione_leva_invertitore, 134, 135,
       m.leva_invertitore_disegnata, t.manopola_leva_invertitore);
}

void disegna_leva_coppia_automatica() {
  StatoTaf& t = stato_taf;
  leva(t.leva_coppia_automatica, t.corsa_leva_coppia_automatica, t.posizione_leva_coppia_automatica, 27, 28,
       t.leva_coppia_automatica_disegnata, t.manopola_leva_coppia_automatica);
}

void disegna_leva_velocita() {
  StatoTaf& t = stato_taf;
  leva(t.leva_velocita, t.corsa_leva_velocita, t.posizione_leva_velocita, 30, 31, t.leva_velocita_disegnata,
       t.manopola_leva_velocita);
}

}  // namespace taf
