/*
 * Draws test series into an off-screen surface and saves it as PNG. The longest series fixes the
 * common horizontal axis, and the round grid step derived from its length serves both the vertical
 * lines in the panels and the labels at the bottom. Each panel then maps its own value range to
 * pixels and is painted in layers: grid, levels, frame, texts and the curve on top. The colour is
 * set on the surface before each layer, so the order of these calls matters.
 */
#include "support/grafico.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/surface.h"

namespace halvico_test {

namespace {

constexpr int larghezza = 1200;
constexpr int altezza_pannello = 220;
constexpr int margine_sinistro = 60, margine_destro = 20, margine_alto = 10, margine_basso = 30;

std::string numero(double x) {
  char testo[32];
  std::snprintf(testo, sizeof testo, "%g", x);
  return testo;
}

}  // namespace

bool salva_grafico_png(const std::string& file, const std::vector<serie_grafico>& serie, double passo,
                       double origine, const std::string& unita) {
  size_t campioni = 0;
  for (const serie_grafico& s : serie) campioni = std::max(campioni, s.valori.size());
  // Two samples are the least that give a duration above zero, by which x_di divides. Written as
  // !(passo > 0), the test also turns away a NaN.
  if (serie.empty() || campioni < 2 || !(passo > 0)) return false;

  const int altezza = static_cast<int>(serie.size()) * altezza_pannello + margine_basso;
  platform::Surface superficie(larghezza, altezza);
  superficie.back_color = platform::rgb(255, 255, 255);
  superficie.clear();
  const int x0 = margine_sinistro, x1 = larghezza - margine_destro;
  const double durata = passo * static_cast<double>(campioni - 1);
  auto x_di = [&](double t) { return x0 + static_cast<int>(std::lround((x1 - x0) * t / durata)); };

  // Grid: about ten steps of a round number of the axis' unit, on its round values.
  double griglia = std::pow(10.0, std::floor(std::log10(durata / 10)));
  // The step starts as a power of ten and grows to 2 or 5 times that while there are over 20
  // steps. For 60 s it starts at 1, becomes 2 (30 steps) and then 5 (12 steps).
  if (durata / griglia > 20) griglia *= 2;
  if (durata / griglia > 20) griglia *= 2.5;
  // Distance from the axis' start to its first round value: with origine 130 and a step of 50 it
  // is 20, for the line at 150. The small 1e-9 keeps an origin already on a round value from being
  // rounded up to the next.
  const double prima = std::ceil(origine / griglia - 1e-9) * griglia - origine;

  const platform::Colore colori[] = {platform::rgb(200, 0, 0), platform::rgb(0, 0, 200),
                                     platform::rgb(0, 130, 0), platform::rgb(150, 0, 150)};
  for (size_t n = 0; n < serie.size(); ++n) {
    const serie_grafico& s = serie[n];
    const int alto = static_cast<int>(n) * altezza_pannello + margine_alto;
    const int basso = alto + altezza_pannello - margine_alto - 10;
    // An empty or reversed range counts as 1, which avoids a division by zero.
    const double campo = s.massimo > s.minimo ? s.massimo - s.minimo : 1;
    auto y_di = [&](double v) {
      // Values outside the range are held just beyond the frame, 2% of its 200 pixels or 4 pixels,
      // so they show as out of range without running into the next panel.
      const double f = std::clamp((v - s.minimo) / campo, -0.02, 1.02);
      return basso - static_cast<int>(std::lround((basso - alto) * f));
    };
    superficie.fore_color = platform::rgb(235, 235, 235);
    for (double t = prima; t <= durata + 1e-9; t += griglia) {
      // The end lies one pixel past basso because a polyline leaves out its last point.
      const platform::Punto linea[] = {{x_di(t), alto}, {x_di(t), basso + 1}};
      superficie.polyline(linea, 2);
    }
    superficie.fore_color = platform::rgb(150, 150, 150);
    for (double livello : s.livelli) {
      const platform::Punto linea[] = {{x0, y_di(livello)}, {x1 + 1, y_di(livello)}};
      superficie.polyline(linea, 2);
      superficie.draw_text(numero(livello), {0, y_di(livello) - 8, x0 - 4, y_di(livello) + 8},
                           platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    }
    superficie.fore_color = platform::rgb(0, 0, 0);
    // The fifth point repeats the first to close the frame.
    const platform::Punto cornice[] = {{x0, alto}, {x1, alto}, {x1, basso}, {x0, basso}, {x0, alto}};
    superficie.polyline(cornice, 5);
    for (double v : {s.minimo, s.massimo})
      superficie.draw_text(numero(v), {0, y_di(v) - 8, x0 - 4, y_di(v) + 8},
                           platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    superficie.draw_text(s.nome, {x0 + 6, alto + 2, x1, alto + 20}, platform::DT_LEFT | platform::DT_SINGLELINE);

    std::vector<platform::Punto> punti;
    punti.reserve(s.valori.size() + 1);
    for (size_t i = 0; i < s.valori.size(); ++i)
      punti.push_back({x_di(passo * static_cast<double>(i)), y_di(s.valori[i])});
    punti.push_back(punti.back());  // a polyline leaves out its last point
    // With more than four series the colours start again from the first.
    superficie.fore_color = colori[n % 4];
    superficie.polyline(punti.data(), static_cast<int>(punti.size()));
  }
  superficie.fore_color = platform::rgb(0, 0, 0);
  const int basso = altezza - margine_basso;
  for (double t = prima; t <= durata + 1e-9; t += griglia)
    superficie.draw_text(numero(origine + t) + " " + unita, {x_di(t) - 40, basso + 4, x_di(t) + 40, basso + 22},
                         platform::DT_CENTER | platform::DT_SINGLELINE);

  std::error_code errore;
  // An error here is not checked: a bare file name has no parent folder to make, and the result of
  // save_png decides what is returned.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), errore);
  return superficie.save_png(file);
}

}  // namespace halvico_test
