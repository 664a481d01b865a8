/*
 * Prepares the state that drawing starts from, most of it in the shared `vista`. The depth rows go
 * in first, because the fixed y values of the polygon and rail buffers are copied from them.
 * Outlines, point counts, screen constants and fog profiles follow, then the flags, menus and desk
 * state of other subsystems. vista.reset() clears the tables, so they have to be filled again
 * after it.
 */
#include "scenery/core/tabelle_iniziali.h"

#include "consist/stato_convoglio.h"
#include "desk/stato_banco.h"
#include "documents/stato_documenti.h"
#include "line/stato_linea.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "platform/numbers.h"

#include "scenery/core/stato_scenario_vista.h"

namespace {

// Distances in decimetres of the 85 depth rows, far to near, and their screen rows: each row lies
// within half a pixel of the rail-level projection 190 + 1954.2857 / metres.
constexpr int16_t kDistanze[numero_righe_profondita] = {
    9814, 4884, 3256, 2442, 1954, 1628, 1394, 1220, 1084, 976, 888, 814, 750, 696, 650, 610, 574,
    542,  514,  488,  464,  444,  424,  406,  390,  374,  360, 348, 336, 324, 314, 304, 296, 286,
    278,  270,  264,  256,  250,  244,  238,  232,  226,  222, 216, 212, 206, 202, 198, 194, 190,
    186,  182,  178,  176,  172,  168,  164,  160,  156,  152, 150, 148, 144, 142, 140, 138, 136,
    134,  132,  130,  128,  126,  124,  122,  120,  118,  116, 114, 112, 110, 108, 106, 104, 102};
// Neighbouring rows lie 1 to 4 pixels apart, and costruisci_righe depends on it: it fills at most
// three rows between two depth rows. Example: 102 dm is 10.2 m, and 190 + 1954.2857 / 10.2 =
// 381.6, stored as 382.
constexpr int16_t kRighe[numero_righe_profondita] = {
    192, 194, 196, 198, 200, 202, 204, 206, 208, 210, 212, 214, 216, 218, 220, 222, 224,
    226, 228, 230, 232, 234, 236, 238, 240, 242, 244, 246, 248, 250, 252, 254, 256, 258,
    260, 262, 264, 266, 268, 270, 272, 274, 276, 278, 280, 282, 285, 287, 289, 291, 293,
    295, 297, 300, 301, 304, 306, 309, 312, 315, 319, 320, 322, 326, 328, 330, 332, 334,
    336, 338, 340, 343, 345, 348, 350, 353, 356, 358, 361, 364, 368, 371, 374, 378, 382};

using contorno = std::array<record_montagna, 23>;

// Points left out of the list become zero. Nothing checks the length, so a list may hold at most
// 23 points.
void copia(contorno& t, std::initializer_list<record_montagna> punti) {
  t = contorno{};
  std::copy(punti.begin(), punti.end(), t.begin());
}

// Mirrored polygons of `righe` depth rows each: point k and point 2N - 1 - k lie on row(k).
template <size_t N>
void righe_poligoni(std::array<record_punto, N>& punti, int poligoni, int righe) {
  // Each outline runs down one edge and back up the other. With 85 rows a polygon takes 170
  // points: 0 and 169 share the farthest row, 84 and 85 the nearest. The buffer must hold poligoni
  // * 2 * righe points.
  const int n = 2 * righe;
  for (int p = 0; p < poligoni; ++p) {
    for (int k = 0; k < righe; ++k) {
      int32_t y = vista.righe_profondita[static_cast<size_t>(85 + k)];
      punti[static_cast<size_t>(p * n + k)].y = y;
      punti[static_cast<size_t>(p * n + n - 1 - k)].y = y;
    }
  }
}

// Template 1 has to be filled before the graded loop, which copies from it. Table 0 is not
// touched.
void tabelle_montagne() {
  auto& t = vista.tabelle_montagne;
  copia(t[1], {{0, 0, 0},
               {-8, 0, 0},
               {-85, -300, 0},
               {-370, -240, 0},
               {-535, -120, 0},
               {470, 150, 0},
               {120, -180, 0},
               {40, -150, 0},
               {20, 0, 0},
               {48, 30, 60},
               {-44, 30, 50},
               {-220, 40, 250},
               {-360, 100, 275},
               {-390, 110, 270},
               {253, 180, 170},
               {195, 140, 178},
               {72, 45, 110},
               {0, 0, 0}});
  copia(t[2], {{0, 0, 0},
               {-90, 70, 0},
               {-20, 0, 0},
               {20, 0, 0},
               {70, 56, 0},
               {28, 33, 45},
               {5, 10, 48},
               {-5, 10, 50},
               {-22, 30, 55},
               {0, 0, 0}});
  copia(t[3], {{0, 0, 0},
               {-55, -145, 0},
               {-8, 0, 0},
               {12, 0, 0},
               {57, -145, 0},
               {57, -145, 60},
               {35, 20, 70},
               {-35, 20, 70},
               {-55, -145, 70},
               {0, 0, 0}});

  // Size factors of the two classes, kept during the build in the general point buffer.
  const int32_t fattori[5] = {150, 150, 400, 1000, 1600};
  // x serves the first index and y the second. Classes 0 and 1 share the factor 150 and differ
  // only through the tests on index 0 below.
  for (size_t i = 0; i < 5; ++i) {
    vista.punti[i].x = fattori[i];
    vista.punti[i].y = fattori[i];
  }
  for (size_t i = 0; i < 5; ++i) {
    for (size_t j = 0; j < 5; ++j) {
      contorno& g = vista.tabelle_montagne_graduate[i][j];
      g = contorno{};
      const double si = vista.punti[i].x;
      const double sj = vista.punti[j].y;
      for (size_t p = 0; p <= 8; ++p) g[p] = t[1][p];
      for (size_t p = 11; p <= 16; ++p) {
        g[p].a = t[1][p].a;
        g[p].b = t[1][p].b;
      }
      // The factors are the template's c values divided by 1000, so a second class of 1000 gives
      // back 250, 275 and 270. Points 14 to 16 follow the first class with a further 1.62: 1000
      // gives 275.4 for point 14.
      g[11].c = sj * 0.25;
      g[12].c = sj * 0.275;
      g[13].c = sj * 0.27;
      g[14].c = si * 0.17 * 1.62;
      g[15].c = si * 0.178 * 1.62;
      g[16].c = si * 0.11 * 1.62;
      const double b = (i == 0 || j == 0) ? 24 : 30;
      g[9].a = 48;
      g[9].b = b;
      // The floor of 46 decides for the small classes: 150 gives 14.58 and 400 gives 38.88, while
      // 1000 gives 97.2.
      g[9].c = i == 0 ? 1.0 : std::max(46.0, si * 0.06 * 1.62);
      g[10].a = -44;
      g[10].b = b;
      if (j > 0)
        g[10].c = std::max(49.0, si * 0.06 * 1.62);
      else
        g[10].c = i == 0 ? 47.0 : 1.0;
    }
  }

  copia(t[4], {{0, 0, 0},
               {-140, 70, 0},
               {-24, 0, 0},
               {30, 0, 0},
               {120, 77, 0},
               {32, 23, 20},
               {13, 7, 19},
               {-7, 2, 16},
               {-32, 9, 14},
               {0, 0, 0}});
}

}  // namespace

