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
#include "vehicles/ciclo_guida_vuoto.h"
#include "vehicles/controlli_guida.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

// The settling step and the control movement's step at the start (s).
constexpr double passo_assestamento = 0.2;

// The scenario was made for this vehicle: its traction unit names the vehicle type, in any case.
bool scenario_del_mezzo() {
  return platform::to_upper(stato_linea.scenario.mezzo_di_trazione)
             .find(platform::to_upper(stato_corsa.tipo_mezzo)) != std::string::npos;
}

}  // namespace

void inizializza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  StatoLinea& l = stato_linea;
  StatoConvoglio& t = stato_convoglio;
  StatoDocumenti& d = stato_documenti;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;

  c.base_visuale = 10;

  // Where the train starts, and the speed recorder's paper carried over from a chained scenario.
  c.posizione_treno = posizione_di_partenza();
  if (d.zona_continua == 1)
    d.zona_offset_carta =
        platform::round_i32(d.zona_offset_carta + l.posizione_fine_scenario - c.posizione_treno) % 1000;
  d.zona_continua = 0;
  l.posizione_partenza = c.posizione_treno;
  l.partenza_senza_sosta = 0;
  c.posizione_treno_intera = platform::round_i32(c.posizione_treno);
  c.velocita_treno = iniziale.velocita_iniziale / 3.6;
  mt_test_posizione_oltre_segnale_partenza();

  carica_posizioni_cabina(c.cartella_programma + voci().cartella +
                          (c.banco_in_uso != 0 ? "banco_cabina_444r.txt" : "cabina_444r.txt"));

  // Air: reservoirs, pipes and cylinders from their start pressures.
  c.pressione_serbatoi_principali = iniziale.pressione_serbatoi_principali;
  m.volantino_freno_a_mano = iniziale.volantino_freno_a_mano;
  m.pressione_condotta_principale = iniziale.pressione_condotta_principale;
  m.aria_serbatoio_pantografo = iniziale.aria_serbatoio_pantografo;
  m.pressione_riferimento_distributore = iniziale.pressione_riferimento_distributore;
  e.rotazione_freno_a_mano = 0;
  m.volume_serbatoio_pantografo = 1.0;
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.volume_serbatoi_principali = 570;
  m.portata_compressori = 42;
  const bool condotta_principale =
      controlli_configurazione().Check_condotta_principale.value() == 1;
  m.pressione_condotta_principale =
      valore_minimo(m.pressione_condotta_principale, condotta_principale ? 7.0 : 5.0);
  // A handle left exactly in running position starts just above it.
  c.leva_freno_continuo = iniziale.leva_freno_continuo;
  if (c.leva_freno_continuo == 5.0) c.leva_freno_continuo += 0.1;
  c.leva_freno_continuo = valore_massimo(2.73, valore_minimo(c.leva_freno_continuo, 5.4));
  c.pressione_condotta = iniziale.pressione_condotta;
  m.pressione_barilotto = valore_minimo(c.pressione_condotta, c.leva_freno_continuo);
  t.aria_condotta = (c.pressione_condotta + 1) * t.volume_condotta;
  m.aria_serbatoi_principali = (c.pressione_serbatoi_principali + 1) * m.volume_serbatoi_principali;
  t.aria_condotta_principale = (m.pressione_condotta_principale + 1) * t.volume_condotta_principale;
  t.volume_serbatoio_ausiliario = t.volume_condotta;
  t.pressione_serbatoio_ausiliario = c.pressione_condotta;
  t.aria_serbatoio_ausiliario = t.aria_condotta;
  m.consumo_condotta_principale = iniziale.valore_80 * 0.01 / 50;
  m.sovraccarico_condotta = 0;
  m.blocco_trazione_frenatura_attivo = -1;
  c.opzioni_diagnostiche.fill(0);

  // Brake handle, switches and desk key.
  m.leva_freno_moderabile = iniziale.valore_32 / 100;
  m.interruttore_t1 = iniziale.interruttore_t1;
  m.interruttore_t2 = iniziale.interruttore_t2;
  m.interruttore_gs = iniziale.interruttore_gs;
  c.ir_chiuso = iniziale.ir_chiuso;
  m.interruttore_cc = iniziale.interruttore_cc;
  m.interruttore_cd = iniziale.interruttore_cd;
  m.interruttore_vr = iniziale.interruttore_vr;
  m.comando_rec = iniziale.comando_rec;
  m.cabina_completa = ~c.banco_in_uso;
  m.frenatura_dischi = m.frenatura_ceppi = m.frenatura_locomotiva = 0;
  m.fattore_freno_velocita = 0;
  m.livello_freno_moderabile = m.livello_freno_moderabile_rapido = 0;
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

  // Air settles before any time has passed.
  if (iniziale.tempo_assestamento > 0) {
    c.passo_tempo = passo_assestamento;
    const int32_t passi = platform::round_i32(iniziale.tempo_assestamento / passo_assestamento);
    for (int32_t i = 0; i < passi; ++i) {
      calcola_freno_pneumatico();
      calcola_serbatoi_principali();
      calcola_compressore_pa();
    }
  }

  // Pantographs up as their switches say when there is air to hold them, and the line then on.
  if (iniziale.aria_serbatoio_pantografo > 3 || c.pressione_serbatoi_principali > 3) {
    c.pantografo1_alzato = m.interruttore_t1;
    c.pantografo2_alzato = m.interruttore_t2;
  } else {
    c.pantografo1_alzato = c.pantografo2_alzato = 0;
  }
  c.tensione_linea_indicata = 0;
  l.tensione_pantografo = 0;
  if (c.pantografo1_alzato != 0 || c.pantografo2_alzato != 0) {
    c.tensione_linea_indicata = 3600;
    l.tensione_pantografo = 3600;
    e.circuito_trazione_abilitato = 1;
  }
  c.stadio_servizi_ausiliari = c.ir_chiuso == 1 && m.interruttore_gs == 1 ? 4 : 0;

  // The battery settles; one that switched itself off leaves the breaker open.
  m.interruttore_batterie = 1;
  c.passo_tempo = passo_assestamento;
  for (int i = 0; i < 10; ++i) calcola_batterie();
  if (m.interruttore_batterie == 0) c.ir_chiuso = 0;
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
  e.trazione_inserita = iniziale.trazione_inserita;
  m.leva_combinazione = combinazione * 0.25;
  if (combinazione == 0 || combinazione == 1 || combinazione == 3) e.trazione_inserita = 0;
  if (combinazione == 2) m.posizione_combinatore = 45;
  if (combinazione == 4) m.posizione_combinatore = 70;
  if (e.trazione_inserita == 0 || combinazione == 0) e.trazione_interrotta = 1;
  if (del_mezzo && iniziale.valore_124 > 0)
    m.posizione_combinatore = platform::round_i32(valore_minimo(70.0, iniziale.valore_124));
  m.posizione_combinatore_precedente = 0;
  if (e.trazione_inserita != 0) {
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
  if (e.trazione_inserita > 0 && (combinazione == 2 || combinazione == 4)) corrente = 350;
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
    e.passo_indebolimento = e.trazione_inserita == 1 ? 0 : 5;
  }
  e.passo_indebolimento_precedente = 0;
  m.leva_comando_manuale = 0.5;
  m.leva_comando_manuale_disegnata = 1.0;
  e.stato_disinserzione = e.stato_disinserzione_suono = e.e444r_stato_transizione == 1 ? 1 : 0;

  // Sounds that run by themselves are off.
  StatoSuoni& s = stato_suoni;
  s.suono_slittamento_attivo = 0;
  m.suono_sabbia_attivo = 0;
  s.suono_rs_avviato = 0;
  s.tromba_avviata = s.fischio_avviato = 0;
  m.ventilazione_motori = 0;
  s.Timer_vm1.set_enabled(false);
  s.Timer_vm2.set_enabled(false);

  // Motors and starting resistors: the resistors as warm as the scenario left them.
  m.corrente_motori = 0;
  m.corrente_linea_disegnata = 1.0;
  c.forza_trazione = 0;
  e.temperatura_reostato.fill(iniziale.valore_176 * 7 + 20);
  for (int i = 1; i <= 4; ++i) {
    m.pattinamento_assi[i] = m.stato_assi[i] = m.intervento_assi[i] = 0;
    m.grandezze_assi[i] = m.riserva_assi[i] = m.durate_slittamento_assi[i] = 0;
    m.intervento_assi_disegnato[i] = 0;
  }
  m.tempo_slittamento_1 = m.tempo_slittamento_2 = 0;
  m.pattinamento = 0;

  // Levers at rest, the stop done, no message or end of scenario pending.
  m.orologio_disegnato_ore = m.orologio_disegnato_minuti = 100;
  e.velocita_leva_regolazione_avviamento = 0;
  m.comando_sabbiere = 0;
  e.velocita_leva_freno_continuo = 0;
  e.direzione_leva_indebolimento_campo = 0;
  l.fermata_effettuata = 1;
  ControlliForm1& f = controlli_form1();
  ControlliForm2& f2 = controlli_form2();
  f2.Timer_mt_fermata_treno.set_enabled(false);
  c.tempo_fine_scenario = 0;
  l.durata_messaggio = 0;
  f2.Timer_ir.set_interval(1000);
  f.RichTextBox2.set_visible(false);
  f.Command17[2].set_visible(false);

  // Door modes: only 0 and 3 can be chosen on this vehicle.
  auto& porte = controlli_configurazione().Option1;
  for (int i = 0; i < 6; ++i) porte[static_cast<size_t>(i)].set_enabled(i == 0 || i == 3);
  if (porte[1].value() || porte[2].value() || porte[4].value() || porte[5].value())
    porte[3].set_value(true);

  // Doors, points and scenery states.
  l.scambio_viaggiatori_in_corso = iniziale.velocita_iniziale == 0 ? 1 : 0;
  m.comando_chiusura_porte_sinistre = 0;
  l.spia_porte_chiuse = 1;
  l.tempo_moto_porte_aperte = -24.0;
  m.scambi_ricerca = 0;
  m.scambi_posizione = {0, 0};
  m.scambi_tipo = {0, 0};
  l.stato_pl_senza_barriere = 0;
  StatoPaesaggio& p = stato_paesaggio;
  p.luce_meteo = p.luce_meteo_obiettivo = 1.0;
  p.visibilita_nebbia = p.ingresso_nebbia = 0;

  e.esclusione_motori_scenario = del_mezzo ? platform::round_i32(iniziale.parametri[20]) : 0;
  e.esclusione_motori = valore_minimo(1, e.esclusione_motori_scenario);

  // Every cab element takes a drawn value no live state takes: the first frame draws the whole cab.
  m.chiave_rs_precedente = -1;
  e.spia_rs_ripetizione_accesa_disegnata = e.spia_rs_supero_rosso_disegnata = -1;
  m.comando_sabbiere_disegnato = -1;
  e.interruttore_bipolare_disegnato = -1;
  m.chiave_banco_disegnato = -1;
  e.e444r_spia_compressori_disegnata = -1;
  m.pulsante_prova_antislittante_disegnato = -1;
  m.interruttore_fari_bassi_disegnato = m.interruttore_fari_alti_disegnato = -1;
  m.comando_chiusura_ir_disegnato = m.comando_apertura_ir_disegnato = m.ir_chiuso_disegnato = -1;
  m.interruttore_t1_disegnato = m.interruttore_t2_disegnato = m.interruttore_gs_disegnato = -1;
  m.interruttore_cd_disegnato = m.interruttore_cc_disegnato = -1;
  m.comando_fischio_disegnato = m.comando_tromba_disegnato = -1;
  m.stato_assi_disegnato[0] = -1;
  e.percentuale_massa_frenata_disegnata = -1;
  m.tensione_linea_disegnata = m.tensione_batterie_disegnata = -1.0;
  m.tensione_gs1_disegnata = m.tensione_gs2_disegnata = -1.0;
  m.velocita_treno_disegnata = -1.0;
  m.volantino_freno_a_mano_disegnato = -1.0;
  m.corrente_batterie_disegnata = -100.0;
  e.invertitore_suono = -2;
  e.e444r_ora_ventilatori = -1000.0;
  m.comando_fischio = 0;
  s.comando_tromba = 0;
  e.interruttore_primo_alzamento = 0;
  l.fase_taglio = 0;
}

