// Comparing read-back pixels with a little room for the renderer's rounding
// of blended colours.
#pragma once

#include <cstdint>
#include <cstdlib>

inline bool ChannelsNear(uint32_t actual, uint32_t expected, int tolerance) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}
