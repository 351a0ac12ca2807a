/*
 * Drives the background music through music_state: UpdateMusic loads the title or battle track at
 * 0 and starts it at 1, StopBackgroundMusic frees it and returns to 0, and HoldBackgroundMusic
 * pauses or resumes it. Each start and stop is reported through NoteSoundCall under the track's
 * sound id.
 */
#include "assets/asset_paths.h"
#include "assets/sound_calls.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

int32_t music_state = 0;
int32_t music_handle = -1;
MusicTrack music_track = MusicTrack::None;
bool sound_muted = false;

namespace {

SoundId TrackSound(MusicTrack track) {
  return track == MusicTrack::Title ? SoundId::title_music : SoundId::battle_music;
}

}  // namespace

// Outside the title and battle scenes, with nothing loaded, it does nothing. At state 2 both
// branches are skipped, so calling it every frame never restarts the music.
void UpdateMusic(int loop_start_ms) {
  if (music_state == 0) {
    if (scene == Title) {
      music_handle = LoadMusicFile(asset_path::kTitleMusic);
      music_track = MusicTrack::Title;
    } else if (scene == Battle) {
      music_handle = LoadMusicFile(asset_path::kBattleMusic);
      music_track = MusicTrack::Battle;
    } else {
      return;
    }
    // The loop start is fixed here, once per load: 4457 ms for the title
    // music, the beginning for the battle music.
    SetSoundLoopStart(loop_start_ms, music_handle);
    SetSoundVolume(200, music_handle);
    music_state = 1;
  }
  if (music_state == 1) {
    PlaySoundHandle(music_handle, 3, 1);
    NoteSoundCall(TrackSound(music_track), SoundCall::Played);
    music_state = 2;
  }
}

void StopBackgroundMusic() {
  // With nothing loaded there is no handle to stop or free, and no stop is reported.
  if (music_state == 0) return;
  StopSoundHandle(music_handle);
  FreeSoundHandle(music_handle, 0);
  NoteSoundCall(TrackSound(music_track), SoundCall::Stopped);
  music_state = 0;
  music_handle = -1;
  music_track = MusicTrack::None;
}

void HoldBackgroundMusic(bool hold) {
  if (music_state == 0) return;
  PauseSoundHandle(music_handle, hold ? 1 : 0);
}
