// The pole walks of the two-track stations bu2 and bu260 and of the three-wire stations 2360: from
// the far end of the view towards the train, one pole position every 50 m, the masts with their arms
// and insulators, the contact wires, the departure signals, the dwarf signals and the name boards,
// then the tunnels, lineside objects, kilometre posts, orientation boards and building; after the
// loop the rain, the repeated departure signal and the near span over the train.
//
// bu260 is bu2 with a longer throat: its table of differences (`disposizione`) moves the zone-end
// poles out, adds a boundary arm and the split points 16 and 17 of the other track's wire. The 2360
// walk shares bu260's left-hand mast, its wire points and its near span, and adds the right-hand
// mast, the third wire's joins, the gantry with three departure signals and a third dwarf signal.
#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/station_objects/tabelle_gola.h"
#include "scenery/stations/stato_stazioni_vista.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;

using paloni_stazione::galleria;
using paloni_stazione::imposta_proiezione;
using paloni_stazione::proiezione_corrente;
using paloni_stazione::riferimento;
using paloni_stazione::segnale_partenza;
using paloni_stazione::ultimo_palo_destro;
using paloni_stazione::ultimo_palo_sinistro;

// The three sections of the mast whose lowest section's left edge is at x, 0.5 m wide.
void sezioni_palo(double x, double s) {
  stato_scenario_vista& v = vista;
  v.palo_x1 = round_i32(x);
  v.palo_larghezza1 = round_i32(0.5 * s);
  tre_sezioni_palo(v.palo_x1, v.palo_x2, v.palo_x3, v.palo_larghezza1, v.palo_larghezza2,
                   v.palo_larghezza3);
}

// The three bars of the mast last sectioned, from the reference height y1 down.
void barre_palo(const riferimento& r) {
  const stato_scenario_vista& v = vista;
  palone1_barra_verticale(v.palo_x3, r.y, v.palo_larghezza3, 1.1 * r.sy);
  palone1_barra_verticale(v.palo_x2, r.y + r.sy, v.palo_larghezza2, 2.1 * r.sy);
  palone1_barra_verticale(v.palo_x1, r.y + 3 * r.sy, v.palo_larghezza1, 5 * r.sy);
}

void isolatore(const riferimento& r, double a) {
  palone1_isolatore_alto(round_i32(r.x + a * r.s), round_i32(r.y + 1.4 * r.sy), r.s);
}

// A pull-off arm at a metres, pointing left (-1) when `verso_positivo`.
void braccio(const riferimento& r, double a, bool verso_positivo) {
  palone1_poligolazione(r.x + a * r.s, r.y + 1.5 * r.sy, r.s, verso_positivo ? -1 : +1);
}

void traversa(const riferimento& r, double a, double lunghezza, double spessore = 0.17) {
  palone1_barra_orizzontale(r.x + a * r.s, r.y + 1.4 * r.sy, lunghezza * r.s, spessore * r.sy);
}

// A signal bracket at screen x, hanging from `alto` metres above the reference, `altezza` long.
void staffa(const riferimento& r, double x, double alto, double altezza) {
  palone1_sostegno_segnali(round_i32(x), r.y - alto * r.s, round_i32(0.2 * r.s), altezza * r.s);
}

// ---------------------------------------------------------------------------------------------
// The layouts' table of differences.

enum class schema { bu2, bu260, s2360 };

struct disposizione {
  schema tipo;
  // The zone-end poles stand 2.76 m out with a boundary arm, and the other track's wire splits at
  // points 16 and 17 (bu260, 2360).
  bool gola_lunga;
  // Lateral (m from the left reference) of the other track's wire point.
  double filo_altro;
  // The departure signals' brackets and origins (m from the left reference), and the own masts
  // that carry them where no catenary pole stands: mast, cross-bar and its width.
  double sostegno1, sostegno2, segnale1, segnale2;
  double palo_segnale1, barra_segnale1, larghezza_barra1;
  double palo_segnale2, barra_segnale2, larghezza_barra2;
};

constexpr disposizione kBu2{schema::bu2, false, -5.03, -8.14, 1.4, -8.1, 1.5,
                            0.0, 0.35, 1.3, -9.5, -9.2, 1.3};
constexpr disposizione kBu260{schema::bu260, true, -4.98, -6.64, 1.9, -6.55, 2.0,
                              0.6, 0.9, 1.2, -8.0, -7.7, 1.25};
