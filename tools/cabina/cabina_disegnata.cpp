/*
 * Paints the still picture of a driver's cab from a JSON description. disegna_cabina makes the
 * image, lays the background, then hands the listed elements that belong to the chosen cab to
 * disegna_elemento, which picks a painter by the element's "tipo". Drawing order is stacking
 * order: what comes later in the code or in the list covers what came before. One QPainter serves
 * the whole picture, so a pen, brush or hint set in one step stays in force until another replaces
 * it.
 */
#include "cabina_disegnata.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <stdexcept>

#include "schermi_cabina.h"

namespace cabina {

Tavolozza tavolozza(const json& colori) {
  // The colours fill the palette by position, so their order here must match the order of
  // Tavolozza's fields.
  return {colore(colori, "parete"),
          colore(colori, "parete_chiara"),
          colore(colori, "pannello"),
          colore(colori, "pannello_chiaro"),
          colore(colori, "pannello_scuro"),
          colore(colori, "banco"),
          colore(colori, "banco_chiaro"),
          colore(colori, "scritta"),
          colore(colori, "nero")};
}

QRect riquadro(const json& e) {
  return QRect(intero(e, "x"), intero(e, "y"), intero(e, "larghezza"), intero(e, "altezza"));
}
QRect riquadro_spia(const json& e) {
  // A lamp is square: the one "lato" gives both width and height.
  return QRect(intero(e, "x"), intero(e, "y"), intero(e, "lato"), intero(e, "lato"));
}

bool nella_cabina(const json& e, bool ridotta) {
  const std::string c = parola(e, "cabina");
  // An empty "cabina" puts the element in both cabs, "ridotta" in the reduced one only, and any
  // other word in the full one only: with "ridotta" and ridotta false, true == false leaves it
  // out.
  return c.empty() || (c == "ridotta") == ridotta;
}

namespace {

// The body of the cab: walls with the side windows and the family's name, the windscreen opening
// (near-white, where the view of the line shows through) with its visors and wipers, the desk's top
// edge, the instrument panel sloping towards the driver, the lower desk and the plates' screws.
void disegna_fondo(QPainter& p, const json& c, const Tavolozza& t) {
  const int larghezza = intero(c, "larghezza"), altezza = intero(c, "altezza");
  const json& finestra = c.at("finestra");
  const int finestra_x = intero(finestra, "x"), finestra_w = intero(finestra, "larghezza");
  const int altezza_vista = intero(finestra, "altezza_vista");
  const int bordo = intero(c, "bordo_banco");
  QLinearGradient pareti(0, 0, 0, altezza_vista);
  pareti.setColorAt(0, presente(c.at("colori"), "parete_scura") ? colore(c.at("colori"), "parete_scura")
                                                                : QColor(44, 54, 48));
  pareti.setColorAt(1, t.parete_chiara);
  // The walls run 10 pixels below the view; the desk's top edge, drawn later down to 12 pixels
  // below it, covers that strip and leaves no gap.
  p.fillRect(QRect(0, 0, larghezza, altezza_vista + 10), pareti);
  const int finestrini = intero(c, "altezza_finestrini", 150);
  for (int lato = 0; lato < 2; ++lato) {
    // Each side window is finestra_x - 20 wide. With finestra_x 200 the left one spans 8 to 188,
    // 12 pixels short of the windscreen; the right one starts 12 pixels past it, and its outer
    // margin is also 8 only if the windscreen is centred.
    const int x0 = lato == 0 ? 8 : finestra_x + finestra_w + 12;
    const QRect vetro(x0, 24, finestra_x - 20, finestrini);
    p.setPen(QPen(QColor(24, 28, 24), 3));
    QLinearGradient cielo(vetro.topLeft(), vetro.bottomLeft());
    cielo.setColorAt(0, QColor(150, 172, 190));
    cielo.setColorAt(1, QColor(120, 140, 120));
    p.setBrush(cielo);
    p.drawRoundedRect(vetro, 8, 8);
  }
  // The text starts 12 pixels below the glass, which begins at 24, hence 36.
  testo(p, QRect(8, 36 + finestrini, finestra_x - 20, 12), testo_di(c, "sigla"), 10,
        QColor(200, 200, 186));
  // the frame's top edge ("cima", 6 unless given): lower, it leaves the view's top rows to the
  // captions the program writes there
  const int cima = intero(finestra, "cima", 6);
  QPainterPath apertura;
  // The opening ends at altezza_vista - 10 whatever "cima" is, since cima cancels out: raising it
  // from 6 to 30 moves the top from 12 to 36 and only shortens the opening.
  apertura.addRoundedRect(QRectF(finestra_x + 4, cima + 6, finestra_w - 8, altezza_vista - cima - 16),
                          16, 16);
  p.setPen(QPen(QColor(20, 22, 20), 4));
  p.setBrush(QColor(60, 66, 60));
  p.drawRoundedRect(QRectF(finestra_x, cima, finestra_w, altezza_vista - cima - 2), 18, 18);
  // Without antialiasing the opening's border has no pixels blended between white and the frame's
  // colour; it is turned on again straight after for the rest of the cab.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(apertura);
  p.setRenderHint(QPainter::Antialiasing, true);
  // sun visors
  p.setPen(QColor(10, 10, 10));
  p.setBrush(QColor(30, 40, 34));
  // The visors hang over the frame's top edge, from 6 pixels above it to 8 below, each 40 pixels
  // in from its side of the windscreen.
  p.drawRect(QRect(finestra_x + 40, cima - 6, 170, 14));
  p.drawRect(QRect(finestra_x + finestra_w - 210, cima - 6, 170, 14));
  // wipers resting on the lower frame, or where the description parks them ("tergicristalli":
  // [x0, y0, x1, y1] each)
  p.setPen(QPen(QColor(20, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
  if (presente(c, "tergicristalli")) {
    // Inside this loop t is one wiper and hides the palette. Its coordinates are pixels of the
    // whole image, not offsets from the windscreen.
    for (const json& t : c.at("tergicristalli"))
      p.drawLine(QPointF(t.at(0).get<int>(), t.at(1).get<int>()),
                 QPointF(t.at(2).get<int>(), t.at(3).get<int>()));
  } else {
    // The resting wipers keep fixed offsets from the windscreen's left edge and do not scale with
    // its width; the second reaches 570 pixels in.
    p.drawLine(QPointF(finestra_x + 40, altezza_vista - 12),
               QPointF(finestra_x + 250, altezza_vista - 16));
    p.drawLine(QPointF(finestra_x + 360, altezza_vista - 12),
               QPointF(finestra_x + 570, altezza_vista - 16));
  }
  // the desk's top edge
  QLinearGradient orlo(0, altezza_vista - 4, 0, altezza_vista + 12);
  orlo.setColorAt(0, QColor(20, 24, 20));
  orlo.setColorAt(0.4, t.pannello_chiaro);
  orlo.setColorAt(1, t.pannello);
  // No outline from here on: the panel, the strip and the lower desk below rely on this pen too.
  p.setPen(Qt::NoPen);
  p.setBrush(orlo);
  p.drawRect(QRect(0, altezza_vista - 4, larghezza, 16));
  // instrument panel
  QLinearGradient pann(0, altezza_vista + 12, 0, bordo + 2);
  pann.setColorAt(0, t.pannello);
  pann.setColorAt(1, t.pannello_chiaro);
  p.setBrush(pann);
  // The panel goes 2 pixels under the strip drawn next. With altezza_vista 300 and bordo 420 it
  // fills 312 to 422, the strip 420 to 424, and the lower desk starts at 424.
  p.drawRect(QRect(0, altezza_vista + 12, larghezza, bordo + 2 - altezza_vista - 12));
  // the edge between panel and desk
  p.setBrush(t.pannello_scuro);
  p.drawRect(QRect(0, bordo, larghezza, 4));
  // lower desk
  QLinearGradient bnc(0, bordo + 4, 0, altezza);
  bnc.setColorAt(0, t.banco_chiaro);
  bnc.setColorAt(1, t.banco);
  p.setBrush(bnc);
  p.drawRect(QRect(0, bordo + 4, larghezza, altezza - bordo - 4));
  // Screws come last so that the plates do not cover them. "viti" must be present, though it may
  // be an empty list.
  for (const json& v : c.at("viti")) cabina::vite(p, v.at(0).get<int>(), v.at(1).get<int>());
}

// One element of the cab at rest.
void disegna_elemento(QPainter& p, const json& e, const Tavolozza& t) {
  const std::string tipo = parola(e, "tipo");
  // Both fall back to 0, so a kind that does not use them here may omit them.
  const int x = intero(e, "x", 0), y = intero(e, "y", 0);
  if (tipo == "quadrante") {
    cabina::quadrante(p, e, t.nero);
    if (presente(e, "targhetta")) cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "settore") {
    cabina::settore(p, e, t.nero);
    if (presente(e, "targhetta")) cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "vetrino") {
    cabina::vetrino(p, riquadro(e));
    if (presente(e, "targhetta")) cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "piastra") {
    p.setPen(colore(e, "bordo"));
    p.setBrush(colore(e, "colore"));
    p.drawRoundedRect(QRectF(riquadro(e)), reale(e, "raggio"), reale(e, "raggio"));
  } else if (tipo == "scritta") {
    // Any "allinea" other than "sinistra" centres the text.
    testo(p, QRectF(riquadro(e)), testo_di(e, "testo"), intero(e, "pixel"), t.scritta,
          parola(e, "allinea") == "sinistra" ? Qt::AlignLeft : Qt::AlignCenter);
  } else if (tipo == "spia") {
    cabina::lampada(p, e, false);
    if (presente(e, "etichetta"))
      cabina::etichetta(p, riquadro_spia(e), e.at("etichetta"), t.scritta);
  } else if (tipo == "pulsante" || tipo == "interruttore" || tipo == "chiave") {
    if (tipo == "pulsante") cabina::pulsante(p, e, false);
    if (tipo == "interruttore") cabina::interruttore(p, e, false);
    if (tipo == "chiave") cabina::chiave(p, e, 0);
    if (presente(e, "etichetta")) cabina::etichetta(p, riquadro(e), e.at("etichetta"), t.scritta);
  } else if (tipo == "freno") {
    cabina::freno(p, e, t.scritta);
    // The position names go on after the brake itself, which would otherwise paint over them.
    for (const auto& [r, nome] : posizioni_freno(e))
      testo_nel_riquadro(p, r, nome, kPixelScritte, t.scritta);
    // Unlike the dials, the brake and the lever must have a "targhetta": at() throws when the key
    // is missing.
    cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "leva") {
    const int w = intero(e, "larghezza"), h = intero(e, "altezza");
    cabina::binario_leva(p, e, t.pannello_scuro, t.scritta);
    // The two captions sit one pixel clear of the track and are 6 pixels wider on each side: a
    // lever at x 100, 20 wide, gets captions from 94 to 126.
    testo(p, QRectF(x - 6, y - 12, w + 12, 11), testo_di(e, "sopra"), kPixelScritte, t.scritta);
    testo(p, QRectF(x - 6, y + h + 1, w + 12, 11), testo_di(e, "sotto"), kPixelScritte, t.scritta);
    for (const auto& [r, nome] : posizioni_leva(e))
      testo_nel_riquadro(p, r, nome, kPixelScritte, t.scritta);
    cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "tasto") {
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(50, 56, 52));
    p.drawRoundedRect(QRectF(riquadro(e)), 3, 3);
    testo(p, QRectF(riquadro(e)), testo_di(e, "testo"), intero(e, "pixel"), t.scritta);
  } else if (tipo == "monitor") {
    cabina::monitor(p, e);
  } else if (tipo == "quadrante_schermo") {
    cabina::quadrante_schermo(p, e);
  } else if (tipo == "lettura_schermo") {
    cabina::lettura_schermo(p, e);
  } else if (tipo == "barra") {
    cabina::scala_barra(p, e, t.scritta);
    if (presente(e, "targhetta")) cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "roncola") {
    cabina::settore_roncola(p, e, t.scritta);
    // The cover is drawn over the sector, so it must follow it.
    cabina::coperchio_roncola(p, x, y, intero(e.at("coperchio"), "raggio"));
    if (presente(e, "targhetta")) cabina::targhetta(p, x, y, e.at("targhetta"), t.scritta);
  } else if (tipo == "manopola") {
    // The knob takes its lettering colour from its own "scritta", not from the palette.
    cabina::manopola_tre(p, e, 0, colore(e, "scritta"));
  } else if (tipo == "leva_appesa") {
    // the lever's bracket under the roof; the lever itself is the program's masked sprite
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(40, 44, 46));
    // The bracket is 5 pixels wider than the lever on each side and reaches 2 pixels below its
    // top.
    p.drawRoundedRect(QRectF(x - 5, y - 7, intero(e, "larghezza") + 10, 9), 2, 2);
    if (presente(e, "etichetta"))
      cabina::etichetta(p, cabina::sotto_leva_appesa(e), e.at("etichetta"), t.scritta);
  } else if (tipo != "posto") {
    // A "posto" is accepted and draws nothing; any other unknown kind stops the drawing, so a
    // misspelt "tipo" cannot pass as a missing element.
    throw std::runtime_error("unknown element kind \"" + tipo + "\"");
  }
}

}  // namespace

QImage disegna_cabina(const json& c, const Tavolozza& t, bool ridotta) {
  QImage im(intero(c, "larghezza"), intero(c, "altezza"), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so it is filled before anything is painted.
  im.fill(t.parete);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  disegna_fondo(p, c, t);
  for (const json& e : c.at("elementi"))
    if (nella_cabina(e, ridotta)) disegna_elemento(p, e, t);
  return im;
}

}  // namespace cabina
