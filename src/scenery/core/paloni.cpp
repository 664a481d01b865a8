// The pole-and-object pass of the plain line, the pole type in force at a position and the two
// small questions the station walks and the wire drawer ask of the poles.
#include "scenery/core/paloni.h"

#include <algorithm>
#include <cmath>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "scenery/landscape/paesaggio.h"
#include "line/stazioni.h"
#include "line/segnali_comuni.h"
#include "line/linea.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/core/bivi.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/proiezione.h"

#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/stato_paesaggio.h"

namespace {

using platform::round_i32;

bool galleria(int64_t sezione) { return tratta_in_galleria(sezione); }

// Section of a position: whole 50 m steps (positions here are never negative).
int32_t sezione_di(int32_t p) { return p / 50; }

// Stagger of the wire at a pole: on the side of the curve class, or 20 m further back when the
// pole stands on straight track; on straight track alternately +0.2 at multiples of 100 m.
double poligolazione(int32_t c, int32_t c_indietro, int32_t P) {
  // The curve at the pole wins over the one 20 m back, and the alternation counts just when both
  // classes are 0. On straight track P = 1200 gives +0.2 and P = 1250 gives -0.2, so the result is
  // never 0.
  if (c > 0) return 0.2;
  if (c < 0) return -0.2;
  if (c_indietro > 0) return 0.2;
  if (c_indietro < 0) return -0.2;
  return P % 100 == 0 ? 0.2 : -0.2;
}


// Mast sections of the mast whose lowest section starts at palo_x1, 0.5 m wide.
void sezioni_palo(double sx) {
  // palo_x1 must be set beforehand; the other two starts and the three widths are derived here and
  // stay in vista until the next mast. With sx = 20 the lowest width is 10, the upper ones 7 and
  // 4.
  stato_scenario_vista& v = vista;
  v.palo_larghezza1 = round_i32(0.5 * sx);
  tre_sezioni_palo(v.palo_x1, v.palo_x2, v.palo_x3, v.palo_larghezza1, v.palo_larghezza2,
                   v.palo_larghezza3);
}

// Stacks the sections from the narrow top down: they start at y1, y1 + sy and y1 + 3 sy, and the
// lowest ends at y1 + 8 sy. The upper two are 0.1 sy longer than their step, so rounding leaves no
// gap at the joints. Needs the values left by sezioni_palo.
void tre_barre(double y1, double sy) {
  const stato_scenario_vista& v = vista;
  palone1_barra_verticale(v.palo_x3, y1, v.palo_larghezza3, 1.1 * sy);
  palone1_barra_verticale(v.palo_x2, y1 + sy, v.palo_larghezza2, 2.1 * sy);
  palone1_barra_verticale(v.palo_x1, y1 + 3 * sy, v.palo_larghezza1, 5 * sy);
}

// Reference B: the left mast's head, lateral -4.5 m, height 8 m; the driven track's wire point.
void riferimento_sinistro(int32_t P) {
  stato_scenario_vista& v = vista;
  proietta_riquadro(P, 1.5, 8.0, -1);
  // Moves the shared projection origin itself from lateral 1.5 to 1.5 - 6 = -4.5 m. Whoever still
  // needs the right mast's origin must have used it before this call, and palone2 must come after
  // it because it measures from this one.
  v.proiezione_x1 -= 6 * v.proiezione_scala_x;
  v.punti_palo[1] = {round_i32(v.proiezione_x1 + (v.poligolazione1 + 4.52) * v.proiezione_scala_x),
                     round_i32(v.proiezione_y1 + 2.17 * v.proiezione_scala_y)};
}

// The pole at P and its span (the position is visible).
void palo_e_campata(int32_t P) {
  stato_scenario_vista& v = vista;
  const bool in_galleria = galleria(sezione_di(P));

  int32_t c = 0;
  test_curva(c, P);
  int32_t c_indietro = 0;
  // The look 20 m back is needed just on straight track; on a curve c_indietro stays 0 and
  // poligolazione ignores it.
  if (c == 0) test_curva(c_indietro, P - 20);
  v.classe_curva_palo = c;
  v.poligolazione1 = poligolazione(c, c_indietro, P);
  const double st = v.poligolazione1;

  // Reference A: the right mast's head; the second track's wire point.
  proietta_riquadro(P, 2.35, 8.0, +1);
  v.punti_palo[3] = {round_i32(v.proiezione_x1 + (st + 1.58) * v.proiezione_scala_x),
                     round_i32(v.proiezione_y1 + 2.2 * v.proiezione_scala_y)};

  // Beyond 170 m the masts are plain lines: lontanoa stores the right mast's two lines and
  // lontanob draws them together with the left mast's, so the two calls must stay in this order.
  if (v.distanza_palo > 170) {
    // Far pole: each mast as its arm and its shaft.
    if (!in_galleria) {
      const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
      const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
      palone1_palone_lontanoa(x1, y1 + 1.4 * sy, 5.5 * sx, 1, x1 + 5.5 * sx, y1, 1, 8 * sy);
    }
    riferimento_sinistro(P);
    if (!in_galleria) {
      const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
      const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
      palone1_palone_lontanob(x1, y1 + 1.4 * sy, 5.5 * sx, 1, x1, y1, 1, 8 * sy);
      // The type-1 parts drop out by themselves for a portal, but palone2 makes no such test, so
      // the type is checked here.
      if (v.tipo_palo_disegno == 2) palone2();
    }
    binari_paloni(P);
  } else {
    // Right mast: drawn on double track in open air only.
    {
      const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
      const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
      const bool disegna = !in_galleria && v.binari_paloni_disegno == 2;
      if (disegna) {
        if (v.distanza_palo > 8) {
          palone1_isolatore_alto(round_i32(x1 + (st + 1.45) * sx), round_i32(y1 + 1.4 * sy), sx);
          palone1_linea_inclinata(x1 + 2.6 * sx, y1 + 1.4 * sy, 3.2 * sx, -0.85 * sy);
        }
        if (v.distanza_palo > 7) {
          // The arm runs left from its root with +1 and right with -1. As the stagger is 0.2 or
          // -0.2, this test and the `<=` of the left mast divide the cases alike.
          if (st < 0)
            palone1_poligolazione(x1 + (st + 1.71) * sx, y1 + 1.5 * sy, sx, +1);
          else
            palone1_poligolazione(x1 + (st + 1.32) * sx, y1 + 1.5 * sy, sx, -1);
        }
        if (v.distanza_palo > 8) palone1_barra_orizzontale(x1, y1 + 1.4 * sy, 5.7 * sx, 0.17 * sy);
      }
      // The mast position and the last-pole record are filled even when the right mast is not
      // drawn, so ultimo_palo does not keep values of a farther pole.
      v.palo_x1 = round_i32(x1 + 5.5 * sx);
      sezioni_palo(sx);
      if (disegna && v.distanza_palo > 12) tre_barre(y1, sy);
      v.ultimo_palo.x = v.palo_x1;
      v.ultimo_palo.y_sostegno = round_i32(y1 + 3 * sy);
      v.ultimo_palo.mezza_larghezza = v.palo_larghezza1;
      v.ultimo_palo.altezza_tabella = 2.7 * sy;
      if (!disegna) binari_paloni(P);
    }
    riferimento_sinistro(P);
    {
      const double x1 = v.proiezione_x1, y1 = v.proiezione_y1;
      const double sx = v.proiezione_scala_x, sy = v.proiezione_scala_y;
      if (!in_galleria) {
        if (v.distanza_palo > 8) {
          palone1_isolatore_alto(round_i32(x1 + (st + 4.4) * sx), round_i32(y1 + 1.4 * sy), sx);
          palone1_linea_inclinata(x1 + 0.27 * sx, y1 + 0.6 * sy, 3.2 * sx, 0.85 * sy);
        }
        if (v.distanza_palo > 7) {
          if (st <= 0)
            palone1_poligolazione(x1 + (st + 4.7) * sx, y1 + 1.5 * sy, sx, +1);
          else
            palone1_poligolazione(x1 + (st + 4.35) * sx, y1 + 1.5 * sy, sx, -1);
        }
        if (v.distanza_palo > 8)
          palone1_barra_orizzontale(x1 + 0.3 * sx, y1 + 1.4 * sy, 5.7 * sx, 0.17 * sy);
      }
      v.palo_x1 = round_i32(x1);
      sezioni_palo(sx);
      if (!in_galleria) tre_barre(y1, sy);
      v.ultimo_palo.x2 = v.palo_x1;
      v.ultimo_palo.y2_sostegno = round_i32(y1 + 3 * sy);
      v.ultimo_palo.mezza_larghezza2 = v.palo_larghezza1;
      v.ultimo_palo.altezza_tabella2 = 2.7 * sy;
      // Has to follow the ultimo_palo assignments: palone2 replaces x and x2 with the positions of
      // the portal's columns.
      if (!in_galleria && v.tipo_palo_disegno == 2) palone2();
    }
  }

  // The span from the previous (farther) pole to this one.
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P + 50);
  // An x of 10000 means that no farther pole has been stored yet. With poles at 480 and 430 m, the
  // first just stores its wire points and the second draws the span; afterwards the near points
  // become the far ones for the next pole.
  if (v.distanza_palo < 500) {
    if (v.punti_palo[0].x != 10000) disegna_linea_aerea_tratto_neutro(P, 2);
    v.punti_palo[0] = v.punti_palo[1];
    v.punti_palo[2] = v.punti_palo[3];
  }
}

