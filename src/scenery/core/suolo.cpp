#include "scenery/core/suolo.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/numbers.h"
#include "platform/surface.h"
#include "line/stato_linea.h"
#include "scenery/core/stato_scenario_vista.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/sfumature.h"

namespace {

// The ends of one screen line per screen row from the ends of the depth rows, the rows between two
// depth rows interpolated as the band fill does. Returns the number of points built.
int32_t costruisci_righe(const std::array<int32_t, numero_righe_profondita>& sinistra,
                         const std::array<int32_t, numero_righe_profondita>& destra) {
  stato_scenario_vista& v = vista;
  auto& pr = v.punti_righe;
  size_t k = 0;
  for (int32_t i = 0; i < numero_righe_profondita; ++i) {
    if (k + 8 > pr.size()) break;
    const int32_t A = sinistra[static_cast<size_t>(i)];
    const int32_t B = destra[static_cast<size_t>(i)];
    const int32_t g = i == 0 ? 1
                             : v.righe_profondita[static_cast<size_t>(85 + i)] -
                                   v.righe_profondita[static_cast<size_t>(85 + i - 1)];
    if (g <= 1 || k < 2) {
      pr[k].x = A;
      pr[k + 1].x = B;
      k += 2;
      continue;
    }
    const int32_t A1 = pr[k - 2].x;
    const int32_t B1 = pr[k - 1].x;
    auto tondo = [](double x) { return platform::round_i32(x); };
    if (g == 2) {
      pr[k].x = A - (A - A1) / 2;
      pr[k + 1].x = B - (B - B1) / 2;
      pr[k + 2].x = A;
      pr[k + 3].x = B;
      k += 4;
    } else if (g == 3) {
      pr[k].x = tondo(A - 2.0 * (A - A1) / 3);
      pr[k + 1].x = tondo(B - 2.0 * (B - B1) / 3);
      pr[k + 2].x = tondo(A - (A - A1) / 3.0);
      pr[k + 3].x = tondo(B - (B - B1) / 3.0);
      pr[k + 4].x = A;
      pr[k + 5].x = B;
      k += 6;
    } else {
      pr[k].x = tondo(A - 3.0 * (A - A1) / 4);
      pr[k + 1].x = tondo(B - 3.0 * (B - B1) / 4);
      pr[k + 2].x = tondo(A - (A - A1) / 2.0);
      pr[k + 3].x = tondo(B - (B - B1) / 2.0);
      pr[k + 4].x = tondo(A - (A - A1) / 4.0);
      pr[k + 5].x = tondo(B - (B - B1) / 4.0);
      pr[k + 6].x = A;
      pr[k + 7].x = B;
      k += 8;
    }
  }
  return static_cast<int32_t>(k);
}

// Ground change `indice` of side `lato`: the line keeps its colour as the object's three values
// (red, green, blue). An empty entry outside the table.
const record_suolo& voce_suolo(int32_t lato, int32_t indice) {
  static const record_suolo vuota{};
  if (lato < 0 || lato >= numero_lati_suolo || indice < 0 || indice > ultimo_suolo) return vuota;
  return stato_linea.tabelle_suolo[static_cast<size_t>(lato)][static_cast<size_t>(indice)];
}

platform::Colore colore_voce(const record_suolo& voce) {
  return static_cast<platform::Colore>(rgb_luminosita(voce.tipo, voce.valore, voce.valore2));
}

}  // namespace

void disegna_suolo() {
  stato_scenario_vista& v = vista;
  platform::Surface& immagine = vista_immagine();
  const double treno = stato_corsa.posizione_treno;
  const double orizzonte = treno + 900;
  std::array<int32_t, numero_righe_profondita> sinistra{}, destra{};

  for (int32_t lato = 0; lato < 4; ++lato) {
    // The entry in force 900 m ahead; the advance stops at the table's last entry.
    int32_t& indice = stato_linea.indici_suolo[static_cast<size_t>(lato)];
    int32_t i = indice;
    if (i < 0 || i > ultimo_suolo) i = 0;
    while (i < ultimo_suolo) {
      const int32_t dopo = voce_suolo(lato, i + 1).posizione;
      if (dopo <= 0 || dopo >= orizzonte) break;
      ++i;
    }
    while (i > 0) {
      const int32_t qui = voce_suolo(lato, i).posizione;
      if (qui <= orizzonte && qui != 0) break;
      --i;
    }
    indice = i;

    for (size_t r = 0; r < static_cast<size_t>(numero_righe_profondita); ++r) {
      switch (lato) {
        case 0:
          sinistra[r] = 0;
          destra[r] = v.bordi_terreno[r];
          break;
        case 1:
          sinistra[r] = v.bordi_terreno[r];
          destra[r] = v.punti_banchina[r].x + 1;
          break;
        case 2:
          sinistra[r] = v.punti_banchina[169 - r].x;
          destra[r] = v.bordi_terreno[169 - r];
          break;
        default:
          sinistra[r] = v.bordi_terreno[169 - r];
          destra[r] = 600;
          break;
      }
    }
    const int32_t T = costruisci_righe(sinistra, destra);

    // Far to near: each change point ahead hands the rows nearer than its own screen row to the
    // colour of the entry before it.
    int32_t ultimo = 0;
    int32_t j = i;
    while (j > 0 && voce_suolo(lato, j).posizione - 10 >= treno) {
      const record_suolo& voce = voce_suolo(lato, j);
      proietta_riquadro_rapido(voce.posizione, 2.0, 4.2, -1);
      const double Y = v.proiezione_y1 + 5.75 * v.proiezione_scala_y_ridotta;
      int32_t K = 2 * platform::round_i32(Y - 191);
      if (K != ultimo) {
        if (K > T) K = T;
        immagine.fore_color = colore_voce(voce);
        if (K > ultimo)
          immagine.poly_polyline(v.punti_righe.data() + ultimo, v.conteggi_linee.data(),
                                 (K - ultimo) / 2);
        ultimo = K;
      }
      --j;
    }
    immagine.fore_color = colore_voce(voce_suolo(lato, j));
    if (T - ultimo > 0)
      immagine.poly_polyline(v.punti_righe.data() + ultimo, v.conteggi_linee.data(),
                             (T - ultimo) / 2);
  }
}
