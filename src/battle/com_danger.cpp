#include "battle/battle_state.h"
#include "battle/com_players.h"

int32_t danger[kBoardSize][kBoardSize];

namespace {

constexpr int kNeighbourCol[4] = {-1, 1, 0, 0};
constexpr int kNeighbourRow[4] = {0, 0, -1, 1};

void AddPanelDanger() {
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      const int32_t a = AgeDanger(panel_age[r][c]);
      danger[r][c] = a > 0 ? a + 3 : 0;
    }
  }
}

void AddBombDanger() {
  for (const Bomb& bomb : bombs) {
    if (bomb.fuse <= 0 || !OnBoard(bomb.col, bomb.row)) continue;
    danger[bomb.row][bomb.col] += 3;
    for (int n = 0; n < 4; ++n) {
      const int c = bomb.col + kNeighbourCol[n];
      const int r = bomb.row + kNeighbourRow[n];
      if (OnBoard(c, r)) danger[r][c] += 1;
    }
  }
}

void AddPlayerDanger() {
  for (const Player& player : players) {
    if (player.kind == Absent || player.lives <= 0) continue;
    const int32_t c = CellCol(player.x);
    const int32_t r = CellRow(player.y);
    if (OnBoard(c, r)) danger[r][c] += 3;
  }
}

// Every cell takes half of each neighbour's danger, and the edge of the board
// counts as a little danger of its own so that COMs keep away from it. All
// the shares come from the map as it was before any of them was added.
void SmoothDanger() {
  int32_t share[kBoardSize][kBoardSize];
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      int32_t sum = 0;
      for (int n = 0; n < 4; ++n) {
        const int nc = c + kNeighbourCol[n];
        const int nr = r + kNeighbourRow[n];
        sum += OnBoard(nc, nr) ? danger[nr][nc] / 2 : 1;
      }
      share[r][c] = sum;
    }
  }
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) danger[r][c] += share[r][c];
  }
}

}  // namespace

void BuildDangerMap() {
  AddPanelDanger();
  AddBombDanger();
  AddPlayerDanger();
  SmoothDanger();
}
