// The instruments: each renders one note from its start to the end of its
// tail. The effects play them directly; the music places them on a score.
#pragma once

#include "audio.h"

struct NoteParams {
  double frequency = 440.0;
  double gate = 0.5;      // seconds held before the release starts
  double velocity = 1.0;  // 0..1, louder and brighter towards 1
  // Time of the first rendered sample after the note's true start
  // (0 <= lead < one sample), so notes sit between samples on the beat grid.
  double lead = 0.0;
};

using Voice = Samples (*)(const NoteParams& note);

// A struck string: inharmonic partials, each decaying faster the higher it
// is, two slightly detuned strings per note and a short hammer knock.
Samples Piano(const NoteParams& note);
// Soft, breathy sine lead with a delayed vibrato.
Samples Flute(const NoteParams& note);
// Slow-swelling detuned saws behind a low-pass filter.
Samples Pad(const NoteParams& note);
// Round sine bass with a little second harmonic.
Samples SoftBass(const NoteParams& note);
// Square/saw lead whose filter closes after the attack.
Samples SquareLead(const NoteParams& note);
// Plucky saw bass with a fast filter envelope and a sine sub.
Samples SynthBass(const NoteParams& note);
// Short filtered square chord hit.
Samples Stab(const NoteParams& note);
// Two detuned saws whose filter opens with the breath, for fanfares.
Samples Brass(const NoteParams& note);
// Struck drum with a falling pitch, tuned by the note's frequency.
Samples Timpani(const NoteParams& note);

// Drums ignore the note's frequency.
Samples Kick(const NoteParams& note);
Samples Snare(const NoteParams& note);
Samples ClosedHat(const NoteParams& note);
Samples OpenHat(const NoteParams& note);
Samples Crash(const NoteParams& note);
