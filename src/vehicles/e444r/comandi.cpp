// The driver's controls, once a frame: the rates and drags that the keyboard and mouse handlers
// leave become positions of the levers and handles, the traction interlocks drop the combination
// when the brake acts, the pipe is low or the wheels lock, and the field weakening takes its steps
// up at the full-field running notches. Then the low-voltage circuits (interruttore.cpp).
// With the driving desk in use the desk's input step has set the levers already: only the
// interlocks, the field weakening, the hand-brake wheel and the low-voltage circuits run.
#include <cmath>

#include "line/stato_linea.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/comandi_comuni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// Speed of the spring levers and of the reverser (per second).
constexpr double velocita_leve = 80 * 0.03;

double limita(double valore, double minimo, double massimo) {
  return valore_minimo(valore_massimo(valore, minimo), massimo);
}

// The mouse's travel since the press as a fraction of a lever's travel; nothing while the cab
// pictures have given the lever no travel.
double spostamento_mouse(int32_t corsa) {
  if (corsa <= 0) return 0;
  return static_cast<double>(stato_corsa.mouse_y_pressione - stato_corsa.mouse_y) / corsa;
}

// Moves a value towards a target by at most passo (>= 0) and stops on it.
double verso(double valore, double obiettivo, double passo) {
  if (valore < obiettivo) return valore_minimo(valore + passo, obiettivo);
  if (valore > obiettivo) return valore_massimo(valore - passo, obiettivo);
  return valore;
}

void leva_regolazione_avviamento() {
  StatoE444r& e = stato_e444r;
  double& leva = stato_mezzo.leva_regolazione_avviamento;
  double& velocita = e.velocita_leva_regolazione_avviamento;
  // Keys keep an offset of +-1,000,000: the lever runs to its end for as long as they are held.
  const double obiettivo = spostamento_mouse(e.corsa_leva_regolazione_avviamento) +
                           e.leva_regolazione_avviamento_trascinamento;
  const moto_tenuto m = moto_del_passo(velocita, e.tempo_leva_regolazione_avviamento);
  if (velocita == 1.0) {
    leva = obiettivo;
  } else {
    leva += m.integrale;
    if ((velocita > 0 && leva > obiettivo) || (velocita < 0 && leva < obiettivo)) velocita = 0;
  }
  leva = limita(leva, 0, 1);
  e.e444r_corrente_regolazione = leva * 700 + 300;
}

void leva_combinazione() {
  StatoE444r& e = stato_e444r;
  double& leva = stato_mezzo.leva_combinazione;
  if (e.leva_combinazione_trascinata == 1.0)
    leva = spostamento_mouse(e.corsa_leva_combinazione) + e.leva_combinazione_trascinamento;
  const int32_t richiesta = e.e444r_combinazione_richiesta;
  const double tacca = richiesta / 4.0;
  if (e.leva_combinazione_trascinata != 0 || std::abs(leva - tacca) <= 0.001) {
    e.e444r_combinazione = richiesta;
  } else {
    // Not dragged: the lever runs to its detent, and the combination changes on arrival.
    const double passo = 1.2 * stato_corsa.passo_tempo;
    const bool arrivata = leva < tacca ? leva + passo >= tacca : leva - passo <= tacca;
    if (arrivata) {
      leva = tacca;
      e.e444r_combinazione = richiesta;
    } else {
      leva += leva < tacca ? passo : -passo;
    }
  }
  leva = limita(leva, 0, 1);
}

void leva_invertitore() {
  StatoE444r& e = stato_e444r;
  double& leva = stato_mezzo.leva_invertitore;
  if (e.leva_invertitore_trascinata == 1.0) {
    leva = spostamento_mouse(e.corsa_leva_invertitore) + e.leva_invertitore_trascinamento;
    e.comando_invertitore = leva < 0.2 ? -1 : leva > 0.8 ? 1 : 0;
  } else {
    const double obiettivo =
        e.comando_invertitore == -1 ? 0.0 : e.comando_invertitore == 1 ? 1.0 : 0.5;
    leva = verso(leva, obiettivo, velocita_leve * stato_corsa.passo_tempo);
  }
  leva = limita(leva, 0, 1);
  stato_mezzo.invertitore = leva < 0.333 ? -1 : leva > 0.666 ? 1 : 0;
}

// The traction interlocks; the brake cut clears with the handle above soglia_freno (bar).
void blocchi_trazione(double soglia_freno) {
  StatoE444r& e = stato_e444r;
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  const bool linea = stato_linea.tensione_pantografo >= 1200 || m.interruttore_t1 == 1 ||
                     m.interruttore_t2 == 1;
  if (m.blocco_trazione_frenatura_attivo == -1 && c.leva_freno_continuo < 5.0 &&
      e.e444r_combinazione != 0 && linea)
    e.e444r_taglio_trazione_freno = -1;
  if (e.e444r_combinazione_richiesta == 0 && c.leva_freno_continuo > soglia_freno &&
      c.pressione_condotta > 4.5)
    e.e444r_taglio_trazione_freno = 0;
  if (e.taglio_trazione_condotta == 0 && c.pressione_condotta < 3.5) e.taglio_trazione_condotta = -1;
  if (e.e444r_combinazione == 0 && c.pressione_condotta > 4.5) e.taglio_trazione_condotta = 0;
  if (e.e444r_taglio_trazione_freno == -1 || e.taglio_trazione_condotta == -1) {
    e.e444r_combinazione = 0;
    e.trazione_interrotta = 1;
  }
  if (e.e444r_combinazione_richiesta == 0 && m.pattinamento == 0) m.taglio_trazione_pattinamento = 0;
  if (m.pattinamento != 0 && m.pattinamento_inizio == 0) m.taglio_trazione_pattinamento = 1;
  if (m.taglio_trazione_pattinamento == 1) e.e444r_combinazione = 0;
}