// Tunnels, boards, lineside objects and kilometre posts of the position (visible or not).
void oggetti_posizione(int32_t P) {
  stato_scenario_vista& v = vista;
  int32_t sezione = sezione_di(P);
  const double treno = stato_corsa.posizione_treno;
  const bool qui_galleria = galleria(sezione);
  // P is the border between two sections: for P = 1250, section 24 lies before it and section 25
  // beyond. Tunnel before and open beyond is an exit, the reverse an entrance.
  if (galleria(sezione - 1)) {
    if (v.posizione_visibile == 1 && v.distanza_palo < 171) disegna_tavola(sezione);
    if (!qui_galleria && P - 70 < treno) {
      // Tells the end of disegna_paloni_oggetti that an exit lies less than 70 m ahead and that
      // the rain beyond it is drawn already. The tunnel is drawn after the rain, hence over it.
      stato_paesaggio.distanza_uscita_galleria = round_i32(P - treno);
      disegna_pioggia();
    }
    if (v.posizione_quasi_visibile == 1) galleria_prospettiva();
  } else {
    if (v.posizione_visibile == 1 && v.distanza_palo < 171) disegna_tavola(sezione);
    if (qui_galleria) {
      int32_t p = P;
      disegna_montagna(p);
    }
  }
  // Derived from P again, so disegna_oggetto gets this position's section whatever disegna_tavola
  // did with its argument.
  sezione = sezione_di(P);
  disegna_oggetto(sezione);
  if (P - treno < 200) {
    calcola_progressiva();
    const int32_t km = v.progressiva_chilometrica;
    // The double remainder keeps the result in 0..999 for negative values too: -950 gives 50. The
    // posts stand at remainder 50 where the count rises and at 950 where it falls.
    const int32_t resto = ((km % 1000) + 1000) % 1000;
    if ((v.progressiva_decrescente == 0 && resto == 50) ||
        (v.progressiva_decrescente != 0 && resto == 950)) {
      int32_t p = P;
      // The two sides drop out at different distances: side 0 is drawn beyond 52 m and side 1
      // beyond 58 m.
      if (P - treno > 52) {
        int32_t lato = 0;
        disegna_cippo(p, lato);
      }
      if (P - treno > 58) {
        int32_t lato = 1;
        disegna_cippo(p, lato);
      }
    }
  }
}

