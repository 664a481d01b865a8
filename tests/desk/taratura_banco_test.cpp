// The potentiometer filter and the desk's calibration: the shared averaging ring, the jump
// follow, the dead band and the end snaps; the capture of the ends, the brake valve's positions,
// the combination lever's detents and the key delay, with what is refused; the calibration file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "shell/crea_controlli.h"
#include "base/stato_corsa.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/text.h"
#include "support/cartella_programma.h"
#include "support/simulatore_banco.h"

namespace {

using halvico_test::CartellaProgramma;
using halvico_test::trama_banco;

// Sets only the window, the dead band and the previous output; the calibrated ends and the
// averaging ring stay as the last test or reset left them. Channels count from 1, as in the desk's
// state.
void canale(size_t c, int16_t campioni, int32_t banda, double uscita = 0) {
  record_potenziometro& r = stato_banco.canali_potenziometri[c];
  r.campioni = campioni;
  r.banda_morta = banda;
  r.uscita = uscita;
}

// Each case is one call on a fresh state, so the result depends only on the previous output, the
// window and the dead band. A band of 20000 holds a change of 0.01 (0.5 to 0.51) and lets one of
// 0.03 through, upwards or downwards.
TEST(FiltroPotenziometri, OneValueAfterAnother) {
  struct Caso {
    const char* nome;
    int16_t campioni;
    int32_t banda;
    double precedente, valore, uscita;
  };
  // The first case has a window of 5: a mean with four rows still at 0 would give 0.08, so getting
  // 0.4 at once shows that a large step fills the window instead of being averaged in.
  const Caso casi[] = {
      {"a steady 0.4 is followed at the first frame", 5, 0, 0, 0.4, 0.4},
      {"inside the dead band the output holds", 1, 20000, 0.5, 0.51, 0.5},
      {"above the dead band it moves", 1, 20000, 0.5, 0.53, 0.53},
      {"below the dead band it moves", 1, 20000, 0.5, 0.47, 0.47},
      {"near the top it snaps to 1", 1, 20000, 0.5, 0.985, 1},
      {"near the bottom it snaps to 0", 1, 20000, 0.5, 0.015, 0},
      {"above the calibrated maximum it is 1", 1, 0, 0.5, 1.3, 1},
      {"below the calibrated minimum it is 0", 1, 0, 0.5, -0.2, 0},
  };
  for (const Caso& c : casi) {
    // The ring is shared state and outlives a call; without the reset, the samples of one case
    // would enter the mean of the next.
    stato_banco.reset();
    canale(1, c.campioni, c.banda, c.precedente);
    EXPECT_DOUBLE_EQ(banco_potenziometro_filtro(1, c.valore), c.uscita) << c.nome;
  }
}

// The first 0.5 is a jump from output 0 and is followed at once. The steps of 0.01 are small
// enough to be averaged, so the output reaches 0.51 only when the fourth 0.51 has replaced the
// last 0.5 in the window of 4.
TEST(FiltroPotenziometri, SmallStepsAreAveragedOverTheWindow) {
  canale(2, 4, 0);
  canale(1, 4, 0);
  double uscita = 0;
  for (double v : {0.5, 0.51, 0.51, 0.51, 0.51}) {
    // Channel 1 is filtered first in every frame because its call moves the ring on. Without it,
    // channel 2 would keep overwriting the same row and its mean would never take in the whole
    // window.
    banco_potenziometro_filtro(1, 0);
    uscita = banco_potenziometro_filtro(2, v);
    // The filter returns the new output, and the test stores it, because the next call compares
    // its value with the stored one. Left at 0, every value would look like a jump.
    stato_banco.canali_potenziometri[2].uscita = uscita;
  }
  EXPECT_DOUBLE_EQ(uscita, 0.51);
  // One frame after the first step the mean had moved a quarter of the way.
  stato_banco.reset();
  // The reset cleared the windows too, so both channels are set up again. After 0.5 fills the four
  // rows and 0.51 replaces one, the mean is (3 * 0.5 + 0.51) / 4 = 0.5025.
  canale(2, 4, 0);
  canale(1, 4, 0);
  for (double v : {0.5, 0.51}) {
    banco_potenziometro_filtro(1, 0);
    uscita = banco_potenziometro_filtro(2, v);
    stato_banco.canali_potenziometri[2].uscita = uscita;
  }
  EXPECT_DOUBLE_EQ(uscita, 0.5025);
}

// The index wraps at channel 1's window of 2, although channel 3 averages over 4 rows. The first
// 0.3 is a jump that fills channel 3's rows; the later steps of 0.005 reach rows 0 and 1 only.
// This is why a card should give all channels the same window.
TEST(FiltroPotenziometri, TheRingMovesWithChannelOneAndWrapsAtItsWindow) {
  canale(1, 2, 0);
  canale(3, 4, 0);
  const double valori3[] = {0.3, 0.305, 0.31, 0.31, 0.305, 0.3};
  for (double v : valori3) {
    banco_potenziometro_filtro(1, 0.5);
    ASSERT_LT(stato_banco.indice_campione, 2);
    stato_banco.canali_potenziometri[3].uscita = banco_potenziometro_filtro(3, v);
  }
  // Channel 3's rows past channel 1's window keep the value of its last jump.
  EXPECT_EQ(stato_banco.campioni_potenziometri[2][3], 0.3);
  EXPECT_EQ(stato_banco.campioni_potenziometri[3][3], 0.3);
}

// Windows of 0 and -3 work as 1, and 50 works as 20. The index must stay below the window so held,
// or it would run past the ring's rows.
TEST(FiltroPotenziometri, WindowsOutsideOneToTwentyAreHeldInside) {
  for (int16_t campioni : {int16_t{0}, int16_t{-3}, int16_t{50}}) {
    stato_banco.reset();
    canale(1, campioni, 0);
    // A hundred frames take the index round the longest window, 20, five times, so a wrong wrap
    // would show.
    for (int i = 0; i < 100; ++i) {
      banco_potenziometro_filtro(1, 0.25);
      ASSERT_GE(stato_banco.indice_campione, 0) << campioni;
      ASSERT_LT(stato_banco.indice_campione, campioni > 20 ? 20 : 1) << campioni;
    }
    EXPECT_DOUBLE_EQ(banco_potenziometro_filtro(1, 0.25), 0.25) << campioni;
  }
}

// The calibration frames on the program's controls, with the calibration file in a program folder.
class TaraturaBanco : public ::testing::Test {
 protected:
  // The controls and the desk's state are global, so whatever these tests rely on is set again
  // here: narrow but valid ends, accepted brake and lever positions, and the brake valve on
  // channel 2 and the combination lever on channel 4.
  void SetUp() override {
    crea_controlli();
    platform::set_box_responder([](const platform::BoxRecord&) { return platform::BoxAnswer{}; });
    StatoBanco& b = stato_banco;
    b.file_taratura_banco = cartella_.path() + "\\444r\\banco_444r_scheda_potenziometri.dat";
    // Writing a file into 444r makes sure the folder is there, since a calibration cannot be saved
    // into a folder that does not exist.
    cartella_.write("444r/.cartella", "");
    for (size_t c = 1; c <= 8; ++c) {
      record_potenziometro& r = b.canali_potenziometri[c];
      r.campioni = 1;
      r.minimo = 20;
      r.massimo = 1000;
    }
    b.taratura_freno_continuo = {0, 0.8, 0.3};
    b.taratura_leva_combinazione = {0, 0.25, 0.5, 0.75};
    b.ritardo_chiave_rs = 1;
    b.mappa_banco.p23 = 2;
    b.mappa_banco.p28 = 4;
    // With a receive threshold of 1 the serial control raises its event as soon as data arrives;
    // at 0 it would raise none, and the frames fed to the capture would go unread.
    controlli_form2().MSComm1.set_rthreshold(1);
    for (platform::Frame* fr : {&f_.Frame2, &f_.Frame4, &f_.Frame6, &f_.Frame7})
      fr->set_visible(false);
  }
  void TearDown() override { controlli_form2().MSComm1.close(); }

