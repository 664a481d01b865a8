// Draws the E.444R's cab as the driver sees it: the windscreen opening (near-white, where the view
// of the line shows through), the grey-green instrument panel with its round gauges, the lower desk
// with the brake valves, the lamp rows of the cab-signal repeater, the switches, push-buttons and
// the five lever slots, every element in its rest state. Then the sprites: each lit, pressed or
// thrown element is drawn on a copy of the cab and cut out at its place, so that a sprite copied
// back lands on the same pixels; the lever knobs stand on a near-white ground for their masks; the
// letters and digits of the display are cut from the lit display.
// Also writes the two cab layouts, the desk card and its calibration file.
//   genera_cabina <folder "444r">
// The pictures go into <folder>/bmp.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int larghezza = 803;
constexpr int altezza = 602;
constexpr int finestra_x = 101;   // the view's left edge in the cab
constexpr int finestra_w = 600;   // the view's width
constexpr int altezza_vista = 242;  // the view area at the top

// --- colours of the cab
const QColor parete(58, 70, 62);
const QColor parete_chiara(84, 98, 88);
const QColor pannello(70, 86, 76);
const QColor pannello_chiaro(96, 114, 102);
const QColor pannello_scuro(40, 50, 44);
const QColor banco(92, 110, 98);
const QColor banco_chiaro(118, 136, 122);
const QColor scritta(232, 232, 218);
const QColor nero(16, 16, 16);

// --- the elements of the cab: their layout name, their place (top-left corner of a sprite, centre
// of a gauge, pivot of a brake handle) and, for the sprites, their size
struct elemento {
  const char* nome;
  int x, y;
};

// Gauges: centre, radius of the bezel, scale (first and last value, angle of the first value and
// radians per unit, the step of the long marks, the step of the numbers, the unit's lettering).
struct strumento {
  const char* nome;
  int x, y, raggio;
  double v0, v1, angolo0, guadagno, passo_segni, passo_numeri, divisore;
  const char* unita;
  const char* etichetta;
};

const strumento kStrumenti[] = {
    // speed in km/h: the needle takes m/s at 0.070469 rad each
    {"tachimetro", 400, 318, 50, 0, 200, 2.1678, 0.070469 / 3.6, 10, 40, 1, "km/h", "VELOCITA'"},
    {"doppio manometro", 240, 318, 32, 0, 10, 2.11, 0.519, 1, 2, 1, "bar", "CG  BAR"},
    {"manometro serbatoi", 165, 300, 25, 0, 10, 2.0, 0.336, 1, 5, 1, "bar", "SERB. PR."},
    {"manometro cilindri freno 1", 165, 358, 25, 0, 6, 2.11, 0.519, 1, 2, 1, "bar", "CIL. 1"},
    {"manometro cilindri freno 2", 105, 358, 25, 0, 6, 2.11, 0.519, 1, 2, 1, "bar", "CIL. 2"},
    {"voltmetro linea", 520, 296, 25, 0, 4000, 2.25, 0.00124, 500, 1000, 1000, "kV", "LINEA"},
    {"amperometro linea 1", 580, 296, 25, 0, 1200, 2.2335, 0.00416, 100, 400, 100, "x100A",
     "AMP. 1"},
    {"amperometro linea 2", 640, 296, 25, 0, 1200, 2.2335, 0.00416, 100, 400, 100, "x100A",
     "AMP. 2"},
    {"voltmetro batteri", 520, 356, 25, 0, 40, 2.339, 0.118, 5, 10, 1, "V", "BATTERIA"},
    {"amperometro batteri", 580, 356, 25, -200, 200, 4.711 - 200 * 0.0095, 0.0095, 50, 200, 1,
     "A", "CARICA"},
    {"voltmetro gs 1", 640, 356, 25, 0, 500, 2.251, 0.00995, 50, 250, 1, "V", "GS 1"},
    {"voltmetro gs 2", 700, 356, 25, 0, 500, 2.251, 0.00995, 50, 250, 1, "V", "GS 2"},
};
constexpr elemento kOrologioLancette{"orologio a lancette", 700, 296};

constexpr elemento kOrologioDigitale{"orologio digitale", 30, 262};
constexpr elemento kDisplay{"display", 307, 378};
constexpr int display_w = 187, display_h = 14;
constexpr elemento kFrenoContinuo{"freno continuo", 40, 480};
constexpr elemento kFrenoModerabile{"freno moderabile", 130, 530};

// The five lever slots (top-left corner of the track) and their lettering.
struct leva {
  const char* nome;
  int x, y;
  const char* file;
  const char* sopra;
  const char* sotto;
  const char* etichetta;
  QColor pomo;
};
constexpr int leva_w = 26, leva_h = 130, pomo_h = 22;
const leva kLeve[] = {
    {"leva invertitore", 560, 430, "lin", "AV", "IND", "INVERT.", QColor(30, 30, 30)},
    {"leva combinazione", 610, 430, "lcomb", "P", "0", "COMBIN.", QColor(180, 30, 24)},
    {"leva regolazione avviamento", 660, 430, "lpot", "1000", "300", "REG. A", QColor(30, 30, 30)},
    {"leva indebolimento campi", 710, 430, "lic", "+", "-", "IND. C.", QColor(30, 30, 30)},
    {"leva comando manuale", 760, 430, "lcman", "+", "-", "MAN.", QColor(30, 30, 30)},
};

