// The shapes of a modern desk: monitors and their pages, screen instruments and the bar scale.
#include "schermi_cabina.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "disegno_cabina.h"

namespace cabina {

namespace {

// Paints the screens of a desk described in JSON: monitors with their pages, a round scale, a
// read-out box and a bar scale. A page lives in the screen's own pixels, its corner at 0,0:
// contenuto_pagina paints grounds, boxes and rules, then the lines that scritte_pagina has laid
// out. monitor first moves the painter to the screen's place, pagina_monitor paints the same
// content into an image, and ingombri_pagina reports the pieces shifted into the cab's pixels.
// These functions must therefore agree on places and defaults.
const QColor kSchermo(12, 16, 24);
const QColor kTitolo(28, 62, 118);
const QColor kRiga(206, 222, 238);
const QColor kTraccia(92, 112, 136);

QRect schermo_di(const json& e) {
  return QRect(intero(e, "x"), intero(e, "y"), intero(e, "larghezza"), intero(e, "altezza"));
}

// The dark glass with its faint reflection, over r.
void vetro_scuro(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(kSchermo);
  p.drawRect(r);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 255, 255, 22));
  // Past this stop the gradient stays transparent, so the reflection touches just the top-left
  // part of the glass.
  g.setColorAt(0.45, QColor(255, 255, 255, 0));
  p.setBrush(g);
  p.drawRect(r);
}

void casella_vuota(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kRiga, 1));
  p.setBrush(QColor(24, 30, 42));
  // The half-pixel inset keeps the 1-pixel outline inside r: a 12-pixel box at x = 16 is stroked
  // along 16.5 and 27.5.
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Every line of a page is lettered as the cab's labels are; its title bar holds the line.
constexpr int kAltezzaTitolo = 15;
// The start-up text's lines, one under the other from the top.
constexpr int kPassoScritte = 10;

// A page's content drawn with its top-left corner at the origin of the screen w x h.
void contenuto_pagina(QPainter& p, const json& e, const json& pagina) {
  const int w = intero(e, "larghezza"), h = intero(e, "altezza");
  vetro_scuro(p, QRectF(0, 0, w, h));
  if (presente(pagina, "titolo")) {
    p.setPen(Qt::NoPen);
    p.setBrush(kTitolo);
    p.drawRect(QRectF(0, 0, w, kAltezzaTitolo));
  }
  if (presente(pagina, "righe")) {
    const int cx = intero(pagina, "caselle_x", 16), lato = intero(pagina, "lato_casella", 12);
    // A row without "casella" gets a box; false drops the box, but the text keeps its indent
    // because scritte_pagina does not look at that key.
    for (const json& r : pagina.at("righe"))
      if (r.value("casella", true)) casella_vuota(p, QRectF(cx, intero(r, "y"), lato, lato));
  }
  if (presente(pagina, "piede")) {
    p.setPen(QPen(kTraccia, 1));
    // The half pixel puts the rule on a single pixel row, just above the foot's lettering: with h
    // = 200 it runs at 185.5 and the text's space starts at 187.
    p.drawLine(QPointF(2, h - 14.5), QPointF(w - 2, h - 14.5));
  }
  for (const ScrittaPagina& s : scritte_pagina(e, pagina))
    testo(p, s.spazio, s.testo, s.pixel, s.colore, s.allinea);
}

}  // namespace

void monitor(QPainter& p, const json& e) {
  const QRect s = schermo_di(e);
  const json& c = e.at("cornice");
  // The housing grows from the screen by the margins left, top, right, bottom: a 200 x 150 screen
  // at 100, 50 with margins 10, 8, 10, 20 gives 220 x 178 at 90, 42. A missing "cornice" or a
  // shorter list makes at() throw.
  const QRectF casa(s.x() - c.at(0).get<int>(), s.y() - c.at(1).get<int>(),
                    s.width() + c.at(0).get<int>() + c.at(2).get<int>(),
                    s.height() + c.at(1).get<int>() + c.at(3).get<int>());
  QLinearGradient g(casa.topLeft(), casa.bottomLeft());
  g.setColorAt(0, QColor(46, 48, 52));
  g.setColorAt(1, QColor(26, 27, 30));
  p.setPen(QPen(QColor(8, 8, 10), 1));
  p.setBrush(g);
  p.drawRoundedRect(casa.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  p.setPen(QPen(QColor(90, 94, 100), 1));
  // Without this the inner outline and the recess below would be filled with the housing's
  // gradient again.
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(casa.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  // the screen's recess
  p.setPen(QPen(QColor(4, 4, 6), 2));
  p.drawRect(QRectF(s).adjusted(-1, -1, 1, 1));
  p.save();
  p.translate(s.topLeft());
  // Set after the translation, so the clip is in screen pixels; lettering that runs past the glass
  // is cut here instead of spilling onto the housing.
  p.setClipRect(QRect(0, 0, s.width(), s.height()));
  if (presente(e, "pagina"))
    contenuto_pagina(p, e, e.at("pagina"));
  else
    vetro_scuro(p, QRectF(0, 0, s.width(), s.height()));
  // Drops the shift and the clip; the lamp is placed in the cab's pixels and lies outside the
  // screen when the bottom margin is 7 or more.
  p.restore();
  // the power lamp of the housing
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 120, 60));
  p.drawEllipse(QPointF(casa.right() - 8, casa.bottom() - 5), 1.8, 1.8);
}

