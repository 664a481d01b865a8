/*
 * Checks the loading, pausing, releasing and device set-up of the program's sounds through the
 * shared stato_suoni, whose slots, timers and mixer the tests fill and then read back. Loading
 * tests write a small WAV into the fixture's folder and pass its path to suoni_carica_wav; those
 * that must fail expect the program to end with code 1 and a given message. The pause tests start
 * from a fixture with several slots already loaded. Where the mix matters, the test advances the
 * mixer by hand and looks at the samples or the play cursor.
 */
#include "sound/suoni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/boxes.h"
#include "platform/sound_mixer.h"
#include "base/testi.h"
#include "support/program_end.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "sound/stato_suoni.h"

namespace {

using halvico_test::pcm16;
using halvico_test::pcm8;

// Every box answers OK and leaves its title and text on the error stream,
// where the test looks for them (the fatal message and the set-up failure are boxes).
void boxes_to_stderr() {
  platform::set_box_responder([](const platform::BoxRecord& box) {
    std::fprintf(stderr, "[%s] %s\n", box.title.c_str(), box.text.c_str());
    return platform::BoxAnswer{};
  });
}

// Installs the box responder in the same call as the load, so that the fatal box's text is on the
// error stream when the program ends and the expected pattern can be matched against it.
void fallisci_caricamento(const std::string& percorso) {
  boxes_to_stderr();
  suoni_carica_wav(stato_suoni.buffer_freno, percorso, 0);
}

// Text 169 is the line that the fatal load messages below share. Only the code printed before it
// (6A, 6B or 8002) tells one failure from another.
class SuoniTest : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    imposta_testo(169, "File sonoro non valido");
  }
};

TEST_F(SuoniTest, MissingFileIsFatal6AWithTextAndPath) {
  const std::string percorso = cartella.path() + "\\suoni\\manca.wav";
  // The expected text is a pattern: the dot in "suoni.manca" stands for the backslash of the path.
  EXPECT_PROGRAM_ENDS_PRINTING(fallisci_caricamento(percorso), 1,
              "  6A\r\nFile sonoro non valido\r\n.*suoni.manca.wav");
}

// Four bytes is the longest file length tested that still ends with 6B; the next test adds one
// byte and gets past this check.
TEST_F(SuoniTest, FourByteFileIsFatal6B) {
  cartella.write("suoni/corto.wav", "RIFF");
  const std::string percorso = cartella.path() + "\\suoni\\corto.wav";
  EXPECT_PROGRAM_ENDS_PRINTING(fallisci_caricamento(percorso), 1,
              "  6B\r\nFile sonoro non valido\r\n.*suoni.corto.wav");
}

TEST_F(SuoniTest, FiveByteFileReachesTheBufferCreationAndFailsThere) {
  cartella.write("suoni/cinque.wav", "RIFF\x01");
  const std::string percorso = cartella.path() + "\\suoni\\cinque.wav";
  EXPECT_PROGRAM_ENDS_PRINTING(fallisci_caricamento(percorso), 1,
              " 8002 DirectX \r\nFile sonoro non valido\r\n.*suoni.cinque.wav");
}

TEST_F(SuoniTest, MalformedWavIsFatal8002) {
  // A data chunk that claims more bytes than the file holds.
  std::string wav = halvico_test::wav_image(1, 22050, 16, pcm16({1, 2, 3, 4}));
  // Byte 40 is the low byte of the data chunk's size. The four 16-bit samples make 8 bytes, and
  // this write turns the 8 into 127.
  wav[40] = '\x7F';
  cartella.write("suoni/rotto.wav", wav);
  const std::string percorso = cartella.path() + "\\suoni\\rotto.wav";
  EXPECT_PROGRAM_ENDS_PRINTING(fallisci_caricamento(percorso), 1,
              " 8002 DirectX \r\nFile sonoro non valido\r\n.*suoni.rotto.wav");
}

