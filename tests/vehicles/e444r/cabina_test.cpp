// The E.444R's cab layout and cab pictures: the layout's name patterns, its cut last record and a
// second layout over the first; the whole and the reduced cab, the view's mask, the saved pieces
// under the sprites, the code-75 lamp's two pictures and the levers' travel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desk/banco.h"
#include "line/caricamento.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/immagini_prova.h"
#include "support/lampeggio_75.h"
#include "vehicles/comune/vista.h"
#include "vehicles/e444r/e444r_interno.h"

namespace {

using halvico_test::CartellaProgramma;

// --------------------------------------------------------------------------- layout

TEST(PosizioniCabina, NamePatternsCaseAndPlacesBeyondThePairs) {
  // Each row holds the text of a layout, not a path, and one record it must yield. Between them
  // the rows try capitals, words after the known name, a name without quotes, a last line with no
  // line break, values on lines of their own, an unknown record ahead of a known one, and a
  // negative x.
  struct {
    const char* file;
    posizione_cabina StatoMezzo::*posizione;
    int x, y;
  } casi[] = {
      {"\"TACHIMETRO\", 10, 20\r\n", &StatoMezzo::posizione_tachimetro, 10, 20},
      {"\"rs spia 75 extra\", 3, 4\r\n", &StatoMezzo::posizione_rs_spia_75, 3, 4},
      {"rs spia AC,5,6", &StatoMezzo::posizione_rs_spia_ac, 5, 6},
      {"\"voltmetro batterie\", 7, 8\r\n", &StatoMezzo::posizione_voltmetro_batterie, 7, 8},
      {"\"interruttore faro\", 9, 1\r\n", &StatoMezzo::posizione_interruttore_fari_alti, 9, 1},
      {"\"amperometro linea 1\"\r\n11\r\n12\r\n", &StatoMezzo::posizione_amperometro_linea, 11, 12},
      {"\"una cosa\", 1, 2\r\n\"display\", -3, 4\r\n", &StatoMezzo::posizione_display, -3, 4},
  };
  for (const auto& c : casi) {
    // The state is global, so without the reset a place read for an earlier row could still be
    // there when a later one is checked.
    stato_mezzo.reset();
    e444r::leggi_posizioni_cabina(c.file);
    EXPECT_EQ((stato_mezzo.*c.posizione).x, c.x) << c.file;
    EXPECT_EQ((stato_mezzo.*c.posizione).y, c.y) << c.file;
  }
}

TEST(PosizioniCabina, SpecialPlacesWindowKeyArraysAndALastRecordWithoutY) {
  StatoMezzo& m = stato_mezzo;
  // Seeds a place that the cut record at the end of the text could overwrite; the last two checks
  // look for exactly these values.
  m.posizione_tromba = {1, 2};
  // The key's y is an optional, empty until a layout gives it, so the 40 found below can only come
  // from this text.
  EXPECT_FALSE(m.posizione_rs_chiave_y.has_value());
  e444r::leggi_posizioni_cabina(
      "\"finestra esterna\", 101, 55\r\n\"rs chiave\", 30, 40\r\n\"antislittante prova\", 1, 2\r\n"
      "\"antislittante asse 3\", 3, 4\r\n\"antislittante spia\", 5, 6\r\n"
      "\"antislittante intervento asse 4\", 7, 8\r\n\"rs spia pmf 105\", 9, 10\r\n"
      "\"spia pmf 130\", 11, 12\r\n\"tromba\", 77\r\n");
  EXPECT_EQ(m.posizione_finestra_esterna_x, 101);
  EXPECT_EQ(m.posizione_rs_chiave_x, 30);
  EXPECT_EQ(m.posizione_rs_chiave_y, 40);
  // An axis number in the name is the index itself: "asse 3" fills slot 3. A name without one,
  // such as "antislittante prova", fills slot 0. The words "spia" and "intervento" send the record
  // to the second pair of arrays instead.
  EXPECT_EQ(m.posizioni_antislittante_x[0], 1);
  EXPECT_EQ(m.posizioni_antislittante_y[3], 4);
  EXPECT_EQ(m.posizioni_antislittante_intervento_x[0], 5);
  EXPECT_EQ(m.posizioni_antislittante_intervento_y[4], 8);
  // Here the slot follows the speed in the name, not the order of the records: 105 goes to slot 3
  // and 130 to slot 1, with or without "rs" in front.
  EXPECT_EQ(m.posizioni_spie_pmf_x[3], 9);
  EXPECT_EQ(m.posizioni_spie_pmf_y[1], 12);
  // The horn's record was cut short: its place stays.
  EXPECT_EQ(m.posizione_tromba.x, 1);
  EXPECT_EQ(m.posizione_tromba.y, 2);
}

TEST(PosizioniCabina, BothLayoutsNameEveryPlaceAndTheDesksTakesTheFullCabsControlsAway) {
  CartellaProgramma cartella;
  const std::string base = stato_corsa.cartella_programma + "\\444r\\";
  // Drops notes logged earlier, so that the empty list expected below speaks for these two loads
  // alone.
  platform::clear_logged_notes();
  e444r::carica_posizioni_cabina(base + "cabina_444r.txt");
  // A copy by value, because the second load writes into the same global state.
  const StatoMezzo dopo_intera = stato_mezzo;
  // The lever must have a place now, or finding it without one after the second load would prove
  // nothing.
  ASSERT_TRUE(dopo_intera.posizione_leva_combinazione.presente());
  // Cleared so that the speedometer's place can match the saved one only if the second layout
  // gives it again.
  stato_mezzo.posizione_tachimetro = {};
  e444r::carica_posizioni_cabina(base + "banco_cabina_444r.txt");
  EXPECT_EQ(platform::logged_notes(), std::vector<std::string>{}) << "no place missing";
  // The reduced layout names the gauges again and no lever, brake valve, switch or button of the
  // desk below them, nor the other-controls panel: those it has at no place.
  EXPECT_EQ(stato_mezzo.posizione_tachimetro.x, dopo_intera.posizione_tachimetro.x);
  EXPECT_EQ(stato_mezzo.posizione_spia_ir_aperto.x, dopo_intera.posizione_spia_ir_aperto.x);
  for (const posizione_cabina StatoMezzo::*posto :
       {&StatoMezzo::posizione_leva_combinazione, &StatoMezzo::posizione_freno_continuo,
        &StatoMezzo::posizione_interruttore_t1, &StatoMezzo::posizione_tromba,
        &StatoMezzo::posizione_chiave_banco, &StatoMezzo::posizione_altri_comandi,
        &StatoMezzo::posizione_bipolare, &StatoMezzo::posizione_freno_a_mano})
    EXPECT_FALSE((stato_mezzo.*posto).presente());
  EXPECT_EQ(stato_mezzo.posizioni_antislittante_x[0], 0);
  EXPECT_EQ(stato_mezzo.posizioni_antislittante_y[0], 0);
}

// --------------------------------------------------------------------------- pictures

platform::Surface& elemento(int i) { return controlli_form1().Picture13[static_cast<size_t>(i)]->surface(); }

// A picture file of the folder as the program loads it.
std::unique_ptr<platform::PictureBox> figura(const std::string& nome) {
  return halvico_test::figura(stato_corsa.cartella_programma + "\\444r\\bmp\\" + nome);
}
using halvico_test::uguali;

// Fixture for tests that need real pictures. Its member supplies the program folder for the whole
// of each test, and the paths are built from stato_corsa.cartella_programma.
class ImmaginiCabina : public ::testing::Test {
 protected:
  // Loads one of the two cabs. The height, the whole-cab flag (-1 or 0) and the places are set
  // before the pictures, because the rest pieces are cut from the cab at those places.
  void carica(bool intera) {
    stato_corsa.altezza_cabina = 242;
    stato_mezzo.cabina_completa = intera ? -1 : 0;
    e444r::carica_posizioni_cabina(stato_corsa.cartella_programma + "\\444r\\" +
                                   (intera ? "cabina_444r.txt" : "banco_cabina_444r.txt"));
    e444r::carica_immagini_cabina();
  }
  CartellaProgramma cartella_;
};

TEST_F(ImmaginiCabina, TheWholeCabOrTheDesksReducedOne) {
  // The reduced cab goes first, so the second pass also shows that the whole cab replaces a
  // picture already on the form.
  for (bool intera : {false, true}) {
    carica(intera);
    auto cabina = figura(intera ? "444r_cabina.bmp" : "444r_banco_cabina.bmp");
    const platform::Surface& f = platform::form1().surface();
    const platform::Surface& c = cabina->surface();
    // Every seventh pixel each way is compared, which keeps the test quick; ASSERT stops at the
    // first difference instead of reporting thousands.
    for (int y = 0; y < c.height(); y += 7)
      for (int x = 0; x < c.width(); x += 7)
        ASSERT_EQ(f.get_pixel(x, y), c.get_pixel(x, y)) << intera << " " << x << "," << y;
  }
}

TEST_F(ImmaginiCabina, TheViewsMaskKeepsNearWhiteAndBlackensTheRest) {
  carica(true);
  const platform::Surface& sagoma = elemento(9);
  const platform::Surface& maschera = elemento(8);
  ASSERT_EQ(sagoma.width(), controlli_form1().Picture2.width());
  ASSERT_EQ(sagoma.height(), 242);
  ASSERT_EQ(maschera.width(), sagoma.width());
  // Tallies for the closing checks: of 600 x 242 = 145200 pixels, more than 108900 must be light
  // and at least one dark.
  int bianchi = 0, neri = 0;
  for (int y = 0; y < sagoma.height(); ++y)
    for (int x = 0; x < sagoma.width(); ++x) {
      const platform::Colore c = sagoma.get_pixel(x, y);
      // All three channels must reach 248. A pixel of 250, 250, 250 keeps its own colour in the
      // mask and is not raised to pure white, while 255, 255, 247 turns black.
      const bool chiaro = platform::red_of(c) >= 248 && platform::green_of(c) >= 248 &&
                          platform::blue_of(c) >= 248;
      ASSERT_EQ(maschera.get_pixel(x, y), chiaro ? c : 0u) << x << "," << y;
      (chiaro ? bianchi : neri) += 1;
    }
  // Most of the windscreen shows the view; its frame, visor and wipers cover the rest.
  EXPECT_GT(bianchi, 600 * 242 * 3 / 4);
  EXPECT_GT(neri, 0);
}

TEST_F(ImmaginiCabina, TheEdgeOverTheViewIsItsMaskMergedThenTheEdgeAnded) {
  // Over a view of varied colours, at several scrolls (the cab's edge partly below the view at
  // the largest), the edge laid by the frame equals the mask merged in and the edge and-ed over,
  // the same whether or not the view records its drawing.
  ControlliForm1& f = controlli_form1();
  for (bool intera : {false, true}) {
    carica(intera);
    const platform::Surface& maschera = elemento(8);
    const platform::Surface& sagoma = elemento(9);
    for (int32_t scorrimento : {0, 37, 120}) {
      const bool registra = scorrimento == 37;
      SCOPED_TRACE(testing::Message() << intera << " scroll " << scorrimento);
      stato_corsa.scorrimento_cabina = scorrimento;
      // The height grows by as much as the top moves up, so the view's lower edge stays at 150: at
      // scroll 120 the view is 270 high with its top at -120.
      f.Picture2.set_height(scorrimento + 150);
      f.Picture2.set_top(-scorrimento);
      platform::Surface& vista = vista_immagine();
      // Each channel follows a different rule in x and y, so a shifted or wrongly combined copy
      // shows up. At x 40, y 10 the colour is 24, 50, 34.
      for (int y = 0; y < vista.height(); ++y)
        for (int x = 0; x < vista.width(); ++x)
          vista.set_pixel(x, y, platform::rgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255));
      platform::Surface attesa(vista.width(), vista.height());
      attesa.bitblt(0, 0, vista.width(), vista.height(), vista, 0, 0);
      // MergePaint ors the inverted mask into the view: black mask pixels turn the view white,
      // light ones leave it almost as it was. The and that follows must come second. Under a dark
      // edge value of 40 it gives 255 and 40 = 40; under a near-white 250, a view value of 77
      // becomes (77 or 5) and 250 = 72.
      attesa.bitblt(0, scorrimento, maschera.width(), maschera.height(), maschera, 0, 0,
                    platform::RasterOp::MergePaint);
      attesa.bitblt(0, scorrimento, sagoma.width(), sagoma.height(), sagoma, 0, 0,
                    platform::RasterOp::SrcAnd);
      if (registra) vista.start_recording();
      comune::sovrapponi_sagoma_cabina();
      if (registra) vista.stop_recording();
      EXPECT_TRUE(uguali(vista, attesa));
    }
  }
}