void inizializza_generale() {
  stato_scenario_vista& v = vista;

  // Screen-row pairs: pair m draws on row 192 + m.
  for (int m = 0; m <= 190; ++m) {
    // The last pair falls on row 382, that of the nearest depth row. The first 2 * (Y - 191)
    // points therefore cover rows 192 to Y, which is how disegna_suolo turns a screen row into a
    // point count.
    v.punti_righe[static_cast<size_t>(2 * m)].y = 192 + m;
    v.punti_righe[static_cast<size_t>(2 * m + 1)].y = 192 + m;
  }

  for (int r = 0; r < numero_righe_profondita; ++r) {
    v.righe_profondita[static_cast<size_t>(r)] = kDistanze[r];
    v.righe_profondita[static_cast<size_t>(85 + r)] = kRighe[r];
  }

  righe_poligoni(v.punti_banchina, 1, 85);
  righe_poligoni(v.punti_massicciata, 7, 85);
  righe_poligoni(v.punti_massicciata_vicina, 7, 44);
  righe_poligoni(v.punti_rotaie, 14, 85);
  for (int r = 2; r <= 19; ++r) {
    int32_t y = v.righe_profondita[static_cast<size_t>(85 + r)];
    for (int n = 0; n < 14; ++n)
      v.punti_testa_rotaie_lontani[static_cast<size_t>(r - 2 + 18 * n)].y = y;
    for (int n = 0; n < 4; ++n)
      v.punti_testa_rotaie_lontani_bivi[static_cast<size_t>(r - 2 + 18 * n)].y = y;
  }
  for (int r = 20; r <= 84; ++r) {
    int32_t y = v.righe_profondita[static_cast<size_t>(85 + r)];
    for (int n = 0; n < 14; ++n) v.punti_testa_rotaie[static_cast<size_t>(r - 20 + 65 * n)].y = y;
  }

  tabelle_montagne();

  const double testa[7] = {46.2, 33.8, 29.1, 17, 12.8, 4.52, 0.23};
  std::copy(testa, testa + 7, v.valori_testa_stazione.begin());

  v.galleria_interna = 0;
  // Tangent and angle describe the same field of view, about 34.2 degrees, and must change
  // together.
  v.tangente_campo_visivo = 0.68;
  v.angolo_campo_visivo = std::atan(0.68);

  v.conteggi_poligoni.fill(4);
  // Two points a line make poly_polyline draw each pair of punti_righe as a separate segment.
  v.conteggi_linee.fill(2);
  v.conteggi_testa_rotaie.fill(65);
  for (size_t i = 0; i < v.conteggi_testa_stazione.size(); i += 3) {
    v.conteggi_testa_stazione[i] = 8;
    v.conteggi_testa_stazione[i + 1] = 4;
    v.conteggi_testa_stazione[i + 2] = 4;
  }
  v.conteggi_garitta = {12, 12};
  v.conteggi_portale = {10, 10, 10, 10, 12, 12};

  v.distanza_visibilita = 1500;
  stato_linea.anticipo_stazione = 1250;

  // Centre times scale gives 0.75 * 400 = 300, the middle of the 600 columns, and 0.35 * 380 / 0.7
  // = 190, the row the depth-row formula tends to at great distance.
  v.centro_schermo_y = 0.35;
  v.centro_schermo_x = 0.75;
  v.scala_schermo_x = 400;
  v.scala_schermo_y = 380 / 0.7;

  // Fog profiles.
  double a = 0, b = 0;
  // Two waves of about 70 and 273 columns add up. The sum stays between 18 - 5 - 13 = 0 and 18 + 5
  // + 13 = 36, so it fits the unsigned byte.
  for (size_t i = 0; i < v.ondulazione_nebbia.size(); ++i) {
    a += 0.09;
    b += 0.023;
    v.ondulazione_nebbia[i] =
        static_cast<uint8_t>(platform::round_half_even(std::sin(a) * 5 + 18 + std::cos(b) * 13));
  }
  // The profile peaks at 30 in column 300 and falls to 0 at both edges: column 599 gives 0.1,
  // rounded to 0.
  for (int c = 0; c < 600; ++c)
    v.profilo_nebbia[static_cast<size_t>(c)] =
        static_cast<uint8_t>(platform::round_half_even(30 - std::abs(c - 300) / 10.0));

  // Overlay lines, check clocks, menus and run flags, desk state of the other subsystems.
  StatoCorsa& c = stato_corsa;
  c.mostra_fps = c.mostra_penalita = c.mostra_pendenza = c.mostra_progressiva = 0;
  c.mostra_tetto_velocita = c.mostra_velocita_avanti = 0;
  stato_linea.prossimo_controllo_velocita = 0;
  stato_linea.ultimo_controllo_condotta = 0;
  c.tempo_impianti_spenti = 0;
  ControlliForm1& f = controlli_form1();
  // Of these three items just the middle one starts checked; the other two are cleared explicitly
  // so that no earlier choice stays beside it.
  f.v_rigoroso.set_checked(false);
  f.v_tollerante.set_checked(true);
  f.v_nessun_controllo.set_checked(false);
  f.treno_.set_enabled(false);
  f.file_.set_enabled(false);
  f.opzioni_.set_enabled(false);
  f.scegli_percorso_treno.set_enabled(true);
  f.apri_.set_enabled(true);
  f.salva_.set_enabled(true);
  f.percorso_corrente_iniziale.set_enabled(true);
  c.modalita_gara = 0;
  c.tempo_fine_scenario = 0;
  c.manuale_visualizzato = 0;
  c.fotogrammi_richiesti = 70;
  controlli_form2().Timer_mt_fermata_treno.set_enabled(false);
  // Calling this function during a run would therefore mark the scenario as not loaded.
  c.scenario_caricato = 0;
  stato_convoglio.configurazione_in_aggiornamento = 0;
  stato_documenti.zona_continua = 0;
  c.banco_in_uso = 0;
  stato_banco.banco_connesso = 0;
  stato_mezzo.cabina_completa = -1;
  f.banco_di_guida_.set_visible(false);
  f.menu66.set_visible(false);
  f.riproduci_rumori_interruttori_banco_.set_checked(false);
}
