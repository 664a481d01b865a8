// The E.444R driven from the desk, frame by frame: the brake valve's conversion with and without a
// calibration, the combination lever's detents, one notch per push of the manual lever, the
// on-press and repeated buttons, the cab-signal key's delay, the lamps (the code lamps and the
// flashing 75), the desk's positions as the start state, and the indices of the card kept inside
// the desk's arrays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/tasti.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "shell/crea_controlli.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/mezzo_prova.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::CartellaProgramma;

// The desk of the tests' simulator as the E.444R's card lays it out (a lever desk).
void scheda_di_prova() {
  record_mappa_banco& m = stato_banco.mappa_banco;
  for (int n = 1; n <= 10; ++n) m.i[static_cast<size_t>(n)] = n;
  m.i[106] = 11;
  for (int n = 12; n <= 19; ++n) m.i[static_cast<size_t>(n)] = n;
  for (int n = 34; n <= 42; ++n) m.i[static_cast<size_t>(n)] = n - 14;
  for (int n = 44; n <= 49; ++n) m.i[static_cast<size_t>(n)] = n - 15;
  m.p21 = 1, m.p23 = 2, m.p25 = 3, m.p28 = 4, m.p30 = 5, m.p32 = 6, m.p46 = 7, m.p104 = 8;
  for (int n = 1; n <= 25; ++n)
    if (n != 23) m.s[static_cast<size_t>(n)] = n;
}

void leva(int32_t canale, double u) {
  stato_banco.canali_potenziometri[static_cast<size_t>(canale)].uscita = u;
}

TEST(BancoIngressi, TheBrakeValveWithAndWithoutACalibration) {
  struct {
    double c1, c2, u, bar;
  } casi[] = {
      // No calibration: the straight line from 2.73 to 5.3.
      {0, 0, 0, 2.73},
      {0, 0, 1, 5.3},
      {0.8, 0.0009, 0.5, 2.73 + 2.57 * 0.5},
      {0.0009, 0.3, 0.25, 2.73 + 2.57 * 0.25},
      // Positions 0.8 and 0.3: A = 0.77, B = 0.25.
      {0.8, 0.3, 1, 5.3},
      {0.8, 0.3, 0.77, 5.1},
      {0.8, 0.3, 0.78, 5.1 + 0.2 * 0.01 / 0.23},
      {0.8, 0.3, 0.51, 2.8 + 2.3 * 0.26 / 0.52},
      {0.8, 0.3, 0.25, 2.8},
      {0.8, 0.3, 0.125, 2.765},
      {0.8, 0.3, 0, 2.73},
  };
  stato_banco.mappa_banco.p23 = 2;
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.c1 << " " << c.c2 << " u " << c.u);
    stato_banco.taratura_freno_continuo = {0, c.c1, c.c2};
    leva(2, c.u);
    EXPECT_NEAR(e444r::banco_converti_potenziometro_freno(), c.bar, 1e-9);
    EXPECT_EQ(stato_banco.banco_valore_freno, c.u);
    stato_corsa.leva_freno_continuo = -1;
    e444r::banco_leggi_ingressi();
    EXPECT_NEAR(stato_corsa.leva_freno_continuo, c.bar, 1e-9);
  }
  // Without its channel the valve is left where it is.
  stato_banco.mappa_banco.p23 = 0;
  stato_corsa.leva_freno_continuo = 4.2;
  e444r::banco_leggi_ingressi();
  EXPECT_EQ(stato_corsa.leva_freno_continuo, 4.2);
}

