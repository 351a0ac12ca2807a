// The start countdown as drawn: the digit pictures are solid test colours,
// read back from the centre of the headless back buffer.
#include <string>

#include "assets/assets.h"
#include "battle/battle_state.h"
#include "battle_fixture.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"

namespace {

class Countdown : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetForBattle();
    players[0].kind = players[1].kind = Human;
    for (int i = 0; i < 3; ++i) {
      const std::string path = dir_.Path("digit" + std::to_string(i) + ".png");
      const uint32_t colour = kDigitColour[i];
      ASSERT_TRUE(WritePng(path, 40, 40, [colour](int, int) { return 0xFF000000u | colour; }));
      images.count_digit[i] = LoadImageFile(path.c_str(), 0);
      ASSERT_NE(images.count_digit[i], -1);
    }
  }

  // count_digit[0] shows 1, [1] shows 2, [2] shows 3.
  static constexpr uint32_t kDigitColour[3] = {0x0000FF, 0x00FF00, 0xFF0000};
  TempDir dir_;
};

TEST_F(Countdown, ShowsThreeTwoOneForSixtyFramesEachThenPlays) {
  // The frame, and the digit it shows (0: none, the first update runs).
  const int checks[][2] = {{1, 3}, {60, 3}, {61, 2}, {120, 2}, {121, 1}, {180, 1}, {181, 0}};
  int frame = 0;
  for (const auto& check : checks) {
    SCOPED_TRACE(check[0]);
    while (frame < check[0]) {
      ClearTarget(0);
      RunBattleFrame();
      ++frame;
    }
    const uint32_t centre = Picture().At(320, 240);
    if (check[1] > 0) {
      EXPECT_EQ(centre, kDigitColour[check[1] - 1]);
      EXPECT_EQ(battle_frame, 0);
    } else {
      for (uint32_t digit : kDigitColour) EXPECT_NE(centre, digit);
      EXPECT_EQ(battle_frame, 1);
    }
  }
}

}  // namespace
