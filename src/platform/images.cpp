// Pictures: loading files and sheets, offscreens and captures of the screen.
#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/file_checks.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

int AddImage(Owned<SDL_Texture> texture, int w, int h, bool target, bool opaque) {
  return session->images.Add(Image{std::move(texture), w, h, target, opaque});
}

}  // namespace

// Only a PNG whose header claims a sane size is decoded; a text file named
// .png, a directory, a truncated file fail here too. Pictures end up in a 32-bit format with alpha so
// that sheets can be cut by byte offsets; one the decoder already gives is
// kept as it is, which spares a second copy of the large sheets.
Owned<SDL_Surface> LoadSurface(const char* path) {
  SDL_RWops* file = OpenAssetFile(path);
  if (!file || !PictureHeaderFits(file)) {
    if (file) SDL_RWclose(file);
    return nullptr;
  }
  Owned<SDL_Surface> loaded(IMG_Load_RW(file, 1));
  if (!loaded || loaded->w <= 0 || loaded->h <= 0) return nullptr;
  const Uint32 format = loaded->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) return loaded;
  return Owned<SDL_Surface>(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

namespace {

bool FitsTexture(int w, int h) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(session->renderer.get(), &info) != 0) return false;
  const bool w_ok = info.max_texture_width == 0 || w <= info.max_texture_width;
  const bool h_ok = info.max_texture_height == 0 || h <= info.max_texture_height;
  return w_ok && h_ok;
}

}  // namespace

// Both 32-bit formats the pictures come in keep alpha in the top byte.
bool AllOpaque(const SDL_Surface* surface, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row) {
    const auto* pixel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          row * surface->pitch) + x;
    for (int i = 0; i < w; ++i) {
      if ((pixel[i] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

// One texture from a w x h window of the surface at (x, y), copied straight
// from the sheet's bytes so that alpha survives untouched.
Owned<SDL_Texture> TextureFrom(SDL_Surface* surface, int x, int y, int w, int h) {
  if (!FitsTexture(w, h)) return nullptr;
  Owned<SDL_Texture> texture(
      SDL_CreateTexture(session->renderer.get(), surface->format->format, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!texture) return nullptr;
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  if (SDL_UpdateTexture(texture.get(), nullptr, pixels, surface->pitch) != 0) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace platform

using namespace platform;

int LoadImageFile(const char* path, int /*flags*/) {
  if (!Rendering()) return -1;
  Owned<SDL_Surface> surface = LoadSurface(path);
  if (!surface) return -1;
  const bool opaque = AllOpaque(surface.get(), 0, 0, surface->w, surface->h);
  // An opaque picture is copied, not blended: in the layout of the screen it
  // is a plain copy for the software renderer instead of a reordering of
  // every pixel.
  if (opaque && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return -1;
  }
  Owned<SDL_Texture> texture = TextureFrom(surface.get(), 0, 0, surface->w, surface->h);
  if (!texture) return -1;
  return AddImage(std::move(texture), surface->w, surface->h, false, opaque);
}

int LoadImageSheet(const char* path, int total, int across, int /*down*/, int w, int h, int* frames,
                   int /*flags*/) {
  if (!frames || total <= 0) return -1;
  for (int i = 0; i < total; ++i) frames[i] = -1;
  if (!Rendering() || across <= 0 || w <= 0 || h <= 0) return -1;
  Owned<SDL_Surface> sheet = LoadSurface(path);
  if (!sheet) return -1;
  const int rows = (total + across - 1) / across;
  if (std::min(total, across) * w > sheet->w || rows * h > sheet->h) return -1;
  std::vector<Owned<SDL_Texture>> cut;
  std::vector<bool> opaque;
  for (int i = 0; i < total; ++i) {
    const int x = (i % across) * w;
    const int y = (i / across) * h;
    cut.push_back(TextureFrom(sheet.get(), x, y, w, h));
    if (!cut.back()) return -1;
    opaque.push_back(AllOpaque(sheet.get(), x, y, w, h));
  }
  for (int i = 0; i < total; ++i) frames[i] = AddImage(std::move(cut[i]), w, h, false, opaque[i]);
  return 0;
}

int MakeOffscreen(int w, int h, int /*flags*/) {
  if (!session || w <= 0 || h <= 0) return -1;
  if (!Rendering()) return AddImage(nullptr, w, h, true, true);
  Owned<SDL_Texture> texture(
      SDL_CreateTexture(session->renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!texture) return -1;
  SDL_SetRenderTarget(session->renderer.get(), texture.get());
  SDL_SetRenderDrawColor(session->renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(session->renderer.get());
  RestoreTarget();
  return AddImage(std::move(texture), w, h, true, true);
}

int CopyScreenTo(int x1, int y1, int x2, int y2, int image, int /*flags*/) {
  if (!session) return -1;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (!Rendering()) return GetImageSize(image, nullptr, nullptr);
  Image* dest = ImageOf(image);
  if (!dest || !dest->target || x2 == x1 || y2 == y1) return -1;
  const SDL_Rect from{x1, y1, x2 - x1, y2 - y1};
  const SDL_Rect to{0, 0, x2 - x1, y2 - y1};
  SDL_SetRenderTarget(session->renderer.get(), dest->texture.get());
  SDL_SetTextureBlendMode(session->back_buffer.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(session->back_buffer.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(session->back_buffer.get(), 255);
  SDL_RenderCopy(session->renderer.get(), session->back_buffer.get(), &from, &to);
  RestoreTarget();
  return 0;
}

int OffscreenLosses() { return session ? session->offscreen_losses : 0; }

void FreeImage(int image) {
  if (!session || !session->images.Find(image)) return;
  FinishPendingFrame(image);
  if (session->target == image) {
    session->target = kBackBufferTarget;
    RestoreTarget();
  }
  session->images.Release(image);
}

int GetImageSize(int image, int* w, int* h) {
  const Image* found = session ? session->images.Find(image) : nullptr;
  if (!found || found->w <= 0) return -1;
  if (w) *w = found->w;
  if (h) *h = found->h;
  return 0;
}
