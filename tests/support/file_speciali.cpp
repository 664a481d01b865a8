/*
 * Creates and recognises files that are not regular ones, and observes what happens to them while
 * a test runs. OsservaAperture collects opening events from inotify and reads them only when
 * asked. GuardiaPipe runs its own thread, which sleeps until armed, gives the write its time, and
 * then becomes the missing reader of the pipes. The guard's flags and counters are shared with the
 * test's thread under one mutex, and each change of a flag that the thread waits for is followed
 * by a notification.
 */
#include "support/file_speciali.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace halvico_test {

const char* nome_file_speciale(FileSpeciale tipo) {
  switch (tipo) {
    case FileSpeciale::pipe:
      return "NamedPipe";
    case FileSpeciale::cartella:
      return "Folder";
    case FileSpeciale::collegamento_dispositivo:
      return "LinkToADevice";
    // The socket is handled after the switch, so every path returns a value without a default
    // case, and a compiler can still warn of an unhandled kind.
    case FileSpeciale::socket:
      break;
  }
  return "Socket";
}

void PrintTo(FileSpeciale tipo, std::ostream* os) { *os << nome_file_speciale(tipo); }

bool crea_file_speciale(FileSpeciale tipo, const std::string& percorso) {
  std::error_code ec;
  fs::create_directories(fs::path(percorso).parent_path(), ec);
  // Clears the name for the new file. A folder with content is not removed; the creation below
  // then finds the name taken and gives false.
  fs::remove(percorso, ec);
  switch (tipo) {
    case FileSpeciale::pipe:
      return ::mkfifo(percorso.c_str(), 0644) == 0;
    case FileSpeciale::cartella:
      return fs::create_directory(percorso, ec);
    case FileSpeciale::collegamento_dispositivo:
      fs::create_symlink("/dev/null", percorso, ec);
      return !ec;
    case FileSpeciale::socket:
      break;
  }
  sockaddr_un indirizzo{};
  indirizzo.sun_family = AF_UNIX;
  // The path must leave room for its terminating zero, which the copy below includes.
  if (percorso.size() >= sizeof indirizzo.sun_path) return false;
  std::memcpy(indirizzo.sun_path, percorso.c_str(), percorso.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  // The socket's file stays once it is closed.
  const bool legato = ::bind(s, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
  ::close(s);
  return legato;
}

bool e_file_speciale(FileSpeciale tipo, const std::string& percorso) {
  struct stat info {};
  if (::lstat(percorso.c_str(), &info) != 0) return false;
  switch (tipo) {
    case FileSpeciale::pipe:
      return S_ISFIFO(info.st_mode);
    case FileSpeciale::cartella:
      return S_ISDIR(info.st_mode);
    case FileSpeciale::collegamento_dispositivo: {
      // lstat described the link itself; stat follows it, so a dangling link fails here.
      struct stat dove {};
      return S_ISLNK(info.st_mode) && ::stat(percorso.c_str(), &dove) == 0 && S_ISCHR(dove.st_mode);
    }
    case FileSpeciale::socket:
      break;
  }
  return S_ISSOCK(info.st_mode);
}

OsservaAperture::OsservaAperture(const std::string& percorso)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ >= 0 && ::inotify_add_watch(fd_, percorso.c_str(), IN_OPEN) < 0) {
    ::close(fd_);
    // With -1 the object is inert: attivo() is false, aperto() reads nothing and the destructor
    // closes nothing.
    fd_ = -1;
  }
}

OsservaAperture::~OsservaAperture() {
  if (fd_ >= 0) ::close(fd_);
}

bool OsservaAperture::aperto() {
  alignas(inotify_event) char eventi[4096];
  // The descriptor does not block, so an empty queue makes read fail and ends the loop.
  for (ssize_t n; fd_ >= 0 && (n = ::read(fd_, eventi, sizeof eventi)) > 0;)
    for (ssize_t i = 0; i < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(eventi + i);
      aperto_ |= (e->mask & IN_OPEN) != 0;
      // Events vary in length: a name of len bytes may follow the fixed part.
      i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  return aperto_;
}

GuardiaPipe::GuardiaPipe(std::vector<std::string> pipe, double secondi)
    : pipe_(std::move(pipe)), secondi_(secondi), filo_([this] { sorveglia(); }) {}

// The thread uses the members, so it must be told to end and be joined before they are destroyed.
GuardiaPipe::~GuardiaPipe() {
  {
    std::lock_guard<std::mutex> l(m_);
    fine_ = true;
  }
  cambio_.notify_all();
  filo_.join();
}

void GuardiaPipe::arma() {
  {
    std::lock_guard<std::mutex> l(m_);
    armata_ = true;
    // The count tells one arming from the next, even if the thread slept through the disarming
    // between them.
    ++armi_;
  }
  cambio_.notify_all();
}

void GuardiaPipe::disarma() {
  {
    std::lock_guard<std::mutex> l(m_);
    armata_ = false;
  }
  cambio_.notify_all();
}

bool GuardiaPipe::intervenuta() const {
  std::lock_guard<std::mutex> l(m_);
  return intervenuta_;
}

size_t GuardiaPipe::byte_letti() const {
  std::lock_guard<std::mutex> l(m_);
  return byte_;
}

void GuardiaPipe::sorveglia() {
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    cambio_.wait(l, [&] { return fine_ || armata_; });
    if (fine_) return;
    // If the guard is disarmed and armed again before the thread wakes, armata_ is true as before
    // but armi_ has gone from 1 to 2, so finita holds and the new arming gets its full time.
    const unsigned arma = armi_;
    const auto finita = [&] { return fine_ || !armata_ || armi_ != arma; };
    if (cambio_.wait_for(l, std::chrono::duration<double>(secondi_), finita)) continue;
    // Still armed after the time: a write waits on a pipe. Opened for reading, the pipes let the
    // write go on, and what it writes is drained until the guard is disarmed.
    intervenuta_ = true;
    std::vector<int> lettori;
    for (const std::string& p : pipe_) {
      // Without O_NONBLOCK this opening would itself wait for a writer.
      const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) lettori.push_back(fd);
    }
    const auto svuota = [&] {
      // The lock is released while reading, so that arma, disarma and the queries need not wait
      // for the draining.
      l.unlock();
      size_t letti = 0;
      for (const int fd : lettori) {
        char blocco[65536];
        for (ssize_t n; (n = ::read(fd, blocco, sizeof blocco)) > 0;) letti += static_cast<size_t>(n);
      }
      l.lock();
      byte_ += letti;
    };
    while (!finita()) {
      svuota();
      cambio_.wait_for(l, std::chrono::milliseconds(10), finita);
    }
    // What the write left in the pipes once it was over.
    svuota();
    for (const int fd : lettori) ::close(fd);
  }
}

}  // namespace halvico_test
