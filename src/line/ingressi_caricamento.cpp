// The accessors of ingressi_caricamento.h whose owners exist.
#include "line/ingressi_caricamento.h"

#include "scenery/core/stato_scenario_vista.h"

namespace ingresso_linea {

bivio_vicino bivio(int i) {
  if (i < 0 || i >= static_cast<int>(vista.bivi.size())) return {};
  const record_bivio& b = vista.bivi[static_cast<size_t>(i)];
  return {b.posizione, b.lato, b.classe_angolo};
}

void libera_bivi() {
  for (record_bivio& b : vista.bivi) b.posizione = 0;
}

}  // namespace ingresso_linea
