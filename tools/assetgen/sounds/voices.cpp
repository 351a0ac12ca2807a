/*
 * Instrument voices, each turning NoteParams into a mono buffer that holds the note from its start
 * to the end of its tail. The voices driven by a gate size their buffer with NoteFrames and shape
 * it with a GateEnvelope. Timpani, the drums and the metal voices instead use fixed lengths and
 * finish with a fade-out. Envelopes, decays and clocks start at note.lead, so the sound is
 * evaluated at the fraction of a sample by which RenderLayers rounded the start. Noise is seeded
 * from the pitch plus a per-voice salt, so renders repeat exactly.
 */
#include "voices.h"

#include <algorithm>

#include "dsp.h"

namespace {

// Decaying sinusoids, each advanced by one complex multiplication per sample:
// frequency and decay are both in the step, so a piano partial costs a few
// multiplications instead of a sine and an exponential. The bank steps all
// of them together so their independent chains overlap in the processor.
class RotatorBank {
 public:
  // Starts each partial at its value at time t0, amplitude * exp(-t0 / tau) at angle w * t0. Each
  // step multiplies by shrink * e^(i w / rate), so after k steps the imaginary part is the
  // decaying sine at t0 + k / rate. For example, tau = 1 s at 44100 Hz gives shrink of about
  // 0.9999773.
  void Add(double frequency, double tau, double amplitude, double t0) {
    const double w = 2.0 * kPi * frequency;
    const double start = amplitude * std::exp(-t0 / tau);
    re_.push_back(start * std::cos(w * t0));
    im_.push_back(start * std::sin(w * t0));
    const double shrink = std::exp(-1.0 / (tau * kSampleRate));
    step_re_.push_back(shrink * std::cos(w / kSampleRate));
    step_im_.push_back(shrink * std::sin(w / kSampleRate));
  }
  // Sums the imaginary parts before stepping, so the first call returns the value at t0. The
  // temporary r is needed because the new im uses the old re. __restrict lets the compiler assume
  // the four arrays do not overlap.
  double Next() {
    const size_t n = re_.size();
    double* __restrict re = re_.data();
    double* __restrict im = im_.data();
    const double* __restrict step_re = step_re_.data();
    const double* __restrict step_im = step_im_.data();
    double sum = 0.0;
    for (size_t k = 0; k < n; ++k) {
      sum += im[k];
      const double r = re[k] * step_re[k] - im[k] * step_im[k];
      im[k] = re[k] * step_im[k] + im[k] * step_re[k];
      re[k] = r;
    }
    return sum;
  }

 private:
  std::vector<double> re_, im_, step_re_, step_im_;
};

// Noise seeded by the note, so equal notes sound equal and the files stay
// the same from run to run.
NoiseSource NoiseFor(const NoteParams& note, uint32_t salt) {
  // The frequency is kept to a thousandth of a hertz and multiplied modulo 2^32; the salt
  // separates voices playing the same note. For example, 440 Hz becomes 440000 before the
  // multiply.
  return NoiseSource(static_cast<uint32_t>(note.frequency * 1000.0) * 2654435761u + salt);
}

// Frames of a note whose release has time constant `release`: six of them
// take it below -50 dB.
size_t NoteFrames(const NoteParams& note, double release) { return FramesOf(note.gate + 6.0 * release); }

class Clock {
 public:
  // At(i) is the note's own time for sample i, so sample 0 falls at the lead offset, not at zero.
  explicit Clock(const NoteParams& note) : lead_(note.lead) {}
  double At(size_t i) const { return lead_ + static_cast<double>(i) / kSampleRate; }

