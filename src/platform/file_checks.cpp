/*
 * Opens asset files so that only regular files of bounded size are read, and checks from a few
 * header bytes whether a picture or sound is worth decoding. OpenAssetFile comes first.
 * PictureHeaderFits or SoundHeaderFits then reads the returned stream through ReadAt and the
 * byte-order readers. SoundHeaderFits picks WavFits, OggFits or Mp3Fits by the opening bytes; each
 * derives channels, rate and a length in frames for SoundFits to bound. Both checks seek back to
 * the start afterwards, so the decoder reads from the first byte.
 */
#include "platform/file_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool ReadAt(SDL_RWops* file, int64_t offset, void* out, size_t bytes) {
  // True only when the seek lands exactly on offset and all bytes arrive, so a short file fails
  // rather than leaving out partly filled.
  return offset >= 0 && SDL_RWseek(file, offset, RW_SEEK_SET) == offset && SDL_RWread(file, out, 1, bytes) == bytes;
}

uint32_t Big32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Little32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
// Built unsigned and then cast, so a value with the top bit set comes out negative.
int64_t Little64(const uint8_t* p) { return static_cast<int64_t>(uint64_t{Little32(p)} | uint64_t{Little32(p + 4)} << 32); }

bool SoundFits(int64_t channels, int64_t rate, int64_t frames) {
  // Frames are bounded against the rate, so the limit is in seconds: at 44100 Hz, at most
  // 13,230,000 frames.
  return channels >= 1 && channels <= kMaxSoundChannels && rate >= kMinSoundRate && rate <= kMaxSoundRate &&
         frames >= 0 && frames <= kMaxSoundSeconds * rate;
}

// RIFF chunks in order: the format chunk gives channels, rate and the bits of
// one sample (4 for the ADPCM codings), which bound the frames the sample
// data can hold.
bool WavFits(SDL_RWops* file, int64_t size) {
  // Chunks start after the 12-byte RIFF/WAVE opening. At most 64 are walked, and an odd length is
  // followed by one pad byte.
  int64_t at = 12;
  int64_t channels = 0, rate = 0, bits = 0;
  for (int chunk = 0; chunk < 64 && at + 8 <= size; ++chunk) {
    uint8_t head[8];
    if (!ReadAt(file, at, head, sizeof head)) return false;
    const int64_t length = Little32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (length < 16 || !ReadAt(file, at + 8, fmt, sizeof fmt)) return false;
      channels = Little16(fmt + 2);
      rate = Little32(fmt + 4);
      bits = Little16(fmt + 14);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // A data chunk met before any fmt chunk leaves bits and channels at 0, and the file is
      // refused.
      if (bits <= 0 || channels <= 0) return false;
      // Frames are capped by what the file really holds: 176400 data bytes of 16-bit stereo give
      // 176400*8/(16*2) = 44100 frames, one second at 44100 Hz.
      const int64_t bytes = std::min(length, size - at - 8);
      return SoundFits(channels, rate, bytes * 8 / (bits * channels));
    }
    at += 8 + length + (length & 1);
  }
  return false;
}

// The identification header opens the first page; the granule position of
// the last page is the stream's length in frames.
bool OggFits(SDL_RWops* file, int64_t size) {
  uint8_t page[27 + 255];
  if (!ReadAt(file, 0, page, 27) || page[4] != 0 || !ReadAt(file, 27, page + 27, page[26])) return false;
  uint8_t id[16];
  if (!ReadAt(file, 27 + page[26], id, sizeof id) || std::memcmp(id, "\x01vorbis", 7) != 0) return false;
  if (Little32(id + 7) != 0) return false;
  const int64_t channels = id[11];
  const int64_t rate = Little32(id + 12);
  // Frames 0 checks channels and rate alone, before the tail is read.
  if (!SoundFits(channels, rate, 0)) return false;
  const int64_t tail_start = std::max<int64_t>(0, size - 65536);
  std::vector<uint8_t> tail(static_cast<size_t>(size - tail_start));
  if (!ReadAt(file, tail_start, tail.data(), tail.size())) return false;
  // Walks backward from the last position where a page header up to its granule still fits; a tail
  // under 14 bytes is not searched. A negative granule is passed over in favour of an earlier
  // page.
  for (size_t i = tail.size() >= 14 ? tail.size() - 13 : 0; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    const int64_t granule = Little64(&tail[i + 6]);
    if (granule >= 0) return SoundFits(channels, rate, granule);
  }
  return false;
}

