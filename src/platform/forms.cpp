#include "platform/forms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/damage.h"
#include "platform/keys.h"
#include "platform/qt/bridge.h"
#include "platform/qt/strings.h"
#include "platform/qt/widgets.h"
#include "platform/text.h"

namespace platform {

// The window of a form: closing asks the form, moving is noted, and so is the window system's
// placing of the window the program shows: the window is placed once it is first on the screen
// after the program showed it (a window manager puts it and its frame where its policy says, before
// it shows it), where it stands then.
struct FormWindow : public QMainWindow {
  explicit FormWindow(Form& f) : form(f) {}
  Form& form;

 protected:
  void showEvent(QShowEvent* e) override {
    QMainWindow::showEvent(e);
    if (e->spontaneous() || windowHandle() == nullptr) return;
    if (!watching_) windowHandle()->installEventFilter(this);
    watching_ = true;
    // Not yet on the screen, whatever the toolkit still says of the window as it was last shown.
    form.placing_ = true;
  }
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::Expose && form.placing_ && target == windowHandle() &&
        windowHandle()->isExposed()) {
      form.placing_ = false;
      from_toolkit([this] {
        if (form.on_placed) form.on_placed();
      });
    }
    return false;
  }
  void closeEvent(QCloseEvent* e) override {
    bool close = false;
    from_toolkit([&] { close = form.close_requested(); });
    if (close)
      e->accept();
    else
      e->ignore();
  }
  // A hidden window stands where the program put it: the window system's word of a place while it
  // is hidden (where it was while shown, come late) puts it back there.
  void moveEvent(QMoveEvent* e) override {
    QMainWindow::moveEvent(e);
    if (e->spontaneous() && !isVisible()) {
      if (pos() != QPoint(form.left(), form.top())) move(form.left(), form.top());
      return;
    }
    form.store_geometry(x(), y(), form.width(), form.height());
  }

 private:
  bool watching_ = false;

 public:
  // The client area took a new size (a form the user may resize): the form and its surface follow.
  void client_resized(QSize size) {
    if (!form.fixed_size_) form.store_geometry(form.left(), form.top(), size.width(), size.height());
  }
};

namespace {

// The client area of a form: shows the form's surface under its controls.
class FormCanvas : public Bridged<QWidget> {
 public:
  FormCanvas(Form& f, QWidget* parent) : Bridged<QWidget>(f, parent), form_(f) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // The surface was drawn on: what was drawn is painted at the next yield. What the opaque controls
  // on the form (pictures) cover is never painted, so left out.
  void show_changes() {
    if (form_.surface().damage().empty()) return;
    std::vector<QRect> hidden;
    for (QObject* o : children()) {
      auto* child = qobject_cast<QWidget*>(o);
      if (child != nullptr && child->isVisibleTo(this) && child->testAttribute(Qt::WA_OpaquePaintEvent))
        hidden.push_back(child->geometry());
    }
    const QRegion drawn = take_damage(form_.surface(), hidden);
    if (!drawn.isEmpty()) update(drawn);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (const auto* img = qt(std::as_const(form_.surface()).native_image())) paint_image(this, *img, e->region());
  }
  void resizeEvent(QResizeEvent* e) override {
    Bridged<QWidget>::resizeEvent(e);
    if (auto* w = dynamic_cast<FormWindow*>(window())) w->client_resized(e->size());
  }

