// The E.444R's gauge needles (main reservoirs, brake cylinders, line and battery voltmeters, the GS
// voltmeters, the battery ammeter), the cab clock and the filled ring of the hand-brake wheel. A
// needle is one filled polygon on the main window in its colour of colori_cabina; a gauge whose
// layout position is (0, 0) is not there and is not drawn.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/caricamento.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "vehicles/e444r/e444r.h"

namespace e444r {

namespace {

constexpr double q = 3.1415;  // the half turn the cab's drawings use

platform::Punto punto(const posizione_cabina& centro, double raggio, double angolo) {
  return {platform::round_i32(centro.x + raggio * std::cos(angolo)),
          platform::round_i32(centro.y + raggio * std::sin(angolo))};
}

platform::Colore colore_slot(int slot) {
  return static_cast<platform::Colore>(stato_mezzo.colori_cabina[static_cast<size_t>(slot)].colore);
}

void riempi(platform::Surface& s, const platform::Punto* punti, int n, platform::Colore colore) {
  s.fore_color = colore;
  s.fill_color = colore;
  s.fill_solid = true;
  s.polygon(punti, n);
}

// The pressure gauges' needle, tip radius r, at angle a.
void lancetta_a(const posizione_cabina& centro, double a, double r, int slot) {
  if (!centro.presente()) return;
  const std::array<platform::Punto, 11> p = {
      punto(centro, r, a),           punto(centro, 2, a - 0.55),
      punto(centro, 1, a),           punto(centro, 1, a - q),
      punto(centro, 2, a + 0.35 - q), punto(centro, 8, a + 0.25 - q),
      punto(centro, 8, a - 0.25 - q), punto(centro, 4, a - 0.35 - q),
      punto(centro, 1, a - q),       punto(centro, 1, a),
      punto(centro, 4, a + 0.35)};
  riempi(platform::form1().surface(), p.data(), 11, colore_slot(slot));
}

// The volt and ammeters' needle, tip radius r and shoulder radius s, at angle a.
void lancetta_b(const posizione_cabina& centro, double a, double r, double s, int slot) {
  if (!centro.presente()) return;
  const std::array<platform::Punto, 6> p = {
      punto(centro, r, a),          punto(centro, s, a - 0.05), punto(centro, 4.5, a - 0.23),
      punto(centro, 4.5, a),        punto(centro, 4.5, a + 0.23), punto(centro, s, a + 0.05)};
  riempi(platform::form1().surface(), p.data(), 6, colore_slot(slot));
}

bool orologio_invariato() {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  return c.orologio_ore == m.orologio_disegnato_ore &&
         c.orologio_minuti == m.orologio_disegnato_minuti &&
         c.orologio_secondi == m.orologio_disegnato_secondi;
}

std::string due_cifre(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

void disegna_lancetta_manometro_serbatoi() {
  const double v = stato_corsa.pressione_serbatoi_principali;
  stato_mezzo.pressione_serbatoi_principali_disegnata = v;
  lancetta_a(stato_mezzo.posizione_manometro_serbatoi, v * 0.336 + 2.0, 20, 6);
}

void disegna_lancetta_manometro_cilindri() {
  const double v = stato_mezzo.pressione_cilindri_1;
  stato_mezzo.pressione_cilindri_1_disegnata = v;
  const double a = v * 0.519 + 2.11;
  lancetta_a(stato_mezzo.posizione_manometro_cilindri, a, 23, 4);
  lancetta_a(stato_mezzo.posizione_manometro_cilindri_2, a, 23, 5);
}

void disegna_lancetta_voltmetro_linea() {
  const double v = stato_corsa.tensione_linea_indicata;
  stato_mezzo.tensione_linea_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_linea, v * 0.00124 + 2.25, 24, 22, 7);
}

void disegna_lancetta_voltmetro_batterie() {
  const double v = stato_suoni.tensione_batterie;
  stato_mezzo.tensione_batterie_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_batterie, v * 0.118 + 2.339, 18, 16, 10);
}

void disegna_lancetta_voltmetro_gs1() {
  const double v = stato_mezzo.tensione_gs1;
  stato_mezzo.tensione_gs1_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_gs1, v * 0.00995 + 2.251, 23, 20, 39);
}

void disegna_lancetta_voltmetro_gs2() {
  const double v = stato_mezzo.tensione_gs2;
  stato_mezzo.tensione_gs2_disegnata = v;
  lancetta_b(stato_mezzo.posizione_voltmetro_gs2, v * 0.00995 + 2.251, 23, 20, 40);
}

void disegna_lancetta_amperometro_batterie() {
  const double v = stato_mezzo.corrente_batterie;
  // Recorded a tenth of an ampere off, so the needle is redrawn every frame.
  stato_mezzo.corrente_batterie_disegnata = v + 0.1;
  double a = v * 0.0095 + 4.711;
  if (a < 2.3) a = 2.3;
  if (a > 7) a = 7;
  lancetta_b(stato_mezzo.posizione_amperometro_batterie, a, 18, 16, 11);
}

