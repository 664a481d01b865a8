// The E.646's controls: the controller's notches and handle positions, its commands held and
// released at every speed set, the reverser, the field-weakening knob, the brake handles' return
// modes, the whistle lever, the hand-brake wheel, the breaker's closing button, the REC lamp, the
// auxiliary services' start and the relay lamps' reset. Frames of 0.02 s unless said; the clock
// stepped by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/crea_controlli.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "stato.h"
#include "vehicles/e646/e646.h"

namespace {

StatoMezzo& m = stato_mezzo;
StatoCorsa& c = stato_corsa;
StatoE646& e = stato_e646;

class ComandiE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    crea_controlli();
    c.passo_tempo = passo;
    e.manopola_invertitore = 14;
    m.invertitore = 1;
    e.e646_serie_suoni_roncola = 2;
  }
  // n frames of the controls with the clock running.
  void fotogrammi(int n) {
    for (int i = 0; i < n; ++i) {
      orologio.advance_ms(static_cast<uint32_t>(std::lround(c.passo_tempo * 1000)));
      c.orologio += c.passo_tempo;
      e646::muovi_comandi();
    }
  }
  // The controller resting on notch n.
  static void tacca(int32_t n) {
    e.e646_tacca_selezionata = n;
    e.e646_posizione_roncola = e646::calcola_posizione_roncola();
    m.posizione_combinatore = n;
  }
  // A command held for n frames, then released for 50.
  void comando(int32_t k, int n) {
    e.comando_roncola = k;
    fotogrammi(n);
    e.comando_roncola = 0;
    fotogrammi(50);
  }
  static constexpr double passo = 0.02;
  platform::ManualClock orologio;
};

TEST_F(ComandiE646, EveryNotchHasItsRestPositionAndEveryPositionItsNotch) {
  const struct {
    int32_t tacca, k;
  } posizioni[] = {{0, 0}, {31, 31}, {32, 32}, {33, 34}, {43, 44}, {44, 46}, {52, 54}, {53, 56}, {60, 63}};
  for (const auto& p : posizioni) {
    e.e646_tacca_selezionata = p.tacca;
    EXPECT_DOUBLE_EQ(e646::calcola_posizione_roncola(), p.k / 63.0) << p.tacca;
  }
  // The notch of a handle position takes the rest position at or below it; the notch in force the
  // nearest one.
  const struct {
    double k;
    int32_t selezionata, in_forza;
  } tacche[] = {{32, 32, 32}, {33, 32, 32}, {44, 43, 43}, {45, 43, 43}, {54, 52, 52}, {55, 52, 52},
                {63, 60, 60}, {30.6, 30, 31}, {33.6, 32, 33}, {0.4, 0, 0}};
  for (const auto& t : tacche) {
    e.e646_posizione_roncola = t.k / 63;
    EXPECT_EQ(e646::calcola_tacca_roncola(), t.selezionata) << t.k;
    e.e646_tacca_selezionata = t.selezionata;
    e646::muovi_comandi();
    EXPECT_EQ(m.posizione_combinatore, t.in_forza) << t.k;
  }
}

TEST_F(ComandiE646, CommandTwoStopsAtTheNextEconomyNotchHoweverLongTheFrame) {
  e.e646_serie_suoni_roncola = 3;
  c.passo_tempo = 0.1;  // 0.04 of travel a frame: more than two positions
  tacca(30);
  e.comando_roncola = 2;
  fotogrammi(30);
  EXPECT_EQ(e.e646_tacca_selezionata, 32);
  EXPECT_DOUBLE_EQ(e.e646_posizione_roncola, 32 / 63.0);
  EXPECT_EQ(e.richiesta_suono_roncola_fcne, 1);
  EXPECT_EQ(e.roncola_bloccata, 1);
  // Released and held again, it does not leave the economy notch; command 3 does.
  e.richiesta_suono_roncola_fcne = 0;
  comando(2, 30);
  EXPECT_EQ(e.e646_tacca_selezionata, 32);
  EXPECT_EQ(e.richiesta_suono_roncola_fcne, 0);
  c.passo_tempo = passo;
  e.comando_roncola = 3;
  fotogrammi(1);
  e.comando_roncola = 0;
  fotogrammi(50);
  EXPECT_EQ(e.e646_tacca_selezionata, 33);
  EXPECT_EQ(m.posizione_combinatore, 33);
}

