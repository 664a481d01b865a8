// The desk's serial link: the lamp frame on the wire, the desk frame's potentiometers and switches,
// the receive path byte by byte, the watchdog's counts, the opening of the port and its failure,
// the port menus and the devices of the port numbers.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/timer.h"
#include "support/cartella_programma.h"
#include "support/simulatore_banco.h"

namespace {

using halvico_test::CartellaProgramma;
using halvico_test::SimulatoreBanco;
using halvico_test::trama_banco;

// Every channel with a window of 1, no dead band and the full raw range: a channel's output is
// its raw value over 1023.
void scheda_piana() {
  // Channels count from 1 to 8, matching the potentiometer numbers in the frames. Index 0 is left
  // alone.
  for (size_t c = 1; c <= 8; ++c) {
    record_potenziometro& r = stato_banco.canali_potenziometri[c];
    // The whole record is cleared before its three fields are set, so no calibration, raw value or
    // output from an earlier test survives in this program-wide state.
    r = record_potenziometro{};
    // A window of one sample makes the output follow the latest frame at once, so a test can check
    // it after a single frame with no average to work out.
    r.campioni = 1;
    r.minimo = 0;
    r.massimo = 1023;
  }
  // The ring of past samples and its index are program-wide too. They restart together, so a test
  // can tell whether a frame moved the ring.
  stato_banco.indice_campione = 0;
  stato_banco.campioni_potenziometri = {};
}

// Builds a wire string from character codes. Taking ints lets codes above 127, such as 255 or
// 0xC0, be written without a narrowing error, and zero bytes are kept where a C string literal
// would end.
std::string byte(std::initializer_list<int> codici) {
  std::string s;
  for (int c : codici) s += static_cast<char>(c);
  return s;
}

// The program's port opened on the far end of a simulated desk.
class PortaBanco : public ::testing::Test {
 protected:
  // The controls are created first because the later steps and the tests use them. The devices
  // file then ties COM1 to the simulated desk, so it must be written before a test opens the port.
  // A fatal failure here makes gtest skip the test body but still run TearDown.
  void SetUp() override {
    crea_controlli();
    ASSERT_FALSE(sim_.dispositivo().empty()) << "no pseudo-terminal pair";
    cartella_.write("help/porte seriali.txt", "COM1 = " + sim_.dispositivo() + "\r\n");
    stato_corsa.porta_seriale_banco = 1;
    // Any message box gets a default answer at once, so a test that raises one does not wait for a
    // user. The boxes can still be read back through shown_boxes().
    platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
  }
  // The port and the timer belong to the program's controls, which outlive the fixture. They are
  // stopped here, while the simulated desk still exists, because its member is destroyed after
  // TearDown.
  void TearDown() override {
    banco_chiudi_porta_seriale();
    controlli_form2().Timer_banco_trasmissione_dati.set_enabled(false);
  }

