// The cab generator of every vehicle family: it reads the description of a family's desk (the JSON
// file data/<family>/cabina_<family>.json: every element with its layout key, place, size and
// look) and writes the family's cab and reduced desk-view cab pictures, the sprites of every lit,
// pressed, thrown or turned element, the lever knobs on near-white for their masks, the display's
// letters and digits, the other-controls panel with its sprites, the two cab layouts and the
// desk's calibration file.
//   genera_cabina <description> <folder>
// The pictures go into <folder>/bmp, named "<family>_<name>.bmp". A description that names no
// picture file for its cab or its panel gives only the layout of what it describes.
#include <QFontMetricsF>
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
#include <stdexcept>
#include <string>

#include "cabina_disegnata.h"
#include "schermi_cabina.h"

namespace {

using cabina::colore;
using cabina::disegna_cabina;
using cabina::intero;
using cabina::nella_cabina;
using cabina::riquadro;
using cabina::riquadro_spia;
using cabina::Tavolozza;
using cabina::tavolozza;
using cabina::json;
using cabina::parola;
using cabina::presente;
using cabina::reale;
using cabina::testo;
using cabina::testo_di;

// --- writing
std::string cartella_bmp, prefisso;
int file_scritti = 0;

void salva(const QImage& im, const std::string& nome) {
  const std::string percorso = cartella_bmp + "/" + prefisso + nome + ".bmp";
  if (!cabina::salva_bmp(im, percorso)) throw std::runtime_error("cannot write " + percorso);
  ++file_scritti;
}

// The display's lettering: each glyph in the display's colour on its dark glass, cut at its slot,
// centred across it on whole pixels. All stand on one baseline, where the capitals' tops and the
// descenders' feet keep as far from the glass's top and bottom edges.
void lettere_display(const QImage& cab, const json& e) {
  const json& lettere = e.at("lettere");
  const QColor luce = colore(lettere, "colore");
  const int pixel = intero(lettere, "pixel");
  const int x = intero(e, "x"), y = intero(e, "y"), h = intero(e, "altezza");
  const double base = std::round(
      y + h / 2.0 - QFontMetricsF(cabina::carattere(pixel)).tightBoundingRect("Mp").center().y());
  auto lettera = [&](const std::string& nome, const QString& t, int dx, int w) {
    salva(cabina::ritaglio(cab, QRect(x + dx, y, w, h),
                           [&](QPainter& p) {
                             p.setPen(luce);
                             QFont f = cabina::carattere(pixel);
                             f.setStretch(t.size() > 1 ? 85 : 100);
                             p.setFont(f);
                             const double largo = QFontMetricsF(f).horizontalAdvance(t);
                             p.drawText(QPointF(std::round(x + dx + (w - largo) / 2), base), t);
                           }),
          nome);
  };
  for (const json& g : lettere.at("glifi"))
    lettera(parola(g, "sprite"), testo_di(g, "testo"), intero(g, "dx"), intero(g, "larghezza"));
  const json& cifre = lettere.at("cifre");
  for (int d = 0; d <= 9; ++d)
    lettera(parola(cifre, "sprite") + std::to_string(d), QString::number(d), intero(cifre, "dx"),
            intero(cifre, "larghezza"));
}

// A monitor's pictures: its dark screen, its pages, its tick boxes.
void sprite_monitor(const json& e) {
  if (presente(e, "sprite_spento")) salva(cabina::schermo_spento(e), parola(e, "sprite_spento"));
  if (presente(e, "pagine"))
    for (const json& pagina : e.at("pagine")) salva(cabina::pagina_monitor(e, pagina), parola(pagina, "sprite"));
  if (presente(e, "caselle")) {
    const json& c = e.at("caselle");
    salva(cabina::casella_monitor(intero(c, "lato"), false), parola(c, "vuota"));
    salva(cabina::casella_monitor(intero(c, "lato"), true), parola(c, "spuntata"));
  }
}

// The sprites of an element: lit, pressed, thrown or turned on a copy of the cab; a lever's slot
// as drawn and its knob on near-white.
void sprite_elemento(const QImage& cab, const json& e) {
  const std::string tipo = parola(e, "tipo");
  if (tipo == "vetrino" && presente(e, "lettere")) lettere_display(cab, e);
  if (tipo == "monitor") sprite_monitor(e);
  if (tipo == "leva") {
    const std::string nome = parola(e, "sprite");
    salva(cab.copy(riquadro(e)), nome);
    // the knob's edge blends into the slot's plate it slides over
    const QColor sotto = cab.pixel(intero(e, "x") + 1, intero(e, "y") + intero(e, "altezza") / 2);
    salva(cabina::pomo(e, sotto), nome + "_manopola");
  }
  if (tipo == "roncola") {
    // the cover over the pivot, on white for its mask
    const json& k = e.at("coperchio");
    const int r = intero(k, "raggio");
    QPainterPath disco;
    disco.addEllipse(QPointF(r, r), r - 0.5, r - 0.5);
    salva(cabina::mascherata(2 * r, 2 * r, disco, QColor(96, 94, 88),
                             [&](QPainter& p) { cabina::coperchio_roncola(p, r, r, r); }),
          parola(k, "sprite"));
    return;
  }
  if (tipo == "leva_appesa") {
    const int w = intero(e, "larghezza"), h = intero(e, "altezza");
    salva(cabina::mascherata(w, h, cabina::sagoma_leva_appesa(w, h), QColor(60, 62, 64),
                             [&](QPainter& p) { cabina::leva_appesa(p, w, h); }),
          parola(e, "sprite"));
    return;
  }
  if (tipo == "manopola") {
    const json& nomi = e.at("sprite");
    for (int posizione : {-1, 1}) {
      const QColor scritta = colore(e, "scritta");
      salva(cabina::ritaglio(cab, riquadro(e),
                             [&](QPainter& p) { cabina::manopola_tre(p, e, posizione, scritta); }),
            nomi.at(posizione < 0 ? 0 : 1).get<std::string>());
    }
    return;
  }
  if (!presente(e, "sprite") || tipo == "leva") return;
  if (tipo == "spia") {
    salva(
        cabina::ritaglio(cab, riquadro_spia(e), [&](QPainter& p) { cabina::lampada(p, e, true); }),
        parola(e, "sprite"));
    // The flashing code's lamp: the same lens with a white ring.
    if (presente(e, "sprite_lampeggiante")) {
      const double r = intero(e, "lato") / 2.0;
      salva(cabina::ritaglio(cab, riquadro_spia(e),
                             [&](QPainter& p) {
                               cabina::lampada(p, e, true);
                               p.setPen(QPen(QColor(255, 255, 255), 1));
                               p.setBrush(Qt::NoBrush);
                               p.drawEllipse(QPointF(intero(e, "x") + r, intero(e, "y") + r),
                                             r - 1.5, r - 1.5);
                             }),
            parola(e, "sprite_lampeggiante"));
    }
  } else if (tipo == "pulsante") {
    salva(cabina::ritaglio(cab, riquadro(e), [&](QPainter& p) { cabina::pulsante(p, e, true); }),
          parola(e, "sprite"));
    // an element with a picture of its own at rest as well
    if (presente(e, "sprite_spento")) salva(cab.copy(riquadro(e)), parola(e, "sprite_spento"));
  } else if (tipo == "interruttore") {
    salva(
        cabina::ritaglio(cab, riquadro(e), [&](QPainter& p) { cabina::interruttore(p, e, true); }),
        parola(e, "sprite"));
  } else if (tipo == "chiave") {
    int posizione = 0;
    for (const json& nome : e.at("sprite")) {
      ++posizione;
      salva(
          cabina::ritaglio(cab, riquadro(e), [&](QPainter& p) { cabina::chiave(p, e, posizione); }),
          nome.get<std::string>());
    }
  }
}

// The other-controls panel at rest, and its sprites drawn on the recess colour. A "posto" is a
// place the program draws itself.
void disegna_pannello(const json& d) {
  const int larghezza = intero(d, "larghezza"), altezza = intero(d, "altezza");
  const json& colori = d.at("colori");
  const QColor piastra = colore(colori, "piastra"), chiara = colore(colori, "piastra_chiara");
  const QColor scura = colore(colori, "piastra_scura"), scritta = colore(colori, "scritta");
  QImage im(larghezza, altezza, QImage::Format_RGB32);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, altezza);
    g.setColorAt(0, chiara);
    g.setColorAt(0.15, piastra);
    g.setColorAt(1, piastra.darker(118));
    p.fillRect(im.rect(), g);
    p.setPen(QPen(scura, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, larghezza - 3, altezza - 3));
    for (const QPoint v : {QPoint(8, 8), QPoint(larghezza - 9, 8), QPoint(8, altezza - 9),
                           QPoint(larghezza - 9, altezza - 9)})
      cabina::vite_pannello(p, v.x(), v.y());
    cabina::etichetta_pannello(p, cabina::riquadro_titolo_pannello(d), testo_di(d, "titolo"), scritta);
    for (const json& e : d.at("elementi")) {
      const std::string tipo = parola(e, "tipo");
      const int x = intero(e, "x"), y = intero(e, "y");
      if (presente(e, "incasso")) {
        const json& i = e.at("incasso");
        const QRectF r(x + i.at(0).get<int>(), y + i.at(1).get<int>(), i.at(2).get<int>(),
                       i.at(3).get<int>());
        cabina::incasso(p, r, scura, chiara);
      }
      if (tipo == "interruttore_quadro") {
        cabina::interruttore_quadro(p, x, y, intero(e, "lato"), false);
      } else if (tipo == "selettore") {
        cabina::selettore(p, x, y, e.at("valori"), 0);
      } else if (tipo == "sede_volantino") {
        // The wheel's seat: a dark round recess; the wheel itself is drawn by the program.
        const double r = intero(e, "raggio");
        QRadialGradient sede(QPointF(x, y), r);
        sede.setColorAt(0, piastra.darker(150));
        sede.setColorAt(0.9, piastra.darker(125));
        sede.setColorAt(1, scura);
        p.setPen(Qt::NoPen);
        p.setBrush(sede);
        p.drawEllipse(QPointF(x, y), r, r);
      } else if (tipo == "esclusione") {
        cabina::esclusione(p, x, y, intero(e, "larghezza"), intero(e, "altezza"),
                           testo_di(e, "etichetta"), false, scritta);
      } else if (tipo == "pulsante") {
        cabina::pulsante(p, e, false);
      } else if (tipo == "pulsante_quadro") {
        cabina::pulsante_quadro(p, x, y, intero(e, "lato"), colore(e, "colore"), false);
      } else if (tipo == "disco") {
        // the drum's window: a dark ring round the disc, the index at the top
        const double l = intero(e, "lato");
        p.setPen(Qt::NoPen);
        p.setBrush(scura);
        p.drawEllipse(QPointF(x, y), l / 2 + 5, l / 2 + 5);
        p.setBrush(QColor(200, 30, 20));
        const QPointF indice[] = {QPointF(x - 5, y - l / 2 - 12), QPointF(x + 5, y - l / 2 - 12),
                                  QPointF(x, y - l / 2 - 3)};
        p.drawPolygon(indice, 3);
        cabina::disco_numerato(p, x - l / 2, y - l / 2, l, intero(e, "numeri"), 0);
      } else if (tipo != "posto") {
        throw std::runtime_error("unknown panel element kind \"" + tipo + "\"");
      }
      for (const auto& [r, t] : cabina::etichette_pannello(e))
        cabina::etichetta_pannello(p, r, t, scritta);
    }
  }
  salva(im, parola(d, "file"));
  for (const json& e : d.at("elementi")) {
    const std::string tipo = parola(e, "tipo");
    // a push-button pressed, cut from the panel as drawn
    if (tipo == "pulsante")
      salva(cabina::ritaglio(im, riquadro(e), [&](QPainter& p) { cabina::pulsante(p, e, true); }),
            parola(e, "sprite"));
    if (tipo == "interruttore_quadro") {
      const int lato = intero(e, "lato");
      salva(
          cabina::su_fondo(lato, lato, scura,
                           [&](QPainter& p) { cabina::interruttore_quadro(p, 0, 0, lato, true); }),
          parola(e, "sprite"));
    } else if (tipo == "selettore") {
      const json& valori = e.at("valori");
      for (int passo = 0; passo < static_cast<int>(valori.size()); ++passo)
        salva(cabina::su_fondo(56, 40, scura,
                               [&](QPainter& p) { cabina::selettore(p, 0, 0, valori, passo); }),
              parola(e, "sprite") + valori[static_cast<size_t>(passo)].get<std::string>());
    } else if (tipo == "pulsante_quadro") {
      const int x = intero(e, "x"), y = intero(e, "y"), lato = intero(e, "lato");
      salva(cabina::ritaglio(im, QRect(x, y, lato, lato),
                             [&](QPainter& p) {
                               cabina::pulsante_quadro(p, x, y, lato, colore(e, "colore"), true);
                             }),
            parola(e, "sprite"));
    } else if (tipo == "disco") {
      // the disc at each of its numbers, square, centred on its place
      const int l = intero(e, "lato"), n = intero(e, "numeri");
      const int x = intero(e, "x") - l / 2, y = intero(e, "y") - l / 2;
      for (int passo = 0; passo < n; ++passo) {
        char nome[16];
        std::snprintf(nome, sizeof nome, "%02d", passo + 1);
        salva(cabina::ritaglio(im, QRect(x, y, l, l),
                               [&](QPainter& p) { cabina::disco_numerato(p, x, y, l, n, passo); }),
              parola(e, "sprite") + nome);
      }
    } else if (tipo == "esclusione") {
      const int w = intero(e, "larghezza"), h = intero(e, "altezza");
      salva(cabina::su_fondo(w, h, scura,
                             [&](QPainter& p) {
                               cabina::esclusione(p, 0, 0, w, h, testo_di(e, "etichetta"), true,
                                                  scritta);
                             }),
            parola(e, "sprite"));
    }
  }
}