TEST_F(ComandiE646, CommandOneCannotLeaveAnEconomyNotchAndSevenCan) {
  tacca(43);
  comando(1, 10);
  EXPECT_EQ(e.e646_tacca_selezionata, 43);
  EXPECT_EQ(e.richiesta_suono_roncola_s, 0);
  comando(7, 10);
  EXPECT_EQ(e.e646_tacca_selezionata, 44);
  EXPECT_DOUBLE_EQ(e.e646_posizione_roncola, 46 / 63.0);
  EXPECT_EQ(e.richiesta_suono_roncola_s, 1);
  EXPECT_EQ(e.richiesta_suono_roncola_a, 1);  // a single step's sound
  EXPECT_EQ(e.rotazione_maniglia_roncola, 0);
  EXPECT_EQ(e.corsa_pulsante_combinazione, 0);
  // Command 1 on an ordinary notch steps one.
  comando(1, 10);
  EXPECT_EQ(e.e646_tacca_selezionata, 45);
}

TEST_F(ComandiE646, WithTheReverserInNeutralNothingMovesAndTheReverserWaitsForNotchZero) {
  tacca(10);
  e.manopola_invertitore = 0;
  e646::muovi_comandi();
  EXPECT_EQ(m.invertitore, 1);  // a notch in force keeps the direction
  tacca(0);
  e646::muovi_comandi();
  EXPECT_EQ(m.invertitore, 0);
  for (int32_t k : {1, 2, 3, 7}) {
    comando(k, 20);
    EXPECT_EQ(e.e646_tacca_selezionata, 0) << k;
    EXPECT_EQ(e.e646_posizione_roncola, 0) << k;
  }
  e.manopola_invertitore = -14;
  e646::muovi_comandi();
  EXPECT_EQ(m.invertitore, -1);
}

TEST_F(ComandiE646, ReleasedWhileMovingTheHandleSettlesOnTheRestPositionOfItsNotch) {
  for (int32_t serie : {1, 2, 3}) {
    for (int32_t k : {4, 5, 6}) {
      e.e646_serie_suoni_roncola = serie;
      tacca(50);
      e.comando_roncola = k;
      fotogrammi(7);
      const int32_t dentro = e646::calcola_tacca_roncola();
      e.comando_roncola = 0;
      fotogrammi(100);
      EXPECT_EQ(e.e646_tacca_selezionata, dentro) << serie << " " << k;
      EXPECT_DOUBLE_EQ(e.e646_posizione_roncola, e646::calcola_posizione_roncola()) << serie << " " << k;
      EXPECT_EQ(m.posizione_combinatore, dentro);
      EXPECT_EQ(e.movimento_roncola, 0);
    }
    // Up: the handle goes on into the next notch.
    tacca(20);
    e.comando_roncola = 3;
    fotogrammi(3);
    const int32_t dentro = e646::calcola_tacca_roncola();
    e.comando_roncola = 0;
    fotogrammi(200);
    EXPECT_EQ(e.e646_tacca_selezionata, dentro + 1) << serie;
  }
}

