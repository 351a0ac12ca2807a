/*
 * Tests ScreenWipe by hooking each present: RecordRow keeps row 240 of every frame the wipe
 * presents, so the rows can be checked afterwards. The fixture starts the headless platform before
 * each test and ends it after. One test wipes white to black at three speeds and both directions.
 * The other checks the first frame and the state the wipe leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

// Row 240 of every frame a wipe presents.
struct Recorder {
  std::vector<std::vector<uint32_t>> rows;
};

// Reads the whole 640 x 480 buffer and keeps only pixels 240*640 up to 241*640, which is row 240.
void RecordRow(int64_t, void* user) {
  std::vector<uint32_t> pixels(640 * 480);
  ReadBackBuffer(pixels.data());
  static_cast<Recorder*>(user)->rows.emplace_back(pixels.begin() + 240 * 640, pixels.begin() + 241 * 640);
}

class ScreenWipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Headless);
    ASSERT_EQ(PlatformInit(), 0);
    TargetBackBuffer(-2);
  }
  void TearDown() override {
    // Unhooks the listener before the platform ends, so no later present reaches a Recorder left
    // over from the test.
    SetPresentListener(nullptr, nullptr);
    PlatformEnd();
  }
};

// The brightness a column shows when a white screen is wiped to black: 255
// less the target's opacity there. From the right, column x shows what
// column 639 - x shows from the left.
int ExpectedValue(int x, int d, int direction) {
  // A ramp 256 columns wide starts at d. For speed 5, frame 10 gives d = 64, so column 50 is 0,
  // column 100 is 36 and column 400 is 255.
  const int from_left = direction == 0 ? x : 639 - x;
  if (from_left < d) return 0;
  if (from_left <= d + 255) return from_left - d;
  return 255;
}

struct WipeCase {
  int speed, direction;
  bool image_target;  // black as a picture rather than no target
  int frames;
};

TEST_F(ScreenWipeTest, EveryColumnOfEveryFrameHasItsOpacity) {
  const WipeCase cases[] = {
      {4, 0, false, 56}, {5, 0, false, 28}, {6, 0, false, 14},
      {6, 1, false, 14}, {5, 1, true, 28},  {5, 0, true, 28},
  };
  for (const WipeCase& c : cases) {
    int target = 0;
    if (c.image_target) {
      target = MakeOffscreen(640, 480, 0);
      ClearTarget(0);
      CopyScreenTo(0, 0, 640, 480, target, 1);
    }
    Recorder recorder;
    SetPresentListener(RecordRow, &recorder);
    SetBlending(0, 0);
    DrawRectangle(0, 0, 640, 480, RgbColor(255, 255, 255), 1);
    ScreenWipe(c.speed, target, c.direction);
    SetPresentListener(nullptr, nullptr);
    FreeImage(target);

    // Frames times step is 896 in every case, which is 256 for the ramp plus 640 columns: 56 x 16,
    // 28 x 32 and 14 x 64.
    ASSERT_EQ(static_cast<int>(recorder.rows.size()), c.frames) << "speed " << c.speed;
    const int step = 1 << c.speed;
    int wrong = 0;
    for (int k = 0; k < c.frames; ++k) {
      const int d = -256 + k * step;
      for (int x = 0; x < 640; ++x) {
        const uint32_t pixel = recorder.rows[k][x];
        const int expected = ExpectedValue(x, d, c.direction);
        for (int shift : {16, 8, 0}) {
          const int value = static_cast<int>((pixel >> shift) & 0xFF);
          // Every wrong channel is counted, but only the first five are reported, so one bad frame
          // does not flood the log.
          if (std::abs(value - expected) > 1 && wrong++ < 5) {
            ADD_FAILURE() << "speed " << c.speed << " direction " << c.direction << " frame " << k + 1
                          << " column " << x << ": " << value << ", expected " << expected;
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ScreenWipeTest, FirstFrameShowsTheSnapshotAndTheStateIsPutBack) {
  Recorder recorder;
  SetPresentListener(RecordRow, &recorder);
  DrawRectangle(0, 0, 640, 480, RgbColor(10, 200, 30), 1);
  ScreenWipe(6, 0, 1);
  ASSERT_FALSE(recorder.rows.empty());
  // The top byte is masked off, so only the colour has to match the rectangle drawn before the
  // wipe.
  for (uint32_t pixel : recorder.rows.front()) ASSERT_EQ(pixel & 0xFFFFFF, 0x0AC81Eu);
  EXPECT_EQ(wipe_frame, 0);
  // Drawing afterwards covers the whole screen again: the clip is reset.
  DrawRectangle(0, 0, 640, 480, RgbColor(255, 255, 255), 1);
  std::vector<uint32_t> pixels(640 * 480);
  ReadBackBuffer(pixels.data());
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixels[640 * 480 - 1] & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
