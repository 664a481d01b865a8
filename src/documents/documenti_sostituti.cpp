// Stand-ins of the routines of the documents, the speed recorder and the saved runs that are not
// built yet.
#include "documents/documenti.h"
#include "sostituti.h"

void carica_scenario_salvato() { SOSTITUTO(); }
void visualizza_zona_prima_di_uscire(int32_t&) { SOSTITUTO(); }
void visualizza_zona_prima_di_uscire_dal_programma() { SOSTITUTO(); }
void carica_stato_simulazione() { SOSTITUTO(); }
// the chart of the archive chosen in the chooser
void zona_visualizza(const std::string&) { SOSTITUTO(); }
// the taken chart's name asked and the chart kept in the archive
void zona_chiudi_grafico_preso() { SOSTITUTO(); }
