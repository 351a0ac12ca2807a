// Loading pictures and sheets, and what a bad file gives: -1, never a crash.
#include <SDL_image.h>

#include <filesystem>

#include "platform/platform_state.h"
#include "support/platform_fixture.h"

namespace {

class ImagesTest : public HeadlessTest {
 protected:
  TempDir dir_;
};

// Frame k of a 3 x 2 sheet of 10 x 8 frames is filled with colour 0x10 * (k + 1)
// in red; its top-left pixel is half transparent.
uint32_t SheetPixel(int x, int y) {
  const int frame = (y / 8) * 3 + x / 10;
  const uint32_t alpha = (x % 10 == 0 && y % 8 == 0) ? 0x80u : 0xFFu;
  return alpha << 24 | static_cast<uint32_t>(0x10 * (frame + 1)) << 16;
}

TEST_F(ImagesTest, SheetIsCutRowByRowWithAlphaKept) {
  const std::string path = dir_.Path("sheet.png");
  ASSERT_TRUE(WritePng(path, 30, 16, SheetPixel));
  int frames[5];
  ASSERT_EQ(LoadImageSheet(path.c_str(), 5, 3, 2, 10, 8, frames, 0), 0);
  for (int k = 0; k < 5; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(frames[k], &w, &h), 0);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 8);
    ClearTarget(0);
    DrawImageAt(0, 0, frames[k], 1);
    Picture picture;
    EXPECT_EQ(picture.Red(5, 5), 0x10 * (k + 1)) << "frame " << k;
    // The half-transparent corner blends to half over black.
    EXPECT_NEAR(picture.Red(0, 0), 0x10 * (k + 1) / 2, 1) << "frame " << k;
    EXPECT_EQ(picture.LitIn(10, 0, 640, 480), 0) << "frame " << k << " bled into its neighbour";
  }
}

TEST_F(ImagesTest, SheetLargerThanItsFileFailsWithEveryFrameUnset) {
  const std::string path = dir_.Path("small.png");
  ASSERT_TRUE(WritePng(path, 30, 16, SheetPixel));
  int frames[7] = {5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(LoadImageSheet(path.c_str(), 7, 3, 3, 10, 8, frames, 0), -1);
  for (int frame : frames) EXPECT_EQ(frame, -1);
}

TEST_F(ImagesTest, TallSheetIsCutWithoutOneHugeTexture) {
  // The confetti sheet's shape: 1920 x 5760 in frames of 640 x 480.
  const std::string path = dir_.Path("tall.png");
  ASSERT_TRUE(WritePng(path, 1920, 5760, [](int x, int y) { return 0xFF000000u | ((x / 640 + y / 480 * 3) << 16); }));
  int frames[36];
  ASSERT_EQ(LoadImageSheet(path.c_str(), 36, 3, 12, 640, 480, frames, 0), 0);
  DrawImageAt(0, 0, frames[35], 0);
  EXPECT_EQ(Picture().Red(320, 240), 35);
}

// Every frame of a 3 x 2 sheet over a grey ground, as drawn blended.
std::vector<std::vector<uint32_t>> DrawnFrames(const int* frames, int total) {
  std::vector<std::vector<uint32_t>> drawn;
  for (int k = 0; k < total; ++k) {
    ClearTarget(RgbColor(90, 90, 90));
    DrawImageAt(0, 0, frames[k], 1);
    const Picture picture;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) pixels.push_back(picture.At(x, y));
    }
    drawn.push_back(pixels);
  }
  return drawn;
}

