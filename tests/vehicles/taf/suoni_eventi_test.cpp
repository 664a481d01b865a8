// The TAF's event sounds of a frame: the rolling background by speed and over a level crossing, the
// switches heard when they differ from their drawn copies (silent while a copy is -1), the on and
// off sounds reloaded into their shared slots, the pantograph's lowering by the air left, the main
// breaker only at an odd switching step, the reverser, the compressor, the test tone, the sanders and
// the safety valve.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "support/suoni_prova.h"
#include "support/suoni_taf_prova.h"
#include "vehicles/taf/taf.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

class SuoniEventiTaf : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::carica_suoni_taf_prova(cartella);
    // Every copy as drawn: nothing differs.
    StatoMezzo& m = stato_mezzo;
    StatoTaf& t = stato_taf;
    m.interruttore_t1_disegnato = m.interruttore_t2_disegnato = m.interruttore_gs_disegnato = 0;
    m.interruttore_cd_disegnato = m.interruttore_cc_disegnato = m.chiave_banco_disegnato = 0;
    m.interruttore_fari_bassi_disegnato = m.interruttore_fari_alti_disegnato = 0;
    t.taf_interruttore_test_disegnato = t.taf_interruttore_freno_a_molla_disegnato = 0;
    t.taf_pulsante_pannello_disegnato = t.interruttore_bipolare_disegnato = 0;
    m.ir_chiuso_disegnato = 0;
    m.chiave_rs_precedente = 0;
    t.compressore1_sentito = 0;
    t.invertitore_suono = 0;
  }
  // The slots that start playing in one frame.
  static std::vector<const buffer_suono*> avviati(const std::vector<const buffer_suono*>& slot) {
    std::vector<bool> prima;
    for (const buffer_suono* b : slot) prima.push_back(suona(*b));
    taf::suoni_eventi();
    std::vector<const buffer_suono*> visti;
    for (size_t k = 0; k < slot.size(); ++k)
      if (!prima[k] && suona(*slot[k])) visti.push_back(slot[k]);
    return visti;
  }
  void silenzia_tutto() {
    for (buffer_suono* b : stato_suoni.slot_suoni())
      if (*b) (*b)->stop();
  }
};

TEST_F(SuoniEventiTaf, TheRollingBackgroundFollowsTheSpeedAndRisesOverALevelCrossing) {
  StatoSuoni& s = stato_suoni;
  struct {
    double kmh;
    int32_t codice_volume, pl;
    int32_t volume;
    uint32_t frequenza;
  } casi[] = {{40, 5, 0, -7444, 4532},   {30, 5, 0, -9900, 4226},  {25, 6, 0, -9900, 4073},
              {60, 5, 0, -1950, 5145},   {60, 5, 2, -1560, 6174},  {-40, 5, 0, -7444, 4532},
              {300, 5, 0, -200, 11025}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.kmh << " km/h, crossing " << c.pl);
    stato_corsa.velocita_treno = c.kmh / 3.6;
    s.suono_fondo_codici[1] = c.codice_volume;
    s.parametro_suono_pl = c.pl;
    taf::suoni_eventi();
    EXPECT_EQ(s.buffer_fondo->get_volume(), c.volume);
    EXPECT_EQ(s.buffer_fondo->get_frequency(), c.frequenza);
    EXPECT_EQ(s.buffer_fondo->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  }
}

TEST_F(SuoniEventiTaf, EachDeskSwitchAndTheKeyIsHeardWhenItDiffersFromItsDrawnCopy) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  struct {
    int32_t* controllo;
    int32_t* copia;
    const buffer_suono& on;
    const buffer_suono& off;
  } righe[] = {{&m.interruttore_t1, &m.interruttore_t1_disegnato, s.buffer_int_on_banco, s.buffer_int_off_banco},
               {&m.interruttore_t2, &m.interruttore_t2_disegnato, s.buffer_int_on_banco, s.buffer_int_off_banco},
               {&m.interruttore_gs, &m.interruttore_gs_disegnato, s.buffer_int_on_banco, s.buffer_int_off_banco},
               {&m.interruttore_cd, &m.interruttore_cd_disegnato, s.buffer_int_on_banco, s.buffer_int_off_banco},
               {&m.interruttore_cc, &m.interruttore_cc_disegnato, s.buffer_int_on_banco, s.buffer_int_off_banco},
               {&m.chiave_banco, &m.chiave_banco_disegnato, s.buffer_chiudi, s.buffer_apri}};
  for (auto& r : righe) {
    for (int32_t valore : {1, 0}) {
      SCOPED_TRACE(valore);
      silenzia_tutto();
      *r.copia = 1 - valore;
      *r.controllo = valore;
      EXPECT_EQ(avviati({&r.on, &r.off}), (std::vector<const buffer_suono*>{valore == 1 ? &r.on : &r.off}));
      *r.copia = valore;
    }
    // A copy at -1 (the first frame of a run) is silent.
    silenzia_tutto();
    *r.copia = -1;
    *r.controllo = 1;
    EXPECT_TRUE(avviati({&r.on, &r.off}).empty());
    *r.copia = *r.controllo = 0;
  }
}

