// Routines the pole walks of the station layouts share.
#include "scenery/station_objects/paloni_stazione_comuni.h"

#include <algorithm>
#include <cmath>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "shell/form1_controlli.h"
#include "shell/funzioni_comuni.h"
#include "shell/stato_corsa.h"

namespace paloni_stazione {

using platform::round_i32;

bool galleria(int64_t sezione) { return tratta_in_galleria(sezione); }

platform::Surface& immagine() { return controlli_form1().Picture2.surface(); }

riferimento proiezione_corrente() {
  const stato_scenario_vista& v = vista;
  return {v.proiezione_x1, v.proiezione_y1, v.proiezione_scala_x, v.proiezione_scala_y};
}

void imposta_proiezione(const riferimento& r) {
  stato_scenario_vista& v = vista;
  v.proiezione_x1 = r.x;
  v.proiezione_y1 = r.y;
  v.proiezione_scala_x = r.s;
  v.proiezione_scala_y = r.sy;
}

// Stagger of the wire at a pole from the curve class there and 20 m behind it (asked only when the
// first is 0): on the side of the curve, or on straight track +0.2 at multiples of 100 m.
double poligolazione(int32_t c, int32_t c_indietro, int32_t P) {
  if (c >= 1) return 0.2;
  if (c < 0) return -0.2;
  if (c_indietro >= 1) return 0.2;
  if (c_indietro < 0) return -0.2;
  return P % 100 == 0 ? 0.2 : -0.2;
}

// The three sections of the mast whose lowest section's left edge is at x, 0.5 m wide; drawn from
// the reference height y1 down when `barre`.
void mast(double x, double y1, double s, double sy, bool barre) {
  stato_scenario_vista& v = vista;
  v.palo_x1 = round_i32(x);
  v.palo_larghezza1 = round_i32(0.5 * s);
  tre_sezioni_palo(v.palo_x1, v.palo_x2, v.palo_x3, v.palo_larghezza1, v.palo_larghezza2,
                   v.palo_larghezza3);
  if (!barre) return;
  palone1_barra_verticale(v.palo_x3, y1, v.palo_larghezza3, 1.1 * sy);
  palone1_barra_verticale(v.palo_x2, y1 + sy, v.palo_larghezza2, 2.1 * sy);
  palone1_barra_verticale(v.palo_x1, y1 + 3 * sy, v.palo_larghezza1, 5 * sy);
}

void ultimo_palo_destro(const riferimento& r) {
  stato_scenario_vista& v = vista;
  v.ultimo_palo.x = v.palo_x1;
  v.ultimo_palo.y_sostegno = round_i32(r.y + 3 * r.sy);
  v.ultimo_palo.mezza_larghezza = v.palo_larghezza1;
  v.ultimo_palo.altezza_tabella = 2.7 * r.sy;
}

void ultimo_palo_sinistro(const riferimento& r) {
  stato_scenario_vista& v = vista;
  v.ultimo_palo.x2 = v.palo_x1;
  v.ultimo_palo.y2_sostegno = round_i32(r.y + 3 * r.sy);
  v.ultimo_palo.mezza_larghezza2 = v.palo_larghezza1;
  v.ultimo_palo.altezza_tabella2 = 2.7 * r.sy;
}

void isolatore(const riferimento& r, double a, double b) {
  const record_punto p = r.punto(a, b);
  palone1_isolatore_alto(p.x, p.y, r.s);
}

void braccio(const riferimento& r, double a, double b, double verso) {
  palone1_poligolazione(r.x + a * r.s, r.y + b * r.sy, r.s, verso);
}

void barra(const riferimento& r, double a, double b, double lunghezza) {
  palone1_barra_orizzontale(r.x + a * r.s, r.y + b * r.sy, lunghezza * r.s, 0.17 * r.sy);
}

void tirante(const riferimento& r, double a, double b, double dx, double dy) {
  palone1_linea_inclinata(r.x + a * r.s, r.y + b * r.sy, dx * r.s, dy * r.sy);
}

// A signal bracket of the gantry hanging from (x, y), `altezza` metres long.
void sostegno(const riferimento& r, double x, double y, double altezza) {
  palone1_sostegno_segnali(round_i32(x), y, round_i32(0.2 * r.s), altezza * r.s);
}

bool zona50() { return vista.palo_da_inizio_stazione == 50 || vista.palo_a_fine_stazione == 50; }

// The plain mast of a tunnel section or of a terminus from 150 m before its end on.
bool solo_palo(int32_t P) {
  return galleria(P / 50) ||
         (stato_stazioni_vista.oltre_fine_stazione_testa == 1 && vista.palo_a_fine_stazione <= 150);
}

// The right reference: the pole top 2.35 m right of the line (or of the station's tracks inside the
// zone, 5.8 m further), height 8 m; near poles shifted by the board shift in pixels.
riferimento riferimento_destro(int32_t P, bool vicino) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double sl = v.spostamento_laterale_oggetti / 1000;
  proietta_riquadro(P, 2.35 + sl, 8.0, +1);
  riferimento r = proiezione_corrente();
  if (vicino) {
    r.x -= v.spostamento_cartelli_px;
    r.y += v.spostamento_cartelli_px;
  }
  r.x += (-sl - v.scostamento_binario3 / 1000) * r.s;
  o.sommita_palo_x = r.x;
  o.sommita_palo_y = r.y;
  o.sommita_palo_scala = r.s;
  imposta_proiezione(r);
  return r;
}

