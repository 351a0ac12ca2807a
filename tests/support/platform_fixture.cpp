/*
 * Supports the platform tests. The fixture sets the mode and starts the platform before each test,
 * then ends it after. Picture copies the back buffer once, when it is made. TempDir owns a
 * uniquely named temporary folder, and the Write functions produce PNG, WAV and text files.
 */
#include "support/platform_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <random>

void PlatformTest::SetUp() {
  SetPlatformMode(mode_);
  // A failed start stops the test here and shows the platform's own error text.
  ASSERT_EQ(PlatformInit(), 0) << PlatformErrorText();
  ASSERT_EQ(TargetBackBuffer(-2), 0);
}

void PlatformTest::TearDown() {
  PlatformEnd();
  SetPlatformMode(PlatformMode::Null);
}

// The pixels start at zero, so a failed read gives an all-black picture as well as the failure.
Picture::Picture() : pixels_(640 * 480, 0) { EXPECT_TRUE(ReadBackBuffer(pixels_.data())); }

int Picture::LitIn(int x1, int y1, int x2, int y2) const {
  int lit = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) lit += At(x, y) != 0 ? 1 : 0;
  }
  return lit;
}

TempDir::TempDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name already exists, so the loop draws a new random
  // name until one is free.
  for (;;) {
    auto candidate = base / ("mirelto-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      dir_ = candidate.string();
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(dir_, ignored);
}

bool WritePng(const std::string& path, int w, int h, const std::function<uint32_t(int x, int y)>& colour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  for (int y = 0; y < h; ++y) {
    // Rows are found through pitch, which can be wider than w times 4 bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] = colour(x, y);
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

namespace {

// Writes the low byte first: 0x1234 in 2 bytes gives 0x34, then 0x12.
void PutLe(std::FILE* f, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), f);
}

}  // namespace

bool WriteWav(const std::string& path, int rate, const std::vector<int16_t>& frames) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t data_bytes = static_cast<uint32_t>(frames.size() * 4);
  std::fputs("RIFF", f);
  // 36 counts the WAVE tag, the 24-byte fmt chunk and the 8-byte data header: 4 + 24 + 8.
  PutLe(f, 36 + data_bytes, 4);
  std::fputs("WAVEfmt ", f);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 2, 2);  // stereo
  PutLe(f, static_cast<uint32_t>(rate), 4);
  PutLe(f, static_cast<uint32_t>(rate) * 4, 4);
  PutLe(f, 4, 2);
  PutLe(f, 16, 2);
  std::fputs("data", f);
  PutLe(f, data_bytes, 4);
  for (int16_t sample : frames) {
    // The same sample goes to both channels, and the cast keeps its two's-complement bits.
    PutLe(f, static_cast<uint16_t>(sample), 2);
    PutLe(f, static_cast<uint16_t>(sample), 2);
  }
  return std::fclose(f) == 0;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  return std::fclose(f) == 0;
}
