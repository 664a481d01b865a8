/*
 * Checks sound playback in three layers: the mixer's arithmetic, the WAV reader on good and
 * damaged bytes, and a mixer run by an audio device. A manual mixer renders when advance is called
 * and returns that many stereo frames, so cursors and samples can be compared with exact numbers.
 * Sounds are mostly built in memory as WAV images and handed to create_buffer, then played, moved
 * or rewritten between calls to advance. With a device open, a thread pulls the mix, so the cursor
 * test there waits on the clock instead.
 */
#include "platform/sound_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "support/temp_folder.h"
#include "support/wav.h"

using halvico_test::pcm16;
using halvico_test::pcm8;
using halvico_test::sine16;
using halvico_test::wav_image;
using platform::SoundBuffer;
using platform::SoundMixer;

namespace {

// Each test has its own mixer, so no buffer from another test adds to the mix. Buffers are locals
// of the test body and normally go before the mixer member does.
class SoundMixerTest : public ::testing::Test {
 protected:
  std::unique_ptr<SoundMixer> mixer = SoundMixer::open_manual();

  // Wraps raw samples in a WAV header and loads them. The flags number comes back from get_caps.
  // The check is not fatal because a function returning a value cannot use ASSERT.
  std::unique_ptr<SoundBuffer> make(int channels, int rate, int bits, const std::string& pcm) {
    std::string error;
    auto b = mixer->create_buffer(wav_image(channels, rate, bits, pcm), {82152}, error);
    EXPECT_NE(b, nullptr) << error;
    return b;
  }
  // A constant level makes the expected output independent of the cursor. At the default 44100 Hz
  // one output frame uses one source frame of two bytes.
  std::unique_ptr<SoundBuffer> constant16(int frames, int16_t value, int rate = 44100) {
    return make(1, rate, 16, pcm16(std::vector<int16_t>(size_t(frames), value)));
  }
  // Left channel of the mix.
  static std::vector<int> left(const std::vector<int16_t>& mix) {
    std::vector<int> l;
    for (size_t i = 0; i < mix.size(); i += 2) l.push_back(mix[i]);
    return l;
  }
};

TEST_F(SoundMixerTest, FormatCapabilitiesAndFrequencyComeFromTheFile) {
  auto b = make(2, 22050, 16, std::string(4000, '\0'));
  auto f = b->get_format();
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.samples_per_second, 22050u);
  EXPECT_EQ(f.average_bytes_per_second, 88200u);
  EXPECT_EQ(f.block_align, 4);
  EXPECT_EQ(f.bits_per_sample, 16);
  EXPECT_EQ(b->get_caps().buffer_bytes, 4000u);
  EXPECT_EQ(b->get_caps().flags, 82152u);
  EXPECT_EQ(b->get_frequency(), 22050u);
  EXPECT_EQ(b->get_status(), 0u);
  EXPECT_EQ(b->get_current_position().play, 0u);
}

// A looping buffer's play cursor moves by its bytes per second times the time played, and wraps.
TEST_F(SoundMixerTest, LoopingCursorAdvancesByBytesPerSecondAndWraps) {
  struct Case {
    int rate, channels, bits, frames_in_buffer, output_frames;
    uint32_t expected_play;
  };
  const Case cases[] = {
      {44100, 1, 16, 10000, 441, 882},         // 10 ms at 88200 B/s
      {22050, 1, 16, 10000, 4410, 4410},       // 100 ms at 44100 B/s
      {22050, 2, 16, 1000, 4410, 205 * 4},     // 2205 frames into a 1000-frame loop
      {11025, 1, 8, 1000, 44100, 25},          // 1 s: 11025 frames, 11 passes + 25
      {44100, 2, 8, 300, 1000, (1000 % 300) * 2},
  };
  for (const auto& c : cases) {
    const int block = c.channels * c.bits / 8;
    auto b =
        make(c.channels, c.rate, c.bits, std::string(size_t(c.frames_in_buffer * block), '\x40'));
    b->play(true);
    EXPECT_EQ(b->get_status(), platform::kSoundPlaying | platform::kSoundLooping);
    // advance counts output frames at 44100 Hz, and the cursor moves by that number times rate /
    // 44100, modulo the buffer, then times block. In the last case 1000 frames over 300 leave 100,
    // which at 2 bytes each is 200.
    mixer->advance(c.output_frames);
    EXPECT_EQ(b->get_current_position().play, c.expected_play) << c.rate << " Hz, " << c.channels
                                                               << " ch, " << c.bits << " bit";
    EXPECT_NE(b->get_status(), 0u);
  }
}

