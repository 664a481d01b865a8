#include "disegno_cabina.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "schermi_cabina.h"

namespace cabina {

namespace {

const json& campo_di(const json& e, const char* campo) {
  if (!e.is_object() || !e.contains(campo))
    throw std::runtime_error(std::string("missing \"") + campo + "\" in " +
                             e.dump().substr(0, 120));
  return e.at(campo);
}

}  // namespace

int intero(const json& e, const char* campo) { return campo_di(e, campo).get<int>(); }
int intero(const json& e, const char* campo, int predefinito) {
  return presente(e, campo) ? intero(e, campo) : predefinito;
}
double reale(const json& e, const char* campo) { return campo_di(e, campo).get<double>(); }
double reale(const json& e, const char* campo, double predefinito) {
  return presente(e, campo) ? reale(e, campo) : predefinito;
}
std::string parola(const json& e, const char* campo, const std::string& predefinito) {
  return presente(e, campo) ? campo_di(e, campo).get<std::string>() : predefinito;
}
QString testo_di(const json& e, const char* campo) {
  return QString::fromStdString(campo_di(e, campo).get<std::string>());
}
QColor colore(const json& e, const char* campo) {
  const json& c = campo_di(e, campo);
  if (!c.is_array() || c.size() != 3)
    throw std::runtime_error(std::string("\"") + campo + "\" is not [r, g, b]");
  return QColor(c[0].get<int>(), c[1].get<int>(), c[2].get<int>());
}
bool presente(const json& e, const char* campo) { return e.is_object() && e.contains(campo); }

// --- lettering
QFont carattere(int pixel, bool grassetto) {
  QFont f("Liberation Sans Narrow");
  f.setPixelSize(pixel);
  f.setBold(grassetto);
  return f;
}

QFont carattere_quadrante(int pixel) {
  QFont f("Liberation Sans");
  f.setPixelSize(pixel);
  f.setBold(true);
  return f;
}

namespace {

// Where one line of text aligned in r starts its baseline, on a whole pixel.
QPointF origine_testo(const QRectF& r, const QString& t, int pixel, int allinea) {
  const QFontMetricsF m(carattere(pixel));
  const QRectF logico = m.boundingRect(r, allinea, t);
  return {std::round(logico.left()), std::round(logico.top() + m.ascent())};
}

}  // namespace

void testo(QPainter& p, const QRectF& r, const QString& t, int pixel, const QColor& c,
           int allinea) {
  p.setPen(c);
  p.setFont(carattere(pixel));
  if (t.contains('\n'))
    p.drawText(r, allinea, t);
  else
    p.drawText(origine_testo(r, t, pixel, allinea), t);
}

void testo_nel_riquadro(QPainter& p, const QRectF& riquadro, const QString& t, int pixel,
                        const QColor& c, bool quadrante) {
  const QFont f = quadrante ? carattere_quadrante(pixel) : carattere(pixel);
  const QPointF o = riquadro.topLeft() - QFontMetricsF(f).tightBoundingRect(t).topLeft();
  p.setPen(c);
  p.setFont(f);
  p.drawText(QPointF(std::round(o.x()), std::round(o.y())), t);
}

QRectF riquadro_targhetta(double cx, double y, const QString& t, int pixel) {
  const double w = QFontMetrics(carattere(pixel)).horizontalAdvance(t) + 6;
  return QRectF(cx - w / 2, y, w, pixel + 4);
}

QRectF riquadro_testo(const QRectF& r, const QString& t, int pixel, int allinea) {
  return QFontMetricsF(carattere(pixel))
      .tightBoundingRect(t)
      .translated(origine_testo(r, t, pixel, allinea));
}

void targhetta(QPainter& p, double cx, double y, const QString& s, int pixel,
               const QColor& scritta) {
  const QRectF r = riquadro_targhetta(cx, y, s, pixel);
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(30, 34, 30));
  p.drawRect(r);
  testo(p, r, s, pixel, scritta);
}

void targhetta(QPainter& p, double x, double y, const json& t, const QColor& scritta) {
  targhetta(p, x + reale(t, "dx", 0), y + reale(t, "dy", 0), testo_di(t, "testo"),
            intero(t, "pixel", kPixelScritte), scritta);
}

namespace {

QRectF spazio_etichetta(const QRectF& box, const json& t) {
  const int margine = intero(t, "margine", 6);
  return QRectF(box.x() - margine + intero(t, "dx", 0), box.bottom() + intero(t, "scarto", 0),
                box.width() + 2 * margine, kPixelScritte + 2);
}

}  // namespace

void etichetta(QPainter& p, const QRectF& box, const json& t, const QColor& scritta) {
  testo(p, spazio_etichetta(box, t), testo_di(t, "testo"), intero(t, "pixel", kPixelScritte),
        scritta);
}

QRectF riquadro_etichetta(const QRectF& box, const json& t) {
  return riquadro_testo(spazio_etichetta(box, t), testo_di(t, "testo"),
                        intero(t, "pixel", kPixelScritte));
}

// --- the shapes of a cab
QPointF polare(double cx, double cy, double r, double a) {
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

namespace {

// A screw's head at (x, y): its light's reach, its shadowed rim, its outline and its radius.
void testa_vite(QPainter& p, double x, double y, double luce, const QColor& ombra,
                const QColor& contorno, double raggio) {
  QRadialGradient g(QPointF(x - 1, y - 1), luce);
  g.setColorAt(0, QColor(200, 200, 196));
  g.setColorAt(1, ombra);
  p.setPen(contorno);
  p.setBrush(g);
  p.drawEllipse(QPointF(x, y), raggio, raggio);
}

}  // namespace

void vite(QPainter& p, double x, double y) {
  testa_vite(p, x, y, 3.5, QColor(80, 82, 80), QColor(30, 34, 30), 2.6);
}

Lancetta lancetta(const json& e) {
  const json& l = campo_di(e, "lancetta");
  return {reale(l, "punta"), reale(l, "coda"), reale(l, "larghezza")};
}

namespace {

// The distance between a box and the segment from a to b (0 when they meet): when apart, the
// nearest of the segment's ends to the box and of the box's corners to the segment.
double distanza(const QRectF& r, const QPointF& a, const QPointF& b) {
  const QPointF angoli[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
  if (r.contains(a)) return 0;
  for (int i = 0; i < 4; ++i)
    if (QLineF(a, b).intersects(QLineF(angoli[i], angoli[(i + 1) % 4])) ==
        QLineF::BoundedIntersection)
      return 0;
  auto dal_riquadro = [&](const QPointF& q) {
    return std::hypot(std::max({r.left() - q.x(), 0.0, q.x() - r.right()}),
                      std::max({r.top() - q.y(), 0.0, q.y() - r.bottom()}));
  };
  const QPointF ab = b - a;
  const double l2 = QPointF::dotProduct(ab, ab);
  double d = std::min(dal_riquadro(a), dal_riquadro(b));
  for (const QPointF& q : angoli) {
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(q - a, ab) / l2, 0.0, 1.0) : 0;
    d = std::min(d, QLineF(q, a + t * ab).length());
  }
  return d;
}

}  // namespace

namespace {

// Whether two pieces of lettering on whole pixels stand apart as a reader tells them apart: three
// columns without ink between them, or else rows, two where they share a column and one corner to
// corner.
bool distinti(const QRectF& a, const QRectF& b) {
  const double colonne = std::max(b.left() - a.right(), a.left() - b.right());
  const double righe = std::max(b.top() - a.bottom(), a.top() - b.bottom());
  return colonne >= 3 || righe >= (colonne < 0 ? 2 : 1);
}

// The ink of text drawn by testo_nel_riquadro in a box whose top-left corner is the origin: the
// pixels at least half as dark as its darkest, from the first to the last, as a reader finds them
// (a glyph's ink is narrower than its tight box by its bearings).
QRectF inchiostro_testo(const QString& t, int pixel, bool quadrante) {
  static std::map<std::pair<QString, int>, QRectF> misurati;
  const auto chiave = std::make_pair(t + (quadrante ? "|q" : "|s"), pixel);
  if (const auto k = misurati.find(chiave); k != misurati.end()) return k->second;
  const QFont f = quadrante ? carattere_quadrante(pixel) : carattere(pixel);
  const QRectF stretto = QFontMetricsF(f).tightBoundingRect(t);
  constexpr int margine = 4;
  const int w = static_cast<int>(std::ceil(stretto.width())) + 2 * margine,
            h = static_cast<int>(std::ceil(stretto.height())) + 2 * margine;
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(Qt::white);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    testo_nel_riquadro(p, QRectF(margine, margine, stretto.width(), stretto.height()), t, pixel,
                       Qt::black, quadrante);
  }
  int piu_scuro = 0;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) piu_scuro = std::max(piu_scuro, 255 - qGray(im.pixel(xx, yy)));
  QRect inchiostro;
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx)
      if (2 * (255 - qGray(im.pixel(xx, yy))) >= piu_scuro) inchiostro |= QRect(xx, yy, 1, 1);
  return misurati.emplace(chiave, QRectF(inchiostro).translated(-margine, -margine)).first->second;
}

