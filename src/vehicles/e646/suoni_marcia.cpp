// The E.646's running sounds: the points and the rail joints of the sections the train reaches (the
// first joint source follows the six axles of the three bogies, the second the first four), and the
// traction motors' tone synthesised into the looping motor buffer just ahead of its play cursor.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The joint sources: the axles after the first over a joint (offsets from it, m), their
// attenuation, and the distance after which a click is cut off.
void sorgente_giunzioni(int c) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  static constexpr double distanze_1[5] = {2.85, 5.2, 8.05, 10.4, 13.25};
  static constexpr int32_t attenuazioni_1[5] = {300, 700, 1100, 1500, 2000};
  static constexpr double distanze_2[3] = {2.6, 8.5, 11.1};
  static constexpr int32_t attenuazioni_2[3] = {400, 1000, 1400};
  // The axle arrays hold axles 2 to 6 (2 to 4 for the second source) at their own indexes.
  if (c == 0)
    comune::suono_giunzioni({m.tipo_rotaie, m.tipo_rotaie_zona_inizio, m.tipo_rotaie_zona_velocita,
                             e.giunzioni_attive_1, e.giunzioni_banda_1, &e.posizioni_assi_1[2],
                             distanze_1, attenuazioni_1, 5, 22, e.fine_giunzione_1,
                             e.frequenza_giunzioni_1, s.buffer_giunzioni1},
                            voci().prefisso_suoni);
  else
    comune::suono_giunzioni({m.tipo_rotaie_successivo_tipo, m.tipo_rotaie_successivo_inizio,
                             m.tipo_rotaie_successivo_velocita, e.giunzioni_attive_2,
                             e.giunzioni_banda_2, &e.posizioni_assi_2[2], distanze_2,
                             attenuazioni_2, 3, 20, e.fine_giunzione_2, e.frequenza_giunzioni_2,
                             s.buffer_giunzioni2},
                            voci().prefisso_suoni);
}

// The weights and the amplitude of the motor tone at the speed of the moment (with the slip).
void pesi_motori() {
  StatoE646& e = stato_e646;
  const double s = std::fabs(stato_corsa.velocita_treno) + e.velocita_slittamento_suono;
  e.velocita_suono_motori = s;
  // The odd harmonics fade out one after another as the speed rises: the tone turns sinusoidal.
  // Weights of the fundamental, the third, the fifth and the seventh; no higher harmonic.
  e.pesi_armoniche = {std::max(0.0, 1 - s / 60), std::max(0.0, 1 - s / 30),
                      std::max(0.0, 1 - s / 20), std::max(0.0, 1 - s / 15), 0, 0};
  e.ampiezza_motori = 0.8 * rampa(0, 5, s * 3.6);
  // Two even harmonics ring in narrow speed windows (the gears' resonances).
  const double k = std::fabs(stato_corsa.velocita_treno) * 3.6;
  e.peso_quarta_armonica =
      k > 13 && k < 20 ? 0.4 * std::min(rampa(13, 14, k), rampa_inversa(18, 20, k)) : 0;
  if (k > 35 && k < 45)
    e.peso_seconda_armonica = 0.25 * std::min(rampa(35, 36, k), rampa_inversa(41, 45, k));
  else if (k > 55 && k < 65)
    e.peso_seconda_armonica = 0.25 * std::min(rampa(55, 57, k), rampa_inversa(61, 65, k));
  else
    e.peso_seconda_armonica = 0;
}

}  // namespace

void suoni_rotaie_giunzioni() {
  for (int sorgente : {0, 1}) sorgente_giunzioni(sorgente);
  suoni_stridio_rotaie();
}

void suoni_scambi() { comune::suoni_scambi(voci().prefisso_suoni); }

void suoni_motori() {
  StatoSuoni& s = stato_suoni;
  StatoE646& e = stato_e646;
  const int64_t n = comune::byte_motori_da_scrivere(e.posizione_scrittura_motori);
  e.byte_da_scrivere_motori = int32_t(n);
  pesi_motori();
  if (n <= 0) return;

  // The phase step gives a fundamental of s x 11025 / (96 x 2 pi) Hz whatever the buffer's rate.
  const double d = s.motori_frequenza * 96.0 / 11025.0;
  const double passo = d > 0 ? e.velocita_suono_motori / d : 0;
  const auto& w = e.pesi_armoniche;
  const double a = e.ampiezza_motori * 32700;
  for (int64_t i = 0; i < n; i += 2) {
    e.fase_motori += passo;
    const double x = e.fase_motori;
    const double y = w[0] * std::sin(x) + w[1] * std::sin(3 * x) / 3 + w[2] * std::sin(5 * x) / 5 +
                     w[3] * std::sin(7 * x) / 7 + e.peso_seconda_armonica * std::sin(2 * x) +
                     e.peso_quarta_armonica * std::sin(4 * x);
    // Held to the 16-bit range: a peak beyond it would wrap round into a crack.
    const int32_t campione = std::clamp(platform::round_i32(y * a), -32768, 32767);
    const uint16_t u = uint16_t(int16_t(campione));
    s.dati_motori[size_t(i)] = uint8_t(u & 0xff);
    s.dati_motori[size_t(i) + 1] = uint8_t(u >> 8);
  }
  comune::scrivi_motori(e.posizione_scrittura_motori, n);
}

}  // namespace e646
