// Station stops, departures and doors: the stop point, the evaluation of a stop, the supervision of
// the dwell, the passenger exchange and the doors, the departure checks and the first station's
// departure window.
#include "line/fermate.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "vehicles/stato_mezzo.h"

namespace {

bool porte_aperte() { return stato_mezzo.porte_sinistre_aperte != 0 || stato_mezzo.porte_destre_aperte != 0; }

bool passeggeri() { return stato_convoglio.servizio_viaggiatori == 2; }

// The door modes whose doors close by themselves at the end of the dwell.
bool porte_sorvegliate(int32_t modo) { return modo == 1 || modo == 2 || modo == 4 || modo == 5; }

// What an open door on one side of the platform is allowed: nothing to say, a warning once, the end
// of the run.
enum class esito_porta { ammessa, avviso_204, avviso_208, fine_202, fine_206 };

// The rows are the platform-side codes and the columns the door sides. Code 0 ends the run for an
// open right door and allows the left, code 1 is the reverse, and code 7 ends it for either. Codes
// outside 0 to 8 allow both sides.
esito_porta lato_porta(int32_t codice, bool destra) {
  using e = esito_porta;
  // By platform-side code 0..8: right doors, left doors.
  static const esito_porta tabella[9][2] = {
      {e::fine_202, e::ammessa},     {e::ammessa, e::fine_202},     {e::avviso_204, e::ammessa},
      {e::ammessa, e::avviso_204},   {e::ammessa, e::ammessa},      {e::fine_202, e::avviso_208},
      {e::avviso_208, e::fine_202},  {e::fine_206, e::fine_206},    {e::avviso_208, e::avviso_208}};
  if (codice < 0 || codice > 8) return e::ammessa;
  return tabella[codice][destra ? 0 : 1];
}

// Applies the platform side to the open doors; true when the run has ended.
bool controlla_lato_porte(int32_t codice) {
  StatoLinea& l = stato_linea;
  const bool lati[2] = {stato_mezzo.porte_destre_aperte != 0, stato_mezzo.porte_sinistre_aperte != 0};
  for (int i = 0; i < 2; ++i) {
    if (!lati[i]) continue;
    switch (lato_porta(codice, i == 0)) {
      case esito_porta::ammessa:
        break;
      case esito_porta::fine_202:
        messaggio_fine_corsa(testo(202));
        return true;
      case esito_porta::fine_206:
        messaggio_fine_corsa(testo(206));
        return true;
      case esito_porta::avviso_204:
      case esito_porta::avviso_208:
        // The warning is not repeated while the doors stay open; mt_controllo_porte clears the
        // flag when it finds them closed in a supervised mode.
        if (l.avviso_porte_dato == 0) {
          l.avviso_porte_dato = 1;
          messaggio_informazione(testo(lato_porta(codice, i == 0) == esito_porta::avviso_204 ? 204 : 208));
        }
        break;
    }
  }
  return false;
}

// The time from the end of the exchange to the departure permission: base h, a random fifth, and
// now and then (h even) a long wait.
double tempo_chiusura_casuale(double h, double dt) {
  // A base of 10 gives 10 to 12 s, or in about one case out of five 20 to 25 s; a base of 11 has
  // no long wait. The two time steps keep the result above zero even for base 0, so that the
  // countdown runs.
  double t = h + platform::random_uniform() * h / 5 + 2 * dt;
  if (static_cast<int32_t>(h) % 2 == 0 && platform::random_uniform() > 0.8)
    t = platform::random_uniform() * h / 2 + (h + 10) + 2 * dt;
  return t;
}

// The time from the departure permission to the door-lock lamp, the same way from base l.
double tempo_blocco_casuale(double b) {
  // The 0.1 keeps the time above zero for base 0; the caller's countdown only acts on positive
  // values, and the lamp would otherwise not light.
  double t = b + platform::random_uniform() * b / 5 + 0.1;
  if (static_cast<int32_t>(b) % 2 == 0 && platform::random_uniform() > 0.8)
    t = platform::random_uniform() * b / 3 + (b + 10);
  return t;
}

}  // namespace

