// The shared state of the line: the scenario of the run, its line sections and track points, the
// bounds of both arrays and the scenario's side-file lists. One instance, `stato_linea`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "line/record_scenario.h"

constexpr int numero_file_messaggi = 100;  // entries 0..99, numbers 1..99 valid
constexpr int numero_file_suoni = 100;
constexpr int numero_file_moduli = 60;     // entries 0..59, numbers 1..59 valid
constexpr int numero_file_immagini = 100;

// A speed zone: from `inizio` to `fine` (m), `velocita` in units of 5 km/h. `inizio` 0: empty.
struct record_zona_velocita {
  int32_t inizio = 0;
  int32_t fine = 0;
  uint8_t velocita = 0;
};
constexpr int ultima_zona_velocita = 100;  // entries 1..100 hold zones, entry 0 stays empty
using tabella_zone_velocita = std::array<record_zona_velocita, ultima_zona_velocita + 1>;

// One ground change on one side of the line: ground type and its two values from a position on.
struct record_suolo {
  uint8_t tipo = 0;
  uint8_t valore = 0;
  uint8_t valore2 = 0;
  int32_t posizione = 0;  // m, the section's position
};
constexpr int ultimo_suolo = 300;  // entries 0..300 of each side's table
constexpr int numero_lati_suolo = 4;

constexpr int ultima_montagna = 300;  // tunnels 1..300 (entry 0: the end of a tunnel at the start)
constexpr int ultimo_palone = 8;      // pole-type entries 0..8

// A switch zone overlapping the train; `inizio` 0 marks a free pair.
struct zona_scambio {
  double inizio = 0;
  double fine = 0;
};
constexpr int numero_zone_scambi = 3;

// A sample of the speed-recorder chart (6 bytes in "\scenari\zona.tmp").
struct record_zona {
  int16_t velocita = 0;
  int16_t carta = 0;
  uint8_t ora = 0;
  uint8_t segnali = 0;
};

// The "never" of the time references, s.
constexpr double tempo_mai = 1000000.0;

// A speed restriction of the train ahead: `velocita` (m/s; 1111 ends a restriction) from
// `posizione` (m; 0 = empty entry) on.
struct record_limite_treno_avanti {
  double velocita = 0;
  double posizione = 0;
};
constexpr int numero_limiti_treno_avanti = 8;
using lista_limiti_treno_avanti = std::array<record_limite_treno_avanti, numero_limiti_treno_avanti>;

// The aspect of a line signal: three lamp codes (tens digit: the lamp's state) and whether the
// clear aspect stands (1) or the default aspect at danger (0).
struct record_aspetto_segnale {
  int16_t luce_1 = 0;
  int16_t luce_2 = 0;
  int16_t luce_3 = 0;
  int16_t cambio_temporizzato = 0;
};

// Room for the code points of one cab-signal computation.
constexpr int numero_punti_rs = 20;

struct StatoLinea {
  // --- world tick
  int32_t fase_mt_treno = 0;         // 0..3, cycles for the whole program
  int32_t anticipo_stazione = 1250;  // m, how far ahead a station becomes current
  double distanza_percorsa = 0;      // m, run while the competition mode is on

  // --- line supply (volts unless stated)
  double tensione_alimentazione_tratta = 0;  // the supply before ripple
  double tensione_pantografo = 0;            // the supply with ripple, before the vehicle's drop
  int32_t tipo_deriva_tensione = 0, classe_tensione = 0;
  int32_t tipo_deriva_precedente = 0, classe_tensione_precedente = 0;
  double tensione_obiettivo = 0;
  double velocita_deriva_tensione = 0;  // V per metre run
  double tempo_fase_tensione = 0;       // s left in the dip or the normal phase
  int32_t tensione_prima_del_calo = 0;  // 0: no dip under way
  int32_t ondulazione_attiva = 0;
  double ondulazione = 0, ondulazione_obiettivo = 0;
  double velocita_ondulazione = 0;         // V/s
  double attesa_interruzione_casuale = 0;  // s until the next random interruption (supply mode 3)

  // The scenario record of the run.
  record_scenario scenario;
  // Sections 0..limite_blocchi_linea, one per 50 m from the line's start.
  std::vector<record_tratta> tratte;
  // Track points 0..limite_punti_linea, one per metre.
  std::vector<record_punto_linea> punti_linea;
  // The last index of punti_linea (route length + 7000) and of tratte (CLng of that / 50).
  int32_t limite_punti_linea = 0;
  int32_t limite_blocchi_linea = 0;

