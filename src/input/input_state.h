// Hold counters and button bindings: the only way any scene or the battle
// reads the keyboard and joypads, so "pressed in this frame" (counter == 1)
// and "held" (counter >= 1) mean the same everywhere.
#pragma once

#include <cstdint>

constexpr int kKeyCount = 256;
constexpr int kPadCount = 4;
constexpr int kPadSlots = 14;

// Counters: 0 = up, n = down for n consecutive frames.
extern int32_t key_hold[kKeyCount];            // by DirectInput scan code
extern int32_t pad_hold[kPadCount][kPadSlots];  // by joypad and button slot
extern int32_t pad_count;                       // joypads connected, read every frame

// Eight slot indices (0..13) into a player's row of pad_hold. In the menus
// `bomb` is the decide button and `mark` the cancel button.
struct KeyBinding {
  int32_t left, up, right, down, bomb, mark, wave, skip;
};
extern KeyBinding bindings[kPadCount];

// The bit of the pad state word that fills each slot of a pad_hold row. The
// slot order is not the button order: slot 0 is button 1, slot 3 button 0.
extern const int kPadSlotBit[kPadSlots];

// The name a pad shows on the button that fills a slot ("B" for slot 0,
// "Start" for slot 8, ...), for the screens that tell players what to press.
const char* PadButtonName(int32_t slot);

void SetDefaultBindings();
void UpdateKeyHold();
void UpdatePadHold();
// The same counting from a given keyboard state (256 bytes by scan code) and
// four pad words, as an online game feeds them.
void UpdateKeyHoldFrom(const uint8_t* state);
void UpdatePadHoldFrom(const int* words);
// The counter of an input still down one frame later. It stops at the
// largest count rather than running over: held for years, an input still
// reads as held, never as a fresh press.
int32_t HeldLonger(int32_t counter);
bool KeyPressed(int scan_code);                 // key_hold == 1
bool PadPressed(int player, int slot);          // pad_hold[player][slot] == 1

// Program-start values of every table above (bindings included: all zero
// until SetDefaultBindings runs at start-up).
void ResetInputState();