constexpr disposizione kS2360{schema::s2360, true, -4.98, -6.64, 1.9, -6.55, 2.0,
                              0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

// The values of one walk: the station, the signal set-up of the call, and those of the position.
struct passeggiata {
  const disposizione& d;
  const record_stazione& st;
  StatoOggettiStazione::curve_percorso& curve;  // the curve classes the walk keeps between frames
  double off[4] = {};                          // departure-signal offsets of tracks 1..4 (m)
  double t1 = 0, t2 = 0;                       // gantry shifts of the first signal group (m)
  double spostamento_dischi = 0, spostamento_dischi3 = 0;
  bool rinvio = false;                         // the left-hand mast's bars wait for the wires
  // of the position
  int32_t P = 0, M = 0, N = 0;
  bool dentro = false;
  double e1 = 0, e2 = 0, e3 = 0, e4 = 0;       // the zone-end widenings (m)
  double g = 0, r1 = 0, s2 = 0, r2 = 0;        // stagger, own arm's and second arm's direction
  riferimento A{}, B{};                          // right-hand and left-hand references
};

bool zona0(const passeggiata& w) { return w.M == 0 || w.N == 0; }
bool zona50(const passeggiata& w) { return w.M == 50 || w.N == 50; }

// Zone values of the position: the zone distances, the inside flag, the objects' shift and the
// widenings of the zone-end poles.
void valori_zona(passeggiata& w) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  w.M = v.palo_da_inizio_stazione = w.P - w.st.inizio;
  w.N = v.palo_a_fine_stazione = w.st.fine - w.P;
  if (w.d.tipo == schema::s2360) {
    binari_paloni_in_stazione_calcola();
  } else {
    v.paloni_binari_stazione = v.paloni_binari_stazione_interni = 1;
  }
  w.e1 = w.e2 = w.e3 = w.e4 = 0;
  if (w.d.gola_lunga && zona0(w)) w.e1 = 2.76, w.e2 = 2.06;
  if (w.d.gola_lunga && zona50(w)) w.e3 = 0.7, w.e4 = 2.0;
  v.spostamento_laterale_oggetti = 0;
  w.dentro = false;
  o.appoggio_scena_a = o.appoggio_scena_b = 0;
  o.altezza_base_oggetto = 0;
  v.offset_binario_a = 0;
  if (w.M > 0 && w.N > 0) {
    w.dentro = true;
    if (w.st.primo_binario != 0) v.spostamento_laterale_oggetti = -9000;
  }
}

// The stagger and the directions of the two arms of the left-hand mast.
void staggers(passeggiata& w) {
  stato_scenario_vista& v = vista;
  w.g = paloni_stazione::poligolazione_posizione(w.curve, w.P);
  v.poligolazione1 = w.g;
  w.r1 = w.s2 = w.r2 = w.g;
  const int32_t c_palo = w.curve.curva_palo;
  if (w.d.tipo == schema::bu2) {
    if (zona0(w)) w.r1 = c_palo < -14 ? -1.0 : 1.0;
    if (zona50(w) && c_palo > 14) {
      w.r1 = 1.0;
      if (c_palo > 18) w.r2 = 1.0;
    }
  } else {
    if (zona0(w)) w.r2 = c_palo <= -2 ? -1.0 : 1.0;
    if (zona50(w)) w.r2 = c_palo <= 8 ? -1.0 : 1.0;
  }
}

// The own-track and other-track wire points of the left-hand reference, and the split points.
void punti_filo_sinistri(const passeggiata& w) {
  auto& pp = vista.punti_palo;
  pp[1] = w.B.punto(w.g + 4.52 + w.e1, 2.17);
  pp[5] = w.B.punto(w.g + w.d.filo_altro + w.e4, 2.17);
  if (!w.d.gola_lunga) return;
  if (w.N == -50 || w.M == -50) pp[16] = pp[1];
  if (zona0(w)) pp[17] = w.B.punto(6.58 + w.g + 0.2 - w.e1, 2.17);
}

// The left reference: 1.5 m left of the line (moved with the objects), 8 m up, then 6 m further
// left, and moved in by the zone-end widening.
riferimento riferimento_sinistro(const passeggiata& w, double divisore) {
  const double sl = vista.spostamento_laterale_oggetti / divisore;
  proietta_riquadro(w.P, sl + 1.5 - w.e1, 8, -1);
  riferimento r = proiezione_corrente();
  r.x = r.x - 6 * r.s - sl * r.s;
  imposta_proiezione(r);
  return r;
}

// The departure signals' brackets on the left-hand mast of the position 50 m before the zone end.
void sostegni_segnali(const passeggiata& w) {
  const riferimento& B = w.B;
  if (w.d.tipo == schema::s2360 && w.t1 != 0) {
    const double m = valore_massimo(w.off[0], w.off[1]);
    if (w.off[0] > -9) staffa(B, B.x - (w.t1 + 6.64) * B.s, m + 0.3, m + 3.2);
    if (w.off[1] > -9) staffa(B, B.x + (w.t2 + 1.9) * B.s, m + 0.3, m + 3.2);
    return;
  }
  if (w.off[0] > -9) staffa(B, B.x + w.d.sostegno1 * B.s, 0.3, w.off[0] + 3.3);
  if (w.off[1] > -9) staffa(B, B.x + w.d.sostegno2 * B.s, 0.3, w.off[1] + 3.3);
}

