// Plays and stops of the game's sounds by their table names. The game plays
// through these so that an observer (the replay runner's trace) learns every
// play and stop by name, also of a sound whose file is missing (handle -1).
#pragma once

enum class SoundId : int {
  se_fall, se_cancel, se_select, se_enter, se_damage, se_confirm, se_finish, se_winner, se_explosion,
  piano0, piano1, piano2, piano3, piano4, piano5, piano6, piano7,
  se_signal, title_music, battle_music,
  Count
};

const char* SoundIdName(SoundId id);
// The handle of an effect in the sound table (not valid for the music ids).
int SoundHandleOf(SoundId id);

// PlaySoundHandle(handle, 1, 1): once, in the background, from the beginning.
void PlayEffect(SoundId id);
void StopEffect(SoundId id);

// Told of every play and stop, in call order. Null = nobody listens.
enum class SoundCall { Played, Stopped };
using SoundObserver = void (*)(SoundId id, SoundCall call, void* user);
void SetSoundObserver(SoundObserver observer, void* user);
void NoteSoundCall(SoundId id, SoundCall call);
