// Stand-ins of the routines of the documents, the speed recorder and the saved runs that are not
// built yet.
#include "documents/documenti.h"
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
void memorizza_documenti_mezzi_di_trazione() { SOSTITUTO(); }
// No documents are listed.
int documenti_treno_presenti() {
  SOSTITUTO();
  return 0;
}
void visualizza_zona_prima_di_uscire(int32_t&) { SOSTITUTO(); }
void visualizza_zona_prima_di_uscire_dal_programma() { SOSTITUTO(); }
void carica_stato_simulazione() { SOSTITUTO(); }
// the document viewer
void documenti_visualizza(const std::string&) { SOSTITUTO(); }
// the chart of the archive chosen in the chooser
void zona_visualizza(const std::string&) { SOSTITUTO(); }
