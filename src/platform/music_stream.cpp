// Music read from its Ogg file while it plays. A track decoded whole takes a
// few hundred milliseconds and tens of megabytes; read a page at a time on the
// mixer's thread it costs neither, so a scene that starts its music does not
// freeze on that frame.
//
// The mixer has one music hook, and the game plays one track at a time. The
// main thread changes a stream only while it is unhooked: Mix_HookMusic takes
// the mixer's lock, so once it returns the mixer's thread is not inside Feed.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/platform_state.h"

namespace platform {

struct MusicStream {
  OggVorbis_File file{};
  bool open = false;
  int rate = 0;
  int channels = 0;
  SDL_AudioStream* convert = nullptr;  // file format to the device's
  std::vector<Uint8> decoded;          // device-format samples of one feed
  bool looping = false;
  bool ended = false;                   // the whole file was read and handed over
  std::atomic<int64_t> loop_frame{0};  // where a loop goes back to, in file frames
  std::atomic<int> volume{MIX_MAX_VOLUME};
  std::atomic<bool> sounding{false};

  ~MusicStream() {
    if (convert) SDL_FreeAudioStream(convert);
    if (open) ov_clear(&file);
  }
};

namespace {

MusicStream* hooked = nullptr;  // the stream the mixer is reading, if any

// Reads one stretch of the file into the converter; at the end, either goes
// back to the loop frame or lets the converter drain. False when nothing more
// will come.
bool ReadMore(MusicStream& m) {
  char buffer[8192];
  int section = 0;
  const long got = ov_read(&m.file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
  if (got > 0) return SDL_AudioStreamPut(m.convert, buffer, static_cast<int>(got)) == 0;
  if (got == 0 && m.looping && ov_pcm_seek(&m.file, m.loop_frame.load()) == 0) return true;
  SDL_AudioStreamFlush(m.convert);
  return false;
}

// The mixer's music hook, on the mixer's thread: writes (not mixes) `len`
// bytes of music; the effects are mixed over it afterwards.
void Feed(void* user, Uint8* out, int len) {
  MusicStream& m = *static_cast<MusicStream*>(user);
  std::memset(out, 0, static_cast<size_t>(len));
  if (!m.sounding.load()) return;
  while (!m.ended && SDL_AudioStreamAvailable(m.convert) < len) {
    if (!ReadMore(m)) m.ended = true;
  }
  m.decoded.resize(static_cast<size_t>(len));
  const int got = SDL_AudioStreamGet(m.convert, m.decoded.data(), len);
  if (got > 0) {
    SDL_MixAudioFormat(out, m.decoded.data(), session->mix_format, static_cast<Uint32>(got), m.volume.load());
  }
  if (m.ended && SDL_AudioStreamAvailable(m.convert) == 0) m.sounding.store(false);
}

void Unhook() {
  if (!hooked) return;
  Mix_HookMusic(nullptr, nullptr);
  hooked = nullptr;
}

}  // namespace

void MusicStreamDeleter::operator()(MusicStream* m) const { delete m; }

OwnedMusicStream OpenMusicStream(const char* path, int64_t* length_ticks) {
  OwnedMusicStream m(new MusicStream);
  if (ov_fopen(path, &m->file) != 0) return nullptr;
  m->open = true;
  const vorbis_info* info = ov_info(&m->file, -1);
  const ogg_int64_t frames = ov_pcm_total(&m->file, -1);
  if (!info || info->rate <= 0 || info->channels <= 0 || frames <= 0) return nullptr;
  m->rate = static_cast<int>(info->rate);
  m->channels = info->channels;
  m->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(m->channels), m->rate, session->mix_format,
                                  static_cast<Uint8>(session->mix_channels), session->mix_frequency);
  if (!m->convert) return nullptr;
  *length_ticks = (static_cast<int64_t>(frames) * 60 + m->rate - 1) / m->rate;
  return m;
}

void PlayMusicStream(MusicStream& m, bool loop) {
  Unhook();
  ov_pcm_seek(&m.file, 0);
  SDL_AudioStreamClear(m.convert);
  m.looping = loop;
  m.ended = false;
  m.sounding.store(true);
  hooked = &m;
  Mix_HookMusic(Feed, &m);
}

void StopMusicStream(MusicStream& m) {
  if (hooked == &m) Unhook();
  m.sounding.store(false);
}

bool MusicStreamSounding(const MusicStream& m) { return m.sounding.load(); }

void SetMusicStreamVolume(MusicStream& m, int mixer_volume) { m.volume.store(mixer_volume); }

void SetMusicStreamLoopStart(MusicStream& m, int ms) {
  const int64_t frame = static_cast<int64_t>(std::max(ms, 0)) * m.rate / 1000;
  m.loop_frame.store(frame < ov_pcm_total(&m.file, -1) ? frame : 0);
}

void CloseMusicStreams() { Unhook(); }

// Lets the track wait while the game halts, then go on where it was.
void PauseMusicStreams(bool paused) {
  if (!hooked) return;
  if (paused) {
    Mix_HookMusic(nullptr, nullptr);
  } else {
    Mix_HookMusic(Feed, hooked);
  }
}

}  // namespace platform