  // The file a failed scenario load stopped at (as the system writes it), named in its error box;
  // empty when the load failed before any file was chosen.
  std::string file_errore_caricamento;
  // What in that file the load refused, in the words of its box; empty when the file itself could
  // not be read.
  std::string motivo_errore_caricamento;

  // Side files of the scenario by number; an empty name means no file.
  std::array<std::string, numero_file_messaggi> file_messaggi_scenario;
  std::array<std::string, numero_file_suoni> file_suoni_scenario;
  std::array<std::string, numero_file_moduli> file_moduli_scenario;
  std::array<std::string, numero_file_immagini> file_immagini_scenario;
  // 1 for a picture file that could not be read: it is reported once and not tried again until the
  // side files are listed anew.
  std::array<uint8_t, numero_file_immagini> immagini_illeggibili{};

  // --- speed zone tables and the cursors of the supervision and of the look-ahead display
  tabella_zone_velocita velocita_deviate{};
  tabella_zone_velocita velocita_rallentamenti{};
  int32_t indice_deviate_controllo = 0, indice_deviate_avanti = 0;
  int32_t indice_rallentamenti_controllo = 0, indice_rallentamenti_avanti = 0;

  // --- pole types near the train, with the cursor of their gradual sort (kept across loads)
  std::array<int32_t, ultimo_palone + 1> paloni_posizioni{};
  std::array<int32_t, ultimo_palone + 1> paloni_tipi{};
  int32_t cursore_paloni = 0;

  // --- ground changes by side code, and the drawing's cursors
  std::array<std::array<record_suolo, ultimo_suolo + 1>, numero_lati_suolo> tabelle_suolo{};
  std::array<int32_t, numero_lati_suolo> indici_suolo{};

  // --- tunnels: start and end of tunnel k (1..numero_montagne); the first one ahead of the train
  std::array<int32_t, ultima_montagna + 1> inizi_montagne{};
  std::array<int32_t, ultima_montagna + 1> posizioni_montagne{};
  int32_t numero_montagne = 0;
  int32_t indice_montagna = 0;

  // --- switch zones the train overlaps
  std::array<zona_scambio, numero_zone_scambi> zone_scambi{};

  // --- placing and series
  double posizione_partenza = 0;     // m, where the train was last placed
  double posizione_fine_scenario = 0;  // m, the train's position when the last load began
  int32_t riposizionamento_rs = 0;   // -1 after a placing, until the cab-signal codes are computed
  int32_t ripresa_scenario = 0;      // 1: the next load continues the clock and keeps the penalties
  double orologio_inizio = 0;        // s, the clock at the start of the run

  // --- penalties and sand at the start of the run
  double penalita_servizio_iniziale = 0, penalita_conduzione_iniziale = 0, penalita_linea_iniziale = 0;

  // --- brake test and the scenario's dwarf-signal option
  int32_t prova_freno_richiesta = 0, stato_prova_freno = 0;
  double attesa_prova_freno = 0;  // s
  int32_t opzione_scenario_marmotte = 0;
  double tempo_colpo_riempimento = 0;  // s
  double allungamento_treno = 0;

  // --- sudden signal closure and signals passed at danger
  double durata_chiusura_segnale = 0, durata_fase_chiusura = 0;
  int32_t stato_chiusura_segnale = 0, stato_ripartenza_chiusura = 0, ripartenza_consentita = 0;
  int32_t chiusura_improvvisa_avvenuta = 0, modulo_dopo_chiusura = 0, messaggio_dopo_chiusura = 0;
  int32_t chiusura_in_corso = 0, limite_30_chiusura = 0, autorizzazione_supero = 0;
  int32_t consenso_supero_segnale = 0, chiusura_condizione_a = 0, chiusura_condizione_b = 0;
  int32_t chiusura_condizione_c = 0, chiusura_superata = 0, supero_senza_frenatura = 0;
  int32_t messaggio_superamento = 0, modulo_autorizza_supero = 0, fermata_prima_segnale = 0;
  double tempo_frenatura_chiusura = 0;
  int32_t frenatura_rilevata = 0;
  double tempo_da_chiusura = 0;
  int32_t riservato_supero = 0, segnale_superato_chiuso = 0;
  double tempo_superamento_segnale = 0;

