#include "consist/controllo_treno.h"

#include <string_view>

#include "platform/text.h"

namespace {

// The value of line number `indice`: FNV-1a over its bytes from a start that depends on the line
// number, the length folded in, then a final avalanche. Every step is a bijection of the running
// value, so changing any one byte of a line always changes its value, and hence the sum; the line
// number makes the sum depend on the order of the lines.
uint32_t valore_riga(std::string_view riga, uint32_t indice) {
  uint32_t h = 2166136261u ^ (indice * 0x9E3779B9u);
  for (unsigned char c : riga) {
    h ^= c;
    h *= 16777619u;
  }
  h ^= static_cast<uint32_t>(riga.size());
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

}  // namespace

int32_t valore_controllo_treno(const std::vector<std::string>& righe) {
  uint32_t somma = 0;
  for (size_t i = 0; i < righe.size(); ++i) somma += valore_riga(righe[i], static_cast<uint32_t>(i));
  return static_cast<int32_t>(somma);
}

std::string componi_file_treno(const std::vector<std::string>& righe) {
  std::string byte = platform::join_crlf(righe);
  auto valore = static_cast<uint32_t>(valore_controllo_treno(righe));
  byte += segno_controllo;
  for (int k = 0; k < 4; ++k) byte.push_back(static_cast<char>((valore >> (8 * k)) & 0xFF));
  byte += "\r\n";
  return byte;
}
