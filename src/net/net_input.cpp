/*
 * Builds this machine's input record for a frame and turns every machine's records back into the
 * hold counters. A record carries a pad word plus a bitmask of menu keys. `kMenuKeys` maps scan
 * codes to bits for sampling and back for applying, and the result is counted through
 * `UpdateKeyHoldFrom` and `UpdatePadHoldFrom` like local input.
 */
#include "net/net_input.h"

#include "battle/battle_input.h"
#include "input/input_state.h"
#include "input/keys.h"
#include "platform/platform.h"

namespace {

struct MenuKey {
  int scan_code;
  uint16_t bit;
};
// One table both packs and unpacks, so every machine must share it.
constexpr MenuKey kMenuKeys[] = {
    {KeyZ, kMenuZ},       {KeyX, kMenuX},         {KeyUp, kMenuUp}, {KeyDown, kMenuDown},
    {KeyLeft, kMenuLeft}, {KeyRight, kMenuRight}, {KeyQ, kMenuQ},   {KeyW, kMenuW},
    {KeyE, kMenuE},       {KeyR, kMenuR},
};

// Pad word bits of the four directions.
constexpr int kPadDown = 0x1, kPadLeft = 0x2, kPadRight = 0x4, kPadUp = 0x8;

// A binding outside 0..13 adds no bit.
int SlotBit(int32_t slot) { return slot >= 0 && slot < kPadSlots ? kPadSlotBit[slot] : 0; }

// Both keyboard players' keys drive this machine's one player.
uint16_t KeyboardPadWord(const uint8_t* keys, const KeyBinding& b, bool in_battle) {
  int word = 0;
  for (int set = 2; set <= 3; ++set) {
    const BattleKeys& k = kBattleKeys[set];
    // Set 2's directions are always read; set 3's only in a battle. Button keys of both sets
    // always count.
    if (set == 2 || in_battle) {
      if (keys[k.up]) word |= kPadUp;
      if (keys[k.down]) word |= kPadDown;
      if (keys[k.left]) word |= kPadLeft;
      if (keys[k.right]) word |= kPadRight;
    }
    if (keys[k.bomb]) word |= SlotBit(b.bomb);
    if (keys[k.mark]) word |= SlotBit(b.mark);
    if (keys[k.wave]) word |= SlotBit(b.wave);
  }
  return static_cast<uint16_t>(word);
}

}  // namespace

InputRecord SampleLocalInput(const uint8_t* keys, int slot, bool in_battle) {
  InputRecord record;
  if (GetPadCount() > 0) {
    // Masked to the 14 bits that `ReadRecord` accepts.
    record.pad = static_cast<uint16_t>(ReadPadButtons(1) & 0x3FFF);
  } else {
    record.pad = KeyboardPadWord(keys, bindings[slot], in_battle);
  }
  for (const MenuKey& k : kMenuKeys) {
    if (keys[k.scan_code]) record.keys |= k.bit;
  }
  return record;
}

void ApplyFrameRecords(const InputRecord (&records)[kNetMachines], int machines) {
  uint8_t keys[kKeyCount] = {};
  int words[kPadCount] = {};
  for (int m = 0; m < kNetMachines; ++m) {
    for (const MenuKey& k : kMenuKeys) {
      // Keys from all machines are merged, so a menu key held on any machine counts as held.
      if (records[m].keys & k.bit) keys[k.scan_code] = 1;
    }
    words[m] = records[m].pad;
  }
  UpdateKeyHoldFrom(keys);
  UpdatePadHoldFrom(words);
  pad_count = machines;
}
