// The real program, the staged executable, run as a child process in a whole copy of the program
// folder, as a user starts it: its arguments, its standard output and error kept in files, its
// end awaited or forced.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace halvico_test {

class ProgrammaFiglio {
 public:
  // A copy of the build's program folder, executable and data, in a temporary folder.
  ProgrammaFiglio();
  // Ends the program if it still runs.
  ~ProgrammaFiglio();
  ProgrammaFiglio(const ProgrammaFiglio&) = delete;
  ProgrammaFiglio& operator=(const ProgrammaFiglio&) = delete;

  const std::string& cartella() const { return cartella_.path(); }
  // Writes or reads a file below the copy (relative path with '/'; "" when missing).
  void write(const std::string& relative, const std::string& bytes) const { cartella_.write(relative, bytes); }
  std::string read(const std::string& relative) const;

  // Starts the copy's executable with `argomenti`, from its folder, with the test's environment
  // changed by `ambiente` (a name and its value; an empty value takes the name away). False when
  // it could not be started.
  bool avvia(const std::vector<std::string>& argomenti,
             const std::vector<std::pair<std::string, std::string>>& ambiente);
  // The exit code once the program has ended (-1 for an end by a signal); nothing while it runs.
  std::optional<int> fine();
  // Waits at most `secondi` of real time for the end.
  std::optional<int> attendi_fine(double secondi);
  // Ends it at once (SIGKILL) and waits for it.
  void termina();

  // What it wrote so far on its standard output and error.
  std::string uscita() const;
  std::string errori() const;

 private:
  TempFolder cartella_;
  TempFolder flussi_;
  pid_t pid_ = -1;
  std::optional<int> codice_;
};

// The environment of a program run headless: the offscreen platform, SDL's silent audio, and every
// box answered with its default button and written to the standard error.
std::vector<std::pair<std::string, std::string>> ambiente_senza_schermo();

}  // namespace halvico_test
