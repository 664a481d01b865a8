// The stars: points of the panorama chosen once among its bluish pixels and kept beside the picture,
// swept 200 a call around the view direction and painted into the displayed panorama copy when
// their weight passes the threshold of the sky's brightness and the cloud veil.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/messaggi.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/stato_corsa.h"

namespace {

// Makes the sky-point file of the freshly loaded picture: 3001 points, each the first of 30 random
// tries whose blue part passes 120 (or the thirtieth), with a weight w^5 x 10.
void crea_punti_cielo(const std::string& file) {
  const platform::Surface& s = stato_paesaggio.immagini_sfondo[0];
  const double w = s.width(), h = s.height();
  std::string testo;
  for (int n = 0; n <= 3000; ++n) {
    int64_t x = 0, y = 0;
    for (int prova = 0; prova < 30; ++prova) {
      x = platform::round_half_even(platform::random_uniform() * w);
      y = platform::round_half_even(platform::random_uniform() * (h - 5));
      const platform::Colore c = s.get_pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
      if (c != platform::kInvalidColour && platform::blue_of(c) > 120) break;
    }
    const auto peso = static_cast<int>(std::pow(platform::random_uniform(), 5) * 10);
    testo += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(peso) + "\r\n";
  }
  platform::write_file_atomic(file, testo);
}

}  // namespace

void prepara_punti_cielo() {
  StatoPaesaggio& p = stato_paesaggio;
  const std::string file = p.percorso_sfondo + ".txt";
  if (!platform::file_exists(file)) crea_punti_cielo(file);
  p.stelle.fill({});
  std::string testo;
  platform::read_file(file, testo);
  // the numbers three at a time, separated by commas, blanks or line breaks
  size_t i = 0;
  const auto prossimo = [&](int64_t& valore) {
    while (i < testo.size() && (testo[i] == ',' || testo[i] == ' ' || testo[i] == '\r' || testo[i] == '\n' ||
                                testo[i] == '\t'))
      ++i;
    if (i >= testo.size()) return false;
    const size_t inizio = i;
    while (i < testo.size() && testo[i] != ',' && testo[i] != ' ' && testo[i] != '\r' && testo[i] != '\n' &&
           testo[i] != '\t')
      ++i;
    valore = std::strtoll(testo.substr(inizio, i - inizio).c_str(), nullptr, 10);
    return true;
  };
  const auto a_fine = [&] {
    size_t j = i;
    while (j < testo.size() && (testo[j] == ',' || testo[j] == ' ' || testo[j] == '\r' || testo[j] == '\n' ||
                                testo[j] == '\t'))
      ++j;
    return j >= testo.size();
  };
  // A number beyond what a point holds is held to its range (a pixel far off the panorama is never
  // painted) rather than wrapped onto it, and the file is noted once.
  bool fuori_campo = false;
  const auto entro = [&](int64_t v, int64_t minimo, int64_t massimo) {
    if (v < minimo || v > massimo) fuori_campo = true;
    return std::clamp(v, minimo, massimo);
  };
  int32_t n = 0;
  int64_t x = 0, y = 0, peso = 0;
  while (!a_fine()) {
    auto& punto = p.stelle[static_cast<size_t>(n)];
    if (!prossimo(x)) break;
    punto.x = static_cast<int16_t>(entro(x, INT16_MIN, INT16_MAX));
    if (a_fine()) break;
    prossimo(y);
    punto.y = static_cast<int16_t>(entro(y, INT16_MIN, INT16_MAX));
    if (a_fine()) break;
    prossimo(peso);
    punto.peso = static_cast<uint8_t>(entro(peso, 0, UINT8_MAX));
    if (a_fine()) break;
    ++n;
    if (n > 10000) break;
  }
  p.numero_stelle = n;
  if (fuori_campo) nota_caricamento("Punti del cielo fuori campo, limitati: " + platform::host_path(file));
}

void disegna_stelle() {
  StatoPaesaggio& p = stato_paesaggio;
  double& luce = vista.luce_giorno;
  if (luce == 10) {
    luce = 9;
    p.indice_stelle = 0;
    p.velo_stelle = p.luce_meteo < 0.999 ? 15 : 0;
  }
  const double passo = 0.2 * stato_corsa.passo_tempo;
  p.velo_stelle += p.luce_meteo < 0.999 ? passo : -passo;
  p.velo_stelle = std::fmin(15.0, std::fmax(0.0, p.velo_stelle));
  if (p.velo_stelle > 0 && p.velo_stelle < 15 && std::fabs(luce - p.luce_sfondo) <= 0.004) luminosita_sfondo_varia();
  if (luce < 8 && p.luce_sfondo > 0.8) return;

  // the buffer being filled: 0 while buffer_stelle_in_riempimento is -1, else 1
  const auto riempito = [&] { return p.buffer_stelle_in_riempimento == -1 ? 0 : 1; };
  if (p.indice_stelle == 0) {
    const int32_t c = ((p.scostamento_sfondo + 10200) % 3300 + 3300) % 3300;
    p.finestra_stelle = {c - 350, c + 350};
    p.soglia_stelle = p.luce_sfondo * 17 + p.velo_stelle;
    p.numero_punti_stelle[static_cast<size_t>(riempito())] = 0;
  }
  for (int k = 0; k < 200; ++k) {
    // Up to the entry of the count's index, and never past the table.
    if (p.indice_stelle > p.numero_stelle || p.indice_stelle >= static_cast<int32_t>(p.stelle.size())) {
      p.indice_stelle = 0;
      p.buffer_stelle_in_riempimento = p.buffer_stelle_in_riempimento == -1 ? 0 : -1;
      break;
    }
    const auto& punto = p.stelle[static_cast<size_t>(p.indice_stelle)];
    const int32_t l = p.finestra_stelle[0], r = p.finestra_stelle[1];
    const bool dentro = l < 0      ? (punto.x > l + 3300 || punto.x < r)
                        : r > 3300 ? (punto.x > l || punto.x < r - 3300)
                                   : (l < punto.x && punto.x < r);
    if (dentro) {
      const int64_t b = platform::round_half_even(punto.peso - p.soglia_stelle);
      if (b >= 0) {
        const int32_t x = punto.x, y = punto.y;
        const auto i = static_cast<size_t>(riempito());
        const auto segmento = [&, i](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
          int32_t& n = p.numero_punti_stelle[i];
          if (n + 2 > 10000) return;
          p.punti_stelle[i][static_cast<size_t>(n)] = {x1, y1};
          p.punti_stelle[i][static_cast<size_t>(n) + 1] = {x2, y2};
          n += 2;
        };
        if (b <= 4) {
          segmento(x, y, x + 1 + static_cast<int32_t>(b / 3), y);
        } else if (b <= 6) {
          segmento(x, y, x + 2, y);
          segmento(x, y - 1, x + 1, y - 1);
        } else if (b <= 8) {
          segmento(x, y, x + 2, y);
          segmento(x, y - 1, x + 2, y - 1);
        } else {
          segmento(x, y, x + 3, y);
          segmento(x, y - 1, x + 3, y - 1);
        }
      }
    }
    ++p.indice_stelle;
  }
  if (p.luce_sfondo < 0.75) {
    platform::Surface& s = p.immagini_sfondo[0];
    s.fore_color = platform::rgb(255, 255, 255);
    const auto disegnato = static_cast<size_t>(1 - riempito());
    for (int32_t j = 0; j + 1 < p.numero_punti_stelle[disegnato]; j += 2)
      s.polyline(&p.punti_stelle[disegnato][static_cast<size_t>(j)], 2);
  }
}
