// Draws the panoramas of the demo lines: 3300 px strips covering the whole horizon, hills of the
// Tuscan Apennine in layered ridges that pale with distance, valleys, small villages and cypresses
// under a day sky. Each strip is written as a 24-bit BMP with its sky-point file beside it (one
// "x,y,weight" line per point, CR LF), the points taken in the open sky above the ridges.
//   genera_panorami <cartella bmp>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int larghezza = 3300;
constexpr int altezza = 240;
constexpr int punti_cielo = 3001;
constexpr int prima_riga_vista = 46;  // the view shows the rows from 46 down
constexpr double due_pi = 6.283185307179586;
// The far ground of the view (zones 0 and 3 of the lines' ground objects), in full daylight: the
// strip's foot ends in it.
const QColor suolo_lontano(120, 120, 88);

// A wrapped sum of sines: smooth, periodic over the strip, so the full turn closes.
double profilo(double x, int seme, double scala) {
  double y = 0;
  double ampiezza = 1.0;
  for (int k = 1; k <= 6; ++k) {
    const int armonica = (seme * 7 + k * k * 3) % 17 + k * 2;
    const double fase = std::fmod(seme * 1.37 + k * 2.11, due_pi);
    y += ampiezza * std::sin(due_pi * armonica * x / larghezza + fase);
    ampiezza *= scala;
  }
  return y;
}

