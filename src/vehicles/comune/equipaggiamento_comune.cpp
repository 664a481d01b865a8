/*
 * Models the equipment and motion that vehicles share: compressed air, brake pipe and cylinders,
 * batteries, the pantograph reservoir, the train's movement and the scoring of stops. Air is kept
 * as a quantity and the pressure is derived as quantity / volume - 1, so 0 bar means a quantity
 * equal to the volume. Several functions change only the quantities, and
 * ricalcola_serbatoi_principali then clamps them and derives the main pressures, so it belongs
 * after the flows of a step. State passes between functions through the global records, and rates
 * are mostly multiplied by passo_tempo.
 */
#include "vehicles/comune/equipaggiamento_comune.h"

#include <algorithm>
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/mondo.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/controlli_guida.h"

namespace {

record_tratta tratta_piana() {
  record_tratta t;
  t.pendenza = 100;  // 100 less the gradient in per mille: level
  t.aderenza = 100;
  return t;
}

}  // namespace

// The argument is a section number, not a distance, and is rounded to the nearest, halves to even:
// 2.5 gives section 2. It must be finite before it is converted to an integer. Outside the line
// the level section is returned; being static, its reference stays valid.
const record_tratta& sezione_linea(double numero) {
  static const record_tratta piana = tratta_piana();
  const auto& tratte = stato_linea.tratte;
  if (!std::isfinite(numero)) return piana;
  const int64_t k = platform::round_half_even(numero);
  if (k < 0 || k >= static_cast<int64_t>(tratte.size())) return piana;
  return tratte[static_cast<size_t>(k)];
}

bool in_zona_scambi(double x) {
  for (const zona_scambio& z : stato_linea.zone_scambi)
    if (z.inizio < x && x - 20 < z.fine) return true;
  return false;
}

// Stops exactly on the target instead of passing it, so callers may test for equality afterwards,
// as segui_tensione_batterie does with 0. The step must not be negative.
void avvicina_valore(double& valore, double obiettivo, double passo) {
  if (valore < obiettivo) valore = valore_minimo(valore + passo, obiettivo);
  else if (valore > obiettivo) valore = valore_massimo(valore - passo, obiettivo);
}

// A negative quantity takes air out. 60 of air in a volume of 10 is 5 bar. Only the pressure is
// held at 0 or above; the quantity itself is left as it comes out.
void aggiungi_aria(double& aria, double volume, double& pressione, double quantita) {
  aria += quantita;
  pressione = valore_massimo(0.0, aria / volume - 1);
}

void alimenta_condotta_principale(double p) {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  const double dt = stato_corsa.passo_tempo;
  // Feeds towards the reservoir pressure p but no higher than 7 bar. With p = 8, the pipe at 5, a
  // volume of 100 and a step of 0.02 s, 2 x 0.02 x 100 x 0.2 = 0.8 of air passes over.
  const double q = (valore_minimo(p, 7.0) - m.pressione_condotta_principale) * dt * s.volume_condotta_principale * 0.2;
  // Works as a check valve: air does not return from the pipe to the reservoirs.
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
  // Opening and closing have separate thresholds, so between them the valve stays as it was and
  // does not flutter. It closes as soon as p is below chiusura, which keeps the outflow below from
  // turning negative.
  if (m.valvola_sicurezza_aperta == 0 && p > apertura) m.valvola_sicurezza_aperta = 1;
  else if (m.valvola_sicurezza_aperta == 1 && p < chiusura) m.valvola_sicurezza_aperta = 0;
  if (m.valvola_sicurezza_aperta == 1) {
    m.aria_serbatoi_principali -= ((p - chiusura) * 100 + m.portata_compressori * 0.5) * dt;
    // One driving point for each second the valve blows.
    stato_corsa.penalita_conduzione += dt;
  }
}

void ricalcola_serbatoi_principali() {
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& s = stato_convoglio;
  // The quantities are clamped before the pressures are derived from them, since the flows of the
  // step may have taken out more than there was.
  s.aria_condotta_principale = valore_massimo(0.0, s.aria_condotta_principale);
  m.aria_serbatoi_principali = valore_massimo(0.0, m.aria_serbatoi_principali);
  m.pressione_condotta_principale =
      valore_massimo(0.0, s.aria_condotta_principale / s.volume_condotta_principale - 1);
  stato_corsa.pressione_serbatoi_principali =
      valore_massimo(0.0, m.aria_serbatoi_principali / m.volume_serbatoi_principali - 1);
}

