/*
 * Models the supply voltage under the train and its failures. A section's bit_linea selects either
 * a fixed voltage or one that drifts towards random targets, with dips for some kinds; ripple is
 * added last to give the pantograph voltage. State persists in stato_linea between calls, so a run
 * must begin with modo 0 before the per-frame calls. The interruption routine then works on the
 * pantograph voltage and supply mode obtained here, while neutral sections and arcs are computed
 * separately.
 */
#include "line/tensione_linea.h"

#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"

namespace {

double r() { return platform::random_uniform(); }

// The section under position x; a position beyond the line reads as its nearest end section.
const record_tratta& tratta_posizione(double x) {
  const auto& t = stato_linea.tratte;
  static const record_tratta vuota{};
  if (t.empty()) return vuota;
  // Rounding centres a section on its multiple of 50 m: position 1030 reads section 21.
  const int64_t k = std::clamp<int64_t>(platform::round_half_even(x / 50), 0, static_cast<int64_t>(t.size()) - 1);
  return t[static_cast<size_t>(k)];
}

// Drift targets lie around the nominal voltage by this half-width.
double ampiezza_deriva(int32_t tipo) {
  if (tipo == 1 || tipo == 4) return 200;
  if (tipo == 2 || tipo == 5) return 400;
  return 600;
}

void nuovo_obiettivo(StatoLinea& m, double nominale) {
  const double h = ampiezza_deriva(m.tipo_deriva_tensione);
  // The floor matters for the lowest class: nominal 2650 with half-width 400 and a draw of 0.25
  // gives 2450, raised to 2500.
  m.tensione_obiettivo = std::max(nominale - h + r() * 2 * h, 2500.0);
  m.velocita_deriva_tensione = r() * 0.05 + 0.03;
}

}  // namespace

double tensione_nominale_classe(int32_t classe) {
  static constexpr double nominali[4] = {3700, 3350, 3000, 2650};
  return nominali[std::clamp(classe, 0, 3)];
}

