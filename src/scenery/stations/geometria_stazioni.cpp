// The row geometry inside a station's zone: the row routines of every layout. Each places the
// row's tracks, sleeper bands, track-bed, ground and side-strip edges and platforms in millimetres
// from the line axis and stores them as screen points of the row model.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;

// The row being filled: its index, its axis and scale, its screen row.
struct riga_zona {
  // `asse` is the screen x of offset 0 and `s` the pixels per millimetre: with asse 400 and s
  // 0.05, offset -2500 falls at x 275. Y is shared by the whole row.
  size_t r = 0;
  double asse = 0;
  double s = 0;
  int32_t Y = 0;
  double xf(double m) const { return asse + s * m; }
  int32_t x(double m) const { return round_i32(xf(m)); }
};

// Starts a row from the projected x of the running track, R mm from the axis; subtracting s * R
// brings it back to offset 0, from which the callers place everything else. `correzione` is in
// pixels and moves the axis to the left when positive.
riga_zona inizia_riga(double R, double correzione) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  riga_zona z;
  z.r = static_cast<size_t>(v.riga);
  z.s = v.proiezione_scala_x;
  z.Y = v.righe_profondita[85 + z.r];
  st.ascissa_asse_riga = proietta_riga_stazione(R) - z.s * R - correzione;
  v.esito_visibilita = 0;
  // On the first ten rows a point outside the view cone gets a fixed axis off to one side, -100 or
  // 1000, in place of its projected x. The outcome is cleared beforehand, so later rows leave it
  // at 0.
  if (v.riga < 10) {
    double semiangolo = 0.6;
    test_visibile(v.posizione_disegno, semiangolo);
    if (v.esito_visibilita == 1) st.ascissa_asse_riga = -100;
    if (v.esito_visibilita == -1) st.ascissa_asse_riga = 1000;
  }
  z.asse = st.ascissa_asse_riga;
  return z;
}

// Sets the distances that drive easing, opening and closing. They add up to the zone's length and
// go negative outside it; the fraction of a metre lets them change smoothly as the train moves. A
// reduced platform loses 70 m at its far end.
void distanze(const record_stazione& s) {
  const stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  st.distanza_inizio_stazione = v.posizione_disegno - s.inizio + v.frazione_metro;
  st.distanza_fine_stazione = s.fine - v.posizione_disegno - v.frazione_metro;
  st.riduzione_marciapiede = s.marciapiede_ridotto != 0 ? 70 : 0;
}

// V eased over L from both zone ends (distances di, df); the end wins where both apply.
double attenua(double V, double L, double di, double df) {
  // With V = -2500 and L = 80, a row at least 80 m from both ends gets the full -2500.
  double o = V;
  if (di < L) o = V * raccordo(di, L);
  if (df < L) o = V * raccordo(df, L);
  return o;
}

// A rail is a closed outline of 170 points: one edge on slots 0 to 84, the other mirrored on 169
// down to 85. Rail 1 on row 10 writes slots 180 and 329.
void rotaia(const riga_zona& z, size_t j, double a, double b) {
  vista.punti_rotaie[170 * j + z.r].x = z.x(a);
  vista.punti_rotaie[170 * j + 169 - z.r].x = z.x(b);
}

// With near detail on, the outline has 88 points for rows 0 to 43, and later rows store nothing.
void banda(const riga_zona& z, size_t k, double a, double b) {
  stato_scenario_vista& v = vista;
  if (stato_linea.dettaglio_vicino == 0) {
    v.punti_massicciata[170 * k + z.r].x = z.x(a);
    v.punti_massicciata[170 * k + 169 - z.r].x = z.x(b);
  } else if (z.r <= 43) {
    v.punti_massicciata_vicina[88 * k + z.r].x = z.x(a);
    v.punti_massicciata_vicina[88 * k + 87 - z.r].x = z.x(b);
  }
}

// Rail tops of the row: polylines on rows 20 to 84, dots (those of `punti`, when given) on rows
// 2 to 19.
void teste(const riga_zona& z, const double* t, size_t n, int32_t& n_lontani, int32_t& n_testa,
           const double* punti = nullptr) {
  // The heads share one counter per range, advanced once a row after all of them are written. The
  // strides match the ranges: rows 20 to 84 make 65 points, rows 2 to 19 make 18. A NaN in `punti`
  // leaves that head's slot as it was, while the counter still moves on.
  stato_scenario_vista& v = vista;
  if (z.r >= 20) {
    for (size_t m = 0; m < n; ++m) v.punti_testa_rotaie[65 * m + static_cast<size_t>(n_testa)].x = z.x(t[m]);
    ++n_testa;
  } else if (z.r >= 2) {
    const double* d = punti != nullptr ? punti : t;
    for (size_t m = 0; m < n; ++m) {
      if (punti != nullptr && std::isnan(d[m])) continue;
      v.punti_testa_rotaie_lontani[18 * m + static_cast<size_t>(n_lontani)].x = z.x(d[m]);
    }
    ++n_lontani;
  }
}

