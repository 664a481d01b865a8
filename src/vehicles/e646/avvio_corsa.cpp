// The start of an E.646 run, in three steps the driving loop calls at fixed points of its set-up:
// the vehicle's constants, the train placed and the air, switches and battery taken from the
// scenario's start record (and the cab layout read); the settling of air and battery before any
// time has passed, the pantographs and the line, the controller on the start notch, the
// combination and the CEM, the doors, every cab element forced to be drawn on the first frame;
// and, just before the first frame, the cab-signal repeater powered by its key and the battery and
// the traction-jerk check sampled.
#include <algorithm>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "vehicles/comune/controlli_guida.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/avvio_comune.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The constants of a program start: the starting rheostat, the field factors, the relay settings.
void costanti() {
  static const StatoE646 nuovo{};
  StatoE646& e = stato_e646;
  e.resistenze_avviamento = nuovo.resistenze_avviamento;
  e.fattori_campo = nuovo.fattori_campo;
  e.tempo_minimo_passo_indebolimento = 0.8;
  e.taratura_rele_1 = nuovo.taratura_rele_1;
  e.taratura_rele_1b = nuovo.taratura_rele_1b;
  e.taratura_rele_2 = nuovo.taratura_rele_2;
  e.taratura_rele_2b = nuovo.taratura_rele_2b;
  e.taratura_rele_massima = nuovo.taratura_rele_massima;
}

// The notch of a start notch code (0 to 4); any other code starts at notch 0.
int32_t tacca_di_codice(int32_t codice) {
  static constexpr int32_t tacche[] = {0, 32, 43, 52, 60};
  return codice >= 0 && codice <= 4 ? tacche[codice] : 0;
}

// The controller on the start record's notch code, the notch in force, traction engaged or not,
// and the combination, exclusion and CEM drum that go with the notch.
void combinatore_da_stato_iniziale(bool del_mezzo) {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  int32_t& inserita = stato_mezzo.trazione_inserita;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;
  e.e646_tacca_selezionata = tacca_di_codice(platform::round_i32(iniziale.combinazione_richiesta / 25));
  e.e646_posizione_roncola = calcola_posizione_roncola();
  m.posizione_combinatore = tacca_in_forza();
  // With the reverser in neutral the handle stands at 0 while the notch keeps its value.
  if (m.invertitore == 0 && m.posizione_combinatore != 0) e.e646_posizione_roncola = 0;
  inserita = iniziale.trazione_inserita;
  if (inserita == 0 || m.posizione_combinatore == 0) e.trazione_interrotta = 1;
  if (del_mezzo && iniziale.valore_124 > 0)
    m.posizione_combinatore = platform::round_i32(valore_minimo(iniziale.valore_124, 60.0));
  const int32_t tacca = m.posizione_combinatore;
  e.tacca_suono_contattori = m.posizione_combinatore_precedente = tacca;
  if (inserita != 0 && tacca == 0) inserita = 0;
  e.e646_combinazione = tacca > 52 ? 3 : tacca > 43 ? 2 : tacca > 32 ? 1 : 0;
  // A scenario's exclusion of motor groups, 1 to 4; with one the combination is at most parallel.
  e.esclusione_motori_scenario = del_mezzo ? platform::round_i32(iniziale.parametri[20]) : 0;
  e.esclusione_motori = std::clamp(e.esclusione_motori_scenario, 0, 4);
  if (e.esclusione_motori > 0) e.e646_combinazione = std::min(e.e646_combinazione, 2);
  e.e646_combinazione_obiettivo = e.e646_combinazione_richiesta = e.e646_combinazione;
  e.posizione_cem = e.esclusione_motori > 0 ? 4 * e.e646_combinazione + 12 * e.esclusione_motori + 5
                                            : 4 * e.e646_combinazione + 1;
  e.posizione_cem_suonata = e.posizione_cem;
  if (inserita == 0) m.corrente_linea = 0;
}

