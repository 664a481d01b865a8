// The E.444R's low-voltage circuits with a clock stepped by hand: the main breaker closing one
// timer interval after its button, the REC lamp's hysteresis, the auxiliary converter's timed
// stages and its voltmeters, the dips of the voltmeters and the VM letter.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "line/stato_linea.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "stato.h"
#include "support/suoni_prova.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/mezzi.h"

namespace {

constexpr uint32_t passo_ms = 100;
// 10 h and half a tenth of a second: each frame falls in the middle of a tenth of the time of day.
constexpr double inizio_giornata = 10 * 3600.0 + 0.05;

// Frames of 100 ms with the timers served between them, as the driving loop yields; `prima` runs
// before each frame with the time (ms) since the first.
class Circuiti : public ::testing::Test {
 protected:
  // The converter's timer with its handler, as the program connects it.
  void SetUp() override { collega_gestori_mezzi(); }

  std::optional<platform::ManualClock> orologio_{std::in_place, 1000, inizio_giornata};
  uint32_t trascorsi_ = 0;
  bool iniziato_ = false;

  // A fresh state for the next case of a table, with the clock put back in place.
  void nuovo_caso() {
    azzera_stato();
    collega_gestori_mezzi();
    orologio_.emplace(1000, inizio_giornata);
    trascorsi_ = 0;
    iniziato_ = false;
  }

  // The first frame is at time 0, each next one 100 ms later.
  void fotogrammi(int n, const std::function<void(uint32_t)>& prima = {}) {
    stato_corsa.passo_tempo = passo_ms / 1000.0;
    for (int i = 0; i < n; ++i) {
      if (iniziato_) {
        orologio_->advance_ms(passo_ms);
        trascorsi_ += passo_ms;
      }
      iniziato_ = true;
      platform::run_due_timers();
      if (prima) prima(trascorsi_);
      e444r::muovi_comandi();
    }
  }
};

// Everything the converter needs: switch on, line, breaker closed, traction circuit enabled.
void convertitore_pronto() {
  stato_mezzo.interruttore_gs = 1;
  stato_mezzo.interruttore_batterie = 1;
  stato_linea.tensione_pantografo = 3000;
  stato_corsa.ir_chiuso = 1;
  stato_e444r.circuito_trazione_abilitato = 1;
}

TEST_F(Circuiti, ConverterStagesAt0_6_10And16Seconds) {
  convertitore_pronto();
  std::vector<int32_t> stadi;  // each frame's stage, one frame every 0.1 s
  for (int i = 0; i <= 300; ++i) {
    fotogrammi(1);
    stadi.push_back(stato_corsa.stadio_servizi_ausiliari);
  }
  struct Caso {
    double secondi;
    int32_t stadio;
  } casi[] = {{0, 1}, {5.9, 1}, {6.0, 2}, {9.9, 2}, {10.0, 3}, {15.9, 3}, {16.0, 4}, {30.0, 4}};
  for (const Caso& c : casi)
    EXPECT_EQ(stadi[static_cast<size_t>(c.secondi * 10 + 0.5)], c.stadio) << c.secondi << " s";
  EXPECT_FALSE(controlli_form2().Timer_444r_gs_ritardo_attivazione.enabled());
  // Group 1 reads from stage 2, group 2 from stage 3, both up to 380 V.
  EXPECT_EQ(stato_mezzo.tensione_gs1, 380);
  EXPECT_EQ(stato_mezzo.tensione_gs2, 380);
}

TEST_F(Circuiti, LosingTheLineAtStage3DropsTheStagesAndTheVoltmetersFallAt200VPerSecond) {
  convertitore_pronto();
  fotogrammi(131);  // 13 s: stage 3, group 1 at 380 V, group 2 at 200 V/s for 3 s
  ASSERT_EQ(stato_corsa.stadio_servizi_ausiliari, 3);
  EXPECT_EQ(stato_mezzo.tensione_gs1, 380);
  EXPECT_EQ(stato_mezzo.tensione_gs2, 380);  // 1.9 s after stage 3
  stato_linea.tensione_pantografo = 1200;  // not above 1200 V
  fotogrammi(5);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 0);
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 380 - 100, 1e-9);
  EXPECT_NEAR(stato_mezzo.tensione_gs2, 380 - 100, 1e-9);
  fotogrammi(30);
  EXPECT_EQ(stato_mezzo.tensione_gs1, 0);
  EXPECT_EQ(stato_mezzo.tensione_gs2, 0);
  // The line back: the start-up begins again from stage 1, 6 s to stage 2.
  stato_linea.tensione_pantografo = 3000;
  fotogrammi(60);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 1);
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 2);
}

