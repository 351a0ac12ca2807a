// What a player sees of the battle: frames drawn headless from hand-set
// battle tables, with test pictures whose colours tell every piece apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "battle/battle_state.h"
#include "battle/screen_parts.h"
#include "support/platform_fixture.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x8CFF8C;  // the energy fill
constexpr uint32_t kLose = 0xFF00FF;

// Every frame of every character sheet has its own colour, so a pixel tells
// which sheet and which frame was drawn there.
uint32_t SheetColour(int sheet, int frame) {
  return (static_cast<uint32_t>(30 + 30 * sheet) << 16) | (static_cast<uint32_t>(15 * frame) << 8) | 0x55;
}

bool IsCharacter(uint32_t pixel) {
  for (int s = 0; s < 7; ++s) {
    for (int f = 0; f < 16; ++f) {
      if (pixel == SheetColour(s, f)) return true;
    }
  }
  return false;
}

std::function<uint32_t(int, int)> Solid(uint32_t rgb) {
  return [rgb](int, int) { return 0xFF000000u | rgb; };
}

int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }

// Which of the three bomb pictures (solid red, green, blue) shows at a pixel.
int BombShown(uint32_t p) {
  if (Red(p) > Green(p) + 60 && Red(p) > Blue(p) + 60) return 1;
  if (Green(p) > Red(p) + 60 && Green(p) > Blue(p) + 60) return 2;
  if (Blue(p) > Red(p) + 60 && Blue(p) > Green(p) + 60) return 3;
  return 0;
}

// Pure white pixels of a region: the inside of the game's white text, which
// nothing else on the battle screen draws.
std::vector<bool> WhiteMask(const Picture& frame, int x1, int y1, int x2, int y2) {
  std::vector<bool> mask;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) mask.push_back(frame.At(x, y) == kWhite);
  }
  return mask;
}

int Count(const std::vector<bool>& mask) {
  int n = 0;
  for (bool b : mask) n += b;
  return n;
}

// The battle screen drawn headless with test pictures: solid red, green and
// blue bombs, solid panels, a magenta lose picture, and character sheets
// whose every frame has its own colour.
class BattleScreenTest : public HeadlessTest {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    const uint32_t bomb_colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int i = 0; i < 3; ++i) WriteOk("bomb" + std::to_string(i) + ".png", 30, 40, Solid(bomb_colours[i]));
    const uint32_t panel_colours[4] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFF00};
    for (int i = 0; i < 4; ++i) WriteOk("panel" + std::to_string(i) + ".png", 60, 40, Solid(panel_colours[i]));
    WriteOk("lose.png", 100, 50, Solid(kLose));
    WriteOk("orb.png", 50, 50, Solid(0x202020));
    WriteOk("waves.png", 200, 50, [](int x, int) { return 0xFF000040u | (static_cast<uint32_t>(x / 50) << 22); });
    for (int s = 0; s < 7; ++s) {
      WriteOk("sheet" + std::to_string(s) + ".png", 80, 112,
              [s](int x, int y) { return 0xFF000000u | SheetColour(s, x / 20 + 4 * (y / 28)); });
    }
  }

  static void TearDownTestSuite() { dir_.reset(); }

  void SetUp() override {
    HeadlessTest::SetUp();
    SelectFontFace("メイリオ", -1);
    SelectFontSize(22);
    SelectFontThickness(8);
    ResetBattleState();
    ResetAssetTables();
    images.bomb1 = Load("bomb0.png");
    images.bomb2 = Load("bomb1.png");
    images.bomb3 = Load("bomb2.png");
    images.lose_image = Load("lose.png");
    images.orb_image = Load("orb.png");
    for (int i = 0; i < 4; ++i) images.panel_image[i] = Load("panel" + std::to_string(i) + ".png");
    EXPECT_EQ(LoadImageSheet(dir_->Path("waves.png").c_str(), 4, 4, 1, 50, 50, images.wave_frames, 0), 0);
    for (int s = 0; s < 7; ++s) {
      const std::string path = dir_->Path("sheet" + std::to_string(s) + ".png");
      EXPECT_EQ(LoadImageSheet(path.c_str(), 16, 4, 4, 20, 28, images.char_frames[s], 0), 0);
    }
  }

  static Picture Render() {
    ClearTarget(0);
    DrawBattleScreen();
    return Picture();
  }

  // The same text drawn alone, as a reference for the white mask.
  static Picture RenderText(int x, int y, const char* text) {
    ClearTarget(0);
    SetBlending(0, 0);
    DrawTextF(x, y, RgbColor(255, 255, 255), "%s", text);
    return Picture();
  }

  static void Join(int p, PlayerKind kind, int x, int y, int lives) {
    players[p].kind = kind;
    players[p].x = x;
    players[p].y = y;
    players[p].lives = lives;
    players[p].energy = 1000;
  }

 private:
  static void WriteOk(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    ASSERT_TRUE(WritePng(dir_->Path(name), w, h, colour)) << name;
  }

  static int Load(const std::string& name) {
    const int handle = LoadImageFile(dir_->Path(name).c_str(), 0);
    EXPECT_GE(handle, 0) << name;
    return handle;
  }

  static inline std::unique_ptr<TempDir> dir_;
};

