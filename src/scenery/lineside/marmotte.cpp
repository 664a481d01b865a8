// Dwarf signals: the low shunting signal beside the track, a dark housing with a sloping top and
// white lamps lit in pairs, steady or flashing. The station walks place the departure tracks'
// dwarfs; a dwarf on the open line is an object of its section.
#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "scenery/core/proiezione.h"
#include "scenery/lineside/disegno_cartelli.h"
#include "scenery/lineside/segnaletica.h"
#include "scenery/lineside/stato_segnaletica.h"
#include "base/stato_corsa.h"

namespace {

using platform::round_i32;
using namespace segnaletica_disegno;

// Flashing lamps are lit for two seconds of every three of the wall clock.
bool lampeggio_acceso() {
  const double secondi = std::nearbyint(platform::seconds_since_midnight());
  return std::fmod(secondi, 3.0) < 2;
}

struct lampade {
  bool a = false, b = false, c = false;
};

lampade lampade_aspetto(int32_t aspetto) {
  const bool acceso = lampeggio_acceso();
  switch (aspetto) {
    case 1: return {true, true, false};
    case 2: return {true, false, true};
    case 3: return {acceso, false, acceso};
    default: return aspetto >= 4 ? lampade{acceso, false, false} : lampade{true, false, false};
  }
}

// The lamp box with its top-left corner at (sinistra, alto), 0.15 m square.
platform::Rettangolo scatola_lampada(int32_t sinistra, int32_t alto, double s) {
  return {sinistra, alto, round_i32(sinistra + 0.15 * s), round_i32(alto + 0.15 * s)};
}

// Lamps A and C sit one pixel further right except where 0.03 m falls on 0.5 to 0.8 px.
int32_t sinistra_lampada_alta(int32_t X0, double s) {
  const double scarto = 0.03 * s;
  return round_i32(X0 + scarto) + (scarto >= 0.5 && scarto <= 0.8 ? 0 : 1);
}

}  // namespace

void disegna_marmotta(double x, double y, double scala, int32_t aspetto) {
  const double s = scala;
  if (s < 1.5) return;
  platform::Surface& sup = vista_immagine();
  auto& p = vista.punti;
  const int32_t X0 = round_i32(x), Y0 = round_i32(y);
  p[0] = {X0, Y0};
  p[1] = {X0, round_i32(y - 0.95 * s)};
  p[2] = {round_i32(X0 + 0.05 * s), round_i32(p[1].y - 0.06 * s)};
  p[3] = {round_i32(p[2].x + 0.06 * s), p[2].y};
  p[4] = {round_i32(p[3].x + 0.5 * s), round_i32(p[3].y + 0.5 * s)};
  p[5] = {p[4].x, Y0};
  p[6] = p[0];

  const double d = stato_segnaletica.distanza_marmotta;
  const int64_t sezione = platform::round_half_even(vista.posizione_disegno / 50.0);
  if (!tratta_in_galleria(sezione)) {
    sup.fill_color = sfumato(elemento::marmotta_struttura, false, d, 0, 1);
    const int32_t bordo =
        miscela_colori(vista.tavolozza[elemento::marmotta_struttura].colore,
                       vista.tavolozza[elemento::marmotta_bordo].colore, (s - 10) / 20);
    sup.fore_color = static_cast<platform::Colore>(sfuma_colore_distanza(bordo, d, 0, 1));
  } else {
    sup.fill_color = sfumato(elemento::marmotta_struttura, true, d, 1, 1);
    sup.fore_color = sup.fill_color;
  }
  sup.polygon(p.data(), 7);

  const auto luce = static_cast<platform::Colore>(
      colore_luce_nebbia(vista.tavolozza[elemento::marmotta_luce].colore, round_i32(d)));
  sup.fore_color = luce;
  sup.fill_color = luce;
  const lampade l = lampade_aspetto(aspetto);
  const double m = std::max(2.0, std::min(4.0, 0.7 * s));
  const int32_t riga_bassa = round_i32(p[1].y + 0.35 * s);
  platform::Rettangolo& r = stato_segnaletica.rettangolo_testo;
  if (l.a) {
    r = scatola_lampada(sinistra_lampada_alta(X0, s), riga_bassa, s);
    if (r.right - r.left >= 2) sup.ellipse(r.left, r.top, r.right, r.bottom);
  }
  if (l.b) {
    r = scatola_lampada(round_i32(X0 + 0.3 * s), riga_bassa, s);
    if (r.right - r.left >= 2) {
      sup.ellipse(r.left, r.top, r.right, r.bottom);
    } else {
      p[10] = {X0, r.top};
      p[11] = {round_i32(X0 + m), r.top};
      sup.polyline(&p[10], 2);
    }
  }
  if (l.c) {
    r = scatola_lampada(sinistra_lampada_alta(X0, s), round_i32(p[1].y + 0.08 * s), s);
    if (r.right - r.left >= 2) {
      sup.ellipse(r.left, r.top, r.right, r.bottom);
    } else {
      p[10] = {p[2].x + 1, riga_bassa};
      p[11] = {p[2].x + 1, round_i32(riga_bassa - m)};
      sup.polyline(&p[10], 2);
    }
  }
}

void disegna_marmotta_linea(int32_t& sezione, int32_t aspetto, int32_t sinistra) {
  if (vista.distanza_palo > 130) return;
  const int32_t metro = sezione * 50;
  stato_segnaletica.distanza_marmotta = metro - stato_corsa.posizione_treno;
  proietta_riquadro(metro, sinistra == 1 ? -1.9 : 2.1, 0, 1);
  disegna_marmotta(vista.proiezione_x1, vista.proiezione_y1, vista.proiezione_scala_x, aspetto);
}