// The same mirrored layout of 170 slots: the left edge goes in at r and the right one at 169 - r.
// The right side strip alone depends on the number of tracks drawn.
void bordi(const riga_zona& z, double b0, double b1, double t0, double t1, double f0, double f1uno,
           double f1due) {
  stato_scenario_vista& v = vista;
  v.punti_banchina[z.r].x = z.x(b0);
  v.punti_banchina[169 - z.r].x = z.x(b1);
  v.bordi_terreno[z.r] = z.x(t0);
  v.bordi_terreno[169 - z.r] = z.x(t1);
  v.bordi_fascia_laterale[z.r] = z.x(f0);
  v.bordi_fascia_laterale[169 - z.r] = z.x(v.numero_binari_disegno == 1 ? f1uno : f1due);
}

// A platform polygon has 201 slots and grows outwards from the middle: pair 1 takes 99 and 100,
// pair 3 takes 97 and 102. The used points are thus always one unbroken run starting at 100 - n,
// ready to draw as a closed outline; n must not pass 100.
record_punto& punto(size_t p, size_t i) { return stato_stazioni_vista.punti_marciapiede[201 * p + i]; }
size_t conta(size_t p) { return static_cast<size_t>(stato_stazioni_vista.n_punti_marciapiede[p]); }

// One pair of polygon p: far side at 100 - n, near side at 99 + n.
void coppia(size_t p, record_punto lontano, record_punto vicino) {
  const size_t n = static_cast<size_t>(++stato_stazioni_vista.n_punti_marciapiede[p]);
  punto(p, 100 - n) = lontano;
  punto(p, 99 + n) = vicino;
}

// Both need at least one stored pair; with a count of 0 they read middle slots that hold no pair
// yet.
record_punto ultimo_lontano(size_t p) { return punto(p, 100 - conta(p)); }
record_punto ultimo_vicino(size_t p) { return punto(p, 99 + conta(p)); }

// An edge-face pair of polygon e for surface polygon p; near the platform's far end (until H mm
// below the surface's first near-side point) the inner point takes that point's x (and, with
// `dy_lontano` >= 0, that point's y + dy_lontano mm).
void faccia(const riga_zona& z, size_t e, size_t p, record_punto esterno, record_punto interno,
            double H, double dy_lontano = -1) {
  // Slot 100 holds the first track-side point of the surface, so the surface pair must be stored
  // before the face. With s = 0.05 and H = 500 the rule acts on rows less than 25 px below that
  // point; row 84 is exempt.
  const record_punto primo = punto(p, 100);
  if (z.Y < primo.y + H * z.s && z.r != 84) {
    interno.x = primo.x;
    if (dy_lontano >= 0) interno.y = round_i32(primo.y + dy_lontano * z.s);
  }
  coppia(e, esterno, interno);
}

// The common close of a platform (surface p, edge face p + 1): the last surface pair moves down by
// A, the edge face ends with the front face T mm high.
void chiudi(const riga_zona& z, size_t p, double A, double T) {
  // Polygons p and p + 1 share the state p / 2, so 0 and 1 belong to platform 1. The references
  // stay on the last surface pair because the new pairs go into the other polygon. If no edge face
  // was begun, the two pairs added here form the front face by themselves.
  StatoStazioniVista& st = stato_stazioni_vista;
  record_punto& F = punto(p, 100 - conta(p));
  record_punto& N = punto(p, 99 + conta(p));
  F.y = round_i32(F.y + A);
  N.y = round_i32(N.y + A);
  const size_t e = p + 1;
  if (conta(e) > 0) punto(e, 100 - conta(e)) = {N.x, N.y + 1};
  coppia(e, {N.x + 1, N.y + 1}, {N.x, round_i32(N.y + 1 + T * z.s - 1)});
  const int32_t y_vicino = ultimo_vicino(e).y;
  // Carries the face across to the surface's far corner at the same foot height, which turns the
  // side face into the front of the platform.
  coppia(e, {F.x, F.y + 1}, {F.x, y_vicino});
  st.stato_marciapiede[p / 2] = 3;
}

