// Who may drop a bomb, place a point mark or fire a wave: a player in the
// battle, not frozen on a sinking panel, with the energy to pay for it.
#pragma once

#include "battle/battle_state.h"

inline bool CanAct(const Player& pl, int32_t cost) {
  return pl.kind > 0 && pl.lives > 0 && pl.sinking == 0 && pl.energy >= cost;
}
