// The TAF's cab pictures as the cab generator writes them and as the start of a run loads them:
// every file a 24-bit bitmap of the size its place asks for, the windscreen near-white where the
// view shows through, the lever knobs shorter than their strips on near-white, the sprites cut from
// the cab they land on; the loader's items, backgrounds and lever travels, the flashing 75's
// picture, and a missing picture or a knob as tall as its strip ending the program with the path.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/program_end.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/taf/taf.h"

namespace {

namespace fs = std::filesystem;

std::string cartella_bmp() { return std::string(HALVICO_PROGRAM_DIR) + "/TAF/bmp/"; }

// A picture of the folder by its name in any case, as the program finds it.
QImage immagine(const std::string& nome) {
  QString trovato = QString::fromStdString(cartella_bmp() + nome);
  for (const auto& f : fs::directory_iterator(cartella_bmp()))
    if (QString::fromStdString(f.path().filename().string()).compare(QString::fromStdString(nome),
                                                                      Qt::CaseInsensitive) == 0)
      trovato = QString::fromStdString(f.path().string());
  QImageReader r(trovato);
  EXPECT_EQ(r.format(), "bmp") << nome;
  return r.read();
}

bool quasi_bianco(QRgb c) { return qRed(c) >= 248 && qGreen(c) >= 248 && qBlue(c) >= 248; }

// Every file of the folder is a bitmap the platform can read, 24 bits deep.
TEST(ImmaginiCabinaTaf, EveryGeneratedFileIsAReadable24BitBitmap) {
  int file = 0;
  for (const auto& f : fs::directory_iterator(cartella_bmp())) {
    const std::string nome = f.path().filename().string();
    const QImage im = immagine(nome);
    ASSERT_FALSE(im.isNull()) << nome;
    EXPECT_EQ(im.depth(), 32) << nome;  // 24-bit files read as RGB32
    EXPECT_FALSE(im.hasAlphaChannel()) << nome;
    ++file;
  }
  // The cab, 34 lamps, buttons, switches and keys (the second key's and the flashing 75's among
  // them), 8 lever strips and knobs, 6 monitor pictures, the panel and its 4 sprites.
  EXPECT_EQ(file, 1 + 34 + 8 + 6 + 5);
}

TEST(ImmaginiCabinaTaf, TheCabIsTheWindowsSizeWithTheViewShowingThroughTheWindscreen) {
  const QImage cab = immagine("Taf_cabina.bmp");
  ASSERT_EQ(cab.size(), QSize(803, 602));
  // The view's 600 x 287 from x 100: clear inside the frame, the visors and the wipers.
  int chiari = 0;
  for (int y = 0; y < 287; ++y)
    for (int x = 100; x < 700; ++x) chiari += quasi_bianco(cab.pixel(x, y)) ? 1 : 0;
  EXPECT_GT(chiari, 600 * 287 * 8 / 10);
  for (int y = 40; y < 260; y += 7)
    for (int x = 130; x < 670; x += 11) EXPECT_TRUE(quasi_bianco(cab.pixel(x, y))) << x << "," << y;
  // Nothing of the desk, nor of the walls beside the windscreen, is left out, to the window's last
  // column and row.
  for (int y = 0; y < 602; y += 5)
    for (int x = 0; x < 803; x += 5)
      if (y >= 287 || x < 96 || x > 703) {
        EXPECT_FALSE(quasi_bianco(cab.pixel(x, y))) << x << "," << y;
      }
  for (int i = 0; i < 602; i += 3) EXPECT_FALSE(quasi_bianco(cab.pixel(802, i))) << "802," << i;
  for (int i = 0; i < 803; i += 3) EXPECT_FALSE(quasi_bianco(cab.pixel(i, 601))) << i << ",601";
}

TEST(ImmaginiCabinaTaf, SpritesHaveTheirPlacesSizesAndLandOnTheCabAroundTheirChange) {
  const QImage cab = immagine("Taf_cabina.bmp");
  struct {
    const char* file;
    int x, y, w, h;
  } casi[] = {
      {"Taf_spia_ir_aperto.bmp", 474, 457, 18, 18},
      {"Taf_spia_freno_a_mano.bmp", 521, 509, 18, 18},
      {"Taf_spia_blocco_porte.bmp", 554, 509, 18, 18},
      {"taf_fischio_on.bmp", 230, 562, 24, 24},
      {"taf_rs_chiave_on.bmp", 330, 561, 28, 28},
      {"taf_rs_chiave_supero_rosso.bmp", 330, 561, 28, 28},
      {"taf_rs_spia_75.bmp", 456, 531, 16, 16},
      {"taf_rs_spia_75_lampeggiante.bmp", 456, 531, 16, 16},
      {"taf_interruttori_banco_on.bmp", 296, 452, 22, 30},
      {"taf_interruttori_on.bmp", 225, 500, 22, 30},
      {"taf_chiave_banco_on.bmp", 230, 452, 28, 28},
      {"taf_rs_riarmo_freno_on.bmp", 422, 563, 22, 22},
      {"taf_pulsante_chiusura_porte_dx_on.bmp", 766, 492, 24, 24},
  };
  for (const auto& c : casi) {
    const QImage s = immagine(c.file);
    ASSERT_EQ(s.size(), QSize(c.w, c.h)) << c.file;
    // Its corner is the cab's own (no fringe where it is copied), its middle is not.
    EXPECT_EQ(s.pixel(0, 0), cab.pixel(c.x, c.y)) << c.file;
    EXPECT_NE(s.copy(c.w / 4, c.h / 4, c.w / 2, c.h / 2), cab.copy(c.x + c.w / 4, c.y + c.h / 4, c.w / 2, c.h / 2))
        << c.file;
  }
  // The four desk switches look alike, so one sprite serves them all.
  for (int x : {324, 352, 380}) EXPECT_EQ(cab.copy(x, 452, 22, 30), cab.copy(296, 452, 22, 30)) << x;
  for (int x : {258, 291, 324})
    EXPECT_EQ(cab.copy(x, 500, 22, 30), cab.copy(225, 500, 22, 30)) << x;
}

TEST(ImmaginiCabinaTaf, LeverKnobsAreShorterThanTheirStripsOnNearWhite) {
  for (const char* leva : {"Taf_lcm", "Taf_lca", "Taf_lvi", "taf_lin"}) {
    const QImage striscia = immagine(std::string(leva) + ".bmp");
    const QImage pomo = immagine(std::string(leva) + "_manopola.bmp");
    EXPECT_EQ(striscia.height(), 120) << leva;
    EXPECT_LT(pomo.height(), striscia.height()) << leva;
    EXPECT_GT(pomo.height(), 0) << leva;
    EXPECT_EQ(pomo.width(), striscia.width()) << leva;
    // Transparent round its rounded corners, solid in its middle.
    EXPECT_TRUE(quasi_bianco(pomo.pixel(0, 0))) << leva;
    EXPECT_FALSE(quasi_bianco(pomo.pixel(pomo.width() / 2, pomo.height() / 2))) << leva;
  }
}

TEST(ImmaginiCabinaTaf, MonitorPagesFillTheScreenAndTheBoxesAndLetteringFitIt) {
  for (const char* pagina : {"Taf_schermo_spento.bmp", "Taf_schermo_esclusioni.bmp", "Taf_schermo_corrente.bmp",
                             "Taf_schermo_scritte_sequenza_accensione.bmp"})
    EXPECT_EQ(immagine(pagina).size(), QSize(160, 120)) << pagina;
  const QImage vuota = immagine("Taf_schermo_spunta_off.bmp"), spuntata = immagine("Taf_schermo_spunta_on.bmp");
  EXPECT_EQ(vuota.size(), QSize(12, 12));
  EXPECT_EQ(spuntata.size(), QSize(12, 12));
  EXPECT_NE(vuota, spuntata);
  // The dark screen is dark, and the lettering is written on the same ground.
  const QImage spento = immagine("Taf_schermo_spento.bmp");
  const QImage scritte = immagine("Taf_schermo_scritte_sequenza_accensione.bmp");
  EXPECT_LT(qGray(spento.pixel(80, 60)), 40);
  EXPECT_EQ(scritte.pixel(159, 119), spento.pixel(159, 119));
}

TEST(ImmaginiCabinaTaf, ThePanelAndItsFourSpritesAtTheirPlaces) {
  const QImage pannello = immagine("Taf_altri_comandi.bmp");
  EXPECT_EQ(pannello.size(), QSize(310, 150));
  struct {
    const char* file;
    int x, y, lato;
  } casi[] = {{"taf_bipolare_on.bmp", 24, 40, 56},
              {"taf_compressore_pa_on.bmp", 116, 52, 24},
              {"taf_batterie_accensione_on.bmp", 176, 52, 24},
              {"taf_batterie_spegnimento_on.bmp", 236, 52, 24}};
  for (const auto& c : casi) {
    const QImage s = immagine(c.file);
    EXPECT_EQ(s.size(), QSize(c.lato, c.lato)) << c.file;
    EXPECT_NE(s, pannello.copy(c.x, c.y, c.lato, c.lato)) << c.file;
  }
}

// --------------------------------------------------------------------------- the loader

class CaricaImmaginiTaf : public ::testing::Test {
 protected:
  halvico_test::CartellaProgramma cartella;
  void carica(int32_t lampeggiante = 0) {
    taf::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\TAF\\cabina_TAF.txt");
    stato_linea.scenario.stato_iniziale.valore_168 = static_cast<uint8_t>(lampeggiante);
    stato_corsa.altezza_cabina = 287;
    taf::carica_immagini_cabina();
  }
  static QSize dimensione(int i) { return {comune::larghezza_sprite(i), comune::altezza_sprite(i)}; }
};

TEST_F(CaricaImmaginiTaf, BackgroundsLampsLeversAndMonitorsInTheirItems) {
  carica();
  struct {
    int elemento, w, h;
  } casi[] = {{0, 86, 86},  {34, 86, 86}, {2, 70, 136}, {4, 60, 86},  {7, 52, 52},  {3, 52, 52},
              {66, 33, 13}, {67, 31, 13}, {32, 37, 13}, {6, 52, 52},  {1, 66, 66},  {33, 52, 52},
              {5, 17, 59},  {148, 90, 20}, {9, 600, 287}, {8, 600, 287}, {21, 18, 18}, {22, 18, 18},
              {11, 22, 30}, {10, 22, 30}, {105, 28, 28}, {104, 28, 28}, {106, 28, 28}, {60, 160, 120},
              {61, 160, 120}, {62, 160, 120}, {63, 160, 120}, {64, 12, 12}, {65, 12, 12}, {127, 160, 120}};
  for (const auto& c : casi) EXPECT_EQ(dimensione(c.elemento), QSize(c.w, c.h)) << c.elemento;
  const StatoTaf& t = stato_taf;
  for (const auto& [corsa, striscia, pomo] :
       {std::tuple{t.corsa_leva_coppia_manuale, 23, 25}, std::tuple{t.corsa_leva_invertitore, 133, 135},
        std::tuple{t.corsa_leva_coppia_automatica, 26, 28}, std::tuple{t.corsa_leva_velocita, 29, 31}}) {
    EXPECT_EQ(corsa, comune::altezza_sprite(striscia) - comune::altezza_sprite(pomo)) << striscia;
    EXPECT_GT(corsa, 0) << striscia;
  }
  // The knob masks: black where the knob is, the knob's near-white where it is not.
  const platform::Surface* pomo = comune::sprite_cabina(25);
  const platform::Surface* maschera = comune::sprite_cabina(24);
  ASSERT_NE(maschera, nullptr);
  EXPECT_EQ(maschera->get_pixel(0, 0), pomo->get_pixel(0, 0));
  EXPECT_EQ(maschera->get_pixel(pomo->width() / 2, pomo->height() / 2), platform::rgb(0, 0, 0));
  // The left monitor's first page is the cab's own face; the panel is hidden.
  EXPECT_FALSE(controlli_form1().Picture_comandi.visible());
  EXPECT_EQ(comune::sprite_cabina(61)->get_pixel(80, 6), platform::form1().surface().get_pixel(228 + 80, 302 + 6));
}

TEST_F(CaricaImmaginiTaf, TheFlashing75IsTheScenariosAndItsBackgroundTheCabsEitherWay) {
  platform::Colore centro[2] = {};
  for (int32_t lampeggiante : {0, 1}) {
    carica(lampeggiante);
    centro[lampeggiante] = comune::sprite_cabina(119)->get_pixel(8, 1);
    EXPECT_EQ(comune::sprite_cabina(120)->get_pixel(8, 8), platform::form1().surface().get_pixel(456 + 8, 531 + 8));
  }
  EXPECT_NE(centro[0], centro[1]);
}

TEST_F(CaricaImmaginiTaf, AMissingPictureOrAKnobAsTallAsItsStripEndsTheProgramNamingIt) {
  const std::string bmp = cartella.path() + "/TAF/bmp/";
  fs::remove(bmp + "Taf_rs_spia_180.bmp");
  EXPECT_PROGRAM_ENDS_PRINTING(carica(), 1, "taf_rs_spia_180.bmp");
  fs::copy_file(std::string(HALVICO_PROGRAM_DIR) + "/TAF/bmp/Taf_rs_spia_180.bmp", bmp + "Taf_rs_spia_180.bmp");
  // The speed lever's knob as tall as its strip: no travel to move it by.
  fs::copy_file(bmp + "Taf_lvi.bmp", bmp + "Taf_lvi_manopola.bmp", fs::copy_options::overwrite_existing);
  EXPECT_PROGRAM_ENDS_PRINTING(carica(), 1, "Taf_lvi_manopola.bmp");
}

}  // namespace
