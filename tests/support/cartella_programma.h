// A copy of the program folder for one test: a temporary folder holding the staged data the shell
// reads (the text table, the waiting picture, the vehicles' key maps and the demo line's scenario
// files from the build's program folder, a colour table), made the program folder of the test,
// with the shell's state and text table reset.
#pragma once

#include <functional>
#include <string>

#include "support/temp_folder.h"

struct record_scenario;

namespace halvico_test {

class CartellaProgramma {
 public:
  CartellaProgramma();
  ~CartellaProgramma();
  const std::string& path() const { return cartella_.path(); }
  // Writes a file below the folder (relative path with '/').
  void write(const std::string& relative, const std::string& bytes) const {
    cartella_.write(relative, bytes);
  }
  // The bytes of a file below the folder ("" when missing).
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;
  // Removes a file, or a folder with what it holds.
  void remove(const std::string& relative) const;
  // Reads a scenario file of the folder ("scenari/<name>"), lets `modifica` change the scenario and
  // writes it back; false, with nothing written, when the file does not read as a scenario.
  bool modifica_scenario(const std::string& nome, const std::function<void(record_scenario&)>& modifica) const;
  // Copies the files of a folder of the build's program folder ("646/suoni") that are not there yet.
  void copia_dal_programma(const std::string& cartella) const;
  // Copies a line's scenario files from the build's program folder (those not there yet) and makes
  // the line and scenario the ones the start-up loads.
  void usa_linea(const std::string& linea, const std::string& treno) const;

 private:
  TempFolder cartella_;
};

// The staged text table of the build ("help/testi.dat" of the program folder).
std::string testi_dat_di_programma();

}  // namespace halvico_test
