#include "effects.h"

#include "dsp.h"
#include "voices.h"

namespace {

// Effects peak here: loud, but with headroom for the lossy formats and for
// several effects sounding together.
constexpr double kEffectPeakDb = -1.5;

template <class Fn>
Samples Synthesize(double seconds, Fn sample_at) {
  Samples out(FramesOf(seconds), 0.0f);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample_at(static_cast<double>(i) / kSampleRate));
  return out;
}

void AddNote(Samples& out, Voice voice, double midi, double at, double gate, double velocity, double gain) {
  NoteParams params;
  params.frequency = MidiFrequency(midi);
  params.gate = gate;
  params.velocity = velocity;
  MixInto(out, voice(params), FramesOf(at), gain);
}

// Sine at a frequency that glides exponentially from `from` to `to` with
// time constant `tau`; the phase is accumulated so the glide has no steps.
class Glide {
 public:
  Glide(double from, double to, double tau) : from_(from), to_(to), tau_(tau) {}
  double Next(double t) {
    phase_ += (to_ + (from_ - to_) * std::exp(-t / tau_)) / kSampleRate;
    phase_ -= std::floor(phase_);
    return phase_;
  }

 private:
  double from_, to_, tau_, phase_ = 0.0;
};

Samples Finish(Samples s, double fade_out, double peak_db = kEffectPeakDb) {
  FadeEdges(s, 0.002, fade_out);
  ScaleToPeak(s, peak_db);
  return s;
}

// A struck metal bar: the fundamental and its inharmonic overtones, leaving
// out any overtone the sample rate cannot carry. It rings for `seconds` and
// is faded out at the end so the cut makes no click.
Samples Bell(double f, double seconds) {
  const double ratios[3] = {1.0, 2.76, 5.4}, levels[3] = {1.0, 0.5, 0.25}, taus[3] = {0.35, 0.12, 0.05};
  Samples out(FramesOf(seconds), 0.0f);
  for (int p = 0; p < 3; ++p) {
    if (f * ratios[p] > 0.45 * kSampleRate) continue;
    const double w = 2.0 * kPi * f * ratios[p];
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      out[i] += static_cast<float>(levels[p] * std::sin(w * t) * std::exp(-t / taus[p]) * SmoothRise(t, 0.002));
    }
  }
  FadeEdges(out, 0.0, seconds / 4.0);
  return out;
}

}  // namespace

Samples SelectSound() {
  Glide pitch(1900.0, 1500.0, 0.008);
  return Finish(Synthesize(0.09,
                           [&](double t) {
                             const double p = 2.0 * kPi * pitch.Next(t);
                             return (std::sin(p) + 0.2 * std::sin(3.0 * p)) * std::exp(-t / 0.02);
                           }),
                0.015);
}

Samples EnterSound() {
  Samples s(FramesOf(0.4), 0.0f);
  AddNote(s, Stab, 83, 0.0, 0.05, 1.0, 0.7);  // B5
  AddNote(s, Stab, 88, 0.07, 0.14, 1.0, 0.8);  // E6
  MixInto(s, Bell(MidiFrequency(100), 0.33), FramesOf(0.07), 0.25);
  return Finish(std::move(s), 0.04);
}

Samples CancelSound() {
  Glide pitch(720.0, 330.0, 0.09);
  return Finish(Synthesize(0.3,
                           [&](double t) {
                             const double p = 2.0 * kPi * pitch.Next(t);
                             return (std::sin(p) + 0.11 * std::sin(3.0 * p)) * SmoothRise(t, 0.004) *
                                    std::exp(-t / 0.1);
                           }),
                0.04);
}

Samples ConfirmSound() {
  Samples s(FramesOf(1.2), 0.0f);
  const double chord[4] = {72, 76, 79, 84};  // C5 E5 G5 C6, strummed upwards
  for (int k = 0; k < 4; ++k) AddNote(s, Piano, chord[k], 0.035 * k, 0.9, 0.9, 0.5);
  for (double low : {60.0, 67.0, 72.0}) AddNote(s, Brass, low, 0.12, 0.55, 0.8, 0.22);
  return Finish(std::move(s), 0.15);
}

Samples FinishSound() {
  Samples s(FramesOf(1.3), 0.0f);
  const double run[7] = {79, 84, 88, 91, 96, 100, 103};  // G5 up to G7
  for (int k = 0; k < 7; ++k) MixInto(s, Bell(MidiFrequency(run[k]), 0.9), FramesOf(0.045 * k), 0.35);
  // Glitter: quiet pings scattered after the run, on the notes of the chord.
  NoiseSource scatter(7);
  for (int k = 0; k < 10; ++k) {
    const double at = 0.32 + 0.06 * k + 0.03 * scatter.Next();
    MixInto(s, Bell(MidiFrequency(run[3 + (k * 5) % 4]), 0.5), FramesOf(at), 0.12 * (1.0 - 0.07 * k));
  }
  return Finish(std::move(s), 0.2);
}

