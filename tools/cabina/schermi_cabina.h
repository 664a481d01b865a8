// The shapes of a modern desk, beside those of disegno_cabina.h: a monitor in its housing with
// the pages it shows, the round instruments drawn on a monitor's screen, a vertical bar scale, a
// tick box, and a push-button of the other-controls panel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <nlohmann/json.hpp>
#include <vector>

#include "disegno_cabina.h"

namespace cabina {

// A monitor's screen of {"x", "y", "larghezza", "altezza"}: its housing ("cornice": the margins
// left, top, right, bottom round the screen) and, on the screen, the page "pagina" (none: the
// screen dark).
void monitor(QPainter& p, const nlohmann::json& e);
// A page of a monitor of the screen's size: its title bar ("titolo"), its rows ("righe": each
// {"testo", "y"} with an empty tick box at x = "caselle_x" when "casella" is true) and its
// lettering ("scritte": lines written one under the other, as a start-up log).
QImage pagina_monitor(const nlohmann::json& e, const nlohmann::json& pagina);
// A line of a page: the space it is aligned in (in the screen's pixels), its text, size, colour and
// alignment.
struct ScrittaPagina {
  QRectF spazio;
  QString testo;
  int pixel;
  QColor colore;
  int allinea;
};
std::vector<ScrittaPagina> scritte_pagina(const nlohmann::json& e, const nlohmann::json& pagina);
// Every piece of a page as the monitor `e` shows it, in the cab's pixels: its title bar (a ground),
// its tick boxes, the ink of each line.
std::vector<Ingombro> ingombri_pagina(const nlohmann::json& e, const nlohmann::json& pagina);
// The dark screen itself, of the screen's size.
QImage schermo_spento(const nlohmann::json& e);
// A tick box of side `lato` on the screen's colour, empty or ticked.
QImage casella_monitor(int lato, bool spuntata);
// A round instrument as a monitor draws it: a dark face with light marks and numbers of its scale
// (the same layout as a gauge's) and its unit.
void quadrante_schermo(QPainter& p, const nlohmann::json& e);
// A digital read-out's box on a screen, with its caption under it.
void lettura_schermo(QPainter& p, const nlohmann::json& e);
// A vertical scale of {"x", "y", "larghezza", "altezza"}: value v at y + "zero" - v x "pixel_per_unita",
// marks every "passo_segni", numbers every "passo_numeri" at its right (scritte_barra).
void scala_barra(QPainter& p, const nlohmann::json& e, const QColor& scritta);

}  // namespace cabina
