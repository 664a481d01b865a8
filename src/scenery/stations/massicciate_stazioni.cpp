// The track beds of the station layouts: the 85 depth rows of the row model, inside the zone by the
// layout's row routine and outside it with the line tracks and throat crossovers, then the ground,
// ballast, sleepers, rails, rail tops, platforms and, at a terminus, the platform end.
#include <cstddef>

#include "line/stato_linea.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/bivi.h"
#include "scenery/core/riempimenti.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/suolo.h"
#include "scenery/core/test_geometrici.h"
#include "scenery/core/traversine.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/stations/stazioni_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

// One value for each track bed pass. The passes of 7 and 760, 23 and 2360, bu2 and bu260 serve two
// layouts each, so the value alone does not tell the layout.
enum class passata { s7, s460, s24, s23, sbu2, sbu1 };

// Defined by exclusion: a new enumerator joins this family unless it is added here.
bool famiglia24(passata p) { return p != passata::s7 && p != passata::s460; }
bool binario_unico(passata p) { return p == passata::sbu2 || p == passata::sbu1; }


int32_t colore(int e) { return vista.tavolozza[static_cast<size_t>(e)].colore; }

void penna(int e) { vista_immagine().fore_color = static_cast<platform::Colore>(colore(e)); }

// Outline and inside get the same colour. The solid fill stays on after the call, whereas penna
// changes only fore_color.
void penna_riempimento(int e) {
  platform::Surface& im = vista_immagine();
  im.fore_color = im.fill_color = static_cast<platform::Colore>(colore(e));
  im.fill_solid = true;
}

// The outer edges of the two bu1 platforms by the station's type code; 119 and 120 keep the last.
void limiti_bu1(int32_t tipo) {
  StatoStazioniVista& st = stato_stazioni_vista;
  // Types 121 to 128 fold onto 111 to 118: 126 gives k = 116, hence 21000 on the left and 0 on the
  // right. A limit of 0 makes marciapiedi skip that side.
  const int32_t k = tipo >= 121 ? tipo - 10 : tipo;
  if (k == 111 || k == 112) st.limite_marciapiede_sinistro = 21000, st.limite_marciapiede_destro = 8000;
  if (k == 113 || k == 114) st.limite_marciapiede_sinistro = 8000, st.limite_marciapiede_destro = 21000;
  if (k == 115 || k == 116) st.limite_marciapiede_sinistro = 21000, st.limite_marciapiede_destro = 0;
  if (k == 117 || k == 118) st.limite_marciapiede_sinistro = 0, st.limite_marciapiede_destro = 21000;
}

// Tells comunicazioni_gola which crossovers to compute: completa always works out the station's
// own, opzione_78 only if the record asks for them, bu1 keeps just those of the station passed,
// and nessuna zeroes all the offsets.
gola_esterna gola(passata p) {
  switch (p) {
    case passata::s24:
    case passata::s23:
      return gola_esterna::opzione_78;
    case passata::sbu2:
      return gola_esterna::nessuna;
    case passata::sbu1:
      return gola_esterna::bu1;
    default:
      return gola_esterna::completa;
  }
}

// The 85 rows of the frame.
void righe(passata p, void (*massicciata)()) {
  StatoStazioniVista& st = stato_stazioni_vista;
  stato_scenario_vista& v = vista;
  const record_stazione& s = stazione_vista();
  const zona_stazione z = zona_massicciata(massicciata, s);
  // Both kinds of row receive these counters, so the rail top lists run on without a gap where the
  // frame crosses the edge of the zone.
  int32_t n_punti_lontani = 0, n_punti_testa_rotaie = 0;
  azzera_righe_stazione();
  if (famiglia24(p)) st.curva_stazione = 0;
  if (!famiglia24(p)) st.fine_marciapiede_disegnata = 0;
  if (p == passata::sbu1) limiti_bu1(s.tipo);
  const int32_t bande = p == passata::s7 ? 7 : 4;
  for (int32_t r = 0; r < numero_righe_profondita; ++r) {
    // Must come first: the zone test reads the row's position, and the row routines read its
    // projection and second-track factor.
    calcola_riga_stazione(r, !binario_unico(p));
    if (riga_in_zona(z.allargamento)) {
      // Rows run from far to near, so the curve is tested once a frame, at the farthest row inside
      // the zone.
      if (famiglia24(p) && st.curva_stazione_calcolata == 0) {
        test_curva(st.curva_stazione, v.posizione_disegno);
        st.curva_stazione_calcolata = 1;
      }
      z.riga(n_punti_lontani, n_punti_testa_rotaie);
    } else {
      // Sets the offsets a to h that riga_fuori_zona reads next.
      comunicazioni_gola(gola(p));
      riga_fuori_zona(n_punti_lontani, n_punti_testa_rotaie, bande);
    }
  }
}

