// For drives on the real clock that want the demo line's train running, whichever family its
// scenario gives: the train's own controls take it from its start to speed and hold it there.
#pragma once

#include <memory>
#include <string>

#include "support/corsa_intera.h"

namespace halvico_test {

// Called at every tick of the user's timer once the drive is on and unpaused: the first call picks
// the hand of the vehicle type loaded (false, with `dove` "tipo", for a type it has no hand for);
// the hand then readies the vehicle where its start leaves it cold, releases the brakes, puts the
// reverser forward and takes up traction, and takes it back to zero from 100 km/h on. False when a
// step got stuck (`dove` names it).
class ManoInMoto {
 public:
  ManoInMoto();
  ~ManoInMoto();
  ManoInMoto(const ManoInMoto&) = delete;
  ManoInMoto& operator=(const ManoInMoto&) = delete;

  bool tick();
  std::string dove() const;

 private:
  std::string tipo_;
  std::unique_ptr<SequenzaPassi> passi_;
  mano_mezzo mano_;  // the whole-run hand on the traction, for a family that has one
  int n_ = 0;
  double inizio_ = -1;
  bool sfrenato_ = false, giu_ = false;
};

}  // namespace halvico_test
