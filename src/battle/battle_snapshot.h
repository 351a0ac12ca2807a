// The whole of a battle in one value: every battle table, the hold counters
// of the pads the battle reads and the random generator's state. Saving one
// after each update and putting it back is how an online battle takes back
// updates run on a wrong guess of a remote player's hands.
#pragma once

#include <cstdint>
#include <string>

#include "battle/battle_state.h"
#include "input/input_state.h"

struct BattleSnapshot {
  Player players[kPlayers];
  int32_t panel_paint[kBoardSize][kBoardSize];
  int32_t panel_age[kBoardSize][kBoardSize];
  Bomb bombs[kBombSlots];
  Wave waves[kWaveSlots];
  PointMark marks[kMarkSlots];
  ComIntent com_intent[kPlayers];
  int32_t danger[kBoardSize][kBoardSize];
  GameOptions game_options;
  int32_t battle_frame;
  int32_t countdown;
  int32_t battle_over;
  int32_t pad_hold[kPadCount][kPadSlots];
  uint32_t random_state;
};

void SaveBattle(BattleSnapshot& into);
void RestoreBattle(const BattleSnapshot& from);

// A 64-bit checksum of the snapshot, the same on every machine and compiler:
// it is taken value by value, never from the bytes of a struct with padding.
uint64_t BattleChecksum(const BattleSnapshot& s);

// The snapshot as text, one table entry a line, for comparing two machines'
// battles by eye or with diff.
std::string DumpBattle(const BattleSnapshot& s);
