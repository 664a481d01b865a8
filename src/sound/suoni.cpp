/*
 * Opens the sound device, fills slots from WAV files, and silences or releases the whole engine.
 * suoni_inizializza has to come before any loading, because buffers are made by the mixer it
 * leaves in stato_suoni. The two loaders share the same steps and differ in failure: one ends the
 * program, the other empties the slot and reports false. Silencing stops timers as well as
 * buffers, since a timer left running could still act on a sound.
 */
#include "sound/suoni.h"

#include "platform/application.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/sound_mixer.h"
#include "base/messaggi.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"

namespace {

// The two values differ by 256, the position-notification bit alone.
constexpr uint32_t flag_buffer = 82152;  // position, focus, volume, pan, frequency, software
constexpr uint32_t flag_buffer_notifica = 82408;  // the same with position notification
constexpr int32_t volume_fondo_in_pausa = -9500;

const char* const a_capo = "\r\n";

// An empty slot counts as silent, so callers need no null test of their own.
bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

}  // namespace

void suoni_inizializza() {
  StatoSuoni& s = stato_suoni;
  // A mixer already in place is kept: the manual one a recording of the mix runs on.
  if (!s.oggetto_directsound) {
    // A sound system already started is reused, and a mixer is opened only if there is one to open
    // it on.
    if (!s.oggetto_directx) s.oggetto_directx = platform::SoundSystem::start();
    if (s.oggetto_directx)
      s.oggetto_directsound = platform::SoundMixer::open_device(*s.oggetto_directx);
  }
  // The priority level on the main window has no counterpart: the mixer owns its stream alone.
  if (!s.oggetto_directsound) {
    platform::message_box(testo(200));
    suoni_ferma_timer();
    platform::end_program(1);
  }
}

void inizializza_vuota() {}

void suoni_carica_wav(buffer_suono& slot, const std::string& percorso, int32_t notifica) {
  StatoSuoni& s = stato_suoni;
  if (!platform::file_exists(percorso)) {
    errore_fatale(std::string("  6A") + a_capo + testo(169) + a_capo + platform::host_path(percorso));
  }
  std::string byte;
  const bool letto = platform::read_file(percorso, byte);
  // A failed read is kept apart from a short file: it skips this test, leaves nuovo null and ends
  // with the 8002 message.
  if (letto && byte.size() < 5) {
    errore_fatale(std::string("  6B") + a_capo + testo(169) + a_capo + platform::host_path(percorso));
  }
  s.descrizione_buffer.flags = notifica > 0 ? flag_buffer_notifica : flag_buffer;
  // The new buffer is built in a local, so the slot keeps its old sound until the replacement
  // exists.
  buffer_suono nuovo;
  if (letto && s.oggetto_directsound) {
    std::string errore;
    nuovo = s.oggetto_directsound->create_buffer(byte, s.descrizione_buffer, errore);
  }
  if (!nuovo)
    errore_fatale(std::string(" 8002 DirectX ") + a_capo + testo(169) + a_capo + platform::host_path(percorso));
  slot = std::move(nuovo);  // the old buffer, if any, is released and falls silent
}

bool file_suono_presente(const std::string& percorso) {
  std::string byte, errore;
  platform::WavData wav;
  // Parses the bytes without making a buffer, so it works before the mixer is open and changes no
  // slot.
  return platform::file_exists(percorso) && platform::read_file(percorso, byte) && byte.size() >= 5 &&
         platform::parse_wav(byte, wav, errore);
}

bool suoni_carica_wav_in_corsa(buffer_suono& slot, const std::string& percorso) {
  StatoSuoni& s = stato_suoni;
  std::string byte;
  buffer_suono nuovo;
  if (platform::file_exists(percorso) && platform::read_file(percorso, byte) && byte.size() >= 5 &&
      s.oggetto_directsound) {
    s.descrizione_buffer.flags = flag_buffer;
    std::string errore;
    nuovo = s.oggetto_directsound->create_buffer(byte, s.descrizione_buffer, errore);
  }
  // The move is made even when nuovo is null; that is what silences the old sound after a failed
  // load.
  slot = std::move(nuovo);
  return slot != nullptr;
}

void suoni_pausa() {
  StatoSuoni& s = stato_suoni;
  suoni_ferma_timer();
  s.suono_galleria_attivo = 0;
  // Turned down by 95 dB (9500 hundredths) rather than stopped, so the loop below has to skip this
  // slot.
  if (suona(s.buffer_fondo)) s.buffer_fondo->set_volume(volume_fondo_in_pausa);
  for (buffer_suono* slot : s.slot_suoni()) {
    if (slot == &s.buffer_fondo) continue;
    if (suona(*slot)) (*slot)->stop();
  }
  for (int i = 1; i <= numero_suoni_scenario; ++i) {
    platform::Timer& t = *s.Timer_suono_scenario_start[size_t(i)];
    // A running start timer means the entry is still waiting out its delay, so its number is
    // cleared to free it. Entries whose timer is off keep their record.
    if (t.enabled()) {
      t.set_enabled(false);
      s.suoni_scenario[size_t(i)].numero = 0;
    }
  }
  for (int i = 1; i <= numero_buffer_scenario; ++i) {
    s.Timer_suono_scenario_stop[size_t(i)]->set_enabled(false);
  }
}

// With these off, a loop that is still playing keeps whatever attack or tail bytes its buffer
// holds, because nothing writes the centre back.
void suoni_ferma_timer() {
  StatoSuoni& s = stato_suoni;
  for (platform::Timer* t :
       {&s.Timer_tromba1, &s.Timer_tromba2, &s.Timer_tromba3, &s.Timer_fischio1, &s.Timer_fischio2,
        &s.Timer_fischio3, &s.Timer_gall_1, &s.Timer_gall_2, &s.Timer_vm2, &s.Timer_vm1,
        &s.Timer_compressori12, &s.Timer_compressori11, &s.Timer_compressori22,
        &s.Timer_compressori21}) {
    t->set_enabled(false);
  }
}

void suoni_rilascia() {
  StatoSuoni& s = stato_suoni;
  // Emptying it first is harmless to the loop, where resetting an empty slot does nothing.
  s.buffer_fondo.reset();
  for (buffer_suono* slot : s.slot_suoni()) slot->reset();
}

void suoni_rilascia_directx() {
  StatoSuoni& s = stato_suoni;
  s.oggetto_directsound.reset();
  s.oggetto_directx.reset();
}

void svuota_suoni_scenario() { stato_suoni.suoni_scenario.fill({}); }
