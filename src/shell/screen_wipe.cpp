#include "platform/platform.h"
#include "shell/shell_state.h"

int32_t wipe_frame = 0;
int32_t wipe_frames = 0;

namespace {

constexpr int kBand = 256;  // width of the soft edge in pixels

int WipeStep(int speed) {
  if (speed <= 0) return 1;
  return speed >= 7 ? 128 : 1 << speed;
}

void DrawTarget(int target) {
  if (target == 0) {
    DrawRectangle(0, 0, 640, 480, RgbColor(0, 0, 0), 1);
  } else {
    DrawImageAt(0, 0, target, 1);
  }
}

// One frame with the band's opaque edge at d (e = 640 - d from the right):
// the snapshot, each band column with the target at falling opacity, and the
// part already uncovered with the target opaque.
void DrawWipeFrame(int snapshot, int target, int direction, int d) {
  const int e = 640 - d;
  ClearTarget(0);
  DrawImageAt(0, 0, snapshot, 0);
  for (int k = 0; k < kBand; ++k) {
    const int i = d + k;
    if (i < 0) continue;
    if (direction == 0) {
      SetClipRect(i, 0, i + 1, 480);
    } else {
      SetClipRect(e - k, 0, e - k - 1, 480);
    }
    SetBlending(1, 255 - k);
    DrawTarget(target);
  }
  SetBlending(0, 0);
  if (d > 0) {
    if (direction == 0) {
      SetClipRect(0, 0, d, 480);
    } else {
      SetClipRect(e, 0, 640, 480);
    }
    DrawTarget(target);
  }
  SetClipRect(0, 0, 640, 480);
}

}  // namespace

void ScreenWipe(int speed, int target, int direction) {
  const int snapshot = MakeOffscreen(640, 480, 0);
  CopyScreenTo(0, 0, 640, 480, snapshot, 1);
  const int step = WipeStep(speed);
  wipe_frames = (640 + kBand + step - 1) / step;
  wipe_frame = 0;
  for (int d = -kBand; d < 640; d += step) {
    DrawWipeFrame(snapshot, target, direction, d);
    ++wipe_frame;
    PresentFrame();
  }
  wipe_frame = 0;
  wipe_frames = 0;
  FreeImage(snapshot);
}
