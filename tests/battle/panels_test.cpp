/*
 * Checks the per-update panel and energy rules: energy from standing and regeneration, panels that
 * sink at age 45 and fall at 180 taking a life, refused steps onto sinking panels, point marks
 * with their cost, refusals and erasure by waves, and the conditions that end a match. Most tests
 * run one StepBattle, or one of its parts (ApplyFalls, AgePanels, PlaceMarks, EraseMarks,
 * CheckMatchEnd), on a board the fixture builds.
 */
#include "battle_fixture.h"

namespace {

using Panels = BattleTest;

struct EnergyCase {
  int32_t start;
  bool walking;
  int32_t expected;
};

TEST_F(Panels, EnergyAfterOneUpdate) {
  // Standing pays 4 in movement and 2 in regeneration; the clamp comes last.
  const EnergyCase cases[] = {
      {500, false, 506}, {500, true, 502}, {999, true, 1000}, {998, false, 1000}, {1000, false, 1000}, {0, true, 2},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.start * 10 + c.walking);
    Reset();
    StartTwoHumans();
    Place(0, 300, 200);
    players[0].energy = c.start;
    HoldRight(0, c.walking ? 1 : 0);
    StepBattle();
    EXPECT_EQ(players[0].energy, c.expected);
  }
}

TEST_F(Panels, PaintedPanelSinksAt45AndFallsAt180) {
  StartTwoHumans();
  Place(0, 300, 200);  // cell (3, 3)
  panel_paint[3][3] = 2;  // as a wave leaves it in update 1
  for (int update = 1; update <= 44; ++update) StepBattle();
  EXPECT_EQ(panel_age[3][3], 44);
  EXPECT_EQ(players[0].sinking, 0);

  StepBattle();  // update 45
  EXPECT_EQ(panel_age[3][3], 45);
  EXPECT_EQ(players[0].sinking, 1);

  HoldLeft(0, 1);  // frozen: it cannot walk off
  for (int update = 46; update <= 179; ++update) StepBattle();
  EXPECT_EQ(players[0].x, 300);
  EXPECT_EQ(players[0].lives, 5);
  EXPECT_EQ(Count(SoundId::se_fall), 0);

  StepBattle();  // update 180
  EXPECT_EQ(panel_paint[3][3], 0);
  EXPECT_EQ(players[0].lives, 4);
  EXPECT_EQ(players[0].sinking, 0);
  EXPECT_EQ(players[0].energy, 502);  // 500 after the fall, then regeneration
  EXPECT_EQ(Count(SoundId::se_fall), 1);

  StepBattle();  // movement still sees age 180 and keeps the player out
  EXPECT_EQ(panel_age[3][3], 0);
  EXPECT_EQ(players[0].x, 300);
  StepBattle();
  // Two updates after the fall, the step left reaches 297.
  EXPECT_EQ(players[0].x, 297);
}

struct FallCase {
  int32_t kind, lives, age;
  int8_t sinking_before;
  int8_t sinking;
  int32_t lives_after;
  bool fall_sound;
};

// Age 45 or more sets sinking. Exactly 180 makes a sinking player fall, costing a life, setting
// energy to 500, clearing sinking and playing the sound. At 181 nothing happens. A player with no
// lives still sinks but never falls, and an absent slot is untouched.
TEST_F(Panels, FallsStep) {
  const FallCase cases[] = {
      {Human, 3, 44, 0, 0, 3, false},  {Human, 3, 45, 0, 1, 3, false}, {Human, 3, 179, 1, 1, 3, false},
      {Human, 3, 180, 1, 0, 2, true},  {Human, 0, 100, 0, 1, 0, false}, {Human, 0, 180, 1, 1, 0, false},
      {Absent, 0, 180, 0, 0, 0, false}, {Human, 3, 181, 0, 0, 3, false},
  };
  for (const FallCase& c : cases) {
    // Packs kind, lives and age into one number to name the case.
    SCOPED_TRACE(c.kind * 100000 + c.lives * 1000 + c.age);
    Reset();
    StartTwoHumans();
    players[0] = Player{300, 200, c.lives, Down, 0, 0, 900, c.sinking_before, c.kind};
    panel_age[3][3] = c.age;
    ApplyFalls();
    EXPECT_EQ(players[0].sinking, c.sinking);
    EXPECT_EQ(players[0].lives, c.lives_after);
    EXPECT_EQ(players[0].energy, c.fall_sound ? 500 : 900);
    EXPECT_EQ(Count(SoundId::se_fall), c.fall_sound ? 1 : 0);
  }
}

