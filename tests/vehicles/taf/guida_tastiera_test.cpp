// A drive of the TAF on the demo line through the running program with the keyboard alone: key
// presses and releases go into the main window as a user's keys do, bound by the program's own key
// map. The scenario's unit starts stabled and switched off (desk key in); the driver switches the
// control circuits on, opens the other-controls panel, turns its bipolar switch, holds the
// switch-on button, waits out the start-up, raises a pantograph, closes the breaker, switches the
// auxiliary services and the compressors on, releases the brakes, puts the reverser forward and
// pushes the manual torque lever up: the train moves; the lever back and the brake valve stop it.
// Each frame is 40 ms of a tick count that moves one frame at a time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/qt/native.h"
#include "platform/surface.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/guida_prova.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::passo_guida;

constexpr uint32_t fotogramma_ms = 40;

// The other-controls panel's pictures where the program folder has none yet: a plain panel and
// four plain lit elements, enough for the panel to open and be pressed.
void pannello_se_manca(const halvico_test::CartellaProgramma& cartella) {
  const struct {
    const char* file;
    int w, h;
  } immagini[] = {{"taf_altri_comandi.bmp", 300, 110}, {"taf_bipolare_on.bmp", 40, 40},
                  {"taf_batterie_spegnimento_on.bmp", 24, 24}, {"taf_batterie_accensione_on.bmp", 24, 24},
                  {"taf_compressore_pa_on.bmp", 24, 24}};
  std::filesystem::create_directories(cartella.path() + "/TAF/bmp");
  for (const auto& i : immagini) {
    const std::string relativo = std::string("TAF/bmp/") + i.file;
    if (cartella.exists(relativo)) continue;
    platform::Surface s(i.w, i.h);
    s.fill_rect(0, 0, i.w, i.h, 0xD8D8D0);
    ASSERT_TRUE(s.save_bitmap(cartella.path() + "/" + relativo)) << relativo;
  }
}

// The demo line's TAF scenario as it stands (its unit stabled and switched off: pantographs down,
// breaker open, auxiliary services, compressors and control circuits off, the panel's bipolar
// switch off, the desk key in), its sounds, and the panel's pictures.
void demo_con_unita_spenta(const halvico_test::CartellaProgramma& cartella) {
  cartella.usa_linea("Prato_Vaiano", "546");
  cartella.copia_dal_programma("TAF/suoni");
  pannello_se_manca(cartella);
}

// The real program on that folder; the states the drives read.
class GuidaTastieraTaf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(demo_con_unita_spenta(cartella_));
    programma = std::make_unique<halvico_test::ProgrammaProva>();
  }
  halvico_test::CartellaProgramma cartella_;
  std::unique_ptr<halvico_test::ProgrammaProva> programma;
  StatoCorsa& c = stato_corsa;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  ControlliForm1& f = controlli_form1();
};

