// The scenario's sound objects: when the train enters a 50 m block, its sound objects join a queue
// of 30 entries; every frame each due entry whose condition on what the driver does holds is handed
// to the sound engine, and entries whose moment has passed are cancelled.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni_linea.h"
#include "vehicles/mezzi.h"

namespace {

constexpr int32_t cancella_coda = 300, cancella_coda_e_suoni = 301;

bool avviato(size_t i) { return stato_suoni.Timer_suono_scenario_start[i]->enabled(); }

void riavvia(size_t i) {
  platform::Timer& t = *stato_suoni.Timer_suono_scenario_start[i];
  t.set_enabled(false);
  t.set_interval(stato_suoni.suoni_scenario[i].ritardo);
  t.set_enabled(true);
}

// Copies the sound objects of block b into free queue entries. An object whose number is not one of
// the scenario's sound files (1 to 99) and is not a cancelling code is not queued.
void accoda_blocco(int32_t b) {
  StatoSuoni& s = stato_suoni;
  const std::vector<record_tratta>& tratte = stato_linea.tratte;
  if (b < 0 || static_cast<size_t>(b) >= tratte.size()) return;
  int c = 1;
  for (const record_oggetto_linea& o : tratte[static_cast<size_t>(b)].oggetti) {
    if (o.tipo != oggetto_suono) continue;
    // p4 packs the condition in its hundreds and the metres into the block in its last two digits:
    // 7230 in block 12 gives condition 72 at 12 * 50 + 30 = 630 m. The rounding keeps the
    // condition intact as long as the metres stay below 50.
    const int32_t condizione = platform::round_i32(o.p4 / 100.0);
    if (condizione < cancella_coda && (o.p1 < 1 || o.p1 >= numero_file_suoni)) continue;
    int tentativi = 0;
    // The search goes on from the slot used last and wraps from 30 to 1. After 30 busy slots c is
    // back where it began, so the test below finds a busy entry and gives up the rest of the
    // block.
    while (tentativi < numero_suoni_scenario && s.suoni_scenario[size_t(c)].numero != 0) {
      c = c % numero_suoni_scenario + 1;
      ++tentativi;
    }
    record_suono_scenario& e = s.suoni_scenario[size_t(c)];
    if (e.numero != 0) return;  // all 30 busy
    // A cancelling object may carry any p1, so it gets a fixed non-zero numero, since 0 would mark
    // the slot as free; the condition keeps 300 and 301 apart.
    e.numero = condizione >= cancella_coda ? cancella_coda : o.p1;
    e.durata = o.p2 * 10;
    e.ritardo = o.p3 * 10;
    e.condizione = condizione;
    e.volume = o.p5 * 300;
    e.posizione = b * 50 + o.p4 % 100;
  }
}

bool sosta_finita() { return stato_linea.sosta_terminata != 0 && stato_linea.attesa_terminata != 0; }

bool porte_aperte() {
  const int32_t m = stato_convoglio.modalita_porte;
  return (m == 2 || m == 5) && stato_linea.spia_porte_chiuse == 0;
}

bool porte_in_uso() {
  const int32_t m = stato_convoglio.modalita_porte;
  return m == 1 || m == 2 || m == 4 || m == 5;
}

// Whether entry e's condition holds; `predefinito` receives the default delay of its condition.
bool condizione_vera(const record_suono_scenario& e, int32_t& predefinito) {
  const StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  const double d = l.punto_fermata;
  const double v = c.velocita_treno * 3.6;
  const double T = l.tetto_velocita_kmh;
  const bool fermata = l.fermata_effettuata == 1;
  const bool in_zona = l.in_zona_fermata == 1 && l.fermata_effettuata != 0;
  const bool attesa_scaduta = l.attesa_movimento_scaduta == 1 && (!sosta_finita() || porte_aperte());
  predefinito = 0;
  const int32_t k = e.condizione;
  switch (k) {
    case 0: return true;
    case 1: return c.velocita_treno == 0 && !controlli_form2().Timer_mt_fermata_treno.enabled();
    // d is positive when the train stands short of the stop point and negative when it ran past:
    // 12 m short satisfies condition 3, 12 m beyond satisfies 6.
    case 2: return fermata && d >= -7 && d <= 7;
    case 3: return fermata && d >= 8 && d <= 20;
    case 4: return fermata && d >= 21 && d <= 100;
    case 5: return fermata && d >= 151;
    case 6: return fermata && d >= -20 && d <= -8;
    case 7: return fermata && d >= -100 && d <= -21;
    case 8: return fermata && d <= -101;
    case 18: return l.trazione_in_sosta == 1 && !sosta_finita();
    case 19: return l.trazione_in_sosta == 1 && sosta_finita() && porte_aperte();
    case 20: return attesa_scaduta;
    case 21: return attesa_scaduta && c.velocita_treno > 0;
    case 22: return attesa_scaduta && c.velocita_treno < 0;
    case 30:
    case 31:
      predefinito = k == 30 ? 5000 : 10000;
      return in_zona && porte_in_uso();
    case 35: return fermata && sosta_finita() && stato_convoglio.modalita_porte != 2 && stato_convoglio.modalita_porte != 5;
    case 36: return fermata && sosta_finita() && porte_aperte();
    case 40: case 41: case 42: case 43: case 44: case 45: {
      static constexpr int32_t ritardi[] = {10000, 20000, 60000};
      // Conditions 40 and 43 default to 10000, 41 and 44 to 20000, 42 and 45 to 60000. Both groups
      // share this test; ogg_suono cancels 40 to 42 once the train moves in the stop zone, but not
      // 43 to 45.
      predefinito = ritardi[(k - 40) % 3];
      const int32_t m = stato_convoglio.modalita_porte;
      return in_zona && sosta_finita() && ((m != 2 && m != 5) || l.spia_porte_chiuse == 1);
    }
    case 60: return l.durata_chiusura_segnale > 0 && l.stato_chiusura_segnale == 0;
    case 70: return v > T - 2;
    case 71: return v > T - 1;
    case 72: return v > T;
    case 90:
    case 91:
      predefinito = k == 90 ? 12000 : 20000;
      return stato_paesaggio.stato_aggancio == 1;
    case 92:
    case 93:
      predefinito = k == 92 ? 12000 : 20000;
      return l.fase_taglio == 3;
    default: break;
  }
  if (k >= 50 && k <= 58) {
    static constexpr int32_t limiti[] = {5, 10, 15, 20, 25, 30, 40, 50, 60};
    const record_stazione* st = c.stazione_corrente > 0 ? stazione_da_indice(c.stazione_corrente) : nullptr;
    // The threshold stays at least 2 below the station's own value: condition 56 with 30 in
    // dati_fermata[1] gives min(40, 28) = 28.
    const double soglia = std::min<double>(limiti[k - 50], (st != nullptr ? st->dati_fermata[1] : 0) - 2);
    return in_zona && l.tempo_sosta_residuo < soglia;
  }
  // With a ceiling of 100 km/h, condition 75 needs more than 100 + 3 km/h; condition 85 below
  // scales the ceiling by 0.98 + 0.05 and arrives at the same 103.
  if (k >= 73 && k <= 77) return v > T + (k - 72);
  if (k >= 80 && k <= 87) return v > T * (0.98 + 0.01 * (k - 80));
  return false;
}

void cancella_tutto(bool anche_suoni) {
  StatoSuoni& s = stato_suoni;
  for (size_t i = 1; i <= numero_suoni_scenario; ++i) s.suoni_scenario[i].numero = 0;
  if (!anche_suoni) return;
  for (size_t k = 1; k <= numero_buffer_scenario; ++k) {
    s.Timer_suono_scenario_stop[k]->set_enabled(false);
    buffer_suono& b = k == 1 ? s.buffer_scenario1 : (k == 2 ? s.buffer_scenario2 : s.buffer_scenario3);
    if (b && b->get_status() != 0) b->stop();
  }
}

}  // namespace

