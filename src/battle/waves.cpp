#include "assets/assets.h"
#include "assets/sound_calls.h"
#include "battle/action_rules.h"
#include "battle/battle_state.h"
#include "platform/platform.h"

namespace {

constexpr int kWaveCost = 450;
constexpr int kPianoNotes = 8;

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

// The notes climb while the earlier ones still ring, so a chain of bursts
// plays a rising scale; a ninth burst while all eight ring stays silent.
void SoundNote() {
  for (int i = 0; i < kPianoNotes; ++i) {
    if (IsSoundPlaying(sounds.piano[i]) == 0) {
      PlayEffect(static_cast<SoundId>(static_cast<int>(SoundId::piano0) + i));
      return;
    }
  }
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

void ChainBursts() {
  for (Wave& w : waves) {
    if (!IsLive(w)) continue;
    for (Bomb& b : bombs) {
      if (b.fuse < 0 || CellCol(w.x) != b.col || CellRow(w.y) != b.row) continue;
      if (w.launched == 0) w.owner = kFreeOwner;
      b.fuse = -1;
      SpawnBurst(b.col, b.row, b.owner);
    }
  }
}

void RemoveOffScreen() {
  for (Wave& w : waves) {
    if (w.x < -60 || w.x > 700 || w.y < -60 || w.y > 540) w.owner = kFreeOwner;
  }
}

Wave* FirstFreeWave() {
  for (Wave& w : waves) {
    if (!IsLive(w)) return &w;
  }
  return nullptr;
}

}  // namespace

void SpawnBurst(int32_t col, int32_t row, int32_t owner) {
  int n = 0;
  for (Wave& w : waves) {
    if (n == 4) break;
    if (IsLive(w)) continue;
    w = Wave{CellCentreX(col), CellCentreY(row), n, owner, 0};
    ++n;
  }
  if (n == 4) SoundNote();
}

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
