/*
 * Reads player p's own bound button for a slot; AnyPadPressed stops at the first pad pressed.
 */
#include "scenes/menu_input.h"

bool PlayerPadPressed(int p, BindingSlot slot) { return PadPressed(p, bindings[p].*slot); }

bool AnyPadPressed(BindingSlot slot) {
  for (int p = 0; p < kPadCount; ++p) {
    if (PlayerPadPressed(p, slot)) return true;
  }
  return false;
}
