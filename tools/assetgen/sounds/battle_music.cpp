// The battle music: a driving A minor tune at 150 beats a minute that loops
// from its very start. Four bars of groove, an eight-bar theme, an eight-bar
// answer ending on E7, which pulls back into the groove's A minor.
#include "chords.h"
#include "dsp.h"
#include "music.h"

namespace {

constexpr double kSecondsPerBeat = 0.4;
constexpr int kBars = 20;

const std::vector<ChordBar> kChart = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {40, {59, 64, 68}},  // groove: Am F G E
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {40, {59, 64, 68}},  // theme
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {40, {59, 64, 68}},
    {41, {57, 60, 65}}, {43, {59, 62, 67}}, {40, {59, 64, 67}}, {45, {57, 60, 64}},  // answer: F G Em Am
    {41, {57, 60, 65}}, {43, {59, 62, 67}}, {40, {59, 64, 68}}, {40, {59, 62, 68}},  // F G E E7
};

constexpr const char* kTheme =
    "E5/1 E5/1 A5/2 G5/1 E5/1 D5/1 E5/1 | C5/2 A4/2 C5/1 D5/1 E5/2 | D5/1 D5/1 G5/2 F5/1 D5/1 B4/1 D5/1 |"
    "B4/3 G#4/1 E4/2 G#4/2 | E5/1 E5/1 A5/2 B5/1 C6/1 B5/1 A5/1 | C6/2 A5/2 F5/2 A5/2 |"
    "B5/1 A5/1 G5/1 F5/1 D5/2 G5/2 | G#5/4 B5/2 E5/2 |"
    "A5/3 G5/1 F5/2 E5/2 | D5/3 E5/1 F5/2 G5/2 | E5/3 D5/1 B4/2 G4/2 | A4/2 C5/2 E5/2 A5/2 |"
    "C6/3 B5/1 A5/2 F5/2 | B5/3 A5/1 G5/2 D5/2 | E5/2 G#5/2 B5/2 E6/2 | D6/2 B5/2 G#5/2 E5/2";

}  // namespace

MusicLayout BattleMusicLayout() { return {0, FramesOf(kBars * 4 * kSecondsPerBeat)}; }

Stereo RenderBattleMusic() {
  std::vector<NoteEvent> kicks, snares, hats, open_hats, crashes;
  for (int bar = 0; bar < kBars; ++bar) {
    const double at = 4.0 * bar;
    Append(kicks, ParseHits("x...x...x...x...", at, 0.25));
    // The bar before each section ends in a snare roll.
    const bool fill = bar == 3 || bar == 11 || bar == kBars - 1;
    Append(snares, ParseHits(fill ? "....x.......xoxx" : "....x.......x...", at, 0.25));
    Append(hats, ParseHits("xoxoxoxoxoxoxoxo", at, 0.25));
    if (bar >= 12) Append(open_hats, ParseHits("..x...x...x...x.", at, 0.25));
  }
  for (int bar : {0, 4, 12}) crashes.push_back({4.0 * bar, 1.0, 60.0, 1.0});

  const std::vector<ChordBar> groove(kChart.begin(), kChart.begin() + 4);
  const std::vector<Layer> layers = {
      {SquareLead, ParseNotes(kTheme, 16.0, 0.5, 0.9), 0.22, 0.0, 0.25},
      {Stab, SixteenthArpeggio(groove, 0.0, 0.8), 0.12, 0.35, 0.3},
      {Stab, OffbeatStabs(kChart, 0.0, 0.7), 0.09, -0.35, 0.0},
      {SynthBass, EighthBass(kChart, 0.0, 0.9), 0.36, 0.0, 0.0},
      {Kick, kicks, 0.7, 0.0, 0.0},
      {Snare, snares, 0.42, 0.05, 0.1},
      {ClosedHat, hats, 0.14, 0.3, 0.0},
      {OpenHat, open_hats, 0.1, -0.3, 0.0},
      {Crash, crashes, 0.22, 0.2, 0.0},
  };
  Stereo track = RenderLayers(layers, {kSecondsPerBeat, BattleMusicLayout().frames, true, 0.75});
  ScaleToPeak(track, kMusicPeakDb);
  return track;
}
