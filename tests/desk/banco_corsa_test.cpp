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
  // The lamp frames that showed the lamps the locomotive had lit, and whether one showed others
  // after the first of them.
  size_t spie_accese = 0;
  bool spie_diverse = false;
  // When the link was seen lost, in seconds since the last frame (or since the port was opened
  // again), and the silence the program had counted by then.
  double perso_dopo = -1, silenzio_contato = -1;
  // The frames of the sweep of the capture, each sent once the program had taken the one before.
  int trame_cattura = 0;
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
  // Real seconds a wait for the program may take on a busy machine before the drive fails.
  constexpr double limite_attesa = 30;
  // The link is declared lost at the first tick of the program's watchdog (every 250 ms) past 4 s
  // of silence; a step of the user may come a tick later.
  auto perso = [&](double dopo) {
    if (perso_dopo >= 0) return;
    perso_dopo = dopo;
    silenzio_contato = b.banco_tempo_senza_dati;
  };
  auto controlla_perso = [&](const char* quando) {
    SCOPED_TRACE(quando);
    EXPECT_GT(perso_dopo, 4.0);
    EXPECT_GT(silenzio_contato, 4.0);
    EXPECT_LE(silenzio_contato, 4.5);
    perso_dopo = silenzio_contato = -1;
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
      case collegato: {
        manda(t);
        // Six frames of the lamps lit, each one whole; the frames sent before the lamps were lit
        // may still be on their way at first.
        for (const std::string& s : banco.trame_spie) {
          const std::array<int, 41> spie = halvico_test::spie_della_trama(s);
          bool giuste = true;
          for (size_t n = 1; n <= 40; ++n)
            giuste = giuste && spie[n] == (std::count(accese.begin(), accese.end(), n) ? 1 : 0);
          if (giuste) ++spie_accese;
          spie_diverse = spie_diverse || (!giuste && spie_accese > 0);
        }
        banco.trame_spie.clear();
        if (spie_accese < 6)
          return in_fase < limite_attesa || fallisci("six lamp frames never came");
        // A frame every 150 ms of the tick count (whole milliseconds), never sooner: no more of
        // them than such periods since the lamps were lit, and the first.
        EXPECT_LE(static_cast<double>(spie_accese), 1 + in_fase / 0.149);
        EXPECT_FALSE(spie_diverse) << "a lamp frame after the first lit one shows other lamps";
        EXPECT_EQ(banco.byte_scartati, 0);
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
        passa(silenzio, t);
        return true;
      }
      case silenzio:
        // The desk falls silent; the program goes on sending its lamps, twenty of them.
        if (b.banco_connesso == -1)
          return in_fase < limite_attesa || fallisci("the silent link was never declared lost");
        perso(t - ultima_trama);
        if (banco.trame_spie.size() < 20)
          return in_fase < 2 * limite_attesa ||
                 fallisci("the lamps were not sent while the desk was silent");
        controlla_perso("the desk silent");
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
          return in_fase < limite_attesa ||
                 fallisci("the reopened silent port was never declared lost");
        }
        perso(t - riaperta_a);
        controlla_perso("the port opened again");
        EXPECT_TRUE(f.Text3.visible());
        EXPECT_EQ(menu_taratura_attivi(), std::vector<bool>(4, false));
        passa(nove_frame, t);
        return true;
      case nove_frame:
        // Nine frames, each once the one before was taken: the link stays lost, tick after tick
        // of the watchdog (which counts the silence again from each frame taken).
        if (b.banco_trame_valide < mandate)
          return in_fase < limite_attesa || fallisci("a frame of the nine was not taken");
        if (mandate < 9) {
          manda(t);
          ++mandate;
          return true;
        }
        if (b.banco_connesso != 0) return fallisci("the link came back after nine frames");
        if (b.banco_tempo_senza_dati < 0.5)
          return in_fase < limite_attesa ||
                 fallisci("the watchdog never ticked twice after the nine frames");
        EXPECT_EQ(b.banco_trame_valide, 9);
        EXPECT_TRUE(f.Text3.visible());
        manda(t);  // the tenth
        passa(ritorno, t);
        return true;
      case ritorno:
        if (b.banco_connesso != -1)
          return in_fase < limite_attesa || fallisci("ten frames did not bring the link back");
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
        // Every lever swept up and down its travel twice, each a step behind the one before, a
        // frame sent once the program has taken the one before.
        if (trame_cattura < 16) {
          if (trame_cattura > 0 && b.banco_trame_valide < mandate)
            return in_fase < limite_attesa || fallisci("a frame of the sweep was not taken");
          static constexpr double livelli[8] = {0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25};
          for (size_t k = 1; k <= 8; ++k)
            banco.potenziometri[k] =
                basso(k) + static_cast<int>((alto(k) - basso(k)) *
                                            livelli[(static_cast<size_t>(inviate) + k) % 8]);
          mandate = b.banco_trame_valide + 1;
          manda(t);
          ++trame_cattura;
          return true;
        }
        // The desk goes on sending where the sweep left the levers, until the paused run shows
        // each lever's raw value on its row.
        manda(t);
        for (size_t k = 1; k <= 8; ++k)
          if (f.Label28[k].caption() != std::to_string(banco.potenziometri[k]))
            return in_fase < limite_attesa ||
                   fallisci("the capture never showed lever " + std::to_string(k) + "'s place");
        // Its output too.
        for (size_t k = 1; k <= 8; ++k) {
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
