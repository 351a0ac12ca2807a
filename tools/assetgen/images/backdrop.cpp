// The menu backdrop, also seen dimmed behind the battle board. Menu text is
// drawn over it at brightness 150 in white and in grey (100, 100, 100), and
// notices in white and black at y 420-460, so it keeps a deep, calm middle
// value where text goes and puts its colour into shapes at the edges.
#include <cmath>

#include "draw/palette.h"
#include "draw/rng.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

void DrawSkyGradient(Canvas& canvas) {
  const Rgba top = Hex(0x1E2456), middle = Hex(0x2F3D86), bottom = Hex(0x3E5FA8);
  for (int y = 0; y < 480; ++y) {
    const float t = y / 479.0f;
    const Rgba row = t < 0.6f ? Mix(top, middle, t / 0.6f) : Mix(middle, bottom, (t - 0.6f) / 0.4f);
    for (int x = 0; x < 640; ++x) canvas.Blend(x, y, row, 1.0f);
  }
}

// Soft diagonal light beams from the upper right, behind everything.
void DrawBeams(Canvas& canvas) {
  for (int i = 0; i < 5; ++i) {
    const float x = 300 + i * 95.0f;
    const Shape beam = Polygon({{x, -10}, {x + 40, -10}, {x - 220, 490}, {x - 290, 490}});
    FillShape(canvas, beam, WithAlpha(kPaper, 0.035f), 12.0f);
  }
}

// Tilted panels in the four player colours drifting along the edges, pips
// and all, like panels knocked loose from the board.
void DrawFloatingPanels(Canvas& canvas) {
  Rng rng(0x6A0D);
  struct Spot {
    float x, y, size;
  };
  const Spot spots[] = {{28, 40, 26},  {600, 36, 30},  {350, 22, 18},  {612, 200, 22}, {20, 350, 20},
                        {560, 452, 28}, {90, 460, 18},  {250, 462, 16}, {420, 470, 20}, {330, 330, 14},
                        {18, 190, 14},  {205, 60, 14},  {500, 250, 16}};
  int colour = 0;
  for (const Spot& s : spots) {
    const float angle = rng.Range(-0.6f, 0.6f);
    const Rgba tint = kPlayerColour[colour % 4];
    const Shape tile = TurnedRect(s.x, s.y, s.size * 1.5f, s.size, angle);
    FillShape(canvas, tile.Grown(2), WithAlpha(kInk, 0.45f));
    FillShape(canvas, tile, WithAlpha(tint, 0.55f));
    FillShape(canvas, Circle(s.x, s.y, s.size * 0.14f), WithAlpha(kPaper, 0.6f));
    ++colour;
  }
}

// A faint checker of the board in perspective at the bottom, as a floor.
void DrawFloor(Canvas& canvas) {
  const float horizon = 330, vanish_x = 320;
  for (int row = 0; row < 6; ++row) {
    const float t0 = std::pow(row / 6.0f, 1.6f), t1 = std::pow((row + 1) / 6.0f, 1.6f);
    const float y0 = horizon + t0 * 150, y1 = horizon + t1 * 150;
    for (int col = -8; col < 8; ++col) {
      if ((row + col) % 2 != 0) continue;
      auto at = [&](float c, float y) {
        const float spread = (y - horizon + 20) / 170.0f;
        return Point{vanish_x + c * 70 * spread, y};
      };
      FillShape(canvas, Polygon({at(col, y0), at(col + 1, y0), at(col + 1, y1), at(col, y1)}),
                WithAlpha(Hex(0x9FB6FF), 0.07f));
    }
  }
}

void DrawSparkles(Canvas& canvas) {
  Rng rng(0x5EED);
  for (int i = 0; i < 70; ++i) {
    const float x = rng.Range(0, 640), y = rng.Range(0, 330), r = rng.Range(0.6f, 1.8f);
    FillShape(canvas, Circle(x, y, r), WithAlpha(kPaper, rng.Range(0.25f, 0.7f)));
  }
  for (int i = 0; i < 6; ++i) {
    const float x = rng.Range(330, 630), y = rng.Range(10, 200), r = rng.Range(2.5f, 4.0f);
    FillShape(canvas, Capsule(x - r * 2, y, x + r * 2, y, 0.6f), WithAlpha(kPaper, 0.7f));
    FillShape(canvas, Capsule(x, y - r * 2, x, y + r * 2, 0.6f), WithAlpha(kPaper, 0.7f));
  }
}

}  // namespace

Canvas DrawBackdrop() {
  Canvas canvas(640, 480);
  DrawSkyGradient(canvas);
  DrawBeams(canvas);
  DrawFloor(canvas);
  DrawSparkles(canvas);
  DrawFloatingPanels(canvas);
  // A light ribbon where the notices go: white and black text both stay
  // legible on it once the backdrop is dimmed to 150.
  FillShape(canvas, RoundRect(-20, 412, 660, 468, 0), LinearGradient(0, 412, Hex(0xB7C4EA, 0.0f), 0, 440, Hex(0xB7C4EA, 0.55f)));
  FillShape(canvas, RoundRect(-20, 440, 660, 468, 0), LinearGradient(0, 440, Hex(0xB7C4EA, 0.55f), 0, 468, Hex(0xB7C4EA, 0.0f)));
  return canvas;
}

}  // namespace imagegen