TEST_F(ImmaginiCabina, RestPiecesAreTheCabUnderTheSpritesAndTheLeversTravel) {
  carica(true);
  const StatoMezzo& m = stato_mezzo;
  const platform::Surface& f = platform::form1().surface();
  // The horn's rest piece is the cab at its place, of the sprite's size, and differs from it.
  const platform::Surface& tromba = elemento(39);
  const platform::Surface& riposo = elemento(40);
  ASSERT_EQ(riposo.width(), tromba.width());
  ASSERT_EQ(riposo.height(), tromba.height());
  // The form must still show the bare cab here: a horn already drawn at its place would appear in
  // this pixel.
  EXPECT_EQ(riposo.get_pixel(3, 3), f.get_pixel(m.posizione_tromba.x + 3, m.posizione_tromba.y + 3));
  EXPECT_FALSE(uguali(riposo, tromba));
  // Gauge backgrounds of their rectangles.
  EXPECT_EQ(elemento(0).width(), 102);
  EXPECT_EQ(elemento(1).height(), 66);
  EXPECT_EQ(elemento(2).width(), 70);
  EXPECT_EQ(elemento(2).height(), 136);
  EXPECT_EQ(elemento(50).width(), 187);
  // Travel: track height less knob height.
  EXPECT_EQ(stato_e444r.corsa_leva_combinazione, elemento(26).height() - elemento(28).height());
  // Guards the equality above, which would also hold for two pictures of equal or no height,
  // leaving the lever no travel.
  EXPECT_GT(stato_e444r.corsa_leva_combinazione, 0);
  // Digits fit their slots of the display.
  for (int d = 0; d <= 9; ++d) {
    EXPECT_LE(elemento(90 + d).width(), 11);
    EXPECT_LE(elemento(90 + d).height(), 14);
  }
  EXPECT_FALSE(controlli_form1().Picture_comandi.visible());
}

