/*
 * Takes WAV images apart, keeps their samples as voices in a shared MixerCore, and sums the
 * playing voices into 16-bit stereo for SDL's audio thread or for a caller. A SoundMixer and the
 * SoundBuffers made from it share the core, and a buffer is little more than the number of its
 * voice there. Control calls change a voice under the core's mutex; the next mix takes the same
 * mutex, reads the voice and moves its cursor. Manual mode goes through the same mixing without
 * touching SDL.
 */
#include "platform/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/files.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// WAV images

namespace {

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

// Walks the chunks first and checks the format afterwards, so "fmt " and "data" may come in either
// order and unknown chunks are stepped over. `out` is filled only once every check has passed; a
// failure leaves it as it was.
bool parse_wav(std::string_view bytes, WavData& out, std::string& error) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool have_format = false, have_data = false;
  SoundFormat format;
  size_t data_at = 0, data_size = 0;
  size_t at = 12;
  // The RIFF size is not trusted: the chunks are walked up to the end of the bytes themselves.
  while (size - at >= 8) {
    const unsigned char* head = b + at;
    const size_t chunk = le32(head + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= size, so this subtraction cannot wrap. Comparing
    // against what is left, rather than adding chunk to body, also avoids an overflow where size_t
    // has 32 bits.
    if (chunk > size - body) {
      error = "chunk \"" + std::string(bytes.substr(at, 4)) + "\" runs past the end of the file";
      return false;
    }
    // The first chunk of each kind counts; a second "fmt " or "data" is skipped like an unknown
    // chunk.
    if (std::memcmp(head, "fmt ", 4) == 0 && !have_format) {
      if (chunk < 16) {
        error = "format chunk too short";
        return false;
      }
      const unsigned char* f = b + body;
      format.format_tag = le16(f);
      format.channels = le16(f + 2);
      format.samples_per_second = le32(f + 4);
      format.average_bytes_per_second = le32(f + 8);
      format.block_align = le16(f + 12);
      format.bits_per_sample = le16(f + 14);
      have_format = true;
    } else if (std::memcmp(head, "data", 4) == 0 && !have_data) {
      data_at = body;
      data_size = chunk;
      have_data = true;
    }
    // Chunks are padded to an even length; a missing pad byte at the very end is tolerated.
    at = body + chunk + (chunk & 1);
    // With an odd last chunk and no pad byte, `at` ends one past `size`; the unsigned size - at in
    // the loop condition would then wrap to a huge value and the walk would go on outside the
    // bytes.
    if (at > size) break;
  }
  if (!have_format) {
    error = "no format chunk";
    return false;
  }
  if (!have_data) {
    error = "no data chunk";
    return false;
  }
  if (format.format_tag != 1) {
    error = "not PCM data";
    return false;
  }
  if (format.channels != 1 && format.channels != 2) {
    error = "unsupported channel count";
    return false;
  }
  if (format.bits_per_sample != 8 && format.bits_per_sample != 16) {
    error = "unsupported sample size";
    return false;
  }
  if (format.samples_per_second < kFrequencyMin || format.samples_per_second > kFrequencyMax) {
    error = "sample rate out of range";
    return false;
  }
  // Bytes per frame, which the two derived header fields must match: 2 channels of 16 bits give 4,
  // so at 44100 Hz the average must be 176400.
  const uint32_t block = format.channels * format.bits_per_sample / 8;
  if (format.block_align != block ||
      format.average_bytes_per_second != format.samples_per_second * block) {
    error = "inconsistent format fields";
    return false;
  }
  // Drops a partial last frame: 10 bytes with a block of 4 become 8. Voices rely on holding whole
  // frames, and at least one of them.
  data_size -= data_size % block;
  if (data_size == 0) {
    error = "no sample data";
    return false;
  }
  // This bound keeps a frame count below 2^28, so the 32.32 fixed-point positions of the mixer
  // stay far from the 64-bit limit.
  if (data_size > kMaxBufferBytes) {
    error = "sample data too large";
    return false;
  }
  out.format = format;
  out.pcm.assign(b + data_at, b + data_at + data_size);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The mixer's shared state

namespace {

// Frames mixed in one pass. It sets the size of the accumulator on the stack; longer requests are
// split into passes.
constexpr int kChunkFrames = 256;
constexpr int kDevicePeriodFrames = 512;

// One buffer's samples and playback state. Once it sits in MixerCore::voices, every access needs
// the core's mutex. `data` is never resized after that, and `position` stays below `frames`.
struct Voice {
  std::vector<uint8_t> data;
  SoundFormat format;
  uint32_t flags = 0;
  uint32_t frames = 0;
  uint32_t frequency = 0;
  int32_t volume = 0;
  float gain = 1.0f;
  bool playing = false;
  bool looping = false;
  uint64_t position = 0;  // frames, 32.32 fixed point
  uint64_t step = 0;      // frames of this buffer per output frame, 32.32 fixed point
};

// Output runs at 44100 Hz, so a 22050 Hz buffer moves half a frame per output frame: 0x80000000.
// The frequency is widened before the shift, which would otherwise lose all its bits.
uint64_t step_for(uint32_t frequency) {
  return (uint64_t(frequency) << 32) / uint64_t(kMixRate);
}

inline float sample_at(const uint8_t* d, uint32_t index, int bits, int channels, int channel) {
  if (bits == 8) {
    // Unsigned 8-bit samples rest at 128; centring and scaling bring them to the 16-bit range, 0
    // to -32768 and 255 to 32512, so both sample sizes mix at the same level.
    return (float(d[size_t(index) * channels + channel]) - 128.0f) * 256.0f;
  }
  const uint8_t* p = d + (size_t(index) * channels + channel) * 2;
  return float(int16_t(uint16_t(p[0] | p[1] << 8)));
}

// Adds `frames` output frames of one playing voice to `acc` and moves its cursor.
template <int Bits, int Channels>
void mix_voice(Voice& v, float* acc, int frames) {
  // The sample size and channel count are template arguments, so mix() picks the variant once per
  // voice and pass instead of once per sample. The caller holds the mutex and passes a voice that
  // is playing.
  const uint8_t* d = v.data.data();
  const uint32_t n = v.frames;
  const uint64_t span = uint64_t(n) << 32;
  uint64_t pos = v.position;
  const uint64_t step = v.step;
  const float g = v.gain;
  for (int i = 0; i < frames; ++i) {
    const uint32_t idx = uint32_t(pos >> 32);
    const float frac = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
    uint32_t next = idx + 1;
    // The right-hand neighbour for the interpolation. At the last frame a loop blends into frame
    // 0, while a one-shot play repeats the last frame rather than reading past the data.
    if (next >= n) next = v.looping ? 0 : idx;
    const float l0 = sample_at(d, idx, Bits, Channels, 0);
    const float l1 = sample_at(d, next, Bits, Channels, 0);
    const float l = l0 + (l1 - l0) * frac;
    float r = l;
    if constexpr (Channels == 2) {
      const float r0 = sample_at(d, idx, Bits, Channels, 1);
      const float r1 = sample_at(d, next, Bits, Channels, 1);
      r = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += l * g;
    acc[2 * i + 1] += r * g;
    pos += step;
    if (pos >= span) {
      if (v.looping) {
        // A remainder and not one subtraction, because a step can be longer than the whole buffer:
        // a single frame played at 200000 Hz moves about 4.5 frames at a time.
        pos %= span;
      } else {
        // End of a one-shot play: the rest of this pass gets nothing from the voice, and the zero
        // position makes the next play() start from the beginning.
        v.playing = false;
        pos = 0;
        break;
      }
    }
  }
  v.position = pos;
}

}  // namespace

// Owned jointly by the mixer and its buffers, so a buffer can outlive its mixer. The mutex guards
// the vector and everything inside the voices; voice() does not lock, so its caller must hold the
// mutex and pass the number of a live voice.
struct MixerCore {
  mutable std::mutex mutex;
  std::vector<std::unique_ptr<Voice>> voices;  // indexed by voice number; released ones are empty

  Voice& voice(int n) { return *voices[size_t(n)]; }
  const Voice& voice(int n) const { return *voices[size_t(n)]; }

  void mix(int16_t* out, int frames) {
    float acc[2 * kChunkFrames];
    // Held for the whole request, so control calls take effect between requests and not between
    // the passes of one.
    std::lock_guard<std::mutex> lock(mutex);
    while (frames > 0) {
      const int now = std::min(frames, kChunkFrames);
      std::fill(acc, acc + 2 * now, 0.0f);
      for (auto& slot : voices) {
        if (!slot || !slot->playing) continue;
        Voice& v = *slot;
        if (v.format.bits_per_sample == 8) {
          if (v.format.channels == 1) mix_voice<8, 1>(v, acc, now);
          else mix_voice<8, 2>(v, acc, now);
        } else {
          if (v.format.channels == 1) mix_voice<16, 1>(v, acc, now);
          else mix_voice<16, 2>(v, acc, now);
        }
      }
      for (int i = 0; i < 2 * now; ++i) {
        // Voices are summed in float without a limit and cut here: two samples of 30000 add up to
        // 60000 and come out as 32767 instead of wrapping to a negative value.
        const float s = std::clamp(acc[i], -32768.0f, 32767.0f);
        out[i] = int16_t(std::lrint(s));
      }
      out += 2 * now;
      frames -= now;
    }
  }
};

namespace {

std::atomic<bool> g_unavailable{false};

// Runs on SDL's audio thread. SDL gives the length in bytes and a stereo frame takes 4, so 2048
// bytes ask for 512 frames.
void audio_callback(void* userdata, Uint8* stream, int len) {
  static_cast<MixerCore*>(userdata)->mix(reinterpret_cast<int16_t*>(stream),
                                         len / int(sizeof(int16_t) * kMixChannels));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Buffers

SoundBuffer::SoundBuffer(std::shared_ptr<MixerCore> core, int voice)
    : core_(std::move(core)), voice_(voice) {}

// Empties the slot but keeps it in the vector, because the other buffers find their voices by
// index; create_buffer() fills it again later.
SoundBuffer::~SoundBuffer() {
  std::unique_ptr<Voice> gone;
  {
    std::lock_guard<std::mutex> lock(core_->mutex);
    gone = std::move(core_->voices[size_t(voice_)]);
  }
  // The sample data is freed outside the lock, so the mix never waits for it.
}

SoundBufferCaps SoundBuffer::get_caps() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  const Voice& v = core_->voice(voice_);
  return {v.flags, uint32_t(v.data.size())};
}

SoundCursors SoundBuffer::get_current_position() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  const Voice& v = core_->voice(voice_);
  const uint32_t frame = uint32_t(v.position >> 32);
  SoundCursors c;
  c.play = frame * v.format.block_align;
  c.write = c.play;
  if (v.playing) {
    // The next device period will read this far.
    const uint64_t ahead = (uint64_t(kDevicePeriodFrames) * v.step) >> 32;
    // With the play cursor at frame 1000 of a long 4-byte-per-frame buffer at 44100 Hz, play is
    // 4000 and write is (1000 + 512) * 4 = 6048. The remainder carries the write cursor round the
    // end.
    c.write = uint32_t((frame + ahead) % v.frames) * v.format.block_align;
  }
  return c;
}

SoundFormat SoundBuffer::get_format() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  return core_->voice(voice_).format;
}

uint32_t SoundBuffer::get_frequency() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  return core_->voice(voice_).frequency;
}

uint32_t SoundBuffer::get_status() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  const Voice& v = core_->voice(voice_);
  if (!v.playing) return 0;
  return kSoundPlaying | (v.looping ? kSoundLooping : 0);
}

