// Draws the line documents of a line from its readable description (data/scenari/*.json): the
// line diagram (stations, track count, tunnels, bridges, signals, level crossings, slowdowns,
// junctions, cab signalling, kilometres, speeds and gradients) and the plan of one of its stations,
// as the line's documents in the program folder's "scenari" (nothing for a description that takes
// its line from another, "linea_da"):
//   <line>_lineaSchema della linea.bmp               (24-bit bitmap)
//   <line>_lineaPiano della stazione di <name>.bmp   (24-bit bitmap), or ".rle" (run-length encoded)
//   genera_documenti_linea <description.json> <scenari folder>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Raises every failure as an exception that main catches, prints on stderr and turns into exit
// code 1. The noreturn mark is what lets stazione end with this call and no return after it.
[[noreturn]] void errore(const std::string& testo) { throw std::runtime_error(testo); }

// JSON strings are UTF-8, so names with accents go through here rather than through a conversion
// that depends on the locale.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

const QColor nero(20, 20, 20), grigio(120, 120, 120), grigio_chiaro(215, 215, 215), rosso(190, 30, 30),
    verde(30, 120, 50), blu(40, 70, 170), arancio(225, 120, 20), marrone(120, 80, 40), carta(255, 255, 255),
    azzurro(120, 160, 215), giallo(245, 225, 120);

// The size is set in pixels, not points, so text keeps its proportion to the drawing whatever the
// screen resolution is; fractions are rounded to a whole pixel.
QFont carattere(double punti, bool grassetto = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(static_cast<int>(std::lround(punti)));
  f.setBold(grassetto);
  return f;
}

// The kilometre of a position by the description's kilometre table.
double chilometro(const json& d, double posizione) {
  // These zeros hold for an empty table and for positions before its first row, where the
  // kilometre is simply the position. The loop stops at the first row beyond the position, so rows
  // must be sorted by ascending "posizione".
  double base_pos = 0, base_km = 0;
  bool decrescente = false;
  for (const auto& r : d.value("progressive", json::array())) {
    const double p = r.at("posizione").get<double>();
    if (p > posizione) break;
    base_pos = p;
    base_km = r.at("progressiva").get<double>();
    decrescente = r.value("decrescente", 0) != 0;
  }
  // Rising: a row at 10000 with progressiva 50000 puts position 12000 at 52000 m, km 52. Falling:
  // the row's own position cancels out and the result is progressiva minus position, so 50000 at
  // position 12000 gives km 38. In a falling row the progressiva therefore counts from position 0,
  // not from the row's start.
  const double metri = decrescente ? base_km - (posizione - base_pos) - base_pos : base_km + posizione - base_pos;
  return metri / 1000.0;
}

// Rounds to whole metres before splitting, so 12.9996 becomes 13000 and prints as 13+000; rounding
// the two parts apart could give 12+1000.
std::string km_testo(double km) {
  const long metri = std::lround(km * 1000);
  char b[32];
  std::snprintf(b, sizeof b, "%ld+%03ld", metri / 1000, metri % 1000);
  return b;
}

// The value in force at a position from a list of {"da", "valore"} rows.
double valore_a(const json& lista, double posizione) {
  // There is no early exit: the last row in list order that starts at or before the position wins.
  // Rows must be in ascending order, a later row replaces an earlier one with the same start, and
  // a position before the first row gives 0.
  double v = 0;
  for (const auto& r : lista)
    if (r.at("da").get<double>() <= posizione) v = r.at("valore").get<double>();
  return v;
}

// Returns pointers into the description, in its own order, so the description must outlive the
// result and stay unchanged meanwhile. Callers that pair starts with ends rely on that order.
std::vector<const json*> oggetti(const json& d, const char* tipo) {
  std::vector<const json*> v;
  for (const auto& o : d.at("oggetti"))
    if (o.at("tipo") == tipo) v.push_back(&o);
  return v;
}

// The match is exact, and the reference points into the description. An unknown name does not
// return but throws through errore.
const json& stazione(const json& d, const std::string& nome) {
  for (const auto& s : d.at("stazioni"))
    if (s.at("nome") == nome) return s;
  errore("stazione non trovata: " + nome);
}

// The width is measured with the painter's current font, so callers must set font and pen first. y
// is the text baseline, not its middle.
void testo_centrato(QPainter& p, double x, double y, const QString& t) {
  const double w = QFontMetrics(p.font()).horizontalAdvance(t);
  p.drawText(QPointF(x - w / 2, y), t);
}

// A light signal seen from the side: a post on the track's side with its target, the lamp in
// `colore` (a main signal red, a distant signal yellow).
void segnale(QPainter& p, double x, double y_binario, double lato, QColor colore, bool partenza = false) {
  // y grows downwards in the image, so lato 1 hangs the signal below the track and -1 stands it
  // above. For a track at 175 and lato 1 the post runs from 181 to 205, or to 197 for the shorter
  // departure signal.
  const double base = y_binario + lato * 6;
  const double cima = base + lato * (partenza ? 16 : 24);
  p.setPen(QPen(nero, 1.5));
  p.drawLine(QPointF(x, base), QPointF(x, cima));
  p.setBrush(colore);
  p.drawEllipse(QPointF(x + 5, cima), 4.5, 4.5);
  // The brush is cleared so that the caller's next outline is not filled with the lamp's colour.
  // The pen is left black, so callers set their own before drawing anything else.
  p.setBrush(Qt::NoBrush);
}

