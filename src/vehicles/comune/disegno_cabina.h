// The drawing pieces every vehicle family's cab is made of: the sprites and saved backgrounds of
// Picture13, the colours of colori_cabina, points around a pivot, filled polygons, the thin needle
// of the dials, the sliding lever with its masked knob, the two-state elements (lamps, switches,
// buttons) drawn when their state changed, and the digital clock. Each drawer of a family keeps
// its own name and its own numbers, and draws with these.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/surface.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

// The picture of Picture13's item `elemento`; null when the item is not there.
const platform::Surface* sprite_cabina(int elemento);
// Its width and height (0, 0 when it is not there).
int32_t larghezza_sprite(int elemento);
int32_t altezza_sprite(int elemento);

// A sprite copied as it stands with its top-left corner at (x, y); nothing when it is not there.
void copia_sprite(platform::Surface& su, int elemento, int32_t x, int32_t y);

// Where a saved background goes back: centred on the layout position (to the nearest pixel, halves
// to even), or with its top-left corner at the position moved by (dx, dy).
struct posa_sfondo {
  bool centrata = true;
  int32_t dx = 0, dy = 0;
};
// A saved background copied back at its place; nothing when the item is not there or the layout
// lacks the position.
void ripristina_sfondo(platform::Surface& su, int elemento, const posizione_cabina& p,
                       posa_sfondo posa);

// The colour in use of colori_cabina's slot.
platform::Colore colore_cabina(int slot);

// The point at radius r and angle a (radians) around (cx, cy), to the nearest pixel.
platform::Punto punto_polare(int32_t cx, int32_t cy, double r, double a);
inline platform::Punto punto_polare(const posizione_cabina& c, double r, double a) {
  return punto_polare(c.x, c.y, r, a);
}

// A filled polygon outlined in `bordo` and filled with `interno`.
void poligono_pieno(platform::Surface& su, std::span<const platform::Punto> punti,
                    platform::Colore bordo, platform::Colore interno);

// The thin needle of a dial, at angle a around the pivot c: its tip at radius `punta`, shoulders at
// radius `spalla` 0.05 rad to each side, a base of radius 4.5; nothing when the layout lacks c.
void lancetta_sottile(platform::Surface& su, const posizione_cabina& c, double a, double punta,
                      double spalla, platform::Colore colore);

// A 12-sided knob of radius r around k (its corners every 0.5236 rad from angle 0).
void pomello(platform::Surface& su, platform::Punto k, double r, platform::Colore bordo,
             platform::Colore interno);
// A brake handle about the pivot (cx, cy) at angle a: the lever a filled quadrilateral from radius
// `base` (0.25 rad to each side) to `lunghezza` (0.03 rad to each side), and the knob of radius
// `raggio_pomello` at radius `lunghezza`; the knob's centre returned.
struct colori_maniglia {
  platform::Colore leva_bordo, leva_interno, pomello_bordo, pomello_interno;
};
platform::Punto maniglia_freno(platform::Surface& su, int32_t cx, int32_t cy, double a, double base,
                               double lunghezza, double raggio_pomello, const colori_maniglia& colori);

// A sliding lever at `posizione` (0 bottom to 1 top of its travel `corsa`, pixels) on the main
// window: its knob's mask item merged in, then the knob item and-ed over it, at the lever's place p
// moved down by (1 - posizione) x corsa; nothing drawn when the layout lacks p. The position is
// kept as drawn, and the knob's rows, for the mouse, in `estensione`.
void disegna_leva_scorrevole(double posizione, int32_t corsa, const posizione_cabina& p,
                             int maschera, int pomello, double& disegnata,
                             estensione_manopola& estensione);

// One element of the cab with two looks: its state and the state it was last drawn in (-1: not
// yet), its place, whether it shows lit, and its lit and dark sprites.
struct elemento_cabina {
  int32_t& stato;
  int32_t& disegnato;
  posizione_cabina posizione;
  bool acceso;
  int sprite_acceso, sprite_spento;
};
// Each element whose state differs from its drawn state drawn in its look, on the main window.
void disegna_elementi_cabina(std::span<const elemento_cabina> elementi);

// A filled ring of n segments a half turn, outlined in colore_bordo and filled in
// colore_riempimento (an inner radius of 0 gives a disc).
void disegna_poligono_circolare(platform::Surface& superficie, int32_t cx, int32_t cy,
                                int32_t raggio_interno, int32_t raggio_esterno,
                                int32_t colore_bordo, int32_t colore_riempimento, int32_t n);

// The hand-brake wheel on the other-controls panel about the centre c, turned six times over the
// travel `volantino` (0 released to 1 applied), in black: a rim of radii 40 to 46, four spokes,
// the handle's knob and the hub.
void disegna_volantino(platform::Surface& su, const posizione_cabina& c, double volantino);

// The clock shows the time of the run already (hours, minutes and seconds as last drawn).
bool orologio_invariato();
// Two digits, "07".
std::string due_cifre(int32_t n);
// The digital clock written at `p` in colori_cabina's slot: "hh : mm : ss" in bold 12-point
// "arial", centred in boxes 20 pixels high (hours at x, minutes at x + 35, seconds at x + 70, the
// colons at x + 16 and x + 52), and its time kept as drawn.
void scrivi_orologio_digitale(platform::Surface& su, const posizione_cabina& p, int slot);

}  // namespace comune
