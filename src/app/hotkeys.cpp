/*
 * Acts on the global hotkeys each pass and keeps the battle pause and the controls card in step
 * with the scene. ApplyHotkeys runs before the scene's handler and toggles the card, the mute,
 * full screen and the pause from this frame's presses. The frame loop then asks BattleHeld whether
 * to draw the frozen battle or dispatch the scene, calls DrawOverlays with the scene from before
 * the hotkeys, and calls EndPauseOffBattle last. State is shared through globals such as
 * controls_card_shown, sound_muted, battle_paused and paused_by.
 */
#include "app/hotkeys.h"

#include "app/online_play.h"
#include "assets/language.h"
#include "battle/battle_state.h"
#include "input/input_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/cards.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

constexpr int kStartSlot = 8;  // button 8, the pad's Start
constexpr int kKeyboard = 4;   // paused_by: P on the keyboard

void ToggleControlsCard() {
  controls_card_shown = !controls_card_shown;
  // Remembering the scene lets DrawOverlays drop the card once the scene it was opened on is gone.
  controls_card_scene = scene;
}

void ToggleMute() {
  sound_muted = !sound_muted;
  // sound_muted holds the state; the platform call only mirrors it as 1 or 0.
  MuteAllSound(sound_muted ? 1 : 0);
}

bool AltHeld() { return key_hold[KeyLeftAlt] > 0 || key_hold[KeyRightAlt] > 0; }

// The first pad whose Start went down now, P on the keyboard, or -1.
int PauseKeyPresser() {
  for (int p = 0; p < kPadCount; ++p) {
    // When several pads press Start in one frame, the lowest-numbered pad wins, and its index
    // becomes paused_by.
    if (PadPressed(p, kStartSlot)) return p;
  }
  return KeyPressed(KeyP) ? kKeyboard : -1;
}

void TogglePause(int presser) {
  battle_paused = !battle_paused;
  // paused_by changes only on pausing, so after a resume it still names the last machine that
  // paused.
  if (battle_paused) paused_by = presser;
  HoldBackgroundMusic(battle_paused);
}

}  // namespace

// One machine cannot halt the others' battle, so an online game never pauses.
bool PauseAllowed() { return scene == Battle && countdown == 0 && !OnlineActive(); }

void ApplyHotkeys() {
  if (KeyPressed(KeyF1)) ToggleControlsCard();
  if (KeyPressed(KeyM)) ToggleMute();
  if (KeyPressed(KeyF11) || (KeyPressed(KeyReturn) && AltHeld())) SetFullScreen(IsFullScreen() ? 0 : 1);
  const int presser = PauseKeyPresser();
  if (presser >= 0 && PauseAllowed()) TogglePause(presser);
}

bool BattleHeld() { return battle_paused && scene == Battle; }

void DrawHeldBattle() {
  DrawBattleScreen();
  DrawPauseCard();
}

void DrawOverlays(int32_t scene_before) {
  // The scene changed during this pass, so the card is hidden and the new scene's first frame gets
  // no overlay.
  if (scene != scene_before) {
    controls_card_shown = false;
    return;
  }
  if (controls_card_shown && controls_card_scene != scene) controls_card_shown = false;
  if (controls_card_shown) {
    DrawControlsCard();
  } else if (language == Language::En && scene != Battle) {
    DrawControlsHint();
  }
}

void EndPauseOffBattle() {
  // Without this, a pause left on when Escape leaves the battle would carry into the next battle.
  if (scene != Battle) battle_paused = false;
}