// The left-hand mast: far as lines, near with its arms, insulators and cross-bars; inside the zone
// its bars wait for the wires.
void palo_sinistro(passeggiata& w) {
  stato_scenario_vista& v = vista;
  const int32_t d = v.distanza_palo;
  const bool tunnel = galleria(w.P / 50);
  if (d > 170) {
    w.B = riferimento_sinistro(w, 1000);
    punti_filo_sinistri(w);
    if (!tunnel) {
      const riferimento& B = w.B;
      // The far pole draws the right-hand pair of lines with the left-hand pair; bu2 and bu260
      // have no right-hand mast, so that pair repeats the left-hand one instead of lines left
      // over from other drawings.
      if (w.d.tipo != schema::s2360)
        palone1_palone_lontanoa(B.x, B.y + 1.4 * B.sy, 5.5 * B.s, 1.0, B.x, B.y, 1.0, 8 * B.sy);
      palone1_palone_lontanob(B.x, B.y + 1.4 * B.sy, 5.5 * B.s, 1.0, B.x, B.y, 1.0, 8 * B.sy);
      if (v.tipo_palo_disegno == 2) palone2();
    }
    return;
  }
  const double divisore = w.d.gola_lunga && zona50(w) ? 1000 : 800;
  w.B = riferimento_sinistro(w, divisore);
  const riferimento& B = w.B;
  if (w.N == 50) sostegni_segnali(w);
  punti_filo_sinistri(w);
  if (tunnel) {
    sezioni_palo(B.x, B.s);
    ultimo_palo_sinistro(B);
    return;
  }
  const bool estremo = w.d.gola_lunga && zona0(w);
  if (d > 8) {
    if (d < 70) {
      isolatore(B, w.g + 4.4 + w.e1);
      if (w.dentro) isolatore(B, w.g - 5.1 + w.e4);
    }
    if (estremo) isolatore(B, w.g + 4.39);
    palone1_linea_inclinata(B.x + (0.27 + w.e3) * B.s, B.y + 0.6 * B.sy, 3.2 * B.s, 0.85 * B.sy);
  }
  if (d > 7) {
    braccio(B, w.g + (w.r1 > 0 ? 4.35 : 4.7) + w.e1, w.r1 > 0);
    if (w.dentro) braccio(B, w.s2 - (w.r2 > 0 ? 5.08 : 4.8) + w.e4, w.r2 > 0);
    if (estremo) braccio(B, w.s2 + (w.r2 > 0 ? 3.9 : 4.2), w.r2 > 0);
  }
  if (d > 8) {
    traversa(B, 0.3, 5.7 + w.e2);
    if (w.dentro) traversa(B, 0.15 + w.e3, w.N == 50 ? -8.5 : -6.7);
  }
  sezioni_palo(B.x + w.e3 * B.s, B.s);
  if (!w.dentro) {
    barre_palo(B);
    ultimo_palo_sinistro(B);
  } else {
    w.rinvio = true;
  }
  if (v.tipo_palo_disegno == 2) palone2();
}

// The right-hand mast of the 2360 stations, with the right-hand track's wire point.
void palo_destro_2360(passeggiata& w) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t d = v.distanza_palo;
  const double sl = v.spostamento_laterale_oggetti;
  const bool tunnel = galleria(w.P / 50);
  auto& pp = v.punti_palo;
  if (d > 170) {
    proietta_riquadro(w.P, 2.35 + sl / 1000, 8, +1);
    riferimento A = proiezione_corrente();
    A.x -= (sl / 1000) * A.s;
    o.sommita_palo_x = A.x, o.sommita_palo_y = A.y, o.sommita_palo_scala = A.s;
    w.A = A;
    pp[3] = A.punto(w.g + 1.58, 2.2);
    if (!tunnel)
      palone1_palone_lontanoa(A.x, A.y + 1.4 * A.sy, 5.5 * A.s, 1, A.x + 5.5 * A.s, A.y, 1, 8 * A.sy);
    return;
  }
  const double treno = stato_corsa.posizione_treno;
  if (w.N != 0 || w.P - treno >= 50)
    v.spostamento_cartelli_px = 0;
  else if (w.st.primo_binario != 0)
    v.spostamento_cartelli_px = round_i32((w.P - treno - 50) / 3);
  const int32_t spx = v.spostamento_cartelli_px;
  proietta_riquadro(w.P, 2.35 + sl / 800, 8, +1);
  riferimento A = proiezione_corrente();
  A.x -= spx;
  A.y += spx;
  v.proiezione_x2 -= spx;
  v.proiezione_y2 += spx;
  A.x -= (sl / 800) * A.s;
  o.sommita_palo_x = A.x, o.sommita_palo_y = A.y, o.sommita_palo_scala = A.s;
  w.A = A;
  if (v.paloni_binari_stazione != 1 && v.binari_paloni_disegno != 2) return;
  if (w.N == 50 && w.off[2] > -9) staffa(A, A.x + 4.1 * A.s, 0.3, w.off[2] + 3.3);
  pp[3] = A.punto(w.g + 1.58, spx / 400.0 + 2.2);
  if (tunnel) {
    sezioni_palo(A.x + 5.5 * A.s, A.s);
    ultimo_palo_destro(A);
    binari_paloni(w.P);
    return;
  }
  if (d > 8) {
    isolatore(A, w.g + 1.45);
    palone1_linea_inclinata(A.x + 2.6 * A.s, A.y + 1.4 * A.sy, 3.2 * A.s, -0.85 * A.sy);
  }
  if (d > 7) braccio(A, w.g + (w.g < 0 ? 1.71 : 1.32), w.g >= 0);
  if (d > 8) traversa(A, 0, 5.7);
  sezioni_palo(A.x + 5.5 * A.s, A.s);
  if (d > 10) barre_palo(A);
  ultimo_palo_destro(A);
}

// ---------------------------------------------------------------------------------------------
// Wires of the walk.

