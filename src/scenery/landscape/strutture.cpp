// The tables of the structures near the train that the track-bed drawers paint row by row: the
// bridges, the rivers, roads and railways crossed under the line, the overpasses. Their
// registration, the background rescan of the sections behind the train, the visible stretch of an
// overpass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "line/segnali_comuni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "scenery/landscape/paesaggio.h"
#include "base/stato_corsa.h"

namespace {

constexpr size_t voci = 6;

int32_t vicino(double x) { return platform::round_i32(x); }

// Every bridge and crossing object of section `sezione` to its registration.
void registra_sezione(int32_t sezione) {
  for (int32_t slot = 0; slot < numero_oggetti_tratta; ++slot) {
    const uint8_t tipo = oggetto_linea(sezione, slot).tipo;
    if (tipo == oggetto_ponte) disegna_ponte_memorizza_dati(sezione, slot);
    if (tipo == oggetto_attraversamento) disegna_fiume_strada_ferrovia_memorizza_dati(sezione, slot);
  }
}

}  // namespace

void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot) {
  StatoPaesaggio& p = stato_paesaggio;
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  if (o.p5 != 1) return;
  const double pos = stato_corsa.posizione_treno;
  const int32_t inizio = 50 * sezione - (o.p2 == 0 ? 90 : 97);
  for (size_t j = 0; j < voci; ++j)
    if (p.ponti_inizio[j] == inizio) return;
  for (size_t j = 0; j < voci; ++j) {
    if (p.ponti_inizio[j] == 0 || pos + 700 < p.ponti_inizio[j] || p.ponti_fine[j] < pos - 200) {
      p.ponti_inizio[j] = inizio;
      p.ponti_fine[j] = o.p2 == 0 ? inizio + o.p1 : inizio + 44 + 50 * static_cast<int32_t>(std::floor(o.p1 / 50.0));
      return;
    }
  }
}

void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot) {
  StatoPaesaggio& p = stato_paesaggio;
  const record_oggetto_linea& o = oggetto_linea(sezione, slot);
  const double pos = stato_corsa.posizione_treno;
  const int32_t posizione = 50 * sezione - 100 + o.p5;
  for (size_t j = 0; j < voci; ++j)
    if (p.ponti_fsf_posizione[j] == posizione) return;
  for (size_t j = 0; j < voci; ++j) {
    if (p.ponti_fsf_posizione[j] == 0 || pos + 800 < p.ponti_fsf_posizione[j] ||
        p.ponti_fsf_posizione[j] + p.ponti_fsf_parametri[0][j] < pos - 300) {
      p.ponti_fsf_posizione[j] = posizione;
      p.ponti_fsf_parametri[0][j] = o.p1;
      p.ponti_fsf_parametri[1][j] = o.p2;
      p.ponti_fsf_parametri[2][j] = o.p3;
      p.ponti_fsf_parametri[3][j] = o.p4;
      return;
    }
  }
}

void disegna_cavalcavia_memorizza_dati(int32_t& inizio, int32_t& fine) {
  StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  // An overpass already known by its start takes the end found now: an end left from an earlier
  // extent (a default, another scenario) must not stay.
  for (size_t j = 0; j < voci; ++j)
    if (p.cavalcavia_posizioni[j] == inizio) {
      p.cavalcavia_fini[j] = fine;
      return;
    }
  for (size_t j = 0; j < voci; ++j) {
    if (p.cavalcavia_posizioni[j] == 0 || pos + 600 < p.cavalcavia_posizioni[j] || p.cavalcavia_fini[j] < pos - 50) {
      p.cavalcavia_posizioni[j] = inizio;
      p.cavalcavia_fini[j] = fine;
      return;
    }
  }
}

void ponte_fiume_strada_ferrovia_varie() {
  StatoPaesaggio& p = stato_paesaggio;
  // One compare-and-exchange step of the crossings: the farthest first, free entries last.
  int32_t k = p.cursore_ordinamento_fsf + 1;
  if (k >= 5) k = 0;
  p.cursore_ordinamento_fsf = k;
  const auto a = static_cast<size_t>(k), b = a + 1;
  if (p.ponti_fsf_posizione[a] < p.ponti_fsf_posizione[b]) {
    std::swap(p.ponti_fsf_posizione[a], p.ponti_fsf_posizione[b]);
    for (auto& parametro : p.ponti_fsf_parametri) std::swap(parametro[a], parametro[b]);
  }

  // Seven sections of the 6 km behind the train.
  const double pos = stato_corsa.posizione_treno;
  if (pos <= 100) return;
  const int32_t prima = vicino(std::max(pos - 6000, 100.0) / 50);
  for (int i = 0; i < 7; ++i) {
    int32_t& cursore = p.cursore_scansione_ponti;
    if (cursore < INT32_MAX) ++cursore;  // a train however far off the line never wraps it
    if (cursore * 50.0 > pos) cursore = prima;
    if (cursore < prima) cursore = vicino(pos / 50);
    registra_sezione(cursore);
  }
}

void cavalcavia_visibili(int32_t& j, int32_t& vicina, int32_t& lontana) {
  const StatoPaesaggio& p = stato_paesaggio;
  const double pos = stato_corsa.posizione_treno;
  vicina = lontana = 0;
  if (j < 0 || j >= static_cast<int32_t>(voci)) return;
  const int32_t e = p.cavalcavia_fini[static_cast<size_t>(j)];
  const int32_t s = p.cavalcavia_posizioni[static_cast<size_t>(j)];
  if (pos + 9 < e && e < pos + 500)
    lontana = e;
  else if (e > pos + 500 && s < pos + 500)
    lontana = vicino(pos + 500);
  else
    return;
  vicina = s > pos + 9 ? s : vicino(pos + 9);
}