void ogg_suono() {
  StatoSuoni& s = stato_suoni;
  StatoLinea& l = stato_linea;
  const StatoCorsa& c = stato_corsa;
  // This picks the nearest block start, not the block the train is in: at 1230 m the quotient 24.6
  // gives 25, so sounds from 1250 m on are queued up to 25 m early and held back by their
  // posizione in step 3.
  const int32_t b = static_cast<int32_t>(platform::round_half_even(c.posizione_treno / 50));

  // 1. Queueing (after running back, the blocks ahead are queued again).
  s.ultimo_blocco_suoni = std::min(b + 1, s.ultimo_blocco_suoni);
  // The mark was just lowered to b + 1 at most, so a train that rolled back to block 30 queues
  // from block 32 on when it returns, and rocking across one block border queues nothing twice.
  if (b > s.ultimo_blocco_suoni) {
    s.ultimo_blocco_suoni = b;
    accoda_blocco(b);
  }

  // 2. Movement during a stop.
  if (l.fermata_effettuata == 0) {
    l.attesa_movimento_scaduta = 0;
    l.trazione_in_sosta = 0;
  } else {
    if (c.velocita_treno != 0 && l.in_zona_fermata == 1) {
      // The flag latches: cutting traction does not clear it, but standing still, leaving the stop
      // zone or the end of the stop does.
      if (trazione_inserita_mezzo()) l.trazione_in_sosta = 1;
      platform::Timer& movimento = controlli_form2().Timer_movimento_treno;
      if (l.attesa_movimento_scaduta == 0 && !movimento.enabled()) movimento.set_enabled(true);
    }
    if (l.in_zona_fermata == 0 || c.velocita_treno == 0) l.attesa_movimento_scaduta = l.trazione_in_sosta = 0;
    if (l.trazione_in_sosta == 1) l.attesa_movimento_scaduta = 0;
  }

  // 3. Due entries.
  for (size_t i = 1; i <= numero_suoni_scenario; ++i) {
    record_suono_scenario& e = s.suoni_scenario[i];
    if (e.numero < 1 || e.posizione > c.posizione_treno) continue;
    // A cancelling entry acts once the train reaches it and ends the pass, since all entries,
    // itself included, are then free.
    if (e.condizione == cancella_coda || e.condizione == cancella_coda_e_suoni) {
      cancella_tutto(e.condizione == cancella_coda_e_suoni);
      break;
    }
    int32_t predefinito = 0;
    if (!condizione_vera(e, predefinito)) continue;
    // The object's own delay wins. A default such as condition 30's 5000 is written into the
    // entry, so riavvia uses it later too.
    if (e.ritardo == 0) e.ritardo = predefinito;
    suoni_riproduci_buffer_scenario_attivazione(static_cast<int32_t>(i));
  }

  // 4. Cancellations of entries whose moment has passed.
  const int32_t m = stato_convoglio.modalita_porte;
  for (size_t i = 1; i <= numero_suoni_scenario; ++i) {
    record_suono_scenario& e = s.suoni_scenario[i];
    if (e.numero <= 0) continue;
    const int32_t k = e.condizione;
    const bool inattiva = !avviato(i);
    // Entries whose start delay is running are spared. Step 3 must come first: on the frame the
    // stop is made it hands over the entry matching the stopping distance, before this line drops
    // the idle distance conditions.
    if (inattiva && l.fermata_effettuata == 1 && k >= 2 && k <= 8) e.numero = 0;
    else if (inattiva && l.trazione_in_sosta == 1 && (k == 18 || k == 19)) e.numero = 0;
    else if (inattiva && (l.attesa_movimento_scaduta == 1 || l.trazione_in_sosta == 1) && k >= 20 && k <= 22)
      e.numero = 0;
    else if ((m == 1 || m == 2 || m == 4 || m == 5) && l.scambio_viaggiatori_in_corso == 1 && (k == 30 || k == 31))
      e.numero = 0;
    else if (l.fermata_effettuata == 1 && l.in_zona_fermata == 1 && c.velocita_treno != 0 && k >= 40 && k <= 42)
      e.numero = 0;
    else if (stato_paesaggio.stato_aggancio > 0 && (k == 90 || k == 91)) {
      // Restarting the delay on each frame with a force below -150000 makes it count from the last
      // such frame; from state 3 on the entry is dropped instead.
      if (stato_paesaggio.stato_aggancio >= 3) e.numero = 0;
      else if (stato_paesaggio.forza_aggancio < -150000) riavvia(i);
    } else if (l.fase_taglio > 0 && (k == 92 || k == 93)) {
      // Same scheme with the opposite sign: forces above 150000 hold the delay back until phase 4
      // drops the entry.
      if (l.fase_taglio >= 4) e.numero = 0;
      else if (stato_paesaggio.forza_aggancio > 150000) riavvia(i);
    }
  }
}
