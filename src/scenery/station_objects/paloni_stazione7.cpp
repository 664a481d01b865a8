// The pole walk of the seven-track stations: from the far end of the view towards the train, one
// pole position every 50 m, the portals and masts of the station tracks with their wires, the
// departure gantry, the dwarf signals, the terminus head, the boards, tunnels, lineside objects,
// kilometre posts and buildings; then the rain, the repeated departure signal and the near span
// over the train.
// The walk takes the layout it draws: layouts 760, 460 and 23 are this walk with some steps
// changed, their own pieces in their own files.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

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
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/percorso_stazione.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace percorso_stazione {

using platform::round_i32;

bool galleria(int64_t sezione) { return tratta_in_galleria(sezione); }


record_punto riferimento::punto(double a, double b) const {
  return {round_i32(x + a * s), round_i32(y + b * sy)};
}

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
  const double E = o.allargamento_palo_estremo;
  proietta_riquadro(P, 2.35 + sl - E / 2, 8.0, +1);
  riferimento r = proiezione_corrente();
  if (vicino) {
    r.x -= v.spostamento_cartelli_px;
    r.y += v.spostamento_cartelli_px;
  }
  r.x += (-sl - v.scostamento_binario3 / 1000 + 1.5 * E) * r.s;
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
  proietta_riquadro(P, 1.5 + sl - stato_oggetti_stazione.allargamento_palo_estremo, base + 8, -1);
  riferimento r = proiezione_corrente();
  r.x += (-6 - sl + v.scostamento_binario1 / 1000) * r.s;
  imposta_proiezione(r);
  return r;
}