TEST_F(SuoniTest, NoSoundDeviceIsFatal8002) {
  const std::string percorso = scrivi_wav("ok.wav", 1, 22050, 8, std::string(100, '\x80'));
  // The file is written in full first, so the absent device is the only reason left for the load
  // to fail. The code is the same 8002 as for a malformed file.
  stato_suoni.oggetto_directsound.reset();
  EXPECT_PROGRAM_ENDS_PRINTING(fallisci_caricamento(percorso), 1,
              " 8002 DirectX \r\nFile sonoro non valido\r\n.*ok.wav");
}

TEST_F(SuoniTest, LoadsWithTheFlagsOfTheNotificationChoice) {
  const std::string percorso = scrivi_wav("Freno.WAV", 2, 22050, 16, std::string(400, '\0'));
  // The path is matched without regard to case.
  suoni_carica_wav(stato_suoni.buffer_freno, cartella.path() + "\\SUONI\\freno.wav", 0);
  ASSERT_TRUE(stato_suoni.buffer_freno);
  EXPECT_EQ(stato_suoni.descrizione_buffer.flags, 82152u);
  EXPECT_EQ(stato_suoni.buffer_freno->get_caps().flags, 82152u);
  EXPECT_EQ(stato_suoni.buffer_freno->get_caps().buffer_bytes, 400u);
  EXPECT_EQ(stato_suoni.buffer_freno->get_frequency(), 22050u);
  // The last argument chooses the flags: 1 gives 82408, which is 82152 + 256, a single extra bit.
  // The load with -1 below gets the same flags as 0, so not every nonzero value adds that bit.
  suoni_carica_wav(stato_suoni.buffer_sfreno, percorso, 1);
  EXPECT_EQ(stato_suoni.descrizione_buffer.flags, 82408u);
  EXPECT_EQ(stato_suoni.buffer_sfreno->get_caps().flags, 82408u);
  suoni_carica_wav(stato_suoni.buffer_rapida, percorso, -1);
  EXPECT_EQ(stato_suoni.buffer_rapida->get_caps().flags, 82152u);
}

// 8-bit samples are unsigned around 128, so 168 is heard as 40 * 256 = 10240 and 108 as -20 * 256
// = -5120. The old buffer was playing when it was replaced, so a zero mix shows that it is gone
// and that its playing state did not pass to the new one.
TEST_F(SuoniTest, LoadingIntoAFullSlotReplacesItAndTheOldBufferFallsSilent) {
  carica_8bit(stato_suoni.buffer_fondo, "a.wav", std::vector<uint8_t>(1000, 128 + 40));
  stato_suoni.buffer_fondo->play(true);
  carica_8bit(stato_suoni.buffer_fondo, "b.wav", std::vector<uint8_t>(500, 128 - 20));
  EXPECT_EQ(stato_suoni.oggetto_directsound->buffer_count(), 1);
  EXPECT_EQ(stato_suoni.buffer_fondo->get_status(), 0u);
  EXPECT_EQ(stato_suoni.buffer_fondo->get_caps().buffer_bytes, 500u);
  auto mix = stato_suoni.oggetto_directsound->advance(10);
  for (int16_t v : mix) EXPECT_EQ(v, 0);
  stato_suoni.buffer_fondo->play(true);
  mix = stato_suoni.oggetto_directsound->advance(10);
  EXPECT_EQ(mix[0], -20 * 256);
}

// Loads eight slots with 2000 samples at the 8-bit midpoint, which is silence: these tests read
// status, volume and cursor, not loudness. The other slots stay empty while suoni_pausa runs.
class SuoniPausaTest : public SuoniTest {
 protected:
  void SetUp() override {
    SuoniTest::SetUp();
    const std::vector<uint8_t> dati(2000, 128);
    for (buffer_suono* slot : {&stato_suoni.buffer_fondo, &stato_suoni.buffer_freno,
                               &stato_suoni.buffer_motori, &stato_suoni.buffer_tromba,
                               &stato_suoni.buffer_pioggia, &stato_suoni.buffer_scenario2,
                               &stato_suoni.buffer_scenario3, &stato_suoni.buffer_taglio_maglia}) {
      carica_8bit(*slot, "s.wav", dati);
    }
  }
};

