// Runs the whole game headless through the replay runner over the generated
// asset set, recording at every present what the frame loop's additions
// (pause, controls card, sound and screen switches) held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/language.h"

struct AppFrame {
  int64_t tick = 0;
  std::string trace;
  std::vector<std::string> played, stopped;
  int32_t scene = 0;
  int32_t wipe_frame = 0;  // a frame a screen wipe presented, 0 = none
  int32_t battle_frame = 0, countdown = 0;
  bool paused = false;
  int32_t paused_by = 0;
  bool card = false;
  int32_t music_state = 0;
  int music_playing = 0;  // IsSoundPlaying of the music
  bool muted = false;
  int master_volume = 0;  // the mixer's, 0..128
  int full_screen = 0;
  std::vector<uint32_t> pixels;  // only at the ticks asked for
};

struct AppRun {
  std::string script;
  int64_t ticks = 300;
  uint32_t seed = 1;
  Language language = Language::Ja;
  std::vector<int64_t> pixel_ticks;
};

std::vector<AppFrame> RunApp(const AppRun& run);
const AppFrame& FrameAt(const std::vector<AppFrame>& frames, int64_t tick);
uint32_t PixelOf(const AppFrame& frame, int x, int y);
