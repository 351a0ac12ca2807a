/*
 * Builds accompaniment parts from a chord chart. Each part runs the chart through EachBar, which
 * gives a per-bar lambda the bar's chord and its first beat, and collects every event in one
 * vector in bar order. Each event is written as start beat, length in beats, note number and
 * velocity. An empty chart gives an empty part.
 */
#include "chords.h"

namespace {

// Sets the spacing between bars and the length of HeldChords.
constexpr double kBeatsPerBar = 4.0;

template <class Fn>
std::vector<NoteEvent> EachBar(const std::vector<ChordBar>& chart, double start_beat, Fn figure) {
  std::vector<NoteEvent> notes;
  // Bar k starts at start_beat + 4k; with start_beat 16, bar 2 starts on beat 24.
  for (size_t bar = 0; bar < chart.size(); ++bar) figure(chart[bar], start_beat + kBeatsPerBar * bar, notes);
  return notes;
}

}  // namespace

std::vector<NoteEvent> BassHalves(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    // The bass on beat 0, then seven semitones above it on beat 2 at 0.85 velocity.
    out.push_back({beat, 1.8, double(c.bass), velocity});
    out.push_back({beat + 2.0, 1.8, double(c.bass + 7), velocity * 0.85});
  });
}

std::vector<NoteEvent> BrokenChords(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    // For Am, bass 45 and triad 57 60 64, this gives 57 57 60 64 69 64 60 57.
    const int figure[8] = {c.bass + 12, c.triad[0], c.triad[1], c.triad[2],
                           c.triad[0] + 12, c.triad[2], c.triad[1], c.triad[0]};
    for (int k = 0; k < 8; ++k) {
      // Quavers on half beats: on-beats at full velocity, off-beats at 0.8.
      out.push_back({beat + 0.5 * k, 1.0, double(figure[k]), velocity * (k % 2 == 0 ? 1.0 : 0.8)});
    }
  });
}

std::vector<NoteEvent> HeldChords(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    // Each note lasts 3.75 beats, which leaves a quarter-beat gap before the next bar's chord.
    for (int note : c.triad) out.push_back({beat, kBeatsPerBar - 0.25, double(note), velocity});
  });
}

std::vector<NoteEvent> EighthBass(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    // Octave jumps fall on quavers 2, 5 and 7. Notes of 0.38 beats on a 0.5 grid keep the line
    // detached.
    const int octave[8] = {0, 0, 12, 0, 0, 12, 0, 12};
    for (int k = 0; k < 8; ++k) {
      out.push_back({beat + 0.5 * k, 0.38, double(c.bass + octave[k]), velocity * (k % 2 == 0 ? 1.0 : 0.75)});
    }
  });
}

std::vector<NoteEvent> OffbeatStabs(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    for (int k = 0; k < 4; ++k) {
      // Stabs fall on beats 0.5, 1.5, 2.5 and 3.5, an octave above the triad and 0.2 beats long.
      for (int note : c.triad) out.push_back({beat + k + 0.5, 0.2, double(note + 12), velocity});
    }
  });
}

std::vector<NoteEvent> SixteenthArpeggio(const std::vector<ChordBar>& chart, double start_beat, double velocity) {
  return EachBar(chart, start_beat, [&](const ChordBar& c, double beat, std::vector<NoteEvent>& out) {
    const int order[4] = {0, 1, 2, 1};
    for (int k = 0; k < 16; ++k) {
      // Goes low, middle, high, middle. The first half bar is one octave up and the second half
      // two octaves up: for Am, k 0 gives 69 and k 8 gives 81. Each beat's first semiquaver is
      // accented.
      const int note = c.triad[order[k % 4]] + 12 + (k >= 8 ? 12 : 0);
      out.push_back({beat + 0.25 * k, 0.15, double(note), velocity * (k % 4 == 0 ? 1.0 : 0.7)});
    }
  });
}