  // --- scenario messages and written orders
  double durata_messaggio = 0;
  int32_t messaggio_attende_fermata = 0, indice_messaggio = 0, messaggio_con_pausa = 0;
  int32_t altezza_messaggio = 0, messaggio_in_zona = 0, riservato_moduli = 0;
  // Pending written orders: entry 0 is the sudden closure's own, entries 1 to 3 hold up to three
  // ordinary orders; an entry's number 0 means free, its delay counts down while the train stands.
  std::array<double, 4> ritardi_moduli{};
  std::array<int32_t, 4> moduli_in_attesa{};

  // --- station stops and departures
  double punto_fermata = 1000000;  // m from the train to the current station's stop point (none)
  int32_t spia_porte_chiuse = 0;   // 1: the doors-closed lamp is lit
  int32_t fase_taglio = 0;         // above 0 while a cut of the train is under way
  int32_t consenso_supero_alla_fermata = 0;  // 1: the permission to pass waits for the stop
  // the level crossing the train is on: its speed limit, km/h (0: none)
  int32_t velocita_pl_kmh = 0;
  double ultimo_controllo_condotta = 0;  // s, clock of the last driving-style check
  // the dwell bounds (s) of the last current station, kept for the whole program
  int32_t sosta_casuale_minima = 0, sosta_casuale_massima = 0;
  int32_t stazione_avanti = 0;  // the station found 2000 m ahead
  int32_t finestra_partenza_iniziale = 0;
  double ora_arrivo_stazione = 0;
  int32_t sosta_terminata = 0, attesa_terminata = 0;
  double tempo_sosta_residuo = 0, tempo_attesa_residuo = 0;
  int32_t treno_mosso = 0, segnale_partenza_assegnato = 0, arrivo_capolinea = 0, manovra_conclusa = 0;
  int32_t partenza_senza_sosta = 0, fermata_effettuata = 0, treno_in_partenza = 0;

  // --- timed signal references
  double riferimento_marmotta_1 = 0, riferimento_marmotta_2 = 0;
  double riferimento_segnale_linea_1 = 0, riferimento_segnale_linea_2 = 0;
  double riferimento_marmotta_linea = 0;
  int32_t ritardo_marmotta_scaduto = 0;

  // --- the line voltage
  int32_t in_tratto_neutro = 0;

  // --- the simulated train ahead (positions in m, speeds in m/s, times in s)
  int32_t treno_avanti_azzera = 0;  // 1: switched off for the rest of the run
  double treno_avanti_posizione = 0;  // its head; 0: no train ahead
  double treno_avanti_velocita = 0, treno_avanti_velocita_obiettivo = 0;
  int32_t treno_avanti_in_marcia = 0, treno_avanti_fermo = 0;
  double treno_avanti_fermata = 0;  // the stop it heads for; 0: none
  double treno_avanti_sosta = 0;    // dwell still to do; above 0 also: a stop is pending
  double treno_avanti_fine = 0;     // end of its run
  int32_t treno_avanti_origine = 0, treno_avanti_parametro = 0, treno_avanti_codice = 0;
  double treno_avanti_distanza_partenza = 0;  // above 0: it starts when the train comes this close
  double treno_avanti_ora_partenza = 0;       // clock value of its start
  double treno_avanti_distanza_minima = 0;    // lead it needs at its start time
  int32_t treno_avanti_ricerca = 0, treno_avanti_segmento = 0;  // next sections searched, scanned
  int32_t treno_avanti_occupazione = 0;  // the point that protects it; 0: none
  int32_t treno_avanti_riferimento = 0;  // tail offset
  lista_limiti_treno_avanti treno_avanti_limiti_ordini{};
  lista_limiti_treno_avanti treno_avanti_limiti_deviate{};
  lista_limiti_treno_avanti treno_avanti_limiti_rallentamenti{};
  // Kept across loads: the occupation sweep's cursor, the list the next cleaning takes and the
  // largest position kept by the cleaning of each list (orders, diverging routes, slowdowns).
  int32_t treno_avanti_cursore = 0, treno_avanti_fase_pulizia = 0;
  std::array<double, 3> treno_avanti_massimo_pulito{};

  // --- line and departure signals, dwarf signals
  record_aspetto_segnale aspetto_segnale{};        // the line signal last evaluated
  std::array<int16_t, 20> aspetti_segnali_partenza{};  // lamps 1..4 of departure groups 1..5
  std::array<int32_t, 5> aspetti_marmotte_stazione{};
  std::array<int32_t, 2> aspetto_marmotta_linea{};
  int32_t segnale_partenza_attivo = 0;  // the departure signal has been given
  int32_t marmotta_linea_aperta = 0, marmotte_aperte = 0;
  int32_t aspetto_partenza_forzato = 0;  // -1 while the train ahead holds the aspect
  // The signal-passing tracker: 0 none, 1 approaching, 2 passed; the signal's position; the kind of
  // the last signal (0 clear for running through, 1 restrictive, 2 restrictive with a reduction).
  int32_t stato_segnale_avvicinato = 0, posizione_segnale_avvicinato = 0, tipo_ultimo_segnale = 0;
  int32_t consenso_sosta_in_moto = 0, scambio_viaggiatori_in_corso = 0;

