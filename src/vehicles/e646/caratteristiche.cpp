// The E.646's motor current with its over-current relay tests, and the wheel slip: the slip test,
// the slip procedure of each combination (one routine over a table of seven variants: the force
// term, its factor and the motor's, the ammeter's and the relay offset's conditions, the relay
// trips and the effort cut), the motor ammeter's lag and the reset of the relays.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

int32_t segno(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

bool scattato(int32_t g) { return stato_mezzo.stato_assi[static_cast<size_t>(g)] != 0; }

// A set of motor groups: bit g - 1 for group g.
using gruppi = uint32_t;
constexpr gruppi insieme(std::initializer_list<int32_t> g) {
  gruppi s = 0;
  for (int32_t x : g) s |= 1u << (x - 1);
  return s;
}
constexpr gruppi tutti = insieme({1, 2, 3, 4, 5, 6});

// How many relays of a set have tripped.
int32_t scattati(gruppi s) {
  int32_t n = 0;
  for (int32_t g = 1; g <= 6; ++g) n += (s >> (g - 1) & 1u) != 0 && scattato(g) ? 1 : 0;
  return n;
}

// Trips one relay among the set's groups.
void scatta_tra(gruppi s) {
  const auto f = [s](int g) { return static_cast<int32_t>(s >> (g - 1) & 1u); };
  scegli_rele_scattato(f(1), f(2), f(3), f(4), f(5), f(6));
}

// The groups that may trip with a motor exclusion in series (Sx) and in series-parallel (Sy).
gruppi gruppi_esclusione_serie(int32_t x) {
  static constexpr std::array<gruppi, 5> s{0, insieme({3, 4, 5, 6}), insieme({1, 4, 5, 6}),
                                           insieme({1, 2, 3, 6}), insieme({1, 2, 3, 4})};
  return s[static_cast<size_t>(std::clamp(x, 0, 4))];
}
gruppi gruppi_esclusione_serie_parallelo(int32_t x) {
  static constexpr std::array<gruppi, 5> s{0, insieme({4, 5, 6}), insieme({1, 6}), insieme({1, 6}),
                                           insieme({1, 4})};
  return s[static_cast<size_t>(std::clamp(x, 0, 4))];
}

// The relay trips of each combination (step 2 of the procedure). `t` is the procedure's last trip
// (monotonic s); N the relays tripped before the call.
void scatti_serie(int32_t lev, int32_t N, double& t, gruppi S) {
  const double ora = platform::monotonic_seconds();
  if ((N == 1 || N == 2) && std::fabs(ora - t) < 0.6) {
    if (lev >= 3 || (lev >= 2 && N == 1)) scatta_tra(S);
  }
  if (N == 0 && lev > 0) {
    scatta_tra(S);
    t = ora;
  }
}

void scatti_serie_parallelo_esclusione(int32_t lev, int32_t N, double& t) {
  const double ora = platform::monotonic_seconds();
  const auto S = gruppi_esclusione_serie_parallelo(stato_e646.esclusione_motori);
  if (N == 1 && std::fabs(ora - t) < 0.6 && lev >= 2) scatta_tra(S);
  if (N == 0 && lev > 0) {
    scatta_tra(S);
    t = ora;
  }
}

void scatti_serie_parallelo(int32_t lev, int32_t N, double& t) {
  const double ora = platform::monotonic_seconds();
  if (lev >= 3 && std::fabs(ora - t) < 0.6) {
    if (scattati(insieme({1, 2, 5, 6})) == 1) scatta_tra(insieme({1, 2, 3}));
    else if (scattati(insieme({2, 3, 4, 5})) == 1) scatta_tra(insieme({4, 5, 6}));
  }
  if (lev <= 0) return;
  if (N == 0) {
    scatta_tra(tutti);
    t = ora;
  } else if (std::fabs(ora - t) > 1 || lev > 2) {
    if (scattati(insieme({2, 3, 4, 5})) == 0) {
      scatta_tra(insieme({2, 3, 4, 5}));
      t = ora;
    } else if (scattati(insieme({1, 2, 5, 6})) == 0) {
      scatta_tra(insieme({1, 2, 5, 6}));
      t = ora;
    }
  }
}

void scatti_parallelo(int32_t lev, int32_t N, double& t) {
  const double ora = platform::monotonic_seconds();
  static constexpr gruppi insiemi[3] = {insieme({1, 2, 6}), insieme({4, 5, 6}), insieme({2, 3, 4})};
  if (lev >= 3 && std::fabs(ora - t) < 0.6) {
    for (gruppi s : insiemi)
      if (scattati(s) == 1) {
        scatta_tra(s);
        break;
      }
  }
  if (lev <= 0) return;
  if (N == 0) {
    scatta_tra(tutti);
    t = ora;
  } else if (std::fabs(ora - t) > 1 || lev > 2) {
    for (gruppi s : insiemi)
      if (scattati(s) == 0) {
        scatta_tra(s);
        t = ora;
        break;
      }
  }
}

// Super-parallel, and parallel with an exclusion: the first trip among `primi`, then the chooser.
void scatti_con_catene(int32_t lev, int32_t N, double& t, gruppi primi,
                       int32_t (*scegli)()) {
  if (lev <= 0) return;
  const double ora = platform::monotonic_seconds();
  if (N == 0) {
    scatta_tra(primi);
    t = ora;
  } else if ((std::fabs(ora - t) > 1 || lev > 2) && scegli() == 1) {
    t = ora;
  }
}

// The effort cut of each combination (step 14).
double taglio_forza(int32_t indice, double F, int32_t N, StatoE646::record_caratteristica& k) {
  switch (indice) {
    case 1: {
      k.forza_gruppo = F / 6;
      if (scattato(2) || scattato(5)) return F - 0.6 * 6 * k.forza_gruppo;
      if (scattato(3) || scattato(4)) F -= 0.6 * 3 * k.forza_gruppo;
      if (scattato(1) || scattato(6)) F -= 0.6 * 3 * k.forza_gruppo;
      return F;
    }
    case 2: {
      k.forza_gruppo = F / 6;
      if (scattati(insieme({2, 4, 6})) > 0) {
        F -= 0.6 * 4 * k.forza_gruppo;
        if (N > 1) F -= 0.6 * 2 * k.forza_gruppo;
        return F;
      }
      if (N > 2) return F - 0.6 * 6 * k.forza_gruppo;
      if (N == 2) return F - 0.6 * 4 * k.forza_gruppo;
      if (N == 1) return F - 0.6 * 2 * k.forza_gruppo;
      return F;
    }
    case 3:
    case 6: {
      k.forza_ingresso = F;
      k.forza_gruppo = F / (indice == 3 ? 6 : 4.5);
      const double Fg = k.forza_gruppo;
      for (int32_t g : {1, 3, 4, 6})
        if (scattato(g)) F -= 0.6 * Fg + 0.3 * Fg;
      for (int32_t g : {2, 5})
        if (scattato(g)) F -= 3 * 0.6 * Fg;
      const double minimo = k.forza_ingresso - 6 * 0.6 * Fg;
      return minimo > F ? minimo : F;
    }
    default:
      return F - F * 0.6;
  }
}

// When each procedure moves the ammeter, and when the relay tests keep no offset.
bool chiama_amperometro(int32_t indice) {
  switch (indice) {
    case 1: return scattati(insieme({2, 3, 4, 5})) > 0;
    case 2: return scattati(insieme({2, 3, 4})) > 0;
    case 3: return scattato(2) || scattato(3);
    case 6: return stato_e646.esclusione_motori == 2 ? scattato(1) || scattato(2) : scattato(2) || scattato(3);
    default: return true;
  }
}
bool scarto_nullo(int32_t indice) {
  switch (indice) {
    case 1: return scattati(insieme({2, 5})) == 0 && (scattati(insieme({3, 4})) == 0 || scattati(insieme({1, 6})) == 0);
    case 2: return scattati(insieme({4, 5, 6})) == 0 || scattati(insieme({1, 2, 6})) == 0 || scattati(insieme({2, 3, 4})) == 0;
    case 3: return scattati(insieme({4, 5, 6})) == 0 || scattati(insieme({1, 2, 3})) == 0;
    case 6:
      switch (stato_e646.esclusione_motori) {
        case 1: return scattati(insieme({4, 5, 6})) == 0 || !scattato(3);
        case 2: return scattati(insieme({4, 5, 6})) == 0 || !scattato(1);
        case 3: return scattati(insieme({1, 2, 3})) == 0 || !scattato(6);
        case 4: return scattati(insieme({1, 2, 3})) == 0 || !scattato(4);
        default: return true;
      }
    default: return false;
  }
}

// The variants: the force term's factor on |F| and whether the brake of reference (Fr) or the
// driven axles' brake (Fb) is subtracted, the factor f, the motor coefficient m, the rise above
// 108000 N.
struct variante {
  double fattore_forza;
  bool freno_riferimento;
  double f;
  double m;
  bool aumento;
};
constexpr std::array<variante, 7> varianti{{
    {1, true, 1, 2.24e-6, false},       // series
    {1, false, 1, 2.4e-6, false},       // series-parallel
    {1, false, 0.8, 2.4e-6, false},     // parallel
    {1, false, 0.4, 2.4e-6, true},      // super-parallel
    {4.0 / 3, true, 1, 2.24e-6, false}, // series, a group excluded
    {2, true, 1, 2.24e-6, false},       // series-parallel, a group excluded
    {4.0 / 3, false, 0.4, 2.4e-6, true} // parallel, a group excluded
}};

}  // namespace

