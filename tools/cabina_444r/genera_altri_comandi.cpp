// Draws the E.444R's other-controls panel and its sprites: a grey-green desk plate with the bipolar
// switch, the first-raise switch of the pantograph compressor, the braked-weight selector, the
// hand-brake wheel's seat and the motor-group exclusion switch, each drawn in its rest state; the
// sprites show the switches thrown and the selector at each of its four steps. Written as 24-bit
// BMPs into the given folder.
//   genera_altri_comandi <folder>
//
// Places on the panel (pixels), as the cab layout gives them: "bipolare" 24, 40; "interruttore
// primo alzamento" 116, 52; "selettore pmf" 196, 52; "freno a mano" 78, 178; "esclusione motori"
// 150, 142.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cstdio>
#include <string>

namespace {

constexpr int larghezza = 310;
constexpr int altezza = 250;

const QColor piastra(104, 124, 110);
const QColor piastra_chiara(138, 158, 142);
const QColor piastra_scura(62, 78, 66);
const QColor scritta(236, 236, 222);

struct punto {
  int x, y;
};
constexpr punto kBipolare{24, 40};
constexpr punto kPrimoAlzamento{116, 52};
constexpr punto kSelettorePmf{196, 52};
constexpr punto kFrenoAMano{78, 178};
constexpr punto kEsclusioneMotori{150, 142};

void vite(QPainter& p, double x, double y) {
  QRadialGradient g(QPointF(x - 1, y - 1), 4);
  g.setColorAt(0, QColor(200, 200, 196));
  g.setColorAt(1, QColor(90, 92, 90));
  p.setPen(QColor(40, 44, 40));
  p.setBrush(g);
  p.drawEllipse(QPointF(x, y), 3.5, 3.5);
  p.drawLine(QPointF(x - 2.5, y), QPointF(x + 2.5, y));
}

void etichetta(QPainter& p, const QRectF& r, const char* testo) {
  p.setPen(scritta);
  QFont f("Liberation Sans", 6, QFont::Bold);
  f.setPixelSize(9);
  p.setFont(f);
  p.drawText(r, Qt::AlignCenter, QString::fromLatin1(testo));
}

// A bevelled recess of the plate.
void incasso(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(piastra_scura);
  p.drawRoundedRect(r, 4, 4);
  p.setPen(QPen(piastra_chiara, 1));
  p.setBrush(Qt::NoBrush);
  p.drawLine(r.bottomLeft() + QPointF(3, 0), r.bottomRight() - QPointF(3, 0));
  p.drawLine(r.topRight() + QPointF(0, 3), r.bottomRight() - QPointF(0, 3));
}

// A toggle switch in a square of `lato` pixels, lever down (off) or up (on) with its lamp.
void interruttore(QPainter& p, double x, double y, double lato, bool acceso) {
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
  QRadialGradient lampada(QPointF(base.right() - lato * 0.18, base.top() + lato * 0.18), lato * 0.12);
  lampada.setColorAt(0, acceso ? QColor(255, 250, 180) : QColor(96, 90, 50));
  lampada.setColorAt(1, acceso ? QColor(240, 170, 20) : QColor(52, 48, 26));
  p.setBrush(lampada);
  p.drawEllipse(QPointF(base.right() - lato * 0.18, base.top() + lato * 0.18), lato * 0.1, lato * 0.1);
}

// The braked-weight selector: a dial with four steps and its pointer on `passo` (0 to 3).
void selettore(QPainter& p, double x, double y, int passo) {
  const QRectF r(x, y, 56, 40);
  p.setPen(QColor(20, 22, 20));
  p.setBrush(QColor(34, 38, 34));
  p.drawRoundedRect(r, 4, 4);
  const char* valori[4] = {"105", "125", "130", "135"};
  QFont f("Liberation Sans", 6);
  f.setPixelSize(8);
  p.setFont(f);
  for (int i = 0; i < 4; ++i) {
    p.setPen(i == passo ? QColor(255, 220, 90) : QColor(190, 196, 186));
    p.drawText(QRectF(x + 2 + i * 13, y + 2, 13, 10), Qt::AlignCenter, valori[i]);
  }
  const QPointF c(x + 28, y + 30);
  p.setPen(QColor(10, 10, 10));
  p.setBrush(QColor(170, 172, 166));
  p.drawEllipse(c, 8, 8);
  const QPointF punta(x + 8.5 + passo * 13, y + 14);
  p.setPen(QPen(QColor(230, 60, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, punta);
}

// The motor-exclusion switch plate, thrown (motors cut out) or at rest.
void esclusione(QPainter& p, double x, double y, bool escluso) {
  const QRectF r(x, y, 140, 70);
  p.setPen(QColor(24, 26, 24));
  p.setBrush(QColor(44, 48, 44));
  p.drawRoundedRect(r, 5, 5);
  etichetta(p, QRectF(x, y + 2, 140, 12), "ESCLUSIONE MOTORI");
  const QPointF c(x + 70, y + 42);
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
  etichetta(p, QRectF(x + 4, y + 52, 36, 14), "0");
  etichetta(p, QRectF(x + 100, y + 52, 36, 14), escluso ? "ESCL." : "I");
}

QImage pannello() {
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, altezza);
  g.setColorAt(0, piastra_chiara);
  g.setColorAt(0.15, piastra);
  g.setColorAt(1, piastra.darker(118));
  p.fillRect(im.rect(), g);
  p.setPen(QPen(piastra_scura, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, larghezza - 3, altezza - 3));
  for (punto v : {punto{8, 8}, punto{larghezza - 9, 8}, punto{8, altezza - 9},
                  punto{larghezza - 9, altezza - 9}})
    vite(p, v.x, v.y);
  etichetta(p, QRectF(0, 6, larghezza, 14), "ALTRI COMANDI  E.444R");

  incasso(p, QRectF(kBipolare.x - 8, kBipolare.y - 14, 72, 82));
  etichetta(p, QRectF(kBipolare.x - 8, kBipolare.y - 14, 72, 12), "BIPOLARE");
  interruttore(p, kBipolare.x, kBipolare.y, 56, false);

  incasso(p, QRectF(kPrimoAlzamento.x - 14, kPrimoAlzamento.y - 26, 52, 62));
  etichetta(p, QRectF(kPrimoAlzamento.x - 14, kPrimoAlzamento.y - 26, 52, 12), "1\xB0 ALZ.");
  interruttore(p, kPrimoAlzamento.x, kPrimoAlzamento.y, 24, false);

  incasso(p, QRectF(kSelettorePmf.x - 14, kSelettorePmf.y - 26, 86, 72));
  etichetta(p, QRectF(kSelettorePmf.x - 14, kSelettorePmf.y - 26, 86, 12), "PESO FREN. %");
  selettore(p, kSelettorePmf.x, kSelettorePmf.y, 0);

  // The wheel's seat: a dark round recess; the wheel itself is drawn by the program.
  QRadialGradient sede(QPointF(kFrenoAMano.x, kFrenoAMano.y), 52);
  sede.setColorAt(0, piastra.darker(150));
  sede.setColorAt(0.9, piastra.darker(125));
  sede.setColorAt(1, piastra_scura);
  p.setPen(Qt::NoPen);
  p.setBrush(sede);
  p.drawEllipse(QPointF(kFrenoAMano.x, kFrenoAMano.y), 52, 52);
  etichetta(p, QRectF(kFrenoAMano.x - 50, kFrenoAMano.y - 68, 100, 12), "FRENO A MANO");

  esclusione(p, kEsclusioneMotori.x, kEsclusioneMotori.y, false);
  return im;
}

QImage sprite(int w, int h) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(piastra_scura);
  return im;
}

bool scrivi(const QImage& im, const std::string& cartella, const char* nome) {
  const std::string percorso = cartella + "/" + nome;
  if (!im.save(QString::fromStdString(percorso), "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", percorso.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: genera_altri_comandi <folder>\n");
    return 2;
  }
  const std::string cartella = argv[1];
  bool ok = scrivi(pannello(), cartella, "444r_altri_comandi.bmp");

  QImage im = sprite(56, 56);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    interruttore(p, 0, 0, 56, true);
  }
  ok &= scrivi(im, cartella, "444r_batterie_on.bmp");

  im = sprite(24, 24);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    interruttore(p, 0, 0, 24, true);
  }
  ok &= scrivi(im, cartella, "444r_compressore_pa_on.bmp");

  im = sprite(140, 70);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    esclusione(p, 0, 0, true);
  }
  ok &= scrivi(im, cartella, "444r_motore_escluso.bmp");

  const char* nomi[4] = {"444r_rs_selettore pmf105.bmp", "444r_rs_selettore pmf125.bmp",
                         "444r_rs_selettore pmf130.bmp", "444r_rs_selettore pmf135.bmp"};
  for (int passo = 0; passo < 4; ++passo) {
    im = sprite(56, 40);
    {
      QPainter p(&im);
      p.setRenderHint(QPainter::Antialiasing);
      selettore(p, 0, 0, passo);
    }
    ok &= scrivi(im, cartella, nomi[passo]);
  }
  return ok ? 0 : 1;
}
