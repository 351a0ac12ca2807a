// The bombs, the wave sheet, the point mark and the glow of fired waves.
#include <algorithm>
#include <cmath>

#include "draw/palette.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

constexpr float kPi = 3.14159265f;

void DrawSpark(Canvas& canvas, float cx, float cy, float r, Rgba colour) {
  AddShape(canvas, Circle(cx, cy, r * 1.6f), RadialGradient(cx, cy, r * 1.6f, WithAlpha(colour, 0.9f), WithAlpha(colour, 0)),
           r * 0.7f);
  for (int i = 0; i < 4; ++i) {
    const float a = i * kPi / 4;
    FillShape(canvas, Capsule(cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.22f),
              kPaper);
  }
  FillShape(canvas, Circle(cx, cy, r * 0.45f), Hex(0xFFFFFF));
}

}  // namespace

// A wave: a crest in the player's colour bowing towards where it travels
// (down at facing 0, turning clockwise), two fading wakes behind it and the
// player's pips riding on the crest. In units of the 50 x 50 sheet frame.
void DrawWaveAt(Canvas& canvas, int player, float cx, float cy, float scale, float facing) {
  const Rgba colour = kPlayerColour[player];
  const float c = std::cos(facing), s = std::sin(facing);
  // A point `ahead` units along the travel from the frame centre.
  auto along = [&](float ahead) { return Point{cx - s * ahead * scale, cy + c * ahead * scale}; };
  for (int wake = 2; wake >= 1; --wake) {
    const Point o = along(-15 - wake * 7.0f);
    const Shape band = Arc(o.x, o.y, (24 - wake * 2.0f) * scale, facing, 0.7f - wake * 0.1f, (3.6f - wake * 0.9f) * scale);
    FillShape(canvas, band, WithAlpha(Lighter(colour, 0.3f), 0.8f - wake * 0.25f));
  }
  const Point o = along(-15), back = along(1), front = along(15);
  const Shape crest = Arc(o.x, o.y, 24 * scale, facing, 0.75f, 5.0f * scale);
  OutlinedShape(canvas, crest, LinearGradient(back.x, back.y, Lighter(colour, 0.45f), front.x, front.y, colour), kInk,
                1.5f * scale);
  FillShape(canvas, Arc(o.x, o.y, 27 * scale, facing, 0.55f, 1.0f * scale), WithAlpha(kPaper, 0.85f));
  const Point pips = along(9);
  DrawPips(canvas, player, pips.x, pips.y, 5.0f * scale, 2.2f * scale);
}

void DrawBombAt(Canvas& canvas, int stage, float ox, float oy, float scale) {
  auto X = [&](float x) { return ox + x * scale; };
  auto Y = [&](float y) { return oy + y * scale; };
  const Rgba tint = stage == 1 ? kPlayerColour[1] : stage == 2 ? Hex(0xFFA23A) : kCoral;
  if (stage == 3)
    AddShape(canvas, Circle(X(15), Y(22), 14.5f * scale),
             RadialGradient(X(15), Y(22), 14.5f * scale, WithAlpha(kCoral, 0.2f), WithAlpha(kCoral, 0.9f)), 2.5f * scale);
  OutlinedShape(canvas, Circle(X(15), Y(22), 11.5f * scale), RadialGradient(X(11), Y(17), 16 * scale, Hex(0x4A4F7A), kInk),
                Hex(0x0B0D1E), 1.4f * scale);
  FillShape(canvas, Circle(X(15), Y(22), 9.5f * scale).Ring(1.6f * scale), WithAlpha(tint, 0.9f));
  FillShape(canvas, Ellipse(X(10.5f), Y(16.5f), 2.6f * scale, 1.6f * scale), WithAlpha(kPaper, 0.75f));
  const Shape cap = RoundRect(X(12), Y(8), X(18), Y(12), scale);
  FillShape(canvas, cap, kSteel);
  FillShape(canvas, cap.Ring(0.8f * scale), kInk);
  // The fuse burns shorter with each stage.
  const float fuse_end_y = 6.5f + (stage - 1) * 1.2f;
  FillShape(canvas, Capsule(X(15), Y(8), X(17.5f), Y(fuse_end_y), scale), Hex(0xC9A66B));
  DrawSpark(canvas, X(18.5f), Y(fuse_end_y - 1.5f), (1.8f + stage * 0.9f) * scale, tint);
}

Canvas DrawBomb(int stage) {
  // Two copies turn against each other at 160 alpha with a white count on
  // top, so the body is dark and the fuse and spark carry the stage.
  Canvas canvas(30, 40);
  DrawBombAt(canvas, stage, 0, 0, 1);
  return canvas;
}

Canvas DrawWaveSheet() {
  Canvas canvas(200, 50);
  for (int p = 0; p < 4; ++p) DrawWaveAt(canvas, p, 25 + 50.0f * p, 25, 1, 0);
  return canvas;
}

Canvas DrawMark() {
  // Shown at an eighth to a quarter of its size while it spins: only bold
  // shapes with thick outlines survive that.
  Canvas canvas(160, 160);
  const float c = 80;
  FillShape(canvas, Circle(c, c, 76), Hex(0x000000, 0.25f), 6.0f);
  OutlinedShape(canvas, Circle(c, c, 68), RadialGradient(60, 55, 90, Lighter(kGold, 0.4f), Hex(0xE0951C)), kInk, 8);
  FillShape(canvas, Circle(c, c, 48), RadialGradient(c, c, 48, kPaper, Hex(0xFFE7A8)));
  FillShape(canvas, Circle(c, c, 48).Ring(6), kInk);
  std::vector<Point> star;
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4 - kPi / 2;
    const float r = (i % 2 == 0) ? 44 : 15;
    star.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
  }
  OutlinedShape(canvas, Polygon(star), LinearGradient(c - 30, c - 30, Hex(0xFF8A3D), c + 30, c + 30, kCoral), kInk, 5);
  FillShape(canvas, Circle(c, c, 7), kPaper);
  FillShape(canvas, Arc(c, c, 60, kPi * 0.75f, 0.45f, 3), WithAlpha(kPaper, 0.8f));
  return canvas;
}

Canvas DrawOrb() {
  // Added as light over a fired wave: a soft white core fading through warm
  // light to nothing at the rim.
  Canvas canvas(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
      if (r >= 1) continue;
      const float glow = std::exp(-r * r * 4.0f) * (1 - r) * (1 - r) * 1.4f;
      const Rgba colour = Mix(Hex(0xFFFFFF), Hex(0xFFE28A), std::min(1.0f, r * 1.6f));
      canvas.Blend(x, y, colour, std::min(glow, 1.0f));
    }
  return canvas;
}

}  // namespace imagegen
