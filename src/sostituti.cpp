/*
 * Keeps one global register of names and appends to it, in call order and with repeats, while
 * registra is on.
 */
#include "sostituti.h"

StatoSostituti stato_sostituti;

void nota_sostituto(const char* nome) {
  if (stato_sostituti.registra) stato_sostituti.chiamate.emplace_back(nome);
}