void togli_aria_serbatoi_principali(double aria) {
  StatoMezzo& m = stato_mezzo;
  m.aria_serbatoi_principali -= aria;
  // The pressure is refreshed at once, so that what follows in the same step already sees the air
  // gone.
  stato_corsa.pressione_serbatoi_principali =
      valore_massimo(0.0, m.aria_serbatoi_principali / m.volume_serbatoi_principali - 1);
}

void muovi_barilotto() {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const double uscita = m.pressione_colpo_riempimento;
  // The target is capped at 5.4, but the fall below is tested against the uncapped value. With
  // uscita at 6, a pressure of 5.6 is neither raised nor lowered; with uscita at 5 it falls.
  const double obiettivo = valore_minimo(uscita, 5.4);
  double& pb = m.pressione_barilotto;
  if (obiettivo > pb)
    pb = valore_minimo(pb + valore_minimo(obiettivo - pb + 0.05, 0.7) * dt, obiettivo);
  else if (pb > uscita)
    pb = valore_massimo(pb - valore_minimo(pb - obiettivo + 0.05, 0.7) * dt, obiettivo);
}

double rapporto_relais(double p, double sovraccarico) {
  const double pm = stato_corsa.pressione_serbatoi_principali;
  double q = std::clamp(stato_mezzo.pressione_barilotto - p - sovraccarico, -0.5, 0.5);
  const double margine = pm - p - sovraccarico;
  // With the reservoirs less than 2 bar above the pipe, the opening is limited to half the margin.
  // This bites against the 0.5 limit from 1 bar down: a margin of 0.6 allows 0.3.
  if (p < pm && margine < 2) q = valore_minimo(q, margine / 2);
  return q;
}

// Blends the normal flow f0 into a direct exchange with the pressure pressione_colpo_riempimento
// as the pipe rises from 5.4 to 6.2 bar: at 5.8 each counts half, from 6.2 only the direct one.
// The weight has no lower limit, so the function is meant for a pipe at 5.4 bar or more.
double flusso_condotta_sovraccarica(double f0, double volumi, double costante) {
  const StatoConvoglio& s = stato_convoglio;
  const double pc = stato_corsa.pressione_condotta;
  const double q = std::clamp(stato_mezzo.pressione_colpo_riempimento - pc, -0.7, 0.7);
  const double f = stato_corsa.passo_tempo * q * (volumi * s.volume_condotta + costante);
  // When f0 empties the pipe, it takes out at least 0.12 % of the pipe's air at each call,
  // whatever the length of the step.
  if (f0 < 0) f0 = valore_minimo(f0, -0.0012 * s.aria_condotta);
  if (pc >= 6.2) return f;
  const double w = (pc - 5.4) / (6.2 - 5.4);
  return (1 - w) * f0 + w * f;
}

// Empties the brake pipe and the auxiliary reservoir together, then either partly refills them or
// empties them further, according to the handle. The local function aria applies one flow to each
// and updates both pressures at once.
void scarica_ripetizione_segnali() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  const double dt = c.passo_tempo;
  const double h = c.leva_freno_continuo;
  const auto aria = [&](double fp, double fa) {
    aggiungi_aria(s.aria_condotta, s.volume_condotta, c.pressione_condotta, fp);
    aggiungi_aria(s.aria_serbatoio_ausiliario, s.volume_serbatoio_ausiliario, s.pressione_serbatoio_ausiliario, fa);
  };

  // Both flows are negative, so the maximum picks the smaller loss: the pipe gives up at most 0.3
  // bar in one step, however long the frame.
  aria(valore_massimo(-65 * dt * valore_minimo(4.0, c.pressione_condotta), -0.3 * s.volume_condotta),
       -65 * dt * valore_minimo(4.0, s.pressione_serbatoio_ausiliario));

  // Read after the first discharge, so the refill works from the lowered pressures.
  const double pc = c.pressione_condotta, pa = s.pressione_serbatoio_ausiliario;
  const double pm = c.pressione_serbatoi_principali;
  double& pb = m.pressione_barilotto;
  if (h > 2.85) {
    // The opening grows with the handle: 1 at 5 bar, about 0.51 at 3.2. With a factor of 15
    // against 65, the refill slows the discharge rather than cancelling it.
    const double apertura = std::pow(h / 5, 1.5);
    const double fp = pc > pb ? 0 : 15 * dt * valore_minimo(4.0, pm - pc) * apertura;
    const double fa = pa > pb ? 0 : 15 * dt * valore_minimo(4.0, pm - pa) * apertura;
    aria(fp, fa);
    // Only the pipe's share is charged to the main reservoirs.
    togli_aria_serbatoi_principali(fp);
    // The barilotto follows the pipe from above: at 2.5 bar in the pipe the first term is 1.5 +
    // 2.5 = 4, unless one of the two caps is lower.
    const double g = valore_minimo(valore_minimo(std::sqrt(0.9 * pc) + pc, m.pressione_colpo_riempimento),
                                   m.sovraccarico_condotta + 5);
    pb -= dt * (pb - g);
  } else {
    aria(-30 * dt * pc, -30 * dt * pa);
    // Falls by 1 bar a second, and below 1 bar in proportion to what is left, so it eases towards
    // 0.
    pb -= valore_minimo(1.0, pb) * dt;
  }
}

