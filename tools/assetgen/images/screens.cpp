// Full pictures of the screens: the white of the intro fade, the result
// window, the lose badge and the start countdown digits.
#include <string>

#include "draw/palette.h"
#include "draw/shapes.h"
#include "draw/text.h"
#include "images/pictures.h"

namespace imagegen {

Canvas DrawWhite() {
  Canvas canvas(640, 480);
  canvas.Fill(Hex(0xFFFFFF));
  return canvas;
}

Canvas DrawDialogWindow() {
  // Stretched over 600 x 440 at alpha 120 behind light text: a dark window
  // dims the battle still enough, the light frame keeps it a window.
  Canvas canvas(600, 440);
  const Shape window = RoundRect(4, 4, 596, 436, 26);
  FillShape(canvas, window, LinearGradient(0, 0, Hex(0x2E3A78), 0, 440, kInk));
  FillShape(canvas, RoundRect(4, 4, 596, 436, 26).Ring(7), kPaper);
  FillShape(canvas, RoundRect(16, 16, 584, 424, 17).Ring(2.5f), kGold);
  // A pip of each player colour in the corners, the game's signature.
  const Point corners[4] = {{34, 34}, {566, 34}, {34, 406}, {566, 406}};
  for (int p = 0; p < 4; ++p) OutlinedShape(canvas, Circle(corners[p].x, corners[p].y, 7), Solid(kPlayerColour[p]), kPaper, 2);
  return canvas;
}

Canvas DrawLoseBadge() {
  // Shown at 0.4 over an energy bar: a bold, dark badge that reads "out".
  Canvas canvas(200, 80);
  const Shape badge = RoundRect(6, 6, 194, 74, 20);
  FillShape(canvas, badge.Grown(4), kInk);
  FillShape(canvas, badge, LinearGradient(0, 6, Hex(0x5A5F78), 0, 74, Hex(0x2D3047)));
  FillShape(canvas, RoundRect(12, 12, 188, 68, 15).Ring(3), kCoral);
  DrawCentredText(canvas, "LOSE", 100, 40, {48, Solid(kPaper), kInk, 4});
  return canvas;
}

Canvas DrawCountDigit(int digit) {
  // Over the whole board: a white halo around a dark outline keeps the
  // digit readable on any panel colour.
  Canvas canvas(200, 240);
  const Rgba top[3] = {Hex(0xFFF3B0), Hex(0xFFD9A0), Hex(0xFFC2C2)};
  const Rgba bottom[3] = {kGold, Hex(0xFF8A3D), kCoral};
  const std::string text = std::to_string(digit);
  const TextMask halo = RenderText(text, 200, 14);
  const TextMask rim = RenderText(text, 200, 8);
  const TextMask body = RenderText(text, 200);
  const float cx = 100, cy = 116;
  auto at = [&](const TextMask& m) { return std::pair<int, int>(int(cx - m.w / 2.0f), int(cy - m.h / 2.0f)); };
  auto [hx, hy] = at(halo);
  auto [rx, ry] = at(rim);
  auto [bx, by] = at(body);
  StampMask(canvas, halo, hx + 5, hy + 6, Solid(Hex(0x000000, 0.35f)));
  StampMask(canvas, halo, hx, hy, Solid(kPaper));
  StampMask(canvas, rim, rx, ry, Solid(kInk));
  StampMask(canvas, body, bx, by, LinearGradient(0, 40, top[digit - 1], 0, 200, bottom[digit - 1]));
  return canvas;
}

}  // namespace imagegen
