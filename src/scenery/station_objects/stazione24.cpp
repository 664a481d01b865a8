// The pole walk of the two-track stations (layout 24), stations with a station track outside each
// line track and halts on the line tracks alone: the walk of the seven-track stations with four
// departure tracks, no wires of further tracks, narrower portals, the halt's own gantry, and the
// near span looked up in the throat tables. A station whose reference lies in a tunnel has its own
// walk: signals hanging free, no brackets, gantry or building, and the station's parts in the
// tunnel after the near span.
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/bivi.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/station_objects/tabelle_gola.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

namespace paloni_stazione {

using platform::round_i32;

namespace {

// A layout-24 station with diverging tracks (a halt has none).
bool con_binari(const record_stazione& st) { return st.opzione_80 != 0; }

// The track the train takes: a halt runs on the first line track whatever its record says.
bool primo_binario(const record_stazione& st) { return con_binari(st) && st.primo_binario != 0; }

// The lateral terms of the station tracks at the position: inside the zone of a station the
// station tracks' offsets and the portal widths; a halt's poles stand where the plain line's do.
void scostamenti24(const record_stazione& st) {
  // Clears every station term before the test below, so a halt, or a pole outside the zone, leaves
  // with the plain line's values instead of those of the pole drawn before it.
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  v.spostamento_laterale_oggetti = 0;
  o.appoggio_scena_a = o.appoggio_scena_b = 0;
  o.altezza_base_oggetto = 0;
  v.scostamento_binario1 = v.scostamento_binario2 = v.scostamento_binario3 = 0;
  // The zone's two end poles also keep the zeros. With inizio 1000 and fine 1400, the pole at 1050
  // has da 50 and af 350 and gets the station terms, while 1000 (da 0) and 1400 (af 0) do not.
  if (!con_binari(st) || da < 1 || af < 1) return;
  o.appoggio_scena_a = 4.3;
  o.appoggio_scena_b = 4.1;
  v.scostamento_binario1 = -2500;
  v.scostamento_binario2 = -7800;
  v.scostamento_binario3 = -5800;
  // The lateral shift must equal one of the track offsets set just above: laterali_vicini24 finds
  // the train's track by comparing the two values, and a shift that matches none of them leaves
  // its laterals at zero.
  if (st.primo_binario != 0) {
    v.spostamento_laterale_oggetti = -7800;
    if (da == 50) o.altezza_base_oggetto = 0.1;
  } else {
    v.spostamento_laterale_oggetti = -2500;
  }
}

// The pole near the train (within 170 m); returns the left reference.
riferimento palo_vicino24(int32_t P, const record_stazione& st, bool in_galleria) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double treno = stato_corsa.posizione_treno;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const int32_t d = v.distanza_palo;
  auto& pp = v.punti_palo;

  // Only the zone-end pole, once nearer than 50 m, gets a shift here, and only for the first
  // track. At 20 m it is (20 - 50) / 3 = -10, which the pp[3] line below turns into -10 / 400 =
  // -0.025 m, a slightly higher wire point.
  if (af != 0 || P - treno >= 50)
    v.spostamento_cartelli_px = 0;
  else if (primo_binario(st))
    v.spostamento_cartelli_px = round_i32((P - treno - 50) / 3);

  const riferimento R = riferimento_destro(P, true);
  const double p = v.poligolazione1;
  const double wR = o.appoggio_scena_b, wL = o.appoggio_scena_a;
  const bool laterale = v.spostamento_laterale_oggetti != 0;
  const auto& sp = o.spostamento_segnali_portale;
  const auto& sg = o.segno_poligolazione;
  const auto& fl = o.poligolazione_filo;
  const auto& h = o.altezza_segnali_partenza;
  // Supports are wanted at the pole where portale24 later hangs the departure signals. They are
  // drawn with the pole, before the wires and the heads.
  const bool sostegni = !in_galleria && af == 50;

