// The pole walk of the bu1 stations: two masts at every 50 m position, the left one carrying the
// wire of the train's track and the right one that of the second track 4 m to the right; the
// departure signal on the left mast, the boards, tunnels, lineside objects, kilometre posts and
// building; then the last span up to the wire point 5.5 m ahead of the train. A station whose
// reference lies in a tunnel has its own walk, ending with the station's parts in the tunnel.
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "platform/numbers.h"
#include "scenery/core/bivi.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/oggetti_stazione.h"
#include "scenery/station_objects/paloni_stazione_comuni.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/stato_corsa.h"

namespace paloni_stazione {

using platform::round_i32;

namespace {

// Sections are 50 m long and centred on the pole positions, so 120 m gives 2.4 and section 2. A
// tie goes to the even number: 125 m gives 2, 175 m gives 4.
int64_t sezione(double metro) { return platform::round_half_even(metro / 50); }

// Takes metres, whereas galleria wants a section index; mixing the two would ask about a place far
// down the line.
bool galleria_a(double metro) { return galleria(sezione(metro)); }

// Anchor A, the right-hand mast's: 2.35 m right of the line, 8 m up.
riferimento ancora_destra(int32_t P) {
  // The projection lands in shared state, so it is copied out at once, before another call
  // replaces it.
  proietta_riquadro(P, 2.35, 8, +1);
  return proiezione_corrente();
}

// Anchor B, the left-hand mast's: projected 1.5 m to the left, then 6 m further left.
riferimento ancora_sinistra(int32_t P) {
  proietta_riquadro(P, 1.5, 8, -1);
  riferimento L = proiezione_corrente();
  L.x -= 6 * L.s;
  // Writes the shifted anchor back, so that code reading the shared projection afterwards starts
  // from the left mast and not from the 1.5 m point.
  imposta_proiezione(L);
  return L;
}

// The two masts within 170 m.
void pali_vicini(int32_t P, const record_stazione& st, bool in_galleria) {
  stato_scenario_vista& v = vista;
  const int32_t d = v.distanza_palo;
  const double g = v.poligolazione1;
  const bool qui_galleria = galleria_a(P);
  auto& pp = v.punti_palo;

  // The right mast comes first and the left one second, because percorso_bu1 takes the shared
  // projection after this call as the left anchor.
  const riferimento R = ancora_destra(P);
  // Index 3 is the right wire at this pole and index 1 the left one; 2 and 0 hold the same wires
  // at the pole drawn before.
  pp[3] = R.punto(g + 1.58, 2.2);
  if (!qui_galleria && v.binari_paloni_disegno == 2) {
    // The fittings drop out as the pole comes close. The walk stops at 6 m: at d = 9 all are
    // drawn, at 8 only the arm, at 7 none.
    if (d > 8) {
      isolatore(R, g + 1.45, 1.4);
      tirante(R, 2.6, 1.4, 3.2, -0.85);
    }
    // The sign of the wire offset picks the arm's reach and direction: g = 0.2 gives 1.52 and -1,
    // g = -0.2 gives 1.51 and +1. Zero takes the second case.
    if (d > 7) braccio(R, g + (g > 0 ? 1.32 : 1.71), 1.5, g > 0 ? -1 : +1);
    if (d > 8) barra(R, 0, 1.4, 5.7);
    mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, d > 12);
    ultimo_palo_destro(R);
  } else {
    mast(R.x + 5.5 * R.s, R.y, R.s, R.sy, false);
    ultimo_palo_destro(R);
    binari_paloni(P);
  }