TEST(BancoIngressi, TheCombinationLeverDetentsReachHalfwayAndAMidpointTakesTheLower) {
  stato_banco.mappa_banco.p28 = 4;
  stato_banco.taratura_leva_combinazione = {0, 0.25, 0.5, 0.75};
  const std::vector<std::pair<double, int32_t>> casi = {
      {0, 0},     {0.125, 0}, {0.1251, 1}, {0.25, 1}, {0.375, 1}, {0.3751, 2}, {0.625, 2},
      {0.6251, 3}, {0.875, 3}, {0.8751, 4}, {1, 4}};
  for (const auto& [u, combinazione] : casi) {
    SCOPED_TRACE(u);
    leva(4, u);
    e444r::banco_leggi_ingressi();
    EXPECT_EQ(stato_e444r.e444r_combinazione, combinazione);
    EXPECT_EQ(stato_e444r.e444r_combinazione_richiesta, combinazione);
    EXPECT_EQ(stato_mezzo.leva_combinazione, combinazione * 0.25);
  }
}

TEST(BancoIngressi, TheManualLeverAsksOneNotchAPushAndTheNextOnlyOnceBackBelow084) {
  stato_banco.mappa_banco.p104 = 8;
  const std::vector<std::pair<double, int32_t>> frame = {
      {0.5, 0}, {0.9, 1}, {0.9, 0}, {0.95, 0}, {0.845, 0}, {0.9, 0}, {0.84, 0},
      {0.9, 0}, {0.839, 0}, {0.86, 1}, {0.86, 0}, {0.1, 0}};
  int k = 0;
  for (const auto& [u, piu] : frame) {
    SCOPED_TRACE(testing::Message() << "frame " << k++ << " at " << u);
    leva(8, u);
    e444r::banco_leggi_ingressi();
    EXPECT_EQ(stato_e444r.comando_manuale_piu, piu);
    EXPECT_EQ(stato_e444r.comando_manuale_meno, u < 0.15 ? 1 : 0);
    EXPECT_EQ(stato_mezzo.leva_comando_manuale, u);
  }
}

class BancoPulsanti : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_testi(cartella_.path() + "/help/testi.dat");
    crea_controlli();
    stato_corsa.tipo_mezzo = "444R";
    ControlliForm1& f = controlli_form1();
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &f.Text1, &f.RichTextBox1, &f.Picture12, &f.Picture11})
      c->set_visible(false);
    ASSERT_TRUE(
        leggi_tasti("\"(1)\",0,112\r\n\"(2)\",0,113\r\n\"(3)\",0,114\r\n\"(4)\",0,115\r\n"
                    "\"(5)\",0,116\r\n\"(6)\",0,117\r\n\"(7)\",0,118\r\n\"(8)\",0,119\r\n"
                    "\"(9)\",0,120\r\n\"(10)\",0,121\r\n"));
    scheda_di_prova();
  }
  void TearDown() override { controlli_form1().Text1.set_visible(false); }

  // The key codes that reached the main window's key handler since the last call.
  std::vector<int16_t> tasti_premuti() {
    std::vector<int16_t> v;
    for (const auto& e : eventi_)
      if (e.evento == evento_input::tasto_premuto) v.push_back(e.codice);
    eventi_.clear();
    return v;
  }

  CartellaProgramma cartella_;
  std::vector<halvico_test::EventoRicevuto>& eventi_ = halvico_test::installa_mezzi_di_prova();
};

