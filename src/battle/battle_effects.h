// What a battle update does outside the battle's tables: the sounds, and the
// end of the battle (the music stops, the last picture holds, the winner
// jingle, the result screen). The battle hands each one to EmitBattleEffect.
// In a local game it happens at once; in an online game the rollback engine
// takes them, holds them until the update that made them is sure, and plays
// each once, so that an update later undone is never heard.
#pragma once

#include <cstdint>

#include "assets/sound_calls.h"

enum class BattleEffectKind : int8_t {
  Sound,  // play `sound`
  Note,   // the next free note of the rising piano scale of bursts
  End,    // the battle is over
};

struct BattleEffect {
  BattleEffectKind kind;
  SoundId sound = SoundId::Count;  // for Sound only
};

// Null (the default) = every effect is performed as it is emitted.
using BattleEffectSink = void (*)(BattleEffect effect, void* user);
void SetBattleEffectSink(BattleEffectSink sink, void* user);

void EmitBattleEffect(BattleEffect effect);
// Does what the effect stands for, now. A note is chosen when it is
// performed, from the notes still ringing then.
void PerformBattleEffect(BattleEffect effect);
