/*
 * Builds small PNG files in memory for tests and writes them to disk. WritePng lays out each row
 * as a filter byte followed by RGBA bytes, and StoredZlib wraps those bytes in a zlib stream. The
 * signature then gets IHDR, IDAT and IEND chunks, each framed by PutChunk with a big-endian length
 * and a CRC.
 */
#include "battle/screen_test_pictures.h"

#include <array>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const uint8_t* data, size_t size) {
  // The lookup table is built once, on the first call, and reused for every chunk after that.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutBig32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the four type bytes and the data but not the length, so both go into one buffer
  // before checksumming.
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of uncompressed (stored) deflate blocks: test pictures are
// tiny, so there is nothing to gain from compressing them.
Bytes StoredZlib(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  size_t pos = 0;
  // A do-while, so an empty input (zero width or height) still yields one final block of length 0.
  // Longer input is split into blocks of at most 65535 bytes, the most a 16-bit block length
  // holds.
  do {
    const size_t len = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + len == raw.size();
    // Each block header holds the final flag, then the length and its ones' complement, low byte
    // first.
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(len));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(~len));
    out.push_back(static_cast<uint8_t>(~len >> 8));
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, stored big-endian as the stream's trailer.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WritePng(const std::string& path, int w, int h, const PixelColour& colour) {
  Bytes raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = colour(x, y);
      // Reorders 0xAARRGGBB into R, G, B, A bytes: 0x80FF2010 becomes FF 20 10 80.
      for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<uint8_t>(argb >> shift));
    }
  }
  Bytes header;
  PutBig32(header, static_cast<uint32_t>(w));
  PutBig32(header, static_cast<uint32_t>(h));
  for (uint8_t v : {8, 6, 0, 0, 0}) header.push_back(v);  // 8-bit RGBA

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // False when the file could not be opened or the write failed.
  return static_cast<bool>(file);
}
