// The system-wide state of a run: the run flags that steer the main loop, the vehicle type, the
// train's position and speed, the clock and the frame pacing, the view's scroll offset and the
// options the shell keeps. One instance, `stato_corsa`; reset() gives the start values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One command's key bindings: two pairs of key code and shift state; key 0 = no binding.
struct record_tasto {
  int16_t tasto1 = 0;
  int16_t maiuscole1 = 0;
  int16_t tasto2 = 0;
  int16_t maiuscole2 = 0;
};

// Command numbers of the key files run from 1 to 80 (55 to 59, 68 and 69 unused).
constexpr int ultimo_comando_tasti = 80;

struct StatoCorsa {
  // --- program
  std::string cartella_programma;  // the program's folder, without a trailing "\"
  // -1: "--banco" on the command line; the start-up then puts the desk in use for this run. Not
  // kept with the preferences.
  int32_t banco_da_riga_comando = 0;

  // --- run flags (on = -1 unless stated)
  int32_t richiesta_carica_scenario = 0;   // -1: the next pass of the main loop loads a scenario
  int32_t richiesta_scenario_salvato = 0;  // -1: the next pass restores a saved snapshot
  int32_t scenario_caricato = 0;           // 1 once a scenario has loaded completely
  int32_t fine_ciclo_guida = 0;            // 1: the driving loop returns to the main loop
  int32_t richiesta_pausa = 0;             // -1: a scenario message asks the driving loop to pause
  int32_t pausa = 0;                       // -1 while the run is paused
  int32_t banco_in_uso = 0;                // -1: the hardware driving desk is in use
  std::string tipo_mezzo;                  // the traction unit of the run; empty ends the main loop
  std::string ultimo_tipo_mezzo;           // the last type driven, given back to the program's end
  std::string nome_percorso;               // line name of the next load
  std::string nome_treno;                  // scenario name of the next load
  int32_t modalita_gara = 0;               // -1 while the competition mode is on
  // Values of the files of the load under way that were limited or passed over, each naming its
  // file: shown once when the load is over.
  std::vector<std::string> note_caricamento;
  double tempo_fine_scenario = 0;          // s since the end of the scenario was reached

  // --- train
  double posizione_treno = 0;  // m along the line
  double velocita_treno = 0;   // m/s, signed
  // The consist values (length, mass, vehicles, braked-weight percentage) are the consist's own:
  // consist/stato_convoglio.h.
  double pressione_condotta = 0;             // bar
  double pressione_serbatoi_principali = 0;  // bar
  int32_t stazione_corrente = 0;             // index into the stations, 0 = none
  // Speed ceilings of the cab-signal codes 290, 280 and 270 (m/s), from the start-up settings until
  // a scenario loads.
  double tetto_velocita_290 = 0, tetto_velocita_280 = 0, tetto_velocita_270 = 0;
  // Scene settings; element 0 comes from the start-up settings.
  std::array<int32_t, 10> impostazioni_scena{};

  // --- penalties (points, shown by their whole part)
  double penalita_servizio = 0, penalita_conduzione = 0, penalita_linea = 0;

  // --- live values of the active vehicle that the shared checks read
  double leva_freno_continuo = 0;       // bar, equalising pressure of the automatic brake handle
  double tensione_linea_indicata = 0;   // V, the line voltmeter
  int32_t spia_rec = 0;                 // 1: train heating lamp lit
  int32_t stadio_servizi_ausiliari = 0; // 0..4, auxiliary services stage of a multiple unit
  double forza_trazione = 0;            // N, signed
  int32_t ir_chiuso = 0;                // 1: the main circuit breaker is closed

  // --- the shared driving checks (s unless stated)
  double tempo_sovraccarico_condotta = 0;
  double tempo_impianti_spenti = 0;  // 0..300
  double tempo_penalita_impianti_spenti = 0;
  double tempo_campione_trazione = 0;
  std::array<double, 10> storia_forza_trazione{};   // N, newest first
  std::array<double, 10> storia_orologio_trazione{};
  int32_t campioni_attesa_strappi = 0;

  // --- clock
  double orologio = 0;  // s from midnight of the scenario's day, never wrapped
  int32_t orologio_ore = 0, orologio_minuti = 0, orologio_secondi = 0;
  double passo_tempo = 0;        // s, the frame's time step
  double passo_tempo_suoni = 0;  // s, copy of passo_tempo for the frame statistics
  double tick_precedente = 0;    // ms, tick count of the previous clock step
  double tempo_sistema = 0;      // s, tick count of the current frame / 1000
  double fattore_tempo = 1.0;    // scale of the sound update's own tick readings

  // --- frame statistics and pacing
  int32_t contatore_fotogrammi = 0;
  double tempo_conteggio_fotogrammi = 0;
  int32_t fotogrammi_al_secondo = 0;
  int32_t contatore_fotogrammi_finestra = 0;
  double tempo_finestra_fotogrammi = 0;
  int32_t fotogrammi_finestra = 0;
  double cicli_attesa_fotogramma = 0;  // steps of each pacing wait, 0 to 10,000,000
  int32_t fotogrammi_richiesti = 70;   // target frame rate