bool SoundBuffer::write(uint32_t start, const uint8_t* data, uint32_t count) {
  std::lock_guard<std::mutex> lock(core_->mutex);
  Voice& v = core_->voice(voice_);
  const uint32_t size = uint32_t(v.data.size());
  if (start >= size) return false;
  // After this cut the wrapped part ends at or before `start`, so no byte is written twice. With
  // size 10, start 8 and count 5, two bytes go to the end and three to the beginning.
  count = std::min(count, size);
  const uint32_t first = std::min(count, size - start);
  if (first > 0) std::memcpy(v.data.data() + start, data, first);
  if (count > first) std::memcpy(v.data.data(), data + first, count - first);
  return true;
}

bool SoundBuffer::read(uint32_t start, uint8_t* out, uint32_t count) const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  const Voice& v = core_->voice(voice_);
  const uint32_t size = uint32_t(v.data.size());
  if (start >= size) return false;
  count = std::min(count, size);
  const uint32_t first = std::min(count, size - start);
  if (first > 0) std::memcpy(out, v.data.data() + start, first);
  if (count > first) std::memcpy(out + first, v.data.data(), count - first);
  return true;
}

void SoundBuffer::play(bool looping) {
  std::lock_guard<std::mutex> lock(core_->mutex);
  Voice& v = core_->voice(voice_);
  // The position is left alone: a stopped buffer resumes where it was, and one that ran to its end
  // starts at frame 0.
  v.looping = looping;
  v.playing = true;
}

