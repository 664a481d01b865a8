// Common set-up of the scenery core's tests: the shared state at its start values, the start-up
// tables built, a straight line along the x axis and the eye on it looking ahead.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "line/stato_linea.h"
#include "platform/files.h"
#include "base/stato_corsa.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tabelle_iniziali.h"
#include "support/linea_memoria.h"

class VistaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cartella_ = platform::program_folder();
    vista.reset();
    stato_linea.reset();
    inizializza_generale();
  }
  void TearDown() override {
    vista.reset();
    stato_linea.reset();
    platform::set_program_folder(cartella_);
  }

  // Metre i at (i, 0); the eye at metre `occhio` looking towards growing metres.
  static void linea_dritta(int metri, double occhio) {
    auto& p = stato_linea.punti_linea;
    p.assign(static_cast<size_t>(metri), {});
    for (int i = 0; i < metri; ++i) p[static_cast<size_t>(i)] = {static_cast<double>(i), 0.0};
    guarda_da(occhio, 0, 1, 0);
  }

  // The eye at (x, y) looking along (dx, dy), as the viewpoint of a frame sets it.
  static void guarda_da(double x, double y, double dx, double dy) {
    stato_corsa.osservatore_x = x;
    stato_corsa.osservatore_y = y;
    stato_corsa.retro_x = x - dx * 10;
    stato_corsa.retro_y = y - dy * 10;
    stato_corsa.direzione_x = dx * 10 + 1e-10;
    stato_corsa.direzione_y = dy * 10;
    stato_corsa.tangente_direzione_vista = stato_corsa.direzione_y / stato_corsa.direzione_x;
    stato_corsa.angolo_direzione_vista = std::atan(stato_corsa.tangente_direzione_vista) +
                                         (stato_corsa.direzione_x < 0 ? 3.1415 : 0);
  }

  // The train at metre `p` of the straight line, the eye on it looking ahead.
  static void treno(double p) {
    halvico_test::treno_a(p);
    guarda_da(p, 0, 1, 0);
  }

  // Sections of 50 m, all open air.
  static void tratte(int numero) { stato_linea.tratte.assign(static_cast<size_t>(numero), {}); }
  static void galleria(int da, int a) {
    for (int n = da; n <= a; ++n) stato_linea.tratte[static_cast<size_t>(n)].galleria = 1;
  }

 private:
  std::string cartella_;
};

inline int32_t rgb_i(int r, int g, int b) { return r + 256 * g + 65536 * b; }