  // --- cab-signal codes and the driver's acknowledgement (times are clock values in s)
  int32_t alimentazione_rs = 0;
  int32_t codice_rs_ricevuto = 0, codice_rs = 0, codice_rs_precedente = 0;
  double ora_cambio_codice_rs = 0;  // 0 none, -1 adopt the next difference at once
  double fine_codice_zero_rs = 0;
  int32_t attesa_riconoscimento_rs = 0, frenatura_rs = 0, intervento_velocita_rs = 0;
  int32_t spia_rs_riconoscimento = 0, spia_rs_prericonoscimento = 0, spia_rs_riarmo_freno = 0;
  double ora_riduzione_codice_rs = tempo_mai, ora_riconoscimento_rs = tempo_mai;
  double ora_codice_120_rs = tempo_mai;  // also 1,111,111: not running
  double scadenza_prericonoscimento_rs = tempo_mai, ora_prericonoscimento_rs = 0;
  // Code points of the last computation, 1..20 (element 0 unused).
  std::array<int32_t, numero_punti_rs + 1> punti_rs_posizione{}, punti_rs_codice{}, punti_rs_fisso{};
  // The E.444R's speed supervision: permitted speed (m/s), the code it follows, where it changed.
  double velocita_consentita_rs = 0;
  int32_t codice_rs_controllo = 0;
  double posizione_treno_cambio_codice_rs = 0;

  // --- speed supervision
  int32_t tetto_velocita_kmh = 0;
  double limite_supero_tollerante = 0, prossimo_controllo_velocita = 0;
  int32_t dettaglio_vicino = 0;
  int32_t segnali_restrittivi_consecutivi = 0, inizio_zona_deviatoio_30 = 0;
  // ceilings of the cab-signal codes, m/s (290, 280 and 270: stato_corsa)
  double tetto_velocita_180 = 0;

  // Start values: an empty scenario, no sections, no points, empty lists.
  // --- brake test at the station, as the departure signals show it
  int32_t prova_freno_eseguita = 0;  // 1 once the current station's brake test is complete

  // --- set by the vehicle's start of a run: time standing at a platform with the doors closed
  // before the exchange (s; -24 at the start); the crossing without barriers (0 none, 1 its
  // protection signal reached, 2 the train then slowed)
  double tempo_moto_porte_aperte = 0;
  int32_t stato_pl_senza_barriere = 0;

  // --- station stops, doors, brake test and the cut of the train
  double errore_fermata = 0;          // m, stopping-distance error of the last stop (at most 400)
  int32_t in_zona_fermata = 0;        // 1: the train is in the stop zone of the current station
  double tempo_chiusura_porte = 0;    // s until the departure permission after the exchange
  double tempo_blocco_porte = 0;      // s until the door-lock lamp
  int32_t avviso_porte_dato = 0;      // a door-side warning has been shown
  double tempo_chiusura_comandata = 0;  // s since a door-close command; 0 none
  int32_t fermo_presso_segnale = 0;   // the last stop was near a signal
  int32_t attesa_movimento_scaduta = 0;  // 1: the train moved in the stop zone for 3 s after a stop
  double tempo_prova_freno = 0;       // s counted in the current state of the brake test
  double posizione_taglio = 0;        // m, where the cut vehicles' buffers stand
  double ora_reale_taglio = 0;        // wall-clock s since midnight, noted while uncoupling
  // --- messages, written orders and the sudden closure: the message taken last ends the run (1);
  // the delay of the closure's written order (s); the clock (s) of the warning about moving again
  int32_t messaggio_termina_corsa = 0;
  int32_t ritardo_ordine_chiusura = 0;
  double ora_ripartenza_chiusura = 0;
  // --- scenario sound objects: traction was applied while moving in the stop zone after a stop
  int32_t trazione_in_sosta = 0;

  // --- kept by a saved run: the distance (m) to the next fluctuation of the supply voltage
  double distanza_fluttuazione_tensione = 0;

  void reset();
};

extern StatoLinea stato_linea;
