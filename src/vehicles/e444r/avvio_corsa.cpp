// The start of an E.444R run, in three steps the driving loop calls at fixed points of its set-up:
// the constants and the start state taken from the scenario (and the cab layout read), the
// settling of air, battery and controls before any time has passed with every cab element forced
// to be drawn on the first frame, and, just before the first frame, the cab-signal repeater
// powered by its key and the battery, the departure signal, the traction-force sample.
#include <array>
#include <string>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/codici_rs.h"
#include "line/segnali.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/ciclo_guida_vuoto.h"
#include "vehicles/comune/controlli_guida.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/avvio_comune.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

void azzera_valori_caricamento() {
  static const StatoMezzo nuovo_mezzo{};
  StatoMezzo& m = stato_mezzo;
  m.interruttore_gs = nuovo_mezzo.interruttore_gs;
  m.tensione_gs1 = nuovo_mezzo.tensione_gs1;
  m.leva_invertitore = nuovo_mezzo.leva_invertitore;
  m.leva_comando_manuale = nuovo_mezzo.leva_comando_manuale;
  m.tempi_assi = nuovo_mezzo.tempi_assi;
}

void inizializza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  StatoConvoglio& t = stato_convoglio;
  StatoDocumenti& d = stato_documenti;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;

  c.base_visuale = 10;
  colloca_treno_in_partenza();

  carica_posizioni_cabina(c.cartella_programma + voci().cartella +
                          (c.banco_in_uso != 0 ? "banco_cabina_444r.txt" : "cabina_444r.txt"));

  // Air: reservoirs, pipes and cylinders from their start pressures.
  aria_da_stato_iniziale(570, 42);
  e.rotazione_freno_a_mano = 0;
  m.blocco_trazione_frenatura_attivo = -1;

  // Brake handle, switches and desk key.
  freni_da_stato_iniziale();
  m.interruttore_t1 = iniziale.interruttore_t1;
  m.interruttore_t2 = iniziale.interruttore_t2;
  m.interruttore_gs = iniziale.interruttore_gs;
  c.ir_chiuso = iniziale.ir_chiuso;
  m.interruttore_cc = iniziale.interruttore_cc;
  m.interruttore_cd = iniziale.interruttore_cd;
  m.interruttore_vr = iniziale.interruttore_vr;
  m.comando_rec = iniziale.comando_rec;
  m.cabina_completa = ~c.banco_in_uso;
  // A switch left on needs the desk key in.
  m.chiave_banco = platform::round_i32(iniziale.parametri[13]);
  if (m.interruttore_vr + m.interruttore_cd + m.interruttore_gs + m.interruttore_t2 +
          m.interruttore_t1 > 0)
    m.chiave_banco = 1;
  m.interruttore_fari_alti = iniziale.interruttore_fari_alti;
  m.interruttore_fari_bassi = iniziale.interruttore_fari_bassi;
  m.luce_fari = valore_massimo(0.8 * m.interruttore_fari_alti, 0.2 * m.interruttore_fari_bassi);

  // Battery and repeater equipment.
  m.carica_batterie = iniziale.carica_batterie;
  m.capacita_batterie = iniziale.capacita_batterie;
  m.soglia_batterie = 16.0;
  e.interruttore_bipolare_disegnato = -1;
  e.interruttore_bipolare = iniziale.interruttore_bipolare;
  m.numero_codici_rs = 9;

  // The cab: no other-controls panel, and the repeated signal's picture at its fixed corner
  // whatever the layout says.
  controlli_form1().Picture_comandi.set_visible(false);
  m.posizione_ridisegna_segnale = {0, 10};
  c.altezza_cabina = 242;
  c.scorrimento_cabina_massimo = 136;
  d.zona_marca = 0;
  if (iniziale.parametri[25] > 0)
    t.percentuale_massa_frenata = valore_massimo(105, platform::round_i32(iniziale.parametri[25]));
}

