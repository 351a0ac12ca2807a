#include "assets/assets.h"
#include "platform/platform.h"
#include "scenes/scene_state.h"

namespace {

void DrawPictures(int brightness) {
  SetBrightness(brightness, brightness, brightness);
  DrawImageCentered(320, 240, 1.0, 0, images.backdrop_image, 1, 0);
  DrawImageCentered(460, 100, 1.0, 0, images.logo_image, 1, 0);
  DrawImageCentered(510, 320, 1.0, 0, images.title_art, 1, 0);
  SetBrightness(255, 255, 255);
}

}  // namespace

// The backdrop is opaque, fills the screen and never moves, so what the
// three pictures make at one brightness is the same on every frame: it is
// drawn once, captured, and copied whole from then on, instead of blending
// the logo and the illustration again on every frame of every menu. One
// picture is kept, for the brightness last asked: the intro's full one is
// left behind once the menus' dimmed one is wanted.
void DrawMenuBackdrop(int brightness) {
  KeptBackdrop& kept = kept_backdrop;
  if (kept.brightness == brightness && kept.losses == OffscreenLosses()) {
    SetBrightness(255, 255, 255);
    DrawImageAt(0, 0, kept.image, 0);
    return;
  }
  DrawPictures(brightness);
  if (images.backdrop_image < 0) return;
  if (kept.image < 0) kept.image = MakeOffscreen(640, 480, 0);
  if (CopyScreenTo(0, 0, 640, 480, kept.image, 1) != 0) return;
  kept.brightness = brightness;
  kept.losses = OffscreenLosses();
}

// Each slot holds one picture at a time: the loaded screenshot or the last
// capture is released before the new capture takes its place, so leaving a
// menu again and again never piles up images.
void CaptureScreen(int& slot) {
  FreeImage(slot);
  slot = MakeOffscreen(640, 480, 0);
  CopyScreenTo(0, 0, 640, 480, slot, 1);
}
