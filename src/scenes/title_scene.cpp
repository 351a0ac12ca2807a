#include <algorithm>

#include "assets/assets.h"
#include "assets/language.h"
#include "assets/sound_calls.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/menu_input.h"
#include "scenes/menu_items.h"
#include "shell/shell_state.h"

namespace {

constexpr MenuItem TitleMenu[4] = {
    {80, 150, "ゲームスタート"},
    {90, 180, "コンフィグ"},
    {100, 210, "オプション"},
    {130, 300, "ゲーム終了"},
};

constexpr MenuItem TitleMenuEn[4] = {
    {80, 150, "Start a game"},
    {90, 180, "Button config"},
    {100, 210, "Options"},
    {130, 300, "Quit"},
};

// The intro: white fades in over black until frame 42, the title picture
// appears under full white at 50 and the white has faded out by 100.
int WhiteAlpha(int32_t timer) {
  timer = std::clamp(timer, 0, 100);
  const int a = timer < 50 ? 6 * timer : 6 * (100 - timer);
  return std::clamp(a, 0, 255);
}

// Past the intro the timer only drives the blink of "press the button", one
// blink every 120 frames. Rather than run over after 414 days on the title,
// it steps back a whole number of blinks now and then: the intro stays over
// and the blink keeps its rhythm.
constexpr int32_t kTitleTimerWrapAt = 100 + 120 * 15'000'000;
constexpr int32_t kTitleTimerStepBack = 120 * 7'500'000;

void AdvanceTitleTimer() {
  ++title_timer;
  if (title_timer >= kTitleTimerWrapAt) title_timer -= kTitleTimerStepBack;
}

void DrawAttract() {
  SetBrightness(255, 255, 255);
  if (title_timer >= 50) DrawMenuBackdrop(255);
  if (title_timer >= 100 && title_timer % 120 < 60) {
    DrawImageCentered(320, 240, 1.0, 0, images.press_button_image, 1, 0);
  }
  SetBlending(1, WhiteAlpha(title_timer));
  DrawImageCentered(320, 240, 1.0, 0, images.white_image, 1, 0);
  SetBlending(0, 0);
}

// Only player 1 and the keyboard may open the menu, and not before the intro
// is over; player 1's skip button cuts the intro short.
void RunAttract() {
  if (title_timer >= 100 && (PlayerPadPressed(0, &KeyBinding::bomb) || KeyPressed(KeyZ))) {
    title_menu_open = true;
    PlayEffect(SoundId::se_enter);
  }
  AdvanceTitleTimer();
  if (PlayerPadPressed(0, &KeyBinding::skip)) title_timer = 100;
  DrawAttract();
}

void StepCursor(bool down, bool up) {
  if (down) {
    title_cursor = NextItem(title_cursor);
    PlayEffect(SoundId::se_select);
  }
  if (up) {
    title_cursor = PreviousItem(title_cursor);
    PlayEffect(SoundId::se_select);
  }
}

// Every press counts, so two pads pressing down in one frame move two items.
void MoveCursor() {
  for (int p = 0; p < kPadCount; ++p) {
    StepCursor(PlayerPadPressed(p, &KeyBinding::down), PlayerPadPressed(p, &KeyBinding::up));
  }
  StepCursor(KeyPressed(KeyDown), KeyPressed(KeyUp));
}

void DrawMenu() {
  DrawMenuBackdrop(150);
  AdvanceTitleTimer();
  DrawMenuItems(language == Language::En ? TitleMenuEn : TitleMenu, title_cursor);
  if (title_cursor == 1 && pad_count <= 0) {
    DrawTextF(30, 420, RgbColor(0, 0, 0), "%s", Say("ジョイパッドが接続されていません", "No joypad is connected"));
  }
}

// The title's frame is captured after it is drawn, so the wipe back from the
// chosen scene lands on the menu with that item still highlighted.
void ChooseItem() {
  switch (title_cursor) {
    case 0:
      PlayEffect(SoundId::se_enter);
      scene = Entry;
      CaptureScreen(title_capture);
      ScreenWipe(5, images.shot_entry, 0);
      break;
    case 1:
      if (pad_count <= 0) {
        PlayEffect(SoundId::se_cancel);
        break;
      }
      scene = Config;
      PlayEffect(SoundId::se_enter);
      CaptureScreen(title_capture);
      ScreenWipe(5, images.shot_config, 0);
      break;
    case 2:
      scene = Option;
      title_cursor = 0;
      PlayEffect(SoundId::se_enter);
      CaptureScreen(title_capture);
      ScreenWipe(5, images.shot_option, 0);
      break;
    default:
      scene = Exit;
      ScreenWipe(4, 0, 0);
      break;
  }
}

void RunMenu() {
  MoveCursor();
  DrawMenu();
  if (AnyPadPressed(&KeyBinding::bomb) || KeyPressed(KeyZ)) ChooseItem();
  // Cancel is read even after a choice has left the scene: the menu is then
  // closed when the player comes back.
  if (AnyPadPressed(&KeyBinding::mark) || KeyPressed(KeyX)) {
    title_menu_open = false;
    PlayEffect(SoundId::se_cancel);
  }
}

}  // namespace

void TitleScene() {
  if (title_menu_open) {
    RunMenu();
  } else {
    RunAttract();
  }
}
