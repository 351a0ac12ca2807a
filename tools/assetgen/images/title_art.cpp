// The title illustration: two children and a robot on a corner of the board,
// a wave crossing it and freshly painted panels, drawn with the same
// figures as the sheets at a larger scale.
#include "draw/palette.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

constexpr int kCols = 4, kRows = 3;

// The board corner in a gentle perspective: rows widen towards the viewer.
Point BoardPoint(float u, float v) { return {115 + (u - kCols / 2.0f) * (40 + v * 4), 116 + v * 22}; }

void DrawBoardCorner(Canvas& canvas) {
  // Paint of each cell: -1 unpainted, else the player colour.
  const int paint[kRows][kCols] = {{-1, 2, -1, 3}, {1, 1, -1, -1}, {-1, 3, 0, -1}};
  for (int v = 0; v < kRows; ++v)
    for (int u = 0; u < kCols; ++u) {
      const Point a = BoardPoint(u, v), b = BoardPoint(u + 1, v), c = BoardPoint(u + 1, v + 1), d = BoardPoint(u, v + 1);
      const Shape cell = Polygon({a, b, c, d});
      const int p = paint[v][u];
      FillShape(canvas, cell, p < 0 ? Hex(0xEEF1FA) : kPlayerColour[p]);
      FillShape(canvas, cell.Ring(1.6f), kInk);
      if (p >= 0) DrawPips(canvas, p, (a.x + c.x) / 2, (a.y + c.y) / 2, 4.0f, 1.8f);
    }
  // The front face of the board.
  const Point l = BoardPoint(0, kRows), r = BoardPoint(kCols, kRows);
  const Shape side = Polygon({l, r, {r.x, r.y + 14}, {l.x, l.y + 14}});
  FillShape(canvas, side, LinearGradient(0, l.y, Hex(0x8E96B5), 0, l.y + 14, Hex(0x5C6386)));
  FillShape(canvas, side.Ring(1.6f), kInk);
}

}  // namespace

Canvas DrawTitleArt() {
  Canvas canvas(230, 200);
  FillShape(canvas, Ellipse(115, 150, 112, 46), RadialGradient(115, 150, 112, Hex(0xFFF3B0, 0.35f), Hex(0xFFF3B0, 0.0f)), 8.0f);
  DrawBoardCorner(canvas);
  // The robot on the far row, a bomb about to go off beside it.
  DrawCharacterFrame(canvas, 100, 50, 2.6f, 4, 0, 0);
  DrawBombAt(canvas, 3, 62, 80, 1.3f);
  // Player 2's wave rushing right between the two children, its panels
  // painted behind it.
  DrawWaveAt(canvas, 1, 118, 150, 1.2f, -1.5708f);
  DrawCharacterFrame(canvas, 4, 66, 3.6f, 0, 3, 1);
  DrawCharacterFrame(canvas, 154, 68, 3.6f, 2, 1, 3);
  return canvas;
}

}  // namespace imagegen
