// The panorama: the zone of the train, the picture of the zone, the window that turns with the
// heading, and the darkening of the displayed copy with the daylight, one scan line at a time.
#include <algorithm>
#include <cmath>
#include <string>

#include "line/file_scenario.h"
#include "line/stato_linea.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"

namespace {

constexpr int larghezza_striscia = 3300;
constexpr int righe_finestra = 192;

// The picture cannot serve: the run ends with a message naming the file and what is wrong.
[[noreturn]] void sfondo_inservibile(const std::string& file, const std::string& motivo) {
  errore_fatale("  sfondo\r\n" + file + "\r\n" + motivo);
}

}  // namespace

double decodifica_orientamento_sfondi(int32_t indice) {
  const std::string& codici = stato_linea.scenario.dati_sfondi[0];
  if (codici.size() <= 896 || indice < 0) return 0;
  // the three characters of the zone read as a decimal number: blanks skipped, a sign, digits
  std::string cifre;
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(indice) * 3 + static_cast<size_t>(k);
    if (i < codici.size() && codici[i] != ' ') cifre += codici[i];
  }
  double valore = 0, segno = 1;
  size_t i = 0;
  if (i < cifre.size() && (cifre[i] == '-' || cifre[i] == '+')) segno = cifre[i++] == '-' ? -1 : 1;
  for (; i < cifre.size() && cifre[i] >= '0' && cifre[i] <= '9'; ++i) valore = valore * 10 + (cifre[i] - '0');
  return segno * valore - 400;
}

int32_t carica_immagini_sfondo(int32_t numero) {
  StatoPaesaggio& p = stato_paesaggio;
  // Every path lies under the program folder: the line's own pictures only for a plain line name.
  if (numero <= 100) {
    p.percorso_sfondo = stato_corsa.cartella_programma + "\\bmp\\sfondo" + std::to_string(numero);
  } else {
    if (!nome_file_sicuro(stato_corsa.nome_percorso))
      sfondo_inservibile(stato_corsa.nome_percorso, "nome di percorso non valido");
    p.percorso_sfondo = stato_corsa.cartella_programma + "\\scenari\\" + stato_corsa.nome_percorso + "_sfondo" +
                        std::to_string(numero - 100);
  }
  const std::string file = p.percorso_sfondo + ".bmp";
  if (!p.immagini_sfondo[0].load_bitmap(file) || !p.immagini_sfondo[1].load_bitmap(file))
    sfondo_inservibile(platform::host_path(file), "immagine mancante o non leggibile");
  const record_zona_sfondo& zona = stato_linea.scenario.zone_sfondo[static_cast<size_t>(p.zona_sfondo)];
  const int righe_minime = 238 - zona.spostamento_verticale;
  const int w = p.immagini_sfondo[0].width(), h = p.immagini_sfondo[0].height();
  if (w < larghezza_striscia || h < righe_minime || 46 - zona.spostamento_verticale < 0)
    sfondo_inservibile(platform::host_path(file), "immagine di " + std::to_string(w) + " x " + std::to_string(h) +
                                                      " pixel; servono " + std::to_string(larghezza_striscia) + " x " +
                                                      std::to_string(righe_minime));
  p.altezza_panorama = h;
  p.pixel_sfondo.assign(static_cast<size_t>(w) * 4 + 1, 0);
  prepara_punti_cielo();
  if (zona.cielo_fisso == 0) cielo_stabilizza();
  return numero;
}

