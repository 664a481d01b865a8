// The repeated departure signal: a copy of the current station's departure signal in a box at the
// lower left of the view, so that a driver standing right under the signal still reads its aspect.
#include <cmath>

#include "base/form1_controlli.h"
#include "line/stazioni.h"
#include "line/stato_linea.h"
#include "scenery/core/tavolozza.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "scenery/station_objects/stato_oggetti_stazione.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

namespace {


constexpr double scala_copia = 29;  // px per metre of the copy
constexpr int32_t fondo_riquadro = 366;  // screen row of the box's bottom edge

bool da_mostrare(const record_stazione& st) {
  const double x = stato_corsa.posizione_treno;
  const double v = stato_corsa.velocita_treno;
  const bool fermo_alla_fine = v <= 0.2 && st.fine - x <= 70;
  if (!controlli_form1().disegna_segnale_.checked() && !fermo_alla_fine) return false;
  if (st.testa != 0 || st.ripetizione_segnale_esclusa != 0) return false;
  if (std::fabs(v) >= 8) return false;
  if (st.ripetizione_segnale_libera != 1 && !(st.riferimento < x + 30)) return false;
  return st.fine - x > 49;
}

// The heads, rappel board and plates of departure group `g` (0 or 1), from the drawing point down.
void copia_gruppo(const record_stazione& st, int g, double x, double y) {
  const auto luce = [g](int n) {
    return stato_linea.aspetti_segnali_partenza[static_cast<size_t>(4 * g + n - 1)];
  };
  // A red over a dark or red second lamp: the arrow and the rappel bars go dark.
  const bool via_impedita = luce(1) == 2 && luce(2) <= 2;
  if (g == 0 && stato_oggetti_stazione.ripetitore_segnale_presente > 0)
    disegna_freccia(x, y - 31.9, scala_copia, via_impedita ? 0 : 1);
  const int32_t quadrato = g == 0 ? stato_oggetti_stazione.stato_disco_segnale : 0;
  for (int n = 1; n <= 3; ++n) {
    if (luce(n) <= 0) continue;
    disegna_disco(x, y, scala_copia, luce(n), 0, quadrato);
    y += 1.02 * scala_copia;
  }
  if (st.segnali_partenza[static_cast<size_t>(g)].luci[3] != 0) {
    y -= 0.1 * scala_copia;
    disegna_rappel(x, y, scala_copia, via_impedita ? int16_t{0} : luce(4), 0);
    y += 0.89 * scala_copia;
  }
  y -= 0.45 * scala_copia;
  vista.proiezione_x1 = x;
  vista.proiezione_y1 = y;
  disegna_segnale_partenza_altre_caratteristiche(g == 0 ? 1 : 2, luce(1), luce(2));
}

}  // namespace

void ripeti_segnale_stazione() {
  const record_stazione* st = stazione_da_indice(stato_corsa.stazione_corrente);
  if (st == nullptr || !da_mostrare(*st)) return;
  stato_segnaletica.distanza_segnale = 6;

  platform::Surface& s = vista_immagine();
  const int32_t X = stato_mezzo.posizione_ridisegna_segnale.x;
  const int32_t Y = stato_mezzo.posizione_ridisegna_segnale.y + stato_corsa.scorrimento_cabina;
  s.fore_color = static_cast<platform::Colore>(vista.tavolozza[elemento::riquadro_copia_segnale_bordo].colore);
  s.fill_color = static_cast<platform::Colore>(vista.tavolozza[elemento::riquadro_copia_segnale_fondo].colore);
  s.rectangle(X, Y, X + 46, fondo_riquadro);

  const double x1 = vista.proiezione_x1, y1 = vista.proiezione_y1, sx = vista.proiezione_scala_x;
  vista.proiezione_scala_x = scala_copia;
  if (st->primo_binario == 1) {
    copia_gruppo(*st, 0, X + 24, Y + 50);
  } else if (st->primo_binario == 0) {
    copia_gruppo(*st, 1, X + 24, Y + 50);
  }
  vista.proiezione_x1 = x1;
  vista.proiezione_y1 = y1;
  vista.proiezione_scala_x = sx;
}
