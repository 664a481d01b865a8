// The E.646's six over-current relays, one a motor group: the weighted choice of the relay that
// trips (plain, super-parallel with its two chains 1-2-3 and 4-5-6, and with a group excluded),
// the relay lamps of an over-current, and the adhesion step of the motion: the limit of the
// section with sand and the brake's bonus, the slip procedure of the combination, the
// speedometer's excess while group 2 slips, the held relays' penalties and end, the effort cap and
// the anti-slip lamp test.
#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// A random number as the relay choice draws it, in single precision.
float casuale() { return static_cast<float>(platform::random_uniform()); }

// The group a draw picks, the order of the groups from the most likely (24.2 % down to 9.2 %).
int32_t gruppo_estratto(const std::array<int32_t, 6>& ordine) {
  const float r = casuale();
  if (r > 0.7583f) return ordine[0];
  if (r > 0.5466f) return ordine[1];
  if (r > 0.365f) return ordine[2];
  if (r > 0.2133f) return ordine[3];
  if (r > 0.09166f) return ordine[4];
  return ordine[5];
}

bool scattato(int32_t g) { return stato_mezzo.stato_assi[static_cast<size_t>(g)] != 0; }

void scatta(int32_t g) {
  stato_mezzo.stato_assi[static_cast<size_t>(g)] = 1;
  stato_e646.rele_scattato = g;
}

int32_t numero_scattati() {
  int32_t n = 0;
  for (int32_t g = 1; g <= 6; ++g) n += scattato(g) ? 1 : 0;
  return n;
}

// The section of the train's position, inside the line.
const record_tratta* tratta_treno() {
  const auto& tratte = stato_linea.tratte;
  if (tratte.empty()) return nullptr;
  const int64_t k = platform::round_half_even(stato_corsa.posizione_treno_intera / 50.0);
  return &tratte[static_cast<size_t>(std::clamp<int64_t>(k, 0, static_cast<int64_t>(tratte.size()) - 1))];
}

bool in_zona_scambi() {
  const double p = stato_corsa.posizione_treno;
  for (const zona_scambio& z : stato_linea.zone_scambi)
    if (z.inizio < p && p - 20 < z.fine) return true;
  return false;
}

}  // namespace

void scegli_rele_scattato(int32_t g1, int32_t g2, int32_t g3, int32_t g4, int32_t g5, int32_t g6) {
  const std::array<int32_t, 7> ammesso{0, g1, g2, g3, g4, g5, g6};
  for (int tentativo = 0; tentativo < 5; ++tentativo) {
    const int32_t g = gruppo_estratto({1, 2, 3, 4, 5, 6});
    if (ammesso[static_cast<size_t>(g)] == 1 && !scattato(g)) return scatta(g);
  }
  for (int32_t g = 1; g <= 6; ++g)
    if (ammesso[static_cast<size_t>(g)] == 1 && !scattato(g)) return scatta(g);
}

int32_t scegli_rele_scattato_super_parallelo() {
  // Each group's chain neighbours (1-2-3 and 4-5-6), which must be closed for it to trip.
  static constexpr std::array<std::array<int32_t, 2>, 7> vicini{
      {{0, 0}, {2, 0}, {1, 3}, {2, 0}, {5, 0}, {4, 6}, {5, 0}}};
  for (int tentativo = 0; tentativo < 5; ++tentativo) {
    const int32_t g = gruppo_estratto({1, 3, 5, 2, 4, 6});
    const auto& v = vicini[static_cast<size_t>(g)];
    if (!scattato(g) && !scattato(v[0]) && (v[1] == 0 || !scattato(v[1]))) {
      scatta(g);
      return 1;
    }
  }
  return 0;
}

int32_t scegli_rele_scattato_esclusione() {
  static constexpr std::array<int32_t, 5> maschere{0, 60, 57, 39, 15};
  int32_t maschera = maschere[static_cast<size_t>(std::clamp(stato_e646.esclusione_motori, 0, 4))];
  if (scattato(1) || scattato(3)) maschera &= 61;
  if (scattato(2)) maschera &= 58;
  if (scattato(4) || scattato(6)) maschera &= 47;
  if (scattato(5)) maschera &= 23;
  const int32_t prima = numero_scattati();
  const auto bit = [maschera](int k) { return (maschera >> k) & 1; };
  scegli_rele_scattato(bit(0), bit(1), bit(2), bit(3), bit(4), bit(5));
  return numero_scattati() > prima ? 1 : 0;
}