 private:
  Form& form_;
};

// The window system's key times taken onto the tick count. The window system stamps a key with its
// own clock in milliseconds: the tick count at a key's delivery less its stamp is the offset of the
// two clocks plus the time the key waited to be delivered, so the least such difference seen is the
// offset of a key delivered at once. The window systems the program runs on stamp keys with the
// machine's monotonic clock, which the real tick count is: until a key shows otherwise the offset
// is none, so that even the first key of a run has its own time. A key waits at most as long as
// the program went without reading the window's events (a machine that slept, swapped or was
// stopped reads them once it runs again), or a few seconds more for the window system's own
// delays: a difference further above the offset, or below it, is taken as a change of either
// clock, and the offset starts again from it.
class KeyClock {
 public:
  uint32_t tick_of(uint64_t stamp, uint32_t now) {
    if (stamp == 0) return now;
    const auto s = static_cast<uint32_t>(stamp);
    const uint32_t difference = now - s;  // both clocks wrap at 32 bits
    const std::optional<uint32_t> read = keys_read_tick();
    const int32_t unread = read ? static_cast<int32_t>(now - *read) : 0;
    const auto waited = static_cast<int32_t>(difference - offset_);
    if (waited < 0 || waited > std::max<int32_t>(5000, unread)) offset_ = difference;
    return s + offset_;
  }
  void forget() { offset_ = 0; }

 private:
  uint32_t offset_ = 0;
};

KeyClock g_key_clock;
// The time of the key being delivered, and the time a synthetic key being sent was given.
std::optional<uint32_t> g_key_tick;
std::optional<uint32_t> g_sent_tick;

}  // namespace

uint32_t key_event_tick() { return g_key_tick ? *g_key_tick : tick_count(); }