// What this desk starts without, and every element of its own drawn on the first frame.
void azzera_cabina() {
  StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  e.e646_ora_evento_aderenza = 0;
  e.suono_compressore2 = 0;
  m.stato_assi.fill(0);
  m.pattinamento_assi.fill(0);
  m.intervento_assi.fill(0);
  m.grandezze_assi.fill(0);
  m.riserva_assi.fill(0);
  m.durate_slittamento_assi.fill(0);
  m.intervento_assi_disegnato.fill(-1);
  e.spia_rmx_generale = e.spia_rmx_123 = e.spia_rmx_456 = e.spia_rmx_789 = 0;
  e.spia_rmx_101112 = e.spia_rmx_differenziale = e.spia_rmx_rec = 0;
  e.velocita_leva_freno_continuo = 0;
  e.direzione_leva_indebolimento_campo = 0;
  e.tempo_roncola = e.tempo_leva_freno_continuo = e.tempo_freno_moderabile = {};
  m.comando_chiusura_ir = m.comando_apertura_ir = 0;
  stato_mezzo.interruttore_primo_alzamento = 0;
  for (auto& opzione : controlli_configurazione().Option1) opzione.set_enabled(true);

  e.spia_rs_supero_rosso_disegnata = e.spia_rs_ripetizione_accesa_disegnata = -1;
  e.spia_rs_riconoscimento_disegnata = e.spia_rs_prericonoscimento_disegnata = e.spia_rs_riarmo_freno_disegnata = -1;
  e.interruttore_bipolare_disegnato = -1;
  e.e646_pulsante_v_disegnato = e.e646_pulsante_c1_disegnato = e.e646_pulsante_c2_disegnato = -1;
  m.porte_sinistre_disegnate = m.porte_destre_disegnate = -1;
  e.spia_porte_chiuse_disegnata = -1;
  e.spia_rmx_generale_disegnata = e.spia_rmx_123_disegnata = e.spia_rmx_456_disegnata = -1;
  e.spia_rmx_789_disegnata = e.spia_rmx_101112_disegnata = e.spia_rmx_differenziale_disegnata = -1;
  e.spia_rmx_rec_disegnata = -1;
  e.tensione_linea_indicata_disegnata = -1.0;
  e.corrente_ausiliari_disegnata = -1.0;
  e.amperometro_motori_disegnato = -1.0;
  e.passo_indebolimento_precedente = -1;
  e.percentuale_massa_frenata_disegnata = -1;
}

// The doors as the start record leaves them for a train starting at rest; shut when it starts
// moving.
void porte_da_stato_iniziale() {
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;
  if (iniziale.velocita_iniziale == 0) {
    l.scambio_viaggiatori_in_corso = 1;
    // The two doubles after the rheostat's temperature are the doors' states on this vehicle, shut
    // or open; a record made for another vehicle keeps a current limit there, which opens them.
    const auto porta = [](double x) { return std::clamp(platform::round_i32(x), 0, 1); };
    m.porte_sinistre_aperte = porta(iniziale.limite_corrente);
    m.porte_destre_aperte = porta(iniziale.divieto_tacche_alte);
    const int32_t modo = stato_convoglio.modalita_porte;
    if (modo == 1 || modo == 2 || modo == 4 || modo == 5) {
      l.spia_porte_chiuse = 0;
      if (m.porte_sinistre_aperte == 0 && m.porte_destre_aperte == 0) l.spia_porte_chiuse = 1;
    }
  } else {
    l.spia_porte_chiuse = 1;
    l.scambio_viaggiatori_in_corso = 0;
    m.porte_sinistre_aperte = m.porte_destre_aperte = 0;
  }
}

}  // namespace

