// The machinery of the cab generator, the same for every family: reading the elements of a desk's
// description, and drawing them with QPainter (antialiased shapes, shading by gradients,
// lettering in Liberation Sans), the sprites cut from the drawn cab or drawn on a near-white
// ground for their masks, and the pictures written as 24-bit BMPs.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cabina {

using json = nlohmann::json;

// --- reading a description: each field of an element, or a clear error naming it
int intero(const json& e, const char* campo);
int intero(const json& e, const char* campo, int predefinito);
double reale(const json& e, const char* campo);
double reale(const json& e, const char* campo, double predefinito);
std::string parola(const json& e, const char* campo, const std::string& predefinito = {});
QString testo_di(const json& e, const char* campo);
// A colour: [r, g, b].
QColor colore(const json& e, const char* campo);
bool presente(const json& e, const char* campo);

// --- lettering, set on whole pixels so that it stays sharp at 1:1
// The smallest lettering a driver reads at a glance: its capitals and figures are 8 rows of ink.
constexpr int kPixelScritte = 10;
// Lettering is narrow, so that names stay beside what they name; a dial's figures are set wide.
QFont carattere(int pixel, bool grassetto = true);
QFont carattere_quadrante(int pixel);
void testo(QPainter& p, const QRectF& r, const QString& t, int pixel, const QColor& c,
           int allinea = Qt::AlignCenter);
// Text drawn so that its tight box is `riquadro` (a box placed on whole pixels, as a gauge's
// layout gives it).
void testo_nel_riquadro(QPainter& p, const QRectF& riquadro, const QString& t, int pixel,
                        const QColor& c, bool quadrante = false);
// An engraved label plate, centred on cx from the top y.
void targhetta(QPainter& p, double cx, double y, const QString& t, int pixel,
               const QColor& scritta);
// A plate of {"testo", "dx", "dy", "pixel"} placed from the anchor (x, y).
void targhetta(QPainter& p, double x, double y, const json& t, const QColor& scritta);
// An element's lettering {"testo", "pixel", "margine", "scarto", "dx"} under its box: as wide as
// the box and a margin on each side, as high as the lettering and a pixel each way, `scarto` below
// it and `dx` to the right.
void etichetta(QPainter& p, const QRectF& box, const json& t, const QColor& scritta);

// --- the shapes of a cab
QPointF polare(double cx, double cy, double r, double a);
void vite(QPainter& p, double x, double y);
// The needle the program draws on a gauge ("lancetta"): the radii of its tip and of its tail (0:
// none), and its breadth where widest, outline included.
struct Lancetta {
  double punta, coda, larghezza;
};
Lancetta lancetta(const json& e);
// Where a gauge's scale stands on its face (of radius rq, about the middle of the pixel its
// needle turns about): each mark as a segment with its pen, each number's tight box and text, the
// unit's tight box, all text on whole pixels. Each number is centred on the mark of the value it
// names, its ink's middle within half a pixel of the line from the pivot through the mark, inside
// the marks' arc; a needle covers the number it points at, as on a gauge. The unit, lettered as
// the cab's labels, stands low on the face, clear of the marks, the numbers, the needle over its
// usual readings and the sweep of its tail. A face that cannot hold a number at its mark, or its
// unit, is a clear error.
struct SegnoQuadrante {
  QPointF da, a;
  double penna;
};
struct NumeroQuadrante {
  QRectF riquadro;
  QString testo;
  int pixel;
};
struct DisposizioneQuadrante {
  QPointF centro;  // the middle of the pixel the needle turns about
  double rq = 0;
  double segno_lungo = 6;  // how far a long mark reaches in from the face's edge
  std::vector<SegnoQuadrante> segni;
  std::vector<NumeroQuadrante> numeri;
  QRectF unita;
  int pixel_unita = kPixelScritte;
};
DisposizioneQuadrante disposizione_quadrante(const json& e);
// A round gauge: bezel, dial with marks and numbers of its scale, unit, hub and glass reflection.
void quadrante(QPainter& p, const json& e, const QColor& nero);
// An edgewise meter: its scale on a sector about the pivot (x, y), seen through a window of 70 x 33
// pixels from (x - 35, y - 45), the needle's pivot hidden below it.
void settore(QPainter& p, const json& e, const QColor& nero);
// A dark glass window of a digital read-out.
void vetrino(QPainter& p, const QRect& r);
// A round lamp in its bezel, dark or lit.
void lampada(QPainter& p, const json& e, bool accesa);
// A push-button with a coloured cap, at rest or pressed.
void pulsante(QPainter& p, const json& e, bool premuto);
// A toggle switch with its lamp: lever down at rest, up and lit when thrown.
void interruttore(QPainter& p, const json& e, bool su);
// A key in its lock, turned to 0 (upright), 1 or 2.
void chiave(QPainter& p, const json& e, int posizione);
// A lever's slot with its notch marks; its knob, its edge blended into `sotto`, on white.
void binario_leva(QPainter& p, const json& e, const QColor& pannello_scuro, const QColor& scritta);
QImage pomo(const json& e, const QColor& sotto);
// A brake valve's quadrant: body (a half disc right of the pivot, its straight edge `fianco` pixels
// left of it, 2 unless given), marks, the optional red arc and the pivot boss.
void freno(QPainter& p, const json& e, const QColor& scritta);

