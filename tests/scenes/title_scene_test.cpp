#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "menu_run.h"
#include "pixel_match.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

// Test pictures that tell the layers apart: a blue backdrop over the whole
// screen, a white fade picture and a small red press-the-button picture.
void TitlePictures() {
  images.backdrop_image = SolidImage(640, 480, 0, 0, 255);
  images.white_image = SolidImage(640, 480, 255, 255, 255);
  images.press_button_image = SolidImage(40, 40, 255, 0, 0);
}

// The menu is open after the pass of tick 101 (the intro allows decide from
// title_timer 100, which the pass of tick 101 sees).
const std::string kOpenMenu = "101 tap Z\n";
constexpr int64_t kMenuOpenTick = 103;  // first tick for menu input

struct IntroCase {
  int32_t timer;     // title_timer of the pass that drew the picture
  uint32_t corner;   // where only the backdrop and the white lie
  uint32_t centre;   // where the press-the-button picture lies
};

TEST(TitleIntro, PictureFollowsTheTimer) {
  const IntroCase cases[] = {
      {1, Rgb(6, 6, 6), Rgb(6, 6, 6)},                 // white at alpha 6 over black
      {30, Rgb(180, 180, 180), Rgb(180, 180, 180)},    // no backdrop yet
      {42, Rgb(252, 252, 252), Rgb(252, 252, 252)},
      {50, Rgb(255, 255, 255), Rgb(255, 255, 255)},    // backdrop drawn, hidden under full white
      {70, Rgb(180, 180, 255), Rgb(180, 180, 255)},    // white fading out over the backdrop
      {99, Rgb(6, 6, 255), Rgb(6, 6, 255)},
      {100, Rgb(0, 0, 255), Rgb(0, 0, 255)},
      {119, Rgb(0, 0, 255), Rgb(0, 0, 255)},
      {120, Rgb(0, 0, 255), Rgb(255, 0, 0)},           // the blinking picture, shown 120-179
      {179, Rgb(0, 0, 255), Rgb(255, 0, 0)},
      {180, Rgb(0, 0, 255), Rgb(0, 0, 255)},           // hidden 180-239
      {240, Rgb(0, 0, 255), Rgb(255, 0, 0)},
  };
  MenuRun run;
  run.ticks = 242;
  run.setup = TitlePictures;
  for (const IntroCase& c : cases) run.pixel_ticks.push_back(c.timer + 1);
  const auto frames = RunMenus(run);
  for (const IntroCase& c : cases) {
    const MenuFrame& f = AfterPass(frames, c.timer);
    ASSERT_EQ(f.title_timer, c.timer);
    EXPECT_PRED3(ChannelsNear, PixelAt(f, 10, 10), c.corner, 2) << "timer " << c.timer;
    EXPECT_PRED3(ChannelsNear, PixelAt(f, 320, 240), c.centre, 2) << "timer " << c.timer;
  }
}

TEST(TitleIntro, OnlyPlayerOneOrZOpensTheMenuAndNotBeforeTheIntroEnds) {
  struct Case {
    std::string script;
    bool open;
  };
  const Case cases[] = {
      {"100 tap Z p1.b1", false},  // title_timer is 99 in that pass
      {"101 tap Z", true},
      {"101 tap p1.b1", true},
      {"101 tap p2.b1 p3.b1 p4.b1", false},
      {"101 tap X p1.b2", false},
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.script = c.script;
    run.ticks = 103;
    const auto frames = RunMenus(run);
    EXPECT_EQ(AfterPass(frames, 101).menu_open, c.open) << c.script;
    EXPECT_EQ(CountOf(AllPlayed(frames), "se_enter"), c.open ? 1 : 0) << c.script;
  }
}

TEST(TitleIntro, SkipEndsTheIntroAndRestartsTheBlinking) {
  MenuRun run;
  run.script = "10 tap p1.b8\n160 tap p1.b8\n";  // b8 is the default skip button
  run.ticks = 182;
  run.setup = TitlePictures;
  run.pixel_ticks = {11, 31, 160, 161, 181};
  const auto frames = RunMenus(run);
  EXPECT_EQ(AfterPass(frames, 10).title_timer, 100);
  EXPECT_EQ(PixelAt(At(frames, 11), 10, 10), Rgb(0, 0, 255)) << "no white left after the skip";
  EXPECT_EQ(PixelAt(At(frames, 31), 320, 240), Rgb(255, 0, 0)) << "blinking 20 frames after the skip";
  EXPECT_EQ(PixelAt(At(frames, 160), 320, 240), Rgb(255, 0, 0));
  EXPECT_EQ(AfterPass(frames, 160).title_timer, 100);
  EXPECT_EQ(PixelAt(At(frames, 161), 320, 240), Rgb(0, 0, 255)) << "hidden again by a later skip";
  EXPECT_EQ(PixelAt(At(frames, 181), 320, 240), Rgb(255, 0, 0));
}