TEST_F(SuoniEventiTaf, OfTheCabSwitchesChangedInOneFrameOnlyTheLastInOrderClicksWithItsOwnValue) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const std::vector<const buffer_suono*> slot = {&s.buffer_int_on, &s.buffer_int_off};
  // Low beams on and the test switch off (its copy 1): the test switch decides.
  m.interruttore_fari_bassi = 1;
  t.taf_interruttore_test_disegnato = 1;
  EXPECT_EQ(avviati(slot), (std::vector<const buffer_suono*>{&s.buffer_int_off}));
  // High beams on and the spring brake's copy at -1: the high beams.
  silenzia_tutto();
  t.taf_interruttore_test_disegnato = 0;
  m.interruttore_fari_bassi_disegnato = 1;
  m.interruttore_fari_alti = 1;
  t.taf_interruttore_freno_a_molla = 1;
  t.taf_interruttore_freno_a_molla_disegnato = -1;
  EXPECT_EQ(avviati(slot), (std::vector<const buffer_suono*>{&s.buffer_int_on}));
}

TEST_F(SuoniEventiTaf, TheBipolarSwitchAndThePanelButtonReloadTheirSlotWithTheOnOrOffSound) {
  StatoSuoni& s = stato_suoni;
  StatoTaf& t = stato_taf;
  EXPECT_EQ(s.buffer_batterie->get_caps().buffer_bytes, 4000u);  // the run starts on the on sounds
  EXPECT_EQ(s.buffer_bipolare->get_caps().buffer_bytes, 4000u);
  // The unit off, then on again in the next frame; the copy follows the unit here.
  t.interruttore_bipolare_disegnato = 1;
  t.interruttore_bipolare = 0;
  taf::suoni_eventi();
  EXPECT_EQ(s.buffer_batterie->get_caps().buffer_bytes, 3800u);
  EXPECT_TRUE(suona(s.buffer_batterie));
  EXPECT_EQ(t.interruttore_bipolare_disegnato, 0);
  t.interruttore_bipolare = 1;
  taf::suoni_eventi();
  EXPECT_EQ(s.buffer_batterie->get_caps().buffer_bytes, 4000u);
  EXPECT_TRUE(suona(s.buffer_batterie));
  // The panel's button: its copy is the panel drawing's.
  t.taf_pulsante_pannello = 0;
  t.taf_pulsante_pannello_disegnato = 1;
  taf::suoni_eventi();
  EXPECT_EQ(s.buffer_bipolare->get_caps().buffer_bytes, 3800u);
  EXPECT_TRUE(suona(s.buffer_bipolare));
  EXPECT_EQ(t.taf_pulsante_pannello_disegnato, 1);
  // A file gone since the run started: the switch is silent and the run goes on.
  std::filesystem::remove(std::filesystem::path(cartella.path()) / "TAF" / "suoni" / "Taf_batterie_off.wav");
  t.interruttore_bipolare = 0;
  taf::suoni_eventi();
  EXPECT_FALSE(s.buffer_batterie);
  t.interruttore_bipolare = 1;
  taf::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_batterie));
}

TEST_F(SuoniEventiTaf, LoweringThePantographIsHeardLouderTheMoreAirItsCylinderHolds) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  struct {
    double bar;
    bool sentito;
    int32_t volume;
  } casi[] = {{0.5, false, 0}, {0.61, true, -2195}, {4, true, -500}, {7, true, 0}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.bar);
    silenzia_tutto();
    m.cilindro_pantografo1.volume = 10;
    m.cilindro_pantografo1.aria = 10 * (c.bar + 1);
    m.movimento_pantografo1 = 2;
    taf::suoni_eventi();
    EXPECT_EQ(m.movimento_pantografo1, 0);
    EXPECT_EQ(suona(s.buffer_pantografo1_off), c.sentito);
    if (c.sentito) {
      EXPECT_EQ(s.buffer_pantografo1_off->get_volume(), c.volume);
    }
  }
  // Raising: the raise sound, the lowering stopped.
  m.movimento_pantografo1 = 1;
  taf::suoni_eventi();
  EXPECT_TRUE(suona(s.buffer_pantografo1_on));
  EXPECT_FALSE(suona(s.buffer_pantografo1_off));
  // Not while the switch's copy is -1: the movement waits.
  silenzia_tutto();
  m.interruttore_t1_disegnato = -1;
  m.movimento_pantografo1 = 1;
  taf::suoni_eventi();
  EXPECT_EQ(m.movimento_pantografo1, 1);
  EXPECT_FALSE(suona(s.buffer_pantografo1_on));
}

