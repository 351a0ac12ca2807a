/*
 * Checks MovePlayers. It covers how a direction is chosen from pad and key hold counters or from a
 * COM's move wishes, the 3-pixel step and facing, the bonus of 4 energy for standing still, and
 * blocking by sinking panels and the board's clamps. Tests place a player by pixel position, set
 * hold counters and panel ages, run movement updates, and compare position, facing and energy.
 */
#include "battle/battle_input.h"
#include "battle_fixture.h"

namespace {

// Hold counters of the four directions, in the order Down, Left, Up, Right.
using Holds = std::array<int32_t, 4>;

struct ChoiceCase {
  const char* name;
  int p;
  int32_t kind;
  Holds pad;
  Holds keys;  // the battle keys of players 3 and 4
  int32_t move_x, move_y;
  int expected;  // a Dir, or -1 for standing still
};

// On the pad, a direction later in order takes over only when held at least two frames longer than
// the current choice; otherwise the earlier direction stays. On keys, a later direction wins when
// held at least as long. A key beats a pad choice only with the pad counter plus two. A COM with
// both wishes set walks horizontally, except left with up, which walks up.
const ChoiceCase kChoiceCases[] = {
    {"pad_held_down_beats_fresh_left", 0, Human, {10, 1, 0, 0}, {}, 0, 0, Down},
    {"pad_held_left_beats_fresh_down", 0, Human, {1, 10, 0, 0}, {}, 0, 0, Left},
    {"pad_pressed_together_first_in_order", 0, Human, {1, 1, 0, 0}, {}, 0, 0, Down},
    {"pad_one_frame_longer_is_not_enough", 0, Human, {5, 6, 0, 0}, {}, 0, 0, Down},
    {"pad_two_frames_longer_takes_over", 0, Human, {5, 7, 0, 0}, {}, 0, 0, Left},
    {"pad_up_and_right_long_held", 1, Human, {0, 0, 3, 9}, {}, 0, 0, Right},
    {"keys_both_held_later_wins", 2, Human, {}, {2, 0, 0, 2}, 0, 0, Right},
    {"keys_right_held_down_fresh", 2, Human, {}, {1, 0, 0, 5}, 0, 0, Right},
    {"keys_down_held_right_fresh", 2, Human, {}, {5, 0, 0, 1}, 0, 0, Down},
    {"keys_player4_arrows", 3, Human, {}, {0, 0, 1, 0}, 0, 0, Up},
    {"pad_choice_then_key_needs_pad_counter_plus_two", 3, Human, {4, 0, 0, 0}, {0, 5, 0, 0}, 0, 0, Down},
    {"pad_choice_then_key_held_long_enough", 3, Human, {4, 0, 0, 0}, {0, 6, 0, 0}, 0, 0, Left},
    {"com_left_and_down_walks_left", 0, Com, {}, {}, -1, 1, Left},
    {"com_right_and_down_walks_right", 0, Com, {}, {}, 1, 1, Right},
    {"com_right_and_up_walks_right", 0, Com, {}, {}, 1, -1, Right},
    {"com_left_and_up_walks_up", 0, Com, {}, {}, -1, -1, Up},
    {"com_steered_by_its_pad", 1, Com, {0, 3, 0, 0}, {}, 0, 0, Left},
    {"human_ignores_move_wishes", 0, Human, {}, {}, 1, 0, -1},
    {"slot1_has_no_battle_keys", 1, Human, {}, {0, 0, 0, 0}, 0, 0, -1},
    {"nothing_held", 2, Human, {}, {}, 0, 0, -1},
};

class DirectionChoice : public BattleTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DirectionChoice, FacesStepsAndPaysTheStillBonus) {
  const ChoiceCase& tc = GetParam();
  Start({Human, Human, Human, Human});
  players[tc.p].kind = tc.kind;
  Place(tc.p, 300, 200);
  players[tc.p].energy = 500;
  players[tc.p].facing = Right;
  com_intent[tc.p].move_x = tc.move_x;
  com_intent[tc.p].move_y = tc.move_y;
  HoldDown(tc.p, tc.pad[0]);
  HoldLeft(tc.p, tc.pad[1]);
  HoldUp(tc.p, tc.pad[2]);
  HoldRight(tc.p, tc.pad[3]);
  const BattleKeys& k = kBattleKeys[tc.p];
  const int key_of[4] = {k.down, k.left, k.up, k.right};
  for (int d = 0; d < 4; ++d) {
    if (tc.keys[d] > 0) key_hold[key_of[d]] = tc.keys[d];
  }
  // Slot 1 has no keys of its own: player 3's keys must not move it.
  if (tc.p == 1) key_hold[KeyH] = 5;

  MovePlayers();