void disegna_sfondo() {
  StatoPaesaggio& p = stato_paesaggio;
  auto& zone = stato_linea.scenario.zone_sfondo;
  const double treno = stato_corsa.posizione_treno;
  int32_t z = p.zona_sfondo;
  if (z < 0 || z >= numero_zone_sfondo) z = 0;
  if (z > 0 && zone[static_cast<size_t>(z)].posizione == 0) z = 0;
  while (z < numero_zone_sfondo - 1 && zone[static_cast<size_t>(z) + 1].posizione > 0 &&
         zone[static_cast<size_t>(z) + 1].posizione < treno)
    ++z;
  while (z > 0 && zone[static_cast<size_t>(z)].posizione > treno) --z;
  p.zona_sfondo = z;
  record_zona_sfondo& zona = zone[static_cast<size_t>(z)];
  if (zona.sfondo == 0) zona.sfondo = 1;

  if (p.sfondo_caricato == 0 || p.sfondo_caricato != zona.sfondo || zona.cielo_fisso != p.cielo_fisso_caricato) {
    p.sfondo_caricato = carica_immagini_sfondo(zona.sfondo);
    p.cielo_fisso_caricato = zona.cielo_fisso;
  }

  // The heading of the window, brought back into (-3.1415, 3.1415] however far it lies.
  double d = decodifica_orientamento_sfondi(z) * 3.1415 / 180 + (stato_corsa.angolo_direzione_vista - 3.1415 / 2);
  if (!std::isfinite(d)) d = 0;
  if (d > 3.1415) d -= 6.283;
  if (d > 3.1415 || d <= -3.1415) {
    d = std::fmod(d, 6.283);
    if (d > 3.1415) d -= 6.283;
    if (d <= -3.1415) d += 6.283;
  }
  p.direzione_sfondo = d;
  p.scostamento_sfondo = static_cast<int32_t>(platform::round_half_even(1350 - d * 525.45));

  const int32_t x = p.scostamento_sfondo;
  const int32_t riga = 46 - zona.spostamento_verticale;
  const platform::Surface& striscia = p.immagini_sfondo[0];
  platform::Surface& v = vista_immagine();
  if (x < 0) {
    v.bitblt(-x, 0, 600 + x, righe_finestra, striscia, 0, riga);
    v.bitblt(0, 0, -x, righe_finestra, striscia, larghezza_striscia + x, riga);
  } else if (x > 2700) {
    v.bitblt(0, 0, larghezza_striscia - x, righe_finestra, striscia, x, riga);
    v.bitblt(larghezza_striscia - x, 0, x - 2700, righe_finestra, striscia, 0, riga);
  } else {
    v.bitblt(0, 0, 600, righe_finestra, striscia, x, riga);
  }
}

void luminosita_sfondo_varia() {
  StatoPaesaggio& p = stato_paesaggio;
  int32_t& r = p.riga_luminosita_sfondo;
  if (r == 0) p.luce_sfondo_precedente = vista.luce_giorno;
  platform::Surface& mostrata = p.immagini_sfondo[0];
  const platform::Surface& originale = p.immagini_sfondo[1];
  const int32_t h = originale.height();
  if (r <= h) {
    // scan lines count from the bottom: scan line r is picture row h - 1 - r
    if (r < h && mostrata.height() == h) {
      const int32_t w = std::min(originale.width(), mostrata.width());
      const uint32_t* da = originale.scanline(h - 1 - r);
      uint32_t* a = mostrata.scanline(h - 1 - r);
      // Each of the 256 levels of a component scaled once for the whole row.
      const double f = p.luce_sfondo_precedente;
      uint32_t scala[256];
      for (uint32_t b = 0; b < 256; ++b)
        scala[b] = static_cast<uint32_t>(std::clamp<int64_t>(platform::round_half_even(static_cast<double>(b) * f), 0, 255));
      for (int32_t i = 0; i < w; ++i) {
        const uint32_t c = da[i];
        a[i] = (c & 0xFF000000u) | (scala[(c >> 16) & 0xFF] << 16) | (scala[(c >> 8) & 0xFF] << 8) | scala[c & 0xFF];
      }
    }
    r += 4;
    return;
  }
  switch (r % 4) {
    case 0: r = 2; break;
    case 2: r = 1; break;
    case 1: r = 3; break;
    default:
      p.luce_sfondo = p.luce_sfondo_precedente;
      r = 0;
  }
}