// ---- Which character each slot shows --------------------------------------

TEST(CharacterSheetTest, CountsHumansAndComsSeparatelyInSlotOrder) {
  struct Case {
    PlayerKind kinds[4];
    int sheets[4];
  };
  const Case cases[] = {
      {{Com, Human, Absent, Human}, {4, 0, -1, 1}},
      {{Human, Human, Human, Human}, {0, 1, 2, 3}},
      {{Human, Com, Com, Com}, {0, 4, 5, 6}},
      {{Absent, Com, Human, Com}, {-1, 4, 0, 5}},
  };
  for (const Case& c : cases) {
    ResetBattleState();
    for (int p = 0; p < 4; ++p) players[p].kind = c.kinds[p];
    players[0].lives = 0;  // out of lives still counts
    for (int p = 0; p < 4; ++p) EXPECT_EQ(CharacterSheet(p), c.sheets[p]) << "slot " << p << " of case " << &c - cases;
  }
}

// ---- Heads-up display -----------------------------------------------------

TEST_F(BattleScreenTest, EnergyFillGrowsFromTheOuterEndOfEachBar) {
  struct Case {
    int slot;
    int energy;
    int fill_x1, fill_x2;  // the light green span [x1, x2)
  };
  const Case cases[] = {
      {0, 0, 5, 10},      {0, 500, 5, 55},      {0, 1000, 5, 100},   {1, 10, 185, 190},
      {2, 0, 450, 455},   {2, 500, 405, 455},   {2, 1000, 360, 455}, {3, 11, 629, 635},
  };
  const int bar_x1[4] = {5, 185, 360, 540};
  const int bar_x2[4] = {100, 280, 455, 635};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " energy " << c.energy);
    ResetBattleState();
    Join(c.slot, Human, 320, 240, 1);
    players[c.slot].energy = c.energy;
    const Picture f = Render();
    EXPECT_EQ(f.At(c.fill_x1, 32), kGreen);
    EXPECT_EQ(f.At(c.fill_x2 - 1, 32), kGreen);
    EXPECT_EQ(f.At(c.fill_x1, 25), kGreen);
    EXPECT_EQ(f.At(c.fill_x1, 39), kGreen);
    EXPECT_NE(f.At(c.fill_x1, 24), kGreen);
    EXPECT_NE(f.At(c.fill_x1, 40), kGreen);
    // Just past the fill: the rest of the white bar, or nothing when full.
    const bool leftwards = c.slot >= 2;
    const int past = leftwards ? c.fill_x1 - 1 : c.fill_x2;
    const bool full = leftwards ? c.fill_x1 == bar_x1[c.slot] : c.fill_x2 == bar_x2[c.slot];
    EXPECT_EQ(f.At(past, 32), full ? kBlack : kWhite);
  }
}

