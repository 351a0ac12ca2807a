/*
 * Turns mono samples into a 16-bit PCM WAV image in memory and writes byte buffers to disk.
 * EncodeWav lays out the 44-byte RIFF header field by field with PutTag and PutLe, then appends
 * each sample through ToPcm16. WriteAssetFile stores the result and exits with status 1 on any
 * failure.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "encoders.h"

namespace {

void PutLe(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(Bytes& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// Clamps to -1..1, then rounds to the nearest step: 0.5 gives 16383.5, which becomes 16384, and -1
// gives -32767.
int16_t ToPcm16(float v) {
  const double scaled = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
  return static_cast<int16_t>(std::lround(scaled));
}

Bytes EncodeWav(const Samples& mono) {
  constexpr uint32_t kChannels = 1, kBits = 16;
  constexpr uint32_t kBlockAlign = kChannels * kBits / 8;
  const uint32_t data_bytes = static_cast<uint32_t>(mono.size()) * kBlockAlign;
  Bytes out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  // Counts every byte after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header, plus the samples.
  PutLe(out, 36 + data_bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // integer PCM
  PutLe(out, kChannels, 2);
  PutLe(out, kSampleRate, 4);
  PutLe(out, kSampleRate * kBlockAlign, 4);
  PutLe(out, kBlockAlign, 2);
  PutLe(out, kBits, 2);
  PutTag(out, "data");
  PutLe(out, data_bytes, 4);
  for (float v : mono) PutLe(out, static_cast<uint16_t>(ToPcm16(v)), 2);
  return out;
}

void WriteAssetFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // The folder error is checked only here, so a failure to create the folders also ends the run
  // even if the file then opened.
  if (ec || !file) {
    std::fprintf(stderr, "mirelto-assetgen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}