  // Waits (real time, at most half a minute: the pair can keep bytes a while on a busy machine)
  // until the simulator has `n` lamp frames.
  bool aspetta_trame_spie(size_t n) {
    // The deadline uses the steady clock, so it still runs out in tests that install a
    // ManualClock. The count is the length of trame_spie, so a caller wanting fresh frames must
    // clear that list first.
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < fine) {
      sim_.leggi();
      if (sim_.trame_spie.size() >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Yields until the program has taken `n` desk frames in all (at most half a minute of real
  // time).
  bool aspetta_trame_valide(int32_t n) {
    // Received bytes become counted frames while events are handed out, so this loop runs
    // do_events() where the lamp wait reads the simulator. The count is the program's running
    // total since it was last zeroed, not the number of frames since the call.
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < fine) {
      platform::do_events();
      if (stato_banco.banco_trame_valide >= n) return true;
    }
    return false;
  }

  CartellaProgramma cartella_;
  SimulatoreBanco sim_;
};

TEST_F(PortaBanco, OpeningWritesThePortNumberSendsLampsAndConnects) {
  // A silence left from before. Carried over, 3.75 would reach 4.0 at the watchdog's next tick and
  // pass its 4 s limit at the one after, losing a link that had just been opened.
  stato_banco.banco_tempo_senza_dati = 3.75;
  banco_apri_porta_seriale();
  ControlliForm2& f2 = controlli_form2();
  EXPECT_TRUE(f2.MSComm1.port_open());
  EXPECT_EQ(f2.MSComm1.device(), sim_.dispositivo());
  EXPECT_EQ(f2.MSComm1.settings(), "57600,N,8,1");
  EXPECT_TRUE(f2.MSComm1.dtr_enable());
  EXPECT_TRUE(f2.MSComm1.rts_enable());
  EXPECT_EQ(f2.MSComm1.rthreshold(), 1);
  EXPECT_EQ(cartella_.read("help/porta seriale.dat"), "1\r\n");
  EXPECT_TRUE(f2.Timer_banco_trasmissione_dati.enabled());
  EXPECT_EQ(f2.Timer_banco_trasmissione_dati.interval(), 150);
  // The link state is -1 when connected and 0 when lost. Opening the port is enough to set it,
  // before any desk frame has come in.
  EXPECT_EQ(stato_banco.banco_connesso, -1);
  EXPECT_EQ(stato_banco.banco_tempo_senza_dati, 0) << "a port opened again has not been silent yet";
  EXPECT_TRUE(platform::shown_boxes().empty());
}

// Each of the ten data characters is 48 plus four lamp bits, and the two check characters are 48
// plus the high and low half of the sum modulo 256. With lamp 1 alone the sum is 481, which leaves
// 225 = 14 * 16 + 1, hence 62 and 49.
TEST_F(PortaBanco, TheLampFrameOnTheWire) {
  struct Caso {
    std::vector<size_t> accese;
    std::string trama;
  };
  const std::string spente(10, '0');
  const Caso casi[] = {
      // All off: ten groups of 48, sum 480, S = 224 = 14 * 16.
      {{}, byte({2}) + spente + byte({62, 48, 3})},
      // Lamp 1 is the lowest bit of character 3; lamp 5 that of character 2.
      {{1}, byte({2, 48, 49}) + std::string(8, '0') + byte({62, 49, 3})},
      {{5}, byte({2, 49, 48}) + std::string(8, '0') + byte({62, 49, 3})},
      // Lamps 8 (top bit of character 2), 24 (of character 4), 33 (low bit of character 11) and
      // 40 (top bit of character 10): 56 + 56 + 56 + 49 + 6 * 48 = 505, S = 249.
      {{8, 24, 33, 40}, byte({2, 56, 48, 56, 48, 48, 48, 48, 48, 56, 49, 63, 57, 3})},
  };
  banco_apri_porta_seriale();
  ASSERT_TRUE(controlli_form2().MSComm1.port_open());
  for (const Caso& c : casi) {
    // Lamps stay set in the program's state, so they are all put out before this case lights its
    // own.
    stato_banco.uscite_banco = {};
    for (size_t n : c.accese) stato_banco.uscite_banco[n] = 1;
    // Emptying the list makes frame 0 the one sent by this case, and lets the wait for one frame
    // really wait.
    sim_.trame_spie.clear();
    banco_invia_seriale();
    ASSERT_TRUE(aspetta_trame_spie(1)) << "the lamp frame never reached the desk";
    EXPECT_EQ(sim_.trame_spie[0], c.trama) << c.accese.size();
    EXPECT_EQ(sim_.byte_scartati, 0);
  }
}

TEST_F(PortaBanco, TheTransmitTimerSendsEvery150MsWhileThePortIsOpen) {
  // The manual clock is in place before the port is opened, because opening starts the transmit
  // timer. From then on the timer's time moves by the advances below and not by real time.
  platform::ManualClock orologio;
  banco_apri_porta_seriale();
  stato_banco.uscite_banco[3] = 1;
  // Time moves one interval at a time and the due timers run after each step, so ten steps must
  // give ten frames.
  for (int i = 0; i < 10; ++i) {
    orologio.advance_ms(150);
    platform::run_due_timers();
  }
  ASSERT_TRUE(aspetta_trame_spie(10)) << "ten lamp frames never reached the desk";
  // None more comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  sim_.leggi();
  EXPECT_EQ(sim_.trame_spie.size(), 10u);
  for (const std::string& t : sim_.trame_spie) EXPECT_EQ(halvico_test::spie_della_trama(t)[3], 1);
}

TEST_F(PortaBanco, FramesFromTheWireEnterOneByteAtATimeAndNoneIsLost) {
  scheda_piana();
  banco_apri_porta_seriale();
  std::array<int, 9> pot{};
  std::array<int, 40> in{};
  // Four frames: the first two and part of the third in one write, the rest of the third, some
  // garbage and the fourth in another.
  std::string blocco;
  for (int k = 1; k <= 4; ++k) {
    // The raw value and the set of active switches both grow with the frame number: frame k
    // carries 100 * k and switches 1 to k. The state read later therefore tells which frame was
    // taken last.
    pot[1] = 100 * k;
    in[k] = 1;
    blocco += trama_banco(pot, in);
    // The garbage contains a 2, the code that starts a frame, so the receiver meets a false start
    // just before the fourth frame and must still find the real one.
    if (k == 3) blocco += "\x7f\x02\x55";
  }
  // A frame is 19 bytes, so 45 bytes hold two whole frames (38) and the first 7 bytes of the
  // third. The receiver has to keep those 7 until the second write completes them.
  ASSERT_TRUE(sim_.invia(std::string_view(blocco).substr(0, 45)));
  ASSERT_TRUE(aspetta_trame_valide(2)) << "the first two frames were never taken";
  EXPECT_EQ(stato_banco.canali_potenziometri[1].grezzo, 200);
  ASSERT_TRUE(sim_.invia(std::string_view(blocco).substr(45)));
  ASSERT_TRUE(aspetta_trame_valide(4)) << "the last two frames were never taken";
  EXPECT_EQ(stato_banco.banco_trame_valide, 4);
  EXPECT_EQ(stato_banco.canali_potenziometri[1].grezzo, 400);
  for (size_t n = 1; n <= 5; ++n) EXPECT_EQ(stato_banco.ingressi_banco[n], n <= 4 ? 1 : 0) << n;
}

// The state is first set to that of a working link: connected, frames counted, message hidden,
// menu and timer enabled. Each value checked after the failed opening must therefore have been
// changed by it.
TEST_F(PortaBanco, APortThatCannotBeOpenedLeavesTheLinkLostWithItsMessage) {
  imposta_testo(621, "Impossibile aprire la porta seriale COM");
  imposta_testo(623, "collegamento perso");
  ControlliForm1& f = controlli_form1();
  stato_corsa.porta_seriale_banco = 3;
  cartella_.write("help/porte seriali.txt", "COM3 = /dev/nessun-dispositivo-halvico\r\n");
  stato_banco.banco_connesso = -1;
  stato_banco.banco_trame_valide = 4;
  stato_banco.banco_tempo_senza_dati = 3.9;
  f.Text3.set_visible(false);
  f.taratura_comandi_progressivi_.set_enabled(true);
  controlli_form2().Timer_banco_trasmissione_dati.set_enabled(true);
  banco_apri_porta_seriale();
  EXPECT_FALSE(controlli_form2().MSComm1.port_open());
  EXPECT_FALSE(controlli_form2().Timer_banco_trasmissione_dati.enabled());
  EXPECT_EQ(cartella_.read("help/porta seriale.dat"), "3\r\n")
      << "written also when the opening fails";
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  // The box text is text 621 followed by a space and the port number, so the stored text ends at
  // "COM" without a number.
  EXPECT_EQ(platform::shown_boxes()[0].text, "Impossibile aprire la porta seriale COM 3");
  EXPECT_EQ(platform::shown_boxes()[0].title, platform::default_box_title());
  EXPECT_EQ(stato_banco.banco_connesso, 0);
  EXPECT_EQ(stato_banco.banco_trame_valide, 0);
  EXPECT_TRUE(f.Text3.visible());
  EXPECT_EQ(f.Text3.text(), "collegamento perso");
  EXPECT_FALSE(f.taratura_comandi_progressivi_.enabled());
  // The main loop enables the desk menus after opening: not on a lost link.
  banco_attiva_menu();
  EXPECT_FALSE(f.taratura_comandi_progressivi_.enabled());
}

// A click on the menu item runs the whole path: it stores the number, moves the check mark and
// opens the port. The devices file now names COM2 alone, so a program still using port 1 from
// SetUp would not reach the desk.
TEST_F(PortaBanco, ThePortMenusCheckTheirItemAndOpenThatPort) {
  ControlliForm1& f = controlli_form1();
  cartella_.write("help/porte seriali.txt", "COM2 = " + sim_.dispositivo() + "\r\n");
  f.com2_.click();
  EXPECT_EQ(stato_corsa.porta_seriale_banco, 2);
  EXPECT_TRUE(f.com2_.checked());
  for (platform::MenuItem* m : {&f.com1_, &f.com3_, &f.com4_})
    EXPECT_FALSE(m->checked()) << m->name();
  EXPECT_TRUE(controlli_form2().MSComm1.port_open());
  EXPECT_EQ(cartella_.read("help/porta seriale.dat"), "2\r\n");
}

// A desk whose device goes away (an adapter pulled out): the program closes the port and leaves it
// closed; choosing the port again in its menu opens it afresh, on the device the file names now.
TEST_F(PortaBanco, ADeviceThatGoesAwayLeavesThePortClosedUntilItsMenuOpensItAgain) {
  ControlliForm1& f = controlli_form1();
  ControlliForm2& f2 = controlli_form2();
  // A second simulated desk is the one unplugged, which leaves the fixture's own desk free to
  // serve as the device the user comes back to.
  SimulatoreBanco via;
  ASSERT_FALSE(via.dispositivo().empty());
  cartella_.write("help/porte seriali.txt", "COM1 = " + via.dispositivo() + "\r\n");
  f.com1_.click();
  ASSERT_TRUE(f2.MSComm1.port_open());
  via.scollega();
  // Hands out events until the condition holds or the real time runs out. It reports nothing
  // itself, so the caller checks the condition again afterwards.
  auto attendi = [](double secondi, const std::function<bool()>& fatto) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondi);
    while (!fatto() && std::chrono::steady_clock::now() < fine) platform::do_events();
  };
  attendi(30, [&] { return !f2.MSComm1.port_open(); });
  ASSERT_FALSE(f2.MSComm1.port_open()) << "the port stayed open after its device went away";
  // Half a second on: nothing opens it by itself.
  attendi(0.5, [] { return false; });
  EXPECT_FALSE(f2.MSComm1.port_open());
  // The desk back on a device the file names; the user chooses the port again.
  cartella_.write("help/porte seriali.txt", "COM1 = " + sim_.dispositivo() + "\r\n");
  f.com1_.click();
  EXPECT_TRUE(f2.MSComm1.port_open());
  EXPECT_EQ(f2.MSComm1.device(), sim_.dispositivo());
  EXPECT_EQ(stato_banco.banco_connesso, -1);
  EXPECT_TRUE(platform::shown_boxes().empty());
}

TEST_F(PortaBanco, MalformedLinesOfThePortDevicesAreNamedAndTheRestServes) {
  cartella_.write("help/porte seriali.txt",
                  "# commento\r\nCOM1 = " + sim_.dispositivo() + "\r\nCOM7 = /dev/x\r\nporta\r\n");
  banco_apri_porta_seriale();
  EXPECT_TRUE(controlli_form2().MSComm1.port_open());
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  // COM7 is outside the four ports and "porta" has no device. Both are listed in one box in file
  // order, while the line starting with # is skipped and not named.
  EXPECT_NE(platform::shown_boxes()[0].text.find("COM7 = /dev/x\r\nporta"), std::string::npos)
      << platform::shown_boxes()[0].text;
}

TEST(PorteSeriali, TheLinesOfTheDevicesFile) {
  struct Caso {
    const char* testo;
    std::vector<std::string> dispositivi;
    std::vector<std::string> rifiutate;
  };
  // Entry i of the result is the device of port i + 1, empty when none is named. Case, outer
  // spaces and either line ending are accepted, and a later line for the same port replaces the
  // earlier one. A space inside "COM 1" or a missing device gets the line refused, with its text
  // kept as written.
  const Caso casi[] = {
      {"", {"", "", "", ""}, {}},
      {"COM1 = /dev/ttyUSB0\r\n", {"/dev/ttyUSB0", "", "", ""}, {}},
      {"  com4=/dev/pts/7  \n# COM2 = /dev/x\n\n", {"", "", "", "/dev/pts/7"}, {}},
      {"COM2 = /dev/a\r\nCOM2 = /dev/b\r\n", {"", "/dev/b", "", ""}, {}},
      {"COM5 = /dev/a\r\nCOM1 =\r\nCOM 1 = /dev/c\r\n/dev/ttyS0\r\n",
       {"", "", "", ""},
       {"COM5 = /dev/a", "COM1 =", "COM 1 = /dev/c", "/dev/ttyS0"}},
  };
  for (const Caso& c : casi) {
    std::vector<std::string> rifiutate;
    EXPECT_EQ(leggi_porte_seriali(c.testo, rifiutate), c.dispositivi) << c.testo;
    EXPECT_EQ(rifiutate, c.rifiutate) << c.testo;
  }
}

// The receive path without a line: bytes handed to the port as if received.
class RicezioneBanco : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    scheda_piana();
    // With a threshold of 1 the port raises an event for every byte. The scan takes one frame per
    // call and an accepted frame empties the buffer, so scanning a larger chunk in one go would
    // lose a second frame inside it.
    controlli_form2().MSComm1.set_rthreshold(1);
  }
  void TearDown() override { controlli_form2().MSComm1.close(); }
  static void ricevi(const std::string& b) { controlli_form2().MSComm1.receive(b); }
};