// Round lamps: top-left corner, size, the colour of the lit lens, the lettering under (or beside).
struct spia {
  const char* nome;
  int x, y, lato;
  QColor luce;
  const char* etichetta;
};
const spia kSpieRs[] = {
    {"rs spia ripetizione accesa", 226, 410, 18, QColor(255, 250, 220), "RS"},
    {"rs spia supero rosso", 252, 410, 18, QColor(255, 60, 40), "SR"},
    {"rs spia AC", 290, 410, 18, QColor(255, 50, 40), "AC"},
    {"rs spia 75", 316, 410, 18, QColor(255, 200, 40), "75"},
    {"rs spia 120", 342, 410, 18, QColor(255, 200, 40), "120"},
    {"rs spia 180", 368, 410, 18, QColor(120, 255, 110), "180"},
    {"rs spia 270", 394, 410, 18, QColor(90, 255, 90), "270"},
    {"rs spia vm", 420, 410, 18, QColor(255, 255, 240), "VM"},
    {"rs spia sv", 446, 410, 18, QColor(255, 255, 240), "SV"},
};
// The four braked-weight lamps share one sprite.
const spia kSpiePmf[] = {
    {"spia pmf 135", 390, 452, 16, QColor(255, 190, 50), "135"},
    {"spia pmf 130", 414, 452, 16, QColor(255, 190, 50), "130"},
    {"spia pmf 125", 438, 452, 16, QColor(255, 190, 50), "125"},
    {"rs spia pmf 105", 462, 452, 16, QColor(255, 190, 50), "105"},
};
const spia kSpiaIrAperto{"spia ir aperto", 294, 559, 18, QColor(255, 170, 40), "IR"};
const spia kSpiaRec{"rec spia", 362, 559, 18, QColor(90, 220, 255), "REC"};
const spia kSpiaFari{"spia fari", 560, 576, 14, QColor(90, 160, 255), "FARI"};
// Anti-slip: the "active" lamp, then the four slipping-axle and the four intervention lamps.
const spia kAntislittanteAttivo{"antislittante spia", 22, 580, 16, QColor(255, 200, 40), "AS"};
const spia kSlittamento[4] = {
    {"antislittante asse 1", 50, 580, 14, QColor(255, 60, 40), "1"},
    {"antislittante asse 2", 68, 580, 14, QColor(255, 60, 40), "2"},
    {"antislittante asse 3", 86, 580, 14, QColor(255, 60, 40), "3"},
    {"antislittante asse 4", 104, 580, 14, QColor(255, 60, 40), "4"},
};
const spia kIntervento[4] = {
    {"antislittante intervento asse 1", 132, 580, 14, QColor(255, 200, 40), "1"},
    {"antislittante intervento asse 2", 150, 580, 14, QColor(255, 200, 40), "2"},
    {"antislittante intervento asse 3", 168, 580, 14, QColor(255, 200, 40), "3"},
    {"antislittante intervento asse 4", 186, 580, 14, QColor(255, 200, 40), "4"},
};

// Push-buttons: square cap with a coloured lens; toggle switches: lever down (rest) or up.
struct comando {
  const char* nome;
  int x, y, w, h;
  QColor colore;
  const char* etichetta;
};
const comando kPulsantiRs[] = {
    {"rs riconoscimento", 226, 448, 22, 22, QColor(250, 240, 200), "RIC."},
    {"rs prericonoscimento", 258, 448, 22, 22, QColor(250, 200, 60), "PRERIC."},
    {"rs riarmo freno", 290, 448, 22, 22, QColor(90, 170, 255), "RIARMO"},
};
const comando kPulsanti[] = {
    {"ir comando chiusura", 226, 555, 24, 24, QColor(40, 170, 60), "CHIUS. IR"},
    {"ir comando apertura", 258, 555, 24, 24, QColor(200, 40, 30), "APER. IR"},
    {"rec comando", 330, 555, 24, 24, QColor(40, 120, 200), "REC"},
    {"fischio", 400, 555, 24, 24, QColor(210, 210, 200), "FISCHIO"},
    {"tromba", 432, 555, 24, 24, QColor(210, 210, 200), "TROMBA"},
    {"sabbiere", 464, 555, 24, 24, QColor(200, 160, 60), "SABBIE"},
    {"antislittante prova", 500, 555, 24, 24, QColor(200, 200, 60), "PROVA AS"},
};
const comando kInterruttori[] = {
    {"interruttore t1", 226, 500, 22, 30, QColor(), "T1"},
    {"interruttore t2", 258, 500, 22, 30, QColor(), "T2"},
    {"interruttore gs", 290, 500, 22, 30, QColor(), "GS"},
    {"interruttore cd", 322, 500, 22, 30, QColor(), "CD"},
    {"interruttore vr", 354, 500, 22, 30, QColor(), "VR"},
    {"interruttore cc", 390, 500, 22, 30, QColor(), "CC"},
    {"interruttore fari bassi", 500, 500, 22, 30, QColor(), "ANABB."},
    {"interruttore faro", 532, 500, 22, 30, QColor(), "ABBAG."},
};
constexpr comando kChiaveBanco{"chiave banco", 432, 500, 28, 28, QColor(), "BANCO"};
constexpr comando kChiaveRs{"rs chiave", 336, 446, 28, 28, QColor(), "CHIAVE RS"};
constexpr comando kAltriComandi{"altri comandi", 730, 574, 56, 20, QColor(), "ALTRI"};

