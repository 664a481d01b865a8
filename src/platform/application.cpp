#include "platform/application.h"

#include "platform/boxes.h"
#include "platform/clock.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/qt/bridge.h"
#include "platform/timer.h"

namespace platform {
namespace {

QApplication* g_app = nullptr;
std::vector<std::function<void()>> g_end_hooks;
EndHandler g_end_handler;
bool g_ending = false;
bool g_process_ending = false;
std::function<ScreenInfo()> g_screen_source;

}  // namespace

void init_application(int& argc, char** argv) {
  if (g_app == nullptr && QApplication::instance() == nullptr) {
    g_app = new QApplication(argc, argv);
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
  // An exception leaving `load` (a test's ProgramEnded) must not cross the toolkit's event loop: it
  // ends the loop and goes on from here.
  std::exception_ptr escaped;
  QTimer::singleShot(0, QCoreApplication::instance(), [load, &escaped] {
    try {
      load();
    } catch (...) {
      escaped = std::current_exception();
    }
    QCoreApplication::exit(0);
  });
  int code = QCoreApplication::exec();
  if (escaped) std::rethrow_exception(escaped);
  rethrow_pending();
  return code;
}

void do_events() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
  rethrow_pending();
  run_due_timers();
}

namespace {
std::exception_ptr g_pending;
}  // namespace

void keep_pending(std::exception_ptr e) {
  if (!g_pending) g_pending = std::move(e);
}

bool exception_pending() { return static_cast<bool>(g_pending); }

void rethrow_pending() {
  if (g_pending) std::rethrow_exception(std::exchange(g_pending, nullptr));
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
  if (g_end_handler) {
    // The program goes on after a handled end (a test): a later end runs the hooks again.
    g_ending = false;
    EndHandler handler = g_end_handler;
    handler(code);
  }
  std::fflush(nullptr);
  g_process_ending = true;
  std::exit(code);
}

void set_end_handler(EndHandler handler) { g_end_handler = std::move(handler); }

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
  g_end_hooks.clear();
  g_pending = nullptr;
  stop_timers();
  g_end_handler = nullptr;
  g_ending = false;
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
