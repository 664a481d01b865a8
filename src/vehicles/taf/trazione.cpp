// The TAF's traction and electric brake, once a frame. The driver sets a torque demand directly:
// with the manual torque lever (effort by the lever) or the automatic one (the most a speed
// regulator may ask to hold the set speed); the brake valve and the speed regulator brake
// electrically. The unit's set effort is shared between the two motor bogies, each ramped by its
// own timing and capped by the current limit, the line power and its slip limit; then the motor and
// line currents. Here too every traction cut-out of the unit and the random failures.
// Efforts in N (positive traction, negative electric braking), currents in A, speeds in m/s and
// the set speed and the brake thresholds in km/h.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// A torque lever at rest stands below this (0..1).
constexpr double leva_a_riposo = 0.033;
// The effort of a lever all the way out, and the set effort's rate (N/s); each bogie's rate (N/s).
constexpr double sforzo_massimo = 214000, velocita_sforzo_impostato = 120000, velocita_carrello = 22000;
// The slip cap: no cap, its lowest point, its fall and its recovery (N, N/s); the time without slip
// before it recovers (s); the slip heat that disables a bogie.
constexpr double senza_limite = 150000, limite_minimo = 10000;
constexpr double caduta_limite = 25000, ripresa_limite = 15000, attesa_ripresa = 8, calore_guasto = 50;

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// Both flags of a traction cut: in this frame, and latched until both levers rest with no effort.
void taglia_trazione() {
  stato_taf.trazione_interrotta = 1;
  stato_taf.taglio_trazione_taf = 1;
}

// The cut-out causes of the frame, in their order.
void cause_di_taglio() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (m.invertitore == 0) taglia_trazione();
  if (c.ir_chiuso == 0 || m.interruttore_batterie == 0 || stato_paesaggio.stato_aggancio == 4) taglia_trazione();
  if (c.stadio_servizi_ausiliari < 2) t.trazione_interrotta = 1;
  if (t.trazione_interrotta == 1) stato_mezzo.trazione_inserita = 0;
  if (c.pressione_serbatoi_principali < 6.0) {
    stato_mezzo.trazione_inserita = 0;
    taglia_trazione();
  }
  // The brake pipe's latch: set below 3.5 bar, released above 4.5 bar.
  if (t.taglio_trazione_condotta == 0 && c.pressione_condotta < 3.5) t.taglio_trazione_condotta = -1;
  if (c.pressione_condotta > 4.5) t.taglio_trazione_condotta = 0;
  if (t.taglio_trazione_condotta == -1) taglia_trazione();
  // Rolling against the reverser.
  const double v = c.velocita_treno;
  if ((v > 1.0 && m.invertitore != 1) || (v < -1.0 && m.invertitore != -1)) taglia_trazione();
  if (c.leva_freno_continuo < 4.885) {
    taglia_trazione();
    t.taglio_trazione_taf_segnalato = 1;
  }
}

// A random failure when its time comes: bogie 1 if it runs, else bogie 2; then the next time.
void guasto_casuale() {
  StatoTaf& t = stato_taf;
  const auto& p = stato_linea.scenario.stato_iniziale.parametri;
  if (p[16] <= 0) return;
  t.tempo_guasto -= stato_corsa.passo_tempo;
  if (t.tempo_guasto > 0) return;
  // Bogie 1 fails while it is enabled; otherwise bogie 2 fails, whatever its state.
  if (t.carrello_1_abilitato == 1) {
    t.carrello_1_abilitato = 0;
    t.guasto_carrello_1 = 1;
  } else {
    t.carrello_2_abilitato = 0;
    t.guasto_carrello_2 = 1;
  }
  t.tempo_guasto = p[15] + (p[16] - p[15]) * platform::random_uniform();
}

// The torque mode is chosen by the first lever moved from rest and kept until both rest with no
// traction effort; taking the other lever meanwhile cuts traction.
void modo_trazione() {
  StatoTaf& t = stato_taf;
  const bool manuale = t.leva_coppia_manuale > leva_a_riposo, automatica = t.leva_coppia_automatica > leva_a_riposo;
  const bool manuale_riposo = t.leva_coppia_manuale < leva_a_riposo;
  const bool automatica_riposo = t.leva_coppia_automatica < leva_a_riposo;
  if (manuale_riposo && automatica_riposo && stato_corsa.forza_trazione <= 0) t.modo_trazione_taf = 0;
  if (t.modo_trazione_taf == 0) {
    if (manuale && automatica_riposo) t.modo_trazione_taf = 1;
    else if (automatica && manuale_riposo) t.modo_trazione_taf = 2;
  }
  if ((automatica_riposo && manuale && t.modo_trazione_taf == 2) ||
      (automatica && manuale_riposo && t.modo_trazione_taf == 1))
    taglia_trazione();
}

