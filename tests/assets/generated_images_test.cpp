// The pictures of the asset generator, drawn once into a temporary folder and
// read back the way the game reads them: decoded PNG files of the sizes the
// game cuts and places.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_paths.h"
#include "generate.h"
#include "support/platform_fixture.h"
#include "support/same_files.h"

namespace {

namespace ap = asset_path;
namespace fs = std::filesystem;

struct Decoded {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // R, G, B, A row by row

  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
};

Decoded Decode(const fs::path& file) {
  Decoded out;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  out.w = rgba->w;
  out.h = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.w) * out.h * 4);
  for (int y = 0; y < out.h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, out.w * 4,
                &out.rgba[static_cast<size_t>(y) * out.w * 4]);
  SDL_FreeSurface(rgba);
  return out;
}

struct Rect {
  int x, y, w, h;
};

int OpaqueIn(const Decoded& d, Rect r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += d.Alpha(x, y) >= 128;
  return n;
}

// Connected groups of pixels passing `inside` within r (4-neighbours), as
// centroids, ignoring specks under `min_size` pixels.
struct Blob {
  float x, y;
};
template <typename Inside>
std::vector<Blob> Blobs(const Decoded& d, Rect r, Inside inside, int min_size) {
  std::vector<char> seen(static_cast<size_t>(r.w) * r.h, 0);
  std::vector<Blob> blobs;
  std::vector<std::pair<int, int>> stack;
  for (int y0 = 0; y0 < r.h; ++y0)
    for (int x0 = 0; x0 < r.w; ++x0) {
      if (seen[static_cast<size_t>(y0) * r.w + x0] || !inside(d.At(r.x + x0, r.y + y0))) continue;
      float sx = 0, sy = 0;
      int n = 0;
      stack.assign(1, {x0, y0});
      seen[static_cast<size_t>(y0) * r.w + x0] = 1;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        sx += x;
        sy += y;
        ++n;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= r.w || ny[k] >= r.h) continue;
          char& s = seen[static_cast<size_t>(ny[k]) * r.w + nx[k]];
          if (s || !inside(d.At(r.x + nx[k], r.y + ny[k]))) continue;
          s = 1;
          stack.push_back({nx[k], ny[k]});
        }
      }
      if (n >= min_size) blobs.push_back({sx / n, sy / n});
    }
  return blobs;
}

// The pips that tell the players apart besides their colour: the game's
// warm white at full strength.
bool IsPip(const uint8_t* p) { return p[3] == 255 && p[0] >= 250 && p[1] >= 243 && p[2] >= 228; }

class GeneratedImages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    GenerateImages(Root());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path Root() { return fs::path(dir_->Path("images")); }
  static Decoded Load(const char* relative) { return Decode(Root() / relative); }

 private:
  static TempDir* dir_;
};

TempDir* GeneratedImages::dir_ = nullptr;

TEST_F(GeneratedImages, EveryPictureDecodesAtTheSizeTheGamePlacesOrCutsIt) {
  struct Expect {
    const char* path;
    int w, h;  // 0 = any size the picture chooses
  };
  std::vector<Expect> table = {
      {ap::kBackdrop, 640, 480},
      {ap::kWhite, 640, 480},
      {ap::kLogo, 0, 0},
      {ap::kOptionTitle, 0, 0},
      {ap::kConfigTitle, 0, 0},
      {ap::kPressButton, 0, 0},
      {ap::kEntryTitle, 0, 0},
      {ap::kNetwork, 0, 0},
      {ap::kDialog, 0, 0},
      {ap::kLose, 0, 0},
      {ap::kBlock, 0, 0},
      {ap::kTitleArt, 0, 0},
      {ap::kMark, 0, 0},
      {ap::kOrb, 0, 0},
      // The bombs turn about pixel (15, 20): their centre.
      {ap::kBomb[0], 30, 40},
      {ap::kBomb[1], 30, 40},
      {ap::kBomb[2], 30, 40},
      {ap::kWaveSheet, ap::kWaveAcross * ap::kWaveW, ap::kWaveDown * ap::kWaveH},
      {ap::kConfettiSheet, ap::kConfettiAcross * ap::kConfettiW, ap::kConfettiDown * ap::kConfettiH},
  };
  for (const char* digit : ap::kCountDigit) table.push_back({digit, 0, 0});
  for (const char* sheet : ap::kCharSheet) table.push_back({sheet, ap::kCharAcross * ap::kCharW, ap::kCharDown * ap::kCharH});
  for (const char* panel : ap::kPanel) table.push_back({panel, 60, 40});  // a cell's top face

  for (const Expect& e : table) {
    SCOPED_TRACE(e.path);
    const Decoded d = Load(e.path);
    ASSERT_GT(d.w, 0) << "missing or undecodable";
    if (e.w != 0) {
      EXPECT_EQ(d.w, e.w);
      EXPECT_EQ(d.h, e.h);
    }
    EXPECT_GT(OpaqueIn(d, {0, 0, d.w, d.h}), 0) << "nothing visible";
  }
  // The screen shots come from real screens; the generator leaves them be.
  for (const char* shot : {ap::kShotEntry, ap::kShotConfig, ap::kShotOption}) EXPECT_FALSE(fs::exists(Root() / shot)) << shot;
}

