// The state of the E.444R alone; what the three families share is in vehicles/stato_mezzo.h.
// One instance, `stato_e444r`.
#pragma once

#include <array>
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

  // --- the start of a run: the traction circuit's constants (starting-rheostat resistance by notch,
  // 1 to 70, ohm; field factors by weakening step, four tables of which the E.444R fills the first
  // and the third; relay settings, A; the four resistor groups' masses, kg, and cooling per s; the
  // resistance's temperature coefficient, per degree C; the shortest times between two weakening
  // steps and between two notches, s)
  std::array<double, 71> resistenze_avviamento{};
  std::array<std::array<double, 6>, 4> fattori_campo{};
  double taratura_rele_1 = 0, taratura_rele_2 = 0, taratura_rele_massima = 0;
  double massa_reostato_1 = 0, massa_reostato_2 = 0, massa_reostato_3 = 0, massa_reostato_4 = 0;
  double raffreddamento_reostato_1 = 0, raffreddamento_reostato_2 = 0,
         raffreddamento_reostato_3 = 0, raffreddamento_reostato_4 = 0;
  double coefficiente_temperatura_reostato = 0;
  double tempo_minimo_passo_indebolimento = 0, intervallo_tacche = 0;
  // ... and the start state of the traction circuit: enabled by a raised pantograph (1), the
  // reverser (-1, 0, +1) and its command, the combination asked for (0 to 4), traction
  // interrupted (1), the transition states, the current setpoint (A), the disconnection states,
  // the motors' current (A), the four resistor groups' temperatures (degrees C), the speed limit
  // passed (1)
  int32_t circuito_trazione_abilitato = 0;
  int32_t invertitore = 0, comando_invertitore = 0;
  int32_t e444r_combinazione_richiesta = 0, trazione_interrotta = 0;
  int32_t e444r_stato_transizione = 0, e444r_stato_transizione_precedente = 0;
  double e444r_corrente_regolazione = 300;
  int32_t stato_disinserzione = 0, stato_disinserzione_suono = 0;
  double corrente_motori = 0;
  std::array<double, 4> temperatura_reostato{};
  int32_t e444r_limite_velocita_superato = 0;
  // ... wheel slip of axles 1 to 4 (element 0 unused; the alarms and the lock are the shared
  // vehicle state's)
  std::array<double, 5> grandezze_assi{}, riserva_assi{}, durate_slittamento_assi{};
  std::array<int32_t, 5> intervento_assi{}, intervento_assi_disegnato{};
  double tempo_slittamento_1 = 0, tempo_slittamento_2 = 0;
  // ... the levers moving under a held key, the sounds' flags (1 on), the reverser as the sounds
  // took it last, the clock time the fans last changed (s)
  double velocita_leva_regolazione_avviamento = 0, velocita_leva_freno_continuo = 0;
  int32_t direzione_leva_indebolimento_campo = 0;
  int32_t suono_slittamento_attivo = 0, suono_rs_avviato = 0, ventilazione_motori = 0;
  int32_t invertitore_suono = 0;
  double e444r_ora_ventilatori = 0;
  // ... the cab elements as last drawn (-1 forces their redraw on the first frame)
  int32_t comando_sabbiere_disegnato = -1, e444r_spia_compressori_disegnata = -1,
          pulsante_prova_antislittante_disegnato = -1, interruttore_fari_bassi_disegnato = -1,
          interruttore_fari_alti_disegnato = -1, comando_chiusura_ir_disegnato = -1,
          comando_apertura_ir_disegnato = -1, ir_chiuso_disegnato = -1,
          interruttore_t1_disegnato = -1, interruttore_t2_disegnato = -1,
          interruttore_gs_disegnato = -1, interruttore_cd_disegnato = -1,
          interruttore_cc_disegnato = -1, chiave_banco_disegnata = -1,
          comando_fischio_disegnato = -1, comando_tromba_disegnato = -1;

  void reset() { *this = StatoE444r{}; }
};

extern StatoE444r stato_e444r;
