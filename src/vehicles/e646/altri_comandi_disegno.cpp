// The E.646's other-controls panel as the driver sees it while it is open: the panel's picture,
// the bipolar and first-raise switches and the two CEM electrovalve buttons in their states, the
// notice that the cab's high-voltage side is closed while a pantograph switch is on, the CEM disc
// at its position and the hand-brake wheel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/form1_controlli.h"
#include "platform/numbers.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/e646/e646.h"

namespace e646 {

namespace {

void copia(platform::Surface& su, int sprite, const posizione_cabina& p) {
  comune::copia_sprite(su, sprite, p.x, p.y);
}

}  // namespace

void disegna_altri_comandi() {
  const StatoE646& e = stato_e646;
  StatoMezzo& m = stato_mezzo;
  if (!controlli_form1().Picture_comandi.visible()) {
    m.interruttore_primo_alzamento_disegnato = m.interruttore_primo_alzamento;
    return;
  }
  platform::Surface& su = comandi_immagine();
  comune::copia_sprite(su, 46, 0, 0);
  if (e.interruttore_bipolare == 1) copia(su, 47, m.posizione_bipolare);
  if (m.interruttore_primo_alzamento == 1) copia(su, 48, m.posizione_interruttore_primo_alzamento);
  m.interruttore_primo_alzamento_disegnato = m.interruttore_primo_alzamento;
  if (e.comando_elettrovalvola_cem_sx == 1) copia(su, 49, e.posizione_cem_elettrovalvola_sx);
  if (e.comando_elettrovalvola_cem_dx == 1) copia(su, 50, e.posizione_cem_elettrovalvola_dx);
  if (m.interruttore_t1 != 0 || m.interruttore_t2 != 0) {
    su.font_name = "arial";
    su.font_size = 16;
    su.font_bold = true;
    su.fore_color = platform::rgb(240, 15, 0);
    const unsigned formato =
        platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP;
    const int32_t y = e.posizione_cem_elettrovalvola_dx.y;
    su.draw_text("Cabina A.T.", {0, y, su.width(), y + 30}, formato);
    su.draw_text("Chiusa", {0, y + 25, su.width(), y + 55}, formato);
  }
  if (e.posizione_cem != 0) disegna_disco_cem();
  disegna_volantino_freno_mano();
}

void disegna_volantino_freno_mano() {
  StatoMezzo& m = stato_mezzo;
  m.volantino_freno_a_mano_disegnato = m.volantino_freno_a_mano;
  comune::disegna_volantino(comandi_immagine(), m.posizione_freno_a_mano, m.volantino_freno_a_mano);
}

void disegna_disco_cem() {
  StatoE646& e = stato_e646;
  const int32_t p = e.posizione_cem;
  if (p < 1) return;
  const int32_t gruppo = (p - 1) / 4, fase = (p - 1) % 4;
  int elemento = 51 + gruppo;
  double a = fase * -0.098;
  if (fase == 3) {
    elemento = 51 + (gruppo + 1) % 16;
    a = 0.098;
  }
  const platform::Surface* disco = comune::sprite_cabina(elemento);
  if (disco == nullptr || disco->width() == 0) return;
  const int32_t w = disco->width(), h = disco->height();
  platform::Surface& su = comandi_immagine();
  const posizione_cabina& c = e.posizione_cem_disco;
  const int32_t x0 = platform::round_i32(c.x - w / 2.0), y0 = platform::round_i32(c.y - h / 2.0);
  if (fase == 0) {
    su.bitblt(x0, y0, w, h, *disco, 0, 0);
    return;
  }
  // The disc turned by a about its centre, pixel by pixel; outside its circle the picture stays.
  const double cx = platform::round_i32(w / 2.0 + 0.5), cy = platform::round_i32(h / 2.0 + 0.5);
  const double limite = platform::round_i32((w / 2.0 - 1) * (w / 2.0 - 1));
  const double ca = std::cos(a), sa = std::sin(a);
  std::vector<uint32_t>& sorgente = e.pixel_disco_cem;
  std::vector<uint32_t>& ruotato = e.pixel_disco_cem_ruotato;
  sorgente.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  ruotato.assign(sorgente.size(), 0);
  // rows counted from the bottom, as a bitmap stores them
  auto indice = [w, h](int32_t i, int32_t j) {
    return static_cast<size_t>(h - 1 - j) * static_cast<size_t>(w) + static_cast<size_t>(i);
  };
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) sorgente[indice(i, j)] = disco->get_pixel(i, h - 1 - j);
  for (int32_t i = 0; i < w; ++i)
    for (int32_t j = 0; j < h; ++j) {
      const double dx = i - cx, dy = j - cy;
      int32_t si = i, sj = j;
      if ((dx + 1) * (dx + 1) + (dy + 1) * (dy + 1) <= limite) {
        si = platform::round_i32(dx * ca - dy * sa + cx);
        sj = platform::round_i32(dx * sa + dy * ca + cy);
        // a turned point of the rim may fall just outside: the nearest edge pixel
        si = std::min(std::max(si, 0), w - 1);
        sj = std::min(std::max(sj, 0), h - 1);
      }
      ruotato[indice(i, j)] = sorgente[indice(si, sj)];
    }
  platform::Surface girato(w, h);
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) girato.set_pixel(i, h - 1 - j, ruotato[indice(i, j)]);
  su.bitblt(x0, y0, w, h, girato, 0, 0);
}

}  // namespace e646