TEST_F(SoundMixerTest, CursorAdvancesInSmallStepsAsInOneLargeStep) {
  // At half the output rate each step of 100 takes 50 source frames; 70 steps make 3500, and past
  // the end of 3000 that leaves frame 500, byte 1000.
  auto a = constant16(3000, 0, 22050);
  auto b = constant16(3000, 0, 22050);
  a->play(true);
  b->play(true);
  // 70 passes of 100 frames: 7000 output frames, 3500 source frames, one wrap.
  for (int i = 0; i < 70; ++i) mixer->advance(100);
  EXPECT_EQ(a->get_current_position().play, uint32_t((3500 % 3000) * 2));
  EXPECT_EQ(b->get_current_position().play, a->get_current_position().play);
}

TEST_F(SoundMixerTest, WriteAheadOfTheCursorIsHeardOnThisPassAndBehindItOnTheNext) {
  auto b = constant16(1000, 0);
  b->play(true);
  mixer->advance(100);
  const std::string ahead_bytes = pcm16(std::vector<int16_t>(100, 1000));
  const std::vector<uint8_t> ahead(ahead_bytes.begin(), ahead_bytes.end());
  std::string behind = pcm16(std::vector<int16_t>(50, -2000));
  // Offsets are bytes, so frame 500 is 1000. The buffer is already playing: the mixer has to read
  // it as it stands when each frame is mixed, not from a copy taken at play.
  ASSERT_TRUE(b->write(500 * 2, ahead.data(), uint32_t(ahead.size())));
  ASSERT_TRUE(
      b->write(0, reinterpret_cast<const uint8_t*>(behind.data()), uint32_t(behind.size())));
  auto l = left(mixer->advance(1000));  // frames 100..999, then 0..99 of the next pass
  for (int i = 0; i < 1000; ++i) {
    const int frame = (100 + i) % 1000;
    int expected = 0;
    if (frame >= 500 && frame < 600) expected = 1000;
    if (frame < 50) expected = -2000;
    ASSERT_EQ(l[size_t(i)], expected) << "output frame " << i;
  }
}

TEST_F(SoundMixerTest, WriteAndReadPastTheEndWrapToTheStart) {
  auto b = constant16(10, 0);
  const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(b->write(16, data, 6));  // bytes 16..19, then 0..1
  uint8_t back[20] = {};
  ASSERT_TRUE(b->read(0, back, 20));
  EXPECT_EQ(back[16], 1);
  EXPECT_EQ(back[19], 4);
  EXPECT_EQ(back[0], 5);
  EXPECT_EQ(back[1], 6);
  EXPECT_EQ(back[2], 0);
  uint8_t wrapped[4] = {};
  ASSERT_TRUE(b->read(18, wrapped, 4));
  EXPECT_EQ(wrapped[0], 3);
  EXPECT_EQ(wrapped[3], 6);
  // A start outside the buffer is refused; an overlong count is cut to the buffer.
  EXPECT_FALSE(b->write(20, data, 2));
  EXPECT_FALSE(b->read(25, back, 2));
  std::vector<uint8_t> big(100, 9);
  ASSERT_TRUE(b->write(4, big.data(), 100));
  ASSERT_TRUE(b->read(0, back, 20));
  for (uint8_t v : back) EXPECT_EQ(v, 9);
}

TEST_F(SoundMixerTest, VolumeIsHundredthsOfADecibel) {
  struct Case {
    int32_t volume;
    int expected;
  };
  // The gain is 10 to the power volume / 2000: -2000 is 20 dB down, a tenth, and -600 gives 0.501,
  // hence 5012. Values above 0 count as 0 and those below -10000 as -10000, which is silent.
  const Case cases[] = {{0, 10000}, {-2000, 1000}, {-4000, 100}, {-600, 5012},
                        {500, 10000}, {-10000, 0}, {-30000, 0}};
  for (const auto& c : cases) {
    auto b = constant16(1000, 10000);
    b->set_volume(c.volume);
    b->play(true);
    auto l = left(mixer->advance(10));
    EXPECT_NEAR(l[5], c.expected, 1) << c.volume;
    EXPECT_EQ(b->get_volume(), std::clamp(c.volume, -10000, 0));
  }
}

