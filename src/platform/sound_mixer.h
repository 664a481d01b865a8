// Sound output: a software mixer of sound buffers made from WAV files, feeding one audio stream.
//
// A buffer holds PCM bytes (8-bit unsigned or 16-bit signed little-endian, mono or stereo, any
// rate). It plays once or looping from a byte position, with a volume in hundredths of a decibel
// and a playback frequency in Hz; its play cursor is readable in bytes while it plays, and its
// bytes may be written and read while it plays (a write or read running past the end goes on at
// the start). The mixer resamples every playing buffer linearly to 44.1 kHz stereo 16-bit.
//
// The mixer runs either on the audio device (SDL's audio thread pulls the mix; with no usable
// device it runs on SDL's "dummy" driver, which pulls at the same pace and discards the sound) or
// in manual mode, with no device at all: play cursors move only when the owner calls advance(),
// which returns the mix. Buffer calls come from the UI thread; one mutex keeps them apart from the
// mixing, which allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The output stream.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// The format of a buffer's bytes (as a WAV file's "fmt " chunk gives it).
struct SoundFormat {
  uint16_t format_tag = 1;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t samples_per_second = 0;
  uint32_t average_bytes_per_second = 0;
  uint16_t block_align = 0;  // bytes per frame (all channels)
  uint16_t bits_per_sample = 0;
};

// Creation description: the flags word the system sets before each load (kept with the buffer).
struct SoundBufferDesc {
  uint32_t flags = 0;
};

// Capabilities: the flags the buffer was made with and its size in bytes.
struct SoundBufferCaps {
  uint32_t flags = 0;
  uint32_t buffer_bytes = 0;
};

// Byte cursors: where the mix reads now, and the first byte past the part it will read next.
struct SoundCursors {
  uint32_t play = 0;
  uint32_t write = 0;
};

// Status bits.
constexpr uint32_t kSoundPlaying = 1;
constexpr uint32_t kSoundLooping = 4;

// Volume range, hundredths of a decibel.
constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;

// Playback frequency range, Hz (0 given to set_frequency means the file's own rate).
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Largest buffer accepted, bytes.
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

// A WAV file taken apart.
struct WavData {
  SoundFormat format;
  std::vector<uint8_t> pcm;
};

// Reads a RIFF/WAVE image: PCM only, 1 or 2 channels, 8 or 16 bits, a rate within the frequency
// range, a data chunk of at least one frame (trailing bytes of a partial frame are dropped). Any
// chunk that claims more bytes than the file holds, a missing or short "fmt " chunk, or fields that
// disagree with one another make it fail with a message in `error`; nothing is read out of bounds.
bool parse_wav(std::string_view bytes, WavData& out, std::string& error);

struct MixerCore;

class SoundBuffer {
 public:
  ~SoundBuffer();  // release: the buffer leaves the mix at once
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  SoundBufferCaps get_caps() const;
  SoundCursors get_current_position() const;
  SoundFormat get_format() const;
  uint32_t get_frequency() const;  // playback frequency, Hz
  uint32_t get_status() const;     // 0 stopped, else kSoundPlaying (| kSoundLooping)

  // Copies `count` bytes to the buffer from byte `start` on, going on at byte 0 past the end.
  // Fails (false, nothing written) when start lies outside the buffer; a count above the buffer's
  // size is cut to it.
  bool write(uint32_t start, const uint8_t* data, uint32_t count);
  // Copies `count` bytes out of the buffer the same way.
  bool read(uint32_t start, uint8_t* out, uint32_t count) const;

  // Plays from the current position, once or looping. A buffer already playing goes on from where
  // it is (only the looping choice changes). A one-shot play stops by itself after the last frame
  // and leaves the position at 0.
  void play(bool looping);
  // Moves the play position (rounded down to a whole frame); false when outside the buffer.
  bool set_current_position(uint32_t byte);
  // Hundredths of a decibel, clamped to kVolumeMin..kVolumeMax; gain 10^(volume / 2000).
  void set_volume(int32_t hundredths_db);
  int32_t get_volume() const;
  // Playback frequency in Hz, clamped to kFrequencyMin..kFrequencyMax; 0 restores the file's rate.
  // The pitch is frequency / the file's rate.
  void set_frequency(uint32_t hz);
  // Stops; the position stays where the mix left it.
  void stop();

 private:
  friend class SoundMixer;
  SoundBuffer(std::shared_ptr<MixerCore> core, int voice);
  std::shared_ptr<MixerCore> core_;
  int voice_;
};

// The sound system: the audio layer under the device. Started once before a device mixer opens.
class SoundSystem {
 public:
  // nullptr when the audio layer cannot start even on its "dummy" driver.
  static std::unique_ptr<SoundSystem> start();
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

 private:
  SoundSystem() = default;
};

class SoundMixer {
 public:
  enum class Mode { device, manual };

  // Starts the audio stream on the default device (on the "dummy" driver when no device can be
  // opened); nullptr only when no stream can be started at all.
  static std::unique_ptr<SoundMixer> open_device(const SoundSystem& system);
  // A mixer with no device: the owner moves it on with advance().
  static std::unique_ptr<SoundMixer> open_manual();
  ~SoundMixer();  // stops the stream; buffers still held stay valid but are no longer heard
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  Mode mode() const { return mode_; }

  // A new buffer from a WAV image or file (path as the system writes it); nullptr with a message in
  // `error` when the data is not a WAV the mixer can play.
  std::unique_ptr<SoundBuffer> create_buffer(std::string_view wav_bytes,
                                             const SoundBufferDesc& desc, std::string& error);
  std::unique_ptr<SoundBuffer> create_buffer_from_file(std::string_view path,
                                                       const SoundBufferDesc& desc,
                                                       std::string& error);

  // Manual mode: mixes the next `frames` output frames and returns them (interleaved stereo).
  // In device mode it returns nothing: the device pulls the mix.
  std::vector<int16_t> advance(int frames);

  // Mixes `frames` output frames into `out` (2 x frames samples) and moves the play cursors; what
  // the device callback and advance() run. Exposed for measurement.
  void mix(int16_t* out, int frames);

  // Number of buffers alive.
  int buffer_count() const;

 private:
  SoundMixer(Mode mode, std::shared_ptr<MixerCore> core);
  Mode mode_;
  std::shared_ptr<MixerCore> core_;
  uint32_t device_ = 0;
};

// For tests of the start-up: while set, the sound system does not start, as on a machine whose
// audio layer is broken.
void set_sound_device_unavailable(bool unavailable);

}  // namespace platform