TEST_F(BancoPulsanti, OnPressButtonsActOnceAPressRepeatedOnesEvery500MsOrMore) {
  platform::ManualClock orologio(10000, 12 * 3600.0);
  struct {
    int ingresso;
    int16_t tasto;
    bool ripetuto;
  } casi[] = {{1, 112, false}, {8, 119, false}, {3, 114, false}, {4, 115, false},
              {2, 113, true},  {5, 116, true},  {6, 117, true},  {7, 118, true},
              {9, 120, true},  {10, 121, true}};
  auto& ingressi = stato_banco.ingressi_banco;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.ingresso);
    stato_corsa.pausa = 0;
    orologio.advance_ms(1000);  // well past the last repeat pass
    // Held for 1.2 s in frames of 100 ms: on press once; repeated at 0, 0.6 and 1.2 s (a pass
    // needs more than 500 ms since the one before).
    ingressi[static_cast<size_t>(c.ingresso)] = 1;
    for (int t = 0; t <= 1200; t += 100) {
      e444r::banco_leggi_ingressi();
      stato_corsa.pausa = 0;  // the pause key pauses: the next press must reach the vehicle
      orologio.advance_ms(100);
    }
    EXPECT_EQ(tasti_premuti(), std::vector<int16_t>(c.ripetuto ? 3 : 1, c.tasto));
    // Let go and pressed again: once more.
    ingressi[static_cast<size_t>(c.ingresso)] = 0;
    e444r::banco_leggi_ingressi();
    orologio.advance_ms(600);
    ingressi[static_cast<size_t>(c.ingresso)] = 1;
    e444r::banco_leggi_ingressi();
    EXPECT_EQ(tasti_premuti(), std::vector<int16_t>(1, c.tasto));
    ingressi[static_cast<size_t>(c.ingresso)] = 0;
    e444r::banco_leggi_ingressi();
  }
}

TEST_F(BancoPulsanti, TheWindowButtonClosesTheTextWindowsElseActsAsKeyAction4) {
  platform::ManualClock orologio(10000, 12 * 3600.0);
  ControlliForm1& f = controlli_form1();
  auto& ingressi = stato_banco.ingressi_banco;
  for (platform::Control* finestra :
       std::initializer_list<platform::Control*>{&f.Text1, &f.RichTextBox1, &f.Picture12}) {
    finestra->set_visible(true);
    ingressi[11] = 1;
    e444r::banco_leggi_ingressi();
    EXPECT_FALSE(finestra->visible()) << finestra->name();
    EXPECT_EQ(tasti_premuti(), std::vector<int16_t>{});
    ingressi[11] = 0;
    e444r::banco_leggi_ingressi();
  }
  ingressi[11] = 1;
  e444r::banco_leggi_ingressi();
  e444r::banco_leggi_ingressi();
  EXPECT_EQ(tasti_premuti(), std::vector<int16_t>{115});
}

TEST(BancoIngressi, TheRepeaterKeyReadsOffOnlyAfterItsDelay) {
  scheda_di_prova();
  struct {
    int32_t ritardo;
    std::vector<double> passi;       // time steps with the switch off
    std::vector<int32_t> chiave;     // the key after each
  } casi[] = {
      {2, {0.5, 0.5, 0.5, 0.5, 0.04}, {1, 1, 1, 1, 0}},
      {0, {0, 0, 0.04}, {1, 1, 0}},
      {1, {0.6, 0.6}, {1, 0}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.ritardo);
    stato_banco.ritardo_chiave_rs = c.ritardo;
    stato_banco.ingressi_banco[12] = 1;
    stato_corsa.passo_tempo = 0.04;
    e444r::banco_leggi_ingressi();
    ASSERT_EQ(stato_mezzo.chiave_rs, 1);
    stato_banco.ingressi_banco[12] = 0;
    for (size_t k = 0; k < c.passi.size(); ++k) {
      stato_corsa.passo_tempo = c.passi[k];
      e444r::banco_leggi_ingressi();
      EXPECT_EQ(stato_mezzo.chiave_rs, c.chiave[k]) << "step " << k;
    }
  }
  // Back on within the delay: the key never went off, and the delay starts again.
  stato_banco.ritardo_chiave_rs = 1;
  stato_corsa.passo_tempo = 0.6;
  for (int v : {1, 0, 1, 0, 0}) {
    stato_banco.ingressi_banco[12] = v;
    e444r::banco_leggi_ingressi();
  }
  EXPECT_EQ(stato_mezzo.chiave_rs, 0);
  stato_banco.ingressi_banco[12] = 1;
  e444r::banco_leggi_ingressi();
  stato_banco.ingressi_banco[12] = 0;
  e444r::banco_leggi_ingressi();
  EXPECT_EQ(stato_mezzo.chiave_rs, 1);
  // The second position: only with the key on.
  stato_banco.ingressi_banco[13] = 1;
  stato_corsa.passo_tempo = 1;
  e444r::banco_leggi_ingressi();
  EXPECT_EQ(stato_mezzo.chiave_rs, 0);
  stato_banco.ingressi_banco[12] = 1;
  e444r::banco_leggi_ingressi();
  EXPECT_EQ(stato_mezzo.chiave_rs, 2);
}