  const riferimento L = ancora_sinistra(P);
  pp[1] = L.punto(g + 4.52, 2.17);
  // This is the condition under which percorso_bu1 places the departure signal, with the tunnel
  // walk excluded; change the two together.
  if (!in_galleria && v.palo_a_fine_stazione == 50 && st.opzione_83 == 0)
    palone1_sostegno_segnali(round_i32(0.8 * L.s + L.x), L.y - 0.3 * L.s, round_i32(0.2 * L.s),
                             3.3 * L.s);
  // Inside a tunnel section the mast stays bare, and the early return also skips palone2.
  if (qui_galleria) {
    mast(L.x, L.y, L.s, L.sy, false);
    ultimo_palo_sinistro(L);
    return;
  }
  if (d > 8) {
    isolatore(L, g + 4.4, 1.4);
    tirante(L, 0.27, 0.6, 3.2, 0.85);
  }
  if (d > 7) braccio(L, g + (g > 0 ? 4.35 : 4.7), 1.5, g > 0 ? -1 : +1);
  if (d > 8) barra(L, 0.3, 1.4, 5.7);
  mast(L.x, L.y, L.s, L.sy, true);
  ultimo_palo_sinistro(L);
  // Type 2 has already been lowered to 1 by inizio_posizione where bivio_no_paloneb holds, so no
  // second test is needed here.
  if (v.tipo_palo_disegno == 2) palone2();
}

// The two masts beyond 170 m as lines.
void pali_lontani(int32_t P) {
  stato_scenario_vista& v = vista;
  const double g = v.poligolazione1;
  const bool qui_galleria = galleria_a(P);
  auto& pp = v.punti_palo;
  const riferimento R = ancora_destra(P);
  // The wire points are set even in a tunnel section, where no mast is drawn, because the next
  // span still needs both its ends.
  pp[3] = R.punto(g + 1.58, 2.2);
  if (!qui_galleria)
    palone1_palone_lontanoa(R.x, 1.4 * R.sy + R.y, 5.5 * R.s, 1, 5.5 * R.s + R.x, R.y, 1, 8 * R.sy);
  const riferimento L = ancora_sinistra(P);
  pp[1] = L.punto(g + 4.52, 2.17);
  if (!qui_galleria) {
    palone1_palone_lontanob(L.x, 1.4 * L.sy + L.y, 5.5 * L.s, 1, L.x, L.y, 1, 8 * L.sy);
    if (v.tipo_palo_disegno == 2) palone2();
  }
  binari_paloni(P);
}

// The departure signal of the second group on the left mast 50 m before the zone end, on a short
// mast of its own where no catenary pole stands; in a tunnel lower and further out, unbracketed.
void segnale_partenza_bu1(const record_stazione& st, const riferimento& L, bool in_galleria) {
  stato_scenario_vista& v = vista;
  if (v.tipo_palo_disegno == 0) {
    // The type is 1 only while this mast is being drawn; it goes back to 0 below, since the
    // position still counts as having no pole.
    v.tipo_palo_disegno = 1;
    v.palo_x1 = round_i32(L.x - 0.5 * L.s);
    v.palo_larghezza1 = round_i32(0.5 * L.s);
    tre_sezioni_palo(v.palo_x1, v.palo_x2, v.palo_x3, v.palo_larghezza1, v.palo_larghezza2,
                     v.palo_larghezza3);
    palone1_barra_verticale(v.palo_x2, L.sy + L.y, v.palo_larghezza2, 2.1 * L.sy);
    palone1_barra_verticale(v.palo_x1, 3 * L.sy + L.y, v.palo_larghezza1, 5 * L.sy);
    palone1_barra_orizzontale(L.x - 0.35 * L.s, 1.4 * L.sy + L.y, 1.3 * L.s, 0.21 * L.sy);
    v.tipo_palo_disegno = 0;
  }
  const double giu = in_galleria ? 4.4 : 0.4, fuori = in_galleria ? 1.2 : 0.9;
  segnale_partenza(st, 2, L.x + fuori * L.s, L.y + giu * L.s, L.s, false, 0);
  // Puts the left anchor back as the shared projection for whatever is drawn next at this
  // position.
  imposta_proiezione(L);
}

// The station's name boards 100 m past the zone start and 50 m (100 m at a short platform) before
// its end, never in a tunnel section.
void cartelli_nome_bu1(int32_t P, const record_stazione& st, int32_t lato_cartello) {
  const int32_t da = vista.palo_da_inizio_stazione, af = vista.palo_a_fine_stazione;
  if (galleria_a(P)) return;
  // P is a multiple of 50, so these equalities can hold only if the station's limits are too. With
  // the end at 1000 the board stands at 950, or at 900 when marciapiede_ridotto is set.
  if (da == 100 || af == (st.marciapiede_ridotto != 0 ? 100 : 50)) {
    if (lato_cartello == 1)
      disegna_cartello_nome_stazione_dx();
    else
      disegna_cartello_nome_stazione();
  }
}

// The last span, from the last pole at P + 50 to the wire point 5.5 m ahead of the train.
void ultima_campata_bu1(int32_t P, StatoOggettiStazione::curve_percorso& c) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  v.fattore_secondo_binario = binari12_calcola(P);
  // Near the start of the line the curve tests are skipped, and the curve fields then keep the
  // values of the previous pole.
  if (stato_corsa.posizione_treno_intera > 45) test_curva(c.curva_palo, P);
  if (c.curva_palo == 0 && P > 20) test_curva(c.curva_palo_indietro, P - 20);
  v.poligolazione2 = poligolazione(c.curva_palo, c.curva_palo == 0 ? c.curva_palo_indietro : 0, P);
  const double g = v.poligolazione1, g2 = v.poligolazione2;
  const double f = fase_campata(treno, 0);
  auto& pp = v.punti_palo;
  // Blends the offset at the last pole with the one at P by the phase f. For g = 0.2, g2 = -0.2
  // and no curve, the right wire's two values are 3.77 and 3.322.
  pp[3] = punto_filo(P, g + 4 - 0.43, 0.89 * g2 + 4 - 0.5 + 0.0017 * c.curva_palo, f, 5.625);
  pp[1] = punto_filo(P, g, g2, f, 5.7);
  disegna_linea_aerea_tratto_neutro(P, 2);
}