TEST_F(SoundMixerTest, DoublingTheFrequencyHalvesTheTimeToPlayOnce) {
  auto b = constant16(4410, 1000);
  b->play(false);
  // One frame short of the 4410 the sound must still be playing, and the next frame ends it. At
  // 88200 Hz the same data lasts 2205 output frames, at 22050 Hz 8820.
  mixer->advance(4409);
  EXPECT_NE(b->get_status(), 0u);
  mixer->advance(1);
  EXPECT_EQ(b->get_status(), 0u);

  b->set_frequency(88200);
  EXPECT_EQ(b->get_frequency(), 88200u);
  // No rewind is needed: a sound that ran to its end has its cursor back at 0.
  b->play(false);
  mixer->advance(2204);
  EXPECT_NE(b->get_status(), 0u);
  mixer->advance(1);
  EXPECT_EQ(b->get_status(), 0u);

  // Half the rate: twice the time.
  b->set_frequency(22050);
  b->play(false);
  mixer->advance(8819);
  EXPECT_NE(b->get_status(), 0u);
  mixer->advance(1);
  EXPECT_EQ(b->get_status(), 0u);
}

TEST_F(SoundMixerTest, FrequencyIsClampedAndZeroRestoresTheFileRate) {
  auto b = constant16(100, 0, 22050);
  b->set_frequency(5);
  EXPECT_EQ(b->get_frequency(), platform::kFrequencyMin);
  b->set_frequency(10'000'000);
  EXPECT_EQ(b->get_frequency(), platform::kFrequencyMax);
  b->set_frequency(0);
  EXPECT_EQ(b->get_frequency(), 22050u);
}

TEST_F(SoundMixerTest, ResamplingInterpolatesLinearly) {
  std::vector<int16_t> ramp;
  for (int i = 0; i < 100; ++i) ramp.push_back(int16_t(i * 100));
  auto b = make(1, 22050, 16, pcm16(ramp));
  b->play(false);
  auto l = left(mixer->advance(20));
  // Output frame i falls at source position i / 2, so odd frames lie midway between two samples:
  // frame 1 is halfway from 0 to 100, that is 50.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(l[size_t(i)], i * 50) << i;
}

TEST_F(SoundMixerTest, StoppedBufferResumesWhereItStopped) {
  auto b = constant16(5000, 500);
  b->play(true);
  mixer->advance(300);
  b->stop();
  EXPECT_EQ(b->get_status(), 0u);
  EXPECT_EQ(b->get_current_position().play, 600u);
  // While stopped it neither sounds nor moves; the cursor stays at byte 600 and the next 100
  // frames take it to 800.
  auto quiet = left(mixer->advance(500));
  for (int v : quiet) ASSERT_EQ(v, 0);
  EXPECT_EQ(b->get_current_position().play, 600u);
  b->play(true);
  mixer->advance(100);
  EXPECT_EQ(b->get_current_position().play, 800u);
}

TEST_F(SoundMixerTest, PlayOnAPlayingBufferDoesNotRestartIt) {
  auto b = constant16(5000, 0);
  b->play(true);
  mixer->advance(250);
  b->play(false);  // now once: goes on from where it is
  EXPECT_EQ(b->get_current_position().play, 500u);
  EXPECT_EQ(b->get_status(), platform::kSoundPlaying);
  mixer->advance(250);
  EXPECT_EQ(b->get_current_position().play, 1000u);
}

TEST_F(SoundMixerTest, OneShotStopsByItselfAtItsEnd) {
  auto b = constant16(1000, 3000);
  // Frame 600 leaves 400 to play. After them comes silence in the same call, with no wrap, and the
  // cursor returns to 0.
  ASSERT_TRUE(b->set_current_position(1200));  // frame 600
  b->play(false);
  auto l = left(mixer->advance(1000));
  for (int i = 0; i < 400; ++i) ASSERT_EQ(l[size_t(i)], 3000) << i;
  for (int i = 400; i < 1000; ++i) ASSERT_EQ(l[size_t(i)], 0) << i;
  EXPECT_EQ(b->get_status(), 0u);
  EXPECT_EQ(b->get_current_position().play, 0u);
}

