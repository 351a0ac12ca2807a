// The English screens: the same game in both languages differs only where
// the texts and the pictures with text sit, so every English text stays
// within the place its Japanese one takes, and something is written there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_run.h"
#include "shell/shell_state.h"

namespace {

struct Box {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

// The note that F1 shows the controls: top right on every English menu
// screen, bottom right on the result, clear of the players' lives above.
constexpr Box kHint{494, 6, 634, 36};
constexpr Box kResultHint{494, 446, 634, 476};
constexpr Box kPlate{140, 55, 500, 125};  // the screen's title picture

struct Screen {
  const char* name;
  int64_t tick;
  int32_t scene;
  std::vector<Box> texts;
  Box hint = kHint;
};

std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(MIRELTO_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void ExpectDifferOnlyInTheBoxes(const AppFrame& ja, const AppFrame& en, const Screen& s) {
  SCOPED_TRACE(s.name);
  ASSERT_EQ(ja.scene, s.scene);
  ASSERT_EQ(en.scene, s.scene);
  int outside = 0;
  std::vector<int> inside(s.texts.size(), 0);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (PixelOf(ja, x, y) == PixelOf(en, x, y)) continue;
      bool boxed = s.hint.Holds(x, y);
      for (std::size_t b = 0; b < s.texts.size(); ++b) {
        if (s.texts[b].Holds(x, y)) {
          ++inside[b];
          boxed = true;
        }
      }
      if (!boxed && outside++ == 0) ADD_FAILURE() << "first differing pixel outside: " << x << "," << y;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels differ outside the texts' places";
  for (std::size_t b = 0; b < s.texts.size(); ++b) EXPECT_GT(inside[b], 0) << "text place " << b << " unchanged";
}

void Compare(const AppRun& base, const std::vector<Screen>& screens) {
  AppRun ja = base, en = base;
  for (const Screen& s : screens) ja.pixel_ticks.push_back(s.tick);
  en.pixel_ticks = ja.pixel_ticks;
  en.language = Language::En;
  const std::vector<AppFrame> ja_frames = RunApp(ja);
  const std::vector<AppFrame> en_frames = RunApp(en);
  for (const Screen& s : screens) ExpectDifferOnlyInTheBoxes(FrameAt(ja_frames, s.tick), FrameAt(en_frames, s.tick), s);
}

TEST(EnglishScreens, TitleEntryConfigAndOptionsChangeOnlyTheirTexts) {
  AppRun run;
  run.script = ReadSource("tools/replay/screen_shots.txt");  // entry 140, config 205, options 285
  run.ticks = 290;
  Compare(run, {
                   {"title menu", 103, Title, {{70, 145, 300, 335}}},
                   {"entry", 140, Entry, {kPlate, {95, 125, 205, 330}, {25, 415, 640, 480}}},
                   {"button config", 205, Config, {kPlate, {100, 160, 560, 280}, {25, 415, 640, 455}}},
                   {"options", 285, Option, {kPlate, {25, 140, 215, 300}}},
               });
}

TEST(EnglishScreens, TheResultChangesOnlyItsAnnouncement) {
  AppRun run;
  run.script = "1 option lives 1\n1 start human com1 none none\n185 tap p1.b0\n190 down p1.down\n200 up p1.down\n";
  run.seed = 5;
  run.ticks = 690;
  Compare(run, {{"result", 690, Result, {{205, 235, 420, 310}}, kResultHint}});
}

TEST(EnglishScreens, ThePressButtonPictureIsEnglish) {
  AppRun run;
  run.ticks = 130;
  Compare(run, {{"title", 130, Title, {{100, 205, 540, 280}}}});
}

}  // namespace
