// The running program on the demo line, end to end, in front of the bridge over the stream: the
// settling of the run registers the bridge and the stream, and the frames of the driving loop draw
// the deck and the railings into the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "line/record_codifica.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/timer.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "shell/avvio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"

namespace {

TEST(CorsaStrutture, TheRunningViewShowsTheBridgeAhead) {
  halvico_test::CartellaProgramma cartella;
  record_scenario scenario;
  ASSERT_TRUE(decodifica_scenario(cartella.read("scenari/Prato_Vaiano_544.si3"), scenario));
  scenario.stato_iniziale.posizione_iniziale = 6330;
  cartella.write("scenari/Prato_Vaiano_544.si3", codifica_scenario(scenario));
  platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
  platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{platform::kBoxYes, ""}; });

  int visti = 0, ponte = 0;
  platform::Timer utente("utente");
  utente.set_interval(20);
  utente.on_timer = [&] {
    StatoCorsa& s = stato_corsa;
    if (s.tipo_mezzo != "444R" || s.pausa != 0 || s.fine_ciclo_guida == 1) return;
    if (++visti < 10) return;
    const StatoPaesaggio& p = stato_paesaggio;
    EXPECT_NE(std::find(p.ponti_inizio.begin(), p.ponti_inizio.end(), 6410), p.ponti_inizio.end());
    EXPECT_NE(std::find(p.ponti_fsf_posizione.begin(), p.ponti_fsf_posizione.end(), 6430), p.ponti_fsf_posizione.end());
    const platform::Surface& v = vista_immagine();
    const auto pavimento = static_cast<platform::Colore>(vista.tavolozza[elemento::ponte_pavimento].colore);
    for (int y = 192; y < 378; ++y)
      for (int x = 0; x < 600; ++x) ponte += (v.get_pixel(x, y) & 0xFFFFFF) == pavimento;
    s.fine_ciclo_guida = 1;
    s.tipo_mezzo.clear();
  };
  utente.set_enabled(true);
  avvio_programma();
  while (passo_ciclo_principale()) {
  }
  utente.set_enabled(false);
  EXPECT_GE(visti, 10) << "the run never got going";
  EXPECT_GT(ponte, 200);  // the deck beside the track bed
}

}  // namespace
