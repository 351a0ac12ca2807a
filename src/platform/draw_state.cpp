// The draw state the game sets and keeps until it changes it: blending,
// brightness, the clip, and which picture is drawn into.
#include <algorithm>
#include <utility>

#include "platform/platform_state.h"

namespace platform {

Image* ImageOf(int handle) {
  Image* image = session ? session->images.Find(handle) : nullptr;
  if (image && image->pending_sheet >= 0) image = FinishPendingFrame(handle);
  return image && image->texture ? image : nullptr;
}

SDL_Texture* TargetTexture(int target) {
  if (!Rendering()) return nullptr;
  if (target == kBackBufferTarget) return session->back_buffer.get();
  Image* image = ImageOf(target);
  return image && image->target ? image->texture.get() : nullptr;
}

void ApplyClip() {
  if (!Rendering()) return;
  const DrawState& d = session->draw;
  SDL_RenderSetClipRect(session->renderer.get(), d.clip_on ? &d.clip : nullptr);
}

// SDL forgets the clip whenever the target changes or the window is resized,
// so the clip lives here and goes back after every such change.
void RestoreTarget() {
  if (!Rendering()) return;
  SDL_Texture* target = TargetTexture(session->target);
  if (!target) {
    session->target = kBackBufferTarget;
    target = session->back_buffer.get();
  }
  SDL_SetRenderTarget(session->renderer.get(), target);
  ApplyClip();
}

}  // namespace platform

using namespace platform;

int SetBlending(int mode, int amount) {
  if (!session) return -1;
  session->draw.blend_mode = std::clamp(mode, 0, 2);
  session->draw.blend_amount = std::clamp(amount, 0, 255);
  return 0;
}

int SetBrightness(int r, int g, int b) {
  if (!session) return -1;
  DrawState& d = session->draw;
  d.bright_r = std::clamp(r, 0, 255);
  d.bright_g = std::clamp(g, 0, 255);
  d.bright_b = std::clamp(b, 0, 255);
  return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
  if (!session) return -1;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  DrawState& d = session->draw;
  d.clip = SDL_Rect{x1, y1, x2 - x1, y2 - y1};
  d.clip_on = true;
  ApplyClip();
  return 0;
}
