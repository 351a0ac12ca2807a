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
  // The map with a frame of 2s around it: half of 2 is the 1 that a side off
  // the board counts.
  int32_t framed[kBoardSize + 2][kBoardSize + 2];
  for (auto& row : framed) {
    for (int32_t& cell : row) cell = 2;
  }
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) framed[r + 1][c + 1] = danger[r][c];
  }
  for (int r = 1; r <= kBoardSize; ++r) {
    for (int c = 1; c <= kBoardSize; ++c) {
      danger[r - 1][c - 1] +=
          framed[r - 1][c] / 2 + framed[r + 1][c] / 2 + framed[r][c - 1] / 2 + framed[r][c + 1] / 2;
    }
  }
}

}  // namespace

void BuildDangerMap() {
  AddPanelDanger();
  AddBombDanger();
  AddPlayerDanger();
  SmoothDanger();
}
