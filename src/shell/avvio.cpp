#include "shell/avvio.h"

#include "desk/stato_banco.h"
#include "shell/crea_controlli.h"
#include "vehicles/mezzi.h"

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "consist/stato_convoglio.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/core/tavolozza.h"
#include "shell/didascalie.h"
#include "shell/finestre.h"
#include "base/form1_controlli.h"
#include "shell/menu.h"
#include "shell/opzioni_avvio.h"
#include "base/messaggi.h"
#include "shell/pausa.h"
#include "shell/preferenze.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "desk/banco.h"
#include "consist/configurazione_treno.h"
#include "sound/suoni.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"

namespace {

// What a fatal box releases before the program ends: the sounds stopped and released, the
// speed-recorder file closed.
void rilascio_fatale() {
  suoni_ferma_timer();
  suoni_rilascia();
  suoni_rilascia_directx();
  zona_chiudi_file();
}

// Connected for the whole life of the program, before anything runs.
[[maybe_unused]] const bool rilascio_fatale_collegato = (collega_rilascio_fatale(rilascio_fatale), true);

int domanda(int numero_testo) {
  return platform::message_box(testo(numero_testo), platform::BoxButtons::YesNo,
                               platform::BoxIcon::Question, 2, testo(0));
}

}  // namespace

std::string percorso_file_percorso_iniziale() {
  return stato_corsa.cartella_programma + "\\scenari\\percorso_iniziale.inf";
}

bool scrivi_percorso_iniziale(const std::string& percorso, const std::string& treno) {
  std::string riga = platform::write_items_line({percorso, treno}) + "\r\n";
  return platform::write_file_atomic(percorso_file_percorso_iniziale(), riga);
}

void leggi_percorso_iniziale() {
  const std::string file = percorso_file_percorso_iniziale();
  if (!platform::file_exists(file)) {
    platform::make_folder(stato_corsa.cartella_programma + "\\scenari");
    scrivi_percorso_iniziale("Prato_Vaiano", "544");
  }
  // The file only remembers where to start: one that can be neither made nor read (a folder in its
  // place, say) starts the demo line.
  std::string dati;
  if (!platform::read_file(file, dati)) dati = platform::write_items_line({"Prato_Vaiano", "544"});
  std::vector<std::string> righe = platform::split_lines(dati);
  std::vector<std::string> valori;
  for (const auto& riga : righe) {
    for (auto& v : platform::read_items_line(riga)) valori.push_back(v);
    if (valori.size() >= 2) break;
  }
  valori.resize(2);
  stato_corsa.nome_percorso = valori[0];
  stato_corsa.nome_treno = valori[1];
}

void avvio_programma() {
  StatoCorsa& s = stato_corsa;

  // 1. The program folder, without a trailing separator.
  s.cartella_programma = platform::program_folder();
  while (!s.cartella_programma.empty() &&
         (s.cartella_programma.back() == '\\' || s.cartella_programma.back() == '/'))
    s.cartella_programma.pop_back();

  // 2. A second instance ends at once.
  if (platform::another_instance_running()) platform::end_program(0);

  // 3. The text table; text 0 is the title.
  size_t lunghezza = carica_testi(percorso_testi());
  imposta_testo(0, "Halvico");
  platform::set_default_box_title(testo(0));
  if (lunghezza == 0) errore_fatale("6: non trovato il file testi.dat");

  // 4. Captions, layout, menus off, pause item hidden.
  crea_controlli();
  ControlliForm1& f = controlli_form1();
  testi_messaggi();
  sistema_finestre();
  menu_disattiva();
  f.pausa_.set_visible(false);

  // 5. The scenery colour table and the colours in use.
  carica_colori_base();
  luminosita_colori();

  // 6. The waiting picture and the window.
  carica_immagine_iniziale();
  f.Image2.set_visible(true);
  platform::form1().show();
  platform::do_events();

  // 7. The initial scenario.
  leggi_percorso_iniziale();

  // 8 to 10. Preferences, sound, general pictures and tables (which take the desk out of use, and
  // the command line puts it back), consist definition.
  carica_preferenze();
  suoni_inizializza();
  carica_immagini_generale();
  inizializza_generale();
  if (s.banco_da_riga_comando == -1) metti_banco_in_uso();
  configurazione_treno_inizializza();

  // 11. Numeric settings from the text table.
  stato_convoglio.lunghezza_treno = valore_testo(401) * stato_convoglio.numero_rotabili;
  s.tetto_velocita_290 = valore_testo(403);
  s.tetto_velocita_280 = valore_testo(405);
  s.tetto_velocita_270 = valore_testo(407);
  s.impostazioni_scena[0] = platform::round_i32(valore_testo(411));

  // 12. Penalties.
  s.penalita_servizio = 0;
  s.penalita_conduzione = 0;
  s.penalita_linea = 0;

  // 13. The first load, unless the screen was too narrow.
  bool schermo_troppo_stretto = s.fine_ciclo_guida == 1 && s.tipo_mezzo.empty();
  if (!schermo_troppo_stretto) {
    s.richiesta_scenario_salvato = 0;
    s.richiesta_carica_scenario = -1;
  }
}