// The own close of platform 2: the last surface pair moves down by A and its far side by -5A px
// (near side by `spinta_vicino` × A px); the edge face gets the near end `T` mm high and a last pair
// at the far x `x_lontano` (the far-side one `alza` px higher).
void chiudi2(const riga_zona& z, double A, double spinta_vicino, double dx_vicino, double T,
             bool minimo_ultimi, int32_t alza) {
  // A moves the corners sideways as well as down, so the end stays in line with edges that spread
  // towards the viewer; with A = 0 nothing shifts.
  StatoStazioniVista& st = stato_stazioni_vista;
  const size_t n = conta(2);
  record_punto& F = punto(2, 100 - n);
  record_punto& N = punto(2, 99 + n);
  F.y = round_i32(F.y + A);
  N.y = round_i32(N.y + A);
  F.x = round_i32(F.x - 5 * A);
  N.x = round_i32(N.x + spinta_vicino * A);
  const int32_t xn = round_i32(N.x + dx_vicino);
  coppia(3, {xn, N.y + 1}, {xn, round_i32(N.y + T * z.s)});
  int32_t x_lontano = F.x;
  // Slot 101 - n is the far point of the pair before the last, hence the need for two pairs.
  // Taking the smaller x keeps the front face reaching as far left as the surface does.
  if (minimo_ultimi && n >= 2) x_lontano = std::min(F.x, punto(2, 101 - n).x);
  // Both heights are read before the second coppia call, while the last pair of polygon 3 is still
  // the one just added.
  const int32_t y_lontano = ultimo_lontano(3).y - alza, y_vicino = ultimo_vicino(3).y;
  coppia(3, {x_lontano, y_lontano}, {x_lontano, y_vicino});
  st.stato_marciapiede[1] = 3;
}

// The observer term (mm) when the train runs on the track of scostamento_binario2.
double termine_osservatore(bool secondo) {
  // The cap is reached at -3.5: an observer offset of -4 would give 560 and gets 490, while +2
  // gives -280, as there is no lower limit.
  return secondo ? std::min(-140 * stato_corsa.scostamento_visuale, 490.0) : 0;
}

// A low extra platform of layouts 7, 760 and 460 (k = 0: platform 3, 1: platform 4).
struct extra {
  size_t indice;        // state index
  double apertura;      // opening distance before the reduction
  bool riducibile;      // the reduction applies
  double k_apertura, k_chiusura;
  int32_t riga_apertura, riga_chiusura;  // A is 0 up to these rows
  // The lateral offset and the width are in mm; the two `spinta` values are pixels of x for each
  // pixel of A.
  double laterale, spinta_apertura, spinta_chiusura, larghezza;
  double K, oltre, aggiunta;  // closing distance, or train-inizio + aggiunta when beyond `oltre`
  size_t sommita, facce;  // first tops point and faces point
};

// Stores just the far end on opening and the near end on closing, so the platform is straight
// between them and the rows in between add nothing. The first four face points are the side along
// the track, the last four the near front. The state goes from 0 to 1 to 3, and each end is
// written once.
void marciapiede_extra(const riga_zona& z, const record_stazione& s, const extra& e) {
  StatoStazioniVista& st = stato_stazioni_vista;
  const stato_scenario_vista& v = vista;
  auto& sommita = st.punti_marciapiede_extra_sommita;
  auto& facce = st.punti_marciapiede_extra_facce;
  const int32_t rid = e.riducibile ? st.riduzione_marciapiede : 0;
  // The platform's height on screen is 252 / d pixels, 4 px at 63 m, so the row must lie ahead of
  // the train.
  const double d = v.posizione_disegno - stato_corsa.posizione_treno;
  const int32_t treno = stato_corsa.posizione_treno_intera;
  int32_t& stato = st.stato_marciapiede[e.indice];
  const size_t t0 = e.sommita, f0 = e.facce;
  if (stato == 0 && st.distanza_fine_stazione > e.apertura + rid) {
    const double A = v.riga <= e.riga_apertura ? 0 : termine_marciapiede(e.k_apertura, s.fine - rid - e.apertura);
    const int32_t x = round_i32(z.xf(e.laterale) + e.spinta_apertura * A);
    facce[f0 + 3] = {x, round_i32(z.Y + A)};
    facce[f0 + 0] = {x, round_i32(z.Y + A - 252 / d)};
    sommita[t0 + 0] = facce[f0 + 0];
    sommita[t0 + 1] = {round_i32(facce[f0 + 0].x + e.larghezza * z.s), facce[f0 + 0].y};
    stato = 1;
  }
  // Once the train is far enough into the zone, the near end moves along ahead of it. For the
  // first extra platform, a train 70 m past the start puts the closing at 85 m, 15 m ahead,
  // instead of the fixed 82.
  const double K = treno - s.inizio > e.oltre ? treno - s.inizio + e.aggiunta : e.K;
  if (stato == 1 && st.distanza_inizio_stazione < K) {
    const double A = v.riga <= e.riga_chiusura ? 0 : termine_marciapiede(e.k_chiusura, s.inizio + K);
    const int32_t x = round_i32(z.xf(e.laterale) + e.spinta_chiusura * A);
    facce[f0 + 2] = {x, round_i32(z.Y + A)};
    facce[f0 + 1] = {x, round_i32(z.Y + A - 252 / d)};
    sommita[t0 + 2] = {round_i32(facce[f0 + 1].x + e.larghezza * z.s), facce[f0 + 1].y};
    sommita[t0 + 3] = facce[f0 + 1];
    facce[f0 + 4] = facce[f0 + 1];
    facce[f0 + 5] = sommita[t0 + 2];
    facce[f0 + 6] = {sommita[t0 + 2].x, facce[f0 + 2].y};
    facce[f0 + 7] = facce[f0 + 2];
    stato = 3;
  }
}

