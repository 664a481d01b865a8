// The E.646's other-controls panel in the running program: opened by the cab's button, the CEM
// drum stepped by its right electrovalve button through a whole group of four positions, and the
// hand-brake wheel turned off by presses on its left side; the panel as drawn is saved as PNG at
// each drum and wheel position (to the folder named by HALVICO_GRAFICI when set).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_e646.h"
#include "support/guida_prova.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::passo_guida;

// The panel as drawn, copied.
std::unique_ptr<platform::Surface> copia_pannello() {
  const platform::Surface& p = comandi_immagine();
  auto s = std::make_unique<platform::Surface>(p.width(), p.height());
  s->bitblt(0, 0, p.width(), p.height(), p, 0, 0);
  return s;
}

// The pixels that differ between two pictures of the same size, inside and outside a box.
struct differenze {
  int dentro = 0, fuori = 0;
};
differenze confronta(const platform::Surface& a, const platform::Surface& b, int x0, int y0, int x1, int y1) {
  differenze d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (a.get_pixel(x, y) == b.get_pixel(x, y)) continue;
      if (x >= x0 && x < x1 && y >= y0 && y < y1) ++d.dentro;
      else ++d.fuori;
    }
  return d;
}

bool nero(const platform::Surface& s, double x, double y) {
  return s.get_pixel(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))) == 0;
}

TEST(PannelloCorsaE646, OpenedByItsButtonItShowsTheDrumTurningAndTheWheelWhole) {
  StatoMezzo& m = stato_mezzo;
  StatoE646& e = stato_e646;
  ControlliForm1& f = controlli_form1();
  const auto pannello = [&](const posizione_cabina& p, int dx, int dy) {
    return [&p, dx, dy](bool premuto) {
      halvico_test::clic_pannello(1, static_cast<float>(p.x + dx), static_cast<float>(p.y + dy), premuto);
    };
  };
  std::vector<std::unique_ptr<platform::Surface>> foto_cem, foto_volantino;
  std::vector<int32_t> posizioni_cem;
  std::vector<double> posizioni_volantino;
  // Two frames after its goal, the panel as drawn is taken.
  auto foto = [](const char* nome, std::function<void()> prendi) {
    auto attesa = std::make_shared<int>(0);
    return passo_guida{nome, 0, 0, false,
                       [attesa, prendi] {
                         if (++*attesa < 3) return false;
                         prendi();
                         return true;
                       },
                       10};
  };
  int32_t cem_iniziale = 0;
  std::vector<passo_guida> passi = {
      {"pannello aperto", 0, 0, false, [&f] { return f.Picture_comandi.visible(); }, 10,
       [](bool premuto) {
         const posizione_cabina& p = stato_mezzo.posizione_altri_comandi;
         halvico_test::clic_cabina(1, static_cast<float>(p.x + 5), static_cast<float>(p.y + 5), premuto);
       }},
      foto("disco", [&] {
        cem_iniziale = e.posizione_cem;
        posizioni_cem.push_back(e.posizione_cem);
        foto_cem.push_back(copia_pannello());
      }),
  };
  // The right electrovalve held until the drum has stepped, four times, let go for 0.6 s between
  // (a step a press, at most one every 0.5 s).
  for (int k = 1; k <= 4; ++k) {
    auto attesa = std::make_shared<int>(0);
    passi.push_back({"elettrovalvola lasciata", 0, 0, false, [attesa] { return ++*attesa > 15; }, 20});
    passi.push_back({"elettrovalvola destra", 0, 0, true, [&cem_iniziale, k] { return stato_e646.posizione_cem == cem_iniziale + k; },
                     100, pannello(e.posizione_cem_elettrovalvola_dx, 5, 5)});
    passi.push_back(foto("disco", [&] {
      posizioni_cem.push_back(e.posizione_cem);
      foto_cem.push_back(copia_pannello());
    }));
  }
  passi.push_back(foto("volantino", [&] {
    posizioni_volantino.push_back(m.volantino_freno_a_mano);
    foto_volantino.push_back(copia_pannello());
  }));
  // The wheel's left side held, the brake loosened a quarter at a time.
  for (double quota : {0.75, 0.5, 0.25, 0.0}) {
    passi.push_back({"volantino", 0, 0, true, [quota] { return stato_mezzo.volantino_freno_a_mano <= quota; }, 1000,
                     pannello(m.posizione_freno_a_mano, -20, 0)});
    passi.push_back(foto("volantino", [&] {
      posizioni_volantino.push_back(m.volantino_freno_a_mano);
      foto_volantino.push_back(copia_pannello());
    }));
  }
  const halvico_test::esito_guida_e646 esito = halvico_test::guida_regionale_e646(passi);
  ASSERT_FALSE(esito.fallita) << "stuck at \"" << esito.dove << "\" after " << esito.fatti << " of " << esito.passi
                              << " steps";
  ASSERT_EQ(foto_cem.size(), 5u);
  ASSERT_EQ(foto_volantino.size(), 5u);

  halvico_test::TempFolder cartella_grafici;
  const char* d = std::getenv("HALVICO_GRAFICI");
  const std::string cartella = d ? std::string(d) : cartella_grafici.path();
  for (size_t i = 0; i < foto_cem.size(); ++i)
    EXPECT_TRUE(foto_cem[i]->save_png(cartella + "/e646_pannello_cem_" + std::to_string(posizioni_cem[i]) + ".png"));
  for (size_t i = 0; i < foto_volantino.size(); ++i)
    EXPECT_TRUE(foto_volantino[i]->save_png(cartella + "/e646_pannello_volantino_" + std::to_string(i) + ".png"));
  std::printf("[ e646     ] drum from %d to %d, wheel from %.2f to %.2f\n", posizioni_cem.front(), posizioni_cem.back(),
              posizioni_volantino.front(), posizioni_volantino.back());

  // The drum stepped one position a press, through a whole group: the disc turned each time, and
  // nothing of the panel changed outside the disc's box.
  const posizione_cabina& centro = e.posizione_cem_disco;
  const platform::Surface& disco = f.Picture13[51]->surface();
  // The sixteen disc pictures and the working one, loaded as the panel opened: square, one size.
  for (size_t i = 51; i <= 67; ++i) {
    EXPECT_EQ(f.Picture13[i]->surface().width(), disco.width()) << i;
    EXPECT_EQ(f.Picture13[i]->surface().height(), disco.width()) << i;
  }
  const int x0 = centro.x - disco.width() / 2, y0 = centro.y - disco.height() / 2;
  for (size_t i = 1; i < foto_cem.size(); ++i) {
    EXPECT_EQ(posizioni_cem[i], posizioni_cem[0] + static_cast<int32_t>(i));
    const differenze dd = confronta(*foto_cem[i - 1], *foto_cem[i], x0, y0, x0 + disco.width(), y0 + disco.height());
    EXPECT_GT(dd.dentro, 100) << "position " << posizioni_cem[i];
    EXPECT_EQ(dd.fuori, 0) << "position " << posizioni_cem[i];
  }

  // The wheel turned: its picture changed inside its box only, the rim whole and the four spokes
  // whole at every position.
  const posizione_cabina& v = m.posizione_freno_a_mano;
  for (size_t i = 0; i < foto_volantino.size(); ++i) {
    const platform::Surface& s = *foto_volantino[i];
    if (i > 0) {
      const differenze dv = confronta(*foto_volantino[i - 1], s, v.x - 52, v.y - 52, v.x + 53, v.y + 53);
      EXPECT_GT(dv.dentro, 50) << "wheel " << i;
      EXPECT_EQ(dv.fuori, 0) << "wheel " << i;
      EXPECT_LT(posizioni_volantino[i], posizioni_volantino[i - 1]);
    }
    int buchi_cerchio = 0, buchi_raggi = 0;
    for (int g = 0; g < 360; ++g) {
      const double a = g * 3.14159265358979 / 180;
      buchi_cerchio += nero(s, v.x + 43 * std::cos(a), v.y + 43 * std::sin(a)) ? 0 : 1;
    }
    const double w = posizioni_volantino[i] * 37.698;
    for (int k = 0; k < 4; ++k) {
      const double a = k * 3.1415 * 2 / 4 + w;
      for (int r = 10; r <= 38; ++r) buchi_raggi += nero(s, v.x + r * std::cos(a), v.y + r * std::sin(a)) ? 0 : 1;
    }
    EXPECT_EQ(buchi_cerchio, 0) << "wheel " << i;
    EXPECT_EQ(buchi_raggi, 0) << "wheel " << i;
    EXPECT_TRUE(nero(s, v.x, v.y)) << "hub, wheel " << i;
  }
  EXPECT_EQ(posizioni_volantino.front(), 1.0);
  EXPECT_EQ(posizioni_volantino.back(), 0.0);
}

