// The demo line's TAF scenario (546), made ready to go, through the running program with the TAF's
// own driving loop: the start-up loads it as a user's start does, the loop reads the TAF's cab
// layout and colours and then, frame by frame, steps the unit, draws the view of the line ahead and
// the cab's instruments at their layout places. With HALVICO_SCHERMATE set to a folder the cab and
// the view are saved there as PNG (and, under Xvfb, the main window as the user sees it).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "sound/stato_suoni.h"
#include "platform/forms.h"
#include "platform/qt/native.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "support/schermate.h"
#include "support/unita_taf_prova.h"
#include "vehicles/taf/taf.h"

namespace {

using halvico_test::schermate;

TEST(CorsaTaf, TheTafsOwnLoopDrawsTheViewEveryFrameAndItsInstrumentsAtTheirPlaces) {
  halvico_test::CartellaProgramma cartella;
  cartella.usa_linea("Prato_Vaiano", "546");
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_546.si3", halvico_test::unita_pronta));
  cartella.copia_dal_programma("TAF/suoni");  // the start of its run loads its sounds
  halvico_test::ProgrammaProva programma;

  int fotogrammi = 0, viste = 0, orologi = 0;
  bool suoni_caricati = false;
  int32_t scrittura_motori = 0;
  double posizione_prima = 0;
  std::vector<platform::DrawCall> cabina;
  programma.guida(
      [&] {
        StatoCorsa& c = stato_corsa;
        platform::Surface& vista = controlli_form1().Picture2.surface();
        platform::Surface& form = platform::form1().surface();
        if (fotogrammi == 0) {
          // The unit as its start will leave it, the instruments page on the left monitor and the
          // brakes released; the loop's own frames from here on.
          halvico_test::unita_taf_dallo_stato_iniziale();
          taf::aggiorna_alimentazione_linea(0);
          stato_taf.pagina_monitor = 1;
          stato_mezzo.volantino_freno_a_mano = stato_mezzo.leva_freno_moderabile = 0;
          c.leva_freno_continuo = 5.1;
          stato_taf.comando_invertitore = 1;
          posizione_prima = c.posizione_treno;
          vista.start_recording();
          form.start_recording();
        } else {
          // What the frame that just ended drew.
          const std::vector<platform::DrawCall> disegni_vista = vista.stop_recording();
          if (disegni_vista.size() > 50) ++viste;
          const std::vector<platform::DrawCall> disegni_cabina = form.stop_recording();
          for (const platform::DrawCall& d : disegni_cabina)
            if (d.primitive == platform::Primitive::DrawText && d.text == ":") ++orologi;
          cabina.insert(cabina.end(), disegni_cabina.begin(), disegni_cabina.end());
          vista.start_recording();
          form.start_recording();
        }
        // The manual torque lever pulled once a frame at rest has released the cuts of the start.
        if (fotogrammi == 2) stato_taf.leva_coppia_manuale = 0.4;
        ++fotogrammi;
        if (fotogrammi == 100) {
          suoni_caricati = stato_suoni.buffer_lv != nullptr && stato_suoni.buffer_motori != nullptr;
          scrittura_motori = stato_suoni.motori_posizione_scrittura;
          vista.stop_recording();
          form.stop_recording();
          schermate("taf_corsa");
          return false;
        }
        return true;
      },
      4, 40, "TAF");

  ASSERT_EQ(fotogrammi, 100);
  // The loop read the generated layout and the colours.
  EXPECT_EQ(stato_mezzo.posizione_tachimetro.x, 165);
  EXPECT_EQ(stato_taf.posizione_monitor_sx.x, 228);
  EXPECT_NE(stato_mezzo.colori_cabina[20].colore, 0);
  // Each frame drew the view of the line.
  EXPECT_EQ(viste, 99);
  // The loop's control movement ran the reverser lever to the forward position asked.
  EXPECT_EQ(stato_mezzo.leva_invertitore, 1.0);
  EXPECT_EQ(stato_mezzo.invertitore, 1);
  // The manual torque lever pulled the unit forward: the loop's own equipment steps and motion.
  EXPECT_GT(stato_corsa.posizione_treno, posizione_prima + 0.2);
  EXPECT_GT(stato_corsa.velocita_treno, 0.3);
  // The clock written as the seconds went by, the first page's read-outs at their places on the
  // monitor, the main reservoirs' needle on its gauge.
  EXPECT_GE(orologi, 2 * 3);
  bool corrente = false, velocita = false, serbatoi = false;
  for (const platform::DrawCall& d : cabina) {
    if (d.primitive == platform::Primitive::DrawText && d.points[0].x == 346 && d.points[0].y == 382)
      corrente = d.text == " 500";
    if (d.primitive == platform::Primitive::DrawText && d.points[0].x == 292 && d.points[0].y == 382) velocita = true;
    if (d.primitive == platform::Primitive::Polygon && std::abs(d.points[0].x - 745) <= 23 &&
        std::abs(d.points[0].y - 335) <= 23)
      serbatoi = true;
  }
  EXPECT_TRUE(corrente) << "half of the start record's 1000 A";
  EXPECT_TRUE(velocita);
  EXPECT_TRUE(serbatoi);
  // The start of the run loaded the TAF's sound set, and the loop's sound ticks wrote its motor sound.
  EXPECT_TRUE(suoni_caricati);
  EXPECT_GT(scrittura_motori, 0);
}

}  // namespace