enum class famiglia7 { s7, s760, s460 };

// Works out the track offsets, places the row, stores the tracks and then the platforms. The
// platform code relies on rows arriving from far to near: a platform opens once the row is far
// enough from the zone's end and closes near its start.
void righe7(famiglia7 tipo, int32_t& n_lontani, int32_t& n_testa) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  const record_stazione& s = stazione_vista();
  const bool lunghe = tipo != famiglia7::s7;
  const bool sette = tipo != famiglia7::s460;
  distanze(s);
  const double dI = st.distanza_inizio_stazione, dF = st.distanza_fine_stazione;
  const int32_t rid = st.riduzione_marciapiede;
  // The long layouts measure their easing from 50 m outside the zone, so the tracks are already
  // partly apart at its ends.
  const double dIa = lunghe ? dI + 50 : dI, dFa = lunghe ? dF + 50 : dF;

  double& s1 = v.scostamento_binario1;
  double& s2 = v.scostamento_binario2;
  double& oE = st.scostamento_binario_e;
  double& oF = st.scostamento_binario_f;
  double& oG = st.scostamento_binario_g;
  s1 = attenua(-2500, lunghe ? 160 : 80, dIa, dFa);
  // While the flag is 0, this row takes zero for the outer offsets and sets the flag; easing
  // begins with the next row.
  if (st.scostamento_binario2_iniziato == 0) {
    st.scostamento_binario2_iniziato = 1;
    s2 = oE = oF = oG = 0;
  } else {
    s2 = attenua(-6800, lunghe ? 120 : 50, dIa, dFa);
    // The offsets build on one another: E leaves C's offset 31 m inside the zone, F leaves E at 65
    // m and G leaves F at 82 m. Deep inside, s2 = -6800 gives E -16600, F -20600 and G -32600.
    // Near both ends at once, the far end's value wins.
    if (sette) {
      if (dI < 31 || dF < 31) {
        oE = s2;
      } else {
        oE = s2 - 9800;
        if (dI < 81) oE = s2 - 9800 * raccordo_lento(dI - 31, 50);
        if (dF < 81) oE = s2 - 9800 * raccordo_lento(dF - 31, 50);
      }
      if (dI < 65 || dF < 65) {
        oF = oE;
      } else {
        oF = oE - 4000;
        if (dI < 90) oF = oE - 4000 * raccordo_lento(dI - 65, 25);
        if (dF < 90) oF = oE - 4000 * raccordo_lento(dF - 65, 25);
      }
      if (dI < 82 || dF < 82) {
        oG = oF;
      } else {
        oG = oF - 12000;
        if (dI < 117) oG = oF - 12000 * raccordo_lento(dI - 82, 35);
        if (dF < 117) oG = oF - 12000 * raccordo_lento(dF - 82, 35);
      }
    }
  }

  const bool secondo = s.primo_binario != 0;
  // The train's own track is the one projected, so the remaining offsets are measured from where
  // it really runs.
  const double OB = termine_osservatore(secondo);
  const riga_zona z = inizia_riga(secondo ? s2 : s1, 0);

  // Tracks A to D, and E to G in layouts 7 and 760.
  const double spost[7] = {s1, s1, s2, s2, oE, oF, oG};
  // A and C lie at their offset, the others are mirrored on the right, so a negative offset pushes
  // the two sides apart. With s1 = -2500, A is centred on -2500 and B's rails start at 6000,
  // leaving room for the island.
  for (size_t k = 0; k < (sette ? 7u : 4u); ++k) {
    const double o = spost[k];
    if (k == 0 || k == 2) {
      rotaia(z, 2 * k, o - 860, o - 670);
      rotaia(z, 2 * k + 1, o + 670, o + 860);
      banda(z, k, o - 1290, o + 1290);
    } else {
      rotaia(z, 2 * k, 3500 - o, 3740 - o);
      rotaia(z, 2 * k + 1, 5030 - o, 5320 - o);
      banda(z, k, 2980 - o, 5700 - o);
    }
  }
  // Two heads per track, in the order of `spost`; layout 460 passes the first eight and so leaves
  // out E to G.
  const double t[14] = {s1 + 780, s1 - 780, 3660 - s1, 5240 - s1, s2 + 780, s2 - 780, 3660 - s2,
                        5240 - s2, 3660 - oE, 5240 - oE, 3660 - oF, 5240 - oF, 3660 - oG, 5240 - oG};
  teste(z, t, sette ? 14 : 8, n_lontani, n_testa);
  // With the extra tracks the right-hand edges follow G, the outermost, while the left-hand ones
  // follow C in both cases.
  if (sette)
    bordi(z, s2 - 1930, 6580 - oG, s2 - 23930, 17580 - oG, s2 - 16530, 6580 - oG, 10180 - oG);
  else
    bordi(z, s2 - 1930, 6580 - s2, s2 - 31930, 25580 - s2, s2 - 24530, 14580 - s2, 18180 - s2);

  // Platform 1, the island between A and B.
  const double sv = stato_corsa.scostamento_visuale;
  auto& stato = st.stato_marciapiede;
  // Away from the zone's start the face is stored just when the observer offset is under -0.5;
  // otherwise it begins in the last 80 m.
  const bool faccia1 = dI < 80 || sv < -0.5;
  // With the 70 m reduction the platform opens 115 m before the zone's end instead of 45. A shifts
  // this first pair to suit the exact opening metre, which falls between rows.
  if (stato[0] == 0 && dF > 45 + rid) {
    const double A = v.riga <= 4 ? 0 : termine_marciapiede(-10, s.fine - rid - 45);
    stato[0] = 1;
    const record_punto vicino{z.x(s1 + 2110 + OB), round_i32(z.Y + A)};
    coppia(0, {round_i32(z.xf(2400 - s1 - 300 * sv) + 3 * A), round_i32(z.Y + A)}, vicino);
    if (faccia1) coppia(1, vicino, vicino);
  }
  // Not an else: the row that opens the platform also adds its own pair. With s1 = -2500 and no
  // observer offset the island runs from -390 to 4900, between A's right rail and B's left one.
  if (stato[0] == 1) {
    const int32_t xv = z.x(s1 + 2110 + OB);
    coppia(0, {z.x(2400 - s1 - 300 * sv), z.Y}, {xv, z.Y});
    if (faccia1) faccia(z, 1, 0, {xv, z.Y + 1}, {z.x(s1 + 1900), z.Y + 1}, 500 - 0.1 * OB);
    // State 3 shuts both blocks, so the nearer rows leave the finished outline alone.
    if (dI < 40) chiudi(z, 0, v.riga <= 5 ? 0 : termine_marciapiede(-20, s.inizio + 40), 400);
  }

  // Platform 2, beside C.
  const double C = std::max(160 * sv, -850.0);
  // s2 refers to the shared track offset, so forcing it to -6800 also changes what later readers
  // see. This row's rails are already stored with the eased value; the platform alone is held at
  // full spread. C stops at -850, reached at an observer offset of about -5.3.
  if (stato[1] == 0 && dF > 47 + rid) {
    double A = 0;
    if (v.riga <= 4)
      s2 = -6800;
    else
      A = termine_marciapiede(-10, s.fine - rid - 47);
    stato[1] = 1;
    const record_punto vicino{round_i32(z.xf(s2 - C - 2980) - A), round_i32(z.Y + A)};
    coppia(2, {round_i32(z.xf(s2 - 19000) - 3 * A), round_i32(z.Y + A)}, vicino);
    coppia(3, vicino, vicino);
  }
  if (stato[1] == 1) {
    if (tipo == famiglia7::s7 && v.riga >= 3) s2 = -6800;
    const int32_t xv = z.x(s2 - C - 2980);
    coppia(2, {z.x(s2 - 19000), z.Y}, {xv, z.Y});
    faccia(z, 3, 2, {xv, z.Y}, {z.x(s2 - 1900), z.Y}, 500 - 0.2 * OB);
    if (dI < 55) {
      const double A = v.riga <= 4 ? 0 : termine_marciapiede(-20, s.inizio + 55);
      chiudi2(z, A, -2, A, 550, false, 0);
    }
  }

  // The low extra platforms.
  const int32_t treno = stato_corsa.posizione_treno_intera;
  // The margin over the opening distance keeps the opening metre ahead of the train: 108 - 87
  // gives 21 m for the first platform, 169 - 125 gives 44 m for the second.
  if (s.fine - treno > 108 + rid)
    marciapiede_extra(z, s, {2, 87, true, -10, -18, 4, 2, 13500, 6, 4, 5000, 82, 63, 15, 0, 0});
  if (sette && s.fine - treno > 169)
    marciapiede_extra(z, s, {3, 125, false, -20, -10, 4, 2, 28000, 7, 9, 4500, 115, 77, 35, 4, 8});
}

