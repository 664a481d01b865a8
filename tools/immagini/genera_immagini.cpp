// Draws the waiting picture shown while the program starts and while a scenario loads: a line
// running into the distance at dusk under its overhead wire, with the title. Written as a 24-bit
// BMP.
//   genera_immagini <immagine_attesa.bmp>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// Canvas size in pixels. The horizon row and vanishing column below anchor the perspective, so
// moving either shifts the track, masts, wires and signal together.
constexpr int larghezza = 800;
constexpr int altezza = 600;
constexpr double orizzonte = 330;
constexpr double fuga_x = 470;  // vanishing point of the line

// Screen x of a lateral offset (m) at depth z (m) ahead of the eye.
double schermo_x(double laterale, double z) {
  // Perspective divide with a focal length of 520 pixels; z must be greater than zero. The right
  // rail, 0.72 m out at z = 3, lands at 470 + 124.8 = 594.8.
  return fuga_x + laterale * 520.0 / z;
}
// The eye is 1.9 m above the ground: lower points fall below the horizon, higher ones above it,
// and both close in on it as z grows. Ground at z = 3 gives about 659, past the bottom edge of the
// image.
double schermo_y(double altezza_m, double z) {
  return orizzonte + (1.9 - altezza_m) * 520.0 / z;
}

void cielo(QPainter& p) {
  QLinearGradient g(0, 0, 0, orizzonte);
  g.setColorAt(0.0, QColor(18, 28, 66));
  g.setColorAt(0.55, QColor(86, 74, 128));
  g.setColorAt(0.85, QColor(222, 132, 84));
  g.setColorAt(1.0, QColor(250, 196, 120));
  p.fillRect(QRectF(0, 0, larghezza, orizzonte + 1), g);
  // The glow fades to zero alpha at its 140 pixel radius, and the filled rectangle cuts it off at
  // the horizon.
  QRadialGradient sole(QPointF(fuga_x - 160, orizzonte - 18), 140);
  sole.setColorAt(0.0, QColor(255, 236, 180, 230));
  sole.setColorAt(0.15, QColor(255, 214, 140, 160));
  sole.setColorAt(1.0, QColor(255, 190, 120, 0));
  p.fillRect(QRectF(0, 0, larghezza, orizzonte + 1), sole);
}

void colline(QPainter& p) {
  const struct {
    double base, ampiezza, fase, frequenza;
    QColor colore;
  } strati[] = {{orizzonte - 10, 40, 0.3, 0.011, QColor(92, 70, 110)},
                {orizzonte + 2, 28, 1.7, 0.017, QColor(62, 56, 84)},
                {orizzonte + 10, 18, 4.1, 0.026, QColor(40, 46, 58)}};
  // Far to near, so each darker layer covers the one behind it. The sine weights add up to 1,
  // which keeps a ridge within base ± ampiezza: 280 to 360 for the first.
  for (const auto& s : strati) {
    QPolygonF profilo;
    profilo << QPointF(0, altezza);
    for (int x = 0; x <= larghezza; x += 4) {
      double y = s.base - s.ampiezza * (0.6 * std::sin(x * s.frequenza + s.fase) +
                                        0.4 * std::sin(x * s.frequenza * 2.3 + s.fase * 1.7));
      profilo << QPointF(x, y);
    }
    // The outline runs down to the bottom corners so the polygon fills as a solid mass; the ground
    // drawn later hides its lower part.
    profilo << QPointF(larghezza, altezza);
    p.setPen(Qt::NoPen);
    p.setBrush(s.colore);
    p.drawPolygon(profilo);
  }
}

void terreno_e_binario(QPainter& p) {
  QLinearGradient prato(0, orizzonte, 0, altezza);
  prato.setColorAt(0.0, QColor(46, 58, 44));
  prato.setColorAt(1.0, QColor(22, 34, 22));
  p.fillRect(QRectF(0, orizzonte + 14, larghezza, altezza), prato);

  // Ballast bed, from near to far.
  QPolygonF massicciata;
  massicciata << QPointF(schermo_x(-3.2, 3), schermo_y(0, 3))
              << QPointF(schermo_x(-3.2, 2000), schermo_y(0, 2000))
              << QPointF(schermo_x(3.2, 2000), schermo_y(0, 2000))
              << QPointF(schermo_x(3.2, 3), schermo_y(0, 3));
  QLinearGradient g(0, orizzonte, 0, altezza);
  g.setColorAt(0.0, QColor(96, 86, 80));
  g.setColorAt(1.0, QColor(120, 108, 98));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(massicciata);

  // Sleepers.
  for (double z = 3.2; z < 400; z += 0.6 + z * 0.02) {
    double y = schermo_y(0, z);
    // Thickness shrinks with distance but stays at one pixel from z = 120 onwards.
    double spessore = std::max(1.0, 120.0 / z);
    p.fillRect(QRectF(schermo_x(-1.3, z), y - spessore / 2, schermo_x(1.3, z) - schermo_x(-1.3, z),
                      spessore),
               QColor(70, 56, 46));
  }
  // Rails with their bright running surface.
  for (double lato : {-0.72, 0.72}) {
    QPolygonF rotaia;
    rotaia << QPointF(schermo_x(lato - 0.04, 3), schermo_y(0.15, 3))
           << QPointF(schermo_x(lato, 3000), schermo_y(0, 3000))
           << QPointF(schermo_x(lato + 0.04, 3), schermo_y(0.15, 3));
    QLinearGradient luce(0, orizzonte, 0, altezza);
    luce.setColorAt(0.0, QColor(250, 210, 160));
    luce.setColorAt(1.0, QColor(190, 190, 200));
    p.setBrush(luce);
    p.drawPolygon(rotaia);
  }
}