// The anchors of the wires of tracks 5 to 7 and the spans fili567 draws to them.
void fili_binari567(const riferimento& R, double h5) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const double p = v.poligolazione1;
  auto& pp = v.punti_palo;
  if (da > 50 && af > 50) {
    const record_punto a = R.punto(p + 13.9, h5), b = R.punto(p + 18.6, h5);
    o.fili567_x1 = a.x, o.fili567_y1 = a.y, o.fili567_x2 = b.x, o.fili567_y2 = b.y;
    if (da > 100 && af > 100)
      pp[13] = R.punto(p + 31, h5);
    else if (da == 100 || af == 100)
      pp[13] = b;
  } else if (da == 50 || af == 50) {
    const record_punto a = R.punto(p + 4, 2.2);
    o.fili567_x1 = o.fili567_x2 = a.x;
    o.fili567_y1 = o.fili567_y2 = a.y;
  } else if (da == 0 || af == 0) {
    o.fili567_x1 = pp[3].x;
    o.fili567_y1 = pp[3].y;
  }
  if (af != 50 && af != 0) fili567();
  // The seventh track's far end for the next span: its own anchor, moved by the track bed's
  // crossover offset of the row (mm, so in metres here).
  o.laterale_filo7 = p + 31 + stato_stazioni_vista.offset_binario_d / 1000;
  pp[13] = R.punto(o.laterale_filo7, 2.2);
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
riferimento palo_vicino(int32_t P, const record_stazione& st, disposizione d_) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double treno = stato_corsa.posizione_treno;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  const int32_t d = v.distanza_palo;
  auto& pp = v.punti_palo;
  // Layout 460 has four station tracks: nothing of tracks 5 to 7; layouts 760 and 460 widen their
  // end poles.
  const bool binari567 = d_ != disposizione::s460;
  const bool estremi = estremi_allargati(d_);
  const bool estremo = estremi && (da == 0 || af == 0);
  const double B = o.prolungamento_barra_estremo;

  if (af != 0 || P - treno >= 50)
    v.spostamento_cartelli_px = 0;
  else if (st.primo_binario != 0)
    v.spostamento_cartelli_px = round_i32((P - treno - 50) / 3);

  const riferimento R = riferimento_destro(P, true);
  const double p = v.poligolazione1;
  const double wR = o.appoggio_scena_b, wL = o.appoggio_scena_a;
  const double ob = o.offset_binario_b, oc = o.offset_binario_c;
  const bool laterale = v.spostamento_laterale_oggetti != 0;
  const auto& sp = o.spostamento_segnali_portale;

  if (v.paloni_binari_stazione == 1 || v.binari_paloni_disegno == 2) {
    if (af == 50) {
      sostegni_gruppo(R, 2, 3, R.x - (sp[2] + 4.9) * R.s, R.x - sp[3] * R.s);
      if (binari567 && o.altezza_segnali_partenza[4] > -9)
        sostegno(R, R.x + 5.5 * R.s, R.y - 0.3 * R.s, o.altezza_segnali_partenza[4] + 3.3);
    }
    pp[3] = R.punto(p + 1.58 - wR, 2.2 + v.spostamento_cartelli_px / 400.0);
    pp[7] = R.punto(p + 5.78 - wR, 2.2);
    if (estremi) ancoraggi_estremi_destri(R);
    if (binari567) {
      const double h5 = stato_stazioni_vista.oltre_fine_stazione_testa == 1 && af == 150 ? 2.2 : 2.4;
      fili_binari567(R, h5);
    }

    if (solo_palo(P)) {
      mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, false);
      ultimo_palo_destro(R);
      binari_paloni(P);
    } else {
      const auto& sg = o.segno_poligolazione;
      const auto& fl = o.poligolazione_filo;
      if (d > 8) {
        isolatore(R, p + 1.45, 1.4);
        if (laterale) isolatore(R, p - 2.65, 1.4);
        if (binari567 && laterale && zona50()) isolatore(R, 3.5, 1.4);
        if (estremo) pezzi_estremi_destri(R, true);
        tirante(R, ob + 3.1, 1.4, 3.2, -0.85);
      }
      if (d > 7) {
        braccio(R, fl[3] + (sg[3] < 0 ? 1.71 : 1.32), 1.5, sg[3] >= 0 ? -1 : +1);
        if (laterale) braccio(R, fl[2] + (sg[2] < 0 ? -2.38 : -2.7), 1.5, sg[2] >= 0 ? -1 : +1);
        if (binari567 && laterale && zona50()) braccio(R, 3.55, 1.5, -1);
        if (estremo) pezzi_estremi_destri(R, false);
      }
      if (d > 8) {
        if (af == 50)
          barra(R, -(wR + 1.4), 1.4, ob + wR + 7.6);
        else
          barra(R, -(wR + B), 1.4, wR + 6.2 + ob + B);
      }
      mast(R.x + (ob + 6) * R.s, R.y, R.s, R.sy, d > 10);
      ultimo_palo_destro(R);
      if (binari567 && da > 50 && af > 50) {
        if (d > 31) {
          isolatore(R, p + 17.9 - oc, 1.4);
          isolatore(R, p + 14.3 - oc, 1.4);
          tirante(R, 8.7, 0.6, 3.3, 0.85);
          barra(R, 8.6, 1.4, 10.9 - oc);
        }
        if (d > 39) {
          braccio(R, p + 17.98 - oc, 1.4, -1);
          braccio(R, p + 14.48 - oc, 1.4, -1);
        }
      }
      if (binari567 && da > 100 && af > 100) {
        if (d < 70) isolatore(R, 26.1, 1.28);
        tirante(R, 28.1, 1.5, 3.2, -0.85);
        if (d > 56 && d < 70) braccio(R, p + 25.3, 1.87, +1);
        if (d > 56) barra(R, 25, 1.4, 6.2);
        mast(R.x + 31 * R.s, R.y, R.s, R.sy, d > 66);
      }
    }
  }

  const riferimento L = riferimento_sinistro(P, o.altezza_base_oggetto);
  if (af == 50)
    sostegni_gruppo(L, 0, 1, L.x - (sp[0] + 2.6) * L.s, L.x + (sp[1] + 2.4) * L.s);
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p + 0.22, 2.17);
  if (estremi) ancoraggi_estremi_sinistri(L, true);
  if (solo_palo(P)) {
    mast(L.x, L.y, L.s, L.sy, false);
    ultimo_palo_sinistro(L);
  } else {
    const auto& sg = o.segno_poligolazione;
    const auto& fl = o.poligolazione_filo;
    if (d > 8 && d < 75) {
      isolatore(L, p + 4.4, 1.4);
      if (laterale) isolatore(L, p + 0.1, 1.4);
    }
    if (estremo && d > 8) pezzi_estremi_sinistri(L, true);
    if (d > 8) tirante(L, 0.27 - wL, 0.6, 3.2, 0.85);
    if (d > 7) {
      braccio(L, fl[1] + (sg[1] > 0 ? 4.35 : 4.7), 1.5, sg[1] > 0 ? -1 : +1);
      if (laterale) braccio(L, fl[0] + (sg[0] > 0 ? 0.12 : 0.4), 1.5, sg[0] > 0 ? -1 : +1);
      if (estremo) pezzi_estremi_sinistri(L, false);
    }
    if (d > 8) barra(L, 0.3 - wL, 1.4, wL + 5.7 + B);
    mast(L.x - wL * L.s, L.y, L.s, L.sy, true);
    ultimo_palo_sinistro(L);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  imposta_proiezione(L);
  return L;
}

