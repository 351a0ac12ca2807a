// The menus' heaviest frames on the headless software renderer: a frame of
// the screen wipe (up to 257 clipped draws of the target) and a result frame
// (the dimmed battle still, the panel and a full-screen confetti picture).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game.h"
#include "assets/assets.h"
#include "battle/battle_state.h"
#include "platform/platform.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

// Headless with the real asset set when the build has generated it.
class MenuPlatform {
 public:
  MenuPlatform() : previous_(std::filesystem::current_path()) {
    std::error_code ec;
    std::filesystem::current_path(MIRELTO_DATA_DIR, ec);
    SetPlatformMode(PlatformMode::Headless);
    PlatformInit();
    TargetBackBuffer(-2);
    ResetAllState();
    SelectFontFace("メイリオ", -1);
    SelectFontSize(22);
    SelectFontThickness(8);
    LoadAssets();
    with_assets_ = images.backdrop_image >= 0;
  }
  ~MenuPlatform() {
    PlatformEnd();
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }
  bool with_assets() const { return with_assets_; }

 private:
  std::filesystem::path previous_;
  bool with_assets_ = false;
};

void BM_WipeFrame(benchmark::State& state) {
  MenuPlatform platform;
  DrawMenuBackdrop(150);
  CaptureScreen(title_capture);
  for (auto _ : state) {
    // One whole speed-5 wipe onto a picture: 28 frames.
    ScreenWipe(5, title_capture, 0);
  }
  // Seconds of CPU time per presented wipe frame.
  state.counters["per_frame"] =
      benchmark::Counter(28, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(platform.with_assets() ? "real assets" : "no assets");
}
BENCHMARK(BM_WipeFrame)->Unit(benchmark::kMillisecond);

void BM_ResultFrameWithConfetti(benchmark::State& state) {
  MenuPlatform platform;
  DrawImageCentered(320, 240, 1.0, 0, images.backdrop_image, 1, 0);
  battle_capture = MakeOffscreen(640, 480, 0);
  CopyScreenTo(0, 0, 640, 480, battle_capture, 1);
  const int32_t lives[4] = {3, 1, 0, 0};
  for (int p = 0; p < 4; ++p) players[p].lives = lives[p];
  scene = Result;
  for (auto _ : state) {
    ClearTarget(0);
    ResultScene();
    PresentFrame();
  }
  state.SetLabel(platform.with_assets() ? "real assets" : "no assets");
}
BENCHMARK(BM_ResultFrameWithConfetti)->Unit(benchmark::kMillisecond);

}  // namespace
