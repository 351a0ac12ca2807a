// A picture being drawn: premultiplied float RGBA, so that layers of soft,
// anti-aliased shapes compose without dark fringes, and written out as an
// 8-bit straight-alpha PNG only at the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace imagegen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;  // straight colour, 0..1
};

// 0xRRGGBB, with an opacity.
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba from, Rgba to, float t);
Rgba WithAlpha(Rgba c, float alpha);
Rgba Lighter(Rgba c, float t);  // towards white
Rgba Darker(Rgba c, float t);   // towards black

// The colour a shape is filled with at a pixel position.
using Paint = std::function<Rgba(float x, float y)>;
Paint Solid(Rgba c);
Paint LinearGradient(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
Paint RadialGradient(float cx, float cy, float radius, Rgba inner, Rgba outer);

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }

  // Lays colour c over pixel (x, y) with the given coverage (source over).
  void Blend(int x, int y, Rgba c, float coverage);
  // Adds light: colour c times coverage is added, alpha rises as with over.
  void Add(int x, int y, Rgba c, float coverage);
  void Fill(Rgba c);
  // Lays `src` over this canvas with its top-left at (x, y).
  void Compose(const Canvas& src, int x, int y, float opacity = 1.0f);
  // Swaps left and right in place: right-facing frames mirror left-facing ones.
  void MirrorX();
  // 8-bit RGBA, row by row (R, G, B, A bytes).
  std::vector<uint8_t> ToRgba8() const;

 private:
  int w_, h_;
  std::vector<float> px_;  // premultiplied r, g, b, a
};

// Writes 8-bit RGBA pixels as a PNG, making parent folders as needed.
void WritePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba);
void WritePng(const std::filesystem::path& file, const Canvas& canvas);

}  // namespace imagegen
