// Showing the back buffer in the window and keeping 60 presents a second.
// Every timing of the game counts frames of 1/60 s, so the pace must hold on
// any display: vsync is trusted only on a 60 Hz display, and everywhere else
// presents wait for absolute deadlines on the performance counter.
#include <algorithm>

#include "platform/platform_state.h"

namespace platform {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr uint64_t kStallFrames = 4;    // later than this: start afresh, no burst
constexpr int kBrokenVsyncPresents = 30;

uint64_t CounterPerMs() { return std::max<uint64_t>(1, SDL_GetPerformanceFrequency() / 1000); }

void WaitForDeadline() {
  Pacing& p = session->pacing;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now > p.deadline + kStallFrames * p.period) {
    p.deadline = now;
    return;
  }
  // Sleep, never spin: a sleep that overshoots by a fraction of a millisecond
  // delays this present a little, but the next deadline stays where it was,
  // so the pace over many frames holds. Spinning would cost a core.
  while (now < p.deadline) {
    SDL_Delay(static_cast<Uint32>(std::max<uint64_t>(1, (p.deadline - now) / CounterPerMs())));
    now = SDL_GetPerformanceCounter();
  }
}

// A vsync present that returns in well under a frame means the driver does
// not wait; from then on the deadlines pace the game.
void WatchVsync() {
  Pacing& p = session->pacing;
  const uint64_t now = SDL_GetPerformanceCounter();
  const bool early = now - p.last_present < p.period * 3 / 4;
  p.last_present = now;
  p.fast_presents = early ? p.fast_presents + 1 : 0;
  if (p.fast_presents >= kBrokenVsyncPresents) {
    p.vsync = false;
    SDL_RenderSetVSync(session->renderer.get(), 0);
    ResyncPacing();
  }
}

// The largest 4:3 rectangle that fits the output, centred.
SDL_Rect Letterbox(int out_w, int out_h) {
  int w = out_w;
  int h = out_w * kScreenH / kScreenW;
  if (h > out_h) {
    h = out_h;
    w = out_h * kScreenW / kScreenH;
  }
  return SDL_Rect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

// Sprites stay crisp: scale by whole pixels with nearest first, then the
// small remainder with linear filtering.
SDL_Texture* Prescaled(const SDL_Rect& box) {
  Session& s = *session;
  const int factor = std::max(1, std::min(box.w / kScreenW, box.h / kScreenH));
  if (factor == 1) {
    SDL_SetTextureScaleMode(s.back_buffer.get(), SDL_ScaleModeLinear);
    return s.back_buffer.get();
  }
  if (s.prescale != factor) {
    s.prescaled.reset(SDL_CreateTexture(s.renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                        kScreenW * factor, kScreenH * factor));
    s.prescale = s.prescaled ? factor : 0;
    if (!s.prescaled) return s.back_buffer.get();
    SDL_SetTextureScaleMode(s.prescaled.get(), SDL_ScaleModeLinear);
  }
  SDL_SetTextureScaleMode(s.back_buffer.get(), SDL_ScaleModeNearest);
  SDL_SetRenderTarget(s.renderer.get(), s.prescaled.get());
  SDL_RenderCopy(s.renderer.get(), s.back_buffer.get(), nullptr, nullptr);
  return s.prescaled.get();
}

}  // namespace

void MeasureDisplay() {
  Session& s = *session;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(s.window.get());
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  const bool sixty = known && mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  if (s.renderer && sixty != s.pacing.vsync) SDL_RenderSetVSync(s.renderer.get(), sixty ? 1 : 0);
  s.pacing.vsync = sixty;
  s.pacing.fast_presents = 0;
}

void StartPacing() {
  Pacing& p = session->pacing;
  p.period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  ResyncPacing();
}

void ResyncPacing() {
  if (!session) return;
  Pacing& p = session->pacing;
  p.last_present = SDL_GetPerformanceCounter();
  p.deadline = p.last_present + p.period;
}

int PresentToWindow() {
  Session& s = *session;
  if (s.quit_requested) return 1;
  SDL_Renderer* r = s.renderer.get();
  SDL_SetTextureBlendMode(s.back_buffer.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(s.back_buffer.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(s.back_buffer.get(), 255);
  int out_w = kScreenW;
  int out_h = kScreenH;
  SDL_SetRenderTarget(r, nullptr);
  SDL_GetRendererOutputSize(r, &out_w, &out_h);
  const SDL_Rect box = Letterbox(out_w, out_h);
  SDL_Texture* picture = Prescaled(box);
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, picture, nullptr, &box);
  if (!s.pacing.vsync) WaitForDeadline();
  SDL_RenderPresent(r);
  ++s.tick;
  if (s.pacing.vsync) {
    WatchVsync();
  } else {
    s.pacing.deadline += s.pacing.period;
  }
  RestoreTarget();
  return 0;
}

}  // namespace platform
