/*
 * Steps air, battery and line-supply quantities by one frame of stato_corsa.passo_tempo, mostly in
 * shared state that the callers also read. Air is kept as a quantity, and a pressure is derived
 * from it as air / volume - 1, so one volume of air reads 0 bar. The routines that feed, drain or
 * vent the main reservoirs and pipe change only the quantities; ricalcola_serbatoi_principali then
 * limits these and renews the pressures, so it belongs after them. Line lookups work in sections
 * of 50 m.
 */
#include "vehicles/equipaggiamento_comune.h"

#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/core/paloni.h"
#include "sound/stato_suoni.h"

namespace {

record_tratta tratta_piana() {
  record_tratta t;
  t.pendenza = 100;  // 100 less the gradient in per mille: level
  t.aderenza = 100;
  return t;
}

}  // namespace

const record_tratta& sezione_linea(double numero) {
  static const record_tratta piana = tratta_piana();
  const auto& tratte = stato_linea.tratte;
  // Tested before rounding, since an infinite or NaN number has no integer to convert to.
  if (!std::isfinite(numero)) return piana;
  const int64_t k = platform::round_half_even(numero);
  if (k < 0 || k >= static_cast<int64_t>(tratte.size())) return piana;
  return tratte[static_cast<size_t>(k)];
}

bool in_zona_scambi(double x) {
  // Both ends are exclusive: a zone from 100 to 150 holds for x above 100 and below 170.
  for (const zona_scambio& z : stato_linea.zone_scambi)
    if (z.inizio < x && x - 20 < z.fine) return true;
  return false;
}

void avvicina_valore(double& valore, double obiettivo, double passo) {
  if (valore < obiettivo) valore = valore_minimo(valore + passo, obiettivo);
  else if (valore > obiettivo) valore = valore_massimo(valore - passo, obiettivo);
}

void aggiungi_aria(double& aria, double volume, double& pressione, double quantita) {
  aria += quantita;
  // 300 of air in a volume of 50 gives 5 bar; less than one volume reads 0 while the quantity may
  // go on falling.
  pressione = valore_massimo(0.0, aria / volume - 1);
}

void alimenta_condotta_principale(double p) {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  const double dt = stato_corsa.passo_tempo;
  // With 8 bar in the reservoirs, 5 in the pipe, a volume of 100 and a 0.1 s step, q is (7 - 5) x
  // 0.1 x 100 x 0.2 = 4.
  const double q = (valore_minimo(p, 7.0) - m.pressione_condotta_principale) * dt * s.volume_condotta_principale * 0.2;
  // A pipe fuller than the reservoirs, or above 7 bar, gives nothing back.
  if (q > 0) {
    s.aria_condotta_principale += q;
    m.aria_serbatoi_principali -= q;
  }
}

void consuma_condotta_principale() {
  StatoConvoglio& s = stato_convoglio;
  const StatoMezzo& m = stato_mezzo;
  if (m.pressione_condotta_principale > 0)
    s.aria_condotta_principale -= s.lunghezza_treno * stato_corsa.passo_tempo * m.consumo_condotta_principale;
}

void valvola_sicurezza_serbatoi(double p, double apertura, double chiusura) {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  // Between the two thresholds the valve keeps its state, so it does not flutter around a single
  // pressure.
  if (m.valvola_sicurezza_aperta == 0 && p > apertura) m.valvola_sicurezza_aperta = 1;
  else if (m.valvola_sicurezza_aperta == 1 && p < chiusura) m.valvola_sicurezza_aperta = 0;
  if (m.valvola_sicurezza_aperta == 1) {
    m.aria_serbatoi_principali -= ((p - chiusura) * 100 + m.portata_compressori * 0.5) * dt;
    stato_corsa.penalita_conduzione += dt;
  }
}

void ricalcola_serbatoi_principali() {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  // The drains may have taken more than was there; the deficit is dropped here rather than carried
  // into the next step.
  s.aria_condotta_principale = valore_massimo(0.0, s.aria_condotta_principale);
  m.aria_serbatoi_principali = valore_massimo(0.0, m.aria_serbatoi_principali);
  m.pressione_condotta_principale =
      valore_massimo(0.0, s.aria_condotta_principale / s.volume_condotta_principale - 1);
  stato_corsa.pressione_serbatoi_principali =
      valore_massimo(0.0, m.aria_serbatoi_principali / m.volume_serbatoi_principali - 1);
}

