// A small sequencer: notes written as text, placed on a beat grid and mixed
// into a stereo track. A looping track is rendered around a circle, so that
// whatever rings past its end sounds again at its beginning and the join
// is seamless.
#pragma once

#include <string_view>
#include <vector>

#include "audio.h"
#include "voices.h"

struct NoteEvent {
  double beat;    // start, in beats from the track's beginning
  double length;  // in beats; the voice's release follows
  double midi;    // note number
  double velocity;
};

// Notes separated by spaces: "E5/3 D5/1 C4+E4+G4/4 r/2". A name is a letter
// A-G, an optional # or b, and an octave (C4 = middle C = 60); "+" joins the
// notes of a chord, "/n" gives the length in units of `unit_beats`, "r" is a
// rest and "|" a bar line for the reader.
std::vector<NoteEvent> ParseNotes(std::string_view text, double start_beat, double unit_beats, double velocity);

// A drum line, one character per step of `step_beats`: "x" a hit, "o" a
// softer hit, "." nothing, "|" ignored.
std::vector<NoteEvent> ParseHits(std::string_view pattern, double start_beat, double step_beats);

void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& more);

struct Layer {
  Voice voice;
  std::vector<NoteEvent> notes;
  double gain;
  double pan;   // -1 left .. +1 right
  double echo;  // share sent to the ping-pong echo
};

struct Timeline {
  double seconds_per_beat;
  size_t frames;
  bool circular;  // tails wrap around to the beginning
  double echo_beats;
};

Stereo RenderLayers(const std::vector<Layer>& layers, const Timeline& timeline);
