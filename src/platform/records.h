// Fixed binary records read and written field by field, little-endian, as the system's files lay
// them out (never by casting structures). Strings are either fixed-length byte fields or
// 16-bit-length strings (a little-endian length, then that many bytes).
//
// A record's layout is written down once, as a list of its fields visited by either side:
//   template <class R, class V>
//   void fields(R& r, V& v) { v(r.kind); v(r.name); v.fixed(r.code, 8); }
// A RecordWriter visiting it (R const) writes the record, a RecordReader reads it. v(x) takes x by
// its type: uint8_t, int16_t, uint16_t, int32_t, uint32_t, float, double, std::string as a
// 16-bit-length string, and std::array of these element by element; v.fixed(s, n) a fixed-length
// text of n bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

namespace record_detail {
template <class T>
struct is_array : std::false_type {};
template <class T, size_t N>
struct is_array<std::array<T, N>> : std::true_type {};
template <class T>
inline constexpr bool unsupported = false;
}  // namespace record_detail

class RecordWriter {
 public:
  // One field of a field list, written by its type.
  template <class T>
  void operator()(const T& v) {
    if constexpr (std::is_same_v<T, uint8_t>) u8(v);
    else if constexpr (std::is_same_v<T, int16_t>) i16(v);
    else if constexpr (std::is_same_v<T, uint16_t>) u16(v);
    else if constexpr (std::is_same_v<T, int32_t>) i32(v);
    else if constexpr (std::is_same_v<T, uint32_t>) u32(v);
    else if constexpr (std::is_same_v<T, float>) f32(v);
    else if constexpr (std::is_same_v<T, double>) f64(v);
    else if constexpr (std::is_same_v<T, std::string>) vb_string(v);
    else if constexpr (record_detail::is_array<T>::value) {
      for (const auto& e : v) (*this)(e);
    } else {
      static_assert(record_detail::unsupported<T>, "not a field type of a record");
    }
  }
  void fixed(std::string_view s, size_t n) { fixed_string(s, n); }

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

  // One field of a field list, read by its type.
  template <class T>
  void operator()(T& v) {
    if constexpr (std::is_same_v<T, uint8_t>) v = u8();
    else if constexpr (std::is_same_v<T, int16_t>) v = i16();
    else if constexpr (std::is_same_v<T, uint16_t>) v = u16();
    else if constexpr (std::is_same_v<T, int32_t>) v = i32();
    else if constexpr (std::is_same_v<T, uint32_t>) v = u32();
    else if constexpr (std::is_same_v<T, float>) v = f32();
    else if constexpr (std::is_same_v<T, double>) v = f64();
    else if constexpr (std::is_same_v<T, std::string>) v = vb_string();
    else if constexpr (record_detail::is_array<T>::value) {
      for (auto& e : v) (*this)(e);
    } else {
      static_assert(record_detail::unsupported<T>, "not a field type of a record");
    }
  }
  void fixed(std::string& s, size_t n) { s = fixed_string(n); }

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