void passo_compressore_ausiliario() {
  StatoMezzo& m = stato_mezzo;
  StatoSuoni& suoni = stato_suoni;
  const double p_pa = m.pressione_serbatoio_pantografo;
  if (suoni.buffer_cpa) {
    const double hz = suoni.cpa_frequenza + (m.tensione_circuito_batterie - 24) * 350 - p_pa * 200;
    // Limited to 0 before the unsigned conversion, where a negative pitch would become a huge one.
    suoni.buffer_cpa->set_frequency(static_cast<uint32_t>(valore_massimo(0, platform::round_i32(hz))));
  }
  // The factor is 1 at 22 V and 1.2 at 25 V; the delivery below also falls as pressure builds,
  // from about 1.15 a second at 0 bar to 0.24 at 5 bar, at factor 1.
  const double k = (suoni.tensione_batterie - 22) / 15 + 1;
  m.aria_serbatoio_pantografo += stato_corsa.passo_tempo * 1.5 / (p_pa + 1.3) * k;
}

double alimenta_serbatoio_pantografo() {
  StatoMezzo& m = stato_mezzo;
  const double volume = m.volume_serbatoio_pantografo;
  const double p_r = stato_corsa.pressione_serbatoi_principali;
  m.pressione_serbatoio_pantografo = m.aria_serbatoio_pantografo / volume - 1;
  const double p_pa = m.pressione_serbatoio_pantografo;
  // The air is set straight to the target: with 4.5 bar in the main reservoirs and a volume of 10
  // it becomes 55. The main reservoirs' own quantity is not changed here.
  if (p_pa < p_r && p_pa < 6) m.aria_serbatoio_pantografo = (valore_minimo(6.0, p_r) + 1) * volume;
  m.aria_serbatoio_pantografo =
      valore_massimo(volume, m.aria_serbatoio_pantografo - stato_corsa.passo_tempo * p_pa * 0.002);
  return p_pa;
}

void aggiorna_cilindro_aria(record_cilindro_aria& c, bool riempie, double p_serbatoio) {
  const double dt = stato_corsa.passo_tempo;
  // Taken once at the start, so the filling or exhaust and the leak all work from the same
  // pressure.
  const double p_c = c.aria / c.volume - 1;
  if (riempie) {
    // Negative when the reservoir stands below the cylinder: the air goes back.
    const double q = (p_serbatoio - p_c) * dt * c.coeff_riempimento;
    c.aria += q;
    // What the cylinder gains leaves the pantograph reservoir, whose pressure is renewed only by
    // alimenta_serbatoio_pantografo.
    stato_mezzo.aria_serbatoio_pantografo -= q;
  } else {
    c.aria -= dt * p_c * c.coeff_scarico;
  }
  c.aria = valore_massimo(c.volume, c.aria - dt * p_c * c.coeff_perdita);
}

double batteria_sotto_carico(double& carica, int32_t capacita, double carico, double divisore,
                             double& resistenza_carico, double& resistenza_interna) {
  // The load must be above 0: it divides here, and 12 A gives 2 ohm.
  resistenza_carico = 24 / carico;
  double fem = carica / 100 * 5 + 20;
  // The EMF runs from 25 V at full charge to about 20 V at 1 per cent, then collapses to 0 with
  // the last of the charge.
  if (carica < 1) fem *= carica;
  // The 1/400 keeps the division finite on a flat battery: 20 ohm at no charge, about 0.025 ohm at
  // full charge.
  resistenza_interna = 1 / (carica / 50 + 1.0 / 400) / 20;
  carica -= stato_corsa.passo_tempo * fem / resistenza_carico / divisore / capacita;
  return fem * resistenza_carico / (resistenza_interna + resistenza_carico);
}

void avvia_alzata_pantografo(platform::Timer& alza, platform::Timer& abbassa) {
  // A request repeated while the timer runs leaves its countdown alone.
  if (alza.enabled()) return;
  abbassa.set_enabled(false);
  alza.set_interval(4000);
  alza.set_enabled(true);
}

