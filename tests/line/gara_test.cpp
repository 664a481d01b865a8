// The competition mode: the menu command with its question and integrity check, the integrity
// value of the names and of the line sections, and the result codes.
#include "line/gara.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "shell/menu.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"
#include "support/corsa_dimostrativa.h"
#include "support/scripted_boxes.h"

namespace {

// Exercises competition mode from the menu click down to the stored integrity value. The fixture
// builds a 300-section line in stato_linea, stores the names' value plus the sections' value in
// valore_gara, and gives the supervision choice and the distance starting values from which a
// change shows. The tests queue answers in scatole_, run the command, then read the result from
// stato_corsa, stato_linea and the form. The result code and the demo scenario are tested without
// the fixture.
class Gara : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    imposta_testo(0, "Halvico");
    imposta_testo(44, "Gara?");
    imposta_testo(46, "Non valido");
    record_scenario& s = stato_linea.scenario;
    s.nome_linea = "Prato_Vaiano";
    s.nome_scenario = "544";
    stato_linea.tratte.assign(300, record_tratta{});
    for (size_t i = 0; i < stato_linea.tratte.size(); ++i) {
      record_tratta& t = stato_linea.tratte[i];
      t.velocita_linea = 26;
      t.pendenza = static_cast<uint8_t>(95 + i % 10);
      t.tensione_linea = 120;
      // One object per section, in slot i % 15, so the 300 sections use each of the 15 slots 20
      // times. Section 250 fills slot 10 and section 299 slot 14, which are slots the change table
      // further down edits.
      t.oggetti[i % 15] = {3, static_cast<int16_t>(i), -7, 0, 250, 1};
    }
    // Has to come after the names and sections are filled, since both values are computed from
    // them. The sum is stored as it is, without a second reduction by modulo_gara.
    s.valore_gara = gara_valore_controllo_nomi() + gara_valore_controllo_linea();
    ControlliForm1& f = controlli_form1();
    f.v_rigoroso.set_checked(true);
    f.v_tollerante.set_checked(false);
    stato_linea.distanza_percorsa = 4321;
  }
  // The form and stato_corsa outlive the fixture, so what the command changed is put back by hand
  // for the next test.
  void TearDown() override {
    ControlliForm1& f = controlli_form1();
    f.v_rigoroso.set_checked(false);
    f.v_tollerante.set_checked(true);
    f.v_nessun_controllo.set_checked(false);
    stato_corsa.modalita_gara = 0;
    menu_attiva();
  }
  // Works both values out again from the current stato_linea on every call, so an edit made after
  // SetUp() shows up against the stored sum.
  static bool valido() {
    return gara_valore_controllo_nomi() + gara_valore_controllo_linea() == stato_linea.scenario.valore_gara;
  }
  halvico_test::ScriptedBoxes scatole_;
};