Samples FallSound() {
  NoiseSource noise(11);
  StateVariableFilter wind;
  Glide whistle(950.0, 160.0, 0.3);
  Glide thud(95.0, 38.0, 0.06);
  constexpr double kLand = 0.72;
  return Finish(Synthesize(1.25,
                           [&](double t) {
                             const double sweep = 3200.0 * std::exp(-t / 0.28) + 180.0;
                             const double air = wind.Process(noise.Next(), sweep, 4.0).band *
                                                SmoothRise(t, 0.12) * std::exp(-t / 0.3);
                             const double slide = 0.3 * std::sin(2.0 * kPi * whistle.Next(t)) *
                                                  SmoothRise(t, 0.02) * std::exp(-t / 0.35);
                             double hit = 0.0;
                             if (t >= kLand) {
                               const double u = t - kLand;
                               hit = 1.3 * std::sin(2.0 * kPi * thud.Next(u)) * std::exp(-u / 0.13) *
                                     SmoothRise(u, 0.003);
                             }
                             return 1.6 * air + slide + hit;
                           }),
                0.08);
}

Samples DamageSound() {
  NoiseSource noise(13);
  StateVariableFilter crunch, tone_filter;
  Glide pitch(340.0, 80.0, 0.07);
  return Finish(Synthesize(0.38,
                           [&](double t) {
                             const double phase = pitch.Next(t);
                             const double buzz = tone_filter.Process(phase < 0.5 ? 1.0 : -1.0, 1800.0, 0.7).low;
                             const double grit = crunch.Process(noise.Next(), 2500.0, 0.8).low * std::exp(-t / 0.03);
                             return (0.7 * buzz * std::exp(-t / 0.09) + grit) * SmoothRise(t, 0.002);
                           }),
                0.05);
}

Samples ExplosionSound() {
  NoiseSource noise(19), crackle(29);
  StateVariableFilter body, debris_filter;
  Glide thump(75.0, 30.0, 0.12);
  return Finish(Synthesize(1.6,
                           [&](double t) {
                             const double cutoff = 4800.0 * std::exp(-t / 0.18) + 250.0;
                             const double roar = body.Process(noise.Next(), cutoff, 0.8).low * std::exp(-t / 0.35);
                             const double boom = 1.2 * std::sin(2.0 * kPi * thump.Next(t)) * std::exp(-t / 0.25);
                             // Sparse pops rung through a resonance: debris
                             // crackling, not digital clicks.
                             const double pop = crackle.Next() > 0.995f ? 1.0 : 0.0;
                             const double debris =
                                 4.0 * debris_filter.Process(pop, 1600.0, 3.0).band * std::exp(-t / 0.4);
                             return (1.4 * roar + boom + debris) * SmoothRise(t, 0.003);
                           }),
                0.2);
}

Samples SignalSound() {
  // A pea whistle: the pea rattling in the chamber makes the pitch warble
  // fast between two close frequencies, over a little breath noise.
  NoiseSource noise(37);
  StateVariableFilter breath;
  double phase = 0.0;
  GateEnvelope blow(0.025, 0.85, 0.04, 0.0);
  return Finish(Synthesize(1.05,
                           [&](double t) {
                             const double warble = 1.0 + 0.035 * std::sin(2.0 * kPi * 32.0 * t);
                             phase += 2900.0 * warble / kSampleRate;
                             phase -= std::floor(phase);
                             const double tone = std::sin(2.0 * kPi * phase) + 0.15 * std::sin(4.0 * kPi * phase);
                             const double air = breath.Process(noise.Next(), 3000.0, 1.5).band * 0.25;
                             return (tone + air) * blow.Next();
                           }),
                // MP3 coding reshapes the breath noise and lifts the peaks
                // by about a decibel, so the whistle leaves more room.
                0.05, -3.0);
}

double PianoNoteFrequency(int degree) {
  static constexpr int kScale[kPianoNotes] = {72, 74, 76, 77, 79, 81, 83, 84};
  return MidiFrequency(kScale[degree]);
}

Samples PianoNoteSound(int degree) {
  NoteParams params;
  params.frequency = PianoNoteFrequency(degree);
  params.gate = kPianoSeconds;
  params.velocity = 0.85;
  Samples s = Piano(params);
  s.resize(FramesOf(kPianoSeconds));
  FadeEdges(s, 0.0, 0.25);
  // Every note is scaled to the same peak, which sits at its attack, so a
  // climbing run of bursts stays even.
  ScaleToPeak(s, -3.0);
  return s;
}
