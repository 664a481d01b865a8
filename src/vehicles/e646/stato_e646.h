// The state of the E.646 alone; what the three families share is in vehicles/stato_mezzo.h (speed,
// position, pipes and reservoirs live with the run, the consist, the line and the sounds).
// One instance, `stato_e646`; reset() gives the start values of a program start.
//
// Where the two halves of this vehicle's description name one value twice, the field carries the
// name of the step that computes it: `rele_scattato` (the relay choosers), `spia_rmx_101112` (the
// relay lamps), `cem_non_allineato`, `posizione_cem_suonata` and `comando_elettrovalvola_cem_sx` /
// `_dx` (the cam switch), `scarto_corrente_rele` (the slip procedures), `ausiliari_alimentati` (the
// line supply: 1 while the pantograph voltage is above 1200 V with the breaker closed and the
// traction circuit enabled). The slip speed is two values: `eccesso_tachimetro`, what the
// speedometer shows beyond the train's speed, and `velocita_slittamento_suono`, the slipping
// wheelset's speed that the running sounds follow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "vehicles/stato_mezzo.h"

struct StatoE646 {
  // --- vehicle constants, set again by the start of every run
  // Starting-rheostat resistance by notch (ohm; notches 1 to 60: 1-32 series, 33-43 series-
  // parallel, 44-52 parallel, 53-60 super-parallel; the economy notches 32, 43, 52, 60 have none).
  std::array<double, 71> resistenze_avviamento{
      0,      18.3375, 12.3375, 9.9375, 7.0875, 6.1875, 5.8875, 5.5875, 5.2875, 5.0475, 4.8075,
      4.5675, 4.3275,  4.0875,  3.8475, 3.6075, 3.3675, 3.1275, 2.8875, 2.6475, 2.4075, 2.1675,
      1.9275, 1.6875,  1.45,    1.2125, 0.975,  0.8,    0.625,  0.45,   0.3,    0.15,   0,
      3.8,    2.2696,  1.7512,  1.5296, 1.2344, 1.0144, 0.7408, 0.535,  0.301,  0.1566, 0,
      5.7,    2.0625,  1.2825,  1.0425, 0.8025, 0.5625, 0.3249, 0.15,   0,      7.6,    2.75,
      1.71,   1.07,    0.75,    0.4332, 0.2,    0,      0,      0,      0,      0,      0,
      0,      0,       0,       0,      0};
  // Field factor by field-weakening step 0 to 5, the same for every combination.
  std::array<double, 6> fattori_campo{1, 0.65, 0.47, 0.30, 0.18, 0.085};
  double tempo_minimo_passo_indebolimento = 0.8;  // s between two field steps down
  // Over-current relay settings (A).
  double taratura_rele_1 = 700, taratura_rele_1b = 550, taratura_rele_2 = 550,
         taratura_rele_2b = 550, taratura_rele_massima = 1800;
  int32_t e646_serie_suoni_roncola = 2;  // the controller's speed and sound set, 1 to 3

  // --- traction circuit: engaged (1) and cut out (1), the circuit enabled (1), the cut by a low
  // brake pipe (-1, hysteresis 3.5 / 4.5 bar), the combination in force, the one a transition
  // heads for and the one the notch asks (0 series, 1 series-parallel, 2 parallel, 3 super-
  // parallel), the motor-group exclusion (0 none, 1 to 4) and the one the scenario imposes
  int32_t trazione_interrotta = 0, circuito_trazione_abilitato = 0, taglio_trazione_condotta = 0;
  int32_t e646_combinazione = 0, e646_combinazione_obiettivo = 0, e646_combinazione_richiesta = 0;
  int32_t esclusione_motori = 0, esclusione_motori_scenario = 0;
  // The traction step's own: time under a low line voltage (s), the rheostat index of the current
  // formula, the start of the running transition (monotonic s), the time since running against the
  // reverser (s; 0 idle), a transition waiting for its sound (1), the notch of the last contactor
  // clicks.
  double tempo_tensione_bassa = 0;
  int32_t indice_reostato = 0;
  double ora_inizio_transizione = 0;
  double tempo_marcia_contraria = 0;
  int32_t suono_transizione_richiesto = 0;
  int32_t tacca_suono_contattori = 0;
  // Field weakening: the step in force (0 to 5) and as last drawn, the time since the last step (s),
  // the pending requests one step up and down (0/1), the clock before which no new turn counts (s).
  int32_t passo_indebolimento = 0, passo_indebolimento_precedente = 0;
  double tempo_passo_indebolimento = 0;
  int32_t richiesta_indebolimento_piu = 0, richiesta_indebolimento_meno = 0;
  double prossimo_passo_indebolimento = 0;

