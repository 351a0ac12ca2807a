// The window mode on SDL's dummy video driver: start-up, presents, focus
// and closing, and a clear failure when no display can be opened.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/platform_fixture.h"

namespace {

// An environment variable set (or unset, for null) for the test's duration.
class EnvVar {
 public:
  // The old value is read before it is overwritten, so the destructor can restore it. had_
  // separates a variable that was unset from one that was set to an empty string.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// The event goes into SDL's queue, where PumpEvents reads it as if it came from the window.
void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// The driver_ member is built before SetUp runs, so PlatformInit sees the dummy video driver, and
// it is restored only after TearDown. TearDown returns to Null mode so that later tests run
// headless.
class WindowModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Window);
    UseWindowedMode(1);
    ASSERT_EQ(PlatformInit(), 0) << PlatformErrorText();
    ASSERT_EQ(TargetBackBuffer(-2), 0);
  }
  void TearDown() override {
    PlatformEnd();
    UseWindowedMode(0);
    SetPlatformMode(PlatformMode::Null);
  }
  EnvVar driver_{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(WindowModeTest, PresentsTheBackBufferAndKeepsDrawingState) {
  ASSERT_EQ(SetCaption("Mirelto"), 0);
  ASSERT_EQ(AllowWindowResize(1, 1), 0);
  // After three presents, only the 10 by 10 clip area, 100 pixels, may be lit, which shows that
  // the clip was kept across presents.
  SetClipRect(10, 10, 20, 20);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(PresentFrame(), 0);
    ASSERT_EQ(PumpEvents(), 0);
    ClearTarget(0);
    DrawRectangle(0, 0, 640, 480, RgbColor(255, 255, 255), 1);
  }
  // The clip survived the presents, which draw to the window and back.
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 100);
  EXPECT_EQ(CurrentTick(), 3);
}

// Focus is given back from another thread after 50 ms. Because focus_back is set before the event
// is pushed, an early return from PumpEvents fails the check.
TEST_F(WindowModeTest, FocusLossHaltsUntilFocusReturnsOrTheWindowCloses) {
  std::atomic<bool> focus_back{false};
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread user([&focus_back] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    focus_back = true;
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  });
  EXPECT_EQ(PumpEvents(), 0);
  EXPECT_TRUE(focus_back) << "PumpEvents returned while the window was inactive";
  user.join();
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // A close while the window is unfocused must end the wait, and from then on PumpEvents and
  // PresentFrame both report failure.
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_NE(PumpEvents(), 0);
  EXPECT_NE(PresentFrame(), 0);
}

TEST(WindowModeStartUp, RunsSilentWhenNoAudioDeviceOpens) {
  // An audio driver that does not exist must not stop start-up; sounds still load and report that
  // they are playing.
  EnvVar video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "no-such-driver");
  TempDir dir;
  const std::string path = dir.Path("beep.wav");
  ASSERT_TRUE(WriteWav(path, 44100, std::vector<int16_t>(44100, 1000)));
  SetPlatformMode(PlatformMode::Window);
  UseWindowedMode(1);
  ASSERT_EQ(PlatformInit(), 0) << PlatformErrorText();
  const int beep = LoadSoundFile(path.c_str(), 3, -1);
  EXPECT_GT(beep, 0);
  EXPECT_EQ(PlaySoundHandle(beep, 1, 1), 0);
  EXPECT_EQ(IsSoundPlaying(beep), 1);
  PlatformEnd();
  UseWindowedMode(0);
  SetPlatformMode(PlatformMode::Null);
}

TEST(WindowModeStartUp, FailsWithAReasonWhenNoDisplayOpens) {
  {
    // An unknown video driver makes start-up fail with a reason, and presenting afterwards returns
    // -1.
    EnvVar driver("SDL_VIDEODRIVER", "no-such-driver");
    SetPlatformMode(PlatformMode::Window);
    EXPECT_NE(PlatformInit(), 0);
    EXPECT_NE(std::string(PlatformErrorText()), "");
    EXPECT_EQ(PresentFrame(), -1);
    PlatformEnd();
  }
  {
    // No display at all: SDL would fall back to a driver that shows nothing.
    EnvVar driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    SetPlatformMode(PlatformMode::Window);
    EXPECT_NE(PlatformInit(), 0);
    EXPECT_NE(std::string(PlatformErrorText()), "");
    PlatformEnd();
  }
  SetPlatformMode(PlatformMode::Null);
}

}  // namespace
