// Stand-ins of the rules of the line that are not built yet: they change nothing.
#include "line/mondo.h"
#include "line/oggetti_scenario.h"
#include "line/segnali.h"
#include "sostituti.h"

void mt_controllo_fermata_partenza() { SOSTITUTO(); }
void mt_controllo_porte() { SOSTITUTO(); }
void mt_prova_freno() { SOSTITUTO(); }
void ogg_prova_freno() { SOSTITUTO(); }
void ogg_suono() { SOSTITUTO(); }
void ogg_segnale_pl_senza_barriere() { SOSTITUTO(); }
void ogg_immagine_reset() { SOSTITUTO(); }
void ogg_nebbia_neve_pioggia() { SOSTITUTO(); }
void ogg_taglio() { SOSTITUTO(); }
void ogg_ostacolo() { SOSTITUTO(); }

// Used by the vehicles' start of a run
void mt_test_posizione_oltre_segnale_partenza() { SOSTITUTO(); }

// The station-stop evaluation started by a stopping train.
void mt_fermata_treno() { SOSTITUTO(); }