void disegna_coppie(std::initializer_list<size_t> primi) {
  stato_scenario_vista& v = vista;
  if (v.tipo_palo_disegno <= 0) return;
  platform::Surface& s = vista_immagine();
  for (size_t a : primi) s.polyline(&v.punti_palo[a], 2);
}

void tre_coppie() { disegna_coppie({0, 2, 4}); }

// The spans from the previous visible position to this one.
void fili(const passeggiata& w) {
  stato_scenario_vista& v = vista;
  auto& pp = v.punti_palo;
  vista_immagine().fore_color =
      static_cast<platform::Colore>(sfuma_colore_nebbia(v.tavolozza[elemento::linea_aerea].colore));
  if (v.distanza_palo >= 500) return;
  const bool primo = pp[0].x == 10000;
  const bool s2360 = w.d.tipo == schema::s2360;
  const int32_t M = w.M, N = w.N;
  if (M >= 0 && N > 0) {
    if (M == 0) {
      pp[5] = w.d.gola_lunga ? pp[17] : pp[1];
      if (s2360) {
        if (!primo) tre_coppie();
      } else {
        pp[7] = pp[3];
        if (!primo) {
          pp[2].x = pp[3].x = 700;
          tre_coppie();
        }
      }
      pp[0] = pp[1];
      pp[2] = pp[3];
    } else {
      if (!primo) {
        if (!s2360) pp[2].x = pp[3].x = 700;
        disegna_linea_aerea_tratto_neutro(w.P, 3);
      }
      pp[0] = pp[1];
      if (s2360) pp[2] = pp[3];
      pp[4] = pp[5];
    }
    return;
  }
  if (!primo) {
    const bool due = v.numero_binari_disegno == 2;
    const bool unisci = w.st.opzione_78 == 1;
    const int32_t sc = stato_corsa.stazione_corrente;
    // The joins of a station whose extra track slides in: from the own wire to the other track's.
    // In bu2 and bu260 points 2 and 3 carry no wire during the walk (only the near span fills
    // them, so they hold the last frame's point by the train): the join ends at this position's
    // other-track point 5 instead.
    const bool altro_3 = s2360;
    if ((N == -150 || M == -200) && unisci) {
      pp[4] = pp[1];
      if (altro_3) pp[5] = pp[2];
      if (due)
        tre_coppie();
      else if (N > 0)
        disegna_coppie({0, 4});
      else
        disegna_coppie({0});
    } else if ((N == -50 || M == -100) && unisci) {
      pp[4] = pp[0];
      if (altro_3) pp[5] = pp[3];
      if (due)
        tre_coppie();
      else if (N > 0)
        disegna_coppie({0, 2});
      else
        disegna_coppie({0, 4});
    } else if (sc <= 1) {
      disegna_linea_aerea_tratto_neutro(w.P, 2);
    } else {
      // After the previous station's zone, its extra tracks' wires join as they slide out.
      const record_stazione& prima = stazione_o_vuota(sc - 1);
      if (due && prima.opzione_78 == 1) {
        if (prima.fine - w.P == -150) {
          pp[4] = pp[1];
          if (altro_3) pp[5] = pp[2];
          tre_coppie();
        } else if (prima.fine - w.P == -50) {
          pp[4] = pp[0];
          if (altro_3) pp[5] = pp[3];
          tre_coppie();
        }
      }
      disegna_linea_aerea_tratto_neutro(w.P, 2);
      if (w.d.gola_lunga && (N == 0 || M == -50)) disegna_coppie({16});
    }
  }
  pp[0] = pp[1];
  pp[2] = pp[3];
  if (N == 0) {
    if (w.d.gola_lunga) {
      pp[4] = pp[17];
    } else {
      pp[4] = pp[0];
      pp[6] = pp[2];
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Signals and boards.

// The bu2 and bu260 departure signals of tracks 1 and 2 on the left-hand mast, 50 m before the
// zone end; two short masts of their own where no catenary pole stands.
void segnali_bu2(const passeggiata& w) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const riferimento& B = w.B;
  if (v.tipo_palo_disegno == 0) {
    v.tipo_palo_disegno = 1;
    sezioni_palo(B.x + w.d.palo_segnale1 * B.s, B.s);
    barre_palo(B);
    traversa(B, w.d.barra_segnale1, w.d.larghezza_barra1, 0.21);
    sezioni_palo(B.x + w.d.palo_segnale2 * B.s, B.s);
    barre_palo(B);
    traversa(B, w.d.barra_segnale2, w.d.larghezza_barra2, 0.21);
    v.tipo_palo_disegno = 0;
  }
  segnale_partenza(w.st, 1, B.x + w.d.segnale1 * B.s, B.y + 0.4 * B.s, B.s,
                   o.ripetitore_segnale_presente > 0, o.stato_disco_segnale);
  segnale_partenza(w.st, 2, B.x + w.d.segnale2 * B.s, B.y + 0.4 * B.s, B.s, false, 0);
  o.sommita_palo_x = B.x;
  o.sommita_palo_y = B.y;
  o.sommita_palo_scala = B.s;
  imposta_proiezione(B);
}

// The 2360 departure signals: tracks 1 and 2 from the left-hand reference, track 3 hung from the
// right-hand one; on a gantry of their own where no catenary pole stands.
void segnali_2360(const passeggiata& w) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const riferimento& B = w.B;
  if (v.tipo_palo_disegno == 0) {
    v.tipo_palo_disegno = 1;
    sezioni_palo(B.x - 8.7 * B.s, B.s);
    barre_palo(B);
    traversa(B, -8.5, 21.5, 0.21);
    sezioni_palo(B.x + 12.8 * B.s, B.s);
    barre_palo(B);
    v.tipo_palo_disegno = 0;
  }
  segnale_partenza(w.st, 1, B.x - (w.t1 + 6.55) * B.s, B.y + (w.spostamento_dischi + 0.4) * B.s,
                   B.s, o.ripetitore_segnale_presente > 0, o.stato_disco_segnale);
  segnale_partenza(w.st, 2, B.x + (w.t2 + 2.0) * B.s, B.y + (w.spostamento_dischi + 0.4) * B.s, B.s,
                   false, 0);
  const riferimento& A = w.A;
  segnale_partenza(w.st, 3, A.x + 4.2 * A.s, A.y + (w.spostamento_dischi3 + 0.4) * A.s, A.s,
                   o.ripetitore_segnale_presente3 > 0, o.stato_disco_segnale3);
  o.sommita_palo_x = A.x;
  o.sommita_palo_y = A.y;
  o.sommita_palo_scala = vista.proiezione_scala_x;
  imposta_proiezione(B);
}

// The dwarf signals 40 m before the zone end: two (bu2, bu260) or three (2360).
void marmotte(const passeggiata& w, int quante) {
  stato_scenario_vista& v = vista;
  const riferimento salvato = proiezione_corrente();
  proietta_riquadro(w.P - 40, stato_corsa.scostamento_visuale, 0, +1);
  const double k = v.proiezione_scala_x;
  stato_oggetti_stazione.sommita_palo_scala = k;
  const bool primo = w.st.primo_binario != 0;
  const double laterale[3] = {primo ? -4.2 : 2.0, primo ? -2.7 : -2.4, primo ? 4 / k + 1.2 : 1.8};
  const double dx[3] = {primo ? -5.0 : -11.2, 0, 0};
  for (int i = 0; i < quante; ++i) {
    const int32_t aspetto = stato_linea.aspetti_marmotte_stazione[static_cast<size_t>(i)];
    if (aspetto <= 0) continue;
    proietta_riquadro(w.P - 40, laterale[i], 0, +1);
    disegna_marmotta(v.proiezione_x1 + dx[i] * k, v.proiezione_y1, k, aspetto);
  }
  imposta_proiezione(salvato);
}

// The right-hand name boards: 100 m past the zone start and 50 m (100 m with a short platform)
// before its end, never in a tunnel.
void cartelli_nome(const passeggiata& w) {
  if (galleria(w.P / 50)) return;
  const int32_t fine = w.st.marciapiede_ridotto != 0 ? 100 : 50;
  if (w.M == 100) disegna_cartello_nome_stazione_dx();
  if (w.N == fine) disegna_cartello_nome_stazione_dx();
}

// ---------------------------------------------------------------------------------------------
// The near span.

// In the near span's laterals: the own wire's corrections at the far and near end (correzione_01,
// vicino_01), the other track's wire at both ends (lontano_23, vicino_23), the third wire's far
// correction and near end (correzione_45, vicino_45), the advance of the points (fase_campata, cm).
using laterali = StatoOggettiStazione::campata_vicina_laterali;
using tabella_gola = void (*)(int32_t&, double&, double&, double&, double&);

void da_tabella(tabella_gola t, int32_t c, laterali& l) {
  double scarto = 0;
  t(c, l.vicino_01, l.vicino_23, l.vicino_45, scarto);
}

// The near ends of the three wires by the place of the last pole and the train's track.
void laterali_vicini(const passeggiata& w, double t) {
  StatoOggettiStazione& o = stato_oggetti_stazione;
  stato_scenario_vista& v = vista;
  const double p1 = v.poligolazione1, p2 = v.poligolazione2;
  const int32_t c = w.curve.curva_palo;
  const int32_t M = w.M, N = w.N;
  auto& pp = v.punti_palo;
  laterali& l = o.laterali_campata_vicina;
  l = {};
  int32_t& anticipo = l.fase_campata;
  if (!w.dentro) {
    l.lontano_23 = p1 + 4 - 0.43;
    l.vicino_23 = 0.89 * p2 + 3.5 + 0.0017 * c;
  } else if (v.spostamento_laterale_oggetti == 0) {
    anticipo = t <= 38 ? 150 : -1;
    l.correzione_01 = 0;
    l.lontano_23 = 3.54;
    l.correzione_45 = -4.0;
    da_tabella(fnvdst_23_b2, c, l);
    if (c == 0) l.vicino_23 += 0.9 * p2, l.vicino_45 += 0.9 * p2;
  } else {
    anticipo = t > 32 ? -1 : std::clamp(round_i32(130 - (t - 20) * 10), -1, 350);
    v.spostamento_cartelli_px = 200;
    l.correzione_45 = -3.88;
    l.correzione_01 = 0.21 * p1 + 3.012 - 1.11;
    l.lontano_23 = p1 + 4 - 3;
    da_tabella(fnvdst_23_b1, c, l);
    if (w.d.gola_lunga) l.vicino_45 += 0.05;
    if (c == 0) l.vicino_01 += 0.21 * p2, l.vicino_23 += 0.89 * p2, l.vicino_45 += 0.89 * p2;
  }
  const bool primo = w.st.primo_binario != 0;
  const bool positivo = c == 0 && p2 > 0;
  if (!w.d.gola_lunga) {
    if (!primo) {
      if (M == 0) {
        l.correzione_01 = -0.2;
        l.correzione_45 = -1.6;
        l.lontano_23 = p1 + 4 - 0.38;
        da_tabella(fnvdingresso_23_b2, c, l);
        if (positivo) l.vicino_23 += 0.35, l.vicino_45 += 0.38;
        anticipo = t > 38.5 ? -1 : t > 25 ? round_i32((t - 25) * 10) : 0;
      }
      if (N == 50) {
        l.correzione_01 = 0;
        l.vicino_01 = -0.001 * c - 0.01 + (c > 0 ? c / 400.0 : 0);
        l.lontano_23 = c < 0 ? 3.8 + c / 25.0 : 3.8;
        l.vicino_23 = 0.2 * fn301(w.curve.curva_palo) + 0.9 * p2 - 1.09 + 3.76;
        l.vicino_45 = 0.8 * p2 - 6.04 + c / 45.0 - 2.3 + 0.05;
        l.correzione_45 = 3.23;
        anticipo = t <= 9 ? 200 : round_i32(200 - (t - 9) * 5.714);
      }
      if (N == 0) {
        l.lontano_23 = p1 + 4 - 0.43;
        l.vicino_23 = 0.89 * p2 + 3.53 + c / 400.0;
      }
    } else {
      if (M == 0) {
        l.correzione_01 = 1.7;
        l.lontano_23 = p1 + 4 - 2.5;
        da_tabella(fnvdingresso_23_b1, c, l);
        if (positivo) l.vicino_23 += 0.35, l.vicino_45 += 0.38;
        l.correzione_45 = -3.8;
        anticipo = 100;
      }
      if (M == 50) {
        da_tabella(fnvdingresso_23_2b1, c, l);
        if (positivo) l.vicino_01 += 0.09, l.vicino_23 += 0.4, l.vicino_45 += 0.41;
      }
      if (N == 50) {
        l.vicino_01 = c > 0 ? 1.57 : 1.47;
        l.correzione_01 = 0;
        l.correzione_45 = 3.75;
        l.vicino_45 = p2 - 6.75 - std::abs(c) / 700.0 - 2.64;
        l.lontano_23 = p1 + 4 - 0.1;
        l.vicino_23 = fn302(w.curve.curva_palo) + 0.89 * p2 + 4 - 2.57;
        anticipo = t < 32 ? round_i32((20 - t) * 12) : -22;
      }
      if (N == 0) {
        l.lontano_23 = p1 + 4 - 0.43;
        l.vicino_23 = 0.89 * p2 + 3.67;
      }
    }
    return;
  }
  // The longer throat of bu260 and 2360.
  const bool p2_pos = p2 >= 0;
  if (!primo) {
    if (M == -50) {
      pp[4] = pp[5], pp[0] = pp[1], pp[6] = pp[2], pp[2] = pp[3];
      l.vicino_45 = p2_pos ? 0.18 : -0.2;
      l.correzione_45 = p2_pos ? 0.98 : 0.87;
    }
    if (M == 0) {
      l.lontano_23 = p1 + 3.6;
      l.correzione_01 = -0.2;
      l.correzione_45 = -2.09;
      da_tabella(fnvdingresso_2360_b2, c, l);
      if (positivo) l.vicino_23 += 0.35, l.vicino_45 += 0.38;
      anticipo = t > 38.5 ? -1 : t > 25 ? round_i32((t - 25) * 10) : 0;
    }
    if (M == 50) l.vicino_45 = c / 60.0 + p2 - 6.42;
    if (N == 50) {
      l.correzione_45 = 0.83;
      l.vicino_45 = 0.8 * p2 - 6.04 + c / 60.0 - 0.34;
    }
    if (N == 0) {
      pp[4] = pp[0];
      l.vicino_01 = p2_pos ? -0.15 : -0.16;
      l.vicino_45 = p2_pos ? -2.81 : -3.18;
      l.correzione_45 = 3.39;
    }
  } else {
    if (M == -50) {
      pp[4] = pp[5], pp[0] = pp[1], pp[6] = pp[2], pp[2] = pp[3];
      l.vicino_01 = 0;
      l.correzione_45 = 1.8;
      if (p2_pos)
        l.correzione_01 = 0.7, l.lontano_23 = 3.3, l.vicino_23 = 3.7, l.vicino_45 = 0.18;
      else
        l.correzione_01 = 0.8, l.lontano_23 = 3.6, l.vicino_23 = 3.3, l.vicino_45 = -0.23;
    }
    if (N == 0) {
      pp[4] = pp[0], pp[6] = pp[2];
      if (p2_pos)
        l.correzione_01 = 0, l.lontano_23 = 3.3, l.vicino_01 = 3.14 + 0.0007 * c, l.vicino_23 = 3.02 + 0.003 * c, l.correzione_45 = 3.42,
        l.vicino_45 = -0.11 - 0.003 * c;
      else
        l.correzione_01 = -0.13, l.lontano_23 = 3.8, l.vicino_01 = 3.12 + 0.0007 * c, l.vicino_23 = 2.6 + 0.003 * c, l.correzione_45 = 3.4,
        l.vicino_45 = -0.43 - 0.003 * c;
    }
    if (M == 0) {
      l.correzione_01 = 1.7;
      l.lontano_23 = p1 + 4 - 2.5;
      da_tabella(fnvdingresso_2360_b1, c, l);
      if (positivo) l.vicino_23 += 0.35, l.vicino_45 += 0.38;
      l.correzione_45 = -2.15;
      anticipo = 100;
    }
    if (M == 50) {
      da_tabella(fnvdingresso_2360_2b1, c, l);
      if (positivo) l.vicino_01 += 0.09, l.vicino_23 += 0.4, l.vicino_45 += 0.41;
    }
    if (N == 100) l.correzione_45 = -1.55;
    if (N == 50) {
      da_tabella(fnvduscita_2360_b1, c, l);
      if (positivo) l.vicino_01 += 0.09, l.vicino_23 += 0.4, l.vicino_45 += 0.41;
      anticipo = t < 32 ? round_i32((20 - t) * 12) : -22;
    }
  }
}

// The wire point at fraction f of the span from metre P (lateral `vicino`) to P + 50 (`lontano`),
// stored only while its screen point lies within `limite_x` and 12000 pixels.
void punto_filo_vicino(int32_t P, double lontano, double vicino, double f, double altezza,
                       record_punto& punto, double limite_x) {
  stato_scenario_vista& v = vista;
  v.proiezione_dx = f;
  const record_punto q = punto_filo(P, lontano, vicino, f, altezza);
  const double X = (v.centro_schermo_x + v.proiezione_x) * v.scala_schermo_x;
  const double Y = (v.centro_schermo_y + v.proiezione_y) * v.scala_schermo_y;
  if (!(std::abs(X) < limite_x && std::abs(Y) < 12000)) return;
  punto = q;
}

// The last spans from the last pole to the wire points just ahead of the train.
void campata_vicina(passeggiata& w) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;
  const int32_t P = w.P;
  v.fattore_secondo_binario = binari12_calcola(P);
  if (w.d.tipo == schema::s2360)
    binari_paloni_in_stazione_calcola();
  else
    v.paloni_binari_stazione = v.paloni_binari_stazione_interni = 1;
  if (U > 45) test_curva(w.curve.curva_palo, P);
  double p2 = 0;
  if (w.curve.curva_palo > 0) {
    p2 = 0.2;
  } else if (w.curve.curva_palo < 0) {
    p2 = -0.2;
  } else {
    if (P > 20) test_curva(w.curve.curva_palo_indietro, P - 20);
    p2 = w.curve.curva_palo_indietro > 0 ? 0.2 : w.curve.curva_palo_indietro < 0 ? -0.2 : P % 100 == 0 ? 0.2 : -0.2;
  }
  v.poligolazione2 = p2;
  const double t = treno - P;
  laterali_vicini(w, t);
  const laterali& l = o.laterali_campata_vicina;
  const double p1 = v.poligolazione1;
  auto& pp = v.punti_palo;
  const double f1 = paloni_stazione::fase_campata(treno, l.fase_campata + v.spostamento_cartelli_px);
  const double f2 = paloni_stazione::fase_campata(treno, l.fase_campata);
  punto_filo_vicino(P, l.lontano_23, l.vicino_23, f1, 5.625, pp[3], 14000);
  // The own wire's point is bounded like the other two: one projected far off the picture is not
  // taken, and the span keeps the point it had.
  punto_filo_vicino(P, p1 - l.correzione_01, p2 - l.vicino_01, f1, 5.7, pp[1], 14000);
  punto_filo_vicino(P, p1 - l.correzione_01 - 3.8 + l.correzione_45, l.vicino_45, f2, 5.7, pp[5],
                    12000);

  int32_t& n = stato_stazioni_vista.curva_stazione_calcolata;
  const int32_t M = w.M, N = w.N;
  if (M >= 0 && N > 0) {
    n = 3;
    if (w.dentro && w.st.primo_binario == 1) {
      const int32_t e = ((round_i32(t) % 50) + 50) % 50;
      if (e > 36) pp[0].x = pp[1].x = 650;
      if (e > 30) pp[2].x = pp[3].x = 650;
      if (e > 42) pp[4].x = pp[5].x = 650;
    }
  } else {
    n = 2;
    const int32_t c = w.curve.curva_palo;
    // The joins where an extra track slides in or out run towards the right-hand wire (2360).
    // bu2 and bu260 have no right-hand wire (point 3 is a wire of the throat only): their join
    // runs from the last pole's own wire to the third wire's point by the train.
    const bool destro = w.d.tipo == schema::s2360;
    auto lontano = [&] {
      if (destro) {
        pp[4] = {round_i32(pp[1].x + (pp[3].x - pp[1].x - 10) * f2), pp[1].y};
        pp[5] = pp[2];
      } else {
        pp[4] = pp[0];
      }
      n = 3;
    };
    auto vicino = [&] {
      pp[4] = pp[0];
      if (destro)
        pp[5] = {round_i32(c / 5.0 + pp[3].x - 6 + (pp[1].x - pp[3].x + 10) * f2), pp[3].y};
      n = 3;
    };
    if (w.st.opzione_78 == 1) {
      if (N == -150 || M == -200) lontano();
      if (N == -50 || M == -100) vicino();
    }
    const int32_t sc = stato_corsa.stazione_corrente;
    if (sc > 1) {
      const record_stazione& prima = stazione_o_vuota(sc - 1);
      if (prima.opzione_78 == 1) {
        if (prima.fine - P == -150) lontano();
        if (prima.fine - P == -50) vicino();
      }
    }
    if (w.d.gola_lunga && (M == -50 || N == 0)) {
      n = 4;
      pp[6] = pp[7] = {650, 650};
    }
  }
  disegna_linea_aerea_tratto_neutro(P, n);
}

