/*
 * Turns stations, junctions, track-count changes and slowdown objects into two tables of speed
 * zones held in stato_linea. For diverging routes, a backward search finds two signals, their
 * lamps and S1's p4 give a speed, and the resulting zones are appended, then sorted by start.
 * Slowdowns come straight from their start and end objects in section order. Both tables are
 * cleared first and filled from entry 1, and many zone ends include the train length, so that the
 * limit holds until the tail has passed.
 */
#include "line/tabelle_velocita.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "line/linea.h"
#include "line/segnali_comuni.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "line/stato_linea.h"
#include "consist/stato_convoglio.h"

namespace {

int32_t clng(double x) { return platform::round_i32(x); }

// The section must lie on the line and hold a signal: trova_indice_segnale also answers 0 when it
// finds none, and slot 0 would then be read as if it were one. cerca_segnali yields only such
// sections, or 0, which callers test first.
const record_oggetto_linea& oggetto_segnale(int32_t sezione) {
  return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(trova_indice_segnale(sezione))];
}

bool sezione_segnale(int32_t d) {
  return sezione_contiene(d, oggetto_segnale_linea) || sezione_contiene(d, oggetto_segnale_partenza_linea);
}

// The nearest signal S1 at or before section a and the one before it, S2, not below section b nor
// below section 5.
void cerca_segnali(int32_t a, int32_t b, int32_t& s1, int32_t& s2) {
  s1 = 0;
  s2 = 0;
  for (int32_t d = a; d >= b && d >= 5; --d) {
    if (!sezione_segnale(d)) continue;
    if (s1 == 0) {
      s1 = d;
    } else {
      s2 = d;
      return;
    }
  }
}

// A station named by a departure signal on the line; nullptr when the number names none.
const record_stazione* stazione_numero(int32_t k) { return stazione_da_indice(k); }

// The speed announced for the route beyond S1 by the aspects of S2 and S1.
void velocita_annunciata(int32_t s1, int32_t s2, int& v, int& f) {
  v = 0;
  f = 0;
  if (const record_oggetto_linea* partenza = oggetto_sezione_tipo(s2, oggetto_segnale_partenza_linea)) {
    if (const record_stazione* st = stazione_numero(partenza->p1)) {
      const auto& g0 = st->segnali_partenza[0].luci;
      const auto& g1 = st->segnali_partenza[1].luci;
      // The first lamp is passed as a fixed 2, so only the three-lamp aspects can match here; the
      // second call may then overwrite the result.
      velocita_segnale(2, g0[1], g0[2], v, f);
      velocita_segnale(g1[0], g1[1], g1[2], v, f);
    }
  } else {
    const record_oggetto_linea& o = oggetto_segnale(s2);
    velocita_segnale(stato_luce(o.p1), stato_luce(o.p2), stato_luce(o.p3), v, f);
  }
  const record_oggetto_linea& o1 = oggetto_segnale(s1);
  // The tens digit of p4 overrides the speed from S2: 123 gives 23, then class 2, so 100 km/h.
  const int classe = static_cast<int>(std::floor((o1.p4 % 100) / 10.0));
  if (classe == 1) v = 60;
  if (classe == 2) v = 100;
  // Must come last, since it cancels whatever was found above; callers add no approach or junction
  // zone when v is 0.
  if (stato_luce(o1.p1) > 3) v = 0;
}

// Appends a zone at entry n; a full table takes no more.
void aggiungi_zona(tabella_zone_velocita& t, int& n, int32_t inizio, int32_t fine, int v) {
  if (n > ultima_zona_velocita) return;
  // Speeds are kept in steps of 5 km/h to fit a byte: 60 is stored as 12.
  t[static_cast<size_t>(n)] = {inizio, fine, static_cast<uint8_t>(v / 5)};
  ++n;
}

}  // namespace

