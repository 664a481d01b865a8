#include "line/codici_rs.h"

int32_t classe_rs_posizione() { return 0; }
int32_t test_fine_tratta_rs(int32_t) { return 0; }
void codifica_rs_successiva(int32_t&) {}
void mt_calcola_codici_rs() {}
void p_riconoscimento() {}
void p_prericonoscimento() {}
void p_riarmo_freno() {}
void Timer_ritardo_ac_frenatura_Timer() {}
