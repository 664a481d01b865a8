// Tests on the demo line "Rassegna" with its scenario "2117", loaded from the staged program folder
// before each test as a run loads it; after the test the program folder is put back and the view
// and line state cleared.
#pragma once

#include <gtest/gtest.h>

#include "base/form1_controlli.h"
#include "line/stato_linea.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"
#include "support/vista_linea.h"

namespace halvico_test {

template <class Base = ::testing::Test>
class SuRassegna : public Base {
 protected:
  void SetUp() override {
    ASSERT_TRUE(carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  }
  void TearDown() override {
    auto& s = vista_immagine();
    if (s.recording()) s.stop_recording();
    vista.reset();
    stato_linea.reset();
  }

 private:
  CartellaSalvata cartella_;
};

}  // namespace halvico_test
