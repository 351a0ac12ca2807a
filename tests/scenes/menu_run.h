// Runs the game headless through the replay runner with a script, recording
// at every present what the menus' tables held and which sounds were played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "input/input_state.h"

struct MenuFrame {
  int64_t tick = 0;
  std::vector<std::string> played, stopped;
  int32_t scene = 0;
  int32_t wipe_frame = 0, wipe_frames = 0;
  int32_t music_state = 0;
  int32_t title_timer = 0, title_cursor = 0;
  bool menu_open = false;
  int32_t option_cursor = 0, config_player = 0, config_slot = 0;
  GameOptions options{};
  KeyBinding bindings[4]{};
  int32_t kind[4]{}, level[4]{};
  int32_t battle_frame = 0;
  std::vector<uint32_t> pixels;  // only at the ticks asked for
};

struct MenuRun {
  std::string script;
  int64_t ticks = 200;
  // Runs once, at the first present, before the first pass reads input:
  // the place to put test pictures or a scene's starting state.
  std::function<void()> setup;
  std::vector<int64_t> pixel_ticks;
};

std::vector<MenuFrame> RunMenus(const MenuRun& run);

// The frame presented at `tick` (the run must have reached it).
const MenuFrame& At(const std::vector<MenuFrame>& frames, int64_t tick);
// Every sound played over the whole run, in order.
std::vector<std::string> AllPlayed(const std::vector<MenuFrame>& frames);
// The sound effects played over the whole run, in order, without the music.
std::vector<std::string> Effects(const std::vector<MenuFrame>& frames);
int CountOf(const std::vector<std::string>& sounds, const std::string& name);
// How many frames the run's screen wipes presented.
int WipeFrames(const std::vector<MenuFrame>& frames);
// The frame presented right after the frame loop's pass of `tick` when that
// pass ran no wipe: it shows the state the pass left behind.
inline const MenuFrame& AfterPass(const std::vector<MenuFrame>& frames, int64_t tick) {
  return At(frames, tick + 1);
}

// A w x h picture of one colour, made from the back buffer (which the next
// pass clears again).
int SolidImage(int w, int h, int r, int g, int b);
uint32_t PixelAt(const MenuFrame& frame, int x, int y);
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
