// The sudden closure of the signal ahead and the permissions to pass a closed signal. The closure
// holds the next signal at danger for a time, prepares a message for the stop at the signal and
// the written order that lets the train go on, watches a restart before the order is handed over,
// and clears its procedure once the three conditions are met. One closure per run.
#include <cmath>
#include <cstddef>

#include "line/linea.h"
#include "line/oggetti_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "shell/pausa.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

constexpr double chiusura_per_sempre = 10000000;

bool oggetto_in(double posizione, int tipo) {
  int slot = 0;
  return trova_oggetto_sezione(sezione_posizione(posizione), tipo, slot);
}

bool segnale_in(double posizione) {
  return oggetto_in(posizione, oggetto_segnale_linea) || oggetto_in(posizione, oggetto_segnale_partenza_linea);
}

const record_stazione* stazione_attuale() {
  const int32_t k = stato_corsa.stazione_corrente;
  return k > 0 ? stazione_da_indice(k) : nullptr;
}

// Takes the closure object met: nothing at a station where the departure is not given by the dwell,
// nor within 150 m after a signal. False when the call must end here.
bool scatta_chiusura(const record_oggetto_linea& o) {
  StatoLinea& l = stato_linea;
  const double x = stato_corsa.posizione_treno;
  if (const record_stazione* st = stazione_attuale();
      st != nullptr && (st->opzione_54 < 2 || st->opzione_54 > 100 || st->dati_fermata[0] == 1))
    return false;
  if (segnale_in(x - 50) || segnale_in(x - 100) || segnale_in(x - 150)) return false;

  l.chiusura_improvvisa_avvenuta = 1;
  l.chiusura_condizione_c = 1;
  l.chiusura_in_corso = 1;
  l.durata_chiusura_segnale = o.p5 == 0 ? chiusura_per_sempre : std::pow(double(o.p5), 1.5) + 2;
  l.durata_fase_chiusura = std::pow(double(o.p1), 1.5);

  const int32_t m = o.p2 % 1600;
  if (m > 0) {
    ControlliForm1& f = controlli_form1();
    f.RichTextBox2.set_visible(false);
    f.Command17[2].set_visible(false);
    l.messaggio_dopo_chiusura = m / 40;
    l.indice_messaggio = m % 40;
    l.altezza_messaggio = o.p2 / 1600 * 10;
    if (l.altezza_messaggio == 0) l.altezza_messaggio = 75;
    l.messaggio_attende_fermata = 1;
    l.messaggio_con_pausa = 0;
  }
  if (o.p3 > 0) {
    const double ritardo = std::pow(double(o.p4), 1.5);
    l.ritardo_ordine_chiusura =
        platform::round_i32(ritardo != 0 ? ritardo : 10 + 110 * platform::random_uniform());
    // Order numbers a scenario cannot have are dropped; the closure's order has entry 0 to itself.
    const int32_t dopo = o.p3 / 40;
    l.modulo_dopo_chiusura = dopo < numero_file_moduli ? dopo : 0;
    l.moduli_in_attesa[0] = o.p3 % 40;
  }
  l.modulo_autorizza_supero = l.durata_chiusura_segnale == chiusura_per_sempre ? 1 : 0;
  return true;
}

// The train stands at the signal (a line signal 10 m behind to 40 m ahead, or a departure signal).
bool treno_al_segnale() {
  const double x = stato_corsa.posizione_treno;
  return oggetto_in(x + 40, oggetto_segnale_linea) || oggetto_in(x - 10, oggetto_segnale_linea) ||
         oggetto_in(x, oggetto_segnale_partenza_linea) || oggetto_in(x - 50, oggetto_segnale_partenza_linea);
}

void completa_procedura() {
  StatoLinea& l = stato_linea;
  l.chiusura_condizione_a = l.chiusura_condizione_b = l.chiusura_condizione_c = 0;
  l.durata_chiusura_segnale = 0;
  l.chiusura_superata = 0;
  l.messaggio_superamento = 0;
  l.modulo_autorizza_supero = 0;
  l.fermata_prima_segnale = 0;
  l.stato_chiusura_segnale = 0;
  l.durata_fase_chiusura = 0;
  l.autorizzazione_supero = 0;
  l.stato_ripartenza_chiusura = 0;
  l.frenatura_rilevata = 0;
  l.tempo_da_chiusura = 0;
  l.supero_senza_frenatura = 0;
  l.tempo_frenatura_chiusura = 0;
  l.tempo_superamento_segnale = 0;
}

}  // namespace