bool SoundBuffer::set_current_position(uint32_t byte) {
  std::lock_guard<std::mutex> lock(core_->mutex);
  Voice& v = core_->voice(voice_);
  if (byte >= v.data.size()) return false;
  // Byte 7 with 4-byte frames lands on frame 1, and the fraction is cleared. The check above keeps
  // the position below the frame count, which mix_voice() needs for its first read.
  v.position = uint64_t(byte / v.format.block_align) << 32;
  return true;
}

void SoundBuffer::set_volume(int32_t hundredths_db) {
  std::lock_guard<std::mutex> lock(core_->mutex);
  Voice& v = core_->voice(voice_);
  v.volume = std::clamp(hundredths_db, kVolumeMin, kVolumeMax);
  // Worked out here so that mixing only multiplies. -2000 gives 0.1 and the minimum of -10000
  // gives 0.00001, very quiet but not zero.
  v.gain = float(std::pow(10.0, v.volume / 2000.0));
}

int32_t SoundBuffer::get_volume() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  return core_->voice(voice_).volume;
}

void SoundBuffer::set_frequency(uint32_t hz) {
  std::lock_guard<std::mutex> lock(core_->mutex);
  Voice& v = core_->voice(voice_);
  v.frequency =
      hz == 0 ? v.format.samples_per_second : std::clamp(hz, kFrequencyMin, kFrequencyMax);
  v.step = step_for(v.frequency);
}