DisposizioneQuadrante disponi_quadrante(const json& e) {
  const json& scala = campo_di(e, "scala");
  const double x = intero(e, "x"), y = intero(e, "y");
  // the program turns its needle about the middle of the pixel the layout names: the dial is drawn
  // about it
  const QPointF c(x + 0.5, y + 0.5);
  const double v0 = reale(scala, "da"), v1 = reale(scala, "a"), angolo0 = reale(scala, "angolo");
  const double guadagno = reale(scala, "radianti_per_unita"),
               passo_segni = reale(scala, "passo_segni");
  const double passo_numeri = reale(scala, "passo_numeri"), divisore = reale(scala, "divisore");
  // (a small face numbers every other long mark: "passo_lunghi", the long marks' step)
  const double passo_lunghi = reale(scala, "passo_lunghi", passo_numeri);
  const double r = intero(e, "raggio");
  const Lancetta l = lancetta(e);
  auto angolo = [&](double v) { return angolo0 + (v - v0) * guadagno; };
  auto polare_c = [&](double raggio, double a) { return polare(c.x(), c.y(), raggio, a); };
  DisposizioneQuadrante d;
  d.centro = c;
  d.rq = r - 4;
  const double rq = d.rq;
  const bool piccolo = r < 30;
  // (an edgewise meter's window is as small as a middling dial's face)
  const bool finestra = parola(e, "tipo") == "settore";
  // (a small face's marks, and a window's, leave its figures room)
  const bool stretto = r < 35 || finestra;
  d.segno_lungo = stretto ? 4 : 6;
  const double segno_lungo = d.segno_lungo, segno_corto = stretto ? 2.5 : 3.5;
  // every dial's figures are read at a glance, as large as the cab's lettering ("pixel_numeri"
  // sets them otherwise)
  const int pixel = intero(e, "pixel_numeri", kPixelScritte);
  const QFontMetricsF metrica(carattere_quadrante(pixel));
  const int n = static_cast<int>(std::lround((v1 - v0) / passo_segni));
  // a scale round the whole face (a clock) has its first value under its last: only the last
  // shows, and its hands rest nowhere
  const bool giro = std::abs(std::abs((v1 - v0) * guadagno) - 2 * M_PI) < 0.01;
  const double v_riposo = std::clamp(0.0, v0, v1), riposo = angolo(v_riposo);
  // how near a box comes to the needle at rest, and to its tail over the whole scale; a figure
  // keeps a pixel clear of the needle at rest (in an edgewise meter's window, where the needle is
  // the thin end of a long triangle, half a pixel past the breadth it has at the window's edge)
  auto dal_riposo = [&](const QRectF& b) {
    return giro ? 1e9 : distanza(b, c, polare_c(l.punta, riposo)) - l.larghezza / 2;
  };
  const double scosto = finestra ? 0.5 : 1;
  // and to the needle where it stands: at rest, and over its usual readings ("usuali": [from,
  // to]; it only passes between them)
  double usuale0 = v_riposo, usuale1 = usuale0;
  if (presente(e, "usuali")) {
    const json& u = campo_di(e, "usuali");
    usuale0 = u.at(0).get<double>();
    usuale1 = u.at(1).get<double>();
  }
  auto dall_ago = [&](const QRectF& b) {
    if (giro) return 1e9;
    const int passi =
        static_cast<int>(std::ceil(std::abs(angolo(usuale1) - angolo(usuale0)) / 0.01));
    double m = distanza(b, c, polare_c(l.punta, riposo));
    for (int i = 0; i <= passi; ++i)
      m = std::min(m, distanza(b, c,
                               polare_c(l.punta, angolo(usuale0 + (usuale1 - usuale0) * i /
                                                                      std::max(passi, 1)))));
    return m - l.larghezza / 2;
  };
  auto dalla_coda = [&](const QRectF& b) {
    double m = 1e9;
    if (l.coda <= 0) return m;
    const int passi = static_cast<int>(std::ceil(std::abs(angolo(v1) - angolo(v0)) / 0.02));
    for (int i = 0; i <= passi; ++i)
      m = std::min(m, distanza(b, c, polare_c(l.coda, angolo(v0 + (v1 - v0) * i / passi) + M_PI)));
    return m - l.larghezza / 2;
  };
  // whole on the face, a pixel inside its rim (in a window, a pixel of glass round it)
  auto sulla_faccia = [&](const QRectF& b) {
    if (finestra) return QRectF(x - 34, y - 44, 68, 31).contains(b);
    for (const QPointF& q : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
      if (QLineF(c, q).length() > rq - 1) return false;
    return true;
  };
  // (a pixel clear of every mark, and two columns clear of a mark lying across beside it in its
  // rows, so that the mark never reads as a figure's sign)
  auto lontano_dai_segni = [&](const QRectF& b) {
    for (const SegnoQuadrante& s : d.segni) {
      const double p = s.penna / 2;
      if (distanza(b, s.da, s.a) - p < 1) return false;
      const QRectF tratto = QRectF(s.da, s.a).normalized().adjusted(-p, -p, p, p);
      const bool di_traverso = std::abs(s.a.y() - s.da.y()) < 0.45 * QLineF(s.da, s.a).length();
      const bool accanto =
          std::floor(tratto.top()) < b.bottom() && std::ceil(tratto.bottom()) > b.top();
      if (di_traverso && accanto &&
          std::max(std::floor(tratto.left()) - b.right(), b.left() - std::ceil(tratto.right())) < 2)
        return false;
    }
    return true;
  };
  for (int i = giro ? 1 : 0; i <= n; ++i) {
    const double v = v0 + i * passo_segni;
    const double a = angolo(v);
    const bool numerato = std::fmod(std::abs(v - v0), passo_numeri) < 1e-6;
    const bool lungo = numerato || std::fmod(std::abs(v - v0), passo_lunghi) < 1e-6;
    d.segni.push_back({polare_c(rq - 1, a), polare_c(rq - (lungo ? segno_lungo : segno_corto), a),
                       lungo ? 1.6 : 1.0});
    // a finer division between the long marks of the big dials
    if (!piccolo && i < n) {
      const double am = a + passo_segni * guadagno / 2;
      d.segni.push_back({polare_c(rq - 1, am), polare_c(rq - 3, am), 0.8});
    }
  }
  // each figure centred on its value's mark, on the line from the pivot through it, as near the
  // marks as the ink keeps a pixel clear of them; the box on whole pixels, the one whose ink's
  // middle comes nearest that line (within half a pixel), then nearest the marks
  for (int i = giro ? 1 : 0; i <= n; ++i) {
    const double v = v0 + i * passo_segni;
    if (std::fmod(std::abs(v - v0), passo_numeri) >= 1e-6) continue;
    const double a = angolo(v);
    char cifre[16];
    std::snprintf(cifre, sizeof cifre, "%g", v / divisore);
    // (a negative figure's sign is the minus, as long as a figure is wide, not the hyphen's dot)
    QString t = QString::fromLatin1(cifre);
    if (t.startsWith('-')) t.replace(0, 1, QChar(0x2212));
    const QRectF box = metrica.tightBoundingRect(t);
    const QRectF ink = inchiostro_testo(t, pixel, true);
    const QPointF u(std::cos(a), std::sin(a));
    const double sporgenza = ink.width() / 2 * std::abs(u.x()) + ink.height() / 2 * std::abs(u.y());
    const QPointF voluto = c + (rq - segno_lungo - sporgenza) * u - ink.center();
    QRectF scelto;
    double migliore = 1e9;
    for (int passo = 0; passo <= 20; ++passo)
      for (int spigolo = 0; spigolo < 4; ++spigolo) {
        // (each whole-pixel corner round the place half a pixel further in at each step)
        const QPointF q = voluto - passo * 0.5 * u;
        const QRectF b(spigolo % 2 ? std::ceil(q.x()) : std::floor(q.x()),
                       spigolo / 2 ? std::ceil(q.y()) : std::floor(q.y()), box.width(),
                       box.height());
        const QPointF m = b.topLeft() + ink.center() - c;
        const double di_lato = std::abs(u.x() * m.y() - u.y() * m.x());
        if (di_lato > 0.5 || !lontano_dai_segni(b.united(ink.translated(b.topLeft())))) continue;
        // (nearest the line first by the half pixel, then nearest the marks)
        const double peso = -QPointF::dotProduct(u, m) + 0.1 * di_lato;
        if (peso < migliore) {
          migliore = peso;
          scelto = b;
        }
      }
    auto fallita = [&](const char* perche) {
      throw std::runtime_error(std::string("the figure \"") + cifre +
                               "\" has no room at its mark (" + perche + ") on the face of " +
                               e.dump().substr(0, 120));
    };
    if (scelto.isNull()) fallita("its line");
    // whole on the face, clear of the hub, of the sweep of the needle's tail, of the needle at rest
    // (but where it names the rest's value: a needle covers the figure it points at), and apart
    // from the figures before it
    if (!sulla_faccia(scelto)) fallita("the face's edge");
    if (distanza(scelto, c, c) <= 5) fallita("the hub");
    if (dalla_coda(scelto) < 0) fallita("the needle's tail");
    if (std::abs(v - v_riposo) > 1e-9 && dal_riposo(scelto) < scosto) fallita("the needle at rest");
    for (const NumeroQuadrante& k : d.numeri)
      if (!distinti(scelto, k.riquadro)) fallita("the figure before it");
    d.numeri.push_back({scelto, t, pixel});
  }
  // the unit, lettered as the cab's labels, low in the scale's open sector (in an edgewise meter's
  // window, low at its right, where the needle rises to at the scale's end), or as near there as
  // it stands clear of the marks, apart from the figures, clear of the hub, of the needle at rest
  // and over its usual readings and of its tail's sweep, inside the face
  const QString unita = testo_di(e, "unita");
  if (unita.isEmpty()) return d;
  const QRectF u = QFontMetricsF(carattere(d.pixel_unita)).tightBoundingRect(unita);
  const QPointF voluto = finestra
                             ? QPointF(x + 24, y - 16.5)
                             : QPointF(c.x(), c.y() + rq * (piccolo ? 0.5 : 0.36) + u.height() / 2);
  auto libera = [&](const QRectF& b) {
    if (!sulla_faccia(b) || !lontano_dai_segni(b)) return false;
    for (const NumeroQuadrante& k : d.numeri)
      if (!distinti(b, k.riquadro)) return false;
    return distanza(b, c, c) > 5.5 && dall_ago(b) >= 1 && dalla_coda(b) >= 1;
  };
  const int lato = static_cast<int>(rq);
  std::vector<QPoint> scarti;
  for (int dy = -lato; dy <= lato; ++dy)
    for (int dx = -lato; dx <= lato; ++dx) scarti.emplace_back(dx, dy);
  std::stable_sort(scarti.begin(), scarti.end(), [](const QPoint& a, const QPoint& b) {
    return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y();
  });
  for (const QPoint& s : scarti) {
    const QPointF q = voluto + QPointF(s) - u.center();
    const QRectF b = u.translated(std::round(q.x()), std::round(q.y()));
    if (!libera(b)) continue;
    d.unita = b;
    return d;
  }
  throw std::runtime_error("no room for the unit \"" + unita.toStdString() + "\" on the face of " +
                           e.dump().substr(0, 120));
}

}  // namespace