double tempo_sosta_casuale() {
  StatoLinea& l = stato_linea;
  int32_t stazione = stato_corsa.stazione_corrente;
  // Without a valid current station the limits stored by an earlier call are used again.
  if (stazione > 0 && stazione < numero_stazioni) {
    const auto& dati = l.scenario.stazioni[static_cast<size_t>(stazione)].dati_fermata;
    l.sosta_casuale_minima = dati[1];
    l.sosta_casuale_massima = dati[2];
  }
  return tempo_sosta_casuale(l.sosta_casuale_minima, l.sosta_casuale_massima,
                             l.scenario.opzione_marmotte, platform::random_uniform());
}

void mt_calcola_d_punto_fermata_stazione() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  // This value means that there is no stop point. The callers compare against 100000 or 10000, so
  // real distances must stay well below those.
  l.punto_fermata = 1000000;
  const record_stazione* S = stazione_da_indice(c.stazione_corrente);
  const int32_t P = c.posizione_treno_intera;
  // A stop point exists only below 20 m/s, from more than 50 m past the station's start to less
  // than 20 m past its end.
  if (!(std::fabs(c.velocita_treno) < 20) || S == nullptr || !(P - S->inizio > 50) || !(P - S->fine < 20)) return;

  const bool treni_lunghi =
      S->opzione_56 == 1 && (S->primo_binario != 0 || S->variante_gola == 3 || S->variante_gola == 4);
  double d = 0;
  if (treni_lunghi) {
    const int32_t n = stato_convoglio.numero_rotabili;
    // The stop point lies farther along for longer trains: 9 vehicles give 120 m beyond
    // riferimento, 12 give 157, 15 give 195 and more give 232.
    d = S->riferimento - P + (n <= 9 ? 120 : n <= 12 ? 157 : n <= 15 ? 195 : 232);
  } else {
    d = S->marciapiede_ridotto != 0 ? S->fine - P - 125 : S->fine - P - (S->opzione_83 == 1 ? 71 : 64);
    // The nearer of the two points wins. With fine 5300, riferimento 5100, a 200 m train and the
    // train at 5200, the first gives 36 and the second 0, so d is 0.
    d = valore_minimo(d, static_cast<double>(
                             platform::round_i32(S->riferimento + stato_convoglio.lunghezza_treno / 2 - P)));
  }
  // These two replace the result above, and the second wins when both apply. A negative d means
  // that the point has been overrun.
  if (S->testa == 1) d = S->fine - P - 170;
  if (S->arretramento_fermata > 0) d = S->fine - S->arretramento_fermata - P;
  l.punto_fermata = d;
}

// Only starts the timer; the stop is evaluated in its event, by which time the train must still be
// standing.
void mt_fermata_treno() { controlli_form2().Timer_mt_fermata_treno.set_enabled(true); }

