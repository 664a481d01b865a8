// The shared cab picture loader on pictures of the wrong size: a cab picture too small for the view
// or cut short, a sprite larger than the cab's window, a lever's knob as tall as its track or taller,
// an other-controls panel that does not read, larger than the window or smaller than its sprites end
// the program with "  20C" and the file's name; a view's edge the picture cannot hold ends it naming
// the layout; pictures of the sizes the layout needs load.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/caricamento.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "support/program_end.h"
#include "support/temp_folder.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/comune/immagini_cabina.h"

namespace {

void scrivi_32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A black and white BMP of w x h pixels (one bit a pixel, so that large ones stay small).
std::string bmp_due_colori(int w, int h) {
  const uint32_t riga = (static_cast<uint32_t>(w) + 31) / 32 * 4;
  const uint32_t dati = riga * static_cast<uint32_t>(h);
  std::string b = "BM";
  scrivi_32(b, 62 + dati);
  scrivi_32(b, 0);
  scrivi_32(b, 62);
  scrivi_32(b, 40);
  scrivi_32(b, static_cast<uint32_t>(w));
  scrivi_32(b, static_cast<uint32_t>(h));
  scrivi_32(b, 1 | (1 << 16));  // one plane, one bit
  scrivi_32(b, 0);              // no compression
  scrivi_32(b, dati);
  scrivi_32(b, 2835);
  scrivi_32(b, 2835);
  scrivi_32(b, 2);
  scrivi_32(b, 0);
  scrivi_32(b, 0);           // black
  scrivi_32(b, 0xFFFFFF);    // white
  b += std::string(dati, '\xFF');
  return b;
}

std::string cabina_del_programma() {
  std::string bmp;
  EXPECT_TRUE(platform::read_file(std::string(HALVICO_PROGRAM_DIR) + "/444r/bmp/444r_cabina.bmp", bmp));
  return bmp;
}

class ImmaginiCabinaErrate : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_immagini_generale();
    stato_corsa.altezza_cabina = 242;
    stato_mezzo.posizione_finestra_esterna_x = 101;
    controlli_form1().Picture2.move(0, 0, 600, 242);
  }
  std::string scrivi(const std::string& nome, const std::string& bytes) {
    cartella_.write(nome, bytes);
    return cartella_.path() + "/" + nome;
  }
  halvico_test::TempFolder cartella_;
};

TEST_F(ImmaginiCabinaErrate, CabPicturesTooSmallForTheViewOrCutShortEndTheProgramNamingThem) {
  const std::string intera = cabina_del_programma();
  ASSERT_GT(intera.size(), 1000u);
  // The program's own cab loads, and one just wide and high enough for the view.
  comune::carica_cabina(scrivi("cabina_buona.bmp", intera));
  comune::carica_cabina(scrivi("cabina_giusta.bmp", bmp_due_colori(701, 242)));
  EXPECT_EQ(comune::larghezza_sprite(9), 600);
  struct {
    const char* file;
    std::string bytes;
  } casi[] = {
      {"cabina_10x10.bmp", bmp_due_colori(10, 10)},
      {"cabina_stretta.bmp", bmp_due_colori(599, 602)},
      {"cabina_bassa.bmp", bmp_due_colori(803, 241)},
      {"cabina_tagliata.bmp", intera.substr(0, intera.size() / 2)},
      {"cabina_senza_ultima_riga.bmp", intera.substr(0, intera.size() - 1)},
      {"cabina_vuota.bmp", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    const std::string percorso = scrivi(c.file, c.bytes);
    EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_cabina(percorso), 1, std::string("20C.*") + c.file);
  }
}

// A cab picture that holds the view, but not where the layout puts the view's edge, is the layout's
// fault: the program ends naming the layout, not the picture.
TEST_F(ImmaginiCabinaErrate, AViewEdgeBeyondThePictureEndsTheProgramNamingTheLayout) {
  stato_mezzo.file_posizioni_cabina = cartella_.path() + "/cabina_TAF.txt";
  const std::string cabina = scrivi("Taf_cabina.bmp", bmp_due_colori(800, 600));
  stato_mezzo.posizione_finestra_esterna_x = 200;
  comune::carica_cabina(cabina);
  EXPECT_EQ(comune::larghezza_sprite(9), 600);
  stato_mezzo.posizione_finestra_esterna_x = 201;
  EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_cabina(cabina), 1, "20B.*cabina_TAF.txt");
}

