// Rendering in the headless mode: each operation and draw state, probed
// pixel by pixel in the back buffer.
#include <cmath>
#include <cstdlib>

#include "support/platform_fixture.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;
constexpr double kQuarterTurn = 3.14159265358979 / 2;

class DrawingTest : public HeadlessTest {
 protected:
  // A picture made for the test and loaded as an image handle.
  int Image(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    const std::string path = dir_.Path("image" + std::to_string(++made_) + ".png");
    EXPECT_TRUE(WritePng(path, w, h, colour));
    const int handle = LoadImageFile(path.c_str(), 0);
    EXPECT_GT(handle, 0);
    return handle;
  }
  int Solid(int w, int h, uint32_t argb) {
    return Image(w, h, [argb](int, int) { return argb; });
  }

 private:
  TempDir dir_;
  int made_ = 0;
};

void ExpectNear(int actual, int expected, const char* what) {
  EXPECT_LE(std::abs(actual - expected), 2) << what << ": " << actual << " vs " << expected;
}

struct BlendCase {
  int mode, amount, background_red, source_red, expected_red;
};

TEST_F(DrawingTest, BlendingScalesImagesAndRectanglesByTheAmount) {
  const BlendCase cases[] = {
      {1, 128, 0, 255, 128},    // alpha: half of the source over black
      {1, 64, 200, 0, 150},     // alpha: a quarter of black darkens
      {1, 300, 0, 255, 255},    // amount clamped to 255
      {1, -5, 90, 255, 90},     // amount clamped to 0: nothing shows
      {2, 128, 50, 200, 150},   // additive: the amount scales the source
      {2, 255, 200, 200, 255},  // additive saturates
      {0, 17, 40, 220, 220},    // none: the amount is ignored
  };
  for (const BlendCase& c : cases) {
    const int source = Solid(8, 8, 0xFF000000u | (static_cast<uint32_t>(c.source_red) << 16));
    ClearTarget(RgbColor(c.background_red, 0, 0));
    SetBlending(c.mode, c.amount);
    DrawImageAt(10, 10, source, 1);
    DrawRectangle(30, 10, 38, 18, RgbColor(c.source_red, 0, 0), 1);
    SetBlending(0, 0);
    Picture picture;
    ExpectNear(picture.Red(12, 12), c.expected_red, "image");
    ExpectNear(picture.Red(32, 12), c.expected_red, "rectangle");
  }
}

TEST_F(DrawingTest, BrightnessTintsImagesUntilChanged) {
  const int white = Solid(4, 4, kWhite);
  SetBrightness(128, 255, 0);
  DrawImageAt(0, 0, white, 1);
  DrawImageAt(10, 0, white, 1);
  SetBrightness(255, 255, 255);
  DrawImageAt(20, 0, white, 1);
  Picture picture;
  for (int x : {0, 10}) {
    ExpectNear(picture.Red(x, 0), 128, "red");
    ExpectNear(picture.Green(x, 0), 255, "green");
    ExpectNear(picture.Blue(x, 0), 0, "blue");
  }
  EXPECT_EQ(picture.At(20, 0), 0xFFFFFFu);
}

TEST_F(DrawingTest, TransparentFlagDecidesWhetherTheImageAlphaCounts) {
  // Fully transparent red: invisible when drawn transparent, red when opaque.
  const int ghost = Solid(4, 4, 0x00FF0000);
  ClearTarget(RgbColor(0, 0, 255));
  DrawImageAt(0, 0, ghost, 1);
  DrawImageAt(10, 0, ghost, 0);
  Picture picture;
  EXPECT_EQ(picture.At(1, 1), 0x0000FFu);
  EXPECT_EQ(picture.At(11, 1), 0xFF0000u);
}

TEST_F(DrawingTest, ClipOfOnePixelColumnInEitherCornerOrder) {
  struct ClipCase {
    int x1, x2, column;
  };
  for (const ClipCase c : {ClipCase{100, 101, 100}, ClipCase{200, 199, 199}, ClipCase{0, 1, 0}}) {
    ClearTarget(0);
    SetClipRect(c.x1, 0, c.x2, 480);
    DrawRectangle(0, 0, 640, 480, RgbColor(255, 255, 255), 1);
    SetClipRect(0, 0, 640, 480);
    Picture picture;
    EXPECT_EQ(picture.LitIn(0, 0, 640, 480), 480) << "clip " << c.x1 << ".." << c.x2;
    EXPECT_EQ(picture.At(c.column, 0), 0xFFFFFFu);
    EXPECT_EQ(picture.At(c.column, 479), 0xFFFFFFu);
  }
}

