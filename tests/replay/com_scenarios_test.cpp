// COM players of every strength fight a whole battle in the running game,
// next to a human who never touches the pad.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_state.h"
#include "platform/headless.h"
#include "replay.h"
#include "shell/shell_state.h"

namespace {

struct BattleWatch {
  int updates_seen = 0;
  bool ended = false;
  bool human_moved = false;
  int wishes[kPlayers][3] = {};  // updates with want_bomb, want_mark, want_wave
  int falls = 0;
  int notes = 0;
  int32_t lives_at_end[kPlayers] = {};
};

void Watch(const PresentedFrame& frame, BattleWatch* watch) {
  for (const std::string& name : frame.played) {
    watch->falls += name == "se_fall";
    watch->notes += name.rfind("piano", 0) == 0;
  }
  if (scene == Battle && countdown == 0) {
    ++watch->updates_seen;
    watch->human_moved |= players[0].x != 110 || players[0].y != 93;
    for (int p = 1; p < kPlayers; ++p) {
      watch->wishes[p][0] += com_intent[p].want_bomb;
      watch->wishes[p][1] += com_intent[p].want_mark;
      watch->wishes[p][2] += com_intent[p].want_wave;
    }
  }
  if (scene == Result && !watch->ended) {
    watch->ended = true;
    for (int p = 0; p < kPlayers; ++p) watch->lives_at_end[p] = players[p].lives;
    RequestStop();
  }
}

TEST(ComScenario, EveryStrengthPlaysABattleToItsEnd) {
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_name = "com-battle.txt";
  config.script_text = "0 option lives 1\n1 start human com0 com1 com2\n";
  config.ticks = 30000;
  config.seed = 7;
  BattleWatch watch;
  config.on_present = [&](const PresentedFrame& frame) { Watch(frame, &watch); };
  std::string error;
  ASSERT_EQ(RunReplay(config, &error), 0) << error;

  ASSERT_TRUE(watch.ended) << "no result after " << watch.updates_seen << " updates";
  int in = 0;
  for (int p = 0; p < kPlayers; ++p) in += watch.lives_at_end[p] > 0;
  EXPECT_LE(in, 1);            // ended by falls, not by a time limit
  EXPECT_GE(watch.falls, 3);   // one life each: three or four fell
  EXPECT_GT(watch.notes, 0);   // bombs were dropped and burst
  EXPECT_FALSE(watch.human_moved);

  // Weak: bombs only. Normal: bombs and marks. Strong: all three.
  EXPECT_GT(watch.wishes[1][0], 0);
  EXPECT_EQ(watch.wishes[1][1], 0);
  EXPECT_EQ(watch.wishes[1][2], 0);
  EXPECT_GT(watch.wishes[2][0], 0);
  EXPECT_GT(watch.wishes[2][1], 0);
  EXPECT_EQ(watch.wishes[2][2], 0);
  EXPECT_GT(watch.wishes[3][0], 0);
  EXPECT_GT(watch.wishes[3][1], 0);
  EXPECT_GT(watch.wishes[3][2], 0);
}

}  // namespace
