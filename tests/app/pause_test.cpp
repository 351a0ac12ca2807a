// Pausing a battle with P or a pad's Start: its updates and its music hold,
// the trace says so, and nothing of it is possible during the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app_run.h"
#include "shell/shell_state.h"

namespace {

bool Mentions(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(Pause, PAndStartHoldTheBattleAndItsMusicOnlyAfterTheCountdown) {
  AppRun run;
  run.script =
      "1 start human com1 none none\n"
      "100 tap P\n150 tap p1.b8\n"       // in the countdown: ignored
      "250 tap P\n300 tap P\n"           // the keyboard pauses and resumes
      "350 tap p2.b8\n400 tap p2.b8\n";  // so does player 2's Start
  run.ticks = 420;
  const std::vector<AppFrame> frames = RunApp(run);
  for (int64_t t : {101, 151}) {
    EXPECT_FALSE(FrameAt(frames, t).paused) << t;
    EXPECT_GT(FrameAt(frames, t).countdown, 0) << t;
  }
  const AppFrame& before = FrameAt(frames, 250);
  EXPECT_FALSE(before.paused);
  EXPECT_EQ(before.music_playing, 1);
  EXPECT_NE(before.trace.find("\"paused\":false"), std::string::npos);
  for (int64_t t = 251; t <= 300; ++t) {
    const AppFrame& f = FrameAt(frames, t);
    ASSERT_TRUE(f.paused) << t;
    EXPECT_EQ(f.paused_by, 4) << t;
    EXPECT_EQ(f.battle_frame, before.battle_frame) << t;
    EXPECT_EQ(f.music_state, 2) << t;
    EXPECT_EQ(f.music_playing, 0) << t;
    EXPECT_FALSE(Mentions(f.played, "battle_music") || Mentions(f.stopped, "battle_music")) << t;
  }
  EXPECT_NE(FrameAt(frames, 251).trace.find("\"paused\":true"), std::string::npos);
  // The resuming pass runs its update at once, and the music goes on from
  // where it was rather than starting again.
  const AppFrame& resumed = FrameAt(frames, 301);
  EXPECT_FALSE(resumed.paused);
  EXPECT_EQ(resumed.battle_frame, before.battle_frame + 1);
  EXPECT_EQ(resumed.music_playing, 1);
  EXPECT_FALSE(Mentions(resumed.played, "battle_music"));

  EXPECT_TRUE(FrameAt(frames, 351).paused);
  EXPECT_EQ(FrameAt(frames, 351).paused_by, 1);
  EXPECT_EQ(FrameAt(frames, 400).battle_frame, FrameAt(frames, 351).battle_frame);
  EXPECT_FALSE(FrameAt(frames, 401).paused);
}

TEST(Pause, EscapeStillLeavesAPausedBattleForTheTitle) {
  AppRun run;
  run.script = "1 start human com1 none none\n250 tap P\n260 tap Escape\n270 start human com0 none none\n";
  run.ticks = 280;
  const std::vector<AppFrame> frames = RunApp(run);
  const AppFrame& left = FrameAt(frames, 261);
  EXPECT_EQ(left.scene, Title);
  EXPECT_FALSE(left.paused);
  EXPECT_TRUE(Mentions(left.stopped, "battle_music"));
  // The next battle starts unpaused, with its music.
  EXPECT_FALSE(FrameAt(frames, 280).paused);
  EXPECT_EQ(FrameAt(frames, 280).music_playing, 1);
}

}  // namespace