  if (v.paloni_binari_stazione == 1 || v.binari_paloni_disegno == 2) {
    if (sostegni && con_binari(st))
      sostegni_gruppo(R, 2, 3, R.x - (sp[2] + 4.9) * R.s, R.x - sp[3] * R.s);
    // Odd entries of punti_palo are the wire ends at this pole; the even entry before each is the
    // end at the pole drawn earlier. Here pp[7] lies 4.2 m right of pp[3] (5.78 - 1.58), and both
    // move left by the portal width wR.
    pp[3] = R.punto(p + 1.58 - wR, 2.2 + v.spostamento_cartelli_px / 400.0);
    pp[7] = R.punto(p + 5.78 - wR, 2.2);
    if (solo_palo(P)) {
      mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, false);
      ultimo_palo_destro(R);
      binari_paloni(P);
    } else {
      // The walk reaches poles only 6 m ahead, so parts drop out as the pole comes close:
      // insulators, tie and cross-bar need more than 8 m, the arms more than 7, the mast's bars
      // more than 10.
      if (d > 8) {
        isolatore(R, p + 1.45, 1.4);
        if (laterale) isolatore(R, p - 2.65, 1.4);
        tirante(R, 2.6, 1.4, 3.2, -0.85);
      }
      if (d > 7) {
        // The sign of the stagger picks both the arm's mounting point and its direction, so the
        // two conditions must change together. Index 3 is the line track's arm; index 2 is the
        // station track's, drawn only where there is a lateral shift.
        braccio(R, fl[3] + (sg[3] < 0 ? 1.71 : 1.32), 1.5, sg[3] >= 0 ? -1 : +1);
        if (laterale) braccio(R, fl[2] + (sg[2] < 0 ? -2.38 : -2.7), 1.5, sg[2] >= 0 ? -1 : +1);
      }
      // Both variants end 5.7 m right of the reference; at the signal pole the bar merely starts
      // 1.4 m further left. With wR 4.1 it runs from -5.5 for 11.2 m, otherwise from -4.1 for 9.8
      // m.
      if (d > 8) {
        if (af == 50)
          barra(R, -(wR + 1.4), 1.4, wR + 7.1);
        else
          barra(R, -wR, 1.4, wR + 5.7);
      }
      mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, d > 10);
      ultimo_palo_destro(R);
    }
  }

  const riferimento L = riferimento_sinistro(P, o.altezza_base_oggetto);
  if (sostegni && con_binari(st)) {
    // The heights h start at -10 for a track without signal, hence the tests against -9 in the
    // halt's branch. The lateral places follow those of the heads in portale24 (2.4 here against
    // 2.5 there), so moving one calls for moving the other.
    sostegni_gruppo(L, 0, 1, L.x - (sp[0] + 2.6) * L.s, L.x + (sp[1] + 2.4) * L.s);
  } else if (sostegni && st.opzione_83 == 0 && v.tipo_palo_disegno != 2) {
    if (h[1] > -9) sostegno(L, L.x + (sp[1] + 2.4) * L.s, L.y - 0.3 * L.s, h[1] + 3.3);
    if ((st.opzione_78 != 0 || st.variante_gola != 0) && h[2] > -9)
      sostegno(L, L.x + 10.4 * L.s, L.y - 0.3 * L.s, h[2] + 3.2);
  }
  // On this side the second wire lies 4.3 m left of the first (4.52 - 0.22). The portal width wL
  // is not part of the sum: it moves the mast and the bar, not the wires.
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p + 0.22, 2.17);
  if (solo_palo(P)) {
    mast(L.x, L.y, L.s, L.sy, false);
    ultimo_palo_sinistro(L);
  } else {
    if (d > 8 && d < 70) {
      isolatore(L, p + 4.4, 1.4);
      if (laterale) isolatore(L, p + 0.1, 1.4);
    }
    if (d > 8) tirante(L, 0.27 - wL, 0.6, 3.2, 0.85);
    if (d > 7) {
      braccio(L, fl[1] + (sg[1] > 0 ? 4.35 : 4.7), 1.5, sg[1] > 0 ? -1 : +1);
      if (laterale) braccio(L, fl[0] + (sg[0] > 0 ? 0.12 : 0.4), 1.5, sg[0] > 0 ? -1 : +1);
    }
    if (d > 8) barra(L, 0.3 - wL, 1.4, wL + 5.7);
    // At the zone start of a station the bars come after the wires (the catenary spans).
    const bool barre = da != 0 || !con_binari(st);
    mast(L.x - wL * L.s, L.y, L.s, L.sy, barre);
    if (barre) ultimo_palo_sinistro(L);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  // Leaves the left reference as the current projection, as palo_lontano24 does too. The steps
  // after the pole measure from it.
  imposta_proiezione(L);
  return L;
}

