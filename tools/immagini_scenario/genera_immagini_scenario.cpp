// Draws the pictures a scenario places along the line and the end of a vehicle to couple to, on a
// pure white ground (white lets the view show through). Written as 24-bit BMPs.
//   genera_immagini_scenario <paese.bmp> <fabbrica.bmp> <casello.bmp> <aggancio.bmp>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// Paints four fixed scenes with QPainter and saves them to the four paths given on the command
// line. Each scene starts from a white canvas and is painted back to front, so the order of the
// drawing calls decides what hides what. The scenes share helpers for walls, roofs and windows,
// and rows grow downwards, so a smaller y is higher up. Stains and bushes come from generators
// with fixed seeds, so running the program again repeats them. All the scenes are drawn first,
// then converted and saved in argument order.
QImage tela(int w, int h) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(QColor(255, 255, 255));
  return im;
}

// A plastered wall with a light vertical shading and a few stains.
void muro(QPainter& p, QRectF r, QColor c, quint32 seme) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, c.lighter(108));
  g.setColorAt(1, c.darker(112));
  p.fillRect(r, g);
  QRandomGenerator rnd(seme);
  // One stain for each 60 square pixels, so a 110 by 96 wall gets 10560 / 60 = 176. A stain that
  // starts at the right or lower edge can spill over it by up to 2 pixels.
  for (int i = 0; i < static_cast<int>(r.width() * r.height() / 60); ++i) {
    const double x = r.left() + rnd.bounded(r.width()), y = r.top() + rnd.bounded(r.height());
    // The factor runs from 100, which leaves the colour as it is, to 113, so stains only darken
    // the plaster.
    p.fillRect(QRectF(x, y, 2, 2), c.darker(100 + rnd.bounded(14)));
  }
}

// A tiled pitched roof over [x0, x1] from the eaves line `y` up to the ridge `cima`.
void tetto(QPainter& p, double x0, double x1, double y, double cima, QColor c) {
  // The eaves overhang the wall by 6 pixels on both sides. `cima` must be smaller than `y` for the
  // roof to point upwards.
  QPolygonF f;
  f << QPointF(x0 - 6, y) << QPointF((x0 + x1) / 2, cima) << QPointF(x1 + 6, y);
  QLinearGradient g(0, cima, 0, y);
  g.setColorAt(0, c.darker(115));
  g.setColorAt(1, c);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(f);
  p.setPen(QPen(c.darker(135), 1));
  for (double yy = cima + 4; yy < y; yy += 4) {
    // The share of the way down from ridge to eaves sets how wide a row of tiles is. For a roof
    // over 300 to 344 with ridge 26 and eaves 60, row 30 gives t = 4 / 34 = 0.12, a line about 3.3
    // pixels either side of 322. The loop does not run when the ridge is not above the eaves, so
    // the divisor is never zero.
    const double t = (yy - cima) / (y - cima);
    const double m = (x0 + x1) / 2;
    p.drawLine(QPointF(m - t * (m - x0 + 6), yy), QPointF(m + t * (x1 + 6 - m), yy));
  }
  p.setPen(QPen(c.darker(170), 2));
  p.drawLine(QPointF(x0 - 6, y), QPointF(x1 + 6, y));
}

// A window with frame, glass and optional green shutters.
void finestra(QPainter& p, double x, double y, double w, double h, bool persiane) {
  // x, y, w and h describe the glass alone. The shutters stand outside it and bring the full width
  // to twice w.
  if (persiane) {
    p.fillRect(QRectF(x - w * 0.5, y, w * 0.45, h), QColor(62, 88, 60));
    p.fillRect(QRectF(x + w * 1.05, y, w * 0.45, h), QColor(62, 88, 60));
    p.setPen(QPen(QColor(44, 64, 44), 1));
    for (double yy = y + 3; yy < y + h; yy += 3) {
      p.drawLine(QPointF(x - w * 0.5, yy), QPointF(x - w * 0.05, yy));
      p.drawLine(QPointF(x + w * 1.05, yy), QPointF(x + w * 1.5, yy));
    }
  }
  // Painted after the shutters so that its 2 pixel rim covers their inner edges. The glass then
  // goes on top and leaves just the rim showing.
  p.fillRect(QRectF(x - 2, y - 2, w + 4, h + 4), QColor(200, 194, 180));
  QLinearGradient g(x, y, x + w, y + h);
  g.setColorAt(0, QColor(70, 82, 92));
  g.setColorAt(1, QColor(34, 40, 46));
  p.fillRect(QRectF(x, y, w, h), g);
  p.setPen(QPen(QColor(180, 174, 160), 1));
  p.drawLine(QPointF(x + w / 2, y), QPointF(x + w / 2, y + h));
  p.drawLine(QPointF(x, y + h * 0.4), QPointF(x + w, y + h * 0.4));
}

