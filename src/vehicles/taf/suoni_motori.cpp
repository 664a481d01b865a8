// The TAF's traction sound, synthesised: two band voices that glide with the speed through fourteen
// speed bands, each a fundamental with its octave and its lower octave, handing over to each other
// at every band change, and the fixed note of the traction converter. Written into the looping
// motor buffer a little ahead of its play cursor.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {


// A plateau from b to c of kmh sloping to 0 at a and d.
double altopiano(double a, double b, double c, double d, double kmh) {
  return std::min(rampa(a, b, kmh), rampa_inversa(c, d, kmh));
}

// The frequency of band `k`'s line at speed v (extended beyond its ends) and the voice's weight:
// it fades in over the band's first 6 Hz and out around its end frequency (the top band does not).
void voce_banda(int32_t k, double v, double& peso, double& frequenza) {
  const StatoTaf& t = stato_taf;
  const auto kk = size_t(k);
  const double E = t.frequenze_inizio_bande[kk], D = t.frequenze_fine_bande[kk];
  const double T0 = t.soglie_bande_suono_motori[kk], T1 = t.soglie_bande_suono_motori[kk + 1];
  frequenza = T1 > T0 ? E + (v - T0) * (D - E) / (T1 - T0) : E;
  peso = rampa(E, E + 6, frequenza);
  if (k != 12) peso = std::min(peso, rampa_inversa(D - 6, D + 6, frequenza));
}

// The targets of the six partials (2A, 2B, A, B, A/2, B/2) for the band.
struct parziali {
  double z1 = 0, z2 = 0, z3 = 0, z4 = 0, z5 = 0, z6 = 0;
};

// One voice's octave and fundamental in band k: weights o and f, ends pulled in by do_ and df.
struct taglio {
  double o, do_, f, df;
};
constexpr taglio tagli[13] = {{0.03, -10, 0.4, 90},   {0.03, -10, 0.4, 90},   {0.03, -10, 0.4, 90},
                              {0.03, -10, 0.4, 90},   {0.03, -10, 0.4, 90},   {0.03, -10, 0.4, 90},
                              {0.03, -10, 0.4, 90},   {0.032, -20, 0.5, 80},  {0.034, -30, 0.7, 70},
                              {0.036, -40, 0.9, 50},  {0.038, -50, 1.1, 40},  {0.04, -60, 1.2, 20},
                              {0.04, -70, 1.3, 10}};

parziali bersagli(int32_t fascia, double wa, double qa, double wb, double qb) {
  const StatoTaf& t = stato_taf;
  const auto E = [&](int32_t k) { return t.frequenze_inizio_bande[size_t(k)]; };
  const auto D = [&](int32_t k) { return t.frequenze_fine_bande[size_t(k)]; };
  // The band whose cut each voice takes: in bands 0 to 6 its own (all alike); above, the pair of
  // bands the two voices share.
  const int32_t a = fascia <= 6 ? 0 : (fascia % 2 == 0 ? fascia : fascia - 1);
  const int32_t b = fascia <= 6 ? 0 : (fascia % 2 == 1 ? fascia : fascia - 1);
  const int32_t ka = fascia <= 6 ? 0 : std::max(a, 6);
  const int32_t kb = fascia <= 6 ? 0 : b;
  const taglio& ta = tagli[size_t(ka)];
  const taglio& tb = tagli[size_t(kb)];
  parziali z;
  z.z1 = ta.o * wa * rampa_inversa(E(ka), D(ka) + ta.do_, qa);
  z.z3 = ta.f * wa * rampa_inversa(E(ka), D(ka) + ta.df, qa);
  z.z2 = tb.o * wb * rampa_inversa(E(kb), D(kb) + tb.do_, qb);
  z.z4 = tb.f * wb * rampa_inversa(E(kb), D(kb) + tb.df, qb);
  if (fascia == 10) z.z5 = 0.5 * wa * rampa(E(10), D(10), qa);
  if (fascia == 11) z.z5 = 0.3 * wa * rampa(E(10), D(10), qa);
  if (fascia == 12) z.z5 = 0.5 * wa * rampa_inversa(1500, 3100, qb);
  if (fascia >= 11) z.z6 = 0.5 * wb;
  return z;
}

