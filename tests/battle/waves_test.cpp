/*
 * Checks the wave table as firing, bursts and UpdateWaves change it: where a new wave starts and
 * what it costs, and which cell it paints (owner plus one). It also covers where painting and the
 * wave itself stop at the edges, how players turn or stop bomb waves, and how a wave sets off a
 * bomb. Each case calls Reset first, so cases within one test share no state.
 */
#include "battle_fixture.h"

namespace {

using Waves = BattleTest;

TEST_F(Waves, FiredWaveStartsOneCellAheadAndPaintsFromTheNextUpdate) {
  StartTwoHumans();
  players[0].facing = Right;
  Press(0, ActionWave);
  FireWaves();
  // Fired by player 0 facing Right, the wave starts at 170, 93 with launched 1, the flag the other
  // tests use for fired waves as opposed to burst waves.
  EXPECT_EQ(waves[0].x, 170);
  EXPECT_EQ(waves[0].y, 93);
  EXPECT_EQ(waves[0].dir, Right);
  EXPECT_EQ(waves[0].owner, 0);
  EXPECT_EQ(waves[0].launched, 1);
  // The 450 charge leaves 550.
  EXPECT_EQ(players[0].energy, 550);
  EXPECT_EQ(panel_paint[0][1], 0);

  UpdateWaves();
  // One update moves the wave 6 px and only then paints row 0, column 1 with owner 0 plus one.
  EXPECT_EQ(waves[0].x, 176);
  EXPECT_EQ(panel_paint[0][1], 1);
}

struct FireCase {
  const char* name;
  int32_t energy;
  bool table_full;
  bool fired;
};

TEST_F(Waves, FiringIsChargedOnlyWhenAWaveIsMade) {
  // 450 exactly fires and 449 does nothing. A full table refuses the wave and takes no energy
  // either.
  const FireCase cases[] = {
      {"exact energy", 450, false, true},
      {"short of energy", 449, false, false},
      {"256 live waves", 1000, true, false},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    StartTwoHumans();
    players[0].energy = c.energy;
    if (c.table_full) {
      // With every slot live (owner 1), no free slot is left.
      for (Wave& w : waves) w = Wave{300, 200, Down, 1, 1};
    }
    const int before = LiveWaves();
    Press(0, ActionWave);
    FireWaves();
    EXPECT_EQ(LiveWaves(), before + (c.fired ? 1 : 0));
    EXPECT_EQ(players[0].energy, c.energy - (c.fired ? 450 : 0));
  }
}

// Fired from the corner towards the edge, the wave still counts as being in
// column 0 or row 0 while truncation rounds its cell up to 0.
TEST_F(Waves, WaveFiredOffTheBoardPaintsTheShootersCornerUntilPastTheEdge) {
  const struct {
    int8_t facing;
    int32_t last_painting;
  } cases[] = {{Left, 26}, {Up, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.facing);
    Reset();
    StartTwoHumans();
    players[0].facing = c.facing;
    Press(0, ActionWave);
    FireWaves();
    int32_t last = 0;
    for (int i = 0; i < 10; ++i) {
      // Cleared before each update so that a 1 afterwards means this very update painted the
      // corner; last keeps the coordinate from the latest such update.
      panel_paint[0][0] = 0;
      UpdateWaves();
      if (panel_paint[0][0] == 1) last = c.facing == Left ? waves[0].x : waves[0].y;
    }
    EXPECT_EQ(last, c.last_painting);
  }
}

struct EdgeCase {
  int32_t x, y, dir;
  bool painted;
  int32_t col, row;
};

TEST_F(Waves, PaintingStopsAtTheRightAndBottomEdgesAtOnce) {
  // Each pair straddles an edge: a Right wave at 548 paints column 7 and one at 554 paints
  // nothing; a Down wave at 395 paints row 7 and one at 396 paints nothing.
  const EdgeCase cases[] = {
      {548, 220, Right, true, 7, 3}, {554, 220, Right, false, 0, 0},
      {290, 395, Down, true, 3, 7},  {290, 396, Down, false, 0, 0},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    Reset();
    waves[0] = Wave{c.x, c.y, c.dir, 1, 1};
    UpdateWaves();
    int painted = 0;
    for (auto& row : panel_paint) {
      for (int32_t v : row) painted += v != 0;
    }
    EXPECT_EQ(painted, c.painted ? 1 : 0);
    if (c.painted) {
      // Owner 1 paints 2.
      EXPECT_EQ(panel_paint[c.row][c.col], 2);
    }
  }
}

struct RemovalCase {
  int32_t x, y, dir;
  bool live;
};

TEST_F(Waves, WaveIsFreedOnlyOnceBeyondTheRemovalBounds) {
  // Positions are before the update: a Right wave at 694 survives and one at 695 is freed. The
  // other directions have the same one-pixel boundary at -54/-55, 536/537 and -56/-57.
  const RemovalCase cases[] = {
      {694, 200, Right, true}, {695, 200, Right, false}, {-54, 200, Left, true}, {-55, 200, Left, false},
      {300, 536, Down, true},  {300, 537, Down, false},  {300, -56, Up, true},   {300, -57, Up, false},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    Reset();
    waves[0] = Wave{c.x, c.y, c.dir, 1, 0};
    UpdateWaves();
    EXPECT_EQ(waves[0].owner < kFreeOwner, c.live);
  }
}

struct DeflectCase {
  const char* name;
  int8_t facing;
  int8_t launched, sinking;
  int32_t lives, kind;
  int second_facing;  // -1: nobody else on the cell
  bool live;
  int32_t dir, x, y;
};

// A bomb wave travelling Right enters cell (3, 3) at (290, 220); player 1
// stands there at (300, 200), player 2 at (310, 210) when present.
TEST_F(Waves, PlayersTurnAndStopBombWaves) {
  const DeflectCase cases[] = {
      {"head-on stops", Left, 0, 0, 5, Human, -1, false, 0, 0, 0},
      {"from behind passes", Right, 0, 0, 5, Human, -1, true, Right, 290, 220},
      {"from the side turns up", Up, 0, 0, 5, Human, -1, true, Up, 300, 200},
      {"from the side turns down", Down, 0, 0, 5, Com, -1, true, Down, 300, 200},
      {"fired waves pass", Left, 1, 0, 5, Human, -1, true, Right, 290, 220},
      {"sinking player lets it pass", Left, 0, 1, 5, Human, -1, true, Right, 290, 220},
      {"player without lives", Left, 0, 0, 0, Human, -1, true, Right, 290, 220},
      {"absent slot", Left, 0, 0, 5, Absent, -1, true, Right, 290, 220},
      {"turned then stopped by the next", Up, 0, 0, 5, Human, Down, false, 0, 0, 0},
      {"turned twice", Up, 0, 0, 5, Human, Left, true, Left, 310, 210},
      {"a stopped wave stays stopped", Left, 0, 0, 5, Human, Up, false, 0, 0, 0},
  };
  for (const DeflectCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Start({c.kind, Human, Absent, Absent});
    // Player 0 is rebuilt whole so that lives, facing, sinking and kind all come from the case.
    players[0] = Player{300, 200, c.lives, c.facing, 0, 0, 1000, c.sinking, c.kind};
    if (c.second_facing >= 0) {
      Place(1, 310, 210);
      players[1].facing = static_cast<int8_t>(c.second_facing);
    }
    // From 284, one 6 px step brings the wave to 290, entering cell (3, 3), where owner 2 paints 3
    // if the wave survives.
    waves[0] = Wave{284, 220, Right, 2, c.launched};
    UpdateWaves();
    ASSERT_EQ(waves[0].owner < kFreeOwner, c.live);
    // A stopped wave leaves the cell unpainted.
    EXPECT_EQ(panel_paint[3][3], c.live ? 3 : 0);
    if (!c.live) continue;
    // A turned wave snaps to the turning player's position; a passing wave stays on its own line.
    EXPECT_EQ(waves[0].dir, c.dir);
    EXPECT_EQ(waves[0].x, c.x);
    EXPECT_EQ(waves[0].y, c.y);
    EXPECT_EQ(waves[0].owner, 2);
  }
}

TEST_F(Waves, PlayerOnABurstingBombSendsThreeWavesItsWay) {
  StartTwoHumans();
  Place(0, 300, 200);
  players[0].facing = Right;
  // The bomb at cell (3, 3) has fuse 1, so UpdateBombs bursts it into slots 0 to 3 before
  // UpdateWaves brings them to the player.
  bombs[0] = Bomb{3, 3, 1, 1};
  UpdateBombs();
  UpdateWaves();
  EXPECT_EQ(waves[1].owner, kFreeOwner);  // the Left wave met the player head-on
  for (int i : {0, 2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(waves[i].owner, 1);
    EXPECT_EQ(waves[i].dir, Right);
  }
  // The turned wave sits on the player's point, while wave 3 kept its own line at y 220.
  EXPECT_EQ(waves[0].x, 300);
  EXPECT_EQ(waves[0].y, 200);
  EXPECT_EQ(waves[3].x, 296);
  EXPECT_EQ(waves[3].y, 220);
}

struct ChainCase {
  const char* name;
  Wave wave;
  Bomb bomb;
  bool burst;
  int live_waves;
};

TEST_F(Waves, WaveReachingABombSetsItOff) {
  const ChainCase cases[] = {
      {"bomb wave is used up", {335, 220, Right, 2, 0}, {4, 3, 100, 1}, true, 4},
      {"fired wave travels on", {335, 220, Right, 2, 1}, {4, 3, 100, 1}, true, 5},
      {"just off the left edge", {36, 93, Left, 2, 0}, {0, 0, 100, 1}, true, 4},
      {"not yet in the cell", {308, 220, Right, 2, 0}, {4, 3, 100, 1}, false, 1},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    waves[0] = c.wave;
    bombs[9] = c.bomb;
    UpdateWaves();
    // A burst bomb's fuse becomes -1.
    EXPECT_EQ(bombs[9].fuse, c.burst ? -1 : 100);
    EXPECT_EQ(LiveWaves(), c.live_waves);
    EXPECT_EQ(Count(SoundId::piano0), c.burst ? 1 : 0);
    if (!c.burst) continue;
    // The burst's own waves wait for the next update where they were made.
    const int first = c.wave.launched ? 1 : 0;
    // A surviving fired wave keeps slot 0 and pushes the burst's first wave to slot 1. Burst waves
    // take the bomb's owner, 1, not the wave's owner.
    EXPECT_EQ(waves[first].x, CellCentreX(c.bomb.col));
    EXPECT_EQ(waves[first].y, CellCentreY(c.bomb.row));
    EXPECT_EQ(waves[first].owner, 1);
    EXPECT_EQ(waves[first].launched, 0);
    if (c.wave.launched) {
      // The fired wave moved its usual 6 px.
      EXPECT_EQ(waves[0].x, c.wave.x + 6);
    }
  }
}

TEST_F(Waves, BurstWithoutFourFreeSlotsMakesWhatFitsAndNoNote) {
  for (int free_slots : {3, 4}) {
    SCOPED_TRACE(free_slots);
    Reset();
    // All slots are made live with owner 3; then three or four of them are freed, out of index
    // order.
    for (Wave& w : waves) w = Wave{0, 0, Down, 3, 1};
    const int free_at[4] = {10, 100, 255, 40};
    for (int i = 0; i < free_slots; ++i) waves[free_at[i]].owner = kFreeOwner;
    SpawnBurst(2, 5, 0);
    // The burst fills free slots in ascending index order, Down first and Left next, so the table
    // ends full either way; with three free slots one wave is never made.
    EXPECT_EQ(LiveWaves(), kWaveSlots);
    EXPECT_EQ(waves[10].dir, Down);
    EXPECT_EQ(waves[10].x, 230);
    EXPECT_EQ(waves[10].y, 300);
    EXPECT_EQ(waves[10].owner, 0);
    EXPECT_EQ(waves[10].launched, 0);
    // Left goes to the second free slot: 40 when it is free, else 100.
    EXPECT_EQ(waves[free_slots == 4 ? 40 : 100].dir, Left);
    // The note sounds only when all four waves fit.
    EXPECT_EQ(Count(SoundId::piano0), free_slots == 4 ? 1 : 0);
  }
}

}  // namespace
