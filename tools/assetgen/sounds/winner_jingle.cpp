// The winner jingle: a short brass fanfare in C major over timpani, about
// three seconds, ending on a held chord.
#include "dsp.h"
#include "music.h"
#include "score.h"

Stereo RenderWinnerJingle() {
  constexpr double kSecondsPerBeat = 60.0 / 132.0;
  constexpr double kTriplet = 1.0 / 3.0;
  const std::vector<NoteEvent> crash = {{3.0, 1.0, 60.0, 1.0}};
  const std::vector<Layer> layers = {
      {Brass, ParseNotes("G4/1 C5/1 E5/1 G5/3 E5/2 G5/1 C6/7.5", 0.0, kTriplet, 1.0), 0.4, 0.0, 0.2},
      {Brass, ParseNotes("r/3 C4+E4+G4/3 F4+A4+C5/3 E4+G4+C5/7.5", 0.0, kTriplet, 0.75), 0.2, -0.3, 0.1},
      {Timpani, ParseNotes("r/3 C3/3 G2/3 C3/7.5", 0.0, kTriplet, 1.0), 0.5, 0.2, 0.0},
      {Piano, ParseNotes("r/9 C6+E6+G6/7.5", 0.0, kTriplet, 0.8), 0.25, 0.35, 0.3},
      {Crash, crash, 0.22, -0.2, 0.0},
  };
  Stereo jingle = RenderLayers(layers, {kSecondsPerBeat, FramesOf(3.2), false, 0.5});
  FadeEdges(jingle.left, 0.002, 0.3);
  FadeEdges(jingle.right, 0.002, 0.3);
  ScaleToPeak(jingle, -2.0);
  return jingle;
}
