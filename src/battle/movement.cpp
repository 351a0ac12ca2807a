#include "battle/battle_input.h"
#include "battle/battle_state.h"

namespace {

constexpr int kStep = 3;
constexpr int kStillBonus = 4;
// A panel blocks walking only once it is past the first sinking step, so a
// player can still step off a panel that has just begun to sink under it.
constexpr int kBlockingAge = 45;

struct DirStep {
  int dx, dy;
};
constexpr DirStep kPlayerStep[4] = {{0, kStep}, {-kStep, 0}, {0, -kStep}, {kStep, 0}};

int32_t BoundSlot(const KeyBinding& b, int d) {
  switch (d) {
    case Down: return b.down;
    case Left: return b.left;
    case Up: return b.up;
    default: return b.right;
  }
}

int BattleKey(int p, int d) {
  const BattleKeys& k = kBattleKeys[p];
  switch (d) {
    case Down: return k.down;
    case Left: return k.left;
    case Up: return k.up;
    default: return k.right;
  }
}

bool ComWishes(int p, int d) {
  if (players[p].kind != Com) return false;
  const ComIntent& c = com_intent[p];
  switch (d) {
    case Down: return c.move_y == 1;
    case Left: return c.move_x == -1;
    case Up: return c.move_y == -1;
    default: return c.move_x == 1;
  }
}

// Age of a cell for the movement checks; cells off the board never block.
int32_t AgeAt(int32_t col, int32_t row) { return OnBoard(col, row) ? panel_age[row][col] : 0; }

// Returns the hold counter of the chosen direction's pad button, -1 if no
// direction was chosen. A direction that comes later in the order takes over
// only when held at least two frames longer, so a fresh press does not steal
// the walk from a button already held.
int32_t ChooseDirection(int p) {
  Player& pl = players[p];
  const KeyBinding& b = bindings[p];
  int32_t c = -1;
  for (int d = Down; d <= Right; ++d) {
    const int32_t pad = PadCounter(p, BoundSlot(b, d));
    const bool chosen = pad >= c + 2 || (HasBattleKeys(p) && key_hold[BattleKey(p, d)] >= c + 2) || ComWishes(p, d);
    if (!chosen) continue;
    pl.facing = static_cast<int8_t>(d);
    pl.vx = kPlayerStep[d].dx;
    pl.vy = kPlayerStep[d].dy;
    c = pad;
  }
  return c;
}

void ChooseAndCheckStep(int p) {
  Player& pl = players[p];
  if (ChooseDirection(p) == -1) pl.energy += kStillBonus;
  if (pl.sinking == 1) pl.vx = pl.vy = 0;
  const int32_t dx = static_cast<int32_t>(pl.vx);
  const int32_t dy = static_cast<int32_t>(pl.vy);
  const int32_t r = CellRow(pl.y + dy);
  const int32_t k = CellCol(pl.x + dx);
  // The stop line keeps a player out of reach of the sinking panel below:
  // its feet stay 25 px into its own row.
  if (r < 7 && AgeAt(k, r + 1) > kBlockingAge && pl.y > 40 * r + 105) pl.y = 40 * r + 105;
  if (AgeAt(k, CellRow(pl.y + dy)) > kBlockingAge) pl.vx = pl.vy = 0;
}

void ApplyStep(Player& pl) {
  pl.x += static_cast<int32_t>(pl.vx);
  pl.y += static_cast<int32_t>(pl.vy);
  pl.vx = pl.vy = 0;
  if (pl.x < 82) pl.x = 82;
  if (pl.x > 555) pl.x = 555;
  if (pl.y < 70) {
    pl.y = 70;
  } else if (pl.y > 385) {
    pl.y = 385;
  }
}

}  // namespace

void MovePlayers() {
  for (int p = 0; p < kPlayers; ++p) ChooseAndCheckStep(p);
  for (Player& pl : players) ApplyStep(pl);
}
