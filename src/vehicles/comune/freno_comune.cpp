// The pneumatic brake that the locomotives work alike, one step a frame, with each family's own
// figures: first the pipe side (the automatic brake valve with its equalising reservoir, the relay
// that charges and vents the brake pipe, the charging of the auxiliary reservoirs, the filling
// stroke and the slow removal of an overcharge, the emergency position and the venting ordered by
// the cab-signal repeater), then the brake side (the distributor with its reference, the cylinders
// of the train and of the locomotive, the independent brake limited by the main reservoirs, the
// brake forces, the holding of a standing train, wheel lock and the driving penalties that go with
// them). Pressures are gauge pressures (bar); an air quantity is (pressure + 1) x volume.
#include "vehicles/comune/freno_comune.h"

#include <cmath>

#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "vehicles/comune/controlli_guida.h"
#include "vehicles/comune/equipaggiamento_comune.h"

namespace {

double segno(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// A difference taken a step at a time: its sign, at most `limite` of it.
double limitata(double differenza, double limite) {
  return segno(differenza) * valore_minimo(std::fabs(differenza), limite);
}

// The pressure of an air quantity in a volume, never below 0 bar.
double pressione(double aria, double volume) { return valore_massimo(0.0, aria / volume - 1); }

void aggiungi_aria_condotta_e_serbatoi(double fp, double fa) {
  aggiungi_aria_condotta(fp);
  aggiungi_aria_serbatoio_ausiliario(fa);
}

// The brake valve's output, the filling stroke and the overcharge.
void valvola_freno() {
  StatoMezzo& m = stato_mezzo;
  const double h = stato_corsa.leva_freno_continuo;
  const double ov = m.sovraccarico_condotta;
  // With an overcharge, a handle below 4.6 bar takes some of it back.
  double correzione = 0;
  if (h < 4.6) correzione = -(4.6 - h) * 0.3;
  correzione = valore_massimo(correzione, -0.66 * ov);
  m.pressione_colpo_riempimento = valore_massimo(
      0.0, valore_minimo(ov + valore_minimo(5.0, h + correzione),
                         stato_corsa.pressione_serbatoi_principali - 0.1));
  calcola_sovraccarica();
}

// The valve's normal working: the equalising reservoir follows the valve's output and the relay
// charges or vents the pipe and the auxiliary reservoirs after it.
void funzionamento_normale(double dt) {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const StatoConvoglio& s = stato_convoglio;
  const double uscita = m.pressione_colpo_riempimento;
  const double tempo_colpo = stato_linea.tempo_colpo_riempimento;
  muovi_barilotto();
  const double pb = m.pressione_barilotto;

  const double pc = c.pressione_condotta, pa = s.pressione_serbatoio_ausiliario;
  const double pm = c.pressione_serbatoi_principali;
  const double V = s.volume_condotta;
  double fp = 0, fa = 0;
  if (c.leva_freno_continuo > 2.85) {
    double q1 = rapporto_relais(pc, 0);
    fp = dt * 0.16 * q1 * V + dt * 160 * q1;
    double q2 = rapporto_relais(pa, m.sovraccarico_condotta);
    fa = dt * 65 * q2;
    if (fa > 0) fa *= 1.1;

    // The filling stroke feeds the pipe from the valve's output and charges the auxiliary
    // reservoirs towards 0.4 bar above the equalising reservoir.
    if (tempo_colpo > 0) {
      q1 = limitata(uscita - pc, 0.7);
      fp = dt * 0.78 * q1 * V + dt * 65 * q1;
      q2 = limitata(pb + 0.4 - pa, 0.5);
      if (pa < pm && pm - pa < 2) q2 = valore_minimo(q2, (pm - pa) / 2);
      fa = dt * 91 * q2;
      if (fa > 0) fa *= 1.1;
    }

    // After the stroke an overcharged pipe is drawn down: between 5.4 and 6.2 bar by a blend of
    // the relay's flow and the valve's, above 6.2 bar by the valve's alone.
    if (pc > 5.4 && tempo_colpo < 0) fp = flusso_condotta_sovraccarica(fp, 0.78, 65);
    if (fa > 0) togli_aria_serbatoi_principali(fa);
  } else {
    // Emergency: up to 234 air units a second out of each, whatever the train's length.
    fp = valore_minimo(pc, 1.2) * (-195 * dt);
    fa = valore_minimo(pa, 1.2) * (-195 * dt);
  }
  aggiungi_aria_condotta_e_serbatoi(fp, fa);
}

// A train brake state after its target with the train's brake lag, releasing at least 0.3 % of
// its full force a second.
void segui_obiettivo(double& stato, double obiettivo, double scala, double rapidita, double dt) {
  stato += (obiettivo - stato) * dt * rapidita;
  if (stato > obiettivo && scala > 0 && rapidita * (stato - obiettivo) / scala < 0.003)
    stato = valore_massimo(stato - dt * scala * 0.003, obiettivo);
}

// The adhesion byte of the section under the train; off the line a level section's.
double aderenza_tratta() { return sezione_linea(stato_corsa.posizione_treno_intera / 50.0).aderenza; }

// Whether a wheel-lock lamp of axles 1 to n is lit.
bool qualcuno(const std::array<int32_t, 7>& assi, int32_t n) {
  for (int i = 1; i <= n; ++i)
    if (assi[static_cast<size_t>(i)] != 0) return true;
  return false;
}

// The curve of the independent brake's cylinder pressure against its level.
double curva_moderabile(const caratteristiche_freno& k, double livello) {
  return calcola_curva_spezzata(livello, 7.4, k.pendenza_moderabile, 4.0, 4 / k.pendenza_moderabile);
}

void freni_e_forze(const caratteristiche_freno& k_f, double& pressione_moderabile_precedente,
                   int32_t trazione_inserita, bool rele_scattati, double dt) {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& s = stato_convoglio;
  const double v = c.velocita_treno;
  const double pa = s.pressione_serbatoio_ausiliario;

  // The distributor: the drop of the auxiliary reservoirs below its reference, the train's brake
  // weakened below 4 bar of main pipe.
  const double e_cp = valore_minimo(1.0, m.pressione_condotta_principale / 4);
  double caduta = m.pressione_riferimento_distributore - pa;
  if (caduta < 0.05) caduta = 0;
  const double applicazione = valore_minimo(1.4, caduta);
  const double obiettivo = valore_massimo(0.0, s.massa_frenata * 0.7285 * applicazione * e_cp);
  const double scala = 0.7285 * e_cp * s.massa_frenata;
  const double obiettivo_locomotiva = applicazione * e_cp;

  // The cylinders' air: from the main pipe for the train, from the main reservoirs for the
  // locomotive.
  const double aumento = riempi_cilindri(0.7285 * applicazione * e_cp);
  if (aumento > 0) {
    s.aria_condotta_principale -= aumento * 0.00085 * (s.massa_frenata - s.massa_frenata_locomotiva);
    m.pressione_condotta_principale = pressione(s.aria_condotta_principale, s.volume_condotta_principale);
    togli_aria_serbatoi_principali(aumento * 0.00085 * (s.massa_frenata_locomotiva + 20000));
  }

  const double q = s.quota_massa_frenata_ceppi, k = s.rapidita_freno_convoglio;
  segui_obiettivo(m.frenatura_dischi, (1 - q) * obiettivo, (1 - q) * scala, k, dt);
  segui_obiettivo(m.frenatura_ceppi, q * obiettivo, q * scala, k, dt);

  // The locomotive's automatic brake after its own rate (%/s); a step never overshoots.
  m.frenatura_locomotiva += (obiettivo_locomotiva - m.frenatura_locomotiva) *
                            valore_minimo(1.0, dt * s.rapidita_freno_locomotiva * 0.01);

  // The high-speed brake step, on above one speed and off below a lower one (and, on some
  // locomotives, off again at the highest speeds).
  if (m.fattore_freno_velocita < 0.7) m.fattore_freno_velocita = 0.7;
  const double av = std::fabs(v);
  if (av > k_f.alta_velocita_inserzione) m.freno_alta_velocita = -1;
  else if (av < k_f.alta_velocita_disinserzione) m.freno_alta_velocita = 0;
  if (av > k_f.alta_velocita_massima) m.freno_alta_velocita = 0;
  const double fattore_obiettivo = m.freno_alta_velocita == -1 ? 1.0 : 0.7;
  m.fattore_freno_velocita += dt * (fattore_obiettivo - m.fattore_freno_velocita) * 0.5;

  // Block brakes lose friction with speed, discs do not.
  const double K = coefficiente_freno_velocita(av);
  m.forza_frenatura = m.frenatura_ceppi * K * m.fattore_freno_velocita + m.frenatura_dischi;

  if (m.ricalcola_freni == -1) {
    m.ricalcola_freni = 0;
    m.frenatura_dischi = (1 - q) * obiettivo;
    m.frenatura_ceppi = q * obiettivo;
  }

  // The highest independent level the main reservoirs can feed.
  const double P = valore_minimo(c.pressione_serbatoi_principali, 7.4);
  double x = P / 7.4;
  for (int i = 1; i <= 5; ++i) {
    double richiesta = valore_massimo(0.0, curva_moderabile(k_f, x));
    const double y = calcola_curva_cilindri(richiesta);
    x += (P - y) * 0.2 / i;
  }

  // In its normal range the handle commands part of the full level; pushed past full, up to what
  // the reservoirs allow, at twice the rate.
  const double leva = m.leva_freno_moderabile;
  const double voluto = leva >= 1.01 ? valore_minimo(leva, 0.99 * x)
                                     : valore_minimo(k_f.quota_leva_moderabile * leva, 0.99 * x);
  const double limite = m.pressione_cilindri_1 > 1.5 ? 0.17 : 0.25;
  double& livello = m.livello_freno_moderabile;
  if (voluto > livello) {
    const double passo = valore_minimo(voluto - livello + 0.01, limite) * 0.3 * dt;
    livello += passo;
    if (leva > 1.01) livello += passo;
    livello = valore_minimo(livello, voluto);
  } else if (voluto < livello) {
    livello = valore_massimo(livello - valore_minimo(livello - voluto + 0.01, limite) * 0.3 * dt, voluto);
  }
  livello = valore_minimo(livello, 1.0);
  m.livello_freno_moderabile_rapido += (voluto - m.livello_freno_moderabile_rapido) * dt * 1.4;
  m.livello_freno_moderabile_rapido = valore_minimo(m.livello_freno_moderabile_rapido, 1.0);

  // The locomotive's forces: its automatic brake and the independent brake.
  const double Fa = m.frenatura_locomotiva * 0.7285 * K * m.fattore_freno_velocita * s.massa_frenata_locomotiva;
  const double Fi = K * k_f.forza_moderabile * livello;
  m.forza_freno_moderabile = Fi > Fa ? Fi - Fa : 0;
  m.forza_frenante_motrice = valore_massimo(Fi, Fa);

  // The cylinder gauge; the independent brake's air comes from the main reservoirs.
  const double ci = curva_moderabile(k_f, livello);
  const double ca = m.fattore_freno_velocita * m.frenatura_locomotiva * 2.79;
  if (ci > ca && ci > pressione_moderabile_precedente)
    togli_aria_serbatoi_principali((ci - pressione_moderabile_precedente) * k_f.aria_moderabile);
  pressione_moderabile_precedente = ci;
  double cilindri = valore_massimo(ci, ca);
  m.pressione_cilindri_1 = calcola_curva_cilindri(cilindri);
  if (m.pressione_cilindri_1 == 0 && m.pressione_cilindri_1_disegnata != 0) m.pressione_cilindri_1_disegnata = 1;

  if (m.volantino_freno_a_mano > 0.5) m.forza_freno_moderabile += K * 30000;

  // A standing train is held unless gradient and traction overcome the brakes its wheels can
  // hold; then it starts to slide.
  const double aderenza = aderenza_tratta();
  const double sabbia = m.comando_sabbiere > 0 && m.sabbia_residua > 0 ? 1.25 : 1.0;
  double spinta = 0;
  bool avviato = false;
  if (v == 0 && m.forza_freno_moderabile + m.forza_frenatura + m.forza_resistenza >
                    std::fabs(m.forza_pendenza + c.forza_trazione)) {
    const double trattenuta = aderenza * k_f.aderenza_trattenuta * sabbia - Fa;
    const double F = m.forza_frenatura + trattenuta + m.forza_resistenza;
    const double G = m.forza_pendenza + c.forza_trazione;
    if (F < std::fabs(G)) {
      m.forza_risultante = G > 0 ? G - F : G + F;
      spinta = segno(m.forza_risultante) * 0.001;
      avviato = true;
    }
  }

  // Adhesion for the lock tests, lower once the wheels have locked.
  const double A =
      aderenza * (m.pattinamento != 0 || avviato ? k_f.aderenza_bloccata : k_f.aderenza_libera) * sabbia;

  // Traction against the motion adds to the brakes.
  m.pattinamento_inizio = 0;
  if (av > 0.1 && c.forza_trazione != 0 && segno(v * m.forza_frenante_motrice) != segno(c.forza_trazione) &&
      1.1 * A < std::fabs(c.forza_trazione) + m.forza_frenante_motrice) {
    m.forza_frenante_motrice = -m.forza_frenante_motrice;
    if (std::fabs(m.forza_frenante_motrice) > 40000) {
      c.forza_trazione = 0;
      m.pattinamento = 1;
      m.pattinamento_inizio = 1;
      m.forza_freno_moderabile = A - m.forza_frenante_motrice;
    }
  }

  if (rele_scattati && m.pattinamento_inizio == 1) {
    m.tempo_pattinamento += dt;
    if (m.tempo_pattinamento > 5 && trazione_inserita > 0) m.taglio_trazione_pattinamento = 1;
  } else {
    m.tempo_pattinamento = 0;
    if (m.pattinamento_inizio == 0) {
      m.pattinamento = 0;
      if ((spinta != 0 || std::fabs(c.velocita_treno) > 0.0001) && trazione_inserita == 0) {
        if (spinta != 0) c.velocita_treno = spinta;
        // Brakes beyond what the rails take lock the wheels.
        if (m.forza_frenante_motrice > A) {
          m.pattinamento = 1;
          m.forza_freno_moderabile = A - Fa;
        }
      }
    }
  }

  // Locked wheels cost 1000 points a second of the clock.
  if (qualcuno(m.pattinamento_assi, k_f.assi) && std::fabs(c.orologio - m.ultimo_addebito_pattinamento) > 1) {
    c.penalita_conduzione += 1000;
    m.ultimo_addebito_pattinamento = c.orologio;
  }

  controllo_serbatoi_ausiliari();

  // Jerks of the locomotive's brake in passenger service; less weight while traction is on.
  double peso = 1, soglia = 10000;
  if (trazione_inserita == 1) {
    peso = 0.25;
    soglia = 80000;
  }
  if (s.servizio_viaggiatori == 2 && av > 0.3) {
    const double strappo = std::fabs(std::fabs(m.forza_freno_moderabile) - m.forza_freno_moderabile_precedente);
    if (strappo > soglia) c.penalita_servizio += strappo * peso * 0.001 * (s.numero_rotabili / 10.0 + 1);
  }
  m.forza_freno_moderabile_precedente = std::fabs(m.forza_freno_moderabile);

  aggiorna_riferimento_distributore();
}

}  // namespace

void calcola_sovraccarica() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  double& tempo_colpo = stato_linea.tempo_colpo_riempimento;
  const double dt = c.passo_tempo;
  const double leva = c.leva_freno_continuo;
  const double condotta = c.pressione_condotta;

