#include "line/marmotte.h"

#include <algorithm>

#include "line/fermate.h"
#include "line/riquadri_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

constexpr int numero_gruppi_partenza = 5;
constexpr int luci_per_gruppo = 4;

const record_stazione* stazione_attuale() { return stazione_da_indice(stato_corsa.stazione_corrente); }

// A timed code has run out: `secondi` after the reference, measured on the simulation clock.
bool trascorso(double secondi, double riferimento) { return secondi + riferimento < stato_corsa.orologio; }

}  // namespace

void mt_chiude_segnale_partenza() {
  const record_stazione* st = stazione_attuale();
  if (st == nullptr) return;
  for (int k = 0; k < numero_gruppi_partenza; ++k) chiudi_gruppo_partenza(*st, k);
  stato_linea.segnale_partenza_attivo = 0;
}

void mt_assegna_segnale_partenza() {
  const record_stazione* st = stazione_attuale();
  if (st == nullptr) return;
  auto& l = stato_linea;
  // The signal is given only 3 s after the first request since the station entry.
  platform::Timer& ritardo = controlli_form2().Timer_ritardo_marmotta_segnale;
  if (l.ritardo_marmotta_scaduto == 0 && !ritardo.enabled()) ritardo.set_enabled(true);
  if (l.ritardo_marmotta_scaduto == 1) {
    for (int k = 0; k < numero_gruppi_partenza; ++k)
      for (int j = 1; j <= luci_per_gruppo; ++j)
        luce_partenza(k, j) = st->segnali_partenza[static_cast<size_t>(k)].luci[static_cast<size_t>(j - 1)];
    l.segnale_partenza_attivo = 1;
  }
  // Dwarf code 1: the dwarf signals open together with the departure signal.
  if (st->dati_fermata[9] == 1) {
    for (size_t k = 0; k < numero_gruppi_partenza; ++k) {
      const uint8_t marmotta = st->segnali_partenza[k].marmotta;
      if (marmotta > 1) l.aspetti_marmotte_stazione[k] = marmotta;
    }
  }
}

int32_t mt_test_segnale_partenza() {
  if (stazione_attuale() == nullptr) return 0;
  for (int k = 0; k < numero_gruppi_partenza; ++k)
    if (segnale_partenza_aperto(k)) return k + 1;
  return 0;
}

void Timer_ritardo_marmotta_segnale_Timer() {
  // While paused the timer keeps running and tries again one interval later.
  if (stato_corsa.pausa == -1) return;
  stato_linea.ritardo_marmotta_scaduto = 1;
  controlli_form2().Timer_ritardo_marmotta_segnale.set_enabled(false);
}

void mt_aspetto_marmotta_stazione() {
  const record_stazione* st = stazione_attuale();
  if (st == nullptr) return;
  auto& l = stato_linea;
  const int32_t d = st->dati_fermata[9];

  // Codes 101..200 count from the station start; above 200 from the station's reference point or,
  // with 100 more, from the station start, whichever comes first.
  bool aperte = false;
  if (d == 0)
    aperte = true;
  else if (d > 200)
    aperte = trascorso(secondi_ritardo(d - 200), l.riferimento_marmotta_2) ||
             trascorso(secondi_ritardo(d - 100), l.riferimento_marmotta_1);
  else if (d >= 101)
    aperte = trascorso(secondi_ritardo(d - 100), l.riferimento_marmotta_1);
  l.marmotte_aperte = aperte ? 1 : 0;

  if (aperte)
    for (size_t k = 0; k < numero_gruppi_partenza; ++k) l.aspetti_marmotte_stazione[k] = st->segnali_partenza[k].marmotta;

  // A timed dwarf signal still closed keeps the train standing before the end of the station.
  if (d > 100 && !aperte && stato_corsa.posizione_treno < st->fine - 40) {
    l.tempo_sosta_residuo = tempo_sosta_casuale();
    l.sosta_terminata = 0;
    l.consenso_sosta_in_moto = 0;
  }

  // Passing the dwarf signal of the train's track while it is closed.
  const int32_t p = stato_corsa.posizione_treno_intera;
  if (st->fine - 35 < p && p < st->fine + 5 && l.opzione_scenario_marmotte == 1) {
    const bool chiusa = (st->primo_binario == 1 && l.aspetti_marmotte_stazione[0] == 1) ||
                        (st->primo_binario == 0 && l.aspetti_marmotte_stazione[1] == 1);
    if (chiusa) messaggio_fine_corsa(testo(76));
  }
}

void mt_aspetto_marmotta_linea(int32_t s, int32_t i) {
  auto& l = stato_linea;
  if (s < 0 || static_cast<size_t>(s) >= l.tratte.size() || i < 0 || i >= numero_oggetti_tratta) return;
  const record_oggetto_linea& o = oggetto_linea(s, i);
  const int32_t p1 = o.p1, p2 = o.p2, c = o.p5;
  const double posizione_segnale = 50.0 * s;
  const double x = stato_corsa.posizione_treno;
  auto apri = [&] { l.aspetto_marmotta_linea = {p1, p2}; };

  if (c >= 1) l.aspetto_marmotta_linea = {std::min(1, p1), std::min(1, p2)};
  if (c == 0) apri();
  // Codes 1..99 open within that many metres and stay open until the train is past the signal.
  if (c >= 1 && c <= 99 && (l.marmotta_linea_aperta == 1 || x + c > posizione_segnale)) {
    apri();
    l.marmotta_linea_aperta = 1;
  }
  if (c > 100 && trascorso(secondi_ritardo(c - 100), l.riferimento_marmotta_linea)) apri();

  if (x - 5 > posizione_segnale) {
    l.marmotta_linea_aperta = 0;
    if (l.opzione_scenario_marmotte == 1 && l.aspetto_marmotta_linea[0] == 1) messaggio_fine_corsa(testo(76));
  }
}