TEST_F(BattleScreenTest, LivesIconsStopAtTenAndALostPlayerShowsTheLosePicture) {
  struct Case {
    int slot;
    int lives;
    int last_icon_x;  // -1: no icons at all
    int past_x;
  };
  const Case cases[] = {{0, 0, -1, 0}, {0, 3, 39, 40}, {0, 11, 109, 110}, {3, 2, 610, 609}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " lives " << c.lives);
    ResetBattleState();
    // A COM in slot 0 is the first COM; the humans in slots 1 and 3 are the
    // first and second humans.
    Join(0, Com, 110, 100, 1);
    Join(1, Human, 170, 100, 1);
    Join(3, Human, 290, 100, 1);
    players[c.slot].lives = c.lives;
    battle_frame = 16;  // icon step 2
    const Picture f = Render();
    const int sheet = c.slot == 0 ? 4 : 1;
    const int first_x = c.slot == 0 ? 10 : 630;
    if (c.last_icon_x < 0) {
      EXPECT_FALSE(IsCharacter(f.At(first_x, 10)));
      EXPECT_EQ(f.At(52, 32), kLose);
      continue;
    }
    EXPECT_EQ(f.At(first_x, 10), SheetColour(sheet, 2));
    EXPECT_EQ(f.At(c.last_icon_x, 10), SheetColour(sheet, 2));
    EXPECT_EQ(f.At(c.past_x, 10), kBlack);
    EXPECT_NE(f.At(52, 32), kLose);
  }
}