void calcola_corrente_motori() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  const int32_t n = m.posizione_combinatore;
  const bool serie = n <= 32, parallelo = n >= 44 && n <= 52, super = n >= 53;
  const bool esclusione = e.esclusione_motori > 0;
  double a = 5.055, p = 2.5, cc = 0.11;
  if (super || (parallelo && esclusione)) a = 0.52, p = 3.2, cc = 0.23;
  else if (parallelo) a = 0.87, p = 2.95, cc = 0.11 * 1.55;
  else if (!serie) a = 1.58, p = 2.8, cc = 0.11 * 1.43;

  if (super && esclusione) e.trazione_interrotta = 1;
  const double V = stato_linea.tensione_pantografo;
  const double v = c.velocita_treno;
  double E = segno(m.invertitore) * v * 1.1750819672131148 * a;
  if (serie && E < 0 && std::fabs(v) > 70 / 3.6) {
    e.tempo_marcia_contraria = 1.0;
    c.ir_chiuso = 0;
  }
  if (V > 100) E *= std::pow(3000 / V, 0.76);
  // Series only: the exclusion's three quarters, then a negative term softened by the speed.
  if (serie) {
    if (esclusione) E = E * 3 / 4;
    if (E < 0) E /= 1.2 * std::fabs(v) + 1;
  }
  const double k = e.fattori_campo[static_cast<size_t>(std::clamp(e.passo_indebolimento, 0, 5))];
  const double R = e.resistenze_avviamento[static_cast<size_t>(std::clamp(e.indice_reostato, 0, 70))];
  double I = V / (R + 0.5 + 0.15 * R * E + 0.0013 * segno(E) * std::pow(std::fabs(E), p) * k + cc * E * (1 - k));
  const auto limita = [](double i) { return i < -10 || i > 2200 ? 2200.0 : i; };
  if (serie) I = limita(I);

  // The over-current relays of the branch.
  const double D = I - e.scarto_corrente_rele;
  const int32_t N = m.stato_assi[0];
  const auto apri = [&] { c.ir_chiuso = 0; };
  if (super || parallelo) {
    if ((I - 400 * N) * (super ? 4 : 3) > e.taratura_rele_massima) {
      e.spia_rmx_generale = 1;
      apri();
    }
    if (D > (super ? e.taratura_rele_2b : e.taratura_rele_2)) {
      imposta_spie_rmx();
      apri();
    }
  } else if (!serie) {
    if (D > e.taratura_rele_1b) {
      e.spia_rmx_789 = 1;
      if (D > e.taratura_rele_1) e.spia_rmx_123 = 1;
      if (scattati(insieme({1, 2, 5, 6})) > 0) e.spia_rmx_789 = 0;
      if (scattati(insieme({2, 3, 4, 5})) > 0) e.spia_rmx_123 = 0;
      if (e.spia_rmx_789 == 0 && e.spia_rmx_123 == 0) {
        if (scattati(insieme({1, 6})) >= scattati(insieme({3, 4}))) e.spia_rmx_789 = 1;
        else e.spia_rmx_123 = 1;
      }
      apri();
    }
  } else if (e.esclusione_motori == 1) {
    if (D > e.taratura_rele_1b) {
      e.spia_rmx_101112 = 1;
      apri();
    }
  } else if (D > e.taratura_rele_1) {
    e.spia_rmx_123 = 1;
    apri();
  }
  m.corrente_motori = limita(I);
}