void Timer_mt_fermata_treno_Timer() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
  if (std::fabs(c.velocita_treno) > 0.0001) return;

  const record_stazione* S = stazione_da_indice(c.stazione_corrente);
  const int32_t P = c.posizione_treno_intera;
  // In these cases the exchange starts with the stop, without waiting for doors to open.
  if (stato_convoglio.modalita_porte == 3 || (S != nullptr && S->opzione_87 >= 5)) l.scambio_viaggiatori_in_corso = 1;

  // A sudden closure: the restart, the stop at the signal, the order or message that waits for it.
  if (l.chiusura_superata == 1 && l.stato_ripartenza_chiusura == 0) {
    l.stato_ripartenza_chiusura = 1;
    if (S != nullptr && P < S->fine + 20) l.ripartenza_consentita = 1;
  }
  l.fermo_presso_segnale = l.chiusura_superata;
  if (l.stato_chiusura_segnale == 0) {
    // The search covers the train's own section and those up to 250 m ahead: at 1230 m it looks at
    // sections 25 to 30.
    for (int32_t avanti = 0; avanti <= 250; avanti += 50) {
      int slot = 0;
      const double sezione = platform::round_i32((P + avanti) / 50.0);
      if (trova_oggetto_sezione(sezione, oggetto_segnale_linea, slot) ||
          trova_oggetto_sezione(sezione, oggetto_segnale_partenza_linea, slot))
        l.fermo_presso_segnale = 1;
    }
  }
  // Standing near a signal releases what was waiting for the stop: the order form's delay if one
  // is pending, otherwise the authorisation to pass.
  if (l.fermo_presso_segnale != 0 && l.chiusura_condizione_c == 1) {
    l.chiusura_condizione_b = 1;
    if (l.moduli_in_attesa[0] != 0)
      l.ritardi_moduli[0] = l.ritardo_ordine_chiusura;
    else if (l.modulo_autorizza_supero == 1)
      l.autorizzazione_supero = 1;
    if (l.indice_messaggio > 0) l.durata_messaggio = 10000;
    if (l.chiusura_superata == 0) l.fermata_prima_segnale = 1;
  }
  if (l.consenso_supero_alla_fermata != 0) l.consenso_supero_segnale = 1;

  // The stop at the station: its error once, a further stop costs more.
  mt_calcola_d_punto_fermata_stazione();
  if (l.punto_fermata < 100000 || l.finestra_partenza_iniziale > 0) {
    l.treno_mosso = 0;
    if (l.fermata_effettuata == 0) {
      l.fermata_effettuata = 1;
      // The first 10 m of error are free and the error is capped at 400 m, so stopping 25 m off
      // costs 15 points.
      const double e = valore_minimo(400.0, std::fabs(l.punto_fermata));
      if (passeggeri() && e > 10) c.penalita_servizio += e - 10;
      l.errore_fermata = e;
      // A dwell already marked as finished is started again with a new random time, and the 0.1
      // keeps it positive so that it can count down.
      if (l.sosta_terminata == 1) {
        l.sosta_terminata = 0;
        l.tempo_sosta_residuo = tempo_sosta_casuale() + 0.1;
      }
      l.partenza_senza_sosta = 0;
      l.ora_arrivo_stazione = c.orologio;
    } else if (l.arrivo_capolinea == 0 && stato_convoglio.modalita_porte > 0) {
      if (passeggeri()) c.penalita_servizio += 50;
      // A further stop asks for a second wait, kept apart from the dwell;
      // mt_controllo_fermata_partenza requires both to be over.
      l.attesa_terminata = 0;
      l.tempo_attesa_residuo = tempo_sosta_casuale() + 0.1;
    }
  }

  // The last station: a station after it does not exist, or its start is 0.
  const record_stazione* dopo = stazione_successiva(c.stazione_corrente);
  if (S != nullptr && (dopo == nullptr || dopo->inizio == 0) && P > S->inizio &&
      stato_paesaggio.aggancio_visibile == 0) {
    mt_calcola_d_punto_fermata_stazione();
    // arrivo_capolinea makes the arrival count once, so further stops at the terminus leave the
    // recorded time and the penalty alone.
    if (l.punto_fermata < 10000 && l.arrivo_capolinea == 0) {
      l.arrivo_capolinea = 1;
      c.arrivo_ore = c.orologio_ore;
      c.arrivo_minuti = c.orologio_minuti;
      c.arrivo_secondi = c.orologio_secondi;
      const auto& parametri = l.scenario.stato_iniziale.parametri;
      if (!(parametri[24] > 0 || l.scenario.opzione_marmotte == 1))
        c.penalita_servizio += differenza_orari(
            c.arrivo_ore * 3600 + c.arrivo_minuti * 60 + c.arrivo_secondi, S->valore_64);
      // A planned cut takes precedence over the end of the scenario; the cut itself is started
      // later by mt_controllo_porte, once the doors are closed.
      if (l.scenario.taglio_previsto != 0 && stato_convoglio.locomotiva_isolata != 1)
        l.fase_taglio = 1;
      else if (parametri[2] == 0)
        c.tempo_fine_scenario = 1;
      else
        l.manovra_conclusa = 1;
    }
  }

  // Stopped after passing a closed signal.
  if (l.segnale_superato_chiuso == 1) {
    // The message number is taken and cleared before it is used, so it serves for one stop only.
    const int32_t m = l.messaggio_superamento;
    l.messaggio_superamento = 0;
    if (m == 92) {
      ControlliForm1& f = controlli_form1();
      f.RichTextBox2.set_visible(false);
      f.Command17[2].set_visible(false);
      messaggio_fine_corsa(testo(184));
    } else {
      messaggio_fine_corsa(testo(76));
    }
    return;
  }
  if (l.prova_freno_richiesta == 1) {
    l.prova_freno_richiesta = 0;
    l.stato_prova_freno = 1;
  }
  l.frenatura_rilevata = 0;
}

