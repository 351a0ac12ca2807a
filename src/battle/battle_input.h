// How the battle reads a player's hands: the joypad through the player's
// bindings, and for players 3 and 4 also the keyboard, so that four can play
// with two joypads.
#pragma once

#include <cstdint>

#include "input/input_state.h"
#include "input/keys.h"

// Keys of the battle by slot; slots 0 and 1 have none (scan code 0).
struct BattleKeys {
  int up, left, down, right, bomb, mark, wave;
};
inline constexpr BattleKeys kBattleKeys[4] = {
    {0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
    {KeyY, KeyG, KeyH, KeyJ, KeyA, KeyS, KeyD},
    {KeyUp, KeyLeft, KeyDown, KeyRight, KeyPeriod, KeySlash, KeyBackslash},
};

inline bool HasBattleKeys(int p) { return p == 2 || p == 3; }

// Hold counter of a bound pad slot; a binding outside the pad's fourteen
// slots reads as a button that is never down.
inline int32_t PadCounter(int p, int32_t slot) {
  return slot >= 0 && slot < kPadSlots ? pad_hold[p][slot] : 0;
}
