// Draws the speed recorder's two papers, the strip on which the program draws a run's chart: the
// 220 km/h paper of the E.444R and the 180 km/h paper of the other vehicles. Printed like a
// recorder's strip: an off-white paper with a blue-grey grid, the hour band at the top, the band of
// the paper's zig-zag (one full zig-zag a kilometre run), the speed field with its scale in the
// margin (km/h), and the four event lines at the foot. The rows match the program's chart exactly.
// Written as 24-bit BMPs.
//   genera_carta_zona <Zona220.bmp> <Zona180.bmp>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>

namespace {

constexpr int larghezza = 1040;
constexpr int altezza = 500;
constexpr int margine = 52;  // the scale's margin; the chart starts at column 55

const QColor carta(251, 249, 242);
const QColor griglia_fine(205, 214, 228);
const QColor griglia(150, 168, 196);
const QColor griglia_forte(96, 118, 156);
const QColor stampa(52, 70, 110);

struct Scala {
  int velocita_massima;    // km/h, the highest speed the pen reaches
  double pixel_per_kmh;
  int riga_velocita_zero;
  int riga_carta_zero;
};

// Rows as the program computes them: halves to even.
int arrotonda(double x) { return static_cast<int>(std::nearbyint(x)); }

void riga(QPainter& p, int y, const QColor& colore, int da = margine, int a = larghezza) {
  p.setPen(colore);
  p.drawLine(da, y, a - 1, y);
}

void scritta(QPainter& p, int x, int y, int w, int h, int allineamento, const QString& testo, int punti,
             bool grassetto = false) {
  QFont f("Liberation Sans");
  f.setPixelSize(punti);
  f.setBold(grassetto);
  p.setFont(f);
  p.setPen(stampa);
  p.drawText(QRect(x, y, w, h), allineamento | Qt::AlignVCenter, testo);
}

QImage disegna(const Scala& s) {
  QImage img(larghezza, altezza, QImage::Format_RGB32);
  img.fill(carta);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);

  // Time: a fine line every 23 columns (a minute of chart), a stronger one every fifth.
  for (int k = 0; margine + 3 + 23 * k < larghezza; ++k) {
    const int x = margine + 3 + 23 * k;
    p.setPen(k % 5 == 0 ? griglia : griglia_fine);
    p.drawLine(x, s.riga_carta_zero - arrotonda(500 * 0.16), x, s.riga_carta_zero);
    p.drawLine(x, s.riga_velocita_zero - arrotonda(s.velocita_massima * s.pixel_per_kmh), x,
               s.riga_velocita_zero);
    p.drawLine(x, 388, x, 490);
  }

  // The hour band: the labels stand in rows 20 to 40.
  riga(p, 16, griglia);
  riga(p, 44, griglia);
  scritta(p, 2, 18, margine - 6, 24, Qt::AlignRight, "ORE", 11, true);

  // The paper's zig-zag: position 500 at the top, 0 at the foot, 0.16 rows a unit.
  const int carta_alta = s.riga_carta_zero - arrotonda(500 * 0.16);
  for (int u = 0; u <= 500; u += 125) {
    const int y = s.riga_carta_zero - arrotonda(u * 0.16);
    riga(p, y, u == 0 || u == 500 ? griglia_forte : griglia_fine);
  }
  scritta(p, 2, carta_alta - 2, margine - 6, 14, Qt::AlignRight, "0,5", 10);
  scritta(p, 2, s.riga_carta_zero - 12, margine - 6, 14, Qt::AlignRight, "0", 10);
  scritta(p, 2, (carta_alta + s.riga_carta_zero) / 2 - 8, margine - 6, 16, Qt::AlignRight, "km", 11, true);

  // Speed: a fine line every 5 km/h, a line every 10, a strong one every 50; the scale every 20.
  for (int v = 0; v <= s.velocita_massima; v += 5) {
    const int y = s.riga_velocita_zero - arrotonda(v * s.pixel_per_kmh);
    const QColor& c = v % 50 == 0 ? griglia_forte : v % 10 == 0 ? griglia : griglia_fine;
    riga(p, y, c, v % 10 == 0 ? margine - 4 : margine);
    if (v % 20 == 0) scritta(p, 0, y - 7, margine - 7, 14, Qt::AlignRight, QString::number(v), 11, v % 100 == 0);
  }

  // The event lines: each pen rests on its line and moves 8 rows up or down.
  const int righe[4] = {400, 426, 452, 478};
  const char* nomi[4] = {"RS", "COD.", "180", "RIF."};
  for (int i = 0; i < 4; ++i) {
    riga(p, righe[i] - 8, griglia_fine);
    riga(p, righe[i], griglia);
    riga(p, righe[i] + 8, griglia_fine);
    scritta(p, 0, righe[i] - 7, margine - 6, 14, Qt::AlignRight, nomi[i], 9, true);
  }
  riga(p, 388, griglia_forte);
  riga(p, 490, griglia_forte);

  // The margin's edge and the strip's own perforation down the left.
  p.setPen(griglia_forte);
  p.drawLine(margine, 0, margine, altezza - 1);
  p.setPen(griglia);
  for (int y = 8; y < altezza; y += 24) p.drawEllipse(4, y, 5, 5);
  p.end();
  return img;
}

bool scrivi(const QImage& img, const char* percorso) {
  if (!img.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(percorso), "BMP")) {
    std::fprintf(stderr, "genera_carta_zona: impossibile scrivere %s\n", percorso);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_carta_zona <Zona220.bmp> <Zona180.bmp>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  if (!scrivi(disegna({225, 1.05, 377, 133}), argv[1])) return 1;
  if (!scrivi(disegna({185, 1.25, 375, 135}), argv[2])) return 1;
  return 0;
}
