/*
 * Renders text with SDL_ttf in a bold Japanese font found through fontconfig, then turns each
 * rendering into a coverage mask. The mask is stamped onto a canvas with a paint. OpenTextFont
 * must run before any RenderText, because FontOfSize opens the file it finds. Fonts are opened
 * once per size and kept until CloseTextFont, and any failure prints a message and exits the
 * process.
 */
#include "draw/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace imagegen {

namespace {

std::string font_file;
int font_index = 0;
// One open font per point size, shared by every call at that size, so per-call settings such as
// the outline have to be put back.
std::map<int, TTF_Font*> fonts_by_size;

TTF_Font* FontOfSize(int size) {
  auto it = fonts_by_size.find(size);
  if (it != fonts_by_size.end()) return it->second;
  // font_index picks the face inside a collection file.
  TTF_Font* font = TTF_OpenFontIndex(font_file.c_str(), size, font_index);
  if (font == nullptr) {
    std::fprintf(stderr, "mirelto-assetgen: cannot open %s: %s\n", font_file.c_str(), TTF_GetError());
    std::exit(1);
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_by_size[size] = font;
  return font;
}

}  // namespace

void OpenTextFont() {
  // TTF_Init is skipped when the library is already up.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "mirelto-assetgen: no font library: %s\n", TTF_GetError());
    std::exit(1);
  }
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK JP:weight=bold:lang=ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    font_file = reinterpret_cast<const char*>(file);
    // A match without an index entry is read as face 0.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &font_index) != FcResultMatch) font_index = 0;
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (font_file.empty()) {
    std::fprintf(stderr, "mirelto-assetgen: fontconfig finds no Japanese font (install fonts-noto-cjk)\n");
    std::exit(1);
  }
}

void CloseTextFont() {
  for (auto& [size, font] : fonts_by_size) TTF_CloseFont(font);
  fonts_by_size.clear();
  TTF_Quit();
  FcFini();
}

TextMask RenderText(const std::string& utf8, int size, int outline) {
  TTF_Font* font = FontOfSize(size);
  // The outline is reset straight after rendering because later calls share the cached font.
  TTF_SetFontOutline(font, outline);
  // White text puts the glyph shape in the alpha channel alone.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_SetFontOutline(font, 0);
  if (rendered == nullptr) {
    std::fprintf(stderr, "mirelto-assetgen: cannot set text \"%s\": %s\n", utf8.c_str(), TTF_GetError());
    std::exit(1);
  }
  // Converted to RGBA32 so that byte 3 of each pixel is alpha whatever format the renderer
  // returned.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  TextMask mask;
  mask.w = surface->w;
  mask.h = surface->h;
  mask.coverage.resize(static_cast<size_t>(mask.w) * mask.h);
  for (int y = 0; y < mask.h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    for (int x = 0; x < mask.w; ++x) mask.coverage[static_cast<size_t>(y) * mask.w + x] = row[x * 4 + 3] / 255.0f;
  }
  SDL_FreeSurface(surface);
  return mask;
}

void StampMask(Canvas& canvas, const TextMask& mask, int x, int y, const Paint& paint) {
  for (int my = 0; my < mask.h; ++my)
    for (int mx = 0; mx < mask.w; ++mx) {
      const float c = mask.coverage[static_cast<size_t>(my) * mask.w + mx];
      // The paint is sampled at the canvas pixel's centre, so gradients line up with shapes drawn
      // on the same canvas.
      if (c > 0.0f) canvas.Blend(x + mx, y + my, paint(x + mx + 0.5f, y + my + 0.5f), c);
    }
}

void DrawCentredText(Canvas& canvas, const std::string& utf8, float cx, float cy, const TextStyle& style) {
  const TextMask body = RenderText(utf8, style.size);
  // Positions truncate toward zero.
  const int x = static_cast<int>(cx - body.w / 2.0f), y = static_cast<int>(cy - body.h / 2.0f);
  if (style.outline_width > 0) {
    const TextMask rim = RenderText(utf8, style.size, style.outline_width);
    // The outlined text is laid out a few pixels wider than the plain text;
    // centre both masks on the same point.
    const int rx = static_cast<int>(cx - rim.w / 2.0f), ry = static_cast<int>(cy - rim.h / 2.0f);
    // Layers go shadow, then outline, then body, each over the last; without an outline the shadow
    // is cast from the body mask.
    if (style.shadow > 0)
      StampMask(canvas, rim, rx + style.shadow, ry + style.shadow, Solid(Hex(0x000000, 0.35f)));
    StampMask(canvas, rim, rx, ry, Solid(style.outline));
  } else if (style.shadow > 0) {
    StampMask(canvas, body, x + style.shadow, y + style.shadow, Solid(Hex(0x000000, 0.35f)));
  }
  StampMask(canvas, body, x, y, style.fill);
}

}  // namespace imagegen