  // --- motor current, relays and wheel slip
  // The motor ammeter's lagging offset (A; the needle shows corrente_linea less it), its copy for
  // the relay tests of the frame, the relay that tripped last (1 to 6).
  double scarto_amperometro_motori = 0, scarto_corrente_rele = 0;
  int32_t rele_scattato = 0;
  // The value the motor ammeter's needle last showed (A), -1 before it is drawn.
  double amperometro_motori_disegnato = -1;
  // What the speedometer shows beyond the train's speed (m/s, while relay 2 is tripped), the
  // slipping wheelset's speed for the sounds (m/s), and the speedometer's excess climbing to its
  // target (1).
  double eccesso_tachimetro = 0, velocita_slittamento_suono = 0;
  int32_t inseguimento_slittamento = 0;
  // Each slip procedure's own values, by procedure index 0 to 6: the slip level of the frame, the
  // time of its last relay trip (monotonic s), the force excess target, the metered group's current,
  // the brake force of reference, the per-group effort and the effort on entry (N, A).
  struct record_caratteristica {
    int32_t livello_slittamento = 0;
    double ora_scatto_rele = 0;
    double eccesso_forza_obiettivo = 0;
    double corrente_gruppo = 0;
    double forza_frenante_riferimento = 0, forza_gruppo = 0, forza_ingresso = 0;
  };
  std::array<record_caratteristica, 7> caratteristiche{};
  // Relay lamps (0/1) and their last-drawn copies (-1 forces a redraw); the reset button held (1).
  int32_t spia_rmx_generale = 0, spia_rmx_123 = 0, spia_rmx_456 = 0, spia_rmx_789 = 0,
          spia_rmx_101112 = 0, spia_rmx_differenziale = 0, spia_rmx_rec = 0;
  int32_t spia_rmx_generale_disegnata = -1, spia_rmx_123_disegnata = -1,
          spia_rmx_456_disegnata = -1, spia_rmx_789_disegnata = -1,
          spia_rmx_101112_disegnata = -1, spia_rmx_differenziale_disegnata = -1,
          spia_rmx_rec_disegnata = -1;
  int32_t pulsante_reset_spie_rmx = 0;
  // Adhesion: simulated time with sand flowing and with a relay held tripped (s), the moment of the
  // anti-slip lamp test (s of the simulated clock, which a pause stops).
  double tempo_sabbiatura = 0, tempo_rele_scattati = 0;
  double e646_ora_evento_aderenza = 0;

  // --- CEM cam switch: the drum (1 to 64; 0 before a run), the position whose step sound played
  // last, the realignment's target, out of step with the combination (1), the electrovalve buttons
  // held (1), the drum's offset during a transition (-4..4), the last transition step (ms, tick
  // count), a manual step done with this press (1), simulated time since the last manual step (s),
  // the realignment held off (1), the last realignment step (ms, tick count)
  int32_t posizione_cem = 0, posizione_cem_suonata = 0, posizione_cem_obiettivo = 0;
  int32_t cem_non_allineato = 0;
  int32_t comando_elettrovalvola_cem_sx = 0, comando_elettrovalvola_cem_dx = 0;
  int32_t scarto_cem = 0;
  int32_t ora_passo_transizione = 0;
  int32_t comando_cem_eseguito = 0;
  double tempo_da_comando_cem = 0;
  int32_t blocco_riallineamento = 0;
  int32_t ora_passo_riallineamento = 0;
  // The combination lamps (0/1) and as last drawn, the blink of the lamps (s), the field-weakening
  // lamps lit (0/1) and as last drawn, the controller to redraw (1).
  int32_t spia_serie = 0, spia_serie_parallelo = 0, spia_parallelo = 0, spia_super_parallelo = 0;
  int32_t spia_serie_disegnata = -1, spia_serie_parallelo_disegnata = -1,
          spia_parallelo_disegnata = -1, spia_super_parallelo_disegnata = -1;
  double tempo_lampeggio_combinazione = 0;
  int32_t spie_indebolimento_accese = 0, spie_indebolimento_disegnate = -1;
  int32_t ridisegna_roncola = 0;

