// The seven character sheets: four children for the human players and
// three robots for the COM players, each walking in four directions.
#include "images/figure.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

const Look kLooks[7] = {
    // ユウト: brown-haired boy in a blue jacket.
    {Build::Boy, Hex(0xFFD9B8), Hex(0x6B3E26), Hex(0x2E6FD8), Hex(0x33405E), Hex(0xE9503F), Hex(0xFFFFFF)},
    // ヒカル: spiky blond boy in a green hoodie.
    {Build::SpikyBoy, Hex(0xFFD2A8), Hex(0xF6C445), Hex(0x3FA34D), Hex(0x8A6F4E), Hex(0x3B3B4F), Hex(0xFFF2B3)},
    // あや姫: the princess, long dark hair, pink gown and tiara.
    {Build::Princess, Hex(0xFFE0C8), Hex(0x3A2352), Hex(0xF46FA0), Hex(0xF46FA0), Hex(0xC43A72), Hex(0xFFE07A)},
    // ユウカ: ponytail, lilac dress with a red bow.
    {Build::Ponytail, Hex(0xFCD5B5), Hex(0xC8602E), Hex(0x8E6CD8), Hex(0x8E6CD8), Hex(0x5B3E9E), Hex(0xFF4F6E)},
    // ノゾミ: white dome robot with a cyan visor.
    {Build::DomeBot, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0xC9D3E6), Hex(0x7E8AA6), Hex(0x56607A), Hex(0x5CF2FF)},
    // 旅人: brass automaton in a traveller's hat and teal cloak.
    {Build::ClockBot, Hex(0xFFFFFF), Hex(0x6B4A2E), Hex(0xD9A441), Hex(0x8C6A2E), Hex(0x5E4524), Hex(0x7DFF8A)},
    // セイジ: boxy steel robot with one red eye.
    {Build::BoxBot, Hex(0xFFFFFF), Hex(0xFFFFFF), Hex(0x6F7C96), Hex(0x4A5368), Hex(0x2F3545), Hex(0xFF3B3B)},
};

constexpr int kSwing[4] = {0, 1, 0, -1};

// Facing down (0), left (1) or up (2); facing right is the mirror of left.
void DrawFacing(const Pen& pen, const Look& look, int dir, int step) {
  const int swing = kSwing[step];
  DrawLegs(pen, look, dir, swing);
  if (look.build == Build::ClockBot) {
    // The traveller's cloak hangs from the shoulders over the body.
    DrawBody(pen, look, dir, swing);
    const float b = pen.bob;
    const float half = dir == 1 ? 3.6f : 5.2f;
    pen.Ink(pen.Poly({{10 - half + 1.4f, 14.2f + b}, {10 + half - 1.4f, 14.2f + b}, {10 + half + 0.8f, 22.2f + b}, {10 - half - 0.8f, 22.2f + b}}),
            Hex(0x2F8C8A));
    if (dir == 0) pen.Flat(pen.Circle(10, 15.4f + b, 0.9f), kGold);
  } else {
    DrawBody(pen, look, dir, swing);
  }
  if (IsRobot(look.build)) {
    if (dir == 0 && look.build != Build::ClockBot) {
      // A chest lamp in the eye colour: the robots' tell on the board.
      const float b = pen.bob;
      pen.Ink(pen.Circle(10, 18.2f + b, 1.5f), look.accent, 0.5f);
    }
    DrawRobotHead(pen, look, dir);
  } else {
    DrawHumanHead(pen, look, dir);
  }
}

}  // namespace

void DrawCharacterFrame(Canvas& canvas, float x, float y, float scale, int character, int dir, int step) {
  const int w = static_cast<int>(20 * scale + 0.5f), h = static_cast<int>(28 * scale + 0.5f);
  Canvas frame(w, h);
  // The body dips on the passing steps of the walk.
  const float bob = (step % 2 == 1) ? 0.5f : 0.0f;
  // The figures are drawn in the frame's 20 x 28 units and then fitted a
  // little inside it, so that spikes, hats and aerials are never cut off
  // when the sheet is cut into frames.
  constexpr float kFit = 0.91f;
  const Pen pen{frame, scale * 10 * (1 - kFit), scale * (27 - 28 * kFit), scale * kFit, bob};
  DrawFacing(pen, kLooks[character], dir == 3 ? 1 : dir, step);
  if (dir == 3) frame.MirrorX();
  canvas.Compose(frame, static_cast<int>(x), static_cast<int>(y));
}

Canvas DrawCharacterSheet(int character) {
  Canvas sheet(80, 112);
  for (int dir = 0; dir < 4; ++dir)
    for (int step = 0; step < 4; ++step) DrawCharacterFrame(sheet, step * 20.0f, dir * 28.0f, 1.0f, character, dir, step);
  return sheet;
}

}  // namespace imagegen
