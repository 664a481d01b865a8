/*
 * Once per frame `mt_treno` advances the rules of the line and then `oggetti_vari` runs the
 * scenario object handlers; both work on the shared `stato_corsa` and `stato_linea`. The heavier
 * rules are spread over three frames, while signal passing, brake test, departure signals, timers
 * and doors run in each. The current station is looked up only in the third frame, so the other
 * steps may work with a value up to two frames old. Time references hold `tempo_mai` until their
 * clock starts, and `temporizzazioni` starts and clears them from the train's position.
 */
#include "line/mondo.h"

#include <cmath>
#include <cstdlib>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/codici_rs.h"
#include "line/controllo_velocita.h"
#include "line/linea.h"
#include "line/marmotte.h"
#include "line/oggetti_scenario.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tabelle_linea.h"
#include "line/tipi_oggetto.h"
#include "line/treno_avanti.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tavolozza.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/pausa.h"

namespace {

// Sections are 50 m long and chosen by rounding, not truncating: 1030 m gives 20.6 and so section
// 21.
int32_t clng(double x) { return platform::round_i32(x); }

// A lamp driven by the rules flashes on the wall clock: lit 0.5 s in every 1.2 s.
int32_t lampeggio() {
  const double t = platform::seconds_since_midnight();
  return static_cast<int64_t>(std::floor(t * 10)) % 12 > 6 ? 1 : 0;
}

// Either supplementary lamp of an indication object lit (2) or flashing (3).
bool indicazione_accesa(int16_t p2) {
  // The two lamps are base-4 digits of the absolute value, at weights 60 and 240: 120 gives first
  // digit 2, lit, while 480 gives first digit 0 and second digit 2. Widening before `abs` keeps
  // the lowest int16 value from overflowing.
  const int32_t v = std::abs(static_cast<int32_t>(p2));
  return (v / 60) % 4 >= 2 || (v / 240) % 4 >= 2;
}

// Indexes without a range check, so call it only with a section and slot that
// `trova_oggetto_sezione` has just found.
const record_oggetto_linea& oggetto(int32_t sezione, int slot) {
  return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

}  // namespace

void mt_treno() {
  StatoLinea& m = stato_linea;
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;

  // The phase counts 1, 2, 3 and the last branch sets it back to 0. As that branch is the default,
  // an unexpected value also returns to the cycle after one frame.
  m.fase_mt_treno += 1;
  switch (m.fase_mt_treno) {
    case 1:
      mt_calcola_codici_rs();
      finestra_conferma_spostamento();
      ponte_fiume_strada_ferrovia_varie();
      break;
    case 2:
      controllo_velocita();
      mt_controllo_fermata_partenza();
      mt_treno_scambi();
      mt_avvio_avanzamento();
      imposta_riempimento_poligoni(2);
      break;
    default:
      stazione_vicina();
      montagna_vicina();
      luminosita_orario();
      m.fase_mt_treno = 0;
      break;
  }

  mt_test_superamento_segnale();
  mt_prova_freno();

  // The line dwarf signal is served from the section 15 m behind the train.
  {
    // With rounding, a dwarf signal in section 20 is served while the train is between about 990 m
    // and 1040 m, so it is still updated shortly after being passed.
    const int32_t s = clng((c.posizione_treno - 15) / 50);
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_marmotta_linea, slot)) mt_aspetto_marmotta_linea(s, slot);
  }

  mt_file_colori();

  if (c.stazione_corrente > 0 || l.finestra_partenza_iniziale > 0) {
    mt_aspetto_segnale_partenza();
    mt_aspetto_marmotta_stazione();
    // Movement is judged only once a stop point is known, or during the initial departure window,
    // when there may be none.
    if (stato_linea.punto_fermata != tempo_mai || l.finestra_partenza_iniziale > 0) mt_movimento_in_stazione();
  }

  mt_treno_avanti();
  temporizzazioni();
  mt_controllo_porte();

  // A varying sky steps the panorama brightness at most seven times a frame, then the stars.
  if (cielo_fisso_zona(stato_paesaggio.zona_sfondo) == 0) {
    // The difference is tested again before each step, so stepping ends as soon as the panorama is
    // within 0.004 of the daylight.
    for (int i = 0; i < 7; ++i)
      if (std::fabs(vista.luce_giorno - stato_paesaggio.luce_sfondo) > 0.004) luminosita_sfondo_varia();
    disegna_stelle();
  }

  // Distance is the sum of time step times speed, and it grows only while the cab signal is
  // powered (`alimentazione_rs` 1) in this mode. Speed keeps its sign, so a negative one reduces
  // the sum.
  if (c.modalita_gara != 0 && l.alimentazione_rs == 1) m.distanza_percorsa += c.passo_tempo * c.velocita_treno;
}

