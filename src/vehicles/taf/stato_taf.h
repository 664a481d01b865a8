// The state of the TAF (also the 642) alone; what the three families share is in vehicles/stato_mezzo.h
// (speed, brakes, reservoirs, the common switches and their drawn copies, the cab layout places the
// families have in common), in base/stato_corsa.h, line/stato_linea.h, sound/stato_suoni.h and
// consist/stato_convoglio.h. One instance, `stato_taf`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "vehicles/stato_mezzo.h"

// A place of the TAF's cab layout whose y a layout may leave out (empty until a record names it).
struct posizione_cabina_facoltativa {
  int32_t x = 0;
  std::optional<int32_t> y;
};

// A knob's extent on the cab as last drawn: its top and bottom rows (pixels).
struct estensione_manopola_taf {
  int32_t alto = 0, basso = 0;
};


struct StatoTaf {
  // --- switching the unit on and off: the unit on (its bipolar contactor closed; 1), the push
  // buttons of the other-controls panel held (1), the panel's bipolar switch (0/1), the start-up
  // sequence running (1) with its time left and the wait that holds it (s), the seconds since the
  // unit was switched on and those of the second clock that runs with the desk key on (s), the
  // pantograph switches (T1 + 2 T2) when the main switch closed, the compressors asked for with the
  // desk key (1); the system-clock moments at which the push buttons and the closing command were
  // last free (s).
  int32_t interruttore_bipolare = 0;
  int32_t taf_pulsante_accensione = 0, taf_pulsante_spegnimento = 0, taf_pulsante_primo_alzamento = 0;
  int32_t taf_pulsante_pannello = 0;
  int32_t avviamento_in_corso = 0;
  double tempo_avviamento = 0, tempo_attesa_avviamento = 0;
  double tempo_accensione = 0, tempo_accensione_oltre = 0;
  int32_t taf_stato_accensione = 0;
  int32_t richiesta_compressore = 0;
  double istante_pulsanti_liberi = 0, istante_comando_ir_libero = 0;

  // --- the first raise: the request of the panel's button or its key (1), the auxiliary
  // compressor's run time left (s)
  int32_t interruttore_primo_alzamento = 0;
  double tempo_compressore_ausiliario = 0;

  // --- traction and electric brake: the set effort of the unit and each motor bogie's effort (N),
  // each bogie's traction enabled (1) and failed (1), the motor exclusion of the scenario (1 bogie
  // 1, 2 bogie 2), the monitor's exclusions (element 0 electric brake excluded, element 1 imposed by
  // the scenario), the set current (A) and set speed (km/h), the traction cut in this frame, its
  // latch and the mark of a cut from the brake valve (1), the brake-pipe latch (-1 set), the traction
  // circuit closed, the torque mode (0 none, 1 manual, 2 automatic), electric braking available (1),
  // the time to the next random failure (s), the voltage low enough for the electric brake to feed
  // the line (1)
  double sforzo_impostato = 0, sforzo_carrello_1 = 0, sforzo_carrello_2 = 0;
  int32_t carrello_1_abilitato = 0, carrello_2_abilitato = 0;
  int32_t guasto_carrello_1 = 0, guasto_carrello_2 = 0;
  int32_t esclusione_motori_scenario = 0;
  std::array<int32_t, 2> esclusioni_taf{};
  double corrente_impostata = 0;
  int32_t velocita_impostata = 0;
  int32_t trazione_interrotta = 0, taglio_trazione_taf = 0, taglio_trazione_taf_segnalato = 0;
  int32_t taglio_trazione_condotta = 0;
  int32_t modo_trazione_taf = 0;
  int32_t velocita_alta_taf = 0;
  double tempo_guasto = 0;
  int32_t tensione_linea_entro_limite = 0;
  // The traction step's own, per bogie (element 0 bogie 1): time since the bogie was idle, since
  // its effort last fell (s), its effort a frame before (N); the slip cap's state (0 free, 1
  // limited, 2 recovering), the cap (N), the time without slip while limited (s). The speed
  // regulator's offset (km/h), engaged (1) and effort (N).
  std::array<double, 2> tempo_inserzione_carrello{}, tempo_dopo_riduzione{}, sforzo_ingresso_precedente{};
  std::array<int32_t, 2> stato_limite_carrello{};
  std::array<double, 2> limite_sforzo_carrello{}, tempo_aderenza_ripresa{};
  double scarto_regolazione = 0;
  int32_t regolazione_attiva = 0;
  double sforzo_regolazione = 0;

