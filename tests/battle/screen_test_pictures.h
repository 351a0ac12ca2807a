// Small pictures made at test time, so that each thing the battle screen
// draws can be told apart by its colour in the rendered frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Colour of pixel (x, y) as 0xAARRGGBB.
using PixelColour = std::function<uint32_t(int x, int y)>;

// Writes a w x h RGBA PNG file; returns false when the file cannot be written.
bool WritePng(const std::string& path, int w, int h, const PixelColour& colour);