// The effort the driver's controls ask for.
double domanda_sforzo() {
  const StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;
  double D = 0;
  if (t.modo_trazione_taf == 1) D = t.leva_coppia_manuale * sforzo_massimo;
  else if (t.modo_trazione_taf == 2) D = regola_velocita_automatica();
  if (c.ir_chiuso == 0 || t.avviamento_in_corso == 1) D = 0;
  // The brake valve brakes electrically, harder the lower it stands.
  const double L = c.leva_freno_continuo;
  if (L < 4.3) D = -100000;
  else if (L < 4.685) D = -75000;
  else if (L < 4.785) D = -50000;
  else if (L < 4.885) D = -25000;
  if (std::fabs(c.velocita_treno) > 1.0 && c.pressione_condotta < 2.3) D = -50000;
  if (stato_mezzo.invertitore == 0 || stato_mezzo.interruttore_batterie == 0) D = 0;
  return D;
}

double& sforzo_carrello(int32_t i) { return i == 0 ? stato_taf.sforzo_carrello_1 : stato_taf.sforzo_carrello_2; }
int32_t abilitato(int32_t i) { return i == 0 ? stato_taf.carrello_1_abilitato : stato_taf.carrello_2_abilitato; }

// The motor current of the bogies' efforts at the higher pantograph voltage U (none at 100 V or
// less).
double corrente_di(double U) {
  const StatoTaf& t = stato_taf;
  if (U <= 100) return 0;
  return (std::fabs(stato_corsa.velocita_treno) + 0.5) * (t.sforzo_carrello_1 + t.sforzo_carrello_2) / U / 0.81;
}

void ramo_trazione(double U) {
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  const double v = std::fabs(c.velocita_treno);
  t.velocita_alta_taf = 0;
  // The current limit falls by 10.75 A per km/h above 100 km/h.
  const double I = valore_minimo(t.corrente_impostata, 1500 - (c.velocita_treno * 3.6 - 100) * 10.75);
  const bool consentita = t.trazione_interrotta == 0 && stato_mezzo.invertitore != 0;
  for (int32_t i = 0; i < 2; ++i) {
    double obiettivo = 0;
    if (consentita && abilitato(i) == 1) {
      obiettivo = t.sforzo_impostato / 2;
      if (v > 3) obiettivo = valore_minimo(obiettivo, I * 0.405 * U / (v + 0.5));
      obiettivo = valore_minimo(obiettivo, calcola_limite_sforzo_carrello(i));
    }
    sforzo_carrello(i) = rampa_sforzo_carrello(sforzo_carrello(i), obiettivo, velocita_carrello, i);
  }
  // After a slip each bogie gives at most what the rails take, while its post-slip time runs.
  const double aderenza = sezione_linea(c.posizione_treno_intera / 50.0).aderenza * 500.0;
  double forza = 0;
  for (int32_t i = 0; i < 2; ++i) {
    const double f = sforzo_carrello(i);
    forza += stato_mezzo.tempi_assi[static_cast<size_t>(i + 1)] > 0 ? valore_minimo(f, aderenza) : f;
  }
  c.forza_trazione = forza;
  stato_mezzo.corrente_motori = corrente_di(U);
  if (c.ir_chiuso == 0 || t.trazione_interrotta == 1 || (t.carrello_1_abilitato == 0 && t.carrello_2_abilitato == 0)) {
    stato_mezzo.corrente_motori = 0;
    t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;
  }
}

