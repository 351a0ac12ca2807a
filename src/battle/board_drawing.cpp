// The board of panels, and the players on it. A sinking panel drops out of
// its row and slides down behind the rows below, taking whoever stands on
// it along; everyone else is drawn over the board afterwards.
#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "battle/battle_state.h"
#include "battle/screen_parts.h"
#include "platform/platform.h"

namespace {

constexpr int kCellW = 60;
constexpr int kCellH = 40;
constexpr int kSideH = 20;
constexpr double kPlayerScale = 2.2;

struct Face {
  int x1, y1, x2, y2;
};

bool IsIn(const Player& player) { return (player.kind == Human || player.kind == Com) && player.lives > 0; }

int WalkFrame(int p) {
  const int step = (battle_frame / 8) % 4;
  return SheetFrame(CharacterSheet(p), 4 * players[p].facing + step);
}

// Players are drawn 10 px above their reference point, which lies at their
// feet rather than their middle.
void DrawPlayer(int p, int drop) {
  DrawImageCentered(players[p].x, players[p].y + drop - 10, kPlayerScale, 0, WalkFrame(p), 1, 0);
}

void DrawSinkingPlayers(int col, int row, int drop) {
  for (int q = 0; q < kPlayers; ++q) {
    const Player& player = players[q];
    if (!IsIn(player) || player.sinking != 1) continue;
    if (CellCol(player.x) == col && CellRow(player.y) == row) DrawPlayer(q, drop);
  }
}

void DrawTopFace(int col, int row, const Face& top, int drop) {
  const int32_t paint = panel_paint[row][col];
  const int32_t age = panel_age[row][col];
  SetBlending(1, 160);
  if (paint == 0) DrawRectangle(top.x1, top.y1, top.x2, top.y2, RgbColor(255, 255, 255), 1);
  SetBlending(0, 0);
  if (paint >= 1 && paint <= kPlayers) {
    DrawImageCentered(CellCentreX(col), CellCentreY(row) + drop, 1.0, 0, images.panel_image[paint - 1], 1, 0);
  }
  // Painted panels darken as they age, a warning of the fall to come.
  SetBlending(1, std::min(2 * age, 255));
  DrawRectangle(top.x1, top.y1, top.x2, top.y2, RgbColor(0, 0, 0), 1);
  SetBlending(0, 0);
  DrawRectangle(top.x1, top.y1, top.x2, top.y2, RgbColor(0, 0, 0), 0);
}

void DrawSideFace(int col, int row, const Face& side, int drop) {
  if (panel_paint[row][col] == 0) SetBlending(1, 160);
  // The side face darkens as the panel drops into the depths.
  const int g = 122 - drop / 3;
  DrawRectangle(side.x1, side.y1, side.x2, side.y2, RgbColor(g, g, g), 1);
  SetBlending(0, 0);
  DrawRectangle(side.x1, side.y1, side.x2, side.y2, RgbColor(0, 0, 0), 0);
}

void DrawCell(int col, int row) {
  const int drop = PanelDrop(panel_age[row][col]);
  const int left = 80 + kCellW * col;
  const int top = 79 + kCellH * row + drop;
  const int bottom = top + kCellH;
  DrawTopFace(col, row, Face{left, top, left + kCellW, bottom}, drop);
  DrawSinkingPlayers(col, row, drop);
  DrawSideFace(col, row, Face{left, bottom, left + kCellW, bottom + kSideH}, drop);
}

}  // namespace

int PanelDrop(int32_t age) {
  if (age <= 45) return 0;
  const double since = age - 45;
  // The fall speeds up with the square of the time the panel has been
  // sinking; computed in doubles, as the drop has always been.
  return static_cast<int>(std::floor(since * since * 0.02 * 4));
}

// Column by column and top to bottom, so each row covers the side faces of
// the row above and a dropping panel disappears behind the rows below.
void DrawBoard() {
  for (int col = 0; col < kBoardSize; ++col) {
    for (int row = 0; row < kBoardSize; ++row) DrawCell(col, row);
  }
}

void DrawStandingPlayers() {
  for (int p = 0; p < kPlayers; ++p) {
    if (IsIn(players[p]) && players[p].sinking == 0) DrawPlayer(p, 0);
  }
}