void Timer_movimento_treno_Timer() {
  // During a pause the timer stays enabled, so the event can come again and do its work after the
  // pause.
  if (stato_corsa.pausa == -1) return;
  controlli_form2().Timer_movimento_treno.set_enabled(false);
  stato_linea.attesa_movimento_scaduta = 1;
}

void mt_controllo_porte() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  // S may be null and is tested before use, while st falls back to an empty record so that its
  // fields can be read without a test.
  const record_stazione* S = stazione_da_indice(c.stazione_corrente);
  const record_stazione& st = stazione_o_vuota(c.stazione_corrente);
  const int32_t P = c.posizione_treno_intera;
  const int32_t modo = stato_convoglio.modalita_porte;
  const double v = c.velocita_treno, dt = c.passo_tempo;

  l.in_zona_fermata =
      l.finestra_partenza_iniziale > 0 || (S != nullptr && P - S->inizio > 50 && P - S->fine < 20) ? 1 : 0;

  // In modes 1 and 2 open doors count even while the train moves; in modes 4 and 5 only at a
  // stand.
  const bool porte_in_uso = porte_aperte() && (modo == 1 || modo == 2 || ((modo == 4 || modo == 5) && v == 0));
  if (porte_in_uso) {
    l.spia_porte_chiuse = 0;
    l.scambio_viaggiatori_in_corso = 1;
    if (l.fermata_effettuata == 1 && controlla_lato_porte(st.opzione_87)) return;
    if (l.in_zona_fermata == 0) {
      messaggio_fine_corsa(testo(206));
      return;
    }
    if (passeggeri()) {
      // Open doors end a passenger run above 6 km/h, and above 1 km/h they cost 10 points a second
      // until the terminus is reached.
      if (std::fabs(v) > 6 / 3.6) {
        messaggio_fine_corsa(testo(180));
        return;
      }
      if (std::fabs(v) > 1 / 3.6 && l.arrivo_capolinea == 0) c.penalita_servizio += 10 * dt;
    }
    // Open doors cancel a finished dwell, so leaving now counts as leaving too early.
    l.sosta_terminata = 0;
  }

  // Standing at a platform with the doors closed before the exchange.
  int32_t attesa_porte_chiuse = 0;
  if (!porte_aperte() && porte_sorvegliate(modo)) {
    l.avviso_porte_dato = 0;
    attesa_porte_chiuse = l.in_zona_fermata == 1 && st.opzione_87 <= 4 ? 1 : 0;
    // The wait counts only between the stop and the end of the dwell; once the exchange is over,
    // closed doors are expected.
    if (l.fermata_effettuata == 0 || l.sosta_terminata > 0 || l.tempo_chiusura_porte > 0) attesa_porte_chiuse = 0;
  }
  // The start of a run leaves it negative: a grace that runs out at twice the pace.
  if (attesa_porte_chiuse != 0)
    l.tempo_moto_porte_aperte += dt;
  else
    l.tempo_moto_porte_aperte = 0;
  if (l.tempo_moto_porte_aperte < 0) {
    l.tempo_moto_porte_aperte += dt;
    if (l.tempo_moto_porte_aperte > 0) l.tempo_moto_porte_aperte = 0;
  }
  if (passeggeri()) {
    // The two rates add up: 2 points a second after 3 s and 10 a second after 10 s.
    if (l.tempo_moto_porte_aperte > 3) c.penalita_servizio += 2 * dt;
    if (l.tempo_moto_porte_aperte > 10) c.penalita_servizio += 8 * dt;
  }
  if (c.stazione_corrente == 1 && differenza_orari(st.valore_64, platform::whole_i32(c.orologio) + 300) > 0)
    l.tempo_moto_porte_aperte = 0;

  // The door-close buttons, and the lamp once the doors have had time to close.
  const double h = l.scenario.tempo_chiusura_porte_scenario;
  const double serbatoi = c.pressione_serbatoi_principali;
  if (m.comando_chiusura_porte_sinistre == 1 || m.comando_chiusura_porte_destre == 1) {
    if (modo != 3) l.scambio_viaggiatori_in_corso = 0;
    // Any positive value means that the count is running, and 0 that it is idle.
    l.tempo_chiusura_comandata = 0.1;
  }
  if (l.tempo_chiusura_comandata > 0) {
    l.tempo_chiusura_comandata += dt;
    // The lamp needs the time to have passed, at least 4 in the main reservoirs and both sides
    // really closed. With too little pressure the count goes on and the lamp waits.
    if (l.tempo_chiusura_comandata > h && serbatoi >= 4) {
      l.tempo_chiusura_comandata = 0;
      l.spia_porte_chiuse = 1;
      if (porte_aperte()) l.spia_porte_chiuse = 0;
    }
  }
  // Below 4 the lamp is put out at the end of the method. Holding the count at h makes the lamp
  // come back on the first pass with enough pressure, provided that h is above 0 and the doors are
  // closed.
  if (serbatoi > 3.7 && serbatoi < 4) l.tempo_chiusura_comandata = h;

  // The dwell at a stand.
  if (v == 0) {
    // Mode 0 has no door sequence: the dwell simply runs out, and it ends only with
    // consenso_sosta_in_moto at 1.
    if (modo == 0) {
      if (l.tempo_sosta_residuo > 0) l.tempo_sosta_residuo -= dt;
      if (l.tempo_sosta_residuo <= 0 && l.consenso_sosta_in_moto == 1) l.sosta_terminata = 1;
    } else if (l.scambio_viaggiatori_in_corso == 1) {
      l.tempo_blocco_porte = 0;
      if (l.tempo_sosta_residuo > 0) l.tempo_sosta_residuo -= dt;
      if (l.tempo_sosta_residuo <= 0 && !(l.scenario.opzione_marmotte != 0 && l.consenso_sosta_in_moto != 1)) {
        // At the terminus the doors stay open, and in mode 3 this step leaves them alone.
        if (modo != 3 && l.arrivo_capolinea == 0) m.porte_sinistre_aperte = m.porte_destre_aperte = 0;
        l.scambio_viaggiatori_in_corso = 0;
        // The end of the exchange starts a chain: this time runs out and ends the dwell, then in
        // modes 2 and 5 the lock time runs and lights the lamp. Modes 1 and 4 light it at once,
        // unless a cut has passed its first phase.
        l.tempo_chiusura_porte = tempo_chiusura_casuale(h, dt);
        if ((modo == 1 || modo == 4) && l.fase_taglio <= 1) l.spia_porte_chiuse = 1;
      }
    } else {
      if (l.tempo_chiusura_porte > 0) {
        l.tempo_chiusura_porte -= dt;
        if (l.tempo_chiusura_porte <= 0) {
          l.sosta_terminata = 1;
          if (modo == 2 || modo == 5)
            l.tempo_blocco_porte = tempo_blocco_casuale(l.scenario.tempo_blocco_porte_scenario);
        }
      }
      if (l.tempo_blocco_porte > 0) {
        l.tempo_blocco_porte -= dt;
        if (l.tempo_blocco_porte <= 0) l.spia_porte_chiuse = 1;
      }
      // At such stations the dwell also counts down without an exchange, so a stop with closed
      // doors can end normally.
      if (S != nullptr && (S->opzione_54 == 0 || S->opzione_54 > 100) && l.tempo_sosta_residuo > 0) {
        l.tempo_sosta_residuo -= dt;
        if (l.tempo_sosta_residuo <= 0) l.sosta_terminata = 1;
      }
    }
    // This second wait runs whatever the doors do, but only at a stand.
    if (l.tempo_attesa_residuo > 0) {
      l.tempo_attesa_residuo -= dt;
      if (l.tempo_attesa_residuo <= 0) l.attesa_terminata = 1;
    }
  } else if (l.scenario.opzione_marmotte != 0 && l.tempo_sosta_residuo > 0) {
    l.tempo_sosta_residuo -= dt;
    if (l.tempo_sosta_residuo <= 0) l.sosta_terminata = 1;
  }

  // At the terminus the scenario ends, and the cut begins, only after the doors have been opened.
  if (l.arrivo_capolinea == 1 && porte_sorvegliate(modo) && !porte_aperte()) {
    // A longer time to the end of the scenario is cut to 1; a shorter one is left alone.
    if (passeggeri() && l.fase_taglio <= 1 && c.tempo_fine_scenario > 1) c.tempo_fine_scenario = 1;
    if (l.fase_taglio == 1) {
      platform::Timer& t = controlli_form2().Timer_taglio_scarica1;
      t.set_enabled(false);
      t.set_enabled(true);
    }
  }

  // This must stay last, because it overrides a lamp lit earlier in the same pass.
  if (c.pressione_serbatoi_principali < 4) l.spia_porte_chiuse = 0;
}