void ripristina_sfondo_orologio() {
  if (orologio_invariato()) return;
  platform::Surface& cabina = platform::form1().surface();
  auto& elementi = controlli_form1().Picture13;
  const StatoMezzo& m = stato_mezzo;
  if (elementi.size() > 157) {
    const platform::Surface& cifre = elementi[148]->surface();
    const platform::Surface& quadrante = elementi[157]->surface();
    if (m.posizione_orologio.presente())
      cabina.bitblt(m.posizione_orologio.x, m.posizione_orologio.y, cifre.width(), cifre.height(),
                    cifre, 0, 0);
    if (m.posizione_orologio_lancette.presente())
      cabina.bitblt(platform::round_i32(m.posizione_orologio_lancette.x - quadrante.width() / 2.0),
                    platform::round_i32(m.posizione_orologio_lancette.y - quadrante.height() / 2.0),
                    quadrante.width(), quadrante.height(), quadrante, 0, 0);
  }
}

void disegna_orologio() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  if (orologio_invariato() || !m.posizione_orologio.presente()) return;
  platform::Surface& s = platform::form1().surface();
  s.fore_color = colore_slot(20);
  s.font_name = "arial";
  s.font_size = 12;
  s.font_bold = true;
  const int x = m.posizione_orologio.x, y = m.posizione_orologio.y;
  const unsigned formato =
      platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;
  s.draw_text(due_cifre(c.orologio_secondi), {x + 70, y, x + 90, y + 20}, formato);
  s.draw_text(due_cifre(c.orologio_minuti), {x + 35, y, x + 55, y + 20}, formato);
  s.draw_text(due_cifre(c.orologio_ore), {x, y, x + 20, y + 20}, formato);
  s.draw_text(":", {x + 16, y, x + 36, y + 20}, formato);
  s.draw_text(":", {x + 52, y, x + 72, y + 20}, formato);
  m.orologio_disegnato_ore = c.orologio_ore;
  m.orologio_disegnato_minuti = c.orologio_minuti;
  m.orologio_disegnato_secondi = c.orologio_secondi;

  const posizione_cabina& o = m.posizione_orologio_lancette;
  const double ore = c.orologio_ore, minuti = c.orologio_minuti, secondi = c.orologio_secondi;
  double a = (minuti / 60 + ore) * q / 6 - q / 2;
  const std::array<platform::Punto, 7> lancetta_ore = {
      punto(o, 14, a), punto(o, 10, a - 0.06), punto(o, 4, a - 2.8), punto(o, 4, a - 3),
      punto(o, 4, a + 3), punto(o, 4, a + 2.8), punto(o, 10, a + 0.06)};
  riempi(s, lancetta_ore.data(), 7, colore_slot(21));
  a = (secondi / 60 + minuti) * q / 30 - q / 2;
  const std::array<platform::Punto, 7> lancetta_minuti = {
      punto(o, 21, a), punto(o, 14, a - 0.05), punto(o, 2, a - 2.8), punto(o, 4, a - 3),
      punto(o, 4, a + 3), punto(o, 2, a + 2.8), punto(o, 14, a + 0.05)};
  riempi(s, lancetta_minuti.data(), 7, colore_slot(22));
  a = secondi * q / 30 - q / 2;
  const std::array<platform::Punto, 2> lancetta_secondi = {punto(o, 19, a), punto(o, 3, a - q)};
  s.fore_color = colore_slot(23);
  s.polyline(lancetta_secondi.data(), 2);
}

void disegna_poligono_circolare(platform::Surface& superficie, int32_t cx, int32_t cy,
                                int32_t raggio_interno, int32_t raggio_esterno,
                                int32_t colore_bordo, int32_t colore_riempimento, int32_t n) {
  if (n < 1) return;
  superficie.fore_color = static_cast<platform::Colore>(colore_bordo);
  superficie.fill_color = static_cast<platform::Colore>(colore_riempimento);
  superficie.fill_solid = true;
  const posizione_cabina centro{cx, cy};
  const double passo = q / n;
  std::vector<platform::Punto> p(static_cast<size_t>(2 * (n + 1) + 1));
  for (const double verso : {1.0, -1.0}) {
    size_t k = 0;
    for (int i = 0; i <= n; ++i) p[k++] = punto(centro, raggio_esterno, verso * i * passo);
    for (int i = n; i >= 0; --i) p[k++] = punto(centro, raggio_interno, verso * i * passo);
    p[k++] = p[0];
    superficie.polygon(p.data(), static_cast<int>(k));
  }
}

}  // namespace e444r