int32_t test_slittamento() {
  StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const double X = std::fabs(stato_corsa.forza_trazione) - m.forza_frenante_motrice;
  const double L = m.limite_aderenza;
  // No adhesion at all: any effort slips at the highest level.
  if (L <= 0) return X > 0 ? 11 : 0;
  if (X > L) return static_cast<int32_t>(std::floor((X - L) * 10 / L)) + 1;
  if (X > 0.9 * L) {
    int32_t livello = 0;
    if (m.tempo_slittamento_1 > 30) {
      m.tempo_slittamento_1 = 0;
      livello = 1;
    }
    m.tempo_slittamento_1 += dt + (X - 0.9 * L) * 20 * dt / L;
    return livello;
  }
  return 0;
}

void rampa_amperometro_motori(double corrente) {
  StatoE646& e = stato_e646;
  const double dt = stato_corsa.passo_tempo;
  const double I = stato_mezzo.corrente_linea;
  const double d = I - corrente - e.scarto_amperometro_motori;
  if (std::fabs(d) > 10) e.scarto_amperometro_motori += segno(d) * 50 * dt;
  else e.scarto_amperometro_motori += 3 * d * dt;
  if (I - e.scarto_amperometro_motori < 150) e.scarto_amperometro_motori = I - corrente;
}

