/*
 * Checks the battle's frame flow. The first frame resets the match and starts a 180-frame
 * countdown during which no update runs. It also covers what a reset restores, double speed
 * running two updates per frame, how a battle ends by time or by participants, and which inputs
 * count as an action press. Each test arranges players and game_options, drives RunBattleFrame,
 * ResetMatch or ActionPressed, and reads the shared state and the sounds played.
 */
#include "battle/battle_input.h"
#include "battle_fixture.h"

namespace {

using Flow = BattleTest;

TEST_F(Flow, FirstFrameResetsTheMatchAndTheCountdownRunsNoUpdate) {
  // Zero lives, energy 3 and sinking 1 are set so the checks below show the reset overwrote them.
  players[0] = Player{0, 0, 0, Left, 0, 0, 3, 1, Human};
  players[1].kind = Com;
  RunBattleFrame();
  EXPECT_EQ(countdown, 179);
  EXPECT_EQ(Count(SoundId::se_signal), 1);
  // Slots start in the four board corners, in the order top-left, top-right, bottom-left,
  // bottom-right.
  const int32_t corner_x[4] = {110, 530, 110, 530};
  const int32_t corner_y[4] = {93, 93, 373, 373};
  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(players[p].x, corner_x[p]);
    EXPECT_EQ(players[p].y, corner_y[p]);
  }
  EXPECT_EQ(players[0].energy, 1000);
  EXPECT_EQ(players[0].lives, 5);
  EXPECT_EQ(players[0].facing, Down);
  EXPECT_EQ(players[0].sinking, 0);
  EXPECT_EQ(players[2].lives, 0);

  players[0].energy = 700;  // no later frame of the battle resets it again
  // Right is held through the countdown, yet x stays 110 until the first update, which steps it 3
  // to 113.
  HoldRight(0, 1);
  for (int frame = 2; frame <= 180; ++frame) RunBattleFrame();
  EXPECT_EQ(countdown, 0);
  EXPECT_EQ(battle_frame, 0);
  EXPECT_EQ(players[0].x, 110);
  EXPECT_EQ(players[0].energy, 700);

  RunBattleFrame();  // frame 181: the first update
  EXPECT_EQ(battle_frame, 1);
  EXPECT_EQ(players[0].x, 113);
  EXPECT_EQ(Count(SoundId::se_signal), 1);
}

// Besides lives and position, the reset leaves an absent slot's energy, sinking and facing as they
// were.
TEST_F(Flow, ResetLeavesAnAbsentSlotsOtherFieldsAlone) {
  players[2] = Player{1, 2, 7, Left, 0, 0, 777, 1, Absent};
  ResetMatch();
  EXPECT_EQ(players[2].lives, 0);
  EXPECT_EQ(players[2].x, 110);
  EXPECT_EQ(players[2].y, 373);
  EXPECT_EQ(players[2].energy, 777);
  EXPECT_EQ(players[2].sinking, 1);
  EXPECT_EQ(players[2].facing, Left);
}

// Paint takes column, then row, so the panel set here is row 5, column 4 of the grids.
TEST_F(Flow, ResetClearsEveryTable) {
  bombs[3] = Bomb{1, 1, 50, 2};
  waves[200] = Wave{1, 1, Up, 0, 1};
  marks[63] = PointMark{1, 1, 3};
  Paint(4, 5, 3, 100);
  ResetMatch();
  EXPECT_EQ(bombs[3].fuse, -1);
  EXPECT_EQ(bombs[3].owner, kFreeOwner);
  EXPECT_EQ(waves[200].owner, kFreeOwner);
  EXPECT_EQ(marks[63].owner, kFreeOwner);
  EXPECT_EQ(panel_paint[5][4], 0);
  EXPECT_EQ(panel_age[5][4], 0);
}

struct DoubleSpeedCase {
  Action action;
  int live;
  int32_t energy;
};

