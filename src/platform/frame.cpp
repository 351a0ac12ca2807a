// Presenting frames, window messages and waiting, in each mode. Headless
// and null runs keep a virtual clock: one present is one tick of 1/60 s.
#include <algorithm>

#include "platform/platform_state.h"

namespace platform {

void ProcessEvents(bool may_halt) {
  if (!session || session->mode == PlatformMode::Null) return;
  Session& s = *session;
  SDL_Event event;
  for (;;) {
    // While the window is inactive the game halts, sound paused, until focus
    // returns or the window is closed. The halt wakes now and then to see
    // whether a signal asked the game to end.
    if (EndSignalCaught()) s.quit_requested = true;
    const bool halted = may_halt && s.focus_lost && !s.quit_requested;
    if (halted) {
      if (SDL_WaitEventTimeout(&event, 100) == 0) continue;
    } else if (SDL_PollEvent(&event) == 0) {
      break;
    }
    switch (event.type) {
      case SDL_QUIT:
        s.quit_requested = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && s.window) {
          s.focus_lost = true;
          if (s.audio_open) {
            Mix_Pause(-1);
            PauseMusicStreams(true);
          }
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && s.focus_lost) {
          s.focus_lost = false;
          ResumeAudio();
          ResyncPacing();
        } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
          MeasureDisplay();
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          s.quit_requested = true;
        }
        break;
      case SDL_AUDIODEVICEREMOVED:
        if (event.adevice.iscapture == 0) {
          NoteLostDevice("the sound device was lost");
          s.quit_requested = true;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        ++s.offscreen_losses;
        break;
      case SDL_JOYDEVICEADDED:
      case SDL_JOYDEVICEREMOVED:
        HandlePadEvent(event);
        break;
      default:
        break;
    }
  }
  if (EndSignalCaught()) s.quit_requested = true;
  if (s.quit_requested && s.focus_lost) ResumeAudio();
  RestoreTarget();
}

namespace {

int64_t TicksFor(int ms) { return (static_cast<int64_t>(ms) * 60 + 999) / 1000; }

int PresentVirtual() {
  Session& s = *session;
  if (s.stop_requested) return 1;
  if (s.renderer) SDL_RenderFlush(s.renderer.get());
  ++s.tick;
  if (script.listener) script.listener(s.tick, script.listener_user);
  return 0;
}

}  // namespace
}  // namespace platform

using namespace platform;

int PresentFrame() {
  if (!session) return -1;
  const int status = session->mode == PlatformMode::Window ? PresentToWindow() : PresentVirtual();
  if (status == 0) {
    NoteFramePresented();
    // One frame of a decoded sheet a frame: a texture of 640 x 480 and a
    // look at its alpha, a millisecond or two in software.
    CutDecodedFrames(1);
    StartFontSearch();
  }
  return status;
}

int PumpEvents() {
  if (!session) return -1;
  ProcessEvents(true);
  return session->quit_requested ? 1 : 0;
}

void SleepMs(int ms) {
  if (!session || ms <= 0) return;
  if (session->mode != PlatformMode::Window) {
    session->tick += TicksFor(ms);
    return;
  }
  // Keep the window answering while the game waits.
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(ms);
  for (uint64_t now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
    ProcessEvents(false);
    SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(end - now, 5)));
  }
  ResyncPacing();
}

int64_t CurrentTick() { return session ? session->tick : 0; }

void SetPresentListener(PresentListener listener, void* user) {
  script.listener = listener;
  script.listener_user = user;
}

void RequestStop() {
  if (session) session->stop_requested = true;
}

int SetFullScreen(int full) {
  if (!session) return -1;
  Session& s = *session;
  s.full_screen = full != 0;
  if (!s.window) return 0;
  if (SDL_SetWindowFullscreen(s.window.get(), s.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return -1;
  if (!s.full_screen) SDL_SetWindowResizable(s.window.get(), SDL_TRUE);
  PlaceWindowOnBareX(s.window.get());
  // The switch can take a while and may move the window to another display.
  MeasureDisplay();
  ResyncPacing();
  return 0;
}

int IsFullScreen() { return session && session->full_screen ? 1 : 0; }