TEST_F(SuoniEventiTaf, TheBreakerIsHeardOnlyAtAnOddSwitchingStepAndTheReverserOnlyWhenItsValueChanged) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  const std::vector<const buffer_suono*> ir = {&s.buffer_ir_apertura, &s.buffer_chiudi_apri};
  struct {
    int32_t stato_accensione, ir_chiuso, copia;
    const buffer_suono* atteso;
  } casi[] = {{2, 0, 1, nullptr},
              {3, 0, 1, &s.buffer_ir_apertura},
              {5, 1, 0, &s.buffer_chiudi_apri},
              {4, 1, 0, nullptr},
              {3, 1, -1, nullptr},
              {3, 1, 1, nullptr}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << "step " << c.stato_accensione << " breaker " << c.ir_chiuso);
    silenzia_tutto();
    t.taf_stato_accensione = c.stato_accensione;
    stato_corsa.ir_chiuso = c.ir_chiuso;
    m.ir_chiuso_disegnato = c.copia;
    const auto visti = avviati(ir);
    EXPECT_EQ(visti, c.atteso ? std::vector<const buffer_suono*>{c.atteso} : std::vector<const buffer_suono*>{});
  }

  const std::vector<const buffer_suono*> inv = {&s.buffer_invertitore, &s.buffer_invertitore_zero};
  silenzia_tutto();
  m.invertitore = 1;
  EXPECT_EQ(avviati(inv), (std::vector<const buffer_suono*>{&s.buffer_invertitore}));
  silenzia_tutto();
  m.invertitore = 0;
  EXPECT_EQ(avviati(inv), (std::vector<const buffer_suono*>{&s.buffer_invertitore_zero}));
  // Forward, back to 0 and forward again between two frames: the frame sees no change.
  m.invertitore = 1;
  taf::suoni_eventi();
  silenzia_tutto();
  m.invertitore = 0;
  m.invertitore = 1;
  EXPECT_TRUE(avviati(inv).empty());
  // The run's first frame (-2) is silent.
  t.invertitore_suono = -2;
  m.invertitore = -1;
  EXPECT_TRUE(avviati(inv).empty());
  EXPECT_EQ(t.invertitore_suono, -1);
}

TEST_F(SuoniEventiTaf, TheCompressorTestToneSandersValveAndCabSignalKeyFollowTheirStates) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  StatoTaf& t = stato_taf;
  // The compressor starting and stopping, one sound; nothing at the first frame (-1).
  t.compressore1_sentito = -1;
  m.compressore1_in_moto = 1;
  EXPECT_TRUE(avviati({&s.buffer_compressore1}).empty());
  m.compressore1_in_moto = 0;
  EXPECT_EQ(avviati({&s.buffer_compressore1}).size(), 1u);

  // The test tone, with the battery on and no start-up running.
  t.taf_interruttore_test = t.taf_interruttore_test_disegnato = 1;
  m.interruttore_batterie = 0;
  taf::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_sl_nota));
  m.interruttore_batterie = 1;
  taf::suoni_eventi();
  EXPECT_EQ(s.buffer_sl_nota->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  t.taf_interruttore_test = t.taf_interruttore_test_disegnato = 0;
  taf::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_sl_nota));
  EXPECT_EQ(s.suono_slittamento_attivo, 0);

  // The sanders: asked for or after a slip, with 4 bar and the battery.
  struct {
    int32_t comando, slittamento;
    double serbatoi;
    int32_t batterie;
    bool sabbia;
  } sabbie[] = {{1, 0, 8, 1, true}, {0, 0, 8, 1, false}, {0, 1, 8, 1, true},
                {1, 0, 3.9, 1, false}, {1, 0, 8, 0, false}};
  for (const auto& c : sabbie) {
    m.comando_sabbiere = c.comando;
    m.stato_assi[0] = c.slittamento;
    stato_corsa.pressione_serbatoi_principali = c.serbatoi;
    m.interruttore_batterie = c.batterie;
    taf::suoni_eventi();
    EXPECT_EQ(suona(s.buffer_sabbia), c.sabbia);
    EXPECT_EQ(m.suono_sabbia_attivo, c.sabbia ? 1 : 0);
  }

  m.valvola_sicurezza_aperta = 1;
  taf::suoni_eventi();
  EXPECT_EQ(s.buffer_valvola_sp->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
  m.valvola_sicurezza_aperta = 0;
  taf::suoni_eventi();
  EXPECT_FALSE(suona(s.buffer_valvola_sp));

  m.chiave_rs = 1;
  EXPECT_EQ(avviati({&s.buffer_rs_chiave_on, &s.buffer_rs_chiave_off}),
            (std::vector<const buffer_suono*>{&s.buffer_rs_chiave_on}));
  m.chiave_rs_precedente = 1;
  m.chiave_rs = 0;
  EXPECT_EQ(avviati({&s.buffer_rs_chiave_on, &s.buffer_rs_chiave_off}),
            (std::vector<const buffer_suono*>{&s.buffer_rs_chiave_off}));
}

}  // namespace
