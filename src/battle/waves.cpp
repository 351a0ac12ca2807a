#include "battle/action_rules.h"
#include "battle/battle_state.h"
#include "battle/burst.h"

namespace {

constexpr int kWaveCost = 450;

struct DirStep {
  int dx, dy;
};
// One cell in ten updates either way: cells are 60 wide and 40 tall.
constexpr DirStep kWaveStep[4] = {{0, 4}, {-6, 0}, {0, -4}, {6, 0}};
constexpr DirStep kCellStep[4] = {{0, 40}, {-60, 0}, {0, -40}, {60, 0}};

bool IsLive(const Wave& w) { return w.owner < kFreeOwner; }

bool SameCell(const Wave& w, int32_t x, int32_t y) {
  return CellCol(w.x) == CellCol(x) && CellRow(w.y) == CellRow(y);
}

void Move() {
  for (Wave& w : waves) {
    if (!IsLive(w)) continue;
    w.x += kWaveStep[w.dir].dx;
    w.y += kWaveStep[w.dir].dy;
  }
}

// A player turns a bomb wave to face its own way, or stops it when facing
// it head-on; a wave coming from behind passes.
void Deflect(Wave& w) {
  for (const Player& pl : players) {
    if (!IsLive(w)) return;
    if (pl.kind <= 0 || pl.lives <= 0 || pl.sinking != 0 || !SameCell(w, pl.x, pl.y)) continue;
    const int32_t f = pl.facing;
    if (w.dir == (f + 2) % 4) {
      w.owner = kFreeOwner;
    } else if (w.dir != f) {
      w.dir = f;
      w.x = pl.x;
      w.y = pl.y;
    }
  }
}

void Paint() {
  for (const Wave& w : waves) {
    if (!IsLive(w)) continue;
    const int32_t c = CellCol(w.x);
    const int32_t r = CellRow(w.y);
    if (OnBoard(c, r)) panel_paint[r][c] = w.owner + 1;
  }
}

// How many bombs that a wave can still set off lie on each cell of the
// board, so that a wave on a cell without one skips the scan of all 64 bomb
// slots. A wave off the board is tested against every slot, as the count
// covers only the board.
struct ArmedCells {
  int32_t count[kBoardSize][kBoardSize] = {};
  ArmedCells() {
    for (const Bomb& b : bombs) {
      if (b.fuse >= 0 && OnBoard(b.col, b.row)) count[b.row][b.col] += 1;
    }
  }
  bool MayHold(int32_t col, int32_t row) const { return !OnBoard(col, row) || count[row][col] > 0; }
  void Burst(const Bomb& b) {
    if (OnBoard(b.col, b.row)) count[b.row][b.col] -= 1;
  }
};

void ChainBursts() {
  ArmedCells armed;
  FreeWaveSlots free;
  for (int i = 0; i < kWaveSlots; ++i) {
    Wave& w = waves[i];
    if (!IsLive(w)) continue;
    const int32_t c = CellCol(w.x);
    const int32_t r = CellRow(w.y);
    if (!armed.MayHold(c, r)) continue;
    for (Bomb& b : bombs) {
      // A burst may refill this very slot, but on the same cell: the cell of
      // the wave tested against the remaining bombs stays (c, r).
      if (b.fuse < 0 || c != b.col || r != b.row) continue;
      if (w.launched == 0) {
        w.owner = kFreeOwner;
        free.Release(i);
      }
      b.fuse = -1;
      armed.Burst(b);
      SpawnBurstInto(free, b.col, b.row, b.owner);
    }
  }
}

void RemoveOffScreen() {
  for (Wave& w : waves) {
    if (IsLive(w) && (w.x < -60 || w.x > 700 || w.y < -60 || w.y > 540)) w.owner = kFreeOwner;
  }
}

Wave* FirstFreeWave() {
  for (Wave& w : waves) {
    if (!IsLive(w)) return &w;
  }
  return nullptr;
}

}  // namespace

void UpdateWaves() {
  Move();
  for (Wave& w : waves) {
    if (IsLive(w) && w.launched == 0) Deflect(w);
  }
  Paint();
  ChainBursts();
  RemoveOffScreen();
}

void FireWaves() {
  for (int p = 0; p < kPlayers; ++p) {
    Player& pl = players[p];
    if (!ActionPressed(p, ActionWave) || !CanAct(pl, kWaveCost)) continue;
    Wave* w = FirstFreeWave();
    if (!w) continue;
    const int32_t d = pl.facing;
    *w = Wave{pl.x + kCellStep[d].dx, pl.y + kCellStep[d].dy, d, p, 1};
    pl.energy -= kWaveCost;
  }
}