void velocita_segnale(int l1, int l2, int l3, int& v, int& f) {
  // Both branches for 30 km/h differ only in f: with f set, callers start the zone near the
  // turnout instead of near signal S1. Nothing here clears f, so the caller must reset it.
  if ((l1 == 3 && l2 < 3) || (l1 == 2 && l2 == 3 && l3 < 3)) {
    v = 30;
    f = 1;
  }
  if ((l1 == 3 && l2 == 4) || (l1 == 2 && l2 == 3 && l3 == 4)) v = 30;
  if ((l1 == 5 && l2 == 6) || (l1 == 2 && l2 == 5 && l3 == 6)) v = 60;
  if ((l1 == 5 && l2 == 7) || (l1 == 2 && l2 == 5 && l3 == 7)) v = 100;
}

int trova_indice_segnale(int32_t sezione) {
  int slot = 0;
  if (trova_oggetto_sezione(sezione, oggetto_segnale_linea, slot)) return slot;
  if (trova_oggetto_sezione(sezione, oggetto_segnale_partenza_linea, slot)) return slot;
  return 0;
}

bool zona_successiva_presente(const tabella_zone_velocita& tabella, int32_t cursore) {
  // Stopping one short of the last entry keeps the read of cursore + 1 inside the table.
  if (cursore < 0 || cursore >= ultima_zona_velocita) return false;
  return tabella[static_cast<size_t>(cursore) + 1].inizio > 0;
}

void memorizza_velocita_deviate() {
  tabella_zone_velocita& t = stato_linea.velocita_deviate;
  t = {};
  const double L = stato_convoglio.lunghezza_treno;
  int n = 1;
  int v = 0, f = 0;
  const auto& stazioni = stato_linea.scenario.stazioni;

  // Station 0 is skipped and the list ends at the first station of type 0, so stations after a gap
  // are not seen.
  for (int i = 1; i <= numero_stazioni - 1 && stazioni[static_cast<size_t>(i)].tipo != 0; ++i) {
    const record_stazione& st = stazioni[static_cast<size_t>(i)];
    if (st.opzione_78 == 0 && st.variante_gola == 0) continue;

    // Approach: the turnouts at the station's start, announced by the signals before them.
    int32_t s1 = 0, s2 = 0;
    cerca_segnali(clng(st.inizio / 50.0), clng((st.inizio - 4000.0) / 50.0), s1, s2);
    if (s1 != 0 && s2 != 0 && !sezione_contiene(s1, oggetto_segnale_partenza_linea)) {
      velocita_annunciata(s1, s2, v, f);
      // With S1 in section 100 the zone starts at 4961 m, unless f moves it to 196 m before the
      // station.
      const int32_t inizio = f == 1 ? st.inizio - 196 : s1 * 50 - 39;
      if (v > 0) {
        const int32_t fine = st.primo_binario != 0 ? st.fine : clng(st.inizio + 20 + L);
        aggiungi_zona(t, n, inizio, fine, v);
      }
    }

    // Departure: the turnouts at the station's end, by the departure signal of the train's track.
    v = 0;
    // c marks a station on the first track with no signal found before it; its departure zone then
    // covers the station from its start.
    int c = 0;
    if (s1 != 0) {
      const record_oggetto_linea& o = oggetto_segnale(s1);
      velocita_segnale(stato_luce(o.p1), stato_luce(o.p2), stato_luce(o.p3), v, f);
    } else if (st.primo_binario != 0) {
      c = 1;
    }
    const auto& g = st.segnali_partenza[st.primo_binario != 0 ? 0 : 1].luci;
    const int32_t x = st.primo_binario != 0 ? clng(st.riferimento / 50.0 + 1) : clng(st.riferimento / 50.0 + 2);
    int q = 0;
    if (const record_oggetto_linea* ind = oggetto_sezione_tipo(x, oggetto_indicazioni_partenza)) {
      // p2 works in steps of 20, with the sign ignored: 45 gives 2 and so 60 km/h, 25 gives 1, and
      // 60 wraps to 0.
      q = (std::abs(static_cast<int>(ind->p2)) / 20) % 3;
      if (q == 2) v = 60;
    }
    if (g[3] == 1) v = 60;
    if (g[3] == 2) v = 100;
    // The order matters: 30 is the floor for the speeds above, and two low lamp states then force
    // 30 whatever the indicator said.
    v = std::max(30, v);
    if (g[0] <= 2 && g[1] <= 2) v = 30;
    if (st.primo_binario != 0 || st.segnali_partenza[1].luci[0] <= 2 || q != 0) {
      // The start is kept at 1 or more in the first case because a start of 0 reads as an empty
      // entry.
      const int32_t inizio = c == 1 ? std::max<int32_t>(1, st.inizio) : st.fine - 49;
      aggiungi_zona(t, n, inizio, clng(st.fine + 172 + L), v);
    }
  }

  // Junctions on the plain line and track-count changes.
  const int32_t ultima = stato_linea.limite_blocchi_linea;
  for (int32_t s = 1; s <= ultima && n <= ultima_zona_velocita; ++s) {
    const record_oggetto_linea* bivio = oggetto_sezione_tipo(s, oggetto_bivio);
    const record_oggetto_linea* binari = oggetto_sezione_tipo(s, oggetto_numero_binari);
    const bool J = bivio != nullptr && bivio->p4 == 0;
    if (!J && binari == nullptr) continue;
    int32_t s1 = 0, s2 = 0;
    cerca_segnali(s, clng(s - 80.0), s1, s2);
    if (s1 == 0 || s2 == 0 || sezione_contiene(s1, oggetto_segnale_partenza_linea)) continue;
    velocita_annunciata(s1, s2, v, f);
    int32_t inizio = s1 * 50 - 39;
    // For a junction in section 200 with p1 equal to 1, f set and a 250 m train, the zone runs
    // from 9930 to 10250; with another p1 it runs from 10000 to 10320.
    if (f == 1) {
      inizio = s * 50;
      if (bivio != nullptr && bivio->p1 == 1) inizio -= 70;
      if (binari != nullptr && binari->p1 == 1) inizio -= 70;
    }
    if (v > 0) {
      int32_t fine = clng(s * 50 + L);
      if (bivio != nullptr && bivio->p1 != 1) fine += 70;
      if (binari != nullptr && binari->p1 != 1) fine += 70;
      aggiungi_zona(t, n, inizio, fine, v);
    }
  }

  // Order by start, empty entries left in place.
  bool scambiato = true;
  // Stations and line sections were appended in two passes, so starts can be out of order. The
  // strict comparison leaves equal starts alone, which lets the loop end.
  while (scambiato) {
    scambiato = false;
    for (size_t i = 0; i < ultima_zona_velocita; ++i) {
      if (t[i + 1].inizio != 0 && t[i + 1].inizio < t[i].inizio) {
        std::swap(t[i], t[i + 1]);
        scambiato = true;
      }
    }
  }
}