void prepara_partenza() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  StatoE444r& e = stato_e444r;
  // A restored run keeps the code its speed supervision followed.
  const int32_t codice_controllo = l.codice_rs_controllo;
  l.alimentazione_rs = 0;
  int32_t modo = 0;
  aggiorna_stato_rs(modo);
  l.frenatura_rs = 0;
  l.intervento_velocita_rs = 0;
  stato_corsa.scarica_iniziale_rs = 0;
  if (m.chiave_rs == 1) {
    m.chiave_rs_precedente = 1;
    if (stato_suoni.tensione_batterie > 16) {
      l.alimentazione_rs = 1;
      mt_aspetto_segnale_partenza();
      modo = 1;
      aggiorna_stato_rs(modo);
      l.partenza_senza_sosta = -1;
      disegna_spie_rs();
      mt_calcola_codici_rs();
      e.spia_rs_riconoscimento_disegnata = l.spia_rs_riconoscimento;
      disegna_spie_rs();
      l.attesa_riconoscimento_rs = 0;
      l.spia_rs_riconoscimento = 0;
    } else {
      l.alimentazione_rs = 0;
    }
  }
  // The display, the notch and the key lamps are drawn again in the first frame (the repeater's
  // drawer sets the lamp state again); the first frame sees a notch change.
  e.codice_display_disegnato = -1;
  e.spia_vr_display_disegnata = -1;
  e.passo_indebolimento_precedente = -1;
  e.spia_rs_supero_rosso_disegnata = -1;
  e.spia_rs_ripetizione_accesa = -1;
  stato_suoni.stato_suono_freno = 2;
  m.posizione_combinatore_precedente = m.posizione_combinatore - 1;
  m.distanza_due_pantografi = 0;
  controllo_strappi_trazione(1);
  StatoDocumenti& d = stato_documenti;
  if (d.scenario_ripristinato != 0) l.codice_rs_controllo = codice_controllo;
  d.scenario_ripristinato = 0;
}

}  // namespace e444r
