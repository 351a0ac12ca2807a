#include "app_run.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

AppFrame Record(const PresentedFrame& presented, bool with_pixels) {
  AppFrame f;
  f.tick = presented.tick;
  f.trace = presented.trace_line;
  f.played = presented.played;
  f.stopped = presented.stopped;
  f.scene = scene;
  f.wipe_frame = wipe_frame;
  f.battle_frame = battle_frame;
  f.countdown = countdown;
  f.paused = battle_paused;
  f.paused_by = paused_by;
  f.card = controls_card_shown;
  f.music_state = music_state;
  f.music_playing = IsSoundPlaying(music_handle);
  f.muted = sound_muted;
  f.master_volume = Mix_MasterVolume(-1);
  f.full_screen = IsFullScreen();
  if (with_pixels) {
    f.pixels.resize(640 * 480);
    ReadBackBuffer(f.pixels.data());
  }
  return f;
}

}  // namespace

std::vector<AppFrame> RunApp(const AppRun& run) {
  std::vector<AppFrame> frames;
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_name = "test";
  config.script_text = run.script;
  config.ticks = run.ticks;
  config.seed = run.seed;
  config.language = run.language;
  config.on_present = [&](const PresentedFrame& presented) {
    const bool pixels =
        std::find(run.pixel_ticks.begin(), run.pixel_ticks.end(), presented.tick) != run.pixel_ticks.end();
    frames.push_back(Record(presented, pixels));
  };
  std::string error;
  EXPECT_EQ(RunReplay(config, &error), 0) << error;
  return frames;
}

const AppFrame& FrameAt(const std::vector<AppFrame>& frames, int64_t tick) {
  for (const AppFrame& f : frames) {
    if (f.tick == tick) return f;
  }
  ADD_FAILURE() << "no frame presented at tick " << tick;
  static const AppFrame none;
  return none;
}

uint32_t PixelOf(const AppFrame& frame, int x, int y) {
  if (frame.pixels.empty()) {
    ADD_FAILURE() << "no pixels kept at tick " << frame.tick;
    return 0;
  }
  return frame.pixels[static_cast<size_t>(y) * 640 + x];
}
