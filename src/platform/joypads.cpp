// Joypads in four stable slots: a pad plugged in takes the lowest free slot
// and keeps it until it is pulled out, so player 2 stays player 2 when pad 1
// goes away. Mapped pads read through SDL's game controller layer, anything
// else as a raw joystick; both come out in the game's one vocabulary:
// buttons 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 LT, 7 RT, 8 Start, 9 Back, and
// four directions from the d-pad or the left stick.
#include <algorithm>

#include "platform/platform_state.h"

namespace platform {
namespace {

constexpr int kStickDeadZone = 11500;   // about a third of the stick's travel
constexpr int kTriggerPressed = 8000;
constexpr int kDown = 10, kLeft = 11, kRight = 12, kUp = 13;  // script indices of the directions

constexpr SDL_GameControllerButton kControllerButtons[10] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,   SDL_CONTROLLER_BUTTON_INVALID,  // the triggers are axes
    SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_BACK,
};

int DirectionBits(bool down, bool left, bool right, bool up) {
  return (down ? 0x1 : 0) | (left ? 0x2 : 0) | (right ? 0x4 : 0) | (up ? 0x8 : 0);
}

int ReadController(SDL_GameController* c) {
  auto pressed = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
  const int lx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  const int ly = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = DirectionBits(pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > kStickDeadZone,
                           pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -kStickDeadZone,
                           pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > kStickDeadZone,
                           pressed(SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -kStickDeadZone);
  for (int k = 0; k < 10; ++k) {
    bool down = false;
    if (k == 6) down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressed;
    else if (k == 7) down = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed;
    else down = pressed(kControllerButtons[k]);
    if (down) bits |= 0x10 << k;
  }
  return bits;
}

int ReadJoystick(SDL_Joystick* j) {
  const Uint8 hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
  const int lx = SDL_JoystickNumAxes(j) > 0 ? SDL_JoystickGetAxis(j, 0) : 0;
  const int ly = SDL_JoystickNumAxes(j) > 1 ? SDL_JoystickGetAxis(j, 1) : 0;
  int bits = DirectionBits((hat & SDL_HAT_DOWN) || ly > kStickDeadZone, (hat & SDL_HAT_LEFT) || lx < -kStickDeadZone,
                           (hat & SDL_HAT_RIGHT) || lx > kStickDeadZone, (hat & SDL_HAT_UP) || ly < -kStickDeadZone);
  const int buttons = std::min(SDL_JoystickNumButtons(j), 10);
  for (int k = 0; k < buttons; ++k) {
    if (SDL_JoystickGetButton(j, k)) bits |= 0x10 << k;
  }
  return bits;
}

SDL_Joystick* JoystickOf(PadSlot& slot) {
  return slot.controller ? SDL_GameControllerGetJoystick(slot.controller.get()) : slot.joystick.get();
}

int SlotOf(SDL_JoystickID id) {
  for (int k = 0; k < kPadSlots; ++k) {
    if (session->pads[k].id == id) return k;
  }
  return -1;
}

// Headless runs see only their own virtual pads, never a pad that happens
// to be plugged into the machine: replays must not depend on the desk.
int AddPad(int device_index) {
  Session& s = *session;
  if (s.mode == PlatformMode::Headless && !SDL_JoystickIsVirtual(device_index)) return -1;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || SlotOf(id) >= 0) return SlotOf(id);
  const int k = SlotOf(-1);
  if (k < 0) return -1;
  PadSlot& slot = s.pads[k];
  if (SDL_IsGameController(device_index)) {
    slot.controller.reset(SDL_GameControllerOpen(device_index));
  } else {
    slot.joystick.reset(SDL_JoystickOpen(device_index));
  }
  if (!slot.controller && !slot.joystick) return -1;
  slot.id = id;
  slot.is_virtual = SDL_JoystickIsVirtual(device_index);
  return k;
}

void RemovePad(SDL_JoystickID id) {
  const int k = SlotOf(id);
  if (k >= 0) session->pads[k] = PadSlot{};
}

int ScriptIndex(int input) {
  if (input >= 0 && input < 10) return input;
  switch (input) {
    case PadDown: return kDown;
    case PadLeft: return kLeft;
    case PadRight: return kRight;
    case PadUp: return kUp;
    default: return -1;
  }
}

// Puts one scripted input onto the virtual pad in slot k: buttons and d-pad
// as controller buttons, the triggers as axes pulled fully or not at all
// (a resting virtual axis sits at the middle, which reads half pulled).
void PushInput(int k, int index) {
  SDL_Joystick* j = JoystickOf(session->pads[k]);
  if (!j || !session->pads[k].is_virtual) return;
  const bool down = script.pad_inputs[k][index];
  if (index == 6 || index == 7) {
    const int axis = index == 6 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    SDL_JoystickSetVirtualAxis(j, axis, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
    return;
  }
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  switch (index) {
    case kDown: button = SDL_CONTROLLER_BUTTON_DPAD_DOWN; break;
    case kLeft: button = SDL_CONTROLLER_BUTTON_DPAD_LEFT; break;
    case kRight: button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT; break;
    case kUp: button = SDL_CONTROLLER_BUTTON_DPAD_UP; break;
    default: button = kControllerButtons[index]; break;
  }
  SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void PushScript(int k) {
  for (int index = 0; index < kPadInputs; ++index) PushInput(k, index);
  SDL_JoystickUpdate();
}

int AttachVirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Mirelto scripted pad";
  const int device_index = SDL_JoystickAttachVirtualEx(&desc);
  return device_index < 0 ? -1 : AddPad(device_index);
}

int ReadScriptedPad(int pad) {
  if (pad < 1 || pad > std::clamp(script.pad_count, 0, kPadSlots)) return 0;
  const auto& inputs = script.pad_inputs[pad - 1];
  int bits = DirectionBits(inputs[kDown], inputs[kLeft], inputs[kRight], inputs[kUp]);
  for (int k = 0; k < 10; ++k) {
    if (inputs[k]) bits |= 0x10 << k;
  }
  return bits;
}

}  // namespace

void OpenPads() {
  if (!session->sdl_pads) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) AddPad(i);
}