TEST_F(GuidaTastieraTaf, SwitchesTheStabledUnitOnDrivesAndBrakesWithKeysOnly) {
  bool spenta_all_inizio = false, prima = true;
  const std::vector<passo_guida> passi = {
      {"circuiti di comando", 'C', platform::kCtrlMask, false, [&] { return m.interruttore_cc == 1; }, 10},
      {"pannello aperto", platform::VK_INSERT, 0, false, [&] { return f.Picture_comandi.visible(); }, 10},
      {"bipolare", 'J', 0, false, [&] { return t.taf_pulsante_pannello == 1; }, 10},
      {"accensione", 'J', platform::kShiftMask, true, [&] { return t.avviamento_in_corso == 1; }, 100},
      {"pannello chiuso", platform::VK_INSERT, 0, false, [&] { return !f.Picture_comandi.visible(); }, 10},
      {"avviamento finito", 0, 0, false, [&] { return t.avviamento_in_corso == 0; }, 2500},
      {"pantografo", '1', platform::kCtrlMask, false, [&] { return m.interruttore_t1 == 1; }, 10},
      {"tensione", 0, 0, false, [&] { return stato_linea.tensione_pantografo > 2500; }, 500},
      {"interruttore principale", 'O', platform::kShiftMask, true, [&] { return c.ir_chiuso == 1; }, 200},
      {"servizi ausiliari", 'G', 0, false, [&] { return m.interruttore_gs == 1; }, 10},
      {"compressori", 'C', 0, false, [&] { return m.interruttore_cd == 1; }, 10},
      {"freno continuo in marcia", 'V', 0, true, [&] { return c.leva_freno_continuo >= 5.0; }, 200},
      {"freno moderabile sfrenato", 'X', 0, true, [&] { return m.leva_freno_moderabile <= 0; }, 200},
      {"condotta carica", 0, 0, false, [&] { return c.pressione_condotta > 4.8; }, 1500},
      {"invertitore avanti", 'A', 0, false, [&] { return m.invertitore == 1; }, 100},
      {"coppia su", platform::VK_UP, 0, true, [&] { return t.leva_coppia_manuale >= 0.5; }, 200},
      {"in moto", 0, 0, false, [&] { return c.velocita_treno * 3.6 > 30; }, 2500},
      {"coppia a zero", platform::VK_DOWN, 0, true, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      {"frenatura", 'B', 0, true, [&] { return c.leva_freno_continuo <= 4.0; }, 200},
      {"fermo", 0, 0, false, [&] { return c.velocita_treno == 0; }, 3000},
  };
  const size_t numero_passi = passi.size();
  halvico_test::SequenzaPassi sequenza(passi);

  int fotogrammi = 0;
  double massima = 0, leva_massima = 0, invertitore_leva = 0;
  int chiuso_in_avviamento = 0;
  programma->guida(
      [&] {
        if (prima) {
          spenta_all_inizio = c.ir_chiuso == 0 && c.pantografo1_alzato == 0 && m.interruttore_t1 == 0;
          prima = false;
        }
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        massima = std::max(massima, c.velocita_treno * 3.6);
        leva_massima = std::max(leva_massima, t.leva_coppia_manuale);
        if (c.velocita_treno > 0) invertitore_leva = m.leva_invertitore;
        if (c.ir_chiuso == 1 && t.avviamento_in_corso == 1) ++chiuso_in_avviamento;
        return sequenza.fotogramma(fotogrammi * fotogramma_ms / 1000.0);
      },
      4, fotogramma_ms, "TAF");

  EXPECT_TRUE(spenta_all_inizio);
  ASSERT_FALSE(sequenza.fallita()) << "the drive stuck at \"" << sequenza.dove() << "\" after " << fotogrammi
                                   << " frames";
  EXPECT_EQ(sequenza.indice(), numero_passi);
  EXPECT_GT(massima, 30);
  // The keys moved the levers at their rates for as long as they were held: the torque lever held
  // up until the frame that showed it past half had ended stopped within two frames' travel past
  // half, the reverser lever stood forward while the train ran.
  EXPECT_GE(leva_massima, 0.5);
  EXPECT_LT(leva_massima, 0.5 + 2 * 0.32 * 0.04 + 1e-9);
  EXPECT_EQ(invertitore_leva, 1.0);
  EXPECT_EQ(chiuso_in_avviamento, 0);
  EXPECT_FALSE(halvico_test::fine_corsa_mostrata());
  std::printf("[ keys     ] %d frames, %.1f km/h at most\n", fotogrammi, massima);
}

// A press or a release of the left button at (x, y), on the cab or on the other-controls panel,
// delivered to the window as the toolkit delivers a user's.
void mouse(float x, float y, bool premuto, bool pannello) {
  QWidget* w = pannello ? qt(controlli_form1().Picture_comandi.widget())
                        : static_cast<QMainWindow*>(qt(platform::form1().widget()))->centralWidget();
  ASSERT_NE(w, nullptr);
  QMouseEvent e(premuto ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(x, y), QPointF(x, y),
                Qt::LeftButton, premuto ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// One step of a drive by mouse and keys: a click (or a hold, released once the goal holds) at a
// place of the cab or of the panel, or a key; a step whose goal holds is skipped; it fails after
// `limite` frames.
struct passo_mouse {
  const char* nome;
  float x, y;
  bool pannello, tenuto;
  int tasto;
  std::function<bool()> fatto;
  int limite;
};

TEST_F(GuidaTastieraTaf, SwitchesTheStabledUnitOnWithTheMouseOnItsSwitchesAndPanel) {
  // The places of the generated cab layout, a few pixels inside their boxes.
  const std::vector<passo_mouse> passi = {
      {"circuiti di comando", 266 + 5, 452 + 5, false, false, 0, [&] { return m.interruttore_cc == 1; }, 10},
      {"pannello aperto", 686 + 5, 579 + 5, false, false, 0, [&] { return f.Picture_comandi.visible(); }, 10},
      {"bipolare", 24 + 5, 40 + 5, true, false, 0, [&] { return t.taf_pulsante_pannello == 1; }, 10},
      {"accensione", 176 + 5, 52 + 5, true, true, 0, [&] { return t.avviamento_in_corso == 1; }, 100},
      {"pannello chiuso", 686 + 5, 579 + 5, false, false, 0, [&] { return !f.Picture_comandi.visible(); }, 10},
      {"avviamento finito", 0, 0, false, false, 0, [&] { return t.avviamento_in_corso == 0; }, 2500},
      {"pantografo", 296 + 5, 452 + 5, false, false, 0, [&] { return m.interruttore_t1 == 1; }, 10},
      {"tensione", 0, 0, false, false, 0, [&] { return stato_linea.tensione_pantografo > 2500; }, 500},
      {"interruttore principale", 414 + 5, 454 + 5, false, true, 0, [&] { return c.ir_chiuso == 1; }, 200},
      {"servizi ausiliari", 380 + 5, 452 + 5, false, false, 0, [&] { return m.interruttore_gs == 1; }, 10},
      {"compressori", 352 + 5, 452 + 5, false, false, 0, [&] { return m.interruttore_cd == 1; }, 10},
      {"fari abbaglianti", 258 + 5, 500 + 5, false, false, 0, [&] { return m.interruttore_fari_alti == 1; }, 10},
      {"condotta carica", 0, 0, false, false, 0, [&] { return c.pressione_condotta > 4.8; }, 1500},
      {"invertitore avanti", 0, 0, false, false, 'A', [&] { return m.invertitore == 1; }, 100},
      {"coppia su", 0, 0, false, true, platform::VK_UP, [&] { return t.leva_coppia_manuale >= 0.5; }, 200},
      {"in moto", 0, 0, false, false, 0, [&] { return c.velocita_treno * 3.6 > 20; }, 2500},
      {"coppia a zero", 0, 0, false, true, platform::VK_DOWN, [&] { return t.leva_coppia_manuale <= 0; }, 200},
      // The brake valve clicked above its pivot, away from its knob: towards braking while held.
      {"frenatura", 70 + 40, 535 - 40, false, true, 0, [&] { return c.leva_freno_continuo <= 4.0; }, 200},
      {"fermo", 0, 0, false, false, 0, [&] { return c.velocita_treno == 0; }, 3000},
      {"interruttore principale aperto", 444 + 5, 454 + 5, false, true, 0, [&] { return c.ir_chiuso == 0; }, 10},
  };
  size_t indice = 0;
  int nel_passo = 0, fotogrammi = 0;
  bool tenuto = false, fallito = false;
  double massima = 0;
  const auto lascia = [&](const passo_mouse& p) {
    if (!tenuto) return;
    if (p.tasto != 0) halvico_test::tasto(p.tasto, 0, false);
    else mouse(p.x, p.y, false, p.pannello);
    tenuto = false;
  };
  programma->guida(
      [&] {
        halvico_test::guida_senza_limiti();
        ++fotogrammi;
        massima = std::max(massima, c.velocita_treno * 3.6);
        if (indice >= passi.size()) return false;
        const passo_mouse& p = passi[indice];
        if (p.fatto()) {
          std::printf("[ mouse    ] %-30s done at %6.2f s\n", p.nome, fotogrammi * fotogramma_ms / 1000.0);
          lascia(p);
          ++indice;
          nel_passo = 0;
          return indice < passi.size();
        }
        if (++nel_passo > p.limite) {
          lascia(p);
          fallito = true;
          return false;
        }
        const bool agisce = p.tasto != 0 || p.x != 0;
        if (!agisce || (tenuto && p.tenuto)) return true;
        if (p.tenuto || nel_passo % 5 == 1) {
          if (p.tasto != 0) halvico_test::tasto(p.tasto, 0, true);
          else mouse(p.x, p.y, true, p.pannello);
          tenuto = true;
          if (!p.tenuto) lascia(p);
        }
        return true;
      },
      4, fotogramma_ms, "TAF");

  ASSERT_FALSE(fallito) << "the drive stuck at \"" << passi[indice].nome << "\" after " << fotogrammi << " frames";
  EXPECT_EQ(indice, passi.size());
  EXPECT_GT(massima, 20);
  // Every press was let go: nothing the mouse held stays held.
  EXPECT_EQ(t.taf_pulsante_accensione, 0);
  EXPECT_EQ(m.comando_chiusura_ir, 0);
  EXPECT_DOUBLE_EQ(t.velocita_leva_freno_continuo, 0);
}

}  // namespace