TEST_F(DrawingTest, EmptyClipLetsNothingThroughAndSurvivesTargetSwitches) {
  const int image = Solid(640, 480, kWhite);
  SetClipRect(50, 50, 50, 60);
  DrawImageAt(0, 0, image, 1);
  DrawRectangle(0, 0, 640, 480, RgbColor(255, 255, 255), 1);
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 0);

  SetClipRect(10, 10, 20, 20);
  const int capture = MakeOffscreen(640, 480, 0);  // switches targets inside
  CopyScreenTo(0, 0, 640, 480, capture, 1);
  DrawImageAt(0, 0, image, 1);
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 100);
}

TEST_F(DrawingTest, RectanglesAreHalfOpenWithCornersInEitherOrder) {
  DrawRectangle(30, 40, 10, 20, RgbColor(255, 255, 255), 1);
  DrawRectangle(100, 20, 120, 40, RgbColor(0, 255, 0), 0);
  Picture picture;
  EXPECT_EQ(picture.LitIn(0, 0, 60, 60), 20 * 20);
  EXPECT_NE(picture.At(10, 20), 0u);
  EXPECT_NE(picture.At(29, 39), 0u);
  EXPECT_EQ(picture.At(30, 39), 0u);
  EXPECT_EQ(picture.At(29, 40), 0u);
  // Outline: the border of the same half-open box, hollow inside.
  EXPECT_EQ(picture.At(100, 20), 0x00FF00u);
  EXPECT_EQ(picture.At(119, 39), 0x00FF00u);
  EXPECT_EQ(picture.At(110, 30), 0u);
  EXPECT_EQ(picture.At(120, 30), 0u);
  EXPECT_EQ(picture.LitIn(90, 10, 130, 50), 4 * 20 - 4);
}

// A 20 x 10 image: red left half, green right half.
uint32_t Halves(int x, int) { return x < 10 ? kRed : kGreen; }

TEST_F(DrawingTest, CenteredImagesScaleRotateClockwiseAndFlip) {
  const int image = Image(20, 10, Halves);
  DrawImageCentered(100, 100, 2.0, 0.0, image, 1, 0);  // 40 x 20 around (100, 100)
  DrawImageCentered(300, 100, 1.0, kQuarterTurn, image, 1, 0);
  DrawImageCentered(500, 100, 1.0, 0.0, image, 1, 1);
  DrawImageCenteredF(100.5f, 300.5f, 1.0, 0.0, image, 1, 0);
  Picture picture;
  EXPECT_EQ(picture.LitIn(0, 0, 200, 200), 40 * 20);
  EXPECT_EQ(picture.At(81, 91), 0xFF0000u);
  EXPECT_EQ(picture.At(118, 108), 0x00FF00u);
  // A quarter turn clockwise: the right half (green) ends up below.
  EXPECT_EQ(picture.At(300, 107), 0x00FF00u);
  EXPECT_EQ(picture.At(300, 92), 0xFF0000u);
  // Flipped: green on the left.
  EXPECT_EQ(picture.At(492, 100), 0x00FF00u);
  EXPECT_EQ(picture.At(508, 100), 0xFF0000u);
  EXPECT_GE(picture.LitIn(88, 293, 113, 308), 200);
}

TEST_F(DrawingTest, PivotedImagesPutThePivotPixelOnThePointAndTurnAboutIt) {
  // 20 x 10: white pivot pixel at (4, 5), blue elsewhere.
  const int image = Image(20, 10, [](int x, int y) { return x == 4 && y == 5 ? kWhite : kBlue; });
  DrawImagePivoted(100, 100, 4, 5, 1.0, 0.0, image, 1, 0);
  DrawImagePivoted(300, 300, 4, 5, 2.0, kQuarterTurn, image, 1, 0);
  Picture picture;
  EXPECT_EQ(picture.At(100, 100), 0xFFFFFFu);
  EXPECT_EQ(picture.At(96, 95), 0x0000FFu);  // the image's top-left corner
  EXPECT_EQ(picture.At(95, 95), 0u);
  // Scaled 2x and turned clockwise about the pivot: the long right-hand part
  // of the image (32 px scaled) now reaches down, the short part up.
  // The pivot pixel, now 2 x 2, turns about its own top-left corner.
  EXPECT_EQ(picture.At(299, 301), 0xFFFFFFu);
  EXPECT_EQ(picture.At(300, 328), 0x0000FFu);
  EXPECT_EQ(picture.At(300, 292), 0x0000FFu);
  EXPECT_EQ(picture.At(300, 290), 0u);
  EXPECT_EQ(picture.At(300, 334), 0u);
}