// The pole beyond 170 m as lines; returns the left reference.
riferimento palo_lontano24(int32_t P) {
  // Sets the same four wire ends as palo_vicino24, without the small pixel shift, so that a span
  // can join a far pole to a near one. Mast and cross-bar of a side come from a single call, and
  // insulators, arms and ties are left out.
  stato_scenario_vista& v = vista;
  const StatoOggettiStazione& o = stato_oggetti_stazione;
  auto& pp = v.punti_palo;
  const double p = v.poligolazione1;
  const double wR = o.appoggio_scena_b, wL = o.appoggio_scena_a;
  const riferimento R = riferimento_destro(P, false);
  pp[3] = R.punto(p + 1.58 - wR, 2.2);
  pp[7] = R.punto(p + 5.78 - wR, 2.2);
  const bool linee = !solo_palo(P);
  if (linee)
    palone1_palone_lontanoa(R.x, R.y + 1.4 * R.sy, 5.5 * R.s, 1, R.x + 5.5 * R.s, R.y, 1, 8 * R.sy);
  const riferimento L = riferimento_sinistro(P, 0);
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p + 0.22, 2.17);
  if (linee) {
    palone1_palone_lontanob(L.x - wL * L.s, L.y + 1.4 * L.sy, (wL + 5.5) * L.s, 1, L.x - wL * L.s,
                            L.y, 1, 8 * L.sy);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  if (v.paloni_binari_stazione == 0) binari_paloni(P);
  imposta_proiezione(L);
  return L;
}

// The span from the previous pole to this one; at the zone start of a station, the left mast's
// bars after its wires.
void campate24(int32_t P, const record_stazione& st, const riferimento& L) {
  stato_scenario_vista& v = vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  platform::Surface& s = vista_immagine();
  s.fore_color =
      static_cast<platform::Colore>(sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
  // Returning here also skips the hand-over of wire ends at the bottom. The first pole nearer than
  // 500 m therefore still finds the 10000 mark in pp[0].x and draws no span of its own here; it
  // stores its ends, and the next pole draws the first wires.
  if (v.distanza_palo >= 500) return;
  const bool disegna = v.tipo_palo_disegno > 0 && pp[0].x != 10000;
  auto fili = [&](std::initializer_list<size_t> primi) {
    if (!disegna) return;
    for (size_t a : primi) s.polyline(&pp[a], 2);
  };
  // Example with inizio 1000 and fine 1300: the pole at 1300 (af 0) takes the throat span, those
  // from 1250 down to 1050 draw four wires, 1000 (da 0) takes the last branch, and 950 is a throat
  // span again.
  if (!con_binari(st) || da < 0 || af <= 0) {
    campata_gola(P, st.opzione_78 == 1);
  } else if (da > 0) {
    if (pp[0].x != 10000) disegna_linea_aerea_tratto_neutro(P, 4);
  } else {
    // The walk comes from inside the zone, so pp[4] and pp[6] still hold the station tracks' wires
    // at the pole beyond. Ending them on the line tracks' points makes the four wires run together
    // into two.
    pp[5] = pp[1];
    pp[7] = pp[3];
    fili({0, 2, 4, 6});
    if (v.distanza_palo < 170) {
      palone1_barra_verticale(v.palo_x3, L.y, v.palo_larghezza3, 1.1 * L.sy);
      palone1_barra_verticale(v.palo_x2, L.y + L.sy, v.palo_larghezza2, 2.1 * L.sy);
      palone1_barra_verticale(v.palo_x1, L.y + 3 * L.sy, v.palo_larghezza1, 5 * L.sy);
      ultimo_palo_sinistro(L);
    }
  }
  // This pole's ends become the far ends of the next span. Inside the zone four are handed on; at
  // the zone end the station tracks' wires start from the line tracks' points, so that the span to
  // the next pole opens from two wires into four.
  pp[0] = pp[1];
  pp[2] = pp[3];
  if (da > 0 && af > 0) {
    pp[4] = pp[5];
    pp[6] = pp[7];
  } else if (af == 0) {
    pp[4] = pp[0];
    pp[6] = pp[2];
  }
}

// The departure signals 50 m before the zone end: a station's gantry of four tracks, a halt's of
// tracks 2 and 3, or in a tunnel the signals of tracks 2 and 3 hanging free.
void portale24(const record_stazione& st, const riferimento& L, bool in_galleria) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double S = L.s;
  const auto& sp = o.spostamento_segnali_portale;
  const double q = o.quota_segnali_partenza1;
  const bool terzo = st.opzione_78 != 0 || st.variante_gola != 0;
  // Draws the gantry's own masts and bar where the pole type is 0. The bar reaches just past the
  // second mast: for a station from 0.3 - 4.3 = -4.0 m over 26.1 m to 22.1, with the mast at 22.0;
  // for a halt from 0.3 to 13.7, with the mast at 13.6.
  auto telaio = [&](double lunghezza, double secondo) {
    if (v.tipo_palo_disegno != 0) return;
    // Type 1 is lent to the drawing calls and taken back after them, because other steps decide by
    // this field, such as campate24, which draws wires only above 0.
    v.tipo_palo_disegno = 1;
    const double wL = o.appoggio_scena_a;
    mast(L.x - wL * S, L.y, S, L.sy, true);
    palone1_barra_orizzontale(L.x + (0.3 - wL) * S, L.y + 1.4 * L.sy, lunghezza * S, 0.21 * L.sy);
    mast(L.x + secondo * S, L.y, S, L.sy, true);
    v.tipo_palo_disegno = 0;
  };
  if (in_galleria) {
    if (st.opzione_83 != 0) return;
    segnale_partenza(st, 2, L.x + 1.5 * S + 2, L.y + (q + 4.4) * S + 2, S, false, 0, 1);
    if (terzo)
      segnale_partenza(st, 3, L.x + 11.5 * S, L.y + (q + 4.4) * S + 2, S,
                       o.ripetitore_segnale_presente3 > 0, o.stato_disco_segnale3, 1);
  } else if (con_binari(st)) {
    telaio(26.1, 22.0);
    segnale_partenza(st, 1, L.x - (sp[0] + 2.5) * S, L.y + (q + 0.4) * S, S,
                     o.ripetitore_segnale_presente > 0, o.stato_disco_segnale);
    segnale_partenza(st, 2, L.x + (sp[1] + 2.5) * S, L.y + (q + 0.4) * S, S, false, 0);
    // Tracks 3 and 4 hang from the right reference, rebuilt from the values kept for the last
    // pole. Its vertical scale is 0, so use it for x, y and s only; heights here are scaled with
    // s.
    const riferimento R{o.sommita_palo_x, o.sommita_palo_y, o.sommita_palo_scala, 0};
    const double T = R.s, q3 = o.quota_segnali_partenza3;
    segnale_partenza(st, 3, R.x - (sp[2] + 4.8) * T, R.y + (q3 + 0.4) * T, T,
                     o.ripetitore_segnale_presente3 > 0, o.stato_disco_segnale3);
    segnale_partenza(st, 4, R.x + (0.1 - sp[3]) * T, R.y + (q3 + 0.4) * T, T, false, 0);
  } else if (st.opzione_83 == 0) {
    telaio(13.4, 13.6);
    // With pole type 2 the heads move apart. For sp of zero, track 2 goes from 2.5 to 2.5 - 0.87 *
    // 2.8 = 0.064 m and track 3 from 10.5 to 13.3 m.
    o.spostamento_segnali_palone2 = v.tipo_palo_disegno == 2 ? 2.8 : 0;
    const double p2 = o.spostamento_segnali_palone2;
    segnale_partenza(st, 2, L.x + (sp[1] + 2.5 - 0.87 * p2) * S, L.y + (q + 0.4) * S, S, false, 0);
    if (terzo)
      segnale_partenza(st, 3, L.x + (sp[0] + 10.5 + p2) * S, L.y + (q + 0.4) * S, S,
                       o.ripetitore_segnale_presente3 > 0, o.stato_disco_segnale3);
  }
  imposta_proiezione(L);
}

