// The speed recorder's sound is one a run can do without, in every family: damaged, the family's
// sound set loads without it, the run goes on, and a note in the log names the file; missing, it is
// simply not there.
#include <gtest/gtest.h>

#include <string>

#include "base/stato_corsa.h"
#include "platform/boxes.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/cartella_programma.h"
#include "support/program_end.h"
#include "vehicles/e444r/e444r_interno.h"
#include "vehicles/e646/e646.h"
#include "vehicles/taf/taf.h"

namespace {

TEST(Tachigrafo, ADamagedRecorderSoundIsPassedOverInEveryFamily) {
  struct Caso {
    const char* famiglia;
    const char* suoni;  // the family's sound folder
    const char* file;   // its recorder's sound
    void (*carica)();
  };
  const Caso casi[] = {
      {"E.444R", "444r/suoni", "444/suoni/444_tachigrafo.wav", e444r::suoni_carica_mezzo},
      {"E.646", "646/suoni", "646/suoni/646_tachigrafo.wav", e646::suoni_carica_mezzo},
      {"TAF", "TAF/suoni", "TAF/suoni/Taf_tachigrafo.wav", taf::suoni_carica_mezzo},
  };
  for (const Caso& c : casi) {
    for (const bool guasto : {false, true}) {
      SCOPED_TRACE(std::string(c.famiglia) + (guasto ? " damaged" : " missing"));
      halvico_test::CartellaProgramma cartella;
      cartella.copia_dal_programma(c.suoni);
      if (guasto)
        cartella.write(c.file, "RIFF rotto");
      else
        cartella.remove(c.file);
      stato_suoni.reset();
      stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
      platform::clear_shown_boxes();
      platform::clear_logged_notes();
      EXPECT_FALSE(halvico_test::program_ends(c.carica, 1));
      EXPECT_FALSE(stato_suoni.buffer_tachigrafo);
      EXPECT_TRUE(stato_suoni.buffer_fondo) << "the rest of the set is loaded";
      EXPECT_TRUE(platform::shown_boxes().empty());
      ASSERT_EQ(platform::logged_notes().size(), guasto ? 1u : 0u);
      if (guasto) {
        const std::string nome = std::string(c.file).substr(std::string(c.file).rfind('/') + 1);
        EXPECT_NE(platform::logged_notes()[0].find(nome), std::string::npos)
            << platform::logged_notes()[0];
      }
    }
  }
  platform::clear_logged_notes();
}

}  // namespace
