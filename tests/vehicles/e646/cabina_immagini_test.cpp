// The E.646's cab pictures as generated and as loaded: every file the cab needs is a picture of
// the right size (the cab as wide as the window with its windscreen near-white, the disc's 16
// positions square, the masked sprites without pale fringes), the loader's items, masks and the
// cab saved under each sprite, the code-75 lamp's picture, and a missing picture's fatal message.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "support/cartella_programma.h"
#include "support/immagini_prova.h"
#include "support/lampeggio_75.h"
#include "support/program_end.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace {

using halvico_test::CartellaProgramma;

platform::Surface& elemento(int i) { return controlli_form1().Picture13[static_cast<size_t>(i)]->surface(); }

std::unique_ptr<platform::PictureBox> figura(const std::string& nome) {
  return halvico_test::figura(stato_corsa.cartella_programma + "\\646\\bmp\\" + nome);
}
using halvico_test::uguali;

bool quasi_bianco(platform::Colore c) {
  return (c & 0xFF) >= 248 && ((c >> 8) & 0xFF) >= 248 && ((c >> 16) & 0xFF) >= 248;
}

class CabinaE646 : public ::testing::Test {
 protected:
  void carica() {
    stato_corsa.altezza_cabina = 297;
    e646::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\646\\cabina_646.txt");
    e646::carica_immagini_cabina();
  }
  CartellaProgramma cartella_;
};

// Every picture the cab and its panel are made of.
std::vector<std::string> file_della_cabina() {
  std::vector<std::string> f = {
      "cabina", "pulsante_on", "rec_on", "rec_off", "rec_spia_on", "ir_chiusura_on",
      "ir_apertura_on", "ir_spia_on", "tromba_on", "sabbiere_on", "interruttore_on",
      "pulsante_reset_spie", "pulsante_prova_blocco_porte", "spia_blocco_porte",
      "pulsante_apertura_porte_sx_on", "pulsante_chiusura_porte_sx_on",
      "pulsante_apertura_porte_dx_on", "pulsante_chiusura_porte_dx_on", "asp", "spia_serie",
      "spia_serie_parallelo", "spia_parallelo", "spia_super_parallelo", "rs_chiave_on",
      "rs_chiave_supero_rosso", "rs_riconoscimento_on", "rs_prericonoscimento_on",
      "rs_riarmo_freno_on", "rs_spia_ripetizione_accesa_on", "rs_spia_supero_rosso_on",
      "rs_spia_ac", "rs_spia_75", "rs_spia_75_lampeggiante", "rs_spia_120", "rs_spia_180",
      "rs_spia_270", "fischio", "banco_roncola", "ic_aumenta", "ic_diminuisci",
      "invertitore_avanti", "invertitore_indietro", "ic_spia_pc", "altri_comandi", "batterie_on",
      "compressore_paon", "cem_evsx_on", "cem_evdx_on"};
  for (int k = 1; k <= 6; ++k) f.push_back("as" + std::to_string(k));
  for (int k = 1; k <= 7; ++k) f.push_back("spia_rmx" + std::to_string(k));
  for (int k = 1; k <= 5; ++k) f.push_back("ic_spia_" + std::to_string(k));
  for (int k = 1; k <= 16; ++k) f.push_back(std::string(k < 10 ? "cem0" : "cem") + std::to_string(k));
  return f;
}

