// The fog over the view: while a fog is in force, in the fade after it, and the distant bank of a
// fog object ahead; with it the fading distance the colour routines use.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/numbers.h"
#include "scenery/core/proiezione.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/landscape/paesaggio.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"

namespace {

// Surface words are 0x00RRGGBB; the fog colour is 0x00BBGGRR.
uint32_t parola_nebbia() {
  // Colore carries red in its low byte while the surface words carry it in bits 16 to 23, so the
  // components are taken apart and put back in reverse order before any blending by shifts.
  const auto c = static_cast<platform::Colore>(vista.colore_nebbia.colore);
  return (static_cast<uint32_t>(platform::red_of(c)) << 16) | (static_cast<uint32_t>(platform::green_of(c)) << 8) |
         static_cast<uint32_t>(platform::blue_of(c));
}

// The solid fog from the top of the view down to (but not including) row `fondo`.
void riempi_nebbia(int32_t alto, int32_t fondo) {
  platform::Surface& v = vista_immagine();
  const auto c = static_cast<platform::Colore>(vista.colore_nebbia.colore);
  v.fore_color = c;
  v.fill_color = c;
  v.fill_rect(0, alto, 601, fondo, c);
}

}  // namespace

// Projects the bank to get a scale, derives from it a solid block between two rows, then blends a
// band below and a band above into the pixels already in the view, so the scenery behind must be
// drawn first. It overwrites the shared projection results in vista.
void disegna_nebbia_lontana() {
  StatoPaesaggio& p = stato_paesaggio;
  stato_scenario_vista& v = vista;
  proietta_riquadro_rapido(static_cast<int32_t>(p.posizione_banco_nebbia + 250), 2.0, 4.2, -1);
  const double y1 = v.proiezione_y1, s = v.proiezione_scala_y_ridotta;
  const int32_t a = static_cast<int32_t>(std::min<int64_t>(110, platform::round_half_even(61 * s)));
  const int32_t b = static_cast<int32_t>(std::min<int64_t>(110, platform::round_half_even(std::max(16.0, 90 * s))));
  const double d = p.posizione_banco_nebbia - stato_corsa.posizione_treno;
  const double vb = p.visibilita_banco_nebbia;
  double vis = vb;
  // Beyond 30 m both cases tend to 205 with distance and reach the bank's own value on approach.
  // For 300: at 430 m e is 400 and vis 205, at 230 m e is 200 and vis is back to 300. For 100: at
  // 200 m vis is 170, at 130 m it is 100.
  if (d > 30) {
    const double e = d - 30;
    vis = vb > 200 ? std::min(vb, static_cast<double>(platform::round_half_even(std::max(205.0, 550 - e))))
                   : std::max(vb, static_cast<double>(platform::round_half_even(std::min(205.0, e))));
  }
  // a bank thinner than 20 m counts as 20 m
  const double riga = y1 + 5.75 * s - std::pow(std::max(0.0, vis - 20), 0.3) / 0.064 + 74.2;
  p.riga_nebbia = static_cast<double>(platform::round_half_even(riga));
  const auto fondo = static_cast<int32_t>(p.riga_nebbia);
  const auto alto = static_cast<int32_t>(platform::round_half_even(y1 - 200 * s + 59));
  // Only the fill is clamped to row 0; alto keeps its real value because the upper band is placed
  // from it.
  riempi_nebbia(std::max(0, alto), fondo);

  platform::Surface& superficie = vista_immagine();
  const uint32_t f = parola_nebbia();
  const auto mescola = [f](uint32_t& c, double w) {
    if (w <= 0) return;
    if (w >= 1) {
      c = (c & 0xFF000000u) | f;
      return;
    }
    uint32_t r = 0;
    for (int sh = 0; sh <= 16; sh += 8) {
      const double x = ((c >> sh) & 0xFF) * (1 - w) + ((f >> sh) & 0xFF) * w;
      // nearest, halves to even (x lies within 0..255)
      auto n = static_cast<uint32_t>(x + 0.5);
      // Adding 0.5 rounds halves up, so an odd result is taken back: 2.5 gives 3, then 2, while
      // 3.5 stays at 4.
      if (static_cast<double>(n) - x == 0.5 && (n & 1u)) --n;
      r |= std::min(n, 255u) << sh;
    }
    c = (c & 0xFF000000u) | r;
  };
  // lower band: rows riga_nebbia down
  if (a > 0) {
    // The ramp keeps the 80 to 110 proportion of the near fog at any scale: 55 rows give a ramp of
    // 40.
    const auto cc = static_cast<double>(platform::round_half_even(a * 80.0 / 110));
    std::array<double, 600> scarto{};  // the profile's share by column
    for (size_t k = 0; k < scarto.size(); ++k) scarto[k] = v.profilo_nebbia[k] * a / 110.0;
    for (int32_t i = 0; i < a; ++i) {
      // i counts upwards from the bottom of the band, so the weight is greatest at row fondo and
      // joins the solid block.
      const int32_t y = fondo + (a - 1 - i);
      if (y < 0 || y >= superficie.height() || cc <= 0) continue;
      uint32_t* riga_px = superficie.scanline(y);
      for (int32_t k = 0; k < std::min(600, superficie.width()); ++k) {
        const double u = std::clamp(i - scarto[static_cast<size_t>(k)], 0.0, cc);
        mescola(riga_px[k], u / cc);
      }
    }
  }
  // upper band: the cloud edge above the bank, turning with the panorama
  if (alto > 1) {
    const auto cc = static_cast<double>(platform::round_half_even(0.7 * b));
    std::array<double, 600> nuvola{};  // the cloud edge under each view column
    for (size_t k = 0; k < nuvola.size(); ++k) {
      // Uses the panorama's own offset, so the edge stays fixed to the background as the view
      // turns. The double modulo wraps both ends: offset 3000 with k 400 gives column 100, offset
      // -300 with k 0 gives column 3000.
      const auto col = static_cast<size_t>(((p.scostamento_sfondo + 3300 + static_cast<int32_t>(k)) % 3300 + 3300) % 3300);
      nuvola[k] = v.ondulazione_nebbia[col] * b / 110.0;
    }
    for (int32_t i = 0; i < b; ++i) {
      const int32_t y = alto - 1 - i;
      if (y < 0 || y >= superficie.height() || cc <= 0) continue;
      uint32_t* riga_px = superficie.scanline(y);
      for (int32_t k = 0; k < std::min(600, superficie.width()); ++k) {
        const double u = std::clamp((cc - i) + nuvola[static_cast<size_t>(k)], 0.0, cc);
        mescola(riga_px[k], u / cc);
      }
    }
  }
}

