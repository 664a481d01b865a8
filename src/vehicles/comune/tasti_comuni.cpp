/*
 * Hands an input event to one of four handlers and holds the steps such handlers share. Keys are
 * matched against the bindings in stato_corsa.tasti and clicks against boxes around places of the
 * cab. The outcome is mostly a small number written into global state, chiefly stato_mezzo.
 * Momentary commands store who holds them (0 nobody, 1 a key, 2 the mouse), so the press and
 * release functions must agree on these codes.
 */
#include "vehicles/comune/tasti_comuni.h"

#include <cmath>
#include <cstddef>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "line/codici_rs.h"
#include "line/stato_linea.h"
#include "base/tasti.h"
#include "sound/stato_suoni.h"
#include "vehicles/comune/immagini_cabina.h"
#include "vehicles/stato_mezzo.h"

// The handlers take references, but here they bind to this function's own copies, so a value a
// handler changes does not reach the caller. The pointer for the event is called untested and must
// be set.
void smista_input(const gestori_input& gestori, evento_input evento, int16_t codice, int16_t maiuscole, float x,
                  float y) {
  switch (evento) {
    case evento_input::tasto_premuto:
      gestori.tasto_premuto(codice, maiuscole);
      break;
    case evento_input::tasto_rilasciato:
      gestori.tasto_rilasciato(codice, maiuscole);
      break;
    case evento_input::mouse_premuto:
      gestori.mouse_premuto(codice, maiuscole, x, y);
      break;
    case evento_input::mouse_rilasciato:
      gestori.mouse_rilasciato(codice, maiuscole, x, y);
      break;
  }
}

// `n` must be a valid index of the key map, as it is used without a range test.
bool tasto_di_comando(int n, int16_t tasto, int16_t maiuscole) {
  return test_tasto_comando(stato_corsa.tasti[static_cast<size_t>(n)], tasto, maiuscole);
}

void inverti(int32_t& interruttore) { interruttore = interruttore == 0 ? 1 : 0; }

void tasti_momentanei_premuti(int16_t tasto, int16_t maiuscole) {
  StatoMezzo& m = stato_mezzo;
  if (tasto_di_comando(19, tasto, maiuscole) && m.comando_sabbiere == 0) m.comando_sabbiere = 1;
  if (tasto_di_comando(17, tasto, maiuscole) && stato_suoni.comando_tromba == 0) stato_suoni.comando_tromba = 1;
  if (tasto_di_comando(18, tasto, maiuscole) && m.comando_fischio == 0) m.comando_fischio = 1;
}

void tasti_momentanei_rilasciati(int16_t tasto) {
  StatoMezzo& m = stato_mezzo;
  // The release ignores shift, so a key pressed with Shift still ends its hold when Shift was let
  // go first.
  if (tasto_di_comando(19, tasto, maiuscole_rilascio) && m.comando_sabbiere == 1) m.comando_sabbiere = 0;
  if (tasto_di_comando(17, tasto, maiuscole_rilascio) && stato_suoni.comando_tromba == 1) stato_suoni.comando_tromba = 0;
  if (tasto_di_comando(18, tasto, maiuscole_rilascio) && m.comando_fischio == 1) m.comando_fischio = 0;
}

void momentanei_mouse_rilasciati() {
  StatoMezzo& m = stato_mezzo;
  // No position is asked for, so a hold also ends when the pointer has left the control before the
  // button comes up.
  if (m.comando_sabbiere == 2) m.comando_sabbiere = 0;
  if (stato_suoni.comando_tromba == 2) stato_suoni.comando_tromba = 0;
  if (m.comando_fischio == 2) m.comando_fischio = 0;
}

void tasti_interruttori_premuti(int16_t tasto, int16_t maiuscole) {
  StatoMezzo& m = stato_mezzo;
  // The tests are independent, so one key bound to several commands works them all. The buttons
  // set to 1 can take repeated calls, but a toggle flips at each call: two calls for one press
  // leave it where it was.
  auto k = [&](int n) { return tasto_di_comando(n, tasto, maiuscole); };
  if (k(39)) m.comando_apertura_ir = 1;
  if (k(40)) m.comando_chiusura_ir = 1;
  if (k(38)) inverti(m.comando_rec);
  if (k(34)) inverti(m.interruttore_t1);
  if (k(35)) inverti(m.interruttore_t2);
  if (k(37)) inverti(m.interruttore_cd);
  if (k(49)) inverti(m.interruttore_cc);
  if (k(41)) inverti(m.interruttore_fari_bassi);
  if (k(42)) inverti(m.interruttore_fari_alti);
  if (k(50)) m.pulsante_prova_antislittante = 1;
}

