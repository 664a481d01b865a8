// A series of scenarios on the demo line that goes on at once, and the cab's clock as the screen
// shows it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/surface.h"

struct record_scenario;

namespace halvico_test {

class CartellaProgramma;

// The name of the next scenario of the series of the demo scenario `treno`.
std::string treno_successivo(const std::string& treno);

// The demo scenario of `treno` in the folder made the first of a series that ends at once: its
// station table cut after its first station, where the train starts at a crawl with the automatic
// brake applied, so that it stops at the end of its line and the next scenario of the series
// starts five seconds on. The next one (treno_successivo) is the demo scenario changed by
// `successivo`; with `ripeti` it ends in the same way and continues into itself. False when the
// scenario does not read.
bool serie_alla_partenza(const CartellaProgramma& cartella, const std::string& treno,
                         const std::function<void(record_scenario&)>& successivo, bool ripeti);

// The cab's clock as it was last drawn among `chiamate` (the calls recorded on the main window's
// surface): the hours, minutes and seconds as written, or none when the clock was not drawn.
std::optional<std::array<std::string, 3>> orologio_in_cabina(const std::vector<platform::DrawCall>& chiamate);

}  // namespace halvico_test
