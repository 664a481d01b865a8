// The sounds of the running locomotive: the points and rail-joint sounds of the line sections as
// the train reaches them, and the traction-motor whine synthesised into the looping motor buffer
// ahead of its play cursor.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

constexpr int32_t volume_muto = -9990;

int32_t arrotonda(double v) { return int32_t(std::nearbyint(v)); }

double velocita_assoluta() { return std::fabs(stato_corsa.velocita_treno); }

// The two rail-joint sources: the first axle and the three that follow it over the joint.
void sorgente_giunzioni(int c) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoSuoni::canale_giunzioni& k = s.canali_giunzioni[size_t(c)];
  static constexpr double distanze[2][3] = {{2.6, 9.0, 11.6}, {2.6, 8.5, 11.1}};
  static constexpr int32_t attenuazioni[3] = {400, 1000, 1400};
  const comune::sorgente_giunzioni g{
      c == 0 ? m.tipo_rotaie : m.tipo_rotaie_successivo_tipo,
      c == 0 ? m.tipo_rotaie_zona_inizio : m.tipo_rotaie_successivo_inizio,
      c == 0 ? m.tipo_rotaie_zona_velocita : m.tipo_rotaie_successivo_velocita,
      k.attivo, k.registrazione, k.assi.data(), distanze[c], attenuazioni, k.assi.size(), 20,
      k.fine, k.frequenza_base, c == 0 ? s.buffer_giunzioni1 : s.buffer_giunzioni2};
  comune::suono_giunzioni(g, voci().prefisso_suoni);
}

}  // namespace

int32_t volume_motori(double forza_trazione) {
  const double f = std::fabs(forza_trazione);
  if (f < 100) return volume_muto;
  return arrotonda(std::min(-300.0, f / 150 - 2200));
}

void suoni_scambi() { comune::suoni_scambi(voci().prefisso_suoni); }

void suoni_rotaie_giunzioni() {
  sorgente_giunzioni(0);
  sorgente_giunzioni(1);
  suoni_stridio_rotaie();
}

void suoni_motori() {
  StatoSuoni& s = stato_suoni;
  const int64_t n = comune::byte_motori_da_scrivere(s.motori_posizione_scrittura);
  if (n <= 0) return;

  const double v = velocita_assoluta();
  const double a = v < 2 ? 0.0 : std::min(0.5, (v - 2) / 2);
  const double k1 = std::max(1.0, v / 8);
  const double k2 = std::max(1.0, v / 3);
  const double d = 300.0 * s.motori_frequenza / 11025.0;
  if (a == 0) {
    // Below 2 m/s the hum is silent: the phase runs on as it would, the samples are all nought.
    for (int64_t i = 0; i < n; i += 2) s.motori_fase += v / d;
    if (n > 0) std::fill(s.dati_motori.begin(), s.dati_motori.begin() + n, uint8_t(0));
  } else {
    for (int64_t i = 0; i < n; i += 2) {
      s.motori_fase += v / d;
      const double f = s.motori_fase;
      const double x = (std::sin(f) + std::sin(3 * f) / 3 +
                        (std::sin(5 * f) / 5 + std::sin(7 * f) / 7 + std::sin(9 * f) / 9 +
                         std::sin(11 * f) / 11) /
                            k2) *
                       a * 32700 / k1;
      int32_t campione = arrotonda(x);
      if (campione < 0) campione += 65536;
      s.dati_motori[size_t(i)] = uint8_t(campione % 256);
      s.dati_motori[size_t(i) + 1] = uint8_t(campione / 256);
    }
  }
  comune::scrivi_motori(s.motori_posizione_scrittura, n);
}

}  // namespace e444r