TEST_F(ComandiE646, DownWithTheRatchetClicksPassingEconomyNotchesAndEndsAtZero) {
  tacca(44);
  e.comando_roncola = 4;
  fotogrammi(1);
  EXPECT_EQ(e.roncola_in_movimento, 1);
  EXPECT_EQ(e.richiesta_suono_roncola_s, 1);
  fotogrammi(50);
  EXPECT_EQ(e.richiesta_suono_roncola_rbc, 1);  // passed below 43
  fotogrammi(300);
  EXPECT_EQ(e.e646_posizione_roncola, 0);
  EXPECT_EQ(e.fine_corsa_raggiunta, 1);
  EXPECT_EQ(e.richiesta_suono_roncola_fcsa, 1);
  // Command 6 passes them without the click.
  e.richiesta_suono_roncola_rbc = 0;
  tacca(44);
  comando(6, 60);
  EXPECT_EQ(e.richiesta_suono_roncola_rbc, 0);
}

TEST_F(ComandiE646, BrakeHandlesReturnAsTheirModesSay) {
  const struct {
    double modo, leva, tenuta, dopo;  // return mode, handle, time held at 5.3 (s), after 2 s
  } casi[] = {{0.2, 5.15, 0, 5.1}, {0.2, 5.3, 0, 5.3}, {0.261, 5.3, 1, 5.1}, {0.261, 5.3, 3, 5.3},
              {0, 5.2, 0, 5.2}, {0.26, 5.25, 0, 5.1}};
  for (const auto& k : casi) {
    azzera_stato();
    SetUp();
    c.ritorno_freno_marcia = k.modo;
    fotogrammi(1);  // a frame in running position before
    c.leva_freno_continuo = k.leva;
    if (k.tenuta > 0) {
      e.velocita_leva_freno_continuo = 80;
      fotogrammi(static_cast<int>(std::lround(k.tenuta / passo)));
      e.velocita_leva_freno_continuo = 0;
    }
    fotogrammi(100);
    EXPECT_NEAR(c.leva_freno_continuo, k.dopo, 1e-9) << k.modo << " " << k.leva << " " << k.tenuta;
  }
  // From 5.15 at 0.8 bar/s: 5.134 after a frame.
  azzera_stato();
  SetUp();
  c.ritorno_freno_marcia = 0.2;
  fotogrammi(1);
  c.leva_freno_continuo = 5.15;
  fotogrammi(1);
  EXPECT_NEAR(c.leva_freno_continuo, 5.134, 1e-12);
  // The independent handle from 1.08 is back at 1.0 in 0.1 s.
  m.leva_freno_moderabile = 1.08;
  fotogrammi(4);
  EXPECT_NEAR(m.leva_freno_moderabile, 1.016, 1e-12);
  fotogrammi(1);
  EXPECT_DOUBLE_EQ(m.leva_freno_moderabile, 1.0);
}

TEST_F(ComandiE646, TheHandBrakeWheelTakesNineSecondsToNineTenthsThenSlows) {
  e.rotazione_freno_a_mano = 1;
  c.passo_tempo = 0.1;
  fotogrammi(90);
  EXPECT_NEAR(m.volantino_freno_a_mano, 0.9, 1e-9);
  fotogrammi(1);
  EXPECT_NEAR(m.volantino_freno_a_mano, 0.9 + 0.01 * 0.5, 1e-9);
  fotogrammi(100);
  EXPECT_EQ(m.volantino_freno_a_mano, 1);
  EXPECT_EQ(e.rotazione_freno_a_mano, 0);
  EXPECT_EQ(m.volantino_freno_a_mano_disegnato, 0);
}

TEST_F(ComandiE646, TheWhistleSoundsPastSevenAndStopsBelowFive) {
  m.comando_fischio = 1;
  fotogrammi(11);  // 7.04
  EXPECT_EQ(e.fischio_attivo, 1);
  fotogrammi(20);
  EXPECT_EQ(e.corsa_leva_fischio, 14);
  m.comando_fischio = 0;
  fotogrammi(8);  // 8.88
  EXPECT_EQ(e.fischio_attivo, 1);
  fotogrammi(7);  // 4.4
  EXPECT_EQ(e.fischio_attivo, 0);
}