DisposizioneQuadrante disposizione_quadrante(const json& e) {
  // (a dial's layout, searched for once, is the same each time its description asks for it)
  static std::map<std::string, DisposizioneQuadrante> disposti;
  const std::string chiave = e.dump();
  if (const auto k = disposti.find(chiave); k != disposti.end()) return k->second;
  return disposti.emplace(chiave, disponi_quadrante(e)).first->second;
}

void quadrante(QPainter& p, const json& e, const QColor& nero) {
  const DisposizioneQuadrante d = disposizione_quadrante(e);
  const QPointF c = d.centro;
  const double r = intero(e, "raggio");
  QRadialGradient anello(c, r + 1);
  anello.setColorAt(0.80, QColor(20, 20, 20));
  anello.setColorAt(0.92, QColor(70, 72, 70));
  anello.setColorAt(1.0, QColor(12, 12, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(anello);
  p.drawEllipse(c, r, r);
  const double rq = d.rq;
  QRadialGradient fondo(c + QPointF(-rq * 0.3, -rq * 0.3), rq * 1.4);
  fondo.setColorAt(0, QColor(250, 250, 244));
  fondo.setColorAt(1, QColor(222, 222, 212));
  p.setBrush(fondo);
  p.drawEllipse(c, rq, rq);
  for (const SegnoQuadrante& s : d.segni) {
    p.setPen(QPen(s.penna < 1 ? QColor(40, 40, 40) : QColor(10, 10, 10), s.penna));
    p.drawLine(s.da, s.a);
  }
  for (const NumeroQuadrante& k : d.numeri)
    testo_nel_riquadro(p, k.riquadro, k.testo, k.pixel, nero, true);
  // a red mark at a limit of the scale (the brake pipe's running pressure)
  if (presente(e, "linea_rossa")) {
    const json& scala = campo_di(e, "scala");
    p.setPen(QPen(QColor(200, 30, 30), 2));
    const double a = reale(scala, "angolo") + reale(e, "linea_rossa") * reale(scala, "radianti_per_unita");
    p.drawLine(polare(c.x(), c.y(), rq - 1, a), polare(c.x(), c.y(), rq - d.segno_lungo, a));
  }
  testo_nel_riquadro(p, d.unita, testo_di(e, "unita"), d.pixel_unita, QColor(60, 60, 60));
  // hub
  QRadialGradient mozzo(c, 4);
  mozzo.setColorAt(0, QColor(90, 90, 90));
  mozzo.setColorAt(1, QColor(10, 10, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(mozzo);
  p.drawEllipse(c, 3.5, 3.5);
  // glass reflection
  QPainterPath riflesso;
  riflesso.addEllipse(c + QPointF(-rq * 0.35, -rq * 0.45), rq * 0.35, rq * 0.16);
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawPath(riflesso);
}

void settore(QPainter& p, const json& e, const QColor& nero) {
  const double x = intero(e, "x"), y = intero(e, "y");
  const QRectF finestra(x - 35, y - 45, 70, 33);
  p.setPen(QPen(QColor(10, 10, 10), 1));
  p.setBrush(QColor(36, 38, 40));
  p.drawRoundedRect(finestra.adjusted(-3, -3, 3, 3), 3, 3);
  QLinearGradient fondo(finestra.topLeft(), finestra.bottomLeft());
  fondo.setColorAt(0, QColor(248, 246, 236));
  fondo.setColorAt(1, QColor(224, 222, 210));
  p.setPen(Qt::NoPen);
  p.setBrush(fondo);
  p.drawRect(finestra);
  p.save();
  p.setClipRect(finestra);
  const DisposizioneQuadrante d = disposizione_quadrante(e);
  for (const SegnoQuadrante& s : d.segni) {
    p.setPen(QPen(s.penna < 1 ? QColor(40, 40, 40) : QColor(10, 10, 10), s.penna));
    p.drawLine(s.da, s.a);
  }
  for (const NumeroQuadrante& k : d.numeri)
    testo_nel_riquadro(p, k.riquadro, k.testo, k.pixel, nero, true);
  testo_nel_riquadro(p, d.unita, testo_di(e, "unita"), d.pixel_unita, QColor(60, 60, 60));
  // the glass's shade under the bezel's top edge
  QLinearGradient ombra(finestra.topLeft(), finestra.topLeft() + QPointF(0, 6));
  ombra.setColorAt(0, QColor(0, 0, 0, 70));
  ombra.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(finestra.x(), finestra.y(), finestra.width(), 6), ombra);
  p.restore();
}

void vetrino(QPainter& p, const QRect& r) {
  p.setPen(QPen(QColor(10, 12, 10), 1));
  p.setBrush(QColor(18, 20, 16));
  p.drawRect(r.adjusted(-2, -2, 1, 1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 10, 8));
  p.drawRect(r);
}

void lampada(QPainter& p, const json& e, bool accesa) {
  const QColor luce = colore(e, "luce");
  const double r = intero(e, "lato") / 2.0;
  const QPointF c(intero(e, "x") + r, intero(e, "y") + r);
  p.setPen(Qt::NoPen);
  QRadialGradient ghiera(c, r);
  ghiera.setColorAt(0.7, QColor(150, 152, 150));
  ghiera.setColorAt(1.0, QColor(40, 42, 40));
  p.setBrush(ghiera);
  p.drawEllipse(c, r - 0.2, r - 0.2);
  const double rl = r * 0.68;
  QRadialGradient lente(c + QPointF(-rl * 0.3, -rl * 0.3), rl * 1.3);
  if (accesa) {
    lente.setColorAt(0, QColor(255, 255, 255));
    lente.setColorAt(0.35, luce);
    lente.setColorAt(1, luce.darker(130));
  } else {
    lente.setColorAt(0, luce.darker(260));
    lente.setColorAt(1, luce.darker(520));
  }
  p.setBrush(lente);
  p.drawEllipse(c, rl, rl);
}

void pulsante(QPainter& p, const json& e, bool premuto) {
  const QColor tinta = colore(e, "colore");
  const double w = intero(e, "larghezza");
  const QRectF r(intero(e, "x"), intero(e, "y"), w, intero(e, "altezza"));
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(70, 72, 70));
  g.setColorAt(1, QColor(20, 22, 20));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  const QPointF c = r.center() + (premuto ? QPointF(0.5, 1) : QPointF(0, 0));
  const double rc = w * 0.34;
  QRadialGradient cap(c + QPointF(-rc * 0.3, -rc * 0.3), rc * 1.4);
  if (premuto) {
    cap.setColorAt(0, QColor(255, 255, 255));
    cap.setColorAt(0.4, tinta.lighter(120));
    cap.setColorAt(1, tinta);
  } else {
    cap.setColorAt(0, tinta.darker(110));
    cap.setColorAt(1, tinta.darker(230));
  }
  p.setPen(QColor(0, 0, 0));
  p.setBrush(cap);
  p.drawEllipse(c, rc, rc);
}

void interruttore(QPainter& p, const json& e, bool su) {
  const QRectF r(intero(e, "x"), intero(e, "y"), intero(e, "larghezza"), intero(e, "altezza"));
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(64, 66, 64));
  g.setColorAt(1, QColor(24, 26, 24));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  const QPointF c(r.center().x(), r.top() + r.height() * 0.6);
  p.setBrush(QColor(160, 162, 158));
  p.setPen(QColor(30, 30, 30));
  p.drawEllipse(c, 4, 4);
  const QPointF punta = c + QPointF(0, su ? -11 : 8);
  p.setPen(QPen(QColor(200, 202, 198), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, punta);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 230, 226));
  p.drawEllipse(punta, 2.6, 2.6);
  // the lamp at the top left corner
  const QPointF l(r.left() + 5, r.top() + 5);
  p.setBrush(su ? QColor(255, 230, 120) : QColor(70, 56, 20));
  p.drawEllipse(l, 2.5, 2.5);
}