void oggetti_vari() {
  ogg_chiusura_improvvisa_segnale();
  ogg_nuovo_modulo();
  ogg_messaggio();
  ogg_consenso_supero_segnale_chiuso();
  if (stato_corsa.posizione_treno / 50 > 0) ogg_suono();
  ogg_prova_freno();
  ogg_segnale_pl_senza_barriere();
  ogg_immagine_reset();
  ogg_nebbia_neve_pioggia();
  ogg_taglio();
  if (stato_linea.manovra_conclusa > 0) ogg_stazionamento();
  if (stato_linea.scenario.stato_iniziale.parametri[7] == 1) ogg_cambio_banco();
}

namespace {

// The station whose zone holds the train or begins less than `anticipo` m ahead of it (0: none): a
// station stays found until 220 m past its end, and from 75 m past its end a following one that
// qualifies takes over. The whole table is scanned: an empty entry does not end the scan.
int32_t stazione_entro(double anticipo) {
  const double x = stato_corsa.posizione_treno;
  int32_t trovata = 0;
  for (int32_t i = 1; i < numero_stazioni; ++i) {
    const record_stazione& st = *stazione_da_indice(i);
    if (st.fine <= 0) continue;
    if (st.inizio < x + anticipo && st.fine + 220.0 > x) {
      trovata = i;
      // With a station ending at 1000 m and the train at 1100 m, 1075 is behind the train, so the
      // scan goes on and a later qualifying station replaces this one. If none qualifies, this one
      // stays until 1220 m. Nearer than 75 m past the end, the first match wins.
      if (st.fine + 75.0 > x) break;
    }
  }
  return trovata;
}

}  // namespace

void stazione_vicina() { stato_corsa.stazione_corrente = stazione_entro(stato_linea.anticipo_stazione); }

void stazione_vicina_2000() { stato_linea.stazione_avanti = stazione_entro(2000); }

void temporizzazioni() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  const double x = c.posizione_treno;
  const double ora = c.orologio;

  if (const record_stazione* st = stazione_da_indice(c.stazione_corrente)) {
    // The test for `tempo_mai` makes the clock start once, at the first pass beyond the station's
    // start, instead of moving with the current time.
    if (l.riferimento_marmotta_1 == tempo_mai && st->inizio < x) l.riferimento_marmotta_1 = ora;
    if (l.riferimento_marmotta_2 == tempo_mai && st->riferimento < x) l.riferimento_marmotta_2 = ora;
    // This reset must follow the two starts above: the station can remain current until 220 m past
    // its end, and in the other order both clocks would start again at once.
    if (st->fine + 25.0 < x) l.riferimento_marmotta_2 = l.riferimento_marmotta_1 = l.ora_arrivo_stazione = tempo_mai;
  }

  const double p = stato_corsa.posizione_treno_intera;
  int slot = 0;
  // Reference 2 starts 14 sections (700 m) before a line signal and reference 1 starts 5 sections
  // (250 m) before it. Both are cleared when the signal is one section behind.
  if (l.riferimento_segnale_linea_2 == tempo_mai && trova_oggetto_sezione(p / 50 + 14, oggetto_segnale_linea, slot))
    l.riferimento_segnale_linea_2 = ora;
  if (l.riferimento_segnale_linea_1 == tempo_mai && trova_oggetto_sezione(p / 50 + 5, oggetto_segnale_linea, slot))
    l.riferimento_segnale_linea_1 = ora;
  if (p > 100 && trova_oggetto_sezione(p / 50 - 1, oggetto_segnale_linea, slot))
    l.riferimento_segnale_linea_1 = l.riferimento_segnale_linea_2 = tempo_mai;
  if (l.riferimento_marmotta_linea == tempo_mai && trova_oggetto_sezione(p / 50 + 3, oggetto_marmotta_linea, slot))
    l.riferimento_marmotta_linea = ora;
  if (p > 100 && trova_oggetto_sezione((p - 16) / 50 - 1, oggetto_marmotta_linea, slot))
    l.riferimento_marmotta_linea = tempo_mai;

  if (l.alimentazione_rs != 1) return;
  if (l.attesa_riconoscimento_rs == 1 && l.ora_riconoscimento_rs + 0.6 < ora) l.attesa_riconoscimento_rs = 0;
  // State 2 gives 3 s from the code reduction before braking begins. It is not cleared here, so
  // this block repeats in each frame until the braking block below ends it.
  if (l.attesa_riconoscimento_rs == 2 && l.ora_riduzione_codice_rs + 3 < ora) {
    l.frenatura_rs = 1;
    l.spia_rs_riconoscimento = 0;
    l.spia_rs_prericonoscimento = 0;
    l.ora_codice_120_rs = 1111111;
  }
  if (l.frenatura_rs == 1) {
    l.spia_rs_riarmo_freno = lampeggio();
    // For a reduction at 100 s, braking starts after 103 s and reaches stage 2 after 160 s.
    // Clearing the wait here is essential, or the test above would put `frenatura_rs` back to 1 in
    // the next frame.
    if (l.ora_riduzione_codice_rs + 60 < ora) {
      l.frenatura_rs = 2;
      l.spia_rs_riarmo_freno = 1;
      l.attesa_riconoscimento_rs = 0;
    }
  }
  // Placed after the braking block so that a speed intervention keeps the lamp flashing even where
  // stage 2 has just set it steady.
  if (l.intervento_velocita_rs == 1) l.spia_rs_riarmo_freno = lampeggio();
  if (l.ora_codice_120_rs + 4 < ora) {
    l.spia_rs_prericonoscimento = 1;
    // Moving the reference far ahead of the clock keeps this test false, so the lamp is switched
    // on once per code event.
    l.ora_codice_120_rs = 1111111;
  }
  if (l.scadenza_prericonoscimento_rs + 12 < ora) {
    l.frenatura_rs = 1;
    l.spia_rs_riconoscimento = 0;
    l.spia_rs_prericonoscimento = 0;
    l.scadenza_prericonoscimento_rs = tempo_mai;
    l.ora_codice_120_rs = tempo_mai;
    // The 60 s of the braking block count from `ora_riduzione_codice_rs`, so it must be renewed
    // here; an old reduction time would end the braking in the next frame.
    l.ora_riduzione_codice_rs = ora;
  }
}

