// The E.444R's desk card and its calibration: tags to inputs, channels and lamps, values out of
// their ranges left unassigned, the averaging windows brought into range, a calibration whose ends
// are equal or the wrong way round refused, the map cleared before each reading, a missing card, a
// card that is no card.
#include <gtest/gtest.h>

#include "support/program_end.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "base/stato_corsa.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::CartellaProgramma;

TEST(SchedaBanco, TagsValuesAndTheRangeOfEachKind) {
  struct {
    const char* scheda;
    int32_t* slot;
    int32_t valore;
    const char* rifiutati;
  } casi[] = {
      {"\"(I17)\", 5\r\n", &stato_banco.mappa_banco.i[17], 5, ""},
      {"\"tromba (i17)\",39", &stato_banco.mappa_banco.i[17], 39, ""},
      {"\"(I17)\", 40\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(I17)\", -1\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(I17)\", 0\r\n", &stato_banco.mappa_banco.i[17], 0, ""},  // said unassigned
      {"\"(I106)\", 7\r\n", &stato_banco.mappa_banco.i[106], 7, ""},
      {"\"(P23)\", 8\r\n", &stato_banco.mappa_banco.p23, 8, ""},
      {"\"(P23)\", 9\r\n", &stato_banco.mappa_banco.p23, 0, "(P23)"},
      {"\"(P104)\", 2\r\n", &stato_banco.mappa_banco.p104, 2, ""},
      {"\"(S25)\", 40\r\n", &stato_banco.mappa_banco.s[25], 40, ""},
      {"\"(S25)\", 41\r\n", &stato_banco.mappa_banco.s[25], 0, "(S25)"},
      {"\"(P3DELTA)\", 2500\r\n", &stato_banco.canali_potenziometri[3].banda_morta, 2500, ""},
      {"\"(I5)\"\r\n", &stato_banco.mappa_banco.i[5], 0, ""},  // a tag and no value: the end
      {"\"(I1)\", 3, \"altro\", 4\r\n", &stato_banco.mappa_banco.i[1], 3, ""},
      // A value is a number and nothing else: a word, a number with more after it or an exponent
      // leaves an index unassigned and a filter value as it was, and is named.
      {"\"(I17)\", cinque\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(I17)\", 5a\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(I17)\", 1e1\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(I17)\", 4.5\r\n", &stato_banco.mappa_banco.i[17], 0, "(I17)"},
      {"\"(P3DELTA)\", molta\r\n", &stato_banco.canali_potenziometri[3].banda_morta, 0, "(P3DELTA)"},
  };
  for (const auto& c : casi) {
    stato_banco.reset();
    std::string rifiutati;
    leggi_scheda_banco(c.scheda, rifiutati);
    EXPECT_EQ(*c.slot, c.valore) << c.scheda;
    EXPECT_EQ(rifiutati, c.rifiutati) << c.scheda;
  }
}

TEST(SchedaBanco, AFieldWithTwoTagsTakesTheTwoValuesThatFollowInTheTagsOrder) {
  std::string rifiutati;
  leggi_scheda_banco("\"(I2) e (I1)\", 11, 12\r\n\"(I3)\", 13\r\n", rifiutati);
  EXPECT_EQ(stato_banco.mappa_banco.i[1], 11);
  EXPECT_EQ(stato_banco.mappa_banco.i[2], 12);
  EXPECT_EQ(stato_banco.mappa_banco.i[3], 13);
}

class SchedaBancoFile : public ::testing::Test {
 protected:
  static std::string taratura(int16_t minimo, int16_t massimo) {
    std::string t;
    for (int c = 1; c <= 8; ++c)
      t += std::to_string(minimo) + "," + std::to_string(massimo) + "\r\n";
    return t + "0.8\r\n0.3\r\n0.25\r\n0.5\r\n0.75\r\n3\r\n";
  }
  CartellaProgramma cartella_;
};

