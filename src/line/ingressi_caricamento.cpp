// The accessors of ingressi_caricamento.h whose owners exist: the shell's run state, clock,
// windows and boxes, and the scenery core's junction records.
#include "line/ingressi_caricamento.h"

#include "consist/stato_convoglio.h"
#include "platform/forms.h"
#include "scenery/core/stato_scenario_vista.h"
#include "shell/finestre.h"
#include "shell/form1_controlli.h"
#include "shell/funzioni_comuni.h"
#include "shell/messaggi.h"
#include "shell/pausa.h"
#include "shell/sostituti.h"
#include "shell/stato_corsa.h"

namespace ingresso_linea {

// These accessors return references, so an assignment through one writes straight into the shared
// run state and there is no copy to store back.
std::string& nome_percorso() { return stato_corsa.nome_percorso; }
std::string& nome_treno() { return stato_corsa.nome_treno; }
std::string& tipo_mezzo() { return stato_corsa.tipo_mezzo; }
int32_t& scenario_caricato() { return stato_corsa.scenario_caricato; }
int32_t& richiesta_carica_scenario() { return stato_corsa.richiesta_carica_scenario; }
int32_t& richiesta_scenario_salvato() { return stato_corsa.richiesta_scenario_salvato; }
int32_t& fine_ciclo_guida() { return stato_corsa.fine_ciclo_guida; }
int32_t& modalita_gara() { return stato_corsa.modalita_gara; }
double& tempo_fine_scenario() { return stato_corsa.tempo_fine_scenario; }
int32_t& stazione_corrente() { return stato_corsa.stazione_corrente; }
double& posizione_treno() { return stato_corsa.posizione_treno; }
double& velocita_treno() { return stato_corsa.velocita_treno; }
double& orologio() { return stato_corsa.orologio; }
int32_t& orologio_ore() { return stato_corsa.orologio_ore; }
int32_t& orologio_minuti() { return stato_corsa.orologio_minuti; }
int32_t& orologio_secondi() { return stato_corsa.orologio_secondi; }
double& penalita_servizio() { return stato_corsa.penalita_servizio; }
double& penalita_conduzione() { return stato_corsa.penalita_conduzione; }
double& penalita_linea() { return stato_corsa.penalita_linea; }
double& tetto_velocita_290() { return stato_corsa.tetto_velocita_290; }
double& tetto_velocita_280() { return stato_corsa.tetto_velocita_280; }
double& tetto_velocita_270() { return stato_corsa.tetto_velocita_270; }
// This and the next accessor refer to the consist's own record, so a write here changes
// stato_convoglio and not the run state.
double& lunghezza_treno() { return stato_convoglio.lunghezza_treno; }
int32_t& percentuale_massa_frenata() { return stato_convoglio.percentuale_massa_frenata; }

// Count, rate and elapsed time are cleared together for both sets of counters; zeroing a time but
// keeping its count would mix two measuring periods.
void azzera_statistiche_fotogrammi() {
  StatoCorsa& s = stato_corsa;
  s.contatore_fotogrammi = 0;
  s.fotogrammi_al_secondo = 0;
  s.tempo_conteggio_fotogrammi = 0;
  s.contatore_fotogrammi_finestra = 0;
  s.fotogrammi_finestra = 0;
  s.tempo_finestra_fotogrammi = 0;
}

// The leading :: is required in this and the other forwarders: without it the name would resolve
// to this very function, which would call itself without end.
int32_t differenza_orari(int32_t a, int32_t b) { return ::differenza_orari(a, b); }

void carica_immagine_iniziale() { ::carica_immagine_iniziale(); }
void disegna_una_volta() { ::disegna_una_volta(); }
void scrivi_finestra_centro(const std::string& testo_riga, int dimensione) {
  ::scrivi_finestra_centro(testo_riga, dimensione);
}
void scrivi_finestra_basso(const std::string& testo_riga, int dimensione) {
  ::scrivi_finestra_basso(testo_riga, dimensione);
}
void imposta_titolo_finestra(const std::string& titolo) { platform::form1().set_caption(titolo); }
void menu_attiva() { ::menu_attiva(); }
void messaggio_fine_corsa(const std::string& messaggio) { ::messaggio_fine_corsa(messaggio); }
void ferma_timer_fermata_treno() { controlli_form2().Timer_mt_fermata_treno.set_enabled(false); }

// No separate flag is kept: the answer is read from the menu item, so whatever enables or disables
// that item also changes what this returns.
bool zona_in_registrazione() { return !controlli_form1().zona_inserisci.enabled(); }
// Enabling the insert item also makes zona_in_registrazione() return false, since it reads the
// same item.
void zona_menu_nuova_registrazione() {
  controlli_form1().zona_estrai.set_enabled(false);
  controlli_form1().zona_inserisci.set_enabled(true);
}

void configurazione_treno_inizializza() { ::configurazione_treno_inizializza(); }
// modo is passed on by reference, so the function called can change the caller's variable.
void visualizza_zona_prima_di_uscire(int32_t& modo) { ::visualizza_zona_prima_di_uscire(modo); }

// Returns a copy, so changing the result does not alter the scenery's table. An index outside the
// table gives a default record, whose position 0 reads as a free entry, and callers need no bounds
// check of their own.
bivio_vicino bivio(int i) {
  if (i < 0 || i >= static_cast<int>(vista.bivi.size())) return {};
  const record_bivio& b = vista.bivi[static_cast<size_t>(i)];
  return {b.posizione, b.lato, b.classe_angolo};
}

// Only the position is cleared, because 0 there marks the entry as free. The side and angle class
// keep their old values, so they mean something only while the position is not 0. The table keeps
// its size.
void libera_bivi() {
  for (record_bivio& b : vista.bivi) b.posizione = 0;
}

void azzera_ingressi() {
  // References taken earlier from the accessors still point at the same fields, so their holders
  // see the values this reset leaves.
  stato_corsa.reset();
  libera_bivi();
  zona_menu_nuova_registrazione();
  azzera_sostituti();
}

}  // namespace ingresso_linea