  // The saved file has 14 lines, so by index from 0: channel ends at 0 to 7, the two brake
  // positions at 8 and 9, the three detents at 10 to 12, the key delay at 13.
  std::vector<std::string> righe() const {
    return platform::split_lines(cartella_.read("444r/banco_444r_scheda_potenziometri.dat"));
  }
  // Puts a lever at a position by writing its output directly, past the filter; the capture
  // buttons take their value from there.
  static void uscita(int32_t c, double v) {
    stato_banco.canali_potenziometri[static_cast<size_t>(c)].uscita = v;
  }

  CartellaProgramma cartella_;
  ControlliForm1& f_ = controlli_form1();
};

// The first position must be well above the second: 0.85 and 0.5 are accepted, 0.85 and 0.6 are
// too close, 0.5 and 0.85 are in the wrong order.
TEST_F(TaraturaBanco, TheBrakeValvesTwoPositions) {
  struct Caso {
    double pos1, pos2;
    bool salvato;
  };
  for (const Caso& c : {Caso{0.85, 0.5, true}, Caso{0.85, 0.6, false}, Caso{0.5, 0.85, false}}) {
    // The file is removed before each case, so that finding it afterwards proves that this case
    // saved it.
    cartella_.remove("444r/banco_444r_scheda_potenziometri.dat");
    platform::clear_shown_boxes();
    stato_banco.taratura_freno_continuo = {0, 0.8, 0.3};
    f_.file_.set_enabled(true);
    f_.taratura_comando_freno_continuo_.click();
    EXPECT_TRUE(f_.Frame2.visible());
    EXPECT_FALSE(f_.file_.enabled()) << "the menus are off while the frame is shown";
    // Were this 0.1 kept, it would lie below the second position and the first case would be
    // refused.
    uscita(2, 0.1);
    f_.Command21.click();  // pressed again below: the last press counts
    uscita(2, c.pos1);
    f_.Command21.click();
    uscita(2, c.pos2);
    f_.Command22.click();
    f_.Command155.click();
    EXPECT_FALSE(f_.Frame2.visible());
    EXPECT_TRUE(f_.file_.enabled());
    if (c.salvato) {
      EXPECT_TRUE(platform::shown_boxes().empty());
      ASSERT_EQ(righe().size(), 14u);
      EXPECT_EQ(righe()[8], "0.85");
      EXPECT_EQ(righe()[9], "0.5");
    } else {
      ASSERT_EQ(platform::shown_boxes().size(), 1u);
      EXPECT_EQ(platform::shown_boxes()[0].text,
                "Errore nella posizione del rubinetto, ripetere la taratura");
      EXPECT_EQ(platform::shown_boxes()[0].title, "");
      EXPECT_FALSE(cartella_.exists("444r/banco_444r_scheda_potenziometri.dat"));
      // Refused positions are not kept.
      EXPECT_EQ(stato_banco.taratura_freno_continuo[1], 0.8);
      EXPECT_EQ(stato_banco.taratura_freno_continuo[2], 0.3);
    }
  }
}

TEST_F(TaraturaBanco, TheCombinationLeversThreeDetents) {
  struct Caso {
    double d1, d2, d3;
    bool accettate;
  };
  const Caso casi[] = {{0.2, 0.5, 0.8, true},   {0.05, 0.1, 0.95, true}, {0.04, 0.5, 0.9, false},
                       {0.2, 0.5, 0.97, false}, {0.2, 0.24, 0.8, false}, {0.5, 0.2, 0.8, false}};
  for (const Caso& c : casi) {
    cartella_.remove("444r/banco_444r_scheda_potenziometri.dat");
    platform::clear_shown_boxes();
    stato_banco.taratura_leva_combinazione = {0, 0.25, 0.5, 0.75};
    f_.taratura_leva_combinazioni_.click();
    EXPECT_TRUE(f_.Frame4.visible());
    const double d[] = {c.d1, c.d2, c.d3};
    for (int i = 0; i < 3; ++i) {
      uscita(4, d[i]);
      // Buttons 0 to 2 fill detents 1 to 3; element 0 of the calibration array is not used and
      // stays 0.
      f_.Command24[static_cast<size_t>(i)].click();
    }
    f_.Command25.click();
    EXPECT_FALSE(f_.Frame4.visible());
    EXPECT_EQ(cartella_.exists("444r/banco_444r_scheda_potenziometri.dat"), c.accettate) << c.d1;
    const std::array<double, 4> attese = c.accettate ? std::array<double, 4>{0, c.d1, c.d2, c.d3}
                                                     : std::array<double, 4>{0, 0.25, 0.5, 0.75};
    EXPECT_EQ(stato_banco.taratura_leva_combinazione, attese) << c.d1 << " " << c.d2 << " " << c.d3;
    if (!c.accettate) {
      ASSERT_EQ(platform::shown_boxes().size(), 1u);
      EXPECT_EQ(platform::shown_boxes()[0].text,
                "Errore nella posizione della leva di combinazione, ripetere la taratura");
    }
  }
}

// Every save writes all 14 lines, whichever frame asked for it. The refused detents, all at 0.9,
// must therefore not reach the desk's state, or the brake valve's save would write them; the file
// shows 0.25, 0.5, 0.75 instead.
TEST_F(TaraturaBanco, ARefusedFrameLeavesNothingForALaterSaveToWrite) {
  f_.taratura_leva_combinazioni_.click();
  uscita(4, 0.9);
  for (auto& b : f_.Command24) b.click();
  f_.Command25.click();  // refused
  f_.taratura_comando_freno_continuo_.click();
  uscita(2, 0.9);
  f_.Command21.click();
  uscita(2, 0.4);
  f_.Command22.click();
  f_.Command155.click();  // saved
  const std::vector<std::string> r = righe();
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(r.begin() + 8, r.end()),
            (std::vector<std::string>{"0.9", "0.4", "0.25", "0.5", "0.75", "1"}));
}

