// Everything a battle is made of: the players, the board, the bomb, wave and
// point mark slots, the COM intents and the options. Fixed-size tables that
// live for the whole run; the battle steps are procedures over them.
#pragma once

#include <cstdint>

// ---- Board geometry -----------------------------------------------------
// 8 x 8 cells of 60 x 40 px, top-left corner at (80, 80). The divisions
// truncate toward zero, not down: a player at y 70 (above the board) still
// counts as row 0, and a wave at x 30 as column 0.
constexpr int kBoardSize = 8;
constexpr int32_t CellCol(int32_t x) { return (x - 80) / 60; }
constexpr int32_t CellRow(int32_t y) { return (y - 80) / 40; }
constexpr int32_t CellCentreX(int32_t col) { return 60 * col + 110; }
constexpr int32_t CellCentreY(int32_t row) { return 40 * row + 100; }
constexpr bool OnBoard(int32_t col, int32_t row) { return col >= 0 && col < 8 && row >= 0 && row < 8; }

// ---- Types ----------------------------------------------------------------
enum PlayerKind : int32_t { Absent = 0, Human = 1, Com = 2 };
enum Dir : int8_t { Down = 0, Left = 1, Up = 2, Right = 3 };

struct Player {
  int32_t x, y;     // reference point (horizontal centre)
  int32_t lives;    // 0 = out of the battle
  int8_t facing;    // Dir
  double vx, vy;    // this update's step; cleared when movement applies it
  int32_t energy;   // 0..1000 at the end of every update
  int8_t sinking;   // 1 while standing on a sinking panel (frozen)
  int32_t kind;     // PlayerKind
};

struct Bomb {
  int32_t col, row;
  int32_t fuse;   // updates left; 180 when placed; live exactly while > 0
  int32_t owner;  // player 0..3, 4 = none
};

struct Wave {
  int32_t x, y;     // centre in pixels
  int32_t dir;      // Dir of travel
  int32_t owner;    // player 0..3 whose colour it paints; 4 = free slot
  int8_t launched;  // 1 = fired by a player, 0 = released by a bomb
};

struct PointMark {
  int32_t col, row;
  int32_t owner;  // 4 = free slot
};

struct ComIntent {
  int32_t move_x, move_y;  // -1, 0, +1
  int8_t want_bomb, want_wave, want_mark;
  int32_t level;  // 0 weak, 1 normal, 2 strong
};

struct GameOptions {
  int32_t lives;          // 1..10
  int32_t time_limit;     // battle updates, 0 = none, steps of 3600
  int8_t double_speed;    // two updates per frame
  int8_t bomb_countdown;  // bombs show their seconds left
};

constexpr int kPlayers = 4;
constexpr int kBombSlots = 64;
constexpr int kWaveSlots = 256;
constexpr int kMarkSlots = 64;
constexpr int kFreeOwner = 4;

// ---- Tables ---------------------------------------------------------------
extern Player players[kPlayers];
extern int32_t panel_paint[kBoardSize][kBoardSize];  // [row][col]: 0, or player + 1
extern int32_t panel_age[kBoardSize][kBoardSize];    // ageing steps since painted
extern Bomb bombs[kBombSlots];
extern Wave waves[kWaveSlots];
extern PointMark marks[kMarkSlots];
extern ComIntent com_intent[kPlayers];
extern int32_t danger[kBoardSize][kBoardSize];  // the COM players' danger map
extern GameOptions game_options;
extern int32_t battle_frame;  // updates run since the battle began
extern int32_t countdown;     // frames of the start countdown still to show
extern int32_t battle_over;   // 1 from the update that ended the battle on
extern int battle_capture;    // the last frame of the most recent battle
// A battle halted by a player: no update runs and the music holds until the
// same key is pressed again.
extern bool battle_paused;
extern int32_t paused_by;  // the player (0..3) whose Start paused it, 4 = the keyboard's P

// ---- Flow and rules -------------------------------------------------------
enum Action { ActionBomb, ActionMark, ActionWave };
bool ActionPressed(int p, Action action);

// One frame of the Battle scene: AdvanceBattleFrame, DrawBattleFrame, and
// the capture when the battle has ended.
void RunBattleFrame();
// The tables' part of a frame, nothing drawn: the match reset on the first
// frame, then the countdown, then one update a frame (two at double speed).
// `after_update`, when given, runs after each update. Returns true when the
// frame was one of the countdown.
using AfterUpdate = void (*)(void* user);
bool AdvanceBattleFrame(AfterUpdate after_update = nullptr, void* user = nullptr);
// The picture of the tables as they stand, the countdown digit over it on a
// countdown frame.
void DrawBattleFrame(bool counting);
// Keeps the picture drawn so far to show behind the result.
void CaptureLastFrame();
// One more frame of battle_frame, which never runs over (see its cycles).
void CountBattleFrame();
void ResetMatch();
void StepBattle();

void StepComPlayers();
void MovePlayers();
void UpdateBombs();
void UpdateWaves();
void SpawnBurst(int32_t col, int32_t row, int32_t owner);
void FireWaves();
void PlaceMarks();
void EraseMarks();
void AgePanels();
void ApplyFalls();
void RegenerateEnergy();
void CheckMatchEnd();

// ---- Screen ---------------------------------------------------------------
void DrawBattleScreen();
void DrawBoard();
void DrawStandingPlayers();
int CharacterSheet(int p);

// Program-start values of every table above.
void ResetBattleState();
