/*
 * Condenses the line's sections, the stations and the drawn scenery into small tables in
 * stato_linea that are looked up by position. Ground changes and tunnels are gathered in one pass
 * over the sections, so tratte and limite_blocchi_linea must be filled first; montagna_vicina then
 * searches the tunnel table for the train's position. The pole table takes one entry per call,
 * while the switch zones are rebuilt from nothing each time mt_treno_scambi runs.
 */
#include "line/tabelle_linea.h"

#include <algorithm>
#include <utility>

#include "line/tipi_oggetto.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "consist/stato_convoglio.h"
#include "scenery/core/stato_scenario_vista.h"

void memorizza_paloni(int32_t inizio, int32_t tipo) {
  StatoLinea& l = stato_linea;
  auto& pos = l.paloni_posizioni;
  auto& tipi = l.paloni_tipi;
  int32_t& k = l.cursore_paloni;
  // The cursor visits 1 to 8 in turn and each call swaps at most one neighbouring pair, so the
  // order by position builds up over several calls. Starting at 1 keeps kk - 1 valid.
  if (k >= ultimo_palone || k < 0) k = 0;
  ++k;
  const auto kk = static_cast<size_t>(k);
  if (pos[kk] < pos[kk - 1]) {
    std::swap(pos[kk], pos[kk - 1]);
    std::swap(tipi[kk], tipi[kk - 1]);
  }
  if (std::find(pos.begin(), pos.end(), inizio) != pos.end()) return;
  const double treno = stato_corsa.posizione_treno;
  for (size_t i = 0; i <= ultimo_palone; ++i) {
    if (pos[i] == 0 || pos[i] > treno + 2000) {
      pos[i] = inizio;
      tipi[i] = tipo;
      return;
    }
  }
  // With no slot to take, entry 1 is freed once it lies over 100 m behind the train. The new
  // position is not stored by this call and needs another one to get in.
  if (pos[1] < treno - 100) {
    pos[1] = 0;
    tipi[1] = 0;
  }
}

namespace {

uint8_t come_byte(int16_t v) { return static_cast<uint8_t>(std::clamp<int>(v, 0, 255)); }

}  // namespace

void memorizza_suolo() {
  StatoLinea& l = stato_linea;
  std::array<int, numero_lati_suolo> riempiti{};
  for (int c = 0; c < numero_lati_suolo; ++c) {
    auto& tabella = l.tabelle_suolo[static_cast<size_t>(c)];
    tabella = {};
    tabella[0] = {0, 128, 0, 0};
    l.indici_suolo[static_cast<size_t>(c)] = 0;
    riempiti[static_cast<size_t>(c)] = 1;
  }
  const int32_t ultima = std::min<int32_t>(l.limite_blocchi_linea - 2, static_cast<int32_t>(l.tratte.size()) - 1);
  for (int32_t s = 1; s <= ultima; ++s) {
    for (const record_oggetto_linea& o : l.tratte[static_cast<size_t>(s)].oggetti) {
      if (o.tipo != oggetto_suolo || o.p5 >= numero_lati_suolo) continue;
      auto& tabella = l.tabelle_suolo[o.p5];
      int& n = riempiti[o.p5];
      // A full table takes no more, even from the section that filled it.
      if (n > ultimo_suolo) continue;
      const record_suolo nuovo{come_byte(o.p1), come_byte(o.p2), come_byte(o.p3), s * 50};
      const record_suolo& ultimo = tabella[static_cast<size_t>(n - 1)];
      if (nuovo.tipo == ultimo.tipo && nuovo.valore == ultimo.valore && nuovo.valore2 == ultimo.valore2) continue;
      tabella[static_cast<size_t>(n)] = nuovo;
      ++n;
    }
    // One full table ends the scan for all four sides, so the others list no ground beyond this
    // section either.
    if (std::any_of(riempiti.begin(), riempiti.end(), [](int n) { return n > ultimo_suolo; })) break;
  }
}

void memorizza_posizione_montagne() {
  StatoLinea& l = stato_linea;
  l.numero_montagne = 0;
  l.inizi_montagne = {};
  l.posizioni_montagne = {};
  const int32_t m = std::min<int32_t>(l.limite_blocchi_linea, static_cast<int32_t>(l.tratte.size()) - 1);
  if (m - 2 < 2) return;
  for (int32_t s = 2; s <= m - 2; ++s) {
    const bool dentro = l.tratte[static_cast<size_t>(s)].galleria != 0;
    const bool prima = l.tratte[static_cast<size_t>(s) - 1].galleria != 0;
    const int32_t a = s * 50;
    if (dentro && !prima) {
      // The table holds 300 tunnels; the line beyond the last one that fits is not listed.
      if (l.numero_montagne >= ultima_montagna) return;
      ++l.numero_montagne;
      l.inizi_montagne[static_cast<size_t>(l.numero_montagne)] = a;
    } else if (!dentro && prima) {
      // A tunnel in sections 10 to 13 starts at 500 m and ends at 14 * 50 = 700 m. If section 1
      // already lies in a tunnel, the count is still 0 here and entry 0 receives that tunnel's
      // end.
      l.posizioni_montagne[static_cast<size_t>(l.numero_montagne)] = a;
    }
  }
}

