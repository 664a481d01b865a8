// The traction step of the E.444R, once a frame after the controls and the batteries: the
// circuit's enabling from the line voltage, the line contactors, the motor current from the
// resistance still in circuit, the speed and the field, the master controller's notching (automatic
// against the regulation set-point, by hand in combination M, running down, series-parallel
// transition and return), the slip and over-current relays, the field weakening's steps down, the
// scoring of bad driving, and the line ammeter.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "consist/stato_convoglio.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The motor current (A) at notch n for the reduced speed x (m/s at 3600 V) and line voltage V.
double corrente_a_tacca(int32_t n, double x, double V) {
  const StatoE444r& e = stato_e444r;
  const auto& R = e.resistenze_avviamento;
  const int32_t k = std::clamp(e.passo_indebolimento, 0, 5);
  double I;
  if (n >= 50) {
    const double F = e.fattori_campo[2][k];
    I = V / (R[n] + (R[n] - R[70]) * 0.11 * x + 0.00012 * x * x * x * F + 0.03 * x * (1 - F));
    if (I > e.taratura_rele_massima) stato_corsa.ir_chiuso = 0;
  } else {
    if (e.esclusione_motori == 1) x *= 3.0 / 4.0;
    const double F = e.fattori_campo[0][k];
    I = V / (R[n] + (R[n] - R[45]) * 0.15 * x + 0.0013 * x * x * x * F + 0.11 * x * (1 - F));
  }
  // A wrong-way or runaway current (or none the formula can give) trips the relays.
  if (!(I >= -10 && I <= 2200)) I = 2200;
  return I;
}

// The landing notch of a run-down step from n and the wait it sets; s the working combination.
void tacca_di_arrivo(int32_t n, int32_t s, double v, int32_t& H, double& t) {
  if (n >= 31 && n <= 45) { H = 30; t = -0.1; }
  else if (n >= 26 && n <= 30) { H = 25; t = -0.1; }
  else if (n >= 21 && n <= 25) { H = 20; t = -0.1; }
  else if (n >= 16 && n <= 20) { H = 15; t = -0.1; }
  else if (n >= 5 && n <= 15) { H = 4; t = -0.1; }
  else if (n >= 3 && n <= 4) { H = 2; t = std::abs(v) > 7 ? 0.1 : -0.4; }
  else if (n == 50) { H = s == 2 ? 50 : 2; t = s == 2 ? 0 : 0.2; }
  else if (n >= 51 && n <= 59) { H = 51; t = -0.2; }
  else if (n >= 60 && n <= 64) { H = 59; t = -0.2; }
  else if (n >= 65 && n <= 70) {
    H = 64;
    t = -0.15;
    if (s == 2) controlli_form2().Timer_444r_attesa_transizione.set_enabled(true);
  } else { H = n; t = 0; }  // 1 and 2, 46 to 49
}

// A step up above 80 km/h (series) or 120 km/h (parallel) jumps to the top of its band first.
int32_t salta_banda(int32_t n, const int32_t (*bande)[2], int numero) {
  for (int i = 0; i < numero; ++i)
    if (n >= bande[i][0] && n <= bande[i][1]) return bande[i][1];
  return n;
}

}  // namespace

void penalita_sovracorrente() {
  if (stato_mezzo.posizione_combinatore == 50) {
    messaggio_fine_corsa(testo(62));
    return;
  }
  stato_corsa.penalita_conduzione += 50;
  stato_e444r.rele_massima_intervenuto = 1;
}

void valuta_tempi_avviamento() {
  StatoE444r& e = stato_e444r;
  StatoCorsa& c = stato_corsa;
  const int32_t m = stato_mezzo.posizione_combinatore_precedente;
  const int32_t n = stato_mezzo.posizione_combinatore;
  auto& tempi = e.tempi_tacche_avviamento;
  auto& rapide = e.tacche_rapide;
  const double ora = c.orologio;
  auto rapido = [&](int j) { return ora - tempi[j] < 2 * e.intervallo_tacche; };
  auto penalita = [&] {
    if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += 25;
    c.penalita_conduzione += 5;
  };
  if (m == 1 && n == 2) {
    tempi[2] = ora;
    tempi[4] = tempi[5] = tempi[6] = 0;
    rapide[2] = rapide[3] = rapide[4] = 0;
  } else if (m == 2 && n == 3) {
    if (rapido(2)) rapide[1] = 1;
    tempi[3] = ora;
  } else if (m >= 3 && m <= 5 && n == m + 1) {
    // Steps 3->4, 4->5, 5->6: flags 2, 3, 4, each costing when the step before was fast too.
    const bool veloce = rapido(m);
    tempi[n] = ora;
    if (veloce) {
      rapide[m - 1] = 1;
      if (rapide[m - 2] == 1) penalita();
    }
  } else if (m == 6 && n == 7) {
    if (rapido(6) && rapide[4] == 1) penalita();
  }
  if (m == n + 1) {
    tempi[3] = tempi[4] = tempi[5] = tempi[6] = 0;
    rapide[2] = rapide[3] = rapide[4] = 0;
  }
}