TEST_F(ImmaginiCabina, TheCode75LampSteadyOrFlashing) {
  for (uint8_t lampeggiante : {0, 1}) {
    // Set before the load, since the choice between the steady and the flashing picture is made
    // while the pictures are loaded.
    stato_linea.scenario.stato_iniziale.valore_168 = lampeggiante;
    carica(true);
    auto atteso =
        figura(lampeggiante != 0 ? "444r_rs_spia_75_lampeggiante.bmp" : "444r_rs_spia_75.bmp");
    // Converted to int because a uint8_t would be printed as a character.
    EXPECT_TRUE(uguali(elemento(119), atteso->surface())) << int{lampeggiante};
  }
}

}  // namespace

// --------------------------------------------------------------------------- repeater

namespace {

// True when the form shows the sprite pixel for pixel with its top left corner at the place. A
// sprite of no size would also give true, as there is nothing to compare.
bool disegnato_a(int sprite, const posizione_cabina& p) {
  const platform::Surface& s = elemento(sprite);
  const platform::Surface& f = platform::form1().surface();
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (f.get_pixel(p.x + x, p.y + y) != s.get_pixel(x, y)) return false;
  return true;
}

}  // namespace

// The shared repeater's code-75 lamp flashes by the monotonic clock: across midnight every spell
// keeps its length, 0.8 s lit and 0.6 s dark.
TEST_F(ImmaginiCabina, TheFlashingCode75LampKeepsItsRhythmAcrossMidnight) {
  carica(true);
  const halvico_test::fasi_lampeggio f = halvico_test::lampeggio_attraverso_mezzanotte(e444r::disegna_spie_rs);
  // At least three spells of each kind are required, or the loops below could pass over empty
  // lists.
  ASSERT_GE(f.accese.size(), 3u);
  ASSERT_GE(f.spente.size(), 3u);
  for (int durata : f.accese) EXPECT_NEAR(durata, 800, 10);
  for (int durata : f.spente) EXPECT_NEAR(durata, 600, 10);
}