// A positive visibilita_nebbia draws the near fog and cancels the bank; at zero, a positive
// ingresso_nebbia runs the fade, during which the bank waits undrawn; with both at zero only the
// bank can appear.
void disegna_nebbia() {
  StatoPaesaggio& p = stato_paesaggio;
  const double vv = p.visibilita_nebbia;
  double& ingresso = p.ingresso_nebbia;
  if (!(vv == 0 && ingresso > 0)) {
    if (vv > 0) p.posizione_banco_nebbia = 0;
    if (p.posizione_banco_nebbia > 0) {
      disegna_nebbia_lontana();
      p.distanza_nebbia = p.posizione_banco_nebbia - stato_corsa.posizione_treno + p.visibilita_banco_nebbia;
      if (ingresso == 0) return;
    }
  }
  if (vv == 0) {
    if (ingresso == 0) {
      p.distanza_nebbia = 0;
      return;
    }
    // The fade advances with speed times time step, so it stands still while the train does.
    const double s = stato_corsa.passo_tempo * stato_corsa.velocita_treno;
    ingresso -= s * (400 - ingresso) * 0.005;
    p.distanza_nebbia += 3 * s;
    // Below 160 the same step is applied a second time, so the end of the fade runs about twice as
    // fast.
    if (ingresso < 160) {
      ingresso -= s * (400 - ingresso) * 0.005;
      p.distanza_nebbia += 3 * s;
    }
    if (ingresso <= 0) {
      ingresso = 0;
      p.distanza_nebbia = 0;
      return;
    }
    ingresso = std::min(ingresso, 325.0);
    p.distanza_nebbia = std::min(p.distanza_nebbia, 500.0);
    // This floor comes after the cap of 500 so that it prevails: a fog that began at 600 keeps
    // 600.
    if (p.distanza_nebbia < p.visibilita_nebbia_iniziale) p.distanza_nebbia = p.visibilita_nebbia_iniziale;
  } else {
    // Rearmed in each frame of fog, so the fade starts from 325 and from the last visibility in
    // force.
    ingresso = 325;
    p.distanza_nebbia = vv;
    p.visibilita_nebbia_iniziale = static_cast<int32_t>(platform::round_half_even(vv));
  }

  auto riga = static_cast<int32_t>(platform::round_half_even(270 - std::pow(std::max(23.0, vv) - 20, 0.3) / 0.064));
  // The curve already gives row 196 at 200; from there the row rises by one per 50, up to 191
  // beyond 450.
  if (vv > 450) riga = 191;
  else if (vv > 400) riga = 192;
  else if (vv > 350) riga = 193;
  else if (vv > 300) riga = 194;
  else if (vv > 250) riga = 195;
  else if (vv > 200) riga = 196;
  // The saved row holds until ingresso - 75 drops below it: with 208 saved, the edge starts to
  // climb once ingresso is under 283, and at 100 it stands at row 25.
  if (vv == 0) riga = static_cast<int32_t>(platform::round_half_even(std::min<double>(p.riga_nebbia_salvata, ingresso - 75)));
  if (vv > 0) p.riga_nebbia_salvata = riga;
  p.riga_nebbia = riga;

  riempi_nebbia(0, riga);
  platform::Surface& superficie = vista_immagine();
  const uint32_t f = parola_nebbia();
  // Late in the fade riga is negative, hence the lower bound of 0.
  for (int32_t y = std::max(0, riga); y < std::min(riga + 110, superficie.height()); ++y) {
    const int32_t i = riga + 109 - y;
    uint32_t* px = superficie.scanline(y);
    for (int32_t k = 0; k < std::min(600, superficie.width()); ++k) {
      const int32_t w = std::clamp(i - static_cast<int32_t>(vista.profilo_nebbia[static_cast<size_t>(k)]), 0, 80);
      // Weights run from 0 to 256 so that a full one replaces the pixel exactly; i 69 with a
      // profile of 29 gives 40, hence 128, an even mix.
      const uint32_t a = static_cast<uint32_t>(w) * 256 / 80;
      if (a == 0) continue;
      uint32_t c = px[k], r = 0;
      for (int sh = 0; sh <= 16; sh += 8)
        r |= ((((c >> sh) & 0xFF) * (256 - a) + ((f >> sh) & 0xFF) * a) / 256) << sh;
      px[k] = (c & 0xFF000000u) | r;
    }
  }
}
