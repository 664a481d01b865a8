/*
 * Keeps each control's state in plain members and mirrors it into a Qt widget, which may not
 * exist. Setters store the value first and then push it to the widget, so a widget can be dropped
 * and rebuilt from the members. Realizing goes down the tree: a control makes its widget,
 * update_widget fills it, then the children are made inside it. User actions come back through
 * toolkit signals, which change the members and raise the handlers. Signals are blocked while
 * update_widget fills a value, list or text, so that code and user changes are not reported twice.
 * Surfaces reach the screen on a path of their own, as regions built from damaged tiles.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/captions.h"
#include "platform/damage.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/qt/paragraphs.h"
#include "platform/qt/picture.h"
#include "platform/qt/widgets.h"
#include "platform/qt/bridge.h"
#include "platform/qt/strings.h"

namespace platform {
namespace {

QColor qt_colour(Colore c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

// The font a control's properties describe.
QFont make_font(const std::string& name, double size, bool bold) {
  // Starts from the application's font: an empty name keeps its family and a size of 0 or less
  // keeps its size.
  QFont f = QApplication::font();
  if (!name.empty()) f.setFamily(qt_text(name));
  if (size > 0) f.setPointSizeF(size);
  f.setBold(bold);
  return f;
}

// CR LF in the system's multi-line texts, LF in the toolkit's.
QString to_widget_lines(const std::string& ansi) {
  QString s = qt_text(ansi);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}
// The way back from to_widget_lines: "a", LF, "b" becomes "a", CR LF, "b", so that the result can
// be compared with the stored text.
std::string from_widget_lines(const QString& s) {
  QString t = s;
  t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return ansi_text(t);
}

// A read-only box's text for the toolkit: its lines joined by line separators, in the short
// paragraphs of paragraph_pieces.
QString read_only_widget_lines(const std::string& ansi) {
  const QString s = qt_text(ansi);
  QString lines;
  lines.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') continue;  // CR LF ends one line
    // A CR or an LF standing alone ends a line as well, so "a", CR LF, "b", CR, "c" makes three
    // lines.
    lines += c == u'\n' || c == u'\r' ? QChar(QChar::LineSeparator) : c;
  }
  QString out;
  out.reserve(lines.size() + lines.size() / kParagraphChars + 1);
  qsizetype start = 0;
  // A piece runs from `start` up to but not including p.end. When it was cut at a line separator,
  // that separator is skipped, because the paragraph break written before the next piece takes its
  // place; otherwise the next piece begins at the very next character. An empty first line (end 0
  // at a separator) moves `start` to 1, so its break is still written.
  for (const ParagraphPiece& p : paragraph_pieces(lines)) {
    if (start > 0) out += u'\n';
    out += QStringView(lines).mid(start, p.end - start);
    start = p.end + (p.at_separator ? 1 : 0);
  }
  return out;
}

// The multi-line widget of a TextBox, with the text it was last given and how.
class MultiLineEdit : public Bridged<QPlainTextEdit> {
 public:
  using Bridged<QPlainTextEdit>::Bridged;
  // In the control's own form, with CR LF. It is compared with the control's text instead of
  // reading the widget back, since a read-only box holds separators and paragraph breaks that the
  // control's text does not have.
  std::string given;
  bool given_read_only = false;
  // Tells a fresh widget from one that was given an empty text: `given` is "" in both.
  bool holds_text = false;
};

// A widget that raises its control's Click when the left button is released over it.
template <class W>
class Clickable : public Bridged<W> {
 public:
  using Bridged<W>::Bridged;

 protected:
  // The base class handles the release first, so Click comes after it. Qt keeps sending mouse
  // events to the widget that was pressed until the button is let go, wherever the pointer is,
  // hence the test of the position: a release outside raises no Click.
  void mouseReleaseEvent(QMouseEvent* e) override {
    Bridged<W>::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && this->rect().contains(e->position().toPoint()))
      this->control_.click();
  }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(std::string name) : name_(std::move(name)) {}

// Children are not owned. They are only cut loose, so that their own destructors do not reach into
// this control's list later.
Control::~Control() {
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  for (Control* c : children_) c->parent_ = nullptr;
  drop_widget();
}

void Control::drop_widget() {
  if (widget_ == nullptr) return;
  if (program_ending()) {
    widget_ = nullptr;
    return;
  }
  QWidget* w = qt(widget_);
  // The member is cleared and the destroyed handler taken off before the delete, so that the
  // handler does not run for a widget dropped on purpose. Qt deletes the child widgets along with
  // this one; the child controls learn of it through their own destroyed handlers, which clear
  // their pointers.
  widget_ = nullptr;
  QObject::disconnect(w, &QObject::destroyed, nullptr, nullptr);
  delete w;
}

// Makes the widget inside `parent` and then those of the children. A widget already there is left
// alone, and one under another parent is made anew, not moved. Without a QApplication nothing
// happens, as Qt widgets cannot exist before it; the members keep the state until a later call.
// The widget is filled before child_host is asked, so the children are made in a finished
// container.
void Control::realize(NativeWidget* parent) {
  if (widget_ != nullptr) {
    if (qt(widget_)->parentWidget() == qt(parent)) return;
    drop_widget();
  }
  if (QApplication::instance() == nullptr) return;
  widget_ = make_widget(parent);
  if (widget_ == nullptr) return;
  // The toolkit may delete the widget with its parent's; the control then simply has none.
  QObject::connect(qt(widget_), &QObject::destroyed, [this] { widget_ = nullptr; });
  update_widget();
  NativeWidget* host = child_host();
  for (Control* c : children_) c->realize(host);
}

void Control::remake_widget() {
  if (widget_ == nullptr) return;
  // Read before the drop, which deletes the widget. The children's widgets go with it, and realize
  // makes them again inside the new one.
  QWidget* parent = qt(widget_)->parentWidget();
  drop_widget();
  realize(native(parent));
}

// Overriding classes set their own content first and then call this for what all controls share.
// Visibility comes last, so that the widget appears with its place, font and colours already set.
void Control::update_widget() {
  if (widget_ == nullptr) return;
  apply_geometry();
  apply_font();
  apply_colours();
  qt(widget_)->setEnabled(enabled_);
  qt(widget_)->setVisible(visible_);
}

void Control::apply_geometry() {
  if (widget_ != nullptr) qt(widget_)->setGeometry(left_, top_, width_, height_);
}

// Unlike move, this records a geometry without setting it on the widget. size_changed runs after
// all four values are stored, since an override reads them.
void Control::store_geometry(int left, int top, int width, int height) {
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (resized) size_changed();
}

void Control::apply_font() {
  if (widget_ != nullptr) qt(widget_)->setFont(make_font(font_name_, font_size_, font_bold_));
}

void Control::apply_colours() {
  if (widget_ == nullptr) return;
  // Starts from the widget's present palette, so roles without a colour of their own keep what
  // they had. Kinds of widgets paint their background from different roles (Window, Base or
  // Button) and their text likewise, so one control colour goes to all three.
  QPalette p = qt(widget_)->palette();
  if (has_back_color_) {
    p.setColor(QPalette::Window, qt_colour(back_color_));
    p.setColor(QPalette::Base, qt_colour(back_color_));
    p.setColor(QPalette::Button, qt_colour(back_color_));
    qt(widget_)->setAutoFillBackground(true);
  }
  if (has_fore_color_) {
    p.setColor(QPalette::WindowText, qt_colour(fore_color_));
    p.setColor(QPalette::Text, qt_colour(fore_color_));
    p.setColor(QPalette::ButtonText, qt_colour(fore_color_));
  }
  qt(widget_)->setPalette(p);
}

void Control::set_left(int v) { move(v, top_, width_, height_); }
void Control::set_top(int v) { move(left_, v, width_, height_); }
void Control::set_width(int v) { move(left_, top_, v, height_); }
void Control::set_height(int v) { move(left_, top_, width_, v); }
void Control::move(int left, int top) { move(left, top, width_, height_); }

void Control::move(int left, int top, int width, int height) {
  // Compared after holding the sizes to 0 or more: a width of -5 on a control already 0 wide is no
  // change, and size_changed is not called.
  bool resized = std::max(0, width) != width_ || std::max(0, height) != height_;
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  apply_geometry();
  if (resized) size_changed();
}

void Control::set_visible(bool on) {
  visible_ = on;
  if (widget_ != nullptr) qt(widget_)->setVisible(on);
}

void Control::set_enabled(bool on) {
  enabled_ = on;
  if (widget_ != nullptr) qt(widget_)->setEnabled(on);
}

void Control::set_font_name(std::string name) {
  font_name_ = std::move(name);
  apply_font();
}
void Control::set_font_size(double points) {
  font_size_ = points;
  apply_font();
}
void Control::set_font_bold(bool on) {
  font_bold_ = on;
  apply_font();
}

void Control::set_back_color(Colore c) {
  back_color_ = c;
  has_back_color_ = true;
  apply_colours();
}
void Control::set_fore_color(Colore c) {
  fore_color_ = c;
  has_fore_color_ = true;
  apply_colours();
}

void Control::set_focus() {
  if (widget_ != nullptr) {
    qt(widget_)->activateWindow();
    qt(widget_)->setFocus(Qt::OtherFocusReason);
  }
}

bool Control::has_focus() const { return widget_ != nullptr && qt(widget_)->hasFocus(); }

// Also moves the control to the end of the parent's list. The list is the order in which realize
// makes the widgets, and Qt stacks later siblings on top, so the control is still in front after
// the widgets are rebuilt.
void Control::bring_to_front() {
  if (parent_ != nullptr) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
  }
  if (widget_ != nullptr) qt(widget_)->raise();
}

// A control has one parent at a time: the former one removes it first, which drops its widget.
// Adding a child again to the same parent therefore moves it to the end of the list. When this
// control has no host widget yet, the child waits for realize to reach it.
void Control::add(Control& child) {
  if (&child == this) return;
  if (child.parent_ != nullptr) child.parent_->remove(child);
  child.parent_ = this;
  children_.push_back(&child);
  if (NativeWidget* host = child_host()) child.realize(host);
}

void Control::remove(Control& child) {
  if (child.parent_ != this) return;
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  child.parent_ = nullptr;
  child.drop_widget();
}

void Control::click() { raise_click(); }

// Acts out a mouse event from code. With a widget it goes through the toolkit, so a release over a
// clickable control also raises its Click; without one the matching handler is called directly and
// no Click follows. Delivery is immediate: the handlers have run when this returns.
void Control::send_mouse(MouseAction action, int button, int shift, float x, float y) {
  if (widget_ == nullptr) {
    auto& handler = action == MouseAction::Down ? on_mouse_down : action == MouseAction::Up ? on_mouse_up : on_mouse_move;
    if (handler) handler(button, shift, x, y);
    return;
  }
  auto qt_button = [](int b) {
    return b & kLeftButton ? Qt::LeftButton : b & kRightButton ? Qt::RightButton : b & kMiddleButton ? Qt::MiddleButton : Qt::NoButton;
  };
  auto mods = Qt::KeyboardModifiers(qt_modifiers_from_shift_bits(shift));
  QPointF at(x, y);
  QPointF global = qt(widget_)->mapToGlobal(at);
  QEvent::Type type = action == MouseAction::Down ? QEvent::MouseButtonPress
                      : action == MouseAction::Up ? QEvent::MouseButtonRelease
                                                  : QEvent::MouseMove;
  // Qt names the button that caused an event and, apart from it, the buttons held. A move is
  // caused by none, so its bits go only into `held`; a press counts its own button as held; a
  // release does not, as the button is already up. For a press or release with several bits set,
  // the left button wins over the right, and the right over the middle.
  Qt::MouseButton which = action == MouseAction::Move ? Qt::NoButton : qt_button(button);
  Qt::MouseButtons held;
  if (action == MouseAction::Down) held = which;
  if (action == MouseAction::Move) {
    if (button & kLeftButton) held |= Qt::LeftButton;
    if (button & kRightButton) held |= Qt::RightButton;
    if (button & kMiddleButton) held |= Qt::MiddleButton;
  }
  QMouseEvent e(type, at, global, which, held, mods);
  QCoreApplication::sendEvent(qt(widget_), &e);
  rethrow_pending();
}

// ---------------------------------------------------------------------------------------------
// Label

NativeWidget* Label::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Clickable<QLabel>(*this, parent);
  w->setTextFormat(Qt::PlainText);
  return native(w);
}

void Label::update_widget() {
  if (auto* w = qobject_cast<QLabel*>(qt(widget()))) {
    w->setText(qt_text(caption_));
    w->setWordWrap(!auto_size_);
    Qt::Alignment a = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    w->setAlignment(a | Qt::AlignTop);
  }
  Control::update_widget();
}

// Sizes an auto-sized label to its longest line and its number of lines: three lines at a font
// height of 15 make it 45 high. An empty caption still takes the height of one line. Without a
// QApplication there are no font metrics, and the size stays as it is.
void Label::fit() {
  if (!auto_size_ || QApplication::instance() == nullptr) return;
  QFontMetrics fm(make_font(font_name(), font_size(), font_bold()));
  int w = 0;
  int lines = 0;
  for (const std::string& line : split_lines(caption_)) {
    w = std::max(w, fm.horizontalAdvance(qt_text(line)));
    ++lines;
  }
  move(left(), top(), w, fm.height() * std::max(1, lines));
}

void Label::set_caption(std::string text) {
  caption_ = std::move(text);
  fit();
  if (auto* w = qobject_cast<QLabel*>(qt(widget()))) w->setText(qt_text(caption_));
}

void Label::set_auto_size(bool on) {
  auto_size_ = on;
  fit();
  update_widget();
}

void Label::set_alignment(int a) {
  alignment_ = a;
  update_widget();
}

// ---------------------------------------------------------------------------------------------
// CommandButton

namespace {

// A push button that keeps its look. A button over a picture drawn anew every frame (the cab's
// scroll arrows over the view) is painted again every frame, and the style's drawing of it cost
// more than the rest of the frame's paint. The look is drawn once for each state the button
// shows (its text, size, pressed, focused, under the mouse, enabled...) into a transparent image,
// which is then laid over what is under the button: the same pixels as the style's own drawing,
// whose panel is such an image laid over too and whose text lies on the panel.
class KeptLookButton : public Bridged<QPushButton> {
 public:
  using Bridged<QPushButton>::Bridged;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look now{option.state,
                   option.features,
                   option.text,
                   option.rect,
                   option.icon.cacheKey(),
                   option.iconSize,
                   option.palette.cacheKey(),
                   font(),
                   option.direction,
                   style(),
                   devicePixelRatio()};
    // The null test covers the first paint and a button without any area, for which no image can
    // be made.
    if (!(now == look_) || image_.isNull()) {
      look_ = now;
      // At a pixel ratio of 2 a button of 80 x 24 gets an image of 160 x 48. The ratio is then set
      // on the image too, so the drawing below goes on in the widget's own coordinates.
      image_ = QImage(size() * now.ratio, QImage::Format_ARGB32_Premultiplied);
      image_.setDevicePixelRatio(now.ratio);
      // A new QImage holds undefined pixels, and what the style leaves untouched has to let the
      // background show through.
      image_.fill(Qt::transparent);
      QStylePainter p(&image_, this);
      // What a painter on the widget starts with.
      p.setFont(font());
      p.setPen(palette().color(foregroundRole()));
      p.setBrush(palette().brush(backgroundRole()));
      p.setLayoutDirection(layoutDirection());
      p.drawControl(QStyle::CE_PushButton, option);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
  }

 private:
  // The key of the kept image. Whatever changes the drawing must be in here, or the button goes on
  // showing the old image. Icon and palette are held as Qt's cache keys, which change with their
  // contents and are cheap to compare.
  struct Look {
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    QString text;
    QRect rect;
    qint64 icon = 0;
    QSize icon_size;
    qint64 palette = 0;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    const QStyle* style = nullptr;
    qreal ratio = 1;
    bool operator==(const Look&) const = default;
  };
  Look look_;
  QImage image_;
};

}  // namespace

NativeWidget* CommandButton::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new KeptLookButton(*this, parent);
  // In a Qt dialog an auto-default button can be pressed by the Enter key; here Enter is not to
  // choose a button by itself.
  w->setAutoDefault(false);
  QObject::connect(w, &QPushButton::clicked, [this] { from_toolkit([this] { raise_click(); }); });
  return native(w);
}

void CommandButton::update_widget() {
  if (auto* w = qobject_cast<QPushButton*>(qt(widget()))) w->setText(qt_text(caption_));
  Control::update_widget();
}

void CommandButton::set_caption(std::string text) {
  caption_ = std::move(text);
  if (auto* w = qobject_cast<QPushButton*>(qt(widget()))) w->setText(qt_text(caption_));
}

// ---------------------------------------------------------------------------------------------
// CheckBox

NativeWidget* CheckBox::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Bridged<QCheckBox>(*this, parent);
  // Qt sends `clicked` for the user's action and not for setCheckState, so set_value can update
  // the widget without coming back here.
  QObject::connect(w, &QCheckBox::clicked, [this](bool on) {
    // The user ticks or clears the box; a greyed box becomes ticked.
    from_toolkit([&] { set_value(on ? 1 : 0); });
  });
  return native(w);
}

void CheckBox::update_widget() {
  if (auto* w = qobject_cast<QCheckBox*>(qt(widget()))) {
    QSignalBlocker block(w);
    w->setText(qt_text(caption_));
    // The third state is allowed only while the box is greyed, so a user's click cannot reach it:
    // from greyed the widget goes to ticked, and set_value(1) then turns the third state off
    // again.
    w->setTristate(value_ == 2);
    w->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  Control::update_widget();
}

void CheckBox::set_caption(std::string text) {
  caption_ = std::move(text);
  if (auto* w = qobject_cast<QCheckBox*>(qt(widget()))) w->setText(qt_text(caption_));
}

// Click is raised for a change made by code as well as by the user, but not when the value stays
// the same. Values outside 0 to 2 are held to that range, so 5 greys the box.
void CheckBox::set_value(int v) {
  v = std::clamp(v, 0, 2);
  bool changed = v != value_;
  value_ = v;
  update_widget();
  if (changed) raise_click();
}

// ---------------------------------------------------------------------------------------------
// OptionButton

NativeWidget* OptionButton::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Bridged<QRadioButton>(*this, parent);
  // The group is kept here, not by the toolkit, so that values set from code follow the same rule.
  w->setAutoExclusive(false);
  // Without the toolkit's exclusive groups, clicking a chosen button would clear it in the widget.
  // set_value(true) puts the mark back through update_widget and raises no Click, as the value has
  // not changed.
  QObject::connect(w, &QRadioButton::clicked, [this](bool) { from_toolkit([this] { set_value(true); }); });
  return native(w);
}

void OptionButton::update_widget() {
  if (auto* w = qobject_cast<QRadioButton*>(qt(widget()))) {
    QSignalBlocker block(w);
    w->setText(qt_text(caption_));
    w->setChecked(value_);
  }
  Control::update_widget();
}

void OptionButton::set_caption(std::string text) {
  caption_ = std::move(text);
  if (auto* w = qobject_cast<QRadioButton*>(qt(widget()))) w->setText(qt_text(caption_));
}

// The group is the option buttons with the same parent. The others are cleared before Click is
// raised, so a handler already finds this one alone chosen; the cleared ones raise nothing.
// Setting a button to false chooses no other in its place.
void OptionButton::set_value(bool on) {
  bool changed = on != value_;
  value_ = on;
  if (on && parent() != nullptr) {
    for (Control* c : parent()->children()) {
      auto* o = dynamic_cast<OptionButton*>(c);
      if (o != nullptr && o != this && o->value_) {
        o->value_ = false;
        o->update_widget();
      }
    }
  }
  update_widget();
  if (changed && on) raise_click();
}

// ---------------------------------------------------------------------------------------------
// Frame

namespace {

// A frame as a dialog: a window of its own, transient for the window of its container, with a
// title bar and no close button (the program closes it), placed over the container's client area
// each time it is shown. The keys its fields do not take go to the form's window, as if pressed
// there.
class FrameWindow : public Bridged<QWidget> {
 public:
  FrameWindow(Frame& frame, QWidget* host)
      : Bridged<QWidget>(frame, host, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

  // The window is top level, so its geometry is in screen pixels while the control's is relative
  // to the container. With the container's client area at 300, 200 on the screen, a frame at 10,
  // 20 goes to 310, 220.
  void place() {
    const QPoint origin = parentWidget()->mapToGlobal(QPoint(control_.left(), control_.top()));
    setGeometry(origin.x(), origin.y(), control_.width(), control_.height());
  }

 protected:
  // Placed anew at each showing, because the container may have moved while the frame was hidden.
  void showEvent(QShowEvent* e) override {
    place();
    Bridged<QWidget>::showEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override { to_form(e); }
  void keyReleaseEvent(QKeyEvent* e) override { to_form(e); }

 private:
  // Qt passes an unhandled key up through parents only as far as the window, and this frame is a
  // window itself. So a copy of the event is sent on to the container's window.
  void to_form(QKeyEvent* e) {
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(),
                   static_cast<ushort>(e->count()));
    QCoreApplication::sendEvent(parentWidget()->window(), &copy);
  }
};

}  // namespace

NativeWidget* Frame::make_widget(NativeWidget* parent) {
  if (dialog_) return native(new FrameWindow(*this, qt(parent)));
  return native(new Bridged<QGroupBox>(*this, qt(parent)));
}

void Frame::show_caption() {
  QWidget* w = qt(widget());
  if (auto* g = qobject_cast<QGroupBox*>(w))
    g->setTitle(qt_text(caption_));
  else if (w != nullptr)
    w->setWindowTitle(qt_text(caption_));
}

void Frame::update_widget() {
  show_caption();
  Control::update_widget();
}

// A dialog frame must not reach the base version, which would take the container's coordinates for
// screen coordinates.
void Frame::apply_geometry() {
  if (auto* w = dynamic_cast<FrameWindow*>(qt(widget())))
    w->place();
  else
    Control::apply_geometry();
}

void Frame::set_caption(std::string text) {
  caption_ = std::move(text);
  show_caption();
}

// Box and dialog are different widget classes, so the widget is made again, together with the
// children's.
void Frame::set_dialog(bool on) {
  if (on == dialog_) return;
  dialog_ = on;
  remake_widget();
}

// ---------------------------------------------------------------------------------------------
// TextBox

NativeWidget* TextBox::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  if (multi_line_) {
    auto* w = new MultiLineEdit(*this, parent);
    // textChanged also fires when code sets the text, which is why update_widget blocks the
    // signals.
    QObject::connect(w, &QPlainTextEdit::textChanged, [this, w] {
      from_toolkit([&] {
        // Stored before the handler runs: if on_change leads to update_widget, the widget's text
        // counts as current and is not set again, which would lose the user's cursor.
        w->given = from_widget_lines(w->toPlainText());
        user_edited(w->given);
      });
    });
    return native(w);
  }
  auto* w = new Bridged<QLineEdit>(*this, parent);
  QObject::connect(w, &QLineEdit::textEdited, [this](const QString& s) { from_toolkit([&] { user_edited(ansi_text(s)); }); });
  return native(w);
}

void TextBox::update_widget() {
  if (auto* w = dynamic_cast<MultiLineEdit*>(qt(widget()))) {
    QSignalBlocker block(w);
    // The widget is given the text again only when it changed, or when the box became read-only
    // or editable, which lays it out another way.
    if (!w->holds_text || w->given != text_ || w->given_read_only != locked_) {
      w->setPlainText(locked_ ? read_only_widget_lines(text_) : to_widget_lines(text_));
      w->given = text_;
      w->given_read_only = locked_;
      w->holds_text = true;
    }
    w->setReadOnly(locked_);
    // Bit 1 is the horizontal bar and bit 2 the vertical one, so 3 gives both. Lines wrap at the
    // widget's width only when there is no horizontal bar to reach their ends.
    w->setLineWrapMode((scroll_bars_ & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    w->setVerticalScrollBarPolicy((scroll_bars_ & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    w->setHorizontalScrollBarPolicy((scroll_bars_ & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  } else if (auto* e = qobject_cast<QLineEdit*>(qt(widget()))) {
    QSignalBlocker block(e);
    // Set only when different, since setText moves the cursor to the end.
    if (ansi_text(e->text()) != text_) e->setText(qt_text(text_));
    e->setReadOnly(locked_);
  }
  Control::update_widget();
}

// The widget already shows this text, so only the member and the handler follow. Equal text is
// ignored, because textChanged can come without the characters having changed.
void TextBox::user_edited(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (on_change) on_change();
}

// Code that sets a new text raises on_change like the user does, after the widget is up to date.
// Setting the same text again raises nothing, which also ends a handler that writes back what it
// read.
void TextBox::set_text(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  update_widget();
  if (on_change) on_change();
}

void TextBox::set_multi_line(bool on) {
  if (on == multi_line_) return;
  multi_line_ = on;
  remake_widget();
}

void TextBox::set_locked(bool on) {
  locked_ = on;
  update_widget();
}

void TextBox::set_scroll_bars(int s) {
  scroll_bars_ = std::clamp(s, 0, 3);
  update_widget();
}

// ---------------------------------------------------------------------------------------------
// ComboBox

NativeWidget* ComboBox::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Bridged<QComboBox>(*this, parent);
  w->setEditable(editable_);
  w->setMaxVisibleItems(20);
  // `activated` comes only from the user, and also when the row already selected is picked again,
  // which user_chose relies on.
  QObject::connect(w, &QComboBox::activated, [this](int i) { from_toolkit([&] { user_chose(i); }); });
  // Only an editable box has a line edit. set_editable remakes the widget, so this connection is
  // made or left out afresh each time.
  if (QLineEdit* e = w->lineEdit())
    QObject::connect(e, &QLineEdit::textEdited, [this](const QString& s) { from_toolkit([&] { user_typed(ansi_text(s)); }); });
  return native(w);
}

namespace {

// The selection as the widget shows it: the selected row, or a text of its own in place of it.
void show_selection(QComboBox* w, bool editable, int list_index, const std::vector<std::string>& items,
                    const std::string& text) {
  if (editable) {
    // Choosing the row writes its text into the edit field, so the control's own text has to be
    // set after it.
    w->setCurrentIndex(list_index);
    w->setEditText(qt_text(text));
  } else if (list_index >= 0 && items[list_index] == text) {
    w->setCurrentIndex(list_index);
  } else {
    // A text of its own: shown in place of the selected row.
    w->setCurrentIndex(-1);
    w->setPlaceholderText(qt_text(text));
  }
}

}  // namespace

void ComboBox::update_widget() {
  if (auto* w = qobject_cast<QComboBox*>(qt(widget()))) {
    QSignalBlocker block(w);
    // The rows are compared first, and the list is refilled only when one differs. A mere change
    // of selection then leaves the widget's rows in place.
    bool same = w->count() == list_count();
    for (int i = 0; same && i < list_count(); ++i) same = ansi_text(w->itemText(i)) == items_[i];
    if (!same) {
      w->clear();
      for (const auto& item : items_) w->addItem(qt_text(item));
    }
    show_selection(w, editable_, list_index_, items_, text_);
  }
  Control::update_widget();
}

void ComboBox::add_item(std::string item, int index) {
  if (index < 0 || index > list_count()) index = list_count();
  // One row more in the widget too, not the whole list again: a list of thousands fills in
  // linear time.
  if (auto* w = qobject_cast<QComboBox*>(qt(widget()))) {
    QSignalBlocker block(w);
    // Has to come before items_ takes the string over by move, which leaves `item` without its
    // text.
    w->insertItem(index, qt_text(item));
  }
  items_.insert(items_.begin() + index, std::move(item));
  // The selection stays with its row: with row 2 selected, an insertion at 1 makes it row 3. No
  // selection (-1) is below every index and stays. It is shown again below, as Qt can select a row
  // by itself when the first one is put into an empty list.
  if (list_index_ >= index) ++list_index_;
  if (auto* w = qobject_cast<QComboBox*>(qt(widget()))) {
    QSignalBlocker block(w);
    show_selection(w, editable_, list_index_, items_, text_);
  }
}

// Removing the selected row leaves nothing selected; an editable box keeps its text, which may be
// the user's own. A row removed above the selection moves it up by one, from 3 to 2. No Click is
// raised in either case.
void ComboBox::remove_item(int index) {
  if (index < 0 || index >= list_count()) return;
  items_.erase(items_.begin() + index);
  if (list_index_ == index) {
    list_index_ = -1;
    if (!editable_) text_.clear();
  } else if (list_index_ > index) {
    --list_index_;
  }
  update_widget();
}

void ComboBox::clear() {
  items_.clear();
  list_index_ = -1;
  text_.clear();
  update_widget();
}

std::string ComboBox::list(int index) const {
  if (index < 0 || index >= list_count()) return {};
  return items_[index];
}

void ComboBox::set_list(int index, std::string item) {
  if (index < 0 || index >= list_count()) return;
  items_[index] = std::move(item);
  update_widget();
}

// -1 takes the selection away and empties the text without a Click. Other indexes outside the list
// are ignored, and so is the row already selected, so Click here means a real change.
void ComboBox::set_list_index(int index) {
  if (index < -1 || index >= list_count()) return;
  if (index == list_index_) return;
  list_index_ = index;
  text_ = index >= 0 ? items_[index] : std::string();
  update_widget();
  if (index >= 0) raise_click();
}

// Changes the text alone: no row is looked up, list_index_ stays, and neither Click nor on_change
// is raised.
void ComboBox::set_text(std::string text) {
  text_ = std::move(text);
  update_widget();
}

void ComboBox::set_editable(bool on) {
  if (on == editable_) return;
  editable_ = on;
  remake_widget();
}

void ComboBox::user_chose(int index) {
  if (index < 0 || index >= list_count()) return;
  // A choice in the list is a Click even when it repeats the selected row.
  list_index_ = index;
  text_ = items_[index];
  update_widget();
  raise_click();
}

// The edit field already shows what was typed, so the widget is not touched, and the selected
// row's index stays as it was.
void ComboBox::user_typed(std::string text) {
  text_ = std::move(text);
  if (on_change) on_change();
}

// ---------------------------------------------------------------------------------------------
// FileListBox

NativeWidget* FileListBox::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Bridged<QListWidget>(*this, parent);
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  // A row chosen with the mouse or the keys is a Click; a double click follows with DblClick.
  QObject::connect(w, &QListWidget::currentRowChanged, [this](int i) {
    from_toolkit([&] {
      // The toolkit reports -1 when no row is current; that is not a Click.
      if (i >= 0 && i != list_index_) user_click(i);
    });
  });
  QObject::connect(w, &QListWidget::itemDoubleClicked, [this, w](QListWidgetItem* item) {
    from_toolkit([&] {
      // The row pressed has become list_index_ by the first click. If a Click handler has since
      // moved the selection or reread the folder, the double click may no longer belong to it and
      // is dropped.
      if (on_dbl_click && w->row(item) == list_index_) on_dbl_click();
    });
  });
  return native(w);
}

void FileListBox::update_widget() {
  if (auto* w = qobject_cast<QListWidget*>(qt(widget()))) {
    QSignalBlocker block(w);
    bool same = w->count() == list_count();
    for (int i = 0; same && i < list_count(); ++i) same = ansi_text(w->item(i)->text()) == items_[i];
    if (!same) {
      w->clear();
      for (const auto& item : items_) w->addItem(qt_text(item));
    }
    // Row -1 clears the current row in the widget. The blocker above keeps this from coming back
    // as a user's Click.
    w->setCurrentRow(list_index_);
  }
  Control::update_widget();
}

// Lists the files for each part of a pattern such as "*.bmp;*.rle", split at the semicolons, with
// empty parts skipped. The last part ends at the pattern's size, so `start` becomes size + 1 and
// the loop stops. Without a path the list stays empty. The selection is not touched, so callers
// must set list_index_ afterwards.
void FileListBox::read_folder() {
  items_.clear();
  size_t start = 0;
  while (start <= pattern_.size()) {
    size_t end = pattern_.find(';', start);
    if (end == std::string::npos) end = pattern_.size();
    std::string part = pattern_.substr(start, end - start);
    if (!part.empty() && !path_.empty())
      for (auto& name : list_files(path_, part)) items_.push_back(std::move(name));
    start = end + 1;
  }
  // Sorted first because unique only drops equal neighbours; a file that fits two parts of the
  // pattern is then listed once.
  std::sort(items_.begin(), items_.end());
  items_.erase(std::unique(items_.begin(), items_.end()), items_.end());
}

void FileListBox::set_path(std::string folder) {
  path_ = std::move(folder);
  read_folder();
  list_index_ = -1;
  update_widget();
}

void FileListBox::set_pattern(std::string pattern) {
  pattern_ = std::move(pattern);
  read_folder();
  list_index_ = -1;
  update_widget();
}

// Keeps the selection by name, not by row, since new files can shift the rows: the name is taken
// before the list is read again. If the file is gone, nothing is selected. No Click is raised.
void FileListBox::refresh_list() {
  const std::string chosen = file_name();
  read_folder();
  auto it = std::find(items_.begin(), items_.end(), chosen);
  list_index_ = chosen.empty() || it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  update_widget();
}

std::string FileListBox::list(int index) const {
  if (index < 0 || index >= list_count()) return {};
  return items_[index];
}

void FileListBox::set_list_index(int index) {
  if (index < -1 || index >= list_count() || index == list_index_) return;
  list_index_ = index;
  update_widget();
  if (index >= 0) raise_click();
}

void FileListBox::user_click(int index) {
  if (index < 0 || index >= list_count()) return;
  // A click on a row is a Click even when the row was already selected.
  list_index_ = index;
  update_widget();
  raise_click();
}

void FileListBox::user_double_click(int index) {
  if (index < 0 || index >= list_count()) return;
  user_click(index);
  if (on_dbl_click) on_dbl_click();
}

// ---------------------------------------------------------------------------------------------
// ScrollBar

ScrollBar::ScrollBar(bool vertical, std::string name) : Control(std::move(name)), vertical_(vertical) {
  if (vertical)
    move(0, 0, 17, 100);
  else
    move(0, 0, 100, 17);
}

NativeWidget* ScrollBar::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  auto* w = new Bridged<QScrollBar>(*this, vertical_ ? Qt::Vertical : Qt::Horizontal, parent);
  w->setFocusPolicy(Qt::StrongFocus);
  // While the slider is held down the moves raise on_scroll; steps by arrow, page or key raise
  // on_change at once.
  QObject::connect(w, &QScrollBar::valueChanged,
                   [this, w](int v) { from_toolkit([&] { user_moved(v, w->isSliderDown()); }); });
  // The end of a drag reports on_change once, as the moves during it raised only on_scroll.
  QObject::connect(w, &QScrollBar::sliderReleased, [this] {
    from_toolkit([this] {
      if (on_change) on_change();
    });
  });
  return native(w);
}

void ScrollBar::update_widget() {
  if (auto* w = qobject_cast<QScrollBar*>(qt(widget()))) {
    QSignalBlocker block(w);
    // A bar may run backwards. With min 100 and max 0 the toolkit gets the range 0 to 100 drawn
    // the other way round, so 100 stands at the top or left. The range is set before the value,
    // because Qt holds a value to the range in force.
    w->setInvertedAppearance(max_ < min_);
    w->setRange(std::min(min_, max_), std::max(min_, max_));
    w->setSingleStep(small_change_);
    w->setPageStep(large_change_);
    w->setValue(value_);
  }
  Control::update_widget();
}

// Brings the value into the range after either end has changed. Since the ends are set one at a
// time, a passing range counts too: with 0 to 100 and value 50, setting min to 200 makes the range
// 100 to 200 and the value 100, and on_change is raised.
void ScrollBar::clamp_value() {
  int v = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  bool changed = v != value_;
  value_ = v;
  update_widget();
  if (changed && on_change) on_change();
}

void ScrollBar::set_min(int v) {
  min_ = v;
  clamp_value();
}

void ScrollBar::set_max(int v) {
  max_ = v;
  clamp_value();
}

void ScrollBar::set_value(int v) {
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  update_widget();
  if (on_change) on_change();
}

void ScrollBar::set_small_change(int v) {
  small_change_ = std::max(1, v);
  update_widget();
}

void ScrollBar::set_large_change(int v) {
  large_change_ = std::max(1, v);
  update_widget();
}

// The widget has already moved, so only the member and one handler follow: on_scroll during a
// drag, on_change otherwise.
void ScrollBar::user_moved(int v, bool dragging) {
  if (v == value_) return;
  value_ = v;
  if (dragging) {
    if (on_scroll) on_scroll();
  } else if (on_change) {
    on_change();
  }
}

// ---------------------------------------------------------------------------------------------
// Showing a surface

QRegion take_damage(Surface& surface, const std::vector<QRect>& hidden) {
  Damage& damage = surface.damage();
  if (damage.empty()) return {};
  const int w = damage.width(), h = damage.height();
  std::vector<QRect> rects;
  std::vector<QRect> band;
  size_t band_start = 0;  // the previous band's first rectangle in `rects`
  for (int r = damage.first_row(); r <= damage.last_row(); ++r) {
    // The last row and column of tiles may reach past the surface, so their rectangles are cut at
    // its edge. In a run `from` is included and `to` is not: with tiles 32 pixels wide, the run 2
    // to 5 covers pixels 64 to 159.
    const int y0 = r * Damage::kTileHeight, y1 = std::min(h, y0 + Damage::kTileHeight);
    band.clear();
    damage.runs(r, [&](int from, int to) {
      const int x0 = from * Damage::kTileWidth, x1 = std::min(w, to * Damage::kTileWidth);
      band.emplace_back(x0, y0, x1 - x0, y1 - y0);
    });
    // An empty row leaves band_start at the last band that had runs. The test below that the
    // rectangles end right above y0 then keeps two bands from being joined across the gap.
    if (band.empty()) continue;
    // A band with the same runs as the band just above it lengthens that band's rectangles.
    bool same = band_start < rects.size() && rects.size() - band_start == band.size() &&
                rects.back().bottom() + 1 == y0;
    for (size_t i = 0; same && i < band.size(); ++i)
      same = rects[band_start + i].left() == band[i].left() &&
             rects[band_start + i].width() == band[i].width();
    if (same) {
      // QRect's bottom is the last row inside it, so a band ending before row 32 has bottom 31.
      for (size_t i = band_start; i < rects.size(); ++i) rects[i].setBottom(y1 - 1);
    } else {
      band_start = rects.size();
      rects.insert(rects.end(), band.begin(), band.end());
    }
  }
  // From here on the returned region is the only record of what was drawn; a caller that drops it
  // loses those changes on the screen.
  damage.clear();
  QRegion region;
  // Drawing scattered all over: one rectangle round it costs less to paint and to send than each
  // of its pieces.
  constexpr size_t kMostRectangles = 64;
  // With 65 or more pieces the region is the single rectangle round them all, which also covers
  // pixels that were not drawn on.
  if (rects.size() > kMostRectangles) {
    QRect round;
    for (const QRect& r : rects) round |= r;
    region = QRegion(round);
  } else if (!rects.empty()) {
    // Bands from top to bottom, rectangles from left to right, none overlapping: the form the
    // region takes as it is.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
  }
  // The damage under these rectangles was cleared above as well, so showing such a part again
  // needs a repaint of its own.
  for (const QRect& r : hidden)
    if (region.intersects(r)) region -= r;
  return region;
}

// Copies each part of the region from the same place in the image, pixel for pixel. Parts beyond
// the image are cut off or skipped, so a widget larger than its image keeps the rest unpainted.
void paint_image(QWidget* w, const QImage& image, const QRegion& region) {
  QPainter p(w);
  const QRect whole = image.rect();
  for (const QRect& part : region) {
    const QRect r = part & whole;
    if (r.isEmpty()) continue;
    p.setClipRect(r);
    p.drawImage(r.topLeft(), image, r);
  }
}

// ---------------------------------------------------------------------------------------------
// PictureBox

namespace {

// Shows a surface's image as it stands.
class SurfaceView : public Clickable<QWidget> {
 public:
  SurfaceView(Control& c, QWidget* parent, Surface& s) : Clickable<QWidget>(c, parent), surface_(s) {
    // Otherwise Qt sends mouse moves only while a button is held.
    setMouseTracking(true);
    // Tells Qt not to clear the background before painting, as the image covers it; this also
    // spares a flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The surface was drawn on: what was drawn is painted at the next yield.
  void show_changes() {
    const QRegion drawn = take_damage(surface_);
    if (!drawn.isEmpty()) update(drawn);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (const auto* img = qt(std::as_const(surface_).native_image())) paint_image(this, *img, e->region());
  }

 private:
  Surface& surface_;
};

}  // namespace

PictureBox::PictureBox(std::string name)
    : Control(std::move(name)), surface_(std::make_unique<Surface>(width(), height())) {
  // Without a view the damage is not taken, so it stays with the surface. The view is looked up at
  // each refresh, because the widget may have been dropped or remade since.
  surface_->set_refresh_handler([this] {
    if (auto* view = dynamic_cast<SurfaceView*>(qt(widget()))) view->show_changes();
  });
}

PictureBox::~PictureBox() {
  surface_->set_refresh_handler({});
}

NativeWidget* PictureBox::make_widget(NativeWidget* parent) {
  return native(new SurfaceView(*this, qt(parent), *surface_));
}

void PictureBox::size_changed() { surface_->resize(width(), height()); }

// Reads into a surface of its own first, so a file that cannot be read leaves the box as it was.
// An auto-sized box takes the picture's size, and move resizes the surface through size_changed;
// otherwise the surface is cleared, so that nothing of the old picture shows beside a smaller new
// one.
bool PictureBox::load_picture(const std::string& path) {
  Surface picture;
  if (!picture.load_bitmap(path)) return false;
  if (auto_size_) {
    move(left(), top(), picture.width(), picture.height());
  } else {
    surface_->clear();
  }
  surface_->bitblt(0, 0, picture.width(), picture.height(), picture, 0, 0);
  refresh();
  return true;
}

void PictureBox::refresh() { surface_->refresh(); }

// ---------------------------------------------------------------------------------------------
// Image

struct Image::Picture {
  QImage image;
};

namespace {

class ImageView : public Clickable<QWidget> {
 public:
  ImageView(Control& c, QWidget* parent, const QImage& image, const bool& stretch)
      : Clickable<QWidget>(c, parent), image_(image), stretch_(stretch) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter p(this);
    if (stretch_)
      p.drawImage(rect(), image_);
    else
      p.drawImage(0, 0, image_);
  }

 private:
  // Both refer to the control's own members, so a new picture or stretch setting needs only a
  // repaint. For this the control assigns to its QImage in place and does not replace the object.
  const QImage& image_;
  const bool& stretch_;
};

}  // namespace

Image::Image(std::string name) : Control(std::move(name)), picture_(std::make_unique<Picture>()) {}
// Defined here, where Picture is a complete type, which unique_ptr needs to delete it.
Image::~Image() = default;

NativeWidget* Image::make_widget(NativeWidget* native_parent) {
  QWidget* parent = qt(native_parent);
  return native(new ImageView(*this, parent, picture_->image, stretch_));
}

// Gives 32-bit pixels without transparency, whatever the file's own format, or a null image when
// it cannot be read. Callers test for that before they use it.
QImage read_picture(const std::string& path) {
  QString file = QString::fromStdString(host_path(path));
  QImageReader reader(file);
  // Run-length encoded bitmaps are bitmaps to the reader.
  if (file.endsWith(QStringLiteral(".rle"), Qt::CaseInsensitive)) reader.setFormat("bmp");
  QImage img = reader.read();
  return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

const QImage& ImageBridge::picture(const Image& image) { return image.picture_->image; }

bool Image::load_picture(const std::string& path) {
  QImage img = read_picture(path);
  if (img.isNull()) return false;
  picture_->image = std::move(img);
  // Unless it stretches, the control takes the picture's size. The update after it is still
  // needed, since a picture of the same size changes no geometry and would not be painted.
  if (!stretch_) move(left(), top(), picture_->image.width(), picture_->image.height());
  if (widget() != nullptr) qt(widget())->update();
  return true;
}

void Image::clear_picture() {
  picture_->image = QImage();
  if (widget() != nullptr) qt(widget())->update();
}

bool Image::has_picture() const { return !picture_->image.isNull(); }
int Image::picture_width() const { return picture_->image.width(); }
int Image::picture_height() const { return picture_->image.height(); }

void Image::set_stretch(bool on) {
  stretch_ = on;
  if (widget() != nullptr) qt(widget())->update();
}

// ---------------------------------------------------------------------------------------------
// The room of a caption

CaptionRoom caption_room(const Control& c) {
  if (QApplication::instance() == nullptr) return {};
  const QFontMetrics fm(make_font(c.font_name(), c.font_size(), c.font_bold()));
  const QStyle* style = QApplication::style();
  // The & that marks a shortcut letter is not drawn, and this flag leaves it out of the width.
  auto on_one_line = [&](const std::string& text) { return fm.size(Qt::TextShowMnemonic, qt_text(text)); };
  if (const auto* l = dynamic_cast<const Label*>(&c)) {
    if (l->caption().empty()) return {};
    const QString text = to_widget_lines(l->caption());
    // The large rectangle only sets a bound that the text does not reach, so the result is the
    // text's own extent. An auto-sized label breaks at its line ends alone; any other also wraps
    // at the control's width.
    const QRect r = l->auto_size()
                        ? fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text)
                        : fm.boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap, text);
    return {r.width(), r.height()};
  }
  if (const auto* b = dynamic_cast<const CommandButton*>(&c)) {
    if (b->caption().empty()) return {};
    // The caption is drawn centred inside the button's frame, with a pixel clear of it.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    const QSize text = on_one_line(b->caption());
    // A text of 50 x 15 in a style with a frame width of 2 gives a frame of 3 and needs 56 x 21.
    return {text.width() + 2 * frame, text.height() + 2 * frame};
  }
  const bool check = dynamic_cast<const CheckBox*>(&c) != nullptr;
  const bool option = dynamic_cast<const OptionButton*>(&c) != nullptr;
  if (check || option) {
    const std::string& caption = check ? static_cast<const CheckBox&>(c).caption() : static_cast<const OptionButton&>(c).caption();
    if (caption.empty()) return {};
    const QSize text = on_one_line(caption);
    const int box = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth);
    const int box_height = style->pixelMetric(check ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight);
    const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
    // A box 16 wide, a spacing of 6 and a text 60 wide need 16 + 4 + 6 + 60 = 86. In height the
    // taller of box and text decides.
    return {box + 4 + spacing + text.width(), std::max(box_height, text.height())};
  }
  if (const auto* f = dynamic_cast<const Frame*>(&c)) {
    if (f->caption().empty()) return {};
    // The title stands indented by a frame's width and a blank at either side.
    const int indent = 2 * (style->pixelMetric(QStyle::PM_DefaultFrameWidth) + fm.horizontalAdvance(QLatin1Char(' ')));
    const QSize text = on_one_line(f->caption());
    return {text.width() + indent, text.height()};
  }
  return {};
}

}  // namespace platform
