// The application shell's state that scenes and the battle share: the scene
// machine, the random numbers, the background music and the screen wipe.
#pragma once

#include <cstdint>

enum Scene : int32_t { Title = 0, Battle = 1, Entry = 2, Option = 3, Config = 4, Result = 5, Exit = 100 };
extern int32_t scene;  // any other value has no handler

// Pseudo-random integers 0..32767 (the COM players take remainders of them).
// Seeded once per run; the same seed gives the same sequence everywhere.
int NextRandom();
void SeedRandom(uint32_t seed);
// The generator's whole state, so a battle can be saved and taken back.
uint32_t RandomState();
void SetRandomState(uint32_t state);

// Background music: 0 none (no track loaded), 1 loaded, 2 playing.
extern int32_t music_state;
extern int32_t music_handle;
enum class MusicTrack : int32_t { None = 0, Title = 1, Battle = 2 };
extern MusicTrack music_track;  // which track music_handle holds
void UpdateMusic(int loop_start_ms);
void StopBackgroundMusic();
// Holds the music where it is (true) or lets it go on from there (false).
void HoldBackgroundMusic(bool hold);

// M silences every sound, music and effects alike, until pressed again.
extern bool sound_muted;

// Wipes from the frame drawn so far to `target` (0 = black), a soft band
// 256 px wide moving 2^speed px per frame (capped at 128, at least 1), from
// the left (direction 0) or the right (1). Presents its own frames.
void ScreenWipe(int speed, int target, int direction);
// Observed by the replay trace: frame k (1-based) of n while a wipe runs, 0
// otherwise.
extern int32_t wipe_frame;
extern int32_t wipe_frames;

void ResetShellState();