TEST_F(SchedaBancoFile, TheCardAndTheCalibrationAtTheStartOfARun) {
  cartella_.write("444r/banco_444r_scheda.txt",
                  "\"(P1MEDIA)\", 0\r\n\"(P2MEDIA)\", 50\r\n\"(P3MEDIA)\", 7\r\n\"(I12)\", 4\r\n");
  cartella_.write("444r/banco_444r_scheda_potenziometri.dat", taratura(100, 900));
  stato_banco.mappa_banco.i[17] = 9;  // from an earlier card
  e444r::banco_carica_scheda();
  const StatoBanco& b = stato_banco;
  EXPECT_EQ(b.mappa_banco.i[17], 0) << "the map is cleared before the card is read";
  EXPECT_EQ(b.mappa_banco.i[12], 4);
  EXPECT_EQ(b.canali_potenziometri[1].campioni, 1);
  EXPECT_EQ(b.canali_potenziometri[2].campioni, 20);
  EXPECT_EQ(b.canali_potenziometri[3].campioni, 7);
  EXPECT_EQ(b.canali_potenziometri[4].campioni, 1);
  EXPECT_EQ(b.canali_potenziometri[1].minimo, 100);
  EXPECT_EQ(b.canali_potenziometri[1].massimo, 900);
  EXPECT_EQ(b.canali_potenziometri[8].minimo, 100);
  EXPECT_EQ(b.canali_potenziometri[8].massimo, 900);
  EXPECT_EQ(b.taratura_freno_continuo[1], 0.8);
  EXPECT_EQ(b.taratura_freno_continuo[2], 0.3);
  EXPECT_EQ(b.taratura_leva_combinazione[3], 0.75);
  EXPECT_EQ(b.ritardo_chiave_rs, 3);
  EXPECT_NE(b.file_taratura_banco.find("banco_444r_scheda_potenziometri.dat"), std::string::npos);
  // The key delay's box shows the kept delay in tenths, at most 15.
  EXPECT_EQ(controlli_form1().Text4.text(), " 15");
}

TEST_F(SchedaBancoFile, CalibrationLinesThatDoNotReadAreNamedAndLeftAsTheyWere) {
  platform::clear_shown_boxes();
  std::string t = taratura(100, 900);
  t.replace(t.find("0.3\r\n"), 3, "0,3");
  cartella_.write("444r/banco_444r_scheda_potenziometri.dat", t);
  stato_banco.taratura_freno_continuo[2] = 0.45;
  e444r::banco_carica_scheda();
  EXPECT_EQ(stato_banco.taratura_freno_continuo[2], 0.45);
  EXPECT_EQ(stato_banco.taratura_freno_continuo[1], 0.8);
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_NE(platform::shown_boxes()[0].text.find("banco_444r_scheda_potenziometri.dat, righe 10 (non letti)"),
            std::string::npos)
      << platform::shown_boxes()[0].text;
}

TEST_F(SchedaBancoFile, TheProgramsCardAssignsOnlyIndexesInRange) {
  platform::clear_shown_boxes();
  e444r::banco_carica_scheda();
  const record_mappa_banco& m = stato_banco.mappa_banco;
  EXPECT_GT(m.i[12], 0);
  EXPECT_GT(m.p23, 0);
  EXPECT_GT(m.s[25], 0);
  EXPECT_TRUE(platform::shown_boxes().empty()) << "nothing refused";
}

