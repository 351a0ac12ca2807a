// The shared body of every character: shadow, legs, torso and arms.
#include "images/figure.h"

namespace imagegen {

namespace {

// The girls' skirts flare from the waist over the top of the legs.
void DrawSkirt(const Pen& pen, const Look& look, int dir) {
  if (look.build != Build::Princess && look.build != Build::Ponytail) return;
  const float b = pen.bob, hem = look.build == Build::Princess ? 23.8f : 22.6f;
  const float half_top = dir == 1 ? 3.0f : 4.6f, half_hem = dir == 1 ? 4.8f : 6.6f;
  pen.Ink(pen.Poly({{10 - half_top, 18.4f + b}, {10 + half_top, 18.4f + b}, {10 + half_hem, hem + b}, {10 - half_hem, hem + b}}),
          look.bottom);
  pen.Flat(pen.Box(10 - half_hem + 0.8f, hem + b - 1.4f, 10 + half_hem - 0.8f, hem + b - 0.6f, 0.4f), WithAlpha(look.accent, 0.9f));
}

}  // namespace

void DrawLegs(const Pen& pen, const Look& look, int dir, int swing) {
  pen.Flat(pen.Ellipse(10, 26.6f, 5.5f, 1.4f), WithAlpha(kInk, 0.3f));
  const float r = IsRobot(look.build) ? 1.2f : 1.6f;
  if (dir == 1) {
    // Side view: the legs scissor forwards and back; the far leg is shaded.
    const float front = 10 - 2.2f * swing, back = 10 + 2.2f * swing;
    pen.Ink(pen.Limb(10, 20.5f, back, 25.0f, r), Darker(look.bottom, 0.25f));
    pen.Ink(pen.Ellipse(back - 0.6f, 25.6f, 2.0f, 1.2f), Darker(look.shoes, 0.25f));
    pen.Ink(pen.Limb(10, 20.5f, front, 25.0f, r), look.bottom);
    pen.Ink(pen.Ellipse(front - 0.6f, 25.6f, 2.0f, 1.2f), look.shoes);
    return;
  }
  // Front and back: the stepping leg lifts a little.
  const float lift_left = swing > 0 ? 1.0f : 0.0f, lift_right = swing < 0 ? 1.0f : 0.0f;
  pen.Ink(pen.Limb(8, 20.5f, 8, 25.0f - lift_left, r), look.bottom);
  pen.Ink(pen.Limb(12, 20.5f, 12, 25.0f - lift_right, r), look.bottom);
  pen.Ink(pen.Ellipse(8, 25.6f - lift_left, 2.0f, 1.2f), look.shoes);
  pen.Ink(pen.Ellipse(12, 25.6f - lift_right, 2.0f, 1.2f), look.shoes);
}

void DrawBody(const Pen& pen, const Look& look, int dir, int swing) {
  const float b = pen.bob;
  const Rgba hand = IsRobot(look.build) ? Darker(look.top, 0.3f) : look.skin;
  if (dir == 1) {
    pen.Ink(pen.Box(7, 14.5f + b, 13, 21.8f + b, 2.4f), look.top);
    DrawSkirt(pen, look, dir);
    const float reach = 1.9f * swing;
    pen.Ink(pen.Limb(10.2f, 16 + b, 10.2f + reach, 20.2f + b, 1.3f), Darker(look.top, 0.12f));
    pen.Ink(pen.Circle(10.2f + reach, 20.6f + b, 1.2f), hand);
    return;
  }
  // Front and back: the arms swing against the legs.
  pen.Ink(pen.Limb(5.6f, 16 + b, 4.6f, 20.2f + b + 0.7f * swing, 1.3f), Darker(look.top, 0.12f));
  pen.Ink(pen.Limb(14.4f, 16 + b, 15.4f, 20.2f + b - 0.7f * swing, 1.3f), Darker(look.top, 0.12f));
  pen.Ink(pen.Circle(4.6f, 20.8f + b + 0.7f * swing, 1.2f), hand);
  pen.Ink(pen.Circle(15.4f, 20.8f + b - 0.7f * swing, 1.2f), hand);
  pen.Ink(pen.Box(5.5f, 14.5f + b, 14.5f, 21.8f + b, 2.4f), look.top);
  if (dir == 0) pen.Flat(pen.Box(8.6f, 15 + b, 11.4f, 17.2f + b, 1.0f), WithAlpha(look.accent, 0.9f));
  DrawSkirt(pen, look, dir);
}

}  // namespace imagegen
