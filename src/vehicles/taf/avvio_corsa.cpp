// The start of a TAF run (also a 642's), in three steps the driving loop calls at fixed points of
// its set-up: the constants and the start state taken from the scenario (and the cab layout read),
// the settling of air and battery before any time has passed with every cab element forced to be
// drawn on the first frame, and, just before the first frame, the cab-signal repeater powered by
// its key and the battery, and the moment of the first random traction failure.
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/avvio_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The set current of each code of the start record (A); another code leaves it as it was.
void corrente_da_codice(int32_t codice) {
  static constexpr double correnti[4] = {600, 1000, 1300, 1500};
  if (codice >= 0 && codice <= 3) stato_taf.corrente_impostata = correnti[codice];
}

// The TAF's own air beside what the locomotives take alike: a pantograph reservoir of 8 and two
// equal pantograph cylinders, the spring brake on the hand-brake wheel, the main pipe at most 7 bar.
void aria_del_mezzo() {
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoConvoglio& convoglio = stato_convoglio;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;
  aria_da_stato_iniziale(1000, 55);
  m.volume_serbatoio_pantografo = 8;
  m.aria_serbatoio_pantografo = iniziale.aria_serbatoio_pantografo * 8;
  m.cilindro_pantografo2 = m.cilindro_pantografo1;
  m.pressione_condotta_principale = valore_minimo(iniziale.pressione_condotta_principale, 7.0);
  convoglio.aria_condotta_principale = (m.pressione_condotta_principale + 1) * convoglio.volume_condotta_principale;
  t.taf_interruttore_freno_a_molla = iniziale.volantino_freno_a_mano;
  t.rotazione_freno_a_mano = 0;
  m.blocco_trazione_frenatura_attivo = 0;
}

}  // namespace

void inizializza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;
  const auto parametro = [&](size_t i) { return platform::round_i32(iniziale.parametri[i]); };

  c.base_visuale = 19;
  colloca_treno_in_partenza();
  carica_posizioni_cabina(c.cartella_programma + voci().cartella + "cabina_TAF.txt");
  aria_del_mezzo();

  // Brakes, switches and the desk key (in whenever a switch that needs it is on).
  freni_da_stato_iniziale();
  t.frenatura_carrello_2 = 0;
  m.cabina_completa = ~c.banco_in_uso;
  m.interruttore_t1 = iniziale.interruttore_t1;
  m.interruttore_t2 = iniziale.interruttore_t2;
  m.interruttore_gs = iniziale.interruttore_gs;
  m.interruttore_cc = iniziale.interruttore_cc;
  m.interruttore_cd = iniziale.interruttore_cd;
  c.ir_chiuso = iniziale.ir_chiuso;
  m.chiave_banco = parametro(13);
  if (m.interruttore_t1 + m.interruttore_t2 + m.interruttore_gs + m.interruttore_cd > 0) m.chiave_banco = 1;

  // Motor bogies and exclusions: the scenario's only when it was made for this vehicle.
  t.carrello_1_abilitato = t.carrello_2_abilitato = 1;
  t.esclusioni_taf[0] = 0;
  const bool del_mezzo = scenario_del_mezzo();
  t.esclusione_motori_scenario = del_mezzo ? parametro(20) : 0;
  t.esclusioni_taf[1] = del_mezzo ? parametro(11) : 0;
  if (t.esclusione_motori_scenario == 1) t.carrello_1_abilitato = 0;
  if (t.esclusione_motori_scenario == 2) t.carrello_2_abilitato = 0;
  if (t.esclusioni_taf[1] > 0) t.esclusioni_taf[0] = 1;

  m.interruttore_fari_bassi = iniziale.interruttore_fari_bassi;
  m.interruttore_fari_alti = iniziale.interruttore_fari_alti;
  m.luce_fari = valore_massimo(0.8 * m.interruttore_fari_alti, 0.2 * m.interruttore_fari_bassi);

  // Battery, the panel hidden, the first raise's compressor stopped.
  m.soglia_batterie = 16;
  m.carica_batterie = iniziale.carica_batterie;
  m.capacita_batterie = iniziale.capacita_batterie;
  t.taf_pulsante_pannello = iniziale.interruttore_bipolare;
  t.interruttore_bipolare = parametro(17);
  m.numero_codici_rs = 0;
  controlli_form1().Picture_comandi.set_visible(false);
  t.tempo_compressore_ausiliario = 0;

  // Traction controls, and the sound's followers of the torque levers; a scenario made for another
  // vehicle starts them at rest with 1000 A.
  corrente_da_codice(parametro(14));
  t.velocita_impostata = parametro(12);
  t.leva_coppia_automatica = iniziale.parametri[21];
  t.leva_coppia_manuale = iniziale.combinazione_richiesta / 100;
  t.leva_coppia_automatica_seguita = t.leva_coppia_automatica_seguita_precedente = t.leva_coppia_automatica;
  t.leva_coppia_manuale_seguita = t.leva_coppia_manuale_seguita_precedente = t.leva_coppia_manuale;
  t.leva_velocita = 0;
  if (!del_mezzo) {
    t.corrente_impostata = 1000;
    t.leva_coppia_automatica = t.leva_coppia_manuale = 0;
    t.velocita_impostata = 0;
  }
  prepara_bande_suono_motori();

  c.altezza_cabina = 287;
  c.scorrimento_cabina_massimo = 91;
  c.scorrimento_cabina = valore_minimo(c.scorrimento_cabina, 91);
  stato_documenti.zona_marca = 0;
  t.sforzo_impostato = 0;
  if (iniziale.parametri[25] > 0)
    stato_convoglio.percentuale_massa_frenata = valore_massimo(105, parametro(25));
}

