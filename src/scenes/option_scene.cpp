#include <algorithm>

#include "assets/assets.h"
#include "assets/language.h"
#include "assets/sound_calls.h"
#include "battle/battle_state.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/menu_input.h"
#include "scenes/menu_items.h"
#include "shell/shell_state.h"

namespace {

// The ideographic spaces line the shorter labels up on the right.
constexpr MenuItem OptionMenu[4] = {
    {70, 150, "　　残機数"},
    {70, 190, "　制限時間"},
    {70, 230, "　　　倍速"},
    {30, 270, "爆弾秒読み表示"},
};

// The English labels end where the Japanese ones do, left of the values.
constexpr MenuItem OptionMenuEn[4] = {
    {125, 150, "Lives"},
    {70, 190, "Time limit"},
    {33, 230, "Double speed"},
    {62, 270, "Bomb timer"},
};

constexpr int32_t kMinuteUpdates = 3600;

// Raises (+1) or lowers (-1) the option under the cursor. Lives and time are
// clamped only once all of the frame's presses are in: at ten lives a raise
// and a lower in one frame go to 11 and back to 10, not to 9.
void ChangeOption(int sign) {
  switch (option_cursor) {
    case 0: game_options.lives += sign; break;
    case 1: game_options.time_limit += sign * kMinuteUpdates; break;
    case 2: game_options.double_speed = sign > 0 ? 1 : 0; break;
    default: game_options.bomb_countdown = sign > 0 ? 1 : 0; break;
  }
}

// One controller's presses in their fixed order, each with its sound, also
// when the value cannot change any more.
void ApplyPresses(bool down, bool up, bool right, bool left) {
  if (down) {
    option_cursor = NextItem(option_cursor);
    PlayEffect(SoundId::se_select);
  }
  if (up) {
    option_cursor = PreviousItem(option_cursor);
    PlayEffect(SoundId::se_select);
  }
  if (right) {
    ChangeOption(+1);
    PlayEffect(SoundId::se_select);
  }
  if (left) {
    ChangeOption(-1);
    PlayEffect(SoundId::se_select);
  }
}

void ReadInput() {
  for (int p = 0; p < kPadCount; ++p) {
    ApplyPresses(PlayerPadPressed(p, &KeyBinding::down), PlayerPadPressed(p, &KeyBinding::up),
                 PlayerPadPressed(p, &KeyBinding::right), PlayerPadPressed(p, &KeyBinding::left));
  }
  ApplyPresses(KeyPressed(KeyDown), KeyPressed(KeyUp), KeyPressed(KeyRight), KeyPressed(KeyLeft));
  game_options.lives = std::clamp(game_options.lives, 1, 10);
  game_options.time_limit = std::clamp(game_options.time_limit, 0, 10 * kMinuteUpdates);
}

// A row of ten 30 px boxes right of the value, the first `filled` yellow.
void DrawBoxes(int x, int y, int filled) {
  for (int i = 0; i < filled; ++i) {
    DrawRectangle(x + 200, y - 10, x + 230 + 30 * i, y + 20, RgbColor(255, 255, 100), 1);
  }
  for (int j = 0; j < 10; ++j) {
    DrawRectangle(x + 200, y - 10, x + 230 + 30 * j, y + 20, RgbColor(255, 255, 255), 0);
  }
}

void DrawLives() {
  const MenuItem& item = OptionMenu[0];
  DrawTextF(item.x + 130, item.y, RgbColor(255, 255, 255), "%d", game_options.lives);
  DrawBoxes(item.x, item.y, game_options.lives);
}

void DrawTimeLimit() {
  const MenuItem& item = OptionMenu[1];
  const int32_t limit = game_options.time_limit;
  if (limit == 0) {
    DrawTextF(item.x + 130, item.y, RgbColor(255, 255, 255), "∞");
  } else {
    const int32_t seconds = limit / 60;
    DrawTextF(item.x + 130, item.y, RgbColor(255, 255, 255), "%d:%2.2d", seconds / 60, seconds % 60);
  }
  DrawBoxes(item.x, item.y, limit / kMinuteUpdates);
}

void DrawSwitch(int x, int y, int8_t on) {
  if (on) {
    DrawTextF(x, y, HighlightColour(), "ON");
  } else {
    DrawTextF(x, y, DimColour(), "OFF");
  }
}

void Draw() {
  DrawMenuBackdrop(150);
  DrawImageCentered(320, 90, 1.0, 0, images.option_title, 1, 0);
  DrawMenuItems(language == Language::En ? OptionMenuEn : OptionMenu, option_cursor);
  DrawLives();
  DrawTimeLimit();
  DrawSwitch(OptionMenu[2].x + 150, OptionMenu[2].y, game_options.double_speed);
  DrawSwitch(OptionMenu[3].x + 190, OptionMenu[3].y, game_options.bomb_countdown);
}

// Back on the title the cursor rests on the options item again.
void Leave() {
  PlayEffect(SoundId::se_enter);
  scene = Title;
  title_cursor = 2;
  CaptureScreen(images.shot_option);
  ScreenWipe(5, title_capture, 0);
}

}  // namespace

void OptionScene() {
  ReadInput();
  Draw();
  if (AnyPadPressed(&KeyBinding::bomb) || KeyPressed(KeyZ)) Leave();
}
