// The station row model shared by every layout: the layout table, the row values of one depth row,
// the zone, the throat crossovers and the rows outside the zone.
#include <cmath>
#include <cstddef>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

// Maps a type code to its layout, its track bed pass and its object walk. The ranges do not
// overlap, so the order of the tests is free. Layouts 760, 2360 and bu260 reuse the pass of 7, 23
// and bu2 and differ in the walk.
voce_schema_stazione schema_tipo_stazione(int32_t t) {
  using s = schema_stazione;
  if (t >= 1 && t <= 8) return {s::s7, disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti};
  if (t == 11 || t == 12 || (t >= 21 && t <= 28) || t == 61 || t == 62)
    return {s::s24, disegna_stazione24_m_t_r, disegna_stazione24_paloni_oggetti};
  if (t >= 41 && t <= 48)
    return {s::s760, disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti};
  if (t >= 51 && t <= 54)
    return {s::s460, disegna_stazione460_m_t_r, disegna_stazione460_paloni_oggetti};
  if (t == 75 || t == 76)
    return {s::s23, disegna_stazione23_m_t_r, disegna_stazione23_paloni_oggetti};
  if (t == 85 || t == 86)
    return {s::s2360, disegna_stazione23_m_t_r, disegna_stazione2360_paloni_oggetti};
  if (t == 91 || t == 92)
    return {s::sbu2, disegna_stazionebu2_m_t_r, disegna_stazionebu2_paloni_oggetti};
  if (t == 101 || t == 102)
    return {s::sbu260, disegna_stazionebu2_m_t_r, disegna_stazionebu260_paloni_oggetti};
  if (t >= 111 && t <= 128)
    return {s::sbu1, disegna_stazionebu1_m_t_r, disegna_stazionebu1_paloni_oggetti};
  // A code in none of the ranges, such as 9 or 31, gets the default entry.
  return {};
}

// Returns the widening of the zone in metres and the routine that builds a row inside it. The pass
// is recognised by its function address.
zona_stazione zona_massicciata(void (*m)(), const record_stazione& s) {
  // The passes of 7/760, 23/2360 and bu2/bu260 choose their rows by the throat variant, not by the
  // type code (the walk goes by the type code).
  if (m == disegna_stazione7_m_t_r)
    return s.variante_gola == 2 ? zona_stazione{50, stazione760} : zona_stazione{0, stazione7};
  if (m == disegna_stazione460_m_t_r) return {50, stazione460};
  if (m == disegna_stazione23_m_t_r)
    return s.variante_gola == 4 ? zona_stazione{50, stazione2360} : zona_stazione{0, stazione23};
  if (m == disegna_stazionebu2_m_t_r)
    return s.variante_gola == 4 ? zona_stazione{50, stazionebu260} : zona_stazione{0, stazionebu2};
  if (m == disegna_stazione24_m_t_r) return {0, stazione24};
  if (m == disegna_stazionebu1_m_t_r) return {0, stazionebu1};
  return {};
}

// The station at stazione_corrente, or a shared default record when the index is out of range, so
// callers can read fields without a check. The result changes whenever that index is moved, as
// traversine_stazione does briefly.
const record_stazione& stazione_vista() {
  static const record_stazione nessuna{};
  const auto& stazioni = stato_linea.scenario.stazioni;
  const int32_t i = stato_corsa.stazione_corrente;
  if (i < 0 || static_cast<size_t>(i) >= stazioni.size()) return nessuna;
  return stazioni[static_cast<size_t>(i)];
}

// Smooth ramp from 0 at x = 0 to 1 at x = L, flat at both ends: half way it gives 0.5 to the power
// 1, that is 0.5. x must not be negative, since the power of a negative base with a fractional
// exponent is not a number.
double raccordo(double x, double L) { return std::pow(x / L, 2 - 2 * x / L); }
// Same ends, but it lags behind raccordo, with 0.5 to the power 1.5, about 0.35, half way, and it
// still climbs on reaching 1.
double raccordo_lento(double x, double L) { return std::pow(x / L, 2 - x / L); }

namespace {

// Metre m and m + 1 of the line; an index outside the points is brought to the nearest end.
void punti_metro(int64_t metro) {
  StatoStazioniVista& st = stato_stazioni_vista;
  const auto& linea = stato_linea.punti_linea;
  // With fewer than two points there is no segment, and size() - 2 below would wrap round to a
  // huge index.
  if (linea.size() < 2) {
    st.linea_x0 = st.linea_y0 = st.linea_x1 = st.linea_y1 = 0;
    return;
  }
  size_t i = metro < 0 ? 0 : static_cast<size_t>(metro);
  // Keeps i + 1 inside the list: with 100 points, metre 150 uses points 98 and 99.
  if (i > linea.size() - 2) i = linea.size() - 2;
  st.linea_x0 = linea[i].x;
  st.linea_y0 = linea[i].y;
  st.linea_x1 = linea[i + 1].x;
  st.linea_y1 = linea[i + 1].y;
}

}  // namespace