void stabilizza_mezzo() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoLinea& l = stato_linea;
  const record_stato_iniziale& iniziale = l.scenario.stato_iniziale;

  l.frenatura_rs = 0;
  l.intervento_velocita_rs = 0;
  c.scarica_iniziale_rs = 0;
  c.stadio_servizi_ausiliari = 0;

  // Air settles before any time has passed; the pantographs up as their switches say when there is
  // air to hold them; the breaker as the record has it.
  assesta_aria(calcola_freno_pneumatico, calcola_serbatoi_principali, calcola_compressore_pa);
  pantografi_da_stato_iniziale();
  if (c.pantografo2_alzato == 1) t.tensione_linea_pantografo2 = t.tensione_linea_digitale = 3600;
  t.taf_stato_accensione = 0;
  if (c.ir_chiuso == 1) {
    c.stadio_servizi_ausiliari = 4;
    t.taf_stato_accensione = m.interruttore_t1 + 2 * m.interruttore_t2;
  }
  stato_suoni.tensione_batterie = 24;
  assesta_batterie(calcola_batterie);
  if (m.interruttore_batterie == 1) t.interruttore_bipolare = 1;
  calcola_serbatoi_principali();

  // Reverser and traction: the cut-out latched unless traction is in (the locomotives' notch,
  // which the unit never moves, counts too).
  t.comando_invertitore = m.invertitore = iniziale.comando_invertitore;
  m.leva_invertitore = (m.invertitore + 1) / 2.0;
  stato_mezzo.trazione_inserita = iniziale.trazione_inserita;
  if (stato_mezzo.trazione_inserita == 0 || m.posizione_combinatore == 0) t.trazione_interrotta = 1;
  if (stato_mezzo.trazione_inserita == 0) m.corrente_linea = 0;
  t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;

  // Nothing running by itself, nothing pending; bogies at rest.
  azzera_stato_avvio();
  m.stato_assi.fill(0);
  m.tempi_assi.fill(0);
  m.tempo_slittamento_2 = 15;

  // Levers at rest, the speed lever in its rest detent.
  t.velocita_leva_coppia_manuale = t.velocita_leva_coppia_automatica = t.velocita_leva_velocita = 0;
  t.velocita_leva_freno_continuo = 0;
  t.tempo_leva_freno_continuo = t.tempo_freno_moderabile = t.tempo_leva_coppia_manuale =
      t.tempo_leva_coppia_automatica = t.tempo_leva_velocita = {};
  t.leva_velocita = 0.712;
  t.scatto_leva_velocita = 2;

  // Doors: at a standing start as the record has them.
  if (iniziale.velocita_iniziale == 0) {
    l.scambio_viaggiatori_in_corso = 1;
    m.porte_sinistre_aperte = platform::round_i32(iniziale.parametri[5]);
    m.porte_destre_aperte = platform::round_i32(iniziale.parametri[6]);
    l.spia_porte_chiuse = m.porte_sinistre_aperte == 0 && m.porte_destre_aperte == 0 ? 1 : 0;
  } else {
    l.scambio_viaggiatori_in_corso = m.porte_sinistre_aperte = m.porte_destre_aperte = 0;
    l.spia_porte_chiuse = 1;
  }

  // No command or push button held; no start-up running, its display over; the instruments page.
  m.comando_chiusura_ir = m.comando_apertura_ir = 0;
  t.taf_pulsante_accensione = t.taf_pulsante_spegnimento = 0;
  t.interruttore_primo_alzamento = 0;
  t.avviamento_in_corso = 0;
  t.tempo_avviamento = t.tempo_attesa_avviamento = 0;
  t.tempo_accensione = t.tempo_accensione_oltre = 100;
  t.pagina_monitor = t.pagina_monitor_richiesta = t.pagina_monitor_richiesta_precedente = 1;
  t.passi_scritte_accensione = 0;

  // Every cab element of its own takes a drawn value no live state takes: the first frame draws
  // and sounds the whole cab.
  for (int32_t* d : {&m.chiave_banco_disegnato, &m.interruttore_gs_disegnato, &m.spia_porte_chiuse_disegnata,
                     &m.porte_sinistre_disegnate, &m.porte_destre_disegnate, &t.pagina_monitor_disegnata,
                     &t.passi_scritte_accensione_disegnati, &t.velocita_impostata_disegnata,
                     &t.stato_avviamento_disegnato, &t.stato_lampade_disegnato, &t.spia_freno_a_molla_disegnata,
                     &t.spia_sospensioni_disegnata, &t.spia_freno_applicato_disegnata,
                     &t.taf_pulsante_apertura_porte_sx_disegnato, &t.taf_pulsante_apertura_porte_dx_disegnato,
                     &t.taf_tasto_apertura_porte_sx_disegnato, &t.taf_tasto_apertura_porte_dx_disegnato,
                     &t.comando_chiusura_porte_sinistre_disegnato, &t.comando_chiusura_porte_destre_disegnato,
                     &t.taf_interruttore_test_disegnato, &t.taf_interruttore_freno_a_molla_disegnato,
                     &t.taf_pulsante_pannello_disegnato, &t.pannello_comandi_stato, &t.taf_pannello_stato_a,
                     &t.pulsante_primo_alzamento_disegnato, &t.interruttore_primo_alzamento_disegnato,
                     &t.interruttore_bipolare_disegnato, &t.spia_rs_ripetizione_accesa_disegnata,
                     &t.spia_rs_supero_rosso_disegnata, &t.spia_rs_riconoscimento_disegnata,
                     &t.spia_rs_prericonoscimento_disegnata, &t.spia_rs_riarmo_freno_disegnata})
    *d = -1;
  for (double* d : {&t.sforzo_disegnato, &t.sforzo_impostato_disegnato, &t.corrente_impostata_disegnata,
                    &t.tensione_linea_digitale_disegnata, &t.leva_coppia_manuale_disegnata,
                    &t.leva_coppia_automatica_disegnata})
    *d = -1.0;
  t.leva_velocita_disegnata = -2.0;
  t.invertitore_suono = -2;
  t.scatto_leva_velocita_sentito = 2;
  m.stato_assi_disegnato[0] = -1;
}

void prepara_partenza() {
  StatoTaf& t = stato_taf;
  prepara_ripetizione_segnali(aggiorna_stato_rs, disegna_spie_rs, t.spia_rs_riconoscimento_disegnata);
  // The repeater's lamp logic draws these afresh.
  t.spia_rs_supero_rosso_disegnata = -1;
  t.spia_rs_ripetizione_accesa = -1;
  const auto& p = stato_linea.scenario.stato_iniziale.parametri;
  if (p[16] > 0) t.tempo_guasto = p[15] + (p[16] - p[15]) * platform::random_uniform();
}

}  // namespace taf