void imposta_spie_rmx() {
  StatoE646& e = stato_e646;
  const auto R = [](int32_t g) { return scattato(g) ? 1 : 0; };
  const double I = stato_mezzo.corrente_motori - e.scarto_corrente_rele;
  const int32_t x = e.esclusione_motori;
  if (e.e646_combinazione == 2 && x == 0) {
    if (casuale() > 0.5f) e.spia_rmx_101112 = 1;
    else e.spia_rmx_789 = 1;
    if (I > e.taratura_rele_1) e.spia_rmx_123 = e.spia_rmx_101112 = e.spia_rmx_789 = 1;
    if (R(4) + R(5) + R(6) > 0) e.spia_rmx_101112 = 0;
    if (R(2) + R(3) + R(4) > 0) e.spia_rmx_789 = 0;
    if (R(1) + R(2) + R(6) > 0) e.spia_rmx_123 = 0;
  } else {
    if (casuale() > 0.66f) e.spia_rmx_456 = 1;
    else if (casuale() > 0.5f) e.spia_rmx_101112 = 1;
    else e.spia_rmx_789 = 1;
    if (I > e.taratura_rele_1) e.spia_rmx_123 = e.spia_rmx_456 = e.spia_rmx_789 = e.spia_rmx_101112 = 1;
    // A lamp stays dark over a group pair whose relay tripped or that the exclusion takes out:
    // groups 1-2 light "123", 2-3 "456", 4-5 "789", 5-6 "101112".
    if (R(1) + R(2) > 0 || x == 1) e.spia_rmx_123 = 0;
    if (R(2) + R(3) > 0 || x == 2) e.spia_rmx_456 = 0;
    if (R(4) + R(5) > 0 || x == 3) e.spia_rmx_789 = 0;
    if (R(5) + R(6) > 0 || x == 4) e.spia_rmx_101112 = 0;
  }
  if (e.spia_rmx_123 + e.spia_rmx_456 + e.spia_rmx_789 + e.spia_rmx_101112 == 0) {
    switch (e.rele_scattato) {
      case 1: e.spia_rmx_123 = 1; break;
      case 2: case 3: e.spia_rmx_456 = 1; break;
      case 4: case 5: e.spia_rmx_789 = 1; break;
      case 6: e.spia_rmx_101112 = 1; break;
      default: break;
    }
    if ((e.e646_combinazione == 2 || x == 2) && e.spia_rmx_456 == 1) {
      e.spia_rmx_456 = 0;
      e.spia_rmx_789 = 1;
    }
  }
}

void calcola_aderenza_caratteristica() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;

  // 1. The bonus of a strong brake application, for 10 s after it.
  if (m.forza_frenante_motrice > 25000) {
    m.tempo_aderenza_aumentata = 10 - dt;
    m.aderenza_aggiunta = 45000;
  } else if (m.tempo_aderenza_aumentata > 0) {
    m.tempo_aderenza_aumentata -= dt;
    m.aderenza_aggiunta = 45000;
  } else {
    m.aderenza_aggiunta = 0;
  }

  // 2.-4. The relays tripped; the limit of the section, with sand (a quarter more once it has
  // flowed for more than 1 s of simulated time) and the exclusion.
  m.stato_assi[0] = numero_scattati();
  const record_tratta* t = tratta_treno();
  const double base = (t ? t->aderenza : 0) * 3000.0;
  const bool sabbia = ((e.e646_pulsante_v > 0 && m.stato_assi[0] > 0) || m.comando_sabbiere > 0) &&
                      m.sabbia_residua > 0;
  if (sabbia) {
    m.limite_aderenza = (e.tempo_sabbiatura > 1 ? base * 1.25 : base) + m.aderenza_aggiunta;
    e.tempo_sabbiatura += dt;
    m.sabbia_residua -= dt;
    if (in_zona_scambi()) c.penalita_linea += 5 * dt;
  } else {
    m.limite_aderenza = base + m.aderenza_aggiunta;
    e.tempo_sabbiatura = 0;
  }
  if (e.esclusione_motori > 0) m.limite_aderenza *= e.e646_combinazione == 1 ? 0.5 : 0.75;

  // 5.-6. The slip procedure of the combination in force.
  e.scarto_corrente_rele = 0;
  e.velocita_slittamento_suono = 0;
  calcola_caratteristica(e.e646_combinazione + (e.esclusione_motori > 0 ? 4 : 0));

  // 7. The speedometer's axle belongs to group 2: it shows that group's slip.
  const double obiettivo = m.grandezze_assi[0] * 0.00014;
  double& v = e.eccesso_tachimetro;
  if (m.stato_assi[2] > 0) {
    if (e.inseguimento_slittamento == 1) {
      const double d = obiettivo - v;
      v += std::fabs(d) > 20 ? (d > 0 ? 10 : -10) * dt : d * 0.5 * dt;
      if (v > obiettivo) e.inseguimento_slittamento = 0;
    } else {
      v = obiettivo;
    }
  } else {
    v = 0;
    if (m.stato_assi[0] > 0) e.inseguimento_slittamento = 1;
  }

  // 8. Relays held tripped: 20 s of simulated time, or a slip out of bounds, end the run.
  if (m.stato_assi[0] > 0) {
    e.tempo_rele_scattati += dt;
    if (e.tempo_rele_scattati > 20) return messaggio_fine_corsa(testo(412));
    if (m.grandezze_assi[0] > 340000) return messaggio_fine_corsa(testo(60));
  } else {
    e.tempo_rele_scattati = 0;
  }

  // 9.-10. A point a second a relay; the effort held to the adhesion.
  c.penalita_conduzione += m.stato_assi[0] * dt;
  const double Fb = m.forza_frenante_motrice;
  if (1.3 * m.limite_aderenza < std::fabs(c.forza_trazione) - Fb)
    c.forza_trazione = std::copysign(std::fabs(1.3 * m.limite_aderenza + Fb), c.forza_trazione);

  // 11. The anti-slip lamp test starts when V is switched on at a standstill with the battery.
  if (e.e646_pulsante_v == 1 && e.e646_pulsante_v_disegnato == 0 && m.interruttore_batterie > 0 &&
      std::fabs(c.velocita_treno) < 6 / 3.6)
    e.e646_ora_evento_aderenza = c.orologio;
}

}  // namespace e646