// The last span, from the nearest pole drawn to the point 5.5 m ahead of the train.
void ultima_campata(int32_t P) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  const int32_t U = stato_corsa.posizione_treno_intera;
  v.fattore_secondo_binario = binari12_calcola(P);
  // Starts from the class of the last pole drawn, which remains in use near the start of the line,
  // where there is no test at P.
  int32_t c = v.classe_curva_palo;
  if (U > 45) test_curva(c, P);
  int32_t c_indietro = v.classe_curva_palo;
  if (c == 0 && P > 20) test_curva(c_indietro, P - 20);
  v.poligolazione2 = poligolazione(c, c == 0 ? c_indietro : 0, P);
  // Fraction of the 50 m step reached 5.5 m ahead of the train, in centimetres. For treno = 1230:
  // 123550 % 5000 = 3550, so f = 0.71, and with P = 1200 the point lies at 1200 + 35.5 = 1235.5 m.
  const double f = static_cast<double>(round_i32(treno * 100 + 550) % 5000) / 5000;
  v.proiezione_dx = f;
  // poligolazione1 still belongs to the pole at P + 50, drawn last by the loop, and poligolazione2
  // to the one at P. Points 1 and 3 become the near ends; 0 and 2 hold the far ends.
  v.punti_palo[3] =
      punto_filo(P, v.poligolazione1 + 3.57, 0.89 * v.poligolazione2 + 3.5 + 0.0017 * c, f, 5.625);
  v.punti_palo[1] = punto_filo(P, v.poligolazione1, v.poligolazione2, f, 5.7);
  disegna_linea_aerea_tratto_neutro(P, 2);
}

}  // namespace

