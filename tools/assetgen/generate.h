// The original asset set, drawn and composed in code. Each generator writes
// its files under `out` at the paths the game loads them from.
#pragma once

#include <filesystem>

void GenerateImages(const std::filesystem::path& out);
void GenerateSounds(const std::filesystem::path& out);
