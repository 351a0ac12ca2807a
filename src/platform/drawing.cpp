// Drawing pictures and rectangles with the current draw state.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/platform_state.h"

namespace platform {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// A clip of no area lets nothing through; SDL would take it as "no clip".
bool ClipLetsThrough() {
  const DrawState& d = session->draw;
  return !d.clip_on || (d.clip.w > 0 && d.clip.h > 0);
}

// A picture without any see-through pixel looks the same blended or not, and
// the software renderer copies it several times faster unblended.
SDL_BlendMode BlendFor(int transparent, bool opaque) {
  switch (session->draw.blend_mode) {
    case 1: return SDL_BLENDMODE_BLEND;
    case 2: return SDL_BLENDMODE_ADD;
    default: return transparent && !opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

Uint8 AmountFor() { return session->draw.blend_mode == 0 ? 255 : session->draw.blend_amount; }

// Blended or added at amount 0, a draw leaves every pixel as it was. The
// title draws its intro's white veil so on every frame after the intro: a
// full-screen blend the software renderer would otherwise pay for each time.
bool LeavesTargetAsItIs() { return session->draw.blend_mode != 0 && session->draw.blend_amount == 0; }

// The image's texture with the draw state applied, or null when there is
// nothing to draw. Colour and alpha mods are per-texture in SDL, so they are
// set before every draw.
Image* Prepare(int handle, int transparent) {
  if (!Rendering() || !ClipLetsThrough()) return nullptr;
  Image* image = ImageOf(handle);
  if (!image) return nullptr;
  const DrawState& d = session->draw;
  SDL_Texture* t = image->texture.get();
  SDL_SetTextureBlendMode(t, BlendFor(transparent, image->opaque));
  SDL_SetTextureAlphaMod(t, AmountFor());
  SDL_SetTextureColorMod(t, d.bright_r, d.bright_g, d.bright_b);
  return image;
}

SDL_RendererFlip FlipOf(int flip) { return flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE; }

// The game writes a quarter turn with pi as 3.1415926, a hair short of 90
// degrees; snapped to the exact quarter, SDL turns the picture by moving
// pixels instead of resampling it.
double DegreesOf(double radians) {
  const double degrees = radians * kDegreesPerRadian;
  const double quarter = std::round(degrees / 90.0) * 90.0;
  return std::abs(degrees - quarter) < 1e-4 ? quarter : degrees;
}

// The picture's tinted copy under the current brightness, made on first
// need. Tinting is per pixel and the copy is plain, so drawing the copy
// unmodulated gives the same pixels as tinting the picture as it is drawn.
SDL_Texture* TintedCopy(Image* image) {
  const DrawState& d = session->draw;
  const uint32_t tint = 0x1000000u | (d.bright_r << 16) | (d.bright_g << 8) | d.bright_b;
  if (image->tint == tint) return image->tinted.get();
  SDL_Renderer* r = session->renderer.get();
  Uint32 format = 0;
  SDL_QueryTexture(image->texture.get(), &format, nullptr, nullptr, nullptr);
  Owned<SDL_Texture> copy(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, image->w, image->h));
  if (!copy) return nullptr;
  SDL_SetRenderTarget(r, copy.get());
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderCopy(r, image->texture.get(), nullptr, nullptr);
  RestoreTarget();
  SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_NONE);
  image->tinted = std::move(copy);
  image->tint = tint;
  return image->tinted.get();
}

// A dimmed opaque picture (the backdrop behind every frame of a battle)
// comes from its tinted copy when it is drawn unturned.
SDL_Texture* TextureToDraw(Image* image, double angle, int flip) {
  const DrawState& d = session->draw;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(image->texture.get(), &blend);
  const bool tinted = d.bright_r != 255 || d.bright_g != 255 || d.bright_b != 255;
  if (!tinted || blend != SDL_BLENDMODE_NONE || image->target || angle != 0 || flip) return image->texture.get();
  SDL_Texture* copy = TintedCopy(image);
  return copy ? copy : image->texture.get();
}

int DrawScaledRotated(const SDL_FRect& dest, const SDL_FPoint& centre, double angle, Image* image, int flip) {
  return SDL_RenderCopyExF(session->renderer.get(), TextureToDraw(image, angle, flip), nullptr, &dest,
                           DegreesOf(angle), &centre, FlipOf(flip));
}

}  // namespace

}  // namespace platform