// The dwarf signals 40 m before the zone end: the four of a station, dwarfs 2 and 3 of a halt.
void marmotte24(int32_t P, const record_stazione& st, bool in_galleria) {
  stato_scenario_vista& v = vista;
  if (!con_binari(st) && st.opzione_83 != 0) return;
  // The dwarfs stand 40 m nearer than the pole, so they need projections of their own. The pole's
  // projection is saved here and put back at the end, since testa_cartelli24 reads the current one
  // next.
  const riferimento salvato = proiezione_corrente();
  proietta_riquadro(P - 40, stato_corsa.scostamento_visuale, 0, +1);
  const double Sd = v.proiezione_scala_x;
  stato_oggetti_stazione.sommita_palo_scala = Sd;
  const bool primo = st.primo_binario != 0;
  struct posto {
    double laterale, dx;
    bool presente;
  };
  const bool stazione = con_binari(st);
  // One row per dwarf, in the order of aspetti_marmotte_stazione: laterale goes into the
  // projection, dx is added afterwards on the screen in metres times Sd. With primo_binario set,
  // the first dwarf is projected at -3.4 and then moved 5 * Sd pixels left. A halt leaves out the
  // outer two rows.
  const posto posti[4] = {{primo ? -3.4 : 3.0, primo ? -5.0 : -11.0, stazione},
                          {stazione ? (primo ? -3.95 : -3.4) : (in_galleria ? -2.0 : -2.95), 0, true},
                          {stazione ? (primo ? 2.0 : 2.6) : 1.7, 0, true},
                          {primo ? 6.3 : 2.5, primo ? 0.0 : 5.0, stazione}};
  for (size_t k = 0; k < 4; ++k) {
    const int32_t aspetto = stato_linea.aspetti_marmotte_stazione[k];
    if (aspetto <= 0 || !posti[k].presente) continue;
    proietta_riquadro(P - 40, posti[k].laterale, 0, +1);
    disegna_marmotta(v.proiezione_x1 + posti[k].dx * Sd, v.proiezione_y1, Sd, aspetto);
  }
  imposta_proiezione(salvato);
}

