#include "arena_play.h"

#include <ctime>

#include "app/game.h"
#include "battle/battle_state.h"
#include "scenes/result_outcome.h"
#include "shell/shell_state.h"

namespace {

// Sets the battle up as the entry scene would, then lets the first frame's
// match reset put everyone in the corners.
void StartBattle(const ArenaOptions& options, int64_t index) {
  ResetBattleState();
  game_options.lives = options.lives;
  game_options.time_limit = options.time_limit;
  game_options.double_speed = options.double_speed ? 1 : 0;
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = options.slots[p].kind;
    com_intent[p].level = options.slots[p].level;
  }
  battle_frame = 0;
  countdown = 0;
  scene = Battle;
  SeedRandom(options.seed + static_cast<uint32_t>(index));
  ResetMatch();
}

// Runs frames of one or two updates, as the battle handler does, until the
// end check leaves the battle or the cap is reached. Returns the updates run.
int64_t RunBattle() {
  int64_t updates = 0;
  while (scene == Battle && updates < kMaxBattleUpdates) {
    StepBattle();
    ++updates;
    if (game_options.double_speed == 1 && scene == Battle && updates < kMaxBattleUpdates) {
      StepBattle();
      ++updates;
    }
  }
  return updates;
}

void Count(const ArenaOptions& options, int winner, ArenaResult* result) {
  for (int p = 0; p < kPlayers; ++p) {
    if (options.slots[p].kind == Absent) continue;
    SlotTally& tally = result->slots[p];
    if (winner < 0) {
      ++tally.draws;
    } else if (winner == p) {
      ++tally.wins;
    } else {
      ++tally.losses;
    }
  }
}

}  // namespace

ArenaResult PlayArena(const ArenaOptions& options) {
  ArenaResult result{};
  result.battles = options.battles;
  // Processor time, not the wall clock: on a busy machine the figure still
  // says what one core does.
  const std::clock_t start = std::clock();
  for (int64_t i = 0; i < options.battles; ++i) {
    StartBattle(options, i);
    const int64_t updates = RunBattle();
    result.updates += updates;
    const bool finished = scene != Battle;
    if (!finished) ++result.unfinished;
    Count(options, finished ? ResultWinner() : -1, &result);
  }
  result.seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  return result;
}