// Follows the target with a lag of about one second and returns only the growth since the last
// call, 0 when the filling falls: from 1 towards 2 in 0.1 s it reaches 1.1 and returns 0.1. A
// second call in the same step would advance the filling again.
double riempi_cilindri(double obiettivo) {
  StatoMezzo& m = stato_mezzo;
  m.riempimento_cilindri += (obiettivo - m.riempimento_cilindri) * stato_corsa.passo_tempo;
  m.riempimento_cilindri = valore_massimo(0.0, m.riempimento_cilindri);
  const double aumento = valore_massimo(0.0, m.riempimento_cilindri - m.riempimento_cilindri_precedente);
  m.riempimento_cilindri_precedente = m.riempimento_cilindri;
  return aumento;
}

void controllo_serbatoi_ausiliari() {
  StatoCorsa& c = stato_corsa;
  double& ultimo = stato_linea.ultimo_controllo_condotta;
  // The absolute difference also lets the check run when the clock has jumped back. The time is
  // stored whether or not points are given, so a low reservoir costs 5 points at each check while
  // the train moves.
  if (std::fabs(c.orologio - ultimo) <= 5) return;
  ultimo = c.orologio;
  if (stato_convoglio.pressione_serbatoio_ausiliario < 2.8 && std::fabs(c.velocita_treno) > 0.1) {
    c.penalita_conduzione += 5;
    if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += 5;
  }
}

// The reference rises with the higher of main pipe and auxiliary reservoir, up to 5 bar, and is
// held when they fall: at 4.8 it stays there with both at 3. Only once both are below 2 bar does
// it leak down, and not below the higher of them.
void aggiorna_riferimento_distributore() {
  StatoMezzo& m = stato_mezzo;
  double& riferimento = m.pressione_riferimento_distributore;
  const double pa = stato_convoglio.pressione_serbatoio_ausiliario;
  const double M = valore_massimo(m.pressione_condotta_principale, pa);
  if (riferimento < M) riferimento = valore_minimo(M, 5.0);
  riferimento = valore_minimo(valore_massimo(riferimento, pa), 5.0);
  if (M < 2)
    riferimento =
        valore_massimo(riferimento - m.consumo_condotta_principale * stato_corsa.passo_tempo * 0.2, M);
}

double pendenza_media() {
  const auto& tratte = stato_linea.tratte;
  if (tratte.empty()) return 0;
  const double fronte = stato_corsa.posizione_treno_intera;
  const int64_t ultima = static_cast<int64_t>(tratte.size()) - 1;
  // A section is 50 long. With the front at 1000 and a train of 200, sections 16 to 20 are
  // averaged, five of them.
  const int64_t da = std::clamp<int64_t>(
      platform::round_half_even(valore_massimo(0.0, (fronte - stato_convoglio.lunghezza_treno) / 50)), 0, ultima);
  // Using da as the lower limit keeps at least one section in the range, so the divisor cannot be
  // 0.
  const int64_t a = std::clamp<int64_t>(platform::round_half_even(fronte / 50), da, ultima);
  double somma = 0;
  for (int64_t i = da; i <= a; ++i) somma += 100.0 - tratte[static_cast<size_t>(i)].pendenza;
  return somma / static_cast<double>(a - da + 1);
}