// `base` is the row the house stands on, and the wall grows upwards from it. The roof adds 28 per
// cent of the width above `h`.
void casa(QPainter& p, double x, double base, double w, double h, QColor intonaco, quint32 seme) {
  muro(p, QRectF(x, base - h, w, h), intonaco, seme);
  tetto(p, x, x + w, base - h, base - h - w * 0.28, QColor(150, 78, 56));
  // One floor for each full 34 pixels of height and at least one, so 96 gives 2 and 120 gives 3.
  // The columns follow the same rule, which leaves room for a 12 pixel window with shutters, 24
  // pixels in all.
  const int piani = std::max(1, static_cast<int>(h / 34));
  const int colonne = std::max(1, static_cast<int>(w / 34));
  for (int i = 0; i < piani; ++i)
    for (int j = 0; j < colonne; ++j)
      finestra(p, x + (j + 0.5) * w / colonne - 6, base - h + 10 + i * h / piani, 12, 18, true);
}

QImage paese() {
  QImage im = tela(640, 300);
  QPainter p(&im);
  // Hills of trees behind, then the houses and the bell tower.
  QPolygonF collina;
  collina << QPointF(0, 300);
  // The two waves add up to at most 38, so the crest stays between rows 152 and 228. The step of 8
  // lands exactly on 640, which closes the outline at the right edge.
  for (int x = 0; x <= 640; x += 8) collina << QPointF(x, 190 - 30 * std::sin(x * 0.008 + 0.6) - 8 * std::sin(x * 0.05));
  collina << QPointF(640, 300);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(78, 98, 62));
  p.drawPolygon(collina);
  QRandomGenerator rnd(7);
  for (int i = 0; i < 160; ++i) {
    // The bushes are centred on rows 170 to 230, around the crest, so they break up its smooth
    // outline.
    const double x = rnd.bounded(640.0), y = 170 + rnd.bounded(60.0);
    p.setBrush(QColor(52 + rnd.bounded(30), 74 + rnd.bounded(30), 44 + rnd.bounded(20)));
    p.drawEllipse(QPointF(x, y), 8 + rnd.bounded(6.0), 6 + rnd.bounded(5.0));
  }
  // Bell tower.
  muro(p, QRectF(300, 60, 44, 240), QColor(186, 160, 124), 3);
  p.fillRect(QRectF(310, 84, 24, 30), QColor(40, 36, 34));
  p.fillRect(QRectF(296, 120, 52, 5), QColor(150, 128, 100));
  tetto(p, 300, 344, 60, 26, QColor(132, 74, 54));
  // Position, width, height and wall colour of each house. Neighbours may overlap by a few pixels,
  // as 20 + 110 = 130 against 128, and the later one covers the earlier.
  const struct { double x, w, h; QColor c; } case_[] = {
      {20, 110, 96, QColor(214, 186, 140)}, {128, 90, 120, QColor(196, 160, 128)},
      {214, 84, 84, QColor(222, 204, 168)}, {350, 120, 104, QColor(204, 150, 112)},
      {468, 96, 80, QColor(216, 196, 150)}, {560, 70, 110, QColor(190, 170, 140)}};
  quint32 seme = 11;
  // Row 300 is the lower edge of the picture, so the houses share one ground line. The rising seed
  // gives each its own pattern of stains.
  for (const auto& c : case_) casa(p, c.x, 300, c.w, c.h, c.c, seme++);
  return im;
}