  // --- pneumatic brake beyond the shared values: bogie 2's automatic brake (bar), its cylinders
  // (bar) and their drawn copy, the brake force on bogie 2's driven axles (N), the brake-applied lamp
  // (1); the brake model's own: bogie 2's independent pressure (bar), the independent force already
  // paid for in air (N), the braked mass in use (kg), the system-clock moments the electric brake last
  // replaced the air brake and the brake force was last nil (monotonic s; long ago at the start)
  double frenatura_carrello_2 = 0;
  double pressione_cilindri_2 = 0, pressione_cilindri_2_disegnata = 0;
  double forza_frenante_carrello2 = 0;
  int32_t spia_freno_applicato = 0;
  double pressione_moderabile_carrello_2 = 0, forza_moderabile_consumata = 0;
  double massa_frenata_efficace = 0;
  double istante_frenatura_elettrica = -1e9, istante_forza_frenante_nulla = -1e9;

  // --- stabling and cab-change conditions held (s)
  double tempo_stazionamento = 0, tempo_cambio_banco = 0;

  // --- adhesion: the monotonic moment each bogie last did not sand (s), the present slip of both
  // bogies penalised (1)
  double ora_sabbiatura_carrello1 = 0, ora_sabbiatura_carrello2 = 0;
  int32_t doppio_slittamento_contato = 0;

  // --- battery: the battery step's own, recomputed in every call: the load (A), its resistance and
  // the battery's internal one (ohm), the voltage the battery settles to (V); the auxiliary services'
  // current (A)
  double carico_batterie = 0, resistenza_carico = 0, resistenza_interna_batterie = 0;
  double tensione_obiettivo_batterie = 0;
  double corrente_ausiliari = 0;

  // --- air: the suspensions lamp (1)
  int32_t spia_sospensioni = 0;

  // --- line supply: the voltage at pantograph 2 (V), the digital line voltmeter (V) and its drawn
  // copy; the step's own: the sampled position (m), the line's impedance class then resistance (ohm),
  // the class follows the voltage (1), the supply mode (0..3), the current taken from the line (A,
  // smoothed), the time still without supply (s), the neutral passage handled (1), the message
  // waiting for the message timer (200..203, 0 none), the single arc of a class-0 arcing point made
  // at the front and at the tail (1), the time to the next random arc there (s), the arcs' voltage
  // dips there (V)
  double tensione_linea_pantografo2 = 0;
  double tensione_linea_digitale = 0, tensione_linea_digitale_disegnata = 0;
  double posizione_campionata = 0;
  double resistenza_linea = 0;
  int32_t impedenza_da_tensione = 0, modo_alimentazione = 0;
  double corrente_captata = 0;
  double tempo_interruzione = 0;
  int32_t arco_neutro_fatto = 0, messaggio_pendente = 0;
  int32_t arco_classe0_anteriore = 0, arco_classe0_posteriore = 0;
  double attesa_arco_anteriore = 0, attesa_arco_posteriore = 0;
  double caduta_arco_anteriore = 0, caduta_arco_posteriore = 0;

  // --- driver's controls: rates (keys in hundredths a second, torque and speed levers in travel a
  // second; exactly 1.0 dragged by the mouse) and targets (+-1,000,000 to the end stop, -123456 the
  // speed lever's stop at 0.4); the brake valve's and the independent brake's setting at a drag's
  // start; the two torque levers and the speed lever (0..1); the spring-brake switch, its application
  // followed and its lamp; the direction the spring-brake wheel turns (-1, 0, +1); the test switch;
  // the reverser asked (-1/0/+1), dragged (1.0) and its setting at the drag's start; the speed
  // lever's detent (0 zero, 1 minus, 2 rest, 3 plus) and its value a frame before, the set speed
  // just zeroed (1), the system-clock moments of the last detent and of the last repeat (s); the
  // brake valve's time held in filling (s)
  double velocita_leva_freno_continuo = 0, leva_freno_continuo_obiettivo = 0;
  double velocita_freno_moderabile = 0, freno_moderabile_trascinamento = 0;
  double leva_coppia_manuale = 0, leva_coppia_automatica = 0, leva_velocita = 0;
  double velocita_leva_coppia_manuale = 0, velocita_leva_coppia_automatica = 0, velocita_leva_velocita = 0;
  double leva_coppia_manuale_obiettivo = 0, leva_coppia_automatica_obiettivo = 0, leva_velocita_obiettivo = 0;
  // The keys' timing of the brake valve, the independent brake and the three levers (not saved).
  tempo_comando tempo_leva_freno_continuo, tempo_freno_moderabile, tempo_leva_coppia_manuale,
      tempo_leva_coppia_automatica, tempo_leva_velocita;
  int32_t taf_interruttore_freno_a_molla = 0;
  double freno_a_molla_seguito = 0;
  int32_t spia_freno_a_molla_accesa = 0;
  int32_t rotazione_freno_a_mano = 0;
  int32_t taf_interruttore_test = 0;
  int32_t comando_invertitore = 0;
  double leva_invertitore_trascinata = 0, leva_invertitore_trascinamento = 0;
  int32_t scatto_leva_velocita = 0, scatto_leva_velocita_precedente = 0;
  int32_t velocita_impostata_azzerata = 0;
  double ora_scatto_leva_velocita = 0, ora_ripetizione_leva_velocita = 0;
  double tempo_posizione_riempimento = 0;
  // Door-opening buttons held with the mouse and door-opening keys held (1).
  int32_t taf_pulsante_apertura_porte_sx = 0, taf_pulsante_apertura_porte_dx = 0;
  int32_t taf_tasto_apertura_porte_sx = 0, taf_tasto_apertura_porte_dx = 0;