void SoundBuffer::stop() {
  std::lock_guard<std::mutex> lock(core_->mutex);
  core_->voice(voice_).playing = false;
}

// ---------------------------------------------------------------------------------------------
// The sound system and the mixer

// The audio layer would otherwise take over SIGINT and SIGTERM and turn them into events that
// nobody reads, so the program could no longer be stopped from outside.
namespace {
// SDL looks at this hint when it sets up its event handling, so both callers set it before
// SDL_InitSubSystem().
void keep_default_signals() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
}  // namespace

std::unique_ptr<SoundSystem> SoundSystem::start() {
  if (g_unavailable) return nullptr;
  keep_default_signals();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // No usable driver: the silent one keeps the program running all the same.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // The override priority beats a driver chosen through the environment, so this second try
    // really reaches the silent driver.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  }
  return std::unique_ptr<SoundSystem>(new SoundSystem());
}

// SDL counts the starts of a subsystem, so a device mixer that is still open keeps the audio layer
// running past this call.
SoundSystem::~SoundSystem() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

void set_sound_device_unavailable(bool unavailable) { g_unavailable = unavailable; }

SoundMixer::SoundMixer(Mode mode, std::shared_ptr<MixerCore> core)
    : mode_(mode), core_(std::move(core)) {}

std::unique_ptr<SoundMixer> SoundMixer::open_manual() {
  return std::unique_ptr<SoundMixer>(new SoundMixer(Mode::manual, std::make_shared<MixerCore>()));
}

