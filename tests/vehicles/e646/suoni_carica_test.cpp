// The E.646's sound set as the generator makes it loads whole; a whistle loop that plays for less
// than its tail and half a second ends the load with "  7F" naming it, however many bytes it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/stato_corsa.h"
#include "platform/boxes.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/program_end.h"
#include "support/wav.h"
#include "vehicles/e646/e646.h"

namespace {

// A little-endian field of a WAV header.
uint32_t campo(const std::string& wav, size_t da, size_t byte) {
  uint32_t v = 0;
  for (size_t i = 0; i < byte; ++i) v |= uint32_t(uint8_t(wav[da + i])) << (8 * i);
  return v;
}

TEST(SuoniCaricaE646, TheWhistleLoopMustLastItsTailAndHalfASecondMeasuredInTime) {
  halvico_test::CartellaProgramma cartella;
  cartella.copia_dal_programma("646/suoni");
  const std::string fine = cartella.read("646/suoni/646_fifine.wav");
  const std::string centro = cartella.read("646/suoni/646_ficentro.wav");
  ASSERT_GT(fine.size(), 44u);
  ASSERT_GT(centro.size(), 44u);
  // The tail's duration in ms, the loop's format.
  const uint32_t byte_al_secondo = campo(centro, 28, 4);
  const uint32_t durata_fine = uint32_t((fine.size() - 44) * 1000 / campo(fine, 28, 4));
  const int canali = int(campo(centro, 22, 2)), frequenza = int(campo(centro, 24, 4)),
            bit = int(campo(centro, 34, 2));
  struct {
    int32_t ms;
    bool errato;
  } casi[] = {{int32_t(durata_fine) + 480, true}, {int32_t(durata_fine) + 520, false}};
  for (const auto& c : casi) {
    stato_suoni.reset();
    stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
    platform::clear_shown_boxes();
    const size_t byte = size_t(c.ms) * byte_al_secondo / 1000 / 4 * 4;
    // Far more bytes than the tail's milliseconds and 500: only the loop's time tells.
    ASSERT_GT(byte, durata_fine + 500);
    cartella.write("646/suoni/646_ficentro.wav",
                   halvico_test::wav_image(canali, frequenza, bit, std::string(byte, '\1')));
    if (!c.errato) {
      e646::suoni_carica_mezzo();
      EXPECT_TRUE(platform::shown_boxes().empty()) << c.ms;
      continue;
    }
    EXPECT_PROGRAM_ENDS(e646::suoni_carica_mezzo(), 1);
    ASSERT_FALSE(platform::shown_boxes().empty());
    const std::string& testo = platform::shown_boxes().back().text;
    EXPECT_NE(testo.find("  7F"), std::string::npos) << testo;
    EXPECT_NE(testo.find("646_ficentro.wav"), std::string::npos) << testo;
  }
}

}  // namespace