// The first frame header after any ID3 tag gives the rate and the bitrate;
// the length is what the rest of the file holds at that bitrate.
bool Mp3Fits(SDL_RWops* file, int64_t size) {
  int64_t at = 0;
  uint8_t tag[10];
  if (ReadAt(file, 0, tag, sizeof tag) && std::memcmp(tag, "ID3", 3) == 0) {
    // The tag size is four bytes of 7 bits each; flag bit 0x10 adds a 10-byte footer.
    at = 10 + ((tag[6] & 0x7F) << 21 | (tag[7] & 0x7F) << 14 | (tag[8] & 0x7F) << 7 | (tag[9] & 0x7F));
    if (tag[5] & 0x10) at += 10;
  }
  uint8_t h[4];
  if (!ReadAt(file, at, h, sizeof h) || h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
  const int version = (h[1] >> 3) & 3;  // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
  const int layer = 4 - ((h[1] >> 1) & 3);
  const int bitrate_index = h[2] >> 4;
  const int rate_index = (h[2] >> 2) & 3;
  if (version == 1 || layer == 4 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return false;
  static constexpr int kRates[3] = {44100, 48000, 32000};
  static constexpr int kKbps[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  // MPEG 2 halves the rate and MPEG 2.5 quarters it: rate index 0 gives 44100, 22050 or 11025.
  const int rate = kRates[rate_index] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const int64_t bits_per_second = kKbps[version == 3 ? 0 : 1][layer - 1][bitrate_index] * int64_t{1000};
  const int channels = (h[3] >> 6) == 3 ? 1 : 2;
  // Assumes one bitrate for the whole file: 4,000,000 bytes at 128 kbps and 44100 Hz give
  // 11,025,000 frames, which is 250 s.
  return SoundFits(channels, rate, (size - at) * 8 * rate / bits_per_second);
}

}  // namespace

SDL_RWops* OpenAssetFile(const char* path) {
  if (!path) return nullptr;
  // Looked at before opening, so that no device is ever opened; opened
  // without waiting, so that a pipe put there meanwhile cannot block; and
  // looked at again through the open file, which is the one that is read.
  struct stat seen {};
  if (stat(path, &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_size > kMaxAssetFileBytes) return nullptr;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > kMaxAssetFileBytes) {
    close(fd);
    return nullptr;
  }
  // From here the stream owns fd, and with SDL_TRUE the RWops owns the stream. Closing the RWops
  // closes all three; each failure path closes what is held at that point.
  std::FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFP(stream, SDL_TRUE);
  if (!file) std::fclose(stream);
  return file;
}

bool PictureHeaderFits(SDL_RWops* file) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  uint8_t head[24];
  const bool read = ReadAt(file, 0, head, sizeof head);
  // Rewound before the result is checked, so a refused file is also left at its start.
  SDL_RWseek(file, 0, RW_SEEK_SET);
  if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const int64_t w = Big32(head + 16);
  const int64_t h = Big32(head + 20);
  return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

bool SoundHeaderFits(SDL_RWops* file) {
  const int64_t size = SDL_RWsize(file);
  uint8_t magic[12];
  bool fits = false;
  if (size >= 12 && ReadAt(file, 0, magic, sizeof magic)) {
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
      fits = WavFits(file, size);
    } else if (std::memcmp(magic, "OggS", 4) == 0) {
      fits = OggFits(file, size);
    } else {
      // Any other opening bytes fall to the MP3 check, whose frame-sync test refuses them.
      fits = Mp3Fits(file, size);
    }
  }
  SDL_RWseek(file, 0, RW_SEEK_SET);
  return fits;
}

}  // namespace platform
