// The modes' life cycle and the virtual clock.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/platform_fixture.h"

namespace {

// Collects, in order, the ticks the present listener is called with.
struct Seen {
  std::vector<int64_t> ticks;
};

// The present listener: user is the Seen given to SetPresentListener.
void Record(int64_t tick, void* user) { static_cast<Seen*>(user)->ticks.push_back(tick); }

class NullModeTest : public NullPlatformTest {};
class VirtualClockTest : public HeadlessTest {};

// Calls succeed as no-ops, yet file loads fail with -1 and no pixels can be read back.
TEST_F(NullModeTest, EverythingIsANoOpThatSucceeds) {
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(PumpEvents(), 0);
  EXPECT_EQ(ClearTarget(0), 0);
  EXPECT_EQ(LoadImageFile("anything.png", 0), -1);
  EXPECT_EQ(LoadSoundFile("anything.wav", 3, -1), -1);
  EXPECT_EQ(IsSoundPlaying(1), 0);
  EXPECT_EQ(PlaySoundHandle(-1, 1, 1), -1);
  // Captures still get a handle, so the menus keep their bookkeeping.
  const int capture = MakeOffscreen(640, 480, 0);
  EXPECT_GT(capture, 0);
  EXPECT_EQ(CopyScreenTo(0, 0, 640, 480, capture, 1), 0);
  FreeImage(capture);
  // Once freed, the handle names nothing, so the copy fails.
  EXPECT_NE(CopyScreenTo(0, 0, 640, 480, capture, 1), 0);
  EXPECT_EQ(DrawTextF(0, 0, RgbColor(255, 255, 255), "%d", 5), -1);
  uint32_t pixels[4];
  EXPECT_FALSE(ReadBackBuffer(pixels));
}

TEST_F(NullModeTest, ScriptedInputIsReadDirectly) {
  SetVirtualKey(0x2C, true);
  SetVirtualPadCount(2);
  SetVirtualPadInput(2, 1, true);
  SetVirtualPadInput(2, PadLeft, true);
  SetVirtualPadInput(3, 0, true);
  uint8_t keys[256];
  ReadKeyboardState(keys);
  EXPECT_EQ(keys[0x2C], 1);
  EXPECT_EQ(keys[0x2D], 0);
  EXPECT_EQ(GetPadCount(), 2);
  EXPECT_EQ(ReadPadButtons(2), 0x2 | 0x20);
  // Only two pads are set, so slot 3 reads nothing though input was set for it.
  EXPECT_EQ(ReadPadButtons(3), 0);  // not connected
}

TEST_F(VirtualClockTest, PresentsAndSleepsCountTicks) {
  Seen seen;
  SetPresentListener(Record, &seen);
  EXPECT_EQ(CurrentTick(), 0);
  EXPECT_EQ(PresentFrame(), 0);
  EXPECT_EQ(PresentFrame(), 0);
  // The ticks work out at 60 a second: 600 ms is 36 ticks, and the 1 ms below rounds up to one
  // more, so 2 + 36 + 1 = 39.
  SleepMs(600);  // 36 ticks pass unseen
  SleepMs(1);    // any part of a tick counts as a whole one
  EXPECT_EQ(CurrentTick(), 39);
  EXPECT_EQ(PresentFrame(), 0);
  // The listener sees only presents, each with the tick it advanced to: 1, 2 and then 40 after the
  // sleeps.
  EXPECT_EQ(seen.ticks, (std::vector<int64_t>{1, 2, 40}));
  RequestStop();
  // After RequestStop a present fails, neither advancing the clock nor calling the listener.
  EXPECT_NE(PresentFrame(), 0);
  EXPECT_EQ(CurrentTick(), 40);
  EXPECT_EQ(seen.ticks.size(), 3u);
  // Clears the listener, whose user pointer is a local of this test.
  SetPresentListener(nullptr, nullptr);
}

TEST_F(VirtualClockTest, ListenerSeesThePresentedPicture) {
  struct Probe {
    uint32_t centre = 0;
  } probe;
  SetPresentListener(
      [](int64_t, void* user) {
        std::vector<uint32_t> pixels(640 * 480);
        ReadBackBuffer(pixels.data());
        // Row 240, column 320 is the centre of the 640 x 480 buffer, inside the rectangle drawn
        // below.
        static_cast<Probe*>(user)->centre = pixels[240 * 640 + 320];
      },
      &probe);
  DrawRectangle(300, 200, 340, 280, RgbColor(1, 2, 3), 1);
  PresentFrame();
  // The pixel reads back as 0x010203: red, green and blue bytes with no alpha byte.
  EXPECT_EQ(probe.centre, 0x010203u);
  SetPresentListener(nullptr, nullptr);
}

TEST(PlatformLifecycle, StartsAndEndsRepeatedlyInEveryMode) {
  for (int round = 0; round < 3; ++round) {
    for (PlatformMode mode : {PlatformMode::Null, PlatformMode::Headless}) {
      SetPlatformMode(mode);
      ASSERT_EQ(PlatformInit(), 0) << PlatformErrorText();
      EXPECT_EQ(CurrentTick(), 0);
      // Each start begins with a fresh image table, so the first handle is 1 again.
      EXPECT_EQ(MakeOffscreen(640, 480, 0), 1);
      PresentFrame();
      EXPECT_EQ(CurrentTick(), 1);
      PlatformEnd();
    }
  }
  PlatformEnd();  // a second end is harmless
  SetPlatformMode(PlatformMode::Null);
  // After PlatformEnd and before another PlatformInit, presenting fails with -1.
  EXPECT_EQ(PresentFrame(), -1);  // nothing runs before PlatformInit
}

TEST_F(VirtualClockTest, SavesTheBackBufferAsPng) {
  TempDir dir;
  DrawRectangle(0, 0, 10, 10, RgbColor(255, 0, 0), 1);
  const std::string path = dir.Path("shot.png");
  ASSERT_TRUE(SaveBackBufferPng(path));
  const int image = LoadImageFile(path.c_str(), 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ClearTarget(0);
  DrawImageAt(0, 0, image, 1);
  EXPECT_EQ(Picture().At(5, 5), 0xFF0000u);
  // A path inside a folder that does not exist cannot be written, so saving reports failure.
  EXPECT_FALSE(SaveBackBufferPng(dir.Path("no/such/folder.png")));
}

}  // namespace

TEST_F(VirtualClockTest, FrameStatsCountEveryPresentOnceRecordingIsOn) {
  PresentFrame();  // before recording: not counted
  RecordFrameStats(true);
  for (int i = 0; i < 5; ++i) PresentFrame();
  TempDir dir;
  const std::string path = dir.Path("stats.json");
  ASSERT_TRUE(WriteFrameStats(path.c_str()));
  RecordFrameStats(false);
  std::ifstream in(path);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the five presents made after recording began are counted.
  EXPECT_NE(json.find("\"frames\": 5,"), std::string::npos) << json;
  for (const char* key : {"\"first_picture_ms\": ", "\"p50\": ", "\"p99\": ", "\"max\": ",
                          "\"slow_frames\": "}) {
    EXPECT_NE(json.find(key), std::string::npos) << key;
  }
  // Writing fails when the target folder is missing.
  EXPECT_FALSE(WriteFrameStats(dir.Path("no-such-folder/stats.json").c_str()));
}