// After 414 days on the title the timer would run over: it steps back by
// whole blinks instead, so the intro stays over and the blink keeps time.
TEST(TitleIntro, AfterYearsTheBlinkKeepsItsRhythmAndNoWhiteReturns) {
  constexpr int32_t kWrapAt = 100 + 120 * 15'000'000;
  MenuRun run;
  run.ticks = 130;
  run.setup = [] {
    TitlePictures();
    title_timer = kWrapAt - 65;
  };
  for (int64_t t = 2; t <= run.ticks; ++t) run.pixel_ticks.push_back(t);
  const auto frames = RunMenus(run);
  bool stepped_back = false;
  for (int64_t t = 3; t <= run.ticks; ++t) {
    const int32_t before = At(frames, t - 1).title_timer;
    const int32_t timer = At(frames, t).title_timer;
    stepped_back = stepped_back || timer < before;
    ASSERT_GE(timer, 100) << "tick " << t;
    ASSERT_LT(timer, kWrapAt) << "tick " << t;
    ASSERT_EQ(timer % 120, (before + 1) % 120) << "tick " << t;
    EXPECT_EQ(PixelAt(At(frames, t), 10, 10), Rgb(0, 0, 255)) << "tick " << t;
    EXPECT_EQ(PixelAt(At(frames, t), 320, 240), timer % 120 < 60 ? Rgb(255, 0, 0) : Rgb(0, 0, 255)) << "tick " << t;
  }
  EXPECT_TRUE(stepped_back);
}

TEST(TitleMenu, CursorMovesWrapsAndCountsEveryPress) {
  struct Case {
    std::string script;
    int32_t cursor;
    int selects;
  };
  const Case cases[] = {
      {"103 tap Up", 3, 1},
      {"103 tap Down\n105 tap p2.down\n107 tap p4.down\n109 tap Down", 0, 4},
      {"103 tap p2.down p3.down", 2, 2},  // two pads in one frame: two steps
      {"103 tap p1.down Down", 2, 2},
      {"103 tap p1.down p1.up", 0, 2},
      {"103 tap Left Right p1.left", 0, 0},
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.script = kOpenMenu + c.script;
    run.ticks = 112;
    const auto frames = RunMenus(run);
    EXPECT_EQ(frames.back().title_cursor, c.cursor) << c.script;
    EXPECT_EQ(CountOf(AllPlayed(frames), "se_select"), c.selects) << c.script;
    EXPECT_TRUE(frames.back().menu_open) << c.script;
  }
}

TEST(TitleMenu, ItemsLeadToTheirScenesThroughAWipe) {
  struct Case {
    std::string script;
    int32_t scene;
    int32_t cursor_after;
    int wipe_frames;
  };
  const Case cases[] = {
      {"103 tap Z", Entry, 0, 28},
      {"103 tap Down\n105 tap p2.b1", Config, 1, 28},
      {"103 tap Down\n105 tap Down\n107 tap p4.b1", Option, 0, 28},  // the cursor goes back to 0
  };
  for (const Case& c : cases) {
    MenuRun run;
    run.script = kOpenMenu + c.script;
    run.ticks = 150;
    const auto frames = RunMenus(run);
    EXPECT_EQ(frames.back().scene, c.scene) << c.script;
    EXPECT_EQ(frames.back().title_cursor, c.cursor_after) << c.script;
    EXPECT_EQ(WipeFrames(frames), c.wipe_frames) << c.script;
    EXPECT_EQ(CountOf(AllPlayed(frames), "se_enter"), 2) << c.script;  // menu opened, item chosen
  }
}

TEST(TitleMenu, DecideActsBeforeCancelInTheSameFrame) {
  MenuRun run;
  run.script = kOpenMenu + "103 tap Z X\n150 tap Escape\n";
  run.ticks = 152;
  const auto frames = RunMenus(run);
  EXPECT_EQ(WipeFrames(frames), 28);
  EXPECT_EQ(At(frames, 104).scene, Entry);
  EXPECT_TRUE(At(frames, 104).menu_open) << "the wipe runs before the cancel";
  EXPECT_FALSE(At(frames, 132).menu_open);
  EXPECT_EQ(Effects(frames), (std::vector<std::string>{"se_enter", "se_enter", "se_cancel"}));
  // Back on the title the attract state shows, not the menu.
  EXPECT_EQ(frames.back().scene, Title);
  EXPECT_FALSE(frames.back().menu_open);
}

TEST(TitleMenu, ConfigIsRefusedWithoutAJoypad) {
  MenuRun run;
  run.script = "0 pads 0\n" + kOpenMenu + "103 tap Down\n105 tap Z X\n";
  run.ticks = 110;
  const auto frames = RunMenus(run);
  EXPECT_EQ(frames.back().scene, Title);
  EXPECT_FALSE(frames.back().menu_open);
  EXPECT_EQ(WipeFrames(frames), 0);
  EXPECT_EQ(AfterPass(frames, 105).played, (std::vector<std::string>{"se_cancel", "se_cancel"}));
}

TEST(TitleMenu, QuitWipesToBlackAndEndsTheProgram) {
  MenuRun run;
  run.script = kOpenMenu + "103 tap Up\n105 tap Z\n";
  run.ticks = 400;
  const auto frames = RunMenus(run);
  EXPECT_EQ(WipeFrames(frames), 56);
  // The wipe presents ticks 106-161; the next pass presents the wipe's last
  // picture again and then sees Exit.
  EXPECT_EQ(frames.back().tick, 162);
  EXPECT_EQ(frames.back().scene, Exit);
  EXPECT_EQ(CountOf(AllPlayed(frames), "se_enter"), 1);  // only the menu's opening
}

TEST(TitleEscape, EndsTheProgramOnePassLater) {
  MenuRun run;
  run.script = "50 tap Escape\n";
  run.ticks = 100;
  const auto frames = RunMenus(run);
  EXPECT_EQ(frames.back().tick, 51);
  EXPECT_EQ(frames.back().scene, Exit);
}

}  // namespace
