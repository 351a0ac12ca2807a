/*
 * Tests the binding scene by replaying short scripts from a run whose setup only sets the scene to
 * Config. Each case checks the last frame's bindings for one player, which column is open, the
 * scene, the ordered sound effects and the wipe length. In these cases an open player of 4 means
 * no column is open. Untouched players keep bomb 0, mark 1 and wave 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_run.h"
#include "shell/shell_state.h"

namespace {

// Passed as the run's setup, so the very first pass already runs the binding scene instead of the
// title.
void StartInConfig() { scene = Config; }

// Pad button numbers in scripts against the slots they fill: b1 -> 0,
// b2 -> 1, b3 -> 2, b0 -> 3, b7 -> 4; b8 and b9 are slots 8 and 9.
struct Case {
  const char* what;
  std::string script;
  // Zero-based, so a script's p2 is player 1.
  int player;                 // whose bindings are checked
  int32_t bomb, mark, wave;   // that player's bindings at the end
  int32_t open_player, slot;  // the column left open
  int32_t scene;
  // The sound effects expected over the whole run, in order, as Effects collects them.
  std::vector<std::string> effects;
};

TEST(Config, PressesFillBombMarkAndWaveOfTheOpenColumn) {
  const Case cases[] = {
      {"three presses fill the column in order and close it",
       "3 tap p2.b1\n5 tap p2.b3\n7 tap p2.b0\n9 tap p2.b7", 1, 2, 3, 4, 4, 0, Config,
       {"se_finish", "se_enter", "se_enter", "se_enter"}},
      {"the opening press is not an assignment; skip, back, directions and other pads are ignored",
       "3 tap p2.b1\n5 tap p2.b8 p2.b9 p2.up p2.left\n7 tap p1.b1 p1.b2 p3.b3 Z", 1, 0, 1, 3, 1, 0, Config,
       {"se_finish"}},
      {"one button per frame, the lowest slot first", "3 tap p1.b1\n5 tap p1.b0 p1.b3", 0, 2, 1, 3, 0, 1,
       Config, {"se_finish", "se_enter"}},
      {"a third press on the new bomb button reopens the column at once",
       "3 tap p1.b1\n5 tap p1.b3\n7 tap p1.b0\n9 tap p1.b3", 0, 2, 3, 2, 0, 0, Config,
       {"se_finish", "se_enter", "se_enter", "se_enter", "se_finish"}},
      {"a third press on the new mark button leaves the scene at once",
       "3 tap p1.b1\n5 tap p1.b3\n7 tap p1.b0\n9 tap p1.b0", 0, 2, 3, 3, 4, 0, Title,
       {"se_finish", "se_enter", "se_enter", "se_enter", "se_enter"}},
      {"the lower player gets the column", "3 tap p4.b1 p3.b1", 2, 0, 1, 3, 2, 0, Config, {"se_finish"}},
      {"Z leaves with no column open", "3 tap Z", 0, 0, 1, 3, 4, 0, Title, {"se_enter"}},
      {"any pad's mark leaves with no column open", "3 tap p4.b2", 3, 0, 1, 3, 4, 0, Title, {"se_enter"}},
  };
  // Each case gets a fresh run of 45 ticks, which leaves room for a 28-frame wipe that starts
  // after a press as late as tick 9.
  for (const Case& c : cases) {
    MenuRun run;
    run.script = c.script;
    run.ticks = 45;
    run.setup = StartInConfig;
    const auto frames = RunMenus(run);
    const MenuFrame& last = frames.back();
    EXPECT_EQ(last.bindings[c.player].bomb, c.bomb) << c.what;
    EXPECT_EQ(last.bindings[c.player].mark, c.mark) << c.what;
    EXPECT_EQ(last.bindings[c.player].wave, c.wave) << c.what;
    EXPECT_EQ(last.config_player, c.open_player) << c.what;
    EXPECT_EQ(last.config_slot, c.slot) << c.what;
    EXPECT_EQ(last.scene, c.scene) << c.what;
    EXPECT_EQ(Effects(frames), c.effects) << c.what;
    // Leaving for the title presents 28 wipe frames; staying in the scene presents none.
    EXPECT_EQ(WipeFrames(frames), c.scene == Title ? 28 : 0) << c.what;
  }
}

// Player 0's column is opened at slot 0, and b3 fills its bomb and moves it to slot 1. Escape then
// leaves the scene while player 0 and slot 1 stay as they were.
TEST(Config, EscapeLeavesTheColumnOpen) {
  MenuRun run;
  run.script = "3 tap p1.b1\n5 tap p1.b3\n7 tap Escape\n";
  run.ticks = 10;
  run.setup = StartInConfig;
  const MenuFrame last = RunMenus(run).back();
  EXPECT_EQ(last.scene, Title);
  EXPECT_EQ(last.config_player, 0);
  EXPECT_EQ(last.config_slot, 1);
}

}  // namespace
