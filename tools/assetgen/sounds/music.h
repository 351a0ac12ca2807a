// The two looping music tracks and the winner jingle, stereo at 44.1 kHz.
#pragma once

#include "audio.h"

// Where a track's loop begins and how long it is, in sample frames. The game
// plays a track whole once and then repeats [loop_start, frames) forever.
struct MusicLayout {
  size_t loop_start;
  size_t frames;
};

// The title music's intro lasts 4.457 s: the game resumes there after the
// first play, so the intro is exactly two bars of the tune's tempo.
inline constexpr double kTitleIntroSeconds = 4.457;

MusicLayout TitleMusicLayout();
MusicLayout BattleMusicLayout();

Stereo RenderTitleMusic();
Stereo RenderBattleMusic();
Stereo RenderWinnerJingle();

// Music sits well under the effects: the effects peak near full scale.
inline constexpr double kMusicPeakDb = -6.0;
