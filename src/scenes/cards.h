// The cards laid over a screen: the controls card that F1 shows and hides,
// and the card of a paused battle. Both sit on an opaque backing, so their
// texts read the same over any picture.
#pragma once

#include <cstdint>

struct CardColour {
  int r, g, b;
};

// Every text colour reads at 4.5:1 or better against the backing.
inline constexpr CardColour kCardBacking{16, 20, 44};
inline constexpr CardColour kCardRim{255, 214, 102};
inline constexpr CardColour kCardTitle{255, 214, 102};
inline constexpr CardColour kCardKey{140, 220, 255};
inline constexpr CardColour kCardText{255, 255, 255};
inline constexpr CardColour kCardTextColours[] = {kCardTitle, kCardKey, kCardText};

// What each key and pad button does on the current screen, for every
// player, in the chosen language.
void DrawControlsCard();
// The note in a corner of the English screens that F1 shows the controls.
void DrawControlsHint();
// "PAUSE", who paused and how to go on.
void DrawPauseCard();