  // --- line supply and pantographs: the supply is on for the auxiliaries (1); the line's
  // resistance (its exponent, then ohm), the resistance following the voltage (1), the supply mode
  // (0..3), the current the catenary sees (A), the time without supply (s), an arc event under way
  // (1), the neutral-section notice given (1), an arcing spot's arc started (1), the class arc's time
  // left (s), the arc's voltage-drop factor, the pending message code (0, 200 to 205), the bridging
  // penalty given (1) and bridging in this frame (1), the position up to which the pantographs were
  // examined (m), the switch-on penalties armed (1), the contact states of the last sweep pass
  // (0 lowered, 1 live wire, 2 and 3 neutral section, 4 no wire)
  int32_t ausiliari_alimentati = 0;
  double resistenza_linea = 0;
  int32_t resistenza_da_tensione = 0, modo_alimentazione = 0;
  double corrente_vista_linea = 0, tempo_tratto_morto = 0;
  int32_t arco_in_corso = 0, avviso_tratto_neutro_dato = 0, arco_varco_attivo = 0;
  double durata_arco = 0, caduta_arco = 0;
  int32_t codice_messaggio_linea = 0;
  int32_t penalita_ponte_neutro_data = 0, ponte_neutro = 0;
  double posizione_pantografi = 0;
  int32_t penalita_ventilatori_armata = 0, penalita_compressori_armata = 0;
  int32_t contatto1 = 0, contatto2 = 0;
  // The line kilovoltmeter as last drawn (V; -1 forces a redraw).
  double tensione_linea_indicata_disegnata = -1;

  // --- air supply: the governor's demand (1 from below 8.4 bar to above 9.5 bar), the pantograph
  // reservoir's empty flag for the panel
  int32_t richiesta_compressori = 0;
  double segnale_serbatoio_pantografo_vuoto = 0;

  // --- battery and auxiliary current: the desk's bipolar switch (1 on), the battery loads (A),
  // their resistance (ohm), the voltage the battery settles to (V), its internal resistance (ohm),
  // the ammeter's target (A), simulated time the fans' supply has held (s); the auxiliary ammeter
  // (A) and as last drawn, its target (A) and the start factors of the fans and compressors (0 just
  // started, 1 running steadily)
  int32_t interruttore_bipolare = 0;
  double carico_batterie = 0, resistenza_carico = 0, tensione_batterie_obiettivo = 0;
  double resistenza_interna = 0, corrente_batterie_obiettivo = 0;
  double tempo_alimentazione_ventilatori = 0;
  double corrente_ausiliari = 0, corrente_ausiliari_disegnata = -1, corrente_ausiliari_obiettivo = 0;
  double avviamento_ventilatori = 0, avviamento_compressore1 = 0, avviamento_compressore2 = 0;

  // --- the desk's push-buttons V (fans and charger), S (services), C1 and C2 (compressors) and as
  // last drawn; the door-lock test button
  int32_t e646_pulsante_v = 0, e646_pulsante_s = 0, e646_pulsante_c1 = 0, e646_pulsante_c2 = 0;
  int32_t e646_pulsante_v_disegnato = -1, e646_pulsante_s_disegnato = -1,
          e646_pulsante_c1_disegnato = -1, e646_pulsante_c2_disegnato = -1;
  int32_t pulsante_prova_blocco_porte = 0, pulsante_prova_blocco_porte_disegnato = -1;
  int32_t spia_porte_chiuse_disegnata = -1;

