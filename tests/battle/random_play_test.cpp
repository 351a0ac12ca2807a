// Thousands of updates of seeded random input over all four slots, humans
// and COM players of every level mixed, checking after each update that the
// tables stay consistent.
#include <algorithm>
#include <random>

#include "battle/battle_input.h"
#include "battle_fixture.h"

namespace {

using RandomPlay = BattleTest;

void CheckTables(int update) {
  SCOPED_TRACE(update);
  for (const Player& pl : players) {
    ASSERT_GE(pl.energy, 0);
    ASSERT_LE(pl.energy, 1000);
    ASSERT_GE(pl.x, 82);
    ASSERT_LE(pl.x, 555);
    ASSERT_GE(pl.y, 70);
    ASSERT_LE(pl.y, 385);
    ASSERT_GE(pl.lives, 0);
    ASSERT_EQ(pl.vx, 0.0);
    ASSERT_EQ(pl.vy, 0.0);
    ASSERT_TRUE(pl.sinking == 0 || pl.sinking == 1);
    ASSERT_TRUE(pl.facing >= Down && pl.facing <= Right);
  }
  bool bomb_on[8][8] = {};
  for (const Bomb& b : bombs) {
    ASSERT_TRUE(b.fuse == -1 || (b.fuse >= 1 && b.fuse <= 179)) << b.fuse;
    if (b.fuse <= 0) continue;
    ASSERT_TRUE(OnBoard(b.col, b.row));
    ASSERT_LT(b.owner, kFreeOwner);
    ASSERT_FALSE(bomb_on[b.row][b.col]) << "two bombs on one cell";
    bomb_on[b.row][b.col] = true;
  }
  for (const Wave& w : waves) {
    ASSERT_TRUE(w.owner >= 0 && w.owner <= kFreeOwner);
    if (w.owner == kFreeOwner) continue;
    ASSERT_TRUE(w.x >= -60 && w.x <= 700 && w.y >= -60 && w.y <= 540);
    ASSERT_TRUE(w.dir >= Down && w.dir <= Right);
  }
  bool mark_on[8][8] = {};
  for (const PointMark& m : marks) {
    if (m.owner == kFreeOwner) continue;
    ASSERT_TRUE(OnBoard(m.col, m.row));
    ASSERT_FALSE(mark_on[m.row][m.col]) << "two marks on one cell";
    mark_on[m.row][m.col] = true;
  }
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      ASSERT_TRUE(panel_paint[r][c] >= 0 && panel_paint[r][c] <= 4);
      ASSERT_GE(panel_age[r][c], 0);
      if (panel_paint[r][c] != 0) {
        ASSERT_LT(panel_age[r][c], 180);
      }
    }
  }
}

// Counters as the input sampling keeps them: count up while down, 0 when
// up. Each input changes state about every eighth frame, so presses and long
// holds both occur.
void Sample(int32_t& counter, std::mt19937& rng) {
  const bool flip = rng() % 8 == 0;
  const bool down = (counter > 0) != flip;
  counter = down ? counter + 1 : 0;
}

TEST_F(RandomPlay, TablesStayConsistent) {
  std::mt19937 rng(20261216);
  SeedRandom(7);
  const int32_t kinds[4] = {Human, Com, Com, Human};
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = kinds[p];
    com_intent[p].level = p % 3;
  }
  game_options.lives = 2;
  ResetMatch();
  int ends = 0;
  int most_waves = 0;
  for (int update = 1; update <= 4000; ++update) {
    for (int p = 0; p < kPlayers; ++p) {
      for (int32_t& counter : pad_hold[p]) Sample(counter, rng);
      if (HasBattleKeys(p)) {
        const BattleKeys& k = kBattleKeys[p];
        for (int key : {k.up, k.left, k.down, k.right, k.bomb, k.mark, k.wave}) Sample(key_hold[key], rng);
      }
    }
    StepBattle();
    CheckTables(update);
    if (HasFatalFailure()) return;
    most_waves = std::max(most_waves, LiveWaves());
    if (scene != Battle) {
      ++ends;
      scene = Battle;
      ResetMatch();
    }
  }
  // The checks above ran on a busy board, through falls and match ends.
  EXPECT_GT(ends, 0);
  EXPECT_GT(most_waves, 10);
  EXPECT_GT(Count(SoundId::se_fall), 0);
}

}  // namespace
