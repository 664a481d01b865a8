// The pole walk of the stations with one track beside the two line tracks (layout 23): the
// seven-track walk with its own steps where this layout differs. The poles keep the plain line's
// places inside the zone, with narrow portals that carry a second insulator, zig-zag arm and
// cross-bar on the left inside the zone; the left mast's bars are drawn after the spans. The near
// span takes its laterals from the throat offset tables and draws three wires.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "line/stazioni.h"
#include "platform/numbers.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/percorso_stazione.h"
#include "scenery/station_objects/tabelle_gola.h"
#include "base/stato_corsa.h"

namespace percorso_stazione {

using platform::round_i32;

// percorri calls this before the staggers and the pole. Inside means strictly between the zone
// ends: a pole exactly at the start or the end leaves palo_interno_stazione at 0. The near span
// later reads the values left by the last position walked.
void scostamenti_stazione23(const record_stazione& st) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  v.spostamento_laterale_oggetti = 0;
  o.appoggio_scena_a = o.appoggio_scena_b = 0;
  o.altezza_base_oggetto = 0;
  o.allargamento_palo_estremo = o.prolungamento_barra_estremo = 0;
  v.offset_binario_a = 0;
  o.palo_interno_stazione = 0;
  if (v.palo_da_inizio_stazione >= 1 && v.palo_a_fine_stazione >= 1) {
    o.palo_interno_stazione = 1;
    // The shift doubles as a case label: laterali_vicini23 compares it with exactly 0 and -9000,
    // so a new value here must be changed there too.
    v.spostamento_laterale_oggetti = st.primo_binario != 0 ? -9000 : 0;
  }
}

// Corrects the signs poligolazioni has just written, so it must run after it and before the pole
// is drawn.
void segni_estremi23() {
  const stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  auto& sg = o.segno_poligolazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const int32_t r = o.curva_palo;
  const bool curva_stretta = std::abs(r) > 14;
  // poligolazioni left sg[1] at +1 and sg[3] at -1 here. On a sharp curve one of them is flipped
  // so that both follow the curve: class 15 gives +1 and +1, class -15 gives -1 and -1, while
  // class 14 changes nothing.
  if (da == 0 || af == 0) {
    if (curva_stretta) {
      if (r > 0)
        sg[3] = +1;
      else
        sg[1] = -1;
    }
  }
  if (da == 50 || af == 50) {
    // Nothing forced 50 m inside the zone but on sharp curves, where the arms turn with the curve.
    sg.fill(v.poligolazione1);
    if (curva_stretta) {
      if (r > 0) {
        if (r > 18) sg[0] = +1;
        sg[1] = +1;
      } else {
        sg[2] = -1;
        if (r < -18) sg[3] = -1;
      }
    }
  }
}

