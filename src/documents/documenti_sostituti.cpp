// Stand-ins of the routines of the documents, the speed recorder and the saved runs that are not
// built yet.
#include "documents/documenti.h"
#include "shell/form1_controlli.h"
#include "sostituti.h"

void carica_scenario_salvato() { SOSTITUTO(); }
void documenti_nascondi() { SOSTITUTO(); }
// The caption is the file name as it stands.
std::string documento_nome(const std::string& voce) {
  SOSTITUTO();
  return voce;
}
void dividi_scheda_treno() { SOSTITUTO(); }
void memorizza_documenti() { SOSTITUTO(); }
// No documents are listed.
int documenti_treno_presenti() {
  SOSTITUTO();
  return 0;
}
// No printer.
int numero_stampanti() {
  SOSTITUTO();
  return 0;
}
void visualizza_zona_prima_di_uscire(int32_t&) { SOSTITUTO(); }
void visualizza_zona_prima_di_uscire_dal_programma() { SOSTITUTO(); }
void zona_chiudi_file() { SOSTITUTO(); }
// Only the two menu items of the recorder change.
void zona_inserisci_Click() {
  SOSTITUTO();
  controlli_form1().zona_estrai.set_enabled(true);
  controlli_form1().zona_inserisci.set_enabled(false);
}
void zona_scrivi(const record_zona&) { SOSTITUTO(); }
void carica_stato_simulazione() { SOSTITUTO(); }
void zona_memorizza() { SOSTITUTO(); }
// the document viewer
void documenti_visualizza(const std::string&) { SOSTITUTO(); }
