#include "platform/qt/paragraphs.h"

namespace platform {

namespace {

// How far back from a cut a blank is looked for, so that the cut reads as the line's wrap.
constexpr qsizetype kBlankSearch = 256;

}  // namespace

std::vector<ParagraphPiece> paragraph_pieces(QStringView text) {
  std::vector<ParagraphPiece> pieces;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (;;) {
    int lines = 0;
    qsizetype last_separator = -1;
    qsizetype i = start;
    for (; i < n && i - start < kParagraphChars; ++i) {
      if (text[i] != QChar::LineSeparator) continue;
      if (lines == kParagraphLines) break;
      ++lines;
      last_separator = i;
    }
    if (i >= n) {
      pieces.push_back({n, false});
      return pieces;
    }
    // The paragraph is full: it ends at the line separator that would overflow it, else at its last
    // one (the line begun moves whole to the next), else its one line is cut.
    qsizetype end = text[i] == QChar::LineSeparator ? i : last_separator;
    if (end >= 0) {
      pieces.push_back({end, true});
      start = end + 1;
      continue;
    }
    qsizetype cut = i;
    for (qsizetype j = i; j > start && j > i - kBlankSearch; --j) {
      if (text[j - 1] == u' ') {
        cut = j;
        break;
      }
    }
    if (cut == i && text[i - 1].isHighSurrogate() && text[i].isLowSurrogate()) --cut;  // a character kept whole
    pieces.push_back({cut, false});
    start = cut;
  }
}

}  // namespace platform