riferimento palo_vicino23(int32_t P, const record_stazione& st) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double treno = stato_corsa.posizione_treno;
  const int32_t af = v.palo_a_fine_stazione;
  const int32_t d = v.distanza_palo;
  const double sp = v.spostamento_laterale_oggetti;
  const double p = v.poligolazione1;
  const bool interno = o.palo_interno_stazione == 1;
  const auto& sg = o.segno_poligolazione;
  const auto& fl = o.poligolazione_filo;
  const auto& spp = o.spostamento_segnali_portale;
  auto& pp = v.punti_palo;

  // The shift is zero or negative and concerns only the zone-end pole in the last 50 m before it,
  // on the first track. At 20 m it is (20 - 50) / 3 = -10, which moves the right reference 10 px
  // right and 10 px up.
  if (af != 0 || P - treno >= 50)
    v.spostamento_cartelli_px = 0;
  else if (st.primo_binario != 0)
    v.spostamento_cartelli_px = round_i32((P - treno - 50) / 3);

  // The right reference stands at 2.35 m whatever track the train runs on.
  proietta_riquadro(P, 2.35 + sp / 800, 8.0, +1);
  riferimento R = proiezione_corrente();
  R.x -= v.spostamento_cartelli_px;
  R.y += v.spostamento_cartelli_px;
  // Takes back the lateral given to proietta_riquadro, so both places need the same divisor: -9000
  // / 800 = -11.25 goes in and comes out again. With different divisors the pole would move with
  // the train's track.
  R.x -= sp / 800 * R.s;
  // Kept because the projection moves on to the left reference, while portale_partenza still hangs
  // signal 3 from this pole top.
  o.sommita_palo_x = R.x;
  o.sommita_palo_y = R.y;
  o.sommita_palo_scala = R.s;
  imposta_proiezione(R);

  if (v.paloni_binari_stazione == 1 || v.binari_paloni_disegno == 2) {
    const double h3 = o.altezza_segnali_partenza[2];
    if (af == 50 && h3 > -9)
      palone1_sostegno_segnali(round_i32(R.x - (spp[2] - 4.1) * R.s), R.y - 0.3 * R.s,
                               round_i32(0.2 * R.s), (h3 + 3.3) * R.s);
    pp[3] = R.punto(p + 1.58, 2.2 + v.spostamento_cartelli_px / 400.0);
    // In a tunnel mast() draws nothing, but the call must stay: it computes palo_x1 and
    // palo_larghezza1, which ultimo_palo_destro stores.
    if (solo_palo(P)) {
      mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, false);
      ultimo_palo_destro(R);
      binari_paloni(P);
    } else {
      // The walk stops at 6 m before the train, so these limits drop the portal's details one by
      // one over the last few metres.
      if (d > 8) {
        isolatore(R, p + 1.45, 1.4);
        if (interno) isolatore(R, p - 2.65, 1.4);
        tirante(R, 2.6, 1.4, 3.2, -0.85);
      }
      // fl holds the wire's real stagger and sg only the arm's direction. The two offsets nearly
      // cancel the stagger: 0.2 + 1.32 = 1.52 with direction -1, -0.2 + 1.71 = 1.51 with direction
      // +1.
      if (d > 7) braccio(R, fl[3] + (sg[3] < 0 ? 1.71 : 1.32), 1.5, sg[3] >= 0 ? -1 : +1);
      if (d > 8) barra(R, 0, 1.4, 5.7);
      mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, d > 10);
      ultimo_palo_destro(R);
    }
  }

  // The left reference stands at -4.5 m whatever track the train runs on.
  proietta_riquadro(P, 1.5 + sp / 800, 8.0, -1);
  riferimento L = proiezione_corrente();
  L.x += (-6 - sp / 800) * L.s;
  imposta_proiezione(L);
  // These offsets go with those of signals 1 and 2 in portale_partenza (8.1 and 1.5 for this
  // layout); change them together or the brackets leave their signals.
  if (af == 50) sostegni_gruppo(L, 0, 1, L.x - (spp[0] + 8.14) * L.s, L.x + (spp[1] + 1.4) * L.s);
  // Odd entries of pp are the wire ends at this pole, even ones those of the pole walked before,
  // 50 m further on. campate draws the pairs and then copies odd to even.
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p - 5.03, 2.17);
  if (solo_palo(P)) {
    mast(L.x, L.y, L.s, L.sy, false);
    ultimo_palo_sinistro(L);
  } else {
    if (d > 8 && d < 70) {
      isolatore(L, p + 4.4, 1.4);
      if (interno) isolatore(L, p - 5.1, 1.4);
    }
    if (d > 8) tirante(L, 0.27, 0.6, 3.2, 0.85);
    if (d > 7) {
      braccio(L, fl[1] + (sg[1] > 0 ? 4.35 : 4.7), 1.5, sg[1] > 0 ? -1 : +1);
      if (interno) braccio(L, fl[0] + (sg[0] > 0 ? -5.08 : -4.8), 1.5, sg[0] > 0 ? -1 : +1);
    }
    if (d > 8) {
      barra(L, 0.3, 1.4, 5.7);
      if (interno) barra(L, 0.15, 1.4, af == 50 ? -8.5 : -6.7);
    }
    // Inside the zone the mast's bars come after the spans, over the wires.
    mast(L.x, L.y, L.s, L.sy, !interno);
    // mast() has computed the sections without drawing them; the flag leaves the bars and the
    // record of the left mast to barre_pendenti23.
    if (interno)
      o.barre_palo_sinistro_pendenti = 1;
    else
      ultimo_palo_sinistro(L);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  imposta_proiezione(L);
  return L;
}