  // --- window and view
  int32_t scorrimento_cabina = 0;            // view scroll offset, pixels
  int32_t scorrimento_cabina_massimo = 136;  // largest scroll offset (set by each vehicle)
  int32_t altezza_cabina = 0;                // height of the view area, pixels
  int32_t posizione_finestra_alto = 0;       // confirmed window top, twips
  int32_t posizione_finestra_sinistra = 0;   // confirmed window left, twips
  bool finestra_rimessa = false;  // put back by No: where the window system puts it is confirmed
  int32_t larghezza_finestra = 798;          // usable client width, pixels
  int32_t altezza_area_testi = 0;            // height of the text and document windows, pixels
  int32_t manuale_visualizzato = 0;          // a help text is shown in RichTextBox1
  bool immagine_attesa_caricata = false;     // the waiting picture is in Image2

  // --- viewpoint on the line, refreshed every frame by calcola_punto_vista
  double base_visuale = 10;              // m, chord behind the eye that sets the direction
  int32_t posizione_treno_intera = 0;    // m, posizione_treno rounded down
  double frazione_metro = 0;             // posizione_treno - posizione_treno_intera
  double scostamento_visuale = 0;        // m, sideways offset (of the rear point after the call)
  double osservatore_x = 0, osservatore_y = 0;  // m, the eye
  double retro_x = 0, retro_y = 0;              // m, the rear point
  double direzione_x = 1, direzione_y = 0;      // eye minus rear point
  double tangente_direzione_vista = 0;
  double angolo_direzione_vista = 0;  // rad
  double distanza_inizio_stazione = 0, distanza_fine_stazione = 0;  // m, of the rear point

  // --- key bindings of the vehicle of the run, by command number (entry 0 unused)
  std::array<record_tasto, ultimo_comando_tasti + 1> tasti{};
  // The hidden developer sequence: 0 idle, 1 Shift+X seen, 2 then Shift+Y, 3 then Shift+Z.
  int32_t stato_funzioni_segrete = 0;
  double tempo_funzioni_segrete = 0;  // s of the time of day, when Shift+X started it
  double tempo_ridisegna_segnale = 0;  // s of the time of day, last toggle of the redraw-signal key

  // --- mouse, for the vehicles' lever drags
  int32_t mouse_su_pannello = 0;  // -1: the press was on the other-controls panel
  int32_t mouse_y_pressione = 0;  // pixels, y of the press
  int32_t mouse_y = 0;            // pixels, y of the last move

  // --- display options of the information panel (0 or 1) and the diagnostic lines (0 or -1)
  int32_t mostra_fps = 0, mostra_penalita = 0, mostra_pendenza = 0, mostra_tetto_velocita = 0,
          mostra_velocita_avanti = 0, mostra_progressiva = 0;
  std::array<int32_t, 3> opzioni_diagnostiche{};

  // --- options kept with the preferences
  double ritorno_freno_marcia = 0.261;  // brake-handle return: 0, 0.2, 0.26, 0.261
  int32_t porta_seriale_banco = 1;      // serial port of the driving desk

  // --- delay timers that a pause does not hold
  int32_t pantografo1_alzato = 0, pantografo2_alzato = 0;
  int32_t scarica_iniziale_rs = 0;

  // --- values reset at the top of every frame (the scenery, train-ahead, sound and document code
  // sets them again during the frame)
  struct Rettangolo {
    int32_t left = -50, right = 650, top = -50, bottom = 428;
  } rettangolo_cavalcavia;
  int32_t banco_nebbia_visto = 0;
  int32_t stato_galleria = 0;
  double lunghezza_residua_cavalcavia = 0;
  int32_t ringhiera_ponte = 0, ringhiera_ponte_precedente = 0;
  int32_t segnale_occupato = 0;
  int32_t segnale_occupato_posizione = 0;
  int32_t suono_fondo_controllato = 0;
  int32_t comando_documento_eseguito = 0;

  // --- information panels and the end-of-run report
  int32_t velocita_linea_avanti_kmh = 0;    // km/h, line speed 1000 m ahead, as shown
  int32_t stato_pannello_informazioni = 0;  // per mille, the gradient last shown, signed
  int32_t arrivo_ore = 0, arrivo_minuti = 0, arrivo_secondi = 0;  // arrival at the last station
  int32_t totale_penalita = 0;              // sum of the whole parts of the three counters
  int32_t codice_risultato_punteggio = 0, codice_risultato_scenario = 0;  // of a competition run
  // --- the text window (help, notes, key commands) and its printing
  std::string file_testo_visualizzato;  // full path of the RTF file last loaded into RichTextBox1

  void reset() { *this = StatoCorsa{}; }
};

extern StatoCorsa stato_corsa;