// A sheet decoded on the worker, strip by strip for an RGBA PNG and whole
// for one of another form, draws exactly as the sheet loaded at once; a frame
// freed before its texture was made, and one of a sheet too small, are freed
// pictures.
TEST_F(ImagesTest, SheetDecodedLaterDrawsAsTheSheetLoadedAtOnce) {
  const std::string rgba = dir_.Path("rgba.png");
  ASSERT_TRUE(WritePng(rgba, 30, 16, SheetPixel));
  const std::string rgb = dir_.Path("rgb.png");
  SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, 30, 16, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(opaque, nullptr);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 30; ++x) {
      const uint32_t c = SheetPixel(x, y);
      auto* at = static_cast<uint8_t*>(opaque->pixels) + y * opaque->pitch + x * 3;
      at[0] = static_cast<uint8_t>(c >> 16);
      at[1] = static_cast<uint8_t>(x * 8);
      at[2] = static_cast<uint8_t>(y * 16);
    }
  }
  ASSERT_EQ(IMG_SavePNG(opaque, rgb.c_str()), 0);
  SDL_FreeSurface(opaque);
  for (const std::string& path : {rgba, rgb}) {
    int now[5], later[5];
    ASSERT_EQ(LoadImageSheet(path.c_str(), 5, 3, 2, 10, 8, now, 0), 0);
    ASSERT_EQ(LoadImageSheetLater(path.c_str(), 5, 3, 2, 10, 8, later), 0);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(later[4], &w, &h), 0);
    EXPECT_EQ(w * 100 + h, 1008);
    EXPECT_EQ(DrawnFrames(later, 5), DrawnFrames(now, 5)) << path;
  }
  int frames[6];
  ASSERT_EQ(LoadImageSheetLater(rgba.c_str(), 6, 3, 2, 10, 8, frames), 0);
  FreeImage(frames[1]);
  EXPECT_EQ(GetImageSize(frames[1], nullptr, nullptr), -1);
  EXPECT_EQ(GetImageSize(frames[0], nullptr, nullptr), 0);
  int too_many[9];
  ASSERT_EQ(LoadImageSheetLater(rgba.c_str(), 9, 3, 3, 10, 8, too_many), 0);
  ClearTarget(0);
  DrawImageAt(0, 0, too_many[0], 1);
  EXPECT_EQ(Picture().LitIn(0, 0, 640, 480), 0);
  EXPECT_EQ(GetImageSize(too_many[0], nullptr, nullptr), -1);
  EXPECT_EQ(LoadImageSheetLater(dir_.Path("missing.png").c_str(), 5, 3, 2, 10, 8, frames), -1);
}

TEST_F(ImagesTest, BadFilesGiveMinusOne) {
  const std::string text = dir_.Path("text.png");
  const std::string empty = dir_.Path("empty.png");
  const std::string truncated = dir_.Path("truncated.png");
  const std::string good = dir_.Path("good.png");
  ASSERT_TRUE(WriteText(text, "this is not a picture\n"));
  ASSERT_TRUE(WriteText(empty, ""));
  ASSERT_TRUE(WritePng(good, 64, 64, [](int x, int y) { return 0xFF000000u | (x * y); }));
  std::filesystem::copy_file(good, truncated);
  std::filesystem::resize_file(truncated, std::filesystem::file_size(good) / 2);
  const std::string missing = dir_.Path("missing.png");
  const std::string directory = dir_.Path("");
  for (const std::string& path : {text, empty, truncated, missing, directory}) {
    EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1) << path;
    int frames[2] = {7, 7};
    EXPECT_EQ(LoadImageSheet(path.c_str(), 2, 2, 1, 8, 8, frames, 0), -1) << path;
    EXPECT_EQ(frames[0], -1);
    EXPECT_EQ(frames[1], -1);
  }
  EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
  EXPECT_GT(LoadImageFile(good.c_str(), 0), 0);
}

TEST_F(ImagesTest, RecordsAreReusedAndAReleasedHandleFindsNothing) {
  const std::string path = dir_.Path("one.png");
  ASSERT_TRUE(WritePng(path, 4, 4, [](int, int) { return 0xFFFFFFFFu; }));
  const int first = LoadImageFile(path.c_str(), 0);
  EXPECT_EQ(first, 1);
  FreeImage(first);
  const int second = MakeOffscreen(640, 480, 0);
  EXPECT_NE(second, first);
  EXPECT_NE(GetImageSize(first, nullptr, nullptr), 0);
  EXPECT_NE(DrawImageAt(0, 0, first, 0), 0);
  FreeImage(first);  // too late: the record is the offscreen's now
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(second, &w, &h), 0);
  EXPECT_EQ(w, 640);
  // A capture a battle for hours keeps the table at what is loaded at once.
  for (int round = 0; round < 500; ++round) {
    const int capture = MakeOffscreen(64, 64, 0);
    ASSERT_GT(capture, 0);
    FreeImage(capture);
  }
  EXPECT_LE(platform::session->images.Size(), 3);
  // Drawing with image 0 ("black" to the wipe) draws nothing.
  EXPECT_NE(DrawImageAt(0, 0, 0, 0), 0);
}

}  // namespace
