/*
 * Computes needle angles and outlines and walks a family's two tables, one putting saved
 * backgrounds back and one calling the drawers. Both walks rely on the tables' change tests, so a
 * gauge's drawn value must not be updated between its restore and its redraw, or the needle would
 * be wiped and not drawn again.
 */
#include "vehicles/comune/strumenti.h"

#include <algorithm>
#include <cmath>

#include "base/form1_controlli.h"
#include "platform/forms.h"

namespace comune {

bool mosso(double valore, double disegnato, double soglia) {
  return std::abs(valore - disegnato) > (stato_mezzo.fotogramma_allineamento != 0 ? 0.0 : soglia);
}

namespace {

// A duplex gauge's needle: `a0` + 0.519 rad per bar, exactly `a5` and `a0` near its marks.
double angolo_manometro_doppio(double bar, double a5, double a0) {
  // The marks agree with the line, 5 x 0.519 + 2.118 = 4.713, so the snap hides small wavering:
  // 4.995 bar also stands at 4.713.
  if (std::abs(bar - 5) < 0.01) return a5;
  if (std::abs(bar) < 0.01) return a0;
  return bar * 0.519 + a0;
}

}  // namespace

double angolo_condotta(double bar) { return angolo_manometro_doppio(bar, 4.713, 2.118); }
double angolo_barilotto(double bar) { return angolo_manometro_doppio(bar, 4.705, 2.11); }
double angolo_manometro(double bar) { return bar * 0.519 + 2.11; }

std::array<punto_lancetta, 7> lancetta_con_coda(double punta, double spalla, double scarto,
                                                double coda) {
  // the tail's half breadth at the hub: four fifths of the shoulders'
  const double mezza = 0.8 * spalla * std::sin(scarto);
  const double mezzo = coda / 2;
  // A point behind the pivot lies near pi from the needle; atan2 gives the angle its half breadth
  // takes up at that distance. The points run round the outline from the tip, an order the polygon
  // needs.
  const double dietro = M_PI - std::atan2(mezza, mezzo), fondo = M_PI - std::atan2(mezza / 2, coda);
  return {{{punta, 0},
           {spalla, -scarto},
           {mezzo, -dietro},
           {coda, -fondo},
           {coda, fondo},
           {mezzo, dietro},
           {spalla, scarto}}};
}

void lancetta(platform::Surface& su, const posizione_cabina& c, double a,
              std::span<const punto_lancetta> forma, platform::Colore colore) {
  if (!c.presente()) return;
  std::array<platform::Punto, 12> p;
  // An outline of more than twelve points is cut to its first twelve.
  const size_t n = std::min(forma.size(), p.size());
  for (size_t i = 0; i < n; ++i) p[i] = punto_polare(c, forma[i].raggio, a + forma[i].scarto);
  poligono_pieno(su, std::span(p.data(), n), colore, colore);
}

void ripristina_sfondi(std::span<const ripristino> tabella) {
  platform::Surface& cabina = platform::form1().surface();
  platform::Surface& pannello = comandi_immagine();
  for (const ripristino& r : tabella) {
    // Called without a null check, so a restore row must have a test, unlike a redraw row.
    if (!r.test()) continue;
    for (int k = 0; k < r.numero_copie; ++k) {
      const copia_sfondo& c = r.copie[k];
      ripristina_sfondo(r.su_pannello ? pannello : cabina, c.elemento,
                        c.luogo != nullptr ? *c.luogo : stato_mezzo.*c.posizione, c.posa);
    }
  }
}

void ridisegna_strumenti(std::span<const ridisegno> tabella) {
  for (const ridisegno& r : tabella) {
    if (r.test != nullptr && !r.test()) continue;
    if (r.posizioni[0] != nullptr) {
      bool presente = false;
      for (posizione_mezzo p : r.posizioni)
        if (p != nullptr && (stato_mezzo.*p).presente()) presente = true;
      if (!presente) continue;
    }
    r.disegna();
  }
}

}  // namespace comune
