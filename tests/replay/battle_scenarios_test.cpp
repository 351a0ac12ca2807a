// Whole battle sequences played from input in the running game: a fired wave
// painting a column, a player sinking and falling, a burst turned by a player
// standing on the bomb, and double speed ending on the exact update of the
// time limit. The battle starts at tick 1; after its 180 frames of countdown
// the pass after tick 181 runs update 1.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_state.h"
#include "platform/headless.h"
#include "replay.h"
#include "shell/shell_state.h"

namespace {

// Plays `script` and hands each presented frame to `watch` until it returns
// false (or the ticks run out).
void Play(const std::string& script, int64_t ticks, const std::function<bool(const PresentedFrame&)>& watch) {
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_name = "battle.txt";
  config.script_text = script;
  config.ticks = ticks;
  config.seed = 7;
  config.on_present = [&](const PresentedFrame& frame) {
    if (!watch(frame)) RequestStop();
  };
  std::string error;
  ASSERT_EQ(RunReplay(config, &error), 0) << error;
}

bool Sounded(const PresentedFrame& frame, const std::string& name) {
  for (const std::string& n : frame.played) {
    if (n == name) return true;
  }
  return false;
}

TEST(BattleScenario, FiredWavePaintsTheColumnBelowItsShooter) {
  // Player 1 faces down from its corner and fires in update 1.
  bool fired_seen = false, column_seen = false;
  Play("1 start human human none none\n181 tap p1.b0\n", 300, [&](const PresentedFrame&) {
    if (scene != Battle) return true;
    if (battle_frame == 1) {
      fired_seen = true;
      EXPECT_EQ(waves[0].owner, 0);
      EXPECT_EQ(waves[0].x, 110);
      EXPECT_EQ(waves[0].y, 133);
      EXPECT_EQ(waves[0].launched, 1);
      EXPECT_EQ(players[0].energy, 1000 + 4 - 450 + 2);
      EXPECT_EQ(panel_paint[1][0], 0);  // it moves and paints from the next update
    }
    if (battle_frame == 75) {
      column_seen = true;
      EXPECT_EQ(panel_paint[0][0], 0);
      for (int r = 1; r < 8; ++r) EXPECT_EQ(panel_paint[r][0], 1) << "row " << r;
      for (int c = 1; c < 8; ++c) EXPECT_EQ(panel_paint[4][c], 0) << "column " << c;
      return false;
    }
    return true;
  });
  EXPECT_TRUE(fired_seen);
  EXPECT_TRUE(column_seen);
}

TEST(BattleScenario, PlayerOnAPaintedPanelSinksAndFalls135UpdatesLater) {
  // Player 2 turns left and fires along row 0 towards player 1's corner.
  int sinking_from = 0, fell_at = 0, x_when_sinking = 0;
  Play("1 start human human none none\n181 tap p2.left\n183 tap p2.b0\n", 700, [&](const PresentedFrame& frame) {
    if (scene != Battle) return true;
    if (players[0].sinking == 1 && sinking_from == 0) {
      sinking_from = battle_frame;
      x_when_sinking = players[0].x;
    }
    if (Sounded(frame, "se_fall")) {
      fell_at = battle_frame;
      EXPECT_EQ(players[0].lives, 4);
      EXPECT_EQ(players[0].sinking, 0);
      EXPECT_EQ(players[0].energy, 502);  // 500 after the fall, then regeneration
      EXPECT_EQ(panel_paint[0][0], 0);
      EXPECT_EQ(players[1].lives, 5);
      return false;
    }
    return true;
  });
  ASSERT_GT(sinking_from, 0);
  EXPECT_EQ(fell_at - sinking_from, 135);
  EXPECT_EQ(x_when_sinking, 110);
}

TEST(BattleScenario, PlayerStandingOnABurstingBombSendsThreeWavesItsWay) {
  // Player 1 turns right (3 px, still in its corner cell) and drops a bomb
  // there in update 3; it bursts in update 182 under the player.
  bool burst_seen = false;
  Play("1 start human human none none\n181 tap p1.right\n183 tap p1.b1\n", 500, [&](const PresentedFrame& frame) {
    if (scene != Battle) return true;
    if (battle_frame == 3) {
      EXPECT_EQ(bombs[0].fuse, 179);
      EXPECT_EQ(players[0].facing, Right);
    }
    if (battle_frame == 182) {
      burst_seen = true;
      EXPECT_TRUE(Sounded(frame, "piano0"));
      int live = 0;
      for (const Wave& w : waves) {
        if (w.owner == kFreeOwner) continue;
        ++live;
        EXPECT_EQ(w.dir, Right);
      }
      EXPECT_EQ(live, 3);  // the wave coming at the player's face is stopped
    }
    if (battle_frame == 195) {
      EXPECT_EQ(panel_paint[0][1], 1);
      EXPECT_EQ(panel_paint[1][0], 0);  // nothing left downwards
      return false;
    }
    return true;
  });
  EXPECT_TRUE(burst_seen);
}

TEST(BattleScenario, DoubleSpeedEndsOnTheExactUpdateOfTheTimeLimit) {
  int32_t last_battle_frame = -1;
  int64_t result_tick = 0;
  Play("0 option double_speed 1\n0 option time_limit 3600\n1 start human human none none\n", 2100,
       [&](const PresentedFrame& frame) {
         if (scene == Battle) {
           last_battle_frame = battle_frame;
           return true;
         }
         if (scene != Result) return true;
         result_tick = frame.tick;
         EXPECT_EQ(battle_frame, 3600);
         EXPECT_TRUE(Sounded(frame, "se_winner"));
         return false;
       });
  EXPECT_EQ(last_battle_frame, 3598);  // two updates a frame up to the limit
  // 180 countdown frames, 1800 frames of play, then 600 ms (36 ticks) of pause.
  EXPECT_EQ(result_tick, 1 + 180 + 1800 + 36);
}

}  // namespace