void avvia_abbassamento_pantografo(platform::Timer& alza, platform::Timer& abbassa) {
  if (abbassa.enabled()) return;
  alza.set_enabled(false);
  abbassa.set_interval(1000);
  abbassa.set_enabled(true);
}

int32_t contatto_linea_aerea(double x) {
  if (x < 0) return 1;
  int32_t contatto = 1 + test_tratto_neutro(x);
  const auto metro = [](double v) { return static_cast<int32_t>(platform::round_half_even(v)); };
  // Tested last, so a missing wire overrides the neutral section's class.
  if (tipo_paloni(metro(x)) == 0 || tipo_paloni(metro(x + 50)) == 0) contatto = 4;
  return contatto;
}

const record_oggetto_linea* oggetto_sezione_posizione(double p, int tipo) {
  int slot = 0;
  if (!trova_oggetto_sezione(p / 50, tipo, slot)) return nullptr;
  // Sections are centred on multiples of 50 m: 1240 m gives 24.8, hence section 25.
  const int64_t k = platform::round_half_even(p / 50);
  return &stato_linea.tratte[static_cast<size_t>(k)].oggetti[static_cast<size_t>(slot)];
}

int32_t classe_punto_arco(const record_oggetto_linea& o) { return valore_massimo(0, static_cast<int32_t>(o.p1)); }

void aggiorna_interruzione_alimentazione(double posizione, double& tempo_interruzione) {
  constexpr int tipo = oggetto_evento_circuito;
  int32_t& in_tratto = stato_linea.in_tratto_neutro;
  if (const record_oggetto_linea* o = oggetto_sezione_posizione(posizione, tipo)) {
    // The duration is drawn once, on entry; later frames in the same stretch leave it as it is.
    // With p1 = 4 and p2 = 9 it falls between 8 and 27 s.
    if (in_tratto == 0) {
      in_tratto = 1;
      const double t1 = std::pow(valore_massimo(0, o->p1), 1.5);
      tempo_interruzione = t1;
      if (o->p2 != 0) {
        const double t2 = std::pow(valore_massimo(0, o->p2), 1.5);
        tempo_interruzione = t1 + (t2 - t1) * platform::random_uniform();
      }
    }
    return;
  }
  if (in_tratto != 1) return;
  const double s = posizione / 50;
  int slot = 0;
  const auto con = [&](double sezione) { return trova_oggetto_sezione(sezione, tipo, slot); };
  // An object up to two sections away keeps the stretch open, so closely spaced ones count as one
  // gap and draw no new time.
  if (!con(s + 1) && !con(s + 2) && !(s - 1 > 0 && con(s - 1)) && !(s - 2 > 0 && con(s - 2))) in_tratto = 0;
}

double resistenza_linea_da_classe(double classe, int32_t da_tensione, double tensione) {
  // 3000 V gives class 4, about 0.39 ohm; 4000 V or more gives class 0 and no resistance.
  if (da_tensione == 1 && tensione > 1200) classe = (4000 - valore_minimo(4000.0, tensione)) / 250;
  return classe > 0 ? std::pow(2.5, classe) * 0.01 : 0;
}

// The factor drops as frames lengthen, so the share stays below 0.3 for frames under 0.1 s and a
// slow frame does not overshoot the demand.
double quota_corrente_linea(double passo) { return passo * (passo < 0.05 ? 5 : passo < 0.1 ? 3 : 1); }

void muovi_voltmetro_linea(double& valore, double tensione, double caduta_arco, double& disegnata) {
  avvicina_valore(valore, tensione, 2000 * stato_corsa.passo_tempo);
  valore -= caduta_arco * 3;
  // The exact comparison can hold because avvicina_valore stops on its target, here 0 with no
  // voltage and no dip.
  if (valore == 0 && disegnata != 0) disegnata = 100;
}

void conta_marcia_due_pantografi() {
  StatoCorsa& c = stato_corsa;
  double& distanza = stato_mezzo.distanza_due_pantografi;
  distanza += c.passo_tempo * c.velocita_treno;
  // The count restarts from 0, dropping any excess; at 20 m/s a penalty falls about every 25 s.
  if (distanza > 500) {
    distanza = 0;
    c.penalita_linea += 1;
    c.penalita_conduzione += 1;
  }
}