// Screen x of a point R thousandths of a metre to the side of the line at the current row,
// positive to the right. It needs the segment from punti_metro and frazione_metro, so both must be
// set first.
double proietta_riga_stazione(double R) {
  const stato_scenario_vista& v = vista;
  const StatoStazioniVista& st = stato_stazioni_vista;
  const double dx = st.linea_x1 - st.linea_x0, dy = st.linea_y1 - st.linea_y0;
  // (dy, -dx) is the segment turned to its right. It is not normalised, so R keeps its scale only
  // if the line points are one metre apart.
  const double x = st.linea_x0 + dx * v.frazione_metro + dy * R / 1000;
  const double y = st.linea_y0 + dy * v.frazione_metro - dx * R / 1000;
  const double ox = stato_corsa.osservatore_x, oy = stato_corsa.osservatore_y;
  const double dirx = stato_corsa.direzione_x, diry = stato_corsa.direzione_y;
  // Splits the vector from the observer into sideways and forward parts. Only their ratio is used,
  // so the length of the direction vector cancels out.
  const double laterale = (x - ox) * diry - (y - oy) * dirx;
  const double frontale = (x - ox) * dirx + (y - oy) * diry;
  return (v.centro_schermo_x + 1.2 * std::tan(laterale / frontale)) * v.scala_schermo_x;
}

void calcola_riga_stazione(int32_t r, bool regola_stazione) {
  stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  v.riga = r;
  const double d = v.righe_profondita[static_cast<size_t>(r)];
  // Row depths are in decimetres, hence the division by 10.
  const double p = stato_corsa.posizione_treno + d / 10;
  v.posizione_disegno = platform::round_i32(p);
  // The position is rounded, not cut, so the fraction can be negative: 105.7 gives metre 106 and
  // -0.3. Later sums add the two to get the exact place back.
  v.frazione_metro = p - v.posizione_disegno;
  punti_metro(v.posizione_disegno);
  v.proiezione_x1 = proietta_riga_stazione(0);
  // Screen units per millimetre of sideways offset; at half the depth it doubles.
  v.proiezione_scala_x = 4.45 / d;
  v.esito_visibilita = 0;
  // Only the ten farthest rows are tested for visibility. A hidden one has its centre pushed far
  // to one side, to -100 or 1000 according to the sign of the result.
  if (r < 10) {
    double semiangolo = 0.6;
    test_visibile(v.posizione_disegno, semiangolo);
    if (v.esito_visibilita == 1) v.proiezione_x1 = -100;
    if (v.esito_visibilita == -1) v.proiezione_x1 = 1000;
  }
  // Both line tracks run through a station and its throats; on a single-track line the second one
  // grows out of the first before the station and merges back after it.
  double f = binari12_calcola(v.posizione_disegno + v.frazione_metro);
  // Single-track passes keep the line's own factor, without forcing two tracks through the
  // station.
  if (!regola_stazione) {
    v.fattore_secondo_binario = f;
    return;
  }
  // Factor 0 keeps the second track fully apart and 1 lays it on the first. It is 0 from 150 m
  // before the start to 50 m after the end.
  if (s.inizio - 150 <= v.posizione_disegno && v.posizione_disegno <= s.fine + 50) {
    f = 0;
  } else if (v.numero_binari_disegno == 1) {
    // Distance still to go to the point where the tracks are fully apart: 25 m gives a factor of
    // 0.5. Beyond 49 m the line's own value stands.
    const double d1 = s.inizio - v.posizione_disegno - 150 - v.frazione_metro;
    if (d1 > 0 && d1 < 49) f = raccordo(d1, 50);
    const double d2 = v.posizione_disegno - s.fine - 50 + v.frazione_metro;
    if (d2 > 0 && d2 < 49) f = raccordo(d2, 50);
  }
  v.fattore_secondo_binario = f;
}

// Tests the rounded metre with strict limits: a station from 1000 to 1200 with W = 50 holds metres
// 951 to 1249.
bool riga_in_zona(double W) {
  const stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  const double p = v.posizione_disegno;
  return s.inizio - W < p && p < s.fine + W;
}

// Called once a frame before the first row, as the rows build up these counts and states. The zone
// distances are not cleared and carry over from earlier rows.
void azzera_righe_stazione() {
  StatoStazioniVista& st = stato_stazioni_vista;
  st.curva_stazione_calcolata = 0;
  st.scostamento_binario2_iniziato = 0;
  st.n_punti_marciapiede = {};
  st.stato_marciapiede = {};
}

