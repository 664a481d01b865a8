// The E.646's cab through the running program: the start-up loads the demo line with its E.646,
// the run's set-up loads the cab's pictures and draws the whole cab once, and every frame then
// keeps the desk, its needles, handles and lamps and the strip over the view drawn. With
// HALVICO_SCHERMATE set to a folder the cab and the view are saved there as PNG (and, under Xvfb,
// the main window as the user sees it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/schermate.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace {

using e646::slot_barilotto;
using e646::slot_freno_continuo;
using e646::slot_roncola_barra_fondo;
using e646::slot_tachimetro;


// How many pixels of a colour a rectangle of the surface holds.
int pixel_di(const platform::Surface& s, platform::Colore c, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += s.get_pixel(x, y) == c ? 1 : 0;
  return n;
}

// The demo run of the E.646, `fotogrammi` frames long, with `prima` acting at its first frame and
// `dopo` at its last.
void corsa(int fotogrammi, const std::function<void()>& prima, const std::function<void()>& dopo) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "2315");
  cartella.copia_dal_programma("646/suoni");
  halvico_test::ProgrammaProva programma;
  int chiamate = 0;
  programma.guida(
      [&] {
        if (chiamate == 0) prima();
        if (++chiamate < fotogrammi) return true;
        dopo();
        return false;
      },
      4, 40, "646");
}

TEST(CabinaCorsaE646, TheDeskItsNeedlesHandlesAndLampsAreDrawnInTheRun) {
  corsa(
      12,
      [] {
        // A running train with the controller notched up and the brake pipe charged.
        stato_e646.e646_posizione_roncola = 0.4;
        stato_e646.e646_posizione_roncola_disegnata = -1;
        stato_e646.e646_pulsante_v = 1;
      },
      [] {
        const platform::Surface& cabina = platform::form1().surface();
        const platform::Surface& vista = controlli_form1().Picture2.surface();
        const StatoMezzo& m = stato_mezzo;
        const StatoE646& e = stato_e646;
        halvico_test::schermate("e646_corsa");
        // The cab picture is the window's: the desk and its windscreen.
        EXPECT_EQ(cabina.width(), 803);
        EXPECT_EQ(comune::larghezza_sprite(9), 600);
        EXPECT_EQ(comune::altezza_sprite(9), 297);
        // The speedometer's needle in its colour about its centre.
        const posizione_cabina& t = m.posizione_tachimetro;
        EXPECT_GT(pixel_di(cabina, comune::colore_cabina(slot_tachimetro), t.x - 55, t.y - 55,
                           t.x + 55, t.y + 55),
                  40);
        // The controller's bar at its position, the cover over its pivot.
        const posizione_cabina& p = e.posizione_roncola_perno;
        EXPECT_GT(pixel_di(cabina, comune::colore_cabina(slot_roncola_barra_fondo), p.x - 110,
                           p.y - 100, p.x + 46, p.y + 110),
                  100);
        EXPECT_EQ(e.e646_posizione_roncola_disegnata, e.e646_posizione_roncola);
        // The automatic brake's handle with its knob, where the mouse will find it.
        const auto& k = stato_mezzo.manopola_freno_continuo;
        EXPECT_EQ(cabina.get_pixel(k.x, k.y), comune::colore_cabina(slot_freno_continuo));
        // The cylinder and main-reservoir needles and the duplex gauge on the view.
        const int32_t dx = m.posizione_finestra_esterna_x, dy = stato_corsa.scorrimento_cabina;
        const posizione_cabina& d = m.posizione_doppio_manometro;
        EXPECT_GT(pixel_di(vista, comune::colore_cabina(slot_barilotto), d.x - dx - 30,
                           d.y + dy - 30, d.x - dx + 30, d.y + dy + 30),
                  20);
        // The whistle lever hangs in the strip over the view.
        const posizione_cabina& f = m.posizione_fischio;
        EXPECT_NE(vista.get_pixel(f.x - dx + 8, f.y + dy + 36), platform::rgb(255, 255, 255));
        // The anti-slip power lamp lit with the V button and the batteries on.
        if (m.interruttore_batterie == 1) {
          EXPECT_EQ(m.stato_assi_disegnato[0], 1);
        }
        // The clock shows the run's time.
        EXPECT_EQ(m.orologio_disegnato_secondi, stato_corsa.orologio_secondi);
      });
}

}  // namespace
