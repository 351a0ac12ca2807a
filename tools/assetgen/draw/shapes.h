// Shapes as signed distance fields in pixel units (negative inside), with a
// bounding box, so that filling one gives exact anti-aliased edges at any
// size and outlines are just grown shapes.
#pragma once

#include <functional>
#include <vector>

#include "draw/canvas.h"

namespace imagegen {

struct Point {
  float x, y;
};

struct Shape {
  std::function<float(float x, float y)> distance;
  float x0, y0, x1, y1;  // bounding box of the inside

  Shape Grown(float by) const;     // outward by `by` pixels (outline under a fill)
  Shape Ring(float width) const;   // a band of `width` centred on the edge
  Shape Within(const Shape& clip) const;  // the part inside `clip`
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
Shape Capsule(float ax, float ay, float bx, float by, float r);  // a thick line with round ends
Shape Polygon(std::vector<Point> points);
Shape Union(const Shape& a, const Shape& b);
// A band of half-width `thickness` along a circle of `radius` about (cx, cy),
// spanning `half_angle` radians either side of `facing` (0 = down, growing
// clockwise), with round ends.
Shape Arc(float cx, float cy, float radius, float facing, float half_angle, float thickness);
// A rectangle w x h centred on (cx, cy) and turned by `angle` radians.
Shape TurnedRect(float cx, float cy, float w, float h, float angle);

// Fills the shape; `soft` widens the anti-aliased edge (in pixels) for glows.
void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint, float soft = 1.0f);
void FillShape(Canvas& canvas, const Shape& shape, Rgba colour, float soft = 1.0f);
// The same shape added as light instead of laid over.
void AddShape(Canvas& canvas, const Shape& shape, const Paint& paint, float soft = 1.0f);
// Shape with a dark outline of `width` around it, the usual look of every
// sprite of the game.
void OutlinedShape(Canvas& canvas, const Shape& shape, const Paint& paint, Rgba outline, float width);

}  // namespace imagegen
