/*
 * Builds signed-distance shapes and draws them. Each constructor returns a closure giving the
 * distance at a point, plus its bounding box. Grown, Ring, Within and Union wrap other closures,
 * so a shape's distance is worked out afresh at every pixel sampled. Rasterise turns distance into
 * coverage at pixel centres within the padded box. The Fill, Add and Outlined functions only
 * choose how each covered pixel is written.
 */
#include "draw/shapes.h"

#include <algorithm>
#include <cmath>

namespace imagegen {

// Subtracting moves the zero contour outward by `by`; a negative value shrinks the shape.
Shape Shape::Grown(float by) const {
  auto d = distance;
  return {[d, by](float x, float y) { return d(x, y) - by; }, x0 - by, y0 - by, x1 + by, y1 + by};
}

// The absolute distance is zero on the original edge, so subtracting half the width leaves a band
// `width` pixels across.
Shape Shape::Ring(float width) const {
  auto d = distance;
  const float half = width / 2;
  return {[d, half](float x, float y) { return std::fabs(d(x, y)) - half; }, x0 - half, y0 - half, x1 + half,
          y1 + half};
}

// The larger of two distances is negative only where both are, giving the intersection; the box is
// the overlap of both boxes.
Shape Shape::Within(const Shape& clip) const {
  auto d = distance;
  auto c = clip.distance;
  return {[d, c](float x, float y) { return std::max(d(x, y), c(x, y)); }, std::max(x0, clip.x0),
          std::max(y0, clip.y0), std::min(x1, clip.x1), std::min(y1, clip.y1)};
}

Shape Circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  // Distance estimate from the scaled circle, corrected by the gradient so
  // that the edge stays one pixel soft on thin ellipses too.
  return {[=](float x, float y) {
            // k is 1 on the ellipse edge. E.g. a point 2·rx right of the centre gives k = 2 and a
            // gradient of 1/rx, so the estimate is rx, the exact distance there.
            const float u = (x - cx) / rx, v = (y - cy) / ry;
            const float k = std::sqrt(u * u + v * v);
            const float gu = u / (rx * std::max(k, 1e-6f)), gv = v / (ry * std::max(k, 1e-6f));
            return (k - 1.0f) / std::max(std::sqrt(gu * gu + gv * gv), 1e-6f);
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // hx and hy are the half-extents of the inner box whose rounding by radius gives the outer
  // corners.
  const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return {[=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // Outside the inner box this is the distance to it; inside, the negative distance to
            // its nearest side. Subtracting radius rounds the corners.
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          x0, y0, x1, y1};
}

Shape Capsule(float ax, float ay, float bx, float by, float r) {
  return {[=](float x, float y) {
            const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            const float len2 = dx * dx + dy * dy;
            // Projects onto the segment, clamped to its ends; a zero-length segment becomes a
            // circle around (ax, ay).
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(px - dx * t, py - dy * t) - r;
          },
          std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

Shape Polygon(std::vector<Point> pts) {
  // Needs at least one point, since the box starts from pts[0].
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const Point& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {[pts = std::move(pts)](float x, float y) {
            // Nearest edge for the distance, crossings for inside or out.
            float best = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              const Point a = pts[j], b = pts[i];
              const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
              const float len2 = ex * ex + ey * ey;
              const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
              const float qx = wx - ex * t, qy = wy - ey * t;
              best = std::min(best, qx * qx + qy * qy);
              // Even-odd crossing test on a ray to the right. ey is never zero when this divides,
              // because the two ends lie on opposite sides of y.
              if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
            }
            const float d = std::sqrt(best);
            return inside ? -d : d;
          },
          x0, y0, x1, y1};
}

Shape Union(const Shape& a, const Shape& b) {
  auto da = a.distance;
  auto db = b.distance;
  return {[da, db](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

namespace {

template <typename Put>
void Rasterise(const Canvas& canvas, const Shape& shape, float soft, Put put) {
  // The extra soft + 1 pixels take in the part of the edge ramp that lies outside the box.
  const float pad = soft + 1.0f;
  const int xa = std::max(0, static_cast<int>(std::floor(shape.x0 - pad)));
  const int ya = std::max(0, static_cast<int>(std::floor(shape.y0 - pad)));
  const int xb = std::min(canvas.width() - 1, static_cast<int>(std::ceil(shape.x1 + pad)));
  const int yb = std::min(canvas.height() - 1, static_cast<int>(std::ceil(shape.y1 + pad)));
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // Coverage ramps over `soft` pixels centred on the edge: distance 0 gives 0.5, −soft/2 or
      // further inside gives 1, and +soft/2 or further out gives 0.
      const float coverage = std::clamp(0.5f - shape.distance(px, py) / soft, 0.0f, 1.0f);
      if (coverage > 0.0f) put(x, y, px, py, coverage);
    }
}

}  // namespace

void FillShape(Canvas& canvas, const Shape& shape, const Paint& paint, float soft) {
  Rasterise(canvas, shape, soft,
            [&](int x, int y, float px, float py, float coverage) { canvas.Blend(x, y, paint(px, py), coverage); });
}

void FillShape(Canvas& canvas, const Shape& shape, Rgba colour, float soft) {
  Rasterise(canvas, shape, soft,
            [&](int x, int y, float, float, float coverage) { canvas.Blend(x, y, colour, coverage); });
}

void AddShape(Canvas& canvas, const Shape& shape, const Paint& paint, float soft) {
  Rasterise(canvas, shape, soft,
            [&](int x, int y, float px, float py, float coverage) { canvas.Add(x, y, paint(px, py), coverage); });
}

void OutlinedShape(Canvas& canvas, const Shape& shape, const Paint& paint, Rgba outline, float width) {
  // The outline is the shape grown by width, drawn first so that the fill covers all but the outer
  // band.
  FillShape(canvas, shape.Grown(width), outline);
  FillShape(canvas, shape, paint);
}

Shape Arc(float cx, float cy, float radius, float facing, float half_angle, float thickness) {
  // Angles measured from "down" (+y) towards the left (-x), matching the
  // screen's clockwise rotation of the sprites.
  const float ex0 = cx - std::sin(facing - half_angle) * radius, ey0 = cy + std::cos(facing - half_angle) * radius;
  const float ex1 = cx - std::sin(facing + half_angle) * radius, ey1 = cy + std::cos(facing + half_angle) * radius;
  const float reach = radius + thickness;
  return {[=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // atan2(-dx, dy) is 0 straight down and π/2 to the left; e.g. dx = -1, dy = 0 gives
            // π/2. The loops then fold the difference from facing into −π..π.
            float a = std::atan2(-dx, dy) - facing;
            while (a > 3.14159265f) a -= 6.2831853f;
            while (a < -3.14159265f) a += 6.2831853f;
            if (std::fabs(a) <= half_angle) return std::fabs(std::hypot(dx, dy) - radius) - thickness;
            // Outside the span the distance is to the nearer end point, which gives the round
            // ends.
            return std::min(std::hypot(x - ex0, y - ey0), std::hypot(x - ex1, y - ey1)) - thickness;
          },
          cx - reach, cy - reach, cx + reach, cy + reach};
}

Shape TurnedRect(float cx, float cy, float w, float h, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float hx = w / 2, hy = h / 2;
  // Half the diagonal bounds the rectangle at any angle, so the box is a square around the centre.
  const float reach = std::hypot(hx, hy);
  return {[=](float x, float y) {
            // u and v are the point's distances beyond the half-sides, measured in the rectangle's
            // own turned frame.
            const float u = std::fabs((x - cx) * c + (y - cy) * s) - hx;
            const float v = std::fabs(-(x - cx) * s + (y - cy) * c) - hy;
            return std::hypot(std::max(u, 0.0f), std::max(v, 0.0f)) + std::min(std::max(u, v), 0.0f);
          },
          cx - reach, cy - reach, cx + reach, cy + reach};
}

}  // namespace imagegen