// The box takes tenths of a second up to 15 and the desk keeps whole seconds, a half going to the
// even number: 5 gives 0 and 15 gives 2. Text that is no number counts as 0. Shown again, the
// delay is multiplied by ten and held at 15, so 2 and 4 both show 15.
TEST_F(TaraturaBanco, TheCabSignalKeyDelay) {
  struct Caso {
    const char* testo;
    bool accettato;
    int32_t secondi;
    const char* mostrato;  // by the box at the next start
  };
  const Caso casi[] = {
      {"7", true, 1, " 10"},   {"5", true, 0, " 0"},     {"15", true, 2, " 15"},
      {"10", true, 1, " 10"},  {"14.5", true, 1, " 10"}, {"abc", true, 0, " 0"},
      {"16", false, 4, " 15"}, {"-1", false, 4, " 15"},  {"15.6", false, 4, " 15"},
  };
  for (const Caso& c : casi) {
    cartella_.remove("444r/banco_444r_scheda_potenziometri.dat");
    platform::clear_shown_boxes();
    // No accepted entry can give 4, so finding 4 after a refusal proves the delay was not touched.
    stato_banco.ritardo_chiave_rs = 4;
    f_.chiave_ripetizione_segnali_.click();
    EXPECT_TRUE(f_.Frame7.visible());
    f_.Text4.set_text(c.testo);
    f_.Command23.click();
    EXPECT_FALSE(f_.Frame7.visible()) << c.testo;
    EXPECT_EQ(stato_banco.ritardo_chiave_rs, c.secondi) << c.testo;
    EXPECT_EQ(cartella_.exists("444r/banco_444r_scheda_potenziometri.dat"), c.accettato) << c.testo;
    if (c.accettato) {
      EXPECT_EQ(righe()[13], std::to_string(c.secondi)) << c.testo;
    } else {
      ASSERT_EQ(platform::shown_boxes().size(), 1u);
      EXPECT_EQ(platform::shown_boxes()[0].text,
                "Errore di impostazione del ritardo spegnimeto ripetizione segnali. Inserire un "
                "valore valido");
      // The box shows the delay still kept, not 0.
      EXPECT_EQ(f_.Text4.text(), c.mostrato) << c.testo;
    }
    EXPECT_EQ(testo_ritardo_chiave_rs(), c.mostrato) << c.testo;
  }
}

