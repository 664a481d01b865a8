// The 24 V battery (charge, voltage under the loads, charging from the auxiliary converter, the
// contactor, the ammeter and the headlights) and the pantograph reservoir (the auxiliary
// compressor of the first raise, the feed from the main reservoirs, leak and relief valve, and the
// cylinders of the two pantographs and of the main circuit breaker's closing).
#include <cmath>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The loads the battery feeds alone (A).
double somma_carichi() {
  const StatoMezzo& m = stato_mezzo;
  const bool batterie = m.interruttore_batterie == 1;
  double a = 4;
  if (stato_e444r.interruttore_primo_alzamento == 1) a += 30;
  if (batterie && (m.comando_chiusura_ir == 1 || stato_corsa.ir_chiuso == 1)) a += 3;
  if (batterie && m.interruttore_gs == 1) a += 1;
  if (batterie && m.interruttore_t1 == 1) a += 1;
  if (batterie && m.interruttore_t2 == 1) a += 1;
  if (batterie && m.comando_rec == 1) a += 1;
  if (m.interruttore_fari_bassi == 1) a += 2;
  if (m.interruttore_fari_alti == 1) a += 4;
  if (stato_linea.alimentazione_rs == 1) a += 2;
  const int32_t n = m.posizione_combinatore;
  a += n <= 45 ? n / 2.25 : (n - 45) / 1.25;
  return a;
}

// `valore` towards `obiettivo` by at most `passo`, stopping on it.
void avvicina(double& valore, double obiettivo, double passo) {
  if (valore < obiettivo) valore = valore_minimo(valore + passo, obiettivo);
  else if (valore > obiettivo) valore = valore_massimo(valore - passo, obiettivo);
}

double pressione(const record_cilindro_aria& c) { return c.aria / c.volume - 1; }

}  // namespace

void calcola_batterie() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  const double dt = stato_corsa.passo_tempo;

  m.ventilatori_in_moto = 0;
  if (stato_corsa.stadio_servizi_ausiliari >= 2) {
    m.ventilatori_in_moto = 1;
    e.tensione_batterie_obiettivo = 27;
    if (e.interruttore_bipolare == 1) m.carica_batterie += dt * 50 / 3.6 / m.capacita_batterie;
  } else if (e.interruttore_bipolare == 0) {
    e.tensione_batterie_obiettivo = 0;
  } else {
    e.corrente_carichi = somma_carichi();
    e.resistenza_carico = 24 / e.corrente_carichi;
    double fem = m.carica_batterie / 100 * 5 + 20;
    if (m.carica_batterie < 1) fem *= m.carica_batterie;
    e.resistenza_interna_batterie = 1 / (m.carica_batterie / 50 + 1.0 / 400) / 20;
    m.carica_batterie -= dt * fem / e.resistenza_carico / 3.6 / m.capacita_batterie;
    e.tensione_batterie_obiettivo =
        e.resistenza_carico * fem / (e.resistenza_interna_batterie + e.resistenza_carico);
  }
  m.carica_batterie = valore_massimo(0.0, valore_minimo(m.carica_batterie, 100.0));

  double& tensione = stato_suoni.tensione_batterie;
  avvicina(tensione, e.tensione_batterie_obiettivo, 20 * dt);
  if (e.tensione_batterie_obiettivo == 0) m.tensione_circuito_batterie = 0;
  else avvicina(m.tensione_circuito_batterie, e.tensione_batterie_obiettivo, 50 * dt);
  if (tensione == 0 && m.tensione_batterie_disegnata != 0) m.tensione_batterie_disegnata = 1;

  m.interruttore_batterie_precedente = m.interruttore_batterie;
  if (m.interruttore_batterie == 1) {
    if (tensione < m.soglia_batterie || m.interruttore_cc == 0) m.interruttore_batterie = 0;
  } else if (tensione > m.soglia_batterie + 2 && m.interruttore_cc == 1) {
    m.interruttore_batterie = 1;
    // The notch indicator and the display redraw.
    m.posizione_combinatore_precedente = m.posizione_combinatore - 1;
    e.passo_indebolimento_precedente = -1;
    e.codice_display_disegnato = -1;
    e.spia_vr_display_disegnata = -1;
  }

  double t;
  if (m.ventilatori_in_moto == 1) t = (100 - m.carica_batterie) / 2 + 8 - e.corrente_carichi / 10;
  else t = -tensione * valore_massimo(0.00001, e.corrente_carichi) / 24;
  if (e.interruttore_bipolare == 0) t = 0;
  avvicina(m.corrente_batterie, t, 40 * dt);

  m.luce_fari = valore_massimo(0.2 * m.interruttore_fari_bassi, 0.8 * m.interruttore_fari_alti) *
                tensione / 24;
}

void calcola_compressore_pa() {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const double p_r = stato_corsa.pressione_serbatoi_principali;
  int32_t& in_moto = stato_suoni.compressore_ausiliario_in_moto;
  const bool interruttore = stato_e444r.interruttore_primo_alzamento == 1;

  in_moto = 0;
  if (interruttore && m.tensione_circuito_batterie > 10) {
    in_moto = 1;
    const double p_pa = m.pressione_serbatoio_pantografo;
    if (stato_suoni.buffer_cpa) {
      const double hz = stato_suoni.cpa_frequenza + (m.tensione_circuito_batterie - 24) * 350 - p_pa * 200;
      stato_suoni.buffer_cpa->set_frequency(static_cast<uint32_t>(valore_massimo(0, platform::round_i32(hz))));
    }
    const double k = (stato_suoni.tensione_batterie - 22) / 15 + 1;
    m.aria_serbatoio_pantografo += dt * 1.5 / (p_pa + 1.3) * k;
  }

  const double volume = m.volume_serbatoio_pantografo;
  m.pressione_serbatoio_pantografo = m.aria_serbatoio_pantografo / volume - 1;
  const double p_pa = m.pressione_serbatoio_pantografo;
  // The main reservoirs fill it at once up to 6 bar (the pressure is recomputed only below).
  if (p_pa < p_r && p_pa < 6) m.aria_serbatoio_pantografo = (valore_minimo(6.0, p_r) + 1) * volume;

  m.aria_serbatoio_pantografo = valore_massimo(volume, m.aria_serbatoio_pantografo - dt * p_pa * 0.002);

  const bool batterie = m.interruttore_batterie == 1;
  struct cilindro {
    record_cilindro_aria& c;
    bool riempie;
  };
  const cilindro cilindri[] = {
      {m.cilindro_pantografo1, m.interruttore_t1 == 1 && batterie},
      {m.cilindro_pantografo2, m.interruttore_t2 == 1 && batterie},
      {m.cilindro_ir, m.comando_chiusura_ir == 1 && stato_corsa.ir_chiuso == 0},
  };
  for (const cilindro& k : cilindri) {
    record_cilindro_aria& c = k.c;
    const double p_c = pressione(c);
    if (k.riempie) {
      // Negative when the reservoir stands below the cylinder: the air goes back.
      const double q = (p_pa - p_c) * dt * c.coeff_riempimento;
      c.aria += q;
      m.aria_serbatoio_pantografo -= q;
    } else {
      c.aria -= dt * p_c * c.coeff_scarico;
    }
    c.aria = valore_massimo(c.volume, c.aria - dt * p_c * c.coeff_perdita);
  }

  if (p_pa > 6.5) {
    stato_corsa.penalita_conduzione += 0.25;
    if (interruttore) in_moto = 2;
    m.aria_serbatoio_pantografo = volume * 7.45;
    m.pressione_serbatoio_pantografo = 6.45;
  }
}

}  // namespace e444r
