/*
 * Converts between Windows-1252 and UTF-8, and cuts text into lines or comma-separated items and
 * puts it back together. The two conversions share one table for bytes 0x80 to 0x9F:
 * `ansi_to_utf8` indexes it, `utf8_to_ansi` searches it backwards through `ansi_of`. The free
 * functions keep no state and return new strings. `ItemReader` instead keeps a position in a view
 * it doesn't own, so the viewed text must outlive the reader.
 */
#include "platform/text.h"

#include <cstdint>

#include "platform/numbers.h"

namespace platform {
namespace {

// Unicode code points of bytes 0x80..0x9F in Windows-1252; unassigned bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks the sequence length from the size of `cp`, then stores six bits per continuation byte. For
// example, 0x20AC falls in the three-byte case and gives E2 82 AC.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char ansi_of(uint32_t cp) {
  // These ranges have the same value in both encodings, so only 0x80 to 0x9F needs the table
  // search.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string ansi_to_utf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  // `unsigned char` matters here: with a signed `char`, bytes from 0x80 up would turn negative and
  // miss the table range.
  for (unsigned char c : ansi) {
    uint32_t cp = c;
    if (c >= 0x80 && c < 0xA0) cp = kHigh[c - 0x80];
    append_utf8(out, cp);
  }
  return out;
}

std::string utf8_to_ansi(std::string_view utf8) {
  std::string out;
  // Each step consumes at least one byte and writes exactly one, so the result never outgrows the
  // input.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = utf8[i];
    uint32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += '?'; ++i; continue; }
    // Checked before the continuation loop, which may then read `utf8[i + k]` without leaving the
    // view.
    if (i + len > utf8.size()) { out += '?'; break; }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = utf8[i + k];
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read again as a start:
    // E2 41 42 gives "?AB".
    if (!ok) { out += '?'; ++i; continue; }
    out += ansi_of(cp);
    i += len;
  }
  return out;
}

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // Takes CRLF as one end; otherwise its LF would add an empty line after each line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string join_crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::string trim_left(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string trim_right(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && is_blank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

// The right end goes first; the temporary it returns lives until `trim_left` has made its own
// copy.
std::string trim(std::string_view s) { return trim_left(trim_right(s)); }

// Accented letters lie 32 apart like ASCII ones, but 0x9A, 0x9C and 0x9E lie 16 above their
// capitals, and 0xFF pairs with 0x9F. 0xF7 is the division sign and stays as it is.
std::string to_upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    unsigned char c = ch;
    if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) ch = static_cast<char>(c - 32);
    else if (c == 0x9A || c == 0x9C || c == 0x9E) ch = static_cast<char>(c - 16);
    else if (c == 0xFF) ch = static_cast<char>(0x9F);
  }
  return out;
}

std::string to_lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    unsigned char c = ch;
    if (c >= 'A' && c <= 'Z') ch = static_cast<char>(c + 32);
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) ch = static_cast<char>(c + 32);
    else if (c == 0x8A || c == 0x8C || c == 0x8E) ch = static_cast<char>(c + 16);
    else if (c == 0x9F) ch = static_cast<char>(0xFF);
  }
  return out;
}

std::string write_items_line(const std::vector<Item>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    if (const auto* s = std::get_if<std::string>(&items[i])) {
      out += '"';
      out += *s;
      out += '"';
    } else {
      out += number_text_trimmed(std::get<double>(items[i]));
    }
  }
  return out;
}

std::vector<std::string> read_items_line(std::string_view line) {
  std::vector<std::string> items;
  size_t i = 0;
  // Without this test the loop below would return one empty item for a blank line.
  if (trim(line).empty()) return items;
  while (true) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::string item;
    if (i < line.size() && line[i] == '"') {
      size_t close = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line as its item.
      if (close == std::string_view::npos) close = line.size();
      item = std::string(line.substr(i + 1, close - i - 1));
      i = close < line.size() ? close + 1 : close;
      while (i < line.size() && line[i] != ',') ++i;  // anything after the closing quote is dropped
    } else {
      size_t comma = line.find(',', i);
      if (comma == std::string_view::npos) comma = line.size();
      item = trim(line.substr(i, comma - i));
      i = comma;
    }
    items.push_back(std::move(item));
    // Tested before the comma is stepped over, so "a," goes round once more and gives "a" and an
    // empty item.
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return items;
}

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Spaces and tabs are not separators, so an unquoted item may contain them.
bool separator(char c) { return c == ',' || c == '\r' || c == '\n'; }
}  // namespace

// Looks ahead without moving `pos_`, so it can be called repeatedly between items.
bool ItemReader::at_end() const {
  for (size_t i = pos_; i < text_.size(); ++i)
    if (!blank(text_[i]) && text_[i] != '\x1A') return false;
  return true;
}

// Returns an empty string both for an empty item and when nothing is left, so `at_end` has to be
// asked first to tell them apart.
std::string ItemReader::next() {
  const std::string_view t = text_;
  while (pos_ < t.size() && blank(t[pos_])) ++pos_;
  std::string item;
  if (pos_ < t.size() && t[pos_] == '"') {
    size_t closing = t.find('"', pos_ + 1);
    if (closing == std::string_view::npos) closing = t.size();
    item = std::string(t.substr(pos_ + 1, closing - pos_ - 1));
    pos_ = closing < t.size() ? closing + 1 : closing;
    while (pos_ < t.size() && !separator(t[pos_])) ++pos_;
  } else {
    const size_t start = pos_;
    while (pos_ < t.size() && !separator(t[pos_])) ++pos_;
    size_t end = pos_;
    while (end > start && (t[end - 1] == ' ' || t[end - 1] == '\t')) --end;
    item = std::string(t.substr(start, end - start));
  }
  // Consumes one separator, counting CRLF as one. In "a,,b" the second call stops at once on the
  // second comma and returns an empty item.
  if (pos_ < t.size()) {
    if (t[pos_] == '\r' && pos_ + 1 < t.size() && t[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  return item;
}

}  // namespace platform
