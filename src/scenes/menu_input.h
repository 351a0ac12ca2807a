// How the menus read the pads: through each player's bindings, counting a
// button only in the frame it went down.
#pragma once

#include <cstdint>

#include "input/input_state.h"

using BindingSlot = int32_t KeyBinding::*;

// Player p's own pad, the button its binding names for `slot`, went down now.
bool PlayerPadPressed(int p, BindingSlot slot);
// The same on any of the four pads.
bool AnyPadPressed(BindingSlot slot);

// The highlighted item one step down or up a four-item menu, wrapping.
constexpr int32_t NextItem(int32_t cursor) { return (cursor + 1) % 4; }
constexpr int32_t PreviousItem(int32_t cursor) { return (cursor + 3) % 4; }
