// Sheets decoded on a worker thread while the game goes on: the confetti
// sheet of the result screen is by far the largest picture, and neither the
// first picture nor the memory of the whole run should wait for it.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/file_checks.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

// ---- The worker -------------------------------------------------------

void HandOver(PendingSheet& p, int strip, SDL_Surface* pixels) {
  std::lock_guard<std::mutex> hold(p.lock);
  p.strips[strip].reset(pixels);
  p.strips_decoded = strip + 1;
  p.strip_ready.notify_all();
}

void ReadFromFile(png_structp png, png_bytep data, png_size_t size) {
  auto* file = static_cast<SDL_RWops*>(png_get_io_ptr(png));
  if (SDL_RWread(file, data, 1, size) != size) png_error(png, "the file ends early");
}

// Only whole frames are cut: a sheet narrower or shorter than its frames
// need gives none.
bool HoldsTheFrames(const PendingSheet& p, int width, int height) {
  const int total = static_cast<int>(p.frames.size());
  return std::min(total, p.across) * p.w <= width && static_cast<int>(p.strips.size()) * p.h <= height;
}

// Reads an 8-bit RGBA, non-interlaced PNG (the form the asset generator
// writes) row by row, handing over a strip of h rows at a time; its bytes
// are the general loader's, RGBA in memory order. False, having handed over
// nothing, for a PNG of another form. No C++ object lives across the
// decoder's error jump.
bool ReadStrips(SDL_RWops* file, PendingSheet& p) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  SDL_Surface* volatile strip = nullptr;
  volatile bool handled = false;
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    SDL_FreeSurface(strip);
    png_destroy_read_struct(&png, &info, nullptr);
    return handled;
  }
  png_set_read_fn(png, file, ReadFromFile);
  png_read_info(png, info);
  const bool plain = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
                     png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  handled = plain;
  if (plain && HoldsTheFrames(p, width, height)) {
    for (int s = 0; s < static_cast<int>(p.strips.size()); ++s) {
      strip = SDL_CreateRGBSurfaceWithFormat(0, width, p.h, 32, SDL_PIXELFORMAT_RGBA32);
      if (strip == nullptr) png_error(png, "no memory for a strip");
      for (int y = 0; y < p.h; ++y) {
        png_read_row(png, static_cast<png_bytep>(strip->pixels) + y * strip->pitch, nullptr);
      }
      HandOver(p, s, strip);
      strip = nullptr;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return handled;
}

// Any other picture the general loader reads whole, then gives as strips.
void SliceWhole(PendingSheet& p, const char* path) {
  Owned<SDL_Surface> sheet = LoadSurface(path);
  if (!sheet || !HoldsTheFrames(p, sheet->w, sheet->h)) return;
  for (int s = 0; s < static_cast<int>(p.strips.size()); ++s) {
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, sheet->w, p.h, 32, sheet->format->format);
    if (strip == nullptr) return;
    for (int y = 0; y < p.h; ++y) {
      SDL_memcpy(static_cast<uint8_t*>(strip->pixels) + y * strip->pitch,
                 static_cast<const uint8_t*>(sheet->pixels) + (s * p.h + y) * sheet->pitch, sheet->w * 4);
    }
    HandOver(p, s, strip);
  }
}

void Decode(PendingSheet* p, const std::string& path) {
  SDL_RWops* file = OpenAssetFile(path.c_str());
  const bool handled = file != nullptr && ReadStrips(file, *p);
  if (file != nullptr) SDL_RWclose(file);
  if (!handled) SliceWhole(*p, path.c_str());
  std::lock_guard<std::mutex> hold(p->lock);
  p->finished = true;
  p->strip_ready.notify_all();
}

// ---- The main thread --------------------------------------------------

void Start(PendingSheet& p) {
  if (p.started) return;
  p.started = true;
  p.worker = std::thread(Decode, &p, p.path);
}

bool Finished(PendingSheet& p) {
  std::lock_guard<std::mutex> hold(p.lock);
  return p.finished;
}

