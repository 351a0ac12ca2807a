// Drawing a character in the 20 x 28 units of one sheet frame, at any scale:
// the sheets use scale 1, the title illustration a larger one.
#pragma once

#include <vector>

#include "draw/palette.h"
#include "draw/shapes.h"

namespace imagegen {

struct Pen {
  Canvas& canvas;
  float ox, oy, s;  // frame origin on the canvas and pixels per frame unit
  float bob;        // vertical shift of the upper body in this walk step

  float X(float x) const { return ox + x * s; }
  float Y(float y) const { return oy + y * s; }
  Shape Circle(float x, float y, float r) const { return imagegen::Circle(X(x), Y(y), r * s); }
  Shape Ellipse(float x, float y, float rx, float ry) const { return imagegen::Ellipse(X(x), Y(y), rx * s, ry * s); }
  Shape Box(float x0, float y0, float x1, float y1, float r) const { return RoundRect(X(x0), Y(y0), X(x1), Y(y1), r * s); }
  Shape Limb(float ax, float ay, float bx, float by, float r) const { return Capsule(X(ax), Y(ay), X(bx), Y(by), r * s); }
  Shape Poly(std::vector<Point> pts) const {
    for (Point& p : pts) p = {X(p.x), Y(p.y)};
    return Polygon(std::move(pts));
  }
  // Filled with the game's dark outline of `width` frame units.
  void Ink(const Shape& shape, Rgba colour, float width = 0.85f) const {
    OutlinedShape(canvas, shape, Solid(colour), kInk, width * s);
  }
  void Flat(const Shape& shape, Rgba colour) const { FillShape(canvas, shape, colour); }
};

// How a character is built: four children and three robots. Facings are
// 0 front, 1 facing left, 2 back throughout.
enum class Build { Boy, SpikyBoy, Princess, Ponytail, DomeBot, ClockBot, BoxBot };
inline bool IsRobot(Build b) { return b == Build::DomeBot || b == Build::ClockBot || b == Build::BoxBot; }

// Colours of a character; the robots take `top` as their metal, `hair` as
// the traveller's hat and `accent` as the glow of their eyes.
struct Look {
  Build build;
  Rgba skin, hair, top, bottom, shoes, accent;
};

// Legs and shadow, then body and arms: the parts every character shares.
// `swing` is -1, 0 or 1 through the walk cycle.
void DrawLegs(const Pen& pen, const Look& look, int dir, int swing);
void DrawBody(const Pen& pen, const Look& look, int dir, int swing);
void DrawHumanHead(const Pen& pen, const Look& look, int dir);
void DrawRobotHead(const Pen& pen, const Look& look, int dir);

}  // namespace imagegen
