#include "line/segnali.h"

void mt_aspetto_segnale_linea(int32_t, int32_t) {}
bool segnale_via_libera_per_transito(int32_t, int32_t, int32_t) { return false; }
void mt_aspetto_segnale_partenza() {}
void mt_test_superamento_segnale() {}
