// The colours every picture is drawn from. The four player colours come
// from a palette made to stay apart for colour-blind eyes (vermillion, sky
// blue, bluish green, yellow, also far apart in lightness), and each player
// also carries 1-4 pips, so that colour is never the only tell.
#pragma once

#include "draw/canvas.h"

namespace imagegen {

inline const Rgba kPlayerColour[4] = {Hex(0xD55E00), Hex(0x56B4E9), Hex(0x009E73), Hex(0xF0E442)};
inline const Rgba kInk = Hex(0x1B1F3B);        // outlines and the darkest shade
inline const Rgba kNight = Hex(0x23285A);      // deep backdrop blue
inline const Rgba kDusk = Hex(0x3B4C9B);       // lighter backdrop blue
inline const Rgba kPaper = Hex(0xFFF8EC);      // warm white of highlights and pips
inline const Rgba kGold = Hex(0xFFC93C);       // the point mark, the logo
inline const Rgba kCoral = Hex(0xFF6F61);      // alarms: the last fuse stage, the lose badge
inline const Rgba kSteel = Hex(0xB8C2D6);      // the robots' metal

}  // namespace imagegen
