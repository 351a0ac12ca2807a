// Text of the pictures, set in the bold Japanese sans that fontconfig finds
// for lang=ja, as coverage masks that are filled like any other shape.
#pragma once

#include <string>
#include <vector>

#include "draw/canvas.h"

namespace imagegen {

struct TextMask {
  int w = 0, h = 0;
  std::vector<float> coverage;  // 0..1, row by row
};

// Opens the font library and the face; exits with a message if there is no
// Japanese font, since every title picture needs one.
void OpenTextFont();
void CloseTextFont();

// The text at the given pixel size; outline > 0 gives the text grown by that
// many pixels all round (a mask 2 * outline larger, aligned on the same centre).
TextMask RenderText(const std::string& utf8, int size, int outline = 0);

// Fills the mask with `paint`, its top-left at (x, y).
void StampMask(Canvas& canvas, const TextMask& mask, int x, int y, const Paint& paint);

// Text centred on (cx, cy), filled with `fill` over an outline of `outline_width`
// pixels in `outline` and an optional drop shadow below-right.
struct TextStyle {
  int size;
  Paint fill;
  Rgba outline;
  int outline_width;
  int shadow = 0;  // offset of a soft dark shadow, 0 = none
};
void DrawCentredText(Canvas& canvas, const std::string& utf8, float cx, float cy, const TextStyle& style);

}  // namespace imagegen
