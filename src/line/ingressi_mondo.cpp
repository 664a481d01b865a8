// The accessors of ingressi_mondo.h whose owners exist: the panorama zones of the scenario and the
// polygon fill mode of the pictures.
#include "line/ingressi_mondo.h"

#include "line/stato_linea.h"
#include "platform/forms.h"
#include "shell/form1_controlli.h"

int32_t cielo_fisso_zona(int32_t z) {
  const auto& zone = stato_linea.scenario.zone_sfondo;
  if (z < 0 || z >= static_cast<int32_t>(zone.size())) return 0;
  return zone[static_cast<size_t>(z)].cielo_fisso;
}

void imposta_riempimento_poligoni(int modo) {
  const auto m = modo == 2 ? platform::FillMode::Winding : platform::FillMode::Alternate;
  controlli_form1().Picture2.surface().fill_mode = m;
  platform::form1().surface().fill_mode = m;
}