  // --- the left monitor: the page shown (0 dark, 1 instruments, 2 exclusions, 3 set current), the
  // page asked and its value last seen, the page as last drawn, the system-clock moments of the last
  // request and of the last page change (s); the right monitor: the steps of the start-up lettering
  // shown and as last drawn, the time gathered towards the next step and the wait for it (s)
  int32_t pagina_monitor = 0, pagina_monitor_richiesta = 0, pagina_monitor_richiesta_precedente = 0;
  int32_t pagina_monitor_disegnata = -1;
  double ora_richiesta_pagina_monitor = 0, ora_cambio_pagina_monitor = 0;
  int32_t passi_scritte_accensione = 0, passi_scritte_accensione_disegnati = -1;
  double tempo_scritte_accensione = 0, intervallo_scritte_accensione = 0;

  // --- drawn copies of the TAF's own instruments, levers, lamps, buttons and panel elements (-1
  // forces a redraw): the effort needles (N), the set current (A) and speed (km/h), the levers; the
  // waiting and headlight lamps, the door, spring-brake, suspensions and brake-applied lamps; the
  // door buttons by mouse and by key, the door-closing buttons, the test and spring-brake switches;
  // the panel's bipolar switch, its switch-off and switch-on buttons, its first-raise button and
  // request; the unit on as last heard
  double sforzo_disegnato = -1, sforzo_impostato_disegnato = -1;
  double corrente_impostata_disegnata = -1;
  int32_t velocita_impostata_disegnata = -1;
  double leva_coppia_manuale_disegnata = -1, leva_coppia_automatica_disegnata = -1;
  double leva_velocita_disegnata = -2;
  int32_t stato_avviamento_disegnato = -1, stato_lampade_disegnato = -1;
  int32_t spia_freno_a_molla_disegnata = -1, spia_sospensioni_disegnata = -1, spia_freno_applicato_disegnata = -1;
  int32_t taf_pulsante_apertura_porte_sx_disegnato = -1, taf_pulsante_apertura_porte_dx_disegnato = -1,
          taf_tasto_apertura_porte_sx_disegnato = -1, taf_tasto_apertura_porte_dx_disegnato = -1,
          comando_chiusura_porte_sinistre_disegnato = -1, comando_chiusura_porte_destre_disegnato = -1,
          taf_interruttore_test_disegnato = -1, taf_interruttore_freno_a_molla_disegnato = -1;
  int32_t taf_pulsante_pannello_disegnato = -1, pannello_comandi_stato = -1, taf_pannello_stato_a = -1,
          pulsante_primo_alzamento_disegnato = -1, interruttore_primo_alzamento_disegnato = -1;
  int32_t interruttore_bipolare_disegnato = -1;
  // The first-raise button redrawn: the pantograph reservoir's empty warning evaluated anew (-1.0).
  double segnale_serbatoio_pantografo_vuoto = 0;

  // --- cab-signal repeater lamps computed by the TAF: the repeater on and the passing-at-danger
  // lamp (1 lit), and the drawn copies of those and of the three button lamps
  int32_t spia_rs_ripetizione_accesa = 0, spia_rs_supero_rosso = 0;
  int32_t spia_rs_ripetizione_accesa_disegnata = -1, spia_rs_supero_rosso_disegnata = -1,
          spia_rs_riconoscimento_disegnata = -1, spia_rs_prericonoscimento_disegnata = -1,
          spia_rs_riarmo_freno_disegnata = -1;