// The terminus head (two tracks) and the name boards.
void testa_cartelli24(int32_t P) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& sv = stato_stazioni_vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  if (sv.oltre_fine_stazione_testa != 0) {
    // The walk comes nearer with each step, so af grows: the rectangle is taken at 100 before the
    // head is drawn at 150. It spans 15.8 m left to 19 m right of the left reference, which must
    // still be the current projection.
    if (af == 100) {
      const riferimento r = proiezione_corrente();
      sv.rettangolo_stazione = {round_i32(r.x - 15.8 * r.s), round_i32(r.y + 2.8 * r.sy),
                                round_i32(r.x + 19 * r.s), round_i32(r.y + 7 * r.sy)};
      sv.rettangolo_stazione_impostato = 1;
    }
    if (af == 150) testa_stazione_2binari();
  }
  if ((da == 100 || af == 50) && !galleria(platform::round_half_even(P / 50.0)))
    disegna_cartello_nome_stazione();
}

// The laterals of the near span: by the track that carries the train (first match), then at the
// zone ends by the station's track and kind.
void laterali_vicini24(int32_t P, const record_stazione& st, int32_t curva) {
  const stato_scenario_vista& v = vista;
  auto& c = stato_oggetti_stazione.laterali_campata_vicina;
  const double p1 = v.poligolazione1, p2 = v.poligolazione2;
  // Metres the train has gone past the pole. After the walk P is the first pole below the train's
  // position + 6, so d lies roughly between -5 and 45, negative while the pole is still just
  // ahead.
  const double d = stato_corsa.posizione_treno - P;
  c = {};
  const double sl = v.spostamento_laterale_oggetti;
  if (sl == 0) {
    c.lontano_23 = p1 + 4 - 0.43;
    c.vicino_23 = 0.89 * p2 + 3.5 + 0.0017 * curva;
  } else if (sl == v.scostamento_binario1) {
    // A phase of -1 makes campata_vicina24 leave out the near pieces of wires 2-3 and 6-7, here
    // once the train is more than 38 m past the pole; before that the pieces are shifted by 300
    // cm.
    c.fase_campata = d > 38 ? -1 : 300;
    c.correzione_01 = 2.49;
    c.lontano_23 = 4.3;
    fnvdstb2(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
    // The table functions take the curve but not the stagger. On straight track the stagger at
    // this pole is added on top, with a weight for each wire; on a curve the table values stand as
    // they are.
    if (curva == 0) {
      c.vicino_23 += 0.7 * p2;
      c.vicino_45 += 0.8 * p2;
      c.vicino_67 += 0.9 * p2;
    }
  } else if (sl == v.scostamento_binario2) {
    c.fase_campata = d > 32 ? -1 : 900;
    c.correzione_01 = 0.21 * p1 + 3.012;
    c.lontano_23 = p1 + 4;
    fnvdstb1(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
    if (curva == 0) {
      c.vicino_01 += 0.21 * p2;
      c.vicino_23 += 0.89 * p2;
      c.vicino_45 += p2;
      c.vicino_67 += 0.89 * p2;
    }
  }
  c.correzione_45 = c.correzione_67 = 0;

  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const double k = curva;
  // A halt matches neither this branch nor the next and keeps the values found above. The tests
  // inside are independent and run in order, so in a zone 100 m long the middle pole meets both da
  // 50 and af 50, and the later block has the last word.
  if (primo_binario(st)) {
    if (da == 0) {
      c.correzione_01 = 2.5;
      c.lontano_23 = p1 + 4 - 0.43;
      fnvdingressob1(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
      if (curva == 0 && p2 > 0) c.vicino_23 += 0.35, c.vicino_45 += 0.38, c.vicino_67 += 0.36;
      c.correzione_45 = -0.48;
      // The shift grows while the train leaves the pole: 0 up to 10 m, (20 - 10) * 40 = 400 cm at
      // 20 m, and from 32 m the pieces are left out.
      c.fase_campata = d >= 32 ? -1 : d > 10 ? round_i32((d - 10) * 40) : 0;
    }
    if (da == 50) {
      c.correzione_01 = 3.1;
      fnvdingresso2b1(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
      if (curva == 0 && p2 < 0) c.vicino_01 -= 0.1, c.vicino_23 += 0.09, c.vicino_45 -= 0.38;
    }
    if (af == 100) c.correzione_01 = 2.9;
    if (af == 50) {
      c.vicino_01 = curva > 0 ? 3.18 : 3.08;
      c.correzione_01 = 0;
      c.correzione_45 = 3.75;
      c.correzione_67 = 3.0;
      c.vicino_45 = p2 - 6.75 - std::abs(k) / 700;
      c.lontano_23 = p1 + 4 - 0.1;
      c.vicino_23 = fn302(curva) + 0.89 * p2 + 4;
      c.vicino_67 = fn402(curva) + 0.89 * p2 + 7.6;
      // The shift shrinks as the train moves on: at 2 m it is 30 * 16.667, about 500 cm, and it
      // nears 0 at 32 m. From there -22 applies, which is not the -1 mark, so the pieces are still
      // drawn.
      c.fase_campata = d >= 32 ? -22 : round_i32(-(d - 32) * 16.667);
    }
    if (af == 0) {
      c.lontano_23 = p1 + 4 - 0.43;
      c.vicino_23 = 0.89 * p2 + 3.67;
    }
  } else if (con_binari(st)) {
    if (da == 0) {
      c.correzione_01 = 1.9;
      c.lontano_23 = p1 + 4 + 0.07;
      fnvdingressob2(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
      if (curva == 0 && p2 > 0) c.vicino_23 += 0.35, c.vicino_45 += 0.38, c.vicino_67 += 0.36;
      c.correzione_45 = 0.2;
      // Zero up to 25 m, then 10 cm for each metre (at 35 m: 100 cm), and beyond 38.5 m the pieces
      // are left out.
      c.fase_campata = d > 38.5 ? -1 : d > 25 ? round_i32((d - 25) * 10) : 0;
    }
    if (da == 50) {
      c.correzione_01 = 2.57;
      fnvdingresso2b2(curva, c.vicino_01, c.vicino_23, c.vicino_45, c.vicino_67);
      if (curva == 0 && p2 > 0) c.vicino_23 += 0.2, c.vicino_45 += 0.3, c.vicino_67 += 0.1;
    }
    if (af == 100) c.correzione_01 = 2.0;
    if (af == 50) {
      c.correzione_01 = 0;
      c.vicino_01 = curva > 0 ? k / 400 + 2.42 : 2.42;
      c.lontano_23 = curva < 0 ? k / 25 + 3.85 : 3.85;
      c.vicino_23 = fn301(curva) + 0.7 * p2 + 4;
      c.vicino_45 = k / 140 + 0.8 * p2 - 6.04 + 0.07;
      c.vicino_67 = fn401(curva) + 0.9 * p2 + 4;
      c.correzione_45 = 3.7;
      c.correzione_67 = 2.8;
      // Holds 200 cm until the train is 9 m past the pole and then falls by 5.714 cm per metre,
      // reaching about 0 at 44 m (35 * 5.714 = 199.99).
      c.fase_campata = d > 9 ? round_i32(200 - (d - 9) * 5.714) : 200;
    }
    if (af == 0) {
      c.lontano_23 = p1 + 4 - 0.43;
      c.vicino_23 = k / 400 + 0.89 * p2 + 3.53;
    }
  }
}

// The wires from the first pole ahead back over the train.
void campata_vicina24(int32_t P, const record_stazione& st, StatoOggettiStazione::curve_percorso& cp) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;
  // The distances still belong to the last pole drawn in the walk, so they are set again for this
  // one. They must be right before laterali_vicini24, which chooses by them, as must the second
  // stagger computed below.
  v.palo_da_inizio_stazione = P - st.inizio;
  v.palo_a_fine_stazione = st.fine - P;
  // At this metre the near span is not drawn at all. One metre later the walk stops a pole earlier
  // and P becomes the next pole. The double remainder keeps negative positions in 0 to 49: -6
  // gives 44.
  if (((U % 50) + 50) % 50 == 44) return;
  v.fattore_secondo_binario = binari12_calcola(P);
  binari_paloni_in_stazione_calcola();
  // Near the start of the line the tests are skipped and the curve classes stay as the walk left
  // them in cp. The class 20 m behind counts only when the pole itself is on straight track.
  if (U > 45) test_curva(cp.curva_palo, P);
  if (cp.curva_palo == 0 && P > 20) test_curva(cp.curva_palo_indietro, P - 20);
  v.poligolazione2 = poligolazione(cp.curva_palo, cp.curva_palo == 0 ? cp.curva_palo_indietro : 0, P);
  laterali_vicini24(P, st, cp.curva_palo);

  const auto& c = o.laterali_campata_vicina;
  const double p1 = v.poligolazione1;
  // Wires 2-3 and 6-7 use the shifted phase, the other two the unshifted one. poligolazione1 is
  // still the stagger of the last pole the walk drew, poligolazione2 that of this pole, so each
  // wire runs from one to the other.
  const double phi = fase_campata(treno, c.fase_campata);
  const double phi0 = fase_campata(treno, 0);
  v.proiezione_dx = phi0;
  auto& pp = v.punti_palo;
  // The second wire's first lateral lies 3.8 m from this one's, less correzione_45. At af 50 on
  // the first track that is 3.8 - 3.75 = 0.05 m, so the two nearly meet where the station track
  // joins.
  const record_punto filo01 = punto_filo(P, p1 - c.correzione_01, v.poligolazione2 - c.vicino_01, phi0, 5.7);
  const record_punto filo45 =
      punto_filo(P, p1 - c.correzione_01 - 3.8 + c.correzione_45, c.vicino_45, phi0, 5.7);
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  // Both ends at the same point make the piece zero pixels long, which hides it without changing
  // the number of wires.
  if (c.fase_campata == -1) {
    pp[3] = pp[2];
    pp[7] = pp[6];
  } else {
    pp[3] = punto_filo(P, c.lontano_23, c.vicino_23, phi, 5.625);
    pp[7] = punto_filo(P, c.lontano_23 + 3.5 - c.correzione_67, c.vicino_67, phi, 5.625);
  }
  pp[1] = filo01;
  pp[5] = filo45;

  // Two wires on the plain line, four between the zone's ends, three where a crossover wire runs
  // from one line track to the other. That third wire reuses pp[4] and pp[5], overwriting the
  // second station wire's end set above.
  int32_t n = 2;
  if (da >= 0 && af > 0 && con_binari(st)) {
    n = 4;
  } else {
    const int32_t sc = stato_corsa.stazione_corrente;
    const record_stazione& prima = stazione_o_vuota(sc - 1);
    const bool dopo_prima = sc > 1 && prima.opzione_78 == 1;
    const bool incroci = st.opzione_78 == 1;
    auto incrocio_lontano = [&] {
      n = 3;
      // The crossover starts on the second line wire's far end and is cut between the two near
      // ends. With pp[1].x 300, pp[3].x 410 and phi0 0.5, its near end is (410 - 300 - 10) * 0.5 +
      // 300 = 350.
      pp[4] = {round_i32((pp[3].x - pp[1].x - 10) * phi0 + pp[1].x), pp[1].y};
      pp[5] = pp[2];
    };
    auto incrocio_vicino = [&] {
      n = 3;
      pp[4] = pp[0];
      // Mirror case, starting from the first wire's far end. With the same numbers the near end is
      // (300 - 410 + 10) * 0.5 + 410 - 6 = 354, plus a fifth of the curve class in whole pixels.
      pp[5] = {round_i32((pp[1].x - pp[3].x + 10) * phi0 + pp[3].x - 6) + cp.curva_palo / 5, pp[3].y};
    };
    // The tests are exact distances, so they hold for single poles on either side of the zone. The
    // last two look back at the previous station, whose own crossover may lie behind the train
    // once the current station has changed.
    if (incroci && (af == -150 || da == -200))
      incrocio_lontano();
    else if (incroci && (af == -50 || da == -100))
      incrocio_vicino();
    else if (dopo_prima && P == prima.fine + 150)
      incrocio_lontano();
    else if (dopo_prima && P == prima.fine + 50)
      incrocio_vicino();
  }
  o.fili_campata_vicina = n;
  disegna_linea_aerea_tratto_neutro(P, n);
}

// The walk, in the open or (`in_galleria`) for a station whose reference lies in a tunnel.
void percorso24(bool in_galleria) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  StatoStazioniVista& sv = stato_stazioni_vista;
  // The open walk and the tunnel walk keep separate curve classes, so values left over from one
  // are not taken up by the other.
  StatoOggettiStazione::curve_percorso& cp =
      in_galleria ? o.curve_stazione24_galleria : o.curve_stazione24;
  const record_stazione& st = stazione_o_vuota(stato_corsa.stazione_corrente);
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;

  // Marks that no pole has been drawn yet, so campate24 has no far end to draw wires from.
  v.punti_palo[0].x = 10000;
  const int32_t base = U - ((U % 50) + 50) % 50;
  if (st.testa == 1) {
    // Makes a terminus walk begin 100 m before the zone end. With base 2050, visibility 1000 and
    // fine 2500 the extension is -650, and P starts at 2050 - 650 + 1000 = 2400. The poles at af
    // 50 and 0 are thus not visited, nor are the gantry and the dwarf signals tied to them.
    o.estensione_percorso_pali = -base - v.distanza_visibilita + st.fine - 100;
    sv.oltre_fine_stazione_testa = 1;
  } else {
    o.estensione_percorso_pali = 0;
    sv.oltre_fine_stazione_testa = 0;
  }
  if (!in_galleria) stato_paesaggio.distanza_uscita_galleria = 0;
  segnali_partenza_iniziali(st, disposizione::s7);
  // No end pole of this layout is widened.
  o.allargamento_palo_estremo = o.prolungamento_barra_estremo = 0;

  int32_t P = base + o.estensione_percorso_pali + v.distanza_visibilita;
  // Runs from far to near, so that nearer pieces are painted over farther ones. With the train at
  // 1234 the last pole drawn is 1250, and P leaves the loop as 1200, the pole campata_vicina24
  // needs.
  for (; P >= U + 6; P -= 50) {
    inizio_posizione(P);
    stato_segnaletica.distanza_marmotta = P - treno - 40;
    if (!galleria(P / 50) && galleria(P / 50 - 1)) stato_corsa.stato_galleria = 0;
    visibilita_posizione(P, st, true);

    if (v.posizione_visibile == 1) {
      // The order matters: distances first, then the lateral terms, then the stagger, which is
      // copied to the four arms before segni_poligolazione24 overrides some of their signs. The
      // pole functions read all of these.
      v.palo_da_inizio_stazione = P - st.inizio;
      v.palo_a_fine_stazione = st.fine - P;
      binari_paloni_in_stazione_calcola();
      scostamenti24(st);
      v.poligolazione1 = poligolazione_posizione(cp, P);
      o.segno_poligolazione.fill(v.poligolazione1);
      o.poligolazione_filo.fill(v.poligolazione1);
      segni_poligolazione24(cp.curva_palo);
      const riferimento L = v.distanza_palo <= 170 ? palo_vicino24(P, st, in_galleria) : palo_lontano24(P);
      // From here the type is that of the pole 50 m further on, the far end of the span campate24
      // draws next; portale24 sees this value too. A type of 0 is left alone.
      if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P + 50);
      campate24(P, st, L);
      imposta_proiezione(L);
      if (v.palo_a_fine_stazione == 50) portale24(st, L, in_galleria);
      // The dwarfs stand at P - 40, so this draws them only while they are more than 8 m ahead of
      // the train.
      if (v.palo_a_fine_stazione == 0 && P - 48 > treno) marmotte24(P, st, in_galleria);
      testa_cartelli24(P);
    }
    // Tunnels and the station building are handled even for a position that is not visible, unlike
    // the pole and its wires.
    gallerie_oggetti_posizione(P, st);
    if (!in_galleria) {
      int32_t p = P, lato = 0;
      disegna_fabbricato_viaggiatori(p, v.fabbricato_visibile, lato);
    }
  }

  v.posizione_disegno = P;
  chiusura_percorso(P);
  campata_vicina24(P, st, cp);
  if (in_galleria) disegna_finitura_galleria({15, 17.2, 19});
}

}  // namespace

// Overrides the arm signs at the zone's end poles and at the poles 50 m inside; elsewhere the
// signs filled in from the stagger remain, so it must run after that fill. Curve classes up to 14
// either way count as straight. At da 50 the signs are -1, -1, 1, 1 on straight track; class 16
// turns the second to 1, class 20 the first as well, and -20 makes all four -1.
void segni_poligolazione24(int32_t curva) {
  stato_scenario_vista& v = vista;
  auto& sg = stato_oggetti_stazione.segno_poligolazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const bool curva_forte = std::abs(curva) > 14;
  if (da == 0 || af == 0) {
    sg[1] = 1;
    sg[3] = -1;
    if (curva_forte && curva > 0)
      sg[3] = 1;
    else if (curva_forte)
      sg[1] = -1;
  }
  if (da == 50 || af == 50) {
    sg[0] = sg[1] = -1;
    sg[2] = sg[3] = 1;
    if (curva_forte && curva > 0) {
      if (curva > 18) sg[0] = 1;
      sg[1] = 1;
    } else if (curva_forte) {
      sg[2] = -1;
      if (curva < -18) sg[3] = -1;
    }
  }
  // The terminus head is drawn at this pole, and its wires get no stagger.
  if (stato_stazioni_vista.oltre_fine_stazione_testa == 1 && af == 150) v.poligolazione1 = 0;
}

}  // namespace paloni_stazione

void disegna_stazione24_paloni_oggetti() {
  // The station's reference decides the whole walk, not the single pole: a station partly in a
  // tunnel is drawn by one walk from end to end.
  if (paloni_stazione::riferimento_in_galleria()) {
    disegna_stazione24_paloni_oggetti_galleria();
    return;
  }
  paloni_stazione::percorso24(false);
}

// Takes the tunnel walk without testing the reference, so a direct caller must have made that
// choice.
void disegna_stazione24_paloni_oggetti_galleria() { paloni_stazione::percorso24(true); }
