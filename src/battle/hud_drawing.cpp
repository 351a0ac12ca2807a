// The heads-up display above the board: each player's energy bar and lives,
// and the remaining time below them.
#include "assets/assets.h"
#include "battle/battle_state.h"
#include "battle/screen_parts.h"
#include "platform/platform.h"

namespace {

// Where each slot's bar lies. The bars of players 1 and 2 fill rightwards
// from their left end, those of players 3 and 4 leftwards from their right
// end, so the four bars mirror each other across the screen.
struct HudSlot {
  int bar_left, bar_right;
  bool fills_leftwards;
  int lose_x;
  int icon_x, icon_step;
};

constexpr HudSlot kHud[kPlayers] = {
    {5, 100, false, 52, 10, 10},
    {185, 280, false, 232, 190, 10},
    {360, 455, true, 407, 450, -10},
    {540, 635, true, 587, 630, -10},
};

constexpr int kBarTop = 25;
constexpr int kBarBottom = 40;
constexpr int kMaxIcons = 10;

bool TakesPart(const Player& player) { return player.kind == Human || player.kind == Com; }

void DrawEnergyBar(int p) {
  const HudSlot& hud = kHud[p];
  const int fill = EnergyFillLength(players[p].energy);
  const Colour white = RgbColor(255, 255, 255);
  const Colour green = RgbColor(140, 255, 140);
  if (hud.fills_leftwards) {
    DrawRectangle(hud.bar_right, kBarTop, hud.bar_left, kBarBottom, white, 1);
    DrawRectangle(hud.bar_right, kBarTop, hud.bar_right - fill, kBarBottom, green, 1);
  } else {
    DrawRectangle(hud.bar_left, kBarTop, hud.bar_right, kBarBottom, white, 1);
    DrawRectangle(hud.bar_left, kBarTop, hud.bar_left + fill, kBarBottom, green, 1);
  }
  if (players[p].lives <= 0) DrawImageCentered(hud.lose_x, 32, 0.4, 0, images.lose_image, 1, 0);
}

void DrawLivesRow(int p) {
  const HudSlot& hud = kHud[p];
  const int icons = players[p].lives < kMaxIcons ? players[p].lives : kMaxIcons;
  const int icon = SheetFrame(CharacterSheet(p), (battle_frame / 6) % 4);
  for (int j = 0; j < icons; ++j) {
    DrawImageCentered(hud.icon_x + hud.icon_step * j, 10, 1.0, 0, icon, 1, 0);
  }
}

}  // namespace

int EnergyFillLength(int32_t energy) { return 5 + 9 * (energy + 1) / 100; }

void DrawEnergyBars() {
  for (int p = 0; p < kPlayers; ++p) {
    if (players[p].kind != Absent) DrawEnergyBar(p);
  }
}

void DrawLivesIcons() {
  for (int p = 0; p < kPlayers; ++p) {
    if (TakesPart(players[p])) DrawLivesRow(p);
  }
}

void DrawRemainingTime() {
  if (game_options.time_limit == 0) return;
  const int32_t seconds = (game_options.time_limit - battle_frame) / 60;
  DrawTextF(292, 55, RgbColor(255, 255, 255), "%d:%2.2d", seconds / 60, seconds % 60);
}