// With the desk, its code-75 lamp flashes in step with the cab's, whatever the time of day: here
// the machine's clock stands half a flash away from the tick count's phase.
TEST_F(ImmaginiCabina, TheDesksCode75LampFlashesInStepWithTheCabs) {
  carica(false);  // the desk's reduced cab
  halvico_test::mostra_codice_75_lampeggiante();
  stato_banco.mappa_banco.s[11] = 11;  // the staged card's "(S11) RS codice 75"
  platform::ManualClock orologio(5000);
  // The offset sets the two clocks apart by half a cycle: a flash lasts 0.8 + 0.6 = 1.4 s, and
  // 43200.5 s is 30857 cycles plus 0.7 s. A lamp timed by the time of day would be out of step.
  platform::set_time_of_day_source([] { return 43200.5 + platform::monotonic_seconds(); });
  int accese = 0, spente = 0, fuori_passo = 0;
  // 400 steps of 10 ms make 4 s, nearly three cycles, enough for over 100 samples each of lit and
  // dark. Cab and desk are updated with no clock step between them, so both are judged at the same
  // instant.
  for (int passo = 0; passo < 400; ++passo) {
    orologio.advance_ms(10);
    e444r::disegna_spie_rs();
    e444r::banco_scrivi_uscite();
    const bool cabina = halvico_test::spia_75_accesa_in_cabina();
    (cabina ? accese : spente) += 1;
    if (cabina != (stato_banco.uscite_banco[11] != 0)) ++fuori_passo;
  }
  EXPECT_GT(accese, 100);
  EXPECT_GT(spente, 100);
  EXPECT_EQ(fuori_passo, 0);
}

