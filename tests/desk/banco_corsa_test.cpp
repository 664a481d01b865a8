// The desk in a running program, on a pseudo-terminal pair with a simulated desk at its far end:
// the port opened on the pair, the lamps sent every 150 ms, the desk's potentiometers and switches
// taken in; the desk falling silent and the link declared lost; the port opened again with the
// desk silent, counted as connected for its first 4 s and lost again; then brought back by ten
// frames;
// every lever swept end to end while the capture frame is shown, and the ends saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "platform/numbers.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "support/cartella_programma.h"
#include "support/corsa_banco.h"
#include "support/simulatore_banco.h"

namespace {

using halvico_test::CartellaProgramma;
using halvico_test::SimulatoreBanco;

std::vector<bool> menu_taratura_attivi() {
  ControlliForm1& f = controlli_form1();
  return {f.taratura_comandi_progressivi_.enabled(), f.taratura_comando_freno_continuo_.enabled(),
          f.taratura_leva_combinazioni_.enabled(), f.chiave_ripetizione_segnali_.enabled()};
}

// The ends each lever is swept between in the capture.
int basso(size_t k) { return 3 + 11 * static_cast<int>(k); }
int alto(size_t k) { return 1021 - 7 * static_cast<int>(k); }

TEST(BancoCorsa, LampsOutFramesInSilenceAndBackAndTheCaptureOfTheEnds) {
  CartellaProgramma cartella;
  SimulatoreBanco banco;
  ASSERT_FALSE(banco.dispositivo().empty()) << "no pseudo-terminal pair";
  ControlliForm1& f = controlli_form1();
  StatoBanco& b = stato_banco;
  // A card that gives the locomotive only the combination lever (whose calibration menu it
  // enables) and the filter: the switches and lamps here are the link's alone.
  std::string scheda = "\"(P28)\", 4\r\n";
  for (int k = 1; k <= 8; ++k)
    scheda += "\"(P" + std::to_string(k) + "MEDIA)\", 4\r\n\"(P" + std::to_string(k) + "DELTA)\", 2000\r\n";
  cartella.write("444r/banco_444r_scheda.txt", scheda);

  // The desk's levers at rest and a few switches on; lamps as the locomotive would light them.
  for (size_t k = 1; k <= 8; ++k) banco.potenziometri[k] = 100 + 100 * static_cast<int>(k);
  for (size_t n : {1, 7, 16, 25, 31, 39}) banco.interruttori[n] = 1;
  const std::vector<size_t> accese = {1, 6, 12, 23, 33, 40};

  enum { avvio, collegato, silenzio, riaperta, nove_frame, ritorno, cattura, fine } fase = avvio;
  double inizio_fase = 0, ultima_trama = 0, riaperta_a = 0;
  int inviate = 0, mandate = 0;
  std::string guasto;
  std::vector<std::string> righe_salvate;

  auto passa = [&](decltype(fase) nuova, double t) {
    fase = nuova;
    inizio_fase = t;
  };
  auto manda = [&](double t) {
    if (!banco.invia_trama()) guasto = "a desk frame did not reach the program";
    ultima_trama = t;
    ++inviate;
  };
  auto fallisci = [&](const std::string& perche) {
    guasto = perche;
    return false;
  };

  halvico_test::corsa_con_banco(cartella, banco, [&](double t) {
    banco.leggi();
    if (!guasto.empty()) return false;
    const double in_fase = t - inizio_fase;
    switch (fase) {
      case avvio:
        // Frames from the moment the port is open; the lamps as the locomotive writes them.
        if (!controlli_form2().MSComm1.port_open())
          return t < 60 || fallisci("the port never opened");
        manda(t);
        if (stato_corsa.tipo_mezzo == "444R" && stato_corsa.contatore_fotogrammi > 10 &&
            b.banco_connesso == -1 && b.banco_trame_valide >= 10) {
          b.uscite_banco = {};
          for (size_t n : accese) b.uscite_banco[n] = 1;
          banco.trame_spie.clear();
          passa(collegato, t);
        }
        return t < 60 || fallisci("the drive with the desk never started");
      case collegato:
        manda(t);
        if (in_fase < 2.0) return true;
        // Two seconds of lamps: a frame every 150 ms, each one whole and right.
        EXPECT_GE(banco.trame_spie.size(), 6u);
        EXPECT_LE(banco.trame_spie.size(), 15u);
        EXPECT_EQ(banco.byte_scartati, 0);
        for (const std::string& s : banco.trame_spie) {
          const std::array<int, 41> spie = halvico_test::spie_della_trama(s);
          for (size_t n = 1; n <= 40; ++n)
            EXPECT_EQ(spie[n], std::count(accese.begin(), accese.end(), n) ? 1 : 0) << "lamp " << n;
        }
        // The desk's frames in the potentiometer outputs (ends 20 and 1000 of the calibration) and
        // in the switches.
        for (size_t k = 1; k <= 8; ++k) {
          EXPECT_EQ(b.canali_potenziometri[k].grezzo, banco.potenziometri[k]) << k;
          EXPECT_NEAR(b.canali_potenziometri[k].uscita, (banco.potenziometri[k] - 20) / 980.0, 1e-6)
              << k;
        }
        for (size_t n = 1; n <= 39; ++n) EXPECT_EQ(b.ingressi_banco[n], banco.interruttori[n]) << n;
        EXPECT_EQ(b.banco_connesso, -1);
        EXPECT_FALSE(f.Text3.visible());
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, true));
        banco.trame_spie.clear();
        passa(silenzio, t);
        return true;
      case silenzio:
        // The desk falls silent; the program goes on sending its lamps.
        if (b.banco_connesso == -1)
          return in_fase < 8 || fallisci("the silent link was never declared lost");
        EXPECT_GT(t - ultima_trama, 4.0);
        EXPECT_LT(t - ultima_trama, 6.0);
        EXPECT_GE(banco.trame_spie.size(), 20u) << "lamps are sent whether or not the desk answers";
        EXPECT_TRUE(f.Text3.visible());
        EXPECT_EQ(f.Text3.text(), testo(623));
        EXPECT_TRUE(f.Text3.multi_line()) << "the warning is wrapped inside its box, not cut at its ends";
        EXPECT_TRUE(f.Text3.locked());
        EXPECT_NE(testo(623).find("banco di guida"), std::string::npos);
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, false));
        EXPECT_EQ(b.banco_trame_valide, 0);
        // The user opens the port again ("Opzioni, Banco di guida, Porta seriale, COM 1") with
        // the desk still silent: for its first seconds the link counts as connected, the warning
        // gone and the calibration menus enabled.
        f.opzioni_.click();
        f.com1_.click();
        f.continua_.click();
        riaperta_a = t;
        EXPECT_TRUE(controlli_form2().MSComm1.port_open());
        EXPECT_EQ(b.banco_connesso, -1);
        EXPECT_FALSE(f.Text3.visible());
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, true));
        passa(riaperta, t);
        return true;
      case riaperta:
        // Then, with no frame for 4 s after the opening, the warning again and the menus off.
        if (b.banco_connesso == -1) {
          if (f.Text3.visible()) return fallisci("the warning back while the link counts connected");
          return in_fase < 8 || fallisci("the reopened silent port was never declared lost");
        }
        EXPECT_GT(t - riaperta_a, 4.0);
        EXPECT_LT(t - riaperta_a, 5.0);
        EXPECT_TRUE(f.Text3.visible());
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, false));
        passa(nove_frame, t);
        return true;
      case nove_frame:
        // Nine frames, each once the one before was taken: the link stays lost, tick after tick.
        if (b.banco_trame_valide < mandate)
          return in_fase < 5 || fallisci("a frame of the nine was not taken");
        if (mandate < 9) {
          manda(t);
          ++mandate;
          return true;
        }
        if (b.banco_connesso != 0) return fallisci("the link came back after nine frames");
        if (t - ultima_trama < 0.6) return true;
        EXPECT_EQ(b.banco_trame_valide, 9);
        EXPECT_TRUE(f.Text3.visible());
        manda(t);  // the tenth
        passa(ritorno, t);
        return true;
      case ritorno:
        if (b.banco_connesso != -1)
          return in_fase < 3 || fallisci("ten frames did not bring the link back");
        EXPECT_EQ(b.banco_trame_valide, 10);
        EXPECT_FALSE(f.Text3.visible());
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, true));
        // The user opens the options menu, which pauses the run, and chooses the capture.
        f.opzioni_.click();
        f.taratura_comandi_progressivi_.click();
        EXPECT_TRUE(f.Frame6.visible());
        EXPECT_EQ(stato_corsa.pausa, -1);
        EXPECT_FALSE(f.file_.enabled());
        passa(cattura, t);
        return true;
      case cattura: {
        // Every lever swept up and down its travel, each a step behind the one before.
        if (in_fase < 3.0) {
          static constexpr double livelli[8] = {0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25};
          for (size_t k = 1; k <= 8; ++k)
            banco.potenziometri[k] =
                basso(k) + static_cast<int>((alto(k) - basso(k)) *
                                            livelli[(static_cast<size_t>(inviate) + k) % 8]);
          manda(t);
          return true;
        }
        if (t - ultima_trama < 0.3) return true;
        // The paused run shows each lever's raw value and output on its row.
        for (size_t k = 1; k <= 8; ++k) {
          EXPECT_EQ(f.Label28[k].caption(), std::to_string(banco.potenziometri[k])) << k;
          const double uscita = platform::leading_number(f.Label34[k].caption());
          EXPECT_GE(uscita, 0) << k;
          EXPECT_LE(uscita, 1) << k;
        }
        f.Command200.click();
        EXPECT_FALSE(f.Frame6.visible());
        EXPECT_TRUE(f.file_.enabled());
        righe_salvate =
            platform::split_lines(cartella.read("444r/banco_444r_scheda_potenziometri.dat"));
        f.continua_.click();
        EXPECT_EQ(stato_corsa.pausa, 0);
        passa(fine, t);
        return false;
      }
      case fine:
        return false;
    }
    return false;
  });
  EXPECT_EQ(guasto, "");
  EXPECT_EQ(fase, fine);
  // The capture saved the ends every lever was swept between, and kept the rest of the calibration.
  ASSERT_EQ(righe_salvate.size(), 14u);
  for (size_t k = 1; k <= 8; ++k)
    EXPECT_EQ(righe_salvate[k - 1], std::to_string(basso(k)) + "," + std::to_string(alto(k))) << k;
  EXPECT_EQ(std::vector<std::string>(righe_salvate.begin() + 8, righe_salvate.end()),
            (std::vector<std::string>{"0.8", "0.3", "0.25", "0.5", "0.75", "1"}));
  EXPECT_EQ(cartella.read("help/porta seriale.dat"), "1\r\n");
}

}  // namespace