// A spring lever (rest 0.5): a key carries it through its whole stroke; at the top it asks one
// step up (piu := 1 if it was 0), at the bottom one step down (meno := 1).
void leva_a_molla(double& leva, int32_t tasto, int32_t& moto, int32_t trascinata,
                  double trascinamento, int32_t corsa, int32_t& piu, int32_t& meno) {
  const double passo = velocita_leve * stato_corsa.passo_tempo;
  if (trascinata == 1) {
    leva = spostamento_mouse(corsa) + trascinamento;
    if (leva < 0.05) meno = 1;
    if (leva > 0.95 && piu == 0) piu = 1;
  }
  if (tasto == 1 || moto == 1) {
    moto = 1;
    leva += passo;
    if (leva > 1) {
      leva = 1;
      moto = 0;
      if (piu == 0) piu = 1;
    }
  } else if (tasto == -1 || moto == -1) {
    moto = -1;
    leva -= passo;
    if (leva < 0) {
      leva = 0;
      moto = 0;
      meno = 1;
    }
  } else if (trascinata != 1) {
    leva = verso(leva, 0.5, passo);
  }
  leva = limita(leva, 0, 1);
}

// One step of field weakening up at the full-field running notches.
void passo_indebolimento_piu() {
  StatoE444r& e = stato_e444r;
  const int32_t tacca = stato_mezzo.posizione_combinatore;
  if (e.passo_indebolimento < 5 && (tacca == 45 || tacca == 70)) {
    e.passo_indebolimento += 1;
    e.tempo_passo_indebolimento = 0;
  }
}

void leva_indebolimento_campo() {
  StatoE444r& e = stato_e444r;
  double& leva = stato_mezzo.leva_indebolimento_campo;
  leva_a_molla(leva, e.direzione_leva_indebolimento_campo, e.moto_leva_indebolimento_campo,
               e.leva_indebolimento_campo_trascinata, e.leva_indebolimento_campo_trascinamento,
               e.corsa_leva_indebolimento_campo, e.richiesta_indebolimento_piu,
               e.richiesta_indebolimento_meno);
  // A taken request (2) clears 0.6 s after the step, once the lever is back below 0.7.
  const double orologio = stato_corsa.orologio;
  if (orologio > e.prossimo_passo_indebolimento && leva < 0.7) e.richiesta_indebolimento_piu = 0;
  if (e.richiesta_indebolimento_piu == 1) {
    passo_indebolimento_piu();
    e.richiesta_indebolimento_piu = 2;
    e.prossimo_passo_indebolimento = orologio + 0.6;
  }
}

void leva_comando_manuale() {
  StatoE444r& e = stato_e444r;
  double& leva = stato_mezzo.leva_comando_manuale;
  leva_a_molla(leva, e.comando_manuale_tasto, e.comando_manuale_tasto_attivo,
               e.comando_manuale_trascinato, e.comando_manuale_trascinamento,
               e.corsa_leva_comando_manuale, e.comando_manuale_piu, e.comando_manuale_meno);
  // One push to the top gives one notch up; the next needs the lever back below 0.75.
  if (e.blocco_passo_manuale == 1) e.comando_manuale_piu = 0;
  if (e.comando_manuale_piu == 1) e.blocco_passo_manuale = 1;
  if (leva < 0.75) e.blocco_passo_manuale = 0;
}

}  // namespace

void muovi_comandi() {
  if (stato_corsa.banco_in_uso == -1) {
    banco_muovi_comandi();
    return;
  }
  leva_regolazione_avviamento();
  leva_combinazione();
  leva_invertitore();
  blocchi_trazione(5.0);
  leva_indebolimento_campo();
  StatoE444r& e = stato_e444r;
  muovi_leva_freno_continuo(e.velocita_leva_freno_continuo, e.leva_freno_continuo_obiettivo,
                            e.tempo_maniglia_sovraccarica, e.tempo_leva_freno_continuo);
  muovi_leva_freno_moderabile(e.velocita_freno_moderabile, e.freno_moderabile_trascinamento,
                              e.tempo_freno_moderabile);
  stato_suoni.fischio_attivo = stato_mezzo.comando_fischio > 0 ? 1 : 0;
  muovi_volantino_freno_a_mano(e.rotazione_freno_a_mano, 0.9, false);
  leva_comando_manuale();
  circuiti_bassa_tensione(e.cadute_gs);
}

void banco_muovi_comandi() {
  StatoE444r& e = stato_e444r;
  const double orologio = stato_corsa.orologio;
  blocchi_trazione(4.8);
  // The desk's input step sets and clears the request: a held lever gives one step, and the next
  // needs it released for more than 0.6 s.
  if (e.richiesta_indebolimento_piu == 1 && orologio > e.prossimo_passo_indebolimento)
    passo_indebolimento_piu();
  if (e.richiesta_indebolimento_piu != 0) e.prossimo_passo_indebolimento = orologio + 0.6;
  muovi_volantino_freno_a_mano(e.rotazione_freno_a_mano, 0.7, true);
  circuiti_bassa_tensione(e.cadute_gs_banco);
}

}  // namespace e444r