TEST_F(CabinaE646, EveryGeneratedPictureIsThereAndKeepsItsSizeRules) {
  const std::vector<std::string> file = file_della_cabina();
  EXPECT_EQ(file.size(), 82u);
  for (const std::string& nome : file) {
    auto p = figura("646_" + nome + ".bmp");
    EXPECT_GT(p->surface().width(), 0) << nome;
    EXPECT_GT(p->surface().height(), 0) << nome;
  }
  // The cab: as wide as the window and taller than the view over it; its windscreen near-white.
  auto cabina = figura("646_cabina.bmp");
  const platform::Surface& c = cabina->surface();
  EXPECT_EQ(c.width(), 803);
  EXPECT_GE(c.height(), 297);
  for (const auto& [x, y] : {std::pair{401, 100}, std::pair{150, 40}, std::pair{650, 180}})
    EXPECT_TRUE(quasi_bianco(c.get_pixel(x, y))) << x << "," << y;
  // ... and the desk below the view is not.
  for (int y = 300; y < c.height(); y += 13)
    for (int x = 0; x < c.width(); x += 11) ASSERT_FALSE(quasi_bianco(c.get_pixel(x, y))) << x << "," << y;
  // The disc's sixteen positions: square, all of one size, each its own picture.
  auto primo = figura("646_cem01.bmp");
  EXPECT_EQ(primo->surface().width(), primo->surface().height());
  for (int k = 2; k <= 16; ++k) {
    auto d = figura(std::string(k < 10 ? "646_cem0" : "646_cem") + std::to_string(k) + ".bmp");
    EXPECT_EQ(d->surface().width(), primo->surface().width());
    EXPECT_EQ(d->surface().height(), primo->surface().height());
    EXPECT_FALSE(uguali(d->surface(), primo->surface())) << k;
  }
  // The masked sprites: near-white round them, and no pale pixel at their rims.
  for (const char* nome : {"646_fischio.bmp", "646_banco_roncola.bmp"}) {
    auto p = figura(nome);
    const platform::Surface& s = p->surface();
    int bianchi = 0, pieni = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        const platform::Colore v = s.get_pixel(x, y);
        if (quasi_bianco(v)) {
          ++bianchi;
          continue;
        }
        ++pieni;
        const bool pallido = (v & 0xFF) > 200 && ((v >> 8) & 0xFF) > 200 && ((v >> 16) & 0xFF) > 200;
        ASSERT_FALSE(pallido) << nome << " " << x << "," << y;
      }
    EXPECT_GT(bianchi, 0) << nome;
    EXPECT_GT(pieni, s.width() * s.height() / 5) << nome;
  }
  // Two-state elements share one place: both their pictures have one size.
  EXPECT_TRUE(figura("646_rec_on.bmp")->surface().width() == figura("646_rec_off.bmp")->surface().width());
  EXPECT_EQ(figura("646_ic_aumenta.bmp")->surface().height(),
            figura("646_ic_diminuisci.bmp")->surface().height());
}

TEST_F(CabinaE646, TheStripOverTheViewItsMaskAndTheCabUnderEverySprite) {
  carica();
  const platform::Surface& sagoma = elemento(9);
  const platform::Surface& maschera = elemento(8);
  EXPECT_EQ(sagoma.width(), controlli_form1().Picture2.width());
  EXPECT_EQ(sagoma.width(), 600);
  EXPECT_EQ(sagoma.height(), 297);
  for (int y = 0; y < sagoma.height(); y += 3)
    for (int x = 0; x < sagoma.width(); x += 3) {
      const platform::Colore v = sagoma.get_pixel(x, y);
      ASSERT_EQ(maschera.get_pixel(x, y), quasi_bianco(v) ? v : 0u) << x << "," << y;
    }
  // Each background item has its sprite's size and is the cab under the sprite's place.
  const platform::Surface& f = platform::form1().surface();
  const StatoMezzo& m = stato_mezzo;
  const StatoE646& e = stato_e646;
  struct {
    int sprite, sfondo;
    posizione_cabina p;
  } casi[] = {
      {11, 10, m.posizione_interruttore_cc},  {12, 14, m.posizione_rec_comando},
      {21, 22, m.posizione_spia_ir_aperto},   {39, 40, m.posizione_tromba},
      {43, 44, m.posizione_interruttore_fari_bassi},
      {23, 30, {e.posizioni_antislittante_x[1], e.posizioni_antislittante_y[1]}},
      {29, 36, {e.posizioni_antislittante_x[0], e.posizioni_antislittante_y[0]}},
      {72, 73, e.posizione_spia_serie},       {92, 93, e.posizione_spia_rmx_rec},
      {104, 105, {m.posizione_rs_chiave_x, m.posizione_rs_chiave_y.value_or(0)}},
      {119, 120, m.posizione_rs_spia_75},     {125, 126, m.posizione_rs_spia_270},
      {131, 132, m.posizione_leva_indebolimento_campi},
      {134, 135, m.posizione_leva_invertitore},
      {146, 147, {*e.posizioni_indebolimento_campo_x[5], *e.posizioni_indebolimento_campo_y[5]}},
  };
  for (const auto& c : casi) {
    const platform::Surface& s = elemento(c.sfondo);
    ASSERT_EQ(s.width(), elemento(c.sprite).width()) << c.sprite;
    ASSERT_EQ(s.height(), elemento(c.sprite).height()) << c.sprite;
    ASSERT_TRUE(c.p.presente()) << c.sprite;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        ASSERT_EQ(s.get_pixel(x, y), f.get_pixel(c.p.x + x, c.p.y + y)) << c.sprite;
    EXPECT_FALSE(uguali(s, elemento(c.sprite))) << "the lit element differs from the cab " << c.sprite;
  }
  // The fixed backgrounds of the instruments, the controller and the clock.
  const std::pair<int, std::pair<int, int>> misure[] = {
      {0, {126, 126}}, {2, {70, 136}}, {4, {60, 86}}, {7, {70, 33}}, {3, {70, 33}},
      {1, {70, 33}},   {5, {70, 33}},  {6, {70, 33}}, {127, {156, 210}}, {148, {90, 20}}};
  for (const auto& [i, wh] : misure) {
    EXPECT_EQ(elemento(i).width(), wh.first) << i;
    EXPECT_EQ(elemento(i).height(), wh.second) << i;
  }
  // The controller's background lies within the cab.
  const posizione_cabina& perno = e.posizione_roncola_perno;
  EXPECT_LE(perno.y + 110, f.height());
  EXPECT_FALSE(controlli_form1().Picture_comandi.visible());
}

