// Every dialog and box of the main window, as the start-up lays the window out and captions it:
// each caption fits its control at the control's font (measured by the toolkit), each frame lies
// inside the main window's client area, and each field of a frame is named by a label over it or
// beside it. The controls are walked from the windows themselves, so a new dialog is checked too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/testi.h"
#include "consist/controlli_configurazione.h"
#include "platform/application.h"
#include "platform/captions.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "shell/crea_controlli.h"
#include "shell/didascalie.h"
#include "shell/finestre.h"
#include "support/cartella_programma.h"

namespace {

using platform::Control;

class DialoghiMisure : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    platform::set_screen_source([] { return platform::ScreenInfo{1280, 1024, 32}; });
    sistema_finestre();
    testi_messaggi();
  }

  halvico_test::CartellaProgramma cartella_;
};

// Every control below a container, depth first.
void raccogli(const Control& contenitore, std::vector<const Control*>& controlli) {
  for (const Control* c : contenitore.children()) {
    controlli.push_back(c);
    raccogli(*c, controlli);
  }
}

std::vector<const Control*> controlli_di(const Control& finestra) {
  std::vector<const Control*> controlli;
  raccogli(finestra, controlli);
  return controlli;
}

// The place of a control in the client area of its window.
struct Rettangolo {
  int left, top, right, bottom;
};
Rettangolo nel_modulo(const Control& c, const Control& modulo) {
  Rettangolo r{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
  for (const Control* p = c.parent(); p != nullptr && p != &modulo; p = p->parent()) {
    r.left += p->left();
    r.right += p->left();
    r.top += p->top();
    r.bottom += p->top();
  }
  return r;
}

std::string percorso(const Control& c) {
  std::string nome = c.name();
  for (const Control* p = c.parent(); p != nullptr; p = p->parent()) nome = p->name() + "/" + nome;
  return nome;
}

bool campo(const Control* c) {
  return dynamic_cast<const platform::TextBox*>(c) != nullptr || dynamic_cast<const platform::ComboBox*>(c) != nullptr;
}

const platform::Label* etichetta(const Control* c) {
  const auto* l = dynamic_cast<const platform::Label*>(c);
  return l != nullptr && !l->caption().empty() ? l : nullptr;
}

// A field is named by the nearest label or field over it in its column (the fields of the same
// column, stacked under one heading, passed over), or by the nearest one to its left on its row.
bool nominato(const Control& f) {
  const Control* sopra = nullptr;
  const Control* sinistra = nullptr;
  for (const Control* c : f.parent()->children()) {
    if (c == &f || !c->visible() || (!campo(c) && etichetta(c) == nullptr)) continue;
    const bool colonna = c->left() < f.left() + f.width() && f.left() < c->left() + c->width();
    const bool riga = c->top() < f.top() + f.height() && f.top() < c->top() + c->height();
    const bool stessa_colonna = campo(c) && c->left() == f.left() && c->width() == f.width();
    if (colonna && !stessa_colonna && c->top() + c->height() <= f.top() &&
        (sopra == nullptr || c->top() + c->height() > sopra->top() + sopra->height()))
      sopra = c;
    if (riga && c->left() + c->width() <= f.left() &&
        (sinistra == nullptr || c->left() + c->width() > sinistra->left() + sinistra->width()))
      sinistra = c;
  }
  return etichetta(sopra) != nullptr || etichetta(sinistra) != nullptr;
}

}  // namespace

TEST_F(DialoghiMisure, EveryCaptionFitsItsControlAtItsFont) {
  int misurati = 0;
  for (platform::Form* modulo : {&platform::form1(), &platform::form5()}) {
    for (const Control* c : controlli_di(*modulo)) {
      const platform::CaptionRoom serve = platform::caption_room(*c);
      if (serve.width == 0) continue;
      ++misurati;
      EXPECT_LE(serve.width, c->width()) << percorso(*c) << " is cut: it needs " << serve.width << " px";
      EXPECT_LE(serve.height, c->height()) << percorso(*c) << " is cut: it needs " << serve.height << " px high";
    }
  }
  // The consist dialog alone has dozens of captions: the walk reached the windows' controls.
  EXPECT_GT(misurati, 60);
}

TEST_F(DialoghiMisure, EveryDialogLiesInsideTheMainWindow) {
  platform::Form& modulo = platform::form1();
  ASSERT_EQ(modulo.width(), 803);
  ASSERT_EQ(modulo.height(), 602);
  int dialoghi = 0;
  for (const Control* c : controlli_di(modulo)) {
    if (dynamic_cast<const platform::Frame*>(c) == nullptr) continue;
    ++dialoghi;
    const Rettangolo r = nel_modulo(*c, modulo);
    EXPECT_GE(r.left, 0) << percorso(*c);
    EXPECT_GE(r.top, 0) << percorso(*c);
    EXPECT_LE(r.right, modulo.width()) << percorso(*c);
    EXPECT_LE(r.bottom, modulo.height()) << percorso(*c);
  }
  EXPECT_GE(dialoghi, 10);
}

TEST_F(DialoghiMisure, EveryFieldOfADialogIsNamed) {
  int campi = 0;
  for (const Control* c : controlli_di(platform::form1())) {
    if (dynamic_cast<const platform::Frame*>(c) == nullptr) continue;
    for (const Control* f : c->children()) {
      if (!campo(f) || !f->visible()) continue;
      ++campi;
      EXPECT_TRUE(nominato(*f)) << percorso(*f) << " has no heading";
    }
  }
  EXPECT_GT(campi, 50);
}

// A frame that opens inside a dialog stands over every control of the dialog it covers.
TEST_F(DialoghiMisure, AFrameInsideADialogStandsOverWhatItCovers) {
  int interni = 0;
  for (const Control* c : controlli_di(platform::form1())) {
    if (dynamic_cast<const platform::Frame*>(c) == nullptr ||
        dynamic_cast<const platform::Form*>(c->parent()) != nullptr)
      continue;
    ++interni;
    const auto& fratelli = c->parent()->children();
    bool dopo = false;
    for (const Control* s : fratelli) {
      if (s == c) {
        dopo = true;
        continue;
      }
      const bool sovrapposti = s->left() < c->left() + c->width() && c->left() < s->left() + s->width() &&
                               s->top() < c->top() + c->height() && c->top() < s->top() + s->height();
      EXPECT_FALSE(dopo && s->visible() && sovrapposti) << percorso(*s) << " stands over " << percorso(*c);
    }
  }
  EXPECT_GE(interni, 2);
}

// The chooser of a scenario stands on its own ground over the paused view, clear of the cab's
// instruments below it, its list and buttons inside it.
TEST_F(DialoghiMisure, TheChooserStandsOnItsOwnGroundOverTheView) {
  ControlliForm1& f = controlli_form1();
  f.scegli_percorso_treno.click();
  ASSERT_TRUE(f.Frame1.visible());
  EXPECT_NE(f.Frame1.caption(), "");
  EXPECT_EQ(f.Frame1.back_color(), 0xF0F0F0u);
  // The lowest edge of the view among the cabs is the E.444R's, 242 px from the top.
  EXPECT_LE(nel_modulo(f.Frame1, platform::form1()).bottom, 242) << "the chooser reaches the cab's instruments";
  for (const Control* c : {static_cast<const Control*>(&f.File1), static_cast<const Control*>(&f.Command4),
                           static_cast<const Control*>(&f.Command5)})
    EXPECT_LE(c->top() + c->height(), f.Frame1.height()) << c->name();
  f.Command5.click();
  EXPECT_FALSE(f.Frame1.visible());
}
