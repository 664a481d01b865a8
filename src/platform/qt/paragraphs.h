// Platform code only: read-only text cut into the short paragraphs the toolkit lays out cheaply.
//
// The toolkit lays a paragraph out whole, in a time that grows faster than its length, and pays for
// every paragraph it holds. A read-only text box therefore gives it paragraphs of at most
// kParagraphChars characters and kParagraphLines line separators (U+2028, which end a line as a
// paragraph's end does): a paragraph ends at a line separator when it has one, and only a line
// longer than a paragraph is cut (after its last blank near the cut, when it has one). A text of
// any shape then costs about as much as one of short lines.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace platform {

inline constexpr qsizetype kParagraphChars = 2048;
inline constexpr int kParagraphLines = 256;

// Where one piece of a text ends: at `end`, the piece's last character excluded; `at_separator`
// when the character at `end` is a line separator that the paragraph's end takes the place of.
struct ParagraphPiece {
  qsizetype end = 0;
  bool at_separator = false;
};

// The pieces `text` is given in, in order; the last one ends at the text's end (one empty piece
// for an empty text). Every character that is not a replaced separator lies in exactly one piece.
std::vector<ParagraphPiece> paragraph_pieces(QStringView text);

}  // namespace platform
