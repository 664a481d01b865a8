// A small reader of rich-text files (RTF): paragraphs of runs of text with their character format
// (bold, italic, underline, font size, colour from the colour table, font from the font table) and
// the paragraph alignment. Everything else a writer may put in the file (style sheets, pictures,
// document information, fields' instructions, unknown destinations) is skipped.
//
// The file is outside input: the reader never fails on its content beyond the checks below, and
// keeps no more than the file holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace platform {

struct RtfRun {
  std::string text;  // UTF-8
  bool bold = false;
  bool italic = false;
  bool underline = false;
  double size_points = 12;
  bool has_colour = false;  // false: the box's own text colour
  Colore colour = 0;
  std::string font;  // empty: the box's own font
  bool same_format(const RtfRun& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && size_points == o.size_points &&
           has_colour == o.has_colour && colour == o.colour && font == o.font;
  }
};

struct RtfParagraph {
  enum class Alignment { Left, Right, Centre, Justify };
  Alignment alignment = Alignment::Left;
  std::vector<RtfRun> runs;
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  // The text without format: paragraphs joined by CR LF, as UTF-8.
  std::string plain_text() const;
};

// Reads RTF bytes. False, with `error` saying why and `doc` empty, when the bytes are not RTF (they
// do not open with "{\rtf") or nest groups deeper than the reader follows (256). Groups left open at
// the end are closed; anything after the closing brace of the document is ignored.
bool read_rtf(std::string_view bytes, RtfDocument& doc, std::string& error);

}  // namespace platform
