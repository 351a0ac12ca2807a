/*
 * Places, cancels, counts down and bursts bombs, in that order each update: a bomb placed now
 * loses one from its 180 at once, so it bursts on the 180th update counting its own, unless its
 * panel begins to sink first.
 */
#include "battle/action_rules.h"
#include "battle/battle_state.h"
#include "battle/burst.h"

namespace {

constexpr int kBombCost = 200;
constexpr int kFuse = 180;
// A bomb cannot outlast the panel it lies on: once the panel starts to sink
// the bomb goes down with it, without bursting.
constexpr int kSinkingAge = 45;

bool BombLiesOn(int32_t col, int32_t row) {
  for (const Bomb& b : bombs) {
    if (b.fuse > 0 && b.col == col && b.row == row) return true;
  }
  return false;
}

Bomb* FirstFreeBomb() {
  for (Bomb& b : bombs) {
    if (b.fuse <= 0) return &b;
  }
  return nullptr;
}

void PlaceBomb(int p) {
  Player& pl = players[p];
  if (!ActionPressed(p, ActionBomb) || !CanAct(pl, kBombCost)) return;
  const int32_t c = CellCol(pl.x);
  const int32_t r = CellRow(pl.y);
  // One bomb per cell; a refused bomb costs no energy.
  if (BombLiesOn(c, r)) return;
  Bomb* slot = FirstFreeBomb();
  if (!slot) return;
  *slot = Bomb{c, r, kFuse, p};
  pl.energy -= kBombCost;
}

void CancelOnSinkingPanels() {
  for (Bomb& b : bombs) {
    if (OnBoard(b.col, b.row) && panel_age[b.row][b.col] >= kSinkingAge) {
      b.owner = kFreeOwner;
      b.fuse = -1;
    }
  }
}

}  // namespace

void UpdateBombs() {
  for (int p = 0; p < kPlayers; ++p) PlaceBomb(p);
  CancelOnSinkingPanels();
  for (Bomb& b : bombs) {
    if (b.fuse >= 0) b.fuse -= 1;
  }
  FreeWaveSlots free;
  for (Bomb& b : bombs) {
    if (b.fuse != 0) continue;
    // Set to -1 so it bursts once and its slot reads as free.
    b.fuse = -1;
    SpawnBurstInto(free, b.col, b.row, b.owner);
  }
}