// ---------------------------------------------------------------------------------------------
// The walk.

void imposta_segnali(passeggiata& w) {
  StatoOggettiStazione& o = stato_oggetti_stazione;
  for (int32_t k = 1; k <= 4; ++k) w.off[k - 1] = scostamento_segnale_partenza(k);
  o.stato_disco_segnale = o.ripetitore_segnale_presente = 0;
  o.stato_disco_segnale3 = o.ripetitore_segnale_presente3 = 0;
  w.t1 = w.t2 = w.spostamento_dischi = w.spostamento_dischi3 = 0;
  if (w.d.tipo != schema::s2360) return;
  const int32_t v0 = w.st.segnali_partenza[0].valore_4;
  if (v0 > 0) {
    w.t1 = -6.58, w.t2 = -0.16;
    w.spostamento_dischi = -valore_massimo(w.off[0], w.off[1]);
  }
  o.stato_disco_segnale = v0 >= 2 ? 1 : 0;
  o.ripetitore_segnale_presente = v0 >= 3 ? 1 : 0;
  const int32_t v2 = w.st.segnali_partenza[2].valore_4;
  if (v2 > 0) w.spostamento_dischi3 = -valore_massimo(w.off[2], w.off[3]);
  o.stato_disco_segnale3 = v2 >= 2 ? 1 : 0;
  o.ripetitore_segnale_presente3 = v2 >= 3 ? 1 : 0;
}