void aggiorna_trazione() {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  ControlliForm2& f2 = controlli_form2();
  const double dt = c.passo_tempo;
  int32_t& n = m.posizione_combinatore;
  const double v = c.velocita_treno;
  const double V = stato_linea.tensione_pantografo;
  int32_t& k = e.passo_indebolimento;
  const bool batterie = m.interruttore_batterie != 0;

  // 1-3: a motor group cut out, the breaker, the batteries, a coupling and the main reservoirs.
  if (e.esclusione_motori == 1) e.e444r_combinazione = std::min(e.e444r_combinazione, 2);
  if (n == 1 && c.ir_chiuso == 0) n = 0;
  if (c.ir_chiuso == 0 || !batterie || stato_paesaggio.stato_aggancio == 4) {
    e.trazione_interrotta = 1;
    if (c.ir_chiuso == 0) {
      stato_mezzo.trazione_inserita = 0;
      m.corrente_motori = 0;
    }
  }
  if (c.pressione_serbatoi_principali < 5.5) stato_mezzo.trazione_inserita = 0;

  // 4: the circuit is enabled again 1.2 s after it was last disabled (a monotonic wait).
  const double ora = platform::monotonic_seconds();
  if (ora - e.ora_apertura_circuito > 1.2) e.circuito_trazione_abilitato = 1;
  auto disabilita = [&] {
    e.trazione_interrotta = 1;
    e.circuito_trazione_abilitato = 0;
    e.ora_apertura_circuito = ora;
  };
  const bool pantografi = m.interruttore_t1 != 0 || m.interruttore_t2 != 0;
  if (V < 1600 && pantografi) {
    if (V < 100 || e.tempo_tensione_bassa > 0.2)
      disabilita();
    else
      e.tempo_tensione_bassa += dt;
  } else {
    e.tempo_tensione_bassa = 0;
  }
  if (V > 1600 && !pantografi) disabilita();

  // 5-7: the interruption, cleared only with the lever at 0 and the contactors open.
  if (e.trazione_interrotta == 1) e.e444r_combinazione = 0;
  if (e.e444r_combinazione_richiesta == 0 && stato_mezzo.trazione_inserita == 0) e.trazione_interrotta = 0;
  m.posizione_combinatore_precedente = n;
  const int32_t verso = segno(m.invertitore);
  double x = verso * v;
  if (verso != segno(v) && std::abs(v) > 6) e.trazione_interrotta = 1;
  if (V > 100) x *= std::sqrt(3600 / V);

  // 8: the motor current.
  m.corrente_motori = stato_mezzo.trazione_inserita == 1 ? corrente_a_tacca(n, x, V) : 0;

  // 9: the combination worked with this frame.
  int32_t& p = e.richiesta_passo_combinatore;
  double& t = e.e444r_tempo_transizione;
  p = 0;
  if (f2.Timer_444r_attesa_transizione.enabled()) e.e444r_combinazione = 2;
  int32_t s = e.e444r_combinazione;
  if (stato_mezzo.trazione_inserita == 1 && n <= 45 && s == 3) s = 2;
  if (e.e444r_stato_transizione_precedente == 4 && s != 4) {
    e.e444r_stato_transizione_precedente = 3;
    f2.Timer_generale[1].set_enabled(true);
  }
  if (f2.Timer_generale[1].enabled())
    s = 4;
  else
    e.e444r_stato_transizione_precedente = s;
  if (s == 3 && n > 50) e.ritorno_da_parallelo = 1;
  if (e.ritorno_da_parallelo > 0) {
    if (s == 2) s = 3;
    if (e.ritorno_da_parallelo == 1 && stato_mezzo.trazione_inserita == 0) {
      e.ritorno_da_parallelo = 2;
      f2.Timer_generale[2].set_enabled(true);
    } else if (e.ritorno_da_parallelo == 2 && !f2.Timer_generale[2].enabled()) {
      e.ritorno_da_parallelo = 0;
    }
  }
  e.e444r_stato_transizione = s;

  // 10: the step each combination asks.
  auto trascorso = [&] { return t > e.intervallo_tacche; };
  auto apri_contattori = [&] {
    stato_mezzo.trazione_inserita = 0;
    n = 0;
    m.corrente_motori = 0;
  };
  auto chiudi_contattori = [&](int32_t tacca) {
    stato_mezzo.trazione_inserita = 1;
    n = tacca;
    t = 0;
    e.tempo_passo_indebolimento = 0;
  };
  if (s == 0 || s == 3) {
    if (n > 1) {
      p = -1;
    } else if (trascorso() && stato_mezzo.trazione_inserita == 1) {
      apri_contattori();
      e.tempo_passo_indebolimento = 0;
    }
    if (s == 3 && n == 50 && trascorso()) {
      apri_contattori();
      p = 0;
      e.e444r_limite_velocita_superato = 1;
    } else if (s == 0) {
      e.e444r_limite_velocita_superato = 0;
    }
    e.stato_disinserzione = 0;
    e.blocco_indebolimento_manuale = 0;
  } else if (s == 1) {
    e.stato_disinserzione = 1;
    if (e.comando_manuale_piu == 1 && n < 45) {
      if (stato_mezzo.trazione_inserita == 0) {
        chiudi_contattori(1);
        e.blocco_indebolimento_manuale = 1;
      } else {
        p = 1;
        e.blocco_indebolimento_manuale = 0;
      }
    }
    e.comando_manuale_piu = 0;
    if (e.comando_manuale_meno == 1) {
      if (n <= 1) {
        if (trascorso() && stato_mezzo.trazione_inserita == 1) {
          apri_contattori();
          e.tempo_passo_indebolimento = 0;
        }
      } else if (trascorso()) {
        p = -1;
      }
      e.comando_manuale_meno = 0;
    }
    if (n > 45) {
      s = 2;
      p = -1;
    }
  } else if (s == 2 || s == 4) {
    if (stato_mezzo.trazione_inserita == 0) {
      const bool parallelo_diretto =
          std::abs(v) * 3.6 > 100 && e.e444r_limite_velocita_superato == 1 && s == 4;
      chiudi_contattori(parallelo_diretto ? 50 : 1);
    }
    if (s == 2) {
      if (n < 45) p = 1;
      if (n > 45) p = -1;
    } else {
      if (n < 70) p = 1;
      if (n == 45 && k > 0) e.richiesta_indebolimento_meno = 1;
    }
    e.blocco_indebolimento_manuale = 0;
  }

  // 11: the automatic notching advances below the set-point, never at its lowest setting, and
  // not off notch 1 or 45 with the field weakened.
  if (p > 0) {
    if (m.corrente_motori > e.e444r_corrente_regolazione && s != 1) p = 0;
    if (k != 0 && (n == 1 || n == 45)) p = 0;
    if (e.e444r_corrente_regolazione < 320 && s != 1) p = 0;
  }

  // 12: the slip relays.
  bool da_rele = false;
  auto passo_rele = [&] {
    p = -1;
    da_rele = true;
  };
  auto asse = [&](int i) { return m.stato_assi[i] != 0 || m.intervento_assi[i] != 0 ? 1 : 0; };
  const int b = asse(1) + asse(2), cc = asse(3) + asse(4), D = b + cc;
  if (n > 1 && n <= 45 && ((n < 33 && D > 3) || (n >= 33 && D > 2))) passo_rele();
  if (n > 51 && n <= 70 && (b == 2 || cc == 2)) passo_rele();
  if (e.esclusione_motori == 1 && n > 1 && n <= 45 && D > 2) passo_rele();
  if (D > 0 && p > 0) {
    p = 0;
    t = -0.4;
  }

  // 13: the over-current relays.
  const double I = m.corrente_motori;
  if ((n <= 45 && I > e.taratura_rele_1) || (n > 45 && I > e.taratura_rele_2)) {
    if (e.rele_massima_intervenuto == 0) penalita_sovracorrente();
    if (k > 0)
      e.richiesta_indebolimento_meno = 1;
    else if ((n <= 45 && n > 2) || n > 50)
      passo_rele();
  } else {
    e.rele_massima_intervenuto = 0;
  }

  // 14: the notch step.
  if (trascorso()) {
    if (p > 0 && e.richiesta_passo_precedente < 0) {
      p = 0;
      t = -e.intervallo_tacche;
    }
    if (p < 0) {
      t = 0;
      if (da_rele) {
        if (stato_convoglio.servizio_viaggiatori == 2 && std::abs(v) > 0.1) c.penalita_servizio += 10;
        n -= 1;
      } else if (e.trazione_interrotta == 1) {
        t = 0.1;
        n = n > 25 ? 24 : n >= 16 ? 14 : n >= 8 ? 6 : 1;
      } else {
        int32_t H = n;
        tacca_di_arrivo(n, s, v, H, t);
        if (std::abs(v) > 11.1 && s != 1 && s != 2 && e.stato_suono_disinserzione == 0) {
          if (H <= 45)
            e.stato_suono_disinserzione = H >= 30 ? 3 : H >= 20 ? 2 : H >= 8 ? 1 : 0;
          else
            e.stato_suono_disinserzione = H >= 64 ? 3 : H >= 58 ? 2 : H >= 54 ? 1 : 0;
        }
        if (e.stato_suono_disinserzione > 0 && H <= 45) t += 2.1 * dt;
        n = H - 1;
      }
    } else if (p > 0) {
      t = 0;
      const double kmh = v * 3.6;
      if (n < 45 && kmh > 80) {
        static constexpr int32_t serie[][2] = {{1, 6},   {7, 11},  {12, 16}, {17, 21},
                                               {22, 26}, {27, 31}, {32, 36}};
        t = 0.15;
        n = salta_banda(n, serie, 7);
      }
      if (n > 50 && kmh > 120) {
        static constexpr int32_t parallelo[][2] = {{51, 55}, {56, 60}, {61, 65}};
        t = 0.15;
        n = salta_banda(n, parallelo, 3);
      }
      const double Vi = c.tensione_linea_indicata;
      if (n == 49 && Vi > 1000) {
        const int64_t L =
            std::clamp<int64_t>(platform::round_half_even((Vi - 2500) / 100 + 60), 60, 80);
        const int64_t S = platform::round_half_even(std::abs(v) * 3.6);
        if (S < L) c.penalita_conduzione += 3.0 * static_cast<double>(L - S);
      }
      n += 1;
    }
    e.richiesta_passo_precedente = p;
  }

  // 15: the field weakening: up to step 5 at a standstill with the circuit open, down otherwise.
  if (c.pressione_serbatoi_principali > 5.5) {
    const bool passo_libero = e.tempo_passo_indebolimento > e.tempo_minimo_passo_indebolimento;
    if (stato_mezzo.trazione_inserita == 0 && std::abs(v) < 5.555) {
      if (k < 5 && passo_libero && batterie) {
        k += 1;
        e.richiesta_indebolimento_piu = 0;
        e.tempo_passo_indebolimento = 0;
      }
    } else if (stato_mezzo.trazione_inserita == 1 || std::abs(v) > 6) {
      if ((e.richiesta_indebolimento_meno == 1 || (n != 45 && n != 70)) && k > 0 && passo_libero &&
          batterie && e.blocco_indebolimento_manuale == 0) {
        k -= 1;
        e.richiesta_indebolimento_meno = 0;
        e.tempo_passo_indebolimento = 0;
        if (k == 0) t = 0;
      }
    }
  }
  if (k == 0) e.richiesta_indebolimento_meno = 0;

  // 16-18: the scoring of a standing start, of a long weak-field run at high current, of the jerk
  // when the contactors open under the brake.
  if (std::abs(v) < 2.4 && n < 8 && std::abs(v) > 0.1) valuta_tempi_avviamento();
  if (k >= 4 && n == 70 && m.corrente_motori > 900) c.penalita_conduzione += dt / 2;
  const StatoConvoglio& cv = stato_convoglio;
  const double ft = std::abs(c.forza_trazione), fm = std::abs(m.forza_freno_moderabile);
  if (cv.servizio_viaggiatori == 2 && n == 0 && m.posizione_combinatore_precedente != 0 &&
      stato_mezzo.trazione_contro_moto == 0 && fm > 30000 && ft > 30000)
    c.penalita_servizio += (ft + fm - 60000) / 30000 * (cv.numero_rotabili / 5.0 + 1);

  // 19-20: the clocks, and the line ammeter following the motor current at 2000 A/s.
  t += dt;
  e.tempo_passo_indebolimento += dt;
  if (s == 2 || s == 4) e.stato_suono_disinserzione = 0;
  double& linea = m.corrente_linea;
  const double passo_amperometro = 2000 * dt;
  if (linea < m.corrente_motori)
    linea = std::min(linea + passo_amperometro, m.corrente_motori);
  else if (linea > m.corrente_motori)
    linea = std::max(linea - passo_amperometro, m.corrente_motori);
}

}  // namespace e444r