TEST_F(RicezioneBanco, PotentiometersFromTheirHighAndLowBits) {
  // Potentiometer 8: character 2 = 255 and bits 7 and 6 of character 15 set.
  std::string t = byte({2, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0xC0, 0, 0, 0, 3});
  unsigned somma = 0;
  // The check byte, at index 17, is the sum of indices 1 to 16 modulo 256. The cast matters where
  // char is signed, as 255 would otherwise count as -1. Here the sum is 6 * 255 + 192 = 1722,
  // which leaves 186.
  for (size_t i = 1; i <= 16; ++i) somma += static_cast<uint8_t>(t[i]);
  t[17] = static_cast<char>(somma % 256);
  ricevi(t);
  // The high byte gives the upper eight bits and the two bits of character 15 the lower ones: 255
  // * 4 + 3 = 1023.
  EXPECT_EQ(stato_banco.canali_potenziometri[8].grezzo, 1023);
  EXPECT_NEAR(stato_banco.canali_potenziometri[8].uscita, 1.0, 1e-9);
  EXPECT_EQ(stato_banco.canali_potenziometri[7].grezzo, 0);

  struct Caso {
    std::array<int, 9> pot;
  };
  // The first row works the two low bits alone (1 to 3) and on top of a full high byte (1020 to
  // 1023). The second puts one single bit, from 512 down to 4, in each channel. The third sets
  // full channels beside empty ones, so a bit that strays into a neighbour shows.
  const Caso casi[] = {
      {{0, 1, 2, 3, 1020, 1021, 1022, 1023, 0}},
      {{0, 512, 256, 128, 64, 32, 16, 8, 4}},
      {{0, 1023, 0, 1023, 0, 1023, 0, 1023, 0}},
  };
  for (const Caso& c : casi) {
    ricevi(trama_banco(c.pot, {}));
    for (size_t k = 1; k <= 8; ++k) {
      EXPECT_EQ(stato_banco.canali_potenziometri[k].grezzo, c.pot[k]) << "channel " << k;
      // The divisor carries a tiny 1e-8 on top of the raw range, so a full reading comes out just
      // under 1. That is why the check above allows a small tolerance where this one compares with
      // the exact quotient.
      EXPECT_DOUBLE_EQ(stato_banco.canali_potenziometri[k].uscita, c.pot[k] / (1023 + 1e-8))
          << "channel " << k;
    }
  }
}