  // --- controls: the controller handle (0..1) and as last drawn (-1 forces a redraw), the notch it
  // selects and that at the start of this frame's step, its command (0..7) and motion (-1/0/+1), its
  // speeds up and down (1/s), the grip twist and the combination button's travel as drawn, the time
  // left to show the speed set; the sequence's flags and its one-shot sound requests
  double e646_posizione_roncola = 0, e646_posizione_roncola_disegnata = -1;
  int32_t e646_tacca_selezionata = 0, e646_tacca_selezionata_precedente = 0;
  int32_t comando_roncola = 0, movimento_roncola = 0;
  double velocita_salita_roncola = 0, velocita_discesa_roncola = 0;
  double rotazione_maniglia_roncola = 0, corsa_pulsante_combinazione = 0;
  double tempo_indicazione_serie_roncola = 0;
  int32_t tasto_serie_roncola_premuto = 0;
  int32_t passo_roncola_richiesto = 0, passo_singolo_in_corso = 0, roncola_bloccata = 0,
          suono_avvio_emesso = 0, fine_corsa_da_segnalare = 0, discesa_con_cricco = 0,
          fine_corsa_raggiunta = 0, roncola_in_movimento = 0;
  int32_t richiesta_suono_roncola_s = 0, richiesta_suono_roncola_a = 0,
          richiesta_suono_roncola_fi = 0, richiesta_suono_roncola_fcne = 0,
          richiesta_suono_roncola_rbc = 0, richiesta_suono_roncola_fcsa = 0;
  // The reverser's knob (-14, 0, +14) and as last drawn, the reverser asked; the breaker's closing
  // phase (0 idle, 1 armed, 2 closing: the breaker lamp's drawing calls it fase_chiusura_ir) and
  // the monotonic time its button was last seen released (s), the brake handle's time in the
  // filling zone (s), the whistle lever's travel, the whistle on (1), the hand-brake wheel's turning
  // direction (-1/0/+1)
  int32_t manopola_invertitore = 0, manopola_invertitore_disegnata = 0, comando_invertitore = 0;
  int32_t stato_chiusura_ir = 0;
  double ora_comando_chiusura_ir = 0, tempo_leva_in_riempimento = 0;
  double corsa_leva_fischio = 0;
  int32_t fischio_attivo = 0;
  int32_t rotazione_freno_a_mano = 0;
  // Brake handles: rates (bar/s, 1/s), the handle at a drag's start.
  double velocita_leva_freno_continuo = 0, velocita_freno_moderabile = 0;
  double leva_freno_continuo_obiettivo = 0, freno_moderabile_trascinamento = 0;
  // The keys' timing of the controller's command and of the two brake handles (not saved).
  tempo_comando tempo_roncola, tempo_leva_freno_continuo, tempo_freno_moderabile;
  int32_t direzione_leva_indebolimento_campo = 0;

  // --- train motion: the motion values, the traction engaged and the first-raise switch are the
  // shared ones (stato_mezzo). The four starting-resistor temperatures (the model uses the second
  // and the fourth).
  std::array<double, 5> temperatura_reostato{20, 20, 20, 20, 20};
  // The independent brake's cylinder demand of the brake's last step (bar).
  double pressione_moderabile_precedente = 0;

  // --- cab elements of this desk as last drawn (-1 forces a redraw): the bipolar switch, the
  // repeater's passing-red, repeater-on and acknowledgement lamps, the braked-weight lamps
  // The repeater-on lamp itself (-1 makes the repeater's drawer set it again).
  int32_t spia_rs_ripetizione_accesa = 0;
  int32_t interruttore_bipolare_disegnato = -1, spia_rs_supero_rosso_disegnata = -1,
          spia_rs_ripetizione_accesa_disegnata = -1, spia_rs_riconoscimento_disegnata = -1,
          percentuale_massa_frenata_disegnata = -1;
  // The passing-red lamp itself; the pre-acknowledgement and brake re-arm buttons as last drawn;
  // the relay-lamp reset button and the four door buttons as the desk last drew them.
  int32_t spia_rs_supero_rosso = 0;
  int32_t spia_rs_prericonoscimento_disegnata = -1, spia_rs_riarmo_freno_disegnata = -1;
  int32_t pulsante_reset_spie_rmx_disegnato = -1, apertura_porte_sx_disegnata = -1,
          chiusura_porte_sx_disegnata = -1, apertura_porte_dx_disegnata = -1,
          chiusura_porte_dx_disegnata = -1;

  // --- the driving loop: simulated time gathered towards the next check of the scenario's current
  // limit (s)
  double tempo_controllo_corrente = 0;

  // --- stabling and cab change: how long each set of conditions has held (s)
  double tempo_condizioni_stazionamento = 0, tempo_condizioni_cambio_banco = 0;

