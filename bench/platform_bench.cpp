// The platform in the headless mode: start-up with every asset, the cost of
// an empty frame and of a frame full of short texts, and the peak memory of
// a replay-like run of the whole game.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "app/game.h"
#include "assets/assets.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// The game reads its assets relative to the working directory.
bool EnterDataDir(benchmark::State& state) {
  std::error_code error;
  if (!std::filesystem::is_directory(MIRELTO_DATA_DIR, error) || chdir(MIRELTO_DATA_DIR) != 0) {
    state.SkipWithError("no asset folder at " MIRELTO_DATA_DIR " (build the data target first)");
    return false;
  }
  return true;
}

void StartHeadless() {
  SetPlatformMode(PlatformMode::Headless);
  PlatformInit();
  TargetBackBuffer(-2);
  SelectFontFace("メイリオ", -1);
  SelectFontSize(22);
  SelectFontThickness(8);
}

void BM_StartUpToFirstPresent(benchmark::State& state) {
  if (!EnterDataDir(state)) return;
  for (auto _ : state) {
    ResetAllState();
    StartHeadless();
    LoadAssets();
    PresentFrame();
    state.PauseTiming();
    PlatformEnd();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstPresent)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EmptyFrame(benchmark::State& state) {
  StartHeadless();
  for (auto _ : state) {
    ClearTarget(0);
    PresentFrame();
  }
  PlatformEnd();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The same hundred short texts every frame, as menus redraw their items.
void BM_HundredTextsPerFrame(benchmark::State& state) {
  StartHeadless();
  for (auto _ : state) {
    ClearTarget(0);
    for (int i = 0; i < 100; ++i) DrawTextF((i % 5) * 120, (i / 5) * 24, RgbColor(255, 255, 255), "%dP ライフ %d", i % 4 + 1, i);
    PresentFrame();
  }
  PlatformEnd();
}
BENCHMARK(BM_HundredTextsPerFrame)->Unit(benchmark::kMicrosecond);

constexpr int64_t kReplayTicks = 1800;

void StopAfterReplayTicks(void*) {
  if (CurrentTick() >= kReplayTicks) RequestStop();
}

// Thirty seconds of the game as the replay runner runs it: headless start-up
// with every asset, then the frame loop with four pads. The counter is the
// peak resident size of the whole process (run this benchmark alone to read
// the game's own peak).
void BM_ReplayLikeRunPeakMemory(benchmark::State& state) {
  if (!EnterDataDir(state)) return;
  for (auto _ : state) {
    SetPlatformMode(PlatformMode::Headless);
    SetVirtualPadCount(4);
    GameRun run;
    run.screen = ScreenChoice::Window;
    run.seed_from_clock = false;
    run.seed = 1;
    run.frame_start = StopAfterReplayTicks;
    RunGame(run);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReplayLikeRunPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