// ----------------------------------------------------------------------------- line diagram

QImage schema_linea(const json& d) {
  const double lunghezza = d.at("lunghezza_linea").get<double>();
  // Lines up to 15 km get 10 m per pixel and longer ones 20, which limits the width: 15 km gives
  // 1500 pixels plus the margins, and so does 30 km.
  const double metri_px = lunghezza <= 15000 ? 10 : 20;
  // The left margin leaves room for the row labels, which start at x 12; position 0 of the line
  // falls at x 130.
  const double sx = 130, dx = 90;
  const int W = static_cast<int>(sx + lunghezza / metri_px + dx);
  const int H = 470;
  QImage im(W, H, QImage::Format_RGB32);
  im.fill(carta);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // Turns metres along the line into a pixel column. The drawing steps below share it, which keeps
  // tracks, signals, kilometres and the two value rows aligned vertically.
  auto X = [&](double posizione) { return sx + posizione / metri_px; };
  const auto& stazioni = d.at("stazioni");
  const std::string prima = stazioni.front().at("nome"), ultima = stazioni.back().at("nome");

  // Title block.
  p.setPen(nero);
  p.setFont(carattere(20, true));
  p.drawText(QPointF(16, 30), q("SCHEMA DELLA LINEA  " + prima + " - " + ultima));
  p.setFont(carattere(13));
  char sotto[160];
  std::snprintf(sotto, sizeof sotto, "Lunghezza %.1f km  -  alimentazione %d V corrente continua  -  scala orizzontale 1 mm : %g m",
                lunghezza / 1000.0, d.at("alimentazione").value("tensione_v", 3000), metri_px * 4);
  // The decimal point becomes the Italian comma. The replacement acts on the whole string, which
  // works because the length is its one number with decimals: the horizontal scale prints as 40 or
  // 80.
  p.drawText(QPointF(16, 50), q(sotto).replace('.', ','));
  p.setPen(QPen(grigio, 1));
  p.drawLine(QPointF(10, 60), QPointF(W - 10, 60));

  // Row labels on the left.
  const double y_bin = 175, y_km = 248, y_vel = 275, y_pend = 330, y_leg = 400;
  p.setFont(carattere(12, true));
  p.setPen(nero);
  p.drawText(QPointF(12, y_bin + 4), QStringLiteral("Binari"));
  p.drawText(QPointF(12, y_km + 4), QStringLiteral("Km"));
  p.drawText(QPointF(12, y_vel + 19), QStringLiteral("Velocità km/h"));
  p.drawText(QPointF(12, y_pend + 19), QStringLiteral("Pendenze \u2030"));

  // Cab signalling stretches above the track.
  for (const auto& t : d.value("tratti_rs", json::array())) {
    const double a = X(t.at("inizio").get<double>()), b = X(t.at("fine").get<double>());
    p.setPen(QPen(blu, 3));
    p.drawLine(QPointF(a, 132), QPointF(b, 132));
    p.setFont(carattere(11));
    p.drawText(QPointF(a + 4, 127), QStringLiteral("ripetizione segnali in macchina, 4 codici"));
  }

  // Tunnels: a dashed outline over the track, the name below.
  for (const auto& g : d.value("gallerie", json::array())) {
    // Tunnels are filled rectangles, so they are drawn before the track; drawn later they would
    // hide it.
    const double a = X(g.at("da").get<double>()), b = X(g.at("a").get<double>());
    p.setPen(QPen(marrone, 1.5, Qt::DashLine));
    p.setBrush(QColor(235, 225, 210));
    p.drawRect(QRectF(a, y_bin - 14, b - a, 28));
    p.setBrush(Qt::NoBrush);
    p.setFont(carattere(11));
    p.setPen(marrone);
    testo_centrato(p, (a + b) / 2, y_bin + 58, q(g.value("nome", std::string("galleria"))));
  }

  // Track: two lines up to the start of the single track, one line after.
  double inizio_unico = lunghezza;
  // Takes the lowest position among the changes to one track. A missing "p1" counts as two tracks,
  // and with no such change the start stays at the line's end, so the whole line is drawn double.
  // From that position on the line is drawn single to its end.
  for (const json* o : oggetti(d, "numero_binari"))
    if (o->value("p1", 2) == 1) inizio_unico = std::min(inizio_unico, o->at("posizione").get<double>());
  p.setPen(QPen(nero, 2));
  p.drawLine(QPointF(X(0), y_bin - 4), QPointF(X(inizio_unico), y_bin - 4));
  p.drawLine(QPointF(X(0), y_bin + 4), QPointF(X(inizio_unico), y_bin + 4));
  // The two lines close onto the centre over 8 pixels, so the single track begins at the middle
  // height.
  p.drawLine(QPointF(X(inizio_unico), y_bin - 4), QPointF(X(inizio_unico) + 8, y_bin));
  p.drawLine(QPointF(X(inizio_unico), y_bin + 4), QPointF(X(inizio_unico) + 8, y_bin));
  p.drawLine(QPointF(X(inizio_unico) + 8, y_bin), QPointF(X(lunghezza), y_bin));

  // Bridges: brackets around the track over their span.
  {
    // -1 means that no bridge is open. An object with "p5" 1 opens one 50 m before itself, and one
    // with "p4" 1 closes it 25 m after itself. An object with both marks, at 1000, gives a span
    // from 950 to 1025. An end with no open bridge is ignored, and the pairing depends on the
    // order of the objects.
    double inizio = -1;
    for (const json* o : oggetti(d, "ponte")) {
      const double pos = o->at("posizione").get<double>();
      if (o->value("p5", 0) == 1) inizio = pos - 50;
      if (o->value("p4", 0) == 1 && inizio >= 0) {
        const double a = X(inizio), b = X(pos + 25);
        p.setPen(QPen(azzurro, 2));
        for (double y : {y_bin - 11.0, y_bin + 11.0}) p.drawLine(QPointF(a, y), QPointF(b, y));
        p.drawLine(QPointF(a - 3, y_bin - 15), QPointF(a, y_bin - 11));
        p.drawLine(QPointF(b + 3, y_bin - 15), QPointF(b, y_bin - 11));
        p.drawLine(QPointF(a - 3, y_bin + 15), QPointF(a, y_bin + 11));
        p.drawLine(QPointF(b + 3, y_bin + 15), QPointF(b, y_bin + 11));
        inizio = -1;
      }
    }
  }

  // Junctions: a line leaving the track towards its side.
  for (const json* o : oggetti(d, "bivio")) {
    if (o->value("p4", 0) != 0) continue;  // pole markers
    const double x = X(o->at("posizione").get<double>());
    // "p5" 1 or 2 sends the branch upwards; other values, and a missing one, send it downwards.
    const double verso = o->value("p5", 0) == 1 || o->value("p5", 0) == 2 ? -1 : 1;
    p.setPen(QPen(grigio, 1.5));
    p.drawLine(QPointF(x, y_bin + verso * 4), QPointF(x + 22, y_bin + verso * 26));
  }

  // Level crossings.
  for (const json* o : oggetti(d, "passaggio_livello")) {
    const double x = X(o->at("posizione").get<double>());
    p.setPen(QPen(nero, 1.5));
    p.drawLine(QPointF(x - 5, y_bin - 20), QPointF(x + 5, y_bin - 10));
    p.drawLine(QPointF(x + 5, y_bin - 20), QPointF(x - 5, y_bin - 10));
    p.setFont(carattere(10));
    testo_centrato(p, x, y_bin - 23, QStringLiteral("PL"));
  }

  // Slowdowns: an orange band above the track with the speed.
  {
    const auto fini = oggetti(d, "fine_rallentamento");
    for (const json* o : oggetti(d, "inizio_rallentamento")) {
      const double a = o->at("posizione").get<double>();
      // Length assumed when no end follows the start: 300 m.
      double b = a + 300;
      // Takes the first end, in list order, that lies beyond the start, so ends must be listed by
      // ascending position. With ends at 4000 and 5600, a start at 5000 runs to 5600.
      for (const json* f : fini)
        if (f->at("posizione").get<double>() > a) {
          b = f->at("posizione").get<double>();
          break;
        }
      // At least 3 pixels wide, so that a slowdown of a few metres can still be seen.
      p.fillRect(QRectF(X(a), y_bin - 40, std::max(3.0, X(b) - X(a)), 7), arancio);
      p.setPen(arancio.darker(130));
      p.setFont(carattere(11, true));
      testo_centrato(p, (X(a) + X(b)) / 2, y_bin - 45, QString::number(o->value("p1", 0)));
    }
  }

  // Stations: a box over their extent, a siding inside, the name above and the kilometre below.
  int fila = 0;
  for (const auto& s : stazioni) {
    const double a = X(s.at("inizio").get<double>()), b = X(s.at("fine").get<double>());
    const double r = X(s.at("riferimento").get<double>());
    p.setPen(QPen(nero, 1.2));
    p.setBrush(QColor(250, 246, 232));
    // The filled box covers the track drawn earlier, which is why the running tracks are drawn
    // again inside it.
    p.drawRoundedRect(QRectF(a, y_bin - 22, b - a, 44), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(nero, 2));
    // The station's start alone decides: a station that begins before the single track is drawn
    // with two tracks, even if the change falls inside it.
    const bool doppio = s.at("inizio").get<double>() < inizio_unico;
    if (doppio) {
      p.drawLine(QPointF(a, y_bin - 4), QPointF(b, y_bin - 4));
      p.drawLine(QPointF(a, y_bin + 4), QPointF(b, y_bin + 4));
      p.drawLine(QPointF(a + 6, y_bin + 4), QPointF(a + 14, y_bin + 14));
      p.drawLine(QPointF(a + 14, y_bin + 14), QPointF(b - 14, y_bin + 14));
      p.drawLine(QPointF(b - 14, y_bin + 14), QPointF(b - 6, y_bin + 4));
    } else {
      p.drawLine(QPointF(a, y_bin), QPointF(b, y_bin));
      p.drawLine(QPointF(a + 4, y_bin), QPointF(a + 12, y_bin + 12));
      p.drawLine(QPointF(a + 12, y_bin + 12), QPointF(b - 12, y_bin + 12));
      p.drawLine(QPointF(b - 12, y_bin + 12), QPointF(b - 4, y_bin));
    }
    p.fillRect(QRectF(r - 5, y_bin - 20, 10, 6), marrone);  // the passenger building
    p.setPen(nero);
    p.setFont(carattere(13, true));
    // Names alternate between two heights so that those of neighbouring stations do not run into
    // each other.
    const double y_nome = fila % 2 == 0 ? 92 : 110;
    testo_centrato(p, r, y_nome, q(s.at("nome").get<std::string>()));
    p.setPen(QPen(grigio, 1, Qt::DotLine));
    p.drawLine(QPointF(r, y_nome + 4), QPointF(r, y_bin - 22));
    ++fila;
  }

  // Line signals (main red, distant yellow) and departure signals.
  for (const json* o : oggetti(d, "segnale_linea")) {
    const double x = X(o->at("posizione").get<double>());
    // "p2" from 10 up marks a main signal; lower or missing values give the yellow lamp.
    // disegna_piano applies the same limit, so the two must change together.
    const bool protezione = o->value("p2", 0) >= 10;
    segnale(p, x, y_bin, 1, protezione ? rosso : giallo);
  }
  for (const json* o : oggetti(d, "segnale_partenza_linea"))
    segnale(p, X(o->at("posizione").get<double>()), y_bin, 1, rosso, true);

  // Kilometres: a tick at every whole kilometre of the chainage.
  p.setPen(QPen(nero, 1));
  p.drawLine(QPointF(X(0), y_km - 8), QPointF(X(lunghezza), y_km - 8));
  p.setFont(carattere(11));
  const double passo_km = lunghezza <= 15000 ? 1 : 2;
  double km_prec = std::floor(chilometro(d, 0) / passo_km);
  // Samples the line every 10 m and puts a tick where the kilometre step changes, so a tick stands
  // at most 10 m late, one pixel at the larger scale. Position 0 gets a tick in any case.
  for (double pos = 0; pos <= lunghezza; pos += 10) {
    // Comparing steps for a difference, not for growth, also serves falling kilometres and jumps
    // in the table.
    const double k = std::floor(chilometro(d, pos) / passo_km);
    if (k != km_prec || pos == 0) {
      const double x = X(pos);
      p.drawLine(QPointF(x, y_km - 12), QPointF(x, y_km - 4));
      // Rounded, not cut: with falling kilometres the change shows just past the boundary, at
      // 11.99 for example, and the label must still read 12.
      testo_centrato(p, x, y_km + 10, QString::number(std::lround(chilometro(d, pos))));
    }
    km_prec = k;
  }
  for (const auto& s : stazioni) {
    p.setPen(grigio);
    p.setFont(carattere(10));
    testo_centrato(p, X(s.at("riferimento").get<double>()), y_bin + 44,
                   q("km " + km_testo(chilometro(d, s.at("riferimento").get<double>()))));
  }

  // Speeds and gradients: boxes over the stretches where each value holds.
  auto fascia = [&](const json& lista, double y, bool pendenza) {
    std::vector<double> inizi;
    for (const auto& r : lista) inizi.push_back(r.at("da").get<double>());
    // The line's end closes the last stretch, so each row reaches to the next one's start. Rows at
    // 0 and 3000 on a line of 8000 m give boxes 0-3000 and 3000-8000.
    inizi.push_back(lunghezza);
    for (size_t i = 0; i + 1 < inizi.size(); ++i) {
      const double a = X(inizi[i]), b = X(std::min(inizi[i + 1], lunghezza));
      // Drops rows that start at or beyond the line's end, and the first of two rows with the same
      // start; the box that remains shows the later row's value, as valore_a picks it.
      if (b <= a) continue;
      const double v = valore_a(lista, inizi[i]);
      p.setPen(QPen(nero, 1));
      p.setBrush(i % 2 == 0 ? QColor(242, 242, 242) : carta);
      p.drawRect(QRectF(a, y, b - a, 28));
      p.setBrush(Qt::NoBrush);
      if (pendenza && v != 0) {
        p.setPen(QPen(verde, 1.5));
        // The diagonal climbs from left to right for a positive gradient and falls for a negative
        // one. It carries the sign, since the number is printed as an absolute value.
        p.drawLine(QPointF(a + 2, v > 0 ? y + 25 : y + 3), QPointF(b - 2, v > 0 ? y + 3 : y + 25));
      }
      p.setPen(nero);
      p.setFont(carattere(11, !pendenza));
      const QString t = pendenza ? (v == 0 ? QStringLiteral("0") : QString::number(std::abs(v))) : QString::number(v);
      // A box of 18 pixels or less stays without its number, which would spill over its
      // neighbours.
      if (b - a > 18) {
        const double w = QFontMetrics(p.font()).horizontalAdvance(t) + 6;
        // Clears a patch in the box's own colour, so that the diagonal does not cross the number.
        // The shade must match the brush chosen above for odd and even boxes.
        if (pendenza) p.fillRect(QRectF((a + b) / 2 - w / 2, y + 6, w, 15), i % 2 == 0 ? QColor(242, 242, 242) : carta);
        testo_centrato(p, (a + b) / 2, y + 18, t);
      }
    }
  };
  fascia(d.at("velocita_kmh"), y_vel, false);
  fascia(d.at("profilo_per_mille"), y_pend, true);

  // Legend.
  p.setPen(QPen(grigio, 1));
  p.drawLine(QPointF(10, y_leg - 14), QPointF(W - 10, y_leg - 14));
  p.setFont(carattere(11));
  double x = 16;
  // Writes a label beside the symbol at the current x, then moves x on by the given width. Each
  // symbol must therefore be drawn before its voce call, and the width must cover both symbol and
  // label.
  auto voce = [&](const QString& t, double larghezza) {
    p.setPen(nero);
    p.drawText(QPointF(x + 26, y_leg + 6), t);
    x += larghezza;
  };
  segnale(p, x + 6, y_leg - 24, 1, rosso);
  voce(QStringLiteral("segnale di protezione o di partenza"), 250);
  segnale(p, x + 6, y_leg - 24, 1, giallo);
  voce(QStringLiteral("segnale di avviso o di blocco"), 230);
  p.fillRect(QRectF(x, y_leg, 22, 7), arancio);
  voce(QStringLiteral("rallentamento (km/h)"), 180);
  p.setPen(QPen(marrone, 1.5, Qt::DashLine));
  p.drawRect(QRectF(x, y_leg - 4, 22, 14));
  voce(QStringLiteral("galleria"), 110);
  p.setPen(QPen(azzurro, 2));
  p.drawLine(QPointF(x, y_leg - 2), QPointF(x + 22, y_leg - 2));
  p.drawLine(QPointF(x, y_leg + 10), QPointF(x + 22, y_leg + 10));
  voce(QStringLiteral("ponte"), 100);
  p.setFont(carattere(11));
  p.setPen(grigio);
  p.drawText(QPointF(16, y_leg + 40),
             QStringLiteral("Pendenze in salita (\u2030) nel senso di marcia del treno; velocità massime per il rango B."));
  // Ends the painting before the image is returned; otherwise the painter would still be active on
  // an image being handed over.
  p.end();
  return im;
}