TEST_F(RicezioneBanco, SwitchesAreActiveWhileTheirBitIsZero) {
  // Every switch bit 1 and bit 0 of character 14 at 0: every switch inactive.
  std::string t = byte({2, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 254, 0, 0, 0, 0, 3});
  unsigned somma = 0;
  for (size_t i = 1; i <= 16; ++i) somma += static_cast<uint8_t>(t[i]);
  t[17] = static_cast<char>(somma % 256);
  // All switches start active, so the zeros checked below must come from the frame and not from a
  // fresh state.
  for (size_t n = 1; n <= 39; ++n) stato_banco.ingressi_banco[n] = 1;
  ricevi(t);
  for (size_t n = 1; n <= 39; ++n) EXPECT_EQ(stato_banco.ingressi_banco[n], 0) << n;
  // Each switch alone, from its own bit.
  for (size_t n = 1; n <= 39; ++n) {
    // The array is new for each switch, so exactly one is active per frame. The inner loop then
    // checks all 39, which catches both a wrong bit and a switch left on from the frame before.
    std::array<int, 40> in{};
    in[n] = 1;
    ricevi(trama_banco({}, in));
    for (size_t m = 1; m <= 39; ++m)
      ASSERT_EQ(stato_banco.ingressi_banco[m], m == n ? 1 : 0) << n << " " << m;
  }
  EXPECT_EQ(stato_banco.ingressi_banco[0], 0) << "item 0 carries nothing";
}

