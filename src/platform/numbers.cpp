/*
 * Rounds doubles down to whole numbers and converts numbers to and from text. Text conversions of
 * doubles go through to_chars and from_chars, so the decimal point stays a full stop in every
 * locale. Of the two readers, leading_number accepts a numeric prefix and falls back to 0, while
 * field_number demands the whole text and reports failure.
 */
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace platform {

double whole_part(double x) { return std::floor(x); }

int32_t whole_i32(double x) {
  if (std::isnan(x)) return 0;
  const double w = std::floor(x);
  // The limits are compared as doubles before the cast, because casting an out-of-range double is
  // undefined; infinities end here too.
  if (w >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (w <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(w);
}

std::string number_text(double x) {
  std::string out = x < 0 ? "" : " ";
  // Catches negative zero as well, which to_chars would write as "-0".
  if (x == 0) return " 0";
  // to_chars is independent of the C locale, which the toolkit may change.
  char buf[64];
  // Fifteen digits hide binary noise (0.1 + 0.2 gives " 0.3"); from 1e15 up the general format
  // switches to an exponent ("1e+15").
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  return out + std::string(buf, r.ptr);
}

std::string number_text_trimmed(double x) {
  std::string s = number_text(x);
  size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}

double leading_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; digits = true; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; digits = true; }
  }
  if (!digits) return 0.0;
  const char* first = text.data() + start;
  // from_chars takes a minus sign but rejects a plus.
  if (*first == '+') ++first;
  double value = 0.0;
  std::from_chars(first, text.data() + i, value, std::chars_format::fixed);
  return value;
}

bool field_number(std::string_view text, double& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  const bool sign = !text.empty() && (text.front() == '+' || text.front() == '-');
  size_t digits = 0, points = 0;
  for (size_t i = sign ? 1 : 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') ++digits;
    else if (text[i] == '.') ++points;
    else return false;
  }
  // Blank text also stops here, so front() below has a character to read.
  if (digits == 0 || points > 1) return false;
  if (text.front() == '+') text.remove_prefix(1);
  double read = 0.0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), read,
                                                   std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(read)) return false;
  value = read;
  return true;
}

std::string format_000(int64_t n) {
  char buf[32];
  // The sign counts towards the width: -7 gives "-07".
  std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(n));
  return buf;
}

}  // namespace platform
