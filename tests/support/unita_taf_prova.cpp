/*
 * Fills the shared train, vehicle, unit and line state so that tests of the TAF start from a known
 * condition. One route takes the scenario's start record, copies it into that state and then runs
 * the unit's own air and battery steps to settle it; the other writes fixed figures for a charged,
 * standing unit and runs no steps. The air of the brake pipe and of the auxiliary and main
 * reservoirs is held twice, as a pressure and as (pressure + 1) times the volume, so both must
 * change together and the volumes must be known first.
 */
#include "support/unita_taf_prova.h"

#include <algorithm>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/record_scenario.h"
#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "sound/stato_suoni.h"
#include "vehicles/taf/taf.h"

namespace halvico_test {

namespace {

// The set current of each code of the start record (A).
double corrente_da_codice(double codice, double prima) {
  // A code that does not round to 0, 1, 2 or 3 keeps the previous current, so the result then
  // depends on what the unit's state held before.
  switch (platform::round_half_even(codice)) {
    case 0: return 600;
    case 1: return 1000;
    case 2: return 1300;
    case 3: return 1500;
    default: return prima;
  }
}

// Copies the start record into the shared state, before any settling step runs. The volumes of the
// brake pipe and main pipe are read here but not set, so the train's data must already be in
// stato_convoglio.
void valori_iniziali() {
  const record_stato_iniziale& s = stato_linea.scenario.stato_iniziale;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  StatoConvoglio& convoglio = stato_convoglio;
  m.volume_serbatoi_principali = 1000;
  m.portata_compressori = 55;
  m.volume_serbatoio_pantografo = 8;
  m.cilindro_pantografo1 = m.cilindro_pantografo2 = {0.2, 0.2, 0.3, 0.005, 0.6};
  m.cilindro_ir = {0.05, 0.05, 0.5, 0.005, 6.0};
  m.soglia_batterie = 16;
  m.capacita_batterie = s.capacita_batterie;
  m.carica_batterie = s.carica_batterie;
  c.pressione_serbatoi_principali = s.pressione_serbatoi_principali;
  // The 1000 is the volume set above and must change with it: 8 bar gives (8 + 1) * 1000 = 9000.
  m.aria_serbatoi_principali = (s.pressione_serbatoi_principali + 1) * 1000;
  m.aria_serbatoio_pantografo = s.aria_serbatoio_pantografo * 8;
  m.pressione_riferimento_distributore = s.pressione_riferimento_distributore;
  m.pressione_condotta_principale = std::min(s.pressione_condotta_principale, 7.0);
  convoglio.aria_condotta_principale = (m.pressione_condotta_principale + 1) * convoglio.volume_condotta_principale;
  m.consumo_condotta_principale = s.valore_80 * 0.01 / 50;

  // The brake handles, the brake pipe and the auxiliary reservoirs equal to it.
  t.taf_interruttore_freno_a_molla = s.volantino_freno_a_mano;
  m.volantino_freno_a_mano = s.volantino_freno_a_mano;
  // A recorded handle of exactly 5.0 becomes 5.1, the value unita_taf_carica also uses; the result
  // is then held between 2.73 and 5.4, so 0 gives 2.73 and 6 gives 5.4.
  c.leva_freno_continuo = std::min(std::max(s.leva_freno_continuo + (s.leva_freno_continuo == 5.0 ? 0.1 : 0), 2.73), 5.4);
  c.pressione_condotta = s.pressione_condotta;
  // The lower of the two: a pipe at 5 with the handle at 4.5 starts the equalising reservoir at
  // 4.5.
  m.pressione_barilotto = std::min(c.pressione_condotta, c.leva_freno_continuo);
  convoglio.aria_condotta = (c.pressione_condotta + 1) * convoglio.volume_condotta;
  // With the same volume as the pipe, the reservoirs can take over both its pressure and its
  // amount of air and still agree with each other.
  convoglio.volume_serbatoio_ausiliario = convoglio.volume_condotta;
  convoglio.pressione_serbatoio_ausiliario = c.pressione_condotta;
  convoglio.aria_serbatoio_ausiliario = convoglio.aria_condotta;
  m.sovraccarico_condotta = 0;
  m.leva_freno_moderabile = s.valore_32 / 100;

  m.interruttore_t1 = m.interruttore_t1_disegnato = s.interruttore_t1;
  m.interruttore_t2 = m.interruttore_t2_disegnato = s.interruttore_t2;
  m.interruttore_gs = s.interruttore_gs;
  m.interruttore_cc = s.interruttore_cc;
  m.interruttore_cd = s.interruttore_cd;
  m.interruttore_fari_bassi = s.interruttore_fari_bassi;
  m.interruttore_fari_alti = s.interruttore_fari_alti;
  c.ir_chiuso = s.ir_chiuso;
  m.chiave_banco = static_cast<int32_t>(s.parametri[13]);
  // The desk key is forced in when the sum of these four switches is above zero, whatever the
  // record's own key value; interruttore_cc does not count.
  if (m.interruttore_t1 + m.interruttore_t2 + m.interruttore_gs + m.interruttore_cd > 0) m.chiave_banco = 1;
  t.taf_pulsante_pannello = s.interruttore_bipolare;
  // This value may not last: the caller sets the switch to 1 if the battery contactor is still
  // closed after the battery steps.
  t.interruttore_bipolare = static_cast<int32_t>(s.parametri[17]);
  t.carrello_1_abilitato = t.carrello_2_abilitato = 1;

  // The doors: standing, the exchange of passengers going on with the doors as the record has them,
  // the lamp lit when both sides are closed; moving, all closed.
  StatoLinea& l = stato_linea;
  if (s.velocita_iniziale == 0) {
    l.scambio_viaggiatori_in_corso = 1;
    m.porte_sinistre_aperte = static_cast<int32_t>(s.parametri[5]);
    m.porte_destre_aperte = static_cast<int32_t>(s.parametri[6]);
    l.spia_porte_chiuse = m.porte_sinistre_aperte == 0 && m.porte_destre_aperte == 0 ? 1 : 0;
  } else {
    l.scambio_viaggiatori_in_corso = m.porte_sinistre_aperte = m.porte_destre_aperte = 0;
    l.spia_porte_chiuse = 1;
  }
  l.tempo_moto_porte_aperte = -24;

  // The traction controls.
  t.corrente_impostata = corrente_da_codice(s.parametri[14], t.corrente_impostata);
  t.velocita_impostata = static_cast<int32_t>(platform::round_half_even(s.parametri[12]));
  t.leva_coppia_automatica = s.parametri[21];
  t.leva_coppia_manuale = s.combinazione_richiesta / 100;
  t.sforzo_impostato = 0;
}

}  // namespace

// Changes only the record passed in, so it has an effect on the unit only if it is applied to the
// scenario in stato_linea before unita_taf_dallo_stato_iniziale reads it.
void unita_pronta(record_scenario& s) {
  record_stato_iniziale& i = s.stato_iniziale;
  i.interruttore_bipolare = 1;
  i.parametri[17] = 1;
  i.interruttore_cc = i.interruttore_t1 = i.interruttore_t2 = i.interruttore_gs = 1;
  i.ir_chiuso = 1;
  i.trazione_inserita = 1;
}

// Needs the scenario already loaded in stato_linea. The order matters: copied values first, then
// the air steps with the services at stage 0, then the pantographs, which depend on the settled
// pressure, then the services, battery and traction.
void unita_taf_dallo_stato_iniziale() {
  const record_stato_iniziale& s = stato_linea.scenario.stato_iniziale;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  StatoCorsa& c = stato_corsa;
  valori_iniziali();

  c.stadio_servizi_ausiliari = 0;
  c.passo_tempo = 0.2;
  // The number of steps is truncated: a settling time of 9.9 s gives 49 steps of 0.2 s, not 49.5.
  for (int i = 0; i < static_cast<int>(s.tempo_assestamento / 0.2); ++i) {
    taf::calcola_freno_pneumatico();
    taf::calcola_serbatoi_principali();
    taf::calcola_compressore_pa();
  }
  // The pantographs follow their switches only if the recorded pantograph air or the settled main
  // reservoir pressure is above 3; otherwise their earlier state stays.
  if (s.aria_serbatoio_pantografo > 3 || c.pressione_serbatoi_principali > 3) {
    c.pantografo1_alzato = m.interruttore_t1;
    c.pantografo2_alzato = m.interruttore_t2;
    // The line's voltage at the raised pantographs.
    if (c.pantografo1_alzato + c.pantografo2_alzato > 0) stato_linea.tensione_pantografo = t.tensione_linea_pantografo2 = 3600;
  }
  if (c.ir_chiuso == 1) {
    c.stadio_servizi_ausiliari = 4;
    // Combines the two switches in one number: 1 for the first alone, 2 for the second alone, 3
    // for both.
    t.taf_stato_accensione = m.interruttore_t1 + 2 * m.interruttore_t2;
  }
  stato_suoni.tensione_batterie = 24;
  m.interruttore_batterie = m.interruttore_batterie_precedente = 1;
  for (int i = 0; i < 10; ++i) taf::calcola_batterie();
  // Tested after the battery steps, so it uses the contactor as they leave it, and replaces the
  // value copied from the record.
  if (m.interruttore_batterie == 1) t.interruttore_bipolare = 1;
  taf::calcola_serbatoi_principali();

  m.invertitore = s.comando_invertitore;
  stato_mezzo.trazione_inserita = s.trazione_inserita;
  // The locomotives' notch, which the unit never moves, at 0 sets the cut latch too.
  if (stato_mezzo.trazione_inserita == 0 || m.posizione_combinatore == 0) t.trazione_interrotta = 1;
  if (stato_mezzo.trazione_inserita == 0) m.corrente_linea = 0;
  m.corrente_motori = c.forza_trazione = t.sforzo_carrello_1 = t.sforzo_carrello_2 = 0;
  m.stato_assi = {};
  m.tempi_assi = {};
  m.tempo_slittamento_1 = 0;
  m.tempo_slittamento_2 = 15;

  // The cab as the settling leaves it: every lamp and switch to be drawn again (the desk key's
  // drawn copy unknown, so that the key is not taken for turned), the instruments page on the left
  // monitor, the unit on long enough for every lamp.
  for (int32_t* d : {&m.chiave_banco_disegnato, &m.interruttore_t1_disegnato, &m.interruttore_t2_disegnato,
                     &m.interruttore_cd_disegnato, &m.interruttore_gs_disegnato, &m.interruttore_cc_disegnato,
                     &m.ir_chiuso_disegnato, &m.spia_porte_chiuse_disegnata})
    *d = -1;
  t.pagina_monitor = t.pagina_monitor_richiesta = 1;
  // Differs from the requested page 1, so that page does not pass for already drawn.
  t.pagina_monitor_disegnata = -1;
  t.tempo_accensione = t.tempo_accensione_oltre = 100;
}

// Sets pressure and air as a pair; the pipe's volume must be set before the call. At 5 bar in 140
// the air is 840.
void condotta_a(double p) {
  stato_corsa.pressione_condotta = p;
  stato_convoglio.aria_condotta = (p + 1) * stato_convoglio.volume_condotta;
}

void serbatoio_ausiliario_a(double p) {
  stato_convoglio.pressione_serbatoio_ausiliario = p;
  stato_convoglio.aria_serbatoio_ausiliario = (p + 1) * stato_convoglio.volume_serbatoio_ausiliario;
}

// Replaces the volume as well as the pressure, so a call without a volume puts it back to the
// default of 1000.
void serbatoi_principali_a(double p, double volume) {
  stato_mezzo.volume_serbatoi_principali = volume;
  stato_mezzo.aria_serbatoi_principali = (p + 1) * volume;
  stato_corsa.pressione_serbatoi_principali = p;
}

// The volumes are assigned before the helpers are called because condotta_a and
// serbatoio_ausiliario_a multiply by them; called earlier, they would work out the air from old
// volumes.
void unita_taf_carica() {
  StatoConvoglio& s = stato_convoglio;
  StatoMezzo& m = stato_mezzo;
  s.massa_treno = 240000;
  s.massa_frenata = 288000;
  s.lunghezza_treno = 104;
  s.rapidita_freno_convoglio = 2.0;
  s.volume_condotta = s.volume_serbatoio_ausiliario = 140;
  s.volume_condotta_principale = 650;
  // The 8 is 7 bar plus 1, matching the main pipe pressure set below; change the two together.
  s.aria_condotta_principale = 8 * 650;
  s.servizio_viaggiatori = 2;
  m.pressione_condotta_principale = 7;
  m.pressione_riferimento_distributore = 5;
  m.pressione_barilotto = 5;
  stato_corsa.leva_freno_continuo = 5.1;
  condotta_a(5);
  serbatoio_ausiliario_a(5);
  serbatoi_principali_a(8);
  stato_taf.carrello_1_abilitato = stato_taf.carrello_2_abilitato = 1;
  // Standing, every brake released.
  stato_corsa.velocita_treno = 0;
  m.forza_frenatura = m.forza_freno_moderabile = m.frenatura_locomotiva = stato_taf.frenatura_carrello_2 = 0;
  m.volantino_freno_a_mano = m.volantino_freno_a_mano_disegnato = 0;
  m.leva_freno_moderabile = m.livello_freno_moderabile = stato_taf.pressione_moderabile_carrello_2 = 0;
}

}  // namespace halvico_test