// Used beyond 170 m. The wire anchors have the same offsets as in palo_vicino23, so spans join
// across the change of drawing, and they are set in tunnels too, where the pole's lines are
// skipped.
riferimento palo_lontano23(int32_t P) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double sp = v.spostamento_laterale_oggetti;
  const double p = v.poligolazione1;
  auto& pp = v.punti_palo;
  const bool linee = !galleria(P / 50);

  proietta_riquadro(P, 2.35 + sp / 1000, 8.0, +1);
  riferimento R = proiezione_corrente();
  R.x -= sp / 1000 * R.s;
  o.sommita_palo_x = R.x;
  o.sommita_palo_y = R.y;
  o.sommita_palo_scala = R.s;
  pp[3] = R.punto(p + 1.58, 2.2);
  if (linee)
    palone1_palone_lontanoa(R.x, R.y + 1.4 * R.sy, 5.5 * R.s, 1, R.x + 5.5 * R.s, R.y, 1, 8 * R.sy);

  proietta_riquadro(P, 1.5 + sp / 1000, 8.0, -1);
  riferimento L = proiezione_corrente();
  L.x += (-6 - sp / 1000) * L.s;
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p - 5.03, 2.17);
  if (linee) {
    palone1_palone_lontanob(L.x, L.y + 1.4 * L.sy, 5.5 * L.s, 1, L.x, L.y, 1, 8 * L.sy);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  if (v.paloni_binari_stazione == 0) binari_paloni(P);
  imposta_proiezione(L);
  return L;
}

// Needs the left reference as current projection and the section values of the last mast() call,
// so percorri runs it after campate but before portale_partenza, whose own masts would overwrite
// them. The sections start at 0, 1 and 3 m and end at 1.1, 3.1 and 8 m, overlapping by 0.1 m at
// the joints.
void barre_pendenti23() {
  stato_scenario_vista& v = vista;
  if (stato_oggetti_stazione.barre_palo_sinistro_pendenti != 1) return;
  const riferimento r = proiezione_corrente();
  palone1_barra_verticale(v.palo_x3, r.y, v.palo_larghezza3, 1.1 * r.sy);
  palone1_barra_verticale(v.palo_x2, r.y + r.sy, v.palo_larghezza2, 2.1 * r.sy);
  palone1_barra_verticale(v.palo_x1, r.y + 3 * r.sy, v.palo_larghezza1, 5 * r.sy);
  v.ultimo_palo.x2 = v.palo_x1;
  v.ultimo_palo.y2_sostegno = round_i32(r.y + 3 * r.sy);
  v.ultimo_palo.mezza_larghezza2 = v.palo_larghezza1;
  v.ultimo_palo.altezza_tabella2 = 2.7 * r.sy;
}

