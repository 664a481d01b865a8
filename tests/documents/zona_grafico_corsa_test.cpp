// The speed recorder's chart in the running program: on the demo line, recording from the start, the
// E.444R is driven away and braked to a stand; the driver moves the train to 6000 m through the
// train menu and sets the clock past the hour; drives on, stops and switches the cab-signal key on
// where the line sends no code; takes the chart through the recorder menu; leaves it with Esc, where
// a name that would leave the archive is refused and a good one keeps it; and finds it again in the
// archive's chooser.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace {

namespace fs = std::filesystem;

// Pixels of colour `c` in the rectangle [x0, x1) x [y0, y1) of a picture.
int pixel_di(const platform::Surface& s, platform::Colore c, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += s.get_pixel(x, y) == c;
  return n;
}

TEST(ZonaGraficoCorsa, TheChartOfADriveIsTakenKeptAndFoundInTheArchive) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& scenario) {
    scenario.stato_iniziale.parametri[22] = 1;  // record from the first frame
  }));
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();

  // The driver's answers: the new position, yes to setting the time, the chart's names in turn; no
  // to quitting after the chart's Esc.
  int nomi_chiesti = 0, rifiuti = 0;
  bool ora_chiesta = false;
  platform::set_box_responder([&](const platform::BoxRecord& b) {
    platform::BoxAnswer a{platform::kBoxYes, ""};
    if (b.kind == platform::BoxKind::Input) {
      if (b.title == testo(38)) a.text = "6000";
      if (b.title == testo(556)) a.text = ++nomi_chiesti == 1 ? "..\\x" : "corsa_prova";
    } else if (b.text == testo(260)) {
      ora_chiesta = true;
    } else if (b.text == testo(42)) {
      a.button = platform::kBoxNo;
    } else if (b.text.find("non si può usare") != std::string::npos) {
      ++rifiuti;
      a.button = platform::kBoxOk;
    }
    return a;
  });
  // The time entry, once it shows: 8 o'clock, confirmed with its button.
  platform::Timer orario("orario");
  orario.set_interval(1);
  orario.on_timer = [&] {
    if (!f.Frame5.visible()) return;
    f.Text2[0].set_text("8");
    f.Text2[1].set_text("0");
    f.Command18.click();
  };
  orario.set_enabled(true);

  enum class Fase { avvio, serie, frenatura, fermo, posizione, serie2, frenatura2, fermo2, grafico, archivio, fine };
  Fase fase = Fase::avvio;
  int fotogrammi = 0, da = 0, fermo_da = 0;
  bool dentro = false, registrava = false, mostrato = false, sfogliato = false;
  double posizione_dopo = 0, orologio_dopo = 0;
  int larghezza_grafico = 0;
  uint32_t ms_visto = 0;
  platform::Surface grafico;
  programma.guida([&] {
    StatoCorsa& c = stato_corsa;
    StatoE444r& e = stato_e444r;
    if (dentro || programma.tick.ms == ms_visto) return true;  // once a frame, never inside itself
    dentro = true;
    ms_visto = programma.tick.ms;
    ++fotogrammi;
    halvico_test::guida_senza_limiti();
    const double kmh = c.velocita_treno * 3.6;
    auto frena_a_fermo = [&](Fase poi) {
      if (c.leva_freno_continuo <= 3.6) e.velocita_leva_freno_continuo = 0;
      if (c.velocita_treno == 0) {
        fermo_da = fotogrammi;
        fase = poi;
      }
    };
    switch (fase) {
      case Fase::avvio:
        registrava = zona_in_registrazione();
        halvico_test::locomotiva_in_linea();
        fase = Fase::serie;
        break;
      case Fase::serie:
      case Fase::serie2:
        // After the stand the brake is released first: the traction, cut by the brake, is taken
        // again once the pipe is charged.
        halvico_test::trazione_serie(fase == Fase::serie || c.pressione_condotta > 4.8, da);
        if (kmh >= (fase == Fase::serie ? 45 : 30)) {
          halvico_test::trazione_serie(false, da);
          e.velocita_leva_freno_continuo = -80;
          fase = fase == Fase::serie ? Fase::frenatura : Fase::frenatura2;
        }
        break;
      case Fase::frenatura:
        frena_a_fermo(Fase::fermo);
        break;
      case Fase::frenatura2:
        frena_a_fermo(Fase::fermo2);
        break;
      case Fase::fermo:
        if (fotogrammi - fermo_da > 125) fase = Fase::posizione;  // 5 s standing
        break;
      case Fase::posizione:
        // The train menu's item, as the driver picks it.
        f.cambia_posizione_treno.click();
        posizione_dopo = c.posizione_treno;
        orologio_dopo = c.orologio;
        e.velocita_leva_freno_continuo = 80;
        fase = Fase::serie2;
        break;
      case Fase::fermo2:
        // Standing, the driver switches the cab-signal key on: the repeater marks the recorder and
        // brakes.
        if (fotogrammi - fermo_da == 10) halvico_test::tasto('K', 0, true);
        if (fotogrammi - fermo_da == 11) halvico_test::tasto('K', 0, false);
        if (fotogrammi - fermo_da > 250) fase = Fase::grafico;
        break;
      case Fase::grafico:
        if (!f.zona_estrai.enabled()) break;
        f.zona_estrai.click();
        mostrato = stato_documenti.zona_modo == 1 && f.Picture12.visible() && f.Label1.caption() == "  " + testo(548) + "  ";
        larghezza_grafico = f.Image1.width();
        grafico.load_bitmap(cartella.path() + "/Zone/temp/temp.bmp");
        // Esc leaves the chart through its exit, which asks for its name.
        platform::form1().send_key(27, 0, true);
        platform::form1().send_key(27, 0, false);
        fase = Fase::archivio;
        break;
      case Fase::archivio: {
        f.zona_archivio.click();
        int riga = -1;
        for (int i = 0; i < f.File1.list_count(); ++i)
          if (f.File1.list(i) == "corsa_prova.bmp") riga = i;
        if (riga >= 0) {
          f.File1.user_click(riga);
          f.Command4.click();
          sfogliato = f.Picture12.visible() && f.Label1.caption() == "  corsa_prova.bmp  " &&
                      f.Image1.width() == larghezza_grafico;
          f.Command19.click();
        } else {
          f.Command5.click();
        }
        fase = Fase::fine;
        break;
      }
      case Fase::fine:
        break;
    }
    dentro = false;
    return fase != Fase::fine && fotogrammi < 20000;
  });
  orario.set_enabled(false);

  EXPECT_TRUE(registrava) << "the scenario's start state starts the recorder";
  EXPECT_EQ(fase, Fase::fine) << "the drive stopped at frame " << fotogrammi;
  // The position dialog moved the train and set the clock.
  EXPECT_TRUE(ora_chiesta);
  EXPECT_NEAR(posizione_dopo, 6000, 0.5);
  EXPECT_DOUBLE_EQ(orologio_dopo, 8 * 3600);
  // The chart taken, refused under "..\x", kept under its good name, found in the archive.
  EXPECT_TRUE(mostrato);
  EXPECT_EQ(nomi_chiesti, 2);
  EXPECT_EQ(rifiuti, 1);
  EXPECT_FALSE(fs::exists(fs::path(cartella.path()) / "x.bmp"));
  EXPECT_TRUE(cartella.exists("Zone/corsa_prova.bmp"));
  EXPECT_FALSE(cartella.exists("Zone/temp/temp.bmp"));
  EXPECT_TRUE(sfogliato);

  // What the chart shows: the speed trace above speed 0, the paper's zig-zag in its band, the event
  // lines and the hour label of 8 o'clock, in the colours of the colour table.
  ASSERT_GT(grafico.width(), 0);
  const auto pennino = static_cast<platform::Colore>(vista.tavolozza[elemento::zona_pennino].colore);
  const auto orologio = static_cast<platform::Colore>(vista.tavolozza[elemento::zona_orologio].colore);
  const int w = grafico.width();
  EXPECT_GT(pixel_di(grafico, pennino, 55, w, 141, 377 - 30), 20) << "the trace above 28 km/h";
  EXPECT_GT(pixel_di(grafico, pennino, 55, w, 53, 134), 50) << "the paper's zig-zag";
  for (int riga : {400, 426, 452, 478}) EXPECT_GT(pixel_di(grafico, pennino, 55, w, riga - 8, riga + 9), 20) << riga;
  EXPECT_GT(pixel_di(grafico, pennino, 55, w, 418, 419), 2) << "no code at the last stand: line 2 up";
  EXPECT_GT(pixel_di(grafico, orologio, 55, w, 20, 41), 10) << "the label of 8 o'clock";
  if (const char* d = std::getenv("HALVICO_VISTE")) grafico.save_png(std::string(d) + "/zona_corsa.png");
}

}  // namespace
