#include "line/caricamento.h"

#include <cmath>
#include <cstdlib>

#include "line/altri_file.h"
#include "line/file_scenario.h"
#include "consist/configurazione_treno.h"
#include "consist/stato_convoglio.h"
#include "documents/documenti.h"
#include "line/linea.h"
#include "line/riquadri_corsa.h"
#include "line/tabelle_linea.h"
#include "line/tabelle_velocita.h"
#include "line/tetti_velocita.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "scenery/core/bivi.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "shell/finestre.h"
#include "shell/input.h"
#include "shell/menu.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "vehicles/comune/orologio.h"
#include "base/stato_corsa.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"
#include "base/testi.h"
#include "line/stato_linea.h"
#include "documents/stato_documenti.h"
#include "base/funzioni_comuni.h"
#include "sound/suoni_linea.h"

namespace {

// The hour of a clock value (s), 0 to 23.
int32_t ora_del_giorno(double t) {
  const double ora = std::fmod(std::floor(t / 3600), 24.0);
  return platform::whole_i32(ora < 0 ? ora + 24 : ora);
}

// The run-time values a new run starts from.
void azzera_valori_corsa(double nuovo_orologio) {
  StatoLinea& l = stato_linea;
  l.tempo_colpo_riempimento = -10;
  l.allungamento_treno = 0;

  l.durata_chiusura_segnale = 0;
  l.durata_fase_chiusura = 0;
  l.stato_chiusura_segnale = 0;
  l.stato_ripartenza_chiusura = 0;
  l.ripartenza_consentita = 0;
  l.chiusura_improvvisa_avvenuta = 0;
  l.modulo_dopo_chiusura = 0;
  l.messaggio_dopo_chiusura = 0;
  l.chiusura_in_corso = 0;
  l.limite_30_chiusura = 0;
  l.autorizzazione_supero = 0;
  l.consenso_supero_segnale = 0;
  l.chiusura_condizione_a = 0;
  l.chiusura_condizione_b = 0;
  l.chiusura_condizione_c = 0;
  l.chiusura_superata = 0;
  l.supero_senza_frenatura = 0;
  l.messaggio_superamento = 0;
  l.modulo_autorizza_supero = 0;
  l.fermata_prima_segnale = 0;
  l.tempo_frenatura_chiusura = 0;
  l.frenatura_rilevata = 0;
  l.tempo_da_chiusura = 0;
  l.riservato_supero = 0;
  l.segnale_superato_chiuso = 0;
  l.tempo_superamento_segnale = 0;

  l.durata_messaggio = 0;
  l.messaggio_attende_fermata = 0;
  l.indice_messaggio = 0;
  l.messaggio_con_pausa = 0;
  l.altezza_messaggio = 0;
  l.messaggio_in_zona = 0;
  l.riservato_moduli = 0;
  l.ritardi_moduli = {};
  l.moduli_in_attesa = {};
  l.messaggio_termina_corsa = 0;
  l.ritardo_ordine_chiusura = 0;
  l.ora_ripartenza_chiusura = 0;

  stato_corsa.stazione_corrente = 0;
  l.stazione_avanti = 0;
  l.finestra_partenza_iniziale = 0;
  l.ora_arrivo_stazione = nuovo_orologio;
  l.sosta_terminata = 0;
  l.attesa_terminata = 1;
  l.tempo_sosta_residuo = 0;
  l.tempo_attesa_residuo = 0;
  l.treno_mosso = 0;
  l.segnale_partenza_assegnato = 0;
  l.arrivo_capolinea = 0;
  l.manovra_conclusa = 0;

  // The vehicles' values that only some desks set at their start begin as at program start: the
  // desk of this run finds none the vehicle of the run before left.
  azzera_valori_mezzi();

  // The repeater of a new run is unpowered until its desk powers it by the key, has received no code
  // and permits no speed yet.
  l.alimentazione_rs = 0;
  l.codice_rs_ricevuto = 0;
  l.velocita_consentita_rs = 0;

  l.riferimento_marmotta_1 = l.riferimento_marmotta_2 = tempo_mai;
  l.riferimento_segnale_linea_1 = l.riferimento_segnale_linea_2 = tempo_mai;
  l.riferimento_marmotta_linea = tempo_mai;
  l.ritardo_marmotta_scaduto = 0;

  l.indice_deviate_controllo = l.indice_deviate_avanti = 0;
  l.indice_rallentamenti_controllo = l.indice_rallentamenti_avanti = 0;

  stato_paesaggio.indice_montagna_lontana = 0;
  stato_stazioni_vista.oltre_fine_stazione_testa = 0;
  // The bu1 platforms of a new run start with none, as at program start.
  stato_stazioni_vista.limite_marciapiede_destro = stato_stazioni_vista.limite_marciapiede_sinistro = 0;
  stato_oggetti_stazione.estensione_percorso_pali = 0;
  l.dettaglio_vicino = 1;
  l.indice_montagna = 0;
  l.indici_suolo = {};
  libera_bivi();

  azzera_statistiche_fotogrammi();
  l.in_tratto_neutro = 0;

  l.treno_avanti_azzera = 0;
  l.treno_avanti_posizione = 0;
  l.treno_avanti_ricerca = 8;  // 400 m in sections
  l.treno_avanti_segmento = 0;
  l.treno_avanti_in_marcia = 0;
  l.treno_avanti_fermo = 0;
  l.treno_avanti_sosta = 0;
  l.treno_avanti_fermata = 0;
  l.treno_avanti_ora_partenza = 10000000;
  l.treno_avanti_distanza_partenza = 0;
  l.treno_avanti_distanza_minima = 0;
  l.treno_avanti_limiti_ordini = {};
  l.treno_avanti_limiti_deviate = {};
  l.treno_avanti_limiti_rallentamenti = {};
  l.treno_avanti_occupazione = 0;
  l.treno_avanti_velocita = 0;
  l.treno_avanti_riferimento = 100;
}

}  // namespace

