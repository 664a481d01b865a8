/*
 * Gives sound tests a fresh engine whose time moves only when the test calls avanza. SetUp clears
 * the shared sound and run states and then puts in the manual mixer, on which later loads and
 * cursor moves depend. Tests load a slot, advance and read back its bytes or cursor.
 */
#include "support/suoni_prova.h"

#include "platform/sound_mixer.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/suoni.h"
#include "support/wav.h"
#include "sound/stato_suoni.h"

namespace halvico_test {

void SuoniProva::SetUp() {
  stato_suoni.reset();
  stato_corsa.reset();
  svuota_testi();
  stato_suoni.oggetto_directsound = platform::SoundMixer::open_manual();
}

void SuoniProva::TearDown() {
  stato_suoni.reset();
  stato_corsa.reset();
}

std::string SuoniProva::scrivi_wav(const std::string& nome, int canali, int frequenza, int bit,
                                   const std::string& pcm) {
  // Written with forward slashes but returned with backslashes, so the loader must accept that
  // form.
  cartella.write("suoni/" + nome, wav_image(canali, frequenza, bit, pcm));
  return cartella.path() + "\\suoni\\" + nome;
}

void SuoniProva::carica_8bit(buffer_suono& slot, const std::string& nome,
                             const std::vector<uint8_t>& dati) {
  suoni_carica_wav(slot, scrivi_wav(nome, 1, 44100, 8, pcm8(dati)), 0);
  // A failure here leaves only this helper; the calling test runs on.
  ASSERT_TRUE(slot);
}

void SuoniProva::avanza(int frames) { stato_suoni.oggetto_directsound->advance(frames); }

std::vector<uint8_t> SuoniProva::contenuto(const buffer_suono& slot) {
  std::vector<uint8_t> byte(slot->get_caps().buffer_bytes);
  slot->read(0, byte.data(), uint32_t(byte.size()));
  return byte;
}

uint32_t SuoniProva::cursore(const buffer_suono& slot) { return slot->get_current_position().play; }

}  // namespace halvico_test
