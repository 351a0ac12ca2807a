// The COM players' cost: whole battle updates with four strong COMs playing
// a real battle, and the COM step alone on a mid-battle board and on full
// tables, in the null platform.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "battle/battle_state.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

void StartStrongComBattle(uint32_t seed) {
  ResetBattleState();
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = Com;
    com_intent[p].level = 2;
  }
  SeedRandom(seed);
  ResetMatch();
  battle_frame = 0;
  scene = Battle;
}

void SetUpNullPlatform() {
  SetPlatformMode(PlatformMode::Null);
  PlatformInit();
  ResetAllState();
}

// Battles follow each other as in the arena: a new one starts, with the next
// seed, when the last has ended.
void BM_ComBattleUpdates(benchmark::State& state) {
  SetUpNullPlatform();
  uint32_t seed = 1;
  StartStrongComBattle(seed);
  for (auto _ : state) {
    StepBattle();
    if (scene != Battle) StartStrongComBattle(++seed);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["battles"] = seed;
  PlatformEnd();
}
BENCHMARK(BM_ComBattleUpdates);

// The board after 1500 updates of a four-strong-COM battle: paint, bombs and
// waves about, everyone still in.
void BM_ComStepMidBattle(benchmark::State& state) {
  SetUpNullPlatform();
  StartStrongComBattle(7);
  for (int i = 0; i < 1500 && scene == Battle; ++i) StepBattle();
  for (auto _ : state) {
    StepComPlayers();
    benchmark::DoNotOptimize(com_intent);
  }
  state.SetItemsProcessed(state.iterations());
  PlatformEnd();
}
BENCHMARK(BM_ComStepMidBattle);

// Every slot table full: a bomb and a mark on each cell, 256 waves of both
// kinds over the board, panels of every age; the COMs flee, approach waves
// and aim all at once.
void BM_ComStepFullTables(benchmark::State& state) {
  SetUpNullPlatform();
  StartStrongComBattle(1);
  for (int i = 0; i < kBombSlots; ++i) bombs[i] = Bomb{i % 8, i / 8, 100, i % 4};
  for (int i = 0; i < kMarkSlots; ++i) marks[i] = PointMark{i % 8, i / 8, i % 4};
  for (int i = 0; i < kWaveSlots; ++i) {
    waves[i] = Wave{85 + (i * 37) % 470, 85 + (i * 53) % 310, i % 4, i % 4, static_cast<int8_t>(i % 2)};
  }
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) panel_age[r][c] = (r * 8 + c) * 3 % 180;
  }
  for (auto _ : state) {
    StepComPlayers();
    benchmark::DoNotOptimize(com_intent);
  }
  state.SetItemsProcessed(state.iterations());
  PlatformEnd();
}
BENCHMARK(BM_ComStepFullTables);

}  // namespace