  // The wait since the pipe was last full runs on simulated time, so it neither jumps at midnight
  // nor counts a pause.
  m.tempo_da_fine_riempimento += dt;

  // The large and the timed handle-return modes raise the filling threshold to 5.26 bar.
  m.margine_riempimento = c.ritorno_freno_marcia >= 0.26 ? 0.06 : 0.0;
  const double soglia_riempimento = 5.2 + m.margine_riempimento;

  // A stroke lasts 2 s plus about 7.9 s per missing bar, at most 15 s, and at most twice the time
  // since the pipe was last full.
  if (leva > soglia_riempimento && tempo_colpo < -3 && condotta < 5.4) {
    tempo_colpo = valore_minimo(15.0, (m.sovraccarico_condotta + 5 - condotta) * 15 / 1.9 + 2);
    tempo_colpo = valore_minimo(tempo_colpo, 2 * m.tempo_da_fine_riempimento);
  }
  if (leva > 5.0 && condotta - m.sovraccarico_condotta > 4.8) m.tempo_da_fine_riempimento = 0;

  if (tempo_colpo > 0) {
    m.pressione_colpo_riempimento = valore_minimo(7.2, c.pressione_serbatoi_principali - 0.1);
    if (m.pressione_colpo_riempimento < 0) m.pressione_colpo_riempimento = 0;
  }