void azzera_trazione() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  m.grandezze_assi[0] = 0;
  m.stato_assi.fill(0);
  e.eccesso_tachimetro = 0;
  e.scarto_amperometro_motori = 0;
  e.scarto_corrente_rele = 0;
  e.velocita_slittamento_suono = 0;
  m.corrente_linea_disegnata = -10;
}

void calcola_caratteristica(int32_t indice) {
  if (indice < 0 || indice > 6) return;
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoE646::record_caratteristica& k = e.caratteristiche[static_cast<size_t>(indice)];
  const variante& w = varianti[static_cast<size_t>(indice)];
  const double dt = c.passo_tempo;
  const double L = m.limite_aderenza;
  const int32_t N = m.stato_assi[0];

  k.livello_slittamento = test_slittamento();
  const int32_t lev = k.livello_slittamento;
  switch (indice) {
    case 0: scatti_serie(lev, N, k.ora_scatto_rele, tutti); break;
    case 1: scatti_serie_parallelo(lev, N, k.ora_scatto_rele); break;
    case 2: scatti_parallelo(lev, N, k.ora_scatto_rele); break;
    case 3:
      scatti_con_catene(lev, N, k.ora_scatto_rele, tutti, scegli_rele_scattato_super_parallelo);
      break;
    case 4: scatti_serie(lev, N, k.ora_scatto_rele, gruppi_esclusione_serie(e.esclusione_motori)); break;
    case 5: scatti_serie_parallelo_esclusione(lev, N, k.ora_scatto_rele); break;
    default:
      scatti_con_catene(lev, N, k.ora_scatto_rele, gruppi_esclusione_serie(e.esclusione_motori),
                        scegli_rele_scattato_esclusione);
      break;
  }
  // The relays counted before this call: the cuts begin in the frame after the first trip.
  if (N <= 0) {
    e.scarto_amperometro_motori = 0;
    return;
  }

  const double F = c.forza_trazione;
  k.forza_frenante_riferimento =
      std::fabs(c.velocita_treno) > 1 ? m.forza_frenante_motrice : std::sqrt(m.pressione_cilindri_1) * 65000;
  double X = std::fabs(F) * w.fattore_forza - (w.freno_riferimento ? k.forza_frenante_riferimento
                                                                    : m.forza_frenante_motrice);
  X = X > 90000 ? X * w.f : X - 95000;
  X += 10000 - L / 15;
  k.eccesso_forza_obiettivo = X;
  double& G = m.grandezze_assi[0];
  G += (X - G) * dt * 0.3;
  if (G <= 0) return azzera_trazione();

  k.corrente_gruppo = m.corrente_linea - w.m * std::pow(G / w.f, 1.5);
  if (w.aumento && G > 108000) k.corrente_gruppo += std::pow(G - 108000, 1.2) * 0.00023;
  if (k.corrente_gruppo < 100) k.corrente_gruppo = valore_massimo(100 - (100 - k.corrente_gruppo) / 3, 10.0);
  if (m.trazione_inserita == 0) k.corrente_gruppo = 0;
  k.corrente_gruppo = valore_minimo(k.corrente_gruppo, m.corrente_linea);
  if (chiama_amperometro(indice)) rampa_amperometro_motori(k.corrente_gruppo);
  if (!scarto_nullo(indice)) e.scarto_corrente_rele = e.scarto_amperometro_motori;
  e.velocita_slittamento_suono = G * 0.00014;
  c.forza_trazione = taglio_forza(indice, F, N, k);
}

}  // namespace e646