  // --- the cab pictures and the mouse: each lever's travel (pixels: its strip's height less its
  // knob's), the knobs as last drawn (the manual torque lever's grab rows: its knob's top less 2 and
  // its bottom row), the automatic brake valve's knob centre and the independent brake's tip
  int32_t corsa_leva_coppia_manuale = 0, corsa_leva_coppia_automatica = 0, corsa_leva_velocita = 0,
          corsa_leva_invertitore = 0;
  int32_t leva_coppia_manuale_y_alto = 0, leva_coppia_manuale_y_basso = 0;
  estensione_manopola_taf manopola_leva_coppia_automatica, manopola_leva_velocita, manopola_leva_invertitore;

  // --- the cab layout's places that only the TAF has (cab pixels; the panel's in panel pixels)
  posizione_cabina posizione_chilonewton, posizione_voltmetro_linea_digitale, posizione_velocita_impostata;
  posizione_cabina posizione_spia_blocco_porte, posizione_spia_freno_a_molla, posizione_spia_attesa,
      posizione_spia_sospensioni, posizione_spia_carrello_frenato;
  posizione_cabina_facoltativa posizione_pulsante_apertura_porte_sx, posizione_pulsante_chiusura_porte_sx,
      posizione_pulsante_apertura_porte_dx, posizione_pulsante_chiusura_porte_dx;
  posizione_cabina posizione_interruttore_test, posizione_interruttore_freno_a_molla;
  posizione_cabina posizione_leva_coppia_manuale, posizione_leva_coppia_automatica, posizione_leva_velocita;
  posizione_cabina_facoltativa posizione_sensore_f1, posizione_sensore_f2, posizione_sensore_f3;
  posizione_cabina posizione_casella_attivazione_1, posizione_casella_attivazione_2,
      posizione_casella_attivazione_3, posizione_casella_attivazione_4;
  posizione_cabina posizione_monitor_sx, posizione_monitor_dx;
  posizione_cabina posizione_interruttore_accensione, posizione_interruttore_spegnimento;

  // --- sounds: the compressor and the reverser as last heard (-1 and -2 none yet); the sound
  // update's own: the brake valve followed (bar) and its band last heard (-1 none), the battery
  // hum's targets, values and values last set (hundredths of a dB, Hz), the torque levers followed
  // (0..0.2) and their values at the update's previous pass, the speed lever's detent last clicked;
  // the motor sound: the speed bands' thresholds (m/s) and their start and end frequencies (Hz), the
  // amplitude targets of voices A and B and of voice C, the three phases
  // (rad), the six partials' weights, the master and voice C amplitudes, voice C's frequency (Hz)
  // and high-speed note (1), the slip factor, when the reverser last changed (system clock, s) and
  // its value then; the battery-hum base frequency of the sound set (Hz). (The gate's last tick, the
  // brake air's reference and the rail joints' sources are the families' shared ones, in
  // sound/stato_suoni.h.)
  int32_t compressore1_sentito = -1, invertitore_suono = -2;
  double rubinetto_freno_seguito = 0;
  int32_t fascia_rubinetto_freno_precedente = -1;
  double ronzio_volume_obiettivo = 0, ronzio_frequenza_obiettivo = 0;
  double ronzio_volume = 0, ronzio_frequenza = 0;
  double ronzio_volume_impostato = 0, ronzio_frequenza_impostata = 0;
  double leva_coppia_manuale_seguita = 0, leva_coppia_automatica_seguita = 0;
  double leva_coppia_manuale_seguita_precedente = 0, leva_coppia_automatica_seguita_precedente = 0;
  int32_t scatto_leva_velocita_sentito = 0;
  std::array<double, 14> soglie_bande_suono_motori{}, frequenze_inizio_bande{}, frequenze_fine_bande{};
  std::array<double, 2> suono_motori_taf{};
  double fase_voce_a = 0, fase_voce_b = 0, fase_voce_c = 0;
  double ampiezza_a2 = 0, ampiezza_a1 = 0, ampiezza_a05 = 0, ampiezza_b2 = 0, ampiezza_b1 = 0, ampiezza_b05 = 0;
  double ampiezza_motori = 0, ampiezza_voce_c = 0;
  double frequenza_voce_c = 0;
  int32_t voce_c_velocita_alta = 0;
  double fattore_slittamento_suono = 0;
  double ora_cambio_invertitore = 0;
  int32_t invertitore_suono_motori = 0;
  double fondo_batterie_frequenza = 0;

  void reset() { *this = StatoTaf{}; }
};

extern StatoTaf stato_taf;