std::vector<record_zona> campioni_intervallo_zona(double vecchio, double nuovo, int16_t carta) {
  std::vector<record_zona> campioni;
  const auto N = platform::round_i32(nuovo);
  double E = vecchio;
  int32_t H = 1000;  // no hour of its own
  if (differenza_orari(N, platform::round_i32(vecchio)) > 18000) {
    H = ora_del_giorno(vecchio);
    E = nuovo - 360;
    if (E < 0) E += 86400;
  }
  // A time of day is at most a day away: the bound only guards against a clock far out of range.
  for (int passi = 0; passi < 43200 && differenza_orari(N, platform::round_i32(E)) > 0; ++passi) {
    record_zona z;
    z.velocita = 0;
    z.carta = carta;
    z.ora = static_cast<uint8_t>(H != 1000 && ora_del_giorno(nuovo) != ora_del_giorno(E) ? H : ora_del_giorno(E));
    z.segnali = 0;
    campioni.push_back(z);
    E += 2;
  }
  return campioni;
}

void carica_immagini_generale() {
  auto& elementi = controlli_form1().Picture13;
  for (auto i = static_cast<int>(elementi.size()); i <= ultima_immagine_generale; ++i) {
    elementi.push_back(std::make_unique<platform::PictureBox>("Picture13"));
    elementi.back()->set_visible(false);
  }
}

void nome_percorso_nome_treno(const std::string& nome) {
  // 1-based positions as the names are counted: d the first ".", u the last "_" before it.
  const size_t punto = nome.find('.');
  const size_t d = punto == std::string::npos ? 0 : punto + 1;
  size_t u = 0;
  for (size_t i = d; i >= 1; --i) {
    if (nome[i - 1] == '_') {
      u = i;
      break;
    }
  }
  std::string linea, scenario;
  if (u >= 2) {
    linea = nome.substr(0, u - 1);
    scenario = nome.substr(u, d - u - 1);
  }
  if (u < 2 || !nome_file_sicuro(linea) || !nome_file_sicuro(scenario)) {
    messaggio_fine_corsa(testo(66));
    return;
  }
  stato_corsa.nome_percorso = linea;
  stato_corsa.nome_treno = scenario;
}

