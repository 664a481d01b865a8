// Files that are not regular files, put where the program reads or writes one: a named pipe, a
// folder, a socket, a link to a device; a watch on a pipe for being opened; and a guard that keeps
// a write waiting on a named pipe without a reader from holding a test for good.
#pragma once

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace halvico_test {

// A link to a device leads to "/dev/null", which no reading or writing can hurt.
enum class FileSpeciale { pipe, cartella, socket, collegamento_dispositivo };

// The kind's name, for the names of a test's cases and what a failed one prints.
const char* nome_file_speciale(FileSpeciale tipo);
void PrintTo(FileSpeciale tipo, std::ostream* os);

// Makes a file of the kind at `percorso`, and the folders above it; false when it cannot.
bool crea_file_speciale(FileSpeciale tipo, const std::string& percorso);

// Whether `percorso` is such a file (a link is not followed, but what it leads to is checked).
bool e_file_speciale(FileSpeciale tipo, const std::string& percorso);

// Watches a file (a named pipe) from now on for being opened, by anyone, for reading or writing.
class OsservaAperture {
 public:
  explicit OsservaAperture(const std::string& percorso);
  ~OsservaAperture();
  OsservaAperture(const OsservaAperture&) = delete;
  OsservaAperture& operator=(const OsservaAperture&) = delete;

  // Whether the watch could be set up.
  bool attivo() const { return fd_ >= 0; }
  // Whether it has been opened since the watch began.
  bool aperto();

 private:
  int fd_ = -1;
  bool aperto_ = false;
};

// While armed, a write that waits on one of the named pipes `pipe` (an opening for writing with no
// reader) is let go once `secondi` of real time have passed: the pipes are then opened for reading
// and drained until the guard is disarmed. The test asks afterwards whether that had to happen.
class GuardiaPipe {
 public:
  GuardiaPipe(std::vector<std::string> pipe, double secondi);
  ~GuardiaPipe();
  GuardiaPipe(const GuardiaPipe&) = delete;
  GuardiaPipe& operator=(const GuardiaPipe&) = delete;

  void arma();
  void disarma();
  // Whether a write had to be let go: something waited on a pipe for `secondi`.
  bool intervenuta() const;
  // The bytes read from the pipes once they were opened.
  size_t byte_letti() const;

 private:
  void sorveglia();

  const std::vector<std::string> pipe_;
  const double secondi_;
  mutable std::mutex m_;
  std::condition_variable cambio_;
  bool armata_ = false, fine_ = false, intervenuta_ = false;
  unsigned armi_ = 0;
  size_t byte_ = 0;
  std::thread filo_;
};

}  // namespace halvico_test