using namespace platform;

Colour RgbColor(int r, int g, int b) {
  return (static_cast<Colour>(std::clamp(r, 0, 255)) << 16) | (static_cast<Colour>(std::clamp(g, 0, 255)) << 8) |
         static_cast<Colour>(std::clamp(b, 0, 255));
}

int ClearTarget(int colour) {
  if (!Rendering()) return session ? 0 : -1;
  SDL_SetRenderDrawColor(session->renderer.get(), (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255);
  return SDL_RenderClear(session->renderer.get());
}

int DrawImageAt(int x, int y, int handle, int transparent) {
  Image* image = Prepare(handle, transparent);
  if (!image) return -1;
  if (LeavesTargetAsItIs()) return 0;
  const SDL_Rect dest{x, y, image->w, image->h};
  return SDL_RenderCopy(session->renderer.get(), image->texture.get(), nullptr, &dest);
}

int DrawImageCenteredF(float x, float y, double scale, double angle, int handle, int transparent, int flip) {
  Image* image = Prepare(handle, transparent);
  if (!image) return -1;
  if (LeavesTargetAsItIs()) return 0;
  const float w = static_cast<float>(image->w * scale);
  const float h = static_cast<float>(image->h * scale);
  return DrawScaledRotated(SDL_FRect{x - w / 2, y - h / 2, w, h}, SDL_FPoint{w / 2, h / 2}, angle, image, flip);
}

int DrawImageCentered(int x, int y, double scale, double angle, int handle, int transparent, int flip) {
  return DrawImageCenteredF(static_cast<float>(x), static_cast<float>(y), scale, angle, handle, transparent, flip);
}

int DrawImagePivoted(int x, int y, int px, int py, double scale, double angle, int handle, int transparent,
                     int flip) {
  Image* image = Prepare(handle, transparent);
  if (!image) return -1;
  if (LeavesTargetAsItIs()) return 0;
  const float s = static_cast<float>(scale);
  const SDL_FRect dest{x - px * s, y - py * s, image->w * s, image->h * s};
  return DrawScaledRotated(dest, SDL_FPoint{px * s, py * s}, angle, image, flip);
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int transparent) {
  Image* image = Prepare(handle, transparent);
  if (!image) return -1;
  if (LeavesTargetAsItIs()) return 0;
  // Geometry takes its colour from the vertices, so the brightness and the
  // blend amount travel there.
  const DrawState& d = session->draw;
  const SDL_Color c{static_cast<Uint8>(d.bright_r), static_cast<Uint8>(d.bright_g), static_cast<Uint8>(d.bright_b),
                    AmountFor()};
  SDL_SetTextureColorMod(image->texture.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(image->texture.get(), 255);
  const SDL_Vertex v[4] = {
      {SDL_FPoint{float(x1), float(y1)}, c, SDL_FPoint{0, 0}},
      {SDL_FPoint{float(x2), float(y2)}, c, SDL_FPoint{1, 0}},
      {SDL_FPoint{float(x3), float(y3)}, c, SDL_FPoint{1, 1}},
      {SDL_FPoint{float(x4), float(y4)}, c, SDL_FPoint{0, 1}},
  };
  const int order[6] = {0, 1, 2, 0, 2, 3};
  return SDL_RenderGeometry(session->renderer.get(), image->texture.get(), v, 4, order, 6);
}

int DrawRectangle(int x1, int y1, int x2, int y2, Colour colour, int filled) {
  if (!Rendering() || !ClipLetsThrough()) return -1;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2 || LeavesTargetAsItIs()) return 0;
  SDL_Renderer* r = session->renderer.get();
  SDL_SetRenderDrawBlendMode(r, BlendFor(0, true));
  SDL_SetRenderDrawColor(r, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, AmountFor());
  const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
  return filled ? SDL_RenderFillRect(r, &rect) : SDL_RenderDrawRect(r, &rect);
}