// The places of the other-controls panel (its own pixels; see genera_altri_comandi).
const elemento kPannello[] = {{"bipolare", 24, 40},
                              {"interruttore primo alzamento", 116, 52},
                              {"selettore pmf", 196, 52},
                              {"freno a mano", 78, 178},
                              {"esclusione motori", 150, 142}};

// --- drawing helpers
QFont carattere(int pixel, bool grassetto = true) {
  QFont f("Liberation Sans");
  f.setPixelSize(pixel);
  f.setBold(grassetto);
  return f;
}

void testo(QPainter& p, const QRectF& r, const QString& t, int pixel, const QColor& c,
           int allinea = Qt::AlignCenter) {
  p.setPen(c);
  p.setFont(carattere(pixel));
  p.drawText(r, allinea, t);
}

// An engraved label plate under an element.
void targhetta(QPainter& p, double cx, double y, const char* t, int pixel = 8) {
  const QString s = QString::fromLatin1(t);
  p.setFont(carattere(pixel));
  const double w = p.fontMetrics().horizontalAdvance(s) + 6;
  const QRectF r(cx - w / 2, y, w, pixel + 4);
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(30, 34, 30));
  p.drawRect(r);
  testo(p, r, s, pixel, scritta);
}

void vite(QPainter& p, double x, double y) {
  QRadialGradient g(QPointF(x - 1, y - 1), 3.5);
  g.setColorAt(0, QColor(200, 200, 196));
  g.setColorAt(1, QColor(80, 82, 80));
  p.setPen(QColor(30, 34, 30));
  p.setBrush(g);
  p.drawEllipse(QPointF(x, y), 2.6, 2.6);
}

QPointF polare(double cx, double cy, double r, double a) {
  return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

// A round gauge: black bezel ring, white dial with marks and numbers, the hub. No needle: the
// needles are drawn by the program.
void quadrante(QPainter& p, const strumento& s) {
  const QPointF c(s.x, s.y);
  const double r = s.raggio;
  QRadialGradient anello(c, r + 1);
  anello.setColorAt(0.80, QColor(20, 20, 20));
  anello.setColorAt(0.92, QColor(70, 72, 70));
  anello.setColorAt(1.0, QColor(12, 12, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(anello);
  p.drawEllipse(c, r, r);
  const double rq = r - 4;
  QRadialGradient fondo(c + QPointF(-rq * 0.3, -rq * 0.3), rq * 1.4);
  fondo.setColorAt(0, QColor(250, 250, 244));
  fondo.setColorAt(1, QColor(222, 222, 212));
  p.setBrush(fondo);
  p.drawEllipse(c, rq, rq);
  // marks
  const int n = static_cast<int>(std::lround((s.v1 - s.v0) / s.passo_segni));
  for (int i = 0; i <= n; ++i) {
    const double v = s.v0 + i * s.passo_segni;
    const double a = s.angolo0 + (v - s.v0) * s.guadagno;
    const bool lungo =
        std::fmod(std::abs(v - s.v0), s.passo_numeri) < 1e-6 || r < 30;
    p.setPen(QPen(QColor(10, 10, 10), lungo ? 1.6 : 1.0));
    p.drawLine(polare(s.x, s.y, rq - 1, a), polare(s.x, s.y, rq - (lungo ? 6 : 3.5), a));
    // a finer division between the long marks of the big dials
    if (r >= 30 && i < n) {
      const double am = a + s.passo_segni * s.guadagno / 2;
      p.setPen(QPen(QColor(40, 40, 40), 0.8));
      p.drawLine(polare(s.x, s.y, rq - 1, am), polare(s.x, s.y, rq - 3, am));
    }
    if (std::fmod(std::abs(v - s.v0), s.passo_numeri) < 1e-6) {
      const double rn = rq - (r >= 45 ? 14 : r >= 30 ? 11 : 9);
      const QPointF q = polare(s.x, s.y, rn, a);
      const int pixel = r >= 45 ? 9 : r >= 30 ? 8 : 6;
      char b[16];
      std::snprintf(b, sizeof b, "%g", v / s.divisore);
      testo(p, QRectF(q.x() - 12, q.y() - pixel / 2.0 - 1, 24, pixel + 2), b, pixel, nero);
    }
  }
  // the red line of the main reservoirs' and the brake pipe's top pressure
  if (std::string(s.nome) == "doppio manometro") {
    p.setPen(QPen(QColor(200, 30, 30), 2));
    const double a = s.angolo0 + 5 * s.guadagno;
    p.drawLine(polare(s.x, s.y, rq - 1, a), polare(s.x, s.y, rq - 7, a));
  }
  const int pixel = r >= 45 ? 9 : 6;
  testo(p, QRectF(s.x - 20, s.y + rq * 0.36, 40, pixel + 2), s.unita, pixel, QColor(60, 60, 60));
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

void orologio_lancette(QPainter& p) {
  strumento s{"orologio a lancette", kOrologioLancette.x, kOrologioLancette.y, 25, 0, 12,
              -1.5708, 3.14159 / 6, 1, 3, 1, "", "OROLOGIO"};
  quadrante(p, s);
}

// A dark glass window of a digital read-out.
void vetrino(QPainter& p, const QRect& r) {
  p.setPen(QPen(QColor(10, 12, 10), 1));
  p.setBrush(QColor(18, 20, 16));
  p.drawRect(r.adjusted(-2, -2, 1, 1));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(8, 10, 8));
  p.drawRect(r);
}

// A round lamp in its bezel: dark lens, or lit with a glow.
void lampada(QPainter& p, const spia& s, bool accesa) {
  const double r = s.lato / 2.0;
  const QPointF c(s.x + r, s.y + r);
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
    lente.setColorAt(0.35, s.luce);
    lente.setColorAt(1, s.luce.darker(130));
  } else {
    lente.setColorAt(0, s.luce.darker(260));
    lente.setColorAt(1, s.luce.darker(520));
  }
  p.setBrush(lente);
  p.drawEllipse(c, rl, rl);
}

void pulsante(QPainter& p, const comando& b, bool premuto) {
  const QRectF r(b.x, b.y, b.w, b.h);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(70, 72, 70));
  g.setColorAt(1, QColor(20, 22, 20));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(g);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  const QPointF c = r.center() + (premuto ? QPointF(0.5, 1) : QPointF(0, 0));
  const double rc = b.w * 0.34;
  QRadialGradient cap(c + QPointF(-rc * 0.3, -rc * 0.3), rc * 1.4);
  if (premuto) {
    cap.setColorAt(0, QColor(255, 255, 255));
    cap.setColorAt(0.4, b.colore.lighter(120));
    cap.setColorAt(1, b.colore);
  } else {
    cap.setColorAt(0, b.colore.darker(110));
    cap.setColorAt(1, b.colore.darker(230));
  }
  p.setPen(QColor(0, 0, 0));
  p.setBrush(cap);
  p.drawEllipse(c, rc, rc);
}

// A toggle switch with its lamp: lever down at rest, up and the lamp lit when thrown.
void interruttore(QPainter& p, const comando& b, bool su) {
  const QRectF r(b.x, b.y, b.w, b.h);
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

// A key in its lock: turned to 0 (upright), 1 (a quarter right) or 2 (further right).
void chiave(QPainter& p, const comando& b, int posizione) {
  const QPointF c(b.x + b.w / 2.0, b.y + b.h / 2.0);
  const double r = b.w / 2.0;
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
    p.drawEllipse(QPointF(b.x + b.w - 3, b.y + 3), 2.5, 2.5);
  }
}

// A lever's slot: a recess with its notch marks and lettering at both ends.
void binario_leva(QPainter& p, const leva& l) {
  const QRectF r(l.x, l.y, leva_w, leva_h);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, pannello_scuro);
  g.setColorAt(0.5, QColor(56, 68, 60));
  g.setColorAt(1, pannello_scuro);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(r);
  // the slot itself
  p.setBrush(QColor(8, 8, 8));
  p.drawRoundedRect(QRectF(l.x + leva_w / 2.0 - 3, l.y + 8, 6, leva_h - 16), 3, 3);
  // marks every eighth of the travel
  p.setPen(QPen(scritta, 1));
  for (int i = 0; i <= 8; ++i) {
    const double y = l.y + pomo_h / 2.0 + i * (leva_h - pomo_h) / 8.0;
    p.drawLine(QPointF(l.x + 2, y), QPointF(l.x + 7, y));
    p.drawLine(QPointF(l.x + leva_w - 7, y), QPointF(l.x + leva_w - 2, y));
  }
}

