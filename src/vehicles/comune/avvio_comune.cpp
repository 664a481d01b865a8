/*
 * Turns the scenario's start record into the live state of a run, in pieces that a vehicle's start
 * calls one by one. The pieces pass their results on through the shared state, so their order
 * matters: aria_da_stato_iniziale fills the pressures, assesta_aria steps on from them, and
 * pantografi_da_stato_iniziale reads the main reservoirs as they then stand. assesta_batterie
 * comes after the air, which is set up with the batteries off. prepara_ripetizione_segnali must
 * follow colloca_treno_in_partenza and azzera_stato_avvio, which would otherwise overwrite its
 * partenza_senza_sosta and chiave_rs_precedente.
 */
#include "vehicles/comune/avvio_comune.h"

#include <string>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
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
#include "sound/stato_suoni.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The settling step (s).
constexpr double passo_assestamento = 0.2;

}  // namespace

// A substring search, not a comparison: a longer traction unit text that contains the type also
// matches.
bool scenario_del_mezzo() {
  return platform::to_upper(stato_linea.scenario.mezzo_di_trazione)
             .find(platform::to_upper(stato_corsa.tipo_mezzo)) != std::string::npos;
}

void colloca_treno_in_partenza() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  StatoDocumenti& d = stato_documenti;
  c.posizione_treno = posizione_di_partenza();
  // Keeps offset plus position the same across the jump, but for whole thousands: offset 400, old
  // end 12500 and new start 300 give 12600 % 1000 = 600, and 400 + 12500 and 600 + 300 both stand
  // at 900.
  if (d.zona_continua == 1)
    d.zona_offset_carta =
        platform::round_i32(d.zona_offset_carta + l.posizione_fine_scenario - c.posizione_treno) % 1000;
  // The carry-over is used up here, so a later start does not shift the paper again unless the
  // flag is set anew.
  d.zona_continua = 0;
  l.posizione_partenza = c.posizione_treno;
  l.partenza_senza_sosta = 0;
  c.posizione_treno_intera = platform::round_i32(c.posizione_treno);
  // The record's speed is in km/h, the run's in m/s: 90 becomes 25.
  c.velocita_treno = l.scenario.stato_iniziale.velocita_iniziale / 3.6;
  mt_test_posizione_oltre_segnale_partenza();
}

