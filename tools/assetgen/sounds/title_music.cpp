// The title music: a calm C major tune. Two bars of intro (broken chords and
// a flute pick-up), then sixteen bars that loop: a first eight bars without
// backbeat, a second eight with it, ending on G7 to lead back to the top.
#include "chords.h"
#include "dsp.h"
#include "music.h"

namespace {

constexpr double kIntroBeats = 8.0;
constexpr double kLoopBeats = 64.0;
constexpr double kSecondsPerBeat = kTitleIntroSeconds / kIntroBeats;  // about 107.7 per minute

const std::vector<ChordBar> kLoopChart = {
    {48, {60, 64, 67}}, {47, {59, 62, 67}}, {45, {57, 60, 64}}, {43, {55, 59, 64}},  // C G/B Am Em/G
    {41, {57, 60, 65}}, {40, {55, 60, 64}}, {38, {57, 60, 65}}, {43, {59, 62, 65}},  // F C/E Dm7 G7
    {48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {40, {55, 59, 64}},  // C G Am Em
    {41, {57, 60, 65}}, {43, {59, 62, 67}}, {48, {60, 64, 67}}, {43, {59, 62, 65}},  // F G C G7
};

constexpr const char* kLoopMelody =
    "E5/3 D5/1 C5/2 G4/2 | D5/3 C5/1 B4/2 G4/2 | C5/2 E5/2 A5/3 G5/1 | G5/6 r/2 |"
    "A5/3 G5/1 F5/2 C5/2 | G5/3 F5/1 E5/2 C5/2 | F5/2 E5/2 D5/2 C5/2 | D5/6 r/2 |"
    "E5/3 D5/1 C5/2 G5/2 | B5/3 A5/1 G5/2 D5/2 | C6/3 B5/1 A5/2 E5/2 | G5/6 E5/2 |"
    "F5/2 A5/2 C6/2 A5/2 | B5/2 D6/2 B5/2 G5/2 | C6/6 r/2 | B5/2 A5/2 G5/2 F5/2";

Stereo RenderIntro(size_t frames) {
  // Fmaj7 rising, then G7 rising, each note held by the pedal to the bar's end.
  std::vector<NoteEvent> piano;
  const int rise[2][8] = {{53, 60, 64, 69, 72, 76, 81, 84}, {55, 62, 67, 71, 74, 77, 79, 83}};
  for (int bar = 0; bar < 2; ++bar) {
    for (int k = 0; k < 8; ++k) {
      piano.push_back({4.0 * bar + 0.5 * k, 4.0 - 0.5 * k, double(rise[bar][k]), 0.55 + 0.04 * k});
    }
  }
  const std::vector<Layer> layers = {
      {Piano, piano, 0.3, -0.2, 0.3},
      {Pad, ParseNotes("F3+A3+C4+E4/4 G3+B3+D4+F4/3.5", 0.0, 1.0, 0.8), 0.16, 0.25, 0.0},
      {Flute, ParseNotes("r/4 G4/1 A4/1 B4/1 D5/1", 4.0, 0.5, 0.8), 0.3, 0.1, 0.35},
      {SoftBass, ParseNotes("F2/4 G2/3.5", 0.0, 1.0, 0.7), 0.4, 0.0, 0.0},
  };
  return RenderLayers(layers, {kSecondsPerBeat, frames, false, 0.75});
}

// The loop begins with what rings on from its own last bar, since that is
// what precedes it every time it comes round again. So that the first pass
// meets that beginning just as smoothly, the intro's last moment blends into
// a copy of the loop's last moment.
void BlendIntoLoopEnd(Samples& intro, const Samples& loop) {
  const size_t blend = FramesOf(0.06);
  const size_t intro_at = intro.size() - blend, loop_at = loop.size() - blend;
  for (size_t i = 0; i < blend; ++i) {
    const double w = static_cast<double>(i + 1) / static_cast<double>(blend);
    intro[intro_at + i] = static_cast<float>((1.0 - w) * intro[intro_at + i] + w * loop[loop_at + i]);
  }
}

Stereo RenderLoop(size_t frames) {
  const double seconds_per_beat = static_cast<double>(frames) / kSampleRate / kLoopBeats;
  std::vector<NoteEvent> kicks, hats, snares;
  for (int bar = 0; bar < 16; ++bar) {
    Append(kicks, ParseHits("x.......o.......", 4.0 * bar, 0.25));
    Append(hats, ParseHits("..o...o...o...o.", 4.0 * bar, 0.25));
    if (bar >= 8) Append(snares, ParseHits("....o.......o...", 4.0 * bar, 0.25));
  }
  const std::vector<Layer> layers = {
      {Flute, ParseNotes(kLoopMelody, 0.0, 0.5, 0.85), 0.34, 0.1, 0.35},
      {Piano, BrokenChords(kLoopChart, 0.0, 0.5), 0.26, -0.3, 0.2},
      {Pad, HeldChords(kLoopChart, 0.0, 0.7), 0.13, 0.3, 0.0},
      {SoftBass, BassHalves(kLoopChart, 0.0, 0.8), 0.42, 0.0, 0.0},
      {Kick, kicks, 0.45, 0.0, 0.0},
      {ClosedHat, hats, 0.1, 0.35, 0.0},
      {Snare, snares, 0.14, -0.1, 0.15},
  };
  return RenderLayers(layers, {seconds_per_beat, frames, true, 0.75});
}

}  // namespace

MusicLayout TitleMusicLayout() {
  return {kTitleIntroFrames, kTitleIntroFrames + FramesOf(kLoopBeats * kSecondsPerBeat)};
}

Stereo RenderTitleMusic() {
  const MusicLayout layout = TitleMusicLayout();
  Stereo track = RenderIntro(layout.loop_start);
  const Stereo loop = RenderLoop(layout.frames - layout.loop_start);
  BlendIntoLoopEnd(track.left, loop.left);
  BlendIntoLoopEnd(track.right, loop.right);
  track.left.insert(track.left.end(), loop.left.begin(), loop.left.end());
  track.right.insert(track.right.end(), loop.right.begin(), loop.right.end());
  ScaleToPeak(track, kMusicPeakDb);
  return track;
}
