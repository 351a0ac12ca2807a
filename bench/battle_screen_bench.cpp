// Cost of drawing one battle frame on the software renderer: a busy battle
// and one with every bomb, wave and point mark slot in use.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "assets/assets.h"
#include "battle/battle_state.h"
#include "platform/platform.h"

namespace {

bool ScreenReady() {
  static const bool ready = [] {
    SetPlatformMode(PlatformMode::Headless);
    if (PlatformInit() != 0) return false;
    TargetBackBuffer(-2);
    SelectFontFace("メイリオ", -1);
    SelectFontSize(22);
    SelectFontThickness(8);
    // The real asset set when it has been generated; without it the frame
    // is drawn with every picture absent.
    if (std::filesystem::is_directory(MIRELTO_DATA_DIR) && chdir(MIRELTO_DATA_DIR) == 0) LoadAssets();
    return true;
  }();
  return ready;
}

void SetUpPlayers() {
  const int32_t kinds[4] = {Human, Com, Human, Com};
  const int32_t lives[4] = {5, 3, 10, 0};
  for (int p = 0; p < kPlayers; ++p) {
    Player& player = players[p];
    player.kind = kinds[p];
    player.lives = lives[p];
    player.x = CellCentreX(1 + 2 * p);
    player.y = CellCentreY(2 + p);
    player.facing = static_cast<int8_t>(p);
    player.energy = 250 * p;
  }
  // Player 2 stands on a sinking panel.
  players[1].sinking = 1;
}

// Every other panel painted, with ages from fresh to nearly fallen.
void SetUpBoard() {
  for (int row = 0; row < kBoardSize; ++row) {
    for (int col = 0; col < kBoardSize; ++col) {
      if ((row + col) % 2 == 0) continue;
      panel_paint[row][col] = 1 + (row + col) % 4;
      panel_age[row][col] = (row * 8 + col) * 179 / 63;
    }
  }
}

void SetUpBattle(int wave_count, int bomb_count, int mark_count) {
  ResetBattleState();
  SetUpPlayers();
  SetUpBoard();
  for (int i = 0; i < wave_count; ++i) {
    waves[i] = Wave{80 + (i * 37) % 480, 80 + (i * 53) % 320, i % 4, i % 4, static_cast<int8_t>(i % 2)};
  }
  for (int i = 0; i < bomb_count; ++i) bombs[i] = Bomb{i % 8, (i / 8) % 8, 1 + (i * 11) % 179, i % 4};
  for (int i = 0; i < mark_count; ++i) marks[i] = PointMark{(i * 3) % 8, (i * 5) % 8, i % 4};
  game_options.time_limit = 3600;
  battle_frame = 1234;
}

void DrawFrames(benchmark::State& state, int wave_count, int bomb_count, int mark_count) {
  if (!ScreenReady()) {
    state.SkipWithError("the headless platform did not start");
    return;
  }
  SetUpBattle(wave_count, bomb_count, mark_count);
  for (auto _ : state) {
    ClearTarget(0);
    DrawBattleScreen();
  }
}

void BM_BattleScreenBusy(benchmark::State& state) { DrawFrames(state, 40, 16, 16); }
void BM_BattleScreenFullTables(benchmark::State& state) { DrawFrames(state, kWaveSlots, kBombSlots, kMarkSlots); }

}  // namespace

BENCHMARK(BM_BattleScreenBusy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleScreenFullTables)->Unit(benchmark::kMillisecond);
