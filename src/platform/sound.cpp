// Sounds: each owns three mixer channels, so the same effect can ring three
// times at once; plays go round the three, restarting the oldest. A loop
// start is gapless: the whole sound plays once, then a second chunk that
// points into the first at the loop frame repeats on the same channel.
//
// The game asks IsSoundPlaying to decide what to do next (the music step),
// so headless runs answer from the virtual clock rather than from a mixer
// running in real time: a replay gives the same trace on every machine.
#include <algorithm>

#include "platform/file_checks.h"
#include "platform/platform_state.h"

namespace platform {
namespace {

constexpr int kMixerVolumeMax = MIX_MAX_VOLUME;  // 128

int BytesPerFrame() { return (SDL_AUDIO_BITSIZE(session->mix_format) / 8) * session->mix_channels; }

// Runs on the mixer's thread when a channel runs out. A pending tail
// continues the channel in the same mixing pass, so no silence slips in.
void OnChannelFinished(int channel) {
  if (!session || channel < 0 || channel >= kMaxChannels) return;
  Mix_Chunk* tail = session->loop_tails[channel].exchange(nullptr);
  if (tail) Mix_PlayChannel(channel, tail, -1);
}

// The pending tail is cleared first: halting calls OnChannelFinished.
void HaltChannel(int channel) {
  session->loop_tails[channel].store(nullptr);
  Mix_HaltChannel(channel);
}

int TakeChannelGroup() {
  Session& s = *session;
  if (!s.free_channel_groups.empty()) {
    const int first = s.free_channel_groups.back();
    s.free_channel_groups.pop_back();
    return first;
  }
  if (s.channels_allocated + kCopiesPerSound > kMaxChannels) return -1;
  const int first = s.channels_allocated;
  s.channels_allocated += kCopiesPerSound;
  Mix_AllocateChannels(s.channels_allocated);
  return first;
}

int64_t LengthInTicks(const Mix_Chunk* chunk) {
  const int64_t frames = chunk->alen / std::max(1, BytesPerFrame());
  return (frames * 60 + session->mix_frequency - 1) / std::max(1, session->mix_frequency);
}

void ApplyVolume(const Sound& sound) {
  if (sound.stream) {
    SetMusicStreamVolume(*sound.stream, sound.volume * kMixerVolumeMax / 255);
    return;
  }
  for (int c = 0; c < kCopiesPerSound; ++c) {
    Mix_Volume(sound.first_channel + c, sound.volume * kMixerVolumeMax / 255);
  }
}

bool HeardOnClock(const Sound& sound) {
  if (sound.held) return false;
  const int64_t now = session->tick;
  for (int c = 0; c < kCopiesPerSound; ++c) {
    if (sound.sounding[c] && (sound.looping[c] || now < sound.started_at[c] + sound.length_ticks)) return true;
  }
  return false;
}

Sound* SoundOf(int handle) { return session ? session->sounds.Find(handle) : nullptr; }

}  // namespace

// Without an audio device the game runs silent: a dummy device mixes into
// nothing, so handles, lengths and loops behave as with sound.
void OpenAudio() {
  Session& s = *session;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  bool open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!open) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  if (!open) return;
  int channels = 0;
  Mix_QuerySpec(&s.mix_frequency, &s.mix_format, &channels);
  s.mix_channels = channels;
  s.audio_open = true;
  // The mixer keeps its master volume from an earlier session.
  Mix_MasterVolume(MIX_MAX_VOLUME);
  Mix_AllocateChannels(0);
  Mix_ChannelFinished(OnChannelFinished);
}

namespace {

// A track streams through the mixer's one music hook; an effect plays on its
// own channels.
void HoldOutput(const Sound& sound, bool held) {
  if (sound.stream) {
    PauseMusicStreams(held);
    return;
  }
  for (int c = 0; c < kCopiesPerSound; ++c) {
    if (held) {
      Mix_Pause(sound.first_channel + c);
    } else {
      Mix_Resume(sound.first_channel + c);
    }
  }
}

}  // namespace

void ResumeAudio() {
  Session& s = *session;
  if (!s.audio_open) return;
  Mix_Resume(-1);
  PauseMusicStreams(false);
  s.sounds.ForEachLive([](const Sound& sound) {
    if (sound.held) HoldOutput(sound, true);
  });
}

void CloseAudio() {
  Session& s = *session;
  if (!s.audio_open) return;
  CloseMusicStreams();
  Mix_ChannelFinished(nullptr);
  for (int c = 0; c < s.channels_allocated; ++c) HaltChannel(c);
  s.sounds.Clear();
  Mix_CloseAudio();
  Mix_Quit();
  s.audio_open = false;
}

}  // namespace platform

using namespace platform;

int LoadSoundFile(const char* path, int /*buffers: always three*/, int /*unused*/) {
  if (!session || !session->audio_open || !path) return -1;
  SDL_RWops* file = OpenAssetFile(path);
  if (!file || !SoundHeaderFits(file)) {
    if (file) SDL_RWclose(file);
    return -1;
  }
  Owned<Mix_Chunk> chunk(Mix_LoadWAV_RW(file, 1));
  if (!chunk || chunk->alen == 0) return -1;
  const int first = TakeChannelGroup();
  if (first < 0) return -1;
  Sound sound;
  sound.length_ticks = LengthInTicks(chunk.get());
  sound.chunk = std::move(chunk);
  sound.first_channel = first;
  ApplyVolume(sound);
  const int handle = session->sounds.Add(std::move(sound));
  if (handle < 0) session->free_channel_groups.push_back(first);
  return handle;
}