// The pole beyond 170 m as lines.
riferimento palo_lontano(int32_t P, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  const double p = v.poligolazione1;
  const double wR = o.appoggio_scena_b, wL = o.appoggio_scena_a;
  const double ob = o.offset_binario_b, oc = o.offset_binario_c;

  const bool binari567 = d != disposizione::s460;
  const riferimento R = riferimento_destro(P, false);
  pp[3] = R.punto(p + 1.58 - wR, 2.2);
  pp[7] = R.punto(p + 5.78 - wR, 2.2);
  if (estremi_allargati(d)) ancoraggi_estremi_destri(R);
  if (binari567) fili_binari567(R, 2.4);
  const bool linee = !solo_palo(P);
  if (linee) {
    palone1_palone_lontanoa(R.x - wL * R.s, R.y + 1.4 * R.sy, (wL + 6) * R.s, 1,
                            R.x + (ob + 6) * R.s, R.y, 1, 8 * R.sy);
    if (da > 50 && af > 50)
      palone1_palone_lontano(R.x + 8.4 * R.s, R.y + 1.4 * R.sy, (10.5 - oc) * R.s, 1, 0, 0, 0, 0);
    if (binari567 && da > 100 && af > 100)
      palone1_palone_lontano(R.x + 25 * R.s, R.y + 1.4 * R.sy, 6.2 * R.s, 1, R.x + 31 * R.s, R.y, 1,
                             8 * R.sy);
  }
  const riferimento L = riferimento_sinistro(P, 0);
  pp[1] = L.punto(p + 4.52, 2.17);
  pp[5] = L.punto(p + 0.22, 2.17);
  if (estremi_allargati(d)) ancoraggi_estremi_sinistri(L, false);
  if (linee) {
    palone1_palone_lontanob(L.x - wL * L.s, L.y + 1.4 * L.sy, (wL + 5.5) * L.s, 1, L.x - wL * L.s,
                            L.y, 1, 8 * L.sy);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  if (v.paloni_binari_stazione == 0) binari_paloni(P);
  imposta_proiezione(L);
  return L;
}

// The lateral terms of the station tracks at the position.
void scostamenti_stazione(const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  v.spostamento_laterale_oggetti = 0;
  o.appoggio_scena_a = o.appoggio_scena_b = 0;
  o.altezza_base_oggetto = 0;
  o.offset_binario_b = -0.5;
  o.offset_binario_c = 0;
  if (da == 100 && v.distanza_palo > 80)
    o.offset_binario_c = std::min((v.distanza_palo - 80) / 30.0, 3.5);
  o.allargamento_palo_estremo = o.prolungamento_barra_estremo = 0;
  if (estremi_allargati(d)) valori_palo_estremo();
  if (da >= 1 && af >= 1) {
    o.appoggio_scena_a = 4.3;
    o.appoggio_scena_b = 4.1;
    o.offset_binario_b = 2.4;
    v.scostamento_binario1 = -2500;
    v.scostamento_binario2 = -7800;
    v.scostamento_binario3 = -5800;
    if (st.primo_binario != 0) {
      v.spostamento_laterale_oggetti = -7800;
      if (da == 50) o.altezza_base_oggetto = 0.1;
    } else {
      v.spostamento_laterale_oggetti = -2500;
    }
  } else {
    v.scostamento_binario1 = v.scostamento_binario2 = v.scostamento_binario3 = 0;
  }
}

// The staggers of the position.
void poligolazioni(int32_t P) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  test_curva(o.curva_palo, P);
  if (o.curva_palo == 0) test_curva(o.curva_palo_indietro, P - 20);
  const double s = poligolazione(o.curva_palo, o.curva_palo == 0 ? o.curva_palo_indietro : 0, P);
  v.poligolazione1 = s;
  o.segno_poligolazione.fill(s);
  o.poligolazione_filo.fill(s);
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  if (da == 0 || af == 0) {
    o.segno_poligolazione[1] = 1;
    o.segno_poligolazione[3] = -1;
  }
  if (da == 50 || af == 50) {
    o.segno_poligolazione[0] = o.segno_poligolazione[1] = -1;
    o.segno_poligolazione[2] = o.segno_poligolazione[3] = 1;
  }
  if (stato_stazioni_vista.oltre_fine_stazione_testa == 1 && af == 150) v.poligolazione1 = 0;
}

// The span of a pole outside the zone: with `giunzioni`, the wires of the extra tracks joining the
// line's at the throats (150 and 50 m past the zone end, 200 and 100 m before its start); else the
// joins past the zone end of a previous station whose tracks slide in, and the plain line span.
// True when it drew the plain line span.
bool campata_gola(int32_t P, bool giunzioni) {
  stato_scenario_vista& v = vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  platform::Surface& s = vista_immagine();
  const bool disegna = v.tipo_palo_disegno > 0 && pp[0].x != 10000;
  auto fili = [&](std::initializer_list<size_t> primi) {
    if (!disegna) return;
    for (size_t a : primi) s.polyline(&pp[a], 2);
  };
  const bool due = v.numero_binari_disegno == 2;
  if (giunzioni && (af == -150 || da == -200)) {
    pp[4] = pp[1];
    pp[5] = pp[2];
    if (due)
      fili({0, 2, 4});
    else if (af > 0)
      fili({0, 4});
    else
      fili({0});
    return false;
  }
  if (giunzioni && (af == -50 || da == -100)) {
    pp[4] = pp[0];
    pp[5] = pp[3];
    if (due)
      fili({0, 2, 4});
    else if (af > 0)
      fili({0, 2});
    else
      fili({0, 4});
    return false;
  }
  const int32_t sc = stato_corsa.stazione_corrente;
  if (sc > 1 && due) {
    const record_stazione& prima = stazione_o_vuota(sc - 1);
    if (prima.opzione_78 == 1 && P == prima.fine + 150) {
      pp[4] = pp[1];
      pp[5] = pp[2];
      fili({0, 2, 4});
    } else if (prima.opzione_78 == 1 && P == prima.fine + 50) {
      pp[4] = pp[0];
      pp[5] = pp[3];
      fili({0, 2, 4});
    }
  }
  if (pp[0].x != 10000) disegna_linea_aerea_tratto_neutro(P, 2);
  return true;
}

