// What the driving-loop benchmarks share: the headless application, and a run started at a point
// of a line with the main window shown.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/clock.h"

namespace halvico_bench {

// A point of a line where a benchmark drives: the line, its scenario, the track position (m) and
// what stands there.
struct Punto {
  const char* linea;
  const char* scenario;
  double posizione;
  const char* nome;
};

// The headless application, made once for the whole run of the benchmarks.
void applicazione_senza_schermo();

// Loads the point's line and scenario, lays out the main window with a mixer without a device,
// makes `orologio` a hand-stepped clock, puts the train at the point of a vehicle of type
// `tipo_mezzo` asking 1000 frames a second, starts its driving loop with `avvio` and shows the
// window. False (with the error given to `state`) when the line cannot be read.
bool avvia_al_punto(benchmark::State& state, const Punto& p, const char* tipo_mezzo, void (*avvio)(),
                    std::unique_ptr<platform::ManualClock>& orologio);

// The state cleared and the demo line loaded, for a step measured without the driving loop. False
// (with the error given to `state`) when the line cannot be read.
bool carica_linea_dimostrativa_per_passo(benchmark::State& state);

// A locomotive standing on a live line of 3600 V, frames of 14 ms: pantograph switch T1, batteries,
// control circuits and auxiliaries switched on, the batteries charged and at 27 V.
void locomotiva_alimentata();

}  // namespace halvico_bench