TEST_F(SoundMixerTest, SetPositionRoundsDownToAFrameAndRefusesOutside) {
  auto b = make(2, 44100, 16, std::string(400, '\0'));
  // A stereo 16-bit frame is 4 bytes, so 203 goes down to 200. 400 is the buffer's size and so
  // just outside; the refusal leaves the cursor alone.
  EXPECT_TRUE(b->set_current_position(203));
  EXPECT_EQ(b->get_current_position().play, 200u);
  EXPECT_FALSE(b->set_current_position(400));
  EXPECT_EQ(b->get_current_position().play, 200u);
}

TEST_F(SoundMixerTest, EightBitUnsignedAndStereoChannelsMixAsSigned) {
  // Unsigned 8-bit has its silence at 128: 192 is 64 above it, and 64 times 256 is 16384. A mono
  // sound goes at full level to both channels.
  auto b8 = make(1, 44100, 8, pcm8(std::vector<uint8_t>(100, 192)));  // +64 -> 16384
  b8->play(true);
  auto m = mixer->advance(4);
  EXPECT_EQ(m[0], 16384);
  EXPECT_EQ(m[1], 16384);
  b8->stop();
  auto st = make(2, 44100, 16, pcm16(std::vector<int16_t>{1000, -3000, 1000, -3000, 1000, -3000}));
  st->play(true);
  m = mixer->advance(2);
  EXPECT_EQ(m[0], 1000);
  EXPECT_EQ(m[1], -3000);
}

TEST_F(SoundMixerTest, MixSumsAndClips) {
  auto a = constant16(100, 20000);
  auto b = constant16(100, 20000);
  auto c = constant16(100, -5000);
  a->play(true);
  c->play(true);
  EXPECT_EQ(left(mixer->advance(2))[1], 15000);
  b->play(true);
  // 20000 + 20000 - 5000 is 35000, past what 16 bits hold; it must stop at 32767 and not wrap to a
  // negative value.
  EXPECT_EQ(left(mixer->advance(2))[1], 32767);
}

TEST_F(SoundMixerTest, ReleasedBufferLeavesTheMixAtOnce) {
  auto b = constant16(100, 1000);
  b->play(true);
  EXPECT_EQ(mixer->buffer_count(), 1);
  b.reset();
  EXPECT_EQ(mixer->buffer_count(), 0);
  for (int v : mixer->advance(50)) ASSERT_EQ(v, 0);
  // A new buffer takes the free place and starts clean.
  auto c = constant16(100, 7);
  EXPECT_EQ(c->get_status(), 0u);
  EXPECT_EQ(mixer->buffer_count(), 1);
}

TEST_F(SoundMixerTest, BuffersOutliveTheirMixer) {
  auto b = constant16(100, 1000);
  // The reverse of the usual order. play and the buffer's destruction must then work without
  // reaching for the mixer that is gone.
  mixer.reset();
  b->play(true);
  EXPECT_NE(b->get_status(), 0u);
  b.reset();
}

TEST_F(SoundMixerTest, CreateFromFileReadsTheWavAndRefusesAMissingOne) {
  halvico_test::TempFolder folder;
  folder.write("suoni/Prova.WAV", wav_image(1, 8000, 8, std::string(80, '\x80')));
  std::string error;
  // The path differs from the written one in case and in its backslashes, and has to find the file
  // all the same.
  auto b = mixer->create_buffer_from_file(folder.path() + "\\SUONI\\prova.wav", {82408}, error);
  ASSERT_NE(b, nullptr) << error;
  EXPECT_EQ(b->get_caps().buffer_bytes, 80u);
  EXPECT_EQ(b->get_caps().flags, 82408u);
  EXPECT_EQ(mixer->create_buffer_from_file(folder.path() + "/none.wav", {}, error), nullptr);
  EXPECT_FALSE(error.empty());
}

// --- malformed files -------------------------------------------------------------------------