// The walk, in the open or (`in_galleria`) for a station whose reference lies in a tunnel.
void percorso_bu1(bool in_galleria) {
  stato_scenario_vista& v = vista;
  StatoOggettiStazione& o = stato_oggetti_stazione;
  // Each walk has its own curve fields in the shared state, so the open and the tunnel walk don't
  // overwrite each other's.
  StatoOggettiStazione::curve_percorso& c =
      in_galleria ? o.curve_stazionebu1_galleria : o.curve_stazionebu1;
  const record_stazione& st = stazione_o_vuota(stato_corsa.stazione_corrente);
  const int32_t U = stato_corsa.posizione_treno_intera;

  // 10000 marks that there is no previous pole yet: the first pole nearer than 500 m only stores
  // its wire points, and spans start with the second.
  v.punti_palo[0].x = 10000;
  const int32_t t = st.tipo;
  const int32_t lato_cartello =
      t == 113 || t == 114 || t == 117 || t == 118 || t == 123 || t == 124 || t == 127 || t == 128;
  if (!in_galleria) stato_paesaggio.distanza_uscita_galleria = 0;

  // Rounds the train's position down to a multiple of 50, below zero as well: 1234 gives 1200, -20
  // gives -50. The walk then runs from far to near, so nearer things are drawn later.
  int32_t P = U - ((U % 50) + 50) % 50 + v.distanza_visibilita;
  for (; P >= U + 6; P -= 50) {
    inizio_posizione(P);
    v.paloni_binari_stazione = 0;
    v.paloni_binari_stazione_interni = 0;
    if (!galleria_a(P) && galleria_a(P - 50)) stato_corsa.stato_galleria = 0;
    visibilita_posizione(P, st, false);

    // A hidden position draws no masts and leaves punti_palo alone, so the next span starts from
    // the last visible pole. Tunnels and objects below are handled all the same.
    if (v.esito_visibilita == 0) {
      v.palo_da_inizio_stazione = P - st.inizio;
      v.palo_a_fine_stazione = st.fine - P;
      v.poligolazione1 = poligolazione_posizione(c, P);
      if (v.distanza_palo <= 170)
        pali_vicini(P, st, in_galleria);
      else
        pali_lontani(P);
      const riferimento L = proiezione_corrente();
      // The span about to be drawn joins P to P + 50, so the type stays above 0 only if both
      // positions have a pole.
      if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P + 50);
      auto& pp = v.punti_palo;
      if (v.distanza_palo < 500) {
        if (pp[0].x != 10000) disegna_linea_aerea_tratto_neutro(P, 2);
        // The current wire points become the far ends of the next, nearer span; this must follow
        // the drawing above.
        pp[0] = pp[1];
        pp[2] = pp[3];
      }
      imposta_proiezione(L);
      if (v.palo_a_fine_stazione == 50 && st.opzione_83 == 0) segnale_partenza_bu1(st, L, in_galleria);
      cartelli_nome_bu1(P, st, lato_cartello);
    }
    gallerie_oggetti_posizione(P, st);
    if (!in_galleria) {
      // Copies are passed, so the loop's position and the board side can't be changed by the call.
      int32_t p = P, lato = lato_cartello;
      disegna_fabbricato_viaggiatori(p, v.fabbricato_visibile, lato);
    }
  }

  // P is now the first position not walked, from 44 m behind the train to 5 m ahead of it.
  v.posizione_disegno = P;
  chiusura_percorso(P);
  v.palo_da_inizio_stazione = P - st.inizio;
  v.palo_a_fine_stazione = st.fine - P;
  // At remainder 44 no last span is needed: with U = 1244 the pole at 1250 was the last one drawn,
  // and the wire point 5.5 m ahead lies at about 1249.5, almost at that pole.
  if (((U % 50) + 50) % 50 != 44) ultima_campata_bu1(P, c);
  if (in_galleria) disegna_finitura_galleria({11.6, 13.8, 20});
}

}  // namespace

