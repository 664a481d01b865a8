#include "line/stabilizza.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/tavolozza.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/core/stato_scenario_vista.h"
#include "vehicles/stato_mezzo.h"
#include "scenery/landscape/paesaggio.h"
#include "sound/suoni.h"
#include "line/oggetti_scenario.h"
#include "scenery/core/massicciata.h"
#include "scenery/lineside/segnaletica.h"

namespace {

int32_t clng(double x) { return platform::round_i32(x); }

int32_t ultima_sezione() { return static_cast<int32_t>(stato_linea.tratte.size()) - 1; }

record_oggetto_linea& oggetto(int32_t sezione, int slot) {
  return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(slot)];
}

// Every slot of section s holding kind `tipo`, in slot order (none outside the line).
template <typename F>
void per_ogni_oggetto(int32_t s, int tipo, F azione) {
  if (s < 0 || s > ultima_sezione()) return;
  for (int i = 0; i < numero_oggetti_tratta; ++i)
    if (oggetto(s, i).tipo == tipo) azione(i);
}

// Runs the train position from `da` to `a` (included when a step reaches it exactly). Only the
// steps from one step before the line's start to two sections past its end are taken: beyond them
// there is nothing to find, and the last step still lies beyond the line when `a` does. The steps
// are also counted as an integer over that bounded stretch, so no position, however far, stalls the
// walk.
template <typename F>
void percorri(double da, double a, double passo, F azione) {
  if (std::isnan(da) || std::isnan(a) || !(passo != 0)) return;
  const double basso = -std::fabs(passo), alto = (ultima_sezione() + 3) * 50.0;
  const double tetto = (alto - basso) / std::fabs(passo) + 2;  // more steps than the stretch holds
  const auto passi = [&](double d) { return std::clamp(d / passo, -1.0, tetto); };
  const double primo = std::max(0.0, std::ceil(passi((passo > 0 ? basso : alto) - da)));
  const double ultimo = std::floor(passi((passo > 0 ? alto : basso) - da)) + 1;
  if (primo >= tetto || primo > ultimo) return;
  const auto n = static_cast<int64_t>(ultimo - primo);
  double& x = stato_corsa.posizione_treno;
  x = primo == 0 ? da : da + primo * passo;
  for (int64_t k = 0; k <= n && (passo > 0 ? x <= a : x >= a); ++k, x += passo) azione();
}

}  // namespace

