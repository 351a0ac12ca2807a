/*
 * Names each SoundId, finds its handle in the sound table, and plays or stops effects through the
 * platform, reporting each call to the one registered observer. PlayEffect and StopEffect look the
 * handle up, call the platform, and only then notify, so the observer hears the call even when the
 * handle is -1 and the platform does nothing. A second SetSoundObserver replaces the first
 * listener.
 */
#include "assets/sound_calls.h"

#include "assets/assets.h"
#include "platform/platform.h"

namespace {

SoundObserver observer = nullptr;
void* observer_user = nullptr;

const char* const kNames[] = {
    "se_fall",  "se_cancel", "se_select", "se_enter", "se_damage",   "se_confirm",  "se_finish",
    "se_winner", "se_explosion", "piano0", "piano1",  "piano2",      "piano3",      "piano4",
    "piano5",   "piano6",    "piano7",    "se_signal", "title_music", "battle_music",
};
// The names follow the enum's order; this assert catches only a count that differs, not two names
// that are swapped.
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(SoundId::Count));

}  // namespace

const char* SoundIdName(SoundId id) { return kNames[static_cast<int>(id)]; }

int SoundHandleOf(SoundId id) {
  const int i = static_cast<int>(id);
  // piano0 to piano7 are consecutive in the enum, so for example piano5 maps to sounds.piano[5].
  if (i >= static_cast<int>(SoundId::piano0) && i <= static_cast<int>(SoundId::piano7)) {
    return sounds.piano[i - static_cast<int>(SoundId::piano0)];
  }
  switch (id) {
    case SoundId::se_fall: return sounds.se_fall;
    case SoundId::se_cancel: return sounds.se_cancel;
    case SoundId::se_select: return sounds.se_select;
    case SoundId::se_enter: return sounds.se_enter;
    case SoundId::se_damage: return sounds.se_damage;
    case SoundId::se_confirm: return sounds.se_confirm;
    case SoundId::se_finish: return sounds.se_finish;
    case SoundId::se_winner: return sounds.se_winner;
    case SoundId::se_explosion: return sounds.se_explosion;
    case SoundId::se_signal: return sounds.se_signal;
    default: return -1;
  }
}

void PlayEffect(SoundId id) {
  PlaySoundHandle(SoundHandleOf(id), 1, 1);
  NoteSoundCall(id, SoundCall::Played);
}

void StopEffect(SoundId id) {
  StopSoundHandle(SoundHandleOf(id));
  NoteSoundCall(id, SoundCall::Stopped);
}

void SetSoundObserver(SoundObserver o, void* user) {
  observer = o;
  observer_user = user;
}

void NoteSoundCall(SoundId id, SoundCall call) {
  if (observer) observer(id, call, observer_user);
}
