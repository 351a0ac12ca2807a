// The logo and the pictures of the menu titles and notices, all text set in
// the bold Japanese sans with the game's dark outline.
#include <string>

#include "draw/palette.h"
#include "draw/shapes.h"
#include "draw/text.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

// A dark pill with a gold rim, w x h, under white text of the given size.
Canvas Plate(const std::string& text, int size, int w, int h, float fill_alpha) {
  Canvas canvas(w, h);
  const float r = h / 2.0f - 3;
  FillShape(canvas, RoundRect(3, 3, w - 3, h - 3, r), LinearGradient(0, 0, WithAlpha(kDusk, fill_alpha), 0, h, WithAlpha(kNight, fill_alpha)));
  FillShape(canvas, RoundRect(4, 4, w - 4, h - 4, r - 1).Ring(2.5f), kGold);
  DrawCentredText(canvas, text, w / 2.0f, h / 2.0f, {size, Solid(kPaper), kInk, 3, 2});
  return canvas;
}

// A plate just wide enough for the text.
Canvas TextPlate(const std::string& text, int size, float fill_alpha) {
  const TextMask probe = RenderText(text, size);
  return Plate(text, size, probe.w + size * 2, size * 2, fill_alpha);
}

// The English plate takes the place and the size of the Japanese one, so
// the screens keep their layout; a text too long for it is set smaller.
Canvas PlateInBoxOf(const std::string& text, const std::string& japanese, int size, float fill_alpha) {
  const int w = RenderText(japanese, size).w + size * 2, h = size * 2;
  int text_size = size;
  while (text_size > 12 && RenderText(text, text_size).w > w - size * 2) --text_size;
  return Plate(text, text_size, w, h, fill_alpha);
}

}  // namespace

Canvas DrawLogo() {
  // Kept short: the option and button config screens put their rows right
  // under it, from y 127 on the screen.
  Canvas canvas(360, 120);
  DrawCentredText(canvas, "Mirelto", 180, 54,
                  {86, LinearGradient(0, 18, Hex(0xFFF3B0), 0, 96, Hex(0xFF8A3D)), kInk, 6, 4});
  // A stripe of the four player colours under the name.
  for (int p = 0; p < 4; ++p) {
    const float x = 92 + p * 44.0f;
    OutlinedShape(canvas, RoundRect(x, 102, x + 40, 109, 3.5f), Solid(kPlayerColour[p]), kInk, 2);
  }
  return canvas;
}

Canvas DrawTitleBanner(const std::string& text) { return TextPlate(text, 36, 0.92f); }

Canvas DrawTitleBanner(const std::string& english, const std::string& japanese) {
  return PlateInBoxOf(english, japanese, 36, 0.92f);
}

// The English plate names the keys: a newcomer does not know yet which
// button decides.
Canvas DrawPressButton(bool english) {
  const std::string japanese = "決定ボタンを押してください";
  if (!english) return TextPlate(japanese, 28, 0.7f);
  return PlateInBoxOf("Press Z or pad button B", japanese, 28, 0.7f);
}

Canvas DrawNetworkNotice(bool english) {
  const std::string japanese = "ネットワーク接続中";
  if (!english) return TextPlate(japanese, 28, 0.85f);
  return PlateInBoxOf("Connecting...", japanese, 28, 0.85f);
}

}  // namespace imagegen