TEST_F(ComandiE646, AShortPressNeverArmsTheBreakerAndALongerOneDoes) {
  c.pressione_serbatoi_principali = 6;
  m.interruttore_batterie = 1;
  const struct {
    int fotogrammi;
    int32_t armato;
  } casi[] = {{20, 0}, {25, 0}, {26, 1}};  // held 0.4, 0.5 and 0.52 s
  for (const auto& k : casi) {
    e.stato_chiusura_ir = 0;
    fotogrammi(5);
    m.comando_chiusura_ir = 1;
    fotogrammi(k.fotogrammi);
    m.comando_chiusura_ir = 0;
    EXPECT_EQ(e.stato_chiusura_ir, k.armato) << k.fotogrammi;
  }
  // Once the closing click has played (phase 2), the breaker closes when the button is let go;
  // the open button opens it.
  e.stato_chiusura_ir = 2;
  fotogrammi(1);
  EXPECT_EQ(c.ir_chiuso, 1);
  m.comando_apertura_ir = 1;
  fotogrammi(1);
  EXPECT_EQ(c.ir_chiuso, 0);
}

TEST_F(ComandiE646, FieldWeakeningTakesOneStepATurnWhereTheNotchAllowsIt) {
  c.pressione_serbatoi_principali = 6;
  c.ir_chiuso = 1;
  m.interruttore_batterie = 1;
  const struct {
    int32_t tacca, esclusione, massimo;
  } casi[] = {{32, 0, 5}, {43, 0, 5}, {43, 1, 3}, {52, 0, 3}, {60, 0, 3}, {40, 0, 0}};
  for (const auto& k : casi) {
    tacca(k.tacca);
    e.esclusione_motori = k.esclusione;
    e.passo_indebolimento = 0;
    for (int giro = 0; giro < 7; ++giro) {
      m.leva_indebolimento_campo = 14;
      fotogrammi(10);
      m.leva_indebolimento_campo = 0;
      fotogrammi(60);  // 1.2 s: the next turn counts
    }
    EXPECT_EQ(e.passo_indebolimento, k.massimo) << k.tacca << " " << k.esclusione;
  }
  // Held at the end it takes a single step.
  tacca(32);
  e.esclusione_motori = 0;
  e.passo_indebolimento = 0;
  m.leva_indebolimento_campo = 14;
  fotogrammi(200);
  EXPECT_EQ(e.passo_indebolimento, 1);
  m.leva_indebolimento_campo = -14;
  fotogrammi(10);
  EXPECT_EQ(e.passo_indebolimento, 0);
}

TEST_F(ComandiE646, RecLampAuxiliaryServicesAndRelayLampReset) {
  c.pressione_serbatoi_principali = 6.5;
  m.interruttore_batterie = 1;
  c.ir_chiuso = 1;
  m.comando_rec = 1;
  e.circuito_trazione_abilitato = 1;
  stato_linea.tensione_pantografo = 3000;
  e.ausiliari_alimentati = 1;
  e646::muovi_comandi();
  EXPECT_EQ(c.spia_rec, 1);
  EXPECT_EQ(c.stadio_servizi_ausiliari, 1);
  EXPECT_TRUE(controlli_form2().Timer_444r_gs_ritardo_attivazione.enabled());
  stato_linea.tensione_pantografo = 1500;
  e.ausiliari_alimentati = 0;
  e646::muovi_comandi();
  EXPECT_EQ(c.spia_rec, 0);
  EXPECT_EQ(c.stadio_servizi_ausiliari, 0);
  // The relay lamps stay lit until the reset button or the batteries off.
  e.spia_rmx_123 = e.spia_rmx_rec = 1;
  e646::muovi_comandi();
  EXPECT_EQ(e.spia_rmx_123, 1);
  e.pulsante_reset_spie_rmx = 1;
  e646::muovi_comandi();
  EXPECT_EQ(e.spia_rmx_123 + e.spia_rmx_rec, 0);
}

}  // namespace