enum class famiglia24 { s24, s23, s2360, sbu2, sbu260, sbu1 };

// The same order of work as righe7 for the layouts with up to four tracks. The flags choose
// offsets and edges, while the opening, row and closing steps of the two platforms are common.
void righe24(famiglia24 tipo, int32_t& n_lontani, int32_t& n_testa) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  const record_stazione& s = stazione_vista();
  using f = famiglia24;
  const bool f24 = tipo == f::s24, bu1 = tipo == f::sbu1;
  const bool f23 = tipo == f::s23 || tipo == f::s2360 || tipo == f::sbu2 || tipo == f::sbu260;
  const bool bu2 = tipo == f::sbu2 || tipo == f::sbu260;
  const bool lunghe = tipo == f::s2360 || tipo == f::sbu260;
  const bool aperta = f24 && s.opzione_80 != 0;  // layout 24 with its tracks spread apart

  distanze(s);
  const double dI = st.distanza_inizio_stazione, dF = st.distanza_fine_stazione;
  const int32_t rid = st.riduzione_marciapiede;
  double chiusura2 = 60;
  double& a = v.offset_binario_a;
  double& b = st.offset_binario_b;
  double& c = st.offset_binario_c;
  double& d = st.offset_binario_d;
  // Cleared on each row because they are set again just inside the connecting stretch; sbu1 leaves
  // them as they are.
  if (!bu1) a = b = c = d = 0;

  double& s1 = v.scostamento_binario1;
  double& s2 = v.scostamento_binario2;
  // Layout 24 with its tracks together runs on the first track whatever the record says; the
  // record is left as loaded.
  int32_t primo = s.primo_binario;
  if (f24 && !aperta) {
    primo = 0;
    chiusura2 = 48;
    s1 = s2 = 0;
  } else if (f24) {
    chiusura2 = 55;
  }
  // Layout 24 spread apart eases to -2500 and -6800; the 23 and bu2 groups keep the first track at
  // 0 and take the second to -10000. As above, the row that finds the flag at 0 uses s2 = 0.
  if (!bu1 && (aperta || f23)) {
    const double di = lunghe ? dI + 50 : dI, df = lunghe ? dF + 50 : dF;
    s1 = aperta ? attenua(-2500, 80, dI, dF) : 0;
    if (st.scostamento_binario2_iniziato == 0) {
      st.scostamento_binario2_iniziato = 1;
      s2 = 0;
    } else {
      s2 = aperta ? attenua(-6800, 50, dI, dF) : attenua(-10000, lunghe ? 160 : 65, di, df);
    }
  }

  // Over 150 m, starting 100 m before the reference point, the rails of slots 4 and 5 swing across
  // to the second track and back. In the middle they coincide with it: -860 + 4360 = 3500 and 860
  // + 4460 = 5320, the outer edges of rails 2 and 3.
  if (f24 && !aperta && s.opzione_85 == 1) {
    const double w = v.posizione_disegno - s.riferimento + v.frazione_metro + 100;
    st.distanza_comunicazione = w;
    if (w > 0 && w < 150) {
      a = 4440, b = 4460, c = 4360, d = 4360;
      if (w + 2 < 50) {
        const double E = 4450 * raccordo(w, 50);
        a = b = d = E;
        c = 0.99 * E;
      }
      if (w - 2 > 100) {
        const double E = 4450 * raccordo(150 - w, 50);
        a = b = d = E;
        c = 0.98 * E;
      }
    }
  }

  const bool secondo = !bu1 && primo != 0;
  const double R = bu1 ? 0 : (secondo ? s2 : s1);
  const double OB = bu1 ? 0 : termine_osservatore(secondo);
  // s2 is negative, so the correction moves the axis to the right: with s2 = -10000 by the width
  // of 800 mm.
  riga_zona z = inizia_riga(R, f23 && secondo ? 0.08 * v.proiezione_scala_x * s2 : 0);
  // Row index, scale and height still come from inizia_riga; just the local axis is replaced, and
  // the shared one keeps the value computed there.
  if (bu1) z.asse = v.proiezione_x1;

  // Rails, tops and bands.
  if (f24) {
    rotaia(z, 0, s1 - 860, s1 - 670);
    rotaia(z, 1, s1 + 670, s1 + 860);
    rotaia(z, 2, 3500 - s1, 3740 - s1);
    rotaia(z, 3, 5030 - s1, 5320 - s1);
    rotaia(z, 4, s2 - 860 + c, s2 - 670 + d);
    rotaia(z, 5, s2 + 670 + c, s2 + 860 + b);
    rotaia(z, 6, 3500 - s2, 3740 - s2);
    rotaia(z, 7, 5030 - s2, 5320 - s2);
    const double t[8] = {s1 + 780, s1 - 780, 3660 - s1, 5240 - s1,
                         s2 + 780 + b, s2 - 780 + a, 3660 - s2, 5240 - s2};
    teste(z, t, 8, n_lontani, n_testa);
    banda(z, 0, s1 - 1290, s1 + 1290);
    banda(z, 1, 2980 - s1, 5700 - s1);
    banda(z, 2, s2 - 1290 + a, s2 + 1290 + a);
    banda(z, 3, 2980 - s2, 5700 - s2);
    bordi(z, s2 - 1930, 6580 - s2, s2 - 31930, 25580 - s2, s2 - 24530, 14580 - s2, 18180 - s2);
  } else if (bu1) {
    // With a single track, the four track slots get the same positions, so the arrays are filled
    // as in the other layouts.
    for (size_t j = 0; j < 8; j += 2) {
      rotaia(z, j, -860, -670);
      rotaia(z, j + 1, 670, 860);
    }
    const double t[8] = {780, -780, 780, -780, 780, -780, 780, -780};
    teste(z, t, 8, n_lontani, n_testa);
    for (size_t k = 0; k < 4; ++k) banda(z, k, -1290, 1290);
    bordi(z, -1930, 1980, -12930, 17580, -5530, 6580, 10180);
  } else {
    rotaia(z, 0, -860, -670);
    rotaia(z, 1, 670, 860);
    rotaia(z, 4, s2 - 860, s2 - 670);
    rotaia(z, 5, s2 + 670, s2 + 860);
    if (bu2) {
      rotaia(z, 2, s2 - 860, s2 - 670);
      rotaia(z, 3, s2 + 670, s2 + 860);
      rotaia(z, 6, s2 - 860, s2 - 670);
      rotaia(z, 7, s2 + 670, s2 + 860);
      const double t[8] = {780, -780, s2 - 780, s2 + 780, s2 + 780, s2 - 780, s2 - 780, s2 + 780};
      const double n = std::nan("");
      // Heads 2, 3, 6 and 7 repeat positions already present, so the far rows skip their dots.
      const double punti[8] = {780, -780, n, n, s2 + 780, s2 - 780, n, n};
      teste(z, t, 8, n_lontani, n_testa, punti);
      banda(z, 0, -1290, 1290);
      banda(z, 1, -1290, 1290);
      banda(z, 2, s2 - 1290, s2 + 1290);
      banda(z, 3, -1290, 1290);
      bordi(z, s2 - 1930, 1980, s2 - 31930, 25580, s2 - 24530, 6580,
            tipo == f::sbu260 ? 18180 : 10180);
    } else {
      // The right-hand track doesn't depend on s2 here and is stored twice, in the second and
      // fourth slots.
      rotaia(z, 2, 3500, 3740);
      rotaia(z, 3, 5030, 5320);
      rotaia(z, 6, 3500, 3740);
      rotaia(z, 7, 5030, 5320);
      const double t[8] = {780, -780, 3660, 5240, s2 + 780, s2 - 780, 3660, 5240};
      teste(z, t, 8, n_lontani, n_testa);
      banda(z, 0, -1290, 1290);
      banda(z, 1, 2980, 5700);
      banda(z, 2, s2 - 1290, s2 + 1290);
      banda(z, 3, 2980, 5700);
      bordi(z, s2 - 1930, 6580, s2 - 31930, 25580, s2 - 24530, 14580, 18180);
    }
  }

  // Curve corrections of the platform edges.
  double& c1 = st.correzione_curva_marciapiede1;
  double& c2 = st.correzione_curva_marciapiede2;
  c1 = c2 = 0;
  const int32_t r = v.riga;
  if (st.curva_stazione > 0) {
    // -1 / s is one pixel expressed in mm; subtracted from the edge, it moves platform 1 a pixel
    // to the right. c2 stays at 800 up to row 10, then is 470 on row 11, 200 on row 20 and 0 from
    // row 27.
    c1 = -1 / z.s;
    c2 = std::max(r <= 10 ? 800.0 : 800.0 - 30 * r, 0.0);
  } else if (st.curva_stazione < 0) {
    // For the opposite curve platform 1 alone is corrected: 700 up to row 10, 300 on row 20, 0
    // from row 35.
    c1 = std::max(r <= 10 ? 700.0 : 700.0 - 20 * r, 0.0);
  }

  // Platform 1.
  const double sv = stato_corsa.scostamento_visuale;
  auto& stato = st.stato_marciapiede;
  // Each branch below must set the far, near and inner offsets, which have no default; the other
  // values change just where a layout differs.
  double lontano1, vicino1, interno1, H1 = 500, apertura1 = 47, spinta1 = 0, dy_lontano = 300;
  bool faccia1 = true;
  int32_t giu1 = 0;  // layout 24's edge face lies one pixel lower
  if (aperta) {
    apertura1 = 45, lontano1 = 2400 - s1 - 300 * sv, vicino1 = s1 + 2110 + OB - c1;
    interno1 = s1 + 1900, H1 = 500 - 0.1 * OB, spinta1 = 3, dy_lontano = -1, giu1 = 1;
    faccia1 = dI < 80 || sv < -0.5 || st.curva_stazione > 0;
  } else if (f24) {
    lontano1 = 21000, vicino1 = 7180 - c1, interno1 = 6580, spinta1 = 2, dy_lontano = -1, giu1 = 1;
  } else if (bu1) {
    lontano1 = st.limite_marciapiede_destro, vicino1 = 2280 - c1, interno1 = 1980;
  } else {
    lontano1 = 21000, vicino1 = (bu2 ? 2280 : 7180) - c1 + OB, interno1 = bu2 ? 1980 : 6580;
  }
  if (stato[0] == 0 && dF > apertura1 + rid) {
    const double A = f24 && r > 4 ? termine_marciapiede(-10, s.fine - rid - apertura1) : 0;
    stato[0] = 1;
    const record_punto vicino{z.x(vicino1), round_i32(z.Y + A)};
    coppia(0, {round_i32(z.xf(lontano1) + spinta1 * A), round_i32(z.Y + A)}, vicino);
    if (faccia1) coppia(1, vicino, vicino);
  }
  if (stato[0] == 1) {
    const int32_t xv = z.x(vicino1);
    coppia(0, {z.x(lontano1), z.Y}, {xv, z.Y});
    if (faccia1)
      faccia(z, 1, 0, {xv, z.Y + giu1}, {z.x(interno1), z.Y + giu1}, H1, dy_lontano);
    if (dI < 40) chiudi(z, 0, r <= 5 ? 0 : termine_marciapiede(-20, s.inizio + 40), 400);
  }

  // Platform 2.
  double lontano2, vicino2, interno2, H2 = 500 - 0.2 * OB, faccia2 = 450;
  // In layout 24 platform 2 lies left of the second track. In the last branch it lies between the
  // tracks: with s2 = -10000 and no observer offset or curve correction, from -8000 to -2130.
  if (f24) {
    const double C = aperta ? std::max(160 * sv, -850.0) : -850;
    lontano2 = s2 - 19000 + (aperta ? 0 : -8000), vicino2 = s2 - C - 2980 + c2, interno2 = s2 - 1900;
    faccia2 = 550;
  } else if (bu1) {
    lontano2 = -st.limite_marciapiede_sinistro, vicino2 = c2 - 2130, interno2 = -1900, H2 = 500;
  } else {
    const double C = std::max(160 * sv - 850, -1100.0);
    lontano2 = s2 + 2000, vicino2 = -C - 2980 + c2, interno2 = -1900;
  }
  if (stato[1] == 0 && dF > 47 + rid) {
    double A = 0;
    if (r > 4) A = termine_marciapiede(-10, s.fine - rid - 47);
    else if (aperta) s2 = -6800;
    // The offsets above were computed from the eased s2, so they are worked out again after s2 is
    // forced to -6800; otherwise the opening pair would not line up with the rows that follow.
    if (aperta && r <= 4) {
      lontano2 = s2 - 19000, vicino2 = s2 - std::max(160 * sv, -850.0) - 2980 + c2;
      interno2 = s2 - 1900;
    }
    stato[1] = 1;
    const record_punto vicino{round_i32(z.xf(vicino2) - A), round_i32(z.Y + A)};
    coppia(2, {round_i32(z.xf(lontano2) - 3 * A), round_i32(z.Y + A)}, vicino);
    coppia(3, vicino, vicino);
  }
  if (stato[1] == 1) {
    // From row 3 on the spread layout holds platform 2 at full offset, so its edge stays straight
    // where the tracks ease back together.
    if (aperta && r >= 3) {
      s2 = -6800;
      lontano2 = s2 - 19000, vicino2 = s2 - std::max(160 * sv, -850.0) - 2980 + c2, interno2 = s2 - 1900;
    }
    const int32_t xv = z.x(vicino2);
    coppia(2, {z.x(lontano2), z.Y}, {xv, z.Y});
    faccia(z, 3, 2, {xv, z.Y}, {z.x(interno2), z.Y}, H2);
    // The closing distance was chosen with the layout: 48 m with the tracks together, 55 m when
    // spread, 60 m elsewhere. Outside layout 24 the front face also takes the leftmost far x and
    // is raised by a pixel.
    if (dI < chiusura2) {
      const double A = r <= 4 ? 0 : termine_marciapiede(r <= 11 ? -10 : -20, s.inizio + chiusura2);
      chiudi2(z, A, 0, 0, faccia2, !f24, f24 ? 0 : 1);
    }
  }
}

}  // namespace

// In these entry points `l` counts the rows stored as far dots and `t` those stored in the
// polylines. The row routines add to both, so the caller must keep them from one row to the next.
void stazione7(int32_t& l, int32_t& t) { righe7(famiglia7::s7, l, t); }
void stazione760(int32_t& l, int32_t& t) { righe7(famiglia7::s760, l, t); }
void stazione460(int32_t& l, int32_t& t) { righe7(famiglia7::s460, l, t); }
void stazione24(int32_t& l, int32_t& t) { righe24(famiglia24::s24, l, t); }
void stazione23(int32_t& l, int32_t& t) { righe24(famiglia24::s23, l, t); }
void stazione2360(int32_t& l, int32_t& t) { righe24(famiglia24::s2360, l, t); }
void stazionebu2(int32_t& l, int32_t& t) { righe24(famiglia24::sbu2, l, t); }
void stazionebu260(int32_t& l, int32_t& t) { righe24(famiglia24::sbu260, l, t); }
void stazionebu1(int32_t& l, int32_t& t) { righe24(famiglia24::sbu1, l, t); }