TEST_F(Panels, WalkingOntoAPanelAboutToSinkIsCaught) {
  for (int32_t age : {44, 45, 46}) {
    SCOPED_TRACE(age);
    Reset();
    StartTwoHumans();
    Place(0, 141, 200);  // one step left reaches column 0
    Paint(0, 3, 2, age);
    HoldLeft(0, 1);
    StepBattle();
    // Panels age during the update before falls are checked, so 44 and 45 become 45 and 46. The
    // step onto the first two succeeds and sinks the player at once, while the step onto a panel
    // already at 46 is refused.
    EXPECT_EQ(players[0].x, age > 45 ? 141 : 138);
    EXPECT_EQ(players[0].sinking, age > 45 ? 0 : 1);
  }
}

TEST_F(Panels, RepaintedFallenPanelBlocksWithoutSinkingUntilLeftUnpainted) {
  StartTwoHumans();
  Place(0, 300, 200);
  Place(1, 254, 200);  // column 2, walking right into column 3
  Paint(3, 3, 1, 180);
  panel_paint[3][3] = 4;  // a wave still crossing repaints it
  AgePanels();
  // After 180, ageing goes on to 181 and clears the repaint, and ApplyFalls neither sinks nor
  // takes a life at 181.
  EXPECT_EQ(panel_age[3][3], 181);
  EXPECT_EQ(panel_paint[3][3], 0);
  ApplyFalls();
  EXPECT_EQ(players[0].sinking, 0);
  EXPECT_EQ(players[0].lives, 5);
  HoldRight(1, 1);
  for (int i = 0; i < 3; ++i) MovePlayers();
  EXPECT_EQ(players[1].x, 257);  // the next step would reach column 3 at x 260
  AgePanels();
  // An unpainted panel at 181 is reset to age 0.
  EXPECT_EQ(panel_age[3][3], 0);
}

TEST_F(Panels, TwoPlayersOnAFallingPanelBothLoseAndTheBattleEnds) {
  StartTwoHumans();
  Place(0, 300, 200);
  Place(1, 310, 210);
  players[0].lives = players[1].lives = 1;
  Paint(3, 3, 1, 179);
  // Both last lives are lost in the same update, two fall sounds play, and the winner sound
  // follows last.
  StepBattle();
  EXPECT_EQ(players[0].lives, 0);
  EXPECT_EQ(players[1].lives, 0);
  EXPECT_EQ(scene, Result);
  EXPECT_EQ(Count(SoundId::se_fall), 2);
  EXPECT_EQ(played.back(), SoundId::se_winner);
}

TEST_F(Panels, PointMarkCostsAndRefusals) {
  StartTwoHumans();
  Place(0, 300, 200);
  Place(1, 310, 210);  // the same cell
  Press(0, ActionMark);
  Press(1, ActionMark);
  players[0].energy = players[1].energy = 500;
  PlaceMarks();
  EXPECT_EQ(LiveMarks(), 1);
  EXPECT_EQ(marks[0].col, 3);
  EXPECT_EQ(marks[0].row, 3);
  EXPECT_EQ(marks[0].owner, 0);
  // A mark costs 20 and is placed in slot 0.
  EXPECT_EQ(players[0].energy, 480);
  EXPECT_EQ(players[1].energy, 500);  // the cell is taken, nothing charged

  waves[7] = Wave{290, 220, Right, 1, 1};
  EraseMarks();
  EXPECT_EQ(LiveMarks(), 0);
  waves[7].owner = kFreeOwner;
  // Player 0's press is released so that only player 1 marks again.
  pad_hold[0][bindings[0].mark] = 0;
  PlaceMarks();
  EXPECT_EQ(marks[0].owner, 1);  // player 2 may mark the cell now
  EXPECT_EQ(players[1].energy, 480);
}