void linea_aerea(QPainter& p) {
  QPen palo(QColor(28, 30, 36));
  // Depth grows geometrically because equal spacing would crowd the masts at the horizon; this
  // gives twelve, from 6 m to about 744 m.
  for (double z = 6; z < 900; z *= 1.55) {
    double x = schermo_x(3.0, z);
    double base = schermo_y(0, z);
    double cima = schermo_y(7.6, z);
    palo.setWidthF(std::max(1.0, 60.0 / z));
    p.setPen(palo);
    p.drawLine(QPointF(x, base), QPointF(x, cima));
    // The arm reaches from the mast, 3 m right of the track, to 0.4 m past its centre.
    p.drawLine(QPointF(x, schermo_y(6.8, z)), QPointF(schermo_x(-0.4, z), schermo_y(6.8, z)));
  }
  QPen filo(QColor(24, 24, 30));
  filo.setWidthF(1.2);
  p.setPen(filo);
  // Both wires have zero lateral offset, so they project onto column 470 and start well above the
  // top edge.
  p.drawLine(QPointF(schermo_x(0, 2.2), schermo_y(6.0, 2.2)),
             QPointF(schermo_x(0, 3000), schermo_y(6.0, 3000)));
  p.drawLine(QPointF(schermo_x(0, 2.2), schermo_y(6.8, 2.2)),
             QPointF(schermo_x(0, 3000), schermo_y(6.8, 3000)));
}

void segnale(QPainter& p) {
  double z = 60, x = schermo_x(-2.6, z);
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.drawLine(QPointF(x, schermo_y(0, z)), QPointF(x, schermo_y(4.2, z)));
  // The post is placed by perspective, but the board has a fixed pixel size and hangs down over
  // the top of the post.
  QRectF vela(x - 6, schermo_y(5.0, z), 12, 20);
  p.setBrush(QColor(20, 20, 20));
  p.drawRoundedRect(vela, 3, 3);
  QRadialGradient verde(vela.center(), 10);
  verde.setColorAt(0, QColor(160, 255, 170));
  verde.setColorAt(0.3, QColor(40, 220, 90));
  // Same green with zero alpha, so the halo fades out without changing hue.
  verde.setColorAt(1, QColor(40, 220, 90, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(verde);
  p.drawEllipse(vela.center(), 10, 10);
}

void titolo(QPainter& p) {
  QLinearGradient fascia(0, 0, larghezza, 0);
  fascia.setColorAt(0.0, QColor(0, 0, 0, 170));
  fascia.setColorAt(0.7, QColor(0, 0, 0, 90));
  fascia.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(0, 40, larghezza, 150), fascia);

  QFont grande("Liberation Sans", 72, QFont::Bold);
  grande.setLetterSpacing(QFont::AbsoluteSpacing, 4);
  p.setFont(grande);
  QPainterPath testo;
  // Text turned into a path takes both the gradient brush and the outline pen; 140 is the
  // baseline.
  testo.addText(48, 140, grande, QStringLiteral("Halvico"));
  QLinearGradient oro(0, 70, 0, 140);
  oro.setColorAt(0, QColor(255, 236, 170));
  oro.setColorAt(1, QColor(226, 150, 60));
  p.setPen(QPen(QColor(60, 30, 10), 2));
  p.setBrush(oro);
  p.drawPath(testo);

  QFont piccolo("Liberation Sans", 18);
  p.setFont(piccolo);
  p.setPen(QColor(236, 232, 220));
  p.drawText(QPointF(54, 176),
             QString::fromUtf8("Simulatore di guida di treni a trazione elettrica"));

  QFont nota("Liberation Sans", 13, QFont::Bold);
  p.setFont(nota);
  p.setPen(QColor(250, 240, 210));
  p.drawText(QRectF(0, altezza - 46, larghezza - 24, 30), Qt::AlignRight | Qt::AlignVCenter,
             QString::fromUtf8("Caricamento in corso..."));
}

}  // namespace

// Returns 2 for wrong usage, 1 if the picture can't be written, 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: genera_immagini <immagine_attesa.bmp>\n");
    return 2;
  }
  // Qt needs the application object before any font or text work.
  QGuiApplication app(argc, argv);
  QImage immagine(larghezza, altezza, QImage::Format_RGB32);
  immagine.fill(Qt::black);
  {
    // The inner scope ends the painter before the image is converted. The calls below run back to
    // front, since each paints over the earlier ones.
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    cielo(p);
    colline(p);
    terreno_e_binario(p);
    linea_aerea(p);
    segnale(p);
    titolo(p);
  }
  QImage bmp = immagine.convertToFormat(QImage::Format_RGB888);
  if (!bmp.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
    std::fprintf(stderr, "impossibile scrivere %s\n", argv[1]);
    return 1;
  }
  return 0;
}
