// Reading pictures back, for rendering tests, replay shots and screenshots.
#include <SDL_image.h>

#include "platform/platform_state.h"

namespace platform {
namespace {

// Pixels of a texture as 0x00RRGGBB. Every texture is first copied, blend
// mode none, into a plain target of its size, so loaded pictures read back
// the same way as offscreens.
bool ReadTexture(SDL_Texture* texture, int w, int h, uint32_t* pixels) {
  SDL_Renderer* r = session->renderer.get();
  Owned<SDL_Texture> copy(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!copy) return false;
  SDL_SetRenderTarget(r, copy.get());
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
  SDL_GetTextureAlphaMod(texture, &ca);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(r, texture, nullptr, nullptr);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, cr, cg, cb);
  SDL_SetTextureAlphaMod(texture, ca);
  const bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, pixels, w * 4) == 0;
  RestoreTarget();
  if (ok) {
    for (int i = 0; i < w * h; ++i) pixels[i] &= 0x00FFFFFF;
  }
  return ok;
}

}  // namespace
}  // namespace platform

using namespace platform;

bool ReadBackBuffer(uint32_t* pixels) {
  if (!Rendering() || !pixels) return false;
  return ReadTexture(session->back_buffer.get(), kScreenW, kScreenH, pixels);
}

bool ReadImagePixels(int image, uint32_t* pixels, int w, int h) {
  Image* found = ImageOf(image);
  if (!Rendering() || !found || !pixels || w != found->w || h != found->h) return false;
  return ReadTexture(found->texture.get(), w, h, pixels);
}

bool SaveBackBufferPng(const std::string& path) {
  if (!Rendering()) return false;
  Owned<SDL_Surface> picture(SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888));
  if (!picture || !ReadBackBuffer(static_cast<uint32_t*>(picture->pixels))) return false;
  // The file is closed here rather than by the encoder, so that a write the
  // system only refuses at the final flush (a full disk) still counts.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) return false;
  const bool encoded = IMG_SavePNG_RW(picture.get(), file, 0) == 0;
  return SDL_RWclose(file) == 0 && encoded;
}
