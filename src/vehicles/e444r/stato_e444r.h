// The state of the E.444R alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_e444r`.
#pragma once

#include <cstdint>

struct StatoE444r {
  // --- the once-a-second check of the line current against the scenario's limits: time since the
  // last check (s); kept from one run to the next
  double tempo_controllo_corrente = 0;

  // --- traction circuit: the combination selected (0 none), traction on (1), a motor group cut
  // out (1) by the driver or by the scenario, the main circuit breaker is in stato_corsa.ir_chiuso
  int32_t e444r_combinazione = 0;
  int32_t trazione_inserita = 0;
  int32_t esclusione_motori = 0;
  int32_t esclusione_motori_scenario = 0;

  // --- the other-controls panel: its switches (0/1), the way the hand-brake wheel is being turned
  // (-1 release, +1 apply, 0 still), the way the braked-weight selector steps (1 upwards)
  int32_t interruttore_bipolare = 0;
  int32_t interruttore_primo_alzamento = 0;
  int32_t rotazione_freno_a_mano = 0;
  int32_t direzione_selettore_pmf = 0;
  // The panel's elements as last drawn (-1 forces their redraw).
  int32_t interruttore_bipolare_disegnato = -1;
  int32_t interruttore_primo_alzamento_disegnato = -1;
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

  void reset() { *this = StatoE444r{}; }
};

extern StatoE444r stato_e444r;