void calcola_tensione_linea(int32_t modo, double& classe_impedenza, int32_t& impedenza_da_tensione,
                            int32_t& modo_alimentazione) {
  StatoLinea& m = stato_linea;
  const StatoCorsa& c = stato_corsa;
  const record_tratta& t = tratta_posizione(c.posizione_treno);
  // Bit 0 chooses the layout. Clear: bits 1-3 impedance class, bit 4 impedance from voltage, bit 5
  // ripple. Set: bits 1-3 drift kind, bits 4-5 voltage class. Bits 6-7 are the supply mode in
  // both. For example, 101 means drift kind 2, class 2 (3000 V) and mode 1.
  const int32_t b = t.bit_linea;

  // The start of a run returns early and leaves the three output arguments untouched.
  if (modo == 0) {
    m.tensione_alimentazione_tratta = (b & 1) ? tensione_nominale_classe((b >> 4) & 3) : t.tensione_linea * 25.0;
    m.velocita_deriva_tensione = 0.05;
    m.tempo_fase_tensione = r() * 250 + 180;
    m.tensione_prima_del_calo = 0;
    m.attesa_interruzione_casuale = r() * 300;
    return;
  }

  m.ondulazione_attiva = 0;
  classe_impedenza = 0;
  // Tests the voltage left by the previous call, before this frame's update; below 1801 V the mode
  // is 0, which disables trips and random interruptions.
  modo_alimentazione = m.tensione_alimentazione_tratta < 1801 ? 0 : (b >> 6) & 3;

  if ((b & 1) == 0) {
    m.tensione_alimentazione_tratta = m.tensione_pantografo = t.tensione_linea * 25.0;
    m.tensione_prima_del_calo = 0;
    classe_impedenza = (b >> 1) & 7;
    impedenza_da_tensione = (b >> 4) & 1;
    m.ondulazione_attiva = (b >> 5) & 1;
  } else {
    m.tipo_deriva_tensione = (b >> 1) & 7;
    m.classe_tensione = (b >> 4) & 3;
    impedenza_da_tensione = 1;
    m.ondulazione_attiva = 1;
    const double nominale = tensione_nominale_classe(m.classe_tensione);

    const bool cambio = m.tipo_deriva_tensione != m.tipo_deriva_precedente || m.classe_tensione != m.classe_tensione_precedente;
    // A target counts as reached within 15 V, wider than the 10 V at which the steady approach
    // ends, so a new one is drawn before the drift stalls.
    if ((std::fabs(m.tensione_obiettivo - m.tensione_alimentazione_tratta) < 15 || cambio) && m.tipo_deriva_tensione > 0)
      nuovo_obiettivo(m, nominale);
    if (m.tipo_deriva_tensione == 0) {
      m.tensione_obiettivo = nominale;
      if (m.velocita_deriva_tensione == 0) m.velocita_deriva_tensione = r() * 0.05 + 0.03;
    }

    // The voltage moves with the distance run, in either direction of travel, towards its target:
    // a standing train's supply does not drift, and a reversing one does not run away from it.
    const double d = m.tensione_obiettivo - m.tensione_alimentazione_tratta;
    // At a rate of 0.05 the voltage moves 1 V per 20 m run. Inside 10 V the gap instead shrinks in
    // proportion to itself, independent of speed.
    if (std::fabs(d) > 10)
      m.tensione_alimentazione_tratta +=
          (d > 0 ? 1 : -1) * c.passo_tempo * m.velocita_deriva_tensione * std::fabs(c.velocita_treno);
    else
      m.tensione_alimentazione_tratta += d * c.passo_tempo * 0.05;

    if (m.tipo_deriva_tensione >= 4) {
      if (m.tempo_fase_tensione < 0.1) {
        // Zero in tensione_prima_del_calo means no dip is in progress; otherwise it holds the
        // voltage to restore. Kind 5 at 3000 V with a draw of 0.5 drops by 600 to 2400 V. Higher
        // kinds dip deeper and, through the factor 8 - kind, sooner again.
        if (m.tensione_prima_del_calo == 0) {
          m.tensione_prima_del_calo = platform::round_i32(m.tensione_alimentazione_tratta);
          m.tensione_alimentazione_tratta =
              std::max(m.tensione_alimentazione_tratta - (300 + r() * (m.tipo_deriva_tensione - 3) * 300), 2300.0);
          m.tempo_fase_tensione = r() * 60 + 15;
        } else {
          m.tensione_alimentazione_tratta = m.tensione_prima_del_calo;
          m.tensione_prima_del_calo = 0;
          m.tempo_fase_tensione = (8 - m.tipo_deriva_tensione) * (r() * 250 + 40);
        }
      }
      m.tempo_fase_tensione -= c.passo_tempo;
    } else {
      // Forgets a dip left unfinished on another section, so its voltage is not restored later.
      m.tensione_prima_del_calo = 0;
    }

    m.tensione_pantografo = m.tensione_alimentazione_tratta;
    m.tipo_deriva_precedente = m.tipo_deriva_tensione;
    m.classe_tensione_precedente = m.classe_tensione;
  }

  if (m.ondulazione_attiva == 1) {
    if (std::fabs(m.ondulazione_obiettivo - m.ondulazione) < 2) {
      const double ampiezza = r() * 50 + 5;
      m.ondulazione_obiettivo = r() < 0.5 ? -ampiezza : ampiezza;
      m.velocita_ondulazione = r() * 15 + 3;
      // About one draw in ten makes the ripple jump almost at once instead of gliding.
      if (r() <= 0.1) m.velocita_ondulazione = 1000;
    }
    const double passo = m.velocita_ondulazione * c.passo_tempo;
    const double d = m.ondulazione_obiettivo - m.ondulazione;
    m.ondulazione = std::fabs(d) <= passo ? m.ondulazione_obiettivo : m.ondulazione + (d > 0 ? passo : -passo);
    // Ripple is added only to the pantograph value; feeding it into the supply voltage would make
    // it accumulate in the drift.
    m.tensione_pantografo = m.tensione_alimentazione_tratta + m.ondulazione;
  }
}

