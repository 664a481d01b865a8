#include "platform/boxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/qt/bridge.h"
#include "platform/qt/native.h"
#include "platform/qt/buttons.h"
#include "platform/qt/strings.h"

namespace platform {
namespace {

BoxResponder g_responder;
std::vector<BoxRecord> g_shown;
std::string g_default_title = "Halvico";

// Keeps the program's timers firing while a box's own event loop runs: asleep until the next
// timer is due, and woken again whenever a timer starts a fresh period. While a test steps time by
// hand the due time means nothing to the toolkit: it looks every millisecond.
class ModalPump {
 public:
  ModalPump() {
    if (QCoreApplication::instance() == nullptr) return;
    timer_ = new QTimer;
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, [this] {
      from_toolkit([] { run_due_timers(); });
      arm();
    });
    previous_ = set_timer_schedule_listener([this] { arm(); });
    arm();
  }
  ~ModalPump() {
    if (timer_ == nullptr) return;
    set_timer_schedule_listener(std::move(previous_));
    delete timer_;
  }
  ModalPump(const ModalPump&) = delete;
  ModalPump& operator=(const ModalPump&) = delete;

 private:
  void arm() {
    if (tick_source_replaced()) {
      timer_->start(1);
      return;
    }
    const int32_t next = ms_to_next_timer();
    if (next < 0) {
      timer_->stop();
      return;
    }
    // One millisecond more, so the timer is due by then on the coarser tick count.
    timer_->start(next == 0 ? 0 : next + 1);
  }

  QTimer* timer_ = nullptr;
  std::function<void()> previous_;
};

// With no screen to show a box on and nobody to answer it, the default answer is taken, so that an
// unattended headless run never hangs on a box.
bool unattended() {
  return QGuiApplication::instance() == nullptr ||
         QGuiApplication::platformName() == QLatin1String("offscreen") ||
         QGuiApplication::platformName() == QLatin1String("minimal");
}

BoxPlacement g_placement;

// The top left corner of a box of `size` over a client area of `client`: centred, or where the
// placement puts it, and kept inside the area.
QPoint place_in_client(const QSize& size, const QSize& client) {
  int left = (client.width() - size.width()) / 2;
  int top = (client.height() - size.height()) / 2;
  if (g_placement) {
    const auto place = g_placement(left, top, size.width(), size.height());
    left = place.first;
    top = place.second;
  }
  left = std::max(0, std::min(left, client.width() - size.width()));
  top = std::max(0, std::min(top, client.height() - size.height()));
  return {left, top};
}

// A box stands over the main window while the window is shown, at its place in the window's client
// area. The box takes its final size only as it shows, so it is placed again at each change of its
// size.
class OverMainWindow : public QObject {
 public:
  explicit OverMainWindow(QWidget& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    place();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &box_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize)) place();
    return false;
  }

 private:
  void place() {
    auto* window = qobject_cast<QMainWindow*>(qt(form1().widget()));
    if (window == nullptr || !window->isVisible() || window->centralWidget() == nullptr) return;
    const QWidget* client = window->centralWidget();
    const QSize size = box_.frameGeometry().size().expandedTo(box_.size());
    QPoint place = box_.pos();
    from_toolkit([&] { place = client->mapToGlobal(place_in_client(size, client->size())); });
    if (box_.pos() != place) box_.move(place);
  }
  QWidget& box_;
};