TEST_F(CabinaE646, TheCode75LampSteadyOrFlashing) {
  for (uint8_t lampeggiante : {0, 7}) {
    stato_linea.scenario.stato_iniziale.valore_168 = lampeggiante;
    carica();
    auto atteso =
        figura(lampeggiante != 0 ? "646_rs_spia_75_lampeggiante.bmp" : "646_rs_spia_75.bmp");
    EXPECT_TRUE(uguali(elemento(119), atteso->surface())) << int{lampeggiante};
    EXPECT_EQ(elemento(120).width(), elemento(119).width());
  }
}

// The repeater's code-75 lamp flashes by the monotonic clock: across midnight every spell keeps
// its length, 0.8 s lit and 0.6 s dark.
TEST_F(CabinaE646, TheFlashingCode75LampKeepsItsRhythmAcrossMidnight) {
  carica();
  const halvico_test::fasi_lampeggio f = halvico_test::lampeggio_attraverso_mezzanotte(e646::disegna_spie_rs);
  ASSERT_GE(f.accese.size(), 3u);
  ASSERT_GE(f.spente.size(), 3u);
  for (int durata : f.accese) EXPECT_NEAR(durata, 800, 10);
  for (int durata : f.spente) EXPECT_NEAR(durata, 600, 10);
}

TEST_F(CabinaE646, AMissingPictureEndsTheProgramNamingIt) {
  for (const char* nome : {"646_cabina.bmp", "646_fischio.bmp", "646_rs_spia_270.bmp",
                           "646_ic_spia_5.bmp"}) {
    cartella_.write(std::string("646/bmp/") + nome, "");
    stato_corsa.altezza_cabina = 297;
    e646::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\646\\cabina_646.txt");
    EXPECT_PROGRAM_ENDS(e646::carica_immagini_cabina(), 1);
    const std::string messaggio =
        platform::shown_boxes().empty() ? "" : platform::shown_boxes().back().text;
    EXPECT_NE(messaggio.find("  20C"), std::string::npos) << nome;
    EXPECT_NE(messaggio.find(std::string("/646/bmp/") + nome), std::string::npos) << messaggio;
    // the folder is given back its picture for the next case
    cartella_.remove(std::string("646/bmp/") + nome);
    cartella_.copia_dal_programma("646/bmp");
  }
}

}  // namespace
