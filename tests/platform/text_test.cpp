// Text in the one Japanese font, tinted by the colour and the draw state.
#include "platform/platform_state.h"
#include "support/platform_fixture.h"

namespace {

// Each test draws with the same face at size 22 and thickness 8.
class TextTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SelectFontFace("メイリオ", -1);
    SelectFontSize(22);
    SelectFontThickness(8);
  }
  // Rows and columns of the lit box of the picture, as {x1, y1, x2, y2}.
  static std::array<int, 4> LitBox(const Picture& p) {
    // The box starts inverted, so any lit pixel shrinks it, and a picture with nothing lit returns
    // it unchanged. x2 and y2 are one past the last lit column and row.
    std::array<int, 4> box{640, 480, -1, -1};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (!p.At(x, y)) continue;
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
      }
    }
    return box;
  }
};

TEST_F(TextTest, DrawsJapaneseInTheGivenColourAtTheGivenPlace) {
  // "%s%d" appends the digit 1, which makes eight glyphs in all.
  ASSERT_EQ(DrawTextF(100, 50, RgbColor(255, 128, 0), "%s%d", "ゲームスタート", 1), 0);
  Picture picture;
  const auto box = LitBox(picture);
  EXPECT_GE(box[0], 100);
  EXPECT_GE(box[1], 50);
  EXPECT_LE(box[3] - box[1], 30) << "size 22 text is about 22 pixels tall";
  EXPECT_GE(box[3] - box[1], 15);
  EXPECT_GE(box[2] - box[0], 7 * 18) << "eight wide glyphs";
  // Full-strength pixels carry exactly the colour; edges are smoothed.
  int solid = 0;
  for (int y = box[1]; y < box[3]; ++y) {
    for (int x = box[0]; x < box[2]; ++x) {
      // Only fully covered pixels reach red 255, and those must be the exact colour. Blue stays 0
      // everywhere because the colour has no blue for smoothing to scale.
      if (picture.Red(x, y) == 255) {
        ++solid;
        EXPECT_EQ(picture.At(x, y), 0xFF8000u);
      }
      EXPECT_EQ(picture.Blue(x, y), 0);
    }
  }
  EXPECT_GT(solid, 200);
}

TEST_F(TextTest, DifferentKanaGiveDifferentGlyphs) {
  // A font without Japanese draws the same empty box for every kana.
  DrawTextF(0, 0, RgbColor(255, 255, 255), "あ");
  DrawTextF(0, 100, RgbColor(255, 255, 255), "い");
  Picture picture;
  int differing = 0;
  for (int y = 0; y < 40; ++y) {
    // Compares the 40 by 40 cell at the top with the same cell 100 rows lower.
    for (int x = 0; x < 40; ++x) differing += picture.At(x, y) != picture.At(x, y + 100) ? 1 : 0;
  }
  EXPECT_GT(differing, 50);
}

TEST_F(TextTest, BrightnessAndBlendingApplyToText) {
  DrawTextF(0, 0, RgbColor(255, 255, 255), "■");
  SetBrightness(100, 100, 100);
  DrawTextF(0, 100, RgbColor(255, 255, 255), "■");
  SetBrightness(255, 255, 255);
  SetBlending(1, 128);
  DrawTextF(0, 200, RgbColor(255, 255, 255), "■");
  Picture picture;
  const auto box = LitBox(picture);
  // The sample point is the middle of the first square. Its y is limited to the top 40 rows so it
  // stays in the first line of text.
  const int x = (box[0] + box[2]) / 2;
  const int y = (box[1] + std::min(box[3], 40)) / 2;
  EXPECT_EQ(picture.Red(x, y), 255);
  // A brightness of 100 scales white down to about 100.
  EXPECT_NEAR(picture.Red(x, y + 100), 100, 2);
  // Blend mode 1 at 128 over the black target gives about half of 255.
  EXPECT_NEAR(picture.Red(x, y + 200), 128, 2);
}

TEST_F(TextTest, CacheKeepsRepeatedTextsAndStaysBounded) {
  DrawTextF(0, 0, RgbColor(255, 255, 255), "残り %d 秒", 42);
  Picture first;
  // 1000 different texts must not push the cache past its limit.
  for (int i = 0; i < 1000; ++i) DrawTextF(0, 100, RgbColor(255, 255, 255), "%d", i);
  EXPECT_LE(platform::session->text_cache.size(), platform::kTextCacheLimit);
  ClearTarget(0);
  DrawTextF(0, 0, RgbColor(255, 255, 255), "残り %d 秒", 42);
  Picture again;
  // The same text drawn after the flood must light just as many pixels as before it.
  EXPECT_EQ(first.LitIn(0, 0, 640, 40), again.LitIn(0, 0, 640, 40));
  EXPECT_GT(again.LitIn(0, 0, 640, 40), 100);
  // An empty string draws nothing and still succeeds.
  EXPECT_EQ(DrawTextF(0, 0, 0, "%s", ""), 0);
}

}  // namespace