namespace {

// The near span's laterals: by whether the last walk position lay inside the zone and the track
// the train runs on there, then by the near pole's place at the zone's ends.
void laterali_vicini23(int32_t P, const record_stazione& st) {
  const stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  auto& c = o.laterali_campata_vicina;
  c = {};
  o.fase_campata_aggiuntiva = 0;
  // p is the stagger at the last pole walked, the far end of the span; q is the one at the near
  // pole P. dt is how far the train has run past P, negative just before it.
  const double p = v.poligolazione1, q = v.poligolazione2;
  const double dt = stato_corsa.posizione_treno - P;
  int32_t& classe = o.curva_palo;
  const double r = classe;
  const auto tabella = [&](auto f) { f(classe, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67); };

  if (o.palo_interno_stazione == 0) {
    c.lontano_23 = p + 4 - 0.43;
    c.vicino_23 = 0.89 * q + 3.5 + 0.0017 * r;
  } else if (v.spostamento_laterale_oggetti == 0) {
    c.fase_campata = dt > 38 ? -1 : 150;
    c.lontano_23 = 3.54;
    c.correzione_45 = -4.0;
    tabella(fnvdst_23_b2);
    if (classe == 0) {
      c.vicino_23 += 0.9 * q;
      c.vicino_45 += 0.9 * q;
    }
  } else if (v.spostamento_laterale_oggetti == -9000) {
    int32_t f = -1;
    if (dt <= 32) f = std::clamp(round_i32(130 - (dt - 20) * 10), -1, 350);
    // Shift in centimetres, falling as the train advances: 330 at dt = 0, 130 at 20, 10 at 32,
    // then -1. The extra 200 set next goes only into phi_a, so wires 0-1 and 2-3 run ahead of wire
    // 4-5.
    c.fase_campata = f;
    o.fase_campata_aggiuntiva = 200;
    c.correzione_45 = -3.88;
    c.correzione_01 = 0.21 * p + 3.012 - 1.11;
    c.lontano_23 = p + 4 - 3;
    tabella(fnvdst_23_b1);
    if (classe == 0) {
      c.vicino_01 += 0.21 * q;
      c.vicino_23 += 0.89 * q;
      c.vicino_45 += 0.89 * q;
    }
  }

  // The cases above follow the last pole walked, those below the near pole, 50 m nearer the train.
  // They must come second: they override some fields and keep the rest, so at the zone start on
  // the first track the extra 200 still applies.
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const bool dritto_destra = classe == 0 && q > 0;
  if (st.primo_binario == 0) {
    if (da == 0) {
      c.correzione_01 = -0.2;
      c.correzione_45 = -1.6;
      c.lontano_23 = p + 4 - 0.38;
      tabella(fnvdingresso_23_b2);
      if (dritto_destra) {
        c.vicino_23 += 0.35;
        c.vicino_45 += 0.38;
      }
      c.fase_campata = dt > 38.5 ? -1 : dt > 25 ? round_i32((dt - 25) * 10) : 0;
    }
    if (af == 50) {
      c.correzione_01 = 0;
      c.vicino_01 = -0.001 * r - 0.01 + (r > 0 ? r / 400 : 0);
      c.lontano_23 = r < 0 ? r / 25 + 3.8 : 3.8;
      c.vicino_23 = 0.2 * fn301(classe) + 0.9 * q - 1.09 + 3.76;
      c.vicino_45 = r / 45 + (0.8 * q - 6.04) - 2.3 + 0.05;
      c.correzione_45 = 3.23;
      // Fades the shift out: 200 up to 9 m, 80 at 30 m and 0 at 44 m, where inizio_campata_vicina
      // stops the near span from being drawn.
      c.fase_campata = dt <= 9 ? 200 : round_i32(200 - (dt - 9) * 5.714);
    }
    if (af == 0) {
      c.lontano_23 = p + 4 - 0.43;
      c.vicino_23 = 0.89 * q + 3.53 + r / 400;
    }
  } else {
    if (da == 0) {
      c.correzione_01 = 1.7;
      c.lontano_23 = p + 4 - 2.5;
      tabella(fnvdingresso_23_b1);
      if (dritto_destra) {
        c.vicino_23 += 0.35;
        c.vicino_45 += 0.38;
      }
      c.correzione_45 = -3.8;
      c.fase_campata = 100;
    }
    if (da == 50) {
      tabella(fnvdingresso_23_2b1);
      if (dritto_destra) {
        c.vicino_01 += 0.09;
        c.vicino_23 += 0.4;
        c.vicino_45 += 0.41;
      }
    }
    if (af == 50) {
      c.vicino_01 = r > 0 ? 1.57 : 1.47;
      c.correzione_01 = 0;
      c.correzione_45 = 3.75;
      c.vicino_45 = q - 6.75 - std::abs(r) / 700 - 2.64;
      c.lontano_23 = p + 4 - 0.1;
      c.vicino_23 = 0.89 * q + 4 + fn302(classe) - 2.57;
      c.fase_campata = dt < 32 ? round_i32(-(dt - 20) * 12) : -22;
    }
    if (af == 0) {
      c.lontano_23 = p + 4 - 0.43;
      c.vicino_23 = 0.89 * q + 3.67;
    }
  }
}

}  // namespace