  if (leva >= 5.1999) {
    if (tempo_colpo > -0.7) tempo_colpo -= dt;
  } else if (tempo_colpo > 0) {
    tempo_colpo = -10 - dt;  // the handle back in running position cuts the stroke
  } else {
    tempo_colpo -= dt;
  }

  if (leva > soglia_riempimento && (m.pressione_barilotto > 4.99 || condotta > 4.99))
    m.sovraccarico_condotta = 0.4;

  // In running position the 0.4 bar of overcharge go in 180 s.
  if (m.sovraccarico_condotta > 0 && leva > 4.999 && leva < 5.1999) {
    m.sovraccarico_condotta -= dt * 0.4 / 180;
    if (m.sovraccarico_condotta < 0) m.sovraccarico_condotta = 0;
  }
}

void aggiungi_aria_condotta(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  aggiungi_aria(s.aria_condotta, s.volume_condotta, stato_corsa.pressione_condotta, quantita);
}

void aggiungi_aria_serbatoio_ausiliario(double& quantita) {
  StatoConvoglio& s = stato_convoglio;
  aggiungi_aria(s.aria_serbatoio_ausiliario, s.volume_serbatoio_ausiliario, s.pressione_serbatoio_ausiliario,
                quantita);
}

double calcola_curva_cilindri(double& pressione) {
  if (pressione >= 4) return pressione;
  // A negative pressure is taken as 0 bar.
  if (pressione <= 0) return 0;
  return 0.0711 * std::pow(pressione, 2.7) + 0.25 * pressione;
}

double calcola_curva_spezzata(double x, double r, double s, double b, double c) {
  double a = x * s;
  if (a >= b) a = b + (x - c) * (r - b) / (1 - c);
  return a;
}

void freno_pneumatico(const caratteristiche_freno& k, double& pressione_moderabile_precedente,
                      int32_t trazione_inserita, bool rele_scattati) {
  const double dt = stato_corsa.passo_tempo;
  valvola_freno();
  const StatoLinea& l = stato_linea;
  if (l.intervento_velocita_rs != 0 || stato_corsa.scarica_iniziale_rs != 0 || l.frenatura_rs != 0)
    scarica_ripetizione_segnali();
  else
    funzionamento_normale(dt);
  freni_e_forze(k, pressione_moderabile_precedente, trazione_inserita, rele_scattati, dt);
}