// Opening the frame sets the ends to 1024 and 0, so that the first value received moves both. A
// channel that never moves ends with equal ends, 500 and 500 for channel 6, which are no
// calibration; its earlier 30 and 990 are saved instead.
TEST_F(TaraturaBanco, TheCaptureWidensTheEndsFromTheFramesThatArriveAndKeepsAStillChannelsEnds) {
  StatoBanco& b = stato_banco;
  b.canali_potenziometri[6].minimo = 30;
  b.canali_potenziometri[6].massimo = 990;
  f_.taratura_comandi_progressivi_.click();
  EXPECT_TRUE(f_.Frame6.visible());
  EXPECT_EQ(b.canali_potenziometri[1].minimo, 1024);
  EXPECT_EQ(b.canali_potenziometri[1].massimo, 0);
  // Every lever but 6 swept end to end; 6 stays where it is. The run is not paused: the frames
  // alone widen the ends.
  std::array<int, 9> pot{};
  for (int passo = 0; passo <= 10; ++passo) {
    for (size_t k = 1; k <= 8; ++k) {
      const int basso = 5 + static_cast<int>(k), alto = 1010 - static_cast<int>(k);
      // Channel 3, for example, goes from 8 at step 0 to exactly 1007 at step 10, which gives the
      // line "8,1007". The integer division rounds only the steps between.
      pot[k] = k == 6 ? 500 : basso + (alto - basso) * passo / 10;
    }
    controlli_form2().MSComm1.receive(trama_banco(pot, {}));
  }
  EXPECT_EQ(f_.Label28[3].caption(), "1007");
  EXPECT_EQ(f_.Label28[6].caption(), "500");
  f_.Command200.click();
  EXPECT_FALSE(f_.Frame6.visible());
  const std::vector<std::string> r = righe();
  ASSERT_EQ(r.size(), 14u);
  for (size_t k = 1; k <= 8; ++k) {
    const std::string atteso =
        k == 6 ? "30,990" : std::to_string(5 + k) + "," + std::to_string(1010 - k);
    EXPECT_EQ(r[k - 1], atteso) << k;
  }
  EXPECT_EQ(r[8], "0.8");
}

