// The cards' texts read well: each text colour against the card's opaque
// backing has a contrast ratio of at least 4.5:1 (relative luminance of
// sRGB colours, as the usual accessibility guidelines define it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenes/cards.h"

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const CardColour& c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const CardColour& a, const CardColour& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Cards, EveryTextColourReadsAgainstTheBacking) {
  // The formula itself: black on white is the largest contrast there is.
  EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
  for (const CardColour& text : kCardTextColours) {
    EXPECT_GE(Contrast(text, kCardBacking), 4.5) << text.r << "," << text.g << "," << text.b;
  }
}

}  // namespace
