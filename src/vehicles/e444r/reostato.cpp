// The starting rheostat of the E.444R, once a frame late in the frame: four resistor groups heated
// by the current on the notches where they are in circuit and cooled towards 20 deg C (twice as
// fast with the fans running), the scoring of overheating, the end of the run above 800 deg C, and
// the rheostat fans' state (0 stopped, 1 running, 2 needed but not available or a group too hot).
#include <algorithm>
#include <cmath>

#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// Whether resistor group g (1 to 4) is in circuit at notch n, and the notch a whose step
// R[a] - R[a + 1] is the group's own resistance.
bool gruppo_in_circuito(int g, int32_t n, int32_t& a) {
  switch (g) {
    case 4: a = 44; return n < 45 || (n >= 46 && n <= 69);
    case 3: a = 21; return n < 22 || (n >= 46 && n <= 60);
    case 2: a = 11; return n < 12 || (n >= 46 && n <= 55);
    default: a = 2; return n < 3;
  }
}

}  // namespace

void calcola_temperatura_reostato() {
  StatoE444r& e = stato_e444r;
  const StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  auto& T = e.temperatura_reostato;

  // 1-2: cooling with last frame's fans, then heating, groups 4 to 1.
  const double f = e.ventilazione_reostato == 1 ? 1 : 0.5;
  for (int g = 1; g <= 4; ++g) T[g] -= dt * (T[g] - 20) * e.raffreddamento_reostato[g] * f;
  const int32_t n = m.posizione_combinatore;
  const double I = m.corrente_motori;
  const auto& R = e.resistenze_avviamento;
  for (int g = 4; g >= 1; --g) {
    int32_t a = 0;
    if (n < 1 || !gruppo_in_circuito(g, n, a)) continue;
    T[g] += I * I * (R[a] - R[a + 1]) * (1 + (T[g] - 20) * e.coefficiente_temperatura_reostato) *
            dt / 4186 / 0.12 / e.massa_reostato[g];
  }

  // 3-4: burnt resistors end the run; hot ones cost points.
  const double massima = std::max({T[1], T[2], T[3], T[4]});
  if (massima > 800) {
    messaggio_fine_corsa(testo(82));
    return;
  }
  for (int g = 1; g <= 4; ++g) {
    if (T[g] > 550)
      c.penalita_conduzione += dt;
    else if (T[g] > 450)
      c.penalita_conduzione += dt / 2;
  }

  // 5: the fans, on demand of temperature, of low speed under power and of the anti-slip device,
  // for 40 s after the last such reason (a monotonic wait), and on the VR switch; they need the
  // auxiliary converter complete and a line or a raised pantograph.
  int32_t stato = massima > 130 ? 1 : 0;
  if (massima > 650) {
    stato = 2;
  } else {
    const double ora = platform::monotonic_seconds();
    if (std::abs(c.velocita_treno) < 70 / 3.6 && n > 0) {
      stato = 1;
      e.e444r_ora_ventilatori = ora;
    }
    if (m.intervento_assi[1] || m.intervento_assi[2] || m.intervento_assi[3] ||
        m.intervento_assi[4]) {
      stato = 1;
      e.e444r_ora_ventilatori = ora;
    }
    const bool stadio_4 = c.stadio_servizi_ausiliari == 4;
    if (stadio_4 && (m.interruttore_vr == 1 || ora - e.e444r_ora_ventilatori < 40)) stato = 1;
    if (m.interruttore_vr == 1 && m.interruttore_vr != m.interruttore_vr_disegnato)
      e.e444r_ora_ventilatori = ora;
    if (!stadio_4 && stato == 1) stato = 2;
    if (stato_linea.tensione_pantografo < 1200 && m.interruttore_t1 == 0 && m.interruttore_t2 == 0)
      stato = 0;
  }
  e.ventilazione_reostato = stato;
}

}  // namespace e444r