void chiave(QPainter& p, const json& e, int posizione) {
  const int x = intero(e, "x"), y = intero(e, "y"), w = intero(e, "larghezza"),
            h = intero(e, "altezza");
  const QPointF c(x + w / 2.0, y + h / 2.0);
  const double r = w / 2.0;
  QRadialGradient g(c, r);
  g.setColorAt(0.6, QColor(170, 172, 168));
  g.setColorAt(1.0, QColor(50, 52, 50));
  p.setPen(QColor(20, 20, 20));
  p.setBrush(g);
  p.drawEllipse(c, r - 0.5, r - 0.5);
  const double a = -1.5708 + posizione * 1.5708 * 0.7;
  p.save();
  p.translate(c);
  p.rotate(a * 180 / 3.14159 + 90);
  p.setPen(QColor(20, 20, 20));
  p.setBrush(QColor(205, 170, 70));
  p.drawRoundedRect(QRectF(-3, -r + 3, 6, r * 2 - 6), 2, 2);
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(-1, -r + 6, 2, 6));
  p.restore();
  if (posizione > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(posizione == 2 ? QColor(255, 60, 40) : QColor(120, 255, 110));
    p.drawEllipse(QPointF(x + w - 3, y + 3), 2.5, 2.5);
  }
}

void binario_leva(QPainter& p, const json& e, const QColor& pannello_scuro, const QColor& scritta) {
  const int x = intero(e, "x"), y = intero(e, "y"), w = intero(e, "larghezza"),
            h = intero(e, "altezza");
  const int pomo_h = intero(e, "altezza_pomo");
  const QRectF r(x, y, w, h);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, pannello_scuro);
  g.setColorAt(0.5, QColor(56, 68, 60));
  g.setColorAt(1, pannello_scuro);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(r);
  // the slot itself
  p.setBrush(QColor(8, 8, 8));
  p.drawRoundedRect(QRectF(x + w / 2.0 - 3, y + 8, 6, h - 16), 3, 3);
  // marks every eighth of the travel
  p.setPen(QPen(scritta, 1));
  for (int i = 0; i <= 8; ++i) {
    const double my = y + pomo_h / 2.0 + i * (h - pomo_h) / 8.0;
    p.drawLine(QPointF(x + 2, my), QPointF(x + 7, my));
    p.drawLine(QPointF(x + w - 7, my), QPointF(x + w - 2, my));
  }
}

QImage pomo(const json& e, const QColor& sotto) {
  const int w = intero(e, "larghezza"), pomo_h = intero(e, "altezza_pomo");
  const QColor tinta = colore(e, "pomo");
  // Drawn antialiased on a clear ground, then laid on what shows under the knob: its edge blends
  // into that, and what the knob leaves clear is white, the colour the program leaves out.
  QImage forma(w, pomo_h, QImage::Format_ARGB32_Premultiplied);
  forma.fill(Qt::transparent);
  {
    QPainter p(&forma);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 2, w - 2, pomo_h - 4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, tinta.lighter(260));
    g.setColorAt(0.45, tinta.lighter(140));
    g.setColorAt(1, tinta.darker(160));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(230, 230, 230), 1));
    p.drawLine(QPointF(4, pomo_h / 2.0), QPointF(w - 5, pomo_h / 2.0));
  }
  QImage im(w, pomo_h, QImage::Format_RGB32);
  im.fill(sotto);
  {
    QPainter p(&im);
    p.drawImage(0, 0, forma);
  }
  for (int yy = 0; yy < pomo_h; ++yy)
    for (int xx = 0; xx < w; ++xx)
      if (qAlpha(forma.pixel(xx, yy)) == 0) im.setPixel(xx, yy, qRgb(255, 255, 255));
  return im;
}

void freno(QPainter& p, const json& e, const QColor& scritta) {
  const double x = intero(e, "x"), y = intero(e, "y"), r = intero(e, "raggio");
  const double fianco = intero(e, "fianco", 2);
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(46, 56, 50));
  QPainterPath corpo;
  corpo.moveTo(x - fianco, y - r);
  corpo.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), 90, -180);
  corpo.lineTo(x - fianco, y + r);
  corpo.closeSubpath();
  p.drawPath(corpo);
  // the handle's positions: the marks at angle = value x gain + angle of 0
  const json& tacche = campo_di(e, "tacche");
  const double angolo0 = reale(tacche, "angolo"), guadagno = reale(tacche, "radianti_per_unita");
  for (const json& v : campo_di(tacche, "valori")) {
    const double a = v.get<double>() * guadagno + angolo0;
    p.setPen(QPen(scritta, reale(tacche, "penna")));
    p.drawLine(polare(x, y, reale(tacche, "da_raggio"), a),
               polare(x, y, reale(tacche, "a_raggio"), a));
  }
  if (presente(e, "arco_rosso")) {
    const json& arco = e.at("arco_rosso");
    const double ra = reale(arco, "raggio");
    const double da = reale(arco, "da_valore") * guadagno + angolo0;
    p.setPen(QPen(QColor(200, 40, 30), 3));
    p.drawArc(QRectF(x - ra, y - ra, 2 * ra, 2 * ra), static_cast<int>(-da * 180 / 3.14159 * 16),
              static_cast<int>(reale(arco, "ampiezza") * 180 / 3.14159 * 16));
  }
  const json& mozzo = campo_di(e, "mozzo");
  QRadialGradient boss(QPointF(x - 2, y - 2), reale(mozzo, "riflesso"));
  boss.setColorAt(0, QColor(150, 150, 146));
  boss.setColorAt(1, QColor(40, 40, 40));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(boss);
  const double rm = reale(mozzo, "raggio");
  p.drawEllipse(QPointF(x, y), rm, rm);
}

// --- the shapes of a panel
void vite_pannello(QPainter& p, double x, double y) {
  testa_vite(p, x, y, 4, QColor(90, 92, 90), QColor(40, 44, 40), 3.5);
  p.drawLine(QPointF(x - 2.5, y), QPointF(x + 2.5, y));
}