 private:
  double lead_;
};

// Sine, second and third harmonic from one sine and one cosine.
double ThreeHarmonics(double phase, double second, double third) {
  const double s = std::sin(2.0 * kPi * phase), c = std::cos(2.0 * kPi * phase);
  // Uses sin 2x = 2 sin x cos x and sin 3x = 3 sin x - 4 sin^3 x, so a call costs one sine and one
  // cosine however the harmonics are weighted.
  return s + second * 2.0 * s * c + third * (3.0 * s - 4.0 * s * s * s);
}

// Keeps the phase in [0, 1) for negative values too, since floor rounds down.
double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

Samples Piano(const NoteParams& note) {
  constexpr double kDamper = 0.1;
  constexpr double kInharmonicity = 0.0004;
  const double f0 = note.frequency;
  Samples out(NoteFrames(note, kDamper), 0.0f);

  // Lower strings ring longer; the prompt part of the sound dies quickly and
  // leaves the quieter aftersound.
  const double ring = std::clamp(1.6 * std::sqrt(261.63 / f0), 0.5, 4.0);
  // Velocity 1 gives dullness 0.4 and velocity 0 gives 1.0, so softer notes lose their upper
  // partials faster. The ring time above works the same way by pitch: middle C rings 1.6 s and C6
  // 0.8 s, held within 0.5..4 s.
  const double dullness = 1.0 - 0.6 * note.velocity;
  RotatorBank strings;
  for (int k = 1; k <= 14; ++k) {
    // Stretched partials: at k = 10 the factor is sqrt(1.04), about 2% sharp.
    const double fk = k * f0 * std::sqrt(1.0 + kInharmonicity * k * k);
    // The stretched frequency rises with k, so once one partial is too high every later one is
    // too, and break ends the search.
    if (fk > 0.42 * kSampleRate) break;
    // The hammer strikes about a seventh of the way along the string, which
    // weakens the partials near the seventh.
    const double strike = 0.3 + 0.7 * std::fabs(std::sin(kPi * k / 7.3));
    const double amp = std::pow(k, -1.25) * std::exp(-(k - 1) * dullness * 0.45) * strike;
    const double slow = ring / (1.0 + 0.3 * (k - 1));
    // Two strings a hair apart beat slowly against each other; the beating
    // is heard in the low partials, so the high ones sound as one string.
    const int string_count = k <= 6 ? 2 : 1;
    for (int s = 0; s < string_count; ++s) {
      const double detune = string_count == 1 ? 1.0 : (s == 0 ? 0.99965 : 1.00035);
      // A paired partial gives each string a share of 1 and a single string gets 2, so both cases
      // reach the same total amplitude.
      const double share = 2.0 / string_count;
      // Each string is two rotators: a prompt part decaying 0.18 times as long at amplitude 0.3,
      // and the aftersound at 0.2 with the full decay.
      strings.Add(fk * detune, slow * 0.18, 0.3 * amp * share, note.lead);
      strings.Add(fk * detune, slow, 0.2 * amp * share, note.lead);
    }
  }

  NoiseSource noise = NoiseFor(note, 17);
  StateVariableFilter knock_filter;
  Decay knock(0.006, note.lead);
  const size_t knock_frames = FramesOf(0.08);
  GateEnvelope env(0.002, note.gate, kDamper, note.lead);
  const double level = 0.35 + 0.65 * note.velocity;
  for (size_t i = 0; i < out.size(); ++i) {
    double v = strings.Next();
    // The hammer knock decays with a 6 ms constant and is only computed for the first 80 ms, by
    // which point it has fallen to about e^-13.
    if (i < knock_frames) v += knock_filter.Process(noise.Next(), 2500.0, 0.7).low * 0.35 * knock.Next();
    out[i] = static_cast<float>(v * env.Next() * level);
  }
  return out;
}

Samples Flute(const NoteParams& note) {
  constexpr double kRelease = 0.12;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  const Clock clock(note);
  NoiseSource noise = NoiseFor(note, 23);
  StateVariableFilter breath;
  GateEnvelope env(0.035, note.gate, kRelease, note.lead);
  // The phase starts where a tone begun at time zero would stand at the lead, so it stays in step
  // with the clock.
  double phase = note.frequency * note.lead;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = clock.At(i);
    // No vibrato for the first 0.2 s; after that it fades in over 0.3 s to a depth of 0.4% at 5.2
    // Hz.
    const double vibrato = t > 0.2 ? 1.0 + 0.004 * SmoothRise(t - 0.2, 0.3) * std::sin(2.0 * kPi * 5.2 * t) : 1.0;
    phase = Wrap(phase + note.frequency * vibrato / kSampleRate);
    const double air = breath.Process(noise.Next(), note.frequency * 2.0, 2.0).band * 0.08;
    out[i] = static_cast<float>((ThreeHarmonics(phase, 0.22, 0.07) + air) * env.Next() * note.velocity);
  }
  return out;
}

Samples Pad(const NoteParams& note) {
  constexpr double kRelease = 0.35;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  const Clock clock(note);
  // The outer saws sit about 7 cents below and above the middle one. Their fixed start phases keep
  // the three saws from starting aligned and keep every render the same.
  const double detunes[3] = {0.9960, 1.0, 1.0041};
  double phases[3] = {0.13, 0.57, 0.81};
  StateVariableFilter filter;
  GateEnvelope env(0.4, note.gate, kRelease, note.lead);
  for (size_t i = 0; i < out.size(); ++i) {
    double sum = 0.0;
    for (int v = 0; v < 3; ++v) {
      const double dt = note.frequency * detunes[v] / kSampleRate;
      phases[v] = Wrap(phases[v] + dt);
      sum += BlepSaw(phases[v], dt);
    }
    // The low-pass cutoff sweeps between 1000 and 1800 Hz at 0.3 Hz, timed by the clock so that it
    // starts at the lead.
    const double sweep = 1400.0 + 400.0 * std::sin(2.0 * kPi * 0.3 * clock.At(i));
    out[i] = static_cast<float>(filter.Process(sum / 3.0, sweep, 0.7).low * env.Next() * note.velocity);
  }
  return out;
}

