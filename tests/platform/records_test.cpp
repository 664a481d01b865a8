/*
 * Writes values into a byte string with a record writer and reads them back in the same order with
 * a reader, checking the exact bytes as well as the values. Data that ends too soon yields zeros
 * and sets a flag on the reader, so callers can test once after reading a whole record.
 */
#include "platform/records.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(Records, FieldsRoundTripLittleEndian) {
  platform::RecordWriter w;
  w.u8(0xAB);
  w.i16(-2);
  w.i32(0x01020304);
  w.f32(1.5f);
  w.f64(-1234.75);
  w.fixed_string("ab", 4);
  w.vb_string("Prato");
  ASSERT_EQ(w.size(), 1u + 2 + 4 + 4 + 8 + 4 + 2 + 5);
  // The i32 starts at offset 3, after the one-byte and two-byte fields, with its lowest byte
  // first.
  EXPECT_EQ(w.data().substr(3, 4), std::string("\x04\x03\x02\x01", 4));

  platform::RecordReader r(w.data());
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.i16(), -2);
  EXPECT_EQ(r.i32(), 0x01020304);
  EXPECT_EQ(r.f32(), 1.5f);
  EXPECT_EQ(r.f64(), -1234.75);
  EXPECT_EQ(r.fixed_string(4), "ab  ");
  EXPECT_EQ(r.vb_string(), "Prato");
  EXPECT_FALSE(r.past_end());
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(Records, EmptyStringIsTwoZeroBytes) {
  platform::RecordWriter w;
  w.vb_string("");
  EXPECT_EQ(w.data(), std::string("\0\0", 2));
  platform::RecordReader r(w.data());
  EXPECT_EQ(r.vb_string(), "");
  EXPECT_FALSE(r.past_end());
}

TEST(Records, ShortDataReadsZerosAndSaysSo) {
  // The literal is split because a and b are hex digits and would be taken into the \x00 escape;
  // the explicit length keeps the zero byte.
  const std::string short_string("\x05\x00" "ab", 4);
  platform::RecordReader r(short_string);
  EXPECT_EQ(r.vb_string(), "ab");  // length 5, only 2 bytes there
  EXPECT_TRUE(r.past_end());
  EXPECT_EQ(r.i32(), 0);
  EXPECT_EQ(r.f64(), 0.0);

  const std::string three_bytes("\x01\x02\x03", 3);
  platform::RecordReader r2(three_bytes);
  // Three of the four bytes needed are there, yet the result is 0 and not a value made from the
  // part.
  EXPECT_EQ(r2.i32(), 0);
  EXPECT_TRUE(r2.past_end());
}

// A record described once by its field list.
struct Sample {
  uint8_t kind = 0;
  int16_t offset = 0;
  uint32_t count = 0;
  double length = 0;
  std::string name;
  std::string code;  // 4 bytes, blank padded
  std::array<int32_t, 3> marks{};
  float gain = 0;
};

// The order of the calls is the byte layout, for writing and reading alike. R is deduced as const
// Sample when writing and as Sample when reading.
template <class R, class V>
void fields(R& r, V& v) {
  v(r.kind);
  v(r.offset);
  v(r.count);
  v(r.length);
  v(r.name);
  v.fixed(r.code, 4);
  v(r.marks);
  v(r.gain);
}

TEST(Records, OneFieldListWritesAndReadsARecord) {
  Sample s;
  s.kind = 7;
  s.offset = -2;
  s.count = 0x01020304;
  s.length = 12.5;
  s.name = "Vaiano";
  s.code = "AB";
  s.marks = {1, -1, 65536};
  s.gain = 0.25f;
  platform::RecordWriter w;
  fields(static_cast<const Sample&>(s), w);
  const std::string b = w.take();
  ASSERT_EQ(b.size(), 1u + 2 + 4 + 8 + (2 + 6) + 4 + 12 + 4);
  EXPECT_EQ(b.substr(0, 7), std::string("\x07\xFE\xFF\x04\x03\x02\x01", 7));
  // The code starts at 1 + 2 + 4 + 8 + (2 + 6) = 23; its padding blanks stay when it is read back.
  EXPECT_EQ(b.substr(23, 4), "AB  ");

  Sample back;
  platform::RecordReader r(b);
  fields(back, r);
  EXPECT_FALSE(r.past_end());
  EXPECT_EQ(back.kind, 7);
  EXPECT_EQ(back.offset, -2);
  EXPECT_EQ(back.count, 0x01020304u);
  EXPECT_EQ(back.length, 12.5);
  EXPECT_EQ(back.name, "Vaiano");
  EXPECT_EQ(back.code, "AB  ");
  EXPECT_EQ(back.marks, (std::array<int32_t, 3>{1, -1, 65536}));
  EXPECT_EQ(back.gain, 0.25f);

  // Cut short inside the array: what is there is read, the rest is zero and the reader says so.
  Sample cut;
  // A value other than zero beforehand shows that the failed read overwrites the field.
  cut.gain = 9;
  // The marks start at 23 + 4 = 27, so 31 bytes hold just the first of them.
  platform::RecordReader short_reader(std::string_view(b).substr(0, 31));
  fields(cut, short_reader);
  EXPECT_TRUE(short_reader.past_end());
  EXPECT_EQ(cut.marks[0], 1);
  EXPECT_EQ(cut.marks[1], 0);
  EXPECT_EQ(cut.gain, 0.0f);
}

}  // namespace