// A lever's knob on a near-white ground (the ground is masked out when it is drawn).
QImage pomo(const leva& l) {
  QImage im(leva_w, pomo_h, QImage::Format_RGB32);
  im.fill(QColor(255, 255, 255));
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF r(1, 2, leva_w - 2, pomo_h - 4);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, l.pomo.lighter(260));
  g.setColorAt(0.45, l.pomo.lighter(140));
  g.setColorAt(1, l.pomo.darker(160));
  p.setPen(QColor(0, 0, 0));
  p.setBrush(g);
  p.drawRoundedRect(r, 4, 4);
  p.setPen(QPen(QColor(230, 230, 230), 1));
  p.drawLine(QPointF(4, pomo_h / 2.0), QPointF(leva_w - 5, pomo_h / 2.0));
  return im;
}

// The automatic brake valve: its body, the quadrant with the positions lettered, the pivot boss.
// The handle is drawn by the program.
void freno_continuo(QPainter& p) {
  const double x = kFrenoContinuo.x, y = kFrenoContinuo.y;
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(46, 56, 50));
  QPainterPath corpo;
  corpo.moveTo(x - 2, y - 68);
  corpo.arcTo(QRectF(x - 68, y - 68, 136, 136), 90, -180);
  corpo.closeSubpath();
  p.drawPath(corpo);
  // positions: 5.4 overcharge .. 2.73 emergency; angle = bar x 0.95 - 3.76
  struct tacca {
    double bar;
    const char* t;
  };
  const tacca tacche[] = {{5.3, "RIEMP."}, {5.0, "MARCIA"}, {4.5, ""}, {4.0, "FREN."},
                          {3.5, ""}, {3.0, ""}, {2.73, "EMERG."}};
  for (const tacca& k : tacche) {
    const double a = k.bar * 0.95 - 3.76;
    p.setPen(QPen(scritta, 1.4));
    p.drawLine(polare(x, y, 50, a), polare(x, y, 64, a));
  }
  p.setPen(QPen(QColor(200, 40, 30), 3));
  p.drawArc(QRectF(x - 56, y - 56, 112, 112), static_cast<int>(-(2.73 * 0.95 - 3.76) * 180 /
                                                                3.14159 * 16),
            static_cast<int>(-(1.0) * 180 / 3.14159 * 16 * 0.85));
  QRadialGradient boss(QPointF(x - 2, y - 2), 14);
  boss.setColorAt(0, QColor(150, 150, 146));
  boss.setColorAt(1, QColor(40, 40, 40));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(boss);
  p.drawEllipse(QPointF(x, y), 12, 12);
}

