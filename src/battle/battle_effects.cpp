#include "battle/battle_effects.h"

#include "assets/assets.h"
#include "platform/platform.h"
#include "shell/shell_state.h"

namespace {

constexpr int kPianoNotes = 8;

BattleEffectSink effect_sink = nullptr;
void* effect_sink_user = nullptr;

// The notes climb while the earlier ones still ring, so a chain of bursts
// plays a rising scale; a ninth burst while all eight ring stays silent.
void SoundNote() {
  for (int i = 0; i < kPianoNotes; ++i) {
    if (IsSoundPlaying(sounds.piano[i]) == 0) {
      PlayEffect(static_cast<SoundId>(static_cast<int>(SoundId::piano0) + i));
      return;
    }
  }
}

void EndBattle() {
  StopBackgroundMusic();
  // The last picture stays up, silent, before the jingle announces the end.
  SleepMs(600);
  PlayEffect(SoundId::se_winner);
  scene = Result;
}

}  // namespace

void SetBattleEffectSink(BattleEffectSink sink, void* user) {
  effect_sink = sink;
  effect_sink_user = user;
}

void EmitBattleEffect(BattleEffect effect) {
  if (effect_sink) {
    effect_sink(effect, effect_sink_user);
  } else {
    PerformBattleEffect(effect);
  }
}

void PerformBattleEffect(BattleEffect effect) {
  switch (effect.kind) {
    case BattleEffectKind::Sound: PlayEffect(effect.sound); break;
    case BattleEffectKind::Note: SoundNote(); break;
    case BattleEffectKind::End: EndBattle(); break;
  }
}
