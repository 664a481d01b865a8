// The station announcement of Rassegna as the scenario plays it: its sound object asks for the
// sound once (no time to hold it), the sound engine plays the file once, and the file is a one-shot
// that opens with its chime. The mix recorded for twice the file's length holds one chime, then
// silence: the chime is heard once, not again every few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "sound/suoni_linea.h"
#include "support/vista_linea.h"

namespace {

// Power of the frequency f in the left channel of an interleaved stereo block (Goertzel), in dB.
double livello_a(const std::vector<int16_t>& mix, double f) {
  const double w = 2 * M_PI * f / platform::kMixRate, k = 2 * std::cos(w);
  double x1 = 0, x2 = 0;
  for (size_t i = 0; i < mix.size(); i += 2) {
    const double x0 = mix[i] + k * x1 - x2;
    x2 = x1;
    x1 = x0;
  }
  return 10 * std::log10(x1 * x1 + x2 * x2 - k * x1 * x2 + 1);
}

TEST(AnnuncioScenario, TheStationAnnouncementChimesOnceAndFallsSilent) {
  ASSERT_TRUE(halvico_test::carica_linea_dimostrativa(HALVICO_PROGRAM_DIR, "Rassegna", "2117"));
  stato_corsa.cartella_programma = HALVICO_PROGRAM_DIR;
  stato_corsa.tipo_mezzo = "444R";
  stato_corsa.nome_percorso = "Rassegna";
  stato_corsa.nome_treno = "2117";
  const record_oggetto_linea* annuncio = nullptr;
  for (const record_tratta& t : stato_linea.tratte)
    for (const record_oggetto_linea& o : t.oggetti)
      if (o.tipo == oggetto_suono && o.p1 == 1) annuncio = &o;
  ASSERT_NE(annuncio, nullptr);
  // The entry the object queues: played once, at once.
  record_suono_scenario voce;
  voce.numero = annuncio->p1;
  voce.durata = annuncio->p2 * 10;
  voce.volume = annuncio->p5 * 300;
  EXPECT_EQ(voce.durata, 0) << "the scenario asks for the announcement once";

  StatoSuoni& s = stato_suoni;
  s.oggetto_directsound = platform::SoundMixer::open_manual();
  suoni_riproduci_buffer_scenario(voce, voce.durata, voce.volume);
  ASSERT_TRUE(s.buffer_scenario1);
  const double lunghezza = double(s.buffer_scenario1->get_caps().buffer_bytes) / 2 / s.buffer_scenario1->get_frequency();
  ASSERT_GT(lunghezza, 5.0);

  // The mix in tenths of a second for twice the file's length: the chime's first tone (G5, 784 Hz)
  // stands out of the murmur once; after the file's end the mix is silent and the buffer stopped.
  const int decimi = int(20 * lunghezza);
  std::vector<double> sol;
  bool silenzio_dopo = true;
  for (int d = 0; d < decimi; ++d) {
    const std::vector<int16_t> mix = s.oggetto_directsound->advance(platform::kMixRate / 10);
    sol.push_back(livello_a(mix, 784));
    if (d > 10 * lunghezza + 2)
      for (int16_t x : mix) silenzio_dopo = silenzio_dopo && x == 0;
  }
  const double picco = *std::max_element(sol.begin(), sol.end());
  int attacchi = 0;  // tenths where the tone comes within 12 dB of its peak from below that
  for (size_t d = 1; d < sol.size(); ++d) attacchi += sol[d] > picco - 12 && sol[d - 1] <= picco - 12;
  EXPECT_EQ(attacchi, 1);
  EXPECT_TRUE(silenzio_dopo);
  EXPECT_EQ(s.buffer_scenario1->get_status(), 0u);
}

}  // namespace
