#include <cstring>

#include "input/input_state.h"
#include "platform/platform.h"

int32_t key_hold[kKeyCount];
int32_t pad_hold[kPadCount][kPadSlots];
int32_t pad_count;
KeyBinding bindings[kPadCount];

const int kPadSlotBit[kPadSlots] = {
    0x0020, 0x0040, 0x0080, 0x0010,  // buttons 1, 2, 3, 0
    0x0800, 0x0400, 0x0200, 0x0100,  // buttons 7, 6, 5, 4
    0x1000, 0x2000,                  // buttons 8, 9
    0x0008, 0x0001, 0x0004, 0x0002,  // up, down, right, left
};

namespace {

// In slot order, as kPadSlotBit: buttons 1, 2, 3, 0, 7, 6, 5, 4, 8, 9, then
// the directions.
constexpr const char* kPadSlotName[kPadSlots] = {
    "B", "X", "Y", "A", "RT", "LT", "RB", "LB", "Start", "Back", "Up", "Down", "Right", "Left",
};

}  // namespace

const char* PadButtonName(int32_t slot) { return slot >= 0 && slot < kPadSlots ? kPadSlotName[slot] : "?"; }

void SetDefaultBindings() {
  // Bomb on button 1, mark on button 2, wave on button 0, skip on button 8.
  for (KeyBinding& b : bindings) b = KeyBinding{13, 10, 12, 11, 0, 1, 3, 8};
}

int32_t HeldLonger(int32_t counter) { return counter < INT32_MAX ? counter + 1 : counter; }

void UpdateKeyHold() {
  uint8_t state[kKeyCount] = {};
  if (ReadKeyboardState(state) != 0) std::memset(state, 0, sizeof state);
  UpdateKeyHoldFrom(state);
}

void UpdateKeyHoldFrom(const uint8_t* state) {
  for (int c = 0; c < kKeyCount; ++c) key_hold[c] = state[c] ? HeldLonger(key_hold[c]) : 0;
}

void UpdatePadHold() {
  // One read of the state word per pad gives the same counters as a read
  // per slot: nothing changes the pad between the reads of one frame.
  int words[kPadCount];
  for (int n = 1; n <= kPadCount; ++n) words[n - 1] = ReadPadButtons(n);
  UpdatePadHoldFrom(words);
}

void UpdatePadHoldFrom(const int* words) {
  for (int p = 0; p < kPadCount; ++p) {
    for (int s = 0; s < kPadSlots; ++s) {
      int32_t& counter = pad_hold[p][s];
      counter = (words[p] & kPadSlotBit[s]) ? HeldLonger(counter) : 0;
    }
  }
}

bool KeyPressed(int scan_code) { return key_hold[scan_code] == 1; }

bool PadPressed(int player, int slot) { return pad_hold[player][slot] == 1; }

void ResetInputState() {
  std::memset(key_hold, 0, sizeof key_hold);
  std::memset(pad_hold, 0, sizeof pad_hold);
  pad_count = 0;
  std::memset(bindings, 0, sizeof bindings);
}