void mt_movimento_in_stazione() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  if (l.fermata_effettuata == 0 || stato_linea.fase_taglio >= 3) return;
  if (l.sosta_terminata != 0 && l.attesa_terminata != 0) {
    // Dwell over: only doors still unlocked in the door modes that lock them count.
    const int32_t porte = stato_convoglio.modalita_porte;
    if (!((porte == 2 || porte == 5) && stato_linea.spia_porte_chiuse == 0)) return;
  }
  const bool penalizza = l.arrivo_capolinea == 0 && stato_convoglio.servizio_viaggiatori == 2;
  if (c.velocita_treno != 0 && l.treno_mosso == 0) {
    l.treno_mosso = 1;
    if (penalizza) c.penalita_servizio += 200;
    l.posizione_partenza = c.posizione_treno;
  }
  // After the 200 points for the first movement, each frame that finds the train over 0.1 m from
  // the last mark adds one point and moves the mark. It is one point per frame whatever the
  // distance, and backward movement counts too.
  if (l.treno_mosso == 1 && std::fabs(l.posizione_partenza - c.posizione_treno) > 0.1) {
    if (penalizza) c.penalita_servizio += 1;
    l.posizione_partenza = c.posizione_treno;
  }
}

void mt_avvio_avanzamento() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  if (c.velocita_treno != 0) return;
  const double x = c.posizione_treno;

  // A train standing at 1000 m looks at sections 20 to 23. The authorisation is only set here and
  // is not cleared by this function.
  for (int32_t s = clng(x / 50); s <= clng((x + 150) / 50); ++s) {
    int slot = 0;
    if (!trova_oggetto_sezione(s, oggetto_segnale_linea, slot)) continue;
    mt_aspetto_segnale_linea(s, slot);
    int ind = 0;
    if (l.aspetto_segnale.cambio_temporizzato == 1 && trova_oggetto_sezione(s, oggetto_indicazioni_segnale, ind) &&
        indicazione_accesa(oggetto(s, ind).p2))
      l.autorizzazione_supero = 1;
  }

  const record_stazione* st = stazione_da_indice(c.stazione_corrente);
  if (st == nullptr || !(st->riferimento - 100.0 < x && x < st->fine)) return;
  // For a reference point at 1000 m these are sections 21 to 25. The check on `s` skips section 0
  // and below for a station near the start of the line.
  for (int32_t s = clng(st->riferimento / 50.0 + 1); s <= clng(st->riferimento / 50.0 + 5); ++s) {
    int slot = 0;
    if (s > 0 && l.segnale_partenza_attivo == 1 &&
        trova_oggetto_sezione(s, oggetto_indicazioni_partenza, slot) && indicazione_accesa(oggetto(s, slot).p2))
      l.autorizzazione_supero = 1;
  }
}
