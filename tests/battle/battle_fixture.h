// A battle on a clean board in the null platform: every table back at its
// program-start value before each test, default bindings, scene = Battle,
// and every sound play recorded by name.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "assets/assets.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "support/platform_fixture.h"

// Every table the battle reads back at its program-start value, in the
// Battle scene. Bindings stay all zero until a test sets them.
inline void ResetForBattle() {
  ResetInputState();
  ResetAssetTables();
  ResetShellState();
  ResetBattleState();
  scene = Battle;
}

class BattleTest : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    Reset();
  }
  void TearDown() override {
    SetSoundObserver(nullptr, nullptr);
    NullPlatformTest::TearDown();
  }

  // Every table back to its program-start value; table-driven tests call it
  // before each case.
  void Reset() {
    ResetForBattle();
    SetDefaultBindings();
    played.clear();
    SetSoundObserver(&BattleTest::Record, this);
  }

  // Kinds of the four slots, then the match reset a battle starts with.
  void Start(std::array<int32_t, 4> kinds) {
    for (int p = 0; p < kPlayers; ++p) players[p].kind = kinds[p];
    ResetMatch();
  }
  void StartTwoHumans() { Start({Human, Human, Absent, Absent}); }

  void Place(int p, int32_t x, int32_t y) {
    players[p].x = x;
    players[p].y = y;
  }

  void Paint(int32_t col, int32_t row, int32_t paint, int32_t age) {
    panel_paint[row][col] = paint;
    panel_age[row][col] = age;
  }

  // Hold counters of player p's bound pad buttons.
  static void HoldDown(int p, int32_t n) { pad_hold[p][bindings[p].down] = n; }
  static void HoldLeft(int p, int32_t n) { pad_hold[p][bindings[p].left] = n; }
  static void HoldUp(int p, int32_t n) { pad_hold[p][bindings[p].up] = n; }
  static void HoldRight(int p, int32_t n) { pad_hold[p][bindings[p].right] = n; }
  static void Press(int p, Action a) {
    const KeyBinding& b = bindings[p];
    pad_hold[p][a == ActionBomb ? b.bomb : a == ActionMark ? b.mark : b.wave] = 1;
  }

  static int LiveWaves() {
    int n = 0;
    for (const Wave& w : waves) n += w.owner < kFreeOwner;
    return n;
  }
  static int LiveBombs() {
    int n = 0;
    for (const Bomb& b : bombs) n += b.fuse > 0;
    return n;
  }
  static int LiveMarks() {
    int n = 0;
    for (const PointMark& m : marks) n += m.owner < kFreeOwner;
    return n;
  }

  int Count(SoundId id) const {
    int n = 0;
    for (SoundId s : played) n += s == id;
    return n;
  }

  std::vector<SoundId> played;

 private:
  static void Record(SoundId id, SoundCall call, void* user) {
    if (call == SoundCall::Played) static_cast<BattleTest*>(user)->played.push_back(id);
  }
};