namespace {

// The end rule of the crossovers after `fine`; true when the window holds the row.
bool comunicazione_fine(double y, double& e, double& f, double& g, double& h) {
  // Outside the window the outputs stay untouched, so the caller's zeros or an earlier result
  // survive.
  if (!(y > 0 && y < 150)) return false;
  e = 4460, f = 4440, g = 4360, h = 4410;
  // The offsets grow over the first 49 m: y = 25 gives e = f = h = 2230 and g about 2197.
  if (y < 49) {
    const double e1 = raccordo(y, 50);
    e = f = h = 4460 * e1;
    g = 0.985 * 4460 * e1;
  }
  // They shrink again over the last 49 m: y = 125 gives e = f = 2230, g = 2155.4 and h = 2205.4.
  if (y > 101) {
    const double e2 = raccordo(150 - y, 50);
    e = f = 4460 * e2;
    g = 0.98 * e - 30;
    h = g + 50;
  }
  return true;
}

}  // namespace

void comunicazioni_gola(gola_esterna gola) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  const record_stazione& s = stazione_vista();
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
  // Layouts 24 and 23 without their own end crossovers leave the zone distances as they are.
  const bool proprie = gola != gola_esterna::opzione_78 || s.opzione_78 == 1;
  if (proprie) {
    // Zero lies 200 m before the start, so the window of 0 to 150 below ends 50 m short of the
    // station. The end distance has its zero 50 m after the end.
    st.distanza_inizio_stazione = v.posizione_disegno - s.inizio + v.frazione_metro + 200;
    st.distanza_fine_stazione = v.posizione_disegno - s.fine + v.frazione_metro - 50;
  }
  const double x = st.distanza_inizio_stazione;
  if (proprie && gola != gola_esterna::bu1 && x > 0 && x < 150) {
    // At full offset band 2 has moved from the first track to about where the second one runs.
    a = 4440, b = 4460, c = 4360, d = 4360;
    // The ramp applies below x = 48 and its mirror above 102: x = 25 gives a = b = d = 2225 and c
    // about 2203.
    if (x + 2 < 50) {
      const double e1 = raccordo(x, 50);
      a = b = d = 4450 * e1;
      c = 0.99 * 4450 * e1;
    }
    if (x - 2 > 100) {
      const double e2 = raccordo(150 - x, 50);
      a = b = d = 4450 * e2;
      c = 0.98 * 4450 * e2;
    }
  }
  if (proprie && gola != gola_esterna::bu1)
    comunicazione_fine(st.distanza_fine_stazione, e, f, g, h);
  // The end crossovers of the station just passed stay drawn when it asks so.
  const int32_t corrente = stato_corsa.stazione_corrente;
  const auto& stazioni = stato_linea.scenario.stazioni;
  // Record 0 is not taken as a station passed. This rule runs after the current station's own, so
  // its values win where both windows hold the row.
  if (corrente > 1 && static_cast<size_t>(corrente) < stazioni.size()) {
    const record_stazione& prima = stazioni[static_cast<size_t>(corrente - 1)];
    if (prima.opzione_78 == 1)
      comunicazione_fine(v.posizione_disegno - prima.fine + v.frazione_metro - 50, e, f, g, h);
  }
  // Must come last, since the previous station may have set e to h. On a single-track line there
  // is no second track to cross to; bu1 is exempt.
  if ((v.numero_binari_disegno == 1 && gola != gola_esterna::bu1) || gola == gola_esterna::nessuna)
    a = b = c = d = e = f = g = h = 0;
  v.offset_binario_a = a;
  st.offset_binario_b = b, st.offset_binario_c = c, st.offset_binario_d = d;
  st.offset_binario_e = e, st.offset_binario_f = f, st.offset_binario_g = g, st.offset_binario_h = h;
}

