#include "line/segnali_treno_avanti.h"

void mt_aspetto_segnale_linea_treno_avanti(int32_t, int32_t) {}
void mt_aspetto_segnale_partenza_treno_avanti(int32_t) {}
void mt_aspetto_segnale_liberazione(int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t) {}
