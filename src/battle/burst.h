// The four waves of a bursting bomb. A pass that bursts many bombs in a row
// keeps the free wave slots in a bit set, so each burst finds the lowest free
// slots without scanning all 256 again; most updates burst nothing, so the
// set is only read from the table at the first burst.
#pragma once

#include <cstdint>

#include "battle/battle_state.h"

class FreeWaveSlots {
 public:
  int TakeLowest();  // -1 when the table is full
  void Release(int slot);

 private:
  void ReadTable();
  static constexpr int kWords = kWaveSlots / 64;
  bool read_ = false;
  uint64_t bits_[kWords] = {};
};

// SpawnBurst for a caller that keeps `free` true to the table meanwhile.
void SpawnBurstInto(FreeWaveSlots& free, int32_t col, int32_t row, int32_t owner);
