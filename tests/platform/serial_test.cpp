// Serial ports: the settings string, the receive threshold's pieces and events, the devices of the
// port numbers, and a real line over a pseudo-terminal pair (bytes both ways, the far end gone).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/serial.h"
#include "support/simulatore_banco.h"

namespace {

using platform::SerialPort;

TEST(SerialPort, SettingsStrings) {
  struct Caso {
    const char* testo;
    bool valido;
  };
  // Baud rate, parity letter, data bits and stop bits, all four required. Small letters and spaces
  // around a field are accepted; zero, negative or non-numeric rates are not.
  const Caso casi[] = {
      {"57600,N,8,1", true},        {"9600,e,7,2", true},   {"115200,O,5,1.5", true},
      {" 1200 , M , 6 , 1 ", true}, {"57600,N,8", false},   {"57600,X,8,1", false},
      {"57600,N,9,1", false},       {"57600,N,8,3", false}, {"0,N,8,1", false},
      {"-9600,N,8,1", false},       {"fast,N,8,1", false},  {"", false}};
  for (const Caso& c : casi) {
    SerialPort p;
    // Known settings first, so that a refused string can be seen to leave them as they were. An
    // accepted one reads back just as written, spaces included.
    ASSERT_TRUE(p.set_settings("2400,N,8,1"));
    EXPECT_EQ(p.set_settings(c.testo), c.valido) << c.testo;
    EXPECT_EQ(p.settings(), c.valido ? std::string(c.testo) : "2400,N,8,1") << c.testo;
  }
}

TEST(SerialPort, TheReceiveThresholdCutsWhatArrivesIntoEvents) {
  struct Caso {
    int soglia;
    std::vector<std::string> eventi;
    std::string resto;  // in the input buffer after the events
  };
  // With a threshold of 3, abcd gives abc and keeps d, which efg completes to def; the g left over
  // waits for two more bytes and input does not show it. With 0 no event comes and the bytes are
  // readable at once.
  const Caso casi[] = {
      {1, {"a", "b", "c", "d", "e", "f", "g"}, ""},
      {3, {"abc", "def"}, ""},
      {0, {}, "abcdefg"},
  };
  for (const Caso& c : casi) {
    SerialPort p;
    p.set_rthreshold(c.soglia);
    std::vector<std::string> eventi;
    // Runs inside receive, once for each full piece; reading input empties it, so each event sees
    // just its own piece.
    p.on_comm = [&] {
      ASSERT_EQ(p.comm_event(), platform::kCommEventReceive);
      eventi.push_back(p.input());
    };
    p.receive("abcd");
    p.receive("efg");
    EXPECT_EQ(eventi, c.eventi) << c.soglia;
    EXPECT_EQ(p.input(), c.resto) << c.soglia;
  }
}

TEST(SerialPort, AHandlerThatLeavesTheInputGetsItAllAtTheNextRead) {
  SerialPort p;
  p.set_rthreshold(2);
  int eventi = 0;
  p.on_comm = [&] { ++eventi; };
  // he and ll are two pieces, left unread by the handler, so four bytes are counted and the o is
  // not.
  p.receive("hello");
  EXPECT_EQ(eventi, 2);
  EXPECT_EQ(p.in_buffer_count(), 4);
  EXPECT_EQ(p.input(), "hell");
  // The fifth byte waits for its piece.
  p.receive("!");
  EXPECT_EQ(p.input(), "o!");
}

TEST(SerialPort, PortNumbersNameDevices) {
  // Port n takes entry n - 1. An empty entry, or none, falls back to the machine's own device of
  // that number, and the reset drops the whole list.
  platform::set_serial_port_devices({"", "/dev/seconda"});
  EXPECT_EQ(platform::serial_port_device(2), "/dev/seconda");
  const std::vector<std::string> macchina = platform::machine_serial_devices();
  EXPECT_EQ(platform::serial_port_device(1), macchina.empty() ? "" : macchina[0]);
  EXPECT_EQ(platform::serial_port_device(0), "");
  EXPECT_EQ(platform::serial_port_device(-3), "");
  platform::reset_registries();
  EXPECT_EQ(platform::serial_port_device(2), macchina.size() > 1 ? macchina[1] : "");
}

TEST(SerialPort, ADeviceThatIsNotThereDoesNotOpen) {
  platform::set_serial_port_devices({"/dev/nessun-dispositivo-halvico"});
  SerialPort p;
  p.set_comm_port(1);
  EXPECT_FALSE(p.open());
  EXPECT_FALSE(p.port_open());
  EXPECT_FALSE(p.output("x"));
}

TEST(SerialPort, ALineBothWaysOverAPseudoTerminalPair) {
  halvico_test::SimulatoreBanco lontano;
  ASSERT_FALSE(lontano.dispositivo().empty());
  platform::set_serial_port_devices({"", "", lontano.dispositivo()});
  SerialPort p;
  p.set_comm_port(3);
  ASSERT_TRUE(p.set_settings("57600,N,8,1"));
  p.set_dtr_enable(true);
  p.set_rts_enable(true);
  ASSERT_TRUE(p.open());
  EXPECT_TRUE(p.port_open());
  p.set_rthreshold(1);
  std::string ricevuti;
  int eventi = 0;
  p.on_comm = [&] {
    ++eventi;
    ricevuti += p.input();
  };
  // Every byte value, as it stands.
  std::string tutti;
  // Zero, carriage return and the flow-control codes are among these values; a terminal line left
  // in its usual text mode would change or swallow some.
  for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
  ASSERT_TRUE(lontano.invia(tutti));
  // At most half a minute of real time for each way: the pair can keep bytes a while on a busy
  // machine.
  const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Arriving bytes reach on_comm while do_events runs, so the wait has to keep calling it.
  while (ricevuti.size() < tutti.size() && std::chrono::steady_clock::now() < fine)
    platform::do_events();
  EXPECT_EQ(ricevuti, tutti) << "not every byte reached the port";
  EXPECT_EQ(eventi, 256);
  // And back: a lamp frame reaches the far end whole.
  const std::string trama =
      "\x02"
      "0000000000"
      ">0\x03";
  ASSERT_TRUE(p.output(trama));
  const auto fine2 = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (lontano.trame_spie.empty() && std::chrono::steady_clock::now() < fine2) lontano.leggi();
  ASSERT_EQ(lontano.trame_spie.size(), 1u) << "the lamp frame never reached the far end";
  EXPECT_EQ(lontano.trame_spie[0], trama);
  p.close();
  EXPECT_FALSE(p.port_open());
  EXPECT_FALSE(p.output(trama));
}

TEST(SerialPort, TheResetClosesEveryPort) {
  halvico_test::SimulatoreBanco lontano;
  platform::set_serial_port_devices({lontano.dispositivo()});
  SerialPort p;
  ASSERT_TRUE(p.open());
  // Puts bytes in without the line, so the reset has something to clear.
  p.receive("abc");
  platform::reset_registries();
  EXPECT_FALSE(p.port_open());
  EXPECT_EQ(p.in_buffer_count(), 0);
}

TEST(SerialPort, AFarEndThatGoesAwayClosesThePort) {
  halvico_test::SimulatoreBanco lontano;
  platform::set_serial_port_devices({lontano.dispositivo()});
  SerialPort p;
  ASSERT_TRUE(p.open());
  lontano.scollega();
  // The port notices the loss while events are handled, hence the loop with a deadline instead of
  // a check right after scollega.
  const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (p.port_open() && std::chrono::steady_clock::now() < fine) platform::do_events();
  EXPECT_FALSE(p.port_open()) << "the port stayed open after the far end went away";
}

}  // namespace
