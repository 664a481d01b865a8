// What the families' key handlers do alike: the test of a command's binding against a key, the
// toggle of a switch, the momentary commands held by a key (sanders, horn, whistle) and the keys of
// the cab-signal repeater.
#pragma once

#include <cstdint>
#include <string>

#include "vehicles/stato_mezzo.h"

// A family's four input handlers, each taking its event's values by reference as the system's
// handlers do.
struct gestori_input {
  void (*tasto_premuto)(int16_t& tasto, int16_t& maiuscole);
  void (*tasto_rilasciato)(int16_t& tasto, int16_t& maiuscole);
  void (*mouse_premuto)(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
  void (*mouse_rilasciato)(int16_t& pulsante, int16_t& maiuscole, float& x, float& y);
};

// An input event of the main window handed to the family's handler for its kind.
void smista_input(const gestori_input& gestori, evento_input evento, int16_t codice, int16_t maiuscole, float x,
                  float y);

// The shift value of a release: it matches a binding whatever its shift state.
inline constexpr int16_t maiuscole_rilascio = 12345;

// Whether the key (`tasto`, `maiuscole`) is bound to command `n` of the vehicle's key map.
bool tasto_di_comando(int n, int16_t tasto, int16_t maiuscole);

// A switch toggled: 1 when it was 0, else 0.
void inverti(int32_t& interruttore);

// Sanders (19), horn (17) and whistle (18) pressed: each set to 1 (held by a key) only from 0, so
// that a hold of the mouse (2) stays the mouse's.
void tasti_momentanei_premuti(int16_t tasto, int16_t maiuscole);
// Their release clears only a key's hold (1).
void tasti_momentanei_rilasciati(int16_t tasto);
// A mouse button's release clears only the mouse's holds (2).
void momentanei_mouse_rilasciati();

// The desk's switches and buttons the locomotives' keys work alike: the breaker's open (39) and
// close (40) buttons held, REC (38), the pantographs T1 (34) and T2 (35), the compressors CD (37),
// the control circuits CC (49) and the low and high headlights (41, 42) toggled, the anti-slip test
// (50) held; their release lets the held ones go.
void tasti_interruttori_premuti(int16_t tasto, int16_t maiuscole);
void tasti_interruttori_rilasciati(int16_t tasto);

// The repeater's keys pressed: brake re-arm (14), acknowledgement (15), pre-acknowledgement (16),
// then its key off (11), on (12) and from on to position 2 (13), in this order (a key bound to both
// (12) and (13) takes it from 0 to 2).
void tasti_ripetizione_segnali(int16_t tasto, int16_t maiuscole);

// Whether a press at (x, y) falls strictly inside the box (a, b) x (c, d) around the place `p` of
// the cab or of a panel: p.x + a < x < p.x + b and p.y + c < y < p.y + d.
bool intorno(const posizione_cabina& p, float x, float y, int a, int b, int c, int d);

// The repeater's key and its passing-at-danger lamp clicked at (x, y): a click within `margine`
// pixels left of or above the lamp and up to 9 right of or below it turns the key from on (1) to
// position 2; otherwise a click in the key's box (-5, 25) x (-5, 27) takes an inserted key out
// (ending a pending acknowledgement) or puts it in.
void clic_chiave_rs(float x, float y, int margine);

// A press in the box of a brake handle (`p` with the box a..b, c..d): on its grip (`gx`, `gy`;
// within 10 px across and 15 px down) a drag starts from the handle where it stands (`posizione`,
// into `riferimento`, the rate 1); elsewhere in the box the handle runs at `sopra` (a rate of
// +-80) for a press above `p`, the other way for one below it. The automatic handle runs towards
// braking from above (-80), the independent one applies from above (+80).
void premi_maniglia_freno(float x, float y, const posizione_cabina& p, int a, int b, int c, int d, int32_t gx,
                          int32_t gy, double posizione, double& riferimento, double& velocita, double sopra);

// The other-controls panel shown or hidden (a desk's reduced cab has none). Shown, it takes the
// picture `immagine` (the program folder's path as the system writes it; one that cannot be read or
// is larger than the window ends the program, carica_pannello) and stands at the top right of the
// main window. 1 when it has just been shown, 0 when hidden, -1 when it stayed as it was.
int alterna_pannello_altri_comandi(const std::string& immagine);
