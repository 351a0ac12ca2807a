#include "assets/assets.h"
#include "assets/language.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/menu_input.h"
#include "scenes/result_outcome.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

// A tie only counts while it is at the top: a later, higher count forgets it.
int ResultWinner() {
  int32_t best = 0;
  bool draw = false;
  int winner = -1;
  for (int p = 0; p < kPlayers; ++p) {
    const int32_t lives = players[p].lives;
    if (lives > best) {
      best = lives;
      draw = false;
      winner = p;
    } else if (lives == best) {
      draw = true;
    }
  }
  return draw ? -1 : winner;
}

namespace {

void DrawAnnouncement(int winner) {
  const Colour text = RgbColor(255, 180, 130);
  DrawTextF(213, 240, text, "%s", Say("GAME FINISH！！", "FINISH!!"));
  if (winner < 0) {
    DrawTextF(213, 280, text, "%s", Say("引き分け！", "A draw!"));
  } else {
    DrawTextF(213, 280, text, Say("%dPの勝ち！", "%dP wins!"), winner + 1);
  }
}

// The confetti loops through its 36 pictures every 180 frames, picking up
// wherever the battle's own frame count left it.
void DrawConfetti() {
  DrawImageCentered(320, 240, 1.1, 0, images.confetti_frames[(battle_frame % 180) / 5], 1, 0);
}

void Leave() {
  StopBackgroundMusic();
  scene = Title;
  StopEffect(SoundId::se_winner);
  PlayEffect(SoundId::se_finish);
  ScreenWipe(5, title_capture, 0);
}

}  // namespace

void ResultScene() {
  SetBrightness(222, 222, 222);
  DrawImageCentered(320, 240, 1.0, 0, battle_capture, 1, 0);
  SetBrightness(255, 255, 255);
  SetBlending(1, 120);
  DrawImageQuad(20, 20, 620, 20, 620, 460, 20, 460, images.dialog_image, 1);
  SetBlending(0, 0);
  const int winner = ResultWinner();
  DrawAnnouncement(winner);
  CountBattleFrame();
  if (winner >= 0) DrawConfetti();
  if (AnyPadPressed(&KeyBinding::bomb) || KeyPressed(KeyZ)) Leave();
}
