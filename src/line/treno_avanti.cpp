#include "line/treno_avanti.h"

void mt_treno_avanti() {}
int mt_treno_avanti_bivio_finale() { return 0; }
int mt_treno_avanti_ordini(int32_t, int32_t) { return 0; }
int mt_treno_avanti_bivio(int32_t, int32_t) { return 0; }
int mt_treno_avanti_rallentamenti() { return 0; }
void mt_treno_avanti_pulisci_liste() {}
