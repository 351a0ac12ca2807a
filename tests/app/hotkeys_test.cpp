// F1's controls card in every scene, M for the sound and F11 or Alt+Enter
// for full screen: keys that work on every screen beside the game's own.
#include <gtest/gtest.h>

#include "app_run.h"
#include "scenes/cards.h"
#include "shell/shell_state.h"

namespace {

// Left of every text of the card, inside its rim, at mid-height: the card
// is centred on the screen whatever its number of lines.
constexpr int kProbeX = 30, kProbeY = 240;

bool ShowsCardBacking(const AppFrame& f) {
  const CardColour c = kCardBacking;
  return PixelOf(f, kProbeX, kProbeY) == static_cast<uint32_t>((c.r << 16) | (c.g << 8) | c.b);
}

struct Press {
  int64_t tick;      // F1 goes down
  int32_t scene;     // the scene it is pressed in
  bool shows;        // the card is up afterwards
};

// F1 on and off in every scene; the card opened over the title menu hides
// itself when the menu leaves for the entry screen.
TEST(ControlsCard, F1ShowsAndHidesItInEveryScene) {
  AppRun run;
  run.script =
      "0 option lives 1\n"
      "20 tap F1\n30 tap F1\n"                 // title intro
      "101 tap Z\n110 tap F1\n120 tap Z\n"      // title menu, then on to the entry
      "170 tap F1\n175 tap F1\n180 tap p1.b2\n"  // entry, then back to the title
      "230 tap Down\n232 tap Down\n234 tap Z\n"
      "280 tap F1\n285 tap F1\n290 tap Z\n"      // options
      "330 tap Up\n335 tap Z\n"
      "380 tap F1\n385 tap F1\n390 tap Z\n"      // button config
      "400 start human com1 none none\n"
      "500 tap F1\n505 tap F1\n"                 // battle countdown
      "700 tap F1\n705 tap F1\n";                // battle
  run.ticks = 710;
  const Press presses[] = {
      {20, Title, true},  {30, Title, false},  {110, Title, true},  {170, Entry, true},
      {175, Entry, false}, {280, Option, true}, {285, Option, false}, {380, Config, true},
      {385, Config, false}, {500, Battle, true}, {505, Battle, false}, {700, Battle, true},
      {705, Battle, false},
  };
  for (const Press& p : presses) run.pixel_ticks.push_back(p.tick + 1);
  const std::vector<AppFrame> frames = RunApp(run);
  for (const Press& p : presses) {
    const AppFrame& after = FrameAt(frames, p.tick + 1);
    EXPECT_EQ(after.scene, p.scene) << p.tick;
    EXPECT_EQ(after.card, p.shows) << p.tick;
    EXPECT_EQ(ShowsCardBacking(after), p.shows) << p.tick;
  }
  // Shown on no frame of the entry screen until F1 is pressed there.
  for (const AppFrame& f : frames) {
    if (f.tick > 120 && f.tick < 170 && f.wipe_frame == 0) {
      EXPECT_FALSE(f.card) << f.tick;
    }
  }
}

TEST(ControlsCard, F1ShowsAndHidesItOverTheResult) {
  AppRun run;
  // Player 1 stands on the panel its own wave paints and falls with its
  // only life.
  run.script =
      "1 option lives 1\n1 start human com1 none none\n185 tap p1.b0\n190 down p1.down\n200 up p1.down\n"
      "695 tap F1\n700 tap F1\n";
  run.seed = 5;
  run.ticks = 702;
  run.pixel_ticks = {696, 701};
  const std::vector<AppFrame> frames = RunApp(run);
  EXPECT_EQ(FrameAt(frames, 696).scene, Result);
  EXPECT_TRUE(FrameAt(frames, 696).card);
  EXPECT_TRUE(ShowsCardBacking(FrameAt(frames, 696)));
  EXPECT_FALSE(FrameAt(frames, 701).card);
  EXPECT_FALSE(ShowsCardBacking(FrameAt(frames, 701)));
}

TEST(Hotkeys, MMutesEverySoundAndF11OrAltEnterSwitchFullScreen) {
  AppRun run;
  run.script =
      "10 tap M\n20 tap M\n"
      "30 tap F11\n"
      "40 down key:0x38\n41 tap key:0x1c\n45 up key:0x38\n"  // Alt+Enter
      "50 tap key:0x1c\n";                                  // Enter alone
  run.ticks = 60;
  const std::vector<AppFrame> frames = RunApp(run);
  EXPECT_FALSE(FrameAt(frames, 10).muted);
  EXPECT_EQ(FrameAt(frames, 10).master_volume, 128);
  EXPECT_TRUE(FrameAt(frames, 11).muted);
  EXPECT_EQ(FrameAt(frames, 11).master_volume, 0);
  EXPECT_FALSE(FrameAt(frames, 21).muted);
  EXPECT_EQ(FrameAt(frames, 21).master_volume, 128);
  EXPECT_EQ(FrameAt(frames, 30).full_screen, 0);  // the runner's window
  EXPECT_EQ(FrameAt(frames, 31).full_screen, 1);
  EXPECT_EQ(FrameAt(frames, 42).full_screen, 0);
  EXPECT_EQ(FrameAt(frames, 51).full_screen, 0);
}

}  // namespace
