/*
 * Turns RTF bytes into paragraphs of formatted runs in a single pass, without building a tree of
 * groups. A stack holds one state per open group: an opening brace copies the top, a closing brace
 * drops it, and control words change the top. Text then goes where the top state sends it: to the
 * font table, to the colour table, to nothing, or to the last paragraph. Colour and font numbers
 * are looked up at the moment text is added, so both tables have to come before the text that uses
 * them. Reading stops at the brace that closes the document, and a separate function flattens the
 * result to plain text.
 */
#include "platform/rtf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "platform/text.h"

namespace platform {

namespace {

constexpr size_t kMaxDepth = 256;
constexpr double kDefaultSize = 12.0;

// What the text of a group is.
enum class Destination { Text, Skip, FontTable, ColourTable };

// Copied whole at each opening brace, so a change made inside a group ends with it. The
// destination is inherited too: groups nested in a skipped group are skipped without being named.
struct GroupState {
  Destination dest = Destination::Text;
  bool bold = false, italic = false, underline = false;
  // In half points, as \fs counts them: 24 is 12 points, and 21 gives 10.5.
  int size_half_points = static_cast<int>(kDefaultSize * 2);
  int colour = 0;  // index in the colour table; 0 the default colour
  int font = -1;   // font number; -1 none chosen
  int unicode_skip = 1;  // characters that stand in for a \u character
  RtfParagraph::Alignment alignment = RtfParagraph::Alignment::Left;
};

// Destinations whose content is not shown.
bool skipped_destination(std::string_view w) {
  // The size is written out, so a name added here needs it raised. "fldrslt" is not listed: a
  // field's result is shown although its instruction is skipped.
  static constexpr std::array<std::string_view, 30> names = {
      "stylesheet", "info",       "pict",        "header",       "headerl",   "headerr",
      "headerf",    "footer",     "footerl",     "footerr",      "footerf",   "footnote",
      "object",     "fldinst",    "themedata",   "colorschememapping", "latentstyles", "datastore",
      "xmlnstbl",   "listtable",  "listoverridetable", "rsidtbl", "generator", "pgdsctbl",
      "filetbl",    "revtbl",     "bkmkstart",   "bkmkend",      "operator",  "author"};
  return std::find(names.begin(), names.end(), w) != names.end();
}

// Good for one run() only: the position, the stack and the tables are not reset, and the finished
// document is moved out. It keeps a view of the input, which must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  bool run(RtfDocument& doc, std::string& error) {
    if (in_.substr(0, 5) != "{\\rtf") {
      error = "the file is not in RTF form (it does not start with {\\rtf)";
      return false;
    }
    // append() and paragraph() use the last paragraph without checking, so there has to be one
    // from the start.
    doc_.paragraphs.emplace_back();
    // This bottom entry keeps state() valid, and a stack back at size 1 tells that the document's
    // group has closed.
    stack_.push_back(GroupState{});  // outside the document's group
    while (pos_ < in_.size()) {
      char c = in_[pos_++];
      if (c == '{') {
        // The stack also holds the bottom entry, so its size here is the number of open groups
        // plus one: 256 nested groups pass and the 257th is refused.
        if (stack_.size() > kMaxDepth) {
          error = "the file nests groups deeper than " + std::to_string(kMaxDepth);
          return false;
        }
        stack_.push_back(stack_.back());
      } else if (c == '}') {
        end_group();
        if (stack_.size() <= 1) break;  // the document's group is closed
      } else if (c == '\\') {
        control();
      } else if (c == '\r' || c == '\n') {
        // line ends in the file mean nothing
      } else {
        // The plain characters up to the next brace, control or line end, at once.
        const size_t from = pos_ - 1;
        // When none of these is left, find_first_of gives npos, which min turns into the end of
        // the input.
        pos_ = std::min(in_.find_first_of("{}\\\r\n", pos_), in_.size());
        characters(in_.substr(from, pos_ - from));
      }
    }
    // Drop a last empty paragraph left by a final \par.
    if (doc_.paragraphs.size() > 1 && doc_.paragraphs.back().runs.empty()) doc_.paragraphs.pop_back();
    doc = std::move(doc_);
    return true;
  }

