// What a file must be before its picture or sound is decoded. A damaged
// header can claim a picture of billions of pixels or a sound at two samples a
// second that takes hours once brought to the mixer's rate; a file name can
// lead to a device that never ends or a pipe that never answers. Each of these
// is refused here from a few bytes of the file, before the decoder commits
// memory or time to it, and the asset is then absent as a missing one is.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// The largest file an asset may be: far above any picture or sound of the
// game (the largest, the confetti sheet, is well under a megabyte).
constexpr int64_t kMaxAssetFileBytes = 32 << 20;

// The largest picture: the confetti sheet is 1920 x 5760 (11 million
// pixels); a side may be up to 8192 and the whole up to 16 Mi pixels, 64 MiB
// once decoded.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 24;

// Sounds: 1 to 8 channels at 8 to 192 kHz, at most five minutes long (the
// longest music of the game runs 40 s). Five minutes at the mixer's 44.1 kHz
// stereo is 53 MB.
constexpr int kMaxSoundChannels = 8;
constexpr int kMinSoundRate = 8000;
constexpr int kMaxSoundRate = 192000;
constexpr int64_t kMaxSoundSeconds = 5 * 60;

// Opens an asset for reading only if it is a regular file (after links) of at
// most kMaxAssetFileBytes; null otherwise. Pipes and devices are never
// waited on or read.
SDL_RWops* OpenAssetFile(const char* path);

// Whether the PNG header at the start of `file` claims a size within the
// limits above. Other formats are refused: every picture of the game is a PNG.
// The file position is put back at the start.
bool PictureHeaderFits(SDL_RWops* file);

// Whether the WAV, Ogg Vorbis or MP3 header at the start of `file` claims a
// channel count, rate and length within the limits above. Other formats are
// refused. The file position is put back at the start.
bool SoundHeaderFits(SDL_RWops* file);

}  // namespace platform
