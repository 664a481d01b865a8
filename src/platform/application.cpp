#include "platform/application.h"

#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/printing.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/forms.h"
#include "platform/sound_mixer.h"
#include "platform/qt/bridge.h"
#include "platform/serial.h"
#include "platform/timer.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

QApplication* g_app = nullptr;
std::vector<std::function<void()>> g_end_hooks;
EndHandler g_end_handler;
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
  // An exception leaving `load` (a test's ProgramEnded) must not cross the toolkit's event loop: it
  // ends the loop and goes on from here.
  std::exception_ptr escaped;
  QTimer::singleShot(0, QCoreApplication::instance(), [load, &escaped] {
    const int outer = g_load_depth;
    g_load_depth = g_dispatch_depth;
    try {
      load();
    } catch (...) {
      escaped = std::current_exception();
    }
    g_load_depth = outer;
    QCoreApplication::exit(0);
  });
  int code = QCoreApplication::exec();
  if (escaped) std::rethrow_exception(escaped);
  rethrow_pending();
  return code;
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

// The tick count as the last yield started handing out the window's events (keys_read_tick).
std::optional<uint32_t> g_keys_read;

}  // namespace

void do_events() {
  // Read before the window's events are handed out: a key that goes down or up after that, while
  // they are handed out or after (the program stopped before its timers' pass, say), may be
  // handed out only at the next yield, and counts from its own time, later than this.
  const uint32_t reading = tick_count();
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::processEvents();
    free_deleted_later();
  }
  rethrow_pending();
  run_due_timers();
  // Kept once the timers have run: while they run (a test's scripted keys come from its timers)
  // the keys are still those of the reading before.
  g_keys_read = reading;
}

std::optional<uint32_t> keys_read_tick() { return g_keys_read; }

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

namespace {

enum class NativeLock { free, held, unknown };

// Whether a live process holds the lock file at `path`. Every holder locks the file it made with
// the system's own lock, which ends with its process; so a file that can be locked here, or that
// is no regular file at all (a folder, a named pipe, a link), names no live instance, whatever it
// holds. With `clear`, such a file is removed while it is locked here (a folder that is not empty
// is moved aside, so that nothing in it is lost). Opening never waits on a pipe or a device.
NativeLock probe_lock(const std::string& path, bool clear) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::exists(status)) return NativeLock::free;
  if (!fs::is_regular_file(status)) {
    if (clear && !fs::remove(path, ec)) {
      for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".old" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) {
          fs::rename(path, aside, ec);
          break;
        }
      }
    }
    return NativeLock::free;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? NativeLock::free : NativeLock::unknown;
  NativeLock result = NativeLock::unknown;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
    result = NativeLock::free;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    result = NativeLock::free;
    if (clear) ::unlink(path.c_str());
  } else if (errno == EWOULDBLOCK) {
    result = NativeLock::held;
  }
  ::close(fd);
  return result;
}

}  // namespace

bool InstanceLock::acquire(const std::string& folder) {
  release();
  QString path = QDir(QString::fromStdString(host_path(folder))).filePath("halvico.lck");
  const std::string native = path.toStdString();
  // A lock that names no live instance, whatever is in it or in its place, is taken over; only a
  // lock that a live instance holds keeps the program from starting. When the lock cannot be made
  // at all (a folder that cannot be written) the program runs without it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    probe_lock(native, true);
    auto file = std::make_unique<QLockFile>(path);
    // Age never makes a lock stale (the program runs for hours).
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
      d->file = std::move(file);
      return true;
    }
    if (file->error() != QLockFile::LockFailedError) return true;
    if (probe_lock(native, false) != NativeLock::free) return false;
  }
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

void release_instance_lock() {
  if (g_lock) {
    g_lock->release();
    delete g_lock;
    g_lock = nullptr;
  }
  g_another_instance = false;
}

void reset_registries() {
  release_instance_lock();
  g_end_hooks.clear();
  g_pending = nullptr;
  stop_timers();
  close_serial_ports();
  g_end_handler = nullptr;
  g_ending = false;
  g_screen_source = nullptr;
  set_tick_source(nullptr);
  set_time_of_day_source(nullptr);
  set_random_source(nullptr);
  set_date_source(nullptr);
  set_box_responder(nullptr);
  clear_shown_boxes();
  clear_logged_notes();
  set_default_box_title("Halvico");
  set_sound_device_unavailable(false);
  reset_printing();
  reset_forms();
  g_keys_read.reset();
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