// Adds up the forces, then updates speed and position for one step. P holds the forces that can
// push either way, R those that only oppose motion. The caller passes the current speed as v,
// since the new speed is built from v and not read back.
void muovi_treno(double v, double& accelerazione, double& incremento, void (*valuta_frenatura)()) {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double massa = stato_convoglio.massa_treno;
  const double dt = c.passo_tempo;
  const auto segno = [](double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; };

  const double aggancio = stato_paesaggio.forza_aggancio;
  const double smorzamento = std::fabs(aggancio) * std::fabs(v) * 4;
  const double frenanti = m.forza_freno_moderabile + m.forza_frenatura;
  // Under a coupler force above 1000 the total braking is raised to the locomotive's own: with
  // forza_frenatura 20000, forza_freno_moderabile 0 and forza_frenante_motrice 50000, the second
  // becomes 30000.
  if (std::fabs(aggancio) > 1000 && m.forza_frenante_motrice > frenanti)
    m.forza_freno_moderabile += m.forza_frenante_motrice - frenanti;

  const double P = aggancio + c.forza_trazione + m.forza_pendenza;
  const double R = m.forza_frenatura + smorzamento + m.forza_freno_moderabile + m.forza_resistenza;
  // A standing train stays put while the resistances exceed the push; otherwise they would set it
  // moving backwards.
  if (v == 0 && R > std::fabs(P)) {
    accelerazione = 0;
  } else {
    // The resistance acts against the motion or, from a standstill, against the push: P = -5000
    // and R = 1000 give -4000.
    const int32_t direzione = v != 0 ? segno(v) : segno(P);
    m.forza_risultante = direzione > 0 ? P - R : P + R;
    accelerazione = massa > 0 ? m.forza_risultante / massa : 0;
  }

  incremento = dt * accelerazione;
  const double nuova = v + incremento;
  // A speed falling to within the brakes' holding speed of 0 stops the train there as well: in the
  // next frame the brakes would hold it as a standing train, with their holding factor, and the
  // braking that stopped it would be judged by that force instead of the one it was stopped with.
  const bool quasi_fermo = nuova != 0 && std::fabs(nuova) < velocita_treno_fermo &&
                           std::fabs(nuova) < std::fabs(v) && nuova * v > 0;
  if ((v > 0 && nuova < 0) || (v < 0 && nuova > 0) || quasi_fermo) {
    // The speed is already 0 when the two calls run, while the forces in stato_mezzo are still
    // those that stopped the train.
    c.velocita_treno = 0;
    mt_fermata_treno();
    valuta_frenatura();
  } else {
    c.velocita_treno = nuova;
  }
  // The mean of old and new speed is used, so a train stopping in this step still covers half of v
  // x dt.
  c.posizione_treno += (c.velocita_treno + v) * dt / 2;
}

void gioco_aggancio_locomotiva() {
  const StatoPaesaggio& pa = stato_paesaggio;
  if (pa.aggancio_visibile > 0 && pa.distanza_aggancio < 0.1) return;
  const double pc = stato_corsa.pressione_condotta;
  const double ps = stato_convoglio.pressione_serbatoio_ausiliario;
  double a = 1;
  // The share depends on where 4.76 bar lies between auxiliary reservoir and pipe: with ps = 4.5
  // and pc = 5 it is 3 x (1 - 0.52 - 0.4) = 0.24. Nearly equal pressures keep a at 1 and avoid
  // dividing by about zero.
  if (std::abs(pc - ps) > 0.001) a = std::clamp(3 * (1 - (4.76 - ps) / (pc - ps) - 0.4), 0.0, 1.0);
  const double L = stato_convoglio.lunghezza_treno;
  // Length beyond 500 counts half: 700 gives 600.
  const double Le = L > 500 ? (L - 500) / 2 + 500 : L;
  const double ft = stato_corsa.forza_trazione, motrice = stato_mezzo.forza_frenante_motrice;
  const double X = std::abs(ft) - motrice > 0 ? Le * a * (ft - motrice) * 6e-9 : 0;
  double& incremento = stato_mezzo.incremento_allungamento;
  double& allungamento = stato_linea.allungamento_treno;
  // The stretch closes on its target at 0.8 of the gap a second, and the position moves by the
  // same amount. When the effort no longer exceeds the braking the target is 0, and the train
  // draws together again.
  incremento = (X - allungamento) * 0.8 * stato_corsa.passo_tempo;
  allungamento += incremento;
  stato_corsa.posizione_treno += incremento;
}