// Key preview: every key of a form's window reaches the form before any widget. Keys from the
// window system enter through the form's window object; a key event sent by the program straight
// to the form's widget is taken there.
class KeyPreview : public QObject, public QAbstractNativeEventFilter {
 public:
  static KeyPreview& instance() {
    static KeyPreview* k = [] {
      auto* p = new KeyPreview;
      QCoreApplication::instance()->installEventFilter(p);
      QCoreApplication::instance()->installNativeEventFilter(p);
      return p;
    }();
    return *k;
  }
  void watch(Form* f) {
    if (std::find(forms_.begin(), forms_.end(), f) == forms_.end()) forms_.push_back(f);
  }
  void forget(Form* f) { forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end()); }

 protected:
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::Show) {
      stopped_taking_keys(target, e->type());
      return false;
    }
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
    for (Form* f : forms_) {
      QWidget* w = qt(f->widget());
      if (w == nullptr) continue;
      auto* k = static_cast<QKeyEvent*>(e);
      bool from_window = w->windowHandle() != nullptr && target == w->windowHandle();
      // The same event climbing from the focused widget up to the form is not a new key.
      bool sent_to_form = target == w && !e->spontaneous() && !same_as_window_event(k);
      if (from_window) window_event_ = Seen{k, k->type(), k->key(), k->modifiers(), k->timestamp()};
      if (from_window && made_before_keys_left(*f, *k)) break;
      if (from_window || sent_to_form) {
        from_toolkit([&] {
          f->deliver_key(k->key(), static_cast<int>(k->modifiers()), e->type() == QEvent::KeyPress,
                         k->isAutoRepeat(), k->timestamp());
        });
        break;
      }
    }
    return false;
  }

  // The X display's events, seen before the toolkit's own handling of them.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type == "xcb_generic_event_t") {
      const auto* e = static_cast<const xcb_generic_event_t*>(message);
      const uint8_t kind = e->response_type & 0x7f;
      if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE)
        last_x_key_time_ = reinterpret_cast<const xcb_key_press_event_t*>(e)->time;
      keys_gone_from_x_window(e);
    }
    return false;
  }

 private:
  // The toolkit hands a key of the X display to the window only after it has read the display's
  // events so far, while the keys leaving the window are seen here as they are read: a key pressed
  // before they left (the window system's repeat of a held key, say) can come after its key was
  // let go for it. No key pressed before the keys left holds it again: every key the display gave
  // the program up to then is passed over, down to the first one after (which the display stamps
  // no earlier, on its clock of milliseconds). A key with no time is none of the display's.
  bool made_before_keys_left(Form& f, const QKeyEvent& k) {
    if (!f.x_keys_left_at_ || k.timestamp() == 0) return false;
    const auto time = static_cast<uint32_t>(k.timestamp());
    if (static_cast<int32_t>(time - *f.x_keys_left_at_) <= 0) return k.type() == QEvent::KeyPress;
    f.x_keys_left_at_.reset();
    return false;
  }

  // On an X display the keys can leave a form's window with no word of the toolkit: while no
  // window has taken the keyboard's focus for itself (no window manager, nothing clicked yet), the
  // focus follows the pointer, and the toolkit passes on no change of focus that was only the
  // pointer's. So the window's own events say it: the keyboard's focus leaving the window (for
  // another program's window, say; but for a window inside it), and the pointer leaving it while
  // the keys follow the pointer (the focus is not the window's own). The keys held there count as
  // let go then.
  void keys_gone_from_x_window(const xcb_generic_event_t* e) {
    const uint8_t kind = e->response_type & 0x7f;
    xcb_window_t window = XCB_NONE;
    uint8_t detail = XCB_NOTIFY_DETAIL_INFERIOR;
    if (kind == XCB_FOCUS_OUT) {
      const auto* out = reinterpret_cast<const xcb_focus_out_event_t*>(e);
      window = out->event;
      detail = out->detail;
    } else if (kind == XCB_LEAVE_NOTIFY) {
      const auto* leave = reinterpret_cast<const xcb_leave_notify_event_t*>(e);
      window = leave->event;
      detail = leave->detail;
    }
    if (detail == XCB_NOTIFY_DETAIL_INFERIOR) return;
    const std::vector<Form*> forms = forms_;
    for (Form* f : forms) {
      const QWidget* w = qt(f->widget());
      if (w == nullptr || w->internalWinId() != window) continue;
      if (kind == XCB_LEAVE_NOTIFY && x_keyboard_focus() == window) continue;
      if (last_x_key_time_) f->x_keys_left_at_ = last_x_key_time_;
      from_toolkit([f] { f->release_held_keys(); });
    }
  }
  // The window that has the X display's keyboard focus (none, or the pointer's root, when no
  // window has it).
  static xcb_window_t x_keyboard_focus() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) return XCB_NONE;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = r != nullptr ? r->focus : XCB_NONE;
    std::free(r);
    return focus;
  }
  // A form's window losing the keyboard's focus to another window, or a drop-down (a menu, a
  // list's) opening, which takes the keyboard from every window while it is open: the keys held
  // there count as let go.
  void stopped_taking_keys(QObject* target, QEvent::Type type) {
    const auto* popup = qobject_cast<const QWidget*>(target);
    const bool drop_down = type == QEvent::Show && popup != nullptr && popup->isWindow() &&
                           popup->windowType() == Qt::Popup;
    const std::vector<Form*> forms = forms_;
    for (Form* f : forms) {
      const QWidget* w = qt(f->widget());
      const bool its_window =
          type == QEvent::FocusOut && w != nullptr && target == w->windowHandle();
      if (drop_down || its_window) from_toolkit([f] { f->release_held_keys(); });
    }
  }
  struct Seen {
    const QKeyEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint64 timestamp = 0;
  };
  bool same_as_window_event(const QKeyEvent* k) const {
    return k == window_event_.event && k->type() == window_event_.type && k->key() == window_event_.key &&
           k->modifiers() == window_event_.modifiers && k->timestamp() == window_event_.timestamp;
  }
  std::vector<Form*> forms_;
  Seen window_event_;
  // The time of the last key the X display gave the program, as the display stamped it.
  std::optional<uint32_t> last_x_key_time_;
};

Form::Form(std::string name, int client_width, int client_height, bool fixed_size, bool with_menu_bar)
    : Control(std::move(name)),
      fixed_size_(fixed_size),
      with_menu_bar_(with_menu_bar),
      design_width_(client_width),
      design_height_(client_height),
      surface_(std::make_unique<Surface>(client_width, client_height)) {
  store_visible(false);
  store_geometry(0, 0, client_width, client_height);
  surface_->set_refresh_handler([this] {
    if (widget() == nullptr || canvas_ == nullptr) return;
    if (auto* canvas = dynamic_cast<FormCanvas*>(qt(canvas_))) canvas->show_changes();
  });
}

