#include "platform/records.h"

#include <gtest/gtest.h>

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
  const std::string short_string("\x05\x00" "ab", 4);
  platform::RecordReader r(short_string);
  EXPECT_EQ(r.vb_string(), "ab");  // length 5, only 2 bytes there
  EXPECT_TRUE(r.past_end());
  EXPECT_EQ(r.i32(), 0);
  EXPECT_EQ(r.f64(), 0.0);

  const std::string three_bytes("\x01\x02\x03", 3);
  platform::RecordReader r2(three_bytes);
  EXPECT_EQ(r2.i32(), 0);
  EXPECT_TRUE(r2.past_end());
}

}  // namespace
