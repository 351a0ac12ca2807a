// Damaged and hostile asset files: each is refused from its header or its
// kind before any decoding, so it is simply absent, and the game's own files
// still load.
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_checks.h"
#include "support/platform_fixture.h"

namespace {

using platform::PictureHeaderFits;
using platform::SoundHeaderFits;

// Reads the whole file as binary into a string; a file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes through a temporary stream, which is closed, and so flushed, at the end of the statement.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Stores v big-endian, most significant byte at s[at]; the string must already hold at least at +
// 4 bytes.
void PutBig32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// Stores v little-endian, least significant byte at s[at]; the string must already hold at least
// at + 4 bytes.
void PutLittle32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// The chunk checksum of PNG, so that a damaged header still passes the
// decoder's own checks and only the size it claims is wrong.
uint32_t Crc32(const std::string& bytes) {
  // Bitwise form: each byte is folded into the low bits, then eight shifts each XOR in the
  // constant when the bit shifted out was 1; the mask 0u - (crc & 1) is all ones or all zeros, so
  // no branch is needed.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// In a PNG the first chunk is IHDR: its data starts at byte 16 with width, then height at byte 20,
// and its checksum at byte 29 covers the 17 bytes of chunk type and data from byte 12, so
// rewriting it keeps the chunk valid with only the claimed size changed.
std::string PngClaiming(const std::string& png, uint32_t w, uint32_t h) {
  std::string damaged = png;
  PutBig32(damaged, 16, w);
  PutBig32(damaged, 20, h);
  PutBig32(damaged, 29, Crc32(damaged.substr(12, 17)));
  return damaged;
}

// Wraps the bytes in a read-only memory stream, so the check reads a header as it would from a
// file, and also requires the check to leave the stream rewound to its start.
bool Fits(bool (*check)(SDL_RWops*), const std::string& bytes) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool fits = check(file);
  EXPECT_EQ(SDL_RWtell(file), 0) << "the position goes back to the start";
  SDL_RWclose(file);
  return fits;
}

// ru_maxrss is the peak resident size, in kilobytes on Linux; as a high-water mark it never falls,
// so a later difference shows only growth past the earlier peak.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class FileChecksTest : public HeadlessTest {
 protected:
  TempDir dir_;
};

TEST_F(FileChecksTest, PictureSizesAreReadFromTheHeader) {
  const std::string path = dir_.Path("small.png");
  ASSERT_TRUE(WritePng(path, 4, 4, [](int, int) { return 0xFFFFFFFFu; }));
  const std::string png = ReadAll(path);
  struct Case {
    uint32_t w, h;
    bool fits;
  } cases[] = {
      {4, 4, true},       {1920, 5760, true},  {8192, 2048, true}, {8193, 1, false},
      {1, 8193, false},   {4097, 4097, false}, {0, 10, false},     {30000, 30000, false},
      {0x80000000u, 1, false},
  };
  // The cases cap each side at 8192 and the area too: 8192 x 2048 = 16,777,216 pixels passes,
  // while 4097 x 4097 = 16,785,409 is refused; a zero side and a width with the top bit set are
  // refused as well.
  for (const Case& c : cases) EXPECT_EQ(Fits(PictureHeaderFits, PngClaiming(png, c.w, c.h)), c.fits) << c.w << "x" << c.h;
  EXPECT_FALSE(Fits(PictureHeaderFits, "BM this would be a bitmap"));
  // Twenty bytes stop just before the height field, so the header is incomplete.
  EXPECT_FALSE(Fits(PictureHeaderFits, png.substr(0, 20)));
}