void valuta_frenatura_fermata(double& eccesso_decelerazione, int32_t trazione_contro_moto) {
  if (stato_linea.fase_taglio >= 3) return;
  StatoCorsa& c = stato_corsa;
  const StatoConvoglio& cv = stato_convoglio;
  const StatoMezzo& m = stato_mezzo;
  const bool viaggiatori = cv.servizio_viaggiatori == 2;
  const double b = cv.massa_treno > 0 ? m.forza_frenatura / cv.massa_treno : 0;
  // A deceleration of 0.55 exceeds the limit by 0.15 and gives 15 points. The output is written
  // only in this case, so the caller must have set it beforehand.
  if (b > 0.4) {
    if (viaggiatori) c.penalita_servizio += (b - 0.4) * 100;
    eccesso_decelerazione = (b - 0.4) * 100;
  }
  if (viaggiatori && m.forza_freno_moderabile > 500) {
    const double prima = c.penalita_servizio;
    // A force of 6000 with 10 vehicles costs 6000 x 3 / 3000 = 6 points.
    c.penalita_servizio += m.forza_freno_moderabile * (cv.numero_rotabili / 5.0 + 1) / 3000;
    if (trazione_contro_moto == 1)
      c.penalita_servizio += 50;
    else if (c.forza_trazione != 0)
      c.penalita_servizio = valore_massimo(c.penalita_servizio - 50, prima);
  }
}

void esercizio_stazionamento(bool assicurata, double& tempo) {
  StatoCorsa& c = stato_corsa;
  if (!assicurata) {
    tempo = 0;
    return;
  }
  tempo += c.passo_tempo;
  // The end is started only from 0, so a count already running is not set back.
  if (tempo > 4 && c.tempo_fine_scenario == 0) c.tempo_fine_scenario = 1;
}

void esercizio_cambio_banco(bool lasciata, double& tempo) {
  StatoCorsa& c = stato_corsa;
  if (lasciata)
    tempo += c.passo_tempo;
  else
    tempo = 0;
  // Until the desk has been left for more than 4 s, a running count is held back at 1; a count of
  // 0 is not touched, so this does not start the end by itself.
  if ((!lasciata || tempo <= 4) && c.tempo_fine_scenario > 1) c.tempo_fine_scenario = 1;
}

void passo_compressore_ausiliario() {
  StatoMezzo& m = stato_mezzo;
  StatoSuoni& suoni = stato_suoni;
  const double p_pa = m.pressione_serbatoio_pantografo;
  if (suoni.buffer_cpa) {
    // The pitch rises by 350 Hz for each volt above 24 and falls by 200 for each bar of
    // counter-pressure. It is held at 0 or above because the value becomes unsigned.
    const double hz = suoni.cpa_frequenza + (m.tensione_circuito_batterie - 24) * 350 - p_pa * 200;
    suoni.buffer_cpa->set_frequency(static_cast<uint32_t>(valore_massimo(0, platform::round_i32(hz))));
  }
  // The delivery factor is 1 at 22 V, and the flow drops as the reservoir fills: at 1.7 bar it is
  // 1.5 / 3 = 0.5 a second.
  const double k = (suoni.tensione_batterie - 22) / 15 + 1;
  m.aria_serbatoio_pantografo += stato_corsa.passo_tempo * 1.5 / (p_pa + 1.3) * k;
}

// Runs the auxiliary compressor, then feeds the reservoir, then lets the three cylinders draw from
// it. in_moto is rebuilt at each call: 0 stopped, 1 running, 2 when the relief acts with the
// switch on.
void compressore_pa_locomotiva() {
  StatoMezzo& m = stato_mezzo;
  int32_t& in_moto = stato_suoni.compressore_ausiliario_in_moto;
  const bool interruttore = m.interruttore_primo_alzamento == 1;

  in_moto = 0;
  if (interruttore && m.tensione_circuito_batterie > 10) {
    in_moto = 1;
    passo_compressore_ausiliario();
  }

  // The reservoir's pressure as it stood before the main reservoirs' feed rules its relief valve.
  const double volume = m.volume_serbatoio_pantografo;
  const double p_pa = alimenta_serbatoio_pantografo();

  const bool batterie = m.interruttore_batterie == 1;
  aggiorna_cilindro_aria(m.cilindro_pantografo1, m.interruttore_t1 == 1 && batterie, p_pa);
  aggiorna_cilindro_aria(m.cilindro_pantografo2, m.interruttore_t2 == 1 && batterie, p_pa);
  aggiorna_cilindro_aria(m.cilindro_ir, m.comando_chiusura_ir == 1 && stato_corsa.ir_chiuso == 0, p_pa);

  if (p_pa > 6.5) {
    stato_corsa.penalita_conduzione += 0.25;
    if (interruttore) in_moto = 2;
    // The relief brings the air to 6.45 bar, just under its threshold. Quantity and pressure are
    // set together because the pressure is otherwise derived only at the next feed. The 0.25
    // points are added per call, not per second.
    m.aria_serbatoio_pantografo = volume * 7.45;
    m.pressione_serbatoio_pantografo = 6.45;
  }
}

