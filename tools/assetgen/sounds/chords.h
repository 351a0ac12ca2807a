// Accompaniment figures built from a chord chart, one chord per bar.
#pragma once

#include <vector>

#include "score.h"

struct ChordBar {
  int bass;      // note number of the bass
  int triad[3];  // the chord's three notes, low to high, around middle C
};

// One bass note on each half bar (root, then root or its octave).
std::vector<NoteEvent> BassHalves(const std::vector<ChordBar>& chart, double start_beat, double velocity);
// Eight quavers per bar: rooted in the bass, up through the chord and down.
std::vector<NoteEvent> BrokenChords(const std::vector<ChordBar>& chart, double start_beat, double velocity);
// The triad held for the whole bar.
std::vector<NoteEvent> HeldChords(const std::vector<ChordBar>& chart, double start_beat, double velocity);
// Driving quavers: root, root, octave, root ...
std::vector<NoteEvent> EighthBass(const std::vector<ChordBar>& chart, double start_beat, double velocity);
// The triad struck on every off-beat quaver.
std::vector<NoteEvent> OffbeatStabs(const std::vector<ChordBar>& chart, double start_beat, double velocity);
// The triad rising and falling in semiquavers, an octave up.
std::vector<NoteEvent> SixteenthArpeggio(const std::vector<ChordBar>& chart, double start_beat, double velocity);