Samples SoftBass(const NoteParams& note) {
  constexpr double kRelease = 0.06;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  GateEnvelope env(0.006, note.gate, kRelease, note.lead);
  // On top of the gate envelope, the whole note fades with a 2.5 s constant, and the second
  // harmonic dies away faster with 0.3 s.
  Decay fade(2.5, note.lead), overtone(0.3, note.lead);
  double phase = note.frequency * note.lead;
  for (size_t i = 0; i < out.size(); ++i) {
    phase = Wrap(phase + note.frequency / kSampleRate);
    const double tone = ThreeHarmonics(phase, 0.25 * overtone.Next(), 0.0);
    out[i] = static_cast<float>(tone * env.Next() * fade.Next() * note.velocity);
  }
  return out;
}

Samples SquareLead(const NoteParams& note) {
  constexpr double kRelease = 0.06;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  const Clock clock(note);
  StateVariableFilter filter;
  GateEnvelope env(0.004, note.gate, kRelease, note.lead);
  Decay bite(0.12, note.lead);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = clock.At(i);
    const double vibrato = t > 0.25 ? 1.0 + 0.006 * SmoothRise(t - 0.25, 0.2) * std::sin(2.0 * kPi * 6.0 * t) : 1.0;
    const double dt = note.frequency * vibrato / kSampleRate;
    phase = Wrap(phase + dt);
    const double raw = 0.6 * BlepSquare(phase, dt) + 0.4 * BlepSaw(phase, dt);
    // The cutoff starts at 6000 Hz and closes toward 2200 Hz with a 0.12 s constant, giving the
    // note its bite.
    const double tone = filter.Process(raw, 2200.0 + 3800.0 * bite.Next(), 0.9).low;
    out[i] = static_cast<float>(tone * env.Next() * note.velocity);
  }
  return out;
}

Samples SynthBass(const NoteParams& note) {
  constexpr double kRelease = 0.03;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  StateVariableFilter filter;
  GateEnvelope env(0.003, note.gate, kRelease, note.lead);
  Decay pluck(0.07, note.lead);
  double phase = 0.0;
  const double dt = note.frequency / kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    phase = Wrap(phase + dt);
    // A plucked low-pass from about 2250 Hz down to 250 Hz on the saw, under a plain sine sharing
    // the same phase.
    const double body = filter.Process(BlepSaw(phase, dt), 250.0 + 2000.0 * pluck.Next(), 1.3).low;
    const double sub = 0.6 * std::sin(2.0 * kPi * phase);
    out[i] = static_cast<float>((body + sub) * env.Next() * note.velocity);
  }
  return out;
}

Samples Stab(const NoteParams& note) {
  constexpr double kRelease = 0.05;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  StateVariableFilter filter;
  GateEnvelope env(0.003, note.gate, kRelease, note.lead);
  Decay click(0.05, note.lead), body(0.15, note.lead);
  double phase = 0.25;
  const double dt = note.frequency / kSampleRate;
  for (size_t i = 0; i < out.size(); ++i) {
    phase = Wrap(phase + dt);
    // The cutoff falls from 4300 Hz toward 1800 Hz with a 50 ms constant, while the body decay
    // shortens the tone even while the gate is held.
    const double tone = filter.Process(BlepSquare(phase, dt), 1800.0 + 2500.0 * click.Next(), 0.8).low;
    out[i] = static_cast<float>(tone * env.Next() * body.Next() * note.velocity);
  }
  return out;
}

Samples Brass(const NoteParams& note) {
  constexpr double kRelease = 0.12;
  Samples out(NoteFrames(note, kRelease), 0.0f);
  const Clock clock(note);
  StateVariableFilter filter;
  GateEnvelope env(0.025, note.gate, kRelease, note.lead);
  Decay blare(0.25, note.lead);
  double phases[2] = {0.0, 0.5};
  const double detunes[2] = {0.997, 1.003};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = clock.At(i);
    const double vibrato = t > 0.2 ? 1.0 + 0.005 * SmoothRise(t - 0.2, 0.25) * std::sin(2.0 * kPi * 5.5 * t) : 1.0;
    double raw = 0.0;
    for (int v = 0; v < 2; ++v) {
      const double dt = note.frequency * detunes[v] * vibrato / kSampleRate;
      phases[v] = Wrap(phases[v] + dt);
      raw += 0.5 * BlepSaw(phases[v], dt);
    }
    // The filter opens with the player's breath and settles a little after
    // the initial blare.
    const double breath = SmoothRise(t, 0.05) * (0.75 + 0.25 * blare.Next());
    // At velocity 1 the cutoff peaks near 4000 Hz once the breath is in and settles toward 3100 Hz
    // as the blare decays.
    const double tone = filter.Process(raw, 400.0 + 3600.0 * note.velocity * breath, 0.9).low;
    out[i] = static_cast<float>(tone * env.Next() * note.velocity);
  }
  return out;
}