QColor mescola(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

struct Tema {
  int seme;
  double base_lontana;  // row of the farthest ridge
  double rilievo;       // height scale of the ridges
  int villaggi;
};

// The sky: deep blue at the top to a pale haze at the horizon.
void cielo(QPainter& p) {
  QLinearGradient g(0, 0, 0, 150);
  g.setColorAt(0.0, QColor(58, 110, 190));
  g.setColorAt(0.45, QColor(104, 152, 214));
  g.setColorAt(0.85, QColor(176, 204, 230));
  g.setColorAt(1.0, QColor(214, 222, 226));
  p.fillRect(QRectF(0, 0, larghezza, altezza), g);
}

// A few soft, flat cumulus clouds.
void nuvole(QPainter& p, std::mt19937& rnd) {
  std::uniform_real_distribution<double> u(0, 1);
  p.setPen(Qt::NoPen);
  for (int n = 0; n < 14; ++n) {
    const double cx = u(rnd) * larghezza, cy = 30 + u(rnd) * 45;
    const double w = 60 + u(rnd) * 140;
    for (int b = 0; b < 7; ++b) {
      const double bx = cx + (u(rnd) - 0.5) * w, by = cy + (u(rnd) - 0.5) * 8;
      const double r = 8 + u(rnd) * 14;
      for (double dx : {-static_cast<double>(larghezza), 0.0, static_cast<double>(larghezza)}) {
        QRadialGradient rg(QPointF(bx + dx, by), r * 1.6);
        rg.setColorAt(0.0, QColor(250, 250, 252, 150));
        rg.setColorAt(1.0, QColor(250, 250, 252, 0));
        p.setBrush(rg);
        p.drawEllipse(QPointF(bx + dx, by), r * 2.2, r * 1.0);
      }
    }
  }
}

// A ridge: the top row of each column; the last row of the strip keeps its foot.
std::vector<double> cresta(const Tema& t, int strato, double base, double rilievo) {
  std::vector<double> y(larghezza + 1);
  for (int x = 0; x <= larghezza; ++x) {
    const double lento = profilo(x, t.seme * 3 + strato, 0.55);
    const double fine = profilo(x * 3.0, t.seme * 5 + strato * 11, 0.5);
    y[x] = base - rilievo * (0.75 + 0.35 * lento) - rilievo * 0.08 * fine;
  }
  return y;
}

void riempi_cresta(QPainter& p, const std::vector<double>& y, const QColor& sopra, const QColor& sotto) {
  QPolygonF pol;
  pol << QPointF(0, altezza + 1);
  for (int x = 0; x <= larghezza; x += 2) pol << QPointF(x, y[x]);
  pol << QPointF(larghezza, altezza + 1);
  double minimo = *std::min_element(y.begin(), y.end());
  QLinearGradient g(0, minimo, 0, altezza);
  g.setColorAt(0.0, sopra);
  g.setColorAt(1.0, sotto);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPolygon(pol);
}

// Rows of olive trees and cypresses on a near slope: small dark dots and spindles.
void alberi(QPainter& p, const std::vector<double>& y, std::mt19937& rnd, const QColor& chioma, double scala) {
  std::uniform_real_distribution<double> u(0, 1);
  p.setPen(Qt::NoPen);
  for (int x = 4; x < larghezza - 4; x += 3) {
    if (u(rnd) > 0.35) continue;
    const double fondo = y[x] + 2 + u(rnd) * 22 * scala;
    if (u(rnd) < 0.12) {  // cypress
      const double h = (6 + u(rnd) * 5) * scala;
      QPolygonF c;
      c << QPointF(x, fondo - h) << QPointF(x + 1.3 * scala, fondo - h * 0.4) << QPointF(x + 0.9 * scala, fondo)
        << QPointF(x - 0.9 * scala, fondo) << QPointF(x - 1.3 * scala, fondo - h * 0.4);
      p.setBrush(mescola(chioma, QColor(10, 30, 18), 0.5));
      p.drawPolygon(c);
    } else {
      p.setBrush(mescola(chioma, QColor(120, 130, 90), u(rnd) * 0.3));
      p.drawEllipse(QPointF(x, fondo), 1.4 * scala, 1.1 * scala);
    }
  }
}

// A village on a ridge: a huddle of pale houses with terracotta roofs and a bell tower.
void villaggio(QPainter& p, double cx, const std::vector<double>& y, std::mt19937& rnd, double scala, double nebbia) {
  std::uniform_real_distribution<double> u(0, 1);
  const QColor velo(196, 208, 214);
  const int case_ = 7 + static_cast<int>(u(rnd) * 7);
  p.setPen(Qt::NoPen);
  const int xi = std::clamp(static_cast<int>(cx), 0, larghezza);
  const double suolo = y[xi] + 3 * scala;
  // bell tower behind the houses
  const double tx = cx + (u(rnd) - 0.5) * 10 * scala;
  p.setBrush(mescola(QColor(196, 170, 130), velo, nebbia));
  p.drawRect(QRectF(tx - 1.5 * scala, suolo - 15 * scala, 3 * scala, 15 * scala));
  p.setBrush(mescola(QColor(150, 72, 50), velo, nebbia));
  QPolygonF tetto;
  tetto << QPointF(tx - 2 * scala, suolo - 15 * scala) << QPointF(tx, suolo - 18 * scala)
        << QPointF(tx + 2 * scala, suolo - 15 * scala);
  p.drawPolygon(tetto);
  for (int i = 0; i < case_; ++i) {
    const double x = cx + (u(rnd) - 0.5) * 28 * scala;
    const double w = (3 + u(rnd) * 4) * scala, h = (3 + u(rnd) * 3) * scala;
    const double fondo = suolo + u(rnd) * 3 * scala;
    const QColor muro = mescola(QColor(226, 208, 172), QColor(200, 176, 140), u(rnd));
    p.setBrush(mescola(muro, velo, nebbia));
    p.drawRect(QRectF(x, fondo - h, w, h));
    p.setBrush(mescola(QColor(170, 82, 56), velo, nebbia));
    p.drawRect(QRectF(x - 0.4 * scala, fondo - h - 1.2 * scala, w + 0.8 * scala, 1.4 * scala));
    if (scala > 0.9) {  // a window or two
      p.setBrush(mescola(QColor(70, 56, 46), velo, nebbia));
      p.drawRect(QRectF(x + w * 0.3, fondo - h * 0.6, std::max(0.8, w * 0.15), std::max(0.8, h * 0.22)));
    }
  }
}

// The valley floor under the nearest ridge, down to the strip's foot: fields seen flat from the
// track, thin and hazy near the hills, wider and plainer towards the foot, in the olive, khaki and
// ploughed tones of the Tuscan plain, edged here and there by a dark hedgerow. The last rows grade
// into the colour of the far ground the view paints below the horizon (`suolo_lontano`), so that
// the ground runs on into the picture without a seam.
void pianura(QImage& img, const std::vector<double>& cresta, std::mt19937& rnd) {
  std::uniform_real_distribution<double> u(0, 1);
  const QColor velo(168, 178, 172);
  const QColor campi[] = {QColor(120, 124, 78), QColor(138, 132, 86), QColor(112, 118, 74), QColor(132, 116, 84),
                          QColor(104, 112, 68), QColor(146, 138, 96)};
  constexpr int alto = 206;        // the first row the plain can reach under a low ridge
  constexpr int foschia_fine = 232;  // below this row no haze is left
  constexpr int suolo_da = 229, suolo_a = 238;  // rows grading into the far ground
  // Bands of fields, thin at the top: each band a row of fields of their own widths, their side
  // edges leaning outwards as the furrows of a flat plain seen from low do.
  struct banda {
    int y0, y1;
    std::vector<int> bordi;  // x where a field ends
    std::vector<int> colori;
    std::vector<bool> siepe;  // a hedgerow along the band's top edge of that field
  };
  std::vector<banda> bande;
  for (int y = alto; y < altezza;) {
    const int spessore = 1 + (y - alto) / 7 + static_cast<int>(u(rnd) * 2);
    banda b{y, std::min(altezza, y + spessore), {}, {}, {}};
    for (int x = 0; x < larghezza;) {
      x += 30 + static_cast<int>(u(rnd) * (60 + 3 * (y - alto)));
      b.bordi.push_back(std::min(x, larghezza));
      b.colori.push_back(static_cast<int>(u(rnd) * 6));
      b.siepe.push_back(u(rnd) < 0.22);
    }
    bande.push_back(b);
    y = b.y1;
  }
  for (const banda& b : bande) {
    for (int y = b.y0; y < b.y1; ++y) {
      QRgb* riga = reinterpret_cast<QRgb*>(img.scanLine(y));
      const double foschia = std::clamp((foschia_fine - y) / double(foschia_fine - alto), 0.0, 1.0) * 0.5;
      const double suolo = std::clamp((y - suolo_da) / double(suolo_a - suolo_da), 0.0, 1.0);
      size_t campo = 0;
      for (int x = 0; x < larghezza; ++x) {
        // The plain begins along a gently wavy line at the hills' foot, its first rows blended into
        // the slope behind.
        const double piede = std::max(cresta[static_cast<size_t>(x)] + 8, alto + 4 + 4 * profilo(x * 2.0, 17, 0.6));
        if (y < piede) continue;
        // the field edges lean outwards from the middle of the strip's turn as they come nearer
        const double piega = (y - b.y0) * 0.4 * std::sin(due_pi * x / larghezza * 4);
        while (campo + 1 < b.bordi.size() && x + piega >= b.bordi[campo]) ++campo;
        QColor c = campi[b.colori[campo]];
        if (b.siepe[campo] && y == b.y0) c = QColor(70, 82, 50);
        // a little grain in the soil
        const double grana = (u(rnd) - 0.5) * 0.06;
        c = QColor::fromRgbF(std::clamp(c.redF() + grana, 0.0, 1.0), std::clamp(c.greenF() + grana, 0.0, 1.0),
                             std::clamp(c.blueF() + grana, 0.0, 1.0));
        c = mescola(c, velo, foschia);
        c = mescola(c, suolo_lontano, suolo);
        const double attacco = std::clamp((y - piede) / 3.0, 0.0, 1.0);
        riga[x] = mescola(QColor::fromRgb(riga[x]), c, 0.25 + 0.75 * attacco).rgb();
      }
    }
  }
}

// Paints the strip; returns the top row of its farthest ridge by column.
std::vector<double> disegna(const Tema& t, QImage& img) {
  std::mt19937 rnd(static_cast<unsigned>(t.seme * 7919 + 13));
  std::uniform_real_distribution<double> u(0, 1);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  cielo(p);
  nuvole(p, rnd);
  // Ridges from the farthest (pale blue-grey, low contrast) to the nearest (warm green).
  const QColor lontano(150, 170, 190), vicino(74, 96, 48), valle(118, 126, 70);
  const int strati = 6;
  std::vector<std::vector<double>> creste;
  for (int s = 0; s < strati; ++s) {
    const double d = static_cast<double>(s) / (strati - 1);  // 0 far .. 1 near
    const double base = t.base_lontana + d * 62;
    const double rilievo = t.rilievo * (0.55 + 0.45 * d) * (s == 0 ? 1.5 : 1.0);
    creste.push_back(cresta(t, s, base, rilievo));
    const QColor sopra = mescola(lontano, vicino, std::pow(d, 0.8));
    const QColor sotto = mescola(sopra, s == strati - 1 ? valle : lontano, 0.35 * (1 - d) + 0.2);
    riempi_cresta(p, creste.back(), sopra, sotto);
    if (s >= 2 && s < strati - 1) {
      // villages on the middle ridges, paler the farther they stand
      const int n = t.villaggi / 2 + (s == 3 ? 1 : 0);
      for (int v = 0; v < n; ++v) {
        const double cx = 60 + u(rnd) * (larghezza - 120);
        villaggio(p, cx, creste.back(), rnd, 0.5 + 0.5 * d, 0.6 * (1 - d));
      }
    }
    if (s >= 2) {
      // patches on the slope: darker woods and paler fields, clipped to the ridge
      QPainterPath sagoma;
      sagoma.moveTo(0, altezza + 1);
      for (int x = 0; x <= larghezza; x += 2) sagoma.lineTo(x, creste.back()[static_cast<size_t>(x)]);
      sagoma.lineTo(larghezza, altezza + 1);
      sagoma.closeSubpath();
      p.save();
      p.setClipPath(sagoma);
      p.setPen(Qt::NoPen);
      const int macchie = 60 + s * 30;
      for (int m = 0; m < macchie; ++m) {
        const double cx = u(rnd) * larghezza;
        const double cy = creste.back()[static_cast<size_t>(cx)] + 4 + u(rnd) * (30 + 20 * d);
        const bool bosco = u(rnd) < 0.6;
        const QColor c = bosco ? mescola(QColor(46, 70, 36), lontano, 0.55 * (1 - d))
                               : mescola(QColor(150, 146, 84), lontano, 0.55 * (1 - d));
        p.setBrush(QColor(c.red(), c.green(), c.blue(), 115));
        p.drawEllipse(QPointF(cx, cy), (8 + u(rnd) * 30) * (0.5 + d), (1.5 + u(rnd) * 3.5) * (0.5 + d));
      }
      p.restore();
    }
    if (s >= 3) alberi(p, creste.back(), rnd, mescola(QColor(40, 62, 34), lontano, 0.5 * (1 - d)), 0.6 + 0.6 * d);
  }
  const std::vector<double>& ultima = creste.back();
  p.end();
  pianura(img, ultima, rnd);
  p.begin(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Villages in the valley.
  for (int v = 0; v < (t.villaggi + 1) / 2; ++v) {
    const double cx = 40 + u(rnd) * (larghezza - 80);
    villaggio(p, cx, ultima, rnd, 1.1, 0.0);
  }
  p.end();
  return creste.front();
}

// The sky points: open sky in the rows the view shows, where the strip is bluish; weight w^5 x 10.
bool scrivi_punti(const QImage& img, const std::vector<double>& orizzonte, const std::string& file, int seme) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  std::mt19937 rnd(static_cast<unsigned>(seme * 104729 + 7));
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < punti_cielo; ++i) {
    int x = 0, y = 0;
    for (int prova = 0; prova < 200; ++prova) {
      x = static_cast<int>(u(rnd) * larghezza);
      y = prima_riga_vista + static_cast<int>(u(rnd) * (altezza - 5 - prima_riga_vista));
      const QColor c = img.pixelColor(x, y);
      // open sky above the farthest ridge, and no cloud: blue dominates
      if (y < orizzonte[static_cast<size_t>(x)] - 3 && c.blue() > 120 && c.blue() > c.red() + 8) break;
    }
    const double w = u(rnd);
    const int peso = static_cast<int>(std::pow(w, 5) * 10);
    std::fprintf(f, "%d,%d,%d\r\n", x, y, peso);
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "use: genera_panorami <cartella bmp>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const Tema temi[] = {
      {1, 150, 30, 5},  // the Bisenzio valley near Prato: gentle hills
      {2, 142, 40, 4},  // the upper valley: higher ridges
      {3, 148, 32, 6},  // a wider basin with more villages
  };
  for (int n = 0; n < 3; ++n) {
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    const std::vector<double> orizzonte = disegna(temi[n], img);
    const std::string base = std::string(argv[1]) + "/sfondo" + std::to_string(n + 1);
    if (!img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(base + ".bmp"), "BMP")) {
      std::fprintf(stderr, "cannot write %s.bmp\n", base.c_str());
      return 1;
    }
    if (!scrivi_punti(img, orizzonte, base + ".txt", temi[n].seme)) {
      std::fprintf(stderr, "cannot write %s.txt\n", base.c_str());
      return 1;
    }
  }
  return 0;
}
