/*
 * Decodes a byte string into fixed-size samples, leaving a short tail undecoded.
 */
#include "support/zona_letta.h"

#include "platform/records.h"

namespace halvico_test {

std::vector<record_zona> leggi_zona(const std::string& byte, size_t* resto) {
  platform::RecordReader r(byte);
  std::vector<record_zona> v;
  // Two i16 and two u8 take 6 bytes, so 14 bytes give two samples and a resto of 2.
  while (r.remaining() >= 6) {
    record_zona z;
    z.velocita = r.i16();
    z.carta = r.i16();
    z.ora = r.u8();
    z.segnali = r.u8();
    v.push_back(z);
  }
  if (resto) *resto = r.remaining();
  return v;
}

}  // namespace halvico_test
