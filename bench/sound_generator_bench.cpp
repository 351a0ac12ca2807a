// The sound generator's stages: rendering the two music tracks, Vorbis
// encoding of the longer loop, the effects, and the whole sound set written
// to disk (the two music tracks on two threads).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "effects.h"
#include "encoders.h"
#include "generate.h"
#include "music.h"

namespace {

void BM_RenderTitleMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderTitleMusic());
}
BENCHMARK(BM_RenderTitleMusic)->Unit(benchmark::kMillisecond);

void BM_RenderBattleMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RenderBattleMusic());
}
BENCHMARK(BM_RenderBattleMusic)->Unit(benchmark::kMillisecond);

void BM_EncodeTitleMusicVorbis(benchmark::State& state) {
  // The track is rendered once, before the loop, so only the encoding is timed.
  const Stereo title = RenderTitleMusic();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeVorbis(title, 0.3f));
  // Counts the samples of one channel in each iteration, so the reported rate is samples encoded
  // per second. With 1,000,000 samples and 10 iterations, the count is 10,000,000.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(title.left.size()));
}
BENCHMARK(BM_EncodeTitleMusicVorbis)->Unit(benchmark::kMillisecond);

void BM_RenderEffectsAndPianoNotes(benchmark::State& state) {
  for (auto _ : state) {
    // The braced list needs all nine makers to share one function type. Each iteration runs them
    // all, then every piano degree from 0 to kPianoNotes - 1.
    for (auto make : {SelectSound, EnterSound, CancelSound, ConfirmSound, FinishSound, FallSound, DamageSound,
                      ExplosionSound, SignalSound}) {
      benchmark::DoNotOptimize(make());
    }
    for (int degree = 0; degree < kPianoNotes; ++degree) benchmark::DoNotOptimize(PianoNoteSound(degree));
  }
}
BENCHMARK(BM_RenderEffectsAndPianoNotes)->Unit(benchmark::kMillisecond);

void BM_GenerateSounds(benchmark::State& state) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "mirelto-bench-sounds";
  // Every iteration writes into the same folder, which is removed only once, after the last
  // iteration.
  for (auto _ : state) GenerateSounds(out);
  std::filesystem::remove_all(out);
}
// Real time is reported because part of the work runs on a second thread, whose time the calling
// thread's CPU clock would not count.
BENCHMARK(BM_GenerateSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