// A message box as it is shown for `r`; the buttons it answers with in `first` and `second` (null
// without a second button).
void make_message_box(QMessageBox& box, const BoxRecord& r, QPushButton*& first,
                      QPushButton*& second) {
  box.setWindowTitle(qt_text(r.title));
  box.setText(qt_text(r.text));
  switch (r.icon) {
    case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  first = nullptr;
  second = nullptr;
  if (r.buttons == BoxButtons::YesNo) {
    first = box.addButton(QMessageBox::Yes);
    second = box.addButton(QMessageBox::No);
    box.setEscapeButton(second);
  } else {
    first = box.addButton(QMessageBox::Ok);
    box.setEscapeButton(first);
  }
  box.setDefaultButton(r.buttons == BoxButtons::YesNo && r.default_button == kBoxNo ? second : first);
  italian_buttons(box);
}

// An input box as it is shown for `r`.
void make_input_box(QInputDialog& dialog, const BoxRecord& r) {
  dialog.setWindowTitle(qt_text(r.title));
  dialog.setLabelText(qt_text(r.text));
  dialog.setTextValue(qt_text(r.default_text));
  dialog.setOkButtonText(italian_caption(QDialogButtonBox::Ok));
  dialog.setCancelButtonText(italian_caption(QDialogButtonBox::Cancel));
}

int show_message(const BoxRecord& r) {
  if (unattended()) {
    std::fprintf(stderr, "[box] %s: %s\n", r.title.c_str(), r.text.c_str());
    return r.default_button;
  }
  QMessageBox box;
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  make_message_box(box, r, first, second);
  new OverMainWindow(box);
  ModalPump pump;
  box.exec();
  if (r.buttons == BoxButtons::YesNo) return box.clickedButton() == first ? kBoxYes : kBoxNo;
  return kBoxOk;
}

std::string show_input(const BoxRecord& r) {
  if (unattended()) {
    std::fprintf(stderr, "[input box] %s: %s\n", r.title.c_str(), r.text.c_str());
    return r.default_text;
  }
  QInputDialog dialog;
  make_input_box(dialog, r);
  new OverMainWindow(dialog);
  ModalPump pump;
  if (dialog.exec() != QDialog::Accepted) return {};
  return ansi_text(dialog.textValue());
}

}  // namespace

int message_box(const std::string& text, BoxButtons buttons, BoxIcon icon, int default_button,
                const std::optional<std::string>& title) {
  // The box takes the keys from the windows.
  release_held_keys();
  BoxRecord r;
  r.kind = BoxKind::Message;
  r.title = title ? *title : g_default_title;
  r.text = text;
  r.buttons = buttons;
  r.icon = icon;
  // The default button as an answer: the second button exists only in a Yes/No box.
  if (buttons == BoxButtons::YesNo)
    r.default_button = default_button == 2 ? kBoxNo : kBoxYes;
  else
    r.default_button = kBoxOk;
  if (g_responder) {
    BoxAnswer a = g_responder(r);
    int b = a.button;
    // Only an answer the box can give is taken; anything else is its default button.
    bool valid = buttons == BoxButtons::YesNo ? (b == kBoxYes || b == kBoxNo) : b == kBoxOk;
    r.answer = valid ? b : r.default_button;
  } else {
    r.answer = show_message(r);
  }
  g_shown.push_back(r);
  return r.answer;
}

std::string input_box(const std::string& prompt, const std::optional<std::string>& title,
                      const std::string& default_text) {
  release_held_keys();
  BoxRecord r;
  r.kind = BoxKind::Input;
  r.title = title ? *title : g_default_title;
  r.text = prompt;
  r.default_text = default_text;
  r.buttons = BoxButtons::Ok;
  if (g_responder) {
    r.answer_text = g_responder(r).text;
  } else {
    r.answer_text = show_input(r);
  }
  g_shown.push_back(r);
  return r.answer_text;
}

void set_default_box_title(std::string title) { g_default_title = std::move(title); }

void set_box_placement(BoxPlacement placement) { g_placement = std::move(placement); }

BoxRectangle box_rectangle(const BoxRecord& r) {
  // Shown off the screen for a moment: a box takes its final size only as it shows.
  QMessageBox message;
  QInputDialog input;
  QWidget* box = &message;
  if (r.kind == BoxKind::Input) {
    make_input_box(input, r);
    box = &input;
  } else {
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    make_message_box(message, r, first, second);
  }
  box->setAttribute(Qt::WA_DontShowOnScreen);
  box->show();
  const QSize size = box->frameGeometry().size().expandedTo(box->size());
  box->hide();
  const QPoint place = place_in_client(size, QSize(form1().width(), form1().height()));
  return {place.x(), place.y(), size.width(), size.height()};
}
const std::string& default_box_title() { return g_default_title; }

void set_box_responder(BoxResponder responder) { g_responder = std::move(responder); }
const std::vector<BoxRecord>& shown_boxes() { return g_shown; }
void clear_shown_boxes() { g_shown.clear(); }

namespace {
std::vector<std::string> g_notes;
}  // namespace

void log_note(const std::string& note) {
  std::fprintf(stderr, "[nota] %s\n", note.c_str());
  g_notes.push_back(note);
}
const std::vector<std::string>& logged_notes() { return g_notes; }
void clear_logged_notes() { g_notes.clear(); }

}  // namespace platform
