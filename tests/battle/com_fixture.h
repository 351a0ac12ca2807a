// A board for the COM tests: the battle tables at their program-start values,
// every slot absent, and helpers to stand players on cells.
#pragma once

#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle/com_players.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"

class ComTest : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    ResetBoard();
  }

  // Called again by table tests before each case.
  static void ResetBoard() {
    ResetBattleState();
    SeedRandom(1);
  }

  // Stands slot p in the middle of cell (col, row), in and with full energy.
  static Player& Place(int p, int32_t kind, int32_t col, int32_t row) {
    Player& player = players[p];
    player.kind = kind;
    player.lives = 3;
    player.x = CellCentreX(col);
    player.y = CellCentreY(row);
    player.energy = 1000;
    player.facing = Down;
    return player;
  }

  static Player& PlaceCom(int p, int32_t level, int32_t col, int32_t row) {
    com_intent[p].level = level;
    return Place(p, Com, col, row);
  }

  static void FillDanger(int32_t value) {
    for (auto& row : danger) {
      for (int32_t& cell : row) cell = value;
    }
  }

  static void AddLiveWaves(int n, int8_t launched) {
    for (int i = 0; i < n; ++i) waves[i] = Wave{-50, -50, Left, 0, launched};
  }

  static void AddLiveBombs(int n) {
    for (int i = 0; i < n; ++i) bombs[i] = Bomb{i % 8, 7, 100, 0};
  }

  static void AddLiveMarks(int n) {
    for (int i = 0; i < n; ++i) marks[i] = PointMark{i % 8, i / 8, 0};
  }

  static void SetPanelAges(int n, int32_t age) {
    for (int i = 0; i < n; ++i) panel_age[i / 8][i % 8] = age;
  }
};
