// The bombs, the wave sheet, the point mark and the glow of fired waves.
#include <algorithm>
#include <cmath>

#include "draw/palette.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace {

constexpr float kPi = 3.14159265f;

void DrawSpark(Canvas& canvas, float cx, float cy, float r, Rgba colour) {
  AddShape(canvas, Circle(cx, cy, r * 1.6f), RadialGradient(cx, cy, r * 1.6f, WithAlpha(colour, 0.9f), WithAlpha(colour, 0)),
           2.0f);
  for (int i = 0; i < 4; ++i) {
    const float a = i * kPi / 4;
    FillShape(canvas, Capsule(cx - std::cos(a) * r, cy - std::sin(a) * r, cx + std::cos(a) * r, cy + std::sin(a) * r, 0.6f),
              kPaper);
  }
  FillShape(canvas, Circle(cx, cy, r * 0.45f), Hex(0xFFFFFF));
}

// One frame of the wave sheet: a crest in the player's colour bowing
// downwards (the way it travels at angle 0), with two fading wakes behind
// it and the player's pips riding on the crest.
void DrawWave(Canvas& canvas, int player, float ox) {
  const Rgba colour = kPlayerColour[player];
  const float cx = ox + 25;
  for (int wake = 2; wake >= 1; --wake) {
    const Shape band = Arc(cx, 10 - wake * 7.0f, 24 - wake * 2.0f, 0, 0.7f - wake * 0.1f, 3.6f - wake * 0.9f);
    FillShape(canvas, band, WithAlpha(Lighter(colour, 0.3f), 0.8f - wake * 0.25f));
  }
  const Shape crest = Arc(cx, 10, 24, 0, 0.75f, 5.0f);
  OutlinedShape(canvas, crest, LinearGradient(0, 26, Lighter(colour, 0.45f), 0, 40, colour), kInk, 1.5f);
  FillShape(canvas, Arc(cx, 10, 27, 0, 0.55f, 1.0f), WithAlpha(kPaper, 0.85f));
  DrawPips(canvas, player, cx, 34, 5.0f, 2.2f);
}

}  // namespace

Canvas DrawBomb(int stage) {
  // Two copies turn against each other at 160 alpha with a white count on
  // top, so the body is dark and the fuse and spark carry the stage.
  Canvas canvas(30, 40);
  const Rgba tint = stage == 1 ? kPlayerColour[1] : stage == 2 ? Hex(0xFFA23A) : kCoral;
  if (stage == 3)
    AddShape(canvas, Circle(15, 22, 14.5f), RadialGradient(15, 22, 14.5f, WithAlpha(kCoral, 0.2f), WithAlpha(kCoral, 0.9f)),
             2.5f);
  OutlinedShape(canvas, Circle(15, 22, 11.5f), RadialGradient(11, 17, 16, Hex(0x4A4F7A), kInk), Hex(0x0B0D1E), 1.4f);
  FillShape(canvas, Circle(15, 22, 9.5f).Ring(1.6f), WithAlpha(tint, 0.9f));
  FillShape(canvas, Ellipse(10.5f, 16.5f, 2.6f, 1.6f), WithAlpha(kPaper, 0.75f));
  FillShape(canvas, RoundRect(12, 8, 18, 12, 1), kSteel);
  FillShape(canvas, RoundRect(12, 8, 18, 12, 1).Ring(0.8f), kInk);
  // The fuse burns shorter with each stage.
  const float fuse_end_y = 6.5f + (stage - 1) * 1.2f;
  FillShape(canvas, Capsule(15, 8, 17.5f, fuse_end_y, 1.0f), Hex(0xC9A66B));
  DrawSpark(canvas, 18.5f, fuse_end_y - 1.5f, 1.8f + stage * 0.9f, tint);
  return canvas;
}

Canvas DrawWaveSheet() {
  Canvas canvas(200, 50);
  for (int p = 0; p < 4; ++p) DrawWave(canvas, p, 50.0f * p);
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