// The near sleepers of the station and, just past the previous one, of its end crossovers.
void traversine_stazione(passata p) {
  const bool ventitre = p == passata::s23 || binario_unico(p);
  auto vicine = [ventitre] { ventitre ? traversine_vicine23() : traversine_vicine(); };
  // The flag holds for the current station only; it is cleared before the call for the previous
  // one below.
  if (binario_unico(p)) stato_stazioni_vista.traversine_bu_attive = 1;
  vicine();
  stato_stazioni_vista.traversine_bu_attive = 0;

  if (p == passata::s7) {
    stato_scenario_vista& v = vista;
    // The far parts of the bands of tracks E, F and G, and the fan that joins band 4 to the near
    // sleepers while the train runs past the start of the zone.
    penna(elemento::traversine_sfumate);
    // Each band has 88 points, so 352 = 4 * 88 skips bands 0 to 3 and fills bands 4, 5 and 6.
    riempi_fasce(88, v.punti_massicciata_vicina.data(), 3, 352);
    // The fan shows while the train is 14 to 29 m past the start; k stops at 15, so the index
    // below stays between 62 and 254.
    int32_t k = stato_corsa.posizione_treno_intera - stazione_vista().inizio - 11;
    if (k > 2 && k < 19) {
      if (k > 15) k = 15;
      // Slot 396 = 4 * 88 + 87 - 43 is the right edge of band 4 at row 43, the nearest row kept in
      // this array.
      const record_punto P = v.punti_massicciata_vicina[396];
      const record_punto Q = v.punti_traversine_vicine[static_cast<size_t>(16 * k + 14)];
      // Each turn adds two starts and the tip Q. The starts close in from P.x and P.x - 40 to P.x
      // - 19 and P.x - 21, so the lines cover the whole width.
      for (int32_t i = 0; i < 20; ++i) {
        const size_t j = static_cast<size_t>(3 * i);
        v.punti[j] = {P.x - i, P.y};
        v.punti[j + 1] = {P.x + i - 40, P.y};
        v.punti[j + 2] = Q;
      }
      vista_immagine().polyline(v.punti.data(), 60);
    }
  }

  int32_t& corrente = stato_corsa.stazione_corrente;
  if (corrente > 1) {
    // stazione_vista() follows this index, so lowering it makes the previous station current for a
    // moment. It must be restored before leaving, as the rest of the frame uses it.
    --corrente;
    const int32_t oltre = stato_corsa.posizione_treno_intera - stazione_vista().fine;
    if ((oltre > 32 && oltre < 90) || (oltre > 129 && oltre < 185)) vicine();
    ++corrente;
  }
}

// The platforms the rows built, edge face before surface.
void marciapiedi(passata p) {
  const StatoStazioniVista& st = stato_stazioni_vista;
  // This is the distance left by the last row that wrote it; as comunicazioni_gola computes it,
  // -130 lies 330 m before the start.
  if (!(st.distanza_inizio_stazione > -130)) return;
  const record_stazione& s = stazione_vista();
  if (famiglia24(p)) {
    const auto& tratte = stato_linea.tratte;
    // One tratta covers 50 units, with ties going to the even index: 1225 / 50 = 24.5 gives 24. An
    // index outside the list counts as open air, and the platforms are drawn.
    const int64_t i = platform::round_half_even(s.riferimento / 50.0);
    if (i >= 0 && static_cast<size_t>(i) < tratte.size() && tratte[static_cast<size_t>(i)].galleria != 0)
      return;
  }
  platform::Surface& im = vista_immagine();
  const int chiavi[4] = {elemento::stazione_marciapiede, elemento::stazione_marciapiede_bordo,
                         elemento::stazione_marciapiede, elemento::stazione_marciapiede_bordo};
  for (size_t q : {1u, 0u, 3u, 2u}) {
    // Outlines 0 and 1 are the right platform, 2 and 3 the left one.
    if (p == passata::sbu1 && q < 2 && st.limite_marciapiede_destro <= 0) continue;
    if (p == passata::sbu1 && q >= 2 && st.limite_marciapiede_sinistro <= 0) continue;
    const int32_t n = st.n_punti_marciapiede[q];
    penna_riempimento(chiavi[q]);
    // An outline fills slots 100 - n to 99 + n of its 201: n = 3 sends 97 to 102.
    im.polygon(&st.punti_marciapiede[201 * q + static_cast<size_t>(100 - n)], 2 * n);
  }

  // The low extra platforms, drawn only in a frame that completed them.
  int32_t sommita = 0, facce = 0;
  if (p == passata::s7 && st.stato_marciapiede[2] == 3) {
    // Each extra platform has one surface and two faces, hence the counts 1 and 2, or 2 and 4.
    const bool due = st.stato_marciapiede[3] == 3 && s.opzione_84 == 0;
    sommita = due ? 2 : 1;
    facce = due ? 4 : 2;
  }
  if (p == passata::s460 && (s.tipo == 52 || s.tipo == 53) && st.stato_marciapiede[2] == 3)
    sommita = 1, facce = 2;
  if (sommita > 0) {
    const int32_t* conteggi = vista.conteggi_poligoni.data();
    penna_riempimento(elemento::stazione_marciapiede);
    im.poly_polygon(st.punti_marciapiede_extra_sommita.data(), conteggi, sommita);
    penna_riempimento(elemento::stazione_marciapiede_bordo);
    im.poly_polygon(st.punti_marciapiede_extra_facce.data(), conteggi, facce);
  }
}