void etichetta_pannello(QPainter& p, const QRectF& r, const QString& t, const QColor& scritta) {
  testo(p, r, t, kPixelScritte, scritta);
}

void incasso(QPainter& p, const QRectF& r, const QColor& scura, const QColor& chiara) {
  p.setPen(Qt::NoPen);
  p.setBrush(scura);
  p.drawRoundedRect(r, 4, 4);
  p.setPen(QPen(chiara, 1));
  p.setBrush(Qt::NoBrush);
  p.drawLine(r.bottomLeft() + QPointF(3, 0), r.bottomRight() - QPointF(3, 0));
  p.drawLine(r.topRight() + QPointF(0, 3), r.bottomRight() - QPointF(0, 3));
}

void interruttore_quadro(QPainter& p, double x, double y, double lato, bool acceso) {
  const QRectF base(x, y, lato, lato);
  QLinearGradient g(base.topLeft(), base.bottomRight());
  g.setColorAt(0, QColor(58, 60, 58));
  g.setColorAt(1, QColor(22, 24, 22));
  p.setPen(QColor(14, 14, 14));
  p.setBrush(g);
  p.drawRoundedRect(base, 3, 3);
  const QPointF c = base.center();
  p.setBrush(QColor(150, 152, 148));
  p.drawEllipse(c, lato * 0.22, lato * 0.22);
  const QPointF punta = acceso ? c + QPointF(0, -lato * 0.38) : c + QPointF(0, lato * 0.38);
  p.setPen(QPen(QColor(210, 210, 204), lato * 0.12, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, punta);
  p.setPen(Qt::NoPen);
  QRadialGradient lampada(QPointF(base.right() - lato * 0.18, base.top() + lato * 0.18),
                          lato * 0.12);
  lampada.setColorAt(0, acceso ? QColor(255, 250, 180) : QColor(96, 90, 50));
  lampada.setColorAt(1, acceso ? QColor(240, 170, 20) : QColor(52, 48, 26));
  p.setBrush(lampada);
  p.drawEllipse(QPointF(base.right() - lato * 0.18, base.top() + lato * 0.18), lato * 0.1,
                lato * 0.1);
}

QPointF posizione_selettore(double x, double y, int i, int n, double raggio) {
  // the values on an arc over the knob, from lower left to lower right
  const double a = -2.75 + (n > 1 ? i * 2.36 / (n - 1) : 0);
  return polare(x + 28, y + 30, raggio, a);
}

void selettore(QPainter& p, double x, double y, const json& valori, int passo) {
  const int n = static_cast<int>(valori.size());
  const QRectF r(x, y, 56, 40);
  p.setPen(QColor(20, 22, 20));
  p.setBrush(QColor(34, 38, 34));
  p.drawRoundedRect(r, 4, 4);
  for (int i = 0; i < n; ++i) {
    const QPointF q = posizione_selettore(x, y, i, n, 23);
    testo(p, QRectF(q.x() - 8, q.y() - 4.5, 16, 9),
          QString::fromStdString(valori[static_cast<size_t>(i)].get<std::string>()), kPixelScritte,
          i == passo ? QColor(255, 220, 90) : QColor(190, 196, 186));
  }
  const QPointF c(x + 28, y + 30);
  p.setPen(QColor(10, 10, 10));
  p.setBrush(QColor(170, 172, 166));
  p.drawEllipse(c, 7, 7);
  const QPointF punta = posizione_selettore(x, y, passo, n, 12);
  p.setPen(QPen(QColor(230, 60, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, punta);
}

void esclusione(QPainter& p, double x, double y, double w, double h, const QString& titolo,
                bool escluso, const QColor& scritta) {
  const QRectF r(x, y, w, h);
  p.setPen(QColor(24, 26, 24));
  p.setBrush(QColor(44, 48, 44));
  p.drawRoundedRect(r, 5, 5);
  etichetta_pannello(p, QRectF(x, y + 2, w, 12), titolo, scritta);
  const QPointF c(x + w / 2, y + 42);
  p.setBrush(QColor(140, 28, 24));
  p.setPen(QColor(10, 10, 10));
  p.drawEllipse(c, 18, 18);
  const double angolo = escluso ? 45 : -45;
  p.save();
  p.translate(c);
  p.rotate(angolo);
  p.setBrush(QColor(214, 210, 200));
  p.drawRoundedRect(QRectF(-4, -20, 8, 40), 3, 3);
  p.restore();
  etichetta_pannello(p, QRectF(x + 4, y + 52, 36, 14), "0", scritta);
  etichetta_pannello(p, QRectF(x + w - 40, y + 52, 36, 14), escluso ? "ESCL." : "I", scritta);
}

// --- pictures
QImage ritaglio(const QImage& base, const QRect& r, const std::function<void(QPainter&)>& disegno) {
  QImage copia = base.copy();
  {
    QPainter p(&copia);
    p.setRenderHint(QPainter::Antialiasing, true);
    disegno(p);
  }
  return copia.copy(r);
}

QImage su_fondo(int w, int h, const QColor& fondo, const std::function<void(QPainter&)>& disegno) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(fondo);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    disegno(p);
  }
  return im;
}

bool salva_bmp(const QImage& im, const std::string& percorso) {
  return im.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(percorso), "BMP");
}

}  // namespace cabina

namespace cabina {

QImage mascherata(int w, int h, const QPainterPath& sagoma, const QColor& tinta,
                  const std::function<void(QPainter&)>& disegno) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(QColor(255, 255, 255));
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawPath(sagoma);
    p.setClipPath(sagoma);
    p.setRenderHint(QPainter::Antialiasing, true);
    disegno(p);
  }
  // Whatever the clip let through at the rim, a pixel of the outline is never left pale: the
  // outline's own pixels take at least its colour's darkness.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QColor c = im.pixelColor(x, y);
      const bool bianco = c.red() >= 248 && c.green() >= 248 && c.blue() >= 248;
      if (!bianco && (c.red() > 200 && c.green() > 200 && c.blue() > 200)) im.setPixelColor(x, y, tinta);
    }
  return im;
}

namespace {

// Where the name of a marked notch of the controller's sector stands: past the plate's rim in the
// notch's direction, its box two pixels clear of the plate's edge (its rim four pixels past the
// marks, drawn a pixel and a half wide) however wide the name.
QRectF posto_segnata(const json& e, const json& s) {
  const double a = reale(e, "angolo") - reale(e, "ampiezza") * intero(s, "tacca") / intero(e, "tacche");
  const QRectF t = riquadro_testo(QRectF(0, 0, 24, 12), testo_di(s, "testo"), kPixelScritte);
  const double sporgenza = t.width() / 2 * std::abs(std::cos(a)) + t.height() / 2 * std::abs(std::sin(a));
  const QPointF c = polare(intero(e, "x"), intero(e, "y"), reale(e, "a_raggio") + 4 + 3 + sporgenza, a);
  return QRectF(c.x() - 12, c.y() - 6, 24, 12);
}

}  // namespace

void settore_roncola(QPainter& p, const json& e, const QColor& scritta) {
  const double x = intero(e, "x"), y = intero(e, "y");
  const double a0 = reale(e, "angolo"), ampiezza = reale(e, "ampiezza");
  const double r1 = reale(e, "da_raggio"), r2 = reale(e, "a_raggio");
  const int tacche = intero(e, "tacche");
  // The sector plate: a ring between the hub and beyond the marks, over the arm's sweep.
  const double gradi0 = -a0 * 180 / M_PI, gradi_ampiezza = ampiezza * 180 / M_PI;
  const double esterno = r2 + 4, interno = r1 - 16;
  QPainterPath settore;
  const QRectF fuori(x - esterno, y - esterno, 2 * esterno, 2 * esterno);
  const QRectF dentro(x - interno, y - interno, 2 * interno, 2 * interno);
  settore.arcMoveTo(fuori, gradi0 - 6);
  settore.arcTo(fuori, gradi0 - 6, gradi_ampiezza + 12);
  settore.arcTo(dentro, gradi0 + gradi_ampiezza + 6, -(gradi_ampiezza + 12));
  settore.closeSubpath();
  QRadialGradient g(QPointF(x, y), esterno);
  g.setColorAt(0, QColor(70, 76, 80));
  g.setColorAt(1, QColor(44, 48, 52));
  p.setPen(QPen(QColor(16, 18, 20), 1.5));
  p.setBrush(g);
  p.drawPath(settore);
  std::vector<int> segnate;
  for (const json& s : e.at("segnate")) segnate.push_back(intero(s, "tacca"));
  for (int k = 0; k <= tacche; ++k) {
    const double a = a0 - ampiezza * k / tacche;
    const bool lunga = std::find(segnate.begin(), segnate.end(), k) != segnate.end();
    p.setPen(QPen(lunga ? QColor(240, 220, 120) : scritta, lunga ? 2.0 : 1.0));
    p.drawLine(polare(x, y, lunga ? r1 - 6 : r1, a), polare(x, y, r2, a));
  }
  for (const json& s : e.at("segnate"))
    testo(p, posto_segnata(e, s), testo_di(s, "testo"), kPixelScritte, QColor(240, 220, 120));
}