// The other-controls panel's picture and its sprites are checked as the cab's are: a picture that
// does not read or is larger than the window, a sprite larger than the window or than the panel
// (a panel smaller than its switches), each end the program naming the pictures.
TEST_F(ImmaginiCabinaErrate, PanelPicturesAreCheckedAndNamed) {
  const std::string pannello = scrivi("pannello.bmp", bmp_due_colori(300, 280));
  comune::carica_pannello(pannello);
  comune::carica_sprite_pannello(47, scrivi("interruttore.bmp", bmp_due_colori(40, 60)), pannello);
  comune::carica_sprite_pannello(46, pannello, pannello);
  EXPECT_EQ(controlli_form1().Picture_comandi.width(), 300);
  EXPECT_EQ(comune::larghezza_sprite(47), 40);
  struct Caso {
    const char* pannello;
    std::string bytes;
  };
  const Caso pannelli[] = {{"pannello_rotto.bmp", "BM non un'immagine"},
                           {"pannello_vuoto.bmp", ""},
                           {"pannello_largo.bmp", bmp_due_colori(900, 700)}};
  for (const Caso& c : pannelli) {
    SCOPED_TRACE(c.pannello);
    EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_pannello(scrivi(c.pannello, c.bytes)), 1,
                                 std::string("20C.*") + c.pannello);
  }
  const std::string piccolo = scrivi("pannello_10x10.bmp", bmp_due_colori(10, 10));
  comune::carica_pannello(piccolo);
  EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_sprite_pannello(47, scrivi("interruttore.bmp", bmp_due_colori(40, 60)), piccolo),
                               1, "20C.*pannello_10x10.bmp.*interruttore.bmp");
  comune::carica_pannello(pannello);
  EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_sprite_pannello(51, scrivi("disco.bmp", bmp_due_colori(900, 700)), pannello),
                               1, "20C.*disco.bmp");
  EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_sprite_pannello(51, scrivi("disco_alto.bmp", bmp_due_colori(76, 300)), pannello),
                               1, "20C.*pannello.bmp.*disco_alto.bmp");
}

TEST_F(ImmaginiCabinaErrate, SpritesLargerThanTheWindowEndTheProgramNamingThem) {
  comune::carica_sprite(90, scrivi("cifra_buona.bmp", bmp_due_colori(10, 14)));
  EXPECT_EQ(comune::larghezza_sprite(90), 10);
  comune::carica_sprite(90, scrivi("cifra_finestra.bmp", bmp_due_colori(803, 602)));
  EXPECT_EQ(comune::altezza_sprite(90), 602);
  for (auto [file, w, h] : {std::tuple{"cifra_3000.bmp", 3000, 3000}, std::tuple{"cifra_larga.bmp", 804, 14},
                            std::tuple{"cifra_alta.bmp", 10, 603}}) {
    SCOPED_TRACE(file);
    const std::string percorso = scrivi(file, bmp_due_colori(w, h));
    EXPECT_PROGRAM_ENDS_PRINTING(comune::carica_sprite(90, percorso), 1, std::string("20C.*") + file);
  }
}

TEST_F(ImmaginiCabinaErrate, AKnobAsTallAsItsTrackOrTallerEndsTheProgramNamingTheKnob) {
  comune::carica_sprite(23, scrivi("binario.bmp", bmp_due_colori(20, 120)));
  struct {
    const char* pomo;
    int altezza;
    int32_t corsa;  // 0: the program ends
  } casi[] = {{"pomo_basso.bmp", 20, 100}, {"pomo_alto_1.bmp", 119, 1}, {"pomo_pari.bmp", 120, 0},
              {"pomo_piu_alto.bmp", 400, 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.pomo);
    const std::string percorso = scrivi(c.pomo, bmp_due_colori(16, c.altezza));
    comune::carica_sprite(25, percorso);
    if (c.corsa > 0) {
      EXPECT_EQ(comune::corsa_leva(23, 25, percorso), c.corsa);
    } else {
      EXPECT_PROGRAM_ENDS_PRINTING(comune::corsa_leva(23, 25, percorso), 1, std::string("20C.*") + c.pomo);
    }
  }
}

}  // namespace
