/*
 * Turns score text into NoteEvents and renders layers of them into one stereo track. ParseNotes
 * and ParseHits walk the text while a beat cursor moves forward, and any malformed input ends the
 * generator through BadScore. RenderLayers runs each event through its layer's voice and places
 * the result at its fractional sample start, panned onto the dry track and, for layers with an
 * echo share, onto a send bus. It then feeds the send through AddEcho into the track. On a
 * circular timeline, anything placed past the end wraps to the beginning.
 */
#include "score.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dsp.h"

namespace {

// Prints the token with an explicit length because a string_view need not end in a null, then
// exits. A parse error therefore never returns to the caller.
[[noreturn]] void BadScore(std::string_view token, const char* why) {
  std::fprintf(stderr, "mirelto-assetgen: bad note \"%.*s\" in a score: %s\n", static_cast<int>(token.size()),
               token.data(), why);
  std::exit(1);
}

// Works out the semitone above C, shifts it by an optional sharp or flat, and adds 12 per octave
// counted from octave -1. For example "C#4" gives 1 + 12 * 5 = 61, and "Bb3" gives 10 + 48 = 58.
// The size check makes name[1] safe to read, and a name left empty by "++" is rejected.
int NoteNumber(std::string_view name, std::string_view token) {
  static constexpr int kLetterSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') BadScore(token, "expected a note name");
  int note = kLetterSteps[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++note, ++at;
  else if (name[at] == 'b') --note, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') BadScore(token, "expected one octave digit");
  return note + 12 * (name[at] - '0' + 1);
}

// Bar lines separate like spaces: they are only there for the reader.
bool IsSeparator(char c) { return c == ' ' || c == '\n' || c == '|'; }

// Skips runs of separators before each token and pushes only non-empty spans, so leading, trailing
// or repeated spaces, newlines and bar lines yield no empty tokens.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end > at) tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

}  // namespace

// Every token moves the beat cursor on by its own length, rests included. For example, "E5/3 D5/1"
// with unit_beats 0.5 from beat 0 gives E5 at beat 0 lasting 1.5 beats and D5 at beat 1.5 lasting
// 0.5.
std::vector<NoteEvent> ParseNotes(std::string_view text, double start_beat, double unit_beats, double velocity) {
  std::vector<NoteEvent> notes;
  double beat = start_beat;
  for (std::string_view token : Tokens(text)) {
    const size_t slash = token.find('/');
    if (slash == std::string_view::npos) BadScore(token, "missing /length");
    // strtod needs a null-terminated string, so the length text is copied out of the view first.
    const std::string length_text(token.substr(slash + 1));
    char* end = nullptr;
    const double units = std::strtod(length_text.c_str(), &end);
    if (end == length_text.c_str() || *end != '\0' || units <= 0.0) BadScore(token, "bad length");
    const double length = units * unit_beats;
    std::string_view names = token.substr(0, slash);
    if (names != "r") {
      // Each chord member becomes its own event with the same beat and length. After the last '+',
      // names becomes empty and the loop ends.
      while (!names.empty()) {
        const size_t plus = names.find('+');
        notes.push_back({beat, length, static_cast<double>(NoteNumber(names.substr(0, plus), token)), velocity});
        names = plus == std::string_view::npos ? std::string_view() : names.substr(plus + 1);
      }
    }
    beat += length;
  }
  return notes;
}

// Every step character moves the cursor, '.' included, so "x.......o......." with 0.25-beat steps
// from beat 0 hits at beats 0 and 2. Only '|' and space are skipped; a newline is rejected.
std::vector<NoteEvent> ParseHits(std::string_view pattern, double start_beat, double step_beats) {
  std::vector<NoteEvent> hits;
  double beat = start_beat;
  for (char c : pattern) {
    if (c == '|' || c == ' ') continue;
    if (c == 'x') hits.push_back({beat, step_beats, 60.0, 1.0});
    else if (c == 'o') hits.push_back({beat, step_beats, 60.0, 0.55});
    else if (c != '.') BadScore(std::string_view(&c, 1), "drum steps are x, o or .");
    beat += step_beats;
  }
  return hits;
}

void Append(std::vector<NoteEvent>& to, const std::vector<NoteEvent>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

namespace {

// Adds `note` starting at the real sample position `start`; on a circular
// timeline the part past the end continues from the beginning.
void Place(Samples& bus, const Samples& note, double start, double gain, bool circular) {
  // The note's first sample goes on the first whole frame at or after `start`. The voice was
  // rendered with the matching lead, so the fraction is not lost. For example, with n = 100 and
  // first = 95, sample 7 wraps to frame 2.
  const size_t first = static_cast<size_t>(std::ceil(start));
  const size_t n = bus.size();
  for (size_t i = 0; i < note.size(); ++i) {
    size_t at = first + i;
    if (at >= n) {
      if (!circular) return;
      at %= n;
    }
    bus[at] += static_cast<float>(gain * note[i]);
  }
}

// Ping-pong echo: each repeat crosses to the other side, a little darker.
// On a circular timeline the feedback runs round twice, so the echoes of the
// end are already present at the beginning.
void AddEcho(Stereo& track, const Stereo& send, size_t delay, bool circular) {
  constexpr double kFeedback = 0.38, kWet = 0.45;
  const size_t n = send.left.size();
  if (delay == 0 || delay >= n) return;
  Samples echo_l(n, 0.0f), echo_r(n, 0.0f);
  double damp_l = 0.0, damp_r = 0.0;
  const size_t passes = circular ? 2 : 1;
  // In the second circular pass, frames near the start read echoes that the first pass left at the
  // end. The one-pole damping state carries across the passes as well. Each side is fed from the
  // opposite side's past, so repeats alternate left and right.
  for (size_t step = 0; step < passes * n; ++step) {
    const size_t i = step % n;
    const bool has_past = circular || i >= delay;
    const size_t past = (i + n - delay) % n;
    const double from_r = has_past ? send.right[past] + echo_r[past] : 0.0;
    const double from_l = has_past ? send.left[past] + echo_l[past] : 0.0;
    damp_l += 0.5 * (from_r - damp_l);
    damp_r += 0.5 * (from_l - damp_r);
    echo_l[i] = static_cast<float>(kFeedback * damp_l);
    echo_r[i] = static_cast<float>(kFeedback * damp_r);
  }
  for (size_t i = 0; i < n; ++i) {
    track.left[i] += static_cast<float>(kWet * echo_l[i]);
    track.right[i] += static_cast<float>(kWet * echo_r[i]);
  }
}

}  // namespace

Stereo RenderLayers(const std::vector<Layer>& layers, const Timeline& timeline) {
  Stereo track{Samples(timeline.frames, 0.0f), Samples(timeline.frames, 0.0f)};
  Stereo send{Samples(timeline.frames, 0.0f), Samples(timeline.frames, 0.0f)};
  const double frames_per_beat = timeline.seconds_per_beat * kSampleRate;
  for (const Layer& layer : layers) {
    // Constant-power pan. Pan -1 gives angle 0 (all left), pan +1 gives angle pi/2 (all right),
    // and pan 0 gives about 0.707 of the gain on each side.
    const double angle = (layer.pan + 1.0) * kPi / 4.0;
    const double left = layer.gain * std::cos(angle), right = layer.gain * std::sin(angle);
    for (const NoteEvent& e : layer.notes) {
      const double start = e.beat * frames_per_beat;
      NoteParams params;
      params.frequency = MidiFrequency(e.midi);
      params.gate = e.length * timeline.seconds_per_beat;
      params.velocity = e.velocity;
      // The gap in seconds between the true start and the frame it is placed on, so the voice
      // evaluates its envelopes from that offset.
      params.lead = (std::ceil(start) - start) / kSampleRate;
      const Samples note = layer.voice(params);
      Place(track.left, note, start, left, timeline.circular);
      Place(track.right, note, start, right, timeline.circular);
      if (layer.echo > 0.0) {
        Place(send.left, note, start, left * layer.echo, timeline.circular);
        Place(send.right, note, start, right * layer.echo, timeline.circular);
      }
    }
  }
  // The echo delay is rounded to whole frames. For example, 0.75 beats at 0.5 s per beat is
  // 16537.5 frames, which lround makes 16538. A delay of 0, or one of the track's length or more,
  // adds no echo.
  AddEcho(track, send, static_cast<size_t>(std::lround(timeline.echo_beats * frames_per_beat)), timeline.circular);
  return track;
}
