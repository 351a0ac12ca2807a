// The sounds of the asset generator, written once into a temporary folder and
// decoded the way the game decodes them (SDL_mixer, by content): each file is
// the format its name says, lasts as long as it should, peaks under full
// scale, and the music loops without a step at its join.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_paths.h"
#include "generate.h"
#include "music.h"
#include "support/platform_fixture.h"
#include "support/same_files.h"

namespace {

namespace ap = asset_path;
namespace fs = std::filesystem;

constexpr int kRate = 44100;

// Left and right 16-bit samples of every frame, as the mixer holds them.
struct Decoded {
  std::vector<int16_t> left, right;
  size_t Frames() const { return left.size(); }
};

Decoded Decode(const fs::path& file) {
  Decoded out;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (chunk == nullptr) return out;
  const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
  const size_t frames = chunk->alen / 4;
  for (size_t i = 0; i < frames; ++i) {
    out.left.push_back(samples[2 * i]);
    out.right.push_back(samples[2 * i + 1]);
  }
  Mix_FreeChunk(chunk);
  return out;
}

std::string Head(const fs::path& file, size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string head(n, '\0');
  in.read(head.data(), static_cast<std::streamsize>(n));
  return head;
}

int PeakOf(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The fundamental by autocorrelation over 4096 samples from 0.1 s in: the
// shortest lag whose correlation is within 10% of the best, so a period of
// two cycles is not taken for one; refined between samples by a parabola.
double PitchOf(const std::vector<int16_t>& s) {
  const size_t from = kRate / 10, span = 4096;
  const int min_lag = kRate / 2000, max_lag = kRate / 200;
  std::vector<double> r(max_lag + 2, 0.0);
  for (int lag = min_lag - 1; lag <= max_lag + 1; ++lag) {
    for (size_t i = from; i < from + span; ++i) r[lag] += double(s[i]) * s[i + lag];
  }
  const double best = *std::max_element(r.begin() + min_lag, r.begin() + max_lag + 1);
  for (int lag = min_lag; lag <= max_lag; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      const double bend = 0.5 * (r[lag - 1] - r[lag + 1]) / (r[lag - 1] - 2.0 * r[lag] + r[lag + 1]);
      return kRate / (lag + bend);
    }
  }
  return 0.0;
}

// The step where playing runs on from frame `from` to frame `to`, against
// the 99th percentile of the steps between neighbouring frames before `from`
// and after `to`: a click or a jump stands out of them.
struct Join {
  int step, usual;
};

Join JoinOf(const std::vector<int16_t>& s, size_t from, size_t to) {
  constexpr size_t kSpan = 4096;
  std::vector<int> around;
  for (size_t i = from + 1 - kSpan; i <= from; ++i) around.push_back(std::abs(s[i] - s[i - 1]));
  for (size_t i = to; i < to + kSpan; ++i) around.push_back(std::abs(s[i + 1] - s[i]));
  std::sort(around.begin(), around.end());
  return {std::abs(s[to] - s[from]), around[around.size() * 99 / 100]};
}

class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    mixer_open_ = Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    dir_ = new TempDir;
    GenerateSounds(Root());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
    if (mixer_open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void SetUp() override {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(mixer_open_) << Mix_GetError();
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  static fs::path Root() { return fs::path(dir_->Path("sounds")); }
  static Decoded Load(const char* relative) { return Decode(Root() / relative); }

 private:
  static TempDir* dir_;
  static bool mixer_open_;
};

TempDir* GeneratedSounds::dir_ = nullptr;
bool GeneratedSounds::mixer_open_ = false;

TEST_F(GeneratedSounds, EverySoundIsItsFormatAndLastsItsLengthUnderFullScale) {
  enum Format { Wav, Ogg, Mp3 };
  struct Expect {
    const char* path;
    Format format;
    double seconds;
    bool silent_ends;  // starts and ends at silence (the loops join instead)
  };
  const double title = double(TitleMusicLayout().frames) / kRate;
  const Expect sounds[] = {
      {ap::kSeFall, Wav, 1.25, true},      {ap::kSeCancel, Wav, 0.3, true},
      {ap::kSeSelect, Wav, 0.09, true},    {ap::kSeEnter, Wav, 0.4, true},
      {ap::kSeDamage, Wav, 0.38, true},    {ap::kSeConfirm, Wav, 1.2, true},
      {ap::kSeFinish, Wav, 1.3, true},     {ap::kSeExplosion, Wav, 1.6, true},
      {ap::kPiano[0], Wav, 1.5, true},     {ap::kPiano[1], Wav, 1.5, true},
      {ap::kPiano[2], Wav, 1.5, true},     {ap::kPiano[3], Wav, 1.5, true},
      {ap::kPiano[4], Wav, 1.5, true},     {ap::kPiano[5], Wav, 1.5, true},
      {ap::kPiano[6], Wav, 1.5, true},     {ap::kPiano[7], Wav, 1.5, true},
      {ap::kSeWinner, Ogg, 3.2, true},     {ap::kSeSignal, Mp3, 1.05, true},
      {ap::kTitleMusic, Ogg, title, false}, {ap::kBattleMusic, Ogg, 32.0, false},
  };
  for (const Expect& e : sounds) {
    SCOPED_TRACE(e.path);
    const fs::path file = Root() / e.path;
    const std::string head = Head(file, 12);
    switch (e.format) {
      case Wav: EXPECT_TRUE(head.starts_with("RIFF") && head.substr(8, 4) == "WAVE"); break;
      case Ogg: EXPECT_TRUE(head.starts_with("OggS")); break;
      case Mp3: EXPECT_TRUE(head.size() > 1 && uint8_t(head[0]) == 0xFF && (uint8_t(head[1]) & 0xE0) == 0xE0); break;
    }
    const Decoded d = Decode(file);
    ASSERT_GT(d.Frames(), 0u) << Mix_GetError();
    // Vorbis and WAV give back exactly the frames rendered; MP3 within a
    // frame of encoder delay.
    const double tolerance = e.format == Mp3 ? 0.03 : 0.0;
    EXPECT_NEAR(double(d.Frames()) / kRate, e.seconds, tolerance + 0.5 / kRate);
    const int peak = std::max(PeakOf(d.left), PeakOf(d.right));
    EXPECT_LT(peak, 29204) << "peaks above -1 dBFS";
    EXPECT_GT(peak, 32767 * 0.3) << "nearly silent";
    if (e.silent_ends) {
      EXPECT_LT(std::abs(d.left.front()), 300);
      EXPECT_LT(std::abs(d.left.back()), 300);
    }
  }
}

TEST_F(GeneratedSounds, PianoNotesClimbTheMajorScaleFromC5) {
  const int semitones[8] = {0, 2, 4, 5, 7, 9, 11, 12};
  double pitch[8];
  for (int k = 0; k < 8; ++k) pitch[k] = PitchOf(Load(ap::kPiano[k]).left);
  EXPECT_NEAR(pitch[0], 523.25, 523.25 * 0.01);
  for (int k = 1; k < 8; ++k) {
    EXPECT_NEAR(pitch[k] / pitch[0], std::pow(2.0, semitones[k] / 12.0), 0.01) << ap::kPiano[k];
  }
}

TEST_F(GeneratedSounds, MusicRunsOnFromItsEndIntoItsLoopStartWithoutAStep) {
  const Decoded title = Load(ap::kTitleMusic);
  const Decoded battle = Load(ap::kBattleMusic);
  const MusicLayout title_layout = TitleMusicLayout();
  ASSERT_EQ(title.Frames(), title_layout.frames);
  ASSERT_EQ(battle.Frames(), BattleMusicLayout().frames);
  // The game resumes the title music at 4457 ms, the frame it reaches by
  // truncating 4457 * 44100 / 1000.
  EXPECT_EQ(title_layout.loop_start, 196553u);
  const size_t loop = title_layout.loop_start, last = title.Frames() - 1;
  for (const auto* side : {&title.left, &title.right}) {
    const Join again = JoinOf(*side, last, loop);
    EXPECT_LE(again.step, again.usual) << "title, end into the loop";
    const Join first = JoinOf(*side, loop - 1, loop);
    EXPECT_LE(first.step, first.usual) << "title, intro into the loop";
    // The measure tells a wrong loop point: from the end back to the intro.
    const Join wrong = JoinOf(*side, last, loop / 2);
    EXPECT_GT(wrong.step, wrong.usual) << "the measure cannot tell a wrong join";
  }
  for (const auto* side : {&battle.left, &battle.right}) {
    const Join join = JoinOf(*side, battle.Frames() - 1, 0);
    EXPECT_LE(join.step, join.usual) << "battle";
  }
}

TEST_F(GeneratedSounds, GeneratingAgainWritesTheSameBytes) {
  TempDir again;
  const fs::path second(again.Path("sounds"));
  GenerateSounds(second);
  const int files = ExpectSameFiles(Root(), second);
  EXPECT_EQ(files, 20);
}

}  // namespace
