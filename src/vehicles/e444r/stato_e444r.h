// The state of the E.444R alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_e444r`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vehicles/stato_mezzo.h"

struct StatoE444r {
  // --- the once-a-second check of the line current against the scenario's limits: time since the
  // last check (s); kept from one run to the next
  double tempo_controllo_corrente = 0;

  // --- traction circuit: the combination selected (0 none), traction on (1), a motor group cut
  // out (1) by the driver or by the scenario, the main circuit breaker is in stato_corsa.ir_chiuso
  int32_t e444r_combinazione = 0;
  int32_t esclusione_motori = 0;
  int32_t esclusione_motori_scenario = 0;

  // --- the other-controls panel: its switches (0/1), the way the hand-brake wheel is being turned
  // (-1 release, +1 apply, 0 still), the way the braked-weight selector steps (1 upwards); the
  // first-raise switch is shared with the E.646 (stato_mezzo)
  int32_t interruttore_bipolare = 0;
  int32_t rotazione_freno_a_mano = 0;
  int32_t direzione_selettore_pmf = 0;
  // The panel's elements as last drawn (-1 forces their redraw).
  int32_t interruttore_bipolare_disegnato = -1;
  int32_t esclusione_motori_disegnata = -1;
  int32_t percentuale_massa_frenata_disegnata = -1;

  // --- field weakening: the step and its value as last taken (-1 forces the indicator's redraw)
  int32_t passo_indebolimento = 0, passo_indebolimento_precedente = 0;
  // --- the cab display as last drawn: its code and its VR lamp (-1 forces a redraw)
  int32_t codice_display_disegnato = -1, spia_vr_display_disegnata = -1;
  // --- the battery step's own: the loads' current (A), their resistance (ohm), the voltage the
  // battery settles to (V), its internal resistance (ohm)
  double corrente_carichi = 0, resistenza_carico = 0;
  double tensione_batterie_obiettivo = 0, resistenza_interna_batterie = 0;

  // --- the cab pictures: each lever's travel in pixels (its track's height less its knob's)
  int32_t corsa_leva_comando_manuale = 0;
  int32_t corsa_leva_invertitore = 0;
  int32_t corsa_leva_combinazione = 0;
  int32_t corsa_leva_regolazione_avviamento = 0;
  int32_t corsa_leva_indebolimento_campo = 0;

  // --- the cab-signal repeater's lamps on the cab: the repeater on and the key in its passing-at-
  // danger position (0/1), and each lamp as last drawn (-1 forces its redraw)
  int32_t spia_rs_ripetizione_accesa = 0, spia_rs_ripetizione_accesa_disegnata = -1;
  int32_t spia_rs_supero_rosso = 0, spia_rs_supero_rosso_disegnata = -1;
  int32_t spia_rs_riconoscimento_disegnata = -1, spia_rs_prericonoscimento_disegnata = -1,
          spia_rs_riarmo_freno_disegnata = -1;

  // --- the brake: the independent brake's cylinder demand of the previous frame (bar)
  double pressione_moderabile_precedente = 0;

