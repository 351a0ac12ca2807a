#include "assets/assets.h"
#include "battle/battle_effects.h"
#include "battle/battle_input.h"
#include "battle/battle_state.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

constexpr int kStartX[kPlayers] = {110, 530, 110, 530};
constexpr int kStartY[kPlayers] = {93, 93, 373, 373};

void DrawCountdownDigit() {
  const int digit = countdown / 60;
  if (digit < 3) DrawImageCentered(320, 240, 1.0, 0, images.count_digit[digit], 1, 0);
}

}  // namespace

bool ActionPressed(int p, Action action) {
  const KeyBinding& b = bindings[p];
  const int32_t slot = action == ActionBomb ? b.bomb : action == ActionMark ? b.mark : b.wave;
  if (PadCounter(p, slot) == 1) return true;
  if (HasBattleKeys(p)) {
    const BattleKeys& k = kBattleKeys[p];
    const int key = action == ActionBomb ? k.bomb : action == ActionMark ? k.mark : k.wave;
    if (key_hold[key] == 1) return true;
  }
  if (players[p].kind != Com) return false;
  const ComIntent& c = com_intent[p];
  const int8_t wish = action == ActionBomb ? c.want_bomb : action == ActionMark ? c.want_mark : c.want_wave;
  return wish == 1;
}

void CaptureLastFrame() {
  // Only the newest battle is ever shown behind the result, so the capture
  // of an earlier one is released rather than kept.
  FreeImage(battle_capture);
  battle_capture = MakeOffscreen(640, 480, 0);
  CopyScreenTo(0, 0, 640, 480, battle_capture, 1);
}

void ResetMatch() {
  battle_over = 0;
  for (int p = 0; p < kPlayers; ++p) {
    Player& pl = players[p];
    if (pl.kind < 1) {
      pl.lives = 0;
    } else {
      pl.lives = game_options.lives;
      pl.sinking = 0;
      pl.energy = 1000;
      pl.facing = Down;
    }
    pl.x = kStartX[p];
    pl.y = kStartY[p];
  }
  for (Bomb& b : bombs) {
    b.fuse = -1;
    b.owner = kFreeOwner;
  }
  for (Wave& w : waves) w.owner = kFreeOwner;
  for (PointMark& m : marks) m.owner = kFreeOwner;
  for (int r = 0; r < kBoardSize; ++r) {
    for (int c = 0; c < kBoardSize; ++c) {
      panel_paint[r][c] = 0;
      panel_age[r][c] = 0;
    }
  }
}

// Pictures follow battle_frame in cycles that all divide 1440 frames: the
// confetti's 180, the walking figures' 24, the board's 32 and the spin's 96.
// Rather than run over after a year on the result screen, the count steps
// back a whole number of those cycles now and then, staying far above any
// time limit and never reaching 0 (the start of a battle): nothing on screen
// can tell.
constexpr int32_t kBattleFrameWrapAt = 1440 * 1'400'000;
constexpr int32_t kBattleFrameStepBack = 1440 * 700'000;

void CountBattleFrame() {
  battle_frame += 1;
  if (battle_frame >= kBattleFrameWrapAt) battle_frame -= kBattleFrameStepBack;
}

void StepBattle() {
  StepComPlayers();
  MovePlayers();
  UpdateBombs();
  UpdateWaves();
  PlaceMarks();
  EraseMarks();
  FireWaves();
  AgePanels();
  ApplyFalls();
  RegenerateEnergy();
  CountBattleFrame();
  CheckMatchEnd();
}

bool AdvanceBattleFrame(AfterUpdate after_update, void* user) {
  if (battle_frame == 0 && countdown == 180) {
    ResetMatch();
    EmitBattleEffect({BattleEffectKind::Sound, SoundId::se_signal});
  }
  if (countdown > 0) {
    countdown -= 1;
    return true;
  }
  StepBattle();
  if (after_update) after_update(user);
  if (game_options.double_speed == 1 && battle_over == 0) {
    StepBattle();
    if (after_update) after_update(user);
  }
  return false;
}

void DrawBattleFrame(bool counting) {
  DrawBattleScreen();
  if (counting) DrawCountdownDigit();
}

void RunBattleFrame() {
  DrawBattleFrame(AdvanceBattleFrame());
  if (scene != Battle) CaptureLastFrame();
}
