// Sound on the silent dummy device: the mix is captured after the mixer and
// read sample by sample.
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/platform_state.h"
#include "sounds/encoders.h"
#include "support/platform_fixture.h"

namespace {

// The rate SetUp requires of the mixer; every WAV here is written at it too, so one file frame
// becomes one mixed frame, which the sample-exact ramp checks depend on.
constexpr int kRate = 44100;

// Every left-channel sample the mixer produces while it lives.
class MixCapture {
 public:
  // SDL_mixer keeps a single post-mix hook, so registering this object replaces any earlier
  // capture; `this` comes back to Take as its user pointer.
  MixCapture() { Mix_SetPostMix(&MixCapture::Take, this); }
  // Clearing the hook first stops the audio thread from calling Take on this object once its mutex
  // and vector are gone.
  ~MixCapture() { Mix_SetPostMix(nullptr, nullptr); }
  // Waits (in real time; the dummy device mixes at its own pace) until at
  // least `frames` frames have been mixed.
  std::vector<int16_t> Wait(size_t frames) {
    // 1000 tries of 5 ms give the mixer about five seconds. The result is a copy of everything
    // captured since construction, so callers index it from counts taken earlier with Mixed().
    for (int tries = 0; tries < 1000; ++tries) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (left_.size() >= frames) return left_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // ADD_FAILURE lets the test go on, and the caller gets an empty vector.
    ADD_FAILURE() << "the mixer did not run";
    return {};
  }
  // Callers take this count as a baseline so that a wait means that many more frames from now, not
  // from when the capture began.
  size_t Mixed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return left_.size();
  }

 private:
  // Runs on the audio thread after each mix. `len` is in bytes and the stream is interleaved
  // 16-bit stereo, so len / 2 is the sample count and stepping by two keeps the left channel only:
  // 4096 bytes give 2048 samples, which is 1024 left samples.
  static void Take(void* user, Uint8* stream, int len) {
    auto* self = static_cast<MixCapture*>(user);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    std::lock_guard<std::mutex> lock(self->mutex_);
    for (int i = 0; i + 1 < len / 2; i += 2) self->left_.push_back(samples[i]);
  }
  std::mutex mutex_;
  std::vector<int16_t> left_;
};

// Every sound test needs the mixer open at kRate in 16-bit native order, because the ramp and
// level checks compare mixed samples exactly against the values written to the files.
class SoundTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no audio device is open.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "no mixer in headless mode";
    ASSERT_EQ(frequency, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  // The running counter gives each loaded sound a file name of its own inside the test's
  // directory. A failed write or load is only recorded, and the handle is returned as it is.
  int Load(const std::vector<int16_t>& frames) {
    const std::string path = dir_.Path("sound" + std::to_string(++made_) + ".wav");
    EXPECT_TRUE(WriteWav(path, kRate, frames));
    const int handle = LoadSoundFile(path.c_str(), 3, -1);
    EXPECT_GT(handle, 0);
    return handle;
  }
  TempDir dir_;
  int made_ = 0;
};

