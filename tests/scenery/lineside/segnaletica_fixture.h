// Common set-up of the lineside drawers' tests: the view picture at its full height over a straight
// line of 5000 m in 100 open-air sections, the eye at metre 1000, and the helpers that read the
// recorded calls.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/vista_fixture.h"
#include "scenery/lineside/segnaletica.h"

class SegnaleticaTest : public VistaTest {
 protected:
  void SetUp() override {
    VistaTest::SetUp();
    controlli_form1().Picture2.move(0, 0, 600, 434);
    linea_dritta(5000, 1000);
    tratte(100);
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    platform::set_time_of_day_source({});
    VistaTest::TearDown();
  }

  static void colore(int e, platform::Colore c) {
    vista.tavolozza[static_cast<size_t>(e)].colore = static_cast<int32_t>(c);
  }
  static record_oggetto_linea& slot(int32_t sezione, int i = 0) {
    return stato_linea.tratte[static_cast<size_t>(sezione)].oggetti[static_cast<size_t>(i)];
  }
  // What the object dispatcher draws for section `sezione`, recorded.
  static std::vector<platform::DrawCall> dispaccia_sezione(int32_t sezione) {
    auto& s = vista_immagine();
    s.start_recording();
    disegna_oggetto(sezione);
    return s.stop_recording();
  }
  static std::vector<platform::DrawCall> di(const std::vector<platform::DrawCall>& c,
                                            platform::Primitive p) {
    std::vector<platform::DrawCall> r;
    std::copy_if(c.begin(), c.end(), std::back_inserter(r),
                 [&](const platform::DrawCall& d) { return d.primitive == p; });
    return r;
  }
  static long conta(const std::vector<platform::DrawCall>& c, platform::Primitive p) {
    return std::count_if(c.begin(), c.end(),
                         [&](const platform::DrawCall& d) { return d.primitive == p; });
  }
  static std::vector<std::string> testi(const std::vector<platform::DrawCall>& c) {
    std::vector<std::string> t;
    for (const platform::DrawCall& d : di(c, platform::Primitive::DrawText)) t.push_back(d.text);
    return t;
  }
};
