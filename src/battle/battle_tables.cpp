/*
 * Defines every battle table and gives them their program-start values in ResetBattleState.
 */
#include <cstring>

#include "battle/battle_state.h"

Player players[kPlayers];
int32_t panel_paint[kBoardSize][kBoardSize];
int32_t panel_age[kBoardSize][kBoardSize];
Bomb bombs[kBombSlots];
Wave waves[kWaveSlots];
PointMark marks[kMarkSlots];
ComIntent com_intent[kPlayers];
GameOptions game_options;
int32_t battle_frame;
int32_t countdown;
int32_t battle_over;
int battle_capture;
bool battle_paused;
int32_t paused_by;

void ResetBattleState() {
  // Every slot starts Absent with 0 lives, so the drawing and COM steps pass over it.
  for (Player& p : players) p = Player{0, 0, 0, Down, 0.0, 0.0, 0, 0, Absent};
  std::memset(panel_paint, 0, sizeof panel_paint);
  std::memset(panel_age, 0, sizeof panel_age);
  // A fuse of -1 marks a free slot that the bomb countdown, which only counts fuses of 0 or more,
  // leaves alone.
  for (Bomb& b : bombs) b = Bomb{0, 0, -1, kFreeOwner};
  for (Wave& w : waves) w = Wave{0, 0, Down, kFreeOwner, 0};
  for (PointMark& m : marks) m = PointMark{0, 0, kFreeOwner};
  for (ComIntent& c : com_intent) c = ComIntent{};
  // The COM step rebuilds its danger map every update; zero is its value
  // before the first one.
  std::memset(danger, 0, sizeof danger);
  game_options = GameOptions{5, 0, 0, 1};
  battle_frame = 0;
  // 180 countdown frames are shown before the first update.
  countdown = 180;
  battle_over = 0;
  battle_capture = -1;
  battle_paused = false;
  paused_by = 0;
}
