// The four-item menus of the title and option screens.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "scenes/scene_state.h"

inline Colour HighlightColour() { return RgbColor(255, 255, 255); }
inline Colour DimColour() { return RgbColor(100, 100, 100); }

// The items' texts, the one under the cursor highlighted.
void DrawMenuItems(const MenuItem (&items)[4], int32_t cursor);