TEST_F(FileChecksTest, SoundFormatsRatesAndLengthsAreReadFromTheHeader) {
  const std::string wav_path = dir_.Path("a.wav");
  auto wav = [&](int rate, std::size_t frames) {
    EXPECT_TRUE(WriteWav(wav_path, rate, std::vector<int16_t>(frames, 1)));
    return ReadAll(wav_path);
  };
  // Real game assets, so a known-good file of each compressed format must be accepted.
  const std::string ogg = ReadAll(std::string(MIRELTO_DATA_DIR) + "/sound/Dalvenne.ogg");
  const std::string mp3 = ReadAll(std::string(MIRELTO_DATA_DIR) + "/SE/signal.mp3");
  ASSERT_FALSE(ogg.empty());
  ASSERT_FALSE(mp3.empty());
  std::string ogg_rate1 = ogg;
  // In the Vorbis identification packet the sample rate is a little-endian 32-bit field 12 bytes
  // past the packet type byte.
  PutLittle32(ogg_rate1, ogg.find("\x01vorbis") + 12, 1);
  std::string ogg_long = ogg;  // the last page claims an hour
  // Byte 6 of an Ogg page starts its granule position, the sample count reached by the end of that
  // page; only the low 32 bits are overwritten, with 158,760,000, an hour at 44.1 kHz.
  PutLittle32(ogg_long, ogg.rfind("OggS") + 6, 44100 * 3600);
  std::string mp3_bad_rate = mp3;
  // ORs 0x0C into the third byte, setting both bits of what the case name treats as the
  // sample-rate field.
  mp3_bad_rate[2] = static_cast<char>(mp3[2] | 0x0C);
  struct Case {
    const char* name;
    std::string bytes;
    bool fits;
  } cases[] = {
      {"wav at 44.1 kHz", wav(44100, 4410), true},
      {"wav at 8 kHz", wav(8000, 800), true},
      {"wav at 2 Hz", wav(2, 4410), false},
      {"wav at 7999 Hz", wav(7999, 800), false},
      {"wav of five minutes and more", wav(8000, 8000 * 300 + 1), false},
      {"wav without data", wav(44100, 4410).substr(0, 40), false},
      {"the battle music", ogg, true},
      {"ogg at 1 Hz", ogg_rate1, false},
      {"ogg claiming an hour", ogg_long, false},
      {"the signal", mp3, true},
      {"mp3 with a reserved rate", mp3_bad_rate, false},
      {"text", "just some text, not a sound", false},
  };
  // The WAV cases bound the rate below at 8000 Hz (7999 fails), and at 8000 Hz five minutes is
  // 2,400,000 frames, one more being refused.
  for (const Case& c : cases) EXPECT_EQ(Fits(SoundHeaderFits, c.bytes), c.fits) << c.name;
}

TEST_F(FileChecksTest, DamagedAndHostileFilesAreAbsentAndCostNothing) {
  const std::string good_png = dir_.Path("good.png");
  ASSERT_TRUE(WritePng(good_png, 8, 8, [](int, int) { return 0xFF102030u; }));
  const std::string huge = dir_.Path("huge.png");
  WriteAll(huge, PngClaiming(ReadAll(good_png), 30000, 30000));
  const std::string slow = dir_.Path("slow.wav");
  ASSERT_TRUE(WriteWav(slow, 2, std::vector<int16_t>(20000, 1)));
  const std::string oversized = dir_.Path("oversized.png");
  WriteAll(oversized, ReadAll(good_png));
  // resize_file extends with a hole, so the file is one byte over the size limit without writing
  // that data.
  std::filesystem::resize_file(oversized, platform::kMaxAssetFileBytes + 1);  // sparse: costs no disk
  const std::string zeros = dir_.Path("zeros.png");
  // /dev/zero gives endless zero bytes, so reading to the end can never finish; only its kind or
  // header can refuse it.
  std::filesystem::create_symlink("/dev/zero", zeros);
  const std::string pipe = dir_.Path("pipe.wav");
  // Opening a FIFO for reading blocks until a writer appears, so without a refusal by kind this
  // test would hang.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // nobody ever writes to it

  const long peak_before = PeakKilobytes();
  for (const std::string& path : {huge, oversized, zeros, pipe}) {
    EXPECT_EQ(LoadImageFile(path.c_str(), 0), -1) << path;
    int frames[2] = {7, 7};
    EXPECT_EQ(LoadImageSheet(path.c_str(), 2, 2, 1, 4, 4, frames, 0), -1) << path;
  }
  for (const std::string& path : {slow, oversized, zeros, pipe}) EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << path;
  // A decoder that trusted any of these would have taken gigabytes.
  EXPECT_LT(PeakKilobytes() - peak_before, 64 * 1024);
  // After all the refusals a good image still loads.
  EXPECT_GT(LoadImageFile(good_png.c_str(), 0), 0);
}

}  // namespace
