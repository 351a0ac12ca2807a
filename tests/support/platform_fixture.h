// Shared helpers of the test programs: the platform set up in the null or
// headless mode around each test, pixel probes of the back buffer, and small
// picture and sound files written at test time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

// PlatformInit in the given mode before each test, PlatformEnd after it.
class PlatformTest : public ::testing::Test {
 protected:
  explicit PlatformTest(PlatformMode mode) : mode_(mode) {}
  void SetUp() override;
  void TearDown() override;

 private:
  PlatformMode mode_;
};

class NullPlatformTest : public PlatformTest {
 protected:
  NullPlatformTest() : PlatformTest(PlatformMode::Null) {}
};

// Draws into the headless back buffer, cleared to black and targeted.
class HeadlessTest : public PlatformTest {
 protected:
  HeadlessTest() : PlatformTest(PlatformMode::Headless) {}
};

// The whole back buffer, 640 x 480 pixels 0x00RRGGBB.
class Picture {
 public:
  Picture();  // reads the back buffer now
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * 640 + x]; }
  int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
  int Blue(int x, int y) const { return At(x, y) & 0xFF; }
  // Pixels inside [x1, x2) x [y1, y2) that are not black.
  int LitIn(int x1, int y1, int x2, int y2) const;

 private:
  std::vector<uint32_t> pixels_;
};

// A fresh directory under the system's temporary folder, removed with all
// its files when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// A w x h PNG whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
bool WritePng(const std::string& path, int w, int h, const std::function<uint32_t(int x, int y)>& colour);
// A 16-bit stereo PCM WAV at `rate` frames a second; each frame is one
// sample value for both channels.
bool WriteWav(const std::string& path, int rate, const std::vector<int16_t>& frames);
bool WriteText(const std::string& path, const std::string& text);