// --- the shapes of a panel
void vite_pannello(QPainter& p, double x, double y);
void etichetta_pannello(QPainter& p, const QRectF& r, const QString& t, const QColor& scritta);
void incasso(QPainter& p, const QRectF& r, const QColor& scura, const QColor& chiara);
// A toggle switch in a square of `lato` pixels at (x, y), off or on with its lamp.
void interruttore_quadro(QPainter& p, double x, double y, double lato, bool acceso);
// A selector with its values and the pointer on step `passo`.
void selettore(QPainter& p, double x, double y, const json& valori, int passo);
// Where value i of n stands on the selector at (x, y), at `raggio` from its knob's centre.
QPointF posizione_selettore(double x, double y, int i, int n, double raggio);
// A rotary switch plate, at rest or thrown.
void esclusione(QPainter& p, double x, double y, double w, double h, const QString& titolo,
                bool escluso, const QColor& scritta);

// --- pictures
// A copy of `base` with `disegno` drawn over it, antialiased, cut at r: a sprite that lands back on
// the same pixels.
QImage ritaglio(const QImage& base, const QRect& r, const std::function<void(QPainter&)>& disegno);
// A picture of w x h on `fondo` with `disegno` drawn at its origin, antialiased.
QImage su_fondo(int w, int h, const QColor& fondo, const std::function<void(QPainter&)>& disegno);
// Writes the picture as a 24-bit BMP; false when it cannot be written.
bool salva_bmp(const QImage& im, const std::string& percorso);

// --- what an element takes on the picture
// A piece of an element: its body (what is drawn of it and what moves on it), a label naming it, or
// a mark of its scale (written beside a lever or round a quadrant; a dial's figures and its unit,
// on its face). A label is the ink of its lettering, or the whole plate it is engraved on
// (`targa`). A body may be a ground lettering is printed on (`fondo`: a plate, a knob's plate, a
// monitor's housing or its screen), or the part of a control that moves, where it rests
// (`mobile`: what the driver takes hold of, which no lettering lies under).
struct Ingombro {
  enum Tipo { corpo, nome, scala };
  Tipo tipo;
  QRectF riquadro;
  QString testo;
  bool targa = false;
  bool fondo = false;
  bool mobile = false;
};
// The ink of text drawn in r with the alignment given (one line).
QRectF riquadro_testo(const QRectF& r, const QString& t, int pixel, int allinea = Qt::AlignCenter);
// Where an engraved plate stands: centred on cx from the top y.
QRectF riquadro_targhetta(double cx, double y, const QString& t, int pixel);
// Where an element's lettering under its box stands.
QRectF riquadro_etichetta(const QRectF& box, const json& t);
// Every piece of an element, in the cab picture's pixels; none for a place the program draws
// itself.
std::vector<Ingombro> ingombri(const json& e);
// Where a brake handle's knob stands at rest ("maniglia": its length, knob and rest value).
QPointF riposo_maniglia(const json& e);
// A sliding lever's named positions ("posizioni": {"valore", "testo"}, 0 at the bottom of its
// travel, 1 at the top): each name's ink beside the slot, on the right, level with the knob's
// middle at that value.
std::vector<std::pair<QRectF, QString>> posizioni_leva(const json& e);
// A vertical bar scale's lettering ("barra"): the ink of each number, level with its mark at the
// bar's right, and of the unit after the highest number, as "30 V" reads.
std::vector<std::pair<QRectF, QString>> scritte_barra(const json& e);
// A brake handle's named positions ("posizioni": {"valore", "testo", "raggio", "scarto"}): each
// name's ink, on whole pixels, centred in the handle's direction at that value, just outside the
// quadrant's rim where the handle and its knob never pass and clear of the names before it; or,
// with `raggio`, centred at that distance from the pivot in that direction turned by `scarto`
// radians.
std::vector<std::pair<QRectF, QString>> posizioni_freno(const json& e);
// The other-controls panel's lettering: each element's name ("etichetta") with the box it is
// centred in, at the top of its recess ("incasso"), over a wheel's seat or a push-button, under a
// drum (a selector's values and a rotary switch's lettering are inside their bodies); and the box
// the panel's title is centred in.
std::vector<std::pair<QRectF, QString>> etichette_pannello(const json& e);
QRectF riquadro_titolo_pannello(const json& pannello);
// Every piece of an element of the other-controls panel, in the panel picture's pixels: its
// recess, its body and the ink of its name.
std::vector<Ingombro> ingombri_pannello(const json& e);
// A hanging lever's box down to the end of its travel: its lettering goes under it.
QRectF sotto_leva_appesa(const json& e);

}  // namespace cabina

