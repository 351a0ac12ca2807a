#include "app/game.h"
#include "app/hotkeys.h"
#include "app/online_play.h"
#include "assets/assets.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

struct SceneHandler {
  int32_t scene;
  void (*handler)();
};

// An online battle runs through the online game's own frame.
void BattleScene() { OnlineActive() ? OnlineBattleFrame() : RunBattleFrame(); }

constexpr SceneHandler kHandlers[] = {
    {Title, TitleScene},   {Battle, BattleScene},    {Entry, EntryScene},
    {Option, OptionScene}, {Config, ConfigScene},    {Result, ResultScene},
};

void Dispatch() {
  for (const SceneHandler& h : kHandlers) {
    if (h.scene == scene) {
      h.handler();
      return;
    }
  }
}

// Escape goes back to the title from any scene, and out of the program from
// the title; it is judged by the scene the handler has just left behind.
void ApplyEscape() {
  if (key_hold[KeyEscape] != 1) return;
  if (scene == Title) {
    scene = Exit;
  } else {
    scene = Title;
    StopBackgroundMusic();
  }
}

}  // namespace

bool RunFramePass() {
  if (PumpEvents() != 0) return false;
  if (ClearTarget(0) != 0) return false;
  if (OnlineActive()) {
    if (!OnlineFrameInput()) return false;
  } else {
    UpdateKeyHold();
    UpdatePadHold();
    pad_count = GetPadCount();
  }
  UpdateMusic(scene == Title ? title_loop_ms : 0);
  // The pass after the one that chose Exit has presented its last frame.
  if (scene == Exit) return false;
  const int32_t scene_before = scene;
  ApplyHotkeys();
  if (BattleHeld()) {
    DrawHeldBattle();
  } else {
    Dispatch();
  }
  DrawOverlays(scene_before);
  if (OnlineActive()) DrawOnlineBanner();
  ApplyEscape();
  EndPauseOffBattle();
  return true;
}
