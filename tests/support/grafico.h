// Time series of a test drawn as PNG: one panel a series, stacked on one time axis, with the
// series' reference levels as grey lines, through the platform's picture surface.
#pragma once

#include <string>
#include <vector>

namespace halvico_test {

struct serie_grafico {
  std::string nome;             // shown in the panel's corner
  std::vector<double> valori;   // one a sample, samples evenly spaced in time
  double minimo = 0, massimo = 1;  // the panel's vertical range
  std::vector<double> livelli;  // reference levels drawn across the panel
};

// Draws the series (all sampled every `passo` seconds) and saves the picture as PNG (the folder is
// made when missing). False when there is nothing to draw or the file cannot be written. The axis
// may stand for another quantity sampled evenly (metres along the line): its first sample's value
// `origine` and its unit `unita`.
bool salva_grafico_png(const std::string& file, const std::vector<serie_grafico>& serie, double passo,
                       double origine = 0, const std::string& unita = "s");

}  // namespace halvico_test
