// Xlib as SDL loaded it. The game links no Xlib of its own: on an X display
// SDL has loaded it already, and its functions are looked up there.
#include <dlfcn.h>

#include "platform/platform_state.h"

namespace platform {

void* XlibFunction(const char* name) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return nullptr;
  void* function = dlsym(xlib, name);
  // SDL keeps the library loaded, so the function stays good.
  dlclose(xlib);
  return function;
}

}  // namespace platform