// The span from the previous pole to this one.
void campate(int32_t P, disposizione d) {
  stato_scenario_vista& v = vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  auto& pp = v.punti_palo;
  platform::Surface& s = vista_immagine();
  s.fore_color =
      static_cast<platform::Colore>(sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
  if (v.distanza_palo >= 500) return;
  const bool disegna = v.tipo_palo_disegno > 0 && pp[0].x != 10000;
  auto fili = [&](std::initializer_list<size_t> primi) {
    if (!disegna) return;
    for (size_t a : primi) s.polyline(&pp[a], 2);
  };
  // Layout 23 joins the extra tracks' wires at its own zone ends only when its tracks slide in.
  const bool giunzioni =
      d != disposizione::s23 || stazione_o_vuota(stato_corsa.stazione_corrente).opzione_78 == 1;
  const bool ventitre = d == disposizione::s23;
  if (da < 0 || af <= 0) {
    if (campata_gola(P, giunzioni)) {
      // The two wires from the pole outside the zone to the end anchors of the end pole.
      const int32_t sc = stato_corsa.stazione_corrente;
      if (estremi_allargati(d) && sc > 1 && (af == 0 || da == -50) && v.tipo_palo_disegno > 0) {
        s.fore_color = static_cast<platform::Colore>(
            sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
        s.poly_polyline(&pp[16], v.conteggi_linee.data(), 2);
      }
    }
  } else if (da > 0) {
    if (pp[0].x != 10000) disegna_linea_aerea_tratto_neutro(P, ventitre ? 3 : 4);
  } else if (ventitre) {
    pp[5] = pp[1];
    pp[7] = pp[3];
    fili({0, 2, 4});
  } else {
    pp[5] = pp[1];
    pp[7] = pp[3];
    if (estremi_allargati(d)) {
      // The wires from the line end at the end anchors; the station's own wires leave from the
      // pole's first anchors.
      pp[1] = pp[17];
      pp[3] = pp[19];
    }
    fili({0, 2, 4, 6});
    if (estremi_allargati(d)) {
      pp[0] = pp[5];
      pp[2] = pp[7];
      return;
    }
  }
  pp[0] = pp[1];
  pp[2] = pp[3];
  if (da > 0 && af > 0) {
    pp[4] = pp[5];
    if (!ventitre) pp[6] = pp[7];
  } else if (af == 0) {
    pp[4] = pp[0];
    pp[6] = pp[2];
    if (estremi_allargati(d)) {
      pp[0] = pp[17];
      pp[2] = pp[19];
    }
  }
}

// The heads of departure signal `k` (1..5) stacked down from (x, y) at scale S, with the arrow
// above them when `freccia`, discs in state `disco`, the rappel when the group's fourth lamp byte
// is set, then the signal's plates.
void segnale_partenza(const record_stazione& st, int k, double x, double y, double S,
                      bool freccia, int32_t disco, int32_t in_galleria) {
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

// The departure gantry 50 m before the zone end: the frame where no pole stands, then the signals
// of tracks 1 and 2 from the left reference and of the tracks beyond from the right one. Layout 460
// has a narrower frame and no fifth track; layout 23 a frame of 22.5 m and three tracks.
void portale_partenza(const record_stazione& st, const riferimento& L, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double S = L.s;
  const bool ventitre = d == disposizione::s23;
  if (v.tipo_palo_disegno == 0) {
    v.tipo_palo_disegno = 1;
    const double wL = o.appoggio_scena_a;
    if (ventitre) {
      mast(L.x - 9.7 * S, L.y, S, L.sy, true);
      palone1_barra_orizzontale(L.x - 9.5 * S, L.y + 1.4 * L.sy, 22.5 * S, 0.21 * L.sy);
      mast(L.x + 12.8 * S, L.y, S, L.sy, true);
    } else {
      const bool stretto = d == disposizione::s460;
      mast(L.x - wL * S, L.y, S, L.sy, true);
      palone1_barra_orizzontale(L.x + (0.3 - wL) * S, L.y + 1.4 * L.sy, (stretto ? 26.1 : 28.3) * S,
                                0.21 * L.sy);
      mast(L.x + (stretto ? 22 : 24.1) * S, L.y, S, L.sy, true);
    }
    v.tipo_palo_disegno = 0;
  }
  const auto& sp = o.spostamento_segnali_portale;
  segnale_partenza(st, 1, L.x - (sp[0] + (ventitre ? 8.1 : 2.5)) * S,
                   L.y + (o.quota_segnali_partenza1 + 0.4) * S, S, o.ripetitore_segnale_presente > 0,
                   o.stato_disco_segnale);
  segnale_partenza(st, 2, L.x + (sp[1] + (ventitre ? 1.5 : 2.5)) * S,
                   L.y + (o.quota_segnali_partenza1 + 0.4) * S, S, false, 0);
  const riferimento R{o.sommita_palo_x, o.sommita_palo_y, o.sommita_palo_scala, 0};
  const double T = R.s;
  segnale_partenza(st, 3, R.x - (sp[2] + (ventitre ? -4.2 : 4.8)) * T,
                   R.y + (o.quota_segnali_partenza3 + 0.4) * T, T, o.ripetitore_segnale_presente3 > 0,
                   o.stato_disco_segnale3);
  if (!ventitre)
    segnale_partenza(st, 4, R.x + (0.1 - sp[3]) * T, R.y + (o.quota_segnali_partenza3 + 0.4) * T, T,
                     false, 0);
  if (d == disposizione::s7 || d == disposizione::s760)
    segnale_partenza(st, 5, R.x + 5.6 * T, R.y + 0.4 * T, T, false, 0);
  imposta_proiezione(L);
}

// The dwarf signals 40 m before the zone end.
void marmotte(int32_t P, const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  const riferimento salvato = proiezione_corrente();
  proietta_riquadro(P - 40, stato_corsa.scostamento_visuale, 0, +1);
  const double Sd = v.proiezione_scala_x;
  stato_oggetti_stazione.sommita_palo_scala = Sd;
  const bool primo = st.primo_binario != 0;
  struct posto {
    double laterale, dx;
  };
  const posto posti7[4] = {{primo ? -3.4 : 3.0, primo ? -5.0 : -11.0},
                           {primo ? -3.95 : -3.4, 0},
                           {primo ? 2.0 : 2.6, 0},
                           {primo ? 6.3 : 2.5, primo ? 0.0 : 5.0}};
  // Layout 23 has three dwarf signals; the third of the first track 4 px right at the dwarf scale.
  const posto posti23[3] = {{primo ? -4.2 : 2.0, primo ? -5.0 : -11.2},
                            {primo ? -2.7 : -2.4, 0},
                            {primo ? 1.2 + 4 / Sd : 1.8, 0}};
  const bool ventitre = d == disposizione::s23;
  const posto* posti = ventitre ? posti23 : posti7;
  for (size_t k = 0; k < (ventitre ? 3u : 4u); ++k) {
    const int32_t aspetto = stato_linea.aspetti_marmotte_stazione[k];
    if (aspetto <= 0) continue;
    proietta_riquadro(P - 40, posti[k].laterale, 0, +1);
    disegna_marmotta(v.proiezione_x1 + posti[k].dx * Sd, v.proiezione_y1, Sd, aspetto);
  }
  imposta_proiezione(salvato);
}

// The terminus head and the name boards.
void testa_e_cartelli(int32_t P, const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& sv = stato_stazioni_vista;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  if (d == disposizione::s23) {
    // Layout 23: the board on the right, at 100 m past the start and 50 m (100 m with a short
    // platform) before the end; none in a tunnel section.
    const int32_t prima = st.marciapiede_ridotto != 0 ? 100 : 50;
    if ((da == 100 || af == prima) && !galleria(P / 50)) disegna_cartello_nome_stazione_dx();
    return;
  }
  if (sv.oltre_fine_stazione_testa != 0 && d != disposizione::s460) {
    if (af == 100) {
      const riferimento r = proiezione_corrente();
      sv.rettangolo_stazione = {round_i32(r.x - 15.8 * r.s), round_i32(r.y + 2.8 * r.sy),
                                round_i32(r.x + 50 * r.s), round_i32(r.y + 7 * r.sy)};
      sv.rettangolo_stazione_impostato = 1;
    }
    if (af == 150) testa_stazione();
  }
  bool nome = false;
  if (st.opzione_81 == 1)
    nome = af == 0 || af == 150 || af == 250;
  else
    nome = (st.testa == 1 ? af == 150 : af == 50) || da == 100;
  if (nome) disegna_cartello_nome_stazione();
}

// Tunnels, boards, objects, kilometre posts, orientation boards and buildings.
void oggetti_posizione(int32_t P, const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  int32_t sezione = P / 50;
  const bool qui_galleria = galleria(sezione);
  const bool tavola = v.posizione_visibile == 1 && v.distanza_palo < 171;
  if (galleria(sezione - 1)) {
    if (tavola) disegna_tavola(sezione);
    if (!qui_galleria && P - 70 < treno) {
      stato_paesaggio.distanza_uscita_galleria = round_i32(P - treno);
      disegna_pioggia();
    }
    if (v.posizione_quasi_visibile == 1) galleria_prospettiva();
  } else {
    if (tavola) disegna_tavola(sezione);
    if (qui_galleria) {
      int32_t p = P;
      disegna_montagna(p);
    }
  }
  sezione = P / 50;
  disegna_oggetto(sezione);
  if (P - treno < 200) {
    calcola_progressiva();
    const int32_t resto = ((v.progressiva_chilometrica % 1000) + 1000) % 1000;
    const bool cippo = v.progressiva_decrescente == 1 ? resto == 950 : resto == 50;
    // Layout 23 also shows them inside the station body when the station asks and the train is
    // not in a tunnel.
    const bool corpo = d == disposizione::s23 && st.opzione_85 == 1 &&
                       !galleria(platform::round_half_even(stato_corsa.posizione_treno_intera / 50.0));
    if (cippo && (v.palo_da_inizio_stazione < 100 || v.palo_a_fine_stazione < 0 || corpo)) {
      int32_t p = P;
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
  if (v.palo_a_fine_stazione > 0 && v.esito_visibilita == 0 && st.opzione_56 != 0)
    disegna_tabelle_orientamento_stazione();
  int32_t p = P, lato = d == disposizione::s23 ? 1 : 0;
  disegna_fabbricato_viaggiatori(p, vista.fabbricato_visibile, lato);
}

// The phase of a span 5.5 m ahead of the train, shifted by `fase` centimetres.
double fase_campata(double treno, int32_t fase) {
  const int64_t c = platform::round_half_even(treno * 100 + 550 + fase);
  return static_cast<double>(((c % 5000) + 5000) % 5000) / 5000;
}

// The laterals of the near span by the track that carries the train and the place in the zone.
void laterali_binario(int32_t P) {
  const stato_scenario_vista& v = vista;
  auto& c = stato_oggetti_stazione.laterali_campata_vicina;
  const double p1 = v.poligolazione1, p2 = v.poligolazione2;
  const double d = stato_corsa.posizione_treno - P;
  const int32_t curva = stato_oggetti_stazione.curva_palo;
  c = {};
  const double sl = v.spostamento_laterale_oggetti;
  if (sl == 0) {
    c.lontano_23 = p1 + 4 - 0.43;
    c.vicino_23 = 0.89 * p2 + 3.5 + 0.0017 * curva;
  } else if (sl == v.scostamento_binario1) {
    c.fase_campata = d > 38 ? -1 : 300;
    c.correzione_01 = 2.49;
    c.vicino_01 = 2.5;
    c.lontano_23 = 4.3;
    c.vicino_23 = 0.7 * p2 + 4 + 0.94;
    c.vicino_45 = 0.8 * p2 - 6.44 + 0.09;
    c.vicino_67 = 0.9 * p2 + 4 + 4.65;
  } else if (sl == v.scostamento_binario2) {
    c.fase_campata = d > 32 ? -1 : 900;
    c.correzione_01 = 0.21 * p1 + 3.012;
    c.vicino_01 = 0.21 * p2 + 3.012 + 0.08;
    c.lontano_23 = p1 + 4;
    c.vicino_23 = 0.89 * p2 + 4 + 0.29;
    c.vicino_45 = p2 - 6.79;
    c.vicino_67 = 0.89 * p2 + 4 + 3.5;
  }
}

void laterali_vicini(int32_t P, const record_stazione& st) {
  const stato_scenario_vista& v = vista;
  auto& c = stato_oggetti_stazione.laterali_campata_vicina;
  const double p1 = v.poligolazione1, p2 = v.poligolazione2;
  const double d = stato_corsa.posizione_treno - P;
  laterali_binario(P);
  const bool primo = st.primo_binario != 0;
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  if (da == 0) {
    if (!primo) {
      c.vicino_01 = -0.01, c.correzione_01 = 1.9, c.lontano_23 = p1 + 4 + 0.07;
      c.correzione_45 = 0.2, c.vicino_23 = 0.89 * p2 + 3.498;
      c.vicino_67 = 0.89 * p2 + 3.539 + 0.03, c.vicino_45 = p2 - 0.013;
      c.fase_campata = d > 38.5 ? -1 : d > 25 ? round_i32((d - 25) * 10) : 0;
    } else {
      c.vicino_45 = p2, c.vicino_01 = 0, c.correzione_01 = 2.5, c.lontano_23 = p1 + 4 - 0.43;
      c.correzione_45 = -0.48, c.vicino_23 = 0.89 * p2 + 3.54, c.vicino_67 = 0.89 * p2 + 3.54 + 0.04;
      c.fase_campata = d >= 32 ? -1 : d > 10 ? round_i32((d - 10) * 40) : 0;
    }
  }
  if (da == 50) {
    if (!primo) {
      c.vicino_01 = 2.47, c.correzione_01 = 2.57, c.vicino_23 = 0.89 * p2 + 4 + 0.805 - 0.1;
      c.vicino_67 = 0.89 * p2 + 4 + 4.042 - 0.1, c.vicino_45 = 0.8 * p2 - 6.26 + 0.11;
    } else {
      c.vicino_01 = 3.24, c.correzione_01 = 3.1;
    }
  }
  if (af == 100) c.correzione_01 = primo ? 2.9 : 2.0;
  if (af == 50) {
    if (!primo) {
      c.correzione_01 = 0, c.vicino_01 = 2.42, c.lontano_23 = 3.85, c.correzione_45 = 3.7;
      c.correzione_67 = 2.8, c.vicino_23 = 0.7 * p2 + 4 + 0.92 - 0.06;
      c.vicino_45 = 0.8 * p2 - 6.04 + 0.07, c.vicino_67 = 0.9 * p2 + 4 + 4.63 + 0.12;
      c.fase_campata = d > 9 ? round_i32(200 - (d - 9) * 5.714) : 200;
    } else {
      c.vicino_45 = p2 - 6.75, c.vicino_01 = 3.16, c.correzione_01 = 0, c.correzione_45 = 3.75;
      c.correzione_67 = 3.0, c.lontano_23 = p1 + 4 - 0.1, c.vicino_23 = 0.89 * p2 + 4 - 0.22;
      c.vicino_67 = 0.89 * p2 + 7.6;
      c.fase_campata = d < 32 ? round_i32(-(d - 32) * 16.667) : -22;
    }
  }
  if (af == 0) {
    c.lontano_23 = p1 + 4 - 0.43;
    c.vicino_23 = 0.89 * p2 + (primo ? 3.67 : 3.53);
  }
}

// The wires from the first pole ahead back over the train.
bool inizio_campata_vicina(int32_t P, const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t U = stato_corsa.posizione_treno_intera;
  v.palo_da_inizio_stazione = P - st.inizio;
  v.palo_a_fine_stazione = st.fine - P;
  if (estremi_allargati(d)) o.fili_23_67_visibili = 1;
  if (((U % 50) + 50) % 50 == 44) return false;
  v.fattore_secondo_binario = binari12_calcola(P);
  binari_paloni_in_stazione_calcola();
  if (U > 45) test_curva(o.curva_palo, P);
  if (o.curva_palo == 0 && P > 20) test_curva(o.curva_palo_indietro, P - 20);
  v.poligolazione2 = poligolazione(o.curva_palo, o.curva_palo == 0 ? o.curva_palo_indietro : 0, P);
  return true;
}

void campata_vicina(int32_t P, const record_stazione& st, disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const double treno = stato_corsa.posizione_treno;
  if (!inizio_campata_vicina(P, st, d)) return;
  if (d == disposizione::s23) {
    campata_vicina23(P, st);
    return;
  }
  const bool estremi = estremi_allargati(d);
  if (estremi) {
    laterali_binario(P);
    laterali_estremi(P, st);
  } else {
    laterali_vicini(P, st);
  }

  const auto& c = o.laterali_campata_vicina;
  const double p1 = v.poligolazione1;
  const double phi = fase_campata(treno, c.fase_campata);
  const double phi0 = fase_campata(treno, 0);
  v.proiezione_dx = phi0;
  auto& pp = v.punti_palo;
  const record_punto filo01 = punto_filo(P, p1 - c.correzione_01, v.poligolazione2 - c.vicino_01, phi0, 5.7);
  const record_punto filo45 =
      punto_filo(P, p1 - c.correzione_01 - 3.8 + c.correzione_45, c.vicino_45, phi0, 5.7);
  const int32_t da = v.palo_da_inizio_stazione, af = v.palo_a_fine_stazione;
  if (c.fase_campata == -1) {
    pp[3] = pp[2];
    pp[7] = pp[6];
  } else {
    pp[3] = punto_filo(P, c.lontano_23, c.vicino_23, phi, 5.625);
    pp[7] = punto_filo(P, c.lontano_23 + 3.5 - c.correzione_67, c.vicino_67, phi, 5.625);
    pp[9] = pp[7];
    if (af == 50) {
      pp[9].x += 3 * v.distanza_palo;
      if (st.primo_binario == 0) pp[9].y += 49;
    }
  }
  pp[1] = filo01;
  pp[5] = filo45;

  int32_t n = 2;
  // Layouts 760 and 460 count the zone-end pole as inside.
  if (da < 0 || af < (estremi ? 0 : 1)) {
    auto incrocio_lontano = [&] {
      n = 3;
      pp[4] = {round_i32((pp[3].x - pp[1].x - 10) * phi0 + pp[1].x), pp[1].y};
      pp[5] = pp[2];
    };
    auto incrocio_vicino = [&](int32_t dx) {
      n = 3;
      pp[4] = pp[0];
      pp[5] = {round_i32((pp[1].x - pp[3].x + 10) * phi0 + pp[3].x - 6) + dx, pp[3].y};
    };
    const int32_t sc = stato_corsa.stazione_corrente;
    const record_stazione& prima = stazione_o_vuota(sc - 1);
    const bool dopo_prima = sc > 1 && prima.opzione_78 == 1;
    if (af == -150 || da == -200)
      incrocio_lontano();
    else if (af == -50 || da == -100)
      incrocio_vicino(0);
    else if (dopo_prima && P == prima.fine + 150)
      incrocio_lontano();
    else if (dopo_prima && P == prima.fine + 50)
      incrocio_vicino(o.curva_palo / 5);
    if (estremi && da == -50) n = 4;
  } else {
    n = 4;
    if (d != disposizione::s460) {
      if (da == 0 || af == 50) n = 5;
      if (af > 100 && da >= 100 && v.distanza_palo > 38) {
        n = 6;
        pp[9] = {800, 127};
        pp[11] = {800, 133};
      }
    }
  }
  // Wires 2-3 and 6-7 and the piece 8-9 moved to the right of the view, out of sight.
  if (estremi && o.fili_23_67_visibili == 0)
    for (size_t k : {2u, 3u, 6u, 7u, 8u, 9u}) pp[k] = {650, 0};
  o.fili_campata_vicina = n;
  disegna_linea_aerea_tratto_neutro(P, n);
  if (n >= 5) {
    platform::Surface& s = vista_immagine();
    s.fore_color = static_cast<platform::Colore>(
        sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
    if (v.tipo_palo_disegno >= 1) s.poly_polyline(&pp[8], v.conteggi_linee.data(), n - 4);
  }
}

// The departure signals' heights, their gantry shifts and the disc and arrow states.
void segnali_partenza_iniziali(const record_stazione& st, disposizione d) {
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const bool ventitre = d == disposizione::s23;
  for (int32_t k = 1; k <= (ventitre ? 4 : 5); ++k)
    o.altezza_segnali_partenza[static_cast<size_t>(k - 1)] = scostamento_segnale_partenza(k);
  o.spostamento_segnali_portale.fill(0);
  o.stato_disco_segnale = o.ripetitore_segnale_presente = 0;
  o.stato_disco_segnale3 = o.ripetitore_segnale_presente3 = 0;
  o.quota_segnali_partenza1 = o.quota_segnali_partenza3 = 0;
  const auto& h = o.altezza_segnali_partenza;
  const int32_t g0 = st.segnali_partenza[0].valore_4;
  if (g0 > 0) {
    o.spostamento_segnali_portale[0] = ventitre ? -7.4 : -4.37;
    o.spostamento_segnali_portale[1] = ventitre ? -0.27 : 0.42;
    o.quota_segnali_partenza1 = -valore_massimo(h[0], h[1]);
  }
  if (g0 >= 2) o.stato_disco_segnale = 1;
  if (g0 >= 3) o.ripetitore_segnale_presente = 1;
  const int32_t g2 = st.segnali_partenza[2].valore_4;
  if (g2 > 0) {
    o.spostamento_segnali_portale[2] = ventitre ? 0 : -4.26;
    o.spostamento_segnali_portale[3] = ventitre ? 0 : -0.4;
    o.quota_segnali_partenza3 = -valore_massimo(h[2], h[3]);
  }
  if (g2 >= 2) o.stato_disco_segnale3 = 1;
  if (g2 >= 3) o.ripetitore_segnale_presente3 = 1;
}

void percorri(disposizione d) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  StatoStazioniVista& sv = stato_stazioni_vista;
  const record_stazione& st = stazione_o_vuota(stato_corsa.stazione_corrente);
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;
  const bool ventitre = d == disposizione::s23;

  v.punti_palo[0].x = 10000;
  if (ventitre)
    o.barre_palo_sinistro_pendenti = 0;
  else
    v.punti_palo[8].x = 10000;
  const int32_t base = U - ((U % 50) + 50) % 50;
  // A layout-23 station is never walked as a terminus.
  if (st.testa == 1 && !ventitre) {
    o.estensione_percorso_pali = -base - v.distanza_visibilita + st.fine - 100;
    sv.oltre_fine_stazione_testa = 1;
  } else {
    o.estensione_percorso_pali = 0;
    sv.oltre_fine_stazione_testa = 0;
  }
  stato_paesaggio.distanza_uscita_galleria = 0;
  segnali_partenza_iniziali(st, d);

  int32_t P = base + o.estensione_percorso_pali + v.distanza_visibilita;
  for (; P >= U + 6; P -= 50) {
    v.posizione_disegno = P;
    v.fattore_secondo_binario = binari12_calcola(P);
    v.tipo_palo_disegno = tipo_paloni(P);
    if (v.tipo_palo_disegno == 2 && bivio_no_paloneb(P)) v.tipo_palo_disegno = 1;
    disegna_bivio_paloni();
    v.distanza_palo = P - U;
    v.distanza_oggetto = P - treno;
    stato_segnaletica.distanza_segnale = P - treno;
    stato_segnaletica.distanza_marmotta = P - treno - 40;
    if (!galleria(P / 50) && galleria(P / 50 - 1)) stato_corsa.stato_galleria = 0;

    // Only beyond 200 m is a position tested against the view cone; the near margin flag keeps
    // the last test's answer within it.
    v.esito_visibilita = 0;
    v.fuori_vista_margine2 = 0;
    if (v.distanza_palo > 200) {
      double semiangolo = 0.6;
      test_visibile(P, semiangolo);
    }
    v.posizione_quasi_visibile = v.fuori_vista_margine1 == 0 ? 1 : 0;
    v.fabbricato_visibile = v.fuori_vista_margine2 == 0 && st.opzione_86 != 0 ? 1 : 0;
    v.posizione_visibile = v.esito_visibilita == 0 ? 1 : 0;

    if (v.posizione_visibile == 1) {
      v.palo_da_inizio_stazione = P - st.inizio;
      v.palo_a_fine_stazione = st.fine - P;
      binari_paloni_in_stazione_calcola();
      if (ventitre)
        scostamenti_stazione23(st);
      else
        scostamenti_stazione(st, d);
      poligolazioni(P);
      if (ventitre) segni_estremi23();
      riferimento L;
      if (ventitre)
        L = v.distanza_palo <= 170 ? palo_vicino23(P, st) : palo_lontano23(P);
      else
        L = v.distanza_palo <= 170 ? palo_vicino(P, st, d) : palo_lontano(P, d);
      if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P + 50);
      const bool binari567 = d == disposizione::s7 || d == disposizione::s760;
      if (binari567 && (v.palo_a_fine_stazione == 50 || v.palo_a_fine_stazione == 0)) fili567();
      campate(P, d);
      imposta_proiezione(L);
      if (ventitre) barre_pendenti23();
      if (v.palo_a_fine_stazione == 50 && (d != disposizione::s460 || st.opzione_80 != 0))
        portale_partenza(st, L, d);
      if (v.palo_a_fine_stazione == 0 && P - (ventitre ? 48 : 47.5) > treno) marmotte(P, st, d);
      testa_e_cartelli(P, st, d);
    }
    oggetti_posizione(P, st, d);
  }

  v.posizione_disegno = P;
  v.tipo_palo_disegno = tipo_paloni(P + 50);
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P);
  cavalcavia_ridisegna_rotaie_sopra();
  const int64_t dietro = platform::round_half_even((treno - 5) / 50);
  if (stato_paesaggio.distanza_uscita_galleria == 0) {
    if (!galleria(dietro)) disegna_pioggia();
  } else if (galleria(platform::round_half_even((treno + 45) / 50)) && !galleria(dietro)) {
    disegna_pioggia();
  }
  ripeti_segnale_stazione();
  campata_vicina(P, st, d);
}

}  // namespace percorso_stazione

void disegna_stazione7_paloni_oggetti() {
  percorso_stazione::percorri(percorso_stazione::disposizione::s7);
}
