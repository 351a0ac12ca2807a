// The COM players: each update they read the danger map and the board and
// leave their wishes in com_intent for movement, bombs, marks and waves.
#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/com_players.h"
#include "shell/shell_state.h"

namespace {

constexpr int32_t kWeak = 0;
constexpr int32_t kStrong = 2;

// The move wish that walks in each Dir.
constexpr int32_t kMoveX[4] = {0, -1, 0, +1};
constexpr int32_t kMoveY[4] = {+1, 0, -1, 0};

// A live bomb wave as the COMs look at it: where it is and its cell.
struct BombWave {
  int32_t x, y, col, row;
};

// What every COM weighs before it wishes a bomb, a mark or a wave; none of it
// changes while the COMs think, so it is counted once per update, together
// with the bomb waves that may draw them, in slot order.
struct BoardCounts {
  int32_t live_bombs;
  int32_t calm_panels;  // age below 36: not about to sink
  int32_t live_waves;
  int32_t live_marks;
  int32_t bomb_wave_count;
  BombWave bomb_waves[kWaveSlots];
};

void CountBoard(BoardCounts& counts) {
  counts.live_bombs = 0;
  for (const Bomb& bomb : bombs) counts.live_bombs += bomb.fuse > 0;
  counts.calm_panels = 0;
  for (const auto& row : panel_age) {
    for (int32_t age : row) counts.calm_panels += age < 36;
  }
  counts.live_waves = 0;
  counts.bomb_wave_count = 0;
  for (int i = 0; i < kWaveSlots; ++i) {
    const Wave& wave = waves[i];
    const bool live = wave.owner < kFreeOwner;
    counts.live_waves += live;
    if (!live || wave.launched != 0) continue;
    counts.bomb_waves[counts.bomb_wave_count++] = BombWave{wave.x, wave.y, CellCol(wave.x), CellRow(wave.y)};
  }
  counts.live_marks = 0;
  for (const PointMark& mark : marks) counts.live_marks += mark.owner < kFreeOwner;
}

void SetMove(ComIntent& intent, int dir) {
  intent.move_x = kMoveX[dir];
  intent.move_y = kMoveY[dir];
}

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// On a safe cell the COM drifts one pixel per update back to the middle of
// its cell, sideways first, without turning.
void Recentre(Player& me, int32_t xoff, int32_t yoff) {
  if (yoff < 13) me.vy = +1;
  if (yoff > 26) me.vy = -1;
  if (xoff < 20) {
    me.vy = 0;
    me.vx = +1;
  }
  if (xoff > 40) {
    me.vy = 0;
    me.vx = -1;
  }
}

// A cell one or two steps away, and the cell the first step enters.
struct FleeCandidate {
  int32_t dc, dr;
  int dir;
  bool compared_with_own_only;  // two cells down: measured against D alone
};

constexpr FleeCandidate kFleeCandidates[8] = {
    {0, +1, Down, false}, {0, +2, Down, true},  {0, -1, Up, false},    {0, -2, Up, false},
    {-1, 0, Left, false}, {-2, 0, Left, false}, {+1, 0, Right, false}, {+2, 0, Right, false},
};

// Walks towards the least dangerous cell within two steps in a straight line.
// The strong COM will not set foot on a panel that may sink before it has
// crossed it.
void Flee(int p, int32_t col, int32_t row, int32_t own) {
  ComIntent& intent = com_intent[p];
  int32_t best = own;
  for (const FleeCandidate& cand : kFleeCandidates) {
    const int32_t c = col + cand.dc;
    const int32_t r = row + cand.dr;
    if (!OnBoard(c, r)) continue;
    const int32_t value = danger[r][c];
    if (value >= own) continue;
    if (!cand.compared_with_own_only && value >= best) continue;
    if (intent.level == kStrong && panel_age[row + Sign(cand.dr)][col + Sign(cand.dc)] > 14) continue;
    SetMove(intent, cand.dir);
    best = value;
  }
}

// A bomb wave close by, off the COM's own row and column, draws it in: a
// player standing in a bomb wave's cell turns it, so the COM gets in its way.
// The strong COM only keeps going the way it already faces.
void ApproachBurstWave(int p, int32_t col, int32_t row, const BoardCounts& counts) {
  const Player& me = players[p];
  ComIntent& intent = com_intent[p];
  int32_t nearest = 60;
  for (int i = 0; i < counts.bomb_wave_count; ++i) {
    const BombWave& wave = counts.bomb_waves[i];
    if (wave.col == col || wave.row == row) continue;
    const int32_t dx = me.x - wave.x;
    const int32_t dy = me.y - wave.y;
    const int32_t distance = std::abs(dx) + std::abs(dy);
    if (distance >= nearest) continue;
    nearest = distance;
    // dy is never 0 in the vertical case: the wave would share the COM's cell.
    const int dir = std::abs(dx) > std::abs(dy) ? (dx > 0 ? Left : Right) : (dy > 0 ? Up : Down);
    if (intent.level != kStrong || me.facing == dir) SetMove(intent, dir);
  }
}

int32_t NeighbourhoodDanger(int32_t col, int32_t row, int32_t own) {
  int32_t sum = own;
  if (col > 0) sum += danger[row][col - 1];
  if (col < kBoardSize - 1) sum += danger[row][col + 1];
  if (row > 0) sum += danger[row - 1][col];
  if (row < kBoardSize - 1) sum += danger[row + 1][col];
  return sum;
}

// Every slot in the COM's row or column is a target, whether it plays or
// not; of several, the last in board order (columns, then rows, then slots)
// is the one it turns to.
void LineUp(int p, int32_t col, int32_t row) {
  int best_key = -1;
  int32_t target_col = 0;
  int32_t target_row = 0;
  for (int q = 0; q < kPlayers; ++q) {
    if (q == p) continue;
    const int32_t c = CellCol(players[q].x);
    const int32_t r = CellRow(players[q].y);
    if (!OnBoard(c, r) || (c != col && r != row)) continue;
    const int key = (c * kBoardSize + r) * kPlayers + q;
    if (key < best_key) continue;
    best_key = key;
    target_col = c;
    target_row = r;
  }
  if (best_key < 0) return;
  ComIntent& intent = com_intent[p];
  intent.want_wave = 1;
  intent.want_bomb = 0;
  if (target_col == col) {
    intent.move_x = 0;
    intent.move_y = Sign(target_row - row);
  } else {
    intent.move_x = Sign(target_col - col);
    intent.move_y = 0;
  }
}

// Cornered in a storm of waves, the strong COM fires at whoever stands
// closest to one of its four lines of fire.
void Aim(int p) {
  const Player& me = players[p];
  ComIntent& intent = com_intent[p];
  intent.want_wave = 1;
  intent.want_bomb = 0;
  int32_t best = 100;
  for (int q = 0; q < kPlayers; ++q) {
    const Player& other = players[q];
    if (q == p || other.kind == Absent || other.lives <= 0) continue;
    const int32_t across = std::abs(me.y - other.y);
    const int32_t along = std::abs(me.x - other.x);
    const struct {
      bool holds;
      int32_t offset;
      int dir;
    } tests[4] = {
        {other.x > me.x, across, Right},
        {other.x < me.x, across, Left},
        {other.y < me.y, along, Up},
        {other.y > me.y, along, Down},
    };
    for (const auto& test : tests) {
      if (!test.holds || test.offset >= best) continue;
      SetMove(intent, test.dir);
      best = test.offset;
    }
  }
}

void WishBombAndMark(int p, int32_t neighbourhood, const BoardCounts& counts) {
  const Player& me = players[p];
  ComIntent& intent = com_intent[p];
  intent.want_bomb = me.energy > 500 && neighbourhood < 10 && counts.live_bombs < 7 && counts.calm_panels > 32 &&
                     counts.live_waves < 14;
  intent.want_mark = 0;
  if (intent.level == kWeak) return;
  const int r = NextRandom();
  const bool chance = intent.want_bomb ? r % 3 == 0 : r % 35 == 0 && me.energy > 750;
  intent.want_mark = chance && counts.live_marks < 12 && neighbourhood < 10 && counts.live_waves < 7;
}

void WishWave(int p, int32_t col, int32_t row, int32_t own, int32_t neighbourhood, const BoardCounts& counts) {
  ComIntent& intent = com_intent[p];
  intent.want_wave = 0;
  if (intent.level != kStrong) return;
  const Player& me = players[p];
  const int32_t age = panel_age[row][col];
  if (me.energy > 450 && own > 7 && age == 0) LineUp(p, col, row);
  if (neighbourhood > 40 && (own > 8 || age > 9) && counts.live_waves > 14 && me.energy > 450) Aim(p);
}

void StepCom(int p, const BoardCounts& counts) {
  Player& me = players[p];
  ComIntent& intent = com_intent[p];
  const int32_t col = CellCol(me.x);
  const int32_t row = CellRow(me.y);
  intent.move_x = 0;
  intent.move_y = 0;
  // A COM does not fear itself: its own 3 comes off while it thinks, so every
  // COM sees the same map.
  danger[row][col] -= 3;
  const int32_t own = danger[row][col];
  if (own <= 0) {
    Recentre(me, (me.x - 80) - 60 * col, (me.y - 80) - 40 * row);
  } else {
    Flee(p, col, row, own);
    if (intent.level != kWeak) ApproachBurstWave(p, col, row, counts);
  }
  const int32_t neighbourhood = NeighbourhoodDanger(col, row, own);
  WishBombAndMark(p, neighbourhood, counts);
  WishWave(p, col, row, own, neighbourhood, counts);
  danger[row][col] += 3;
}

}  // namespace

void StepComPlayers() {
  BuildDangerMap();
  DecideComIntents();
}

void DecideComIntents() {
  BoardCounts counts;
  CountBoard(counts);
  for (int p = 0; p < kPlayers; ++p) {
    if (players[p].kind == Com) StepCom(p, counts);
  }
}
