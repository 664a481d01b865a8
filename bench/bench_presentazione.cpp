// Presenting a frame: the main window's refresh and the view's, then the yield that paints them,
// laid out as in a run (the 803 x 602 cab under a 600 x 242 view and a scroll button). Headless:
// the painting into the window's backing image is measured, not the copy to a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/forms.h"

namespace {

struct Finestra {
  platform::PictureBox vista{"Picture2"};
  platform::CommandButton freccia{"Command17"};
  Finestra() {
    static int argc = 1;
    static char name[] = "halvico_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::init_application(argc, argv);
    platform::Form& f = platform::form1();
    f.add(vista);
    f.add(freccia);
    vista.move(0, 0, 600, 242);
    freccia.move(582, 30, 18, 22);
    f.surface().back_color = platform::rgb(90, 90, 100);
    f.surface().clear();
    f.show();
    presenta();
  }
  ~Finestra() {
    platform::Form& f = platform::form1();
    f.remove(freccia);
    f.remove(vista);
    f.hide();
    platform::do_events();
  }
  void presenta() {
    platform::form1().refresh();
    vista.refresh();
    platform::do_events();
  }
};

// Nothing drawn since the last frame: nothing to paint.
void BM_PresentaNienteCambiato(benchmark::State& state) {
  Finestra w;
  for (auto _ : state) w.presenta();
}
BENCHMARK(BM_PresentaNienteCambiato)->Unit(benchmark::kMicrosecond);

// A frame on the move: the whole view drawn anew and three instruments' needles in the cab.
void BM_PresentaVistaELancette(benchmark::State& state) {
  Finestra w;
  platform::Surface& cabina = platform::form1().surface();
  int n = 0;
  for (auto _ : state) {
    ++n;
    w.vista.surface().fill_rect(0, 0, 600, 242, platform::rgb(n & 0xFF, 120, 200));
    for (int i = 0; i < 3; ++i)
      cabina.fill_rect(120 + 200 * i, 300 + (n & 7), 150 + 200 * i, 304 + (n & 7), platform::rgb(240, n & 0xFF, 0));
    w.presenta();
  }
}
BENCHMARK(BM_PresentaVistaELancette)->Unit(benchmark::kMicrosecond);

// The whole cab drawn anew with new colours (after a scroll or a new cab picture).
void BM_PresentaCabinaIntera(benchmark::State& state) {
  Finestra w;
  platform::Surface& cabina = platform::form1().surface();
  int n = 0;
  for (auto _ : state) {
    ++n;
    cabina.fill_rect(0, 0, 803, 602, platform::rgb(n & 0xFF, 60, 60));
    w.presenta();
  }
}
BENCHMARK(BM_PresentaCabinaIntera)->Unit(benchmark::kMicrosecond);

}  // namespace