namespace cabina {

// --- masked sprites: drawn with hard edges on near-white, so that no pixel of the sprite's rim is
// a blend of its colour and the white its mask leaves out
// A picture of w x h on white with `disegno` drawn: the outline `sagoma` filled in `tinta` without
// antialiasing, then `disegno` (antialiased) clipped to it.
QImage mascherata(int w, int h, const QPainterPath& sagoma, const QColor& tinta,
                  const std::function<void(QPainter&)>& disegno);

// --- a controller turning about a pivot
// The notched sector the handle's arm sweeps, about the pivot (x, y): the arm's direction at
// handle position t (0 to 1) is `angolo` - `ampiezza` x t; marks at each of `tacche` + 1 rest
// positions between radii `da_raggio` and `a_raggio`, the long ones and their names at `segnate`.
void settore_roncola(QPainter& p, const json& e, const QColor& scritta);
// The round cover over the pivot (radius `raggio`), as drawn on the cab: a plain dome in its rim,
// its face left clear for the speed set's number the program writes on it.
void coperchio_roncola(QPainter& p, double cx, double cy, double r);

// --- a three-position control: a reverser lever or a turned knob, at -1, 0 or +1
// Where its pieces stand: the pivot of the lever or the knob, the spaces its names of -1, 0 and +1
// are aligned in and how, its title's space; the lever's length to its grip's centre, the grip's
// and the boss's radius (a knob: no length, its own radius). A reverser's names stand in a row
// along the top of its plate, beyond its grip's reach, so that the one it points at still shows;
// its boss above its title. A knob's names stand round it.
struct DisposizioneManopola {
  QPointF centro;
  QRectF nomi[3];
  int allinea[3] = {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter};
  QRectF titolo;
  double lunghezza = 0, presa = 0, mozzo = 0;
};
DisposizioneManopola disposizione_manopola(const json& e);
// The direction of the lever or the knob's index at a position (radians, y downwards).
double angolo_manopola(const json& e, int posizione);
// What the driver turns, standing at a position: the boxes of the lever's arm, of its grip and of
// its boss, or of the knob (a round piece as the two boxes across it that its rim bounds).
std::vector<QRectF> parti_manopola(const json& e, int posizione);
void manopola_tre(QPainter& p, const json& e, int posizione, const QColor& scritta);

// --- a lever hanging from the roof (the whistle's): the rod and its grip, for a masked sprite
QPainterPath sagoma_leva_appesa(int w, int h);
void leva_appesa(QPainter& p, int w, int h);

// --- a push button of a panel, at rest or pressed, in a square of `lato` at (x, y)
void pulsante_quadro(QPainter& p, double x, double y, double lato, const QColor& tinta,
                     bool premuto);

// --- a drum's disc seen through its window: numbers 1 to n round the rim, number `passo` (0 to
// n - 1) at the top, in a square of `lato` at (x, y)
void disco_numerato(QPainter& p, double x, double y, double lato, int n, int passo);

}  // namespace cabina
