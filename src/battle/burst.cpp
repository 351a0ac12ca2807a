#include "battle/burst.h"

#include <bit>

#include "battle/battle_effects.h"

void FreeWaveSlots::ReadTable() {
  for (int i = 0; i < kWaveSlots; ++i) {
    if (waves[i].owner == kFreeOwner) bits_[i / 64] |= uint64_t{1} << (i % 64);
  }
  read_ = true;
}

int FreeWaveSlots::TakeLowest() {
  if (!read_) ReadTable();
  for (int word = 0; word < kWords; ++word) {
    if (bits_[word] == 0) continue;
    const int bit = std::countr_zero(bits_[word]);
    bits_[word] &= bits_[word] - 1;
    return word * 64 + bit;
  }
  return -1;
}

// Before the table is read, the slot's owner of 4 already says it is free.
void FreeWaveSlots::Release(int slot) {
  if (read_) bits_[slot / 64] |= uint64_t{1} << (slot % 64);
}

void SpawnBurstInto(FreeWaveSlots& free, int32_t col, int32_t row, int32_t owner) {
  int n = 0;
  for (; n < 4; ++n) {
    const int slot = free.TakeLowest();
    if (slot < 0) break;
    // Down, Left, Up, Right in the order of the slots found.
    waves[slot] = Wave{CellCentreX(col), CellCentreY(row), n, owner, 0};
  }
  if (n == 4) EmitBattleEffect({BattleEffectKind::Note});
}

void SpawnBurst(int32_t col, int32_t row, int32_t owner) {
  FreeWaveSlots free;
  SpawnBurstInto(free, col, row, owner);
}