// Music is read from its file while it plays; only its length is known up
// front, which is all the virtual clock needs.
int LoadMusicFile(const char* path) {
  if (!session || !session->audio_open || !path) return -1;
  // The track passes the same checks as an effect before the stream opens
  // it: a pipe or device is never opened, a damaged header never played.
  SDL_RWops* file = OpenAssetFile(path);
  const bool fits = file && SoundHeaderFits(file);
  if (file) SDL_RWclose(file);
  if (!fits) return -1;
  Sound sound;
  sound.stream = OpenMusicStream(path, &sound.length_ticks);
  // A track that is not Ogg Vorbis is decoded whole, as an effect is.
  if (!sound.stream) return LoadSoundFile(path, 3, -1);
  ApplyVolume(sound);
  return session->sounds.Add(std::move(sound));
}

int PlaySoundHandle(int handle, int mode, int /*from_start: always*/) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  sound->held = false;
  if (sound->stream) {
    // One copy: a track is never played over itself.
    sound->started_at[0] = session->tick;
    sound->sounding[0] = true;
    sound->looping[0] = mode == 3;
    PlayMusicStream(*sound->stream, mode == 3);
    return 0;
  }
  const int copy = sound->next_copy;
  sound->next_copy = (copy + 1) % kCopiesPerSound;
  const bool loop = mode == 3;
  sound->started_at[copy] = session->tick;
  sound->sounding[copy] = true;
  sound->looping[copy] = loop;
  const int channel = sound->first_channel + copy;
  HaltChannel(channel);
  if (loop && sound->tail) {
    session->loop_tails[channel].store(sound->tail.get());
    return Mix_PlayChannel(channel, sound->chunk.get(), 0) < 0 ? -1 : 0;
  }
  return Mix_PlayChannel(channel, sound->chunk.get(), loop ? -1 : 0) < 0 ? -1 : 0;
}

int StopSoundHandle(int handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  if (sound->stream) {
    StopMusicStream(*sound->stream);
    sound->sounding = {};
    return 0;
  }
  for (int c = 0; c < kCopiesPerSound; ++c) {
    HaltChannel(sound->first_channel + c);
    sound->sounding[c] = false;
  }
  return 0;
}

int FreeSoundHandle(int handle, int /*unused*/) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  StopSoundHandle(handle);
  if (!sound->stream) session->free_channel_groups.push_back(sound->first_channel);
  sound->tail.reset();
  sound->chunk.reset();
  session->sounds.Release(handle);
  return 0;
}

int IsSoundPlaying(int handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return 0;
  if (session->mode == PlatformMode::Headless) return HeardOnClock(*sound) ? 1 : 0;
  if (sound->held) return 0;
  if (sound->stream) return MusicStreamSounding(*sound->stream) ? 1 : 0;
  for (int c = 0; c < kCopiesPerSound; ++c) {
    if (Mix_Playing(sound->first_channel + c)) return 1;
  }
  return 0;
}

int SetSoundVolume(int volume, int handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  sound->volume = std::clamp(volume, 0, 255);
  ApplyVolume(*sound);
  return 0;
}

int SetSoundLoopStart(int ms, int handle) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  if (sound->stream) {
    SetMusicStreamLoopStart(*sound->stream, ms);
    return 0;
  }
  // A tail that is sounding or due is not freed under the mixer's feet.
  for (int c = 0; sound->tail && c < kCopiesPerSound; ++c) {
    const int channel = sound->first_channel + c;
    const bool uses_tail = session->loop_tails[channel].load() == sound->tail.get() ||
                           (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->tail.get());
    if (uses_tail) HaltChannel(channel);
  }
  sound->tail.reset();
  const int bytes_per_frame = BytesPerFrame();
  const int64_t offset = static_cast<int64_t>(std::max(ms, 0)) * session->mix_frequency / 1000 * bytes_per_frame;
  if (ms <= 0 || offset >= sound->chunk->alen) return 0;
  sound->tail.reset(Mix_QuickLoad_RAW(sound->chunk->abuf + offset, sound->chunk->alen - static_cast<Uint32>(offset)));
  return sound->tail ? 0 : -1;
}

int PauseSoundHandle(int handle, int paused) {
  Sound* sound = SoundOf(handle);
  if (!sound) return -1;
  sound->held = paused != 0;
  // While the window is out of focus every channel is paused already; the
  // return of focus leaves a held sound paused.
  if (session->focus_lost || !session->audio_open) return 0;
  HoldOutput(*sound, sound->held);
  return 0;
}

int MuteAllSound(int muted) {
  if (!session) return -1;
  session->muted = muted != 0;
  if (session->audio_open) Mix_MasterVolume(session->muted ? 0 : MIX_MAX_VOLUME);
  return 0;
}