int32_t test_tratto_neutro(double x) {
  if (!std::isfinite(x)) return 0;
  // Here section k spans k * 50 to k * 50 + 50, unlike the centred sections of tratta_posizione:
  // 1030 m gives section 20.
  const int64_t k = platform::round_half_even((x - 25) / 50);
  int slot = 0;
  if (!trova_oggetto_sezione(static_cast<double>(k), oggetto_tratto_neutro, slot)) return 0;
  const record_oggetto_linea& o = stato_linea.tratte[static_cast<size_t>(k)].oggetti[static_cast<size_t>(slot)];
  const double inizio_sezione = static_cast<double>(k) * 50;

  // On a station track the first track's digit is the hundreds, otherwise the units.
  int32_t cifra = o.p4 % 10;
  if (const record_stazione* st = stazione_da_indice(stato_corsa.stazione_corrente)) {
    if (st->inizio < inizio_sezione && inizio_sezione < st->fine && st->tipo < 20 && st->primo_binario != 0)
      cifra = (o.p4 / 100) % 10;
  }
  // A zero digit means the neutral section does not apply to this track: p4 of 100 applies on the
  // first track of a station but not elsewhere.
  if (cifra == 0) return 0;

  double inizio = inizio_sezione + o.p1, fine = inizio_sezione + o.p2;
  if (o.p3 == 2) {
    inizio = inizio_sezione;
    fine = inizio + 50;
  }
  // Sections outside the line hold nothing (the look-up refuses them).
  if (trova_oggetto_sezione(static_cast<double>(k - 1), oggetto_tratto_neutro, slot)) inizio -= 150;
  if (trova_oggetto_sezione(static_cast<double>(k + 1), oggetto_tratto_neutro, slot)) fine += 150;
  return inizio <= x && x < fine ? o.p3 + 1 : 0;
}

void interruzione_tensione_linea(int32_t modo_alimentazione, double& tempo_interruzione) {
  StatoLinea& m = stato_linea;
  // At 1000 V or less nothing is tripped and the random wait does not run down.
  if (m.tensione_pantografo <= 1000) return;
  double limite = 0;
  if (modo_alimentazione == 1 || modo_alimentazione == 3) limite = 1650;
  if (modo_alimentazione == 2) limite = 1800;
  if (limite > 0 && m.tensione_pantografo < limite) {
    tempo_interruzione = 12;
    stato_corsa.penalita_linea += 100;
    // Pushes the next random interruption away, so it does not follow directly on a trip.
    if (modo_alimentazione == 3) m.attesa_interruzione_casuale = r() * 200 + 100;
  }
  if (modo_alimentazione == 3) {
    if (m.attesa_interruzione_casuale < 0) {
      tempo_interruzione = r() * 50 + 12;
      // The better the voltage, the longer the wait: 3000 V adds 200 s to the random part, 1700 V
      // only 70 s.
      m.attesa_interruzione_casuale = r() * 200 + (m.tensione_pantografo - 1000) / 10;
    }
    m.attesa_interruzione_casuale -= stato_corsa.passo_tempo;
  }
}

double arco_intensita_casuale(double classe, double corrente) {
  // Clamping keeps the root defined and the result from going negative at tiny currents. Class 4
  // at 1024 A gives up to 2 * 0.05 * (4 - 0.3) = 0.37.
  return r() * std::sqrt(std::max(classe, 0.0)) * 0.05 * std::max(0.0, std::pow(std::fabs(corrente), 0.2) - 0.3);
}

double arco_durata_casuale(double classe, double intensita) {
  // Classes are compared exactly, so a fractional class or one outside 1 to 4 keeps 0.4.
  double f = 0.4;
  if (classe == 1) f = 1.5;
  else if (classe == 2) f = 1.1;
  else if (classe == 3) f = 0.8;
  else if (classe == 4) f = 0.6;
  return r() * f + intensita / 10;
}