// ----------------------------------------------------------------------------- station plans

struct binario {
  QString nome;
  double y;      // pixels
  double da, a;  // metres: where the track leaves its points and where it ends
};

// piani fills this by position in braces, so the order of the fields matters. disegna_piano needs
// at least one track, and at least four when `capolinea` is true, because it sizes the building by
// the fourth.
struct piano_stazione {
  std::string nome;
  double da, a;      // metres shown
  double metri_px;
  std::vector<binario> binari;  // the first is the line's own track
  bool capolinea;    // the tracks end in buffer stops at their `a`, the building across the head
  std::string file;  // ".bmp" or ".rle"
};

// Plans by line: a crossing station on the single track, or the terminus with its head tracks.
std::vector<piano_stazione> piani(const std::string& linea) {
  if (linea == "Prato_Vaiano")
    return {{"La Briglia", 7600, 8650, 1.0, {{"I", 330, 7900, 8350}, {"II", 420, 7990, 8260}}, false, ".bmp"}};
  if (linea == "Rassegna") {
    // A ladder leaves the line at 38620 m and reaches each track in turn.
    std::vector<binario> b;
    const char* nomi[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    // Each track lies 46 pixels lower and starts 55.2 m further on than the one before: II at
    // 38675.2 m, VII at 38951.2 m. The 1.5 repeats the plan's metres per pixel given below and
    // must change with it, or the ladder changes its slope.
    for (int i = 0; i < 7; ++i) b.push_back({nomi[i], 180.0 + i * 46.0, 38620.0 + i * 46.0 * 1.5 * 0.8, 39541});
    return {{"Rocca Vallata", 38100, 39700, 1.5, b, true, ".rle"}};
  }
  // A line with no entry here has no station plans, and main then writes just its line diagram.
  return {};
}

QImage disegna_piano(const json& d, const piano_stazione& pi) {
  // Looked up before anything is drawn: a plan whose station is missing from the description ends
  // the run with an error.
  const json& s = stazione(d, pi.nome);
  const double sx = 60;
  const int W = static_cast<int>(sx * 2 + (pi.a - pi.da) / pi.metri_px);
  // The height is fixed, and the legend, kilometres and table are measured up from the bottom. The
  // rule over the legend lies at 484, so tracks and their labels must stay above it; the lowest
  // now is at 456.
  const int H = 760;
  QImage im(W, H, QImage::Format_RGB32);
  im.fill(carta);
  QPainter p(&im);
  // Without smoothing: the plan keeps few colours and is stored run-length encoded.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  auto font = [](double punti, bool g = false) {
    QFont f = carattere(punti, g);
    // Smoothed letters would add in-between shades, which break the runs of one colour and take up
    // places in the 256-colour table of bitmap_rle8.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
  };
  // Unlike the line diagram's columns, these count from the first metre shown in the plan, not
  // from the start of the line.
  auto X = [&](double m) { return sx + (m - pi.da) / pi.metri_px; };
  const double rif = s.at("riferimento").get<double>();
  const binario& primo = pi.binari.front();
  const double y0 = primo.y;

  p.setPen(nero);
  p.setFont(font(22, true));
  p.drawText(QPointF(20, 34), q("PIANO SCHEMATICO DELLA STAZIONE DI " + pi.nome).toUpper());
  p.setFont(font(14));
  // The number of tracks of the terminus is written into the text, not counted, so it must be kept
  // in step with piani.
  p.drawText(QPointF(20, 58), q("Fabbricato viaggiatori al km " + km_testo(chilometro(d, rif)) + "  -  " +
                                 (pi.capolinea ? std::string("stazione di testa a sette binari")
                                               : std::string("stazione d'incrocio sul semplice binario"))));
  p.setPen(QPen(grigio, 1));
  p.drawLine(QPointF(10, 70), QPointF(W - 10, 70));

  // Platforms under the tracks: one beside the first track, islands between the pairs that follow.
  const double m_da = pi.capolinea ? 39000 : rif - 150, m_a = pi.capolinea ? 39560 : rif + 130;
  p.setPen(QPen(nero, 1));
  p.setBrush(grigio_chiaro);
  p.drawRect(QRectF(X(m_da), y0 - 38, X(m_a) - X(m_da), 24));
  for (size_t i = 1; i < pi.binari.size(); i += 2) {
    const double ya = pi.binari[i - 1].y + 12, yb = pi.binari[i].y - 12;
    p.drawRect(QRectF(X(m_da), ya, X(m_a) - X(m_da), yb - ya));
  }
  p.setBrush(Qt::NoBrush);
  p.setFont(font(12));
  p.drawText(QPointF(X(m_da) + 6, y0 - 21), QStringLiteral("marciapiede h 55 cm"));
  if (!pi.capolinea) {
    // The level walkway from the building's platform to the island.
    p.setPen(QPen(nero, 1, Qt::DashLine));
    // Runs from the lower edge of the first platform to the upper edge of the island, so its ends
    // follow the 14 and 12 pixel gaps used for those.
    p.drawLine(QPointF(X(rif), y0 - 14), QPointF(X(rif), y0 + 12));
    p.setPen(nero);
    p.drawText(QPointF(X(rif) + 6, y0 + 40), QStringLiteral("attraversamento a raso"));
  }

  // Passenger building: beside the first track, or across the head of a terminus.
  p.setBrush(QColor(232, 208, 170));
  p.setPen(QPen(marrone, 2));
  // The terminus building stands beyond the track ends and reaches down to the fourth track: from
  // 140 to 318 for tracks that start at 180 and lie 46 apart.
  const QRectF fv = pi.capolinea ? QRectF(X(39575), y0 - 40, 50, pi.binari[3].y - y0 + 40)
                                 : QRectF(X(rif) - 70, y0 - 104, 140, 56);
  p.drawRect(fv);
  p.setBrush(Qt::NoBrush);
  p.setFont(font(14, true));
  p.setPen(marrone);
  testo_centrato(p, fv.center().x(), fv.center().y() + 6, QStringLiteral("F.V."));

  // The line's track, the points and the station tracks.
  p.setPen(QPen(nero, 3));
  // In a terminus the line stops at the first track's end; in a crossing station it runs on across
  // the whole plan.
  const double fine_linea = pi.capolinea ? primo.a : pi.a;
  p.drawLine(QPointF(X(pi.da), y0), QPointF(X(fine_linea), y0));
  for (size_t i = 1; i < pi.binari.size(); ++i) {
    const binario& b = pi.binari[i];
    if (pi.capolinea) {
      // The ladder from the line's points to this track.
      p.drawLine(QPointF(X(pi.binari[i - 1].da), pi.binari[i - 1].y), QPointF(X(b.da), b.y));
    } else {
      // Length in metres of the slanting link, derived from its height in pixels. For track II of
      // La Briglia: (420 - 330) * 1.0 * 0.8 = 72 m, so the points fall at 7918 and 8332, within
      // the first track's 7900 to 8350.
      const double obliquo = (b.y - y0) * pi.metri_px * 0.8;
      p.drawLine(QPointF(X(b.da - obliquo), y0), QPointF(X(b.da), b.y));
      p.drawLine(QPointF(X(b.a), b.y), QPointF(X(b.a + obliquo), y0));
    }
    p.drawLine(QPointF(X(b.da), b.y), QPointF(X(b.a), b.y));
  }
  for (const binario& b : pi.binari) {
    if (pi.capolinea) p.fillRect(QRectF(X(b.a), b.y - 9, 7, 18), rosso);  // buffer stop
    p.setFont(font(14, true));
    p.setPen(blu);
    p.drawText(QPointF(X(b.da + (pi.capolinea ? 70 : 60)), b.y + 19), QStringLiteral("Binario ") + b.nome);
  }

  // Signals of the arriving direction below the track, of the other direction above it.
  p.setFont(font(12));
  for (const auto& o : d.at("oggetti")) {
    const double pos = o.at("posizione").get<double>();
    // The description covers the whole line, so objects outside the stretch shown are passed over;
    // both limits are included.
    if (pos < pi.da || pos > pi.a) continue;
    if (o.at("tipo") == "segnale_linea") {
      const bool protezione = o.value("p2", 0) >= 10;
      segnale(p, X(pos), y0, 1, protezione ? rosso : giallo);
      p.setPen(nero);
      p.drawText(QPointF(X(pos) - 20, y0 + 52), q((protezione ? "protezione km " : "avviso km ") + km_testo(chilometro(d, pos))));
    }
    if (o.at("tipo") == "segnale_partenza_linea")
      for (const binario& b : pi.binari) segnale(p, X(pos), b.y, 1, rosso, true);
  }
  if (pi.capolinea) {
    // Departure signals at the head of every track, towards the line.
    for (const binario& b : pi.binari) segnale(p, X(b.a - 40), b.y, -1, rosso, true);
  } else {
    // This signal is not looked up among the objects: it is placed 250 m beyond the station's end,
    // and its kilometre is worked out from there.
    const double opposto = s.at("fine").get<double>() + 250;
    segnale(p, X(opposto), y0, -1, rosso);
    p.setPen(nero);
    p.drawText(QPointF(X(opposto) - 40, y0 - 44), q("protezione km " + km_testo(chilometro(d, opposto))));
    for (const binario& b : pi.binari) segnale(p, X(b.da + 30), b.y, -1, rosso, true);
  }

  // The carriages standing on the first track, to couple to.
  for (const auto& o : d.at("oggetti")) {
    if (o.at("tipo") != "obiettivo_aggancio") continue;
    const double pos = o.at("posizione").get<double>() + 3;
    for (int i = 0; i < 3; ++i) {
      // Carriages follow each other every 26.4 m. At 1.5 m per pixel that is 17.6 pixels, less one
      // at either end, which leaves a visible gap between them.
      const QRectF c(X(pos + i * 26.4) + 1, y0 - 7, 26.4 / pi.metri_px - 2, 14);
      p.fillRect(c, verde);
      p.setPen(nero);
      p.drawRect(c);
    }
    p.setFont(font(12));
    p.setPen(verde.darker(150));
    p.drawText(QPointF(X(pos) - 10, y0 - 44), QStringLiteral("tre carrozze in sosta"));
  }
  // The default 0 is an integer, so the value is read as whole metres. Zero or a missing value
  // draws no stopping mark.
  const double arretramento = s.value("arretramento_fermata", 0);
  if (pi.capolinea && arretramento > 0) {
    const double x = X(s.at("fine").get<double>() - arretramento);
    p.setPen(QPen(arancio, 2));
    p.drawLine(QPointF(x, y0 - 12), QPointF(x, y0 + 12));
    p.setFont(font(12));
    p.drawText(QPointF(x - 110, y0 - 44), QStringLiteral("punto di fermata"));
  }

  // Legend, kilometres and the track table below the plan.
  const double y_leg = H - 250;
  p.setPen(QPen(grigio, 1));
  p.drawLine(QPointF(10, y_leg - 26), QPointF(W - 10, y_leg - 26));
  p.setFont(font(12));
  segnale(p, 26, y_leg - 22, 1, rosso);
  p.setPen(nero);
  p.drawText(QPointF(44, y_leg + 6), QStringLiteral("segnale di protezione o di partenza"));
  segnale(p, 300, y_leg - 22, 1, giallo);
  p.setPen(nero);
  p.drawText(QPointF(318, y_leg + 6), QStringLiteral("segnale di avviso"));
  p.setPen(QPen(nero, 1));
  p.setBrush(grigio_chiaro);
  p.drawRect(QRectF(470, y_leg - 6, 30, 14));
  p.setBrush(Qt::NoBrush);
  p.drawText(QPointF(508, y_leg + 6), QStringLiteral("marciapiede"));
  if (pi.capolinea) {
    p.fillRect(QRectF(620, y_leg - 8, 7, 18), rosso);
    p.drawText(QPointF(636, y_leg + 6), QStringLiteral("paraurti"));
    p.fillRect(QRectF(720, y_leg - 6, 24, 14), verde);
    p.drawText(QPointF(752, y_leg + 6), QStringLiteral("veicoli in sosta"));
  }

  const double y_km = H - 170;
  p.setPen(QPen(nero, 1));
  p.drawLine(QPointF(X(pi.da), y_km), QPointF(X(pi.a), y_km));
  p.setFont(font(12));
  // Ticks fall on round hundreds of the position along the line, while the labels show the
  // kilometre from the table, so a label need not end in 00.
  for (double m = std::ceil(pi.da / 100) * 100; m <= pi.a; m += 100) {
    p.drawLine(QPointF(X(m), y_km - 5), QPointF(X(m), y_km + 5));
    testo_centrato(p, X(m), y_km + 20, q(km_testo(chilometro(d, m))));
  }
  double y = H - 120;
  p.setFont(font(13, true));
  p.drawText(QPointF(20, y), QStringLiteral("Binario"));
  p.drawText(QPointF(140, y), QStringLiteral("Lunghezza utile"));
  p.drawText(QPointF(320, y), QStringLiteral("Impiego"));
  p.setFont(font(13));
  for (size_t i = 0; i < pi.binari.size(); ++i) {
    const binario& b = pi.binari[i];
    // The table lists four tracks of a terminus; the sentence printed below it speaks for V to
    // VII.
    if (pi.capolinea && i >= 4) break;
    y += 20;
    p.drawText(QPointF(20, y), b.nome);
    p.drawText(QPointF(140, y), QString::number(std::lround(b.a - b.da)) + QStringLiteral(" m"));
    const QString impiego = pi.capolinea ? (i == 0 ? QStringLiteral("arrivi e partenze; materiale in sosta")
                                                   : QStringLiteral("arrivi e partenze"))
                                         : (i == 0 ? QStringLiteral("corretto tracciato")
                                                   : QStringLiteral("incroci e precedenze, deviata a 30 km/h"));
    p.drawText(QPointF(320, y), impiego);
  }
  const auto& fermata = s.value("dati_fermata", json::array());
  y += 20;
  if (pi.capolinea)
    p.drawText(QPointF(20, y), QStringLiteral("da V a VII: binari di ricovero del materiale, senza marciapiede verso il VII."));
  else if (fermata.size() >= 10 && fermata[9].get<int>() > 100)
    p.drawText(QPointF(20, y), QStringLiteral("Binari di partenza muniti di marmotte (segnali bassi)."));
  p.end();
  return im;
}