bool riferimento_in_galleria() {
  const record_stazione& st = stazione_o_vuota(stato_corsa.stazione_corrente);
  // Dividing by 50.0 keeps the fraction for the rounding: 1240 gives 24.8 and section 25, where a
  // whole-number division would give 24.
  return galleria(platform::round_half_even(st.riferimento / 50.0));
}

// Has to run first at each position: the visibility test, the masts and the objects read the type
// and distances set here.
void inizio_posizione(int32_t P) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  v.posizione_disegno = P;
  v.fattore_secondo_binario = binari12_calcola(P);
  v.tipo_palo_disegno = tipo_paloni(P);
  if (v.tipo_palo_disegno == 2 && bivio_no_paloneb(P)) v.tipo_palo_disegno = 1;
  disegna_bivio_paloni();
  // The pole distance is a whole number taken from the train's whole position, so the thresholds
  // compare integers; the other two distances keep the fraction.
  v.distanza_palo = P - stato_corsa.posizione_treno_intera;
  v.distanza_oggetto = P - treno;
  stato_segnaletica.distanza_segnale = P - treno;
}

void visibilita_posizione(int32_t P, const record_stazione& st, bool azzera_margine2) {
  stato_scenario_vista& v = vista;
  v.esito_visibilita = 0;
  if (azzera_margine2) v.fuori_vista_margine2 = 0;
  // Up to 200 m no test is made and the position counts as visible, since esito_visibilita was
  // just cleared. The margin flags then keep their earlier values.
  if (v.distanza_palo > 200) {
    double semiangolo = 0.6;
    test_visibile(P, semiangolo);
  }
  v.posizione_quasi_visibile = v.fuori_vista_margine1 == 0 ? 1 : 0;
  v.fabbricato_visibile = v.fuori_vista_margine2 == 0 && st.opzione_86 != 0 ? 1 : 0;
  v.posizione_visibile = v.esito_visibilita == 0 ? 1 : 0;
}