 private:
  GroupState& state() { return stack_.back(); }

  void end_group() {
    // Stores a font entry that ends with its group instead of a semicolon. It has to come before
    // the pop, while the top state is still the font table's.
    if (state().dest == Destination::FontTable && current_font_ >= 0 && !font_name_.empty()) finish_font();
    if (stack_.size() > 1) stack_.pop_back();
  }

  void finish_font() {
    std::string name = trim(font_name_);
    if (!name.empty() && name.back() == ';') name.pop_back();
    if (current_font_ >= 0 && fonts_.size() < 4096) fonts_[current_font_] = ansi_to_utf8(trim(name));
    font_name_.clear();
  }

  // One character of text (Windows-1252 bytes `ansi`, or UTF-8 when `from_ansi` is false).
  void character(std::string_view text, bool from_ansi) {
    if (skip_pending_ > 0) {
      --skip_pending_;
      return;
    }
    GroupState& s = state();
    switch (s.dest) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (text == ";") {
          finish_font();
        } else if (font_name_.size() < 256) {
          font_name_ += text;
        }
        return;
      case Destination::ColourTable:
        // A semicolon closes an entry, even one without components, so a table opening with a lone
        // semicolon gets its entry 0 and the later numbers match \cf.
        if (text == ";") {
          if (colours_.size() < 4096) colours_.push_back(rgb(red_, green_, blue_));
          // A component the next entry does not name counts as 0, not as the previous entry's
          // value.
          red_ = green_ = blue_ = 0;
        }
        return;
      case Destination::Text:
        break;
    }
    // Bytes below 0x80 are the same in Windows-1252 and UTF-8, so only higher ones are converted.
    // The text must not be empty.
    if (from_ansi && static_cast<unsigned char>(text[0]) >= 0x80)
      append(ansi_to_utf8(text));
    else
      append(text);
  }

  // Plain characters of the file (Windows-1252), as character() takes them one by one; text in a
  // shown group is added whole.
  void characters(std::string_view ansi) {
    const Destination dest = state().dest;
    while (!ansi.empty() && (skip_pending_ > 0 || dest == Destination::FontTable || dest == Destination::ColourTable)) {
      character(ansi.substr(0, 1), true);
      ansi.remove_prefix(1);
    }
    if (ansi.empty() || dest == Destination::Skip) return;
    const bool ascii = std::all_of(ansi.begin(), ansi.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
      append(ansi);
    else
      append(ansi_to_utf8(ansi));
  }

  // The text in the state's format: added to the paragraph's last run when that has the format,
  // else in a run of its own.
  void append(std::string_view utf8) {
    const GroupState& s = state();
    // The state's format, in a run kept for it so that its font name is not made again each time.
    RtfRun& f = format_;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    f.size_points = s.size_half_points / 2.0;
    // Entry 0 of the table is the automatic colour: the box's own.
    f.has_colour = s.colour > 0 && static_cast<size_t>(s.colour) < colours_.size();
    // Set to 0 when there is no colour, because same_format() compares this field too and a stale
    // value would split runs that look alike.
    f.colour = f.has_colour ? colours_[static_cast<size_t>(s.colour)] : 0;
    f.font.clear();
    if (s.font >= 0) {
      // An unknown number leaves the name empty, which means the box's own font. Using find keeps
      // such numbers out of the map.
      auto found = fonts_.find(s.font);
      if (found != fonts_.end()) f.font = found->second;
    }
    RtfParagraph& p = doc_.paragraphs.back();
    p.alignment = s.alignment;
    // Groups do not matter here, only format: {\b a}{\b b} becomes one bold run "ab".
    if (!p.runs.empty() && p.runs.back().same_format(f)) {
      p.runs.back().text += utf8;
      return;
    }
    p.runs.push_back(f);
    p.runs.back().text = utf8;
  }

  void paragraph() {
    // A \par inside a skipped group or a table must not break the shown text.
    if (state().dest != Destination::Text) return;
    // Set here as well as in append(), so that a paragraph without text also gets its alignment.
    doc_.paragraphs.back().alignment = state().alignment;
    doc_.paragraphs.emplace_back();
  }

  void control() {
    // Called just past the backslash; one that ends the input is ignored.
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (!is_letter(c)) {
      ++pos_;
      switch (c) {
        case '\\': case '{': case '}':
          character(std::string(1, c), true);
          break;
        case '\'': {
          // \'e9 gives 14 * 16 + 9 = 233, a Windows-1252 byte. Without two hex digits nothing more
          // is consumed, and what follows is read as ordinary text.
          int hi = pos_ < in_.size() ? hex(in_[pos_]) : -1;
          int lo = pos_ + 1 < in_.size() ? hex(in_[pos_ + 1]) : -1;
          if (hi >= 0 && lo >= 0) {
            pos_ += 2;
            character(std::string(1, static_cast<char>(hi * 16 + lo)), true);
          }
          break;
        }
        case '~': character("\xC2\xA0", false); break;
        case '_': character("-", false); break;
        // Marks a destination that readers may ignore, so the rest of the group is skipped.
        case '*': state().dest = Destination::Skip; break;
        // A backslash before a line end acts as \par. With CR LF the CR is taken here and run()
        // ignores the LF.
        case '\r': case '\n': paragraph(); break;
        case '\t': character("\t", false); break;
        default: break;  // \- (optional hyphen), \| and the like
      }
      return;
    }
    size_t start = pos_;
    while (pos_ < in_.size() && is_letter(in_[pos_]) && pos_ - start < 32) ++pos_;
    std::string_view word = in_.substr(start, pos_ - start);
    bool has_param = false;
    bool negative = false;
    int64_t param = 0;
    // A minus sign belongs to the word only when a digit follows; otherwise it stays in the text.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && is_digit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    size_t digits = 0;
    while (pos_ < in_.size() && is_digit(in_[pos_])) {
      // Ten digits always fit in 64 bits. Further ones are consumed but not counted, and the
      // result is clamped to int below.
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    has_param = digits > 0;
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    control_word(word, has_param, static_cast<int>(std::clamp<int64_t>(param, INT32_MIN, INT32_MAX)));
  }

  void control_word(std::string_view w, bool has_param, int p) {
    // The order of the tests matters: words that open a destination come first, then the two
    // tables take every other word, so that formatting words inside a table leave the group's
    // format alone.
    GroupState& s = state();
    // \b and \b1 switch on, \b0 switches off.
    bool on = !has_param || p != 0;
    if (skipped_destination(w)) {
      s.dest = Destination::Skip;
    } else if (w == "fonttbl") {
      s.dest = Destination::FontTable;
    } else if (w == "colortbl") {
      s.dest = Destination::ColourTable;
      // A later table replaces the earlier one; runs already made hold colour values, not indexes,
      // and keep them.
      colours_.clear();
    } else if (s.dest == Destination::ColourTable) {
      if (w == "red") red_ = std::clamp(p, 0, 255);
      if (w == "green") green_ = std::clamp(p, 0, 255);
      if (w == "blue") blue_ = std::clamp(p, 0, 255);
    } else if (s.dest == Destination::FontTable) {
      if (w == "f") {
        // The name gathered so far belongs to the previous number, so it is stored before the
        // number changes.
        if (!font_name_.empty()) finish_font();
        current_font_ = p;
      }
    } else if (w == "b") {
      s.bold = on;
    } else if (w == "i") {
      s.italic = on;
    } else if (w == "ul") {
      s.underline = on;
    } else if (w == "ulnone") {
      s.underline = false;
    } else if (w == "fs") {
      // Keeps sizes between 1 and 400 points; \fs without a number changes nothing.
      if (has_param) s.size_half_points = std::clamp(p, 2, 800);
    } else if (w == "cf") {
      s.colour = std::max(p, 0);
    } else if (w == "f") {
      s.font = p;
    } else if (w == "plain") {
      s.bold = s.italic = s.underline = false;
      s.size_half_points = static_cast<int>(kDefaultSize * 2);
      s.colour = 0;
      s.font = -1;
    } else if (w == "pard") {
      // Resets the paragraph's alignment only; the character format is left to \plain.
      s.alignment = RtfParagraph::Alignment::Left;
    } else if (w == "ql") {
      s.alignment = RtfParagraph::Alignment::Left;
    } else if (w == "qr") {
      s.alignment = RtfParagraph::Alignment::Right;
    } else if (w == "qc") {
      s.alignment = RtfParagraph::Alignment::Centre;
    } else if (w == "qj") {
      s.alignment = RtfParagraph::Alignment::Justify;
    } else if (w == "par" || w == "row") {
      paragraph();
    } else if (w == "line") {
      character("\xE2\x80\xA8", false);  // a line break inside the paragraph
    } else if (w == "tab" || w == "cell") {
      character("\t", false);
    } else if (w == "uc") {
      s.unicode_skip = std::clamp(p, 0, 8);
    } else if (w == "u") {
      // The parameter is a signed 16-bit number, so code points above 32767 arrive negative: -3913
      // + 65536 = 61623, or 0xF0B7.
      int code = p < 0 ? p + 65536 : p;
      unicode(code);
      skip_pending_ = s.unicode_skip;
    } else if (w == "emdash") {
      character("\xE2\x80\x94", false);
    } else if (w == "endash") {
      character("\xE2\x80\x93", false);
    } else if (w == "bullet") {
      character("\xE2\x80\xA2", false);
    } else if (w == "lquote") {
      character("\xE2\x80\x98", false);
    } else if (w == "rquote") {
      character("\xE2\x80\x99", false);
    } else if (w == "ldblquote") {
      character("\xE2\x80\x9C", false);
    } else if (w == "rdblquote") {
      character("\xE2\x80\x9D", false);
    }
    // every other word changes nothing the reader keeps
  }

  // A character by its code point (the basic plane; surrogate halves and controls become '?').
  void unicode(int code) {
    std::string u;
    if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code > 0xFFFF) {
      u = "?";
    } else if (code < 0x80) {
      u = std::string(1, static_cast<char>(code));
    } else if (code < 0x800) {
      u += static_cast<char>(0xC0 | (code >> 6));
      u += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Three bytes from 0x800 up: 0x20AC becomes E2 82 AC.
      u += static_cast<char>(0xE0 | (code >> 12));
      u += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      u += static_cast<char>(0x80 | (code & 0x3F));
    }
    int saved = skip_pending_;
    skip_pending_ = 0;
    character(u, false);
    skip_pending_ = saved;
  }

  static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view in_;
  size_t pos_ = 0;
  std::vector<GroupState> stack_;
  RtfDocument doc_;
  std::vector<Colore> colours_;  // the colour table, entry 0 the automatic colour
  int red_ = 0, green_ = 0, blue_ = 0;
  std::map<int, std::string> fonts_;
  // Stays -1 until the first \f of the font table; a name gathered before that is discarded.
  int current_font_ = -1;
  std::string font_name_;
  RtfRun format_;  // the format of the text last added (its text unused)
  int skip_pending_ = 0;
};

}  // namespace

// Line separators inside a paragraph stay as they are; CR LF goes only between paragraphs, so a
// single paragraph has none.
std::string RtfDocument::plain_text() const {
  std::string out;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) out += "\r\n";
    for (const RtfRun& r : paragraphs[i].runs) out += r.text;
  }
  return out;
}

bool read_rtf(std::string_view bytes, RtfDocument& doc, std::string& error) {
  // Cleared before reading, so `bytes` must not point into `doc` or `error`. The reader fills a
  // separate result, which leaves `doc` empty on failure.
  doc = RtfDocument{};
  error.clear();
  Reader reader(bytes);
  RtfDocument result;
  if (!reader.run(result, error)) return false;
  doc = std::move(result);
  return true;
}

}  // namespace platform