// Calls the scan directly with a whole buffer, apart from the port and its byte events. It returns
// true after taking at most one frame, and goes on past a candidate whose sum is wrong.
TEST_F(RicezioneBanco, TheScanOfTheBuffer) {
  std::array<int, 9> p1{}, p2{};
  p1[2] = 111;
  p2[2] = 222;
  const std::string a = trama_banco(p1, {}), b = trama_banco(p2, {});
  std::string rotta = a;
  // One more in the check byte spoils the sum while the start, the end and the length stay right,
  // so the sum alone decides the refusal.
  rotta[17] = static_cast<char>(rotta[17] + 1);
  struct Caso {
    const char* nome;
    std::string buffer;
    bool accettata;
    int16_t grezzo;
  };
  // In the last case the sixteen summed bytes are all 1 and give 16, but the check byte is also 1.
  // The right bytes at both ends are not enough to accept a frame.
  const Caso casi[] = {
      {"two good frames: the first is taken", a + b, true, 111},
      {"a bad sum, then a good frame", rotta + b, true, 222},
      {"garbage before the frame", std::string(100, '\x55') + b, true, 222},
      {"a bad sum alone changes nothing", rotta, false, 0},
      {"shorter than a frame", a.substr(0, 18), false, 0},
      {"STX and ETX 18 apart but a bad sum", byte({2}) + std::string(17, '\x01') + byte({3}), false,
       0},
  };
  for (const Caso& c : casi) {
    // Both values are zeroed for each case, so a refused buffer shows as an unchanged 0 and an
    // accepted one as a count of 1.
    stato_banco.canali_potenziometri[2].grezzo = 0;
    stato_banco.banco_trame_valide = 0;
    EXPECT_EQ(banco_seriale_comando_ricevuto(c.buffer), c.accettata) << c.nome;
    EXPECT_EQ(stato_banco.canali_potenziometri[2].grezzo, c.grezzo) << c.nome;
    EXPECT_EQ(stato_banco.banco_trame_valide, c.accettata ? 1 : 0) << c.nome;
  }
}