struct CasoCondizioneGs {
  const char* nome;
  std::function<void()> togli;
};

TEST_F(Circuiti, EachMissingConditionHoldsTheConverterAtStage0) {
  const CasoCondizioneGs casi[] = {
      {"switch off", [] { stato_mezzo.interruttore_gs = 0; }},
      {"line at 1200 V", [] { stato_linea.tensione_pantografo = 1200; }},
      {"breaker open", [] { stato_mezzo.comando_apertura_ir = 1; }},
      {"circuit disabled", [] { stato_e444r.circuito_trazione_abilitato = 0; }},
  };
  for (const CasoCondizioneGs& c : casi) {
    nuovo_caso();
    convertitore_pronto();
    c.togli();
    fotogrammi(200);
    EXPECT_EQ(stato_corsa.stadio_servizi_ausiliari, 0) << c.nome;
    EXPECT_EQ(stato_mezzo.tensione_gs1, 0) << c.nome;
  }
}

// A run that starts at stage 4 while the converter's timer still runs from the run before: the
// stage stays at 4, whether frames run between the ticks or not, and the timer stops.
TEST_F(Circuiti, AStartUpAlreadyCompleteTakesNoFurtherStage) {
  for (bool con_fotogrammi : {true, false}) {
    nuovo_caso();
    convertitore_pronto();
    platform::Timer& timer = controlli_form2().Timer_444r_gs_ritardo_attivazione;
    timer.set_interval(4000);
    timer.set_enabled(true);
    stato_corsa.stadio_servizi_ausiliari = 4;
    for (int i = 0; i < 600; ++i) {
      orologio_->advance_ms(passo_ms);
      platform::run_due_timers();
      if (con_fotogrammi) e444r::muovi_comandi();
      ASSERT_EQ(stato_corsa.stadio_servizi_ausiliari, 4) << "frames " << con_fotogrammi << ", "
                                                         << i * 0.1 << " s";
    }
    EXPECT_FALSE(timer.enabled());
  }
}

// --- main breaker

struct CasoChiusura {
  const char* nome;
  double serbatoi, serbatoio_pantografo;
  int32_t batterie, combinazione_richiesta;
  uint32_t rilascio_ms;  // the button let go after this long (0: held)
  int32_t chiuso;        // after 3 s
};

TEST_F(Circuiti, TheBreakerClosesOneSecondAfterItsButtonWithAirBatteriesAndTheLeverAt0) {
  const CasoChiusura casi[] = {
      {"main reservoirs", 4.1, 0, 1, 0, 0, 1},
      {"pantograph reservoir", 0, 4.1, 1, 0, 0, 1},
      {"4 bar is not enough", 4.0, 4.0, 1, 0, 0, 0},
      {"batteries off", 6, 6, 0, 0, 0, 0},
      {"combination asked", 6, 6, 1, 1, 0, 0},
      {"button let go at 900 ms", 6, 6, 1, 0, 900, 0},
      {"button let go at 1100 ms", 6, 6, 1, 0, 1100, 1},
  };
  for (const CasoChiusura& c : casi) {
    nuovo_caso();
    controlli_form2().Timer_ir.set_interval(1000);  // as the start of a run sets it
    stato_corsa.pressione_serbatoi_principali = c.serbatoi;
    stato_mezzo.pressione_serbatoio_pantografo = c.serbatoio_pantografo;
    stato_mezzo.interruttore_batterie = c.batterie;
    stato_e444r.e444r_combinazione_richiesta = c.combinazione_richiesta;
    stato_mezzo.leva_combinazione = c.combinazione_richiesta / 4.0;
    stato_mezzo.comando_chiusura_ir = 1;
    const uint32_t inizio = trascorsi_;
    bool chiuso_prima = false;
    fotogrammi(31, [&](uint32_t t) {
      if (c.rilascio_ms > 0 && t - inizio >= c.rilascio_ms) stato_mezzo.comando_chiusura_ir = 0;
      if (t - inizio < 1000) chiuso_prima |= stato_corsa.ir_chiuso == 1;
    });
    EXPECT_EQ(stato_corsa.ir_chiuso, c.chiuso) << c.nome;
    EXPECT_FALSE(chiuso_prima) << c.nome;
  }
}