// The line's plan point at lateral q (m, positive to the right) of metre i.
void punto_laterale(int32_t i, double q, double& x, double& y) {
  const auto& l = stato_linea.punti_linea;
  if (l.size() < 2) {
    x = y = 0;
    return;
  }
  // Clamped so that n + 1 is still a point of the line: with 100 points n is at most 98.
  size_t n = i < 0 ? 0 : static_cast<size_t>(i);
  if (n + 1 >= l.size()) n = l.size() - 2;
  // (dy, -dx) of the step is its direction turned to the right; for a step (0, 1) the point moves
  // by +q in x. q counts as metres because consecutive points are one metre apart.
  x = l[n].x + (l[n + 1].y - l[n].y) * q;
  y = l[n].y + (l[n].x - l[n + 1].x) * q;
}

// The wire point f of the way from its point at metre P (lateral `vicino`) to its point at P + 50
// (lateral `lontano`), at a height, as a screen point.
record_punto punto_filo(int32_t P, double lontano, double vicino, double f, double altezza) {
  stato_scenario_vista& v = vista;
  // The interpolation is done in plan and projected afterwards, since equal steps along the wire
  // are not equal steps on the screen. f = 0 gives the point at P, f = 1 the one at P + 50.
  punto_laterale(P + 50, lontano, v.filo_lontano_x, v.filo_lontano_y);
  punto_laterale(P, vicino, v.filo_vicino_x, v.filo_vicino_y);
  v.filo_x = v.filo_vicino_x + (v.filo_lontano_x - v.filo_vicino_x) * f;
  v.filo_y = v.filo_vicino_y + (v.filo_lontano_y - v.filo_vicino_y) * f;
  trasforma_coordinate(v.proiezione_x, v.proiezione_y, v.filo_x, v.filo_y, altezza);
  return {round_i32((v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x),
          round_i32((v.centro_schermo_y + v.proiezione_y) * v.scala_schermo_y)};
}

int32_t tipo_paloni(int32_t x) {
  const stato_scenario_vista& v = vista;
  // Positions below 50 are treated as 50, so a change point at 50 already holds from the start of
  // the line.
  const int32_t xx = std::max(x, 50);
  const auto& pos = stato_linea.paloni_posizioni;
  int32_t tipo = 0;
  // Searched from the end, so with ascending positions the latest change at or before xx wins;
  // entries of 0 or less are skipped. With changes at 50 (type 1) and 3000 (type 2), 2950 gives 1
  // and 3000 gives 2.
  for (size_t i = pos.size(); i-- > 0;) {
    if (pos[i] > 0 && pos[i] <= xx) {
      tipo = stato_linea.paloni_tipi[i];
      break;
    }
  }
  // Portals become type 1 on single track. binari_paloni_disegno must already be set for the
  // position, which binari12_calcola does.
  if (tipo == 2 && v.binari_paloni_disegno == 1) tipo = 1;
  const int32_t s = stato_corsa.stazione_corrente;
  if (s > 0 && tipo > 1) {
    const record_stazione& st = stazione_o_vuota(s);
    const bool stazione_con_portali =
        (st.tipo >= 21 && st.tipo <= 28) || st.tipo == 61 || st.tipo == 62;
    // Judged at posizione_disegno, not at x, so asking for P + 50 still tests the station against
    // the position being drawn. The zone reaches 40 m beyond both station ends.
    if (!stazione_con_portali && v.posizione_disegno - st.inizio > -40 &&
        v.posizione_disegno - st.fine < 40)
      tipo = 1;
  }
  return tipo;
}

void binari_paloni_in_stazione_calcola() {
  stato_scenario_vista& v = vista;
  v.paloni_binari_stazione = 1;
  v.paloni_binari_stazione_interni = 1;
  // The inner flag has limits 50 m tighter: at -150 from the station's start the first flag can
  // still be 1 while the inner one is 0.
  if (v.palo_da_inizio_stazione < -175 || v.palo_a_fine_stazione < -75)
    v.paloni_binari_stazione = 0;
  if (v.palo_da_inizio_stazione < -125 || v.palo_a_fine_stazione < -25)
    v.paloni_binari_stazione_interni = 0;
}

bool cavalcavia_test_no_linea_aerea(int32_t x) {
  int32_t slot = 0;
  // The section of the span's farther end: x = 1200 looks for the overpass in section 25.
  const int32_t sezione = x / 50 + 1;
  if (!trova_oggetto_sezione(sezione, oggetto_cavalcavia, slot)) return false;
  if (oggetto_linea(sezione, slot).p5 != 1) return false;
  if (x - stato_corsa.posizione_treno <= 50) return false;
  const stato_scenario_vista& v = vista;
  // Points 0 and 2 are the farther pole's wire points, so the question must be asked before
  // palo_e_campata replaces them with the near ones.
  return v.punti_palo[0].x < stato_paesaggio.cavalcavia_senza_linea_aerea[static_cast<size_t>((0) & 1)] ||
         v.punti_palo[2].x > stato_paesaggio.cavalcavia_senza_linea_aerea[static_cast<size_t>((1) & 1)];
}

void disegna_paloni_oggetti() {
  stato_scenario_vista& v = vista;
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;
  stato_paesaggio.distanza_uscita_galleria = 0;
  v.punti_palo[0].x = 10000;

  // Rounds down for negative positions too: U = -1 gives -50, not 0. P stays a multiple of 50 only
  // while distanza_visibilita is one.
  int32_t P = (U >= 0 ? U / 50 : (U - 49) / 50) * 50 + v.distanza_visibilita;
  for (; P >= U + 6; P -= 50) {
    v.posizione_disegno = P;
    v.paloni_binari_stazione = 0;
    v.paloni_binari_stazione_interni = 0;
    // Must come before tipo_paloni, which reads the track count set here.
    v.fattore_secondo_binario = binari12_calcola(P);
    v.tipo_palo_disegno = tipo_paloni(P);
    // A portal in a junction's span falls back to type 1, where guardia then holds back the mast
    // and bars as well.
    if (v.tipo_palo_disegno == 2 && bivio_no_paloneb(P)) v.tipo_palo_disegno = 1;
    disegna_bivio_paloni();
    v.distanza_palo = P - U;
    v.distanza_oggetto = P - treno;
    if (!galleria(sezione_di(P)) && galleria(sezione_di(P) - 1)) stato_corsa.stato_galleria = 0;

    v.esito_visibilita = 0;
    v.fuori_vista_margine1 = 0;
    // Up to 200 m no test is made and the flags just reset count as visible, so the nearest poles
    // are drawn in any case.
    if (v.distanza_palo > 200) {
      double semiangolo = 0.6;
      test_visibile(P, semiangolo);
    }
    v.posizione_quasi_visibile = v.fuori_vista_margine1 == 0 ? 1 : 0;
    v.posizione_visibile = v.esito_visibilita == 0 ? 1 : 0;
    if (v.posizione_visibile == 1) palo_e_campata(P);
    oggetti_posizione(P);
  }

  // P is now the first position below U + 6. The type ends up as the one at P, or 0 if there are
  // no poles at P + 50; posizione_disegno goes first because tipo_paloni reads it.
  v.posizione_disegno = P;
  v.tipo_palo_disegno = tipo_paloni(P + 50);
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P);
  cavalcavia_ridisegna_rotaie_sopra();
  const int64_t dietro = platform::round_half_even((treno - 5) / 50);
  // Without an exit ahead it rains unless the section just behind is a tunnel. With one, the loop
  // has drawn the rain beyond it, and rain on this side is added only when the train is still
  // outside and the tunnel lies ahead.
  if (stato_paesaggio.distanza_uscita_galleria == 0) {
    if (!galleria(dietro)) disegna_pioggia();
  } else if (galleria(platform::round_half_even((treno + 45) / 50)) && !galleria(dietro)) {
    disegna_pioggia();
  }
  // The nearest pole drawn is then exactly 6 m ahead, leaving about half a metre of span, and the
  // fraction in ultima_campata wraps from 1 to 0 at 44.5 m past a pole, which would throw the
  // wire's end back to P.
  if (((U % 50) + 50) % 50 == 44) return;
  ultima_campata(P);
}