TEST_F(RicezioneBanco, TheReceiveBufferKeepsAPartialFrameAndDropsGarbagePast150) {
  std::array<int, 9> p{};
  p[5] = 555;
  const std::string t = trama_banco(p, {});
  ricevi(t.substr(0, 10));
  EXPECT_EQ(stato_banco.buffer_ricezione_banco, t.substr(0, 10));
  ricevi(t.substr(10));
  EXPECT_EQ(stato_banco.canali_potenziometri[5].grezzo, 555);
  EXPECT_TRUE(stato_banco.buffer_ricezione_banco.empty()) << "emptied by the accepted frame";
  // All 150 bytes could start a frame but no end byte ever comes, so nothing is accepted. Exactly
  // 150 characters are still kept; the next one makes 151 and empties the buffer.
  ricevi(std::string(150, '\x02'));
  EXPECT_EQ(stato_banco.buffer_ricezione_banco.size(), 150u);
  ricevi("x");
  EXPECT_TRUE(stato_banco.buffer_ricezione_banco.empty()) << "past 150 characters";
  // Two frames in one chunk: one byte per event, so both are taken.
  std::array<int, 9> q = p;
  q[5] = 556;
  stato_banco.banco_trame_valide = 0;
  ricevi(t + trama_banco(q, {}));
  EXPECT_EQ(stato_banco.banco_trame_valide, 2);
  EXPECT_EQ(stato_banco.canali_potenziometri[5].grezzo, 556);
}

