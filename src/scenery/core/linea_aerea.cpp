// The contact-wire spans between two poles, with the neutral sections (boards at their ends and
// section insulators cut into the wire), and the second track's wire and pole parts where the
// line changes between single and double track.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "line/stazioni.h"
#include "line/segnali_comuni.h"
#include "line/linea.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"

#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"

namespace {

using platform::round_i32;

// The wires of the span: first track, second track, station tracks b1 and b4.
enum filo : int { filo_sx = 0, filo_dx = 1, filo_b1 = 2, filo_b4 = 3 };

// Height factor of the wire below the board's projected point, and the board's offset at a pole.
constexpr double kAltezza[4] = {2.17, 2.2, 2.2, 2.2};
constexpr double kAlPalo[4] = {3.8, 2.2, -0.4, 5.1};

platform::Colore colore_filo() {
  return static_cast<platform::Colore>(
      sfuma_colore_nebbia(vista.tavolozza[elemento::linea_aerea].colore));
}

// Wire t owns two neighbouring entries of punti_palo, 2t and 2t + 1, so b1 starts at entry 4. Of
// the second track's pair, entry 2 is the far end and entry 3 the near end, as binari_linea_aerea
// fills them.
void campata(int t) {
  platform::Surface& s = vista_immagine();
  s.fore_color = colore_filo();
  s.polyline(&vista.punti_palo[static_cast<size_t>(2 * t)], 2);
}

// Projects the board or insulator point of wire t at metre p: x and y before the height factor.
void piazza(int t, int32_t p, int32_t fs, double& x, double& y) {
  // The projection stays behind in vista: proiezione_x1, proiezione_y1 and both scales are
  // overwritten, and cartello and tampone read the scales after this call.
  const stato_scenario_vista& v = vista;
  const double spost = v.spostamento_laterale_oggetti / 1000;
  const bool stazione = fs == 1 || t == filo_b1 || t == filo_b4;
  if (t == filo_sx || t == filo_b1) {
    proietta_riquadro(p, 1.5 + (stazione ? spost : 0), 8.0, -1);
    const double sx = v.proiezione_scala_x;
    x = v.proiezione_x1 - 6 * sx;
    if (stazione) x += -spost * sx + v.scostamento_binario1 / 1000 * sx;
    y = v.proiezione_y1;
  } else {
    proietta_riquadro(p, 2.35 + (stazione ? spost : 0), 8.0, +1);
    const double sx = v.proiezione_scala_x;
    x = v.proiezione_x1;
    y = v.proiezione_y1;
    if (stazione) {
      x -= v.spostamento_cartelli_px;
      y += v.spostamento_cartelli_px;
      x += (-spost - v.scostamento_binario3 / 1000 - (t == filo_b4 ? 4.2 : 5.4)) * sx;
    }
  }
}

// The x of wire t's line at a screen height.
double x_sul_filo(int t, double y) {
  // Linear interpolation between the two ends of the span, driven by height. With ends (100, 200)
  // and (140, 180), height 190 gives about 120. The 0.0001 keeps a level span from dividing by
  // zero, and a height outside the span extrapolates.
  const record_punto& a = vista.punti_palo[static_cast<size_t>(2 * t)];
  const record_punto& b = vista.punti_palo[static_cast<size_t>(2 * t + 1)];
  return (y - a.y) * (b.x - a.x) / (b.y - a.y + 0.0001) + a.x;
}

void cartello(int t, int32_t n, int32_t p, int32_t fs) {
  const double treno = stato_corsa.posizione_treno;
  // A board shows while the train is between 70 and 9 m short of it: one at metre 1030 is drawn
  // from 960 to 1021.
  if (!(p - 70 <= treno && treno <= p - 9)) return;
  double x = 0, y = 0;
  piazza(t, p, fs, x, y);
  const double sx = vista.proiezione_scala_x, sy = vista.proiezione_scala_y;
  double cy, cx;
  // Between poles the board hangs from the wire, so its x is looked up on the drawn line at the
  // board's height. On a multiple of 50 it sits at the pole, at a fixed offset from the projected
  // point.
  if (p % 50 != 0) {
    cy = y + kAltezza[t] * sy;
    cx = x_sul_filo(t, cy);
  } else {
    cy = y + 1.75 * sy;
    cx = x + kAlPalo[t] * sx;
  }
  disegna_cartello_tratto_neutro(n, round_i32(cx), round_i32(cy), p);
}

// Lays a 2 m piece on the wire. Metres p and p + 2 are projected just for their heights, and
// x_sul_filo then finds x, so the piece follows the wire as drawn. The thickness tests use the
// scale left by the second projection, at p + 2.
void tampone(int t, int32_t p, int32_t fs) {
  stato_scenario_vista& v = vista;
  double x = 0, y = 0;
  piazza(t, p, fs, x, y);
  const int32_t ya = round_i32(y + kAltezza[t] * v.proiezione_scala_y);
  piazza(t, p + 2, fs, x, y);
  const int32_t yb = round_i32(y + kAltezza[t] * v.proiezione_scala_y);
  const record_punto A{round_i32(x_sul_filo(t, ya)), ya};
  record_punto B{round_i32(x_sul_filo(t, yb)), yb};
  const double sx = v.proiezione_scala_x;
  if (sx < 4) return;
  // Two ends rounded to the same row would leave no height, so the piece is kept at least one
  // pixel tall.
  if (std::abs(B.y - A.y) < 1) B.y = A.y - 1;
  // Parallel copies of the piece, whole pixels apart, thicker as it comes nearer.
  static constexpr record_punto spostamenti[7] = {{0, 0},   {1, 0},   {-1, 0}, {0, -1},
                                                  {-1, -1}, {-2, -1}, {-2, -2}};
  // A scale of 22 gives 6 copies and one of 10 gives 5. The largest count, 7, must not exceed the
  // entries of spostamenti, and it fills 14 entries of v.punti.
  const int segmenti = sx > 25 ? 7 : sx > 20 ? 6 : sx > 8 ? 5 : 3;
  record_punto* pt = v.punti.data();
  for (int i = 0; i < segmenti; ++i) {
    pt[2 * i] = {A.x + spostamenti[i].x, A.y + spostamenti[i].y};
    pt[2 * i + 1] = {B.x + spostamenti[i].x, B.y + spostamenti[i].y};
  }
  const elemento_tavolozza& e = v.tavolozza[elemento::tampone];
  platform::Surface& s = vista_immagine();
  if (!tratta_in_galleria(p / 50))
    s.fore_color = static_cast<platform::Colore>(sfuma_colore_nebbia(e.colore));
  else
    s.fore_color = static_cast<platform::Colore>(
        sfuma_colore_distanza(e.colore_galleria, p - stato_corsa.posizione_treno, 1, 1));
  s.poly_polyline(pt, v.conteggi_linee.data(), segmenti);
}

void disegna_cartello(int t, int32_t n, int32_t p, int32_t fs) {
  switch (t) {
    case filo_sx:
      disegna_cartello_tratto_neutro_sx(n, p, fs);
      break;
    case filo_dx:
      disegna_cartello_tratto_neutro_dx(n, p, fs);
      break;
    case filo_b1:
      disegna_cartello_tratto_neutro_b1(n, p);
      break;
    default:
      disegna_cartello_tratto_neutro_b4(n, p);
      break;
  }
}

void disegna_tampone(int t, int32_t p, int32_t fs) {
  switch (t) {
    case filo_sx:
      disegna_tampone_sx(p, fs);
      break;
    case filo_dx:
      disegna_tampone_dx(p, fs);
      break;
    case filo_b1:
      disegna_tampone_b1(p);
      break;
    default:
      disegna_tampone_b4(p);
      break;
  }
}

// The spans with no neutral section.
void campate_semplici(int32_t dp0, int32_t numero_fili) {
  stato_scenario_vista& v = vista;
  platform::Surface& s = vista_immagine();
  // The colour is set before any branch because binari_linea_aerea, called below, draws with
  // whatever colour the surface holds.
  s.fore_color = colore_filo();
  if (cavalcavia_test_no_linea_aerea(dp0)) return;
  const int32_t* conteggi = v.conteggi_linee.data();
  if (v.numero_binari_linea_aerea != 2 && v.paloni_binari_stazione != 1) {
    s.polyline(&v.punti_palo[0], 2);
    const int32_t sc = stato_corsa.stazione_corrente;
    // The station wires also run on over the span starting 50 m past the end of the previous
    // station: if that ended at 12400, over the one at 12450.
    const bool dopo_stazione = sc > 1 && dp0 == stazione_o_vuota(sc - 1).fine + 50;
    if (numero_fili >= 3 && (v.palo_da_inizio_stazione == -200 || dopo_stazione))
      s.poly_polyline(&v.punti_palo[4], conteggi, numero_fili - 2);
    binari_linea_aerea(dp0);
  } else if (v.paloni_binari_stazione_interni == 0 && v.paloni_binari_stazione == 1) {
    s.polyline(&v.punti_palo[0], 2);
    if (v.palo_da_inizio_stazione < 0 || v.numero_binari_disegno == 2)
      s.polyline(&v.punti_palo[2], 2);
    if (numero_fili == 3) s.polyline(&v.punti_palo[4], 2);
  } else {
    int32_t fili = numero_fili;
    if (v.palo_da_inizio_stazione == -100 && v.numero_binari_disegno == 1) --fili;
    s.poly_polyline(&v.punti_palo[0], conteggi, std::min<int32_t>(fili, 8));
  }
}

}  // namespace