std::string patch32(std::string s, size_t at, uint32_t v) {
  // WAV numbers are little-endian, so the low byte goes first. s is a copy, and the good image can
  // be patched again for another case.
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}
std::string patch16(std::string s, size_t at, uint16_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char(v >> 8);
  return s;
}

TEST(WavReader, RefusesMalformedFiles) {
  const std::string good = wav_image(1, 22050, 16, pcm16(sine16(100, 20, 1000)));
  // Offsets in the canonical image: RIFF size 4, fmt size 16, tag 20, channels 22, rate 24,
  // bytes per second 28, block 32, bits 34, data size 40, data 44.
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string no_data = good.substr(0, 36);
  // The size field says 10 and the image ends at byte 30, right after those 10 bytes, so the
  // refusal is for a chunk too short and not for one running past the end.
  std::string fmt_short = patch32(good, 16, 10);
  fmt_short = fmt_short.substr(0, 30);
  // A patched row changes one field of the good image. The sizes near 4 GiB catch a bounds check
  // that adds in 32 bits: 20 + 0xFFFFFFF0 wraps round to 4 and looks small.
  const Case cases[] = {
      {"empty", ""},
      {"five bytes", "RIFF\x01"},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"data size past the end", patch32(good, 40, 100000)},
      {"data size huge", patch32(good, 40, 0xFFFFFFFFu)},
      {"fmt size past the end", patch32(good, 16, 0xFFFFFFF0u)},
      {"fmt too short", fmt_short},
      {"truncated in the data", good.substr(0, 100)},
      {"no data chunk", no_data},
      {"compressed", patch16(good, 20, 2)},
      {"float", patch16(good, 20, 3)},
      {"no channels", patch16(good, 22, 0)},
      {"three channels", patch16(good, 22, 3)},
      {"24 bits", patch16(good, 34, 24)},
      {"rate zero", patch32(good, 24, 0)},
      {"rate absurd", patch32(good, 24, 50'000'000)},
      {"bytes per second wrong", patch32(good, 28, 1234)},
      {"block align wrong", patch16(good, 32, 4)},
      {"less than a frame", wav_image(1, 22050, 16, std::string(1, '\x10'))},
      {"no samples", wav_image(2, 22050, 16, "")},
  };
  for (const auto& c : cases) {
    platform::WavData wav;
    std::string error;
    EXPECT_FALSE(platform::parse_wav(c.bytes, wav, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  platform::WavData wav;
  std::string error;
  // The unpatched image has to pass, or the refusals above would prove nothing about their own
  // fields.
  ASSERT_TRUE(platform::parse_wav(good, wav, error)) << error;
  EXPECT_EQ(wav.pcm.size(), 200u);
}

TEST(WavReader, ToleratesExtraChunksLyingRiffSizeAndAPartialLastFrame) {
  std::string pcm = pcm16(std::vector<int16_t>{1, 2, 3, 4});
  std::string image = wav_image(2, 8000, 16, pcm + "\x07");  // 9 bytes: two frames and one byte
  image = patch32(image, 4, 12);                             // RIFF size far too small
  // A list chunk of odd size (with its pad byte) before the data.
  std::string list = std::string("LIST") + std::string("\x03\x00\x00\x00", 4) + "abc" + '\0';
  // Goes in at 36, where the fmt chunk ends and the data chunk begins. The list takes 8 bytes of
  // header, 3 of content and 1 of padding; a reader that forgets the padding looks for the next
  // chunk one byte early.
  image.insert(36, list);
  platform::WavData wav;
  std::string error;
  ASSERT_TRUE(platform::parse_wav(image, wav, error)) << error;
  EXPECT_EQ(wav.pcm.size(), 8u);
  EXPECT_EQ(wav.format.channels, 2);
  EXPECT_EQ(wav.format.samples_per_second, 8000u);
}

// Every cut and thousands of random corruptions of a valid file either load as a sane buffer or
// are refused; none may read outside the bytes (the sanitizer build watches).
TEST(WavReader, SurvivesCutsAndRandomCorruption) {
  const std::string good = wav_image(2, 11025, 16, pcm16(sine16(64, 16, 9000)));
  auto check = [](const std::string& bytes) {
    platform::WavData wav;
    std::string error;
    // A file that loads must give at least one frame, only whole frames, and no more sample bytes
    // than the file had.
    if (platform::parse_wav(bytes, wav, error)) {
      ASSERT_GT(wav.pcm.size(), 0u);
      ASSERT_EQ(wav.pcm.size() % wav.format.block_align, 0u);
      ASSERT_LE(wav.pcm.size(), bytes.size());
    } else {
      ASSERT_FALSE(error.empty());
    }
  };
  for (size_t n = 0; n <= good.size(); ++n) check(good.substr(0, n));
  std::mt19937 random(12345);
  for (int round = 0; round < 5000; ++round) {
    // The cut may leave nothing, hence the empty check in the loop below: the remainder by a size
    // of 0 is undefined.
    std::string bytes = good.substr(0, random() % (good.size() + 1));
    const int flips = 1 + int(random() % 6);
    for (int f = 0; f < flips && !bytes.empty(); ++f) {
      bytes[random() % bytes.size()] = char(random() & 0xFF);
    }
    check(bytes);
  }
}

TEST_F(SoundMixerTest, CreateRefusesMalformedDataWithAMessage) {
  std::string error;
  EXPECT_EQ(mixer->create_buffer("RIFF\x01", {}, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(mixer->buffer_count(), 0);
}

// --- the device --------------------------------------------------------------------------------

// On the headless "dummy" driver the audio thread pulls the mix in real time: a looping buffer's
// cursor moves by itself, and writes from this thread meanwhile are safe.
TEST(SoundMixerDevice, RunsOnTheDummyDriver) {
  auto system = platform::SoundSystem::start();
  ASSERT_NE(system, nullptr);
  auto mixer = SoundMixer::open_device(*system);
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->mode(), SoundMixer::Mode::device);
  EXPECT_TRUE(mixer->advance(100).empty());
  std::string error;
  auto b =
      mixer->create_buffer(wav_image(1, 44100, 16, pcm16(sine16(44100, 100, 5000))), {}, error);
  ASSERT_NE(b, nullptr) << error;
  b->play(true);
  const std::string chunk = pcm16(sine16(441, 50, 3000));
  bool moved = false;
  // At most half a minute of real time: a busy machine can keep the audio thread waiting.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int i = 0; !moved && std::chrono::steady_clock::now() < limit; ++i) {
    // Each write is 441 frames, 882 bytes, and the buffer holds 88200, so the offsets go round in
    // 100 steps and no write crosses the end.
    b->write(uint32_t((i * 882) % 88200), reinterpret_cast<const uint8_t*>(chunk.data()),
             uint32_t(chunk.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    moved = b->get_current_position().play != 0;
  }
  EXPECT_TRUE(moved) << "the looping buffer's cursor never moved";
  // Buffer, then mixer, then system: the mixer was opened on the system and is closed while that
  // still exists.
  b.reset();
  mixer.reset();
  system.reset();
}

// The program stays stoppable from outside: the audio layer leaves SIGINT and SIGTERM alone.
// A process started in the background of a shell inherits SIGINT ignored: the test starts from
// the default actions and gives the inherited ones back.
TEST(SoundMixerDevice, LeavesTheTerminationSignalsAlone) {
  const int segnali[] = {SIGINT, SIGTERM};
  struct sigaction ereditate[2] {};
  for (size_t i = 0; i < 2; ++i) {
    struct sigaction predefinita {};
    predefinita.sa_handler = SIG_DFL;
    ASSERT_EQ(sigaction(segnali[i], &predefinita, &ereditate[i]), 0);
  }
  {
    auto system = platform::SoundSystem::start();
    ASSERT_NE(system, nullptr);
    auto mixer = SoundMixer::open_device(*system);
    for (int signal : segnali) {
      struct sigaction action {};
      ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
      EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
  }
  for (size_t i = 0; i < 2; ++i) sigaction(segnali[i], &ereditate[i], nullptr);
}

TEST(SoundMixerDevice, UnavailableSystemDoesNotStart) {
  platform::set_sound_device_unavailable(true);
  // Not fatal, so that the switch below is put back even on failure; left on, it would keep later
  // tests from starting a sound system.
  EXPECT_EQ(platform::SoundSystem::start(), nullptr);
  platform::set_sound_device_unavailable(false);
}

}  // namespace
