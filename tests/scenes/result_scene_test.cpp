#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "battle/battle_state.h"
#include "menu_run.h"
#include "pixel_match.h"
#include "scenes/result_outcome.h"
#include "shell/shell_state.h"

namespace {

struct Outcome {
  int32_t lives[4];
  int winner;  // -1 = draw
};

// Absent slots have 0 lives, like players out of the battle.
constexpr Outcome kOutcomes[] = {
    {{3, 2, 0, 0}, 0},
    {{0, 2, 0, 0}, 1},   // player 1's zero does not tie once player 2 leads
    {{0, 0, 0, 1}, 3},
    {{2, 2, 3, 3}, -1},  // the tie at 2 is forgotten, the tie at 3 stands
    {{3, 3, 1, 0}, -1},
    {{2, 2, 3, 0}, 2},
    {{0, 0, 0, 0}, -1},  // nobody left
};

void SetLives(const int32_t (&lives)[4]) {
  for (int p = 0; p < 4; ++p) players[p].lives = lives[p];
}

TEST(ResultWinner, TheOnePlayerWithTheMostLivesOrADraw) {
  for (const Outcome& o : kOutcomes) {
    SetLives(o.lives);
    EXPECT_EQ(ResultWinner(), o.winner) << o.lives[0] << o.lives[1] << o.lives[2] << o.lives[3];
  }
}

// The last battle frame white, every confetti picture red over the whole
// screen; the dialog panel stays absent so a corner shows what lies behind.
MenuRun ResultRun(const int32_t (&lives)[4], const std::string& script, int64_t ticks) {
  MenuRun run;
  run.script = script;
  run.ticks = ticks;
  run.setup = [lives] {
    battle_capture = SolidImage(640, 480, 255, 255, 255);
    const int confetti = SolidImage(640, 480, 255, 0, 0);
    for (int& frame : images.confetti_frames) frame = confetti;
    SetLives(lives);
    battle_frame = 500;
    scene = Result;
  };
  return run;
}

TEST(Result, ConfettiOnlyForAWinnerOverTheDimmedLastFrame) {
  for (const Outcome& o : kOutcomes) {
    MenuRun run = ResultRun(o.lives, "", 3);
    run.pixel_ticks = {2};
    const auto frames = RunMenus(run);
    const MenuFrame& f = At(frames, 2);
    const uint32_t expected = o.winner >= 0 ? Rgb(255, 0, 0) : Rgb(222, 222, 222);
    EXPECT_PRED3(ChannelsNear, PixelAt(f, 5, 5), expected, 1) << "winner " << o.winner;
  }
}

// After a year on the result screen the frame count steps back by whole
// confetti cycles: the confetti keeps showing its pictures in order.
TEST(Result, AfterAYearTheConfettiKeepsItsFrames) {
  constexpr int32_t kWrapAt = 1440 * 1'400'000;
  const int32_t lives[4] = {1, 0, 0, 0};
  MenuRun run = ResultRun(lives, "", 12);
  const auto setup = run.setup;
  run.setup = [setup] {
    setup();
    // Confetti picture k is grey level 7 k, so the picture tells its index.
    for (int k = 0; k < 36; ++k) images.confetti_frames[k] = SolidImage(640, 480, 7 * k, 7 * k, 7 * k);
    battle_frame = kWrapAt - 5;
  };
  for (int64_t t = 2; t <= run.ticks; ++t) run.pixel_ticks.push_back(t);
  const auto frames = RunMenus(run);
  int32_t expected = kWrapAt - 5;
  for (int64_t t = 2; t <= run.ticks; ++t) {
    const int32_t frame = At(frames, t).battle_frame;
    ASSERT_GT(frame, 36000) << "tick " << t;
    ASSERT_LT(frame, kWrapAt) << "tick " << t;
    ASSERT_EQ(frame % 1440, (++expected) % 1440) << "tick " << t;
    const int picture = (frame % 180) / 5;
    EXPECT_PRED3(ChannelsNear, PixelAt(At(frames, t), 5, 5), Rgb(7 * picture, 7 * picture, 7 * picture), 1)
        << "tick " << t;
  }
  EXPECT_LT(At(frames, run.ticks).battle_frame, kWrapAt - 5);
}

TEST(Result, DecideCutsTheJingleAndWipesToTheTitle) {
  const int32_t lives[4] = {1, 0, 0, 0};
  const auto frames = RunMenus(ResultRun(lives, "5 tap p3.b1\n", 40));
  EXPECT_EQ(AfterPass(frames, 1).battle_frame, 501);
  EXPECT_EQ(AfterPass(frames, 4).battle_frame, 504);
  EXPECT_EQ(AfterPass(frames, 4).scene, Result);
  const MenuFrame& left = At(frames, 6);
  EXPECT_EQ(left.scene, Title);
  EXPECT_EQ(left.stopped, std::vector<std::string>{"se_winner"});
  EXPECT_EQ(left.played, std::vector<std::string>{"se_finish"});
  EXPECT_EQ(WipeFrames(frames), 28);
}

}  // namespace
