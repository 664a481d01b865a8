// The start values a scenario record brings into a run, each with the range the load takes it in:
// the numbers of the scenario's head (start time, sand, options), of the train's start state (the
// series' parameters among them), of the stations in use and of the kilometre and cab-signal
// tables. The load refuses a record holding a value outside the range it refuses by, and limits a
// value outside the range it limits to, with a note naming the field; a field with no range of its
// own takes every value its encoding holds (a byte 0..255, a whole number of its width, a finite
// double). The load's checks walk this table, and so do the tests that hold what a run makes of
// these values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "line/record_scenario.h"

// A range of a start value: from `minimo` to `massimo`, or to the line's last track point (the
// route length + 7000 m) where `fino_ultimo_punto`.
struct campo_iniziale {
  double minimo = 0, massimo = 0;
  bool fino_ultimo_punto = false;
};

struct valore_iniziale {
  std::string nome;  // the field, as the record names it ("parametri[12]", "stazioni[k].inizio")
  std::string nota;  // the name a note of the load gives it when it is limited
  campo_iniziale rifiuto;  // the load refuses the record when a value lies outside
  campo_iniziale limite;   // the load limits a value to it
  // The record's values of the field: how many (a station's field: one for each station in use,
  // from station 1 up to the first of type 0), and each read and written as a double.
  std::function<size_t(const record_scenario&)> numero;
  std::function<double(const record_scenario&, size_t)> leggi;
  std::function<void(record_scenario&, size_t, double)> scrivi;
};

// The start values, in the record's order.
const std::vector<valore_iniziale>& valori_iniziali();

// The end of a range for a line whose last track point is `ultimo_punto`.
double massimo_campo(const campo_iniziale& c, int32_t ultimo_punto);

// The range a value takes into the run: what the load neither refuses nor limits.
campo_iniziale campo_in_corsa(const valore_iniziale& v, int32_t ultimo_punto);

// Whether every value of the record lies in the range the load refuses by (a value that is not a
// number lies in none).
bool valori_iniziali_accettabili(const record_scenario& s, int32_t ultimo_punto);

// Limits the record's values to the ranges the load limits to; the notes' names of the fields
// limited, each once, each after a blank (empty when none was).
std::string limita_valori_iniziali(record_scenario& s, int32_t ultimo_punto);