// The left reference: 4.5 m left of the line (7 m left of the station's first track inside the
// zone), height 8 m above the objects' base.
riferimento riferimento_sinistro(int32_t P, double base) {
  stato_scenario_vista& v = vista;
  const double sl = v.spostamento_laterale_oggetti / 1000;
  proietta_riquadro(P, 1.5 + sl, base + 8, -1);
  riferimento r = proiezione_corrente();
  r.x += (-6 - sl + v.scostamento_binario1 / 1000) * r.s;
  imposta_proiezione(r);
  return r;
}


// The signal brackets of the gantry, hanging from a reference: group of tracks `a` and `b` (0-based)
// at x offsets xa and xb, shifted onto the common top when the group stands on the gantry.
void sostegni_gruppo(const riferimento& r, int a, int b, double xa, double xb) {
  const StatoOggettiStazione& o = stato_oggetti_stazione;
  const auto& h = o.altezza_segnali_partenza;
  const size_t ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  if (o.spostamento_segnali_portale[ib == 1 ? 0 : 3] != 0) {
    const double m = valore_massimo(h[ia], h[ib]);
    if (h[ia] > -9) sostegno(r, xa, r.y - (m + 0.3) * r.s, m + 3.2);
    if (h[ib] > -9) sostegno(r, xb, r.y - (m + 0.3) * r.s, m + 3.2);
  } else {
    if (h[ia] > -9) sostegno(r, xa, r.y - 0.3 * r.s, h[ia] + 3.3);
    if (h[ib] > -9) sostegno(r, xb, r.y - 0.3 * r.s, h[ib] + 3.3);
  }
}

// The pole within 170 m as a portal of three-section masts.

// The heads of departure signal `k` (1..5) stacked down from (x, y) at scale S, with the arrow
// above them when `freccia`, discs in state `disco`, the rappel when the group's fourth lamp byte
// is set, then the signal's plates.
void segnale_partenza(const record_stazione& st, int k, double x, double y, double S, bool freccia,
                      int32_t disco, int32_t in_galleria) {
  const auto luce = [&](int n) {
    return stato_linea.aspetti_segnali_partenza[static_cast<size_t>(4 * (k - 1) + n - 1)];
  };
  const int16_t l1 = luce(1), l2 = luce(2);
  const bool via_impedita = l1 == 2 && l2 <= 2;
  if (freccia) disegna_freccia(x, y - 1.1 * S, S, via_impedita ? 0 : 1);
  for (int n = 1; n <= 3; ++n) {
    if (luce(n) > 0) {
      disegna_disco(x, y, S, luce(n), in_galleria, disco);
      y += 1.02 * S;
    }
  }
  if (st.segnali_partenza[static_cast<size_t>(k - 1)].luci[3] != 0) {
    y -= 0.1 * S;
    disegna_rappel(x, y, S, via_impedita ? int16_t{0} : luce(4), in_galleria);
    y += 0.89 * S;
  }
  y -= 0.45 * S;
  stato_scenario_vista& v = vista;
  v.proiezione_x1 = x;
  v.proiezione_y1 = y;
  v.proiezione_scala_x = S;
  disegna_segnale_partenza_altre_caratteristiche(k, l1, l2);
}


// The phase of a span 5.5 m ahead of the train, shifted by `fase` centimetres.
double fase_campata(double treno, int32_t fase) {
  const int64_t c = platform::round_half_even(treno * 100 + 550 + fase);
  return static_cast<double>(((c % 5000) + 5000) % 5000) / 5000;
}


// The departure signals' heights, their gantry shifts and the disc and arrow states.
void segnali_partenza_iniziali(const record_stazione& st) {
  StatoOggettiStazione& o = stato_oggetti_stazione;
  for (int32_t k = 1; k <= 5; ++k)
    o.altezza_segnali_partenza[static_cast<size_t>(k - 1)] = scostamento_segnale_partenza(k);
  o.spostamento_segnali_portale.fill(0);
  o.stato_disco_segnale = o.ripetitore_segnale_presente = 0;
  o.stato_disco_segnale3 = o.ripetitore_segnale_presente3 = 0;
  o.quota_segnali_partenza1 = o.quota_segnali_partenza3 = 0;
  const auto& h = o.altezza_segnali_partenza;
  const int32_t g0 = st.segnali_partenza[0].valore_4;
  if (g0 > 0) {
    o.spostamento_segnali_portale[0] = -4.37;
    o.spostamento_segnali_portale[1] = 0.42;
    o.quota_segnali_partenza1 = -valore_massimo(h[0], h[1]);
  }
  if (g0 >= 2) o.stato_disco_segnale = 1;
  if (g0 >= 3) o.ripetitore_segnale_presente = 1;
  const int32_t g2 = st.segnali_partenza[2].valore_4;
  if (g2 > 0) {
    o.spostamento_segnali_portale[2] = -4.26;
    o.spostamento_segnali_portale[3] = -0.4;
    o.quota_segnali_partenza3 = -valore_massimo(h[2], h[3]);
  }
  if (g2 >= 2) o.stato_disco_segnale3 = 1;
  if (g2 >= 3) o.ripetitore_segnale_presente3 = 1;
}


}  // namespace paloni_stazione
