// The run state of a drive held to the domains of the run-state file: every few frames the state
// is written as a save writes it and checked as an opening checks a saved run, with the same
// routine, so a save at any of those moments would open again.
#pragma once

#include <string>

namespace halvico_test {

class DominiInCorsa {
 public:
  // Every `ogni` frames of the drive.
  explicit DominiInCorsa(int ogni = 50) : ogni_(ogni) {}

  // Frame `n` of the drive (counted from 1): at every `ogni`-th the state is checked, and a value
  // outside its domain is a test failure naming the field, the value and the frame (once, while
  // the same value stays outside).
  void fotogramma(int n);

  int controlli() const { return controlli_; }
  double secondi() const { return secondi_; }

 private:
  int ogni_;
  int controlli_ = 0;
  double secondi_ = 0;
  std::string ultimo_fuori_;
};

}  // namespace halvico_test