TEST_F(Circuiti, ARunningClosingGoesOnWhenTheCombinationIsAskedMeanwhile) {
  controlli_form2().Timer_ir.set_interval(1000);
  stato_corsa.pressione_serbatoi_principali = 6;
  stato_mezzo.interruttore_batterie = 1;
  stato_mezzo.comando_chiusura_ir = 1;
  fotogrammi(11, [](uint32_t t) {
    if (t >= 500) stato_e444r.e444r_combinazione_richiesta = 1;
  });
  EXPECT_EQ(stato_corsa.ir_chiuso, 1);
  // Open button, or batteries off whatever the timer does: open.
  stato_mezzo.comando_apertura_ir = 1;
  fotogrammi(1);
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
  stato_mezzo.comando_apertura_ir = 0;
  stato_e444r.e444r_combinazione_richiesta = 0;
  stato_mezzo.interruttore_batterie = 0;
  controlli_form2().Timer_ir.set_enabled(true);
  fotogrammi(30);
  EXPECT_EQ(stato_corsa.ir_chiuso, 0);
}

// --- REC lamp

TEST_F(Circuiti, TheRecLampLightsAbove6BarAndHoldsDownTo5Bar) {
  stato_mezzo.comando_rec = 1;
  stato_mezzo.interruttore_batterie = 1;
  stato_corsa.ir_chiuso = 1;
  stato_e444r.circuito_trazione_abilitato = 1;
  stato_linea.tensione_pantografo = 3000;
  struct Passo {
    double bar;
    int32_t spia;
  } passi[] = {{5.5, 0}, {6.0, 0}, {6.01, 1}, {5.5, 1}, {5.0, 1},
               {4.99, 0}, {5.5, 0}, {6.0, 0}, {7.0, 1}};
  for (const Passo& p : passi) {
    stato_corsa.pressione_serbatoi_principali = p.bar;
    fotogrammi(1);
    EXPECT_EQ(stato_corsa.spia_rec, p.spia) << p.bar << " bar";
  }
}

TEST_F(Circuiti, TheRecLampGoesOutWithAnyOfItsConditions) {
  const CasoCondizioneGs casi[] = {
      {"switch off", [] { stato_mezzo.comando_rec = 0; }},
      {"breaker open", [] { stato_mezzo.comando_apertura_ir = 1; }},
      {"batteries off", [] { stato_mezzo.interruttore_batterie = 0; }},
      {"circuit disabled", [] { stato_e444r.circuito_trazione_abilitato = 0; }},
      {"line below 1600 V", [] { stato_linea.tensione_pantografo = 1599; }},
  };
  for (const CasoCondizioneGs& c : casi) {
    nuovo_caso();
    stato_mezzo.comando_rec = 1;
    stato_mezzo.interruttore_batterie = 1;
    stato_corsa.ir_chiuso = 1;
    stato_e444r.circuito_trazione_abilitato = 1;
    stato_linea.tensione_pantografo = 3000;
    stato_corsa.pressione_serbatoi_principali = 8;
    fotogrammi(1);
    ASSERT_EQ(stato_corsa.spia_rec, 1) << c.nome;
    c.togli();
    fotogrammi(1);
    EXPECT_EQ(stato_corsa.spia_rec, 0) << c.nome;
  }
}

// --- voltmeter dips

TEST_F(Circuiti, ACompressorStartDipsBothVoltmetersBy40VForAboutASecond) {
  convertitore_pronto();
  stato_corsa.stadio_servizi_ausiliari = 4;
  fotogrammi(30);
  ASSERT_EQ(stato_mezzo.tensione_gs1, 380);
  stato_mezzo.compressore1_in_moto = 1;
  fotogrammi(1);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[0], 40);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[1], 40);
  fotogrammi(1);  // the dip rises at 300 V/s: 30 V at the second frame's voltmeter step
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 350, 1e-9);
  EXPECT_NEAR(stato_mezzo.tensione_gs2, 350, 1e-9);
  // With frames of 100 ms the dip passes its 40 V target by one step (60 V, then 55 V after the
  // first tenth of recovery): the lowest reading, then 50 V/s back up.
  fotogrammi(1);
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 325, 1e-9);
  fotogrammi(1);
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 330, 1e-9);
  fotogrammi(10);
  EXPECT_EQ(stato_mezzo.tensione_gs1, 380);
  EXPECT_EQ(stato_mezzo.tensione_gs2, 380);
  // Running on, the compressor dips nothing more.
  fotogrammi(10);
  EXPECT_EQ(stato_mezzo.tensione_gs1, 380);
}

TEST_F(Circuiti, TheRheostatFansDipGroup1Only) {
  convertitore_pronto();
  stato_corsa.stadio_servizi_ausiliari = 4;
  fotogrammi(30);
  stato_e444r.ventilazione_reostato = 1;
  fotogrammi(1);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[0], 40);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[1], 0);
  fotogrammi(2);
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 325, 1e-9);
  EXPECT_EQ(stato_mezzo.tensione_gs2, 380);
}

// --- VM letter and blink phase