bool passo_ciclo_principale() {
  StatoCorsa& s = stato_corsa;
  if (s.richiesta_carica_scenario == -1) {
    int n = carica_scenario();
    if (n > 0) {
      // The box names the file the load stopped at, and what in it was refused.
      const std::string& file = stato_linea.file_errore_caricamento;
      const std::string& motivo = stato_linea.motivo_errore_caricamento;
      errore_fatale(messaggio_errore_caricamento(n, s.scenario_caricato) +
                    (file.empty() ? "" : "\r\n" + platform::host_path(file)) +
                    (motivo.empty() ? "" : "\r\n" + motivo));
    }
    s.richiesta_carica_scenario = 0;
  }
  if (s.richiesta_scenario_salvato == -1) carica_scenario_salvato();
  if (s.banco_in_uso == -1) {
    controlli_form2().Timer_banco_controllo_connessione.set_enabled(true);
    banco_apri_porta_seriale();
    banco_attiva_menu();
    // The desk's time without data (s) starts at 2 s before each drive.
    stato_banco.banco_tempo_senza_dati = 2.0;
  }
  s.fine_ciclo_guida = 0;
  if (!s.tipo_mezzo.empty()) s.ultimo_tipo_mezzo = s.tipo_mezzo;
  const voci_mezzo* mezzo = voci_mezzo_attivo();
  if (mezzo == nullptr) return false;
  mezzo->ciclo_guida();
  return true;
}

void chiudi_e_termina() {
  zona_chiudi_file();
  suoni_ferma_timer();
  suoni_rilascia();
  suoni_rilascia_directx();
  if (stato_corsa.banco_in_uso == -1) banco_chiudi_porta_seriale();
  platform::end_program(0);
}

void fine_programma() {
  stato_corsa.tipo_mezzo = stato_corsa.ultimo_tipo_mezzo;
  visualizza_zona_prima_di_uscire_dal_programma();
  chiudi_e_termina();
}

void Form_Load() {
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  fine_programma();
}

void fine_Click() {
  if (domanda(42) == platform::kBoxNo) {
    continua_simulazione();
    return;
  }
  // Quitting drops a reload still pending (the final report asks for one), which would bring the
  // vehicle back and the drive with it.
  stato_corsa.richiesta_carica_scenario = 0;
  stato_corsa.fine_ciclo_guida = 1;
  stato_corsa.tipo_mezzo.clear();
}

void Form1_QueryUnload(int& cancel) {
  pausa_simulazione(1);
  int risposta = domanda(42);
  cancel = 1;
  if (risposta == platform::kBoxNo) {
    menu_disattiva();
    menu_attiva();
    continua_simulazione();
    return;
  }
  stato_corsa.fine_ciclo_guida = 1;
  stato_corsa.tipo_mezzo.clear();
  continua_simulazione();
  stato_corsa.richiesta_carica_scenario = 0;
}

void Form5_QueryUnload(int&) {
  controlli_form1().seconda_finestra.set_checked(false);
  platform::form5().hide();
}

void percorso_corrente_iniziale_Click() {
  if (domanda(52) == platform::kBoxNo) return;
  if (!scrivi_percorso_iniziale(stato_corsa.nome_percorso, stato_corsa.nome_treno))
    platform::message_box(
        "Impossibile scrivere il file " + platform::host_path(percorso_file_percorso_iniziale()),
        platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
}