void scenario_stabilizza() {
  StatoCorsa& c = stato_corsa;
  StatoLinea& l = stato_linea;
  const double P = c.posizione_treno;

  // Pictures: no placed picture is shown any longer.
  for (int32_t s = 1; s <= ultima_sezione(); ++s) per_ogni_oggetto(s, oggetto_posto_immagine, [&](int i) { oggetto(s, i).p5 = 0; });
  for (int i = 1; i <= 20; ++i) stato_paesaggio.immagini_in_uso[static_cast<size_t>(i)] = 0;

  // Weather: the last fog, rain and light objects passed set the targets.
  stato_paesaggio.luce_meteo_obiettivo = 1.0;
  stato_paesaggio.intensita_pioggia_obiettivo = 0;
  stato_paesaggio.visibilita_nebbia_obiettivo = 0;
  percorri(0, P, 50, [] { ogg_nebbia_neve_pioggia(); });

  // Colours: the base table again, then the last scenario colour file passed.
  carica_colori_base();
  percorri(0, P, 50, [] { mt_file_colori(); });

  // Bridges and crossings from 1000 m ahead down to 10 km behind; the tables start empty, the
  // overpasses too, so that nothing of the line or place before survives.
  {
    StatoPaesaggio& t = stato_paesaggio;
    t.ponti_inizio = t.ponti_fine = t.ponti_fsf_posizione = {};
    t.ponti_fsf_parametri = {};
    t.cavalcavia_posizioni = t.cavalcavia_fini = {};
  }
  percorri(P + 1000, P - 10000, -50, [&] {
    if (c.posizione_treno <= 100) return;
    const int32_t s = clng(c.posizione_treno / 50);
    if (s > ultima_sezione()) return;
    for (int i = 0; i < numero_oggetti_tratta; ++i) {
      if (oggetto(s, i).tipo == oggetto_ponte) disegna_ponte_memorizza_dati(s, i);
      if (oggetto(s, i).tipo == oggetto_attraversamento) disegna_fiume_strada_ferrovia_memorizza_dati(s, i);
    }
  });

  // Track count.
  vista.numero_binari_cambio = {2, 2};
  vista.fattore_secondo_binario = 0;
  vista.binari_paloni_disegno = 2;
  vista.numero_binari_linea_aerea = 2;
  vista.posizione_cambio_binari = 0;
  vista.lunghezza_cambio_binari = 1;
  for (int32_t s = 0; s <= std::min(clng((P + 1500) / 50), ultima_sezione()); ++s) {
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_numero_binari, slot)) {
      int32_t sezione = s;
      binari_numero(sezione, oggetto(s, slot).p1, oggetto(s, slot).p2);
    }
  }

  // Permissions to pass a closed signal within 500 m behind.
  percorri(P, std::max(P - 500, 0.0), -20, [] { ogg_consenso_supero_segnale_chiuso(); });
  if (stato_linea.consenso_supero_alla_fermata == 1 && l.scenario.stato_iniziale.velocita_iniziale == 0) l.consenso_supero_segnale = 1;

  // Scenario sounds: only those of section 0, and only near the line's start.
  svuota_suoni_scenario();
  stato_suoni.ultimo_blocco_suoni = -1;
  if (P <= 1000) {
    c.posizione_treno = 0;
    ogg_suono();
  }
  if (stato_suoni.ultimo_blocco_suoni < 0) stato_suoni.ultimo_blocco_suoni = 0;

  // Background sound zones.
  percorri(0, P, 50, [&] {
    const int32_t s = clng(c.posizione_treno / 50);
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_zona_suono_fondo, slot)) {
      c.suono_fondo_controllato = 0;
      suoni_fondo(s, slot);
    }
  });

  // The weather targets at once.
  stato_paesaggio.intensita_pioggia = stato_paesaggio.intensita_pioggia_obiettivo;
  stato_paesaggio.luce_meteo = stato_paesaggio.luce_meteo_obiettivo;
  stato_paesaggio.visibilita_nebbia = stato_paesaggio.visibilita_nebbia_obiettivo;
  stato_paesaggio.ingresso_nebbia = 0;
  c.posizione_treno = P;

  // Catenary poles: type 1 from 50 m unless section 1 names its own.
  l.paloni_posizioni = {};
  l.paloni_tipi = {};
  int slot_palo = 0;
  if (!trova_oggetto_sezione(1, oggetto_tipo_palo, slot_palo)) memorizza_paloni(50, 1);
  for (int32_t s = 1; s <= std::min(clng((P + 1500) / 50), ultima_sezione()); ++s) {
    int slot = 0;
    if (trova_oggetto_sezione(s, oggetto_tipo_palo, slot)) memorizza_paloni(s * 50, oggetto(s, slot).p1);
  }

  cielo_stabilizza();

  // Coupling scene.
  stato_paesaggio.distanza_aggancio = stato_paesaggio.distanza_aggancio_precedente = 0;
  stato_paesaggio.stato_aggancio = 0;
  stato_paesaggio.forza_aggancio = 0;
  stato_paesaggio.aggancio_visibile = 0;
  stato_paesaggio.treno_fermo_aggancio = 0;
  stato_paesaggio.carica_condotta_aggancio = 0;  // a later coupling charges the added pipe anew
  ferma_timer_aggancio_taglio();

  if (c.velocita_treno != 0) {
    l.sosta_terminata = 1;
    l.fermata_effettuata = 0;
  }

  // Per-zone state.
  stato_mezzo.tipo_rotaie = 0;
  stato_mezzo.tipo_rotaie_zona_inizio = 0;
  l.ripresa_scenario = 0;
  l.prossimo_controllo_velocita = 0;
  stato_linea.ultimo_controllo_condotta = 0;
  c.tempo_impianti_spenti = 0;
  stato_mezzo.scambi_posizione = {};
  stato_mezzo.scambi_tipo = {};
  stato_mezzo.tipo_rotaie_successivo_tipo = stato_mezzo.tipo_rotaie_successivo_inizio = 0;
  stato_mezzo.stridio_numero = 0;
  stato_mezzo.stridio_zona = {};

  for (int32_t i = 1; i <= 20; ++i) {
    stato_paesaggio.immagini_in_uso[static_cast<size_t>(i)] = 0;
    disegna_immagine_aggiorna(2, i, 0, 0, 0, 0);
  }

  for (int i = 0; i < 11; ++i) ponte_fiume_strada_ferrovia_varie();

  // No level-crossing road of the previous scenario or position reaches the first frame.
  svuota_code_pl();
}