void stabilizza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;
  const bool del_mezzo = scenario_del_mezzo();

  l.frenatura_rs = 0;
  l.intervento_velocita_rs = 0;
  c.scarica_iniziale_rs = 0;
  c.stadio_servizi_ausiliari = 0;

  // Air settles before any time has passed; the pantographs up as their switches say when there
  // is air to hold them, and the line then on; the battery settles.
  assesta_aria(calcola_freno_pneumatico, calcola_serbatoi_principali, calcola_compressore_pa);
  if (pantografi_da_stato_iniziale()) e.circuito_trazione_abilitato = 1;
  c.stadio_servizi_ausiliari = c.ir_chiuso == 1 && m.interruttore_gs == 1 ? 4 : 0;
  assesta_batterie(calcola_batterie);
  const bool rec = m.comando_rec != 0 && c.ir_chiuso != 0 && m.interruttore_batterie != 0 &&
                   c.pressione_serbatoi_principali >= 5 && e.circuito_trazione_abilitato != 0 &&
                   l.tensione_pantografo >= 1600;
  if (!rec) c.spia_rec = 0;

  calcola_serbatoi_principali();
  for (int i = 0; i < 20; ++i) muovi_comandi();

  // Reverser.
  e.comando_invertitore = m.invertitore = iniziale.comando_invertitore;
  m.leva_invertitore = (m.invertitore + 1) / 2.0;
  m.leva_invertitore_disegnata = 0;
  m.leva_combinazione_disegnata = 1.0;
  e.e444r_limite_velocita_superato = 0;

  // Combination and notch: traction stays engaged only in the series and parallel combinations.
  int32_t& combinazione = e.e444r_combinazione_richiesta;
  combinazione = platform::round_i32(iniziale.combinazione_richiesta / 25);
  if (m.invertitore == 0) combinazione = 0;
  stato_mezzo.trazione_inserita = iniziale.trazione_inserita;
  m.leva_combinazione = combinazione * 0.25;
  if (combinazione == 0 || combinazione == 1 || combinazione == 3) stato_mezzo.trazione_inserita = 0;
  if (combinazione == 2) m.posizione_combinatore = 45;
  if (combinazione == 4) m.posizione_combinatore = 70;
  if (stato_mezzo.trazione_inserita == 0 || combinazione == 0) e.trazione_interrotta = 1;
  if (del_mezzo && iniziale.valore_124 > 0)
    m.posizione_combinatore = platform::round_i32(valore_minimo(70.0, iniziale.valore_124));
  m.posizione_combinatore_precedente = 0;
  if (stato_mezzo.trazione_inserita != 0) {
    if (m.posizione_combinatore == 0) m.posizione_combinatore = 1;
  } else {
    m.posizione_combinatore = 0;
    m.corrente_linea = 0;
    e.e444r_stato_transizione = e.e444r_stato_transizione_precedente = 0;
  }

  // Current setpoint, and the lever that gives it back (setpoint = lever x 700 + 300).
  double& corrente = e.e444r_corrente_regolazione;
  corrente = valore_massimo(300.0, valore_minimo(iniziale.corrente_regolazione, 1000.0));
  if (!del_mezzo) corrente = 300;
  if (stato_mezzo.trazione_inserita > 0 && (combinazione == 2 || combinazione == 4)) corrente = 350;
  m.leva_regolazione_avviamento = valore_massimo(0.0, valore_minimo((corrente - 300) / 700, 1.0));
  m.leva_regolazione_avviamento_disegnata = -1.0;

  // Field weakening.
  m.leva_indebolimento_campo = 0.5;
  m.leva_indebolimento_campo_disegnata = 1.0;
  if (del_mezzo) {
    e.passo_indebolimento =
        valore_massimo(0, platform::round_i32(valore_minimo(iniziale.valore_144, 5.0)));
  } else if (iniziale.velocita_iniziale > 20) {
    e.passo_indebolimento = 0;
  } else {
    e.passo_indebolimento = stato_mezzo.trazione_inserita == 1 ? 0 : 5;
  }
  e.passo_indebolimento_precedente = 0;
  m.leva_comando_manuale = 0.5;
  m.leva_comando_manuale_disegnata = 1.0;
  e.stato_disinserzione = e.stato_disinserzione_suono = e.e444r_stato_transizione == 1 ? 1 : 0;

  // Nothing running by itself, nothing pending; the starting resistors as warm as the scenario
  // left them.
  azzera_stato_avvio();
  e.temperatura_reostato.fill(iniziale.valore_176 * 7 + 20);
  for (int i = 1; i <= 4; ++i) {
    m.pattinamento_assi[i] = m.stato_assi[i] = m.intervento_assi[i] = 0;
    m.grandezze_assi[i] = m.riserva_assi[i] = m.durate_slittamento_assi[i] = 0;
    m.intervento_assi_disegnato[i] = 0;
  }

  // Levers at rest.
  e.velocita_leva_regolazione_avviamento = 0;
  e.velocita_leva_freno_continuo = 0;
  e.direzione_leva_indebolimento_campo = 0;
  e.tempo_leva_regolazione_avviamento = e.tempo_leva_freno_continuo = e.tempo_freno_moderabile = {};
  controlli_form2().Timer_ir.set_interval(1000);

  // Door modes: only 0 and 3 can be chosen on this vehicle.
  auto& porte = controlli_configurazione().Option1;
  for (int i = 0; i < 6; ++i) porte[static_cast<size_t>(i)].set_enabled(i == 0 || i == 3);
  if (porte[1].value() || porte[2].value() || porte[4].value() || porte[5].value())
    porte[3].set_value(true);

  // Doors.
  l.scambio_viaggiatori_in_corso = iniziale.velocita_iniziale == 0 ? 1 : 0;
  m.comando_chiusura_porte_sinistre = 0;
  l.spia_porte_chiuse = 1;

  e.esclusione_motori_scenario = del_mezzo ? platform::round_i32(iniziale.parametri[20]) : 0;
  e.esclusione_motori = valore_minimo(1, e.esclusione_motori_scenario);

  // Every cab element of its own takes a drawn value no live state takes: the first frame draws
  // the whole cab.
  e.spia_rs_ripetizione_accesa_disegnata = e.spia_rs_supero_rosso_disegnata = -1;
  e.spia_rs_riconoscimento_disegnata = e.spia_rs_prericonoscimento_disegnata = e.spia_rs_riarmo_freno_disegnata = -1;
  e.interruttore_bipolare_disegnato = -1;
  m.chiave_banco_disegnato = -1;
  e.e444r_spia_compressori_disegnata = -1;
  m.pulsante_prova_antislittante_disegnato = -1;
  m.interruttore_gs_disegnato = -1;
  m.stato_assi_disegnato[0] = -1;
  e.percentuale_massa_frenata_disegnata = -1;
  m.tensione_gs1_disegnata = m.tensione_gs2_disegnata = -1.0;
  e.invertitore_suono = -2;
  e.e444r_ora_ventilatori = -1000.0;
  stato_mezzo.interruttore_primo_alzamento = 0;
}

void prepara_partenza() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  // A restored run keeps the code its speed supervision followed.
  const int32_t codice_controllo = l.codice_rs_controllo;
  prepara_ripetizione_segnali(aggiorna_stato_rs, disegna_spie_rs, e.spia_rs_riconoscimento_disegnata);
  // The display, the notch and the key lamps are drawn again in the first frame (the repeater's
  // drawer sets the lamp state again); the first frame sees a notch change.
  e.codice_display_disegnato = -1;
  e.spia_vr_display_disegnata = -1;
  e.passo_indebolimento_precedente = -1;
  e.spia_rs_supero_rosso_disegnata = -1;
  e.spia_rs_ripetizione_accesa = -1;
  m.posizione_combinatore_precedente = m.posizione_combinatore - 1;
  controllo_strappi_trazione(1);
  StatoDocumenti& d = stato_documenti;
  if (d.scenario_ripristinato != 0) l.codice_rs_controllo = codice_controllo;
  d.scenario_ripristinato = 0;
}

}  // namespace e444r
