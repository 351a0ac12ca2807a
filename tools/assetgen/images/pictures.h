// Every picture of the asset set, drawn in code. Each function returns the
// finished picture; GenerateImages writes them where the game loads them.
#pragma once

#include <filesystem>
#include <string>

#include "draw/canvas.h"

namespace imagegen {

// Menus and screens.
Canvas DrawBackdrop();
Canvas DrawIcon();  // 256 x 256, for desktop menus
Canvas DrawLogo();
Canvas DrawTitleBanner(const std::string& text);
// An English banner the size of the Japanese one it stands in for.
Canvas DrawTitleBanner(const std::string& english, const std::string& japanese);
Canvas DrawPressButton(bool english);
Canvas DrawNetworkNotice(bool english);
Canvas DrawWhite();
Canvas DrawDialogWindow();
Canvas DrawTitleArt();
Canvas DrawCountDigit(int digit);  // 1, 2 or 3

// Battle.
Canvas DrawLoseBadge();
Canvas DrawBlock();
Canvas DrawBomb(int stage);  // 1 calm, 2 tense, 3 about to burst
Canvas DrawWaveSheet();
Canvas DrawMark();
Canvas DrawOrb();
Canvas DrawPanel(int player);  // 0..3
// The 4 x 4 walk sheet of character 0..6 (0-3 humans, 4-6 COM robots).
Canvas DrawCharacterSheet(int character);

// One character frame drawn at `scale` times the 20 x 28 frame into `canvas`
// with the frame's top-left at (x, y): for the title illustration.
void DrawCharacterFrame(Canvas& canvas, float x, float y, float scale, int character, int dir, int step);
// A wave centred on (cx, cy), `scale` times its sheet size, travelling
// towards `facing` (0 down, growing clockwise, in radians).
void DrawWaveAt(Canvas& canvas, int player, float cx, float cy, float scale, float facing);
// A bomb with its 30 x 40 picture's top-left at (x, y), `scale` times its size.
void DrawBombAt(Canvas& canvas, int stage, float x, float y, float scale);
// The four pips of player p's mark (1-4 dots like a die), centred on (cx, cy).
void DrawPips(Canvas& canvas, int player, float cx, float cy, float spacing, float radius);

// The confetti loop is large; it is written straight from its frames.
void WriteConfettiSheet(const std::filesystem::path& file);

}  // namespace imagegen