void mt_controllo_fermata_partenza() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  const int32_t P = c.posizione_treno_intera;

  // The tail has to stay at least 9 m from the zero of the line: a 200 m train ends its run below
  // 209 m.
  if (P - stato_convoglio.lunghezza_treno < 9) {
    messaggio_fine_corsa(testo(74));
    return;
  }
  if (l.segnale_superato_chiuso == 1) return;

  const record_stazione* S = stazione_da_indice(c.stazione_corrente);
  // A departure counts from more than 20 m past the station's end, beyond the zone in which a stop
  // is recognised. While the window of the first station is open it does not count at all.
  const bool partenza =
      l.finestra_partenza_iniziale == 0 && S != nullptr &&
      (l.supero_senza_frenatura == 0 || l.ripartenza_consentita == 1) && P > S->fine + 20;
  const bool sosta_incompleta = l.sosta_terminata == 0 || l.attesa_terminata == 0;
  if (partenza && sosta_incompleta) {
    // Text 64 is for a station passed without stopping and 142 for a stop cut short; the first
    // station gives 142 in both cases.
    messaggio_fine_corsa(testo(l.fermata_effettuata == 0 && c.stazione_corrente != 1 ? 64 : 142));
    return;
  }

  // Once the train is past the window the first station is judged here. partenza was worked out
  // while the window was still open, so the lamp test below waits for the next pass.
  if (l.finestra_partenza_iniziale > 0 && P - stazione_o_vuota(1).fine > l.finestra_partenza_iniziale) {
    l.finestra_partenza_iniziale = 0;
    if (sosta_incompleta) {
      messaggio_fine_corsa(testo(142));
      return;
    }
  }

  const int32_t modo = stato_convoglio.modalita_porte;
  if (partenza && (modo == 2 || modo == 5) && l.spia_porte_chiuse == 0)
    messaggio_fine_corsa(testo(182) + " partiti senza blocco");
}

void mt_test_posizione_oltre_segnale_partenza() {
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  l.finestra_partenza_iniziale = 0;
  // A gap of at most 100 m to station 2 leaves no window.
  const int32_t w =
      valore_massimo(0, valore_minimo(350, stazione_o_vuota(2).inizio - stazione_o_vuota(1).fine - 100));
  // With station 1 ending at 1000 m and station 2 starting at 1300 m the window is 200 m; a start
  // at 2000 m gives the full 350.
  const double d = c.posizione_treno - stazione_o_vuota(1).fine;
  if (d > -49) {
    if (d < w) {
      l.finestra_partenza_iniziale = w;
    } else {
      // A train placed beyond the window has already left the station, so dwell and wait are
      // marked as over and their timers emptied.
      l.sosta_terminata = 1;
      l.attesa_terminata = 1;
      l.tempo_sosta_residuo = 0;
      l.tempo_attesa_residuo = 0;
    }
  }
  // The window is only for a train that starts at a stand.
  if (std::fabs(c.velocita_treno) > 0.0001) l.finestra_partenza_iniziale = 0;
}
