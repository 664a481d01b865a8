// The E.444R's adhesion and wheel slip: the adhesion limit from the line and the sanders, the
// tractive effort held to it, the axles that start slipping near the limit and the anti-slip device
// that brings them back; and the slip, intervention and wheel-lock lamps of the cab with their
// test button.
#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "line/caricamento.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace e444r {

namespace {

constexpr int numero_assi = 4;
// The delay of the anti-slip device after its axle's slip lamp (s), and its idle value.
constexpr double ritardo_intervento = 0.7;
constexpr double intervento_inattivo = 1000000;

double r() { return platform::random_uniform(); }
int32_t asse_casuale() { return static_cast<int32_t>(std::floor(r() * numero_assi)) + 1; }

// The adhesion level of the section under the train (per cent).
double livello_aderenza() {
  const auto& t = stato_linea.tratte;
  if (t.empty()) return 0;
  const int64_t k = std::clamp<int64_t>(
      platform::round_half_even(stato_corsa.posizione_treno_intera / 50.0), 0,
      static_cast<int64_t>(t.size()) - 1);
  return t[static_cast<size_t>(k)].aderenza;
}

int32_t assi_che_slittano() {
  const auto& s = stato_mezzo.stato_assi;
  return s[1] + s[2] + s[3] + s[4];
}

bool asse_escluso(int32_t i) { return i == 2 && stato_e444r.esclusione_motori == 1; }

void copia_sprite(int elemento, int32_t x, int32_t y) {
  auto& elementi = controlli_form1().Picture13;
  if (elemento < 0 || static_cast<size_t>(elemento) >= elementi.size() || !elementi[elemento]) return;
  const platform::Surface& s = elementi[static_cast<size_t>(elemento)]->surface();
  platform::form1().surface().bitblt(x, y, s.width(), s.height(), s, 0, 0);
}

}  // namespace

void calcola_aderenza_slittamento() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const double dt = c.passo_tempo;
  double& forza = c.forza_trazione;

  // 1. A strong brake on the driven axles raises the limit for 10 s.
  if (m.forza_frenante_motrice > 25000) m.tempo_aderenza_aumentata = 10;
  if (m.tempo_aderenza_aumentata > 0) {
    m.aderenza_aggiunta = 45000;
    m.tempo_aderenza_aumentata -= dt;
  } else {
    m.aderenza_aggiunta = 0;
  }

  // 2.-3. The limit, with the sanders.
  bool intervento_iniziale = false;
  for (int i = 1; i <= numero_assi; ++i) intervento_iniziale = intervento_iniziale || m.intervento_assi[i] == 1;
  double& L = m.limite_aderenza;
  if ((intervento_iniziale || m.comando_sabbiere > 0) && m.sabbia_residua > 0) {
    L = livello_aderenza() * 2400 * 1.25 + m.aderenza_aggiunta;
    m.sabbia_residua -= dt;
    if (in_zona_scambi(stato_corsa.posizione_treno)) c.penalita_linea += 5 * dt;
  } else {
    L = livello_aderenza() * 2400 + m.aderenza_aggiunta;
  }
  if (stato_e444r.esclusione_motori == 1) L = L * 3 / 4;

  // 4. The effort held to the limit.
  double F = std::fabs(forza) - m.forza_frenante_motrice;
  if (F > 1.3 * L) {
    forza = (forza < 0 ? -1 : forza > 0 ? 1 : 0) * std::fabs(1.3 * L + m.forza_frenante_motrice);
    F = std::fabs(forza) - m.forza_frenante_motrice;
  }

  // 5. Each axle: slipping, recovering, or starting to slip.
  for (int32_t i = 1; i <= numero_assi; ++i) {
    if (asse_escluso(i)) {
      m.stato_assi[2] = 0;
      m.intervento_assi[2] = 0;
      m.grandezze_assi[2] = 0;
      m.riserva_assi[2] = 0;
      m.durate_slittamento_assi[2] = 0;
      m.intervento_assi_disegnato[2] = 1;
      continue;
    }
    if (m.grandezze_assi[i] > 0) {
      m.tempo_totale_slittamento_assi[i] += dt;
      m.stato_assi[i] = 1;
      if (m.intervento_assi[i] > 0) {
        if (F < 0.7 * L) m.grandezze_assi[i] -= 2 * dt;
        else if (F < L) m.grandezze_assi[i] -= dt;
        else if (m.pattinamento == 1) m.grandezze_assi[i] -= 1.5 * dt;
      }
      m.durate_slittamento_assi[i] += dt;
    } else {
      m.stato_assi[i] = 0;
      m.durate_slittamento_assi[i] = 0;
      if ((assi_che_slittano() < 3 || m.pattinamento == 0) && m.tempo_slittamento_1 > 1 &&
          m.intervento_assi[i] == 0) {
        const bool anteriore = i <= 2;
        if (m.tempo_slittamento_2 > 20 && F > L - 40000 && r() < (anteriore ? 0.16 : 0.045))
          m.grandezze_assi[i] = 2 + 5 * r();
        if (F > L && r() < (anteriore ? 0.4 : 0.2)) m.grandezze_assi[i] = 5 + 4 * r();
      }
    }
    if (m.durate_slittamento_assi[i] > 15) {
      messaggio_fine_corsa(testo(60));
      return;
    }
  }

  // 6. Far above the limit an axle may start slipping in any frame.
  const int32_t k = asse_casuale();
  if (!asse_escluso(k) && F > 1.2 * L && r() < 0.1 && m.grandezze_assi[k] <= 0 &&
      m.intervento_assi[k] == 0 && assi_che_slittano() < 3)
    m.grandezze_assi[k] = 5 + 4 * r();

  // 7. The onset cycle and the time near the limit.
  if (m.tempo_slittamento_1 > 1) m.tempo_slittamento_1 -= 1;
  if (m.tempo_slittamento_2 > 25) m.tempo_slittamento_2 -= 25;
  m.tempo_slittamento_1 += dt;
  if (F > L - 40000 || intervento_iniziale) m.tempo_slittamento_2 += dt;

  // 8. Each slipping axle takes 15 % of the effort and costs a point a second.
  const int32_t n = assi_che_slittano();
  forza -= forza * 0.15 * n;
  c.penalita_conduzione += n * dt;
}

