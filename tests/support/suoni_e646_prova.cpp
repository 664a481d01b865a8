/*
 * Checks the mix and the contactor clicks of a drive after the sound engine has run. The click
 * check reads the live buffers in stato_suoni, so it has to be asked during the drive, frame by
 * frame. The other functions work on the recorded mix alone, where left and right samples
 * alternate. The tone check hands its search to piu_forte.
 */
#include "support/suoni_e646_prova.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "platform/sound_mixer.h"
#include "sound/stato_suoni.h"
#include "support/suoni_file.h"
#include "support/temp_folder.h"
#include "support/wav.h"

namespace halvico_test {

bool clic_e646_del_fotogramma() {
  // The limit is a twelfth of a second in bytes of the buffer's own format: at 22050 bytes a
  // second, a play cursor below 1837. A click can therefore count in more than one 40 ms frame.
  StatoSuoni& s = stato_suoni;
  for (buffer_suono* b : {&s.buffer_chiudi_apri, &s.buffer_ce_aprichiudi2, &s.buffer_dis1, &s.buffer_dis2,
                          &s.buffer_dis3, &s.buffer_chiave_banco_off, &s.buffer_chiave_banco_on, &s.buffer_ce2,
                          &s.buffer_apri, &s.buffer_apri2}) {
    if (*b && (*b)->get_status() == platform::kSoundPlaying &&
        (*b)->get_current_position().play < (*b)->get_format().average_bytes_per_second / 12)
      return true;
  }
  return false;
}

// With 40 ms frames it looks once a second from 2 s on, skipping points where the speed changes by
// more than 0.3 m/s over the 0.4 s measured. At 10 m/s it expects 182.8 Hz, searches 146 to 228 Hz
// and allows 8.5 Hz either way. volume needs an entry for each speed. A caller should test the
// count, since a drive with no steady stretch returns 0 without failing.
int controlla_tono_motori(const mix_guida_e646& g) {
  // The left channel as a mono sound.
  SuonoFile s;
  s.formato.samples_per_second = platform::kMixRate;
  s.formato.channels = 1;
  s.formato.bits_per_sample = 16;
  for (size_t i = 0; i < g.mix.size(); i += 2) s.campioni.push_back(g.mix[i]);
  int controllati = 0;
  for (size_t f = 50; f + 10 < g.velocita.size(); f += 25) {
    const double v = g.velocita[f];
    if (v < 4 || std::fabs(g.velocita[f + 10] - v) > 0.3 || g.volume[f] < -3000) continue;
    const double atteso = v * 11025 / (96 * 2 * M_PI);
    const size_t da = s.campione(double(f) * g.passo_s);
    // Later points start further on still, so the first window that runs past the mix ends the
    // check.
    if (da + s.campione(0.4) > s.campioni.size()) break;
    EXPECT_NEAR(piu_forte(s, da, s.campione(0.4), atteso * 0.8, atteso * 1.25), atteso, 0.03 * atteso + 3)
        << "at " << double(f) * g.passo_s << " s, " << v << " m/s";
    ++controllati;
  }
  return controllati;
}

int picco_mix(const std::vector<int16_t>& mix) {
  int picco = 0;
  // Widened to int first, as the absolute value of -32768 does not fit 16 bits.
  for (int16_t x : mix) picco = std::max(picco, std::abs(int(x)));
  return picco;
}

bool scrivi_mix(const std::vector<int16_t>& mix, const std::string& nome) {
  const char* d = std::getenv("HALVICO_SUONI");
  // Stays in scope until after the file check, so the folder is still there when the result is
  // taken.
  TempFolder uscita;
  const std::string file = (d ? std::string(d) : uscita.path()) + "/" + nome;
  platform::write_file_atomic(file, wav_image(2, platform::kMixRate, 16, pcm16(mix)));
  return platform::file_exists(file);
}

}  // namespace halvico_test