double poligolazione_posizione(StatoOggettiStazione::curve_percorso& c, int32_t P) {
  test_curva(c.curva_palo, P);
  // Without a curve at P itself the place 20 m before it is tried, and that result counts only
  // while curva_palo is 0.
  if (c.curva_palo == 0) test_curva(c.curva_palo_indietro, P - 20);
  return poligolazione(c.curva_palo, c.curva_palo == 0 ? c.curva_palo_indietro : 0, P);
}

void gallerie_oggetti_posizione(int32_t P, const record_stazione& st) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  int32_t s = static_cast<int32_t>(sezione(P));
  const bool tavola = v.posizione_visibile == 1 && v.distanza_palo < 171;
  if (tavola) disegna_tavola(s);
  if (galleria_a(P - 50)) {
    if (!galleria_a(P) && P - 70 < treno) {
      // A tunnel exit less than 70 m ahead: for P = 1250 and the train at 1200 the distance stored
      // is 50. A non-zero value later tells chiusura_percorso that the rain has been drawn here.
      stato_paesaggio.distanza_uscita_galleria = round_i32(P - treno);
      disegna_pioggia();
    }
    if (v.posizione_quasi_visibile == 1) galleria_prospettiva();
  } else if (galleria_a(P)) {
    int32_t p = P;
    disegna_montagna(p);
  }
  // Worked out again from P, so that the object lookup doesn't depend on what disegna_tavola did
  // with s.
  s = static_cast<int32_t>(sezione(P));
  disegna_oggetto(s);
  if (P - treno < 200) {
    calcola_progressiva();
    // The double remainder stays within 0 to 999 for negative values too: -50 gives 950.
    const int32_t resto = ((v.progressiva_chilometrica % 1000) + 1000) % 1000;
    // The post is drawn 50 m past the full kilometre as the train travels: at 12050 with rising
    // figures, at 11950 with falling ones.
    const bool cippo = v.progressiva_decrescente == 1 ? resto == 950 : resto == 50;
    const bool fuori = v.palo_da_inizio_stazione < 100 || v.palo_a_fine_stazione < 0;
    const bool dentro = !galleria_a(stato_corsa.posizione_treno_intera) && st.opzione_85 == 1;
    if (cippo && (fuori || dentro)) {
      int32_t p = P;
      // The two sides vanish at different distances: at 55 m only side 0 is still drawn.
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
}

void chiusura_percorso(int32_t P) {
  stato_scenario_vista& v = vista;
  const double treno = stato_corsa.posizione_treno;
  // As in the walk, the closing span needs a pole type at both P + 50 and P; otherwise the type
  // ends at 0.
  v.tipo_palo_disegno = tipo_paloni(P + 50);
  if (v.tipo_palo_disegno > 0) v.tipo_palo_disegno = tipo_paloni(P);
  cavalcavia_ridisegna_rotaie_sopra();
  // Keeps the rain from being drawn twice: if the walk drew it at a tunnel exit and the section 45
  // m ahead is open, the call below is left out.
  const bool pioggia_all_uscita =
      stato_paesaggio.distanza_uscita_galleria != 0 && !galleria_a(treno + 45);
  if (!pioggia_all_uscita && !galleria_a(treno - 5)) disegna_pioggia();
  ripeti_segnale_stazione();
}

}  // namespace paloni_stazione

void disegna_stazionebu1_paloni_oggetti() {
  // The choice follows the station's reference point, not the train's position, so the same walk
  // is kept for the whole station.
  if (paloni_stazione::riferimento_in_galleria()) {
    disegna_stazionebu1_paloni_oggetti_galleria();
    return;
  }
  paloni_stazione::percorso_bu1(false);
}

void disegna_stazionebu1_paloni_oggetti_galleria() { paloni_stazione::percorso_bu1(true); }