void tasti_interruttori_rilasciati(int16_t tasto) {
  StatoMezzo& m = stato_mezzo;
  if (tasto_di_comando(50, tasto, maiuscole_rilascio)) m.pulsante_prova_antislittante = 0;
  if (tasto_di_comando(39, tasto, maiuscole_rilascio)) m.comando_apertura_ir = 0;
  if (tasto_di_comando(40, tasto, maiuscole_rilascio)) m.comando_chiusura_ir = 0;
}

void tasti_ripetizione_segnali(int16_t tasto, int16_t maiuscole) {
  StatoMezzo& m = stato_mezzo;
  if (tasto_di_comando(14, tasto, maiuscole)) p_riarmo_freno();
  if (tasto_di_comando(15, tasto, maiuscole)) p_riconoscimento();
  if (tasto_di_comando(16, tasto, maiuscole)) p_prericonoscimento();
  if (tasto_di_comando(11, tasto, maiuscole)) m.chiave_rs = 0;
  if (tasto_di_comando(12, tasto, maiuscole)) m.chiave_rs = 1;
  if (tasto_di_comando(13, tasto, maiuscole) && m.chiave_rs == 1) m.chiave_rs = 2;
}

bool intorno(const posizione_cabina& p, float x, float y, int a, int b, int c, int d) {
  // With p.x = 100, a = -5 and b = 25, x must lie between 95 and 125; exactly 95 or 125 is
  // outside.
  return p.x + a < x && x < p.x + b && p.y + c < y && y < p.y + d;
}

void premi_maniglia_freno(float x, float y, const posizione_cabina& p, int a, int b, int c, int d, int32_t gx,
                          int32_t gy, double posizione, double& riferimento, double& velocita, double sopra) {
  if (!intorno(p, x, y, a, b, c, d)) return;
  // The grip counts only inside the box tested above. With gx = 200, x = 209 is on it and x = 210
  // is not.
  if (std::abs(y - gy) < 15 && std::abs(x - gx) < 10) {
    riferimento = posizione;
    velocita = 1.0;
  } else {
    // y grows downwards, and a press level with `p` counts as above. With `sopra` -80 and p.y =
    // 300, y = 290 gives -80 and y = 310 gives 80; `riferimento` keeps its old value.
    velocita = p.y >= y ? sopra : -sopra;
  }
}

int alterna_pannello_altri_comandi(const std::string& immagine) {
  if (stato_mezzo.cabina_completa == 0) return -1;
  platform::PictureBox& pannello = controlli_form1().Picture_comandi;
  if (pannello.visible()) {
    pannello.set_visible(false);
    return 0;
  }
  comune::carica_pannello(stato_corsa.cartella_programma + immagine);
  pannello.set_top(0);
  // The width is read after the picture is loaded: a panel 300 wide gets left 497, so its right
  // edge is at 797. It is shown only once placed.
  pannello.set_left(797 - pannello.width());
  pannello.set_visible(true);
  carica_immagini_generale();
  return 1;
}

void clic_chiave_rs(float x, float y, int margine) {
  StatoMezzo& m = stato_mezzo;
  // Tested before the key's box, so where the two overlap a key at 1 goes to 2 instead of coming
  // out. With the key at 0 or 2 the click falls through to the key's own test.
  if (intorno(m.posizione_rs_spia_supero_rosso, x, y, -margine, 9, -margine, 9) && m.chiave_rs == 1) {
    m.chiave_rs = 2;
    return;
  }
  const posizione_cabina chiave{m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0)};
  if (!intorno(chiave, x, y, -5, 25, -5, 27)) return;
  // Position 2 goes back to 1, not to 0, so taking the key out from there needs two clicks.
  if (m.chiave_rs == 1) {
    m.chiave_rs = 0;
    stato_linea.attesa_riconoscimento_rs = 0;
  } else {
    m.chiave_rs = 1;
  }
}
