// Starting and ending the platform in its three modes.
#include <SDL_image.h>

#include "platform/platform_state.h"

namespace platform {

// Outlives each session: PlatformEnd resets the session and the script but not this, so the chosen
// mode, the window choice and the last error text can still be read after a failed PlatformInit.
Config platform_config;
Script script;
// Empty before PlatformInit and after PlatformEnd; the public calls check it before touching any
// member.
std::optional<Session> session;

// False in Null mode as well as without a session, since Null mode never creates a renderer.
bool Rendering() { return session && session->renderer; }

void SetError(const char* what) {
  // For example "SDL_CreateWindow: " followed by whatever SDL last reported.
  platform_config.error = std::string(what) + ": " + SDL_GetError();
}

namespace {

// Every draw goes to this screen-sized texture, not to the window, so it must exist before
// anything is drawn; it starts cleared to black.
bool MakeBackBuffer() {
  Session& s = *session;
  s.back_buffer.reset(SDL_CreateTexture(s.renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                        kScreenW, kScreenH));
  if (!s.back_buffer) {
    SetError("back buffer");
    return false;
  }
  // With blending off, copying the back buffer elsewhere replaces the pixels below instead of
  // mixing by its alpha.
  SDL_SetTextureBlendMode(s.back_buffer.get(), SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(s.renderer.get(), s.back_buffer.get());
  SDL_SetRenderDrawColor(s.renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(s.renderer.get());
  return true;
}

bool InitHeadless() {
  Session& s = *session;
  // Sound is mixed by a silent device so that replays never make a noise.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    SetError("SDL_Init");
    return false;
  }
  // A failed controller subsystem is not fatal: sdl_pads stays false, and pads are then read
  // straight from the script.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    s.sdl_pads = true;
  }
  s.headless_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888));
  if (!s.headless_surface) {
    SetError("picture in memory");
    return false;
  }
  s.renderer.reset(SDL_CreateSoftwareRenderer(s.headless_surface.get()));
  if (!s.renderer) {
    SetError("software renderer");
    return false;
  }
  return MakeBackBuffer();
}

// Without a display SDL quietly falls back to drivers that show nothing, and
// the game would run on unseen. Those drivers count only when asked for by
// name (tests and tools do so through SDL_VIDEODRIVER).
bool ShowsPictures() {
  // A null driver name becomes an empty string, which counts as visible.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool invisible = driver == "offscreen" || driver == "dummy";
  return !invisible || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

bool InitWindow() {
  Session& s = *session;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SetError("SDL_Init(video)");
    return false;
  }
  if (!ShowsPictures()) {
    // Reached only when the driver is offscreen or dummy, so the name is never null here.
    platform_config.error = std::string("no display to open a window on (SDL fell back to its ") +
                            SDL_GetCurrentVideoDriver() + " video driver)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    s.sdl_pads = true;
  }
  const Uint32 flags = platform_config.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW, kScreenH,
                                  flags | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!s.window) {
    SetError("SDL_CreateWindow");
    return false;
  }
  WatchDisplayConnection();
  if (!platform_config.windowed) PlaceWindowOnBareX(s.window.get());
  MeasureDisplay();
  const Uint32 vsync = s.pacing.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  // When OpenGL would draw on the CPU, no accelerated renderer is tried, and the renderer stays
  // empty for the software fallback below.
  if (OpenGlDrawsOnTheCpu(s.window.get())) {
    // Else SDL would put the software renderer's window surface on OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
  }
  if (!s.renderer) {
    // The software fallback is asked for without vsync.
    s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!s.renderer) {
    SetError("SDL_CreateRenderer");
    return false;
  }
  StartPacing();
  return MakeBackBuffer();
}

}  // namespace

}  // namespace platform

using namespace platform;

void SetPlatformMode(PlatformMode mode) { platform_config.mode = mode; }
PlatformMode GetPlatformMode() { return platform_config.mode; }
void UseWindowedMode(int windowed) { platform_config.windowed = windowed != 0; }
// The platform never writes a log file, so there is nothing to switch off.
void SetLogFileOutput(int /*enabled*/) {}
const char* PlatformErrorText() { return platform_config.error.c_str(); }

// A second call while a session exists returns 0 and changes nothing.
int PlatformInit() {
  if (session) return 0;
  platform_config.error.clear();
  platform_config.lost_device.clear();
  session.emplace();
  session->mode = platform_config.mode;
  session->full_screen = !platform_config.windowed;
  bool ok = true;
  if (session->mode == PlatformMode::Headless) ok = InitHeadless();
  if (session->mode == PlatformMode::Window) ok = InitWindow();
  // PlatformEnd tears down whatever was half built; the error text survives because it lives in
  // platform_config.
  if (!ok) {
    PlatformEnd();
    return -1;
  }
  // Null mode keeps a session but never loads images, fonts, audio or pads. SyncVirtualPads runs
  // after OpenPads, so scripted pads take the slots left free, and it does nothing outside
  // Headless.
  if (session->mode != PlatformMode::Null) {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    OpenAudio();
    OpenPads();
    SyncVirtualPads();
  }
  return 0;
}

void PlatformEnd() {
  if (session) {
    Session& s = *session;
    CloseAudio();
    ClosePads();
    // Textures (images, prescaled, back buffer) are released before the renderer that made them,
    // and the renderer before its window and surface.
    ClearTextCache();
    CloseFont();
    s.pending_sheets.clear();  // each waits for its worker
    s.images.Clear();
    s.prescaled.reset();
    s.back_buffer.reset();
    s.renderer.reset();
    s.window.reset();
    s.headless_surface.reset();
    // SDL was initialised only outside Null mode, so only then is it shut down.
    if (s.mode != PlatformMode::Null) {
      if (TTF_WasInit()) TTF_Quit();
      IMG_Quit();
      SDL_Quit();
    }
    session.reset();
  }
  // Runs even without a session, so a scripted pad count or pad inputs never carry into the next
  // session.
  script = Script{};
}

int TargetBackBuffer(int target) {
  // Without a renderer the call succeeds and does nothing when a session exists, but returns -1
  // when none does.
  if (!Rendering()) return session ? 0 : -1;
  if (!TargetTexture(target)) return -1;
  session->target = target;
  RestoreTarget();
  return 0;
}

int SetCaption(const char* text) {
  if (!session) return -1;
  if (session->window) SDL_SetWindowTitle(session->window.get(), text);
  return 0;
}

int AllowWindowResize(int allow, int /*keep_aspect: the picture is always letterboxed*/) {
  if (!session) return -1;
  // Only a windowed session can change this; full screen ignores the request and still returns 0.
  if (session->window && platform_config.windowed) {
    SDL_SetWindowResizable(session->window.get(), allow ? SDL_TRUE : SDL_FALSE);
  }
  return 0;
}
