/*
 * Checks how COM players choose their intents: fleeing to a safer nearby cell, drifting back to
 * the middle of their cell, walking toward a nearby unfired bomb wave, and the bomb, mark and wave
 * wishes at their thresholds. Each case resets the board through the ComTest fixture, places a COM
 * with PlaceCom, shapes the danger and panel_age grids, then calls DecideComIntents or
 * StepComPlayers and reads com_intent or the player's velocity. Fixture subclasses give each group
 * a Ready helper that builds one shared starting position. The random seed is set before any test
 * that depends on the mark chance or counts draws.
 */
#include <vector>

#include "com_fixture.h"

namespace {

using ComFleeTest = ComTest;

// A value for one cell, given relative to the COM's cell (3, 3): it is written to row 3 + dr and
// column 3 + dc of danger or panel_age.
struct CellValue {
  int dc, dr;
  int32_t value;
};

// One flee scenario. Level follows the case names: 0 weak, 1 normal, 2 strong. The two lists
// overwrite danger and panel age around (3, 3), and move_x, move_y are the intent expected
// afterwards.
struct FleeCase {
  const char* name;
  int32_t level;
  int32_t own;  // D, the COM's cell with its own presence taken off
  std::vector<CellValue> danger_around;
  std::vector<CellValue> age_around;
  int32_t move_x, move_y;
};

// The COM stands in cell (3, 3); every cell not named has danger 99.
TEST_F(ComFleeTest, ChoosesAmongTheEightCandidates) {
  // A candidate wins only when it is strictly below the best so far, which starts at D, so ties
  // keep the earlier candidate. Left comes before right, one down before two down and then up, and
  // one down before two right. A two-cell candidate yields a one-step move in its direction, and a
  // sideways choice zeroes move_y. Strong COMs also refuse a first step whose panel age is 15 or
  // more, and for a two-cell move they judge by the cell in between.
  const FleeCase cases[] = {
      {"nothing below D: stays", 1, 10, {}, {}, 0, 0},
      {"equal to D is not safer", 1, 10, {{0, 1, 10}, {-1, 0, 10}}, {}, 0, 0},
      {"one down", 1, 10, {{0, 1, 9}}, {}, 0, +1},
      {"two up, over the cell between", 1, 10, {{0, -2, 4}}, {}, 0, -1},
      {"first of equals wins", 1, 10, {{-1, 0, 7}, {1, 0, 7}}, {}, -1, 0},
      {"later strictly safer wins", 1, 10, {{0, 1, 5}, {2, 0, 4}}, {}, +1, 0},
      {"sideways clears the vertical wish", 1, 10, {{0, -1, 5}, {-2, 0, 3}}, {}, -1, 0},
      // Two down is measured against D alone and then stands as the best,
      // so the cell above at 5 beats it although the cell below held 2.
      {"two down replaces a better best", 1, 10, {{0, 1, 2}, {0, 2, 8}, {0, -1, 5}}, {}, 0, -1},
      {"without it the best of 2 holds", 1, 10, {{0, 1, 2}, {0, -1, 5}}, {}, 0, +1},
      {"strong avoids a first step aged 15", 2, 10, {{0, 1, 2}, {0, -1, 5}}, {{0, 1, 15}}, 0, -1},
      {"strong takes a first step aged 14", 2, 10, {{0, 1, 2}, {0, -1, 5}}, {{0, 1, 14}}, 0, +1},
      {"strong judges two down by the cell between", 2, 10, {{0, 2, 1}}, {{0, 1, 15}, {0, 2, 0}}, 0, 0},
      {"strong ignores the age of the far cell", 2, 10, {{-2, 0, 1}}, {{-2, 0, 100}}, -1, 0},
      {"normal ignores ages", 1, 10, {{0, 1, 2}, {0, -1, 5}}, {{0, 1, 15}}, 0, +1},
      {"weak ignores ages", 0, 10, {{0, 1, 2}}, {{0, 1, 170}}, 0, +1},
  };
  for (const FleeCase& c : cases) {
    ResetBoard();
    // Energy 0 is below every energy threshold the wish tests below probe, so only the move
    // decision is in play.
    PlaceCom(0, c.level, 3, 3).energy = 0;
    // With 99 everywhere, no unnamed neighbour can beat D.
    FillDanger(99);
    // The COM's presence adds 3 to its own cell, so writing own + 3 gives D = own.
    danger[3][3] = c.own + 3;
    for (const CellValue& v : c.danger_around) danger[3 + v.dr][3 + v.dc] = v.value;
    for (const CellValue& v : c.age_around) panel_age[3 + v.dr][3 + v.dc] = v.value;
    DecideComIntents();
    EXPECT_EQ(com_intent[0].move_x, c.move_x) << c.name;
    EXPECT_EQ(com_intent[0].move_y, c.move_y) << c.name;
    // Deciding must restore the COM's presence: its cell still reads own + 3 afterwards.
    EXPECT_EQ(danger[3][3], c.own + 3) << c.name;
  }
}

TEST_F(ComFleeTest, EdgeOfAnEmptyBoardSendsItInward) {
  // Column 0 has danger 1 from the side off the board; the cell two to the
  // right is the first with 0.
  PlaceCom(0, 1, 0, 3);
  StepComPlayers();
  EXPECT_EQ(com_intent[0].move_x, +1);
  EXPECT_EQ(com_intent[0].move_y, 0);
  // From the middle of column 1 the same step yields no move, so the first +1 was a single step
  // inward and not a lasting wish to walk.
  players[0].x = CellCentreX(1);
  StepComPlayers();
  EXPECT_EQ(com_intent[0].move_x, 0);
  EXPECT_EQ(com_intent[0].move_y, 0);
}

using ComRecentreTest = ComTest;

// The offsets are measured from 30 left of and 20 above the cell centre, so (30, 20) is the centre
// itself. The cases put the still zone at centre x -10..+10 and centre y -7..+6. Outside it the
// COM gets velocity 1 toward the centre, and when both axes are off, only vx is set. For example,
// xoff 19 is centre x - 11, which gives vx +1.
TEST_F(ComRecentreTest, DriftsToTheMiddleSidewaysFirst) {
  struct Case {
    int32_t xoff, yoff;
    double vx, vy;
  } cases[] = {
      {5, 30, +1, 0},  {19, 20, +1, 0}, {20, 20, 0, 0},  {40, 20, 0, 0},  {41, 5, -1, 0},
      {30, 12, 0, +1}, {30, 13, 0, 0},  {30, 26, 0, 0},  {30, 27, 0, -1},
  };
  for (const Case& c : cases) {
    ResetBoard();
    Player& com = PlaceCom(0, 2, 3, 3);
    com.x = CellCentreX(3) - 30 + c.xoff;
    com.y = CellCentreY(3) - 20 + c.yoff;
    com.facing = Left;
    // A stale move wish of (1, 1) is seeded to show that re-centring clears it. The last field
    // keeps the level at 2.
    com_intent[0] = ComIntent{1, 1, 0, 0, 0, 2};
    StepComPlayers();
    // Re-centring works through vx and vy, not the move intent, and leaves facing alone.
    EXPECT_EQ(com.vx, c.vx) << c.xoff << "," << c.yoff;
    EXPECT_EQ(com.vy, c.vy) << c.xoff << "," << c.yoff;
    EXPECT_EQ(com.facing, Left);
    EXPECT_EQ(com_intent[0].move_x, 0);
    EXPECT_EQ(com_intent[0].move_y, 0);
  }
}

TEST_F(ComRecentreTest, SetsNoStepWhenItMustFlee) {
  Player& com = PlaceCom(0, 1, 3, 3);
  // This puts the COM 25 left of centre, outside the still zone. Ageing its own panel to 1 is what
  // makes it flee, and then no re-centring velocity is set.
  com.x -= 25;
  panel_age[3][3] = 1;
  StepComPlayers();
  EXPECT_EQ(com.vx, 0);
  EXPECT_EQ(com.vy, 0);
}

// The COM stands at (300, 230), in cell (3, 3), on a cell it must leave but
// with nowhere safer to go.
class ComWaveApproachTest : public ComTest {
 protected:
  // Builds the position in the class comment: danger 13 gives D = 10 against 99 everywhere else,
  // so fleeing finds nothing, and energy 0 keeps the wish rules quiet.
  Player& Ready(int32_t level, int8_t facing) {
    Player& com = PlaceCom(0, level, 3, 3);
    com.x = 300;
    com.y = 230;
    com.facing = facing;
    com.energy = 0;
    FillDanger(99);
    danger[3][3] = 13;
    return com;
  }
  // An unfired wave at (x, y) heading Down. The last field is the launched flag that the approach
  // cases vary.
  static void BombWave(int slot, int32_t x, int32_t y) { waves[slot] = Wave{x, y, Down, 1, 0}; }
};

// Distance is |dx| + |dy| from (300, 230): 30 + 20 = 50 approaches, while 40 + 20 = 60 does not.
// The larger of |dx| and |dy| picks the axis, and a tie goes vertical. A wave sharing the COM's
// column (x 310) or row (y 235) is skipped, as is one already launched.
TEST_F(ComWaveApproachTest, NormalWalksToANearbyBombWave) {
  struct Case {
    const char* name;
    int32_t wx, wy;
    int8_t launched;
    int32_t move_x, move_y;
  } cases[] = {
      {"right: |dx| larger", 330, 250, 0, +1, 0},
      {"down: |dy| as large", 320, 250, 0, 0, +1},
      {"left", 259, 240, 0, -1, 0},
      {"up", 320, 199, 0, 0, -1},
      {"60 away is too far", 340, 250, 0, 0, 0},
      {"same column is ignored", 310, 250, 0, 0, 0},
      {"same row is ignored", 330, 235, 0, 0, 0},
      {"a fired wave is ignored", 330, 250, 1, 0, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready(1, Up);
    waves[9] = Wave{c.wx, c.wy, Left, 2, c.launched};
    DecideComIntents();
    EXPECT_EQ(com_intent[0].move_x, c.move_x) << c.name;
    EXPECT_EQ(com_intent[0].move_y, c.move_y) << c.name;
  }
}

// Both waves are close enough, but only the nearer one, 40 away and downward, counts. A normal COM
// turns to it whatever its facing, a strong one moves only if it already faces that way, and a
// weak one never approaches.
TEST_F(ComWaveApproachTest, OnlyTheNearestCountsAndStrongKeepsItsFacing) {
  struct Case {
    const char* name;
    int32_t level;
    int8_t facing;
    int32_t move_x, move_y;
  } cases[] = {
      {"normal turns to the nearest", 1, Left, 0, +1},
      {"strong not facing it does nothing", 2, Right, 0, 0},
      {"strong facing it walks on", 2, Down, 0, +1},
      {"weak never approaches", 0, Down, 0, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready(c.level, c.facing);
    BombWave(3, 320, 250);  // 40 away, below-right: down
    BombWave(4, 330, 250);  // 50 away: right, but farther than the first
    DecideComIntents();
    EXPECT_EQ(com_intent[0].move_x, c.move_x) << c.name;
    EXPECT_EQ(com_intent[0].move_y, c.move_y) << c.name;
  }
}

TEST_F(ComWaveApproachTest, OverridesTheFleeingMoveButNotOnASafeCell) {
  Ready(1, Up);
  // Danger is indexed by row, then column, so this makes column 2 safer and the flee move is left.
  danger[3][2] = 5;  // fleeing left
  BombWave(0, 330, 250);
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, +1);

  // With D = 0 the cell is safe. No wave approach happens, and the COM drifts toward the middle of
  // its cell instead, here upward.
  danger[3][3] = 3;  // safe: re-centres instead
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, 0);
  EXPECT_EQ(com_intent[0].move_y, 0);
  EXPECT_EQ(players[0].vy, -1);
}

// A weak COM alone in cell (3, 3) of a calm map: D = 0 and N is whatever the
// case puts on the cell to its right.
class ComWishTest : public ComTest {
 protected:
  // Zero danger everywhere, with 3 on the COM's own cell for its presence, so D = 0.
  Player& Ready(int32_t level) {
    Player& com = PlaceCom(0, level, 3, 3);
    FillDanger(0);
    danger[3][3] = 3;
    return com;
  }
};

// A bomb is wished only when energy is above 500, N is below 10, fewer than 7 bombs and fewer than
// 14 waves are live, and at most 31 panels have age 36. Mark and wave wishes are seeded to 1 to
// show that a weak COM clears them.
TEST_F(ComWishTest, BombWishAtItsThresholds) {
  struct Case {
    const char* name;
    int32_t energy, neighbourhood;
    int bombs, waves, sinking_panels;
    int8_t want;
  } cases[] = {
      {"all clear", 1000, 0, 0, 0, 0, 1},
      {"energy 501", 501, 0, 0, 0, 0, 1},
      {"energy 500", 500, 0, 0, 0, 0, 0},
      {"neighbourhood 9", 1000, 9, 0, 0, 0, 1},
      {"neighbourhood 10", 1000, 10, 0, 0, 0, 0},
      {"6 bombs", 1000, 0, 6, 0, 0, 1},
      {"7 bombs", 1000, 0, 7, 0, 0, 0},
      {"13 waves", 1000, 0, 0, 13, 0, 1},
      {"14 waves", 1000, 0, 0, 14, 0, 0},
      {"33 calm panels", 1000, 0, 0, 0, 31, 1},
      {"32 calm panels", 1000, 0, 0, 0, 32, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready(0).energy = c.energy;
    danger[3][4] = c.neighbourhood;
    AddLiveBombs(c.bombs);
    AddLiveWaves(c.waves, 1);
    SetPanelAges(c.sinking_panels, 36);
    com_intent[0].want_mark = 1;
    com_intent[0].want_wave = 1;
    DecideComIntents();
    EXPECT_EQ(com_intent[0].want_bomb, c.want) << c.name;
    EXPECT_EQ(com_intent[0].want_mark, 0) << c.name;
    EXPECT_EQ(com_intent[0].want_wave, 0) << c.name;
  }
}

// The first number a seed gives, to choose seeds for the mark chance.
int FirstDraw(uint32_t seed) {
  SeedRandom(seed);
  return NextRandom();
}

// Tries seeds from 1 upward and returns the first one whose first draw satisfies fits.
uint32_t SeedWhoseFirstDraw(bool (*fits)(int)) {
  uint32_t seed = 1;
  while (!fits(FirstDraw(seed))) ++seed;
  return seed;
}

// With a bomb wish, a mark is wished when the draw is divisible by 3. Without one (7 live bombs
// block it), the draw must be divisible by 35 and energy must be above 750. Fewer than 12 marks
// and fewer than 7 waves must be live, and N of 10 blocks it. Each predicate excludes the other
// divisor, so each seed isolates one rule.
TEST_F(ComWishTest, MarkWishFollowsTheDrawAndTheCounts) {
  const uint32_t third = SeedWhoseFirstDraw([](int r) { return r % 3 == 0 && r % 35 != 0; });
  const uint32_t not_third = SeedWhoseFirstDraw([](int r) { return r % 3 != 0 && r % 35 != 0; });
  const uint32_t one_in_35 = SeedWhoseFirstDraw([](int r) { return r % 35 == 0 && r % 3 != 0; });
  struct Case {
    const char* name;
    uint32_t seed;
    int32_t energy, neighbourhood;
    int bombs, waves, marks;
    int8_t want_bomb, want_mark;
  } cases[] = {
      {"with a bomb, one in three", third, 1000, 0, 0, 0, 0, 1, 1},
      {"with a bomb, missed", not_third, 1000, 0, 0, 0, 0, 1, 0},
      {"with a bomb, 1 in 35 is not enough", one_in_35, 1000, 0, 0, 0, 0, 1, 0},
      {"no bomb, one in 35", one_in_35, 1000, 0, 7, 0, 0, 0, 1},
      {"no bomb, one in three is not enough", third, 1000, 0, 7, 0, 0, 0, 0},
      {"no bomb needs energy 751", one_in_35, 751, 0, 7, 0, 0, 0, 1},
      {"no bomb, energy 750", one_in_35, 750, 0, 7, 0, 0, 0, 0},
      {"11 marks", third, 1000, 0, 0, 0, 11, 1, 1},
      {"12 marks", third, 1000, 0, 0, 0, 12, 1, 0},
      {"6 waves", third, 1000, 0, 0, 6, 0, 1, 1},
      {"7 waves", third, 1000, 0, 0, 7, 0, 1, 0},
      {"neighbourhood 10", one_in_35, 1000, 10, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Normal and strong COMs follow the same mark and bomb rules.
    for (int32_t level : {1, 2}) {
      ResetBoard();
      Ready(level).energy = c.energy;
      danger[3][4] = c.neighbourhood;
      AddLiveBombs(c.bombs);
      AddLiveWaves(c.waves, 1);
      AddLiveMarks(c.marks);
      // Seeding just before the decision makes the chosen first draw the one the COM sees.
      SeedRandom(c.seed);
      DecideComIntents();
      EXPECT_EQ(com_intent[0].want_bomb, c.want_bomb) << c.name << " level " << level;
      EXPECT_EQ(com_intent[0].want_mark, c.want_mark) << c.name << " level " << level;
    }
  }
}

// Draws are counted by replaying the seed: after the step, the next number must equal the (draws +
// 1)th number from a fresh start. For levels {2, 0, 1, human}, the two non-weak COMs draw once
// each, giving 2.
TEST_F(ComWishTest, OneDrawPerNormalOrStrongComAndNoneForWeak) {
  struct Case {
    int32_t levels[4];  // -1: a human slot
    int draws;
  } cases[] = {
      {{0, 0, 0, 0}, 0}, {{1, -1, -1, -1}, 1}, {{2, 0, 1, -1}, 2}, {{2, 2, 1, 1}, 4}, {{-1, 0, 2, 0}, 1},
  };
  for (const auto& c : cases) {
    ResetBoard();
    for (int p = 0; p < kPlayers; ++p) {
      if (c.levels[p] < 0) {
        // Slot p sits at column 2p, row p, so no two players share a cell.
        Place(p, Human, 2 * p, p);
      } else {
        PlaceCom(p, c.levels[p], 2 * p, p);
      }
    }
    bombs[0] = Bomb{2, 1, 50, 0};  // some COMs flee, some re-centre
    for (int update = 0; update < 3; ++update) {
      SeedRandom(4242 + update);
      StepComPlayers();
      const int after = NextRandom();
      SeedRandom(4242 + update);
      for (int i = 0; i < c.draws; ++i) NextRandom();
      EXPECT_EQ(after, NextRandom()) << "COMs with " << c.draws << " draws, update " << update;
    }
  }
}

// The human slot's intent stays exactly as seeded. The COM with no lives still has its moves and
// wave wish cleared, while its level stays 1.
TEST_F(ComWishTest, OnlyComSlotsGetIntents) {
  Place(1, Human, 5, 5);
  com_intent[1] = ComIntent{1, -1, 1, 1, 1, 2};
  PlaceCom(2, 1, 6, 6).lives = 0;  // out, but still a COM
  com_intent[2] = ComIntent{1, -1, 1, 1, 1, 1};
  Ready(0);
  StepComPlayers();
  EXPECT_EQ(com_intent[1].move_x, 1);
  EXPECT_EQ(com_intent[1].move_y, -1);
  EXPECT_EQ(com_intent[1].want_bomb, 1);
  EXPECT_EQ(com_intent[1].want_wave, 1);
  EXPECT_EQ(com_intent[2].move_x, 0);
  EXPECT_EQ(com_intent[2].move_y, 0);
  EXPECT_EQ(com_intent[2].want_wave, 0);
  EXPECT_EQ(com_intent[2].level, 1);
}

// A strong COM in cell (3, 3) that cannot flee (every other cell 99), with
// D = 8, energy 1000 and an unpainted panel: the line-up holds.
class ComLineUpTest : public ComTest {
 protected:
  // Slot 1 as a strong COM. Danger 11 on its cell gives D = 8.
  Player& Ready() {
    Player& com = PlaceCom(1, 2, 3, 3);
    FillDanger(99);
    danger[3][3] = 8 + 3;
    return com;
  }
};

// Among the players in its row or column, the COM turns to the last one in board order, which runs
// column by column and, within a column, row by row. It wishes a wave but no bomb, and on its own
// cell it wishes the wave without turning.
TEST_F(ComLineUpTest, TurnsToTheLastSlotInLineInBoardOrder) {
  struct Target {
    int slot;
    int32_t col, row;
  };
  struct Case {
    const char* name;
    std::vector<Target> targets;
    int32_t move_x, move_y;
  } cases[] = {
      {"below in the column", {{0, 3, 6}}, 0, +1},
      {"left in the row", {{2, 1, 3}}, -1, 0},
      {"column 3 comes after column 1", {{0, 3, 6}, {2, 1, 3}}, 0, +1},
      {"column 6 comes after column 3", {{0, 3, 1}, {3, 6, 3}}, +1, 0},
      {"row 5 after row 1 in one column", {{3, 3, 1}, {0, 3, 5}}, 0, +1},
      {"on its own cell: no turn", {{0, 3, 3}}, 0, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready();
    for (const Target& t : c.targets) Place(t.slot, Human, t.col, t.row);
    DecideComIntents();
    EXPECT_EQ(com_intent[1].want_wave, 1) << c.name;
    EXPECT_EQ(com_intent[1].want_bomb, 0) << c.name;
    EXPECT_EQ(com_intent[1].move_x, c.move_x) << c.name;
    EXPECT_EQ(com_intent[1].move_y, c.move_y) << c.name;
  }
}

TEST_F(ComLineUpTest, CountsSlotsThatDoNotPlay) {
  Ready();
  // Slot 0 is absent with no lives, yet as the only slot in the row it still draws the COM left.
  Place(0, Absent, 0, 3).lives = 0;  // an empty slot left in the COM's row
  DecideComIntents();
  EXPECT_EQ(com_intent[1].want_wave, 1);
  EXPECT_EQ(com_intent[1].move_x, -1);

  // Column 3 comes after column 0 in board order, so this out player takes over and the COM turns
  // down.
  Place(2, Human, 3, 5).lives = 0;  // out, but in the COM's column
  DecideComIntents();
  EXPECT_EQ(com_intent[1].move_x, 0);
  EXPECT_EQ(com_intent[1].move_y, +1);
}

// The line-up needs level 2, energy above 450, D of at least 8 and an unpainted panel (age 0).
TEST_F(ComLineUpTest, ConditionsAtTheirThresholds) {
  struct Case {
    const char* name;
    int32_t level, energy, own, age;
    int8_t want;
  } cases[] = {
      {"all hold", 2, 451, 8, 0, 1},  {"energy 450", 2, 450, 8, 0, 0}, {"D 7", 2, 1000, 7, 0, 0},
      {"painted cell", 2, 1000, 8, 1, 0}, {"normal never fires", 1, 1000, 8, 0, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready().energy = c.energy;
    // The level is read from the intent, so overriding it here turns the strong COM into a normal
    // one.
    com_intent[1].level = c.level;
    danger[3][3] = c.own + 3;
    panel_age[3][3] = c.age;
    // A target straight above in the column, so a fired line-up also means move_y -1.
    Place(0, Human, 3, 0);
    DecideComIntents();
    EXPECT_EQ(com_intent[1].want_wave, c.want) << c.name;
    EXPECT_EQ(com_intent[1].move_y, c.want ? -1 : 0) << c.name;
  }
}

// A strong COM at the middle of cell (3, 3) with nowhere safer to go, N far
// above 40, D = 9 and 15 live waves: the aim rule holds. Its panel is painted,
// so the line-up rule stays out of the way.
class ComAimTest : public ComTest {
 protected:
  // Slot 0 as a strong COM with D = 9 on a panel aged 1, and 15 waves made live.
  Player& Ready() {
    Player& com = PlaceCom(0, 2, 3, 3);
    FillDanger(99);
    danger[3][3] = 9 + 3;
    panel_age[3][3] = 1;
    AddLiveWaves(15, 1);
    return com;
  }
  // Puts a human on the COM's own cell, then shifts it by (dx, dy) pixels.
  static void PlaceAt(int p, int32_t dx, int32_t dy) {
    Place(p, Human, 3, 3);
    players[p].x += dx;
    players[p].y += dy;
  }
};

// The closest line of fire is the smallest sideways offset from the COM's row or column.
TEST_F(ComAimTest, TurnsToTheClosestLineOfFire) {
  Ready();
  PlaceAt(1, 100, 5);   // right, 5 off the row
  PlaceAt(2, -30, 20);  // left, 20 off
  PlaceAt(3, 3, -100);  // above, 3 off the column: the closest
  DecideComIntents();
  EXPECT_EQ(com_intent[0].want_wave, 1);
  EXPECT_EQ(com_intent[0].want_bomb, 0);
  EXPECT_EQ(com_intent[0].move_x, 0);
  EXPECT_EQ(com_intent[0].move_y, -1);

  // Without lives, slot 3 is skipped and slot 1, 5 off the row, wins.
  players[3].lives = 0;
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, +1);

  players[3].lives = 3;
  // Unlike the line-up count, the aim also skips an absent slot even when it has lives.
  players[3].kind = Absent;
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, +1);

  PlaceAt(1, -100, 20);  // left, 20 off the row
  PlaceAt(2, 0, 90);     // below, right on the column
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, 0);
  EXPECT_EQ(com_intent[0].move_y, +1);

  PlaceAt(1, 100, 5);
  PlaceAt(2, -100, -5);  // as close as slot 1: the first found keeps it
  DecideComIntents();
  EXPECT_EQ(com_intent[0].move_x, +1);
}

// Firing needs energy above 450, at least 15 live waves, N above 40, and either D of at least 9 or
// D = 8 on a panel aged 10 or more.
TEST_F(ComAimTest, ConditionsAtTheirThresholds) {
  struct Case {
    const char* name;
    int32_t energy, own, age;
    int32_t last_neighbour;  // the others hold 99, or 8 when this is set
    int waves;
    int8_t want;
  } cases[] = {
      {"all hold", 451, 9, 1, 0, 15, 1},
      {"energy 450", 450, 9, 1, 0, 15, 0},
      {"14 waves", 1000, 9, 1, 0, 14, 0},
      {"D 8 on a panel aged 9", 1000, 8, 9, 0, 15, 0},
      {"D 8 on a panel aged 10", 1000, 8, 10, 0, 15, 1},
      {"N 41", 1000, 8, 10, 9, 15, 1},
      {"N 40", 1000, 8, 10, 8, 15, 0},
  };
  for (const auto& c : cases) {
    ResetBoard();
    Ready().energy = c.energy;
    danger[3][3] = c.own + 3;
    panel_age[3][3] = c.age;
    if (c.last_neighbour > 0) {
      // Neighbours no safer than D, so it does not flee: N = 8 + 8 + 8 + 8 + last.
      danger[3][2] = danger[2][3] = danger[4][3] = 8;
      danger[3][4] = c.last_neighbour;
    }
    // Freeing every wave first makes the live count exactly c.waves rather than 15 plus c.waves.
    for (Wave& wave : waves) wave.owner = kFreeOwner;
    AddLiveWaves(c.waves, 1);
    // The target is on the COM's row to the right, so a firing decision moves +1.
    PlaceAt(2, 100, 0);
    DecideComIntents();
    EXPECT_EQ(com_intent[0].want_wave, c.want) << c.name;
    EXPECT_EQ(com_intent[0].move_x, c.want ? +1 : 0) << c.name;
  }
}

}  // namespace