void inizializza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;

  costanti();
  c.base_visuale = 8.0;
  colloca_treno_in_partenza();
  carica_posizioni_cabina(c.cartella_programma + voci().cartella + "cabina_646.txt");

  // Air, brakes and switches from the start record.
  e.rotazione_freno_a_mano = 0;
  aria_da_stato_iniziale(610, 37);
  m.blocco_trazione_frenatura_attivo = 0;
  freni_da_stato_iniziale();
  m.interruttore_t1 = iniziale.interruttore_t1;
  m.interruttore_t2 = iniziale.interruttore_t2;
  c.ir_chiuso = iniziale.ir_chiuso;
  m.interruttore_cd = iniziale.interruttore_cd;
  m.interruttore_cc = iniziale.interruttore_cc;
  m.interruttore_fari_alti = iniziale.interruttore_fari_alti;
  m.interruttore_fari_bassi = iniziale.interruttore_fari_bassi;
  e.e646_pulsante_v = iniziale.valore_107;
  e.e646_pulsante_c1 = iniziale.valore_110;
  e.e646_pulsante_c2 = iniziale.valore_111;
  m.comando_rec = iniziale.comando_rec;
  m.cabina_completa = ~c.banco_in_uso;
  m.luce_fari = valore_massimo(0.8 * m.interruttore_fari_alti, 0.2 * m.interruttore_fari_bassi);

  // Battery, repeater and controller.
  m.capacita_batterie = iniziale.capacita_batterie;
  m.carica_batterie = iniziale.carica_batterie;
  e.interruttore_bipolare = iniziale.interruttore_bipolare;
  m.soglia_batterie = 16;
  m.numero_codici_rs = 0;
  e.e646_serie_suoni_roncola = 2;

  // The cab: no other-controls panel, a 297-pixel cab strip scrolling at most 81 pixels.
  controlli_form1().Picture_comandi.set_visible(false);
  c.altezza_cabina = 297;
  c.scorrimento_cabina_massimo = 81;
  c.scorrimento_cabina = std::min(c.scorrimento_cabina, 81);
  stato_documenti.zona_marca = 0;
  if (iniziale.parametri[25] > 0)
    stato_convoglio.percentuale_massa_frenata = std::max(105, platform::round_i32(iniziale.parametri[25]));
}

void stabilizza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  StatoLinea& l = stato_linea;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;

  l.frenatura_rs = l.intervento_velocita_rs = 0;
  c.scarica_iniziale_rs = 0;
  c.stadio_servizi_ausiliari = 0;
  assesta_aria(calcola_freno_pneumatico, calcola_serbatoi_principali, calcola_compressore_pa);

  // With a pantograph up the line is on; with the breaker closed too, the auxiliaries run.
  e.ausiliari_alimentati = 0;
  if (pantografi_da_stato_iniziale()) {
    e.circuito_trazione_abilitato = 1;
    if (c.ir_chiuso == 1) {
      c.stadio_servizi_ausiliari = 4;
      e.ausiliari_alimentati = 1;
    }
  }
  assesta_batterie(calcola_batterie);
  c.spia_rec = m.comando_rec != 0 && c.ir_chiuso != 0 && m.interruttore_batterie != 0 &&
                       c.pressione_serbatoi_principali >= 5.0 && e.circuito_trazione_abilitato != 0 &&
                       l.tensione_pantografo >= 1600
                   ? 1
                   : 0;
  for (int i = 0; i < 20; ++i) calcola_corrente_ausiliari();

  // Reverser and controller.
  m.invertitore = e.comando_invertitore = iniziale.comando_invertitore;
  e.manopola_invertitore = m.invertitore * 14;
  e.manopola_invertitore_disegnata = 0;
  e.comando_roncola = e.movimento_roncola = 0;
  combinatore_da_stato_iniziale(scenario_del_mezzo());

  // Field weakening at full field.
  m.leva_indebolimento_campo = 0;
  m.leva_indebolimento_campo_disegnata = 1.0;
  e.passo_indebolimento = 0;

  azzera_stato_avvio();
  azzera_cabina();
  e.temperatura_reostato.fill(iniziale.valore_176 * 7 + 20);
  porte_da_stato_iniziale();
}

void prepara_partenza() {
  StatoE646& e = stato_e646;
  prepara_ripetizione_segnali(aggiorna_stato_rs, disegna_spie_rs, e.spia_rs_riconoscimento_disegnata);
  e.spia_rs_supero_rosso_disegnata = -1;
  e.spia_rs_ripetizione_accesa = -1;
  controllo_strappi_trazione(1);
}

}  // namespace e646
