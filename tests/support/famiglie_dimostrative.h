// The demo line's trains of the three families, each made ready in a test's program folder, and the
// demo line's scenarios started on the plain line with the train running.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace halvico_test {

class CartellaProgramma;

// A family's train on the demo line: the family as the tests name it, the vehicle type, the
// scenario, and the program folder made ready for it (the scenario made the one the start-up
// loads, the family's sounds and pictures copied, the TAF unit switched on).
struct FamigliaDimostrativa {
  const char* nome;
  const char* tipo;
  const char* treno;
  std::function<void(CartellaProgramma&)> prepara;
};

// The E.444R (544), the E.646 (2315) and the TAF (546), in the order of the family table.
const std::vector<FamigliaDimostrativa>& famiglie_dimostrative();

// The demo line's scenario of `treno` in the folder changed so that its train starts at `posizione`
// metres running at `velocita` km/h, its automatic brake released (the handle in running position,
// the pipe and the distributor's reference at 5 bar). False when the scenario does not read.
bool partenza_in_corsa(const CartellaProgramma& cartella, const std::string& treno,
                       double posizione, double velocita);

}  // namespace halvico_test
