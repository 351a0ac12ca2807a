// The card over a paused battle: who paused it and how to go on.
#include "assets/language.h"
#include "battle/battle_state.h"
#include "platform/platform.h"
#include "scenes/cards.h"

namespace {

// Turns a CardColour's three channels into a platform colour, so every draw call below reads its
// colour from the named card constants.
Colour Rgb(const CardColour& c) { return RgbColor(c.r, c.g, c.b); }

}  // namespace

void DrawPauseCard() {
  SetBlending(0, 0);
  SetBrightness(255, 255, 255);
  DrawRectangle(150, 150, 490, 320, Rgb(kCardBacking), 1);
  DrawRectangle(150, 150, 490, 320, Rgb(kCardRim), 0);
  // A second outline one pixel inside the first makes the rim two pixels thick around the filled
  // backing.
  DrawRectangle(151, 151, 489, 319, Rgb(kCardRim), 0);
  DrawTextF(284, 166, Rgb(kCardTitle), "PAUSE");
  // A pad pause stores a player index below kPlayers, shown 1-based (0 reads as 1P); any value at
  // or above kPlayers is taken as a keyboard pause.
  if (paused_by < kPlayers) {
    DrawTextF(176, 206, Rgb(kCardText), Say("%dPがポーズしました", "%dP paused the battle"), paused_by + 1);
  } else {
    DrawTextF(176, 206, Rgb(kCardText), "%s", Say("キーボードでポーズしました", "Paused from the keyboard"));
  }
  DrawTextF(176, 246, Rgb(kCardKey), "%s", Say("P / スタート", "P / Start"));
  DrawTextF(320, 246, Rgb(kCardText), "%s", Say("再開", "go on"));
  DrawTextF(176, 276, Rgb(kCardKey), "Esc");
  DrawTextF(320, 276, Rgb(kCardText), "%s", Say("タイトルへ", "to the title"));
}