// --- the layouts and the calibration
// One record, its name in the code page of the program's text files.
void riga(std::ofstream& f, const std::string& nome, int x, int y) {
  f << '"' << QString::fromStdString(nome).toLatin1().toStdString() << "\", " << x << ", " << y
    << "\r\n";
}

// The layout: the view's place, then every element with a layout key in the description's order,
// then the panel's places. An element of the other cab, and the panel with the reduced cab, is
// written at 0, 0, no place: the reduced cab's layout thus names every place the reader looks for,
// and read over the full cab's layout (the two cabs swapped) it takes the full cab's elements away.
void scrivi_posizioni(const json& d, const std::string& percorso, bool ridotta) {
  std::ofstream f(percorso, std::ios::binary);
  const json& c = d.at("cabina");
  riga(f, "finestra esterna", intero(c.at("finestra"), "x"), 0);
  auto posto = [&](const std::string& chiave, bool qui, int x, int y) {
    riga(f, chiave, qui ? x : 0, qui ? y : 0);
  };
  for (const json& e : c.at("elementi"))
    if (presente(e, "chiave")) {
      const bool qui = nella_cabina(e, ridotta);
      posto(parola(e, "chiave"), qui, intero(e, "x"), intero(e, "y"));
      // a controller's cover: its top-left corner
      if (presente(e, "coperchio")) {
        const json& k = e.at("coperchio");
        const int r = intero(k, "raggio");
        posto(parola(k, "chiave"), qui, intero(e, "x") - r, intero(e, "y") - r);
      }
    }
  if (presente(d, "pannello"))
    for (const json& e : d.at("pannello").at("elementi"))
      posto(parola(e, "chiave"), !ridotta, intero(e, "x"), intero(e, "y"));
  if (!f) throw std::runtime_error("cannot write " + percorso);
}