// Draws the wires of the span starting at metre dp0. A section without a neutral-section object
// goes to campate_semplici; otherwise each wire is handled in turn from the object's values. The
// projection in vista is saved first and restored after the loop, since boards and insulators
// overwrite it.
void disegna_linea_aerea_tratto_neutro(int32_t dp0, int32_t numero_fili) {
  stato_scenario_vista& v = vista;
  if (v.tipo_palo_disegno == 0) return;
  int32_t slot = 0;
  if (!trova_oggetto_sezione(dp0 / 50, oggetto_tratto_neutro, slot)) {
    campate_semplici(dp0, numero_fili);
    return;
  }
  const record_oggetto_linea& o = oggetto_linea(dp0 / 50, slot);
  const int32_t sc = stato_corsa.stazione_corrente;
  int32_t fs = 0;
  if (sc > 0) {
    const record_stazione& st = stazione_o_vuota(sc);
    fs = st.inizio < dp0 && dp0 < st.fine && st.opzione_80 != 0 ? 1 : 0;
  }
  const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  const double treno = stato_corsa.posizione_treno;
  const int32_t p1 = o.p1, p2 = o.p2;
  int32_t cifre = o.p4;
  // The decimal digits of p4 belong to the wires, lowest digit first: 101 marks the first track
  // and b1. The division sits in the loop header so that a wire skipped by continue still uses up
  // its digit.
  for (int t = filo_sx; t <= filo_b4; ++t, cifre /= 10) {
    if (t == filo_dx && v.numero_binari_linea_aerea != 2) continue;
    if (t >= filo_b1 && fs != 1) continue;
    if (cifre % 10 != 1) {
      campata(t);
    } else if (o.p3 != 2) {
      // The boards are drawn before the wire and the insulators after it, so the wire passes over
      // the boards and the insulators cover the wire.
      if (o.p5 == 1) {
        if (p2 > 0) disegna_cartello(t, 1, dp0 + p2, fs);
        if (p1 > 0) disegna_cartello(t, 0, dp0 + p1, fs);
      }
      campata(t);
      if (dp0 < treno + 200) {
        if (p1 > 0 && dp0 + p1 - treno > 8) disegna_tampone(t, dp0 + p1, fs);
        // tampone extends 2 m forward from its metre, so this one starts 2 m early to end at p2:
        // with dp0 1000 and p2 40 it covers 1038 to 1040.
        if (p2 > 0 && dp0 + p2 - treno > 8) disegna_tampone(t, dp0 + p2 - 2, fs);
      }
    } else if (o.p5 == 1) {
      // With p3 equal to 2 the wire is left out over the whole span. Here p1 and p2 are mere
      // flags, and the boards go to the span's two ends instead of to those offsets.
      if (p2 != 0) disegna_cartello(t, 1, dp0 + 50, fs);
      if (p1 != 0) disegna_cartello(t, 0, dp0, fs);
    }
  }
  v.proiezione_x1 = x1;
  v.proiezione_y1 = y1;
  v.proiezione_scala_x = sx;
  v.proiezione_scala_y = sy;
}