// The independent brake: a small quadrant from released (down right) to applied (up right).
void freno_moderabile(QPainter& p) {
  const double x = kFrenoModerabile.x, y = kFrenoModerabile.y;
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(46, 56, 50));
  QPainterPath corpo;
  corpo.moveTo(x - 2, y - 43);
  corpo.arcTo(QRectF(x - 43, y - 43, 86, 86), 90, -180);
  corpo.closeSubpath();
  p.drawPath(corpo);
  for (int i = 0; i <= 4; ++i) {
    const double a = 0.785 - i * 0.25 * 1.454;
    p.setPen(QPen(scritta, 1.2));
    p.drawLine(polare(x, y, 32, a), polare(x, y, 40, a));
  }
  QRadialGradient boss(QPointF(x - 2, y - 2), 10);
  boss.setColorAt(0, QColor(150, 150, 146));
  boss.setColorAt(1, QColor(40, 40, 40));
  p.setPen(QColor(10, 10, 10));
  p.setBrush(boss);
  p.drawEllipse(QPointF(x, y), 9, 9);
}

// The cab, every element at rest. With `banco` the reduced cab of the hardware desk: the lower desk
// keeps only the lamps and the display, the controls being on the desk itself.
QImage disegna_cabina(bool ridotta) {
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  im.fill(parete);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // cab walls beside the windscreen, with the side windows' frames
  QLinearGradient pareti(0, 0, 0, altezza_vista);
  pareti.setColorAt(0, QColor(44, 54, 48));
  pareti.setColorAt(1, parete_chiara);
  p.fillRect(QRect(0, 0, larghezza, altezza_vista + 10), pareti);
  for (int lato = 0; lato < 2; ++lato) {
    const int x0 = lato == 0 ? 8 : finestra_x + finestra_w + 12;
    const QRect vetro(x0, 24, finestra_x - 20, 150);
    p.setPen(QPen(QColor(24, 28, 24), 3));
    QLinearGradient cielo(vetro.topLeft(), vetro.bottomLeft());
    cielo.setColorAt(0, QColor(150, 172, 190));
    cielo.setColorAt(1, QColor(120, 140, 120));
    p.setBrush(cielo);
    p.drawRoundedRect(vetro, 8, 8);
  }
  testo(p, QRect(8, 186, finestra_x - 20, 12), "E.444R", 10, QColor(200, 200, 186));
  // the windscreen opening: near-white where the view shows through
  QPainterPath apertura;
  apertura.addRoundedRect(QRectF(finestra_x + 4, 12, finestra_w - 8, altezza_vista - 22), 16, 16);
  p.setPen(QPen(QColor(20, 22, 20), 4));
  p.setBrush(QColor(60, 66, 60));
  p.drawRoundedRect(QRectF(finestra_x, 6, finestra_w, altezza_vista - 8), 18, 18);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawPath(apertura);
  p.setRenderHint(QPainter::Antialiasing, true);
  // sun visor
  p.setPen(QColor(10, 10, 10));
  p.setBrush(QColor(30, 40, 34));
  p.drawRect(QRect(finestra_x + 40, 0, 170, 14));
  p.drawRect(QRect(finestra_x + finestra_w - 210, 0, 170, 14));
  // wipers resting on the lower frame
  p.setPen(QPen(QColor(20, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(finestra_x + 40, altezza_vista - 12), QPointF(finestra_x + 250,
                                                                    altezza_vista - 16));
  p.drawLine(QPointF(finestra_x + 360, altezza_vista - 12), QPointF(finestra_x + 570,
                                                                     altezza_vista - 16));
  // the desk's top edge
  QLinearGradient bordo(0, altezza_vista - 4, 0, altezza_vista + 12);
  bordo.setColorAt(0, QColor(20, 24, 20));
  bordo.setColorAt(0.4, pannello_chiaro);
  bordo.setColorAt(1, pannello);
  p.setPen(Qt::NoPen);
  p.setBrush(bordo);
  p.drawRect(QRect(0, altezza_vista - 4, larghezza, 16));
  // instrument panel, sloping towards the driver
  QLinearGradient pann(0, altezza_vista + 12, 0, 400);
  pann.setColorAt(0, pannello);
  pann.setColorAt(1, pannello_chiaro);
  p.setBrush(pann);
  p.drawRect(QRect(0, altezza_vista + 12, larghezza, 400 - altezza_vista - 12));
  // the edge between panel and desk
  p.setBrush(pannello_scuro);
  p.drawRect(QRect(0, 398, larghezza, 4));
  // lower desk
  QLinearGradient bnc(0, 402, 0, altezza);
  bnc.setColorAt(0, banco_chiaro);
  bnc.setColorAt(1, banco);
  p.setBrush(bnc);
  p.drawRect(QRect(0, 402, larghezza, altezza - 402));
  // screws of the panel plates
  for (int x : {8, 795}) {
    vite(p, x, 262);
    vite(p, x, 390);
    vite(p, x, 414);
    vite(p, x, 594);
  }
  // gauges and their plates
  for (const strumento& s : kStrumenti) {
    quadrante(p, s);
    // the speedometer's name is on its dial; the display lies under it
    if (s.raggio < 45) targhetta(p, s.x, s.y + s.raggio + 1, s.etichetta, 7);
  }
  orologio_lancette(p);
  // digital clock and display
  vetrino(p, QRect(kOrologioDigitale.x, kOrologioDigitale.y, 90, 20));
  targhetta(p, kOrologioDigitale.x + 45, kOrologioDigitale.y + 22, "ORA");
  vetrino(p, QRect(kDisplay.x, kDisplay.y, display_w, display_h));
  // repeater panel plate
  p.setPen(QColor(20, 24, 20));
  p.setBrush(QColor(52, 62, 56));
  p.drawRoundedRect(QRectF(218, 404, 266, 88), 4, 4);
  testo(p, QRectF(372, 474, 110, 12), "RIPETIZIONE SEGNALI", 7, scritta);
  for (const spia& s : kSpieRs) {
    lampada(p, s, false);
    testo(p, QRectF(s.x - 6, s.y + s.lato, s.lato + 12, 10), s.etichetta, 7, scritta);
  }
  for (const spia& s : kSpiePmf) {
    lampada(p, s, false);
    testo(p, QRectF(s.x - 6, s.y + s.lato, s.lato + 12, 10), s.etichetta, 7, scritta);
  }
  testo(p, QRectF(388, 441, 96, 10), "% MASSA FRENATA", 7, scritta);
  for (const comando& b : kPulsantiRs) {
    pulsante(p, b, false);
    testo(p, QRectF(b.x - 8, b.y + b.h, b.w + 16, 10), b.etichetta, 6, scritta);
  }
  chiave(p, kChiaveRs, 0);
  testo(p, QRectF(kChiaveRs.x - 8, kChiaveRs.y + kChiaveRs.h, kChiaveRs.w + 16, 10),
        kChiaveRs.etichetta, 6, scritta);
  if (!ridotta) {
    freno_continuo(p);
    targhetta(p, kFrenoContinuo.x + 30, kFrenoContinuo.y + 70, "FRENO AUTOMATICO");
    freno_moderabile(p);
    targhetta(p, kFrenoModerabile.x + 26, kFrenoModerabile.y - 58, "FRENO DIRETTO", 7);
    for (const leva& l : kLeve) {
      binario_leva(p, l);
      testo(p, QRectF(l.x - 6, l.y - 12, leva_w + 12, 11), l.sopra, 8, scritta);
      testo(p, QRectF(l.x - 6, l.y + leva_h + 1, leva_w + 12, 11), l.sotto, 8, scritta);
      targhetta(p, l.x + leva_w / 2.0, 408, l.etichetta, 7);
    }
    for (const comando& b : kPulsanti) {
      pulsante(p, b, false);
      testo(p, QRectF(b.x - 8, b.y + b.h, b.w + 16, 10), b.etichetta, 6, scritta);
    }
    for (const comando& b : kInterruttori) {
      interruttore(p, b, false);
      testo(p, QRectF(b.x - 6, b.y + b.h + 1, b.w + 12, 10), b.etichetta, 7, scritta);
    }
    chiave(p, kChiaveBanco, 0);
    testo(p, QRectF(kChiaveBanco.x - 8, kChiaveBanco.y + kChiaveBanco.h + 1, kChiaveBanco.w + 16,
                    10),
          kChiaveBanco.etichetta, 7, scritta);
    // the other-controls button
    p.setPen(QColor(10, 10, 10));
    p.setBrush(QColor(50, 56, 52));
    p.drawRoundedRect(QRectF(kAltriComandi.x, kAltriComandi.y, kAltriComandi.w, kAltriComandi.h),
                      3, 3);
    testo(p, QRectF(kAltriComandi.x, kAltriComandi.y, kAltriComandi.w, kAltriComandi.h),
          "ALTRI COM.", 8, scritta);
  } else {
    testo(p, QRectF(20, 520, 180, 40), "BANCO DI GUIDA\nCOLLEGATO", 12, scritta);
  }
  for (const spia* s : {&kSpiaIrAperto, &kSpiaRec, &kSpiaFari}) {
    lampada(p, *s, false);
    testo(p, QRectF(s->x - 6, s->y + s->lato, s->lato + 12, 10), s->etichetta, 6, scritta);
  }
  lampada(p, kAntislittanteAttivo, false);
  for (const spia& s : kSlittamento) lampada(p, s, false);
  for (const spia& s : kIntervento) lampada(p, s, false);
  testo(p, QRectF(20, 568, 110, 10), "ANTISLITTANTE  SLITT.", 6, scritta, Qt::AlignLeft);
  testo(p, QRectF(130, 568, 80, 10), "INTERV.", 6, scritta, Qt::AlignLeft);
  return im;
}

// --- writing
std::string cartella_bmp;
int file_scritti = 0;

void salva(const QImage& im, const std::string& nome) {
  const std::string percorso = cartella_bmp + "/444r_" + nome + ".bmp";
  if (!im.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(percorso), "BMP")) {
    std::fprintf(stderr, "genera_cabina: cannot write %s\n", percorso.c_str());
    std::exit(1);
  }
  ++file_scritti;
}

// A sprite: the element drawn in its lit state on a copy of the cab, cut out at its rectangle.
void sprite(const QImage& cabina, const std::string& nome, const QRect& r,
            const std::function<void(QPainter&)>& disegno) {
  QImage copia = cabina.copy();
  {
    QPainter p(&copia);
    p.setRenderHint(QPainter::Antialiasing, true);
    disegno(p);
  }
  salva(copia.copy(r), nome);
}

QRect rettangolo(const spia& s) { return QRect(s.x, s.y, s.lato, s.lato); }
QRect rettangolo(const comando& b) { return QRect(b.x, b.y, b.w, b.h); }

// The display lettering: each glyph on the dark glass in the display's amber, cut at its slot.
void lettere_display(const QImage& cabina) {
  struct glifo {
    const char* nome;
    const char* testo;
    int dx, w;
  };
  const glifo glifi[] = {
      {"lettera_barra", "-", 3, 11},  {"lettera_s", "S", 3, 11},  {"lettera_p", "P", 3, 11},
      {"lettera_m", "M", 3, 11},      {"lettera_ppiccola", "p", 39, 11},
      {"lettera_vm", "VM", 63, 20},   {"lettera_c", "C", 85, 11}, {"lettera_vr", "VR", 98, 20},
      {"lettera_mte", "MTE", 124, 30}, {"lettera_f", "F", 3, 11},
  };
  const QColor ambra(255, 176, 40);
  auto disegna = [&](const char* t, int dx, int w) {
    return [=](QPainter& p) {
      p.setPen(ambra);
      QFont f = carattere(13);
      f.setStretch(t[1] ? 85 : 100);
      p.setFont(f);
      p.drawText(QRectF(kDisplay.x + dx, kDisplay.y - 1, w, display_h + 1), Qt::AlignCenter,
                 QString::fromLatin1(t));
    };
  };
  for (const glifo& g : glifi)
    sprite(cabina, g.nome, QRect(kDisplay.x + g.dx, kDisplay.y, g.w, display_h),
           disegna(g.testo, g.dx, g.w));
  for (int d = 0; d <= 9; ++d) {
    const char t[2] = {static_cast<char>('0' + d), 0};
    sprite(cabina, "cifra_" + std::to_string(d), QRect(kDisplay.x + 16, kDisplay.y, 11, display_h),
           disegna(t, 16, 11));
  }
}

void scrivi_sprite(const QImage& cabina) {
  auto lampada_accesa = [&](const spia& s, const std::string& nome) {
    sprite(cabina, nome, rettangolo(s), [&](QPainter& p) { lampada(p, s, true); });
  };
  auto premuto = [&](const comando& b, const std::string& nome) {
    sprite(cabina, nome, rettangolo(b), [&](QPainter& p) { pulsante(p, b, true); });
  };
  auto alzato = [&](const comando& b, const std::string& nome) {
    sprite(cabina, nome, rettangolo(b), [&](QPainter& p) { interruttore(p, b, true); });
  };
  lampada_accesa(kSpiaIrAperto, "spia_ir_aperto");
  premuto(kPulsanti[3], "fischio_on");
  premuto(kPulsanti[4], "pulsante_tromba_on");
  premuto(kPulsanti[5], "sabbiere_on");
  sprite(cabina, "rs_chiave_on", rettangolo(kChiaveRs), [](QPainter& p) { chiave(p, kChiaveRs, 1); });
  sprite(cabina, "rs_chiave_sr", rettangolo(kChiaveRs), [](QPainter& p) { chiave(p, kChiaveRs, 2); });
  premuto(kPulsantiRs[0], "rs_spia_riconoscimento_on");
  premuto(kPulsantiRs[1], "rs_spia_prericonoscimento_on");
  premuto(kPulsantiRs[2], "rs_spia_riarmo_freno_on");
  lampada_accesa(kSpieRs[0], "rs_spia_ripetizione_accesa_on");
  lampada_accesa(kSpieRs[1], "rs_spia_supero_rosso_on");
  lampada_accesa(kSpieRs[2], "rs_spia_ac_on");
  lampada_accesa(kSpieRs[3], "rs_spia_75");
  // the flashing 75 lamp: the same lens with a white ring, the sign of the flashing code
  sprite(cabina, "rs_spia_75_lampeggiante", rettangolo(kSpieRs[3]), [&](QPainter& p) {
    lampada(p, kSpieRs[3], true);
    p.setPen(QPen(QColor(255, 255, 255), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kSpieRs[3].x + 9, kSpieRs[3].y + 9), 7.5, 7.5);
  });
  lampada_accesa(kSpieRs[4], "rs_spia_120");
  lampada_accesa(kSpieRs[5], "rs_spia_180");
  lampada_accesa(kSpieRs[6], "rs_spia_270");
  lampada_accesa(kSpieRs[7], "rs_spia_vm");
  lampada_accesa(kSpieRs[8], "rs_spia_sv");
  alzato(kInterruttori[5], "interruttore_cc_on");
  alzato(kInterruttori[0], "interruttori_banco_on");
  sprite(cabina, "chiave_banco_on", rettangolo(kChiaveBanco),
         [](QPainter& p) { chiave(p, kChiaveBanco, 1); });
  premuto(kPulsanti[0], "pulsante_chiusura_ir_on");
  premuto(kPulsanti[1], "pulsante_apertura_ir_on");
  alzato(kInterruttori[7], "pulsante_faro_on");
  alzato(kInterruttori[6], "interruttori_on");
  premuto(kPulsanti[2], "recc");
  lampada_accesa(kSpiaRec, "rec");
  // levers: the slot as drawn in the cab, the knob on white
  for (const leva& l : kLeve) {
    salva(cabina.copy(QRect(l.x, l.y, leva_w, leva_h)), l.file);
    salva(pomo(l), std::string(l.file) + "_manopola");
  }
  lampada_accesa(kAntislittanteAttivo, "as_spia_antislittante_attivo");
  for (int i = 0; i < 4; ++i)
    lampada_accesa(kSlittamento[i], "as_spia_asse_slittante_" + std::to_string(i + 1) + "_on");
  for (int i = 0; i < 4; ++i)
    lampada_accesa(kIntervento[i], "as_spia_intervento_asse_" + std::to_string(i + 1) + "_on");
  lampada_accesa(kSpiePmf[3], "rs_spia_pmf_on");
  lettere_display(cabina);
}

// --- the layouts, the desk card and its calibration
void riga(std::ofstream& f, const char* nome, int x, int y) {
  f << '"' << nome << "\", " << x << ", " << y << "\r\n";
}

void scrivi_posizioni(const std::string& percorso, bool ridotta) {
  std::ofstream f(percorso, std::ios::binary);
  riga(f, "finestra esterna", finestra_x, 0);
  for (const strumento& s : kStrumenti) riga(f, s.nome, s.x, s.y);
  riga(f, kOrologioLancette.nome, kOrologioLancette.x, kOrologioLancette.y);
  riga(f, kOrologioDigitale.nome, kOrologioDigitale.x, kOrologioDigitale.y);
  riga(f, kDisplay.nome, kDisplay.x, kDisplay.y);
  for (const spia& s : kSpieRs) riga(f, s.nome, s.x, s.y);
  for (const spia& s : kSpiePmf) riga(f, s.nome, s.x, s.y);
  for (const comando& b : kPulsantiRs) riga(f, b.nome, b.x, b.y);
  riga(f, kChiaveRs.nome, kChiaveRs.x, kChiaveRs.y);
  for (const spia* s : {&kSpiaIrAperto, &kSpiaRec, &kSpiaFari}) riga(f, s->nome, s->x, s->y);
  riga(f, kAntislittanteAttivo.nome, kAntislittanteAttivo.x, kAntislittanteAttivo.y);
  for (const spia& s : kSlittamento) riga(f, s.nome, s.x, s.y);
  for (const spia& s : kIntervento) riga(f, s.nome, s.x, s.y);
  if (!ridotta) {
    riga(f, kFrenoContinuo.nome, kFrenoContinuo.x, kFrenoContinuo.y);
    riga(f, kFrenoModerabile.nome, kFrenoModerabile.x, kFrenoModerabile.y);
    for (const leva& l : kLeve) riga(f, l.nome, l.x, l.y);
    for (const comando& b : kPulsanti) riga(f, b.nome, b.x, b.y);
    for (const comando& b : kInterruttori) riga(f, b.nome, b.x, b.y);
    riga(f, kChiaveBanco.nome, kChiaveBanco.x, kChiaveBanco.y);
    riga(f, kAltriComandi.nome, kAltriComandi.x, kAltriComandi.y);
    for (const elemento& e : kPannello) riga(f, e.nome, e.x, e.y);
  }
  riga(f, "ridisegna segnale", 0, 10);
}

// The desk card: which desk input, potentiometer channel and lamp serves each function.
void scrivi_scheda(const std::string& percorso) {
  std::ofstream f(percorso, std::ios::binary);
  f << "\"Scheda del banco di guida E.444R: (tag) e indice\"\r\n";
  int indice = 1;
  for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 28, 29, 32,
                33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44, 45, 46, 47, 48, 49})
    f << "\"(I" << i << ")\", " << indice++ << "\r\n";
  // the selector's positions 3 and 1 and the manual control share the digital inputs left over
  f << "\"(P21)\", 1\r\n\"(P23)\", 2\r\n\"(P25)\", 3\r\n\"(P28)\", 4\r\n\"(P30)\", 5\r\n"
       "\"(P32)\", 6\r\n\"(P46)\", 7\r\n\"(P104)\", 8\r\n";
  for (int s = 1; s <= 25; ++s)
    if (s != 23) f << "\"(S" << s << ")\", " << s << "\r\n";
  for (int c = 1; c <= 8; ++c)
    f << "\"(P" << c << "MEDIA)\", 4\r\n\"(P" << c << "DELTA)\", 2000\r\n";
}

// The calibration, 14 text lines: for each channel its raw ends "minimum,maximum", the brake
// valve's two reference outputs, the combination lever's three detents, the key's off delay in
// whole seconds.
void scrivi_taratura(const std::string& percorso) {
  std::ofstream f(percorso, std::ios::binary);
  for (int c = 1; c <= 8; ++c) f << "20,1000\r\n";
  f << "0.8\r\n0.3\r\n0.25\r\n0.5\r\n0.75\r\n1\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: genera_cabina <folder 444r>\n");
    return 2;
  }
  const std::string cartella = argv[1];
  cartella_bmp = cartella + "/bmp";
  const QImage cabina = disegna_cabina(false);
  salva(cabina, "cabina");
  salva(disegna_cabina(true), "banco_cabina");
  scrivi_sprite(cabina);
  scrivi_posizioni(cartella + "/cabina_444r.txt", false);
  scrivi_posizioni(cartella + "/banco_cabina_444r.txt", true);
  scrivi_scheda(cartella + "/banco_444r_scheda.txt");
  scrivi_taratura(cartella + "/banco_444r_scheda_potenziometri.dat");
  std::printf("genera_cabina: %d pictures\n", file_scritti);
  return 0;
}
