// The start-up question, in the system's own message box.
#include "platform/platform_state.h"

using namespace platform;

int AskYesNo(const char* caption, const char* text) {
  // Only the game itself asks; headless and null runs have no one to answer.
  if (platform_config.mode != PlatformMode::Window) return -1;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = caption;
  box.message = text;
  box.numbuttons = 2;
  box.buttons = buttons;
  int answer = -1;
  if (SDL_ShowMessageBox(&box, &answer) != 0) {
    SetError("SDL_ShowMessageBox");
    return -1;
  }
  // Closing the box answers neither; it is taken as No, the safe window.
  return answer == 1 ? 1 : 0;
}
