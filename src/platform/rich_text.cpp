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

// A stretch of a group's text in one format: up to `end` (excluded), in the format of `run`, or in
// that of the character before it when `run` is null (line ends before any run).
struct Stretch {
  qsizetype end = 0;
  const RtfRun* run = nullptr;
};

// How a paragraph is given to the toolkit: joined with the paragraphs of its kind and alignment
// around it, or alone. The toolkit makes a line that is empty as high as its paragraph's first
// character format, so only paragraphs without an empty line are joined (each of their lines is as
// high as its own text), and empty paragraphs with each other (one after the other, they all take
// the format of the character before them).
enum class Kind { Lines, Empty, Alone };

// Fills a toolkit document with the paragraphs and runs of `doc`, each run's text in its format.
// Paragraphs joined are one text whose paragraphs end in line separators (a line ends there as at a
// paragraph's end, and the space between them is the same), given in the short paragraphs of
// paragraph_pieces: many short paragraphs cost the toolkit no more than a few long ones. A line end
// takes the format of the character before it, as a paragraph's end does.
void fill_document(QTextDocument& out, const RtfDocument& doc, bool rich, const QFont& base) {
  out.setUndoRedoEnabled(false);
  QTextCursor cursor(&out);
  cursor.beginEditBlock();
  out.clear();
  out.setDefaultFont(base);
  bool first = true;
  // The formats last made, by the run they were made for: a file's runs mostly come back to a few.
  std::vector<std::pair<const RtfRun*, QTextCharFormat>> formats;
  auto format_of = [&](const RtfRun& r) -> const QTextCharFormat& {
    for (const auto& [made_for, format] : formats)
      if (made_for->same_format(r)) return format;
    if (formats.size() >= 8) formats.erase(formats.begin());
    formats.emplace_back(&r, run_format(r, rich, base));
    return formats.back().second;
  };
  static constexpr QChar kLineEnd = QChar::LineSeparator;
  // The group of paragraphs being joined: its text, its stretches, its kind and alignment.
  QString whole;
  std::vector<Stretch> stretches;
  Kind kind = Kind::Alone;
  RtfParagraph::Alignment alignment = RtfParagraph::Alignment::Left;
  bool open = false;
  // The text added at the end of `whole`, in the format of `run` (null: of the character before).
  auto add = [&](QStringView text, const RtfRun* run) {
    whole += text;
    if (!stretches.empty()) {
      const RtfRun* last = stretches.back().run;
      if (run == nullptr || (last != nullptr && last->same_format(*run))) {
        stretches.back().end = whole.size();
        return;
      }
    }
    stretches.push_back({whole.size(), run});
  };
  // The group given to the toolkit.
  auto give = [&] {
    if (!open) return;
    QTextBlockFormat block;
    block.setAlignment(qt_alignment(alignment));
    qsizetype pos = 0;  // the next character of `whole` to give
    size_t s = 0;       // the stretch holding it
    for (const ParagraphPiece& piece : paragraph_pieces(whole)) {
      if (first)
        cursor.setBlockFormat(block);
      else
        cursor.insertBlock(block);
      first = false;
      while (pos < piece.end) {
        while (pos >= stretches[s].end) ++s;
        const qsizetype upto = std::min(piece.end, stretches[s].end);
        const QString text = whole.mid(pos, upto - pos);
        if (stretches[s].run != nullptr)
          cursor.insertText(text, format_of(*stretches[s].run));
        else
          cursor.insertText(text);
        pos = upto;
      }
      if (piece.at_separator) ++pos;
    }
    whole.resize(0);
    stretches.clear();
    open = false;
  };
  QString text;
  std::vector<QString> texts;
  static constexpr QChar kEmptyLine[] = {QChar::LineSeparator, QChar::LineSeparator};
  for (const RtfParagraph& p : doc.paragraphs) {
    texts.clear();
    text.resize(0);
    for (const RtfRun& r : p.runs) {
      texts.push_back(QString::fromStdString(r.text));
      text += texts.back();
    }
    const Kind k = text.isEmpty() ? Kind::Empty
                   : text.front() == kLineEnd || text.back() == kLineEnd || text.contains(QStringView(kEmptyLine, 2))
                       ? Kind::Alone
                       : Kind::Lines;
    if (!open || k == Kind::Alone || k != kind || p.alignment != alignment) {
      give();
      open = true;
      kind = k;
      alignment = p.alignment;
    } else {
      add(QStringView(&kLineEnd, 1), nullptr);
    }
    for (size_t r = 0; r < p.runs.size(); ++r) add(texts[r], &p.runs[r]);
  }
  give();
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
    std::string messaggio = host_path(path);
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
  return native(w);
}

void RichTextBox::update_widget() {
  if (auto* w = qobject_cast<QTextEdit*>(qt(widget()))) {
    QSignalBlocker block(w);
    // The content is built apart and handed to the box whole, which gives it a new caret at its
    // start: the box's own caret, carried through the filling, would end up selecting the whole
    // content, and the toolkit would lay all of it out at once to show that selection (the box
    // taking focus is enough).
    auto* content = new QTextDocument(w);
    fill_document(*content, document_, rich_, base_font(*this));
    QTextDocument* old = w->document();
    const bool ours = old->parent() == w;  // the box's first document is the toolkit's to delete
    w->setDocument(content);
    if (ours) delete old;
  }
  Control::update_widget();
}

}  // namespace platform
