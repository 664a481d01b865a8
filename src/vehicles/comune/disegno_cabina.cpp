/*
 * Draws the parts of a cab onto a surface from sprites, polygons and text, and remembers what was
 * drawn. Pictures are reached through sprite_cabina, whose null result makes the copying functions
 * do nothing, while round shapes and needles get their corners from punto_polare and are mostly
 * filled by poligono_pieno. Parts that change are compared with a drawn copy kept by the caller or
 * in stato_mezzo, and that copy is updated as they are drawn. Colours stay set on the surface
 * after a call, so some shapes depend on the one drawn just before them.
 */
#include "vehicles/comune/disegno_cabina.h"

#include <array>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "platform/numbers.h"

namespace comune {

namespace {

constexpr double q = 3.1415;  // the half turn the cab's drawings use

}  // namespace

// Gives null for a negative number, one past the end of Picture13 or an empty item, so callers
// test the pointer and need no range check of their own.
const platform::Surface* sprite_cabina(int elemento) {
  auto& elementi = controlli_form1().Picture13;
  if (elemento < 0 || static_cast<size_t>(elemento) >= elementi.size() ||
      !elementi[static_cast<size_t>(elemento)])
    return nullptr;
  return &elementi[static_cast<size_t>(elemento)]->surface();
}

int32_t larghezza_sprite(int elemento) {
  const platform::Surface* s = sprite_cabina(elemento);
  return s != nullptr ? s->width() : 0;
}

int32_t altezza_sprite(int elemento) {
  const platform::Surface* s = sprite_cabina(elemento);
  return s != nullptr ? s->height() : 0;
}

void copia_sprite(platform::Surface& su, int elemento, int32_t x, int32_t y) {
  if (const platform::Surface* s = sprite_cabina(elemento))
    su.bitblt(x, y, s->width(), s->height(), *s, 0, 0);
}

void ripristina_sfondo(platform::Surface& su, int elemento, const posizione_cabina& p,
                       posa_sfondo posa) {
  const platform::Surface* s = sprite_cabina(elemento);
  if (s == nullptr || !p.presente()) return;
  const int32_t w = s->width(), h = s->height();
  int32_t x = p.x + posa.dx, y = p.y + posa.dy;
  // Centring replaces the offsets, so dx and dy count only when centrata is false. A sprite 25
  // wide centred on x = 100 starts from 87.5 and is placed at 88.
  if (posa.centrata) {
    x = platform::round_i32(p.x - w / 2.0);
    y = platform::round_i32(p.y - h / 2.0);
  }
  su.bitblt(x, y, w, h, *s, 0, 0);
}

// The slot is used as an index without a check: the caller must pass one that colori_cabina has.
platform::Colore colore_cabina(int slot) {
  return static_cast<platform::Colore>(stato_mezzo.colori_cabina[static_cast<size_t>(slot)].colore);
}

// As y grows downwards on the surface, angle 0 points right and a growing angle turns clockwise; a
// quarter turn less than 0 points up.
platform::Punto punto_polare(int32_t cx, int32_t cy, double r, double a) {
  return {platform::round_i32(cx + r * std::cos(a)), platform::round_i32(cy + r * std::sin(a))};
}

void poligono_pieno(platform::Surface& su, std::span<const platform::Punto> punti,
                    platform::Colore bordo, platform::Colore interno) {
  su.fore_color = bordo;
  su.fill_color = interno;
  su.fill_solid = true;
  su.polygon(punti.data(), static_cast<int>(punti.size()));
}

void lancetta_sottile(platform::Surface& su, const posizione_cabina& c, double a, double punta,
                      double spalla, platform::Colore colore) {
  if (!c.presente()) return;
  // The corners run round the outline, from the tip down one side, through the base and up the
  // other; another order would make the sides cross.
  const platform::Punto p[] = {punto_polare(c, punta, a),      punto_polare(c, spalla, a - 0.05),
                               punto_polare(c, 4.5, a - 0.23), punto_polare(c, 4.5, a),
                               punto_polare(c, 4.5, a + 0.23), punto_polare(c, spalla, a + 0.05)};
  poligono_pieno(su, p, colore, colore);
}

void pomello(platform::Surface& su, platform::Punto k, double r, platform::Colore bordo,
             platform::Colore interno) {
  std::array<platform::Punto, 12> p;
  double angolo = 0;
  for (platform::Punto& v : p) {
    v = punto_polare(k.x, k.y, r, angolo);
    // Twelve steps of 0.5236 make 6.2832, a full turn, so the last corner stands one step before
    // the first and the polygon closes evenly.
    angolo += 0.5236;
  }
  poligono_pieno(su, p, bordo, interno);
}

platform::Punto maniglia_freno(platform::Surface& su, int32_t cx, int32_t cy, double a, double base,
                               double lunghezza, double raggio_pomello, const colori_maniglia& colori) {
  const platform::Punto leva[] = {
      punto_polare(cx, cy, base, a + 0.25), punto_polare(cx, cy, base, a - 0.25),
      punto_polare(cx, cy, lunghezza, a - 0.03), punto_polare(cx, cy, lunghezza, a + 0.03)};
  poligono_pieno(su, leva, colori.leva_bordo, colori.leva_interno);
  const platform::Punto k = punto_polare(cx, cy, lunghezza, a);
  // The knob comes after the lever, as it is centred on the lever's end and must cover it.
  pomello(su, k, raggio_pomello, colori.pomello_bordo, colori.pomello_interno);
  return k;
}

void disegna_leva_scorrevole(double posizione, int32_t corsa, const posizione_cabina& p,
                             int maschera, int pomello, double& disegnata,
                             estensione_manopola& estensione) {
  const platform::Surface* m = sprite_cabina(maschera);
  const int32_t w = m != nullptr ? m->width() : 0, h = m != nullptr ? m->height() : 0;
  // With a travel of 80 and p.y at 100, position 0.25 gives y = 160, and position 1 gives 100, the
  // top.
  const int32_t y = platform::round_i32((1 - posizione) * corsa + p.y);
  if (p.presente()) {
    platform::Surface& cabina = platform::form1().surface();
    // MergePaint turns the window white where the mask is black and leaves it alone where the mask
    // is white; SrcAnd then lays the knob into the white area. The second copy without the first
    // would mix the knob with what lies behind it.
    if (m != nullptr) cabina.bitblt(p.x, y, w, h, *m, 0, 0, platform::RasterOp::MergePaint);
    if (const platform::Surface* k = sprite_cabina(pomello))
      cabina.bitblt(p.x, y, k->width(), k->height(), *k, 0, 0, platform::RasterOp::SrcAnd);
  }
  // The position and the rows are stored even when nothing was drawn. With y = 160 and a mask 20
  // high the rows run from 158 to 179; without a mask the height counts as 0.
  disegnata = posizione;
  estensione.alto = y - 2;
  estensione.basso = y + h - 1;
}

void disegna_elementi_cabina(std::span<const elemento_cabina> elementi) {
  platform::Surface& cabina = platform::form1().surface();
  for (const elemento_cabina& el : elementi) {
    if (el.stato == el.disegnato) continue;
    copia_sprite(cabina, el.acceso ? el.sprite_acceso : el.sprite_spento, el.posizione.x,
                 el.posizione.y);
    // The field is a reference, so this writes to the caller's variable even through a const
    // element. Setting that variable to a value the state never takes forces a redraw.
    el.disegnato = el.stato;
  }
}

void disegna_poligono_circolare(platform::Surface& superficie, int32_t cx, int32_t cy,
                                int32_t raggio_interno, int32_t raggio_esterno,
                                int32_t colore_bordo, int32_t colore_riempimento, int32_t n) {
  // Also keeps the division by n below from a zero.
  if (n < 1) return;
  superficie.fore_color = static_cast<platform::Colore>(colore_bordo);
  superficie.fill_color = static_cast<platform::Colore>(colore_riempimento);
  superficie.fill_solid = true;
  const double passo = q / n;
  std::vector<platform::Punto> p(static_cast<size_t>(2 * (n + 1) + 1));
  // The ring is two polygons, one for each half turn, mirrored by the sign of the angle. Each goes
  // out along the outer arc, back along the inner one and returns to its first point: with n = 10
  // that is 11 + 11 + 1 = 23 points, the size given to the vector.
  for (const double verso : {1.0, -1.0}) {
    size_t k = 0;
    for (int i = 0; i <= n; ++i) p[k++] = punto_polare(cx, cy, raggio_esterno, verso * i * passo);
    for (int i = n; i >= 0; --i) p[k++] = punto_polare(cx, cy, raggio_interno, verso * i * passo);
    p[k++] = p[0];
    superficie.polygon(p.data(), static_cast<int>(k));
  }
}

// The rim must come first, because it sets the black pen and fill that the spokes, knob and hub
// use. The factor 37.698 is 12 times q, six full turns. Each spoke tapers from radius 40 to a
// short side through the hub, and the knob sits a quarter turn behind the angle, so at the top
// when the wheel is released.
void disegna_volantino(platform::Surface& su, const posizione_cabina& c, double volantino) {
  disegna_poligono_circolare(su, c.x, c.y, 40, 46, 0, 0, 10);
  const double a = volantino * 37.698;
  for (int k = 0; k < 4; ++k) {
    const double t = k * q / 2 + a;
    const platform::Punto raggio[4] = {punto_polare(c, 40, t - 0.04), punto_polare(c, 40, t + 0.04),
                                       punto_polare(c, 2, t + 1.57075),
                                       punto_polare(c, 2, t - 1.57075)};
    su.polygon(raggio, 4);
  }
  // The handle's knob and the hub, in the colours the rim left.
  auto cerchio = [&su](platform::Punto k) { su.ellipse(k.x - 9, k.y - 9, k.x + 9, k.y + 9); };
  cerchio(punto_polare(c, 41, a - 1.57075));
  cerchio({c.x, c.y});
}

// Holds true from one scrivi_orologio_digitale until the run's time reaches another second, so a
// caller can use it to skip the redraw.
bool orologio_invariato() {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  return c.orologio_ore == m.orologio_disegnato_ore &&
         c.orologio_minuti == m.orologio_disegnato_minuti &&
         c.orologio_secondi == m.orologio_disegnato_secondi;
}

std::string due_cifre(int32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", static_cast<int>(n));
  return b;
}

void scrivi_orologio_digitale(platform::Surface& su, const posizione_cabina& p, int slot) {
  const StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  su.fore_color = colore_cabina(slot);
  su.font_name = "arial";
  su.font_size = 12;
  su.font_bold = true;
  const int32_t x = p.x, y = p.y;
  const unsigned formato =
      platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;
  su.draw_text(due_cifre(c.orologio_secondi), {x + 70, y, x + 90, y + 20}, formato);
  su.draw_text(due_cifre(c.orologio_minuti), {x + 35, y, x + 55, y + 20}, formato);
  su.draw_text(due_cifre(c.orologio_ore), {x, y, x + 20, y + 20}, formato);
  // The colon boxes overlap those of the digits, 16 to 36 against 0 to 20 and 35 to 55, which does
  // no harm since only a narrow centred colon is written in them.
  su.draw_text(":", {x + 16, y, x + 36, y + 20}, formato);
  su.draw_text(":", {x + 52, y, x + 72, y + 20}, formato);
  m.orologio_disegnato_ore = c.orologio_ore;
  m.orologio_disegnato_minuti = c.orologio_minuti;
  m.orologio_disegnato_secondi = c.orologio_secondi;
}

}  // namespace comune
