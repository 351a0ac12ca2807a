/*
 * Draws the four items at their own positions; a cursor outside 0 to 3 highlights none.
 */
#include "scenes/menu_items.h"

void DrawMenuItems(const MenuItem (&items)[4], int32_t cursor) {
  for (int i = 0; i < 4; ++i) {
    DrawTextF(items[i].x, items[i].y, i == cursor ? HighlightColour() : DimColour(), "%s", items[i].text);
  }
}
