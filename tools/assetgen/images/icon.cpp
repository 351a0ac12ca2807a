// The game's icon for desktop menus: four panels in the players' colours on
// a night-blue tile, with a bomb about to burst on top — the board at a glance.
#include "draw/palette.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

Canvas DrawIcon() {
  constexpr float kSize = 256;
  Canvas canvas(256, 256);
  FillShape(canvas, RoundRect(8, 8, kSize - 8, kSize - 8, 40),
            LinearGradient(0, 8, kDusk, 0, kSize - 8, kNight));
  // Two rows of two panels, tilted like the board seen from the players' side.
  for (int p = 0; p < 4; ++p) {
    const float col = static_cast<float>(p % 2);
    const float row = static_cast<float>(p / 2);
    const float top = 112 + row * 56;
    const float left = 40 + col * 88 - row * 12;
    const float right = left + 84 + row * 12;
    const Shape panel = Polygon({{left + 6, top}, {right - 2, top}, {right + 6, top + 50},
                                 {left - 6, top + 50}});
    OutlinedShape(canvas, panel, Solid(kPlayerColour[p]), kInk, 4);
    DrawPips(canvas, p, (left + right) / 2, top + 25, 12, 5);
  }
  DrawBombAt(canvas, 3, 83, 8, 3.0f);
  return canvas;
}

}  // namespace imagegen