TEST_F(ImmaginiCabina, TurningTheKeyPowersTheRepeaterOnlyAboveSixteenVolts) {
  carica(true);
  struct {
    double tensione;
    int32_t alimentazione;
  } casi[] = {{16.0, 0}, {16.1, 1}};
  for (const auto& c : casi) {
    stato_linea.alimentazione_rs = 0;
    // The key goes from 0 to 1 in every row, and it is this change that aggiorna_stato_rs acts on.
    // Exactly 16.0 V is not enough; 16.1 V is.
    stato_mezzo.chiave_rs_precedente = 0;
    stato_mezzo.chiave_rs = 1;
    stato_suoni.tensione_batterie = c.tensione;
    int32_t modo = 0;
    e444r::aggiorna_stato_rs(modo);
    e444r::disegna_spie_rs();
    EXPECT_EQ(stato_linea.alimentazione_rs, c.alimentazione) << c.tensione;
    EXPECT_EQ(stato_e444r.spia_rs_ripetizione_accesa, c.alimentazione) << c.tensione;
    EXPECT_EQ(stato_linea.codice_rs, -2) << c.tensione;
    EXPECT_EQ(stato_mezzo.chiave_rs_precedente, 1);
    EXPECT_TRUE(disegnato_a(104, {stato_mezzo.posizione_rs_chiave_x,
                                  *stato_mezzo.posizione_rs_chiave_y}));
    EXPECT_TRUE(disegnato_a(c.alimentazione != 0 ? 113 : 114,
                            stato_mezzo.posizione_rs_spia_ripetizione_accesa));
    EXPECT_EQ(stato_corsa.scarica_iniziale_rs, c.alimentazione);
  }
}