  // --- driver's controls, main breaker, REC lamp and auxiliary converter (the levers' positions
  // are in stato_mezzo). A rate or drag flag of exactly 1.0 means the lever is dragged by the mouse;
  // a drag moves a lever by (mouse_y_pressione - mouse_y) / its travel plus the offset kept at the
  // press. Starting-regulation lever: rate (1/s), drag offset; the current set-point of the
  // automatic notching (A, 300 at 0, 1000 at 1).
  double velocita_leva_regolazione_avviamento = 0, leva_regolazione_avviamento_trascinamento = 0;
  double e444r_corrente_regolazione = 0;
  // Combination lever: dragged (1.0), drag offset; the combination asked (0..4, detent at x / 4).
  double leva_combinazione_trascinata = 0, leva_combinazione_trascinamento = 0;
  int32_t e444r_combinazione_richiesta = 0;
  // Reverser lever: dragged (1.0), drag offset; the position asked (-1 back, 0 neutral, +1
  // forward; the direction in force is stato_mezzo.invertitore).
  double leva_invertitore_trascinata = 0, leva_invertitore_trascinamento = 0;
  int32_t comando_invertitore = 0;
  // Field-weakening spring lever (rest 0.5): key direction and motion under way (-1/0/+1), dragged
  // (0/1), drag offset; the requests one step up (0 none, 1 asked, 2 taken) and down (0/1); the
  // clock time before which no new step up is taken, and the time since the last step (s).
  int32_t direzione_leva_indebolimento_campo = 0, moto_leva_indebolimento_campo = 0;
  int32_t leva_indebolimento_campo_trascinata = 0;
  double leva_indebolimento_campo_trascinamento = 0;
  int32_t richiesta_indebolimento_piu = 0, richiesta_indebolimento_meno = 0;
  double prossimo_passo_indebolimento = 0, tempo_passo_indebolimento = 0;
  // Manual-control spring lever (rest 0.5), as the field-weakening one; its one-shot notch
  // requests (0/1, taken by the traction step) and the latch that allows one request a push.
  int32_t comando_manuale_tasto = 0, comando_manuale_tasto_attivo = 0, comando_manuale_trascinato = 0;
  double comando_manuale_trascinamento = 0;
  int32_t comando_manuale_piu = 0, comando_manuale_meno = 0;
  int32_t blocco_passo_manuale = 0;
  // Automatic brake handle (bar, in stato_corsa): rate (keys +-80: 0.8 bar/s; exactly 1 dragged),
  // the handle at the press; the time it has been held in the filling zone (s).
  double velocita_leva_freno_continuo = 0, leva_freno_continuo_obiettivo = 0;
  double tempo_maniglia_sovraccarica = 0;
  // Independent brake handle (in stato_mezzo): rate, handle at the press.
  double velocita_freno_moderabile = 0, freno_moderabile_trascinamento = 0;
  // The keys' timing of the starting-regulation lever and the two brake handles (not saved).
  tempo_comando tempo_leva_regolazione_avviamento, tempo_leva_freno_continuo,
      tempo_freno_moderabile;
  // Traction interlocks: cut by the brake (-1), by a low brake pipe (-1); the traction
  // interrupted (1). The cut by a wheel lock is with the wheel lock in stato_mezzo.
  int32_t e444r_taglio_trazione_freno = 0, taglio_trazione_condotta = 0;
  int32_t trazione_interrotta = 0;
  // The traction circuit enabled (1, from the traction step) and the rheostat fans (0/1/2).
  int32_t circuito_trazione_abilitato = 0;
  int32_t ventilazione_reostato = 0;
  // The display's VM letter (1 lit) and the blink phase of its letters (1 lit).
  int32_t e444r_lettera_vm = 0, lampeggio_display = 0;
  // The converter voltmeters' dips while heavy loads start, and the loads as seen last frame; the
  // keyboard and the desk each keep their own. Element 0 group 1, element 1 group 2.
  struct record_cadute_gs {
    std::array<double, 2> caduta_tensione_gs{};            // V
    std::array<double, 2> caduta_tensione_gs_obiettivo{};  // V the dip still rises to (0 none)
    int32_t ventilazione_reostato_vista = 0;
    int32_t timer_vm1_visto = 0;
    int32_t compressore1_visto = 0;
    std::array<int32_t, 2> sequenza_vm{}, sequenza_vm_vista{};  // attack past 48 % and past 85 %
  };
  record_cadute_gs cadute_gs, cadute_gs_banco;