QImage pagina_monitor(const json& e, const json& pagina) {
  const int w = intero(e, "larghezza"), h = intero(e, "altezza");
  return su_fondo(w, h, kSchermo, [&](QPainter& p) { contenuto_pagina(p, e, pagina); });
}

// The one layout of a page's lettering, used both to paint it and to measure it. Of e it reads
// just the size, so the spaces are relative to the screen's corner.
std::vector<ScrittaPagina> scritte_pagina(const json& e, const json& pagina) {
  const int w = intero(e, "larghezza"), h = intero(e, "altezza");
  const QColor chiaro(240, 244, 250);
  std::vector<ScrittaPagina> v;
  if (presente(pagina, "titolo")) {
    const QRectF barra(4, 0, w - 8, kAltezzaTitolo);
    v.push_back({barra, testo_di(pagina, "titolo"), kPixelScritte, chiaro,
                 Qt::AlignLeft | Qt::AlignVCenter});
    // The number shares the title's bar, at its right end, and is left out when the page has no
    // title.
    if (presente(pagina, "numero"))
      v.push_back({barra, testo_di(pagina, "numero"), kPixelScritte, chiaro,
                   Qt::AlignRight | Qt::AlignVCenter});
  }
  if (presente(pagina, "righe")) {
    const int cx = intero(pagina, "caselle_x", 16), lato = intero(pagina, "lato_casella", 12);
    // The text is centred on its box and stops 2 pixels before the edge. With w = 300, cx = 16,
    // lato = 12 and y = 40, the box spans 40 to 52, the text 39 to 53 from x = 34 to 298.
    for (const json& r : pagina.at("righe"))
      v.push_back({QRectF(cx + lato + 6, intero(r, "y") - 1, w - cx - lato - 8, lato + 2),
                   testo_di(r, "testo"), kPixelScritte, kRiga, Qt::AlignLeft | Qt::AlignVCenter});
  }
  if (presente(pagina, "scritte")) {
    int y = 3;
    for (const json& riga : pagina.at("scritte")) {
      // An entry that is not a string makes get throw.
      v.push_back({QRectF(4, y, w - 8, kPassoScritte), QString::fromStdString(riga.get<std::string>()),
                   kPixelScritte, QColor(120, 236, 140), Qt::AlignLeft | Qt::AlignVCenter});
      y += kPassoScritte;
    }
  }
  if (presente(pagina, "piede"))
    v.push_back({QRectF(4, h - 13, w - 8, 12), testo_di(pagina, "piede"), kPixelScritte, kTraccia,
                 Qt::AlignLeft | Qt::AlignVCenter});
  return v;
}

std::vector<Ingombro> ingombri_pagina(const json& e, const json& pagina) {
  // The offset from screen to cab pixels: on a screen at 400, 300 a box at 16, 40 is reported at
  // 416, 340.
  const QPointF o(intero(e, "x"), intero(e, "y"));
  std::vector<Ingombro> v;
  if (presente(pagina, "titolo"))
    v.push_back({Ingombro::corpo, QRectF(o, QSizeF(intero(e, "larghezza"), kAltezzaTitolo)), {},
                 false, true});
  if (presente(pagina, "righe")) {
    // The defaults 16 and 12 are repeated in contenuto_pagina and scritte_pagina; changing them
    // here alone would report boxes away from where they are painted.
    const int cx = intero(pagina, "caselle_x", 16), lato = intero(pagina, "lato_casella", 12);
    for (const json& r : pagina.at("righe"))
      if (r.value("casella", true))
        v.push_back({Ingombro::corpo, QRectF(o + QPointF(cx, intero(r, "y")), QSizeF(lato, lato)), {}});
  }
  for (const ScrittaPagina& s : scritte_pagina(e, pagina))
    v.push_back({Ingombro::nome,
                 riquadro_testo(s.spazio, s.testo, s.pixel, s.allinea).translated(o), s.testo});
  return v;
}

QImage schermo_spento(const json& e) {
  const int w = intero(e, "larghezza"), h = intero(e, "altezza");
  return su_fondo(w, h, kSchermo, [&](QPainter& p) { vetro_scuro(p, QRectF(0, 0, w, h)); });
}

