// The whole cab as its description draws it: the body (walls, windscreen, panel and desk) and
// every element at rest, in the full or the reduced cab.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "disegno_cabina.h"

namespace cabina {

// The cab's palette, from its description.
struct Tavolozza {
  QColor parete, parete_chiara, pannello, pannello_chiaro, pannello_scuro, banco, banco_chiaro,
      scritta, nero;
};
Tavolozza tavolozza(const json& colori);

QRect riquadro(const json& e);
QRect riquadro_spia(const json& e);

// Whether an element belongs to the full cab or to the reduced one.
bool nella_cabina(const json& e, bool ridotta);

// The cab described by `c` (the description's "cabina"), every element of the full or the reduced
// cab drawn at rest.
QImage disegna_cabina(const json& c, const Tavolozza& t, bool ridotta);

}  // namespace cabina
