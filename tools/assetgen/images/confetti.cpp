// The confetti loop of the result screen: 36 frames of 640 x 480, three
// across and twelve down, played five frames each over 180 frames. Every
// piece's fall, sway, spin and flutter complete whole cycles in those 36
// frames, so frame 35 flows into frame 0 without a jump.
#include <algorithm>
#include <cmath>
#include <thread>

#include "assets/asset_paths.h"
#include "draw/palette.h"
#include "draw/rng.h"
#include "draw/shapes.h"
#include "images/pictures.h"

namespace imagegen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kMargin = 24;                 // pieces leave and enter beyond the edges
constexpr float kFallSpan = 480 + 2 * kMargin;  // one wrap of the fall

struct Piece {
  float x, y;            // place at the start of the loop
  float depth;           // 0 near .. 1 far: far pieces are smaller and paler
  float sway, sway_phase;
  int sway_turns;
  float w, h, angle;
  int spins;             // whole turns per loop, either way
  int flutters;          // whole flips of the paper per loop
  float flutter_phase;
  Rgba colour;
};

std::vector<Piece> MakePieces() {
  Rng rng(0xC0FFEE);
  const Rgba colours[7] = {kPlayerColour[0], kPlayerColour[1], kPlayerColour[2], kPlayerColour[3],
                           kPaper,           Hex(0xFF8FB8),      kGold};
  std::vector<Piece> pieces;
  for (int i = 0; i < 150; ++i) {
    Piece p;
    p.x = rng.Range(0, 640);
    p.y = rng.Range(0, kFallSpan);
    p.depth = rng.Range(0, 1);
    p.sway = rng.Range(6, 26);
    p.sway_phase = rng.Range(0, kTau);
    p.sway_turns = 1 + rng.Below(2);
    p.w = rng.Range(8, 12) * (1 - 0.35f * p.depth);
    p.h = rng.Range(4, 6) * (1 - 0.35f * p.depth);
    p.angle = rng.Range(0, kTau);
    p.spins = (1 + rng.Below(2)) * (rng.Below(2) == 0 ? 1 : -1);
    p.flutters = 2 + rng.Below(3);
    p.flutter_phase = rng.Range(0, kTau);
    p.colour = Mix(colours[i % 7], kPaper, 0.3f * p.depth);
    pieces.push_back(p);
  }
  return pieces;
}

void DrawFrame(Canvas& canvas, const std::vector<Piece>& pieces, int frame) {
  const float t = static_cast<float>(frame) / asset_path::kConfettiFrames;
  for (const Piece& p : pieces) {
    // One wrap of the fall per loop: about three pixels a frame on screen,
    // the unhurried drift of paper.
    const float y = std::fmod(p.y + kFallSpan * t, kFallSpan) - kMargin;
    const float x = p.x + p.sway * std::sin(kTau * p.sway_turns * t + p.sway_phase);
    const float angle = p.angle + kTau * p.spins * t;
    // The paper flips as it falls: its width shrinks and its back is darker.
    const float flip = std::cos(kTau * p.flutters * t + p.flutter_phase);
    const float w = p.w * std::max(std::fabs(flip), 0.15f);
    const Rgba colour = flip >= 0 ? p.colour : Darker(p.colour, 0.25f);
    FillShape(canvas, TurnedRect(x, y, w, p.h, angle), colour);
  }
}

}  // namespace

void WriteConfettiSheet(const std::filesystem::path& file) {
  namespace ap = asset_path;
  const int sheet_w = ap::kConfettiAcross * ap::kConfettiW, sheet_h = ap::kConfettiDown * ap::kConfettiH;
  std::vector<uint8_t> sheet(static_cast<size_t>(sheet_w) * sheet_h * 4, 0);
  const std::vector<Piece> pieces = MakePieces();
  // Frames are independent and land in their own part of the sheet, so two
  // workers share them without changing a byte of the result.
  auto draw_frames = [&](int first, int stride) {
    for (int k = first; k < ap::kConfettiFrames; k += stride) {
      Canvas frame(ap::kConfettiW, ap::kConfettiH);
      DrawFrame(frame, pieces, k);
      const std::vector<uint8_t> pixels = frame.ToRgba8();
      const int left = (k % ap::kConfettiAcross) * ap::kConfettiW, top = (k / ap::kConfettiAcross) * ap::kConfettiH;
      for (int y = 0; y < ap::kConfettiH; ++y)
        std::copy_n(&pixels[static_cast<size_t>(y) * ap::kConfettiW * 4], ap::kConfettiW * 4,
                    &sheet[(static_cast<size_t>(top + y) * sheet_w + left) * 4]);
    }
  };
  {
    std::jthread helper(draw_frames, 1, 2);
    draw_frames(0, 2);
  }
  WritePng(file, sheet_w, sheet_h, sheet);
}

}  // namespace imagegen
