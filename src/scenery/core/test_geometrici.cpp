/*
 * Answers the drawers' questions by plane geometry on the points of the line and of the diverging
 * tracks. The public functions first turn a metre or point index into coordinates and settle
 * indices outside the range, then hand over to shared helpers: verifica_cono for the view cone,
 * classe_curva for the curvature. The cone test, the two projections and the kilometric position
 * are written to `vista`, so a later call replaces the earlier answer. Curve classes and the
 * signal offset go back to the caller alone.
 */
#include "scenery/core/test_geometrici.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/segnali_comuni.h"
#include "line/linea.h"
#include "scenery/core/stato_scenario_vista.h"

namespace {

int segno(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// The angle test shared by the line and the junction variant.
void verifica_cono(double px, double py, double& semiangolo, bool margine_bivio) {
  stato_scenario_vista& v = vista;
  const double ox = stato_corsa.osservatore_x;
  const double oy = stato_corsa.osservatore_y;
  const double tdv = stato_corsa.tangente_direzione_vista;
  // Held by reference: the shift of a negative angle by a full turn below is stored back in
  // stato_corsa.
  double& adv = stato_corsa.angolo_direzione_vista;

  const double den = ox - px + 0.00001;
  const double s = (oy - py) / den;
  const double tangente = (s - tdv) / (tdv * s + 1);
  double h = std::atan(s);
  // atan covers only half a turn. A point whose x is smaller than the observer's lies in the other
  // half, so h becomes the full heading from observer to point.
  if (den > 0) h += 3.1415;
  if (h < 0) h += 6.283;
  if (adv < 0) adv += 6.283;
  double t = std::abs(h - adv);
  // Headings on either side of zero are close together: h = 0.1 and adv = 6.2 differ by 6.1, which
  // folds to 0.183.
  if (t > 5) t = 6.283 - t;
  const double a = std::atan(semiangolo);
  // The caller's tangent is replaced by the angle, so the variable must be loaded again before the
  // next test.
  semiangolo = a;

  v.esito_visibilita = segno(tangente);
  v.fuori_vista_margine1 = 1;
  v.fuori_vista_margine2 = 1;
  if (t < a) {
    v.esito_visibilita = 0;
    v.fuori_vista_margine1 = 0;
    v.fuori_vista_margine2 = 0;
  } else if (t < a + 0.08) {
    v.fuori_vista_margine1 = 0;
    v.fuori_vista_margine2 = 0;
  } else if (t < a + 0.2) {
    v.fuori_vista_margine2 = 0;
  }
  // The line variant has a wider first margin: with a = 0.5 and t = 0.6 it clears
  // fuori_vista_margine1, while a junction point keeps it at 1.
  if (!margine_bivio && t < a + 0.11) v.fuori_vista_margine1 = 0;
}

struct tre_punti {
  double x0, y0, x1, y1, x2, y2;  // behind, at, ahead
};

// Class by the sagitta: 0 for a straight piece, else the class signed by the turning side.
int32_t classe_curva(tre_punti p, bool bivio) {
  const double mx = (p.x0 + p.x2) / 2, my = (p.y0 + p.y2) / 2;
  // Distance of the middle point from the midpoint of its neighbours, scaled to the thresholds
  // below. A value of 20 gives class 23; 28 gives 30 on the line but 23 on a diverging track,
  // where the classes stop.
  const double l = std::sqrt((p.x1 - mx) * (p.x1 - mx) + (p.y1 - my) * (p.y1 - my)) * 15100;
  if (l < 1e-7) return 0;
  int32_t c;
  if (l < 0.9)
    c = 1;
  else if (l < 1.7)
    c = 2;
  else if (l < 3.2)
    c = 3;
  else if (l < 7.9)
    c = 8;
  else if (l < 15.7)
    c = 16;
  else if (bivio || l < 23.6)
    c = 23;
  else if (l < 31)
    c = 30;
  else
    c = 37;
  double xa = p.x2, xb = p.x0;
  // A piece with no change in x would divide by zero; the nudge gives it a slope angle of about a
  // quarter turn instead.
  if (p.x1 - xa == 0) xa += 1e-8;
  if (xb - p.x1 == 0) xb += 1e-8;
  double A = std::atan((p.y1 - p.y2) / (p.x1 - xa));
  double B = std::atan((p.y0 - p.y1) / (xb - p.x1));
  if (bivio && ((A < 0) != (B < 0))) {
    if (A < 0) A += 3.1415;
    if (B < 0) B += 3.1415;
  }
  return A < B ? -c : c;
}

}  // namespace

void test_visibile(int32_t metro, double& semiangolo) {
  const auto& linea = stato_linea.punti_linea;
  double px = 0, py = 0;
  if (!linea.empty()) {
    // Metres before the start or past the end are tested at the first or last point; an empty line
    // is tested at the origin.
    size_t m = metro < 0 ? 0 : static_cast<size_t>(metro);
    if (m >= linea.size()) m = linea.size() - 1;
    px = linea[m].x;
    py = linea[m].y;
  }
  verifica_cono(px, py, semiangolo, false);
}

void test_visibile_bivio(int32_t bivio, int32_t punto, double& semiangolo) {
  // An unknown junction falls back to record 0 here, whereas test_curva_bivio returns without an
  // answer.
  if (bivio < 0 || bivio > 4) bivio = 0;
  const auto& punti = vista.bivi[static_cast<size_t>(bivio)].punti;
  size_t k = punto < 0 ? 0 : static_cast<size_t>(punto);
  if (k >= punti.size()) k = punti.size() - 1;
  verifica_cono(punti[k].x, punti[k].y, semiangolo, true);
}

void coordinata_visibile(double x, double y, double& esito) {
  stato_scenario_vista& v = vista;
  const double ox = stato_corsa.osservatore_x;
  const double oy = stato_corsa.osservatore_y;
  const double dxr = stato_corsa.retro_x - ox;
  const double dyr = stato_corsa.retro_y - oy;
  const double dx = x - ox;
  const double dy = y - oy;
  v.proiezione_laterale = dy * dxr - dx * dyr;
  v.proiezione_frontale = dx * dxr + dy * dyr;
  // Tangent of the angle to the backward direction; 1.3 is about 52 degrees. The sign follows both
  // projections: 3 over 2 gives 1, 3 over -2 gives -1. A point on the observer itself gives 0 over
  // 0, which fails the comparison and yields 0.
  const double r = v.proiezione_laterale / v.proiezione_frontale;
  esito = std::abs(r) > 1.3 ? segno(r) : 0;
}

void test_curva(int32_t& classe, int32_t metro) {
  const auto& linea = stato_linea.punti_linea;
  // The first and the last metre have no neighbour on one side: taken as straight.
  if (metro < 1 || static_cast<size_t>(metro) + 1 >= linea.size()) {
    classe = 0;
    return;
  }
  const size_t n = static_cast<size_t>(metro);
  classe = classe_curva(
      {linea[n - 1].x, linea[n - 1].y, linea[n].x, linea[n].y, linea[n + 1].x, linea[n + 1].y},
      false);
}

void test_curva_bivio(int32_t& classe, int32_t punto, int32_t bivio) {
  if (punto == 0) return;
  // The class is left as it was here too, so the caller must set it before the call.
  if (bivio < 0 || bivio > 4) return;
  const auto& p = vista.bivi[static_cast<size_t>(bivio)].punti;
  if (punto < 1 || static_cast<size_t>(punto) + 1 >= p.size()) {
    classe = 0;
    return;
  }
  const size_t k = static_cast<size_t>(punto);
  classe = classe_curva({p[k - 1].x, p[k - 1].y, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y}, true);
}

void calcola_progressiva() {
  stato_scenario_vista& v = vista;
  v.progressiva_chilometrica = v.posizione_disegno;
  v.progressiva_decrescente = 0;
  // Searched from the last slot down, so the first entry lying before the position wins; this
  // relies on the entries being stored in ascending position.
  for (int32_t i = 29; i >= 0; --i) {
    const record_progressiva& e = stato_linea.scenario.progressive[static_cast<size_t>(i)];
    // Position 0 marks an empty slot, except in slot 0, where the line's first entry may really
    // start at 0.
    if (e.posizione == 0 && i != 0) continue;
    if (e.posizione < v.posizione_disegno) {
      if (e.decrescente == 0) {
        // The entry's own position only selects it and is not subtracted: progressiva 5000 at
        // position 1200 gives 6200, or 3800 when decreasing.
        v.progressiva_chilometrica = e.progressiva + v.posizione_disegno;
      } else {
        v.progressiva_decrescente = 1;
        v.progressiva_chilometrica = e.progressiva - v.posizione_disegno;
      }
      return;
    }
  }
}

double scostamento_segnale_partenza(int32_t binario) {
  const int32_t s = stato_corsa.stazione_corrente;
  const record_stazione& st = stazione_o_vuota(s);
  // Lamp byte l (1 to 4) of the departure-signal group of track `binario` (1 to 5).
  auto luce = [&](int32_t l) -> uint8_t {
    if (binario < 1 || binario > 5) return 0;
    return st.segnali_partenza[static_cast<size_t>(binario - 1)].luci[static_cast<size_t>(l - 1)];
  };
  // Each of the first three lamps adds 1.05, so all three bring the offset back to about 0.
  double scostamento = -3.15;
  for (int32_t l = 1; l <= 3; ++l)
    if (luce(l) != 0) scostamento += 1.05;
  if (luce(4) != 0) scostamento += 0.75;

  // The object is looked up one section further for each track: riferimento 1200 and track 2 give
  // section 26.
  const double sezione = st.riferimento / 50.0 + binario;
  int32_t slot = 0;
  if (trova_oggetto_sezione(sezione, 110, slot)) {
    const record_oggetto_linea& o =
        oggetto_linea(static_cast<int64_t>(std::nearbyint(sezione)), slot);
    const int32_t p1 = o.p1, p2 = o.p2, p3 = o.p3, p4 = o.p4;
    // The parameters pack several small fields. a2 = 1285 splits into 5, 1, 1, 1 and 1 and adds
    // 2.75 in all. The p1 and p3 tests on 1000 keep the sign, so negative values add nothing
    // there.
    const int32_t a1 = std::abs(p1), a2 = std::abs(p2), a3 = std::abs(p3), a4 = std::abs(p4);
    if (p1 % 1000 > 0) scostamento += 0.47;
    if ((a1 / 2000) % 14 == 1) scostamento += 0.47;
    if ((a1 / 2000) % 14 > 1) scostamento += 0.73;
    if (a2 % 20 > 0) scostamento += 0.73;
    if ((a2 / 20) % 3 > 0) scostamento += 0.67;
    if ((a2 / 60) % 4 > 0) scostamento += 0.35;
    if ((a2 / 240) % 4 > 0) scostamento += 0.35;
    if ((a2 / 960) % 3 > 0) scostamento += 0.65;
    if (p3 % 1000 > 0) scostamento += 0.47;
    if ((a3 / 1000) % 5 > 0) scostamento += 0.47;
    if ((a4 / 1000) % 3 > 0) scostamento += 0.47;
  }
  // The exact comparison holds because an untouched start value means nothing was added. Otherwise
  // -1 is the floor: one lamp gives -2.1, returned as -1.
  if (scostamento == -3.15) return -10;
  return scostamento > -1 ? scostamento : -1;
}
