// Captions from the text table.
#include "shell/didascalie.h"

#include <gtest/gtest.h>

#include <set>

#include <functional>

#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "base/testi.h"
#include "shell/crea_controlli.h"
#include "support/cartella_programma.h"
#include "consist/controlli_configurazione.h"

namespace {

using halvico_test::CartellaProgramma;

// The caption of a control that has one ("" otherwise, with `ha` false).
std::string didascalia(const platform::Control& c, bool& ha) {
  ha = true;
  if (auto* l = dynamic_cast<const platform::Label*>(&c)) return l->caption();
  if (auto* b = dynamic_cast<const platform::CommandButton*>(&c)) return b->caption();
  if (auto* k = dynamic_cast<const platform::CheckBox*>(&c)) return k->caption();
  if (auto* o = dynamic_cast<const platform::OptionButton*>(&c)) return o->caption();
  if (auto* f = dynamic_cast<const platform::Frame*>(&c)) return f->caption();
  ha = false;
  return "";
}

// Every placeholder caption (ending in "*") left on the main window and its menus.
std::vector<std::string> segnaposto_rimasti() {
  std::vector<std::string> rimasti;
  std::function<void(const platform::Control&)> controllo = [&](const platform::Control& c) {
    bool ha = false;
    std::string t = didascalia(c, ha);
    if (ha && !t.empty() && t.back() == '*') rimasti.push_back(c.name());
    for (const platform::Control* figlio : c.children()) controllo(*figlio);
  };
  std::function<void(const platform::MenuItem&)> voce = [&](const platform::MenuItem& m) {
    if (!m.caption().empty() && m.caption().back() == '*') rimasti.push_back(m.name());
    for (const platform::MenuItem* v : m.items()) voce(*v);
  };
  controllo(platform::form1());
  for (const platform::MenuItem* m : platform::form1().menu_bar().menus()) voce(*m);
  return rimasti;
}

class DidascalieTest : public ::testing::Test {
 protected:
  void SetUp() override { crea_controlli(); }
  CartellaProgramma cartella_;
};

TEST_F(DidascalieTest, EveryPlaceholderIsReplacedFromTheTable) {
  ASSERT_GT(carica_testi(cartella_.path() + "/help/testi.dat"), 0u);
  // The controls outlive the tests and an earlier one may have captioned them: the File menu's
  // caption is put back to its design placeholder.
  controlli_form1().file_.set_caption("file_*");
  ASSERT_FALSE(segnaposto_rimasti().empty());  // the design captions are placeholders
  testi_messaggi();
  // The items that the captions leave alone are the document items, captioned when the documents
  // are listed (an earlier listing in the same process may have captioned them already).
  const std::set<std::string> documenti = {"d_(0)", "dl_(0)", "dmdt_(0)"};
  for (const std::string& rimasto : segnaposto_rimasti()) EXPECT_TRUE(documenti.count(rimasto)) << rimasto;
}

TEST_F(DidascalieTest, CaptionsFollowTheirTexts) {
  ControlliForm1& f = controlli_form1();
  ControlliConfigurazione& c = controlli_configurazione();
  svuota_testi();
  for (int n : {3, 11, 15, 23, 199, 187, 544, 442, 456, 601, 629}) {
    std::string t = "T";
    t += std::to_string(n);
    imposta_testo(n, t);
  }
  testi_messaggi();
  struct Caso {
    std::string trovato, atteso;
  };
  const Caso casi[] = {
      {f.file_.caption(), "T3"},
      {f.apri[0].caption(), "T11 1"},
      {f.apri[1].caption(), "T11 2"},
      {f.salva[2].caption(), "T15 3"},
      {f.fine_.caption(), "T23"},
      {c.Command12.caption(), "T199"},
      {f.Command19.caption(), "T199"},
      {f.Command20.caption(), "T199"},
      {f.Command1.caption(), "T187"},
      {f.Command9.caption(), "T187"},
      {f.Command5.caption(), "T544"},
      {f.Command17[2].caption(), "T544"},
      {c.Command11[1].caption(), "T442"},
      {f.Label17[13].caption(), "T456"},
      {c.Option1[3].caption(), ""},
      {f.Label13[0].caption(), "T601"},
      {f.banco_di_guida_.caption(), "T629"},
      {f.pausa_.caption(), ""},  // an empty text gives an empty caption
      {c.Frame3.caption(), ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(c.trovato, c.atteso);
}

TEST_F(DidascalieTest, PrinterSetUpNeedsAPrinter) {
  ControlliForm1& f = controlli_form1();
  f.imposta_stampante.set_enabled(true);
  testi_messaggi();
  EXPECT_FALSE(f.imposta_stampante.enabled());  // no printer on the test machine
}

}  // namespace
