// A window on an X server that runs no window manager.
//
// Going full screen (or back) asks the window manager to lay the window over
// the display, and SDL at once draws for the size it asked for. With no
// window manager nobody answers: the X window keeps its old size and place
// while the picture is drawn for the other, zoomed and cut. A bare X session
// that runs only the game (a cabinet, a kiosk) is such a display, so there
// the window is moved and sized by hand, as a window manager would have.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/platform_state.h"

namespace platform {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
struct Xlib {
  Atom (*intern_atom)(Display*, const char*, Bool);
  int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**);
  int (*free)(void*);
  int (*move_resize)(Display*, Window, int, int, unsigned, unsigned);
  int (*raise)(Display*, Window);
  int (*flush)(Display*);
};

template <class F>
bool Find(const char* name, F* function) {
  *function = reinterpret_cast<F>(XlibFunction(name));
  return *function != nullptr;
}

bool Load(Xlib* x) {
  return Find("XInternAtom", &x->intern_atom) && Find("XGetWindowProperty", &x->get_window_property) &&
         Find("XFree", &x->free) && Find("XMoveResizeWindow", &x->move_resize) && Find("XRaiseWindow", &x->raise) &&
         Find("XFlush", &x->flush);
}

// A window manager that follows the common desktop conventions names its
// own window on the root window; none does on a bare server.
bool WindowManagerRuns(Display* display, const Xlib& x) {
  const Atom check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = x.get_window_property(display, DefaultRootWindow(display), check, 0, 1, False,
                                           AnyPropertyType, &type, &format, &count, &after, &data);
  const bool named = status == Success && data != nullptr && count == 1;
  if (data != nullptr) x.free(data);
  return named;
}

// Full screen, the window is laid over its display; back in a window it
// takes the game's own size again, centred.
void PlaceByHand(SDL_Window* window, Display* display, Window xwindow, const Xlib& x) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowSize(window, kScreenW, kScreenH);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
  x.move_resize(display, xwindow, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                static_cast<unsigned>(bounds.h));
  x.raise(display, xwindow);
  x.flush(display);
}
#endif

}  // namespace

void PlaceWindowOnBareX(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Xlib x{};
  if (Load(&x) && !WindowManagerRuns(info.info.x11.display, x)) {
    PlaceByHand(window, info.info.x11.display, info.info.x11.window, x);
  }
#else
  (void)window;
#endif
}

}  // namespace platform