// Uses the page's own casella_vuota, so an image with the page's "lato_casella" matches the box
// already painted there.
QImage casella_monitor(int lato, bool spuntata) {
  return su_fondo(lato, lato, kSchermo, [&](QPainter& p) {
    casella_vuota(p, QRectF(0, 0, lato, lato));
    if (!spuntata) return;
    p.setPen(QPen(QColor(110, 240, 130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A short stroke down, then a long one up: for lato = 12 it goes through 2.5, 6, then 5.04, 9,
    // then 9.5, 2.5.
    const QPointF segno[] = {{2.5, lato * 0.5}, {lato * 0.42, lato - 3.0}, {lato - 2.5, 2.5}};
    p.drawPolyline(segno, 3);
  });
}

void quadrante_schermo(QPainter& p, const json& e) {
  // Places, pens and sizes come from the shared layout; this function chooses the colours and
  // draws no needle.
  const DisposizioneQuadrante d = disposizione_quadrante(e);
  const QPointF c = d.centro;
  const double r = intero(e, "raggio");
  p.setPen(QPen(kTraccia, 1));
  p.setBrush(QColor(18, 24, 34));
  p.drawEllipse(c, r - 0.5, r - 0.5);
  for (const SegnoQuadrante& s : d.segni) {
    // Marks with a pen thinner than 1 are dimmed, the others bright.
    p.setPen(QPen(s.penna < 1 ? kTraccia : kRiga, s.penna));
    p.drawLine(s.da, s.a);
  }
  for (const NumeroQuadrante& k : d.numeri)
    testo_nel_riquadro(p, k.riquadro, k.testo, k.pixel, kRiga, true);
  testo_nel_riquadro(p, d.unita, testo_di(e, "unita"), d.pixel_unita, kTraccia);
  p.setPen(Qt::NoPen);
  p.setBrush(kTraccia);
  p.drawEllipse(c, 2.5, 2.5);
}

void lettura_schermo(QPainter& p, const json& e) {
  const QRectF r(intero(e, "x"), intero(e, "y"), intero(e, "larghezza"), intero(e, "altezza"));
  p.setPen(QPen(kTraccia, 1));
  p.setBrush(QColor(4, 6, 10));
  // The outline runs outside r, leaving the read-out's own area plain dark: for x = 100 and width
  // 40 it is stroked along 98.5 and 140.5.
  p.drawRect(r.adjusted(-1.5, -1.5, 0.5, 0.5));
  if (presente(e, "didascalia"))
    testo(p, QRectF(r.x() - 8, r.bottom() + 1, r.width() + 16, 11), testo_di(e, "didascalia"),
          kPixelScritte,
          kRiga);
}

void scala_barra(QPainter& p, const json& e, const QColor& scritta) {
  const double x = intero(e, "x"), y = intero(e, "y"), w = intero(e, "larghezza"),
               h = intero(e, "altezza");
  // "zero" is the distance from the bar's top down to value 0, and larger values lie higher: with
  // y = 100, zero = 180 and 2 pixels per unit, 40 falls at 200.
  const double zero = reale(e, "zero"), passo = reale(e, "pixel_per_unita");
  const double segni = reale(e, "passo_segni"), numeri = reale(e, "passo_numeri"),
               massimo = reale(e, "massimo");
  p.setPen(QPen(QColor(10, 10, 10), 1));
  QLinearGradient g(x, y, x + w, y);
  g.setColorAt(0, QColor(214, 216, 210));
  g.setColorAt(1, QColor(246, 246, 240));
  p.setBrush(g);
  p.drawRect(QRectF(x, y, w, h).adjusted(0.5, 0.5, -0.5, -0.5));
  // the red band of a low battery
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 40, 30));
  const double basso = reale(e, "rosso_fino_a");
  // Spans from 0 up to "rosso_fino_a" near the right edge: on that same scale a limit of 20 gives
  // a band from 240 down to 280.
  p.drawRect(QRectF(x + w - 4, y + zero - basso * passo, 2.5, basso * passo));
  // Multiplying avoids a growing rounding error, and the tolerance keeps the last mark: 3 * 0.1
  // comes out just above 0.3. segni must be positive, or the loop would not reach its end.
  for (int i = 0; i * segni <= massimo + 1e-9; ++i) {
    const double v = i * segni;
    const double yy = y + zero - v * passo;
    // Marks on a multiple of numeri are longer and thicker: with steps of 5 and numbers at each
    // 20, the marks at 0, 20 and 40 are long.
    const bool lungo = std::fmod(v, numeri) < 1e-9;
    p.setPen(QPen(QColor(16, 16, 16), lungo ? 1.2 : 0.8));
    p.drawLine(QPointF(x + 1, yy), QPointF(x + (lungo ? 8 : 5), yy));
  }
  for (const auto& [r, t] : scritte_barra(e)) testo_nel_riquadro(p, r, t, kPixelScritte, scritta);
}

}  // namespace cabina
