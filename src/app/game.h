// Start-up and the frame loop: the spine that runs every scene.
#pragma once

#include <cstdint>

#include "assets/language.h"

struct OnlineRun;

// Called right after each present of the frame loop (not of a wipe), before
// the pass samples input. The replay runner feeds its script from here.
using FrameStartHook = void (*)(void* user);

// How the screen mode is chosen at start-up.
enum class ScreenChoice {
  Ask,         // the start-up question decides
  Window,      // a resizable window, no question
  Fullscreen,  // full screen, no question
};

struct GameRun {
  ScreenChoice screen = ScreenChoice::Ask;
  bool seed_from_clock = true;    // false: use `seed`
  uint32_t seed = 0;
  Language language = Language::Ja;  // of the texts and the pictures with text
  FrameStartHook frame_start = nullptr;
  void* frame_start_user = nullptr;
  const OnlineRun* online = nullptr;  // an online game; null = a game on this machine
};

// Start-up in order, then the frame loop until the program ends. Returns the
// exit status: 0 for a normal end, 1 when start-up failed, 3 when an online
// game could not be joined or ended in failure (each with a message on
// standard error).
int RunGame(const GameRun& run);

// One pass of the frame loop after the present: events, clear, input, music,
// dispatch, Escape. Returns false when the loop must end.
bool RunFramePass();

// Every table of every subsystem back to its program-start value.
void ResetAllState();
