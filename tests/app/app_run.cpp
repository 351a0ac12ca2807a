/*
 * Runs the game through the recorded replay runner and turns each presented frame into an
 * AppFrame, reading the shell, battle and scene globals as they stand at that present. RunApp
 * copies the run's script, tick count, seed and language into the replay config; FrameAt and
 * PixelOf look up what was recorded.
 */
#include "app_run.h"

#include <SDL_mixer.h>

#include "battle/battle_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"
#include "support/recorded_run.h"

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
  // Mix_MasterVolume(-1) only reads the mixer's master volume and leaves it unchanged.
  f.master_volume = Mix_MasterVolume(-1);
  f.full_screen = IsFullScreen();
  // A 640×480 read-back is taken only when the runner asks for pixels at this tick.
  if (with_pixels) {
    f.pixels.resize(640 * 480);
    ReadBackBuffer(f.pixels.data());
  }
  return f;
}

}  // namespace

std::vector<AppFrame> RunApp(const AppRun& run) {
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_text = run.script;
  config.ticks = run.ticks;
  config.seed = run.seed;
  config.language = run.language;
  return RunRecorded<AppFrame>(config, run.pixel_ticks, nullptr, Record);
}

const AppFrame& FrameAt(const std::vector<AppFrame>& frames, int64_t tick) { return RecordedAt(frames, tick); }

uint32_t PixelOf(const AppFrame& frame, int x, int y) { return RecordedPixel(frame, x, y); }