TEST_F(RicezioneBanco, BeforeTheDeskCardIsReadAFrameProvesTheLinkButItsValuesAreLeftAlone) {
  // A window of 0 on one channel is enough to mark the card as not read. The frame below moves
  // channel 1, whose own window is valid, and even that value must be left alone.
  stato_banco.canali_potenziometri[4].campioni = 0;
  stato_banco.banco_tempo_senza_dati = 3;
  std::array<int, 9> p{};
  p[1] = 700;
  std::array<int, 40> in{};
  in[7] = 1;
  ricevi(trama_banco(p, in));
  EXPECT_EQ(stato_banco.banco_trame_valide, 1);
  EXPECT_EQ(stato_banco.banco_tempo_senza_dati, 0);
  EXPECT_EQ(stato_banco.canali_potenziometri[1].grezzo, 0);
  EXPECT_EQ(stato_banco.canali_potenziometri[1].uscita, 0);
  EXPECT_EQ(stato_banco.ingressi_banco[7], 0);
  // The index must not move before the card is read, or the first real samples would not start at
  // the beginning of the ring.
  EXPECT_EQ(stato_banco.indice_campione, 0) << "the filter's ring is not touched";
}

// The watchdog, timer by timer.
class GuardiaBanco : public ::testing::Test {
 protected:
  // The manual clock is a member, so it is in place before this starts the watchdog's timer.
  // Channel 4 is a valid place for the combination lever, which its calibration menu needs in
  // order to be enabled.
  void SetUp() override {
    crea_controlli();
    imposta_testo(623, "collegamento perso");
    stato_banco.mappa_banco.p28 = 4;
    stato_corsa.scorrimento_cabina = 13;
    controlli_form2().Timer_banco_controllo_connessione.set_enabled(true);
  }
  void TearDown() override {
    controlli_form2().Timer_banco_controllo_connessione.set_enabled(false);
  }
  // One watchdog tick: 250 ms pass, then the due timers run. Tests call it once per tick so they
  // can check the state between two ticks.
  void scatto() {
    orologio_.advance_ms(250);
    platform::run_due_timers();
  }
  // The four calibration menus in a fixed order, the third being the combination lever's, so that
  // they can be compared in one go with all on or all off.
  static std::vector<bool> menu_attivi() {
    ControlliForm1& f = controlli_form1();
    return {f.taratura_comandi_progressivi_.enabled(), f.taratura_comando_freno_continuo_.enabled(),
            f.taratura_leva_combinazioni_.enabled(), f.chiave_ripetizione_segnali_.enabled()};
  }
  platform::ManualClock orologio_;
};