TEST_F(SuoniPausaTest, BackgroundTurnsDownToMinus9500AndEveryOtherPlayingSoundStops) {
  StatoSuoni& s = stato_suoni;
  s.buffer_fondo->set_volume(-300);
  s.buffer_fondo->play(true);
  for (buffer_suono* slot : {&s.buffer_freno, &s.buffer_motori, &s.buffer_tromba,
                             &s.buffer_scenario2, &s.buffer_taglio_maglia}) {
    (*slot)->play(true);
  }
  s.buffer_scenario3->play(false);
  s.suono_galleria_attivo = 1;
  suoni_pausa();
  EXPECT_NE(s.buffer_fondo->get_status(), 0u);
  // The level is set, not lowered by an amount: taking 9500 off the earlier -300 would have given
  // -9800.
  EXPECT_EQ(s.buffer_fondo->get_volume(), -9500);
  for (buffer_suono* slot : {&s.buffer_freno, &s.buffer_motori, &s.buffer_tromba,
                             &s.buffer_pioggia, &s.buffer_scenario2, &s.buffer_scenario3,
                             &s.buffer_taglio_maglia}) {
    EXPECT_EQ((*slot)->get_status(), 0u);
  }
  EXPECT_EQ(s.suono_galleria_attivo, 0);
  // The background goes on being mixed.
  avanza(100);
  // The cursor has moved although the sound is turned down, so the background keeps its place in
  // time during a pause, while the brake sound stays at its start.
  EXPECT_EQ(cursore(s.buffer_fondo), 100u);
  EXPECT_EQ(cursore(s.buffer_freno), 0u);
}

TEST_F(SuoniPausaTest, StoppedBackgroundIsNotTurnedDown) {
  stato_suoni.buffer_fondo->set_volume(-100);
  suoni_pausa();
  EXPECT_EQ(stato_suoni.buffer_fondo->get_volume(), -100);
  EXPECT_EQ(stato_suoni.buffer_fondo->get_status(), 0u);
}

// Three entries are queued, but only the timers of 3 and 7 run. The running timer decides whether
// suoni_pausa clears an entry's numero, so entry 12 keeps its 5.
TEST_F(SuoniPausaTest, DelayedScenarioSoundsAreDroppedAndTheirTimersStopped) {
  StatoSuoni& s = stato_suoni;
  for (int i : {3, 7, 12}) s.suoni_scenario[size_t(i)] = {5, 0, 2000, 100};
  s.Timer_suono_scenario_start[3]->set_interval(2000);
  s.Timer_suono_scenario_start[3]->set_enabled(true);
  s.Timer_suono_scenario_start[7]->set_interval(500);
  s.Timer_suono_scenario_start[7]->set_enabled(true);
  for (int k = 1; k <= 3; ++k) {
    s.Timer_suono_scenario_stop[size_t(k)]->set_interval(3000);
    s.Timer_suono_scenario_stop[size_t(k)]->set_enabled(true);
  }
  suoni_pausa();
  EXPECT_FALSE(s.Timer_suono_scenario_start[3]->enabled());
  EXPECT_FALSE(s.Timer_suono_scenario_start[7]->enabled());
  EXPECT_EQ(s.suoni_scenario[3].numero, 0);
  EXPECT_EQ(s.suoni_scenario[7].numero, 0);
  // An entry whose timer was not running stays queued.
  EXPECT_EQ(s.suoni_scenario[12].numero, 5);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(s.Timer_suono_scenario_stop[size_t(k)]->enabled());
}

TEST_F(SuoniPausaTest, StopsTheSequencingTimersButNotTheFirstRaiseCompressors) {
  StatoSuoni& s = stato_suoni;
  std::vector<platform::Timer*> fermati = {
      &s.Timer_tromba1, &s.Timer_tromba2, &s.Timer_tromba3, &s.Timer_fischio1,
      &s.Timer_fischio2, &s.Timer_fischio3, &s.Timer_gall_1, &s.Timer_gall_2,
      &s.Timer_vm1, &s.Timer_vm2, &s.Timer_compressori11, &s.Timer_compressori12,
      &s.Timer_compressori21, &s.Timer_compressori22};
  std::vector<platform::Timer*> lasciati = {&s.Timer_cpa1, &s.Timer_cpa2, &s.Timer_cpa3};
  for (auto* t : fermati) t->set_enabled(true);
  for (auto* t : lasciati) t->set_enabled(true);
  suoni_pausa();
  for (auto* t : fermati) EXPECT_FALSE(t->enabled()) << t->name();
  for (auto* t : lasciati) EXPECT_TRUE(t->enabled()) << t->name();

  // suoni_pausa has just stopped these timers, so they are started again to test suoni_ferma_timer
  // by itself. The lasciati are still running and need no restart.
  for (auto* t : fermati) t->set_enabled(true);
  suoni_ferma_timer();
  for (auto* t : fermati) EXPECT_FALSE(t->enabled()) << t->name();
  for (auto* t : lasciati) EXPECT_TRUE(t->enabled()) << t->name();
}