// The card of the tests' desk names every tag, gives no input, channel or lamp to two functions,
// and gives every channel the same averaging window (the filter's ring moves at channel 1's pace).
TEST_F(SchedaBancoFile, TheProgramsCardNamesEveryTagAndGivesNothingTwice) {
  const std::string testo = cartella_.read("444r/banco_444r_scheda.txt");
  std::vector<std::string> etichette;
  for (int n = 1; n <= 49; ++n) etichette.push_back("(I" + std::to_string(n) + ")");
  for (int n = 100; n <= 106; ++n) etichette.push_back("(I" + std::to_string(n) + ")");
  for (int n : {21, 23, 25, 28, 30, 32, 46, 104}) etichette.push_back("(P" + std::to_string(n) + ")");
  for (int n = 1; n <= 25; ++n)
    if (n != 23) etichette.push_back("(S" + std::to_string(n) + ")");
  for (int n = 1; n <= 8; ++n) {
    etichette.push_back("(P" + std::to_string(n) + "MEDIA)");
    etichette.push_back("(P" + std::to_string(n) + "DELTA)");
  }
  for (const std::string& e : etichette) EXPECT_NE(testo.find(e), std::string::npos) << e;

  e444r::banco_carica_scheda();
  const record_mappa_banco& m = stato_banco.mappa_banco;
  auto distinti = [](std::vector<int32_t> v) {
    v.erase(std::remove(v.begin(), v.end(), 0), v.end());
    std::sort(v.begin(), v.end());
    return std::adjacent_find(v.begin(), v.end()) == v.end();
  };
  EXPECT_TRUE(distinti(std::vector<int32_t>(m.i.begin(), m.i.end())));
  EXPECT_TRUE(distinti(std::vector<int32_t>(m.s.begin(), m.s.end())));
  const std::vector<int32_t> canali = {m.p21, m.p23, m.p25, m.p28, m.p30, m.p32, m.p46, m.p104};
  EXPECT_TRUE(distinti(canali));
  EXPECT_EQ(std::count(canali.begin(), canali.end(), 0), 0) << "a lever desk: every lever";
  for (size_t c = 2; c <= 8; ++c)
    EXPECT_EQ(stato_banco.canali_potenziometri[c].campioni,
              stato_banco.canali_potenziometri[1].campioni) << c;
}

// With the desk in use a missing card or calibration is fatal, naming the file; without it they are
// not needed: the map stays clear, the calibration as it was, and no box is shown.
TEST_F(SchedaBancoFile, AMissingCardOrCalibrationIsFatalNamingItOnlyWithTheDeskInUse) {
  for (const char* manca : {"444r/banco_444r_scheda.txt", "444r/banco_444r_scheda_potenziometri.dat"}) {
    SCOPED_TRACE(manca);
    CartellaProgramma cartella;
    cartella.remove(manca);
    stato_corsa.cartella_programma = cartella.path();
    stato_corsa.banco_in_uso = -1;
    EXPECT_PROGRAM_ENDS_PRINTING(e444r::banco_carica_scheda(), 1,
                                 std::string("B6: non trovato il file .*") + (manca + 5));
    stato_corsa.banco_in_uso = 0;
    platform::clear_shown_boxes();
    stato_banco.mappa_banco.i[17] = 9;
    stato_banco.taratura_freno_continuo[1] = 0.45;
    e444r::banco_carica_scheda();
    EXPECT_TRUE(platform::shown_boxes().empty());
    const bool senza_taratura = std::string(manca).ends_with(".dat");
    EXPECT_EQ(stato_banco.mappa_banco.i[17] != 0, senza_taratura) << "the card read when it is there";
    EXPECT_EQ(stato_banco.taratura_freno_continuo[1], senza_taratura ? 0.45 : 0.8);
  }
}

// A channel whose minimum is not below its maximum leaves nothing to scale by: its line is refused in
// a box naming the file and the line, and the channel keeps its last good ends; the other lines are
// read.
TEST_F(SchedaBancoFile, CalibrationEndsEqualOrTheWrongWayRoundAreRefused) {
  struct Caso {
    const char* riga;
    bool presa;
  };
  const Caso casi[] = {{"100,900", true}, {"100,101", true}, {"500,500", false},
                       {"900,100", false}, {"32767,32767", false}, {"-5,-6", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.riga);
    platform::clear_shown_boxes();
    std::string t = taratura(200, 800);
    t.replace(t.find("\r\n") + 2, 7, c.riga);  // line 2, channel 2
    cartella_.write("444r/banco_444r_scheda_potenziometri.dat", t);
    stato_banco.canali_potenziometri[2].minimo = 10;
    stato_banco.canali_potenziometri[2].massimo = 1000;
    e444r::banco_carica_scheda();
    const record_potenziometro& r = stato_banco.canali_potenziometri[2];
    EXPECT_EQ(r.minimo < r.massimo, true);
    EXPECT_EQ(r.minimo, c.presa ? std::stoi(c.riga) : 10);
    EXPECT_EQ(stato_banco.canali_potenziometri[3].massimo, 800) << "the other lines are read";
    ASSERT_EQ(platform::shown_boxes().size(), c.presa ? 0u : 1u);
    if (!c.presa) {
      EXPECT_NE(platform::shown_boxes()[0].text.find("banco_444r_scheda_potenziometri.dat, righe 2 (non letti)"),
                std::string::npos)
          << platform::shown_boxes()[0].text;
    }
  }
}

