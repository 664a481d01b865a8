// The mixer's cost per 10 ms of output (441 stereo frames at 44.1 kHz) with the sound slots of a
// vehicle loaded: 90 buffers, 30 of them playing looped at rates and volumes of their own, so that
// every one is resampled and scaled. The share of one core is the time per iteration / 10 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_mixer.h"

namespace {

void put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string wav(int channels, int rate, int bits, int frames) {
  const int block = channels * bits / 8;
  std::string pcm;
  for (int i = 0; i < frames * channels; ++i) {
    const double v = std::sin(i * 0.05) * 0.5;
    if (bits == 8) put(pcm, uint32_t(128 + v * 127), 1);
    else put(pcm, uint32_t(uint16_t(int16_t(v * 32767))), 2);
  }
  std::string s = "RIFF";
  put(s, uint32_t(36 + pcm.size()), 4);
  s += "WAVEfmt ";
  put(s, 16, 4);
  put(s, 1, 2);
  put(s, uint32_t(channels), 2);
  put(s, uint32_t(rate), 4);
  put(s, uint32_t(rate * block), 4);
  put(s, uint32_t(block), 2);
  put(s, uint32_t(bits), 2);
  s += "data";
  put(s, uint32_t(pcm.size()), 4);
  return s + pcm;
}

void BM_MixTenMilliseconds(benchmark::State& state) {
  const int playing = int(state.range(0));
  auto mixer = platform::SoundMixer::open_manual();
  const int rates[] = {11025, 22050, 44100, 32000, 16000};
  std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
  std::string error;
  for (int i = 0; i < 90; ++i) {
    const int channels = 1 + i % 2;
    const int bits = i % 3 == 0 ? 8 : 16;
    const int rate = rates[i % 5];
    buffers.push_back(mixer->create_buffer(wav(channels, rate, bits, rate / 2), {82152}, error));
  }
  for (int i = 0; i < playing; ++i) {
    auto& b = buffers[size_t(i * (90 / playing))];
    b->set_volume(-100 * (i % 20));
    b->set_frequency(b->get_frequency() * (90 + uint32_t(i)) / 100);  // never the mix rate
    b->play(true);
  }
  std::vector<int16_t> out(441 * 2);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer->mix(out.data(), 441);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Share of one core: the time per iteration over the 10 ms of sound it produces.
  if (state.iterations() > 0) {
    state.counters["core_percent"] = seconds / double(state.iterations()) / 0.010 * 100.0;
  }
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(30)->Arg(90)->Unit(benchmark::kMicrosecond);

}  // namespace
