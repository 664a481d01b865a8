// Fixed binary records read and written field by field, little-endian, as the system's files lay
// them out (never by casting structures). Strings are either fixed-length byte fields or
// 16-bit-length strings (a little-endian length, then that many bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class RecordWriter {
 public:
  void u8(uint8_t v);
  void i16(int16_t v);
  void u16(uint16_t v);
  void i32(int32_t v);
  void u32(uint32_t v);
  void f32(float v);
  void f64(double v);
  void bytes(std::string_view b);
  // A fixed-length field: the text cut or padded with blanks to n bytes.
  void fixed_string(std::string_view s, size_t n);
  // A 16-bit-length string; longer texts are cut to 65535 bytes. An empty one is the bytes 0, 0.
  void vb_string(std::string_view s);
  // n zero bytes.
  void zeros(size_t n);

  const std::string& data() const { return data_; }
  std::string take() { return std::move(data_); }
  size_t size() const { return data_.size(); }

 private:
  std::string data_;
};

// Reads fields from a byte buffer. A read past the end gives zeros (empty strings) and sets
// past_end(), so a file shorter than its record leaves the rest of the record zero, as the system's
// whole-record reads did; callers that need the whole record test past_end().
// The reader keeps a view of the bytes: they must outlive it.
class RecordReader {
 public:
  explicit RecordReader(std::string_view data) : data_(data) {}

  uint8_t u8();
  int16_t i16();
  uint16_t u16();
  int32_t i32();
  uint32_t u32();
  float f32();
  double f64();
  std::string bytes(size_t n);
  std::string fixed_string(size_t n) { return bytes(n); }
  // A 16-bit-length string; a length running past the end reads what is there and sets past_end().
  std::string vb_string();
  void skip(size_t n);

  size_t position() const { return pos_; }
  size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  bool past_end() const { return past_end_; }

 private:
  bool take(void* out, size_t n);
  std::string_view data_;
  size_t pos_ = 0;
  bool past_end_ = false;
};

}  // namespace platform
