/*
 * Tests the option scene: moving the cursor, changing and clamping lives, time limit, double speed
 * and bomb countdown, drawing the boxes for lives and minutes, and leaving by decide or Escape
 * together with what each does to the title music. Most runs start in Option through a setup.
 * Their scripts may set options at tick 1 before the first press.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/assets.h"
#include "menu_run.h"
#include "shell/shell_state.h"

namespace {

void StartInOption() { scene = Option; }

MenuRun OptionRun(const std::string& script, int64_t ticks) {
  MenuRun run;
  run.script = script;
  run.ticks = ticks;
  run.setup = StartInOption;
  return run;
}

// From the cases, cursor items 0 to 3 are lives, time limit, double speed and bomb countdown.
// Defaults are 5, 0, 0 and 1, and Up from item 0 wraps to item 3. Lives stay within 1 to 10, and
// time moves in steps of 3600 up to 36000.
TEST(Option, PressesChangeTheOptionUnderTheCursorAndClampOnce) {
  struct Case {
    std::string script;
    int32_t cursor, lives, time_limit;
    int8_t double_speed, bomb_countdown;
    int selects;
  };
  const Case cases[] = {
      {"3 tap Right\n5 tap p2.right", 0, 7, 0, 0, 1, 2},
      // Raised to 11 and lowered to 10 before the clamp: 10, not 9.
      {"1 option lives 10\n3 tap p1.right Left", 0, 10, 0, 0, 1, 2},
      {"1 option lives 10\n3 tap Right", 0, 10, 0, 0, 1, 1},
      {"1 option lives 1\n3 tap p3.left", 0, 1, 0, 0, 1, 1},
      {"3 tap Down\n5 tap Left", 1, 5, 0, 0, 1, 2},
      {"3 tap p1.down p1.right", 1, 5, 3600, 0, 1, 2},  // down is read before right
      {"1 option time_limit 36000\n3 tap Down\n5 tap Right", 1, 5, 36000, 0, 1, 2},
      {"3 tap p2.down p4.down\n5 tap Right\n7 tap Right", 2, 5, 0, 1, 1, 4},  // two pads: two items
      {"3 tap Up\n5 tap p1.left\n7 tap Left", 3, 5, 0, 0, 0, 3},
      {"3 tap Up\n5 tap p1.up\n7 tap p1.up\n9 tap p1.up", 0, 5, 0, 0, 1, 4},  // wraps
  };
  for (const Case& c : cases) {
    // Every case runs 11 ticks, which is enough for presses up to tick 9.
    const auto frames = RunMenus(OptionRun(c.script, 11));
    const MenuFrame& last = frames.back();
    EXPECT_EQ(last.option_cursor, c.cursor) << c.script;
    EXPECT_EQ(last.options.lives, c.lives) << c.script;
    EXPECT_EQ(last.options.time_limit, c.time_limit) << c.script;
    EXPECT_EQ(last.options.double_speed, c.double_speed) << c.script;
    EXPECT_EQ(last.options.bomb_countdown, c.bomb_countdown) << c.script;
    // A press at a limit still plays se_select: with lives at 10, Right leaves 10 but counts one
    // select.
    EXPECT_EQ(CountOf(Effects(frames), "se_select"), c.selects) << c.script;
  }
}

// A white backdrop makes the dimming measurable. Lives 3 fills three boxes, and 7200 fills two
// time boxes at 3600 per box.
TEST(Option, BoxesShowLivesAndMinutes) {
  MenuRun run = OptionRun("1 option lives 3\n1 option time_limit 7200\n", 4);
  run.setup = [] {
    images.backdrop_image = SolidImage(640, 480, 255, 255, 255);
    scene = Option;
  };
  run.pixel_ticks = {3};
  const auto frames = RunMenus(run);
  const MenuFrame& f = At(frames, 3);
  const uint32_t yellow = Rgb(255, 255, 100);
  for (int box = 0; box < 10; ++box) {
    const int x = 285 + 30 * box;  // the middle of box `box`
    EXPECT_EQ(PixelAt(f, x, 155) == yellow, box < 3) << "lives box " << box;
    EXPECT_EQ(PixelAt(f, x, 205) == yellow, box < 2) << "time box " << box;
  }
  // The outline of the tenth box closes the row at x 569.
  EXPECT_EQ(PixelAt(f, 569, 155), Rgb(255, 255, 255));
  // Full white shows up as 150, which means the backdrop is drawn at a brightness of 150.
  EXPECT_EQ(PixelAt(f, 600, 460), Rgb(150, 150, 150)) << "the backdrop is dimmed";
}

// X and p1's b2 at 3 do nothing here, and p3's decide at 5 returns to the title on item 2. That
// takes 28 wipe frames and one se_enter.
TEST(Option, DecideReturnsToTheTitleOnTheOptionsItem) {
  const auto frames = RunMenus(OptionRun("3 tap X p1.b2\n5 tap p3.b1\n", 40));
  EXPECT_EQ(AfterPass(frames, 3).scene, Option) << "no cancel in this scene";
  EXPECT_EQ(At(frames, 6).scene, Title);
  EXPECT_EQ(At(frames, 6).title_cursor, 2);
  EXPECT_EQ(WipeFrames(frames), 28);
  EXPECT_EQ(Effects(frames), std::vector<std::string>{"se_enter"});
}

// Reached through the title menu: options item at 107, its wipe presents
// ticks 108-135, the option scene's first pass is 136.
TEST(Option, EscapeRestartsTheTitleMusicWhileDecideKeepsIt) {
  // Opens the title menu at 101 and moves down twice, so the options item is chosen at 107.
  const std::string to_option = "101 tap Z\n103 tap Down\n105 tap Down\n107 tap Z\n";
  {
    MenuRun run;
    // Escape stops the title music in the frame that returns, plays it again in the next frame,
    // and keeps the title cursor at 0.
    run.script = to_option + "140 tap Escape\n";
    run.ticks = 143;
    const auto frames = RunMenus(run);
    EXPECT_EQ(AfterPass(frames, 139).scene, Option);
    const MenuFrame& back = AfterPass(frames, 140);
    EXPECT_EQ(back.scene, Title);
    EXPECT_EQ(back.title_cursor, 0) << "Escape leaves the title cursor where the title left it";
    EXPECT_EQ(back.stopped, std::vector<std::string>{"title_music"});
    EXPECT_EQ(AfterPass(frames, 141).played, std::vector<std::string>{"title_music"});
  }
  {
    MenuRun run;
    // The decide at 140 starts a 28-frame wipe, and 172 ticks are enough to see it end. No frame
    // stops a sound.
    run.script = to_option + "140 tap Z\n";
    run.ticks = 172;
    const auto frames = RunMenus(run);
    EXPECT_EQ(frames.back().scene, Title);
    EXPECT_EQ(frames.back().title_cursor, 2);
    for (const MenuFrame& f : frames) EXPECT_TRUE(f.stopped.empty()) << "tick " << f.tick;
  }
}

}  // namespace
