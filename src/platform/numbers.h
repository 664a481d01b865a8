// Number conversions as the system makes them: rounding, whole part, number to text and text to number.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond the 64-bit range
// saturate; a value that is not a number gives 0.
//
// These two run thousands of times a frame: written here to be inlined. rint rounds in the default
// rounding mode, to nearest with ties to even, in a few instructions (nearbyint, which rounds the
// same, saves and restores the floating-point state round every call).
inline int64_t round_half_even(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (x <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::rint(x));
}

// Nearest 32-bit integer, halves to even, saturated to the 32-bit range; 0 for a value that is not
// a number.
inline int32_t round_i32(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::rint(x);
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// The whole part: the largest integer not above x (-2.5 -> -3).
double whole_part(double x);

// The whole part as a 32-bit integer, saturated to the 32-bit range; 0 for a value that is not a
// number. For values that come from files, which may hold anything.
int32_t whole_i32(double x);

// Number to text: a blank before a number that is not negative, a minus sign before a negative one;
// integers without decimals, others with up to 15 significant digits (" 40", "-5", " 12.5").
std::string number_text(double x);

// The same text without its leading blank.
std::string number_text_trimmed(double x);

// Text to number by its leading number: leading blanks skipped, an optional sign, the longest leading
// decimal number with a full stop as decimal point; 0 when the text does not begin with a number
// ("  12.5abc" -> 12.5, "abc" -> 0).
double leading_number(std::string_view text);

// Text to number when the text is a decimal number and nothing else: blanks around it, an optional
// sign, digits with at most one full stop among them (no exponent: "1e300", "40t" and "pesante" are
// none). False, leaving `value` alone, otherwise or when the number is too large to hold.
bool field_number(std::string_view text, double& value);

// Three digits with leading zeros ("007"); wider numbers keep all their digits.
std::string format_000(int64_t n);

}  // namespace platform