  // --- traction circuit, train motion, starting-rheostat heating and fans, stabling and cab change
  // Constants of the vehicle: the starting-rheostat resistance in circuit at each notch (ohm, 1 to
  // 70), the field factors by field-weakening step (first table up to notch 49, third from 50), the
  // over-current relay settings (A), the least time between two field steps and between two notch
  // steps (s).
  std::array<double, 71> resistenze_avviamento{
      0,     7.265, 5.857, 4.649, 4.065, 3.823, 3.581, 3.097, 3.042, 2.987, 2.921, 2.855, 2.767,
      2.712, 2.657, 2.591, 2.525, 2.437, 2.382, 2.327, 2.261, 2.195, 2.107, 2.052, 1.997, 1.931,
      1.865, 1.777, 1.722, 1.667, 1.601, 1.535, 1.447, 1.392, 1.337, 1.271, 1.205, 1.117, 1.062,
      1.007, 0.941, 0.875, 0.820, 0.765, 0.699, 0.633, 0.633, 0.633, 0.633, 0.633, 2.475, 2.149,
      2.094, 2.039, 1.937, 1.907, 1.819, 1.764, 1.709, 1.643, 1.577, 1.489, 1.434, 1.379, 1.313,
      1.245, 1.174, 1.104, 1.049, 0.983, 0.917};
  std::array<std::array<double, 6>, 4> fattori_campo{{{1, 0.63, 0.4, 0.25, 0.1, 0.03},
                                                       {},
                                                       {1, 0.65, 0.49, 0.36, 0.19, 0.1},
                                                       {}}};
  double taratura_rele_1 = 1200, taratura_rele_2 = 1080, taratura_rele_massima = 1200;
  double tempo_minimo_passo_indebolimento = 0.8, intervallo_tacche = 0.21;
  // The combination the controller works with this frame and the one kept
  // for the parallel hold; the time since the last notch step (s, negative delays the next); the
  // step asked this frame and the last step taken (-1/0/+1); the circuit opened at notch 50 on a
  // return from parallel (1); combination M (1) or running down (0) for the event sounds; the
  // disconnector sound asked (1 to 3; 10 while it plays); the over-current penalty counted (1).
  int32_t e444r_stato_transizione = 0, e444r_stato_transizione_precedente = 0;
  double e444r_tempo_transizione = 0;
  int32_t richiesta_passo_combinatore = 0, richiesta_passo_precedente = 0;
  int32_t e444r_limite_velocita_superato = 0;
  int32_t stato_disinserzione = 0, stato_suono_disinserzione = 0;
  int32_t rele_massima_intervenuto = 0;
  // A standing start's notch times (clock s, elements 2 to 6) and fast-step flags (1 to 4).
  std::array<double, 7> tempi_tacche_avviamento{};
  std::array<int32_t, 5> tacche_rapide{};
  // The traction step's own: time under low line voltage (s), the moment the circuit was last
  // disabled (monotonic s), the return from parallel (0/1/2), the manual notching holding the
  // field weakening (1).
  double tempo_tensione_bassa = 0, ora_apertura_circuito = -1000;
  int32_t ritorno_da_parallelo = 0, blocco_indebolimento_manuale = 0;
  // The four starting-resistor groups (elements 1 to 4): temperature (deg C), mass (kg), cooling
  // coefficient (1/s); the resistance's temperature coefficient (1/deg C); the last moment a reason
  // to run the rheostat fans was seen (monotonic s; long ago at the start).
  std::array<double, 5> temperatura_reostato{20, 20, 20, 20, 20};
  std::array<double, 5> massa_reostato{0, 45, 30, 37, 60};
  std::array<double, 5> raffreddamento_reostato{0, 0.02, 0.007, 0.004, 0.002};
  double coefficiente_temperatura_reostato = 0.002;
  double e444r_ora_ventilatori = -1000;
  // How long the stabling and the cab-change conditions have held without a break (s).
  double tempo_stazionamento = 0, tempo_cambio_banco = 0;
  // --- the line supply step's own: the line weakness index then resistance (ohm), regulated supply
  // (1), the supply mode (0..3), the current drawn from the line (A, smoothed), the position at which
  // the pantographs were last evaluated (m), the time still without voltage (s), the latest arc's
  // dip (V) and the remaining time of an arc at an arcing point (s), the single arc struck (1), a
  // zone's cut handled (1), the class-3 warning given (1), the pending message code (200..205, 0
  // none), the bridging penalty given (1), bridging in this frame (1), the cut by a stretch without
  // wire (1), the zone class under each pantograph
  double resistenza_linea = 0;
  int32_t linea_regolata = 0, modo_alimentazione = 0;
  double corrente_assorbita = 0, posizione_pantografi = 0, tempo_interruzione = 0;
  double caduta_arco = 0, durata_arco = 0;
  int32_t arco_puntuale_fatto = 0, taglio_in_corso = 0, avviso_dato = 0, codice_messaggio = 0;
  int32_t penalita_ponte_data = 0, ponte_attivo = 0, taglio_tensione = 0;
  int32_t zona_pantografo1 = 0, zona_pantografo2 = 0;
  // --- the anti-slip lamps' own: the clock (s since midnight) at the last wheel-lock lamp change
  double ultimo_lampeggio_pattinamento = 0;
  // --- the start of a run: the reverser as the sounds took it last, the compressors' lamp as last
  // drawn (-1 forces its redraw)
  int32_t invertitore_suono = 0, e444r_spia_compressori_disegnata = -1;

  // --- disconnector click: the disconnection state whose sound last played
  int32_t stato_disinserzione_suono = 0;

  // --- the cab display, the lever sprites and the instruments as drawn. The display's letter code
  // (0 dark, 1 bar, 2 S, 3 P, 4 M); the traction-against-brake indicator, the compressors' letter C
  // and the VR letter (0/1); the drawn copies not kept above (-1 forces a redraw).
  int32_t codice_display = 0;
  int32_t e444r_stato_indicatore = 0, e444r_stato_indicatore_disegnato = -1;
  int32_t e444r_spia_compressori = 0, spia_vr_display = 0;
  int32_t e444r_lettera_vm_disegnato = -1;
  // The first-raise switch redrawn: the pantograph reservoir's empty warning is evaluated anew
  // (-1.0).
  double segnale_serbatoio_pantografo_vuoto = 0;
  // Each lever's knob as last drawn, hit-tested by the mouse.
  estensione_manopola manopola_leva_regolazione_avviamento, manopola_leva_combinazione,
      manopola_leva_invertitore, manopola_leva_indebolimento_campo, manopola_comando_manuale;
  // The second line ammeter's needle angle (rad), which follows the current with inertia.
  double angolo_amperometro_linea_2 = 0;

  // --- kept by a saved run: the manual-control lever's mouse state (0.0 after a release), whether
  // the combination indicator must be updated (0/1)
  double comando_manuale_mouse = 0;
  int32_t e444r_indicatore_combinazione = 0;

  void reset() { *this = StatoE444r{}; }
};

extern StatoE444r stato_e444r;