TEST_F(Panels, PointMarkRefusedWithoutEnergyOrAFreeSlot) {
  StartTwoHumans();
  Place(0, 300, 200);
  Press(0, ActionMark);
  players[0].energy = 19;
  PlaceMarks();
  EXPECT_EQ(LiveMarks(), 0);

  players[0].energy = 500;
  // Every slot gets a mark, with row 3 moved to row 9 so that none sits on the player's cell (3,
  // 3). The refusal must then come from the full table, not a taken cell.
  for (int i = 0; i < kMarkSlots; ++i) marks[i] = PointMark{i % 8, i / 8 == 3 ? 9 : i / 8, 1};
  PlaceMarks();
  EXPECT_EQ(players[0].energy, 500);
  EXPECT_EQ(LiveMarks(), kMarkSlots);
}

TEST_F(Panels, MarkUnderAWaveIsErasedInTheSameUpdate) {
  StartTwoHumans();
  Place(0, 300, 200);
  waves[0] = Wave{290, 220, Down, 1, 1};  // stays in cell (3, 3) for this update
  Press(0, ActionMark);
  StepBattle();
  EXPECT_EQ(LiveMarks(), 0);
  EXPECT_EQ(players[0].energy, 986);  // 1000 + 4 standing - 20 for the mark + 2
}

TEST_F(Panels, WaveJustOffTheLeftEdgeErasesAMarkInColumnZero) {
  StartTwoHumans();
  marks[0] = PointMark{0, 2, 0};
  marks[1] = PointMark{0, 3, 0};
  waves[0] = Wave{30, 180, Left, 1, 0};  // column 0 by truncation, row 2
  EraseMarks();
  EXPECT_EQ(marks[0].owner, kFreeOwner);
  // Only the mark in the wave's row 2 is erased.
  EXPECT_EQ(marks[1].owner, 0);
}

struct EndCase {
  const char* name;
  std::array<int32_t, 4> kinds;
  std::array<int32_t, 4> lives;
  int32_t frame, time_limit;
  bool ends;
};

TEST_F(Panels, MatchEndConditions) {
  // A match ends when at most one participant has lives, and absent slots count as out whatever
  // their lives. It also ends when battle_frame equals the time limit exactly, not before and not
  // past it, and a limit of 0 never ends it. Each end plays the winner sound once.
  const EndCase cases[] = {
      {"two in, no limit", {Human, Com, Absent, Absent}, {1, 1, 0, 0}, 1, 0, false},
      {"one in", {Human, Com, Human, Absent}, {0, 2, 0, 0}, 5, 0, true},
      {"nobody in", {Human, Human, Absent, Absent}, {0, 0, 0, 0}, 5, 0, true},
      {"single participant", {Absent, Absent, Human, Absent}, {0, 0, 5, 0}, 1, 0, true},
      {"absent slot with lives counts out", {Human, Absent, Absent, Absent}, {3, 3, 3, 0}, 1, 0, true},
      {"time limit reached", {Human, Human, Human, Human}, {5, 5, 5, 5}, 3600, 3600, true},
      {"before the time limit", {Human, Human, Human, Human}, {5, 5, 5, 5}, 3599, 3600, false},
      {"past the time limit", {Human, Human, Human, Human}, {5, 5, 5, 5}, 3601, 3600, false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (int p = 0; p < kPlayers; ++p) {
      players[p].kind = c.kinds[p];
      players[p].lives = c.lives[p];
    }
    battle_frame = c.frame;
    game_options.time_limit = c.time_limit;
    CheckMatchEnd();
    EXPECT_EQ(scene, c.ends ? Result : Battle);
    EXPECT_EQ(Count(SoundId::se_winner), c.ends ? 1 : 0);
  }
}

}  // namespace