// A card from which no value can be taken is no desk card: it is refused in a box naming the file,
// and the desk keeps the map and the filter values of the last good card. A card with one bad value
// among good ones is a card: the good values are taken, the bad one named.
TEST_F(SchedaBancoFile, ACardThatIsNoCardIsRefusedAndTheLastGoodOneKept) {
  const std::string binario("\x00\x7f\xff(I\x01,\r\n\x1a\x02", 11);
  const char* schede[] = {"", "niente qui, solo parole\r\n", "\"(I12)\", dodici\r\n\"(P23)\", tre\r\n"};
  for (const std::string& scheda : {std::string(schede[0]), std::string(schede[1]), std::string(schede[2]), binario}) {
    SCOPED_TRACE(scheda);
    stato_banco.reset();
    stato_banco.mappa_banco.i[12] = 9;
    stato_banco.mappa_banco.p23 = 2;
    stato_banco.canali_potenziometri[4].campioni = 7;
    platform::clear_shown_boxes();
    cartella_.write("444r/banco_444r_scheda.txt", scheda);
    e444r::banco_carica_scheda();
    EXPECT_EQ(stato_banco.mappa_banco.i[12], 9);
    EXPECT_EQ(stato_banco.mappa_banco.p23, 2);
    EXPECT_EQ(stato_banco.canali_potenziometri[4].campioni, 7);
    ASSERT_FALSE(platform::shown_boxes().empty());
    EXPECT_NE(platform::shown_boxes()[0].text.find("banco_444r_scheda.txt non \xE8 una scheda del banco"),
              std::string::npos)
        << platform::shown_boxes()[0].text;
  }
  // One word among good values: the card is read, the word named.
  stato_banco.reset();
  stato_banco.mappa_banco.i[17] = 9;
  platform::clear_shown_boxes();
  cartella_.write("444r/banco_444r_scheda.txt", "\"(I12)\", 4\r\n\"(P23)\", tre\r\n");
  e444r::banco_carica_scheda();
  EXPECT_EQ(stato_banco.mappa_banco.i[12], 4);
  EXPECT_EQ(stato_banco.mappa_banco.p23, 0);
  EXPECT_EQ(stato_banco.mappa_banco.i[17], 0) << "a card that is read starts from a clear map";
  ASSERT_FALSE(platform::shown_boxes().empty());
  EXPECT_NE(platform::shown_boxes()[0].text.find("banco_444r_scheda.txt: (P23) (non assegnati)"), std::string::npos)
      << platform::shown_boxes()[0].text;
}

// The running program on the demo line (the desk not in use): the E.444R's start reads a desk card
// that is no card and a calibration whose channel 2 has equal ends; each is refused in a box naming
// its file, and the drive goes on.
TEST_F(SchedaBancoFile, TheRunningProgramRefusesABadCardAndCalibrationAndDrivesOn) {
  std::string t = taratura(200, 800);
  t.replace(t.find("\r\n") + 2, 7, "500,500");
  cartella_.write("444r/banco_444r_scheda_potenziometri.dat", t);
  cartella_.write("444r/banco_444r_scheda.txt", std::string("\x00\x7f\xff(I\x01,\r\n\x1a\x02", 11));
  int fotogrammi = 0;
  {
    halvico_test::ProgrammaProva programma;
    platform::clear_shown_boxes();
    programma.guida([&] { return ++fotogrammi < 10; });
  }
  EXPECT_EQ(fotogrammi, 10);
  const auto riquadro = [](const std::string& testo) {
    int n = 0;
    for (const platform::BoxRecord& r : platform::shown_boxes()) n += r.text.find(testo) != std::string::npos;
    return n;
  };
  EXPECT_EQ(riquadro("banco_444r_scheda.txt non \xE8 una scheda del banco"), 1);
  EXPECT_EQ(riquadro("banco_444r_scheda_potenziometri.dat, righe 2 (non letti)"), 1);
  EXPECT_EQ(stato_banco.canali_potenziometri[3].massimo, 800) << "the calibration's other lines are read";
}

}  // namespace
