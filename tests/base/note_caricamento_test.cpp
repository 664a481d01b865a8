// Values a load limited or passed over, reported only in the log before, are told to the user once,
// when the load is over: one information box listing every note, each naming its file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "line/record_scenario.h"
#include "platform/boxes.h"
#include "support/cartella_programma.h"
#include "support/guida_prova.h"

namespace {

TEST(NoteCaricamento, TheNotesOfALoadAreShownOnceInOneBox) {
  platform::clear_shown_boxes();
  mostra_note_caricamento();
  EXPECT_TRUE(platform::shown_boxes().empty()) << "no notes, no box";
  nota_caricamento("prima: /a/uno.txt");
  nota_caricamento("seconda: /a/due.txt");
  mostra_note_caricamento();
  mostra_note_caricamento();
  ASSERT_EQ(platform::shown_boxes().size(), 1u);
  const platform::BoxRecord& r = platform::shown_boxes()[0];
  EXPECT_EQ(r.icon, platform::BoxIcon::Information);
  EXPECT_NE(r.text.find("\r\nprima: /a/uno.txt\r\nseconda: /a/due.txt"), std::string::npos) << r.text;
  // A new load forgets what an earlier one left untold.
  nota_caricamento("terza: /a/tre.txt");
  azzera_note_caricamento();
  mostra_note_caricamento();
  EXPECT_EQ(platform::shown_boxes().size(), 1u);
  platform::clear_logged_notes();
}

// The running program on the demo line with values out of range in its scenario (sand and the codes'
// merge distance INT_MIN, a start position behind the line's start) and a key map that
// binds a key of code 0: once the load is over and the cab drawn, before the first frame, one box
// names the scenario's fields and file and the key map; the drive then goes on with no other box.
TEST(NoteCaricamento, TheRunningProgramTellsWhatTheLoadLimitedOnceBeforeTheDrive) {
  halvico_test::CartellaProgramma cartella;
  ASSERT_TRUE(cartella.modifica_scenario("Prato_Vaiano_544.si3", [](record_scenario& s) {
    s.sabbia_iniziale = INT32_MIN;
    s.stato_iniziale.valore_172 = INT32_MIN;
    s.stato_iniziale.posizione_iniziale = -5000;
  }));
  cartella.write("444r/tasti_444r.txt", cartella.read("444r/tasti_444r.txt") + "\"(1) in piu'\", 0, 0\r\n");
  const auto riquadri_delle_note = [] {
    size_t n = 0;
    for (const platform::BoxRecord& r : platform::shown_boxes())
      n += r.text.find("fuori campo, limitati o non usati") != std::string::npos;
    return n;
  };
  size_t al_primo_fotogramma = 99;
  int fotogrammi = 0;
  {
    halvico_test::ProgrammaProva programma;
    platform::clear_shown_boxes();
    programma.guida([&] {
      if (fotogrammi++ == 0) al_primo_fotogramma = riquadri_delle_note();
      return fotogrammi < 20;
    });
  }
  EXPECT_EQ(fotogrammi, 20);
  EXPECT_EQ(al_primo_fotogramma, 1u);
  EXPECT_EQ(riquadri_delle_note(), 1u);
  for (const platform::BoxRecord& r : platform::shown_boxes()) {
    if (r.text.find("fuori campo, limitati o non usati") == std::string::npos) continue;
    for (const char* atteso : {"sabbia_iniziale", "valore_172", "posizione_iniziale", "/scenari/Prato_Vaiano_544.si3",
                               "tasti di codice 0",
                               "/444r/tasti_444r.txt"})
      EXPECT_NE(r.text.find(atteso), std::string::npos) << atteso << "\n" << r.text;
  }
  platform::clear_logged_notes();
}

}  // namespace
