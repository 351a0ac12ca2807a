// The file formats of the asset set, written from our float buffers: WAV by
// our own writer, Ogg Vorbis through libvorbisenc, MP3 through LAME.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio.h"

using Bytes = std::vector<uint8_t>;

// 16-bit PCM, mono, 44.1 kHz.
Bytes EncodeWav(const Samples& mono);

// Variable bit rate at `quality` (-0.1 .. 1). The stream has a fixed serial
// number so the same sound always gives the same file, and its last granule
// position is the exact frame count, so decoders return exactly the frames
// given and loop points stay true.
Bytes EncodeVorbis(const Stereo& stereo, float quality);

// Constant bit rate, mono, with the encoder-delay tag that lets decoders
// drop the padding.
Bytes EncodeMp3(const Samples& mono, int kilobits_per_second);

// Float -> 16-bit with rounding, clipped at full scale.
int16_t ToPcm16(float v);

// Writes the file, creating its folders; a failure ends the generator with
// a message naming the file.
void WriteAssetFile(const std::filesystem::path& path, const Bytes& bytes);
