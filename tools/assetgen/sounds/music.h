// The two looping music tracks and the winner jingle, stereo at 44.1 kHz.
#pragma once

#include "audio.h"

// Where a track's loop begins and how long it is, in sample frames. The game
// plays a track whole once and then repeats [loop_start, frames) forever.
struct MusicLayout {
  size_t loop_start;
  size_t frames;
};

// The title music's intro lasts 4457 ms: the game resumes there after the
// first play, so the intro is exactly two bars of the tune's tempo. The game
// turns the milliseconds into a frame by truncating, and so does the track.
inline constexpr int kTitleIntroMs = 4457;
inline constexpr double kTitleIntroSeconds = kTitleIntroMs / 1000.0;
inline constexpr size_t kTitleIntroFrames = static_cast<size_t>(kTitleIntroMs) * kSampleRate / 1000;

MusicLayout TitleMusicLayout();
MusicLayout BattleMusicLayout();

Stereo RenderTitleMusic();
Stereo RenderBattleMusic();
Stereo RenderWinnerJingle();

// Music sits well under the effects: the effects peak near full scale.
inline constexpr double kMusicPeakDb = -6.0;
