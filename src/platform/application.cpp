#include "platform/application.h"

#include "platform/boxes.h"
#include "platform/clock.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/timer.h"

namespace platform {
namespace {

QApplication* g_app = nullptr;
std::vector<std::function<void()>> g_end_hooks;
bool g_ending = false;
bool g_process_ending = false;
std::function<ScreenInfo()> g_screen_source;

// Toolkit events being delivered right now (nested sends and handlers included), and that depth
// where the load handler runs: a yield at that depth is the program's own loop, not a handler's.
int g_dispatch_depth = 0;
int g_load_depth = 0;

class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    struct Depth {
      Depth() { ++g_dispatch_depth; }
      ~Depth() { --g_dispatch_depth; }
    } depth;
    return QApplication::notify(receiver, event);
  }
};

}  // namespace

void init_application(int& argc, char** argv) {
  if (g_app == nullptr && QApplication::instance() == nullptr) {
    g_app = new Application(argc, argv);
    // The program ends itself (end_program); closing its last window must not end the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // Registered after the program's globals are made, so it runs before they go.
    std::atexit([] { g_process_ending = true; });
  }
}

int run_application(const std::function<void()>& load) {
  if (QCoreApplication::instance() == nullptr) {
    load();
    return 0;
  }
  // The load handler runs from inside the event loop, so that modal boxes and yields behave as in
  // a running program; it normally never returns.
  QTimer::singleShot(0, QCoreApplication::instance(), [load] {
    const int outer = g_load_depth;
    g_load_depth = g_dispatch_depth;
    load();
    g_load_depth = outer;
    QCoreApplication::exit(0);
  });
  return QCoreApplication::exec();
}

namespace {

// Objects the toolkit deletes later go once control is back in the loop that asked for it; the
// program never returns to the top loop from its load handler, so its own yields free them. Only
// a yield of the program's loop does it: one from inside a handler could free the object whose
// handler is running.
void free_deleted_later() {
  if (g_dispatch_depth == g_load_depth)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void do_events() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::processEvents();
    free_deleted_later();
  }
  run_due_timers();
}

void wait_for_events(int max_ms) {
  if (QCoreApplication::instance() == nullptr || tick_source_replaced() || max_ms <= 0) {
    do_events();
    return;
  }
  int32_t wait = ms_to_next_timer();
  if (wait < 0 || wait > max_ms) wait = max_ms;
  if (wait > 0) {
    // A toolkit timer ends the wait when nothing else does; one millisecond more, so the
    // scheduler's timer is due by then on the coarser tick count.
    static QTimer* wake = [] {
      auto* t = new QTimer(QCoreApplication::instance());
      t->setSingleShot(true);
      t->setTimerType(Qt::PreciseTimer);
      return t;
    }();
    wake->start(wait == max_ms ? wait : wait + 1);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake->stop();
  }
  do_events();
}

void add_end_hook(std::function<void()> hook) { g_end_hooks.push_back(std::move(hook)); }

void end_program(int code) {
  if (!g_ending) {
    g_ending = true;
    // A hook may register or end again; take the list as it stands.
    auto hooks = g_end_hooks;
    for (auto& hook : hooks)
      if (hook) hook();
  }
  std::fflush(nullptr);
  g_process_ending = true;
  std::exit(code);
}

bool program_ending() { return g_process_ending; }

struct InstanceLock::Impl {
  std::unique_ptr<QLockFile> file;
};

InstanceLock::InstanceLock() : d(new Impl) {}
InstanceLock::~InstanceLock() {
  release();
  delete d;
}

bool InstanceLock::acquire(const std::string& folder) {
  release();
  QString path = QDir(QString::fromStdString(host_path(folder))).filePath("halvico.lck");
  auto file = std::make_unique<QLockFile>(path);
  // Age never makes a lock stale (the program runs for hours); a lock left behind by a process that
  // died is taken over.
  file->setStaleLockTime(0);
  if (!file->tryLock(0)) return false;
  d->file = std::move(file);
  return true;
}

void InstanceLock::release() {
  if (d->file) {
    d->file->unlock();
    d->file.reset();
  }
}

namespace {
// The program's own lock, taken by the first another_instance_running and held until the process
// ends (or until the registries are reset).
InstanceLock* g_lock = nullptr;
bool g_another_instance = false;
}  // namespace

bool another_instance_running() {
  if (g_lock == nullptr) {
    g_lock = new InstanceLock;
    g_another_instance = !g_lock->acquire(program_folder());
    static bool release_at_exit = (std::atexit([] {
                                     if (g_lock) g_lock->release();
                                   }),
                                   true);
    (void)release_at_exit;
  }
  return g_another_instance;
}

void reset_registries() {
  if (g_lock) {
    g_lock->release();
    delete g_lock;
    g_lock = nullptr;
  }
  g_another_instance = false;
  g_screen_source = nullptr;
  set_tick_source(nullptr);
  set_time_of_day_source(nullptr);
  set_random_source(nullptr);
  set_date_source(nullptr);
  set_box_responder(nullptr);
  clear_shown_boxes();
  set_default_box_title("Halvico");
}

ScreenInfo screen_info() {
  if (g_screen_source) return g_screen_source();
  ScreenInfo info;
  if (QGuiApplication::instance() != nullptr) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      info.width_pixels = s->geometry().width();
      info.height_pixels = s->geometry().height();
      // A true-colour display of depth 24 keeps its pixels in 32-bit words: that is the bits per
      // pixel a device context reports for it.
      info.bits_per_pixel = s->depth() == 24 ? 32 : s->depth();
    }
  }
  return info;
}

void set_screen_source(std::function<ScreenInfo()> source) { g_screen_source = std::move(source); }

}  // namespace platform