// With nothing received the ends are still 1024 and 0, the wrong way round, so closing the frame
// must bring back the ends from before the capture.
TEST_F(TaraturaBanco, ACaptureWithNoFramesKeepsEveryChannelsEnds) {
  f_.taratura_comandi_progressivi_.click();
  f_.Command200.click();
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(righe()[k], "20,1000") << k;
}

// Trailing zeros are dropped, so 1 shows as "1", and 0.00004 rounds to "0".
TEST_F(TaraturaBanco, TheCaptureDisplayShowsRawValuesAndOutputsToFourDecimals) {
  StatoBanco& b = stato_banco;
  f_.Frame6.set_visible(true);
  b.canali_potenziometri[2].grezzo = 731;
  b.canali_potenziometri[2].uscita = 0.123456;
  b.canali_potenziometri[5].uscita = 1;
  b.canali_potenziometri[7].uscita = 0.00004;
  banco_taratura_comandi_progressivi();
  EXPECT_EQ(f_.Label28[2].caption(), "731");
  EXPECT_EQ(f_.Label34[2].caption(), "0.1235");
  EXPECT_EQ(f_.Label34[5].caption(), "1");
  EXPECT_EQ(f_.Label34[7].caption(), "0");
  f_.Frame6.set_visible(false);
  // The raw value 5 lies below the minimum of 20, so a call that still worked with the frame
  // hidden would change both the caption and the minimum. The earlier 731 lay between the ends and
  // moved neither.
  b.canali_potenziometri[2].grezzo = 5;
  banco_taratura_comandi_progressivi();
  EXPECT_EQ(f_.Label28[2].caption(), "731") << "nothing while the frame is hidden";
  EXPECT_EQ(b.canali_potenziometri[2].minimo, 20);
}

// The values are chosen to be hard to write: a negative end, a third, sixteen decimals, and
// 0.0000001, which must appear in plain digits and not with an exponent. The comparisons are
// exact, so the text has to carry each double in full.
TEST_F(TaraturaBanco, TheFileWrittenReadsBackTheSame) {
  StatoBanco& b = stato_banco;
  b.canali_potenziometri[3].minimo = -7;
  b.canali_potenziometri[3].massimo = 1023;
  b.taratura_freno_continuo = {0, 0.8523456789012345, 0.0000001};
  b.taratura_leva_combinazione = {0, 1.0 / 3, 0.5, 0.95};
  b.ritardo_chiave_rs = 2;
  banco_salva_taratura();
  const std::string testo = cartella_.read("444r/banco_444r_scheda_potenziometri.dat");
  EXPECT_EQ(testo.substr(0, 16), "20,1000\r\n20,1000");
  EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 14);
  EXPECT_NE(testo.find("\r\n0.0000001\r\n"), std::string::npos);
  // The copy must be taken before the reset, which clears the values so that those compared below
  // can only come from the text.
  const StatoBanco scritto = b;
  b.reset();
  std::vector<int> rifiutate;
  banco_leggi_taratura(testo, rifiutate);
  EXPECT_TRUE(rifiutate.empty());
  for (size_t c = 1; c <= 8; ++c) {
    EXPECT_EQ(b.canali_potenziometri[c].minimo, scritto.canali_potenziometri[c].minimo);
    EXPECT_EQ(b.canali_potenziometri[c].massimo, scritto.canali_potenziometri[c].massimo);
  }
  EXPECT_EQ(b.taratura_freno_continuo, scritto.taratura_freno_continuo);
  EXPECT_EQ(b.taratura_leva_combinazione, scritto.taratura_leva_combinazione);
  EXPECT_EQ(b.ritardo_chiave_rs, 2);
}