void ramo_frenatura_elettrica(double U) {
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const auto& p = stato_linea.scenario.stato_iniziale.parametri;
  const double v = std::fabs(c.velocita_treno);
  int32_t& alta = t.velocita_alta_taf;
  // Available above one speed, ending below a lower one (lower still with the air brake applied).
  if (alta == 1) {
    const bool freno_applicato = m.pressione_riferimento_distributore - c.pressione_condotta > 0.1;
    if (v < (freno_applicato ? p[23] : p[18]) / 3.6) alta = 0;
  } else if (v > p[19] / 3.6) {
    alta = 1;
  }
  if (t.esclusioni_taf[0] == 1) alta = 0;
  if (segno(c.velocita_treno) != segno(m.invertitore)) {
    if (t.leva_coppia_automatica > leva_a_riposo && alta == 1) t.taglio_trazione_taf_segnalato = 1;
    alta = 0;
  }
  if (t.taglio_trazione_taf_segnalato == 1 && c.leva_freno_continuo >= 4.885 && c.pressione_condotta >= 2.3)
    alta = 0;
  if (c.ir_chiuso == 0 || m.interruttore_batterie == 0 || c.stadio_servizi_ausiliari < 2) alta = 0;
  if (c.pressione_serbatoi_principali < 5.5) alta = 0;

  for (int32_t i = 0; i < 2; ++i) {
    const double obiettivo = alta == 1 && abilitato(i) == 1 ? t.sforzo_impostato / 2 : 0;
    sforzo_carrello(i) = rampa_sforzo_carrello(sforzo_carrello(i), obiettivo, velocita_carrello, i);
  }
  c.forza_trazione = t.sforzo_carrello_1 + t.sforzo_carrello_2;
  // Energy goes back to the line only while its voltage allows.
  stato_mezzo.corrente_motori = t.tensione_linea_entro_limite == 1 ? corrente_di(U) : 0;
  if ((t.carrello_1_abilitato == 0 && t.carrello_2_abilitato == 0) || c.ir_chiuso == 0) {
    stato_mezzo.corrente_motori = 0;
    t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;
  }
}

}  // namespace

double rampa_valore(double valore, double obiettivo, double velocita) {
  double passo = velocita;
  if (obiettivo > 0) {
    const double q = std::fabs(valore - obiettivo) / obiettivo;
    if (q < 0.03) passo = velocita / 6;
    else if (q < 0.06) passo = velocita / 3;
  }
  passo *= stato_corsa.passo_tempo;
  return obiettivo >= valore ? valore_minimo(valore + passo, obiettivo) : valore_massimo(valore - passo, obiettivo);
}

double rampa_sforzo_carrello(double sforzo, double obiettivo, double velocita, int32_t carrello) {
  StatoTaf& t = stato_taf;
  const double dt = stato_corsa.passo_tempo;
  const size_t i = static_cast<size_t>(carrello);
  const double e = sforzo, f = obiettivo;

  double g = velocita;
  if (std::fabs(e) >= std::fabs(f)) {
    g = 2 * velocita;
  } else if (f > 0) {
    const double q = std::fabs(e - f) / f;
    if (q < 0.05) g = velocita / 6;
    else if (q < 0.1) g = velocita / 3;
  }

  double& inserzione = t.tempo_inserzione_carrello[i];
  bool permesso = false;
  if (inserzione > 1.5 && f >= 0) permesso = true;
  if (inserzione > 0.5 && f <= 0) permesso = true;
  if (t.tempo_dopo_riduzione[i] < 1.0 && f > e) permesso = false;

  double n = e;
  if (permesso) n = f >= e ? valore_minimo(e + g * dt, f) : valore_massimo(e - g * dt, f);
  if (0 < f && f < 7500 && 0 < n && n < 7500) n = 0;
  if (-4000 < f && f < 0 && -4000 < n && n < 0) n = 0;
  if ((n < 0 && e > 0) || (n > 0 && e < 0)) {
    n = 0;
    inserzione = 0;
  }
  if (n == 0 && f >= -7500 && f <= 4000) inserzione = 0;
  inserzione += dt;

  if (e < t.sforzo_ingresso_precedente[i] && e > 0) t.tempo_dopo_riduzione[i] = 0;
  t.tempo_dopo_riduzione[i] += dt;
  t.sforzo_ingresso_precedente[i] = e;
  return n;
}