// Returns, and stores, the pressure found before the feed; air added here shows in it at the next
// call. The main reservoirs fill this one at once up to 6 bar, without losing air for it. The leak
// stops at a quantity equal to the volume, which is 0 bar.
double alimenta_serbatoio_pantografo() {
  StatoMezzo& m = stato_mezzo;
  const double volume = m.volume_serbatoio_pantografo;
  const double p_r = stato_corsa.pressione_serbatoi_principali;
  m.pressione_serbatoio_pantografo = m.aria_serbatoio_pantografo / volume - 1;
  const double p_pa = m.pressione_serbatoio_pantografo;
  if (p_pa < p_r && p_pa < 6) m.aria_serbatoio_pantografo = (valore_minimo(6.0, p_r) + 1) * volume;
  m.aria_serbatoio_pantografo =
      valore_massimo(volume, m.aria_serbatoio_pantografo - stato_corsa.passo_tempo * p_pa * 0.002);
  return p_pa;
}

// Filling moves the same amount out of the pantograph reservoir, while discharge and leak are
// lost. The pressure is taken once at the start for both flows, and the final limit keeps the
// cylinder from falling below 0 bar.
void aggiorna_cilindro_aria(record_cilindro_aria& c, bool riempie, double p_serbatoio) {
  const double dt = stato_corsa.passo_tempo;
  const double p_c = c.aria / c.volume - 1;
  if (riempie) {
    // Negative when the reservoir stands below the cylinder: the air goes back.
    const double q = (p_serbatoio - p_c) * dt * c.coeff_riempimento;
    c.aria += q;
    stato_mezzo.aria_serbatoio_pantografo -= q;
  } else {
    c.aria -= dt * p_c * c.coeff_scarico;
  }
  c.aria = valore_massimo(c.volume, c.aria - dt * p_c * c.coeff_perdita);
}

bool segui_tensione_batterie(double obiettivo) {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  double& tensione = stato_suoni.tensione_batterie;
  avvicina_valore(tensione, obiettivo, 20 * dt);
  // A target of 0 cuts the circuit at once, while the battery voltage still falls at 20 V a
  // second.
  if (obiettivo == 0) m.tensione_circuito_batterie = 0;
  else avvicina_valore(m.tensione_circuito_batterie, obiettivo, 50 * dt);
  if (tensione == 0 && m.tensione_batterie_disegnata != 0) m.tensione_batterie_disegnata = 1;

  m.interruttore_batterie_precedente = m.interruttore_batterie;
  if (m.interruttore_batterie == 1) {
    if (tensione < m.soglia_batterie || m.interruttore_cc == 0) m.interruttore_batterie = 0;
    return false;
  }
  // Closing needs 2 V more than staying closed: with a threshold of 18 it opens below 18 and
  // closes again only above 20. True is returned only in the step that closes it.
  if (tensione > m.soglia_batterie + 2 && m.interruttore_cc == 1) {
    m.interruttore_batterie = 1;
    return true;
  }
  return false;
}

// Treats the battery as a source behind an internal resistance and returns the voltage left at the
// load. At 50 % charge with carico 24 the source gives 22.5 V, the load is 1 ohm and the inside
// about 0.05, leaving about 21.4 V. carico, divisore and capacita must not be 0.
double batteria_sotto_carico(double& carica, int32_t capacita, double carico, double divisore,
                             double& resistenza_carico, double& resistenza_interna) {
  resistenza_carico = 24 / carico;
  double fem = carica / 100 * 5 + 20;
  // Under 1 % the voltage is scaled by the charge, so it goes down to 0 instead of stopping near
  // 20 V.
  if (carica < 1) fem *= carica;
  // The term 1/400 keeps the division possible at zero charge, where the resistance becomes 20
  // ohm.
  resistenza_interna = 1 / (carica / 50 + 1.0 / 400) / 20;
  carica -= stato_corsa.passo_tempo * fem / resistenza_carico / divisore / capacita;
  return fem * resistenza_carico / (resistenza_interna + resistenza_carico);
}