// The lamps 1 to 40 as written.
std::vector<int> spie_accese() {
  std::vector<int> v;
  for (size_t n = 1; n <= 40; ++n)
    if (stato_banco.uscite_banco[n] != 0) v.push_back(static_cast<int>(n));
  return v;
}

TEST(BancoUscite, TheCodeLampsAtMostOneLitTheOthersFromTheCab) {
  scheda_di_prova();
  StatoLinea& l = stato_linea;
  struct {
    int32_t alimentazione, codice;
    std::vector<int> accese;
  } casi[] = {
      {1, 290, {6, 14}}, {1, 280, {7, 14}}, {1, 270, {8, 14}}, {1, 180, {9, 14}},
      {1, 120, {10, 14}}, {1, 75, {11, 14}}, {1, 0, {12, 14}}, {1, -2, {14}},
      {1, 250, {14}},    {0, 290, {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    stato_banco.uscite_banco.fill(1);
    // Lamps 23 and 26 to 40 serve no function: they are left dark.
    stato_banco.uscite_banco[0] = stato_banco.uscite_banco[23] = 0;
    for (size_t n = 26; n <= 40; ++n) stato_banco.uscite_banco[n] = 0;
    l.alimentazione_rs = c.alimentazione;
    l.codice_rs = c.codice;
    e444r::banco_scrivi_uscite();
    EXPECT_EQ(spie_accese(), c.accese);
  }
  // The breaker-open lamp with the batteries on; the others copied from the cab.
  stato_corsa.ir_chiuso = 0;
  stato_mezzo.interruttore_batterie = 1;
  stato_corsa.spia_rec = 1;
  l.spia_rs_riarmo_freno = l.spia_rs_riconoscimento = l.spia_rs_prericonoscimento = 1;
  l.alimentazione_rs = 1;
  l.codice_rs = -2;
  stato_mezzo.chiave_rs = 2;
  stato_mezzo.stato_assi[2] = 1;
  stato_mezzo.intervento_assi_disegnato[4] = 1;
  stato_e444r.esclusione_motori = 1;
  stato_suoni.tensione_batterie = 24;
  stato_mezzo.interruttore_fari_alti = 1;
  e444r::banco_scrivi_uscite();
  EXPECT_EQ(spie_accese(), (std::vector<int>{1, 2, 3, 4, 5, 13, 14, 16, 22, 24, 25}));
  stato_corsa.ir_chiuso = 1;
  stato_suoni.tensione_batterie = 13;
  e444r::banco_scrivi_uscite();
  EXPECT_EQ(spie_accese(), (std::vector<int>{2, 3, 4, 5, 13, 14, 16, 22, 24}));
  l.alimentazione_rs = 0;
  e444r::banco_scrivi_uscite();
  EXPECT_EQ(spie_accese(), (std::vector<int>{2, 3, 4, 5, 16, 22, 24}));
}

TEST(BancoUscite, TheFlashing75IsLit08sAndDark06sOfEvery14s) {
  scheda_di_prova();
  stato_linea.alimentazione_rs = 1;
  stato_linea.codice_rs = 75;
  // By the monotonic clock, as the cab's own lamp: the time of day, here at 10 h, plays no part.
  struct {
    double dopo;
    uint8_t valore_168;
    bool accesa;
  } casi[] = {{0.05, 1, true},  {0.75, 1, true},  {0.85, 1, false}, {1.35, 1, false},
              {1.45, 1, true},  {2.25, 1, false}, {0.85, 0, true},  {1.35, 0, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.dopo << " " << int{c.valore_168});
    platform::ManualClock orologio(1000, 36000);
    // `dopo` s past the start of a 1.4 s period of the monotonic clock.
    const double ora = platform::monotonic_seconds();
    const double periodo = std::ceil(ora / 1.4) * 1.4;
    orologio.advance_ms(static_cast<uint32_t>(std::lround((periodo + c.dopo - ora) * 1000)));
    stato_linea.scenario.stato_iniziale.valore_168 = c.valore_168;
    e444r::banco_scrivi_uscite();
    EXPECT_EQ(stato_banco.uscite_banco[11], c.accesa ? 1 : 0);
    for (size_t n = 6; n <= 12; ++n) {
      if (n == 11) continue;
      EXPECT_EQ(stato_banco.uscite_banco[n], 0) << n;
    }
  }
}

TEST(BancoIngressi, TheDeskPositionsBecomeTheStartStateAfterASecondForTheFirstFrames) {
  scheda_di_prova();
  double ora = 8 * 3600.0;
  int letture = 0;
  platform::set_time_of_day_source([&] {
    ++letture;
    return ora += 0.01;
  });
  auto& in = stato_banco.ingressi_banco;
  for (size_t n : {12, 13, 20, 22, 23, 24, 26, 27, 29, 31, 32, 33, 34}) in[n] = 1;
  stato_banco.taratura_leva_combinazione = {0, 0.25, 0.5, 0.75};
  leva(1, 1);     // reverser forward
  leva(2, 0.5);   // brake valve (no calibration): 4.015 bar
  leva(3, 0.46);  // independent brake: 0.5
  leva(4, 0.3);   // combination 1, with the reverser already forward
  leva(5, 0.5);   // regulation: 650 A
  leva(7, 0.6);
  stato_mezzo.invertitore = 1;
  stato_corsa.ir_chiuso = 1;
  stato_mezzo.interruttore_cd = 0;
  e444r::banco_leggi_stato_iniziale();
  platform::set_time_of_day_source({});
  EXPECT_GE(letture, 100) << "a second of waiting";
  const record_stato_iniziale& s = stato_linea.scenario.stato_iniziale;
  EXPECT_EQ(s.comando_invertitore, 1);
  EXPECT_EQ(s.combinazione_richiesta, 25);
  EXPECT_EQ(s.chiave_rs, 2);
  EXPECT_EQ(s.interruttore_t1, 1);
  EXPECT_EQ(s.interruttore_t2, 0);
  EXPECT_EQ(s.interruttore_gs, 1);
  EXPECT_EQ(s.interruttore_cd, 1);
  EXPECT_EQ(s.comando_rec, 1);
  EXPECT_EQ(s.ir_chiuso, 1);
  EXPECT_EQ(s.interruttore_fari_bassi, 1);
  EXPECT_EQ(s.interruttore_fari_alti, 0);
  EXPECT_EQ(s.interruttore_bipolare, 1);
  EXPECT_EQ(s.interruttore_vr, 1);
  EXPECT_EQ(s.interruttore_cc, 1);
  EXPECT_EQ(s.volantino_freno_a_mano, 1);
  EXPECT_NEAR(s.valore_32, 50.06, 1e-9);
  EXPECT_NEAR(s.leva_freno_continuo, 2.73 + 2.57 * 0.5, 1e-9);
  EXPECT_NEAR(s.corrente_regolazione, 650, 1e-9);
  // The motor exclusion, the CD switch and the hand-brake wheel straight into the live state.
  EXPECT_EQ(stato_e444r.esclusione_motori, 1);
  EXPECT_EQ(stato_mezzo.interruttore_cd, 1);
  EXPECT_EQ(stato_mezzo.volantino_freno_a_mano, 1);
  EXPECT_EQ(stato_mezzo.volantino_freno_a_mano_disegnato, 1);
}

// The key the desk gives the start state is the live key at once, whatever the key of the run
// before left and however long the key switch's delay.
TEST(BancoIngressi, TheStartStatesCabSignalKeyIsTheLiveKey) {
  scheda_di_prova();
  double ora = 8 * 3600.0;
  platform::set_time_of_day_source([&] { return ora += 0.01; });
  struct Caso {
    int interruttore, seconda, prima, chiave;  // inputs 12 and 13, the key before, the key after
  };
  for (const Caso& c : {Caso{0, 0, 1, 0}, Caso{0, 0, 2, 0}, Caso{0, 1, 1, 0}, Caso{1, 0, 0, 1},
                        Caso{1, 1, 0, 2}, Caso{1, 0, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << c.interruttore << c.seconda << c.prima);
    stato_banco.ingressi_banco[12] = c.interruttore;
    stato_banco.ingressi_banco[13] = c.seconda;
    stato_banco.ritardo_chiave_rs = 1;
    stato_banco.banco_tempo_chiave_rs_spenta = 0;
    stato_corsa.passo_tempo = 0.04;
    stato_mezzo.chiave_rs = c.prima;
    e444r::banco_leggi_stato_iniziale();
    EXPECT_EQ(stato_linea.scenario.stato_iniziale.chiave_rs, c.chiave);
    EXPECT_EQ(stato_mezzo.chiave_rs, c.chiave);
  }
  platform::set_time_of_day_source({});
}

// A card's indices reach the desk's arrays only inside them: an unassigned function reads 0 and
// lights nothing, whatever the desk's inputs hold.
TEST(BancoIndici, UnassignedOrOutOfRangeIndicesReadZeroAndLightNothing) {
  auto& in = stato_banco.ingressi_banco;
  in.fill(1);
  in[0] = 0;
  for (auto& c : stato_banco.canali_potenziometri) c.uscita = 1;
  stato_corsa.ir_chiuso = 0;
  stato_mezzo.interruttore_batterie = 1;
  stato_linea.alimentazione_rs = 1;
  stato_linea.codice_rs = 0;
  stato_mezzo.chiave_rs = 1;
  stato_corsa.leva_freno_continuo = 5;
  for (int32_t indice : {0, -1, 40, 41, 1000, -2147483647 - 1}) {
    SCOPED_TRACE(indice);
    record_mappa_banco& m = stato_banco.mappa_banco;
    m.i.fill(indice);
    m.s.fill(indice);
    m.p21 = m.p23 = m.p25 = m.p28 = m.p30 = m.p32 = m.p46 = m.p104 = indice;
    stato_banco.uscite_banco.fill(0);
    e444r::banco_leggi_ingressi();
    e444r::banco_scrivi_uscite();
    EXPECT_EQ(stato_suoni.comando_tromba, 0);
    EXPECT_EQ(stato_mezzo.comando_sabbiere, 0);
    EXPECT_EQ(stato_mezzo.interruttore_t1, 0);
    EXPECT_EQ(stato_mezzo.comando_chiusura_ir, 0);
    EXPECT_EQ(stato_e444r.interruttore_bipolare, 0);
    EXPECT_EQ(stato_corsa.leva_freno_continuo, 5) << "a valve without its channel stays";
    EXPECT_EQ(spie_accese(), std::vector<int>{});
    EXPECT_EQ(stato_banco.uscite_banco[0], 0);
  }
  EXPECT_EQ(ingresso_banco(39), 1);
  EXPECT_EQ(ingresso_banco(40), 0);
  double u = -1;
  EXPECT_FALSE(uscita_potenziometro(9, u));
  EXPECT_EQ(u, -1);
  EXPECT_TRUE(uscita_potenziometro(8, u));
  EXPECT_EQ(u, 1);
}

}  // namespace