TEST_F(Circuiti, TheVmLetterBlinksWithTheReverserOffNeutralAndIsDarkInNeutral) {
  stato_linea.tensione_pantografo = 3000;
  // With the ventilators stopped the letter follows the blink phase: lit 0.6 s in every 1.4 s.
  stato_mezzo.invertitore = 1;
  stato_mezzo.leva_invertitore = 1;
  stato_e444r.comando_invertitore = 1;
  int accesa = 0, fase = 0;
  for (int i = 0; i < 140; ++i) {
    fotogrammi(1);
    accesa += stato_e444r.e444r_lettera_vm;
    fase += stato_e444r.lampeggio_display;
    EXPECT_EQ(stato_e444r.e444r_lettera_vm, stato_e444r.lampeggio_display);
  }
  EXPECT_EQ(accesa, 60);
  EXPECT_EQ(fase, 60);
  // Neutral, or no line with both pantograph switches off: dark.
  stato_e444r.comando_invertitore = 0;
  fotogrammi(5);
  ASSERT_EQ(stato_mezzo.invertitore, 0);
  for (int i = 0; i < 14; ++i) {
    fotogrammi(1);
    EXPECT_EQ(stato_e444r.e444r_lettera_vm, 0);
  }
}

struct CasoLetteraVm {
  const char* nome;
  bool ventilatori;  // the blowers' sound playing
  int32_t stadio;
  bool avviamento;  // their start sound streaming (Timer_vm1 on)
  int32_t invertitore;
  double linea;
  int32_t pantografo1;
  int accesa;  // frames lit of 14 (1.4 s): 14 steady, 6 blinking, 0 dark
};

class LetteraVm : public halvico_test::SuoniProva {};

TEST_F(LetteraVm, SteadyBlinkingOrDark) {
  const CasoLetteraVm casi[] = {
      {"running, stage 4", true, 4, false, 1, 3000, 0, 14},
      {"running, stage 4, neutral", true, 4, false, 0, 3000, 0, 14},
      {"running below stage 4", true, 3, false, 1, 3000, 0, 6},
      {"starting", true, 4, true, 1, 3000, 0, 6},
      {"stopped, reverser forward", false, 4, false, 1, 3000, 0, 6},
      {"stopped, neutral", false, 4, false, 0, 3000, 0, 0},
      {"no line, pantograph switches off", true, 4, false, 1, 1000, 0, 0},
      {"no line, pantograph switch on", true, 0, false, 1, 1000, 1, 6},
  };
  carica_8bit(stato_suoni.buffer_vm, "vm.wav", std::vector<uint8_t>(1000, 128));
  for (const CasoLetteraVm& c : casi) {
    platform::ManualClock orologio(1000, inizio_giornata);
    stato_corsa.passo_tempo = 0.1;
    convertitore_pronto();
    stato_linea.tensione_pantografo = c.linea;
    stato_mezzo.interruttore_t1 = c.pantografo1;
    stato_corsa.stadio_servizi_ausiliari = c.stadio;
    const double leva = c.invertitore == 1 ? 1.0 : 0.5;
    stato_mezzo.leva_invertitore = leva;
    stato_e444r.comando_invertitore = c.invertitore;
    if (c.ventilatori)
      stato_suoni.buffer_vm->play(true);
    else
      stato_suoni.buffer_vm->stop();
    stato_suoni.Timer_vm1.set_enabled(c.avviamento);
    int accesa = 0;
    for (int i = 0; i < 14; ++i) {
      e444r::muovi_comandi();
      accesa += stato_e444r.e444r_lettera_vm;
      orologio.advance_ms(100);
    }
    EXPECT_EQ(accesa, c.accesa) << c.nome;
  }
  stato_suoni.Timer_vm1.set_enabled(false);
}

// The blowers' start pulls both voltmeters down by 50 V.
TEST_F(Circuiti, TheBlowersStartDipsBothVoltmetersBy50V) {
  convertitore_pronto();
  stato_corsa.stadio_servizi_ausiliari = 4;
  fotogrammi(30);
  stato_suoni.Timer_vm1.set_enabled(true);
  stato_suoni.Timer_vm1.set_interval(0);  // held on: no sound to stream here
  fotogrammi(1);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[0], 50);
  EXPECT_EQ(stato_e444r.cadute_gs.caduta_tensione_gs_obiettivo[1], 50);
  fotogrammi(2);  // 30, then 60 V reached and 55 V after a tenth of recovery
  EXPECT_NEAR(stato_mezzo.tensione_gs1, 325, 1e-9);
  EXPECT_NEAR(stato_mezzo.tensione_gs2, 325, 1e-9);
  stato_suoni.Timer_vm1.set_enabled(false);
  stato_suoni.Timer_vm1.set_interval(30);
}

}  // namespace