// The 11025-frame ramp lasts 250 ms. A loop start of 100 ms is frame 4410 at 44100 Hz, which
// leaves a looped part of 11025 - 4410 = 6615 frames.
TEST_F(SoundTest, LoopStartContinuesAtTheLoopFrameWithoutAGap) {
  // A ramp: frame i holds the value i + 1, so every sample names its frame.
  std::vector<int16_t> ramp(11025);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i + 1);
  const int sound = Load(ramp);
  ASSERT_EQ(SetSoundLoopStart(100, sound), 0);  // frame 4410
  MixCapture capture;
  // Mode 3 is the one the virtual-clock test shows looping until it is stopped.
  ASSERT_EQ(PlaySoundHandle(sound, 3, 1), 0);
  // One whole pass, three passes of the looped part and 4096 frames of slack for the silence mixed
  // before the sound begins.
  const std::vector<int16_t> mixed = capture.Wait(capture.Mixed() + 11025 + 3 * 6615 + 4096);
  // Skips the zeros mixed before the sound reached the mixer.
  size_t i = 0;
  while (i < mixed.size() && mixed[i] == 0) ++i;
  ASSERT_EQ(mixed[i], 1) << "the sound must start from its first frame";
  int expected = 1;
  for (int checked = 0; checked < 11025 + 3 * 6615; ++checked, ++i) {
    ASSERT_EQ(mixed[i], expected) << "sample " << checked;
    // After the last frame's value, 11025, playback must go on at frame 4410, whose value is 4411.
    // There is no zero between the two, so any gap at the loop point fails the check.
    expected = expected == 11025 ? 4411 : expected + 1;
  }
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  StopSoundHandle(sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  // Stopping the handle must leave no mixer channel playing.
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// Each copy is 8820 frames at a constant 3000, so three copies together mix to 9000, which is well
// below the 16-bit limit and therefore exact.
TEST_F(SoundTest, ThreeCopiesAtMostAndAFourthPlayRestartsTheFirst) {
  constexpr int16_t kLevel = 3000;
  const int sound = Load(std::vector<int16_t>(8820, kLevel));  // 200 ms
  MixCapture capture;
  for (int copy = 0; copy < 3; ++copy) PlaySoundHandle(sound, 1, 1);
  // 2205 frames are 50 ms. The fourth play comes while all three copies are still sounding.
  capture.Wait(capture.Mixed() + 2205);  // 50 ms of mixing later
  PlaySoundHandle(sound, 1, 1);
  // Each pass presents a frame and waits for 512 more mixed frames, so the frame loop and the
  // mixer both advance until neither the handle nor any channel is playing.
  while (IsSoundPlaying(sound) || Mix_Playing(-1)) {
    PresentFrame();
    capture.Wait(capture.Mixed() + 512);
  }
  // With a count of zero, Wait returns at once with the whole capture.
  const std::vector<int16_t> mixed = capture.Wait(0);
  int most = 0;
  size_t last_triple = 0;
  for (size_t i = 0; i < mixed.size(); ++i) {
    most = std::max<int>(most, mixed[i]);
    // The last sample at which all three copies overlapped.
    if (mixed[i] == 3 * kLevel) last_triple = i;
  }
  EXPECT_EQ(most, 3 * kLevel) << "never more than three copies at once";
  // After the two untouched copies end, the restarted one sounds alone.
  size_t alone = 0;
  // The restarted copy began about 50 ms (about 2205 frames) after the other two, so it should
  // sound alone for roughly that long. The threshold of 1000 leaves room for mixing jitter.
  for (size_t i = last_triple; i < mixed.size(); ++i) alone += mixed[i] == kLevel ? 1 : 0;
  EXPECT_GE(alone, 1000u);
}

TEST_F(SoundTest, HeadlessPlayingStateFollowsTheVirtualClock) {
  // kRate / 2 is 22050 frames, or 500 ms, which is 30 ticks at 60 ticks a second.
  const int sound = Load(std::vector<int16_t>(kRate / 2, 100));  // 30 ticks
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  PlaySoundHandle(sound, 1, 1);
  // The playing state follows presented ticks, not the mixer: it must hold through tick 29 and end
  // at the 30th present.
  for (int tick = 1; tick < 30; ++tick) {
    PresentFrame();
    ASSERT_EQ(IsSoundPlaying(sound), 1) << "tick " << tick;
  }
  PresentFrame();
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  PlaySoundHandle(sound, 3, 1);
  SleepMs(10000);
  EXPECT_EQ(IsSoundPlaying(sound), 1) << "a loop plays until stopped";
  StopSoundHandle(sound);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  PlaySoundHandle(sound, 1, 1);
  // Freeing a playing sound stops it, and the handle is refused from then on.
  FreeSoundHandle(sound, 0);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  EXPECT_EQ(PlaySoundHandle(sound, 1, 1), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// A held loop stops feeding the mix and goes on from where it was; muting
// silences the mix whatever each sound's volume.
TEST_F(SoundTest, AHeldSoundIsSilentUntilLetGoAndMuteSilencesTheMix) {
  // Sample values run from 1 to 30000 and then start again at 1, so each value marks a position
  // within the sound.
  std::vector<int16_t> ramp(kRate);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(i % 30000 + 1);
  const int sound = Load(ramp);
  MixCapture capture;
  PlaySoundHandle(sound, 3, 1);
  capture.Wait(capture.Mixed() + 4096);
  // Holding must report the handle as not playing, even though its channel is only paused.
  ASSERT_EQ(PauseSoundHandle(sound, 1), 0);
  EXPECT_EQ(IsSoundPlaying(sound), 0);
  EXPECT_EQ(Mix_Paused(0), 1);  // the channel of its first copy
  // The 2048-frame margin skips any mix buffer that was already being filled when the hold took
  // effect.
  const size_t held_from = capture.Mixed() + 2048;  // past any mix already under way
  std::vector<int16_t> mixed = capture.Wait(held_from + 4096);
  for (size_t i = held_from; i < held_from + 4096; ++i) ASSERT_EQ(mixed[i], 0) << i;
  int16_t last_heard = 0;
  // The last non-zero sample before the held span is the last one that reached the mix.
  for (size_t i = 0; i < held_from; ++i) last_heard = mixed[i] != 0 ? mixed[i] : last_heard;
  ASSERT_EQ(PauseSoundHandle(sound, 0), 0);
  EXPECT_EQ(IsSoundPlaying(sound), 1);
  mixed = capture.Wait(capture.Mixed() + 4096);
  // The first non-zero sample after the held span is where the resumed loop appears.
  size_t next = held_from + 4096;
  while (next < mixed.size() && mixed[next] == 0) ++next;
  ASSERT_LT(next, mixed.size());
  EXPECT_EQ(mixed[next], last_heard + 1) << "the loop goes on from the sample it was held at";

  // Muting works through the master volume, which goes to 0 and comes back to MIX_MAX_VOLUME
  // (128), leaving each channel's own volume alone.
  ASSERT_EQ(MuteAllSound(1), 0);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  ASSERT_EQ(MuteAllSound(0), 0);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  StopSoundHandle(sound);
  EXPECT_EQ(PauseSoundHandle(-1, 1), -1);
}

// Both sounds are loaded with three channels each, so the second one owns mixer channels 3 to 5
// and channel 0 belongs to the first.
TEST_F(SoundTest, VolumeMapsOntoTheMixerScale) {
  const int first = Load(std::vector<int16_t>(100, 1));
  const int second = Load(std::vector<int16_t>(100, 1));
  struct Case {
    int volume, mixer;
  };
  // Volumes on a 0-255 scale map onto 0-128 and are clamped: 128 * 128 / 255 is 64.25, which gives
  // 64, while 999 clamps to 128 and -3 clamps to 0.
  for (const Case c : {Case{255, 128}, Case{128, 64}, Case{0, 0}, Case{999, 128}, Case{-3, 0}}) {
    SetSoundVolume(c.volume, second);
    for (int channel = 3; channel < 6; ++channel) EXPECT_EQ(Mix_Volume(channel, -1), c.mixer) << c.volume;
    EXPECT_EQ(Mix_Volume(0, -1), 128) << "another sound's channels are untouched";
  }
  EXPECT_EQ(SetSoundVolume(100, -1), -1);
  (void)first;
}

// Loading and freeing one sound 200 times must reuse its channels and its record rather than grow
// them.
TEST_F(SoundTest, ChannelsAndRecordsOfAFreedSoundAreReused) {
  int track = 0;
  for (int round = 0; round < 200; ++round) {
    track = Load(std::vector<int16_t>(100, 1));
    ASSERT_GT(track, 0) << "round " << round;
    FreeSoundHandle(track, 0);
  }
  EXPECT_LE(Mix_AllocateChannels(-1), 3);
  EXPECT_LE(platform::session->sounds.Size(), 2);
  // The freed handle stays dead though its record now holds another sound.
  const int next = Load(std::vector<int16_t>(100, 1));
  EXPECT_EQ(PlaySoundHandle(track, 1, 1), -1);
  EXPECT_EQ(FreeSoundHandle(track, 0), -1);
  EXPECT_EQ(PlaySoundHandle(next, 1, 1), 0);
}

// Covers text under an .ogg name, an empty file, a WAV cut to 20 bytes (shorter than its header),
// a missing file and the directory path itself.
TEST_F(SoundTest, BadFilesGiveMinusOne) {
  const std::string text = dir_.Path("music.ogg");
  const std::string empty = dir_.Path("empty.wav");
  const std::string header_only = dir_.Path("cut.wav");
  const std::string good = dir_.Path("good.wav");
  ASSERT_TRUE(WriteText(text, "OggS? no, just text\n"));
  ASSERT_TRUE(WriteText(empty, ""));
  ASSERT_TRUE(WriteWav(good, kRate, std::vector<int16_t>(4410, 5)));
  std::filesystem::copy_file(good, header_only);
  std::filesystem::resize_file(header_only, 20);
  for (const std::string& path : {text, empty, header_only, dir_.Path("missing.mp3"), dir_.Path("")}) {
    EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << path;
  }
  EXPECT_EQ(LoadSoundFile(nullptr, 3, -1), -1);
  // Handle 1 here shows that none of the failed loads used up a handle.
  EXPECT_EQ(LoadSoundFile(good.c_str(), 3, -1), 1);
  // Only handle 1 exists, so -1, 0 and 2 are all refused, and the query calls report "not playing"
  // for them.
  for (int handle : {-1, 0, 2}) {
    EXPECT_EQ(PlaySoundHandle(handle, 1, 1), -1);
    EXPECT_EQ(StopSoundHandle(handle), -1);
    EXPECT_EQ(SetSoundLoopStart(10, handle), -1);
    EXPECT_EQ(IsSoundPlaying(handle), 0);
  }
}

}  // namespace

// Music is read from its Ogg file while it plays: a track whose first half is
// quiet and second half loud, looping from its middle, must start quiet and
// then stay loud with no gap, never going back to the quiet half.
TEST_F(SoundTest, StreamedMusicStartsAtItsBeginningAndLoopsFromItsLoopStart) {
  // 44100 / 8 is 5512 frames. The loop start of 125 ms is therefore the start of the loud half.
  constexpr int kHalf = kRate / 8;  // 125 ms
  Stereo tone;
  for (int i = 0; i < 2 * kHalf; ++i) {
    const float level = i < kHalf ? 0.2f : 0.6f;
    // A 441 Hz sine repeats every 100 frames. Its peaks are about 6550 in the quiet half and about
    // 19660 in the loud half.
    const float v = level * std::sin(2.0f * 3.14159265f * 441.0f * static_cast<float>(i) / kRate);
    tone.left.push_back(v);
    tone.right.push_back(v);
  }
  const std::string path = dir_.Path("music.ogg");
  WriteAssetFile(path, EncodeVorbis(tone, 0.5f));
  const int music = LoadMusicFile(path.c_str());
  ASSERT_GT(music, 0);
  ASSERT_EQ(SetSoundLoopStart(125, music), 0);
  MixCapture capture;
  const size_t before = capture.Mixed();
  ASSERT_EQ(PlaySoundHandle(music, 3, 1), 0);
  EXPECT_EQ(IsSoundPlaying(music), 1);
  // Eight halves cover the quiet half and several loud loops, plus slack for the start-up delay.
  const std::vector<int16_t> mixed = capture.Wait(before + 8 * kHalf + 4096);
  // The first sample louder than the quiet half can reach marks where the loud half begins.
  size_t loud = before;
  while (loud < mixed.size() && std::abs(mixed[loud]) < 12000) ++loud;
  size_t quiet = before;
  while (quiet < loud && std::abs(mixed[quiet]) < 3000) ++quiet;
  ASSERT_LT(loud, mixed.size());
  // Going from the first clearly audible quiet sample to the first loud one must take one half,
  // within 441 frames.
  EXPECT_NEAR(static_cast<double>(loud - quiet), kHalf, kRate / 100.0) << "the quiet half plays once, whole";
  constexpr size_t kWindow = kRate / 100;
  // Windows of 441 frames hold more than four sine periods, so a peak above 15000 rules out
  // silence or quiet-half audio anywhere in the four and a half halves after the loud part begins.
  for (size_t from = loud + kWindow; from + kWindow <= loud + 5 * kHalf; from += kWindow) {
    int peak = 0;
    for (size_t i = from; i < from + kWindow; ++i) peak = std::max<int>(peak, std::abs(mixed[i]));
    ASSERT_GT(peak, 15000) << "a gap or the quiet half again, " << (from - loud) << " frames into the loud part";
  }
  FreeSoundHandle(music, 0);
  EXPECT_EQ(IsSoundPlaying(music), 0);
}

// The virtual clock must see a streamed track exactly as long as the same
// track decoded whole, so replays do not change with the way music is read.
TEST_F(SoundTest, StreamedMusicLastsAsLongOnTheClockAsTheWholeDecode) {
  // The same file is opened twice, once decoded whole and once streamed, and both are started on
  // the same tick.
  const std::string path = std::string(MIRELTO_DATA_DIR) + "/sound/Dalvenne.ogg";
  const int whole = LoadSoundFile(path.c_str(), 3, -1);
  const int streamed = LoadMusicFile(path.c_str());
  ASSERT_GT(whole, 0);
  ASSERT_GT(streamed, 0);
  PlaySoundHandle(whole, 1, 1);
  PlaySoundHandle(streamed, 1, 1);
  int ticks = 0;
  // 60 * 600 ticks bound the loop at ten minutes of the virtual clock.
  while (IsSoundPlaying(whole) == 1 && ticks < 60 * 600) {
    EXPECT_EQ(IsSoundPlaying(streamed), 1) << "tick " << ticks;
    PresentFrame();
    ++ticks;
  }
  EXPECT_GT(ticks, 60);
  // The streamed copy must stop on the same tick as the whole one.
  EXPECT_EQ(IsSoundPlaying(streamed), 0);
}