// Completes the wires from the last pole walked back over the train: campate left the far ends in
// the even entries, and this computes the near ends. inizio_campata_vicina must have set the zone
// distances and poligolazione2 for P.
void campata_vicina23(int32_t P, const record_stazione& st) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double treno = stato_corsa.posizione_treno;
  laterali_vicini23(P, st);
  const auto& c = o.laterali_campata_vicina;
  const double p = v.poligolazione1, q = v.poligolazione2;
  // A phase shift of -1 cm is a shift like any other here: no wire is collapsed.
  const double phi_a = fase_campata(treno, c.fase_campata + o.fase_campata_aggiuntiva);
  // With the train at 1020 m and a shift of 150 the phase is (102000 + 550 + 150) mod 5000 = 2700,
  // so 0.54; unshifted it is 0.51.
  const double phi_b = fase_campata(treno, c.fase_campata);
  v.proiezione_dx = fase_campata(treno, 0);
  auto& pp = v.punti_palo;
  const auto dentro = [](const record_punto& x, int32_t limite_x) {
    return std::abs(x.x) < limite_x && std::abs(x.y) < 12000;
  };
  const record_punto filo23 = punto_filo(P, c.lontano_23, c.vicino_23, phi_a, 5.625);
  // A point projected too far out is dropped and pp[3] keeps its old value. campate ended by
  // copying pp[3] to pp[2], so the wire then shrinks to its far end.
  if (dentro(filo23, 14000)) pp[3] = filo23;
  pp[1] = punto_filo(P, p - c.correzione_01, q - c.vicino_01, phi_a, 5.7);
  const record_punto filo45 =
      punto_filo(P, p - c.correzione_01 - 3.8 + c.correzione_45, c.vicino_45, phi_b, 5.7);
  if (dentro(filo45, 12000)) pp[5] = filo45;

  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  int32_t n = 2;
  // The start pole counts and the end pole does not: the span beyond the start pole runs into the
  // zone, the one beyond the end pole leaves it.
  if (da >= 0 && af >= 1) {
    n = 3;
    // On the first track the wires pass to the right of the view one after the other as the train
    // runs past the near pole.
    if (o.palo_interno_stazione == 1 && st.primo_binario == 1) {
      // The double remainder keeps k between 0 and 49 just before the pole too, where -3 becomes
      // 47. At k = 33 only wire 2-3 is out, at 38 also 0-1, at 43 all three.
      const int32_t k = static_cast<int32_t>(
          ((platform::round_half_even(treno - P) % 50) + 50) % 50);
      if (k > 36) pp[0].x = pp[1].x = 650;
      if (k > 30) pp[2].x = pp[3].x = 650;
      if (k > 42) pp[4].x = pp[5].x = 650;
    }
  } else {
    // The third wire starts at the far end of wire 2-3 and slides between the near ends of the
    // other two. With those at x 300 and 410 and phase 0.5 it ends at 100 * 0.5 + 300 = 350. Both
    // joins need pp[1] and pp[3] already computed.
    const auto incrocio_lontano = [&] {
      n = 3;
      pp[4] = {round_i32((pp[3].x - pp[1].x - 10) * phi_b + pp[1].x), pp[1].y};
      pp[5] = pp[2];
    };
    const auto incrocio_vicino = [&] {
      n = 3;
      pp[4] = pp[0];
      pp[5] = {round_i32(o.curva_palo / 5.0 + pp[3].x - 6 + (pp[1].x - pp[3].x + 10) * phi_b),
               pp[3].y};
    };
    // These distances match those in campata_gola, so a join drawn there continues when its pole
    // becomes the near one.
    if (st.opzione_78 == 1) {
      if (af == -150 || da == -200)
        incrocio_lontano();
      else if (af == -50 || da == -100)
        incrocio_vicino();
    }
    const int32_t sc = stato_corsa.stazione_corrente;
    const record_stazione& prima = stazione_o_vuota(sc - 1);
    // Once the current station has moved on to the next, the joins past the previous station's end
    // are found from its own end position.
    if (sc > 1 && prima.opzione_78 == 1) {
      if (P == prima.fine + 150)
        incrocio_lontano();
      else if (P == prima.fine + 50)
        incrocio_vicino();
    }
  }
  o.fili_campata_vicina = n;
  disegna_linea_aerea_tratto_neutro(P, n);
}

}  // namespace percorso_stazione

// The layout value makes percorri use this file's steps for each visible pole: offsets, signs,
// near or far pole, then the pending bars after the spans. The near span follows once, after the
// loop.
void disegna_stazione23_paloni_oggetti() {
  percorso_stazione::percorri(percorso_stazione::disposizione::s23);
}