void memorizza_velocita_rallentamenti() {
  tabella_zone_velocita& t = stato_linea.velocita_rallentamenti;
  t = {};
  const double L = stato_convoglio.lunghezza_treno;
  const bool allunga_sempre = stato_convoglio.treno_642_selezionato == 1;
  int n = 1;
  const int32_t ultima = stato_linea.limite_blocchi_linea - 2;
  for (int32_t s = 1; s <= ultima && n <= ultima_zona_velocita; ++s) {
    if (const record_oggetto_linea* inizio = oggetto_sezione_tipo(s, oggetto_inizio_rallentamento)) {
      // The start fills entry n without advancing; only the end object moves on. A second start
      // before any end therefore overwrites the first.
      record_zona_velocita& z = t[static_cast<size_t>(n)];
      z.inizio = s * 50 - 50;
      z.velocita = static_cast<uint8_t>(std::clamp<int32_t>(platform::round_i32(inizio->p1 / 5.0), 0, 255));
    }
    if (const record_oggetto_linea* fine = oggetto_sezione_tipo(s, oggetto_fine_rallentamento)) {
      // An end in section 60 gives 2952 m, or 3152 m when a 200 m train must clear it completely.
      t[static_cast<size_t>(n)].fine = (fine->p3 != 0 || allunga_sempre) ? clng(s * 50 - 48 + L) : s * 50 - 48;
      ++n;
    }
  }
}
