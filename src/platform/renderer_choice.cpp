// Which of SDL's renderers draws the window.
//
// On a display without direct rendering (a virtual X server, a remote one,
// a machine without a graphics driver) OpenGL still works, but through a
// general-purpose rasterizer on the CPU: loading it and its code generator
// takes about half a second of start-up and some 55 MiB, and it costs more
// time per frame than SDL's own software renderer, which draws exactly the
// pictures the headless mode draws. Where the GPU can draw, it does.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include "platform/platform_state.h"

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Does the window's X server offer direct rendering (DRI2 or DRI3)?
bool X11HasDirectRendering(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(XlibFunction("XQueryExtension"));
  if (query == nullptr) return true;
  int opcode = 0, event = 0, error = 0;
  return query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
         query(info.info.x11.display, "DRI2", &opcode, &event, &error);
}
#endif

}  // namespace

bool OpenGlDrawsOnTheCpu(SDL_Window* window) {
  // A renderer named by the player (SDL_RENDER_DRIVER) is theirs to choose.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return false;
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced != nullptr && std::strcmp(forced, "0") != 0 && forced[0] != '\0') return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) return !X11HasDirectRendering(window);
#endif
  (void)window;
  return false;
}

}  // namespace platform
