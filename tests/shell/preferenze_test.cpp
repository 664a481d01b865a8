// The preferences kept in the text table: applying them, writing them back, saving the table.
#include "shell/preferenze.h"

#include <gtest/gtest.h>

#include "platform/boxes.h"
#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "support/cartella_programma.h"

namespace {

using halvico_test::CartellaProgramma;

// Each case makes a full round trip: the text goes into the table, carica_preferenze turns it into
// run state and control positions, and memorizza_preferenze turns that back into text. The
// cartella comes first and lasts for the whole test.
TEST(PreferenzeTest, ScrollOffsetIsAppliedClampedAndWrittenWithItsSign) {
  CartellaProgramma cartella;
  ControlliForm1& f = controlli_form1();
  struct Caso {
    const char* testo501;
    int32_t scorrimento;
    const char* riscritto;
  };
  // A number that is not negative is written with a space in the place of the sign, and the second
  // case shows that this form reads back to the same value. So "12.5" becomes 12 and is rewritten
  // as " 12", while empty or non-numeric text counts as 0.
  const Caso casi[] = {
      {"40", 40, " 40"},   {" 40", 40, " 40"},   {"12.5", 12, " 12"},  // halves to even
      {"13.5", 14, " 14"}, {"", 0, " 0"},        {"abc", 0, " 0"},
      {"-5", 0, " 0"},                            // below the view's range: 0
      {"-400", 0, " 0"},   {"500", 136, " 136"},  // above the largest offset before a vehicle sets
                                                  // one
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo501);
    imposta_testo(501, c.testo501);
    carica_preferenze();
    EXPECT_EQ(stato_corsa.scorrimento_cabina, c.scorrimento);
    EXPECT_EQ(stato_corsa.altezza_cabina, 297);
    // The picture moves up by the offset and grows by the same amount, so its bottom edge stays
    // put: at offset 40 the top is -40, the height 337 and the bottom still 297.
    EXPECT_EQ(f.Picture2.top(), -c.scorrimento);
    EXPECT_EQ(f.Picture2.height(), c.scorrimento + 297);
    memorizza_preferenze();
    EXPECT_EQ(testo(501), c.riscritto);
  }
  // A negative offset set by the program is written with its minus sign.
  stato_corsa.scorrimento_cabina = -5;
  // Only loading clamps: "-5" read from the table gives 0, but -5 already in the state is written
  // as it is.
  memorizza_preferenze();
  EXPECT_EQ(testo(501), "-5");
}

TEST(PreferenzeTest, BrakeHandleReturnModes) {
  CartellaProgramma cartella;
  ControlliForm1& f = controlli_form1();
  struct Caso {
    const char* testo507;
    double ritorno;
    platform::MenuItem* spuntato;
    const char* riscritto;
  };
  // Values outside 0 to 3 and empty text fall back to mode 0, and a fraction is rounded first, so
  // "2.6" selects mode 3.
  const Caso casi[] = {
      {"3", 0.261, &f.freno_marcia_tempo, "3"},   {"2", 0.26, &f.freno_marcia_grande, "2"},
      {"1", 0.2, &f.freno_marcia_piccolo, "1"},   {"0", 0, &f.freno_marcia_no, "0"},
      {"7", 0, &f.freno_marcia_no, "0"},          {"", 0, &f.freno_marcia_no, "0"},
      {"2.6", 0.261, &f.freno_marcia_tempo, "3"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo507);
    imposta_testo(507, c.testo507);
    carica_preferenze();
    EXPECT_EQ(stato_corsa.ritorno_freno_marcia, c.ritorno);
    // Exactly one of the four items may be ticked after a load; they are compared by address with
    // the expected one.
    for (platform::MenuItem* m : {&f.freno_marcia_no, &f.freno_marcia_piccolo,
                                  &f.freno_marcia_grande, &f.freno_marcia_tempo})
      EXPECT_EQ(m->checked(), m == c.spuntato) << m->name();
    memorizza_preferenze();
    EXPECT_EQ(testo(507), c.riscritto);
  }
  // With no item ticked the text stays as it was.
  for (platform::MenuItem* m :
       {&f.freno_marcia_no, &f.freno_marcia_piccolo, &f.freno_marcia_grande, &f.freno_marcia_tempo})
    m->set_checked(false);
  // The last case left "3" in the table and 0.261 in the state, so a surviving "2" shows that the
  // text follows the ticks and not the state.
  imposta_testo(507, "2");
  memorizza_preferenze();
  EXPECT_EQ(testo(507), "2");
}

