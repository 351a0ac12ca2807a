/*
 * Runs the per-update rules for point marks, aging panels, falls, energy and the end of a match,
 * all on the shared tables `marks`, `waves`, `panel_paint`, `panel_age` and `players`. A player
 * pays energy to put a mark on the cell they stand on, and any live wave on that cell erases it. A
 * painted panel ages by one each update and loses its paint at `kFallAge`. A player on an aging
 * panel sinks, and falls on the one update its age equals `kFallAge`. Energy then regenerates up
 * to a cap, and the match ends on three players out or on the time limit.
 */
#include "battle/action_rules.h"
#include "battle/battle_effects.h"
#include "battle/battle_state.h"

namespace {

// Energy spent per mark, out of the `kEnergyMax` of 1000.
constexpr int kMarkCost = 20;
// Ages are counted in updates: a player sinks from age 45 up to 179 and falls at 180.
constexpr int kSinkingAge = 45;
constexpr int kFallAge = 180;
constexpr int kEnergyMax = 1000;
constexpr int kEnergyAfterFall = 500;
constexpr int kRegeneration = 2;

// Only live slots, whose owner is below `kFreeOwner`, count; a free slot that still holds this
// cell's coordinates does not.
bool MarkLiesOn(int32_t col, int32_t row) {
  for (const PointMark& m : marks) {
    if (m.owner < kFreeOwner && m.col == col && m.row == row) return true;
  }
  return false;
}

// Returns nullptr when every slot is live.
PointMark* FirstFreeMark() {
  for (PointMark& m : marks) {
    if (m.owner == kFreeOwner) return &m;
  }
  return nullptr;
}

// Scans every wave. `EraseMarks` uses it only for marks off the board, where its `wave_on` table
// has no cell.
bool WaveOn(int32_t col, int32_t row) {
  for (const Wave& w : waves) {
    if (w.owner < kFreeOwner && CellCol(w.x) == col && CellRow(w.y) == row) return true;
  }
  return false;
}

}  // namespace

void PlaceMarks() {
  for (int p = 0; p < kPlayers; ++p) {
    Player& pl = players[p];
    // Both the fresh press and the energy check must pass; otherwise nothing is charged.
    if (!ActionPressed(p, ActionMark) || !CanAct(pl, kMarkCost)) continue;
    const int32_t c = CellCol(pl.x);
    const int32_t r = CellRow(pl.y);
    // At most one live mark per cell: pressing on a marked cell does nothing and costs nothing.
    if (MarkLiesOn(c, r)) continue;
    PointMark* m = FirstFreeMark();
    // With every slot taken the press is dropped and the player keeps the energy.
    if (!m) continue;
    *m = PointMark{c, r, p};
    pl.energy -= kMarkCost;
  }
}

void EraseMarks() {
  // Which cells of the board a live wave is on, found once rather than once
  // per mark.
  bool wave_on[kBoardSize][kBoardSize] = {};
  for (const Wave& w : waves) {
    if (w.owner >= kFreeOwner) continue;
    const int32_t c = CellCol(w.x);
    const int32_t r = CellRow(w.y);
    if (OnBoard(c, r)) wave_on[r][c] = true;
  }
  for (PointMark& m : marks) {
    if (m.owner >= kFreeOwner) continue;
    // A wave's cell reaches the table only when it lies on the board, so a mark outside the board
    // is checked by scanning the waves.
    const bool erased = OnBoard(m.col, m.row) ? wave_on[m.row][m.col] : WaveOn(m.col, m.row);
    if (erased) m.owner = kFreeOwner;
  }
}

void AgePanels() {
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      // The age is kept when a fallen panel's paint is cleared: a wave that
      // repaints it at once cannot restart its life.
      if (panel_paint[r][c] == 0) {
        panel_age[r][c] = 0;
      } else {
        panel_age[r][c] += 1;
      }
      // A panel reaching age 180 loses its paint in this same update but keeps age 180 until the
      // next update finds it unpainted.
      if (panel_age[r][c] >= kFallAge) panel_paint[r][c] = 0;
    }
  }
}

void ApplyFalls() {
  for (Player& pl : players) {
    const int32_t c = CellCol(pl.x);
    const int32_t r = CellRow(pl.y);
    if (!OnBoard(c, r)) continue;
    const int32_t a = panel_age[r][c];
    // `sinking` is only ever set here, never cleared, except by a fall.
    if (a >= kSinkingAge && a < kFallAge) pl.sinking = 1;
    // Equality holds on one update only: once the paint is cleared, the next `AgePanels` resets
    // the age to 0. The player must be present (`kind` > 0) and have a life left, and energy is
    // set to 500 whatever it was.
    if (a == kFallAge && pl.lives > 0 && pl.kind > 0) {
      pl.sinking = 0;
      pl.lives -= 1;
      pl.energy = kEnergyAfterFall;
      EmitBattleEffect({BattleEffectKind::Sound, SoundId::se_fall});
    }
  }
}

void RegenerateEnergy() {
  for (Player& pl : players) {
    // Adds 2 only below the cap, so 999 becomes 1001 and the next loop brings it back to 1000.
    if (pl.kind > 0 && pl.energy < kEnergyMax) pl.energy += kRegeneration;
  }
  for (Player& pl : players) {
    // Caps every player, including absent ones.
    if (pl.energy > kEnergyMax) pl.energy = kEnergyMax;
  }
}

void CheckMatchEnd() {
  int out = 0;
  for (const Player& pl : players) {
    // An absent player counts as out just as one with no lives does.
    if (pl.lives <= 0 || pl.kind == Absent) ++out;
  }
  // The time test is an equality, so it holds on exactly the frame `battle_frame` equals the
  // limit.
  if (out >= 3 || battle_frame == game_options.time_limit) {
    battle_over = 1;
    EmitBattleEffect({BattleEffectKind::End});
  }
}
