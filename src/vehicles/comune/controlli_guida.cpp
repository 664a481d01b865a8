/*
 * Adds penalty points to stato_corsa when the driving keeps breaking a rule, and gives the speed
 * factor of the brake forces. Each check keeps its timers or samples in stato_corsa and adds
 * passo_tempo at each call, so its seconds hold only if it is called once a frame. The two heating
 * checks differ only in how they judge the supply on; both pass through controllo_rec and its one
 * pair of timers, so a frame should call just one of them.
 */
#include "vehicles/comune/controlli_guida.h"

#include <cmath>

#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

constexpr double tempo_massimo_impianti_spenti = 300;

// The heating check with the supply state of the vehicle family.
void controllo_rec(bool alimentazione_accesa) {
  StatoCorsa& c = stato_corsa;
  // Nothing counts while the departure from the first station is more than 15 minutes away.
  if (c.stazione_corrente == 1) {
    const record_stazione* prima = stazione_da_indice(1);
    if (differenza_orari(prima->valore_64, static_cast<int32_t>(platform::whole_part(c.orologio))) > 900) {
      c.tempo_impianti_spenti = 0;
      return;
    }
  }
  if (stato_linea.arrivo_capolinea == 1) return;

  if (alimentazione_accesa) {
    // Time with the supply on pays back double: 100 s off are cleared by 50 s on.
    c.tempo_impianti_spenti = std::fmax(c.tempo_impianti_spenti - 2 * c.passo_tempo, 0.0);
    c.tempo_penalita_impianti_spenti = 0;
  } else {
    c.tempo_impianti_spenti += c.passo_tempo;
    // The clamp gives the timer exactly the limit, which the equality test below relies on. From
    // there a second timer runs, and each time it passes 5 s a point is added if
    // servizio_viaggiatori is 2.
    if (c.tempo_impianti_spenti > tempo_massimo_impianti_spenti) c.tempo_impianti_spenti = tempo_massimo_impianti_spenti;
  }
  if (c.tempo_impianti_spenti == tempo_massimo_impianti_spenti) {
    c.tempo_penalita_impianti_spenti += c.passo_tempo;
    if (c.tempo_penalita_impianti_spenti > 5) {
      if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += 1;
      c.tempo_penalita_impianti_spenti = 0;
    }
  }
}

}  // namespace

void controllo_sovraccarica_condotta() {
  StatoCorsa& c = stato_corsa;
  if (std::fabs(c.velocita_treno) > 30 / 3.6 && c.pressione_condotta > 5.0 && c.leva_freno_continuo > 5.2) {
    c.tempo_sovraccarico_condotta += c.passo_tempo;
    if (c.tempo_sovraccarico_condotta > 140) {
      c.penalita_conduzione += 1;
      // Going back to 120 instead of 0 brings the next point after 20 s more.
      c.tempo_sovraccarico_condotta = 120;
    }
  }
  // Only the handle clears the count; a drop in speed or pipe pressure merely suspends it.
  if (c.leva_freno_continuo < 5.2) c.tempo_sovraccarico_condotta = 0;
}

void controllo_rec_spento() {
  controllo_rec(stato_corsa.tensione_linea_indicata > 1000 && stato_corsa.spia_rec == 1);
}

void controllo_rec_spento_taf() { controllo_rec(stato_corsa.stadio_servizi_ausiliari >= 2); }

void controllo_strappi_trazione(int32_t campione_forzato) {
  StatoCorsa& c = stato_corsa;
  c.tempo_campione_trazione += c.passo_tempo;
  if (campione_forzato == 0 && c.tempo_campione_trazione < 0.2) return;
  c.tempo_campione_trazione = 0;

  auto& forze = c.storia_forza_trazione;
  auto& ore = c.storia_orologio_trazione;
  // Shifted from the oldest end, so that no sample is overwritten before it has been copied.
  for (size_t i = forze.size() - 1; i > 0; --i) {
    forze[i] = forze[i - 1];
    ore[i] = ore[i - 1];
  }
  forze[0] = std::fabs(c.forza_trazione);
  ore[0] = c.orologio;

  if (campione_forzato > 0) {
    c.campioni_attesa_strappi = 12;
  } else if (c.campioni_attesa_strappi > 0) {
    c.campioni_attesa_strappi -= 1;
  }

  // Ten samples span about 1.8 s; a window of 2.7 s or more, as slow frames give, is not judged.
  // After a forced sample the twelfth ordinary one is the first judged, and by then its window
  // holds only later samples.
  if (!(ore[0] - ore[9] < 2.7 && c.velocita_treno != 0) || c.campioni_attesa_strappi != 0) return;
  const int64_t aumento = platform::round_half_even(forze[0] - forze[9]);
  struct Gradino {
    int64_t oltre;
    double servizio, conduzione;
  };
  // Steepest first, as the first match ends the search: a rise of 180000 passes 175000 and costs
  // 50 and 10.
  static constexpr Gradino gradini[] = {{225000, 100, 20}, {200000, 75, 15}, {175000, 50, 10}, {150000, 25, 5}};
  for (const Gradino& g : gradini) {
    if (aumento > g.oltre) {
      if (stato_convoglio.servizio_viaggiatori == 2) c.penalita_servizio += g.servizio;
      c.penalita_conduzione += g.conduzione;
      // The history is levelled to the newest sample, so that the same rise is not scored again at
      // the next one.
      for (size_t i = 1; i < forze.size(); ++i) forze[i] = forze[0];
      break;
    }
  }
}

double coefficiente_freno_velocita(double v) {
  const double s = std::fabs(v);
  if (s < velocita_treno_fermo) return 3.6;
  if (s < 1) return 1.75;
  // The pieces join: 1.75 at 1 m/s, 1.2 at 10 m/s, then for instance 1.05 at 40 m/s.
  if (s < 10) return 1.75 - (s - 1) * 0.061111;
  return 1.2 - (s - 10) * 0.005;
}
