// Hold counters and bindings: how many frames each key and pad input has
// been down, read the same way by every scene and the battle.
#include <gtest/gtest.h>

#include "input/input_state.h"
#include "input/keys.h"
#include "support/platform_fixture.h"

namespace {

class HoldCounters : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    ResetInputState();
    SetVirtualPadCount(4);
  }
  // One frame's sampling, as the frame loop does it.
  void Sample() {
    UpdateKeyHold();
    UpdatePadHold();
    pad_count = GetPadCount();
  }
};

TEST_F(HoldCounters, AKeyCountsItsFramesAndIsPressedOnlyInTheFirst) {
  SetVirtualKey(KeyZ, true);
  const int expected[] = {1, 2, 3};
  for (int n : expected) {
    Sample();
    EXPECT_EQ(key_hold[KeyZ], n);
    EXPECT_EQ(KeyPressed(KeyZ), n == 1);
  }
  SetVirtualKey(KeyZ, false);
  Sample();
  EXPECT_EQ(key_hold[KeyZ], 0);
  EXPECT_EQ(key_hold[KeyX], 0);
}

// Held for years, an input stays held: its counter stops at the top rather
// than running over into a new press or a release.
TEST_F(HoldCounters, ALongHoldStopsAtTheTopAndStaysHeld) {
  SetVirtualKey(KeyZ, true);
  SetVirtualPadInput(1, 0, true);  // button 0 fills slot 3
  key_hold[KeyZ] = INT32_MAX - 1;
  pad_hold[0][3] = INT32_MAX - 1;
  for (int frame = 0; frame < 3; ++frame) {
    Sample();
    EXPECT_EQ(key_hold[KeyZ], INT32_MAX);
    EXPECT_EQ(pad_hold[0][3], INT32_MAX);
    EXPECT_FALSE(KeyPressed(KeyZ));
    EXPECT_FALSE(PadPressed(0, 3));
  }
}

TEST_F(HoldCounters, PadInputsFillTheirSlotsInSlotOrder) {
  struct Case {
    int input;  // button number or direction
    int slot;
  } cases[] = {
      {1, 0},       {2, 1},        {3, 2},        {0, 3},       {7, 4},        {6, 5},        {5, 6},
      {4, 7},       {8, 8},        {9, 9},        {PadUp, 10},  {PadDown, 11}, {PadRight, 12}, {PadLeft, 13},
  };
  for (const Case& c : cases) {
    SetVirtualPadInput(2, c.input, true);
    Sample();
    for (int s = 0; s < kPadSlots; ++s) {
      EXPECT_EQ(pad_hold[1][s], s == c.slot ? 1 : 0) << "input " << c.input << " slot " << s;
      EXPECT_EQ(pad_hold[0][s], 0);
    }
    SetVirtualPadInput(2, c.input, false);
    Sample();
  }
}

TEST_F(HoldCounters, AnUnpluggedPadReadsAllUpFromTheNextFrame) {
  SetVirtualPadInput(3, 1, true);
  Sample();
  Sample();
  EXPECT_EQ(pad_hold[2][0], 2);
  EXPECT_EQ(pad_count, 4);
  SetVirtualPadCount(2);
  Sample();
  EXPECT_EQ(pad_hold[2][0], 0);
  EXPECT_EQ(pad_count, 2);
  SetVirtualPadCount(0);
  SetVirtualKey(KeyDown, true);
  Sample();
  EXPECT_EQ(pad_count, 0);
  EXPECT_EQ(key_hold[KeyDown], 1) << "the keyboard still counts with no pad";
}

TEST(Bindings, DefaultsPutBombMarkWaveAndSkipOnButtonsOneTwoZeroAndEight) {
  ResetInputState();
  SetDefaultBindings();
  for (const KeyBinding& b : bindings) {
    EXPECT_EQ(b.left, 13);
    EXPECT_EQ(b.up, 10);
    EXPECT_EQ(b.right, 12);
    EXPECT_EQ(b.down, 11);
    EXPECT_EQ(b.bomb, 0);  // slot 0 is button 1
    EXPECT_EQ(b.mark, 1);  // button 2
    EXPECT_EQ(b.wave, 3);  // button 0
    EXPECT_EQ(b.skip, 8);  // button 8
  }
}

}  // namespace
