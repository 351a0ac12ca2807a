// Saving a battle and putting it back, and the checksum two machines compare.
#include <cstring>
#include <functional>
#include <vector>

#include "battle/battle_snapshot.h"
#include "battle_fixture.h"

namespace {

using Snapshot = BattleTest;

void StartComBattle() {
  for (int p = 0; p < kPlayers; ++p) {
    players[p].kind = Com;
    com_intent[p].level = 2;
  }
  SeedRandom(99);
  ResetMatch();
  countdown = 0;
}

std::vector<uint64_t> ChecksumsOfUpdates(int n) {
  std::vector<uint64_t> sums;
  BattleSnapshot s;
  for (int u = 0; u < n; ++u) {
    StepBattle();
    SaveBattle(s);
    sums.push_back(BattleChecksum(s));
  }
  return sums;
}

// The COMs draw random numbers every update, so a battle put back without
// the generator's state, or without any table, goes another way.
TEST_F(Snapshot, ABattlePutBackGoesOnTheSameWay) {
  StartComBattle();
  ChecksumsOfUpdates(300);
  BattleSnapshot saved;
  SaveBattle(saved);
  const std::vector<uint64_t> first = ChecksumsOfUpdates(400);
  RestoreBattle(saved);
  EXPECT_EQ(ChecksumsOfUpdates(400), first);
}

// The bytes between the fields of a struct are whatever was there before;
// they must not reach the checksum.
TEST_F(Snapshot, ChecksumIgnoresTheBytesBetweenFields) {
  StartComBattle();
  ChecksumsOfUpdates(200);
  BattleSnapshot a;
  BattleSnapshot b;
  std::memset(&a, 0x00, sizeof a);
  std::memset(&b, 0xA5, sizeof b);
  SaveBattle(a);
  SaveBattle(b);
  EXPECT_EQ(BattleChecksum(a), BattleChecksum(b));
}

TEST_F(Snapshot, ChecksumSeesAChangeInEveryTable) {
  StartComBattle();
  ChecksumsOfUpdates(200);
  BattleSnapshot base;
  SaveBattle(base);
  const uint64_t sum = BattleChecksum(base);
  const std::function<void(BattleSnapshot&)> changes[] = {
      [](BattleSnapshot& s) { s.players[3].vy += 1; },
      [](BattleSnapshot& s) { s.players[1].sinking ^= 1; },
      [](BattleSnapshot& s) { s.panel_paint[7][7] += 1; },
      [](BattleSnapshot& s) { s.panel_age[0][5] += 1; },
      [](BattleSnapshot& s) { s.bombs[63].owner += 1; },
      [](BattleSnapshot& s) { s.waves[255].launched ^= 1; },
      [](BattleSnapshot& s) { s.marks[63].row += 1; },
      [](BattleSnapshot& s) { s.com_intent[3].want_mark ^= 1; },
      [](BattleSnapshot& s) { s.danger[7][7] += 1; },
      [](BattleSnapshot& s) { s.game_options.bomb_countdown ^= 1; },
      [](BattleSnapshot& s) { s.battle_frame += 1; },
      [](BattleSnapshot& s) { s.countdown += 1; },
      [](BattleSnapshot& s) { s.battle_over ^= 1; },
      [](BattleSnapshot& s) { s.pad_hold[3][13] += 1; },
      [](BattleSnapshot& s) { s.random_state ^= 0x80000000u; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    BattleSnapshot changed = base;
    changes[i](changed);
    EXPECT_NE(BattleChecksum(changed), sum);
  }
}

}  // namespace
