// The cut of the train at the terminus: two timed air discharges, the push that releases the link,
// then the train standing still until the manoeuvre ends.
#include <algorithm>
#include <cmath>

#include "consist/controlli_configurazione.h"
#include "line/fermate.h"
#include "line/oggetti_scenario.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/suoni_linea.h"
#include "vehicles/stato_mezzo.h"

namespace {

// A nonzero parametri[2] only flags the manoeuvre as done; otherwise the scenario's end time is
// set.
void manovra_finita() {
  if (stato_linea.scenario.stato_iniziale.parametri[2] != 0)
    stato_linea.manovra_conclusa = 1;
  else
    stato_corsa.tempo_fine_scenario = 1.0;
}

}  // namespace

// Called repeatedly while fase_taglio runs from 1 to 4; other values do nothing. This routine only
// arms the timers, and their handlers advance the phase.
void ogg_taglio() {
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  ControlliForm2& f = controlli_form2();
  double& x = c.posizione_treno;
  double& forza = stato_paesaggio.forza_aggancio;
  switch (l.fase_taglio) {
    case 1:
      if (!f.Timer_taglio_scarica1.enabled()) f.Timer_taglio_scarica1.set_enabled(true);
      break;
    case 2:
      if (!f.Timer_taglio_scarica2.enabled()) f.Timer_taglio_scarica2.set_enabled(true);
      // Switching the timer off and on restarts its wait, so the second discharge needs an
      // unbroken standstill with comando_rec at 0.
      if (stato_mezzo.comando_rec != 0 || c.velocita_treno != 0) {
        f.Timer_taglio_scarica2.set_enabled(false);
        f.Timer_taglio_scarica2.set_enabled(true);
      }
      // Refreshed on each call, so phase 3 measures the push from where the train last stood.
      l.posizione_taglio = x;
      break;
    case 3:
      // The force is taken before the position is clamped: 0.1 m behind the mark gives 75000, 0.2
      // m gives 150000. The push must stay above 130000 until the timer fires, because a drop
      // below stops it.
      forza = (l.posizione_taglio - x) * 750000;
      x = std::clamp(x, l.posizione_taglio - 0.35, l.posizione_taglio);
      if (forza > 130000) {
        if (!f.Timer_taglio_sgancio_maglia.enabled()) f.Timer_taglio_sgancio_maglia.set_enabled(true);
      } else if (f.Timer_taglio_sgancio_maglia.enabled()) {
        f.Timer_taglio_sgancio_maglia.set_enabled(false);
      }
      // Keeps the reference time current, so the wait of phase 4 counts from the end of phase 3.
      l.ora_reale_taglio = platform::seconds_since_midnight();
      break;
    case 4: {
      forza = x < l.posizione_taglio ? (l.posizione_taglio - x) * 750000 : 0;
      // Only the backward limit remains, so the train may now move ahead of the mark.
      x = std::max(x, l.posizione_taglio - 0.35);
      const double ora = platform::seconds_since_midnight();
      if (ora - l.ora_reale_taglio > 15) {
        // Restarting the wait keeps manovra_finita from running on every call, as the phase stays
        // 4.
        l.ora_reale_taglio = ora;
        manovra_finita();
      }
      // Movement leaves at least 7 s to wait: at 1000 s the reference becomes 992 or later, so the
      // end cannot come before 1007.
      if (std::fabs(c.velocita_treno) > 0.001) l.ora_reale_taglio = std::max(l.ora_reale_taglio, ora - 8);
      break;
    }
    default:
      break;
  }
}

void Timer_taglio_scarica1_Timer() {
  // In a pause the handler leaves before disabling the timer, so the phase does not advance and
  // the timer stays armed.
  if (stato_corsa.pausa != 0) return;
  controlli_form2().Timer_taglio_scarica1.set_enabled(false);
  stato_linea.fase_taglio = 2;
}

void Timer_taglio_scarica2_Timer() {
  if (stato_corsa.pausa != 0) return;
  controlli_form2().Timer_taglio_scarica2.set_enabled(false);
  stato_linea.fase_taglio = 3;
  suono_taglio_scarica();
}

void Timer_taglio_sgancio_maglia_Timer() {
  if (stato_corsa.pausa != 0) return;
  controlli_form2().Timer_taglio_sgancio_maglia.set_enabled(false);
  suono_taglio_maglia();
  stato_linea.fase_taglio = 4;
  ControlliConfigurazione& d = controlli_configurazione();
  // One index serves both lists, so Combo_rotabili_tipo needs at least as many entries as
  // Combo_rotabili_numero.
  for (size_t g = 0; g < d.Combo_rotabili_numero.size(); ++g) {
    d.Combo_rotabili_numero[g].set_list_index(0);
    d.Combo_rotabili_tipo[g].set_list_index(0);
  }
}