void disegna_cartello_tratto_neutro_sx(int32_t n, int32_t p, int32_t fs) {
  cartello(filo_sx, n, p, fs);
}
void disegna_cartello_tratto_neutro_dx(int32_t n, int32_t p, int32_t fs) {
  cartello(filo_dx, n, p, fs);
}
void disegna_cartello_tratto_neutro_b1(int32_t n, int32_t p) { cartello(filo_b1, n, p, 1); }
void disegna_cartello_tratto_neutro_b4(int32_t n, int32_t p) { cartello(filo_b4, n, p, 1); }
void disegna_tampone_sx(int32_t p, int32_t fs) { tampone(filo_sx, p, fs); }
void disegna_tampone_dx(int32_t p, int32_t fs) { tampone(filo_dx, p, fs); }
void disegna_tampone_b1(int32_t p) { tampone(filo_b1, p, 1); }
void disegna_tampone_b4(int32_t p) { tampone(filo_b4, p, 1); }

namespace {

// The point of a wire 5.5 m ahead of the train on the span from metre P (lateral `vicino`) to
// P + 50 (lateral `lontano`), at a height.
record_punto punto_davanti_treno(int32_t P, double lontano, double vicino, double altezza) {
  stato_scenario_vista& v = vista;
  // Share of the 50 m span already covered at 5.5 m ahead of the train, counted in centimetres.
  // With the train at 1014.5 the sum is 102000, the remainder 2000 and f 0.4, which is metre 1020.
  const double f =
      static_cast<double>(round_i32(stato_corsa.posizione_treno * 100 + 550) % 5000) / 5000;
  v.proiezione_dx = f;
  const auto& l = stato_linea.punti_linea;
  auto laterale = [&](int32_t i, double q, double& x, double& y) {
    if (l.size() < 2) {
      x = y = 0;
      return;
    }
    // The index is held to a point that has a successor, because the sideways direction is taken
    // from the step to the next point. That step is turned by a right angle and multiplied by q.
    size_t n = i < 0 ? 0 : static_cast<size_t>(i);
    if (n + 1 >= l.size()) n = l.size() - 2;
    x = l[n].x + (l[n + 1].y - l[n].y) * q;
    y = l[n].y + (l[n].x - l[n + 1].x) * q;
  };
  laterale(P + 50, lontano, v.filo_lontano_x, v.filo_lontano_y);
  laterale(P, vicino, v.filo_vicino_x, v.filo_vicino_y);
  v.filo_x = v.filo_vicino_x + (v.filo_lontano_x - v.filo_vicino_x) * f;
  v.filo_y = v.filo_vicino_y + (v.filo_lontano_y - v.filo_vicino_y) * f;
  trasforma_coordinate(v.proiezione_x, v.proiezione_y, v.filo_x, v.filo_y, altezza);
  return {round_i32((v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x),
          round_i32((v.centro_schermo_y + v.proiezione_y) * v.scala_schermo_y)};
}

}  // namespace

void binari_linea_aerea(int32_t P) {
  stato_scenario_vista& v = vista;
  test_curva(v.curva_linea_aerea, P);
  if (v.numero_binari_disegno != 2) return;
  const int32_t C = v.posizione_cambio_binari;
  const double treno = stato_corsa.posizione_treno;
  const double s1 = v.poligolazione1, s2 = v.poligolazione2;
  // Laterals of the second track's wire: full at the far and the near end, half, on the driven
  // track.
  const double pieno_lontano = s1 + 4 - 0.43;
  const double pieno_vicino = 0.89 * s2 + 4 - 0.5 + 0.0017 * v.curva_linea_aerea;
  double lontano = 0, vicino = 0, altezza = 5.625;
  // With length 0 the second wire joins or leaves the first within one span. Ending at C, its far
  // end takes the first wire's far point; starting at C, its near end takes the first wire's near
  // point.
  if (v.lunghezza_cambio_binari == 0) {
    if (P == C - 50 && C - 10 > treno) {
      v.punti_palo[2] = v.punti_palo[0];
      lontano = s1, vicino = pieno_vicino;
    } else if (P == C && C + 41 > treno) {
      if (C - 5 > treno) v.punti_palo[3] = v.punti_palo[1];
      lontano = pieno_lontano, vicino = s2, altezza = 5.76;
    } else {
      return;
    }
  } else {
    // A longer change spreads over two spans: full offset at C - 100, half at C - 50 and on the
    // first track at C, or the mirror image from C to C + 100.
    if (P == C - 100 && C - 59 > treno) {
      lontano = s1 + 1.85, vicino = pieno_vicino;
    } else if (P == C - 50 && C - 9 > treno) {
      v.punti_palo[2] = v.punti_palo[0];
      lontano = s1, vicino = s2 + 1.85;
    } else if (P == C && C + 41 > treno) {
      if (C - 5 > treno) v.punti_palo[3] = v.punti_palo[1];
      lontano = s1 + 1.85, vicino = s2;
    } else if (P == C + 50 && C + 91 > treno) {
      lontano = pieno_lontano, vicino = s2 + 1.85;
    } else {
      return;
    }
  }
  // Once the train is within 5 m of the near pole or past it, the near end moves to a point ahead
  // of the train. This is the exact complement of the C - 5 > treno tests above, so the copied
  // near point and this one never compete.
  if (P - 5 <= treno) v.punti_palo[3] = punto_davanti_treno(P, lontano, vicino, altezza);
  vista_immagine().polyline(&v.punti_palo[2], 2);
}

void binari_paloni(int32_t P) {
  stato_scenario_vista& v = vista;
  if (tratta_in_galleria(P / 50)) return;
  if (std::abs(v.fattore_secondo_binario - 0.5) > 0.2) return;
  proietta_riquadro(P, 1.5, 8.0, -1);
  v.proiezione_x1 -= 6 * v.proiezione_scala_x;
  const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
  const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
  const double st = v.poligolazione1;
  // This is the near end that binari_linea_aerea uses for the second wire at half offset. It is
  // stored before the distance tests, so the wire has its end even when the pole's parts are no
  // longer drawn.
  v.punti_palo[3] = {round_i32(x1 + (st + 1.58 + 4.98) * sx), round_i32(y1 + 2.2 * sy)};
  if (v.distanza_palo > 8)
    palone1_isolatore_alto(round_i32(x1 + (st + 4.4) * sx), round_i32(y1 + 1.4 * sy), sx);
  if (v.distanza_palo > 7) {
    // The sign of the lateral picks the side of the arm: -0.2 puts it 6.5 scaled units from x1
    // with +1, while 0.2 puts it at 6.55 with -1.
    if (st <= 0)
      palone1_poligolazione(x1 + (st + 4.7 + 2) * sx, y1 + 1.5 * sy, sx, +1);
    else
      palone1_poligolazione(x1 + (st + 4.35 + 2) * sx, y1 + 1.5 * sy, sx, -1);
  }
  if (v.distanza_palo > 8)
    palone1_barra_orizzontale(x1 + 0.3 * sx, y1 + 1.4 * sy, 7.2 * sx, 0.17 * sy);
}
