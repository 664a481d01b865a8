// Text in the system's files and strings: Windows-1252 bytes, CRLF lines and quoted-item lines.
// Strings inside the system hold Windows-1252 bytes; the platform converts at the toolkit's edge.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Windows-1252 bytes to UTF-8 and back. Every byte round-trips (the five unassigned bytes map to the
// control characters of the same value); a character outside the code page becomes '?'.
std::string ansi_to_utf8(std::string_view ansi);
std::string utf8_to_ansi(std::string_view utf8);

// Lines of a text: split on CRLF, LF or a lone CR; a final line without an end counts, a final line
// end does not start an empty line.
std::vector<std::string> split_lines(std::string_view text);

// Lines joined with CRLF after each one.
std::string join_crlf(const std::vector<std::string>& lines);

// Blanks (spaces and tabs) removed at both ends, at the left, at the right.
std::string trim(std::string_view s);
std::string trim_left(std::string_view s);
std::string trim_right(std::string_view s);

// Upper and lower case of Windows-1252 text (letters with accents included).
std::string to_upper(std::string_view s);
std::string to_lower(std::string_view s);

// One item of a quoted-item line: a text (written in double quotes) or a number (written bare).
using Item = std::variant<std::string, double>;

// A quoted-item line without its line end: items separated by commas, texts in double quotes,
// numbers without a leading blank ("Prato_Vaiano","544").
std::string write_items_line(const std::vector<Item>& items);

// The items of a quoted-item line, as texts: quoted items lose their quotes (a comma inside quotes
// belongs to the item), bare items are trimmed. An empty line gives no items.
std::vector<std::string> read_items_line(std::string_view line);

// Items of a text file one after another, as the system's set-up files hold them: commas and line
// ends separate items, blanks before an item are skipped (so blank lines separate nothing), an item
// may stand in double quotes, and blanks after an unquoted item are dropped. The text is at its end
// when only blanks, line ends and an end-of-file byte (26) are left.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  bool at_end() const;
  std::string next();

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace platform