void coperchio_roncola(QPainter& p, double cx, double cy, double r) {
  QRadialGradient g(QPointF(cx - r * 0.35, cy - r * 0.35), r * 1.4);
  g.setColorAt(0, QColor(196, 194, 186));
  g.setColorAt(0.6, QColor(150, 148, 140));
  g.setColorAt(1, QColor(96, 94, 88));
  p.setPen(QPen(QColor(30, 30, 28), 1.5));
  p.setBrush(g);
  p.drawEllipse(QPointF(cx, cy), r - 0.8, r - 0.8);
}

DisposizioneManopola disposizione_manopola(const json& e) {
  const double x = intero(e, "x"), y = intero(e, "y");
  const double w = intero(e, "larghezza"), h = intero(e, "altezza");
  DisposizioneManopola d;
  d.titolo = QRectF(x, y + h - 12, w, 11);
  if (parola(e, "forma") == "leva") {
    // the names along the top, three pixels in from the plate's sides; the lever below them,
    // its grip a pixel clear of them standing upright, its boss clear of the title
    const QRectF fila(x + 3, y + 2, w - 6, 12);
    for (int i = 0; i < 3; ++i) d.nomi[i] = fila;
    d.allinea[0] = Qt::AlignLeft | Qt::AlignVCenter;
    d.allinea[2] = Qt::AlignRight | Qt::AlignVCenter;
    d.presa = 4.5;
    d.mozzo = 6.5;
    d.centro = QPointF(x + w / 2, y + h - 20);
    d.lunghezza = d.centro.y() - d.presa - (fila.bottom() + 1);
    return d;
  }
  d.centro = QPointF(x + w / 2, y + h / 2 + 5);
  for (int i = -1; i <= 1; ++i) {
    const QPointF t = polare(d.centro.x(), d.centro.y(), w / 2 - 6, angolo_manopola(e, i));
    d.nomi[i + 1] = QRectF(t.x() - 10, t.y() - 6, 20, 12);
  }
  d.presa = w / 2 - 12;
  return d;
}

double angolo_manopola(const json& e, int posizione) {
  return -M_PI / 2 + posizione * reale(e, "giro");
}

std::vector<QRectF> parti_manopola(const json& e, int posizione) {
  const DisposizioneManopola d = disposizione_manopola(e);
  const QPointF c = d.centro;
  // a round piece as the two boxes across it that its rim bounds
  auto tondo = [](std::vector<QRectF>& v, const QPointF& q, double r) {
    v.emplace_back(q.x() - r, q.y() - r * 0.7, 2 * r, r * 1.4);
    v.emplace_back(q.x() - r * 0.7, q.y() - r, r * 1.4, 2 * r);
  };
  std::vector<QRectF> v;
  if (d.lunghezza <= 0) {
    tondo(v, c, d.presa);
    return v;
  }
  const QPointF punta = polare(c.x(), c.y(), d.lunghezza, angolo_manopola(e, posizione));
  // the arm, 7 pixels broad with its round ends, the grip at its end and the boss
  v.push_back(QRectF(c, punta).normalized().adjusted(-3.5, -3.5, 3.5, 3.5));
  tondo(v, punta, d.presa);
  tondo(v, c, d.mozzo);
  return v;
}

void manopola_tre(QPainter& p, const json& e, int posizione, const QColor& scritta) {
  const double x = intero(e, "x"), y = intero(e, "y");
  const double w = intero(e, "larghezza"), h = intero(e, "altezza");
  const QRectF r(x, y, w, h);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(66, 70, 72));
  g.setColorAt(1, QColor(28, 30, 32));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  const DisposizioneManopola d = disposizione_manopola(e);
  const json& nomi = e.at("posizioni");
  for (int i = -1; i <= 1; ++i)
    testo(p, d.nomi[i + 1], testo_di(nomi, std::to_string(i + 2).c_str()), kPixelScritte,
          i == posizione ? QColor(255, 236, 140) : scritta, d.allinea[i + 1]);
  const QPointF c = d.centro;
  const double a = angolo_manopola(e, posizione);
  if (d.lunghezza > 0) {
    // The reverser: a flat lever on its boss, its grip at the end.
    const QPointF punta = polare(c.x(), c.y(), d.lunghezza, a);
    p.setPen(QPen(QColor(12, 12, 12), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, punta);
    p.setPen(QPen(QColor(176, 178, 180), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, punta);
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(36, 36, 38));
    p.drawEllipse(punta, d.presa, d.presa);
    QRadialGradient mozzo(c + QPointF(-2, -2), d.mozzo + 1.5);
    mozzo.setColorAt(0, QColor(190, 190, 186));
    mozzo.setColorAt(1, QColor(60, 60, 58));
    p.setBrush(mozzo);
    p.drawEllipse(c, d.mozzo, d.mozzo);
  } else {
    // The knob: a fluted black knob with a white index.
    const double rk = d.presa;
    QRadialGradient k(c + QPointF(-3, -3), rk * 1.5);
    k.setColorAt(0, QColor(86, 86, 88));
    k.setColorAt(1, QColor(14, 14, 16));
    p.setPen(QColor(6, 6, 6));
    p.setBrush(k);
    p.drawEllipse(c, rk, rk);
    p.setPen(QPen(QColor(236, 236, 228), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polare(c.x(), c.y(), 3, a), polare(c.x(), c.y(), rk - 2, a));
  }
  testo(p, d.titolo, testo_di(e, "titolo"), kPixelScritte, scritta);
}

QPainterPath sagoma_leva_appesa(int w, int h) {
  QPainterPath s;
  const double cx = w / 2.0;
  s.addRect(QRectF(cx - 2, 0, 5, h - 14));
  s.addRoundedRect(QRectF(1, h - 16, w - 2, 15), 5, 5);
  return s.simplified();
}

void leva_appesa(QPainter& p, int w, int h) {
  const double cx = w / 2.0;
  QLinearGradient asta(QPointF(cx - 2, 0), QPointF(cx + 3, 0));
  asta.setColorAt(0, QColor(60, 62, 64));
  asta.setColorAt(0.5, QColor(170, 172, 170));
  asta.setColorAt(1, QColor(50, 52, 54));
  p.setPen(Qt::NoPen);
  p.setBrush(asta);
  p.drawRect(QRectF(cx - 2, 0, 5, h - 14));
  QLinearGradient impugnatura(QPointF(0, h - 16), QPointF(0, h));
  impugnatura.setColorAt(0, QColor(150, 30, 24));
  impugnatura.setColorAt(1, QColor(70, 10, 8));
  p.setBrush(impugnatura);
  p.setPen(QPen(QColor(30, 6, 4), 1));
  p.drawRoundedRect(QRectF(1, h - 16, w - 2, 15), 5, 5);
}

void pulsante_quadro(QPainter& p, double x, double y, double lato, const QColor& tinta,
                     bool premuto) {
  const QRectF r(x, y, lato, lato);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(70, 72, 70));
  g.setColorAt(1, QColor(20, 22, 20));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  const QPointF c = r.center() + (premuto ? QPointF(0.5, 1) : QPointF(0, 0));
  const double rc = lato * 0.33;
  QRadialGradient cap(c + QPointF(-rc * 0.3, -rc * 0.3), rc * 1.4);
  cap.setColorAt(0, premuto ? QColor(255, 255, 255) : tinta.darker(110));
  cap.setColorAt(premuto ? 0.45 : 1, premuto ? tinta.lighter(125) : tinta.darker(240));
  if (premuto) cap.setColorAt(1, tinta);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(cap);
  p.drawEllipse(c, rc, rc);
}

