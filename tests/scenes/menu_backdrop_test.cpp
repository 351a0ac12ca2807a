// The menus' backdrop is drawn once and then copied whole: every copy must
// show exactly what the three pictures draw at that brightness, also after a
// change of brightness and after the display dropped offscreen contents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "assets/assets.h"
#include "scenes/scene_state.h"
#include "support/platform_fixture.h"

namespace {

class MenuBackdrop : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(MIRELTO_DATA_DIR);
    ResetAssetTables();
    ResetSceneState();
    LoadAssets();
    ASSERT_GE(images.backdrop_image, 0);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    HeadlessTest::TearDown();
  }

  // What the backdrop is: the three pictures, drawn over a dark red screen
  // that an opaque backdrop must hide.
  static std::vector<uint32_t> Drawn(int brightness) {
    ClearTarget(RgbColor(90, 0, 0));
    SetBrightness(brightness, brightness, brightness);
    DrawImageCentered(320, 240, 1.0, 0, images.backdrop_image, 1, 0);
    DrawImageCentered(460, 100, 1.0, 0, images.logo_image, 1, 0);
    DrawImageCentered(510, 320, 1.0, 0, images.title_art, 1, 0);
    SetBrightness(255, 255, 255);
    return Pixels();
  }

  // The brightness is the backdrop's own to set, whatever was set before.
  static std::vector<uint32_t> Backdrop(int brightness) {
    ClearTarget(RgbColor(90, 0, 0));
    SetBrightness(40, 40, 40);
    DrawMenuBackdrop(brightness);
    return Pixels();
  }

  static std::vector<uint32_t> Pixels() {
    const Picture picture;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(picture.At(x, y));
    }
    return pixels;
  }

 private:
  std::filesystem::path previous_;
};

TEST_F(MenuBackdrop, EveryCopyShowsWhatThePicturesDrawAtItsBrightness) {
  for (int brightness : {255, 150, 150, 255, 150}) {
    SCOPED_TRACE(brightness);
    const std::vector<uint32_t> expected = Drawn(brightness);
    EXPECT_TRUE(Backdrop(brightness) == expected);
    EXPECT_TRUE(Backdrop(brightness) == expected) << "the kept copy";
  }
}

TEST_F(MenuBackdrop, ADisplayThatDropsOffscreenContentsGetsItComposedAgain) {
  const std::vector<uint32_t> expected = Drawn(150);
  ASSERT_TRUE(Backdrop(150) == expected);
  // What a renderer that dropped its targets leaves: a kept copy of nothing.
  ClearTarget(0);
  CopyScreenTo(0, 0, 640, 480, kept_backdrop.image, 1);
  ASSERT_FALSE(Backdrop(150) == expected) << "the copy was not what was drawn";
  SDL_Event lost{};
  lost.type = SDL_RENDER_TARGETS_RESET;
  ASSERT_EQ(SDL_PushEvent(&lost), 1);
  PumpEvents();
  EXPECT_TRUE(Backdrop(150) == expected);
  EXPECT_TRUE(Backdrop(150) == expected);
}

}  // namespace