// An English picture takes the place of its Japanese one on the same screen,
// so it has the same size: its text fits the Japanese picture's box.
TEST_F(GeneratedImages, EnglishPicturesAreTheSizeOfTheirJapaneseOnes) {
  const std::pair<const char*, const char*> pairs[] = {
      {ap::kOptionTitle, ap::kOptionTitleEn}, {ap::kConfigTitle, ap::kConfigTitleEn},
      {ap::kPressButton, ap::kPressButtonEn}, {ap::kEntryTitle, ap::kEntryTitleEn},
      {ap::kNetwork, ap::kNetworkEn},
  };
  for (const auto& [ja, en] : pairs) {
    SCOPED_TRACE(en);
    const Decoded japanese = Load(ja);
    const Decoded english = Load(en);
    ASSERT_GT(english.w, 0) << "missing or undecodable";
    EXPECT_EQ(english.w, japanese.w);
    EXPECT_EQ(english.h, japanese.h);
    EXPECT_NE(english.rgba, japanese.rgba);
  }
}

TEST_F(GeneratedImages, PicturesThatCoverTheirAreaAreOpaqueEverywhere) {
  // The backdrop and the intro's white are drawn over black, the panels
  // make the whole top face of a cell.
  std::vector<const char*> covering = {ap::kBackdrop, ap::kWhite};
  for (const char* panel : ap::kPanel) covering.push_back(panel);
  for (const char* path : covering) {
    const Decoded d = Load(path);
    ASSERT_GT(d.w, 0) << path;
    EXPECT_EQ(OpaqueIn(d, {0, 0, d.w, d.h}), d.w * d.h) << path;
  }
  const Decoded white = Load(ap::kWhite);
  EXPECT_TRUE(std::all_of(white.rgba.begin(), white.rgba.end(), [](uint8_t v) { return v == 255; }));
}

TEST_F(GeneratedImages, EveryCharacterFrameShowsAFigureThatWalks) {
  for (int sheet = 0; sheet < 7; ++sheet) {
    const Decoded d = Load(ap::kCharSheet[sheet]);
    ASSERT_EQ(d.w, ap::kCharAcross * ap::kCharW) << ap::kCharSheet[sheet];
    for (int row = 0; row < ap::kCharDown; ++row) {
      for (int col = 0; col < ap::kCharAcross; ++col) {
        SCOPED_TRACE(std::string(ap::kCharSheet[sheet]) + " frame " + std::to_string(row * 4 + col));
        // A figure fills a good part of its 20 x 28 frame and stays inside it.
        const Rect frame{col * ap::kCharW, row * ap::kCharH, ap::kCharW, ap::kCharH};
        EXPECT_GT(OpaqueIn(d, frame), ap::kCharW * ap::kCharH / 4);
        const Rect inner{frame.x + 1, frame.y + 1, frame.w - 2, frame.h - 2};
        EXPECT_EQ(OpaqueIn(d, frame), OpaqueIn(d, inner)) << "the figure touches the frame's edge";
      }
      // The stepping frames differ from the standing one.
      for (int col : {1, 3}) {
        int changed = 0;
        for (int y = 0; y < ap::kCharH; ++y)
          for (int x = 0; x < ap::kCharW; ++x)
            changed += !std::equal(d.At(x, row * ap::kCharH + y), d.At(x, row * ap::kCharH + y) + 4,
                                   d.At(col * ap::kCharW + x, row * ap::kCharH + y));
        EXPECT_GT(changed, 10) << ap::kCharSheet[sheet] << " row " << row << " step " << col;
      }
    }
  }
}