void disco_numerato(QPainter& p, double x, double y, double lato, int n, int passo) {
  const QPointF c(x + lato / 2, y + lato / 2);
  const double r = lato / 2 - 1.5;
  QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.5);
  g.setColorAt(0, QColor(214, 206, 180));
  g.setColorAt(1, QColor(150, 142, 116));
  p.setPen(QPen(QColor(30, 28, 24), 1.5));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  for (int i = 0; i < n; ++i) {
    // number i + 1 stands at the top when the disc is at step i
    const double a = -M_PI / 2 + (i - passo) * 2 * M_PI / n;
    p.setPen(QPen(QColor(40, 36, 30), 1));
    p.drawLine(polare(c.x(), c.y(), r - 1, a + M_PI / n), polare(c.x(), c.y(), r - 5, a + M_PI / n));
    const QPointF t = polare(c.x(), c.y(), r - 10, a);
    testo(p, QRectF(t.x() - 8, t.y() - 6, 16, 12), QString::number(i + 1), kPixelScritte,
          i == passo ? QColor(170, 20, 16) : QColor(34, 30, 26));
  }
  p.setPen(QColor(20, 20, 20));
  p.setBrush(QColor(60, 60, 58));
  p.drawEllipse(c, 5, 5);
}

}  // namespace cabina