TEST_F(BattleScreenTest, RemainingTimeCountsDownInMinutesAndSeconds) {
  struct Case {
    int time_limit;
    int frame;
    const char* shown;  // nullptr: no time shown
  };
  const Case cases[] = {
      {3600, 0, "1:00"}, {3600, 3540, "0:01"}, {3600, 3541, "0:00"}, {36000, 0, "10:00"}, {0, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time_limit << " at " << c.frame);
    ResetBattleState();
    game_options.time_limit = c.time_limit;
    battle_frame = c.frame;
    const auto shown = WhiteMask(Render(), 280, 45, 400, 95);
    if (c.shown == nullptr) {
      EXPECT_EQ(Count(shown), 0);
      continue;
    }
    const auto expected = WhiteMask(RenderText(292, 55, c.shown), 280, 45, 400, 95);
    ASSERT_GT(Count(expected), 0) << "the font draws nothing";
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(BattleScreenTest, AnAbsentSlotDrawsNothing) {
  Join(0, Human, 110, 100, 5);
  // Slots 1 and 3 hold leftovers of an earlier battle: lives, energy, a
  // place on the board, one of them sinking.
  Join(1, Absent, 290, 220, 5);
  Join(3, Absent, 470, 300, 5);
  players[1].sinking = 1;
  panel_paint[3][3] = 2;
  panel_age[3][3] = 50;
  const Picture f = Render();
  for (int y = 0; y < 45; ++y) {
    for (int x = 185; x < 290; ++x) ASSERT_EQ(f.At(x, y), kBlack) << x << "," << y;
    for (int x = 530; x < 640; ++x) ASSERT_EQ(f.At(x, y), kBlack) << x << "," << y;
  }
  for (int y = 170; y < 320; ++y) {
    for (int x = 250; x < 510; ++x) ASSERT_FALSE(IsCharacter(f.At(x, y))) << x << "," << y;
  }
  EXPECT_EQ(f.At(110, 90), SheetColour(0, 0));  // the one player there is
}

// ---- The board and the players on it -------------------------------------

TEST_F(BattleScreenTest, APaintedPanelDropsOnlyAfterAge45) {
  struct Case {
    int age;
    int top;  // first row of the panel picture
  };
  const Case cases[] = {{1, 200}, {45, 200}, {46, 200}, {50, 202}, {60, 218}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "age " << c.age);
    ResetBattleState();
    panel_paint[3][2] = 1;
    panel_age[3][2] = c.age;
    const Picture f = Render();
    int first = -1;
    for (int y = 150; y < 280 && first < 0; ++y) {
      const uint32_t p = f.At(230, y);
      if (Red(p) > 100 && Green(p) < 40 && Blue(p) < 40) first = y;
    }
    EXPECT_EQ(first, c.top);
  }
}

TEST(PanelDropTest, SpeedsUpWithTheSquareOfTheSinkingTime) {
  const int ages[] = {0, 45, 46, 50, 60, 80, 120, 180};
  const int drops[] = {0, 0, 0, 2, 18, 98, 450, 1458};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(PanelDrop(ages[i]), drops[i]) << "age " << ages[i];
}

TEST_F(BattleScreenTest, APanelFallingThisFrameLeavesAHole) {
  // The fall clears the paint but the age is still 180 until the next update.
  panel_age[3][2] = 180;
  const Picture f = Render();
  EXPECT_EQ(f.At(230, 225), kBlack);
  EXPECT_NE(f.At(290, 225), kBlack);  // the unpainted neighbour
}

TEST_F(BattleScreenTest, PlayersShowTheirFacingAndWalkStep) {
  Join(0, Human, 230, 300, 3);
  Join(1, Com, 350, 220, 3);
  Join(2, Human, 470, 140, 0);  // out of lives: not on the board
  players[0].facing = Right;
  players[1].facing = Left;
  battle_frame = 16;  // walk step 2
  const Picture f = Render();
  EXPECT_EQ(f.At(230, 290), SheetColour(0, 4 * Right + 2));
  EXPECT_EQ(f.At(350, 210), SheetColour(4, 4 * Left + 2));
  for (int y = 100; y < 160; ++y) EXPECT_FALSE(IsCharacter(f.At(470, y))) << y;
}

TEST_F(BattleScreenTest, APlayerOnASinkingPanelGoesDownWithIt) {
  Join(0, Human, 230, 380, 3);
  players[0].sinking = 1;
  panel_paint[7][2] = 1;
  panel_age[7][2] = 80;  // dropped 98 px
  const Picture f = Render();
  EXPECT_EQ(f.At(230, 380 + 98 - 10), SheetColour(0, 0));
  EXPECT_FALSE(IsCharacter(f.At(230, 370)));
}

// ---- Bombs and waves ------------------------------------------------------

TEST_F(BattleScreenTest, ABombShowsItsPictureAndSecondsByFuse) {
  struct Case {
    int fuse;
    int8_t countdown;
    int picture;
    const char* label;
  };
  const Case cases[] = {
      {179, 1, 1, "3"}, {120, 1, 1, "3"}, {119, 1, 2, "2"}, {60, 1, 2, "2"},
      {59, 1, 3, "1"},  {1, 1, 3, "1"},   {179, 0, 1, "?"}, {1, 0, 1, "?"},
  };
  const int cx = CellCentreX(3), cy = CellCentreY(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fuse " << c.fuse << " countdown " << int{c.countdown});
    ResetBattleState();
    game_options.bomb_countdown = c.countdown;
    bombs[5] = Bomb{3, 3, c.fuse, 0};
    const Picture f = Render();
    EXPECT_EQ(BombShown(f.At(cx + 12, cy - 18)), c.picture);
    EXPECT_EQ(BombShown(f.At(cx - 12, cy + 18)), c.picture);
    const bool digit = c.countdown == 1;
    const Picture text = RenderText(digit ? cx - 8 : cx - 6, digit ? cy - 9 : cy - 10, c.label);
    const auto expected = WhiteMask(text, cx - 30, cy - 30, cx + 30, cy + 40);
    ASSERT_GT(Count(expected), 0) << "the font draws nothing";
    EXPECT_EQ(WhiteMask(f, cx - 30, cy - 30, cx + 30, cy + 40), expected);
  }
}

TEST_F(BattleScreenTest, ABurntOutBombSlotIsNotDrawn) {
  bombs[0] = Bomb{3, 3, -1, 0};
  bombs[1] = Bomb{4, 3, 0, 1};
  const Picture f = Render();
  EXPECT_EQ(BombShown(f.At(CellCentreX(3) + 12, CellCentreY(3) - 18)), 0);
  EXPECT_EQ(BombShown(f.At(CellCentreX(4) + 12, CellCentreY(3) - 18)), 0);
}

TEST_F(BattleScreenTest, LeavesNoBlendingOrBrightnessBehind) {
  // A fired wave ends on additive blending; the caller must not inherit it.
  waves[0] = Wave{320, 240, Right, 1, 1};
  bombs[0] = Bomb{1, 1, 100, 0};
  Render();
  DrawImageAt(0, 440, images.bomb1, 1);
  EXPECT_EQ(Picture().At(15, 460), 0xFF0000u);
}

}  // namespace
