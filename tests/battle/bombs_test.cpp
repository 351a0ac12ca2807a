/*
 * Tests how bombs are dropped, charged, timed and burst, using BattleTest's tables and sound
 * record. Each test sets players, bombs, panels or waves by hand, then runs either StepBattle, a
 * whole update in which energy also changes, or UpdateBombs alone, so that a charge of exactly 200
 * can be checked. The checks read the bomb, wave, panel and energy tables and count the sounds
 * played.
 */
#include "battle_fixture.h"

namespace {

using Bombs = BattleTest;

TEST_F(Bombs, BombPlacedInUpdateOneBurstsInUpdate180IntoFourWaves) {
  StartTwoHumans();
  Place(0, 300, 200);
  Press(0, ActionBomb);
  StepBattle();
  EXPECT_EQ(bombs[0].fuse, 179);
  EXPECT_EQ(bombs[0].col, 3);
  EXPECT_EQ(bombs[0].row, 3);
  EXPECT_EQ(players[0].energy, 806);  // 1000 + 4 - 200 + 2

  pad_hold[0][bindings[0].bomb] = 2;
  Place(0, 470, 300);  // away, so nobody turns the burst
  // Updates 2 to 179 are 178 more steps, taking the fuse from 179 down to 1.
  for (int update = 2; update <= 179; ++update) StepBattle();
  EXPECT_EQ(bombs[0].fuse, 1);
  EXPECT_EQ(LiveWaves(), 0);

  // Update 180 takes the fuse to 0. The bomb bursts and its slot is marked -1, but its owner is
  // kept.
  StepBattle();
  EXPECT_EQ(bombs[0].fuse, -1);
  EXPECT_EQ(bombs[0].owner, 0);
  // Already moved in the same update, all still on the bomb's cell.
  const Wave expected[4] = {{290, 224, Down, 0, 0}, {284, 220, Left, 0, 0}, {290, 216, Up, 0, 0}, {296, 220, Right, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(waves[i].x, expected[i].x);
    EXPECT_EQ(waves[i].y, expected[i].y);
    EXPECT_EQ(waves[i].dir, expected[i].dir);
    EXPECT_EQ(waves[i].owner, 0);
    EXPECT_EQ(waves[i].launched, 0);
  }
  EXPECT_EQ(LiveWaves(), 4);
  EXPECT_EQ(panel_paint[3][3], 1);
  EXPECT_EQ(Count(SoundId::piano0), 1);
}

// One case per reason a drop can be refused, plus two that succeed. placed says whether a bomb and
// 200 energy change hands.
struct DropCase {
  const char* name;
  int32_t energy, lives, kind;
  int8_t sinking;
  bool cell_taken, table_full;
  bool placed;
};

TEST_F(Bombs, DropIsChargedOnlyWhenPlaced) {
  const DropCase cases[] = {
      {"placed", 1000, 5, Human, 0, false, false, true},
      {"exact energy", 200, 5, Com, 0, false, false, true},
      {"short of energy", 199, 5, Human, 0, false, false, false},
      {"sinking", 1000, 5, Human, 1, false, false, false},
      {"no lives", 1000, 0, Human, 0, false, false, false},
      {"absent", 1000, 5, Absent, 0, false, false, false},
      {"cell holds another's bomb", 1000, 5, Human, 0, true, false, false},
      {"64 live bombs", 1000, 5, Human, 0, false, true, false},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    StartTwoHumans();
    // Stands player 0 at (300, 200), on cell (3, 3) as in the first test.
    players[0] = Player{300, 200, c.lives, Down, 0, 0, c.energy, c.sinking, c.kind};
    if (c.cell_taken) bombs[5] = Bomb{3, 3, 50, 1};
    if (c.table_full) {
      // Slot i goes to column i % 8, row i / 8. Slot 27 would land on (3, 3), the player's cell,
      // so it is moved to (0, 0) to leave a full table as the only reason for refusal.
      for (int i = 0; i < kBombSlots; ++i) bombs[i] = Bomb{i % 8, i / 8, 50, 1};
      bombs[27] = Bomb{0, 0, 50, 1};  // every slot live, none on the player's cell
    }
    const int before = LiveBombs();
    Press(0, ActionBomb);
    UpdateBombs();
    EXPECT_EQ(LiveBombs(), before + (c.placed ? 1 : 0));
    EXPECT_EQ(players[0].energy, c.energy - (c.placed ? 200 : 0));
  }
}

// Within one UpdateBombs call the drop is checked before the old bomb's fuse runs out, so the
// first call refuses and the second call places.
TEST_F(Bombs, CellIsFreeAgainOnceItsBombHasBurst) {
  StartTwoHumans();
  Place(0, 300, 200);
  bombs[3] = Bomb{3, 3, 1, 1};
  Press(0, ActionBomb);
  UpdateBombs();  // refused; then the old bomb bursts
  EXPECT_EQ(players[0].energy, 1000);
  EXPECT_EQ(bombs[3].fuse, -1);
  UpdateBombs();
  EXPECT_EQ(players[0].energy, 800);
  EXPECT_EQ(bombs[0].fuse, 179);  // the first free slot
}

// Every wave slot belongs to owner 3 except eight. Bomb 4 takes the first four free slots in
// direction order 0 to 3, then bomb 7 takes the next four. With no wave step run, x stays at each
// bomb cell's column.
TEST_F(Bombs, BombsBurstingInOneUpdateTakeTheLowestFreeWaveSlotsInTurn) {
  for (Wave& w : waves) w = Wave{0, 0, Down, 3, 1};
  const int free_at[] = {2, 9, 17, 30, 31, 64, 100, 200};
  for (int slot : free_at) waves[slot].owner = kFreeOwner;
  bombs[4] = Bomb{1, 1, 1, 0};
  bombs[7] = Bomb{6, 6, 1, 2};
  UpdateBombs();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(free_at[i]);
    const Wave& w = waves[free_at[i]];
    EXPECT_EQ(w.owner, i < 4 ? 0 : 2);
    EXPECT_EQ(w.dir, i % 4);
    EXPECT_EQ(w.x, i < 4 ? 170 : 470);
  }
  EXPECT_EQ(Count(SoundId::piano0), 2);
}

// The first update ages the panel to 45 and the fuse only ticks. The second update removes the
// bomb with no waves and no sound.
TEST_F(Bombs, BombOnAPanelReachingAge45VanishesWithoutBursting) {
  StartTwoHumans();
  bombs[0] = Bomb{2, 2, 100, 1};
  Paint(2, 2, 1, 44);
  StepBattle();
  EXPECT_EQ(bombs[0].fuse, 99);
  EXPECT_EQ(panel_age[2][2], 45);
  StepBattle();
  EXPECT_EQ(bombs[0].fuse, -1);
  EXPECT_EQ(bombs[0].owner, kFreeOwner);
  EXPECT_EQ(LiveWaves(), 0);
  EXPECT_TRUE(played.empty());
}

// A panel with paint 0 and age 180 has just fallen: the 200 energy is still taken, but no bomb
// stays on it.
TEST_F(Bombs, BombDroppedOnAJustFallenPanelIsPaidForAndLost) {
  StartTwoHumans();
  Place(0, 300, 200);
  Paint(3, 3, 0, 180);
  Press(0, ActionBomb);
  UpdateBombs();
  EXPECT_EQ(players[0].energy, 800);
  EXPECT_EQ(LiveBombs(), 0);
  EXPECT_EQ(bombs[0].owner, kFreeOwner);
  EXPECT_EQ(LiveWaves(), 0);
}

// Fuses of 170 cannot run out within these 20 updates, so bombs 1 and 2 can only burst from waves.
TEST_F(Bombs, BombsInARowSetEachOtherOff) {
  StartTwoHumans();
  bombs[0] = Bomb{1, 3, 1, 0};
  bombs[1] = Bomb{2, 3, 170, 1};
  bombs[2] = Bomb{3, 3, 170, 0};
  int burst_update[3] = {};
  for (int update = 1; update <= 20; ++update) {
    StepBattle();
    for (int i = 0; i < 3; ++i) {
      if (bombs[i].fuse == -1 && burst_update[i] == 0) burst_update[i] = update;
    }
  }
  // From a cell's centre a burst wave reaches the next cell, 30 px away, in
  // five updates of 6 px.
  EXPECT_EQ(burst_update[0], 1);
  EXPECT_EQ(burst_update[1], 5);
  EXPECT_EQ(burst_update[2], 10);
  EXPECT_EQ(Count(SoundId::piano0), 3);  // the null platform rings no note
}

}  // namespace
