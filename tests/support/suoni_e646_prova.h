// What the E.646's recorded drives check in their mix: a contactor click started in the frame,
// and the motor tone following the speed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace halvico_test {

// A contactor click started in the frame: a pool slot, or one of the two alternating opening
// clicks, playing once from less than 80 ms in.
bool clic_e646_del_fotogramma();

// The mix of a drive taken frame by frame (interleaved stereo at the mixer's rate), with the
// speed the motor tone follows (m/s: the wheels' and the slip's) and the motor volume of each frame.
struct mix_guida_e646 {
  double passo_s = 0.04;
  std::vector<int16_t> mix;
  std::vector<double> velocita, volume;
};

// Where the train runs steadily above 4 m/s and the motors are heard, the strongest component near
// the motor tone lies at 18.28 Hz per m/s of the wheels' speed (each point a test expectation);
// the number of points checked.
int controlla_tono_motori(const mix_guida_e646& g);

// The loudest sample of the mix.
int picco_mix(const std::vector<int16_t>& mix);

// The mix written as a stereo WAV to the folder named by HALVICO_SUONI, or to a temporary folder;
// true when the file is there.
bool scrivi_mix(const std::vector<int16_t>& mix, const std::string& nome);

}  // namespace halvico_test