TEST(PreferenzeTest, SerialPortAndChecks) {
  CartellaProgramma cartella;
  ControlliForm1& f = controlli_form1();
  platform::MenuItem* porte[] = {&f.com1_, &f.com2_, &f.com3_, &f.com4_};
  struct Caso {
    const char* testo651;
    int32_t porta;
    // Port 6 has no menu item, yet it is kept in the state and written back, so here the text
    // cannot come from the ticks.
    int spuntata;  // 0: none
  };
  const Caso casi[] = {{"1", 1, 1}, {"3", 3, 3}, {"4", 4, 4}, {"6", 6, 0}, {"", 0, 0}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo651);
    imposta_testo(651, c.testo651);
    carica_preferenze();
    EXPECT_EQ(stato_corsa.porta_seriale_banco, c.porta);
    // Item i stands for port i + 1, so an expected 0 matches none of them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(porte[i]->checked(), i + 1 == c.spuntata);
    memorizza_preferenze();
    EXPECT_EQ(testo(651), std::to_string(c.porta));
  }
  // The two options start with opposite values and are then both flipped, which tests ticking and
  // unticking in each direction.
  imposta_testo(503, "0");
  imposta_testo(627, "1");
  carica_preferenze();
  EXPECT_FALSE(f.visualizza_scroll_finestra.checked());
  EXPECT_TRUE(f.riproduci_rumori_interruttori_banco_.checked());
  f.visualizza_scroll_finestra.set_checked(true);
  f.riproduci_rumori_interruttori_banco_.set_checked(false);
  memorizza_preferenze();
  EXPECT_EQ(testo(503), "1");
  EXPECT_EQ(testo(627), "0");
}

TEST(PreferenzeTest, SaveWritesTheWholeTableAndAFollowingStartReadsIt) {
  CartellaProgramma cartella;
  ControlliForm1& f = controlli_form1();
  ASSERT_GT(carica_testi(percorso_testi()), 0u);
  imposta_testo(0, "Halvico");
  imposta_testo(501, "40");
  imposta_testo(651, "2");
  carica_preferenze();
  f.freno_marcia_tempo.set_checked(false);
  f.freno_marcia_piccolo.set_checked(true);
  // A text that no preference touches, kept to show that the rest of the table survives the save.
  std::string esci = testo(23);
  // No memorizza_preferenze call comes before this: the click itself must gather the state and the
  // ticks before it writes the file.
  salva_preferenze_Click();
  EXPECT_TRUE(platform::shown_boxes().empty());  // no confirmation, no message

  // Emptying the table first means that the values checked below can only come from the saved
  // file.
  svuota_testi();
  ASSERT_GT(carica_testi(percorso_testi()), 0u);
  EXPECT_EQ(testo(0), "Halvico");
  EXPECT_EQ(testo(501), " 40");
  EXPECT_EQ(testo(507), "1");
  EXPECT_EQ(testo(651), "2");
  EXPECT_EQ(testo(23), esci);
}

TEST(PreferenzeTest, FailedSaveIsReportedAndKeepsTheOldTable) {
  CartellaProgramma cartella;
  std::string prima = cartella.read("help/testi.dat");
  // Loaded while the folder is still in place, so that text 0 is there for the title of the error
  // box.
  ASSERT_GT(carica_testi(percorso_testi()), 0u);
  // The program folder moves away from under the table: nothing can be written there.
  stato_corsa.cartella_programma = cartella.path() + "/manca";
  platform::set_box_responder([](const platform::BoxRecord&) {
    return platform::BoxAnswer{platform::kBoxOk, ""};
  });
  salva_preferenze_Click();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_EQ(platform::shown_boxes()[0].title, testo(0));
  EXPECT_NE(platform::shown_boxes()[0].text.find("testi.dat"), std::string::npos);
  // The cartella still reads from its own path, which the changed stato_corsa.cartella_programma
  // does not affect.
  EXPECT_EQ(cartella.read("help/testi.dat"), prima);
}

}  // namespace