void ogg_consenso_supero_segnale_chiuso() {
  StatoLinea& l = stato_linea;
  const int32_t s = sezione_posizione(stato_corsa.posizione_treno);
  int slot = 0;
  if (!trova_oggetto_sezione(s, oggetto_consenso_supero, slot)) return;
  if (l.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)].p1 == 1)
    l.consenso_supero_alla_fermata = 1;
  else
    l.consenso_supero_segnale = 1;
}

void ogg_chiusura_improvvisa_segnale() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  const double x = c.posizione_treno;

  // 1. Trigger.
  if (l.chiusura_improvvisa_avvenuta == 0) {
    const int32_t s = sezione_posizione(x);
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_chiusura_improvvisa, slot) &&
        !scatta_chiusura(l.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)]))
      return;
  }

  // 2. The closure holds the signal while it times.
  if (l.durata_chiusura_segnale > 0 && l.stato_chiusura_segnale == 0) l.durata_chiusura_segnale -= c.passo_tempo;

  // 3. The signal has cleared again: at the signal the procedure is complete; the phase ends.
  if (l.stato_chiusura_segnale == 2) {
    if (treno_al_segnale()) {
      l.ritardi_moduli[0] = 0;
      l.chiusura_condizione_a = l.chiusura_condizione_b = l.chiusura_condizione_c = 1;
    }
    l.durata_fase_chiusura -= c.passo_tempo;
    if (l.durata_fase_chiusura <= 0) {
      l.durata_fase_chiusura = 0;
      l.stato_chiusura_segnale = 0;
      platform::Timer& valutazione = controlli_form2().Timer_mt_fermata_treno;
      if (c.velocita_treno == 0 && valutazione.on_timer) valutazione.on_timer();
    }
  }

  // 4. Moving again past the closed signal before the order: a warning, then the end of the run.
  if (l.ritardi_moduli[0] > 0 && l.chiusura_superata == 1 && l.stato_ripartenza_chiusura > 0) {
    const bool in_moto = std::fabs(c.velocita_treno) > 0.01;
    if (l.stato_ripartenza_chiusura == 1 && in_moto) {
      l.stato_ripartenza_chiusura = 2;
      pausa_simulazione(1);
      platform::message_box(testo(186), platform::BoxButtons::Ok, platform::BoxIcon::Information);
      continua_simulazione();
      l.ora_ripartenza_chiusura = c.orologio;
    } else if (l.stato_ripartenza_chiusura == 2 && l.ora_ripartenza_chiusura + 10 < c.orologio && in_moto) {
      messaggio_fine_corsa(testo(186));
      return;
    }
  }

  // 5 and 6. The conditions, and the end of the procedure.
  if (l.chiusura_condizione_a == 1 && l.chiusura_superata == 0) l.chiusura_condizione_b = 1;
  if (l.ritardi_moduli[0] <= 0 && l.chiusura_condizione_a == 1 && l.chiusura_condizione_b == 1 &&
      l.chiusura_condizione_c == 1)
    completa_procedura();

  // 7. Speed supervision comes back once the train has stood.
  if (c.velocita_treno == 0) l.chiusura_in_corso = 0;

  // 8. The 30 km/h cap through the station with the permission.
  const record_stazione* st = stazione_attuale();
  l.limite_30_chiusura = st != nullptr && l.chiusura_improvvisa_avvenuta == 1 && l.autorizzazione_supero == 1 &&
                                 st->riferimento < x && x < st->fine + 180
                             ? 1
                             : 0;

  // 9. Past the closed signal: the order and the message for after the passing.
  if (l.chiusura_superata == 1) {
    l.moduli_in_attesa[0] = l.modulo_dopo_chiusura;
    l.indice_messaggio = l.messaggio_dopo_chiusura;
  }

  // 10. Stopped past it with nothing awaited and not stopped before it: the train may go on.
  if (c.velocita_treno == 0 && l.chiusura_superata == 1 && l.fermata_prima_segnale == 0 && l.ritardi_moduli[0] == 0)
    l.autorizzazione_supero = 1;
}
