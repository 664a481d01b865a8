// The pantograph's arc flash: the whole view in the arc colour while the intensity lasts, the
// penalty taken once at the start of each arc, and the decay of the intensity.
#include <algorithm>

#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

void disegna_arco() {
  StatoPaesaggio& p = stato_paesaggio;
  StatoCorsa& c = stato_corsa;
  if (p.intensita_arco > 0.01) {
    platform::Surface& v = vista_immagine();
    const auto colore = static_cast<platform::Colore>(vista.tavolozza[elemento::arco].colore);
    v.fill_color = colore;
    v.fore_color = colore;
    v.fill_solid = true;
    v.rectangle(0, 0, 600, 378);
  }
  if (p.intensita_arco_disegnata == 0 && p.intensita_arco > 0.0001) {
    c.penalita_linea += p.dimensione_arco[0];
    c.penalita_conduzione += p.dimensione_arco[0];
    const double k = std::max(0.0, (0.7 - vista.luce_giorno) * 1.42857);
    const double f = tratta_in_galleria(platform::round_half_even(c.posizione_treno_intera / 50.0)) ? 1.0 : k;
    if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += p.dimensione_arco[1] * f;
    p.dimensione_arco = {0, 0};
  }
  p.intensita_arco -= 10 * c.passo_tempo;
  if (p.intensita_arco <= 0) p.intensita_arco = 0;
  p.intensita_arco_disegnata = p.intensita_arco;
}