  const Player& pl = players[tc.p];
  // Steps of 3 pixels, indexed by direction in the order Down, Left, Up, Right.
  constexpr int kDx[4] = {0, -3, 0, 3};
  constexpr int kDy[4] = {3, 0, -3, 0};
  // Standing still leaves facing and position and pays 4 energy.
  if (tc.expected < 0) {
    EXPECT_EQ(pl.facing, Right);
    EXPECT_EQ(pl.x, 300);
    EXPECT_EQ(pl.y, 200);
    EXPECT_EQ(pl.energy, 504);
  } else {
    EXPECT_EQ(pl.facing, tc.expected);
    EXPECT_EQ(pl.x, 300 + kDx[tc.expected]);
    EXPECT_EQ(pl.y, 200 + kDy[tc.expected]);
    EXPECT_EQ(pl.energy, 500);
  }
  // Movement always leaves both velocities at zero.
  EXPECT_EQ(pl.vx, 0.0);
  EXPECT_EQ(pl.vy, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Holds, DirectionChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Movement = BattleTest;

// While a direction is held, a sinking player turns without moving and gets no bonus. With nothing
// held, it gets the 4.
TEST_F(Movement, SinkingPlayerTurnsButStaysAndStillGetsTheBonus) {
  StartTwoHumans();
  Place(0, 300, 200);
  players[0].sinking = 1;
  players[0].energy = 500;
  HoldLeft(0, 3);
  MovePlayers();
  EXPECT_EQ(players[0].facing, Left);
  EXPECT_EQ(players[0].x, 300);
  EXPECT_EQ(players[0].energy, 500);

  HoldLeft(0, 0);
  MovePlayers();
  EXPECT_EQ(players[0].energy, 504);
}

// A COM's re-centring velocity of 1 moves it one pixel, and vx is then cleared.
TEST_F(Movement, ComRecentringStepIsKeptWhenNoDirectionIsChosen) {
  Start({Com, Human, Absent, Absent});
  Place(0, 300, 200);
  players[0].vx = 1.0;
  MovePlayers();
  EXPECT_EQ(players[0].x, 301);
  EXPECT_EQ(players[0].vx, 0.0);
}

TEST_F(Movement, WalkingDownRestsAtTheStopLineAboveASinkingPanel) {
  StartTwoHumans();
  Place(0, 300, 200);  // column 3, row 3; stop line 225
  Paint(3, 4, 2, 46);
  HoldDown(0, 1);
  for (int i = 0; i < 20; ++i) MovePlayers();
  EXPECT_EQ(players[0].y, 228);  // set back to 225 and stepped 3 in every update

  // With nothing held, the player is only set back and rests exactly on the stop line.
  HoldDown(0, 0);
  MovePlayers();
  EXPECT_EQ(players[0].y, 225);
}

// The step to 240 would enter row 4. It is undone, leaving 237, rather than lifting the player to
// the stop line at 225.
TEST_F(Movement, StepIntoTheSinkingPanelBelowIsCancelledNotLifted) {
  StartTwoHumans();
  Place(0, 300, 237);  // its next step reaches row 4
  Paint(3, 4, 2, 46);
  HoldDown(0, 1);
  MovePlayers();
  EXPECT_EQ(players[0].y, 237);
}

TEST_F(Movement, StandingPlayerIsLiftedWhenThePanelBelowPassesAge45) {
  StartTwoHumans();
  Place(0, 300, 237);
  // Age 45 is not yet past the limit, so the player stays. At 46 it is lifted to 225.
  Paint(3, 4, 2, 45);
  MovePlayers();
  EXPECT_EQ(players[0].y, 237);
  panel_age[4][3] = 46;
  MovePlayers();
  EXPECT_EQ(players[0].y, 225);
}

TEST_F(Movement, SinkingPanelBlocksOnlyAboveAge45) {
  for (int32_t age : {45, 46}) {
    SCOPED_TRACE(age);
    Reset();
    StartTwoHumans();
    Place(0, 300, 237);
    Paint(3, 4, 2, age);
    HoldDown(0, 1);
    MovePlayers();
    // At 45 the step to 240 is allowed, and at 46 it is refused.
    EXPECT_EQ(players[0].y, age == 45 ? 240 : 237);
  }
}

TEST_F(Movement, SideStepIntoASinkingCellIsCancelled) {
  StartTwoHumans();
  Place(0, 146, 200);  // column 1; column 0 sinks
  Paint(0, 3, 2, 100);
  HoldLeft(0, 1);
  // Steps go 143 and then 140. Each step after that would reach column 0 and is cancelled.
  for (int i = 0; i < 5; ++i) MovePlayers();
  EXPECT_EQ(players[0].x, 140);  // the last position still in column 1
}

struct ClampCase {
  int32_t x, y;
  int dir;
  int32_t ex, ey;
};

// The clamps hold x within 82..555 and y within 70..385. For example, a left step from 84 reaches
// 81 and is clamped back to 82.
TEST_F(Movement, ClampsKeepPlayersInsideTheBoardArea) {
  const ClampCase cases[] = {
      {82, 200, Left, 82, 200}, {555, 200, Right, 555, 200}, {300, 70, Up, 300, 70},
      {300, 385, Down, 300, 385}, {84, 72, Left, 82, 72},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    Reset();
    StartTwoHumans();
    Place(0, c.x, c.y);
    if (c.dir == Left) HoldLeft(0, 1);
    if (c.dir == Right) HoldRight(0, 1);
    if (c.dir == Up) HoldUp(0, 1);
    if (c.dir == Down) HoldDown(0, 1);
    MovePlayers();
    EXPECT_EQ(players[0].x, c.ex);
    EXPECT_EQ(players[0].y, c.ey);
  }
}

}  // namespace
