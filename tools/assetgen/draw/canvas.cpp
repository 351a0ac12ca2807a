/*
 * Colour helpers, paints and a premultiplied float canvas. Paints are functions of position that
 * the shape fillers sample. Blend and Add are the per-pixel writes those fillers end in, with
 * coverage scaling the colour's alpha. Pixels stay premultiplied until ToRgba8 divides by alpha,
 * and WritePng hands those bytes to SDL_image.
 */
#include "draw/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace imagegen {

// Each byte becomes a 0..1 channel: 0xD55E00 gives r = 213/255 ≈ 0.835, g ≈ 0.369, b = 0.
Rgba Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba from, Rgba to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Lighter and Darker mix towards white or black but keep the original alpha.
Rgba Lighter(Rgba c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

Paint Solid(Rgba c) {
  return [c](float, float) { return c; };
}

Paint LinearGradient(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
  const float dx = x1 - x0, dy = y1 - y0;
  // Projects the point onto the segment from (x0, y0) to (x1, y1). The floor on len2 keeps equal
  // endpoints from dividing by zero, and the clamp holds the end colours beyond either end.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) {
    const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
    return Mix(c0, c1, t);
  };
}

Paint RadialGradient(float cx, float cy, float radius, Rgba inner, Rgba outer) {
  return [=](float x, float y) {
    const float t = std::clamp(std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f);
    return Mix(inner, outer, t);
  };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  // Writes outside the canvas are dropped, which clips shapes and composed layers at the edges.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  const float keep = 1.0f - a;
  // Premultiplied source over: half-opaque white on an empty pixel stores 0.5, 0.5, 0.5, 0.5,
  // which ToRgba8 turns back into white at alpha 128.
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::Add(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  // Channels saturate at 1 instead of blending, so repeated glows brighten towards white.
  p[0] = std::min(p[0] + c.r * a, 1.0f);
  p[1] = std::min(p[1] + c.g * a, 1.0f);
  p[2] = std::min(p[2] + c.b * a, 1.0f);
  p[3] = std::min(1.0f, a + p[3] * (1.0f - a));
  // Light added to a transparent pixel must stay representable unpremultiplied.
  p[3] = std::max({p[3], p[0], p[1], p[2]});
}

void Canvas::Fill(Rgba c) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
      // Overwrites every pixel instead of laying c over, storing it premultiplied.
      p[0] = c.r * c.a;
      p[1] = c.g * c.a;
      p[2] = c.b * c.a;
      p[3] = c.a;
    }
}

void Canvas::Compose(const Canvas& src, int x, int y, float opacity) {
  for (int sy = 0; sy < src.h_; ++sy)
    for (int sx = 0; sx < src.w_; ++sx) {
      const float* s = &src.px_[(static_cast<size_t>(sy) * src.w_ + sx) * 4];
      // Skipping zero-alpha pixels avoids dividing by zero when the premultiplied source is turned
      // back into straight colour for Blend.
      if (s[3] <= 0.0f) continue;
      Blend(x + sx, y + sy, {s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]}, opacity);
    }
}

void Canvas::MirrorX() {
  // Odd widths leave the middle column where it is.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_ / 2; ++x)
      for (int k = 0; k < 4; ++k)
        std::swap(px_[(static_cast<size_t>(y) * w_ + x) * 4 + k],
                  px_[(static_cast<size_t>(y) * w_ + (w_ - 1 - x)) * 4 + k]);
}

std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < out.size(); i += 4) {
    const float a = px_[i + 3];
    const uint8_t alpha = byte(a);
    if (alpha == 0) continue;  // fully transparent pixels are stored as 0, 0, 0, 0
    // Dividing by alpha restores straight colour. Alpha that rounds to byte 0 (below about 0.002)
    // is treated as fully transparent.
    out[i] = byte(px_[i] / a);
    out[i + 1] = byte(px_[i + 1] / a);
    out[i + 2] = byte(px_[i + 2] / a);
    out[i + 3] = alpha;
  }
  return out;
}

void WritePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba) {
  std::error_code ec;
  // A folder that cannot be made is not reported here; the save below then fails and reports.
  std::filesystem::create_directories(file.parent_path(), ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    std::fprintf(stderr, "mirelto-assetgen: no surface for %s: %s\n", file.c_str(), SDL_GetError());
    std::exit(1);
  }
  // Copies row by row because the surface pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                &rgba[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4);
  const int rc = IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    std::fprintf(stderr, "mirelto-assetgen: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    std::exit(1);
  }
}

void WritePng(const std::filesystem::path& file, const Canvas& canvas) {
  WritePng(file, canvas.width(), canvas.height(), canvas.ToRgba8());
}

}  // namespace imagegen