Form::~Form() {
  surface_->set_refresh_handler({});
  if (QCoreApplication::instance() != nullptr) KeyPreview::instance().forget(this);
  if (!program_ending()) menu_bar_.attach(nullptr);
}

NativeWidget* Form::make_widget(NativeWidget*) {
  auto* window = new FormWindow(*this);
  window->setWindowTitle(qt_text(caption_));
  auto* canvas = new FormCanvas(*this, window);
  canvas_ = native(canvas);
  window->setCentralWidget(canvas);
  if (with_menu_bar_) menu_bar_.attach(native(window->menuBar()));
  KeyPreview::instance().watch(this);
  return native(window);
}

NativeWidget* Form::child_host() const { return widget() != nullptr ? canvas_ : nullptr; }

void Form::apply_geometry() {
  auto* window = static_cast<FormWindow*>(qt(widget()));
  if (window == nullptr || canvas_ == nullptr) return;
  if (fixed_size_) {
    qt(canvas_)->setFixedSize(width(), height());
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    qt(canvas_)->setMinimumSize(1, 1);
    int bar = window->menuWidget() != nullptr ? window->menuWidget()->sizeHint().height() : 0;
    window->resize(width(), height() + (with_menu_bar_ ? bar : 0));
  }
  if (window->pos() != QPoint(left(), top())) window->move(left(), top());
}

void Form::update_widget() {
  if (auto* window = qt(widget())) window->setWindowTitle(qt_text(caption_));
  Control::update_widget();
}

void Form::set_focus() {
  if (widget() == nullptr || canvas_ == nullptr) return;
  qt(widget())->activateWindow();
  qt(canvas_)->setFocus(Qt::OtherFocusReason);
}

void Form::size_changed() { surface_->resize(width(), height()); }

void Form::set_caption(std::string text) {
  caption_ = std::move(text);
  if (auto* window = qt(widget())) window->setWindowTitle(qt_text(caption_));
}

bool Form::load_picture(const std::string& path) {
  Surface picture;
  if (!picture.load_bitmap(path)) return false;
  surface_->clear();
  surface_->bitblt(0, 0, picture.width(), picture.height(), picture, 0, 0);
  refresh();
  return true;
}

void Form::refresh() { surface_->refresh(); }

void Form::reset() {
  held_keys_.clear();
  x_keys_left_at_.reset();
  placing_ = false;
  on_key_down = nullptr;
  on_key_up = nullptr;
  on_query_unload = nullptr;
  on_placed = nullptr;
  on_click = nullptr;
  on_got_focus = nullptr;
  on_mouse_down = nullptr;
  on_mouse_up = nullptr;
  on_mouse_move = nullptr;
  set_visible(false);
  set_enabled(true);
  set_caption({});
  move(0, 0, design_width_, design_height_);
  surface_->clear();
}

namespace {

// The handlers of a key called with its time known to key_event_tick (a handler may open a box
// whose own keys come meanwhile: the time is the outer key's again afterwards).
void with_key_tick(uint32_t tick, const std::function<void()>& handlers) {
  const std::optional<uint32_t> outer = g_key_tick;
  g_key_tick = tick;
  struct Restore {
    std::optional<uint32_t> outer;
    ~Restore() { g_key_tick = outer; }
  } restore{outer};
  handlers();
}

// A synthetic key's time, never later than now.
uint32_t sent_tick(uint32_t tick) {
  const uint32_t now = tick_count();
  return static_cast<int32_t>(now - tick) < 0 ? now : tick;
}

}  // namespace