QImage fabbrica() {
  QImage im = tela(720, 340);
  QPainter p(&im);
  // Chimney.
  QLinearGradient g(560, 0, 600, 0);
  g.setColorAt(0, QColor(150, 74, 56));
  g.setColorAt(1, QColor(104, 50, 40));
  // The shaft runs down to the lower edge. The hall is painted later and hides its foot.
  p.fillRect(QRectF(566, 20, 30, 320), g);
  p.fillRect(QRectF(562, 20, 38, 8), QColor(80, 40, 32));
  // Brick hall with a saw-tooth roof of north lights.
  const QRectF sala(20, 150, 660, 190);
  muro(p, sala, QColor(158, 82, 60), 5);
  p.setPen(QPen(QColor(132, 66, 48), 1));
  for (double y = sala.top() + 5; y < sala.bottom(); y += 5) p.drawLine(QPointF(sala.left(), y), QPointF(sala.right(), y));
  // Without this the roof teeth would be outlined with the brick pen.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 8; ++i) {
    // Eight teeth of 82.5 pixels make 660, the width of the hall. Each has a 62 pixel slope and a
    // 20.5 pixel strip of glass, so a change to one measure must be carried through to the others.
    const double x = 20 + i * 82.5;
    QPolygonF dente;
    dente << QPointF(x, 150) << QPointF(x + 62, 104) << QPointF(x + 62, 150);
    p.setBrush(QColor(96, 98, 100));
    p.drawPolygon(dente);
    p.fillRect(QRectF(x + 62, 104, 20.5, 46), QColor(70, 86, 98));
    p.fillRect(QRectF(x + 62, 104, 3, 46), QColor(60, 60, 62));
  }
  // Tall windows, a loading door and a concrete plinth.
  for (int i = 0; i < 9; ++i) {
    const double x = 46 + i * 72;
    // The fifth window would start at 46 + 4 * 72 = 334, inside the loading door, which spans 318
    // to 386.
    if (i == 4) continue;
    p.fillRect(QRectF(x - 3, 182, 34, 104), QColor(190, 176, 156));
    p.fillRect(QRectF(x, 185, 28, 98), QColor(52, 62, 70));
    p.setPen(QPen(QColor(120, 120, 116), 1));
    for (double y = 185; y < 283; y += 14) p.drawLine(QPointF(x, y), QPointF(x + 28, y));
    p.drawLine(QPointF(x + 14, 185), QPointF(x + 14, 283));
    p.setPen(Qt::NoPen);
  }
  p.fillRect(QRectF(318, 220, 68, 120), QColor(84, 92, 96));
  p.setPen(QPen(QColor(64, 70, 74), 1));
  for (double y = 224; y < 340; y += 6) p.drawLine(QPointF(318, y), QPointF(386, y));
  p.setPen(Qt::NoPen);
  // Painted after the door so that the plinth runs across its foot.
  p.fillRect(QRectF(20, 322, 660, 18), QColor(150, 148, 140));
  p.fillRect(QRectF(200, 156, 300, 20), QColor(226, 220, 204));
  return im;
}

QImage casello() {
  QImage im = tela(360, 300);
  QPainter p(&im);
  // Two-storey keeper's house, railway red-ochre plaster, stone corners, the number plate.
  const QRectF r(40, 100, 260, 200);
  muro(p, r, QColor(178, 96, 70), 9);
  for (double y = r.top(); y < r.bottom(); y += 16) {
    // Corner stones alternate between 20 and 14 pixels: row 100 / 16 = 6 is even and gives 20, row
    // 116 / 16 = 7 is odd and gives 14. A height of 14 in a step of 16 leaves a joint of 2 rows.
    p.fillRect(QRectF(r.left(), y, (static_cast<int>(y) / 16) % 2 ? 14 : 20, 14), QColor(206, 196, 172));
    p.fillRect(QRectF(r.right() - ((static_cast<int>(y) / 16) % 2 ? 14 : 20), y, 20, 14), QColor(206, 196, 172));
  }
  p.fillRect(QRectF(40, 200, 260, 6), QColor(200, 190, 168));
  tetto(p, 40, 300, 100, 44, QColor(146, 80, 58));
  finestra(p, 90, 126, 26, 40, true);
  finestra(p, 224, 126, 26, 40, true);
  finestra(p, 90, 224, 26, 40, true);
  // The surround shows for 4 pixels at the sides and top of the door leaf painted over it.
  p.fillRect(QRectF(214, 218, 44, 82), QColor(200, 190, 168));
  p.fillRect(QRectF(218, 222, 36, 78), QColor(86, 60, 42));
  p.fillRect(QRectF(150, 112, 44, 16), QColor(236, 232, 220));
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.drawText(QRectF(150, 112, 44, 16), Qt::AlignCenter, "Km 39");
  // A chimney on the ridge.
  p.fillRect(QRectF(230, 50, 16, 34), QColor(150, 84, 62));
  return im;
}