// The targets lifted by the resonances of four speed ranges, more with more effort.
void risonanze(parziali& z, double kmh) {
  const double G = std::fabs(stato_taf.sforzo_carrello_1) / 134000 + 0.2;
  if (kmh > 30 && kmh < 35) z.z4 *= 1 + G * altopiano(30, 31, 33, 35, kmh);
  if (kmh > 29 && kmh < 36) z.z6 *= 1 + 1.3 * G * altopiano(29, 30, 34, 36, kmh);
  if (kmh > 45 && kmh < 53) {
    z.z3 *= 1 + 1.2 * G * altopiano(45, 46, 51, 53, kmh);
    z.z5 *= 1 + 0.9 * G * altopiano(45, 46, 51, 53, kmh);
  }
  if (kmh > 90 && kmh < 97) z.z5 *= 1 + 2 * G * altopiano(90, 91, 95, 97, kmh);
}

// Whether the converter's note sounds: traction possible in the direction of travel, 0.5 s after
// the reverser last moved.
bool voce_c_accesa() {
  StatoTaf& t = stato_taf;
  const StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (m.invertitore != t.invertitore_suono_motori) t.ora_cambio_invertitore = platform::seconds_since_midnight();
  t.invertitore_suono_motori = m.invertitore;
  const double v = c.velocita_treno;
  if (m.invertitore == 0 || (v > 1 && m.invertitore != 1) || (v < -1 && m.invertitore != -1)) return false;
  if (c.stadio_servizi_ausiliari < 2 || t.carrello_1_abilitato == 0) return false;
  return std::fabs(platform::seconds_since_midnight() - t.ora_cambio_invertitore) >= 0.5;
}