double calcola_limite_sforzo_carrello(int32_t carrello) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const size_t i = static_cast<size_t>(carrello);
  const bool slitta = m.stato_assi[i + 1] == 1;
  int32_t& stato = t.stato_limite_carrello[i];
  double& limite = t.limite_sforzo_carrello[i];

  double risultato = senza_limite;
  if (stato == 0) {
    // A slip starts the limitation from the bogie's present effort; it takes hold from the next
    // call.
    if (slitta) {
      stato = 1;
      t.tempo_aderenza_ripresa[i] = 0;
      limite = sforzo_carrello(carrello);
    }
  } else if (stato == 1) {
    risultato = limite;
    if (limite > limite_minimo) limite -= caduta_limite * dt;
    if (!slitta) t.tempo_aderenza_ripresa[i] += dt;
    if (t.tempo_aderenza_ripresa[i] > attesa_ripresa) stato = 2;
  } else {
    if (t.sforzo_impostato / 2 > limite) limite += ripresa_limite * dt;
    else stato = 0;
    risultato = limite;
    if (slitta) stato = 0;
  }
  risultato = valore_massimo(risultato, 0.0);

  // The slip heat: rising while limited, cooling otherwise.
  double& calore = m.tempi_assi[i + 3];
  calore = stato == 1 ? calore + 2 * dt : valore_massimo(0.0, calore - dt);
  if (calore > calore_guasto) {
    if (carrello == 0) {
      t.carrello_1_abilitato = 0;
      t.guasto_carrello_1 = 1;
    } else {
      t.carrello_2_abilitato = 0;
      t.guasto_carrello_2 = 1;
    }
  }
  return risultato;
}

double regola_velocita_automatica() {
  StatoTaf& t = stato_taf;
  const double e = std::fabs(stato_corsa.velocita_treno) * 3.6 - t.velocita_impostata;
  double& sforzo = t.sforzo_regolazione;
  // The offset engages once the error passes it and then shrinks towards 0.003 km/h.
  const auto scarto = [&](double errore) {
    if (t.regolazione_attiva == 1) {
      t.scarto_regolazione = rampa_valore(t.scarto_regolazione, 0.003, 0.2);
    } else {
      t.scarto_regolazione = 0.703;
      if (errore > 0.703) t.regolazione_attiva = 1;
    }
  };
  if (e <= 0) {
    // Below the set speed: traction, at most the lever's, easing as the unit accelerates.
    sforzo = t.leva_coppia_automatica * sforzo_massimo;
    scarto(-e);
    const double d = -(e + t.scarto_regolazione) * 100000;
    if (d < 15000) t.regolazione_attiva = 0;
    sforzo = valore_minimo(valore_minimo(sforzo, d), (140000 - stato_mezzo.accelerazione_treno * 120000) * -e);
    sforzo = valore_massimo(sforzo, 0.0);
  } else {
    // Above it: electric braking, at most 25000 N and the lever's 75000 N.
    sforzo = -25000 - t.leva_coppia_automatica * 75000;
    scarto(e);
    const double d = -(e - t.scarto_regolazione) * 100000;
    if (-d < 8000) t.regolazione_attiva = 0;
    sforzo = valore_minimo(valore_massimo(sforzo, d), 0.0);
  }
  return sforzo;
}

void aggiorna_trazione() {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const double U = valore_massimo(t.tensione_linea_pantografo2, stato_linea.tensione_pantografo);

  // Both levers at rest with no set effort release the cuts.
  if (t.leva_coppia_manuale < leva_a_riposo && t.leva_coppia_automatica < leva_a_riposo && t.sforzo_impostato == 0) {
    if (t.trazione_interrotta == 1) {
      t.trazione_interrotta = 0;
      t.taglio_trazione_taf_segnalato = 0;
    }
    if (t.taglio_trazione_taf == 1) t.taglio_trazione_taf = 0;
  }
  cause_di_taglio();
  guasto_casuale();
  modo_trazione();
  if (t.taglio_trazione_taf == 0 && c.stadio_servizi_ausiliari >= 2) t.trazione_interrotta = 0;

  t.sforzo_impostato = rampa_valore(t.sforzo_impostato, domanda_sforzo(), velocita_sforzo_impostato);
  if (t.sforzo_impostato >= 0) ramo_trazione(U);
  else ramo_frenatura_elettrica(U);

  avvicina_valore(m.corrente_linea, t.corrente_ausiliari + m.corrente_motori, 2000 * c.passo_tempo);
}

}  // namespace taf