namespace cabina {

namespace {

QRectF quadrato(double x, double y, double r) { return QRectF(x - r, y - r, 2 * r, 2 * r); }

// The box of the points at radius r round (x, y) between angles a0 and a1.
QRectF arco(double x, double y, double r, double a0, double a1) {
  QRectF b(polare(x, y, r, a0), QSizeF(0, 0));
  for (int i = 0; i <= 64; ++i) {
    const QPointF q = polare(x, y, r, a0 + (a1 - a0) * i / 64);
    b = b.united(QRectF(q, QSizeF(0.01, 0.01)));
  }
  return b;
}

}  // namespace

QPointF riposo_maniglia(const json& e) {
  const json& t = campo_di(e, "tacche");
  const json& m = campo_di(e, "maniglia");
  const double a = reale(t, "angolo") + reale(m, "riposo") * reale(t, "radianti_per_unita");
  return polare(intero(e, "x"), intero(e, "y"), reale(m, "lunghezza"), a);
}

std::vector<std::pair<QRectF, QString>> posizioni_leva(const json& e) {
  std::vector<std::pair<QRectF, QString>> v;
  if (!presente(e, "posizioni")) return v;
  const double x = intero(e, "x"), y = intero(e, "y"), w = intero(e, "larghezza"),
               h = intero(e, "altezza"), pomo_h = intero(e, "altezza_pomo");
  for (const json& k : e.at("posizioni")) {
    // the knob's middle with the lever at this value (0 at the bottom of its travel, 1 at the top)
    const double my = y + pomo_h / 2 + (1 - reale(k, "valore")) * (h - pomo_h);
    const QString t = testo_di(k, "testo");
    v.emplace_back(riquadro_testo(QRectF(x + w + 1, my - 6, 22, 12), t, kPixelScritte,
                                  Qt::AlignLeft | Qt::AlignVCenter),
                   t);
  }
  return v;
}

std::vector<std::pair<QRectF, QString>> scritte_barra(const json& e) {
  std::vector<std::pair<QRectF, QString>> v;
  const double x = intero(e, "x"), y = intero(e, "y"), w = intero(e, "larghezza");
  const double zero = reale(e, "zero"), passo = reale(e, "pixel_per_unita");
  const double numeri = reale(e, "passo_numeri"), massimo = reale(e, "massimo");
  for (int i = 0; i * numeri <= massimo + 1e-9; ++i) {
    const double yy = y + zero - i * numeri * passo;
    const QString t = QString::number(i * numeri);
    v.emplace_back(riquadro_testo(QRectF(x + w + 1, yy - 6, 16, 12), t, kPixelScritte,
                                  Qt::AlignLeft | Qt::AlignVCenter),
                   t);
  }
  if (v.empty()) return v;
  // the unit on the highest number's line, a blank after it
  const QString u = testo_di(e, "unita");
  const QRectF ultimo = v.back().first;
  const QRectF b = QFontMetricsF(carattere(kPixelScritte)).tightBoundingRect(u);
  v.emplace_back(QRectF(std::round(ultimo.right()) + 3, ultimo.bottom() - b.height(), b.width(),
                        b.height()),
                 u);
  return v;
}

std::vector<std::pair<QRectF, QString>> posizioni_freno(const json& e) {
  std::vector<std::pair<QRectF, QString>> v;
  if (!presente(e, "posizioni")) return v;
  const json& t = campo_di(e, "tacche");
  const json& m = campo_di(e, "maniglia");
  const QPointF c(intero(e, "x"), intero(e, "y"));
  const double a0 = reale(t, "angolo"), k = reale(t, "radianti_per_unita");
  // (outside the rim, where neither the handle nor its knob ever passes)
  const double fuori =
      std::max<double>(intero(e, "raggio"), reale(m, "lunghezza") + reale(m, "pomo")) + 2;
  for (const json& n : e.at("posizioni")) {
    const QString s = testo_di(n, "testo");
    const QRectF b = QFontMetricsF(carattere(kPixelScritte)).tightBoundingRect(s);
    auto posto = [&](double r, double a) {
      const QPointF q = polare(c.x(), c.y(), r, a);
      return QRectF(QPointF(std::round(q.x() - b.width() / 2), std::round(q.y() - b.height() / 2)),
                    b.size());
    };
    const double a = a0 + reale(n, "valore") * k;
    if (presente(n, "raggio")) {
      v.emplace_back(posto(reale(n, "raggio"), a + reale(n, "scarto", 0)), s);
      continue;
    }
    // out along its direction until it clears the rim and, by two pixels, the names before it
    auto libero = [&](const QRectF& q) {
      if (distanza(q, c, c) < fuori) return false;
      for (const auto& [r, nome] : v)
        if (q.adjusted(-2, -2, 2, 2).intersects(r)) return false;
      return true;
    };
    double r = fuori;
    while (!libero(posto(r, a))) r += 0.5;
    v.emplace_back(posto(r, a), s);
  }
  return v;
}

QRectF riquadro_titolo_pannello(const json& pannello) {
  return QRectF(0, 6, intero(pannello, "larghezza"), 14);
}

std::vector<std::pair<QRectF, QString>> etichette_pannello(const json& e) {
  std::vector<std::pair<QRectF, QString>> v;
  const std::string tipo = parola(e, "tipo");
  const double x = intero(e, "x"), y = intero(e, "y");
  if (presente(e, "incasso")) {
    const json& i = e.at("incasso");
    v.emplace_back(QRectF(x + i.at(0).get<int>(), y + i.at(1).get<int>(), i.at(2).get<int>(), 12),
                   testo_di(e, "etichetta"));
  } else if (tipo == "sede_volantino") {
    v.emplace_back(QRectF(x - 50, y - intero(e, "raggio") - 16, 100, 12), testo_di(e, "etichetta"));
  } else if (tipo == "pulsante_quadro") {
    v.emplace_back(QRectF(x - 20, y - 14, intero(e, "lato") + 40, 12), testo_di(e, "etichetta"));
  } else if (tipo == "disco") {
    v.emplace_back(QRectF(x - 50, y + intero(e, "lato") / 2.0 + 6, 100, 12), testo_di(e, "etichetta"));
  }
  return v;
}

std::vector<Ingombro> ingombri_pannello(const json& e) {
  const std::string tipo = parola(e, "tipo");
  const double x = intero(e, "x"), y = intero(e, "y");
  std::vector<Ingombro> v;
  auto corpo = [&](const QRectF& r) { v.push_back({Ingombro::corpo, r, {}}); };
  if (presente(e, "incasso")) {
    const json& i = e.at("incasso");
    corpo(QRectF(x + i.at(0).get<int>(), y + i.at(1).get<int>(), i.at(2).get<int>(),
                 i.at(3).get<int>()));
  }
  if (tipo == "interruttore_quadro" || tipo == "pulsante_quadro") {
    corpo(QRectF(x, y, intero(e, "lato"), intero(e, "lato")));
  } else if (tipo == "selettore") {
    corpo(QRectF(x, y, 56, 40));
  } else if (tipo == "sede_volantino") {
    corpo(quadrato(x, y, intero(e, "raggio")));
  } else if (tipo == "esclusione" || tipo == "pulsante") {
    corpo(QRectF(x, y, intero(e, "larghezza"), intero(e, "altezza")));
  } else if (tipo == "disco") {
    // the drum's ring and the index over it
    const double l = intero(e, "lato");
    corpo(quadrato(x, y, l / 2 + 5).united(QRectF(x - 5, y - l / 2 - 12, 10, 9)));
  } else if (tipo != "posto") {
    throw std::runtime_error("unknown panel element kind \"" + tipo + "\"");
  }
  for (const auto& [r, t] : etichette_pannello(e))
    v.push_back({Ingombro::nome, riquadro_testo(r, t, kPixelScritte), t});
  return v;
}

QRectF sotto_leva_appesa(const json& e) {
  // the lever pulled down to the end of its travel, 14 pixels
  return QRectF(intero(e, "x"), intero(e, "y"), intero(e, "larghezza"), intero(e, "altezza") + 14);
}

std::vector<Ingombro> ingombri(const json& e) {
  const std::string tipo = parola(e, "tipo");
  const double x = intero(e, "x", 0), y = intero(e, "y", 0);
  std::vector<Ingombro> v;
  auto corpo = [&](const QRectF& r) { v.push_back({Ingombro::corpo, r, {}}); };
  auto fondo = [&](const QRectF& r) { v.push_back({Ingombro::corpo, r, {}, false, true}); };
  auto nome = [&](const QRectF& r, const QString& t) { v.push_back({Ingombro::nome, r, t}); };
  auto scala = [&](const QRectF& r, const QString& t) { v.push_back({Ingombro::scala, r, t}); };
  auto targa = [&]() {
    if (!presente(e, "targhetta")) return;
    const json& t = e.at("targhetta");
    nome(riquadro_targhetta(x + reale(t, "dx", 0), y + reale(t, "dy", 0), testo_di(t, "testo"),
                            intero(t, "pixel", kPixelScritte)),
         testo_di(t, "testo"));
    v.back().targa = true;
  };
  // a gauge's name plate: the plate, and its lettering on it
  auto piastrina = [&]() {
    if (!presente(e, "targhetta")) return;
    const json& t = e.at("targhetta");
    const QRectF r = riquadro_targhetta(x + reale(t, "dx", 0), y + reale(t, "dy", 0),
                                        testo_di(t, "testo"), intero(t, "pixel", kPixelScritte));
    corpo(r);
    nome(riquadro_testo(r, testo_di(t, "testo"), intero(t, "pixel", kPixelScritte)),
         testo_di(t, "testo"));
  };
  auto sotto = [&](const QRectF& box) {
    if (presente(e, "etichetta"))
      nome(riquadro_etichetta(box, e.at("etichetta")), testo_di(e.at("etichetta"), "testo"));
  };
  const QRectF box = presente(e, "lato") ? QRectF(x, y, intero(e, "lato"), intero(e, "lato"))
                     : presente(e, "larghezza")
                         ? QRectF(x, y, intero(e, "larghezza"), intero(e, "altezza"))
                         : QRectF();
  // a dial's figures and its unit, on its face
  auto cifre = [&]() {
    const DisposizioneQuadrante d = disposizione_quadrante(e);
    for (const NumeroQuadrante& n : d.numeri) scala(n.riquadro, n.testo);
    if (!testo_di(e, "unita").isEmpty()) scala(d.unita, testo_di(e, "unita"));
  };
  if (tipo == "quadrante" || tipo == "quadrante_schermo") {
    corpo(quadrato(x, y, intero(e, "raggio")));
    cifre();
    piastrina();
  } else if (tipo == "settore") {
    corpo(QRectF(x - 38, y - 48, 76, 39));
    cifre();
    piastrina();
  } else if (tipo == "vetrino") {
    corpo(box.adjusted(-2, -2, 1, 1));
    piastrina();
  } else if (tipo == "piastra") {
    fondo(box);
  } else if (tipo == "tasto") {
    corpo(box);
    nome(riquadro_testo(box, testo_di(e, "testo"), intero(e, "pixel")), testo_di(e, "testo"));
  } else if (tipo == "monitor") {
    const json& c = e.at("cornice");
    fondo(box.adjusted(-c.at(0).get<int>(), -c.at(1).get<int>(), c.at(2).get<int>(),
                       c.at(3).get<int>()));
    fondo(box);
    // the page the cab shows on it
    if (presente(e, "pagina"))
      for (const Ingombro& p : ingombri_pagina(e, e.at("pagina")))
        if (p.tipo != Ingombro::corpo) v.push_back(p);
  } else if (tipo == "lettura_schermo") {
    corpo(box.adjusted(-2, -2, 1, 1));
    if (presente(e, "didascalia"))
      scala(riquadro_testo(QRectF(box.x() - 8, box.bottom() + 1, box.width() + 16, 11),
                           testo_di(e, "didascalia"), kPixelScritte),
            testo_di(e, "didascalia"));
  } else if (tipo == "scritta") {
    const QString t = testo_di(e, "testo");
    const int allinea = parola(e, "allinea") == "sinistra" ? Qt::AlignLeft : Qt::AlignCenter;
    nome(t.contains('\n')
             ? QFontMetricsF(carattere(intero(e, "pixel"))).boundingRect(box, allinea, t)
             : riquadro_testo(box, t, intero(e, "pixel"), allinea),
         t);
  } else if (tipo == "spia" || tipo == "pulsante" || tipo == "interruttore" || tipo == "chiave") {
    corpo(box);
    sotto(box);
  } else if (tipo == "manopola") {
    fondo(box);
    const DisposizioneManopola d = disposizione_manopola(e);
    for (int i = -1; i <= 1; ++i) {
      const QString t = testo_di(e.at("posizioni"), std::to_string(i + 2).c_str());
      scala(riquadro_testo(d.nomi[i + 1], t, kPixelScritte, d.allinea[i + 1]), t);
    }
    nome(riquadro_testo(d.titolo, testo_di(e, "titolo"), kPixelScritte), testo_di(e, "titolo"));
    // the lever or the knob at rest
    for (const QRectF& r : parti_manopola(e, 0)) {
      corpo(r);
      v.back().mobile = true;
    }
  } else if (tipo == "freno") {
    const double r = intero(e, "raggio"), fianco = intero(e, "fianco", 2);
    corpo(QRectF(x - fianco, y - r, r + fianco, 2 * r));
    // the handle over its whole travel, its knob round its tip
    const json& t = campo_di(e, "tacche");
    const json& m = campo_di(e, "maniglia");
    double da = reale(m, "riposo"), a = da;
    for (const json& k : campo_di(t, "valori")) {
      da = std::min(da, k.get<double>());
      a = std::max(a, k.get<double>());
    }
    const double a0 = reale(t, "angolo"), k = reale(t, "radianti_per_unita");
    const double pomo = reale(m, "pomo");
    corpo(arco(x, y, reale(m, "lunghezza"), a0 + da * k, a0 + a * k)
              .adjusted(-pomo, -pomo, pomo, pomo));
    for (const auto& [r, s] : posizioni_freno(e)) scala(r, s);
    targa();
  } else if (tipo == "leva") {
    const double w = box.width(), h = box.height();
    corpo(box);
    for (const auto& [r, t] : posizioni_leva(e)) scala(r, t);
    for (const auto& [campo, alto] : {std::pair{"sopra", y - 12}, std::pair{"sotto", y + h + 1}})
      if (!testo_di(e, campo).isEmpty())
        scala(riquadro_testo(QRectF(x - 6, alto, w + 12, 11), testo_di(e, campo), kPixelScritte),
              testo_di(e, campo));
    targa();
  } else if (tipo == "barra") {
    corpo(box);
    for (const auto& [r, t] : scritte_barra(e)) scala(r, t);
    targa();
  } else if (tipo == "roncola") {
    const double a0 = reale(e, "angolo"), ampiezza = reale(e, "ampiezza");
    // the sector plate, six degrees past the travel each side, and the handle that sweeps it
    corpo(arco(x, y, reale(e, "a_raggio") + 4, a0 - ampiezza - 0.105, a0 + 0.105)
              .united(arco(x, y, 110, a0 - ampiezza, a0))
              .united(quadrato(x, y, intero(e.at("coperchio"), "raggio"))));
    for (const json& s : e.at("segnate"))
      scala(riquadro_testo(posto_segnata(e, s), testo_di(s, "testo"), kPixelScritte), testo_di(s, "testo"));
    targa();
  } else if (tipo == "leva_appesa") {
    // the bracket, and the lever pulled down to the end of its travel
    corpo(QRectF(x - 5, y - 7, box.width() + 10, box.height() + 7 + 14));
    if (presente(e, "etichetta"))
      nome(riquadro_etichetta(sotto_leva_appesa(e), e.at("etichetta")),
           testo_di(e.at("etichetta"), "testo"));
  } else if (tipo != "posto") {
    throw std::runtime_error("unknown element kind \"" + tipo + "\"");
  }
  return v;
}

}  // namespace cabina
