// Playing the battles of one arena run and counting their outcomes.
#pragma once

#include <cstdint>

#include "arena_options.h"

struct SlotTally {
  int64_t wins, draws, losses;
};

struct ArenaResult {
  SlotTally slots[4];
  int64_t battles;
  int64_t updates;     // over all battles
  int64_t unfinished;  // stopped at the update cap, counted as draws
  double seconds;      // processor time spent in the battles
};

// Battles longer than this are stopped and counted as draws.
constexpr int64_t kMaxBattleUpdates = 1000000;

// The platform must be up in the null mode.
ArenaResult PlayArena(const ArenaOptions& options);
