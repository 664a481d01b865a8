// A driving desk at the far end of a pseudo-terminal pair: the program opens the pair's device as
// its serial port, the simulator sends it desk frames and reads the lamp frames it sends back.
// Everything runs on the test's thread; the simulator never waits for the program, only for the
// bytes it wrote to reach the program's side of the pair.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvico_test {

// A desk frame (19 bytes): the raw values of potentiometers 1 to 8 (0 to 1023, item 0 unused), the
// switches 1 to 39 (1 active, item 0 unused), the reserved byte; the sum as the desk makes it.
std::string trama_banco(const std::array<int, 9>& potenziometri,
                        const std::array<int, 40>& interruttori, uint8_t riservato = 0);

// Whether `t` is a lamp frame (14 bytes, STX, ten groups of 48 to 63, their sum, ETX).
bool trama_spie_valida(std::string_view t);
// The lamps 1 to 40 of a valid lamp frame (item 0 unused).
std::array<int, 41> spie_della_trama(std::string_view t);

// The desk as the E.444R's staged card lays it out ("444r/banco_444r_scheda.txt"): its switches,
// levers and lamp; and its levers' raw values under the staged calibration (every lever from 20 to
// 1000, the brake valve's positions 0.8 and 0.3).
namespace banco_scheda {
namespace sw {
constexpr size_t chiave_rs = 12, riarmo = 14, riconoscimento = 15, prericonoscimento = 16;
constexpr size_t t1 = 20, gs = 22, cd = 23, chiusura_ir = 26, fari_bassi = 27, bipolare = 29;
constexpr size_t cc = 34;
}  // namespace sw
namespace pot {
constexpr size_t invertitore = 1, freno = 2, moderabile = 3, combinazioni = 4, regolazione = 5;
constexpr size_t indebolimento = 6, volantino = 7, manuale = 8;
}  // namespace pot
constexpr size_t spia_ir_aperto = 1;
// A lever's raw value for its output `u` (0 to 1).
int grezzo(double u);
// The brake valve's raw value for `bar` (2.8 to 5.1): between B = 0.25 and A = 0.77 of its travel.
int valvola(double bar);
}  // namespace banco_scheda

class SimulatoreBanco {
 public:
  SimulatoreBanco();
  ~SimulatoreBanco();
  SimulatoreBanco(const SimulatoreBanco&) = delete;
  SimulatoreBanco& operator=(const SimulatoreBanco&) = delete;

  // The device the program opens ("" when no pair could be made).
  const std::string& dispositivo() const { return dispositivo_; }

  // The desk's own state, sent by invia_trama.
  std::array<int, 9> potenziometri{};
  std::array<int, 40> interruttori{};

  // Sends bytes to the program and waits, at most half a minute of real time, until they are on
  // the program's side of the pair; false when they did not get there. With a program in a
  // process of its own, which takes the bytes while they are on their way, `attendi_consegna`
  // false leaves out the wait: false then only when the pair took none of them.
  bool invia(std::string_view byte);
  bool attendi_consegna = true;
  bool invia_trama() { return invia(trama_banco(potenziometri, interruttori)); }

  // Takes what the program sent since the last call: whole lamp frames go to `trame_spie`, bytes
  // that belong to no valid frame are counted in `byte_scartati`.
  void leggi();
  std::vector<std::string> trame_spie;
  int byte_scartati = 0;

  // The desk unplugged: the far end of the pair closes, and nothing more is sent or read. The
  // device is held until the simulator goes: a port on it closes the device before it gives up
  // its lock file, and another test's pair taking the device's number meanwhile could not be
  // opened.
  void scollega();

 private:
  int master_ = -1;
  int slave_ = -1;  // kept open, so that the pair lives while the program opens and closes its side
  std::string dispositivo_;
  std::string ricevuti_;
};

}  // namespace halvico_test
