/*
 * RunMenus points the replay runner at a data folder that does not exist and passes it the script,
 * the tick count and seed 1. It then lets RunRecorded call Record at each present, which copies
 * the scene and shell globals into a MenuFrame. The remaining helpers fold over the recorded
 * frames, or build solid test pictures by drawing on the back buffer and copying it to an
 * offscreen image.
 */
#include "menu_run.h"

#include <algorithm>

#include "platform/headless.h"
#include "platform/platform.h"
#include "replay.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"
#include "support/recorded_run.h"

namespace {

// Reads the globals at present time, so each frame holds what the last pass left. The back buffer
// is read only when RunRecorded asks for pixels on that tick.
MenuFrame Record(const PresentedFrame& presented, bool with_pixels) {
  MenuFrame f;
  f.tick = presented.tick;
  f.played = presented.played;
  f.stopped = presented.stopped;
  f.scene = scene;
  f.wipe_frame = wipe_frame;
  f.wipe_frames = wipe_frames;
  f.music_state = music_state;
  f.title_timer = title_timer;
  f.title_cursor = title_cursor;
  f.menu_open = title_menu_open;
  f.option_cursor = option_cursor;
  f.config_player = config_player;
  f.config_slot = config_slot;
  f.options = game_options;
  for (int p = 0; p < 4; ++p) {
    f.bindings[p] = bindings[p];
    f.kind[p] = players[p].kind;
    f.level[p] = com_intent[p].level;
  }
  f.battle_frame = battle_frame;
  if (with_pixels) {
    // Sized to the full 640 by 480 screen before ReadBackBuffer writes into it.
    f.pixels.resize(640 * 480);
    ReadBackBuffer(f.pixels.data());
  }
  return f;
}

}  // namespace

std::vector<MenuFrame> RunMenus(const MenuRun& run) {
  ReplayConfig config;
  config.data_dir = "/nonexistent-mirelto-assets";  // every picture and sound missing
  config.script_text = run.script;
  config.ticks = run.ticks;
  // A fixed seed, so that repeated runs of a script record the same frames.
  config.seed = 1;
  return RunRecorded<MenuFrame>(config, run.pixel_ticks, run.setup, Record);
}

const MenuFrame& At(const std::vector<MenuFrame>& frames, int64_t tick) { return RecordedAt(frames, tick); }

std::vector<std::string> AllPlayed(const std::vector<MenuFrame>& frames) {
  std::vector<std::string> all;
  for (const MenuFrame& f : frames) all.insert(all.end(), f.played.begin(), f.played.end());
  return all;
}

// Keeps only names that start with "se_", which drops music such as title_music.
std::vector<std::string> Effects(const std::vector<MenuFrame>& frames) {
  std::vector<std::string> effects;
  for (const std::string& name : AllPlayed(frames)) {
    if (name.rfind("se_", 0) == 0) effects.push_back(name);
  }
  return effects;
}

int CountOf(const std::vector<std::string>& sounds, const std::string& name) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

int WipeFrames(const std::vector<MenuFrame>& frames) {
  return static_cast<int>(
      std::count_if(frames.begin(), frames.end(), [](const MenuFrame& f) { return f.wipe_frame > 0; }));
}

// Blending is off and brightness is full, so the rectangle has exactly the requested colour when
// it is copied to the new offscreen image. The target is cleared only after the copy.
int SolidImage(int w, int h, int r, int g, int b) {
  SetBlending(0, 0);
  SetBrightness(255, 255, 255);
  DrawRectangle(0, 0, w, h, RgbColor(r, g, b), 1);
  const int image = MakeOffscreen(w, h, 0);
  CopyScreenTo(0, 0, w, h, image, 1);
  ClearTarget(0);
  return image;
}

uint32_t PixelAt(const MenuFrame& frame, int x, int y) { return RecordedPixel(frame, x, y); }