// The end of a passenger coach: end wall, gangway door, two buffers, hook and screw coupling.
QImage aggancio() {
  QImage im = tela(160, 382);
  QPainter p(&im);
  QLinearGradient g(0, 0, 160, 0);
  g.setColorAt(0, QColor(96, 112, 98));
  g.setColorAt(0.5, QColor(118, 134, 118));
  g.setColorAt(1, QColor(90, 104, 92));
  QPolygonF parete;
  // The upper corners are cut off, which gives the shoulders of the roof. The shape is symmetrical
  // about column 80, as are the door, buffers and hoses.
  parete << QPointF(8, 40) << QPointF(40, 14) << QPointF(120, 14) << QPointF(152, 40) << QPointF(152, 300)
         << QPointF(8, 300);
  p.setPen(QPen(QColor(60, 70, 62), 2));
  p.setBrush(g);
  p.drawPolygon(parete);
  // Gangway door with its window and rubber bellows frame.
  p.fillRect(QRectF(50, 60, 60, 240), QColor(46, 46, 44));
  p.fillRect(QRectF(56, 66, 48, 234), QColor(104, 118, 104));
  p.fillRect(QRectF(62, 80, 36, 54), QColor(44, 54, 60));
  // Underframe, headstock and buffers.
  p.fillRect(QRectF(0, 300, 160, 26), QColor(40, 38, 36));
  p.fillRect(QRectF(0, 304, 160, 14), QColor(150, 40, 34));
  for (double x : {24.0, 136.0}) {
    p.fillRect(QRectF(x - 6, 296, 12, 24), QColor(56, 54, 50));
    // The bright point lies 3 pixels left of and 4 above the centre of the disc, so both buffers
    // look lit from the upper left.
    QRadialGradient b(QPointF(x - 3, 304), 18);
    b.setColorAt(0, QColor(170, 168, 160));
    b.setColorAt(1, QColor(70, 68, 64));
    p.setBrush(b);
    p.setPen(QPen(QColor(36, 36, 34), 1));
    p.drawEllipse(QPointF(x, 308), 18, 18);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(50, 48, 44), 4));
  p.drawLine(QPointF(80, 318), QPointF(80, 344));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. Starting at 180
  // and turning 180 more draws the lower half, the bowl of the hook.
  p.drawArc(QRectF(70, 336, 20, 20), 180 * 16, 180 * 16);
  // Brake hoses.
  p.setPen(QPen(QColor(30, 30, 30), 4));
  p.drawLine(QPointF(56, 326), QPointF(52, 362));
  p.drawLine(QPointF(104, 326), QPointF(108, 362));
  // Has to come last: it cuts the hoses off at row 360 and returns the lowest 22 rows to the white
  // ground.
  p.fillRect(QRectF(0, 360, 160, 22), QColor(255, 255, 255));
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  // Needed before any text is drawn, because the kilometre plate uses Qt's fonts. It also takes
  // the options Qt knows out of argc, so the count below sees the remaining ones.
  QGuiApplication app(argc, argv);
  if (argc != 5) {
    std::fprintf(stderr, "uso: genera_immagini_scenario <paese.bmp> <fabbrica.bmp> <casello.bmp> <aggancio.bmp>\n");
    return 2;
  }
  // The order must match that of the arguments, since picture i goes to argv[i + 1]. A failed save
  // ends the run and leaves the files already written in place.
  const QImage immagini[] = {paese(), fabbrica(), casello(), aggancio()};
  for (int i = 0; i < 4; ++i)
    if (!immagini[i].convertToFormat(QImage::Format_RGB888).save(argv[i + 1], "BMP")) {
      std::fprintf(stderr, "non scritto: %s\n", argv[i + 1]);
      return 1;
    }
  return 0;
}
