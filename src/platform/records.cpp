/*
 * Builds and parses binary records as byte strings. Numeric writes append to one buffer through
 * put_le, and numeric reads go through take, which copies at a cursor and moves it on. A read or
 * skip that runs short leaves the cursor at the end and sets a flag that stays set, so one test
 * after the last field covers the whole record.
 */
#include "platform/records.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

template <typename T>
void put_le(std::string& out, T v) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
  }
  out.append(reinterpret_cast<const char*>(b), sizeof(T));
}

}  // namespace

void RecordWriter::u8(uint8_t v) { put_le(data_, v); }
void RecordWriter::i16(int16_t v) { put_le(data_, v); }
void RecordWriter::u16(uint16_t v) { put_le(data_, v); }
void RecordWriter::i32(int32_t v) { put_le(data_, v); }
void RecordWriter::u32(uint32_t v) { put_le(data_, v); }
void RecordWriter::f32(float v) { put_le(data_, v); }
void RecordWriter::f64(double v) { put_le(data_, v); }
void RecordWriter::bytes(std::string_view b) { data_.append(b); }
void RecordWriter::zeros(size_t n) { data_.append(n, '\0'); }

void RecordWriter::fixed_string(std::string_view s, size_t n) {
  if (s.size() >= n) {
    data_.append(s.substr(0, n));
  } else {
    data_.append(s);
    data_.append(n - s.size(), ' ');
  }
}

void RecordWriter::vb_string(std::string_view s) {
  // Cut before the length is written: 65536 would otherwise wrap to a prefix of 0 with all its
  // bytes still following.
  if (s.size() > 65535) s = s.substr(0, 65535);
  u16(static_cast<uint16_t>(s.size()));
  data_.append(s);
}

bool RecordReader::take(void* out, size_t n) {
  // The second test catches pos_ + n wrapping around, which would slip past the first.
  if (pos_ + n > data_.size() || pos_ + n < pos_) {
    std::memset(out, 0, n);
    past_end_ = true;
    // Leftover bytes are dropped: with 3 left, i32 gives 0 and the next u8 fails too.
    pos_ = data_.size();
    return false;
  }
  std::memcpy(out, data_.data() + pos_, n);
  if constexpr (std::endian::native == std::endian::big) {
    auto* b = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < n / 2; ++i) std::swap(b[i], b[n - 1 - i]);
  }
  pos_ += n;
  return true;
}

uint8_t RecordReader::u8() { uint8_t v; take(&v, 1); return v; }
int16_t RecordReader::i16() { int16_t v; take(&v, 2); return v; }
uint16_t RecordReader::u16() { uint16_t v; take(&v, 2); return v; }
int32_t RecordReader::i32() { int32_t v; take(&v, 4); return v; }
uint32_t RecordReader::u32() { uint32_t v; take(&v, 4); return v; }
float RecordReader::f32() { float v; take(&v, 4); return v; }
double RecordReader::f64() { double v; take(&v, 8); return v; }

// Unlike take, a short read keeps what is there: with 3 bytes left, bytes(5) returns those 3.
std::string RecordReader::bytes(size_t n) {
  size_t avail = remaining();
  if (n > avail) {
    std::string s(data_.substr(pos_, avail));
    pos_ = data_.size();
    past_end_ = true;
    return s;
  }
  std::string s(data_.substr(pos_, n));
  pos_ += n;
  return s;
}

std::string RecordReader::vb_string() {
  uint16_t n = u16();
  return bytes(n);
}

void RecordReader::skip(size_t n) {
  // Comparing with remaining() avoids a sum that could overflow for a huge n.
  if (n > remaining()) {
    pos_ = data_.size();
    past_end_ = true;
  } else {
    pos_ += n;
  }
}

}  // namespace platform