  // --- cab layout places of this desk that the shared layout lacks (cab pixels; panel pixels for
  // the disc and the electrovalves)
  posizione_cabina posizione_amperometro_ausiliari, posizione_roncola_perno,
      posizione_roncola_semicerchio, posizione_cem_disco, posizione_cem_elettrovalvola_sx,
      posizione_cem_elettrovalvola_dx, posizione_pulsante_c1, posizione_pulsante_c2,
      posizione_pulsante_s, posizione_pulsante_reset_spie_rmx, posizione_pulsante_prova_blocco_porte,
      posizione_spia_blocco_porte, posizione_pulsante_apertura_porte_sx,
      posizione_pulsante_chiusura_porte_sx, posizione_pulsante_apertura_porte_dx,
      posizione_pulsante_chiusura_porte_dx, posizione_spia_serie, posizione_spia_serie_parallelo,
      posizione_spia_parallelo, posizione_spia_super_parallelo, posizione_spia_rmx_generale,
      posizione_spia_rmx_123, posizione_spia_rmx_456, posizione_spia_rmx_789,
      posizione_spia_rmx_101112, posizione_spia_rmx_differenziale, posizione_spia_rmx_rec,
      posizione_interruttore_test, posizione_interruttore_freno_a_molla;
  // The anti-slip lamps: element 0 the test button, 1 to 6 the six axles' lamps.
  std::array<int32_t, 7> posizioni_antislittante_x{}, posizioni_antislittante_y{};
  // The field-weakening lamps PC and 1 to 5 (both coordinates may be absent from a layout).
  std::array<std::optional<int32_t>, 6> posizioni_indebolimento_campo_x{},
      posizioni_indebolimento_campo_y{};

  // --- the other-controls panel's disc: the picture as read and turned (32-bit pixels)
  std::vector<uint32_t> pixel_disco_cem, pixel_disco_cem_ruotato;
  // The wheel-lock lamps' last change (s of the simulated clock).
  double ora_lampeggio_antislittante = 0;

  // --- sounds: the fast tick's own (tick count of its last acting run, the motor volume and the one
  // before, notching clicks produced (1), the last completed combination change (s), pending
  // clicks' alternation, the cut-out click countdown, the brake sound's reference pressure, the
  // emergency sound's start by the cab signal (s)), the clicks still to play, the notch the
  // controller sounds last took
  int32_t tick_suoni_precedente = 0;
  double volume_motori = 0, volume_motori_precedente = 0;
  int32_t contattori_suono_abilitati = 0;
  double ora_cambio_combinazione = 0;
  int32_t scatto_pendente_alterno = 0, conto_scatti_taglio = 0, scatti_contattori_pendenti = 0;
  double pressione_riferimento_freno = 0, ora_rapida_rs = 0;
  double tacca_selezionata_suono = 0;
  // Event sounds: the background's load and frequency load (m/s), the times since the blowers' and
  // compressors' sounds started (s), sand asked (1), the hand-brake wheel's sound (1), the slip
  // tone (1), the second compressor's sound (1).
  double carico_fondo = 0, carico_fondo_frequenza = 0;
  double tempo_ventilazione = 0, tempo_compressore1_suono = 0, tempo_compressore2_suono = 0;
  int32_t sabbia_richiesta = 0, volantino_suono_attivo = 0;
  int32_t suono_compressore2 = 0;
  // The battery switch as its sound last took it (-1: take it without a click) and the reverser's
  // direction as last sounded (-2: take it without a click; both set so at the start of a run).
  int32_t interruttore_bipolare_suonato = -1, invertitore_suono = -2;
  // Running sounds: the points passed (1); two rail-joint sources (active, speed band, axle
  // positions (m), the zone's end (m), pitch), the joints' volume; the motor tone's stream (write
  // position and bytes to write, phase (rad), harmonic weights, amplitude, speed).
  int32_t scambio_passato = 0;
  int32_t giunzioni_attive_1 = 0, giunzioni_attive_2 = 0;
  int32_t giunzioni_banda_1 = 0, giunzioni_banda_2 = 0;
  std::array<double, 7> posizioni_assi_1{}, posizioni_assi_2{};
  double fine_giunzione_1 = 0, fine_giunzione_2 = 0;
  double frequenza_giunzioni_1 = 0, frequenza_giunzioni_2 = 0;
  double volume_giunzione = 0;
  int32_t posizione_scrittura_motori = 0, byte_da_scrivere_motori = 0;
  double fase_motori = 0;
  std::array<double, 6> pesi_armoniche{};
  double peso_seconda_armonica = 0, peso_quarta_armonica = 0, ampiezza_motori = 0,
         velocita_suono_motori = 0;

  void reset() { *this = StatoE646{}; }
};

extern StatoE646 stato_e646;
