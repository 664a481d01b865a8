// Scenario event objects of the view and the track: weather (fog, rain, light), the pictures taken
// out of the view behind the train, the level-crossing signal without barriers and the obstacle.
#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "line/oggetti_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "shell/finestre.h"
#include "line/punto_vista.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

int32_t clng(double x) { return platform::round_i32(x); }

record_oggetto_linea& oggetto(int32_t sezione, int slot) {
  return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

// One step of a value towards its target: at most `r` per second, with a time constant of 1 s
// once the difference is below r.
double avvicina(double valore, double obiettivo, double r, double dt) {
  const double d = obiettivo - valore;
  const double segno = d > 0 ? 1 : d < 0 ? -1 : 0;
  return valore + dt * segno * std::min(std::fabs(d), r);
}

// The train stopped at `x`, where it ran into what stands on the track, and the run ends with text
// `messaggio`.
void fermo_a(double x, int messaggio) {
  StatoCorsa& c = stato_corsa;
  c.velocita_treno = 0;
  c.posizione_treno = x;
  c.posizione_treno_intera = static_cast<int32_t>(std::floor(x));
  disegna_una_volta();
  messaggio_fine_corsa(testo(messaggio));
}

}  // namespace

void ogg_nebbia_neve_pioggia() {
  StatoPaesaggio& p = stato_paesaggio;
  record_colore& nebbia = vista.colore_nebbia;
  const int32_t s = clng(stato_corsa.posizione_treno / 50);
  if (s >= 0 && s <= stato_linea.limite_blocchi_linea) {
    const record_tratta& t = stato_linea.tratte[static_cast<size_t>(s)];
    for (const record_oggetto_linea& o : t.oggetti) {
      if (o.tipo == oggetto_nebbia) {
        if (o.p1 > 0) {
          nebbia.r = static_cast<uint8_t>(o.p3 & 0xFF);
          nebbia.g = static_cast<uint8_t>(o.p4 & 0xFF);
          nebbia.b = o.p5;
        }
        p.visibilita_nebbia_obiettivo = o.p1;
        if (p.visibilita_nebbia == 0) p.visibilita_nebbia = p.visibilita_nebbia_obiettivo;
        nebbia.colore = luminosita_calcola_colore_esterno(nebbia.r, nebbia.g, nebbia.b, 0, 0);
      } else if (o.tipo == oggetto_luce_pioggia) {
        p.intensita_pioggia_obiettivo = std::min<double>(100, o.p1);
        p.luce_meteo_obiettivo = (100 - o.p2) / 100.0;
      }
    }
  }

  const double dt = stato_corsa.passo_tempo;
  p.luce_meteo = std::clamp(avvicina(p.luce_meteo, p.luce_meteo_obiettivo, 0.01, dt), 0.0, 1.0);
  p.intensita_pioggia = std::clamp(avvicina(p.intensita_pioggia, p.intensita_pioggia_obiettivo, 5, dt), 0.0, 100.0);
  nebbia.colore = luminosita_calcola_colore_esterno(nebbia.r, nebbia.g, nebbia.b, 0, 0);
  p.visibilita_nebbia = std::clamp(avvicina(p.visibilita_nebbia, p.visibilita_nebbia_obiettivo, 15, dt), 0.0, 500.0);
  if (p.visibilita_nebbia_obiettivo == 0) p.visibilita_nebbia = 0;
}

void ogg_immagine_reset() {
  const int32_t s = std::max(0, clng(stato_corsa.posizione_treno / 50 - 1));
  if (s > stato_linea.limite_blocchi_linea) return;
  for (record_oggetto_linea& o : stato_linea.tratte[static_cast<size_t>(s)].oggetti) {
    if (o.tipo != oggetto_posto_immagine || o.p5 == 0) continue;
    const int32_t b = o.p5;
    o.p5 = 0;
    for (int32_t i = 1; i <= 20; ++i) {
      if (stato_paesaggio.immagini_in_uso[static_cast<size_t>(i)] != b) continue;
      stato_paesaggio.immagini_in_uso[static_cast<size_t>(i)] = 0;
      disegna_immagine_aggiorna(2, i, 0, 0, 0, 0);
    }
  }
}

void ogg_segnale_pl_senza_barriere() {
  StatoLinea& l = stato_linea;
  const int32_t s = clng(stato_corsa.posizione_treno / 50);
  int slot = 0;
  if (trova_oggetto_sezione(s, oggetto_segnale_pl_senza_barriere, slot))
    l.stato_pl_senza_barriere = oggetto(s, slot).p2 == 0 ? 2 : 1;
  if (l.stato_pl_senza_barriere == 1 && std::fabs(stato_corsa.velocita_treno) < 15 / 3.6) l.stato_pl_senza_barriere = 2;
}

void ogg_ostacolo() {
  StatoCorsa& c = stato_corsa;
  const double x = c.posizione_treno;
  double o = 0;
  auto cerca = [&](int32_t s) {
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_ostacolo, slot)) o = s * 50.0 + oggetto(s, slot).p4;
  };
  if (x > 26) {
    cerca(clng(x / 50));
    cerca(clng(x / 50 - 1));
  }
  if (x > 76) cerca(clng(x / 50 - 2));
  // The track ends at the line's last track point and begins at 0: a train that runs past either
  // end stops there and the run ends, as past the end of a terminus track.
  const double ultimo_punto = stato_linea.limite_punti_linea;
  if (x > ultimo_punto || x < 0) {
    fermo_a(x < 0 ? 0 : ultimo_punto, 84);
    return;
  }
  if (o > 0 && o < x) fermo_a(o, 414);
}