// The desk's calibration, text lines: each potentiometer channel's raw ends "minimum,maximum", the
// brake valve's two reference outputs, the combination lever's three detents, the key's off delay
// in whole seconds.
void scrivi_taratura(const json& t, const std::string& percorso) {
  std::ofstream f(percorso, std::ios::binary);
  for (const json& c : t.at("potenziometri"))
    f << c.at(0).get<int>() << "," << c.at(1).get<int>() << "\r\n";
  auto numero = [&](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    f << b << "\r\n";
  };
  for (const json& v : t.at("freno_continuo")) numero(v.get<double>());
  for (const json& v : t.at("leva_combinazione")) numero(v.get<double>());
  f << intero(t, "ritardo_chiave_rs") << "\r\n";
  if (!f) throw std::runtime_error("cannot write " + percorso);
}

void genera(const json& d, const std::string& cartella) {
  prefisso = parola(d, "famiglia") + "_";
  cartella_bmp = cartella + "/bmp";
  const json& c = d.at("cabina");
  // A description without its pictures' files gives the layouts alone.
  if (presente(c, "file")) {
    const Tavolozza t = tavolozza(c.at("colori"));
    const QImage cab = disegna_cabina(c, t, false);
    salva(cab, parola(c, "file"));
    if (presente(c, "file_ridotta")) salva(disegna_cabina(c, t, true), parola(c, "file_ridotta"));
    for (const json& e : c.at("elementi")) sprite_elemento(cab, e);
  }
  if (presente(d, "pannello") && presente(d.at("pannello"), "file")) disegna_pannello(d.at("pannello"));
  scrivi_posizioni(d, cartella + "/" + parola(c, "posizioni"), false);
  if (presente(c, "posizioni_ridotte"))
    scrivi_posizioni(d, cartella + "/" + parola(c, "posizioni_ridotte"), true);
  if (presente(d, "taratura_banco")) {
    const json& t = d.at("taratura_banco");
    scrivi_taratura(t, cartella + "/" + parola(t, "file"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: genera_cabina <description.json> <folder>\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the description");
    genera(json::parse(in), argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "genera_cabina: %s: %s\n", argv[1], e.what());
    return 1;
  }
  std::printf("genera_cabina: %d pictures\n", file_scritti);
  return 0;
}
