// The desk's reduced cab in the running program started with "--banco": the E.444R's run shows
// it, with no note of places missing from its layout, and the hidden toggle (Shift with X, Y, Z,
// then Shift with G) swaps it for the full cab and back, the full cab's switches, levers and brake
// valves going away with it. The help menu shows the desk's key list and the desk's manual.
#include <gtest/gtest.h>

#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/serial.h"
#include "support/cartella_programma.h"
#include "support/corsa_banco.h"
#include "support/immagini_prova.h"
#include "support/simulatore_banco.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::banco_scheda::grezzo;
namespace pot = halvico_test::banco_scheda::pot;

// Where the full cab has its brake valves, its rows of switches and buttons and its levers, and
// the reduced cab its plain desk.
struct Riquadro {
  int x0, y0, x1, y1;
};
constexpr Riquadro kComandiCabinaIntera[] = {{25, 410, 200, 515}, {220, 495, 415, 535}, {495, 495, 560, 535},
                                             {555, 405, 790, 570}};

// Pixels of the window's cab in those places that differ from the reduced cab's picture.
int diversi_dalla_cabina_ridotta(const platform::PictureBox& ridotta) {
  const platform::Surface& finestra = platform::form1().surface();
  int diversi = 0;
  for (const Riquadro& r : kComandiCabinaIntera)
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x)
        if (finestra.get_pixel(x, y) != ridotta.surface().get_pixel(x, y)) ++diversi;
  return diversi;
}

// The hidden toggle, by keys: Shift held down through X, Y, Z and G.
void alterna_cabina() {
  platform::form1().send_key(platform::VK_SHIFT, platform::kShiftMask, true);
  for (int tasto : {'X', 'Y', 'Z', 'G'}) {
    platform::form1().send_key(tasto, platform::kShiftMask, true);
    platform::form1().send_key(tasto, platform::kShiftMask, false);
  }
  platform::form1().send_key(platform::VK_SHIFT, 0, false);
}

TEST(BancoCabina, TheReducedCabTheToggleToTheFullOneAndBackAndTheDesksHelp) {
  halvico_test::CartellaProgramma cartella;
  cartella.copia_dal_programma("help");
  cartella.copia_dal_programma("444r");
  halvico_test::SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
  const auto ridotta =
      halvico_test::figura(stato_corsa.cartella_programma + "\\444r\\bmp\\444r_banco_cabina.bmp");
  banco.potenziometri[pot::invertitore] = grezzo(0.5);
  platform::clear_logged_notes();
  int passo = 0, fotogrammi = 0;
  std::string guasto;
  halvico_test::corsa_con_banco(
      cartella, banco,
      [&](double) {
        banco.leggi();
        if (controlli_form2().MSComm1.port_open() && !banco.invia_trama()) guasto = "a desk frame did not reach the program";
        if (!guasto.empty()) return false;
        if (stato_corsa.tipo_mezzo != "444R" || stato_corsa.contatore_fotogrammi < 5) return true;
        // A few frames of each cab.
        if (stato_corsa.contatore_fotogrammi - fotogrammi < 5) return true;
        fotogrammi = stato_corsa.contatore_fotogrammi;
        const StatoMezzo& m = stato_mezzo;
        ControlliForm1& f = controlli_form1();
        switch (passo++) {
          case 0:
            EXPECT_EQ(m.cabina_completa, 0);
            EXPECT_FALSE(m.posizione_interruttore_t1.presente());
            EXPECT_FALSE(m.posizione_leva_combinazione.presente());
            EXPECT_EQ(diversi_dalla_cabina_ridotta(*ridotta), 0);
            alterna_cabina();
            return true;
          case 1:
            EXPECT_EQ(m.cabina_completa, -1);
            EXPECT_TRUE(m.posizione_interruttore_t1.presente());
            EXPECT_TRUE(m.posizione_leva_combinazione.presente());
            EXPECT_GT(diversi_dalla_cabina_ridotta(*ridotta), 10000) << "the full cab's controls";
            alterna_cabina();
            return true;
          case 2:
            EXPECT_EQ(m.cabina_completa, 0);
            EXPECT_FALSE(m.posizione_interruttore_t1.presente());
            EXPECT_FALSE(m.posizione_leva_combinazione.presente());
            EXPECT_FALSE(m.posizione_freno_continuo.presente());
            EXPECT_FALSE(m.posizione_altri_comandi.presente());
            EXPECT_EQ(diversi_dalla_cabina_ridotta(*ridotta), 0) << "nothing of the full cab stays";
            // The help menu: the key list of the desk, then the desk's manual.
            f.comandi_tastiera_.click();
            EXPECT_TRUE(f.Text1.visible());
            EXPECT_EQ(f.Text1.text(), cartella.read("444r/banco_tasti_444r.txt"));
            f.istruzioni_programma_.click();
            EXPECT_TRUE(f.RichTextBox1.visible());
            EXPECT_NE(f.RichTextBox1.text().find("Manuale del programma con il banco di guida"), std::string::npos);
            return true;
          default:
            return false;
        }
      },
      40, /*tempo_reale=*/false);
  EXPECT_EQ(guasto, "");
  EXPECT_EQ(passo, 4);
  // Neither cab's layout misses a place.
  for (const std::string& nota : platform::logged_notes())
    EXPECT_EQ(nota.find("Disposizione della cabina"), std::string::npos) << nota;
}

}  // namespace