// The panel's pictures are checked as the TAF's, each fault ending the run when the driver opens the
// panel with its key, with the E.646's pictures named: a panel picture that does not read (the key
// did nothing before, silently), a panel of 10x10 pixels smaller than its switches, a disc picture
// of 900x700 larger than the window.
TEST(PannelloCorsaE646, PanelPicturesThatDoNotFitEndTheRunNamingThem) {
  struct Caso {
    const char* file;   // below "646/bmp/"
    std::string bytes;  // what it holds instead
    const char* messaggio;
  };
  const auto immagine = [](int w, int h) {
    halvico_test::TempFolder t;
    const std::string f = t.path() + "/i.bmp";
    platform::Surface(w, h).save_bitmap(f);
    std::string b;
    platform::read_file(f, b);
    return b;
  };
  const Caso casi[] = {
      {"646_altri_comandi.bmp", "BM non un'immagine", "BOX\\[[^]]*20C[^]]*646_altri_comandi.bmp\\]"},
      {"646_altri_comandi.bmp", immagine(10, 10), "BOX\\[[^]]*20C[^]]*646_altri_comandi.bmp[^]]*646_batterie_on.bmp\\]"},
      {"646_cem05.bmp", immagine(900, 700), "BOX\\[[^]]*20C[^]]*646_cem05.bmp\\]"},
  };
  platform::add_end_hook([] {
    for (const auto& r : platform::shown_boxes()) std::fprintf(stderr, "BOX[%s]\n", r.text.c_str());
  });
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.bytes.size()));
    halvico_test::CartellaProgramma cartella;
    cartella.usa_linea("Prato_Vaiano", "2315");
    cartella.copia_dal_programma("646/suoni");
    cartella.copia_dal_programma("646/bmp");
    cartella.write(std::string("646/bmp/") + c.file, c.bytes);
    platform::clear_shown_boxes();
    int pressioni = 0;
    EXPECT_PROGRAM_ENDS_PRINTING(
        {
          halvico_test::ProgrammaProva programma;
          programma.guida(
              [&] {
                halvico_test::tasto(platform::VK_INSERT, 0, pressioni++ % 2 == 0);
                return pressioni < 40;
              },
              4, 40, "646");
        },
        1, c.messaggio);
    EXPECT_EQ(pressioni, 1) << "the first press of the panel's key";
  }
}

}  // namespace
