/*
 * Works out where a train may stand, moves the run there and prepares the change to a following
 * scenario. `posiziona_treno` takes its position from `posizione_consentita`, then sets the stop
 * flags and signal clocks in `stato_linea` to match before redrawing. The scenario change sets
 * request flags and ends the driving cycle.
 */
#include "line/posiziona_treno.h"

#include <algorithm>

#include "line/caricamento.h"
#include "line/linea.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "base/testi.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "consist/stato_convoglio.h"
#include "base/form1_controlli.h"
#include "documents/stato_documenti.h"
#include "documents/documenti.h"
#include "shell/pausa.h"
#include "shell/finestre.h"

// The limits apply in sequence and a later one wins: first station, last station, obstacle, then
// zero. With L 200 and a first station ending at 500 m, a request for 100 m gives 384 m. On a very
// short line an upper limit can therefore push the train below L + 20.
double posizione_consentita(double posizione, double L) {
  const auto& stazioni = stato_linea.scenario.stazioni;
  const record_stazione& prima = stazioni[1];
  double p = 0;
  if (prima.opzione_81 == 1) {
    p = std::max(posizione, L + 20);
  } else {
    p = std::max(posizione, prima.fine - 116.0);
    p = std::max(p, L + 20);
  }

  // The last station: the one before the first empty entry. A scenario without stations has none,
  // and no upper limit.
  int n = 0;
  while (n + 1 < numero_stazioni && stazioni[static_cast<size_t>(n) + 1].tipo != 0) ++n;
  if (n >= 1) {
    const record_stazione& ultima = stazioni[static_cast<size_t>(n)];
    // For a last station ending at 10000 m the limit is 9830 m with `testa` 1 and 9936 m
    // otherwise.
    p = std::min(p, ultima.testa == 1 ? ultima.fine - 170.0 : ultima.fine - 64.0);
  }

  // The first obstacle on the line.
  for (size_t s = 1; s < stato_linea.tratte.size(); ++s) {
    int slot = 0;
    if (trova_oggetto_sezione(static_cast<double>(s), oggetto_ostacolo, slot)) {
      // An obstacle in section 40 with offset 10 stands at 2010 m, so the train is held to 1980 m.
      // The scan runs forward, so the first section found is the nearest to the start.
      p = std::min(p, static_cast<double>(s) * 50 + stato_linea.tratte[s].oggetti[static_cast<size_t>(slot)].p4 - 30);
      break;
    }
  }
  // Whatever the limits give, never before the start of the line.
  return std::max(p, 0.0);
}

void posiziona_treno(double posizione, int32_t in_marcia) {
  StatoLinea& l = stato_linea;
  double& treno = stato_corsa.posizione_treno;
  treno = posizione_consentita(posizione, stato_convoglio.lunghezza_treno);
  l.riposizionamento_rs = -1;

  const double orologio = stato_corsa.orologio;
  l.posizione_partenza = treno;
  // Clocks dated 300 s back count as long started: they differ from `tempo_mai`, so
  // `temporizzazioni` will not start them afresh at the new position.
  l.riferimento_marmotta_1 = l.riferimento_marmotta_2 = orologio - 300;
  l.riferimento_segnale_linea_1 = l.riferimento_segnale_linea_2 = orologio - 300;
  l.riferimento_marmotta_linea = orologio - 300;
  l.ora_arrivo_stazione = orologio;
  l.partenza_senza_sosta = 0;

  const double velocita = stato_corsa.velocita_treno;
  if (in_marcia != 0 || velocita != 0) {
    // A train placed running has its dwell marked as over, so `mt_movimento_in_stazione` does not
    // penalise its movement as it would during a stop. A standing train keeps the flags it had.
    l.partenza_senza_sosta = 1;
    l.sosta_terminata = 1;
    l.attesa_terminata = 1;
  }
  l.treno_mosso = 0;
  // The pending timer is stopped before the stop is marked as made by hand.
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
  l.fermata_effettuata = 1;
  l.treno_in_partenza = velocita != 0 ? 1 : 0;

  disegna_una_volta();
  scrivi_finestra_centro(testo(92), 50);
  scrivi_finestra_basso(testo(134), 12);
}

void carica_scenario_successivo() {
  const std::string successivo = stato_linea.scenario.testi_oggetti[299];
  // A name shorter than three characters counts as no successor, and nothing is changed.
  if (successivo.size() < 3) return;

  if (zona_in_registrazione()) {
    const int risposta = platform::message_box(testo(560), platform::BoxButtons::YesNo,
                                               platform::BoxIcon::Question, 2, testo(0));
    if (risposta == platform::kBoxYes) {
      stato_documenti.zona_continua = 1;
    } else {
      int32_t modo = 1;
      visualizza_zona_prima_di_uscire(modo);
    }
  }

  stato_corsa.tempo_fine_scenario = 0;
  stato_linea.ripresa_scenario = 1;
  nome_percorso_nome_treno(successivo + ".da3");
  stato_corsa.richiesta_carica_scenario = -1;
  stato_corsa.richiesta_scenario_salvato = 0;
  // Set last, once the scenario name and the load request are in place.
  stato_corsa.fine_ciclo_guida = 1;
}