int16_t campione_16(double x) {
  const double r = std::nearbyint(x);
  return int16_t(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

void prepara_bande_suono_motori() {
  StatoTaf& t = stato_taf;
  static constexpr double soglie_kmh[14] = {0.5,  1.3,   2.1,   2.9,   3.8,   4.772, 5.816,
                                            7.008, 8.38, 10.38, 15.64, 23.62, 39.38, 65.7};
  for (size_t k = 0; k < 14; ++k) {
    t.soglie_bande_suono_motori[k] = soglie_kmh[k] / 3.6;
    t.frequenze_inizio_bande[k] = 454;
    t.frequenze_fine_bande[k] = 521;
  }
  static constexpr double alte[4][2] = {{450, 598}, {420, 633}, {475, 885}, {590, 1080}};
  for (size_t k = 9; k <= 12; ++k) {
    t.frequenze_inizio_bande[k] = alte[k - 9][0];
    t.frequenze_fine_bande[k] = alte[k - 9][1];
  }
}

void suoni_fascia_velocita(double& peso_a, double& frequenza_a, double& peso_b, double& frequenza_b,
                           int32_t& fascia) {
  const StatoTaf& t = stato_taf;
  const double v = std::fabs(stato_corsa.velocita_treno);
  int32_t n = 0;
  while (n <= 13 && v >= t.soglie_bande_suono_motori[size_t(n)]) ++n;
  peso_a = frequenza_a = peso_b = frequenza_b = 0;
  fascia = 0;
  if (n == 0) return;
  fascia = std::min(n - 1, 12);
  voce_banda(fascia % 2 == 0 ? fascia : fascia - 1, v, peso_a, frequenza_a);
  const int32_t b = fascia % 2 == 1 ? fascia : fascia - 1;
  if (b >= 0) voce_banda(b, v, peso_b, frequenza_b);
}

void suoni_motori() {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;
  if (!s.buffer_motori || s.motori_frequenza <= 0) return;
  const double kmh = std::fabs(c.velocita_treno) * 3.6;
  const int32_t ms = s.intervallo_tick_ms;

  // 1: the block that reaches the lead beyond the play cursor.
  const int64_t n = comune::byte_motori_da_scrivere(s.motori_posizione_scrittura);

  // 2: the band voices' loudness follows motor bogie 1's effort, lowered by a slip.
  double& obiettivo = t.suono_motori_taf[0];
  obiettivo = std::fabs(c.forza_trazione) > 10 && t.carrello_1_abilitato == 1 ? 0.13 : 0;
  const double e = t.sforzo_carrello_1 < 0 ? -1.5 * t.sforzo_carrello_1 : t.sforzo_carrello_1;
  obiettivo *= rampa(-20, 5, kmh) * std::min(1.0, e / 200000 + 0.3);
  if (stato_mezzo.tempi_assi[1] > 0.01)
    t.fattore_slittamento_suono = std::max(0.1, t.fattore_slittamento_suono - 0.002 * ms);
  else
    t.fattore_slittamento_suono = std::min(1.0, t.fattore_slittamento_suono + 0.002 * ms);
  obiettivo *= t.fattore_slittamento_suono;

  // 3-5: the two band voices and their partials.
  double wa = 0, qa = 0, wb = 0, qb = 0;
  int32_t fascia = 0;
  suoni_fascia_velocita(wa, qa, wb, qb, fascia);
  parziali z = bersagli(fascia, wa, qa, wb, qb);
  risonanze(z, kmh);

  // 6-8: the converter's note, fading out from 75 to 100 km/h; 605 Hz, 474 Hz above 60 km/h.
  double& obiettivo_c = t.suono_motori_taf[1];
  if (voce_c_accesa())
    obiettivo_c = std::min(0.025, obiettivo_c + 0.003 * ms);
  else
    obiettivo_c = std::max(0.0, obiettivo_c - 0.003 * ms);
  obiettivo_c *= rampa_inversa(75, 100, kmh);
  if (kmh <= 60 - t.voce_c_velocita_alta) {
    t.voce_c_velocita_alta = 0;
    t.frequenza_voce_c = std::min(605.0, t.frequenza_voce_c + 0.12 * ms);
  } else {
    t.voce_c_velocita_alta = 1;
    t.frequenza_voce_c = std::max(474.0, t.frequenza_voce_c - 0.12 * ms);
  }

  // 9: an open main breaker silences it.
  if (c.ir_chiuso == 0) obiettivo = obiettivo_c = 0;

  // 10-11: sample by sample, the amplitudes slewing towards their targets. sin A, sin 2A and
  // sin 2C, sin 3C come from sin and cos of A/2 and C.
  const double f = s.motori_frequenza;
  const double pa = qa * 6.283 / f, pb = qb * 6.283 / f, pc = t.frequenza_voce_c * 6.283 / f;
  for (int64_t i = 0; i < n; i += 2) {
    t.fase_voce_a += pa;
    t.fase_voce_b += pb;
    t.fase_voce_c += pc;
    const double sa = std::sin(0.5 * t.fase_voce_a), ca = std::cos(0.5 * t.fase_voce_a);
    const double sb = std::sin(0.5 * t.fase_voce_b), cb = std::cos(0.5 * t.fase_voce_b);
    const double sc = std::sin(t.fase_voce_c), cc = std::cos(t.fase_voce_c);
    const double sa1 = 2 * sa * ca, ca1 = 1 - 2 * sa * sa;
    const double sb1 = 2 * sb * cb, cb1 = 1 - 2 * sb * sb;
    const double s1 = std::nearbyint(
        32700 * t.ampiezza_motori *
        (t.ampiezza_a2 * 2 * sa1 * ca1 + t.ampiezza_a1 * sa1 + t.ampiezza_a05 * sa + t.ampiezza_b2 * 2 * sb1 * cb1 +
         t.ampiezza_b1 * sb1 + t.ampiezza_b05 * sb));
    const double c2 = 2 * sc * cc, c3 = sc * (3 - 4 * sc * sc);
    const int16_t campione = campione_16(s1 + 32700 * t.ampiezza_voce_c * (0.35 * sc + 0.72 * c2 + 0.19 * c3));
    const auto u = uint16_t(campione);
    s.dati_motori[size_t(i)] = uint8_t(u & 0xFF);
    s.dati_motori[size_t(i) + 1] = uint8_t(u >> 8);
    avvicina_valore(t.ampiezza_motori, obiettivo, 0.03);
    avvicina_valore(t.ampiezza_a2, z.z1, 0.03);
    avvicina_valore(t.ampiezza_a05, z.z5, 0.03);
    avvicina_valore(t.ampiezza_a1, z.z3, 0.03);
    avvicina_valore(t.ampiezza_b2, z.z2, 0.03);
    avvicina_valore(t.ampiezza_b05, z.z6, 0.03);
    avvicina_valore(t.ampiezza_b1, z.z4, 0.03);
    avvicina_valore(t.ampiezza_voce_c, obiettivo_c, 0.03);
  }

  // 12: one write, going on at the buffer's start past its end.
  comune::scrivi_motori(s.motori_posizione_scrittura, n);
}

}  // namespace taf