TEST_F(ImmaginiCabina, KeyToTheSecondPositionAndBackDoesNotResetTheRepeater) {
  carica(true);
  StatoLinea& l = stato_linea;
  l.alimentazione_rs = 1;
  l.codice_rs = l.codice_rs_precedente = 270;
  l.codice_rs_ricevuto = 270;
  stato_corsa.orologio = 500;
  // The passes are chained: the first sets the deadline to the clock's 500, the second must put it
  // back to tempo_mai. Code 270 surviving both shows there was no reset, which would leave -2.
  for (auto [da, a] : {std::pair{1, 2}, std::pair{2, 1}}) {
    stato_mezzo.chiave_rs_precedente = da;
    stato_mezzo.chiave_rs = a;
    int32_t modo = 0;
    e444r::aggiorna_stato_rs(modo);
    EXPECT_EQ(l.codice_rs, 270);
    EXPECT_EQ(l.scadenza_prericonoscimento_rs, a == 2 ? 500 : tempo_mai);
  }
}

TEST_F(ImmaginiCabina, ACodeChangeLightsItsLampAndHandsTheOldCodeToTheSupervision) {
  for (bool con_pannello : {true, false}) {
    carica(true);
    // Zero coordinates stand for a layout without the repeater's panel. The lamps must then stay
    // undrawn, while the code change is still recorded in full. Reloading the cab on each pass
    // also wipes the lamps drawn by the one before.
    if (!con_pannello) stato_mezzo.posizione_rs_chiave_y = 0, stato_mezzo.posizione_rs_chiave_x = 0;
    StatoLinea& l = stato_linea;
    l.alimentazione_rs = 1;
    // Current and previous key are equal, so only the difference between codes 180 and 270 can
    // cause what follows.
    stato_mezzo.chiave_rs = stato_mezzo.chiave_rs_precedente = 1;
    l.codice_rs_precedente = 270;
    l.codice_rs = 180;
    stato_corsa.posizione_treno = 1234;
    e444r::disegna_spie_rs();
    EXPECT_EQ(l.codice_rs_controllo, 270);
    EXPECT_EQ(l.posizione_treno_cambio_codice_rs, 1234);
    EXPECT_EQ(l.codice_rs_precedente, 180);
    EXPECT_EQ(disegnato_a(123, stato_mezzo.posizione_rs_spia_180), con_pannello);
    EXPECT_EQ(disegnato_a(113, stato_mezzo.posizione_rs_spia_ripetizione_accesa), con_pannello);
    EXPECT_EQ(stato_e444r.spia_rs_ripetizione_accesa_disegnata, 1);
  }
}

TEST_F(ImmaginiCabina, TheStartOfARunPowersTheRepeaterOnlyWithTheKeyOnAndTheBatteryAboveSixteen) {
  // One row meets both conditions; each of the others fails just one, the battery at exactly 16 or
  // the key at 0.
  struct {
    int32_t chiave;
    double tensione;
    int32_t alimentazione;
  } casi[] = {{1, 24, 1}, {1, 16, 0}, {0, 24, 0}};
  for (const auto& c : casi) {
    carica(true);
    stato_mezzo.chiave_rs = c.chiave;
    stato_mezzo.chiave_rs_precedente = 0;
    stato_suoni.tensione_batterie = c.tensione;
    stato_linea.partenza_senza_sosta = 0;
    e444r::prepara_partenza();
    EXPECT_EQ(stato_linea.alimentazione_rs, c.alimentazione) << c.chiave << " " << c.tensione;
    EXPECT_EQ(stato_linea.partenza_senza_sosta, c.alimentazione != 0 ? -1 : 0);
    EXPECT_EQ(stato_linea.attesa_riconoscimento_rs, 0);
    if (c.alimentazione == 0) {
      EXPECT_EQ(stato_linea.codice_rs, -2);
    }
  }
}
