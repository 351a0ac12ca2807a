// The rollback engine of online battles on a busy board of four strong COMs:
// saving and restoring the tables, their checksum, and whole engine frames
// that take back and run again the 8 frames before them.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "battle/battle_snapshot.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "net/rollback.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

int LiveThings() {
  int n = 0;
  for (const Bomb& b : bombs) n += b.fuse > 0;
  for (const Wave& w : waves) n += w.owner < kFreeOwner;
  for (const PointMark& m : marks) n += m.owner < kFreeOwner;
  return n;
}

// The busiest moment of the first 3000 updates of a four strong COM battle
// with lives enough for all of it.
BattleSnapshot BusyBattle() {
  SetPlatformMode(PlatformMode::Null);
  PlatformInit();
  ResetAllState();
  SetDefaultBindings();
  SeedRandom(7);
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = Com;
    com_intent[p].level = 2;
  }
  game_options.lives = 10;
  game_options.time_limit = 0;
  scene = Battle;
  ResetMatch();
  countdown = 0;
  BattleSnapshot busiest;
  int most = -1;
  for (int u = 0; u < 3000 && battle_over == 0; ++u) {
    StepBattle();
    if (LiveThings() > most) {
      most = LiveThings();
      SaveBattle(busiest);
    }
  }
  for (Player& pl : busiest.players) pl.lives = 10;
  return busiest;
}

void BM_RollbackSaveRestore(benchmark::State& state) {
  const BattleSnapshot busy = BusyBattle();
  RestoreBattle(busy);
  BattleSnapshot s;
  for (auto _ : state) {
    SaveBattle(s);
    RestoreBattle(s);
    benchmark::ClobberMemory();
  }
  PlatformEnd();
}
BENCHMARK(BM_RollbackSaveRestore);

void BM_RollbackChecksum(benchmark::State& state) {
  const BattleSnapshot busy = BusyBattle();
  for (auto _ : state) benchmark::DoNotOptimize(BattleChecksum(busy));
  PlatformEnd();
}
BENCHMARK(BM_RollbackChecksum);

// What a rollback of 8 costs the battle itself: the tables put back, then 8
// frames of one update run again, each saved after it, as the engine does.
// The battle goes on from the busy tables every iteration.
void BM_RollbackRestoreRerunEight(benchmark::State& state) {
  const BattleSnapshot busy = BusyBattle();
  RestoreBattle(busy);
  state.counters["live_bombs_waves_marks"] = LiveThings();
  BattleSnapshot after[8];
  for (auto _ : state) {
    RestoreBattle(busy);
    for (BattleSnapshot& s : after) {
      AdvanceBattleFrame();
      SaveBattle(s);
    }
    benchmark::ClobberMemory();
  }
  PlatformEnd();
}
BENCHMARK(BM_RollbackRestoreRerunEight);

// One engine frame per iteration. Every slot's input arrives 8 frames late;
// with `wrong_guesses`, slot 0's word flips an unbound button every frame,
// so each frame's guess is wrong and the engine takes back and reruns the 8
// frames before the new one; without, every guess is right and nothing is
// rerun. The battle starts again from the busy tables every 600 frames.
void RollbackFrames(benchmark::State& state, bool wrong_guesses) {
  const BattleSnapshot busy = BusyBattle();
  constexpr int kLate = 8;
  int64_t tick = 0;
  int64_t rerun = 0;
  for (auto _ : state) {
    if (tick % 600 == 0 || RollbackBattleOver()) {
      rerun += GetRollbackStats().rollbacks;
      ResetRollbackState();
      RestoreBattle(busy);
      scene = Battle;
      tick = 0;
      RollbackBegin(0);
    }
    const int64_t frame = tick - kLate;
    if (frame >= 0) {
      for (int p = 0; p < kPlayers; ++p) {
        const bool flip = wrong_guesses && p == 0 && frame % 2 == 1;
        RollbackConfirm(p, frame, SlotInput{static_cast<uint16_t>(flip ? 0x2000 : 0), false});
      }
    }
    RollbackFrame();
    ++tick;
  }
  rerun += GetRollbackStats().rollbacks;
  state.counters["rerun_per_frame"] = benchmark::Counter(static_cast<double>(rerun), benchmark::Counter::kAvgIterations);
  ResetRollbackState();
  PlatformEnd();
}

void BM_RollbackFrameRerunEight(benchmark::State& state) { RollbackFrames(state, true); }
BENCHMARK(BM_RollbackFrameRerunEight);

void BM_RollbackFrameGuessedRight(benchmark::State& state) { RollbackFrames(state, false); }
BENCHMARK(BM_RollbackFrameGuessedRight);

}  // namespace