TEST_F(TaraturaBanco, AFileThatCannotBeWrittenIsReported) {
  stato_banco.file_taratura_banco = cartella_.path() + "\\manca\\taratura.dat";
  platform::clear_shown_boxes();
  banco_salva_taratura();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  EXPECT_NE(platform::shown_boxes()[0].text.find("Impossibile scrivere il file di taratura"),
            std::string::npos);
}

// Refused lines are numbered from 1 and the lines after them are still read in their own places,
// so a blank line counts and missing lines at the end are refused too. A channel's two ends are
// taken together or not at all: in "10,70000" the maximum does not fit 16 bits, and the 10 is
// dropped with it.
TEST(LetturaTaratura, LinesThatDoNotReadStayAsTheyWere) {
  struct Caso {
    const char* nome;
    std::string testo;
    std::vector<int> rifiutate;
    int16_t minimo1, massimo1;
    double freno1;
    int32_t ritardo;
  };
  std::string resto;
  for (int c = 2; c <= 8; ++c) resto += "0,1023\r\n";
  const Caso casi[] = {
      {"a whole file",
       "10,900\r\n" + resto + "0.85\r\n0.5\r\n0.2\r\n0.5\r\n0.8\r\n1\r\n",
       {},
       10,
       900,
       0.85,
       1},
      {"no leading zeros, LF only",
       "10,900\n" + resto + ".85\n.5\n.2\n.5\n.8\n0\n",
       {},
       10,
       900,
       0.85,
       0},
      {"equal ends are refused",
       "400,400\r\n" + resto + "0.85\r\n0.5\r\n0.2\r\n0.5\r\n0.8\r\n1\r\n",
       {1},
       7,
       8,
       0.85,
       1},
      {"ends the wrong way round are refused",
       "900,10\r\n" + resto + "0.85\r\n0.5\r\n0.2\r\n0.5\r\n0.8\r\n1\r\n",
       {1},
       7,
       8,
       0.85,
       1},
      {"words and blanks",
       "10;900\r\n" + resto + "molto\r\n0.5\r\n\r\n0.5\r\n0.8\r\nuno\r\n",
       {1, 9, 11, 14},
       7,
       8,
       0.6,
       3},
      {"cut short", "10,900\r\n" + resto + "0.85\r\n", {10, 11, 12, 13, 14}, 10, 900, 0.85, 3},
      {"out of range and not finite",
       "10,70000\r\n" + resto + "nan\r\n0.5\r\n0.2\r\n0.5\r\n0.8\r\n1.5\r\n",
       {1, 9, 14},
       7,
       8,
       0.6,
       3},
      {"empty", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 7, 8, 0.6, 3},
  };
  for (const Caso& c : casi) {
    StatoBanco& b = stato_banco;
    b.reset();
    // These starting values differ from those in the texts, so a value that was kept can be told
    // from one that was read.
    b.canali_potenziometri[1].minimo = 7;
    b.canali_potenziometri[1].massimo = 8;
    b.taratura_freno_continuo[1] = 0.6;
    b.ritardo_chiave_rs = 3;
    std::vector<int> rifiutate;
    banco_leggi_taratura(c.testo, rifiutate);
    EXPECT_EQ(rifiutate, c.rifiutate) << c.nome;
    EXPECT_EQ(b.canali_potenziometri[1].minimo, c.minimo1) << c.nome;
    EXPECT_EQ(b.canali_potenziometri[1].massimo, c.massimo1) << c.nome;
    EXPECT_EQ(b.taratura_freno_continuo[1], c.freno1) << c.nome;
    EXPECT_EQ(b.ritardo_chiave_rs, c.ritardo) << c.nome;
  }
}

// The menu item's check mark is itself the stored option, and each click turns it over. The mark
// is cleared first because the controls are shared between tests.
TEST(RumoriInterruttori, TheItemsMarkIsTheOption) {
  crea_controlli();
  platform::MenuItem& m = controlli_form1().riproduci_rumori_interruttori_banco_;
  m.set_checked(false);
  m.click();
  EXPECT_TRUE(m.checked());
  m.click();
  EXPECT_FALSE(m.checked());
}

}  // namespace
