// The sound effects: mono, 44.1 kHz, each starting and ending at silence and
// peaking just under full scale.
#pragma once

#include "audio.h"

Samples SelectSound();     // cursor tick
Samples EnterSound();      // bright two-note confirm
Samples CancelSound();     // soft falling tone
Samples ConfirmSound();    // the chord that starts a battle
Samples FinishSound();     // sparkling upward flourish
Samples FallSound();       // whoosh down and a thud: a player falls with a panel
Samples DamageSound();     // crunchy hit
Samples ExplosionSound();  // noise burst over a low thump
Samples SignalSound();     // start whistle of a battle

// The bombs' notes: degree 0..7 is do, re, mi, fa, so, la, si, high do of
// C major from C5; each rings for 1.5 s.
inline constexpr int kPianoNotes = 8;
inline constexpr double kPianoSeconds = 1.5;
double PianoNoteFrequency(int degree);
Samples PianoNoteSound(int degree);
