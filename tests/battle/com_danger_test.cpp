#include "com_fixture.h"

namespace {

using ComDangerTest = ComTest;

int32_t EdgeSides(int col, int row) { return (col == 0) + (col == 7) + (row == 0) + (row == 7); }

TEST_F(ComDangerTest, EmptyBoardFearsOnlyItsEdges) {
  FillDanger(99);
  BuildDangerMap();
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) EXPECT_EQ(danger[r][c], EdgeSides(c, r)) << "col " << c << " row " << r;
  }
  EXPECT_EQ(danger[0][0], 2);
  EXPECT_EQ(danger[0][3], 1);
  EXPECT_EQ(danger[4][4], 0);
}

TEST_F(ComDangerTest, PanelDangerGrowsWithAge) {
  struct Case {
    int32_t age, cell, beside;
  } cases[] = {{0, 0, 0}, {1, 4, 2}, {5, 4, 2}, {6, 5, 2}, {10, 6, 3}, {40, 12, 6}, {44, 13, 6}, {45, 13, 6}, {180, 43, 21}};
  for (const Case& c : cases) {
    ResetBoard();
    panel_age[3][3] = c.age;
    BuildDangerMap();
    EXPECT_EQ(danger[3][3], c.cell) << "age " << c.age;
    EXPECT_EQ(danger[3][4], c.beside) << "age " << c.age;
    EXPECT_EQ(danger[4][4], 0) << "age " << c.age;
  }
}

TEST_F(ComDangerTest, LiveBombMarksItsCellAndNeighbours) {
  bombs[5] = Bomb{3, 3, 1, 0};
  bombs[6] = Bomb{6, 6, 0, 1};   // burst this update: no longer there
  bombs[7] = Bomb{6, 1, -1, 4};  // empty slot
  BuildDangerMap();
  EXPECT_EQ(danger[3][3], 3);  // the neighbours' 1s halve to nothing
  EXPECT_EQ(danger[3][2], 2);  // 1 of its own + half the bomb cell's 3
  EXPECT_EQ(danger[2][3], 2);
  EXPECT_EQ(danger[4][4], 0);  // diagonal: two halves of 1
  EXPECT_EQ(danger[5][3], 0);
  EXPECT_EQ(danger[6][6], 0);
  EXPECT_EQ(danger[1][6], 0);
}

TEST_F(ComDangerTest, BombInCornerAddsTheOffBoardSides) {
  bombs[0] = Bomb{0, 0, 90, 2};
  BuildDangerMap();
  EXPECT_EQ(danger[0][0], 5);  // 3 + two sides off the board
  EXPECT_EQ(danger[0][1], 3);  // 1 + half of 3 + the top side
  EXPECT_EQ(danger[1][0], 3);
  EXPECT_EQ(danger[1][1], 0);
}

TEST_F(ComDangerTest, SmoothingReadsTheMapBeforeAnyShareIsAdded) {
  // Two sinking panels side by side: each takes half the other's 13, not
  // half of an already smoothed value.
  panel_age[4][3] = 45;
  panel_age[4][4] = 45;
  BuildDangerMap();
  EXPECT_EQ(danger[4][3], 13 + 6);
  EXPECT_EQ(danger[4][4], 13 + 6);
  EXPECT_EQ(danger[4][5], 6);
  EXPECT_EQ(danger[4][2], 6);
}

TEST_F(ComDangerTest, OnlyPlayersThatAreInCount) {
  Place(0, Absent, 2, 5);           // lives do not make an absent slot play
  Place(1, Com, 5, 2);
  Place(2, Human, 6, 6).lives = 0;  // out of the battle
  Place(3, Human, 1, 0).y = 70;     // above the board: still row 0
  BuildDangerMap();
  EXPECT_EQ(danger[5][2], 0);
  EXPECT_EQ(danger[2][5], 3);
  EXPECT_EQ(danger[2][4], 1);
  EXPECT_EQ(danger[6][6], 0);
  EXPECT_EQ(danger[0][1], 3 + 1);
  EXPECT_EQ(danger[0][2], 1 + 1);
}

TEST_F(ComDangerTest, StepLeavesTheFullMapWithEveryComsOwnPresence) {
  PlaceCom(0, 2, 3, 3);
  PlaceCom(1, 1, 3, 3);
  PlaceCom(2, 0, 4, 3).lives = 0;  // processed too, though it adds nothing
  StepComPlayers();
  EXPECT_EQ(danger[3][3], 6);
  EXPECT_EQ(danger[3][4], 3);  // half of 6
}

}  // namespace
