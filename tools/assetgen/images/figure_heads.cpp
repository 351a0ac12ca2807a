// Heads: the four human hairstyles and the three robot heads, by facing.
#include "images/figure.h"

namespace imagegen {

namespace {

// Front view draws two eyes with catchlights and blushed cheeks, the side view one eye and one
// cheek on the left half (the way the figure faces), and the back view draws nothing; every y adds
// pen.bob so the face dips with the body.
void DrawEyes(const Pen& pen, int dir) {
  const float b = pen.bob;
  if (dir == 0) {
    pen.Flat(pen.Ellipse(7.7f, 9.8f + b, 0.85f, 1.25f), kInk);
    pen.Flat(pen.Ellipse(12.3f, 9.8f + b, 0.85f, 1.25f), kInk);
    pen.Flat(pen.Circle(7.9f, 9.3f + b, 0.3f), kPaper);
    pen.Flat(pen.Circle(12.5f, 9.3f + b, 0.3f), kPaper);
    pen.Flat(pen.Ellipse(6.4f, 11.7f + b, 1.0f, 0.6f), Hex(0xFF7A8A, 0.55f));
    pen.Flat(pen.Ellipse(13.6f, 11.7f + b, 1.0f, 0.6f), Hex(0xFF7A8A, 0.55f));
  } else if (dir == 1) {
    pen.Flat(pen.Ellipse(6.2f, 9.8f + b, 0.8f, 1.25f), kInk);
    pen.Flat(pen.Ellipse(5.6f, 11.7f + b, 0.9f, 0.55f), Hex(0xFF7A8A, 0.55f));
  }
}

// Hair drawn over the head circle: a cap down to the brow, and what each
// style adds to it from the front, the side and the back.
void DrawHair(const Pen& pen, const Look& look, int dir) {
  const float b = pen.bob;
  const Rgba hair = look.hair;
  // Hair circles are clipped to this box to become caps: its sides reach well past the 20-unit
  // frame, so only its bottom edge at 7.6 + bob cuts, e.g. a circle at 8.0 with radius 7 keeps its
  // part from y 1.0 to 7.6.
  const Shape above_brow = pen.Box(-5, -5, 25, 7.6f + b, 0);
  switch (look.build) {
    case Build::Boy:
    case Build::SpikyBoy: {
      const bool spiky = look.build == Build::SpikyBoy;
      Shape hair_shape = pen.Circle(10, 8.0f + b, 7.0f).Within(above_brow);
      // Seen from the side, a second circle clipped to x ≥ 10.5 covers the back of the head, which
      // is on the right because the figure faces left.
      if (dir == 1) hair_shape = Union(hair_shape, pen.Circle(11.2f, 8.6f + b, 6.2f).Within(pen.Box(10.5f, -5, 25, 12.5f + b, 0)));
      // From behind, a circle cut at 12.8 instead of 7.6 replaces the cap, so the 6.6-radius skin
      // circle (reaching 15.2) shows only below the hair.
      if (dir == 2) hair_shape = pen.Circle(10, 8.4f + b, 6.9f).Within(pen.Box(-5, -5, 25, 12.8f + b, 0));
      if (spiky) {
        // A crown of spikes over the cap.
        for (int i = 0; i < 5; ++i) {
          // Five spikes at x 4.5, 7.25, 10, 12.75 and 15.5, each a triangle from y 4.0 up to -0.2
          // with its tip leaning 0.6 to the right.
          const float x = 4.5f + i * 2.75f;
          hair_shape = Union(hair_shape, pen.Poly({{x - 1.6f, 4.0f + b}, {x + 0.6f, -0.2f + b}, {x + 1.6f, 4.0f + b}}));
        }
      } else {
        // A fringe lock pointing down to 9.2, below the 7.6 brow line.
        hair_shape = Union(hair_shape, pen.Poly({{6.5f, 5.2f + b}, {9.0f, 9.2f + b}, {10.5f, 5.2f + b}}));
      }
      pen.Ink(hair_shape, hair);
      break;
    }
    case Build::Princess: {
      // Long hair falling behind the shoulders, and a tiara.
      Shape hair_shape = pen.Circle(10, 8.0f + b, 7.1f).Within(above_brow);
      if (dir == 0) {
        // Two locks hang from the temples at x 3.9 and 16.1 down past the shoulders to 16.5.
        hair_shape = Union(hair_shape, pen.Limb(3.9f, 8 + b, 3.6f, 16.5f + b, 1.6f));
        hair_shape = Union(hair_shape, pen.Limb(16.1f, 8 + b, 16.4f, 16.5f + b, 1.6f));
      } else if (dir == 1) {
        hair_shape = Union(hair_shape, pen.Box(10.5f, 4 + b, 17.2f, 18 + b, 3.0f));
      } else {
        // From behind, the cap is dropped and hair covers the whole head circle and runs down to
        // 18.5.
        hair_shape = Union(pen.Circle(10, 8.4f + b, 7.0f), pen.Box(3.4f, 8 + b, 16.6f, 18.5f + b, 3.2f));
      }
      pen.Ink(hair_shape, hair);
      // The tiara sits over the hair, so it is drawn after it and is left out in the back view.
      if (dir != 2) pen.Ink(pen.Poly({{7.4f, 3.2f + b}, {8.6f, 0.8f + b}, {10, 2.4f + b}, {11.4f, 0.8f + b}, {12.6f, 3.2f + b}}), kGold, 0.6f);
      break;
    }
    case Build::Ponytail: {
      Shape hair_shape = pen.Circle(10, 8.0f + b, 7.0f).Within(above_brow);
      if (dir == 1) hair_shape = Union(hair_shape, pen.Circle(11.4f, 8.4f + b, 6.0f).Within(pen.Box(10.8f, -5, 25, 12 + b, 0)));
      if (dir == 2) hair_shape = pen.Circle(10, 8.4f + b, 6.9f).Within(pen.Box(-5, -5, 25, 12.6f + b, 0));
      pen.Ink(hair_shape, hair);
      // The bow sits at the upper right of the head from the front and side, and at the nape (y
      // 10.6) from behind; its two triangles meet at (bow_x, bow_y).
      const float bow_x = dir == 0 ? 15.4f : dir == 1 ? 15.6f : 10.0f, bow_y = dir == 2 ? 10.6f : 4.6f;
      pen.Ink(pen.Poly({{bow_x - 2.2f, bow_y - 1.4f + b}, {bow_x, bow_y + b}, {bow_x - 2.2f, bow_y + 1.4f + b}}), look.accent, 0.5f);
      pen.Ink(pen.Poly({{bow_x + 2.2f, bow_y - 1.4f + b}, {bow_x, bow_y + b}, {bow_x + 2.2f, bow_y + 1.4f + b}}), look.accent, 0.5f);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Later shapes cover earlier ones, so the order is tail, skin, eyes, hair; the eyes at y 9.8 lie
// below the 7.6 brow cut and stay visible in front.
void DrawHumanHead(const Pen& pen, const Look& look, int dir) {
  const float b = pen.bob;
  if (look.build == Build::Ponytail) {
    // The tail swings out behind: to the right side seen from the front,
    // behind the head from the side, down the middle from the back. It
    // hangs behind the head, so it goes first.
    const Shape tail = dir == 0   ? pen.Ellipse(16.8f, 9.5f + b, 2.2f, 4.0f)
                       : dir == 1 ? pen.Ellipse(16.8f, 10.0f + b, 2.2f, 3.8f)
                                  : pen.Ellipse(10, 14.2f + b, 2.2f, 3.4f);
    pen.Ink(tail, Darker(look.hair, 0.1f));
  }
  pen.Ink(pen.Circle(10, 8.6f + b, 6.6f), look.skin);
  DrawEyes(pen, dir);
  DrawHair(pen, look, dir);
}

// Robots read `top` as their metal and `accent` as their eye glow; any human build falls to
// default and draws nothing.
void DrawRobotHead(const Pen& pen, const Look& look, int dir) {
  const float b = pen.bob;
  const Rgba metal = look.top, eye = look.accent;
  switch (look.build) {
    case Build::DomeBot: {
      // The aerial goes first so the head box, whose top is at 2.4, covers its foot at 2.6.
      pen.Ink(pen.Limb(10, 2.6f + b, 10, 0.9f + b, 0.45f), Darker(metal, 0.3f), 0.5f);
      pen.Ink(pen.Circle(10, 0.9f + b, 1.1f), kCoral, 0.5f);
      // A 5.6 corner radius on a 12.8 x 11.8 box rounds it almost into a dome.
      pen.Ink(pen.Box(3.6f, 2.4f + b, 16.4f, 14.2f + b, 5.6f), Lighter(metal, 0.3f));
      if (dir == 0) {
        pen.Ink(pen.Box(5.2f, 6.4f + b, 14.8f, 11.2f + b, 2.2f), kInk, 0.3f);
        pen.Flat(pen.Box(6.4f, 8.0f + b, 9.0f, 9.6f + b, 0.8f), eye);
        pen.Flat(pen.Box(11.0f, 8.0f + b, 13.6f, 9.6f + b, 0.8f), eye);
      } else if (dir == 1) {
        pen.Ink(pen.Box(3.8f, 6.4f + b, 10.6f, 11.2f + b, 2.2f), kInk, 0.3f);
        pen.Flat(pen.Box(4.8f, 8.0f + b, 7.4f, 9.6f + b, 0.8f), eye);
        pen.Ink(pen.Circle(12.6f, 8.8f + b, 2.1f), Darker(metal, 0.15f), 0.6f);
      } else {
        for (int i = 0; i < 3; ++i) pen.Flat(pen.Limb(6.5f, 7.5f + i * 1.8f + b, 13.5f, 7.5f + i * 1.8f + b, 0.35f), Darker(metal, 0.35f));
      }
      break;
    }
    case Build::ClockBot: {
      // A brass automaton under a traveller's wide hat.
      pen.Ink(pen.Box(4.2f, 3.6f + b, 15.8f, 14.0f + b, 3.0f), metal);
      if (dir == 0) {
        pen.Ink(pen.Circle(7.6f, 9.0f + b, 1.7f), kInk, 0.3f);
        pen.Ink(pen.Circle(12.4f, 9.0f + b, 1.7f), kInk, 0.3f);
        pen.Flat(pen.Circle(7.6f, 9.0f + b, 1.0f), eye);
        pen.Flat(pen.Circle(12.4f, 9.0f + b, 1.0f), eye);
        pen.Flat(pen.Limb(7.5f, 12.0f + b, 12.5f, 12.0f + b, 0.35f), Darker(metal, 0.45f));
      } else if (dir == 1) {
        pen.Ink(pen.Circle(6.4f, 9.0f + b, 1.7f), kInk, 0.3f);
        pen.Flat(pen.Circle(6.4f, 9.0f + b, 1.0f), eye);
      }
      // The key shows only from the side and back: from the side its stem runs right to 17.6 with
      // two lobes above and below the end, from behind it runs down to 18.0 with lobes left and
      // right.
      if (dir != 0) {
        // The wind-up key in its back.
        const float kx = dir == 1 ? 15.2f : 10.0f;
        pen.Ink(pen.Limb(kx, 16.5f + b, dir == 1 ? kx + 2.4f : kx, dir == 1 ? 16.5f + b : 18.0f + b, 0.45f), kGold, 0.4f);
        pen.Ink(pen.Circle(dir == 1 ? kx + 3.0f : kx - 1.2f, dir == 1 ? 15.6f + b : 18.6f + b, 1.0f), kGold, 0.4f);
        pen.Ink(pen.Circle(dir == 1 ? kx + 3.0f : kx + 1.2f, dir == 1 ? 17.4f + b : 18.6f + b, 1.0f), kGold, 0.4f);
      }
      // The brim (8.4 radius, wider than the 11.6-unit head), crown and coral band come last so
      // the hat covers the top of the head.
      pen.Ink(pen.Ellipse(10, 4.4f + b, 8.4f, 1.9f), look.hair);
      pen.Ink(pen.Box(6.2f, 0.4f + b, 13.8f, 4.6f + b, 1.6f), look.hair);
      pen.Flat(pen.Box(6.4f, 3.0f + b, 13.6f, 3.9f + b, 0.2f), kCoral);
      break;
    }
    case Build::BoxBot: {
      // A square head with one red eye and a zigzag aerial.
      pen.Ink(pen.Poly({{10, 2.6f + b}, {11.2f, 1.4f + b}, {9.6f, 0.6f + b}, {10.8f, -0.4f + b}, {11.2f, -0.2f + b}, {10.4f, 0.6f + b},
                        {12.0f, 1.4f + b}, {10.6f, 2.6f + b}}),
              Lighter(metal, 0.3f), 0.4f);
      pen.Ink(pen.Box(3.4f, 2.4f + b, 16.6f, 13.8f + b, 1.6f), metal);
      pen.Flat(pen.Box(4.4f, 3.2f + b, 15.6f, 4.4f + b, 0.5f), WithAlpha(kPaper, 0.35f));
      if (dir == 0) {
        pen.Ink(pen.Box(5.0f, 6.6f + b, 15.0f, 10.8f + b, 1.2f), kInk, 0.3f);
        // This goes to FillShape directly because Pen's Flat takes no fourth argument; the 1.5
        // units are scaled to pixels by pen.s like every other Pen width.
        FillShape(pen.canvas, pen.Circle(10, 8.7f + b, 3.0f), WithAlpha(eye, 0.45f), 1.5f * pen.s);
        pen.Flat(pen.Circle(10, 8.7f + b, 1.6f), eye);
        pen.Flat(pen.Circle(9.5f, 8.2f + b, 0.5f), kPaper);
        // Ear bolts at x 3.2 and 16.8 sit just past the head's sides at 3.4 and 16.6.
        pen.Ink(pen.Circle(3.2f, 8.6f + b, 1.0f), Darker(metal, 0.3f), 0.4f);
        pen.Ink(pen.Circle(16.8f, 8.6f + b, 1.0f), Darker(metal, 0.3f), 0.4f);
      } else if (dir == 1) {
        pen.Ink(pen.Box(3.0f, 6.6f + b, 8.8f, 10.8f + b, 1.2f), kInk, 0.3f);
        FillShape(pen.canvas, pen.Circle(5.2f, 8.7f + b, 2.6f), WithAlpha(eye, 0.45f), 1.5f * pen.s);
        pen.Flat(pen.Circle(5.2f, 8.7f + b, 1.5f), eye);
        pen.Ink(pen.Circle(12.8f, 8.6f + b, 1.3f), Darker(metal, 0.3f), 0.4f);
      } else {
        for (int i = 0; i < 3; ++i) pen.Flat(pen.Limb(6, 7 + i * 2.0f + b, 14, 7 + i * 2.0f + b, 0.4f), Darker(metal, 0.4f));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace imagegen