void montagna_vicina() {
  StatoLinea& l = stato_linea;
  const double treno = stato_corsa.posizione_treno;
  l.indice_montagna = 0;
  for (int32_t i = 0; i <= l.numero_montagne; ++i) {
    // The end is tested, so the index stays on a tunnel while the train is inside it. Index 0 also
    // results when no listed end lies ahead.
    if (l.posizioni_montagne[static_cast<size_t>(i)] > treno) {
      l.indice_montagna = i;
      return;
    }
  }
}

void memorizza_zona_scambio(int32_t inizio, int32_t lunghezza) {
  for (zona_scambio& z : stato_linea.zone_scambi) {
    if (z.inizio == 0) {
      z.inizio = inizio;
      z.fine = static_cast<double>(inizio) + lunghezza;
      return;
    }
  }
}

void mt_treno_scambi() {
  StatoLinea& l = stato_linea;
  const stato_scenario_vista& v = vista;
  // Only three pairs exist and further zones are dropped silently, so the order below is a
  // priority: branches, then the station, then the change of track count.
  l.zone_scambi = {};
  const double P = stato_corsa.posizione_treno;
  const double L = stato_convoglio.lunghezza_treno;
  // The spans tested are longer than the zones stored: with P 5000 and L 200, a span from 4700 to
  // 4850 passes although its 20 m zone ends at 4720, 80 m behind the tail.
  auto sovrapposta = [&](double a, double c) { return a < P && c > P - L; };

  for (const record_bivio& b : v.bivi) {
    if (b.posizione <= 0) continue;
    // Position 3000 with class 1 and lato 1 gives 3000 - 2 * 20 = 2960; with lato -1 it gives
    // 3040.
    const int32_t z = b.posizione - (b.classe_angolo + 1) * b.lato * 20;
    if (z < P && b.posizione > P - L - 150) memorizza_zona_scambio(z, 20);
  }

  const int32_t st = stato_corsa.stazione_corrente;
  if (st > 0 && st < numero_stazioni) {
    const auto& stazioni = l.scenario.stazioni;
    const record_stazione& s = stazioni[static_cast<size_t>(st)];
    if (s.variante_gola == 1 || s.variante_gola == 3) {
      if (sovrapposta(s.inizio, s.inizio + 150.0)) memorizza_zona_scambio(s.inizio, 20);
      if (sovrapposta(s.fine - 20.0, s.fine + 130.0)) memorizza_zona_scambio(s.fine - 20, 20);
    }
    if (s.variante_gola == 2 || s.variante_gola == 4) {
      if (sovrapposta(s.inizio - 50.0, s.inizio + 100.0)) memorizza_zona_scambio(s.inizio, 40);
      if (sovrapposta(s.fine + 10.0, s.fine + 160.0)) memorizza_zona_scambio(s.fine + 10, 40);
    }
    if (s.opzione_78 == 1) {
      if (sovrapposta(s.inizio - 200.0, s.inizio - 50.0)) memorizza_zona_scambio(s.inizio - 200, 20);
      if (v.numero_binari_disegno == 2 && sovrapposta(s.inizio - 70.0, s.inizio + 150.0))
        memorizza_zona_scambio(s.inizio - 70, 20);
      int32_t k = st;
      // The next station can become current while the train is still on the previous one's exit:
      // with that station's end at 8000 and P at 8250 its end is used, from 8300 on the current
      // station's.
      if (st >= 2 && stazioni[static_cast<size_t>(st) - 1].fine + 300.0 > P) k = st - 1;
      const int32_t F = stazioni[static_cast<size_t>(k)].fine;
      if (v.numero_binari_disegno == 2 && sovrapposta(F + 150.0, F + 300.0)) memorizza_zona_scambio(F + 150, 20);
      if (sovrapposta(F + 80.0, F + 150.0)) memorizza_zona_scambio(F + 80, 20);
    }
    if (s.opzione_85 == 1) {
      if (sovrapposta(s.riferimento - 100.0, s.riferimento + 50.0)) memorizza_zona_scambio(s.riferimento - 100, 20);
      if (sovrapposta(s.riferimento + 30.0, s.riferimento + 180.0)) memorizza_zona_scambio(s.riferimento + 30, 20);
    }
  }

  const int32_t n = v.lunghezza_cambio_binari == 0 ? 20 : 40;
  const int32_t o = v.numero_binari_cambio[0] == 2 ? 0 : -n;
  // Unless the first track count is 2, the zone ends at the change instead of starting there: a
  // change at 6000 with n 40 gives 5960 to 6000.
  const int32_t z = v.posizione_cambio_binari + o;
  if (sovrapposta(z, z + 150.0)) memorizza_zona_scambio(z, n);
}