void disegna_spie_antislittante() {
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  const double dt = stato_corsa.passo_tempo;
  const bool batterie = m.interruttore_batterie == 1;
  const bool disegna =
      m.posizioni_antislittante_intervento_x[0] != 0 || m.posizioni_antislittante_intervento_y[0] != 0;
  const auto lampada = [&](int sprite, int32_t x, int32_t y) {
    if (disegna) copia_sprite(sprite, x, y);
  };

  // The wheel-lock lamps flicker every half second while the wheels are locked.
  const double ora = platform::seconds_since_midnight();
  if (std::fabs(ora - e.ultimo_lampeggio_pattinamento) > 0.5) {
    e.ultimo_lampeggio_pattinamento = ora;
    if (m.pattinamento == 1) {
      m.pattinamento_assi[asse_casuale()] = 1;
    } else {
      const int32_t k = asse_casuale();
      if (m.pattinamento_assi[k] == 0) m.pattinamento_assi[asse_casuale()] = 0;
      else m.pattinamento_assi[k] = 0;
    }
  }
  if (stato_corsa.velocita_treno == 0)
    for (int i = 1; i <= numero_assi; ++i) m.pattinamento_assi[i] = 0;

  for (int i = 1; i <= numero_assi; ++i) {
    if (m.pulsante_prova_antislittante == 1 && batterie) m.stato_assi[i] = 1;
    int32_t v = m.stato_assi[i];
    if (m.pattinamento_assi[i] == 1) v = 1;
    if (!batterie) v = 0;
    const int32_t x = m.posizioni_antislittante_x[i], y = m.posizioni_antislittante_y[i];
    if (v != m.stato_assi_disegnato[i]) {
      m.stato_assi_disegnato[i] = v;
      m.tempi_assi[i] = ritardo_intervento;
      lampada(v != 0 ? 60 + i : 70 + i, x, y);
    }
    const int32_t xi = m.posizioni_antislittante_intervento_x[i], yi = m.posizioni_antislittante_intervento_y[i];
    if (m.intervento_assi[i] == 1 && m.intervento_assi_disegnato[i] == 0) {
      m.intervento_assi_disegnato[i] = 1;
      lampada(64 + i, xi, yi);
    } else if (m.intervento_assi[i] == 0 && m.intervento_assi_disegnato[i] == 1) {
      m.intervento_assi_disegnato[i] = 0;
      m.tempi_assi[i] = intervento_inattivo;
      lampada(74 + i, xi, yi);
    }
    if (m.tempi_assi[i] > 0) {
      m.tempi_assi[i] -= dt;
      if (m.tempi_assi[i] <= 0) m.intervento_assi[i] = m.stato_assi[i];
    }
  }

  m.stato_assi[0] = m.interruttore_batterie;
  if (m.stato_assi[0] != m.stato_assi_disegnato[0]) {
    lampada(m.stato_assi[0] != 0 ? 60 : 70, m.posizioni_antislittante_intervento_x[0],
            m.posizioni_antislittante_intervento_y[0]);
    m.stato_assi_disegnato[0] = m.stato_assi[0];
  }
}

}  // namespace e444r
