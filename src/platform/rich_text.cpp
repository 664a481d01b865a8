#include "platform/rich_text.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/printing.h"
#include "platform/qt/bridge.h"
#include "platform/qt/native.h"
#include "platform/qt/paragraphs.h"
#include "platform/qt/printer.h"
#include "platform/qt/widgets.h"
#include "platform/text.h"

namespace platform {

namespace {

Qt::Alignment qt_alignment(RtfParagraph::Alignment a) {
  switch (a) {
    case RtfParagraph::Alignment::Right: return Qt::AlignRight;
    case RtfParagraph::Alignment::Centre: return Qt::AlignHCenter;
    case RtfParagraph::Alignment::Justify: return Qt::AlignJustify;
    case RtfParagraph::Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

// The box's own font, used by plain text and by runs that name no font.
QFont base_font(const Control& c) {
  QFont f = QApplication::instance() != nullptr ? QApplication::font() : QFont();
  if (!c.font_name().empty()) f.setFamily(QString::fromStdString(ansi_to_utf8(c.font_name())));
  if (c.font_size() > 0) f.setPointSizeF(c.font_size());
  f.setBold(c.font_bold());
  return f;
}

// The format of a run: plain text takes the base font whole.
QTextCharFormat run_format(const RtfRun& r, bool rich, const QFont& base) {
  QTextCharFormat format;
  QFont font = base;
  if (rich) {
    if (!r.font.empty()) font.setFamily(QString::fromStdString(r.font));
    font.setPointSizeF(r.size_points);
    font.setBold(r.bold);
    font.setItalic(r.italic);
    font.setUnderline(r.underline);
  }
  format.setFont(font);
  if (rich && r.has_colour) format.setForeground(QColor(red_of(r.colour), green_of(r.colour), blue_of(r.colour)));
  return format;
}

// Fills a toolkit document with the paragraphs and runs of `doc`, each paragraph in the short
// paragraphs of paragraph_pieces with its alignment, each run's text in its format.
void fill_document(QTextDocument& out, const RtfDocument& doc, bool rich, const QFont& base) {
  // One change from empty to whole, which the toolkit lays out a step at a time as the window
  // shows it, not one change a paragraph laid out at once.
  QTextCursor cursor(&out);
  cursor.beginEditBlock();
  out.clear();
  out.setDefaultFont(base);
  bool first = true;
  std::vector<QString> texts;
  // The formats last made, by the run they were made for: a file's runs mostly come back to a few.
  std::vector<std::pair<const RtfRun*, QTextCharFormat>> formats;
  auto format_of = [&](const RtfRun& r) -> const QTextCharFormat& {
    for (const auto& [made_for, format] : formats)
      if (made_for->same_format(r)) return format;
    if (formats.size() >= 8) formats.erase(formats.begin());
    formats.emplace_back(&r, run_format(r, rich, base));
    return formats.back().second;
  };
  for (const RtfParagraph& p : doc.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(qt_alignment(p.alignment));
    texts.clear();
    QString whole;
    for (const RtfRun& r : p.runs) {
      texts.push_back(QString::fromStdString(r.text));
      whole += texts.back();
    }
    qsizetype pos = 0;        // the next character of `whole` to give
    size_t run = 0;           // the run holding it, which begins at `run_start`
    qsizetype run_start = 0;
    for (const ParagraphPiece& piece : paragraph_pieces(whole)) {
      if (first)
        cursor.setBlockFormat(block);
      else
        cursor.insertBlock(block);
      first = false;
      while (pos < piece.end) {
        while (pos >= run_start + texts[run].size()) run_start += texts[run++].size();
        const qsizetype upto = std::min(piece.end, run_start + texts[run].size());
        cursor.insertText(texts[run].mid(pos - run_start, upto - pos), format_of(p.runs[run]));
        pos = upto;
      }
      if (piece.at_separator) ++pos;
    }
  }
  cursor.endEditBlock();
}

// Plain text as a document of one run per line.
RtfDocument plain_document(const std::string& ansi) {
  RtfDocument doc;
  for (const std::string& line : split_lines(ansi)) {
    RtfParagraph p;
    if (!line.empty()) {
      RtfRun run;
      run.text = ansi_to_utf8(line);
      p.runs.push_back(std::move(run));
    }
    doc.paragraphs.push_back(std::move(p));
  }
  if (doc.paragraphs.empty()) doc.paragraphs.emplace_back();
  return doc;
}

}  // namespace

RichTextBox::RichTextBox(std::string name) : Control(std::move(name)) { document_.paragraphs.emplace_back(); }
RichTextBox::~RichTextBox() = default;

bool RichTextBox::load_file(const std::string& path) {
  std::string bytes;
  std::string error;
  bool ok = false;
  if (!read_file(path, bytes)) {
    error = "the file cannot be read";
  } else {
    RtfDocument doc;
    ok = read_rtf(bytes, doc, error);
    if (ok) document_ = std::move(doc);
  }
  rich_ = ok;
  if (!ok) {
    std::string messaggio = path;
    messaggio.append(": ").append(error).append(".");
    document_ = plain_document(messaggio);
  }
  update_widget();
  return ok;
}

void RichTextBox::set_text(const std::string& text) {
  document_ = plain_document(text);
  rich_ = false;
  update_widget();
}

std::string RichTextBox::text() const { return utf8_to_ansi(document_.plain_text()); }

void RichTextBox::caret_to_start() {
  if (auto* w = qobject_cast<QTextEdit*>(qt(widget()))) {
    w->moveCursor(QTextCursor::Start);
    w->verticalScrollBar()->setValue(0);
  }
}

bool RichTextBox::print() const {
  QTextDocument doc;
  fill_document(doc, document_, rich_, base_font(*this));
  return print_document(doc, text());
}

NativeWidget* RichTextBox::make_widget(NativeWidget* parent) {
  auto* w = new Bridged<QTextEdit>(*this, qt(parent));
  w->setReadOnly(true);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  w->setLineWrapMode(QTextEdit::WidgetWidth);
  // A new content shows from its start, with the caret there: the text given is inserted after the
  // caret. Carried to the content's end, the caret would have the toolkit lay all of it out at once
  // to place it.
  QTextCursor caret = w->textCursor();
  caret.setKeepPositionOnInsert(true);
  w->setTextCursor(caret);
  return native(w);
}

void RichTextBox::update_widget() {
  if (auto* w = qobject_cast<QTextEdit*>(qt(widget()))) {
    QSignalBlocker block(w);
    fill_document(*w->document(), document_, rich_, base_font(*this));
  }
  Control::update_widget();
}

}  // namespace platform