TEST_F(DrawingTest, QuadStretchesTheFourCornersOntoTheFourPoints) {
  // Quadrants: red top-left, green top-right, blue bottom-right, white bottom-left.
  const int image = Image(16, 16, [](int x, int y) {
    if (y < 8) return x < 8 ? kRed : kGreen;
    return x < 8 ? kWhite : kBlue;
  });
  DrawImageQuad(100, 100, 300, 100, 300, 200, 100, 200, image, 1);
  // Mirrored: top-left corner goes to the right.
  DrawImageQuad(600, 300, 400, 300, 400, 400, 600, 400, image, 1);
  Picture picture;
  EXPECT_EQ(picture.At(105, 105), 0xFF0000u);
  EXPECT_EQ(picture.At(295, 105), 0x00FF00u);
  EXPECT_EQ(picture.At(295, 195), 0x0000FFu);
  EXPECT_EQ(picture.At(105, 195), 0xFFFFFFu);
  EXPECT_EQ(picture.At(99, 150), 0u);
  EXPECT_EQ(picture.At(595, 305), 0xFF0000u);
  EXPECT_EQ(picture.At(405, 305), 0x00FF00u);

  ClearTarget(RgbColor(0, 0, 0));
  SetBlending(1, 128);
  SetBrightness(255, 0, 255);
  DrawImageQuad(100, 100, 300, 100, 300, 200, 100, 200, image, 1);
  Picture dimmed;
  ExpectNear(dimmed.Red(105, 195), 128, "quad red");
  ExpectNear(dimmed.Green(105, 195), 0, "quad green");
}

TEST_F(DrawingTest, CaptureRoundTripKeepsThePictureExactly) {
  const int image = Image(64, 48, [](int x, int y) { return 0xFF000000u | (x * 4 << 16) | (y * 5 << 8) | 77; });
  ClearTarget(RgbColor(10, 20, 30));
  DrawImageAt(100, 100, image, 1);
  SetBlending(1, 128);  // a translucent draw must not make the capture darker
  DrawRectangle(0, 0, 50, 50, RgbColor(200, 100, 50), 1);
  SetBlending(0, 0);
  Picture before;

  const int capture = MakeOffscreen(640, 480, 0);
  const int part = MakeOffscreen(64, 48, 0);
  ASSERT_GT(capture, 0);
  ASSERT_EQ(CopyScreenTo(0, 0, 640, 480, capture, 1), 0);
  ASSERT_EQ(CopyScreenTo(164, 148, 100, 100, part, 1), 0);  // corners in either order
  ClearTarget(0);
  DrawImageAt(0, 0, capture, 0);
  Picture after;
  for (int y = 0; y < 480; y += 7) {
    for (int x = 0; x < 640; x += 5) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
  }
  std::vector<uint32_t> pixels(64 * 48);
  ASSERT_TRUE(ReadImagePixels(part, pixels.data(), 64, 48));
  EXPECT_EQ(pixels[0], before.At(100, 100));
  EXPECT_EQ(pixels[47 * 64 + 63], before.At(163, 147));
}

TEST_F(DrawingTest, InvalidAndReleasedHandlesDrawNothing) {
  const int image = Solid(8, 8, kWhite);
  FreeImage(image);
  FreeImage(image);
  for (int handle : {-1, 0, image, 9999}) {
    DrawImageAt(0, 0, handle, 1);
    DrawImageCentered(50, 50, 1.0, 0.0, handle, 1, 0);
    DrawImagePivoted(50, 50, 0, 0, 1.0, 0.0, handle, 1, 0);
    DrawImageQuad(0, 0, 10, 0, 10, 10, 0, 10, handle, 1);
    EXPECT_NE(GetImageSize(handle, nullptr, nullptr), 0);
  }
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 0);
}

TEST_F(DrawingTest, DrawingIntoAnOffscreenTarget) {
  const int screen = MakeOffscreen(32, 32, 0);
  ASSERT_EQ(TargetBackBuffer(screen), 0);
  DrawRectangle(0, 0, 16, 16, RgbColor(255, 0, 0), 1);
  ASSERT_EQ(TargetBackBuffer(-2), 0);
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 0);
  DrawImageAt(100, 100, screen, 0);
  Picture picture;
  EXPECT_EQ(picture.At(100, 100), 0xFF0000u);
  EXPECT_EQ(picture.At(120, 120), 0u);
  EXPECT_NE(TargetBackBuffer(12345), 0);
}

}  // namespace
