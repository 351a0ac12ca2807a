/*
 * Defines the current scene and puts all the shell's state back to its start.
 */
#include "shell/shell_state.h"

int32_t scene = Title;

void ResetShellState() {
  scene = Title;
  music_state = 0;
  music_handle = -1;
  music_track = MusicTrack::None;
  sound_muted = false;
  wipe_frame = 0;
  wipe_frames = 0;
  SeedRandom(0);
}