// ----------------------------------------------------------------------------- writing

// A bitmap with 256 colours, each row run-length encoded (runs of one colour index, a line end after
// each row, the bitmap's end after the last), rows from the bottom up.
QByteArray bitmap_rle8(const QImage& sorgente) {
  // Dithering would scatter pixels of different colours and ruin the runs, so colours are matched
  // without spreading the error.
  QImage im = sorgente.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QVector<QRgb> tavola = im.colorTable();
  // Padded with zero entries to exactly 256, because the header states that count and the pixel
  // offset allows 1024 bytes for the table.
  tavola.resize(256);
  QByteArray pixel;
  for (int y = im.height() - 1; y >= 0; --y) {
    const uchar* riga = im.constScanLine(y);
    int x = 0;
    while (x < im.width()) {
      // A run holds 1 to 255 pixels: the count must fit in a byte, and a count of 0 introduces the
      // format's special codes. A row of 600 equal pixels becomes runs of 255, 255 and 90, six
      // bytes in all.
      int n = 1;
      while (x + n < im.width() && n < 255 && riga[x + n] == riga[x]) ++n;
      pixel.append(static_cast<char>(n));
      pixel.append(static_cast<char>(riga[x]));
      x += n;
    }
    pixel.append('\0');
    // After the zero, another 0 ends the row and a 1 ends the bitmap. Row 0 is written last, so it
    // takes the 1 in place of a row end.
    pixel.append(y == 0 ? '\1' : '\0');
  }
  QByteArray f;
  // Writes the low byte first, as the BMP format requires, whatever the machine's own byte order.
  auto u16 = [&](int v) {
    f.append(static_cast<char>(v & 0xFF));
    f.append(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // File header, information header and colour table: the pixels start at byte 1078. The pixels
  // are encoded before the header is written because their size goes into it twice.
  const uint32_t dati = 14 + 40 + 256 * 4;
  f.append("BM");
  u32(dati + static_cast<uint32_t>(pixel.size()));
  u16(0);
  u16(0);
  u32(dati);
  u32(40);
  u32(static_cast<uint32_t>(im.width()));
  // A positive height means that rows are stored from the bottom up, which matches the order of
  // the encoding loop.
  u32(static_cast<uint32_t>(im.height()));
  u16(1);
  u16(8);
  u32(1);  // run-length encoded, 8 bits
  u32(static_cast<uint32_t>(pixel.size()));
  // Pixels per metre, across and then down: about 96 per inch.
  u32(3780);
  u32(3780);
  u32(256);
  u32(0);
  for (QRgb c : tavola) {
    // Table entries go blue, green, red and a zero byte, the reverse of the usual order.
    f.append(static_cast<char>(qBlue(c)));
    f.append(static_cast<char>(qGreen(c)));
    f.append(static_cast<char>(qRed(c)));
    f.append('\0');
  }
  return f + pixel;
}

void salva(const QImage& im, const std::string& file) {
  bool ok = false;
  // The file's ending selects the writer: ".rle" goes through bitmap_rle8, since Qt's own BMP
  // writer does not compress, and the rest through Qt. The length is tested first because size() -
  // 4 would wrap round on a shorter name.
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".rle") == 0) {
    QFile f(q(file));
    ok = f.open(QIODevice::WriteOnly) && f.write(bitmap_rle8(im)) > 0;
  } else {
    ok = im.save(q(file), "BMP");
  }
  if (!ok) errore("impossibile scrivere " + file);
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any font is used, since measuring and drawing text depend on it.
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: genera_documenti_linea <descrizione.json> <cartella scenari>\n");
    // Wrong usage gives 2, a failure while reading or drawing 1, success 0.
    return 2;
  }
  // Covers malformed JSON, missing keys read with at(), values of the wrong type and the failures
  // raised by errore.
  try {
    std::ifstream in(argv[1]);
    if (!in) errore(std::string("impossibile leggere ") + argv[1]);
    const json d = json::parse(in);
    // A scenario described by what differs from another of its line: the line's documents are
    // drawn from the line's own description.
    if (d.contains("linea_da")) return 0;
    const std::string linea = d.at("nome_linea");
    const std::string cartella = std::string(argv[2]) + "/" + linea + "_linea";
    // Written before the plans are drawn, so if a plan fails the line diagram is already on disk
    // although the program returns 1.
    salva(schema_linea(d), cartella + "Schema della linea.bmp");
    for (const piano_stazione& pi : piani(linea))
      salva(disegna_piano(d, pi), cartella + "Piano della stazione di " + pi.nome + pi.file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "genera_documenti_linea: %s\n", e.what());
    return 1;
  }
  return 0;
}
