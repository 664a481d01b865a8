/*
 * Plays the desk's side of a serial link over a pseudo-terminal pair. Going out, trama_banco packs
 * levers and switches into a frame that invia writes to the master end; coming back, leggi gathers
 * bytes from that end, cuts them into lamp frames with trama_spie_valida and keeps the valid ones,
 * which spie_della_trama decodes. Both directions rest on the raw, non-blocking pair the
 * constructor sets up.
 */
#include "support/simulatore_banco.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace halvico_test {

namespace banco_scheda {
// Travel 0 gives 20, 0.5 gives 510 and 1 gives 1000; nothing is clamped.
int grezzo(double u) { return static_cast<int>(std::lround(20 + u * 980)); }
// 2.8 bar falls at 0.25 of the travel, raw 265, and 5.1 bar at 0.77, raw 775.
int valvola(double bar) { return grezzo(0.25 + (bar - 2.8) / 2.3 * 0.52); }
}  // namespace banco_scheda

std::string trama_banco(const std::array<int, 9>& pot, const std::array<int, 40>& in,
                        uint8_t riservato) {
  std::string t(19, '\0');
  // Counts characters from 1, so character 19 is t[18].
  auto byte = [&](size_t carattere) -> char& { return t[carattere - 1]; };
  byte(1) = 2;
  byte(19) = 3;
  // Potentiometers 8, 7, 6, 5 in characters 2 to 5 and their low bits in 15; 1 to 4 in 6 to 9
  // and 16.
  const size_t ordine[8] = {8, 7, 6, 5, 1, 2, 3, 4};
  for (size_t i = 0; i < 8; ++i) {
    // Ten bits are kept: the upper eight fill a character, the lower two share one with three
    // other levers. Potentiometer 8 at 775 puts 193 in character 2 and 3 in the top two bits of
    // character 15.
    const int v = pot[ordine[i]] & 1023;
    byte(2 + i) = static_cast<char>(v >> 2);
    const size_t basso = i < 4 ? 15 : 16;
    const int spostamento = 6 - 2 * static_cast<int>(i % 4);
    byte(basso) = static_cast<char>(static_cast<uint8_t>(byte(basso)) | ((v & 3) << spostamento));
  }
  // Switch bytes: a bit is 0 while its switch is active.
  struct gruppo {
    size_t carattere, primo, primo_bit;
  };
  // Each entry gives the character, its first switch and that switch's bit. Character 14 starts at
  // bit 1, so it carries switches 25 to 31 and its bit 0 stays 0; with no switch active it is 254,
  // the others 255.
  for (const gruppo& g : {gruppo{10, 17, 0}, gruppo{11, 1, 0}, gruppo{12, 9, 0}, gruppo{13, 32, 0},
                          gruppo{14, 25, 1}}) {
    int bits = 0;
    for (size_t bit = g.primo_bit; bit < 8; ++bit)
      if (in[g.primo + bit - g.primo_bit] == 0) bits |= 1 << bit;
    byte(g.carattere) = static_cast<char>(bits);
  }
  byte(17) = static_cast<char>(riservato);
  unsigned somma = 0;
  // Covers characters 2 to 17, so it must come after all of them are filled in.
  for (size_t c = 2; c <= 17; ++c) somma += static_cast<uint8_t>(byte(c));
  byte(18) = static_cast<char>(somma % 256);
  return t;
}

bool trama_spie_valida(std::string_view t) {
  if (t.size() != 14 || t[0] != 2 || t[13] != 3) return false;
  unsigned somma = 0;
  for (size_t i = 1; i <= 10; ++i) {
    const auto c = static_cast<uint8_t>(t[i]);
    if (c < 48 || c > 63) return false;
    somma += c;
  }
  // The sum modulo 256 travels as two characters, high half first, each offset by 48. Ten groups
  // of 48 add up to 480, which leaves 224, sent as 62 and 48.
  somma %= 256;
  return static_cast<uint8_t>(t[11]) == 48 + somma / 16 &&
         static_cast<uint8_t>(t[12]) == 48 + somma % 16;
}

std::array<int, 41> spie_della_trama(std::string_view t) {
  std::array<int, 41> spie{};
  // The first lamp of each group, in frame order. A first group of 53 holds code 5, bits 0 and 2,
  // and so lights lamps 5 and 7.
  const size_t primi[10] = {5, 1, 21, 17, 13, 9, 29, 25, 37, 33};
  for (size_t g = 0; g < 10; ++g) {
    const int codice = static_cast<uint8_t>(t[1 + g]) - 48;
    for (size_t k = 0; k < 4; ++k) spie[primi[g] + k] = (codice >> k) & 1;
  }
  return spie;
}

SimulatoreBanco::SimulatoreBanco() {
  char nome[256] = {};
  if (openpty(&master_, &slave_, nome, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  // Bytes pass as they stand both ways: no echo, no line editing, no translation.
  termios modo{};
  if (tcgetattr(slave_, &modo) == 0) {
    cfmakeraw(&modo);
    tcsetattr(slave_, TCSANOW, &modo);
  }
  // Lets the read in leggi return when nothing is waiting, instead of blocking the test's thread.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  dispositivo_ = nome;
}

SimulatoreBanco::~SimulatoreBanco() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

bool SimulatoreBanco::invia(std::string_view byte) {
  if (master_ < 0) return false;
  int prima = 0;
  // Bytes still unread from earlier sends count too: with 19 waiting, a new 19-byte frame has
  // arrived once the count reaches 38.
  ioctl(slave_, FIONREAD, &prima);
  size_t scritti = 0;
  while (scritti < byte.size()) {
    const ssize_t n = write(master_, byte.data() + scritti, byte.size() - scritti);
    if (n <= 0) return false;
    scritti += static_cast<size_t>(n);
  }
  if (!attendi_consegna) return true;
  // The pair hands the bytes over on its own time (a kernel worker's, which a loaded machine can
  // keep waiting for seconds): wait until the program's side holds them, at most half a minute.
  const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < fine) {
    int ora = 0;
    if (ioctl(slave_, FIONREAD, &ora) == 0 && ora >= prima + static_cast<int>(byte.size()))
      return true;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return false;
}

void SimulatoreBanco::scollega() {
  if (master_ >= 0) close(master_);
  // Marks the end as closed, so invia and leggi turn back at once and the destructor does not
  // close it again.
  master_ = -1;
}

void SimulatoreBanco::leggi() {
  if (master_ < 0) return;
  char buf[4096];
  while (true) {
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) break;
    ricevuti_.append(buf, static_cast<size_t>(n));
  }
  size_t i = 0;
  while (i < ricevuti_.size()) {
    if (ricevuti_[i] != 2) {
      ++byte_scartati;
      ++i;
      continue;
    }
    if (ricevuti_.size() - i < 14) break;  // the rest of a frame is still on its way
    const std::string_view candidata = std::string_view(ricevuti_).substr(i, 14);
    if (trama_spie_valida(candidata)) {
      trame_spie.emplace_back(candidata);
      i += 14;
    } else {
      ++byte_scartati;
      // Moves on by a single byte, because a real frame may begin inside the rejected 14.
      ++i;
    }
  }
  // Drops what was dealt with and keeps an incomplete frame for the next call.
  ricevuti_.erase(0, i);
}

}  // namespace halvico_test
