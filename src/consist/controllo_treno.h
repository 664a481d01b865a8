// The integrity value of the consist definition file, shared by the program and the generator
// that writes the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The control line's marker, and where its value starts counted from the line's first byte.
constexpr const char* segno_controllo = "[controllo]";
constexpr size_t scostamento_valore = 11;

// The largest file accepted; the real one is a few kilobytes.
constexpr size_t dimensione_massima_file_treno = 1 << 20;

// The integrity value of the lines before the control line (each without its line end).
int32_t valore_controllo_treno(const std::vector<std::string>& righe);

// A whole consist definition file: the lines (CR LF after each), then the control line with the
// integrity value of those lines, stored little-endian. The lines must not contain the marker.
std::string componi_file_treno(const std::vector<std::string>& righe);
