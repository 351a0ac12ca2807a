#include "assets/assets.h"
#include "assets/language.h"
#include "assets/sound_calls.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "scenes/menu_input.h"
#include "scenes/scene_state.h"
#include "shell/shell_state.h"

namespace {

constexpr int kNoColumn = 4;
// Only the eight face and shoulder buttons can be given an action; the
// start button and the directions stay as they are.
constexpr int kAssignableButtons = 8;
constexpr BindingSlot kRowSlot[3] = {&KeyBinding::bomb, &KeyBinding::mark, &KeyBinding::wave};

// The first of the open player's assignable buttons that went down now fills
// the waiting slot; the column closes in the frame of its third press.
void Assign() {
  if (config_player >= kNoColumn) return;
  for (int i = 0; i < kAssignableButtons; ++i) {
    if (!PadPressed(config_player, i)) continue;
    bindings[config_player].*kRowSlot[config_slot] = i;
    ++config_slot;
    PlayEffect(SoundId::se_enter);
    break;
  }
  if (config_slot == 3) {
    config_slot = 0;
    config_player = kNoColumn;
  }
}

// Runs after Assign, so the press that opens a column is not also taken as
// its first button; the lowest player wins a tie.
void OpenColumn() {
  for (int p = 0; p < kPadCount; ++p) {
    if (config_player == kNoColumn && PlayerPadPressed(p, &KeyBinding::bomb)) {
      config_player = p;
      PlayEffect(SoundId::se_finish);
    }
  }
}

struct Cell {
  int x1, y1, x2, y2;
};

constexpr Cell HeaderCell(int k) { return {80 + 120 * k, 127, 200 + 120 * k, 159}; }
constexpr Cell BodyCell(int k, int r) { return {80 + 120 * k, 159 + 40 * r, 200 + 120 * k, 199 + 40 * r}; }
constexpr Cell LabelCell(int r) { return {20, 159 + 40 * r, 80, 199 + 40 * r}; }

void Fill(const Cell& c, Colour colour) { DrawRectangle(c.x1, c.y1, c.x2, c.y2, colour, 1); }
void Outline(const Cell& c) { DrawRectangle(c.x1, c.y1, c.x2, c.y2, RgbColor(70, 70, 70), 0); }

void DrawTableFills() {
  SetBlending(1, 160);
  for (int k = 0; k < 4; ++k) Fill(HeaderCell(k), RgbColor(222, 222, 255));
  if (config_player < kNoColumn) Fill(HeaderCell(config_player), RgbColor(255, 222, 222));
  for (int r = 0; r < 3; ++r) Fill(LabelCell(r), RgbColor(222, 255, 222));
  for (int k = 0; k < 4; ++k) {
    for (int r = 0; r < 3; ++r) Fill(BodyCell(k, r), RgbColor(255, 255, 255));
  }
  if (config_player < kNoColumn) Fill(BodyCell(config_player, config_slot), RgbColor(255, 255, 180));
  SetBlending(0, 0);
}

void DrawGrid() {
  for (int k = 0; k < 4; ++k) Outline(HeaderCell(k));
  for (int k = 0; k < 4; ++k) {
    for (int r = 0; r < 3; ++r) Outline(BodyCell(k, r));
  }
  for (int r = 0; r < 3; ++r) Outline(LabelCell(r));
}

// Buttons are shown counted from 1, as the players know them; the English
// screen names them by the letters on the pad.
void DrawTexts() {
  for (int p = 0; p < kPadCount; ++p) {
    DrawTextF(128 + 120 * p, 135, RgbColor(130, 130, 130), "%dP", p + 1);
    for (int r = 0; r < 3; ++r) {
      const int32_t slot = bindings[p].*kRowSlot[r];
      if (language == Language::En) {
        DrawTextF(104 + 120 * p, 167 + 40 * r, RgbColor(255, 180, 130), "%s button", PadButtonName(slot));
      } else {
        DrawTextF(104 + 120 * p, 167 + 40 * r, RgbColor(255, 180, 130), "ボタン%d", slot + 1);
      }
    }
  }
}

void Draw() {
  DrawMenuBackdrop(150);
  DrawImageCentered(320, 90, 1.0, 0, images.config_title, 1, 0);
  DrawTableFills();
  DrawGrid();
  DrawTexts();
  DrawImageCentered(50, 179, 1.0, 0, images.bomb1, 1, 0);
  DrawImageCentered(50, 219, 0.125, 0, images.mark_image, 1, 0);
  DrawImageCentered(50, 259, 1.0, 0, images.wave_frames[0], 1, 0);
  DrawTextF(30, 420, RgbColor(255, 255, 255), "%s",
            Say("ボムボタンで変更、ポイントボタンで決定！", "Bomb button: set your buttons. Mark button: done!"));
}

// While a column is open its player's mark button is an assignment, not a
// way out, and no one else may leave either.
void LeaveIfAsked() {
  if (config_player != kNoColumn) return;
  if (!AnyPadPressed(&KeyBinding::mark) && !KeyPressed(KeyZ)) return;
  scene = Title;
  PlayEffect(SoundId::se_enter);
  CaptureScreen(images.shot_config);
  ScreenWipe(5, title_capture, 0);
}

}  // namespace

void ConfigScene() {
  Assign();
  OpenColumn();
  Draw();
  LeaveIfAsked();
}