void percorri(const disposizione& d, StatoOggettiStazione::curve_percorso& curve) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  StatoStazioniVista& sv = stato_stazioni_vista;
  passeggiata w{d, stazione_o_vuota(stato_corsa.stazione_corrente), curve};
  const int32_t U = stato_corsa.posizione_treno_intera;
  const double treno = stato_corsa.posizione_treno;

  v.punti_palo[0].x = 10000;
  imposta_segnali(w);
  stato_paesaggio.distanza_uscita_galleria = 0;
  o.estensione_percorso_pali = 0;
  sv.oltre_fine_stazione_testa = 0;

  const int32_t fine_giro = U + 6;
  int32_t P = U - ((U % 50) + 50) % 50 + v.distanza_visibilita;
  for (; P >= fine_giro; P -= 50) {
    w.P = P;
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
    paloni_stazione::visibilita_posizione(P, w.st, true);

    if (v.posizione_visibile == 1) {
      valori_zona(w);
      staggers(w);
      if (d.tipo == schema::s2360) palo_destro_2360(w);
      palo_sinistro(w);
      if (d.tipo == schema::s2360 && v.distanza_palo > 170 && v.paloni_binari_stazione == 0)
        binari_paloni(P);
      if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P + 50);
      fili(w);
      if (w.rinvio) {
        barre_palo(w.B);
        ultimo_palo_sinistro(w.B);
      }
      imposta_proiezione(w.B);
      if (w.N == 50) {
        if (d.tipo == schema::s2360)
          segnali_2360(w);
        else
          segnali_bu2(w);
      }
      if (w.N == 0 && P - 48 > treno) marmotte(w, d.tipo == schema::s2360 ? 3 : 2);
      cartelli_nome(w);
    }
    paloni_stazione::gallerie_oggetti_posizione(P, w.st);
    int32_t p = P, lato = 1;
    disegna_fabbricato_viaggiatori(p, v.fabbricato_visibile, lato);
  }

  w.P = P;
  v.posizione_disegno = P;
  paloni_stazione::chiusura_percorso(P);
  w.M = v.palo_da_inizio_stazione = P - w.st.inizio;
  w.N = v.palo_a_fine_stazione = w.st.fine - P;
  o.laterali_campata_vicina = {};
  v.spostamento_cartelli_px = 0;
  o.appoggio_scena_a = o.appoggio_scena_b = 0;
  if (((U % 50) + 50) % 50 == 44) return;
  campata_vicina(w);
}

}  // namespace

void disegna_stazionebu2_paloni_oggetti() {
  percorri(kBu2, stato_oggetti_stazione.curve_stazionebu2);
}
void disegna_stazionebu260_paloni_oggetti() {
  percorri(kBu260, stato_oggetti_stazione.curve_stazionebu260);
}
void disegna_stazione2360_paloni_oggetti() {
  percorri(kS2360, stato_oggetti_stazione.curve_stazione2360);
}
