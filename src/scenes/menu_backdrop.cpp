#include "assets/assets.h"
#include "platform/platform.h"
#include "scenes/scene_state.h"

void DrawMenuBackdrop() {
  DrawImageCentered(320, 240, 1.0, 0, images.backdrop_image, 1, 0);
  DrawImageCentered(460, 100, 1.0, 0, images.logo_image, 1, 0);
  DrawImageCentered(510, 320, 1.0, 0, images.title_art, 1, 0);
}

// Each slot holds one picture at a time: the loaded screenshot or the last
// capture is released before the new capture takes its place, so leaving a
// menu again and again never piles up images.
void CaptureScreen(int& slot) {
  FreeImage(slot);
  slot = MakeOffscreen(640, 480, 0);
  CopyScreenTo(0, 0, 640, 480, slot, 1);
}