void ClosePads() {
  for (PadSlot& slot : session->pads) slot = PadSlot{};
}

void HandlePadEvent(const SDL_Event& event) {
  if (!session->sdl_pads) return;
  if (event.type == SDL_JOYDEVICEADDED) {
    const int k = AddPad(event.jdevice.which);
    if (k >= 0 && session->mode == PlatformMode::Headless) PushScript(k);
  } else if (event.type == SDL_JOYDEVICEREMOVED) {
    RemovePad(event.jdevice.which);
  }
}

// Makes pads 1..n of the script connected and the others not, through SDL's
// virtual joysticks, so that scripted pads take the same path as real ones.
// A pad the script unplugs is parked in its slot rather than detached: SDL
// grows dearer with every virtual joystick that comes and goes, while a
// parked pad costs nothing to plug back, however often a script does it.
void SyncVirtualPads() {
  if (!session || session->mode != PlatformMode::Headless || !session->sdl_pads) return;
  const int wanted = std::clamp(script.pad_count, 0, kPadSlots);
  for (int k = wanted; k < kPadSlots; ++k) {
    if (session->pads[k].connected() && session->pads[k].is_virtual) session->pads[k].parked = true;
  }
  for (int k = 0; k < wanted; ++k) {
    PadSlot& slot = session->pads[k];
    if (slot.parked) {
      slot.parked = false;
      PushScript(k);
      continue;
    }
    if (slot.connected()) continue;
    const int taken = AttachVirtualPad();
    if (taken < 0) break;
    PushScript(taken);
  }
}

}  // namespace platform

using namespace platform;

int GetPadCount() {
  if (!session) return 0;
  if (!session->sdl_pads) return std::clamp(script.pad_count, 0, kPadSlots);
  int count = 0;
  for (const PadSlot& slot : session->pads) count += slot.connected() ? 1 : 0;
  return count;
}

int ReadPadButtons(int pad) {
  if (!session || pad < 1 || pad > kPadSlots) return 0;
  if (!session->sdl_pads) return ReadScriptedPad(pad);
  PadSlot& slot = session->pads[pad - 1];
  if (!slot.connected()) return 0;
  if (slot.controller) return ReadController(slot.controller.get());
  if (slot.joystick) return ReadJoystick(slot.joystick.get());
  return 0;
}

void SetVirtualPadCount(int connected) {
  script.pad_count = std::clamp(connected, 0, kPadSlots);
  SyncVirtualPads();
}

void SetVirtualPadInput(int pad, int input, bool down) {
  const int index = ScriptIndex(input);
  if (pad < 1 || pad > kPadSlots || index < 0) return;
  script.pad_inputs[pad - 1][index] = down;
  if (session && session->sdl_pads && session->mode == PlatformMode::Headless) {
    PushInput(pad - 1, index);
    SDL_JoystickUpdate();
  }
}