// The background is playing when its slot is emptied. The buffer count of 0 shows that nothing
// else keeps a buffer alive, and the device itself stays open, so the mixer can still be advanced.
TEST_F(SuoniPausaTest, ReleaseEmptiesEverySlotButKeepsTheSampleData) {
  StatoSuoni& s = stato_suoni;
  s.buffer_fondo->play(true);
  s.dati_tromba_centro = {1, 2, 3};
  s.fondo_frequenza = 22050;
  s.cpa_frequenza = 11025;
  suoni_rilascia();
  for (buffer_suono* slot : s.slot_suoni()) EXPECT_FALSE(*slot);
  EXPECT_EQ(s.oggetto_directsound->buffer_count(), 0);
  EXPECT_EQ(s.dati_tromba_centro.size(), 3u);
  EXPECT_EQ(s.fondo_frequenza, 22050);
  EXPECT_EQ(s.cpa_frequenza, 11025);
  // The mixer is silent afterwards.
  for (int16_t v : s.oggetto_directsound->advance(20)) EXPECT_EQ(v, 0);
}

TEST(SuoniSlot, EveryRoleHasItsOwnSlot) {
  auto slot = stato_suoni.slot_suoni();
  EXPECT_EQ(slot.size(), 88u);
  // Sorting the addresses brings equal ones together, so adjacent_find would report a slot listed
  // twice. The order check below asks for a new list because this one has lost its order.
  std::sort(slot.begin(), slot.end());
  EXPECT_EQ(std::adjacent_find(slot.begin(), slot.end()), slot.end());
  EXPECT_EQ(stato_suoni.slot_suoni().back(), &stato_suoni.buffer_scenario3);
}

TEST_F(SuoniTest, SetUpOpensTheDeviceAndReleaseClosesIt) {
  // Drops the fixture's mixer, so the device found below is the one that suoni_inizializza opened.
  stato_suoni.reset();
  suoni_inizializza();
  inizializza_vuota();
  ASSERT_TRUE(stato_suoni.oggetto_directx);
  ASSERT_TRUE(stato_suoni.oggetto_directsound);
  EXPECT_EQ(stato_suoni.oggetto_directsound->mode(), platform::SoundMixer::Mode::device);
  const std::string percorso = scrivi_wav("x.wav", 1, 22050, 16, std::string(200, '\0'));
  suoni_carica_wav(stato_suoni.buffer_fondo, percorso, 0);
  stato_suoni.buffer_fondo->play(true);
  // The background is still playing when the closing starts. Timers are stopped first, then the
  // buffers released, and the device last, since suoni_rilascia leaves the device open.
  suoni_ferma_timer();
  suoni_rilascia();
  suoni_rilascia_directx();
  EXPECT_FALSE(stato_suoni.oggetto_directsound);
  EXPECT_FALSE(stato_suoni.oggetto_directx);
}

// Unlike a failed load, this failure shows a box with the default title, so the pattern includes
// that title with its brackets escaped.
TEST_F(SuoniTest, SetUpFailureShowsText200AndEndsTheProgram) {
  imposta_testo(200, "Impossibile inizializzare il suono");
  stato_suoni.reset();
  EXPECT_PROGRAM_ENDS_PRINTING(
      {
        boxes_to_stderr();
        platform::set_default_box_title("Halvico prova");
        platform::set_sound_device_unavailable(true);
        suoni_inizializza();
      },
      1, "\\[Halvico prova\\] Impossibile inizializzare il suono");
}

}  // namespace