void disegna(passata p) {
  stato_scenario_vista& v = vista;
  StatoStazioniVista& st = stato_stazioni_vista;
  const record_stazione& s = stazione_vista();
  platform::Surface& im = vista_immagine();
  const int32_t bande = p == passata::s7 ? 7 : 4;

  // Later calls paint over earlier ones, so this order, from the ground up to the rails and
  // platforms, decides what stays visible.
  disegna_suolo();
  disegna_fiume_strada_ferrovia_mtr();
  penna(elemento::massicciata);
  riempi_fasce(170, v.punti_banchina.data(), 1, 0);
  disegna_bivio_m_t_r_massicciata();
  disegna_ponte_m_t_r();

  // Must agree with the same test in riga_fuori_zona, which fills punti_massicciata only when near
  // detail is off.
  if (stato_linea.dettaglio_vicino != 0) {
    traversine_stazione(p);
  } else {
    penna(elemento::traversine_sfumate);
    riempi_fasce(170, v.punti_massicciata.data(), bande, 0);
  }
  disegna_bivio_m_t_r_traversine();
  disegna_pl_mtr();

  penna(elemento::rotaie);
  riempi_rotaie(2 * bande);
  const elemento_tavolozza& testa = v.tavolozza[elemento::rotaie_parte_superiore];
  im.fore_color = static_cast<platform::Colore>(testa.colore);
  im.poly_polyline(v.punti_testa_rotaie.data(), v.conteggi_testa_rotaie.data(), 2 * bande);
  const auto punto = static_cast<platform::Colore>(testa.colore_senza_fari);
  auto punti_lontani = [&](size_t da, size_t a) {
    for (size_t i = da; i < a; ++i)
      im.set_pixel(v.punti_testa_rotaie_lontani[i].x, v.punti_testa_rotaie_lontani[i].y, punto);
  };
  // A band has 2 rails of 18 far points, 36 in all. These ranges are bands 0 and 2; bands 1 and 3
  // are left out.
  if (binario_unico(p)) {
    punti_lontani(0, 36);
    punti_lontani(72, 108);
  } else {
    punti_lontani(0, static_cast<size_t>(36 * bande));
  }

  // True from 700 m before the end of a terminus, and still true beyond it.
  const bool fine_vicina = s.testa == 1 && s.fine - 700 < stato_corsa.posizione_treno_intera;
  if (p == passata::s7 && fine_vicina) {
    testa_stazione_fine_marciapiede();
    st.fine_marciapiede_disegnata = -1;
  }
  marciapiedi(p);
  // Here the platform end goes over the platforms, while in pass s7 it is drawn before them and
  // they cover it.
  if (p == passata::s24 && fine_vicina) {
    testa_stazione_fine_marciapiede_2binari();
    st.fine_marciapiede_disegnata = -1;
  }
  disegna_bivio_m_t_r_rotaie();
}

void passa(passata p, void (*massicciata)()) {
  righe(p, massicciata);
  disegna(p);
}

}  // namespace

// Each function hands over its own address only as a key: zona_massicciata compares it to pick the
// zone and does not call it.
void disegna_stazione7_m_t_r() { passa(passata::s7, disegna_stazione7_m_t_r); }
void disegna_stazione460_m_t_r() { passa(passata::s460, disegna_stazione460_m_t_r); }
void disegna_stazione24_m_t_r() { passa(passata::s24, disegna_stazione24_m_t_r); }
void disegna_stazione23_m_t_r() { passa(passata::s23, disegna_stazione23_m_t_r); }
void disegna_stazionebu2_m_t_r() { passa(passata::sbu2, disegna_stazionebu2_m_t_r); }
void disegna_stazionebu1_m_t_r() { passa(passata::sbu1, disegna_stazionebu1_m_t_r); }