// The volumes of the brake pipe and of the main pipe are read here, not set, so the consist must
// have them before this call.
void aria_da_stato_iniziale(double volume, double portata) {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoConvoglio& t = stato_convoglio;
  const record_stato_iniziale& iniziale = stato_linea.scenario.stato_iniziale;
  c.pressione_serbatoi_principali = iniziale.pressione_serbatoi_principali;
  m.volantino_freno_a_mano = iniziale.volantino_freno_a_mano;
  m.aria_serbatoio_pantografo = iniziale.aria_serbatoio_pantografo;
  m.pressione_riferimento_distributore = iniziale.pressione_riferimento_distributore;
  m.volume_serbatoio_pantografo = 1.0;
  m.cilindro_pantografo1 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_pantografo2 = {1.0, 1.0, 0.3, 0.01, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.volume_serbatoi_principali = volume;
  m.portata_compressori = portata;
  // The air settles with the batteries off, whatever the run before left them at: the battery's own
  // settling switches them on afterwards.
  m.interruttore_batterie = 0;
  const bool condotta_principale = controlli_configurazione().Check_condotta_principale.value() == 1;
  m.pressione_condotta_principale =
      valore_minimo(iniziale.pressione_condotta_principale, condotta_principale ? 7.0 : 5.0);
  // A handle left exactly in running position starts just above it.
  c.leva_freno_continuo = iniziale.leva_freno_continuo;
  // 5.1 is also where muovi_leva_freno_continuo brings the handle back to, and below it that
  // routine clears the filling time.
  if (c.leva_freno_continuo == 5.0) c.leva_freno_continuo += 0.1;
  c.leva_freno_continuo = valore_massimo(2.73, valore_minimo(c.leva_freno_continuo, 5.4));
  c.pressione_condotta = iniziale.pressione_condotta;
  // The lower of pipe and handle, taken after the handle is limited: a pipe at 5.0 with the handle
  // at 4.2 gives 4.2.
  m.pressione_barilotto = valore_minimo(c.pressione_condotta, c.leva_freno_continuo);
  // Air is held as absolute pressure times volume, hence the 1 added to the gauge pressure: 5 bar
  // in a volume of 100 is 600. Pressure and air must be set together, or the two would disagree at
  // the first step.
  t.aria_condotta = (c.pressione_condotta + 1) * t.volume_condotta;
  m.aria_serbatoi_principali = (c.pressione_serbatoi_principali + 1) * m.volume_serbatoi_principali;
  t.aria_condotta_principale = (m.pressione_condotta_principale + 1) * t.volume_condotta_principale;
  // The auxiliary reservoir takes the brake pipe's volume, pressure and air alike, so the two
  // start in balance.
  t.volume_serbatoio_ausiliario = t.volume_condotta;
  t.pressione_serbatoio_ausiliario = c.pressione_condotta;
  t.aria_serbatoio_ausiliario = t.aria_condotta;
  m.consumo_condotta_principale = iniziale.valore_80 * 0.01 / 50;
  m.sovraccarico_condotta = 0;
  c.opzioni_diagnostiche.fill(0);
}

void freni_da_stato_iniziale() {
  StatoMezzo& m = stato_mezzo;
  // The record holds a percentage: 100 gives 1, full application.
  m.leva_freno_moderabile = stato_linea.scenario.stato_iniziale.valore_32 / 100;
  m.frenatura_dischi = m.frenatura_ceppi = m.frenatura_locomotiva = 0;
  m.fattore_freno_velocita = 0;
  m.livello_freno_moderabile = m.livello_freno_moderabile_rapido = 0;
  // The cylinders start empty: the settling fills them from the reservoirs, whatever the
  // locomotive of the run before left in its own.
  m.riempimento_cilindri = m.riempimento_cilindri_precedente = 0;
}

void assesta_aria(void (*freno)(), void (*serbatoi)(), void (*compressore)()) {
  const double tempo = stato_linea.scenario.stato_iniziale.tempo_assestamento;
  // With no settling time, passo_tempo is left untouched as well; otherwise it stays at 0.2 after
  // the return.
  if (tempo <= 0) return;
  stato_corsa.passo_tempo = passo_assestamento;
  // Rounded, not cut: 0.6 / 0.2 comes out just under 3 in binary and would lose a step. A time of
  // 0.05 s gives no step at all.
  const int32_t passi = platform::round_i32(tempo / passo_assestamento);
  for (int32_t i = 0; i < passi; ++i) {
    freno();
    serbatoi();
    compressore();
  }
}

bool pantografi_da_stato_iniziale() {
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  // The pantograph reservoir is judged by the record's figure, the main reservoirs by their live
  // pressure, which the settling may have changed. Either one above 3 is enough; exactly 3 is not.
  if (stato_linea.scenario.stato_iniziale.aria_serbatoio_pantografo > 3 || c.pressione_serbatoi_principali > 3) {
    c.pantografo1_alzato = m.interruttore_t1;
    c.pantografo2_alzato = m.interruttore_t2;
  } else {
    c.pantografo1_alzato = c.pantografo2_alzato = 0;
  }
  // Cleared before the test, so that the early return leaves no voltage from the run before.
  c.tensione_linea_indicata = 0;
  stato_linea.tensione_pantografo = 0;
  if (c.pantografo1_alzato == 0 && c.pantografo2_alzato == 0) return false;
  c.tensione_linea_indicata = 3600;
  stato_linea.tensione_pantografo = 3600;
  return true;
}

void assesta_batterie(void (*batterie)()) {
  stato_mezzo.interruttore_batterie = 1;
  stato_corsa.passo_tempo = passo_assestamento;
  for (int i = 0; i < 10; ++i) batterie();
  // The switch was put on above, so finding it off means the battery step did it. With the switch
  // still on, ir_chiuso keeps the value it had.
  if (stato_mezzo.interruttore_batterie == 0) stato_corsa.ir_chiuso = 0;
}

void azzera_stato_avvio() {
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoLinea& l = stato_linea;
  StatoSuoni& s = stato_suoni;

  // Sounds that run by themselves are off.
  s.suono_slittamento_attivo = 0;
  m.suono_sabbia_attivo = 0;
  s.suono_rs_avviato = 0;
  s.tromba_avviata = s.fischio_avviato = 0;
  m.ventilazione_motori = 0;
  s.Timer_vm1.set_enabled(false);
  s.Timer_vm2.set_enabled(false);

  // No current, no effort, no slip or lock.
  m.corrente_motori = 0;
  m.corrente_linea_disegnata = 1.0;
  c.forza_trazione = 0;
  m.tempo_slittamento_1 = m.tempo_slittamento_2 = 0;
  m.pattinamento = 0;

  // No sand, horn or whistle; the stop done, no message or end of scenario pending.
  m.comando_sabbiere = 0;
  m.comando_fischio = 0;
  s.comando_tromba = 0;
  l.fermata_effettuata = 1;
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
  c.tempo_fine_scenario = 0;
  l.durata_messaggio = 0;
  ControlliForm1& f = controlli_form1();
  f.RichTextBox2.set_visible(false);
  f.Command17[2].set_visible(false);

  // Doors, points, level crossings and weather.
  l.tempo_moto_porte_aperte = -24.0;
  m.scambi_ricerca = 0;
  m.scambi_posizione = {0, 0};
  m.scambi_tipo = {0, 0};
  l.stato_pl_senza_barriere = 0;
  l.fase_taglio = 0;
  StatoPaesaggio& p = stato_paesaggio;
  p.luce_meteo = p.luce_meteo_obiettivo = 1.0;
  p.visibilita_nebbia = p.ingresso_nebbia = 0;

  // Every shared cab element takes a drawn value no live state takes: the first frame draws it.
  m.orologio_disegnato_ore = m.orologio_disegnato_minuti = 100;
  // Neither in nor out, until prepara_ripetizione_segnali sets it to 1 for a key already in.
  m.chiave_rs_precedente = -1;
  m.comando_sabbiere_disegnato = -1;
  m.stato_assi_disegnato.fill(-1);
  m.interruttore_fari_bassi_disegnato = m.interruttore_fari_alti_disegnato = -1;
  m.comando_chiusura_ir_disegnato = m.comando_apertura_ir_disegnato = m.ir_chiuso_disegnato = -1;
  m.interruttore_t1_disegnato = m.interruttore_t2_disegnato = -1;
  m.interruttore_cd_disegnato = m.interruttore_cc_disegnato = -1;
  m.comando_rec_disegnato = m.spia_rec_disegnato = -1;
  m.comando_fischio_disegnato = m.comando_tromba_disegnato = -1;
  m.tensione_linea_disegnata = m.tensione_batterie_disegnata = -1.0;
  m.velocita_treno_disegnata = -1.0;
  m.velocita_consentita_rs_disegnata = -1.0;
  m.volantino_freno_a_mano_disegnato = -1.0;
  // A battery's current can run either way, so its mark lies much further below zero than the -1
  // of the others.
  m.corrente_batterie_disegnata = -100.0;
}

void prepara_ripetizione_segnali(void (*aggiorna_stato_rs)(int32_t& modo), void (*disegna_spie_rs)(),
                                 int32_t& riconoscimento_disegnata) {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  l.alimentazione_rs = 0;
  int32_t modo = 0;
  // Updated once without power, whatever the key, so the repeater starts from rest even when the
  // branch below powers it.
  aggiorna_stato_rs(modo);
  l.frenatura_rs = 0;
  l.intervento_velocita_rs = 0;
  stato_corsa.scarica_iniziale_rs = 0;
  if (m.chiave_rs == 1) {
    // A key in from the start is recorded as already seen, even when the battery is too low to
    // power the repeater.
    m.chiave_rs_precedente = 1;
    if (stato_suoni.tensione_batterie > 16) {
      l.alimentazione_rs = 1;
      mt_aspetto_segnale_partenza();
      // Set afresh because the routine takes `modo` by reference and may have changed it.
      modo = 1;
      aggiorna_stato_rs(modo);
      l.partenza_senza_sosta = -1;
      disegna_spie_rs();
      mt_calcola_codici_rs();
      // Copied after the codes are worked out and before the lamp is cleared below: a lamp lit at
      // this point leaves its copy at 1 and itself at 0.
      riconoscimento_disegnata = l.spia_rs_riconoscimento;
      disegna_spie_rs();
      l.attesa_riconoscimento_rs = 0;
      l.spia_rs_riconoscimento = 0;
    } else {
      l.alimentazione_rs = 0;
    }
  }
  // These two are set with the key in or out.
  stato_suoni.stato_suono_freno = 2;
  m.distanza_due_pantografi = 0;
}