void Form::deliver_key(int qt_key, int qt_modifiers, bool press, bool auto_repeat, uint64_t stamp) {
  // A held key repeats its press; its release comes once, when it is really let go.
  if (!press && auto_repeat) return;
  int key = virtual_key_from_qt(qt_key, keypad_from_qt(qt_modifiers));
  if (key == 0) return;
  const uint32_t tick =
      g_sent_tick ? sent_tick(*g_sent_tick) : g_key_clock.tick_of(stamp, tick_count());
  give_key(key, shift_bits_from_qt(qt_modifiers), press, tick);
}

void Form::give_key(int key, int shift, bool press, uint32_t tick) {
  const auto held = std::find_if(held_keys_.begin(), held_keys_.end(),
                                 [key](const HeldKey& h) { return h.key == key; });
  if (press) {
    if (held == held_keys_.end()) held_keys_.push_back({key, shift});
  } else {
    // Only a key given down is given up (one let go already, or pressed while another window had
    // the keys, is not).
    if (held == held_keys_.end()) return;
    held_keys_.erase(held);
  }
  with_key_tick(tick, [&] {
    if (press) {
      if (on_key_down) on_key_down(key, shift);
    } else if (on_key_up) {
      on_key_up(key, shift);
    }
  });
}

void Form::release_held_keys() {
  // Taken whole first: a handler may let the keys go again (a box it opens).
  const std::vector<HeldKey> held = std::exchange(held_keys_, {});
  const uint32_t tick = key_event_tick();
  for (const HeldKey& h : held)
    with_key_tick(tick, [&] {
      if (on_key_up) on_key_up(h.key, h.shift);
    });
}

void Form::send_key(int key, int shift, bool press, bool auto_repeat,
                    std::optional<uint32_t> tick) {
  bool keypad = false;
  int qt_key = qt_key_from_virtual_key(key, &keypad);
  int mods = qt_modifiers_from_shift_bits(shift) | (keypad ? static_cast<int>(Qt::KeypadModifier) : 0);
  QWidget* w = qt(widget());
  if (w == nullptr || qt_key == 0) {
    // No window, or a code with no key: the events go straight to the handlers.
    if (press || !auto_repeat) give_key(key, shift, press, tick ? sent_tick(*tick) : tick_count());
    return;
  }
  w->winId();  // the window object exists from here on
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, qt_key, Qt::KeyboardModifiers(mods),
              QString(), auto_repeat);
  const std::optional<uint32_t> outer = g_sent_tick;
  g_sent_tick = tick;
  QCoreApplication::sendEvent(w->windowHandle(), &e);
  g_sent_tick = outer;
  rethrow_pending();
}

bool Form::close_requested() {
  int cancel = 0;
  if (on_query_unload) on_query_unload(cancel);
  if (cancel != 0) return false;
  store_visible(false);
  return true;
}

namespace {

Form& realized(Form& f) {
  if (f.widget() == nullptr && QApplication::instance() != nullptr) f.realize(nullptr);
  return f;
}

// The forms last as long as the process: their windows go with it.
Form* g_form1 = nullptr;
Form* g_form2 = nullptr;
Form* g_form5 = nullptr;

}  // namespace

Form& form1() {
  if (g_form1 == nullptr) g_form1 = new Form("Form1", 803, 602, true, true);
  return realized(*g_form1);
}

Form& form2() {
  if (g_form2 == nullptr) g_form2 = new Form("Form2", 100, 100, true, false);
  return realized(*g_form2);
}

Form& form5() {
  if (g_form5 == nullptr) g_form5 = new Form("Form5", 600, 400, false, false);
  return realized(*g_form5);
}

void release_held_keys() {
  for (Form* f : {g_form1, g_form2, g_form5})
    if (f != nullptr) f->release_held_keys();
}

void reset_forms() {
  for (Form* f : {g_form1, g_form2, g_form5})
    if (f != nullptr) f->reset();
  g_key_clock.forget();
}

}  // namespace platform