// The next sheet waiting for its turn, once no started one is still being
// decoded.
void StartNextSheet() {
  for (std::unique_ptr<PendingSheet>& p : session->pending_sheets) {
    if (!p->started) {
      Start(*p);
      return;
    }
    if (!Finished(*p)) return;
  }
}

bool StripReady(PendingSheet& p, int strip) {
  std::lock_guard<std::mutex> hold(p.lock);
  return p.strips_decoded > strip || p.finished;
}

// The strip, once the worker has handed it over; null when it never will.
SDL_Surface* AwaitStrip(PendingSheet& p, int strip) {
  Start(p);
  std::unique_lock<std::mutex> hold(p.lock);
  p.strip_ready.wait(hold, [&] { return p.strips_decoded > strip || p.finished; });
  return p.strips[strip].get();
}

// Gives frame `i` its texture, or leaves it empty (drawn as nothing, sized
// as a freed picture) when the sheet could not be decoded. A strip is let go
// once its frames are done.
void CutFrame(PendingSheet& p, int i) {
  Image* image = session->images.Find(p.frames[i]);
  if (image == nullptr || image->pending_sheet < 0) return;
  const int s = i / p.across;
  SDL_Surface* strip = AwaitStrip(p, s);
  const int x = (i % p.across) * p.w;
  Owned<SDL_Texture> texture;
  if (strip != nullptr) texture = TextureFrom(strip, x, 0, p.w, p.h);
  *image = texture ? Image{std::move(texture), p.w, p.h, false, AllOpaque(strip, x, 0, p.w, p.h)} : Image{};
  if (--p.row_left[s] == 0) {
    std::lock_guard<std::mutex> hold(p.lock);
    p.strips[s].reset();
  }
}

}  // namespace

Image* FinishPendingFrame(int handle) {
  Image* image = session->images.Find(handle);
  if (image == nullptr || image->pending_sheet < 0) return image;
  CutFrame(*session->pending_sheets[image->pending_sheet], image->pending_frame);
  return session->images.Find(handle);
}

void CutDecodedFrames(int count) {
  if (!Rendering()) return;
  StartNextSheet();
  for (std::unique_ptr<PendingSheet>& p : session->pending_sheets) {
    for (; count > 0 && p->next < static_cast<int>(p->frames.size()); ++p->next) {
      const Image* image = session->images.Find(p->frames[p->next]);
      if (image == nullptr || image->pending_sheet < 0) continue;
      if (!StripReady(*p, p->next / p->across)) break;
      CutFrame(*p, p->next);
      --count;
    }
  }
}

}  // namespace platform

using namespace platform;

int LoadImageSheetLater(const char* path, int total, int across, int /*down*/, int w, int h, int* frames) {
  if (frames == nullptr || total <= 0) return -1;
  for (int i = 0; i < total; ++i) frames[i] = -1;
  if (!Rendering() || path == nullptr || across <= 0 || w <= 0 || h <= 0) return -1;
  // A file that is no sane picture is refused now, as a whole picture is.
  SDL_RWops* file = OpenAssetFile(path);
  const bool fits = file != nullptr && PictureHeaderFits(file);
  if (file != nullptr) SDL_RWclose(file);
  if (!fits) return -1;
  Session& s = *session;
  auto sheet = std::make_unique<PendingSheet>();
  PendingSheet& p = *sheet;
  p.across = across;
  p.w = w;
  p.h = h;
  const int strips = (total + across - 1) / across;
  p.strips.resize(strips);
  p.row_left.assign(strips, 0);
  for (int i = 0; i < total; ++i) {
    Image image;
    image.w = w;
    image.h = h;
    image.pending_sheet = static_cast<int>(s.pending_sheets.size());
    image.pending_frame = i;
    p.frames.push_back(s.images.Add(std::move(image)));
    if (p.frames.back() < 0) continue;  // the table is full: never cut
    ++p.row_left[i / across];
  }
  p.path = path;
  std::copy(p.frames.begin(), p.frames.end(), frames);
  s.pending_sheets.push_back(std::move(sheet));
  StartNextSheet();
  return 0;
}
