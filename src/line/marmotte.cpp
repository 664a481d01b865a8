#include "line/marmotte.h"

void mt_chiude_segnale_partenza() {}
void mt_assegna_segnale_partenza() {}
int32_t mt_test_segnale_partenza() { return 0; }
void Timer_ritardo_marmotta_segnale_Timer() {}
void mt_aspetto_marmotta_stazione() {}
void mt_aspetto_marmotta_linea(int32_t, int32_t) {}