// One press is seen by both updates of a frame: a second wave is fired if
// the energy covers it, a second bomb or mark is refused on the taken cell.
TEST_F(Flow, DoubleSpeedPressActsInBothUpdates) {
  // Each sum is one update after another: +4 for standing, minus the action's cost (200, 20 or
  // 450), +2 of regeneration, with the clamp to 1000 coming last. The second bomb or mark on the
  // taken cell is refused without charge, while a second wave costs 450 again.
  const DoubleSpeedCase cases[] = {
      {ActionBomb, 1, 1000 + 4 - 200 + 2 + 4 + 2},
      {ActionMark, 1, 1000 + 4 - 20 + 2 + 4 + 2},
      {ActionWave, 2, 1000 + 4 - 450 + 2 + 4 - 450 + 2},
  };
  for (const DoubleSpeedCase& c : cases) {
    SCOPED_TRACE(c.action);
    Reset();
    StartTwoHumans();
    countdown = 0;
    game_options.double_speed = 1;
    Press(0, c.action);
    RunBattleFrame();
    // Double speed runs two updates in the one frame.
    EXPECT_EQ(battle_frame, 2);
    const int live = c.action == ActionBomb ? LiveBombs() : c.action == ActionMark ? LiveMarks() : LiveWaves();
    EXPECT_EQ(live, c.live);
    EXPECT_EQ(players[0].energy, c.energy);
  }
}

TEST_F(Flow, DoubleSpeedEndsOnTheExactUpdateOfTheTimeLimit) {
  // From 3598, the second update reaches 3600. From 3599, the first update already reaches it.
  for (int32_t start : {3598, 3599}) {
    SCOPED_TRACE(start);
    Reset();
    StartTwoHumans();
    countdown = 0;
    game_options.double_speed = 1;
    game_options.time_limit = 3600;
    battle_frame = start;
    RunBattleFrame();
    EXPECT_EQ(scene, Result);
    EXPECT_EQ(battle_frame, 3600);  // the second update does not run after the end
    EXPECT_EQ(Count(SoundId::se_winner), 1);
  }
}

// A lone participant ends the battle on its first update, and the second double-speed update is
// skipped.
TEST_F(Flow, BattleWithOneParticipantEndsOnItsFirstUpdate) {
  Start({Absent, Absent, Human, Absent});
  countdown = 0;
  game_options.double_speed = 1;
  RunBattleFrame();
  EXPECT_EQ(scene, Result);
  EXPECT_EQ(battle_frame, 1);
}

TEST_F(Flow, NoLimitNeverEndsByTime) {
  StartTwoHumans();
  countdown = 0;
  // One update per frame at normal speed, so 400 frames give battle_frame 400.
  for (int frame = 0; frame < 400; ++frame) RunBattleFrame();
  EXPECT_EQ(scene, Battle);
  EXPECT_EQ(battle_frame, 400);
}

// Pad and key are hold counters, where 1 means pressed this frame. A wish is the COM intent flag.
struct TriggerCase {
  const char* name;
  int p;
  int32_t kind;
  int32_t pad, key, wish;
  bool pressed;
};

TEST_F(Flow, ActionTriggers) {
  // A counter of 1 triggers and a larger one does not. Player 3's keys work, and player 4's work
  // even for an absent slot. Wishes trigger only for a COM, and a COM still reacts to its pad.
  const TriggerCase cases[] = {
      {"pad pressed this frame", 0, Human, 1, 0, 0, true},
      {"pad held", 1, Human, 2, 0, 0, false},
      {"player 3 key", 2, Human, 0, 1, 0, true},
      {"player 3 key held", 2, Human, 0, 3, 0, false},
      {"player 4 key", 3, Absent, 0, 1, 0, true},
      {"com wish", 1, Com, 0, 0, 1, true},
      {"wish of a human", 1, Human, 0, 0, 1, false},
      {"com pad pressed", 0, Com, 1, 0, 0, true},
  };
  for (const TriggerCase& c : cases) {
    for (Action a : {ActionBomb, ActionMark, ActionWave}) {
      SCOPED_TRACE(std::string(c.name) + " action " + std::to_string(a));
      Reset();
      players[c.p].kind = c.kind;
      const KeyBinding& b = bindings[c.p];
      const BattleKeys& k = kBattleKeys[c.p];
      pad_hold[c.p][a == ActionBomb ? b.bomb : a == ActionMark ? b.mark : b.wave] = c.pad;
      if (c.key) key_hold[a == ActionBomb ? k.bomb : a == ActionMark ? k.mark : k.wave] = c.key;
      ComIntent& w = com_intent[c.p];
      (a == ActionBomb ? w.want_bomb : a == ActionMark ? w.want_mark : w.want_wave) = static_cast<int8_t>(c.wish);
      EXPECT_EQ(ActionPressed(c.p, a), c.pressed);
      // Another action's input never triggers this one.
      const Action other = a == ActionWave ? ActionBomb : static_cast<Action>(a + 1);
      EXPECT_FALSE(ActionPressed(c.p, other));
    }
  }
}

}  // namespace
