// The desk's capture frame in a real window (run under Xvfb with QT_QPA_PLATFORM=xcb; skipped on
// any other platform): a simulated desk on a pseudo-terminal pair sweeps its levers while the
// frame is shown over the paused run; each row shows its lever's raw value and output, and with
// HALVICO_SCHERMATE set to a folder the window is saved there as banco_taratura.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/qt/native.h"
#include "platform/serial.h"
#include "support/cartella_programma.h"
#include "support/corsa_banco.h"
#include "support/simulatore_banco.h"
#include "xvfb/schermo_xvfb.h"

using halvico_test::a_schermo;
using halvico_test::sotto_xvfb;

TEST(SottoXvfb, LaCatturaDegliEstremiDelBancoAlloSchermo) {
  if (!sotto_xvfb()) GTEST_SKIP() << "needs a real display (QT_QPA_PLATFORM=xcb under Xvfb)";
  halvico_test::CartellaProgramma cartella;
  halvico_test::SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty());
  ControlliForm1& f = controlli_form1();
  int fase = 0;
  int trame = 0, trame_inizio_fase = 0;
  double inizio_fase = 0;
  std::string guasto;
  bool mostrata = false;
  halvico_test::corsa_con_banco(cartella, banco, [&](double t) {
    banco.leggi();
    if (controlli_form2().MSComm1.port_open()) {
      // Levers swept up and down their travel, then left at eight different places.
      for (size_t k = 1; k <= 8; ++k) {
        const int passo = (trame + static_cast<int>(k) * 3) % 40;
        const int su_e_giu = passo < 20 ? passo : 40 - passo;
        banco.potenziometri[k] = fase < 2 ? 10 + su_e_giu * 50 : static_cast<int>(k) * 120 - 60;
      }
      banco.interruttori[3] = 1;
      if (!banco.invia_trama()) guasto = "a desk frame did not reach the program";
      ++trame;
    }
    // Real seconds for the start and for each step after it, on a busy machine too.
    if (!guasto.empty() || t - inizio_fase > (fase == 0 ? 90 : 30)) {
      if (guasto.empty()) guasto = "stuck at step " + std::to_string(fase);
      return false;
    }
    switch (fase) {
      case 0:
        if (stato_corsa.tipo_mezzo != "444R" || stato_corsa.contatore_fotogrammi < 10 ||
            stato_banco.banco_connesso != -1 || !a_schermo(f.Picture2))
          return true;
        f.opzioni_.click();
        f.taratura_comandi_progressivi_.click();
        fase = 1;
        inizio_fase = t;
        trame_inizio_fase = trame;
        return true;
      case 1:
        // A whole sweep up and down, forty frames, with the frame on the screen.
        if (trame - trame_inizio_fase < 40 || !a_schermo(f.Frame6)) return true;
        fase = 2;
        inizio_fase = t;
        return true;
      case 2: {
        // The levers left in their places: once every row shows its lever's, the frames of the
        // sweep before them have all been taken.
        for (size_t k = 1; k <= 8; ++k)
          if (f.Label28[k].caption() != std::to_string(banco.potenziometri[k])) return true;
        mostrata = a_schermo(f.Frame6) && a_schermo(f.Command200);
        if (const char* dove = std::getenv("HALVICO_SCHERMATE")) {
          platform::qt(f.Frame6.widget())
              ->window()
              ->grab()
              .toImage()
              .save(QString::fromStdString(std::string(dove) + "/banco_taratura.png"));
        }
        f.Command200.click();
        f.continua_.click();
        return false;
      }
    }
    return false;
  });
  EXPECT_EQ(guasto, "");
  EXPECT_TRUE(mostrata);
  // The capture saved the swept ends: 10 and 1010 on every channel.
  const std::string taratura = cartella.read("444r/banco_444r_scheda_potenziometri.dat");
  EXPECT_EQ(taratura.substr(0, 9), "10,1010\r\n");
}
