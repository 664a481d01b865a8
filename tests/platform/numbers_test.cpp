#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct RoundCase {
  double in;
  int64_t half_even;
  double whole;
};

TEST(Numbers, RoundingAndWholePart) {
  const RoundCase cases[] = {
      {2.5, 2, 2.0},   {3.5, 4, 3.0},    {-2.5, -2, -3.0}, {-3.5, -4, -4.0},
      {0.49, 0, 0.0},  {-0.5, 0, -1.0},  {1.5, 2, 1.0},    {1234.75, 1235, 1234.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::round_half_even(c.in), c.half_even) << c.in;
    EXPECT_EQ(platform::whole_part(c.in), c.whole) << c.in;
  }
  EXPECT_EQ(platform::round_i32(1e12), 2147483647);
  EXPECT_EQ(platform::round_i32(-1e12), -2147483647 - 1);
}

// The 32-bit rounding rounds as the 64-bit one and saturates, at its limits and beyond.
TEST(Numbers, RoundingTo32BitsHalvesToEvenAndSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double in;
    int32_t out;
  } cases[] = {
      {0.5, 0},          {1.5, 2},           {-1.5, -2},         {-0.5, 0},
      {2.4999999, 2},    {-7.5000001, -8},   {2147483646.5, 2147483646},
      {2147483647.4, 2147483647},            {2147483647.5, 2147483647},
      {-2147483648.4, -2147483647 - 1},      {-2147483648.5, -2147483647 - 1},
      {-2147483647.5, -2147483647 - 1},      {inf, 2147483647},
      {-inf, -2147483647 - 1},               {nan, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::round_i32(c.in), c.out) << c.in;
  EXPECT_EQ(platform::round_half_even(nan), 0);
  EXPECT_EQ(platform::round_half_even(4503599627370497.0), 4503599627370497);  // 2^52 + 1
  EXPECT_EQ(platform::round_half_even(-1e300), std::numeric_limits<int64_t>::min());
}

// The whole part of any double, file values included, lands in the 32-bit range.
TEST(Numbers, WholePartAsIntegerSaturates) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    int32_t out;
  } cases[] = {
      {2.9, 2},
      {-2.1, -3},
      {2.16e9, 2147483647},  // a start hour of 600000 in seconds
      {2147483647.5, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},
      {inf, 2147483647},
      {-inf, -2147483647 - 1},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::whole_i32(c.in), c.out) << c.in;
}

TEST(Numbers, NumberToText) {
  const std::pair<double, const char*> cases[] = {
      {40, " 40"}, {-5, "-5"}, {0, " 0"}, {12.5, " 12.5"}, {-0.25, "-0.25"}, {1e6, " 1000000"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(platform::number_text(x), text) << x;
  EXPECT_EQ(platform::number_text_trimmed(40), "40");
  EXPECT_EQ(platform::format_000(7), "007");
  EXPECT_EQ(platform::format_000(1234), "1234");
}

TEST(Numbers, LeadingNumberRule) {
  const std::pair<const char*, double> cases[] = {
      {"  12.5abc", 12.5}, {"abc", 0},    {"", 0},      {"-3", -3},  {"+7.", 7},
      {".5", 0.5},         {"12 34", 12}, {"1.2.3", 1.2}, {"-", 0},  {"\t9", 9},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(platform::leading_number(text), value) << text;
}

// A field's number is the whole field: blanks around it, a sign, digits with one full stop at most;
// a word, a unit after it, an exponent or a number too large for a double is none, and leaves the
// value as it was.
TEST(Numbers, FieldNumberIsTheWholeField) {
  struct Caso {
    std::string testo;
    bool numero;
    double valore;
  };
  const Caso casi[] = {
      {"12", true, 12},        {" 12.5\t", true, 12.5}, {"+3", true, 3},      {"-4", true, -4},
      {".5", true, 0.5},       {"5.", true, 5},         {"0", true, 0},       {"pesante", false, 0},
      {"1e300", false, 0},     {"40t", false, 0},       {"", false, 0},       {"  ", false, 0},
      {"-", false, 0},         {".", false, 0},         {"1.2.3", false, 0},  {"12 34", false, 0},
      {"--1", false, 0},       {std::string(300, '9'), true, 1e300},          {std::string(400, '9'), false, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo.substr(0, 20));
    double v = -77;
    EXPECT_EQ(platform::field_number(c.testo, v), c.numero);
    if (c.numero)
      EXPECT_DOUBLE_EQ(v, c.valore);
    else
      EXPECT_EQ(v, -77) << "left as it was";
  }
}

}  // namespace