void riga_fuori_zona(int32_t& n_lontani, int32_t& n_testa, int32_t bande) {
  stato_scenario_vista& v = vista;
  const StatoStazioniVista& st = stato_stazioni_vista;
  const size_t r = static_cast<size_t>(v.riga);
  // Right edges are stored backwards from slot 169, so the points run along one side and return
  // along the other: row 84 fills 84 and 85.
  const size_t rd = 169 - r;
  const double X = v.proiezione_x1, sc = v.proiezione_scala_x, q = v.fattore_secondo_binario;
  // Offsets are in millimetres from the centre of the first track.
  auto x = [&](double m) { return platform::round_i32(X + sc * m); };
  const double a = v.offset_binario_a, b = st.offset_binario_b, c = st.offset_binario_c,
               d = st.offset_binario_d, e = st.offset_binario_e, f = st.offset_binario_f,
               g = st.offset_binario_g, h = st.offset_binario_h;
  const size_t n = bande == 7 ? 7 : 4;

  // With q = 0 the band spans 2980 to 5700; with q = 1 it spans -1290 to 1290, exactly over band
  // 0.
  const double banda1[2] = {2980 - 4270 * q, 5700 - 4410 * q};
  double fasce[7][2] = {{-1290, 1290},
                        {banda1[0], banda1[1]},
                        {a - 1290, a + 1290},
                        {(3170 - e) - (1880 - e) * q, (5700 - e) - (4410 - e) * q},
                        {banda1[0], banda1[1]},
                        {banda1[0], banda1[1]},
                        {banda1[0], banda1[1]}};
  // Only x is written, so the y of each slot must already be in place. With near detail on, just
  // the 44 farthest rows are kept, in blocks of 88; the near sleepers take over from there.
  if (stato_linea.dettaglio_vicino == 0) {
    for (size_t k = 0; k < n; ++k) {
      v.punti_massicciata[170 * k + r].x = x(fasce[k][0]);
      v.punti_massicciata[170 * k + rd].x = x(fasce[k][1]);
    }
  } else if (r <= 43) {
    for (size_t k = 0; k < n; ++k) {
      v.punti_massicciata_vicina[88 * k + r].x = x(fasce[k][0]);
      v.punti_massicciata_vicina[88 * k + 87 - r].x = x(fasce[k][1]);
    }
  }
  v.punti_banchina[r].x = x(-1930);
  v.punti_banchina[rd].x = x(6580 - 4600 * q);
  v.bordi_terreno[r] = x(-12930);
  v.bordi_terreno[rd] = x(17580);
  v.bordi_fascia_laterale[r] = x(-5530);
  v.bordi_fascia_laterale[rd] = x(v.numero_binari_disegno == 1 ? 6580 : 10180);

  const double o2[2] = {3500 - 4360 * q, 3740 - 4410 * q};
  const double o3[2] = {5030 - 4360 * q, 5320 - 4460 * q};
  // The crossover offset cancels as the tracks merge: at q = 1, (3500 - g) - (4360 - g) is -860
  // whatever g is. Rails 8 to 13 repeat those of the second track, as bands 4 to 6 lie on it out
  // here.
  const double rotaie[14][2] = {{-860, -670},
                                {670, 860},
                                {o2[0], o2[1]},
                                {o3[0], o3[1]},
                                {c - 860, d - 670},
                                {c + 670, b + 860},
                                {(3500 - g) - (4360 - g) * q, (3740 - h) - (4410 - h) * q},
                                {(5030 - g) - (4360 - g) * q, (5320 - e) - (4460 - e) * q},
                                {o2[0], o2[1]}, {o3[0], o3[1]}, {o2[0], o2[1]},
                                {o3[0], o3[1]}, {o2[0], o2[1]}, {o3[0], o3[1]}};
  for (size_t j = 0; j < 2 * n; ++j) {
    v.punti_rotaie[170 * j + r].x = x(rotaie[j][0]);
    v.punti_rotaie[170 * j + rd].x = x(rotaie[j][1]);
  }
  const double t2 = 3660 - 4440 * q, t3 = 5240 - 4460 * q;
  // Two rail tops per band, in band order; bands 0 and 2 list the right rail first, the others the
  // left.
  const double teste[14] = {780, -780, t2, t3, b + 780, a - 780,
                            (3660 - f) - (4440 - f) * q, (5240 - e) - (4460 - e) * q,
                            t2, t3, t2, t3, t2, t3};
  // Rows 20 to 84 fill the 65 slots of each polyline, and rows 2 to 19 the 18 slots of single far
  // points; rows 0 and 1 add nothing. The slot comes from the counter, not from r, because rows
  // inside the zone share the lists.
  if (r >= 20) {
    for (size_t m = 0; m < 2 * n; ++m)
      v.punti_testa_rotaie[65 * m + static_cast<size_t>(n_testa)].x = x(teste[m]);
    ++n_testa;
  } else if (r >= 2) {
    for (size_t m = 0; m < 2 * n; ++m)
      v.punti_testa_rotaie_lontani[18 * m + static_cast<size_t>(n_lontani)].x = x(teste[m]);
    ++n_lontani;
  }
}

// Places an end at line position E between two rows, as k times its distance in metres from this
// row over the row spacing in decimetres. With k = 10 this is the fraction of the gap: 0.2 m
// beyond a row with a spacing of 4 dm gives 0.5, and an end nearer than the row gives a negative
// value.
double termine_marciapiede(double k, double E) {
  const stato_scenario_vista& v = vista;
  const size_t r = static_cast<size_t>(v.riga);
  const double D = v.righe_profondita[r];
  // The nearest row has no nearer one: a spacing of 2 dm stands for it.
  const double D1 = r + 1 < numero_righe_profondita ? v.righe_profondita[r + 1] : D - 2;
  return k * (E - stato_corsa.posizione_treno - D / 10) / (D - D1);
}