int carica_scenario() {
  StatoLinea& l = stato_linea;
  const double vecchio_orologio = stato_corsa.orologio;
  l.posizione_fine_scenario = stato_corsa.posizione_treno;
  azzera_note_caricamento();

  carica_immagine_iniziale();

  bool forma_vecchia = false;
  if (int32_t e = leggi_file_scenario(stato_corsa.nome_percorso, stato_corsa.nome_treno, &forma_vecchia))
    return e;
  record_scenario& s = l.scenario;
  // A record of another format is refused before anything is built from it.
  if (s.versione_formato != versione_formato_corrente) errore_fatale("52\r\n" + testo(8));
  if (forma_vecchia) stato_convoglio.modalita_porte = 3;

  if (!dimensiona_linea()) return errore_lunghezza_linea;
  stato_corsa.nome_percorso = s.nome_linea;
  stato_corsa.nome_treno = s.nome_scenario;
  if (int32_t e = leggi_file_punti()) return e;
  if (int32_t e = leggi_file_tratte()) return e;

  dividi_scheda_treno();
  libera_bivi();
  configurazione_treno_inizializza();
  int32_t dallo_scenario = 1;
  configurazione_treno_aggiorna(dallo_scenario);
  platform::form1().set_caption("     Scenario     " + s.nome_linea + "_" + s.nome_scenario);

  // Penalties and clock: a series continues the clock of the run before.
  const record_stato_iniziale& iniziale = s.stato_iniziale;
  double& servizio = stato_corsa.penalita_servizio;
  double& conduzione = stato_corsa.penalita_conduzione;
  double& linea = stato_corsa.penalita_linea;
  if (servizio < 0) servizio = 0;
  if (iniziale.parametri[1] == 1 || l.ripresa_scenario == 0) servizio = conduzione = linea = 0;
  double nuovo_orologio = 0;
  if (l.ripresa_scenario > 0) {
    nuovo_orologio = stato_corsa.orologio_ore * 3600.0 + stato_corsa.orologio_minuti * 60.0 +
                     stato_corsa.orologio_secondi + iniziale.parametri[0];
    // An offset that takes the clock back past the day's midnight gives the same time of day a day
    // on: the departure checks take the clock's remainder of a day with the dividend's sign, which
    // below 0 would be another time of day.
    if (nuovo_orologio < 0) nuovo_orologio -= std::floor(nuovo_orologio / 86400) * 86400;
  } else {
    stato_corsa.orologio_ore = s.ora_inizio;
    stato_corsa.orologio_minuti = s.minuti_inizio;
    stato_corsa.orologio_secondi = s.secondi_inizio;
    stato_mezzo.sabbia_residua = s.sabbia_iniziale;
    nuovo_orologio = s.ora_inizio * 3600.0 + s.minuti_inizio * 60.0 + s.secondi_inizio;
  }
  l.penalita_servizio_iniziale = servizio;
  l.penalita_conduzione_iniziale = conduzione;
  l.penalita_linea_iniziale = linea;
  stato_mezzo.sabbia_caricata = stato_mezzo.sabbia_residua;
  // The cab-signal key starts where this scenario has it, whatever the run before left it at.
  stato_mezzo.chiave_rs = iniziale.chiave_rs;
  stato_corsa.orologio = nuovo_orologio;
  l.orologio_inizio = nuovo_orologio;

  l.prova_freno_richiesta = 0;
  l.stato_prova_freno = 0;
  if (iniziale.prova_freno_iniziale > 0) {
    l.stato_prova_freno = 1;
    l.attesa_prova_freno = iniziale.prova_freno_iniziale;
  }
  l.opzione_scenario_marmotte = s.opzione_marmotte != 0 ? 1 : 0;

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  memorizza_posizione_montagne();
  // The side files first: the train document list keeps room for the written orders.
  memorizza_altri_file(stato_corsa.nome_percorso, stato_corsa.nome_treno);
  memorizza_documenti();
  // Every sound file the scenario names must be there: the missing ones make a load error.
  const std::vector<std::string> suoni_mancanti = suoni_scenario_mancanti();
  if (!suoni_mancanti.empty()) {
    std::string elenco;
    for (const std::string& f : suoni_mancanti) elenco += "\r\n" + platform::host_path(f);
    errore_fatale(messaggio_errore_caricamento(errore_suoni_mancanti, stato_corsa.scenario_caricato) +
                  elenco);
  }
  memorizza_suolo();

  menu_attiva();
  inizializza_tetti_velocita();
  azzera_valori_corsa(nuovo_orologio);
  stato_corsa.scenario_caricato = 1;

  // Speed recorder: a new chart, or the gap of a series filled with standstill samples.
  if (stato_documenti.zona_continua == 0) {
    zona_menu_nuova_registrazione();
    if (iniziale.parametri[22] > 0 || stato_corsa.modalita_gara == -1) zona_inserisci_Click();
  } else if (stato_documenti.zona_continua == 1) {
    const double carta_metri = std::floor(stato_documenti.zona_offset_carta + stato_corsa.posizione_treno);
    const auto carta = static_cast<int16_t>(platform::whole_i32(std::abs(std::fmod(carta_metri, 1000.0) - 500)));
    for (const record_zona& z : campioni_intervallo_zona(vecchio_orologio, nuovo_orologio, carta))
      zona_scrivi(z);
  }

  // A release with no button, as the window's own handler gets it, ends any drag of a lever.
  Form_MouseUp(0, 0, 0, 0);
  return 0;
}
