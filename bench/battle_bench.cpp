// One battle update (StepBattle) on a quiet board and with every slot table
// full, in the null platform.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

void StartBattle(const int32_t (&kinds)[kPlayers]) {
  SetPlatformMode(PlatformMode::Null);
  PlatformInit();
  ResetAllState();
  SetDefaultBindings();
  SeedRandom(1);
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = kinds[p];
    com_intent[p].level = 2;
  }
  ResetMatch();
  scene = Battle;
}

// Every table full: a bomb and a mark on each cell, 256 waves of both kinds
// spread over the board in all directions, half the panels painted.
void FillTables() {
  for (int i = 0; i < kBombSlots; ++i) bombs[i] = Bomb{i % 8, i / 8, 100 + i, i % 4};
  for (int i = 0; i < kMarkSlots; ++i) marks[i] = PointMark{i % 8, i / 8, i % 4};
  for (int i = 0; i < kWaveSlots; ++i) {
    waves[i] = Wave{85 + (i * 37) % 470, 85 + (i * 53) % 310, i % 4, i % 4, static_cast<int8_t>(i % 2)};
  }
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      panel_paint[r][c] = (r + c) % 2 ? 1 + (r % 4) : 0;
      panel_age[r][c] = (r + c) % 2 ? 10 + r : 0;
    }
  }
  for (Player& pl : players) {
    pl.lives = 5;
    pl.energy = 1000;
    pl.sinking = 0;
  }
  battle_frame = 1;
  scene = Battle;
}

// Four humans standing still: nothing is fired, dropped or painted.
void BM_StepBattleQuiet(benchmark::State& state) {
  StartBattle({Human, Human, Human, Human});
  for (auto _ : state) StepBattle();
  PlatformEnd();
}
BENCHMARK(BM_StepBattleQuiet);

// The tables are refilled in every iteration, inside the timing: pausing the
// timer costs more than the refill. BM_RefillTables measures the refill
// alone; the update itself is the difference of the two.
void BM_RefillTables(benchmark::State& state) {
  StartBattle({Human, Com, Com, Com});
  for (auto _ : state) {
    FillTables();
    benchmark::ClobberMemory();
  }
  PlatformEnd();
}
BENCHMARK(BM_RefillTables);

void BM_StepBattleFullTables(benchmark::State& state) {
  StartBattle({Human, Com, Com, Com});
  for (auto _ : state) {
    FillTables();
    StepBattle();
    benchmark::ClobberMemory();
  }
  PlatformEnd();
}
BENCHMARK(BM_StepBattleFullTables);

}  // namespace