TEST_F(GeneratedImages, PanelsAndWavesCarryTheirPlayersPipsAndWavesPointDown) {
  const Decoded waves = Load(ap::kWaveSheet);
  ASSERT_EQ(waves.w, ap::kWaveAcross * ap::kWaveW);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE("player " + std::to_string(p + 1));
    const Decoded panel = Load(ap::kPanel[p]);
    ASSERT_EQ(panel.w, 60);
    EXPECT_EQ(Blobs(panel, {0, 0, 60, 40}, IsPip, 3).size(), static_cast<size_t>(p + 1));

    const Rect frame{p * ap::kWaveW, 0, ap::kWaveW, ap::kWaveH};
    EXPECT_EQ(Blobs(waves, frame, IsPip, 2).size(), static_cast<size_t>(p + 1));
    // At angle 0 the wave travels down: its weight lies below the middle.
    float mass = 0, moment = 0;
    for (int y = 0; y < frame.h; ++y)
      for (int x = 0; x < frame.w; ++x) {
        mass += waves.Alpha(frame.x + x, y);
        moment += waves.Alpha(frame.x + x, y) * (y + 0.5f);
      }
    ASSERT_GT(mass, 0);
    EXPECT_GT(moment / mass, frame.h * 0.55f);
  }
}

TEST_F(GeneratedImages, BombsLeaveTheirCentreDarkForTheWhiteCount) {
  for (const char* path : ap::kBomb) {
    const Decoded d = Load(path);
    ASSERT_EQ(d.w, 30) << path;
    // Where the count is written: about 16 x 22 pixels round the pivot.
    float light = 0;
    int n = 0;
    for (int y = 12; y < 30; ++y)
      for (int x = 9; x < 22; ++x, ++n) {
        const uint8_t* p = d.At(x, y);
        light += (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * (p[3] / 255.0f);
      }
    EXPECT_LT(light / n, 0.35f) << path;
  }
}

TEST_F(GeneratedImages, ConfettiFallsOnWithoutAJumpFromTheLastFrameToTheFirst) {
  const Decoded sheet = Load(ap::kConfettiSheet);
  ASSERT_EQ(sheet.w, ap::kConfettiAcross * ap::kConfettiW);
  std::vector<std::vector<Blob>> pieces;
  for (int k = 0; k < ap::kConfettiFrames; ++k) {
    const Rect frame{(k % ap::kConfettiAcross) * ap::kConfettiW, (k / ap::kConfettiAcross) * ap::kConfettiH,
                     ap::kConfettiW, ap::kConfettiH};
    pieces.push_back(Blobs(sheet, frame, [](const uint8_t* p) { return p[3] >= 64; }, 4));
    ASSERT_GT(pieces.back().size(), 50u) << "frame " << k;
  }
  // How far, on average, a piece of frame b lies from the nearest piece of
  // frame a: small between neighbouring frames of a smooth fall, large
  // between frames that do not follow each other.
  auto gap = [&](int a, int b) {
    double total = 0;
    for (const Blob& q : pieces[b]) {
      float best = 1e9f;
      for (const Blob& p : pieces[a]) best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
      total += best;
    }
    return total / pieces[b].size();
  };
  double widest = 0, narrowest = 1e9;
  for (int k = 0; k + 1 < ap::kConfettiFrames; ++k) {
    widest = std::max(widest, gap(k, k + 1));
    narrowest = std::min(narrowest, gap(k, k + 1));
  }
  const double wrap = gap(ap::kConfettiFrames - 1, 0);
  EXPECT_LE(wrap, widest * 1.1) << "the loop jumps";
  EXPECT_GE(wrap, narrowest * 0.5) << "the loop stalls on a repeated frame";
  EXPECT_GT(gap(0, ap::kConfettiFrames / 2), widest * 1.3) << "the measure cannot tell a jump";
}

TEST_F(GeneratedImages, GeneratingAgainWritesTheSameBytes) {
  TempDir again;
  const fs::path second(again.Path("images"));
  GenerateImages(second);
  const int files = ExpectSameFiles(Root(), second);
  EXPECT_GT(files, 30);
}

}  // namespace