Samples Timpani(const NoteParams& note) {
  // Always 1.2 s long, whatever the gate. The pitch starts 25% high and falls back with a 30 ms
  // constant, and a partial at 1.5 times the pitch fades faster than the body.
  Samples out(FramesOf(1.2), 0.0f);
  const Clock clock(note);
  NoiseSource noise = NoiseFor(note, 31);
  StateVariableFilter skin;
  Decay bend(0.03, note.lead), overtone(0.2, note.lead), ring(0.35, note.lead), hit(0.02, note.lead);
  double phase = 0.0, fifth = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double step = note.frequency * (1.0 + 0.25 * bend.Next()) / kSampleRate;
    phase = Wrap(phase + step);
    fifth = Wrap(fifth + 1.5 * step);
    const double body = std::sin(2.0 * kPi * phase) + 0.4 * std::sin(2.0 * kPi * fifth) * overtone.Next();
    const double thwack = skin.Process(noise.Next(), 900.0, 0.8).low * hit.Next();
    out[i] = static_cast<float>((body * ring.Next() + thwack) * SmoothRise(clock.At(i), 0.002) * note.velocity);
  }
  FadeEdges(out, 0.0, 0.05);
  return out;
}

Samples Kick(const NoteParams& note) {
  Samples out(FramesOf(0.4), 0.0f);
  const Clock clock(note);
  Decay drop(0.035, note.lead), body(0.16, note.lead);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The pitch drops from 155 Hz toward 45 Hz with a 35 ms constant; note.frequency is not used
    // for the tone.
    phase = Wrap(phase + (45.0 + 110.0 * drop.Next()) / kSampleRate);
    out[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * body.Next() * SmoothRise(clock.At(i), 0.0015) *
                                note.velocity);
  }
  FadeEdges(out, 0.0, 0.05);
  return out;
}

Samples Snare(const NoteParams& note) {
  Samples out(FramesOf(0.3), 0.0f);
  const Clock clock(note);
  NoiseSource noise = NoiseFor(note, 41);
  StateVariableFilter wires;
  Decay rattle(0.07, note.lead), shell(0.04, note.lead);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = clock.At(i);
    // The high-pass output of the noise is the snare wires, mixed with a 190 Hz shell tone that
    // dies twice as fast.
    const double buzz = wires.Process(noise.Next(), 1200.0, 0.6).high * rattle.Next();
    const double drum = std::sin(2.0 * kPi * 190.0 * t) * shell.Next();
    out[i] = static_cast<float>((0.8 * buzz + 0.6 * drum) * SmoothRise(t, 0.001) * note.velocity);
  }
  FadeEdges(out, 0.0, 0.03);
  return out;
}

namespace {

Samples Metal(const NoteParams& note, double seconds, double tau, double cutoff, uint32_t salt) {
  Samples out(FramesOf(seconds), 0.0f);
  const Clock clock(note);
  NoiseSource noise = NoiseFor(note, salt);
  StateVariableFilter filter;
  Decay ring(tau, note.lead);
  for (size_t i = 0; i < out.size(); ++i) {
    const double hiss = filter.Process(noise.Next(), cutoff, 0.7).high;
    out[i] = static_cast<float>(hiss * ring.Next() * SmoothRise(clock.At(i), 0.001) * note.velocity);
  }
  // The fade-out is 50 ms, or a quarter of the length if that is shorter: 30 ms for a 0.12 s
  // sound.
  FadeEdges(out, 0.0, std::min(0.05, seconds / 4.0));
  return out;
}

}  // namespace

// The three metal voices differ in length, decay, high-pass cutoff and noise salt.
Samples ClosedHat(const NoteParams& note) { return Metal(note, 0.12, 0.025, 7000.0, 53); }
Samples OpenHat(const NoteParams& note) { return Metal(note, 0.45, 0.12, 6000.0, 59); }
Samples Crash(const NoteParams& note) { return Metal(note, 1.8, 0.5, 3500.0, 61); }
