// The painted panels (one per player) and the block.
#include "draw/palette.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

void DrawPips(Canvas& canvas, int player, float cx, float cy, float spacing, float radius) {
  // Laid out like the faces of a die, so the count reads at a glance.
  static const Point kLayouts[4][4] = {
      {{0, 0}},
      {{-1, -1}, {1, 1}},
      {{-1, -1}, {0, 0}, {1, 1}},
      {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
  };
  for (int i = 0; i <= player; ++i) {
    const Point p = kLayouts[player][i];
    OutlinedShape(canvas, Circle(cx + p.x * spacing, cy + p.y * spacing, radius), Solid(kPaper), kInk,
                  radius * 0.45f);
  }
}

Canvas DrawPanel(int player) {
  // The whole 60 x 40 top face is covered: the board draws its own black
  // outline around it and darkens it as the panel sinks.
  Canvas canvas(60, 40);
  const Rgba base = kPlayerColour[player];
  FillShape(canvas, RoundRect(0, 0, 60, 40, 0), LinearGradient(0, 0, Lighter(base, 0.25f), 0, 40, Darker(base, 0.2f)));
  // Bevel: a lit upper rim and a shaded lower rim make the tile read as raised.
  FillShape(canvas, RoundRect(1, 1, 59, 4, 1.5f), WithAlpha(kPaper, 0.55f));
  FillShape(canvas, RoundRect(1, 36, 59, 39, 1.5f), Hex(0x000000, 0.25f));
  FillShape(canvas, RoundRect(5, 6, 55, 34, 5).Ring(1.5f), Hex(0xFFFFFF, 0.35f));
  DrawPips(canvas, player, 30, 20, 8.5f, 3.6f);
  return canvas;
}

Canvas DrawBlock() {
  // A stone block of one cell: top face 60 x 40 over a 20 px front face.
  Canvas canvas(60, 60);
  const Rgba stone = Hex(0x8C93A8);
  FillShape(canvas, RoundRect(0, 0, 60, 40, 3), LinearGradient(0, 0, Lighter(stone, 0.3f), 0, 40, stone));
  FillShape(canvas, RoundRect(0, 40, 60, 60, 3), LinearGradient(0, 40, Darker(stone, 0.25f), 0, 60, Darker(stone, 0.5f)));
  FillShape(canvas, RoundRect(0.5f, 0.5f, 59.5f, 59.5f, 3).Ring(1.2f), kInk);
  FillShape(canvas, Capsule(1, 40, 59, 40, 0.6f), kInk);
  // Mortar lines of the top face.
  FillShape(canvas, Capsule(4, 20, 56, 20, 0.7f), WithAlpha(kInk, 0.4f));
  FillShape(canvas, Capsule(30, 4, 30, 20, 0.7f), WithAlpha(kInk, 0.4f));
  FillShape(canvas, Capsule(15, 20, 15, 36, 0.7f), WithAlpha(kInk, 0.4f));
  FillShape(canvas, Capsule(45, 20, 45, 36, 0.7f), WithAlpha(kInk, 0.4f));
  FillShape(canvas, Capsule(3, 3, 57, 3, 0.8f), WithAlpha(kPaper, 0.5f));
  return canvas;
}

}  // namespace imagegen
