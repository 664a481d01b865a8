// The instruments of a cab redrawn only when their values moved: each family's table of saved
// backgrounds put back before the view is drawn, and its table of needles and levers drawn again
// after it, both walked the same way.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/stato_mezzo.h"

namespace comune {

// The live value differs from the value drawn by more than the instrument's threshold (a
// difference equal to it does not count); in an aligning frame, by anything at all.
bool mosso(double valore, double disegnato, double soglia);

// The pressure gauges' needles at `bar` (radians), alike in every cab: the duplex gauge's brake
// pipe and equalising reservoir needles, which stand exactly on their marks within 0.01 bar of 5
// and of 0, and a single gauge's needle (the cylinders', and the main reservoirs' on a 0..10 bar
// face).
double angolo_condotta(double bar);
double angolo_barilotto(double bar);
double angolo_manometro(double bar);

// A layout position of stato_mezzo.
using posizione_mezzo = posizione_cabina StatoMezzo::*;

// A needle's outline: each point at its radius from the pivot and its angle off the needle.
struct punto_lancetta {
  double raggio, scarto;
};
// A pointer with its counterweight: the tip at radius `punta`, the shoulders at radius `spalla`,
// `scarto` radians to each side; behind the pivot a tail `coda` long, at the hub narrower than the
// shoulders and tapering to half that, so that the value is read at the tip alone.
std::array<punto_lancetta, 7> lancetta_con_coda(double punta, double spalla, double scarto,
                                                double coda);
// The needle of outline `forma` at angle a about c, outlined and filled in `colore`; nothing when
// the layout lacks c.
void lancetta(platform::Surface& su, const posizione_cabina& c, double a,
              std::span<const punto_lancetta> forma, platform::Colore colore);

// The two ways a background goes back: centred on its place, or with its corner there.
constexpr posa_sfondo sfondo_centrato{true, 0, 0};
constexpr posa_sfondo sfondo_in_angolo{false, 0, 0};

// One saved background: its Picture13 item, the layout position and how it is placed there; a
// family's own place (`luogo`, outside stato_mezzo) stands for the position when given.
struct copia_sfondo {
  int elemento;
  posizione_mezzo posizione;
  posa_sfondo posa;
  const posizione_cabina* luogo = nullptr;
};
// A row of the restore table: the instrument's change test, one or two backgrounds, on the main
// window or on the other-controls panel.
struct ripristino {
  bool (*test)();
  copia_sfondo copie[2];
  int numero_copie;
  bool su_pannello;
};
// For each row whose test holds, in the table's order, its backgrounds copied back.
void ripristina_sfondi(std::span<const ripristino> tabella);

// A row of the redraw table: the drawer, its change test (null: every frame) and the gauge's
// positions (a gauge the layout lacks altogether is not drawn; a row without positions leaves that
// to its drawer).
struct ridisegno {
  void (*disegna)();
  bool (*test)();
  posizione_mezzo posizioni[2];
};
// For each row whose test holds, in the table's order, its drawer called.
void ridisegna_strumenti(std::span<const ridisegno> tabella);

}  // namespace comune
