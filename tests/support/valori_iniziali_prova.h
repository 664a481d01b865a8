// A scenario's start values at the ends of the ranges the load takes them in, as its own tables
// give them: the rows of the scenario's start values (valori_iniziali) and the numbers of a vehicle
// row of the consist (campi_rotabile), given to the towed groups.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct record_scenario;

namespace halvico_test {

// One start value at one end of the range it takes into the run: a row of the scenario's table, or
// a number of the towed groups' vehicles.
struct EstremoIniziale {
  bool rotabili = false;
  size_t riga = 0;
  bool alto = false;
  std::string nome() const;
};

// Every start value of both tables at its lower end (`alto` false) or its upper; with `alterna`,
// each at the other end from the row before it (the first at the end `alto` says), so that two rows
// one after the other are also met at opposite ends.
std::vector<EstremoIniziale> estremi_iniziali(bool alto, bool alterna);

// The record with each start value of `estremi` at its end on the record's line (its last track
// point from its route length). The towed groups' numbers go to each of the four groups, each then
// the most vehicles the consist window counts of a type it does not list.
void applica_estremi(record_scenario& s, const std::vector<EstremoIniziale>& estremi);

}  // namespace halvico_test
