// The E.646's CEM cam switch: its 64-position drum follows the combination transitions, steps by
// hand with the panel's two electrovalve buttons, realigns on the requested combination in the
// exclusion zone it stands in (which is how a motor group is excluded), and falls out of step
// without battery or air; it sets the four combination lamps. Also the notch of the controller
// handle's position.
#include <algorithm>
#include <cmath>

#include "base/stato_corsa.h"
#include "platform/clock.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

// The drum position of combination c (0..3) with exclusion e (0 none, 1..4).
int32_t posizione_combinazione(int32_t c, int32_t e) { return e == 0 ? 4 * c + 1 : 4 * c + 12 * e + 5; }

// The exclusion zone of a drum position.
int32_t zona_esclusione(int32_t p) { return p >= 53 ? 4 : p >= 41 ? 3 : p >= 29 ? 2 : p >= 17 ? 1 : 0; }

int32_t ora_ms() { return static_cast<int32_t>(platform::tick_count()); }

}  // namespace

int32_t calcola_tacca_roncola() {
  int32_t n = static_cast<int32_t>(std::floor((stato_e646.e646_posizione_roncola + 0.0001) * 63));
  if (n > 32) --n;
  if (n > 43) --n;
  if (n > 52) --n;
  return n;
}

void aggiorna_cem() {
  StatoE646& e = stato_e646;
  const StatoMezzo& m = stato_mezzo;
  const double dt = stato_corsa.passo_tempo;
  const bool aria = stato_corsa.pressione_serbatoi_principali > 5.5;
  const int32_t adesso = ora_ms();

  // 1. Following the transitions: four positions, one every 200 ms, onto the next combination's.
  if (e.cem_non_allineato == 0) {
    const int32_t base = posizione_combinazione(e.e646_combinazione, e.esclusione_motori);
    if (e.e646_combinazione_obiettivo != e.e646_combinazione) {
      if (adesso - e.ora_passo_transizione > 200) {
        e.scarto_cem += e.e646_combinazione_obiettivo > e.e646_combinazione ? 1 : -1;
        e.ora_passo_transizione = adesso;
      }
    } else {
      e.scarto_cem = 0;
    }
    e.scarto_cem = std::clamp(e.scarto_cem, -4, 4);
    e.posizione_cem = base + e.scarto_cem;
    e.posizione_cem_suonata = e.posizione_cem;
  }

  // 2.-3. One manual step a press, with air; the drum wraps round.
  const bool premuto = e.comando_elettrovalvola_cem_sx == 1 || e.comando_elettrovalvola_cem_dx == 1;
  if (aria && e.comando_cem_eseguito == 0 && premuto) {
    e.posizione_cem += e.comando_elettrovalvola_cem_dx - e.comando_elettrovalvola_cem_sx;
    e.comando_cem_eseguito = 1;
    e.tempo_da_comando_cem = 0;
    e.blocco_riallineamento = 1;
    e.cem_non_allineato = 1;
  }
  if (e.posizione_cem > 64) e.posizione_cem = 1;
  if (e.posizione_cem <= 0) e.posizione_cem = 64;

  // 4. Released: a new step after 0.5 s, the realignment after 1.5 s (simulated time).
  e.tempo_da_comando_cem += dt;
  if (!premuto) {
    if (e.tempo_da_comando_cem > 0.5) e.comando_cem_eseguito = 0;
    if (e.tempo_da_comando_cem > 1.5) e.blocco_riallineamento = 0;
  }

  // 5.-6. Out of step without battery or air; otherwise the realignment, one step every 300 ms.
  if (m.interruttore_batterie <= 0 || !aria) {
    e.cem_non_allineato = 1;
  } else if (e.cem_non_allineato == 1 && e.blocco_riallineamento == 0) {
    e.esclusione_motori = zona_esclusione(e.posizione_cem);
    const bool interrotta = e.trazione_interrotta == 1;
    e.posizione_cem_obiettivo =
        posizione_combinazione(interrotta ? 0 : e.e646_combinazione_richiesta, e.esclusione_motori);
    if (e.posizione_cem == e.posizione_cem_obiettivo) {
      e.cem_non_allineato = 0;
      if (interrotta) e.e646_combinazione_richiesta = 0;
      e.e646_combinazione_obiettivo = e.e646_combinazione = e.e646_combinazione_richiesta;
    } else if (adesso - e.ora_passo_riallineamento > 300) {
      e.posizione_cem += e.posizione_cem > e.posizione_cem_obiettivo ? -1 : 1;
      e.ora_passo_riallineamento = adesso;
    }
  }

  // 7. The combination lamps: in force and target, with a notch taken.
  const bool tacca = m.posizione_combinatore > 0;
  const auto spia = [&](int32_t k) {
    return tacca && (e.e646_combinazione == k || e.e646_combinazione_obiettivo == k) ? 1 : 0;
  };
  e.spia_serie = spia(0);
  e.spia_serie_parallelo = spia(1);
  e.spia_parallelo = spia(2);
  e.spia_super_parallelo = spia(3);
}

}  // namespace e646