TEST_F(GuardiaBanco, WithNoFramesAfterTheOpeningTheLinkIsLostAtTheNinthTick) {
  ControlliForm1& f = controlli_form1();
  stato_banco.banco_connesso = -1;
  // Starting at 2.0 s shortens the run: eight ticks of 0.25 bring it to exactly 4.0, which is
  // still within the limit, and the ninth makes 4.25. Quarters are exact in binary, so the edge
  // does not depend on rounding.
  stato_banco.banco_tempo_senza_dati = 2.0;
  stato_banco.banco_trame_valide = 30;
  f.Text3.set_visible(false);
  banco_attiva_menu();
  EXPECT_EQ(menu_attivi(), std::vector<bool>(4, true));
  for (int tick = 1; tick <= 8; ++tick) {
    scatto();
    ASSERT_EQ(stato_banco.banco_connesso, -1) << tick;
  }
  EXPECT_DOUBLE_EQ(stato_banco.banco_tempo_senza_dati, 4.0) << "4.0 is not more than 4 s";
  scatto();
  EXPECT_EQ(stato_banco.banco_connesso, 0);
  EXPECT_EQ(stato_banco.banco_trame_valide, 0);
  EXPECT_TRUE(f.Text3.visible());
  EXPECT_EQ(f.Text3.text(), "collegamento perso");
  EXPECT_EQ(f.Text3.left(), 10);
  EXPECT_EQ(f.Text3.top(), 93);
  EXPECT_EQ(f.Text3.width(), 580);
  EXPECT_EQ(f.Text3.height(), 80);
  EXPECT_EQ(menu_attivi(), std::vector<bool>(4, false));
}

TEST_F(GuardiaBanco, AfterALossNineFramesLeaveItLostAndTheTenthBringsItBackAtTheNextTick) {
  ControlliForm1& f = controlli_form1();
  scheda_piana();
  platform::SerialPort& porta = controlli_form2().MSComm1;
  porta.set_rthreshold(1);
  stato_banco.banco_connesso = -1;
  // At the very limit, so the first tick passes 4 s and loses the link. That loss also zeroes the
  // frame count, which the nine frames below then build up from 0.
  stato_banco.banco_tempo_senza_dati = 4.0;
  scatto();
  ASSERT_EQ(stato_banco.banco_connesso, 0);
  for (int n = 1; n <= 9; ++n) porta.receive(trama_banco({}, {}));
  // Twenty ticks are 5 s of silence, more than the limit, yet the count stays at 9. A link already
  // lost does not have its count cleared again, so the tenth frame may come long after the others.
  for (int tick = 0; tick < 20; ++tick) scatto();
  EXPECT_EQ(stato_banco.banco_connesso, 0);
  EXPECT_EQ(stato_banco.banco_trame_valide, 9);
  EXPECT_TRUE(f.Text3.visible());
  porta.receive(trama_banco({}, {}));
  EXPECT_EQ(stato_banco.banco_connesso, 0) << "only the watchdog brings it back";
  // The tenth frame has only raised the count. This tick finds ten, restores the link, hides the
  // message and enables the menus again.
  scatto();
  EXPECT_EQ(stato_banco.banco_connesso, -1);
  EXPECT_FALSE(f.Text3.visible());
  EXPECT_EQ(menu_attivi(), std::vector<bool>(4, true));
  porta.close();
}

TEST_F(GuardiaBanco, TheCombinationLeverCalibrationOnlyWithALeverOnTheDesk) {
  ControlliForm1& f = controlli_form1();
  // The lever's channel must lie between 1 and 8: 0 and 9 fall just outside on either side and
  // mean a desk without that lever, while 4 is a real channel.
  for (int32_t p28 : {0, 9, 4}) {
    // Disabled by hand before each case, so finding it enabled can only be the work of
    // banco_attiva_menu().
    f.taratura_leva_combinazioni_.set_enabled(false);
    stato_banco.mappa_banco.p28 = p28;
    stato_banco.banco_connesso = -1;
    banco_attiva_menu();
    EXPECT_EQ(f.taratura_leva_combinazioni_.enabled(), p28 == 4) << p28;
    EXPECT_TRUE(f.taratura_comandi_progressivi_.enabled());
  }
}

}  // namespace
