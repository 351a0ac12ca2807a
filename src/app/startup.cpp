#include <cstdio>
#include <ctime>
#include <string>

#include "app/game.h"
#include "app/online_play.h"
#include "assets/assets.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "net/rollback.h"
#include "platform/platform.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

// A start-up step that fails ends the program with a message and a failing
// status: ending silently with status 0 would report the failure as success.
int StartUpFailed(const char* step) {
  std::fprintf(stderr, "mirelto: start-up failed at %s: %s\n", step, PlatformErrorText());
  PlatformEnd();
  return 1;
}

void ChooseScreenMode(ScreenChoice choice) {
  // No = a resizable window; Yes = full screen, the platform's default. When
  // no box can be shown the window is the safe answer.
  if (choice == ScreenChoice::Fullscreen) return;
  const int answer =
      choice == ScreenChoice::Ask
          ? AskYesNo(Say("スクリーン設定", "Screen mode"),
                     Say("フルスクリーンモードで起動しますか？", "Start in full screen?\n(Alt+Enter or F11 switches at any time.)"))
          : 0;
  if (answer != 1) UseWindowedMode(1);
}

}  // namespace

void ResetAllState() {
  ResetInputState();
  ResetAssetTables();
  ResetShellState();
  ResetSceneState();
  ResetBattleState();
  ResetRollbackState();
}

int RunGame(const GameRun& run) {
  ResetAllState();
  language = run.language;
  ChooseScreenMode(run.screen);
  SetLogFileOutput(0);
  if (PlatformInit() != 0) return StartUpFailed("PlatformInit");
  if (TargetBackBuffer(-2) != 0) return StartUpFailed("TargetBackBuffer");
  if (SetCaption("Mirelto") != 0) return StartUpFailed("SetCaption");
  if (AllowWindowResize(1, 1) != 0) return StartUpFailed("AllowWindowResize");
  SelectFontFace("メイリオ", -1);
  SelectFontSize(22);
  SelectFontThickness(8);
  SetDefaultBindings();
  LoadAssets();
  const uint32_t seed = run.seed_from_clock ? static_cast<uint32_t>(std::time(nullptr)) : run.seed;
  SeedRandom(seed);
  if (run.online != nullptr) {
    // The host's seed is every machine's seed.
    OnlineRun online = *run.online;
    online.config.seed = seed;
    if (!OnlineStart(online)) {
      PlatformEnd();
      return 3;
    }
  }

  // The frame a handler draws is shown by the present at the top of the
  // next pass; the very first present shows the empty back buffer.
  for (;;) {
    if (PresentFrame() != 0) break;
    if (run.frame_start) run.frame_start(run.frame_start_user);
    if (!RunFramePass()) break;
  }
  const bool online_ok = OnlineEnd();
  // A device that went away ends the game with its reason and a failing status.
  const std::string lost = LostDeviceText();
  PlatformEnd();
  if (!lost.empty()) {
    std::fprintf(stderr, "mirelto: %s; ending\n", lost.c_str());
    return 1;
  }
  return online_ok ? 0 : 3;
}
