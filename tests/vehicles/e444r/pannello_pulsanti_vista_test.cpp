// The other-controls panel opened with its key in the running program covers the view's scroll
// buttons: it opens over the view's right corner, where the buttons stand, and lies above them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/controls.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

// Where a control stands among the main window's controls, back to front.
long posto(const platform::Control& c) {
  const std::vector<platform::Control*>& v = platform::form1().children();
  return std::find(v.begin(), v.end(), &c) - v.begin();
}

bool copre(const platform::Control& sopra, const platform::Control& sotto) {
  return sopra.left() <= sotto.left() && sotto.left() + sotto.width() <= sopra.left() + sopra.width() &&
         sopra.top() <= sotto.top() && sotto.top() + sotto.height() <= sopra.top() + sopra.height();
}

TEST(PannelloPulsantiVista, TheOpenPanelCoversTheViewScrollButtons) {
  halvico_test::CartellaProgramma cartella;
  halvico_test::ProgrammaProva programma;
  ControlliForm1& f = controlli_form1();
  int fotogramma = 0;
  bool controllato = false;
  programma.guida([&] {
    if (fotogramma++ == 0) {
      // the scroll buttons shown by their menu item, then the panel's key (Insert)
      if (!f.visualizza_scroll_finestra.checked()) f.visualizza_scroll_finestra.click();
      platform::form1().send_key(45, 0, true);
      platform::form1().send_key(45, 0, false);
      return true;
    }
    EXPECT_TRUE(f.Picture_comandi.visible());
    for (size_t i : {0u, 1u}) {
      EXPECT_TRUE(f.Command17[i].visible()) << i;
      EXPECT_TRUE(copre(f.Picture_comandi, f.Command17[i])) << i;
      EXPECT_LT(posto(f.Command17[i]), posto(f.Picture_comandi)) << i << ": drawn over the panel";
    }
    // the message window's close button stays above the panel
    EXPECT_GT(posto(f.Command17[2]), posto(f.Picture_comandi));
    controllato = true;
    return false;
  });
  EXPECT_TRUE(controllato);
}

}  // namespace