std::unique_ptr<SoundMixer> SoundMixer::open_device(const SoundSystem&) {
  if (g_unavailable) return nullptr;
  // The mixer holds its own reference on the audio layer, so the device outlives nothing it needs.
  keep_default_signals();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto core = std::make_shared<MixerCore>();
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = kDevicePeriodFrames;
  want.callback = &audio_callback;
  want.userdata = core.get();
  SDL_AudioSpec have{};
  // With no permitted changes, SDL converts to the hardware's format itself; the callback can
  // count on 16-bit stereo at kMixRate.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") != 0) {
      // SDL_AudioInit() replaces the current driver. The retry is skipped when the silent driver
      // has already failed.
      if (SDL_AudioInit("dummy") == 0) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
  }
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SoundMixer> mixer(new SoundMixer(Mode::device, std::move(core)));
  mixer->device_ = device;
  // SDL opens a device paused, so the callback starts only now, when the mixer owns the core
  // behind the raw userdata pointer.
  SDL_PauseAudioDevice(device, 0);
  return mixer;
}

SoundMixer::~SoundMixer() {
  if (device_ != 0) {
    // Must come before the members are destroyed, since the callback holds a plain pointer to the
    // core.
    SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::unique_ptr<SoundBuffer> SoundMixer::create_buffer(std::string_view wav_bytes,
                                                       const SoundBufferDesc& desc,
                                                       std::string& error) {
  WavData wav;
  if (!parse_wav(wav_bytes, wav, error)) return nullptr;
  // The voice is built before the lock is taken, so parsing and copying a large file does not hold
  // up the audio thread. It starts stopped, at frame 0 and full volume.
  auto voice = std::make_unique<Voice>();
  voice->format = wav.format;
  voice->frames = uint32_t(wav.pcm.size() / wav.format.block_align);
  voice->data = std::move(wav.pcm);
  voice->flags = desc.flags;
  voice->frequency = wav.format.samples_per_second;
  voice->step = step_for(voice->frequency);
  std::lock_guard<std::mutex> lock(core_->mutex);
  auto& voices = core_->voices;
  // Takes the lowest free number: with slots 0 and 2 in use the new voice becomes 1, and the
  // vector grows only when no slot is free.
  size_t n = 0;
  while (n < voices.size() && voices[n]) ++n;
  if (n == voices.size()) voices.emplace_back();
  voices[n] = std::move(voice);
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(core_, int(n)));
}

std::unique_ptr<SoundBuffer> SoundMixer::create_buffer_from_file(std::string_view path,
                                                                 const SoundBufferDesc& desc,
                                                                 std::string& error) {
  std::string bytes;
  if (!read_file(path, bytes)) {
    error = "cannot read " + std::string(path);
    return nullptr;
  }
  return create_buffer(bytes, desc, error);
}

std::vector<int16_t> SoundMixer::advance(int frames) {
  std::vector<int16_t> out;
  // In device mode the result is empty, so the cursors are not moved behind the stream's back.
  if (mode_ != Mode::manual || frames <= 0) return out;
  out.resize(size_t(frames) * kMixChannels);
  core_->mix(out.data(), frames);
  return out;
}

void SoundMixer::mix(int16_t* out, int frames) {
  if (frames > 0) core_->mix(out, frames);
}

int SoundMixer::buffer_count() const {
  std::lock_guard<std::mutex> lock(core_->mutex);
  int n = 0;
  for (const auto& v : core_->voices) n += v ? 1 : 0;
  return n;
}

}  // namespace platform
