// The original asset set, drawn and composed in code. Each generator writes
// its files under `out` at the paths the game loads them from.
#pragma once

#include <filesystem>

void GenerateImages(const std::filesystem::path& out);
void GenerateSounds(const std::filesystem::path& out);
// The icon desktop menus show for the game, a 256 x 256 PNG.
void GenerateIcon(const std::filesystem::path& file);
