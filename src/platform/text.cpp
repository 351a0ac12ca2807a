// Text in the game's one font. The font is found through fontconfig by the
// requested family with Japanese coverage, since every menu speaks Japanese.
// Rendered strings are kept as white textures and tinted at draw time: the
// menus redraw the same few strings every frame.
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/platform_state.h"

namespace platform {
namespace {

constexpr int kBoldFrom = 7;          // thicknesses from here on ask for a bold face
constexpr FcChar32 kHiraganaA = 0x3042;

// The best match for family + Japanese + weight, or empty when fontconfig
// knows no font that holds Japanese glyphs.
FontFile MatchFont(const std::string& family, bool bold) {
  FontFile found;
  if (!session->fontconfig_open && !FcInit()) return found;
  session->fontconfig_open = true;
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return found;
  FcChar8* file = nullptr;
  FcCharSet* chars = nullptr;
  const bool has_japanese = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                            FcCharSetHasChar(chars, kHiraganaA);
  if (has_japanese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &found.weight);
  }
  FcPatternDestroy(match);
  return found;
}

FontFile FindFont(const std::string& family, bool bold) {
  FontFile file = MatchFont(family, bold);
  return file.path.empty() ? MatchFont("", bold) : file;
}

bool Bold() { return session->font_thickness >= kBoldFrom; }

std::string SearchKey() { return session->font_face + (Bold() ? "\n+bold" : "\n+regular"); }

void AwaitFontSearch() {
  if (session->font_search.joinable()) session->font_search.join();
}

void OpenFont() {
  Session& s = *session;
  s.font_wanted_new = false;
  ClearTextCache();
  s.font.reset();
  AwaitFontSearch();
  const FontFile file = s.font_search_key == SearchKey() ? s.found_font : FindFont(s.font_face, Bold());
  if (file.path.empty()) return;
  s.font.reset(TTF_OpenFontIndex(file.path.c_str(), s.font_size, file.index));
  if (!s.font) return;
  TTF_SetFontHinting(s.font.get(), TTF_HINTING_LIGHT);
  // A Japanese font without a bold face gets a drawn-on bold instead.
  if (Bold() && file.weight < FC_WEIGHT_DEMIBOLD) TTF_SetFontStyle(s.font.get(), TTF_STYLE_BOLD);
}

CachedText* Rendered(const std::string& text) {
  Session& s = *session;
  auto it = s.text_cache.find(text);
  if (it != s.text_cache.end()) {
    s.text_ages.splice(s.text_ages.begin(), s.text_ages, it->second.age);
    return &it->second;
  }
  Owned<SDL_Surface> surface(TTF_RenderUTF8_Blended(s.font.get(), text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface) return nullptr;
  Owned<SDL_Texture> texture(SDL_CreateTextureFromSurface(s.renderer.get(), surface.get()));
  if (!texture) return nullptr;
  if (s.text_cache.size() >= kTextCacheLimit) {
    s.text_cache.erase(s.text_ages.back());
    s.text_ages.pop_back();
  }
  s.text_ages.push_front(text);
  CachedText& entry = s.text_cache[text];
  entry = CachedText{std::move(texture), surface->w, surface->h, s.text_ages.begin()};
  return &entry;
}

std::string Format(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

// Fontconfig reads its configuration and caches to find the font, tens of
// milliseconds: done on the main thread at the first text, it stalled the
// frame that opens the title's menu. The search runs on a worker from the
// first present instead, for the face and weight asked for then.
void StartFontSearch() {
  Session& s = *session;
  if (!Rendering() || !s.font_wanted_new || !s.font_search_key.empty()) return;
  s.font_search_key = SearchKey();
  s.font_search = std::thread([family = s.font_face, bold = Bold()] { session->found_font = FindFont(family, bold); });
}

void ClearTextCache() {
  if (!session) return;
  session->text_cache.clear();
  session->text_ages.clear();
}

// Fontconfig keeps its configuration until told to let go; ending it with
// the platform leaves nothing behind for the next start.
void CloseFont() {
  if (!session) return;
  AwaitFontSearch();
  session->font.reset();
  if (session->fontconfig_open) FcFini();
  session->fontconfig_open = false;
}

}  // namespace platform

using namespace platform;

void SelectFontFace(const char* face, int /*charset: the font is always Unicode*/) {
  if (!session) return;
  session->font_face = face ? face : "";
  session->font_wanted_new = true;
}

void SelectFontSize(int size) {
  if (!session || size <= 0) return;
  session->font_size = size;
  session->font_wanted_new = true;
}

void SelectFontThickness(int thickness) {
  if (!session) return;
  session->font_thickness = thickness;
  session->font_wanted_new = true;
}

int DrawTextF(int x, int y, Colour colour, const char* format, ...) {
  if (!Rendering() || !format) return -1;
  Session& s = *session;
  const DrawState& d = s.draw;
  if (d.clip_on && (d.clip.w <= 0 || d.clip.h <= 0)) return -1;
  if (s.font_wanted_new) OpenFont();
  if (!s.font) return -1;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  if (text.empty()) return 0;
  CachedText* entry = Rendered(text);
  if (!entry) return -1;
  SDL_Texture* t = entry->texture.get();
  // The glyphs are white; the colour and the brightness tint them together.
  SDL_SetTextureColorMod(t, ((colour >> 16) & 0xFF) * d.bright_r / 255, ((colour >> 8) & 0xFF) * d.bright_g / 255,
                         (colour & 0xFF) * d.bright_b / 255);
  SDL_SetTextureBlendMode(t, d.blend_mode == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(t, d.blend_mode == 0 ? 255 : d.blend_amount);
  const SDL_Rect dest{x, y, entry->w, entry->h};
  return SDL_RenderCopy(s.renderer.get(), t, nullptr, &dest);
}
