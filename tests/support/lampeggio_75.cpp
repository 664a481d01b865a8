/*
 * Measures a flashing lamp by sampling: a hand-stepped clock moves on, the caller's drawing
 * routine runs, and the cab's pixels are compared with the lit picture. Equal neighbouring samples
 * merge into one spell, whose length grows by 10 ms each. The state is set up before the clock
 * starts.
 */
#include "support/lampeggio_75.h"

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "vehicles/comune/disegno_cabina.h"
#include "vehicles/stato_mezzo.h"

namespace halvico_test {

bool spia_75_accesa_in_cabina() {
  const platform::Surface* s = comune::sprite_cabina(119);
  if (s == nullptr) return false;
  const posizione_cabina& p = stato_mezzo.posizione_rs_spia_75;
  const platform::Surface& cabina = platform::form1().surface();
  for (int y = 0; y < s->height(); ++y)
    for (int x = 0; x < s->width(); ++x)
      if (cabina.get_pixel(p.x + x, p.y + y) != s->get_pixel(x, y)) return false;
  return true;
}

void mostra_codice_75_lampeggiante() {
  StatoLinea& l = stato_linea;
  StatoMezzo& m = stato_mezzo;
  l.scenario.stato_iniziale.valore_168 = 1;
  l.alimentazione_rs = 1;
  l.codice_rs = l.codice_rs_precedente = 75;
  m.chiave_rs = m.chiave_rs_precedente = 1;
}

fasi_lampeggio lampeggio_attraverso_mezzanotte(void (*disegna_spie_rs)()) {
  mostra_codice_75_lampeggiante();

  platform::ManualClock orologio(5000, 86400 - 3.0);
  std::vector<std::pair<bool, int>> fasi;
  // 700 steps of 10 ms cover 7 s, so midnight falls at step 300.
  for (int passo = 0; passo < 700; ++passo) {
    orologio.advance_ms(10);
    disegna_spie_rs();
    const bool a = spia_75_accesa_in_cabina();
    if (fasi.empty() || fasi.back().first != a) fasi.push_back({a, 0});
    fasi.back().second += 10;
  }
  fasi_lampeggio r;
  // Writing i + 1 < size() keeps an empty list from wrapping the unsigned bound.
  for (size_t i = 1; i + 1 < fasi.size(); ++i) (fasi[i].first ? r.accese : r.spente).push_back(fasi[i].second);
  return r;
}

}  // namespace halvico_test
