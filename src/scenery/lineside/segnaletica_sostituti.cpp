// Stand-ins of the lineside drawers that are not built yet: they draw nothing (the dispatcher
// hands on the junctions only).
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"

#include <cstddef>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "scenery/core/bivi.h"
#include "shell/stato_corsa.h"

// Of the section's objects only the junctions are dispatched yet (their records and wide poles).
void disegna_oggetto(int32_t& sezione) {
  SOSTITUTO();
  if (sezione < 0 || static_cast<size_t>(sezione) >= stato_linea.tratte.size()) return;
  if (sezione * 50 - stato_corsa.posizione_treno >= 1000) return;
  for (int32_t slot = 0; slot < numero_oggetti_tratta; ++slot)
    if (stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)].tipo ==
        oggetto_bivio)
      disegna_bivio(sezione, slot);
}
void disegna_tavola(int32_t&) { SOSTITUTO(); }
void disegna_cippo(int32_t&, int32_t&) { SOSTITUTO(); }
void disegna_cartello_tratto_neutro(int32_t, int32_t, int32_t, int32_t) { SOSTITUTO(); }
void disegna_pl_mtr() { SOSTITUTO(); }