TEST_F(Gara, NoLeavesTheRunAndTheSupervisionAsTheyWere) {
  scatole_.answer(platform::kBoxNo);
  // Goes through the menu control instead of calling gara_Click(), so the link between the two is
  // covered as well.
  controlli_form1().gara_.click();
  ASSERT_EQ(scatole_.shown().size(), 1u);
  const platform::BoxRecord& b = scatole_.shown()[0];
  EXPECT_EQ(b.text, "Gara?");
  EXPECT_EQ(b.title, "Halvico");
  EXPECT_EQ(b.buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(b.icon, platform::BoxIcon::Question);
  EXPECT_EQ(b.default_button, platform::kBoxNo);
  EXPECT_EQ(stato_corsa.modalita_gara, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_TRUE(controlli_form1().v_rigoroso.checked());
  EXPECT_FALSE(controlli_form1().v_tollerante.checked());
}

TEST_F(Gara, AValidScenarioRestartsFromItsBeginningWithTheDistanceAtZero) {
  scatole_.answer(platform::kBoxYes);
  gara_Click();
  // A single box means the question alone was shown, with no refusal after it.
  EXPECT_EQ(scatole_.shown().size(), 1u);
  StatoCorsa& c = stato_corsa;
  EXPECT_EQ(c.modalita_gara, -1);
  EXPECT_EQ(c.richiesta_carica_scenario, -1);
  EXPECT_EQ(c.fine_ciclo_guida, 1);
  EXPECT_EQ(stato_linea.distanza_percorsa, 0);
  ControlliForm1& f = controlli_form1();
  EXPECT_TRUE(f.v_tollerante.checked());
  EXPECT_FALSE(f.v_rigoroso.checked());
  EXPECT_FALSE(f.v_nessun_controllo.checked());
  EXPECT_FALSE(f.gara_.enabled());
  EXPECT_FALSE(f.controllo_limiti_velocita.visible()) << "the supervision choice is hidden";
}

TEST_F(Gara, AMismatchIsRefusedAndOnlyTheSupervisionChanges) {
  // A difference of one is enough: the comparison is exact.
  stato_linea.scenario.valore_gara += 1;
  scatole_.answer(platform::kBoxYes);
  gara_Click();
  ASSERT_EQ(scatole_.shown().size(), 2u);
  const platform::BoxRecord& b = scatole_.shown()[1];
  EXPECT_EQ(b.text, "Non valido");
  EXPECT_EQ(b.title, "  Linea  Prato_Vaiano  Treno 544");
  EXPECT_EQ(b.buttons, platform::BoxButtons::Ok);
  EXPECT_EQ(stato_corsa.modalita_gara, 0);
  EXPECT_EQ(stato_corsa.fine_ciclo_guida, 0);
  EXPECT_EQ(stato_linea.distanza_percorsa, 4321);
  // The supervision has moved to v_tollerante although the start was refused; a refusal does not
  // bring v_rigoroso back.
  EXPECT_TRUE(controlli_form1().v_tollerante.checked());
  EXPECT_FALSE(controlli_form1().v_rigoroso.checked());
}

TEST_F(Gara, EveryChangeOfLineDataOrNameFailsTheCheckButACaseChange) {
  ASSERT_TRUE(valido());
  StatoLinea& l = stato_linea;
  // Each case makes one edit and states whether the stored value must still match afterwards. Only
  // case changes and a shift of letters between the two names may pass.
  const struct {
    const char* nome;
    std::function<void()> cambia;
    bool resta_valido;
  } casi[] = {
      {"p1 of one object", [&] { l.tratte[250].oggetti[10].p1 += 1; }, false},
      {"p4 of one object", [&] { l.tratte[0].oggetti[0].p4 = 1; }, false},
      {"p5 of the last section", [&] { l.tratte.back().oggetti[14].p5 = 9; }, false},
      {"a gradient", [&] { l.tratte[17].pendenza -= 1; }, false},
      {"a tunnel flag", [&] { l.tratte[120].galleria = 1; }, false},
      {"the packed supply bits", [&] { l.tratte[3].bit_linea = 102; }, false},
      {"one letter of the line", [&] { l.scenario.nome_linea = "Prato_Vaiana"; }, false},
      {"one letter of the scenario", [&] { l.scenario.nome_scenario = "545"; }, false},
      {"names swapped across", [&] {
         // The scenario name comes first in the joined text: "5" + "44Prato_Vaiano" gives the same
         // "544Prato_Vaiano" as "544" + "Prato_Vaiano".
         l.scenario.nome_linea = std::string("44Prato_Vaiano");
         l.scenario.nome_scenario = std::string("5");
       }, true},  // the scenario and line names are read as one text
      {"case of the line", [&] { l.scenario.nome_linea = "PRATO_vaiano"; }, true},
      {"case of both", [&] { l.scenario.nome_linea = "prato_VAIANO"; }, true},
  };
  for (const auto& c : casi) {
    // Scenario and sections are both copied before the edit and put back after it, so the cases do
    // not add up and their order does not matter.
    const record_scenario prima = l.scenario;
    const auto tratte = l.tratte;
    c.cambia();
    EXPECT_EQ(valido(), c.resta_valido) << c.nome;
    l.scenario = prima;
    l.tratte = tratte;
  }
}

TEST_F(Gara, BothPartsStayBelowTheModulus) {
  EXPECT_GE(gara_valore_controllo_nomi(), 0);
  EXPECT_LT(gara_valore_controllo_nomi(), modulo_gara);
  // Filling all the slots with the lowest 16-bit values pushes the sum towards large negative
  // numbers. In C++ the remainder of a negative number is negative or zero, so a bare % could
  // break the lower bound checked next.
  for (record_tratta& t : stato_linea.tratte)
    for (record_oggetto_linea& o : t.oggetti) o = {1, -32768, -32768, -32768, -32768, 0};
  EXPECT_GE(gara_valore_controllo_linea(), 0);
  EXPECT_LT(gara_valore_controllo_linea(), modulo_gara);
  // With no sections the line part is 0 and valore_gara would rest on the names alone.
  stato_linea.tratte.clear();
  EXPECT_EQ(gara_valore_controllo_linea(), 0);
}

TEST(GaraCodice, TheCodeDependsOnTheLastFourDigitsOneToOne) {
  std::set<int32_t> codici;
  for (int32_t n = 0; n < 10000; ++n) {
    const int32_t c = gara_cifra_risultato(n);
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 999999);
    // A set drops duplicates, so a size of 10000 at the end proves that no two figures share a
    // code.
    codici.insert(c);
  }
  EXPECT_EQ(codici.size(), 10000u) << "each figure its own code";
  // Only n % 10000 counts, and 981234 leaves 1234. The sign is ignored too.
  EXPECT_EQ(gara_cifra_risultato(1234), gara_cifra_risultato(981234));
  EXPECT_EQ(gara_cifra_risultato(-1234), gara_cifra_risultato(1234));
  // Changing one digit of n changes the code.
  EXPECT_NE(gara_cifra_risultato(1234), gara_cifra_risultato(1235));
  EXPECT_NE(gara_cifra_risultato(1234), gara_cifra_risultato(2234));
}

TEST(GaraDimostrativa, TheDemoScenarioCarriesItsIntegrityValue) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(halvico_test::carica_corsa_dimostrativa(cartella.path()));
  // Rules out a match of two zeros, which the comparison below would accept.
  EXPECT_NE(stato_linea.scenario.valore_gara, 0);
  EXPECT_EQ(gara_valore_controllo_nomi() + gara_valore_controllo_linea(), stato_linea.scenario.valore_gara);
  halvico_test::scarica_corsa_dimostrativa();
}

}  // namespace
