/*
 * Provides the shared signal building blocks: envelope curves, band-limited saw and square waves,
 * a state-variable filter, and helpers that mix, fade and normalise buffers. The envelopes and the
 * filter keep state between samples. Each instance therefore serves one voice and must be called
 * once per sample, in order.
 */
#include "dsp.h"

#include <algorithm>

// Raised-cosine rise from 0 to 1 over attack seconds; t = attack/2 gives 0.5. The t >= attack test
// comes before the division, so an attack of 0 gives a step.
double SmoothRise(double t, double attack) {
  if (t <= 0.0) return 0.0;
  if (t >= attack) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Starts as though t0 seconds of decay have passed. factor_ is the per-sample multiplier that
// drops the value by e every tau seconds.
Decay::Decay(double tau, double t0)
    : value_(std::exp(-t0 / tau)), factor_(std::exp(-1.0 / (tau * kSampleRate))) {}

GateEnvelope::GateEnvelope(double attack, double gate, double release, double t0)
    : attack_(attack), gate_(gate), release_(release), t0_(t0), factor_(std::exp(-1.0 / (release * kSampleRate))) {}

double GateEnvelope::Next() {
  // Each call advances by one sample from t0.
  const double t = t0_ + static_cast<double>(index_++) / kSampleRate;
  if (t <= gate_) return SmoothRise(t, attack_);
  if (released_) {
    level_ *= factor_;
  } else {
    // The first sample after the gate is computed directly from the level at the gate's end. Later
    // samples multiply by factor_, which follows the same curve.
    level_ = SmoothRise(gate_, attack_) * std::exp(-(t - gate_) / release_);
    released_ = true;
  }
  return level_;
}

namespace {

// The polyBLEP residual that rounds off a unit step at phase 0.
double BlepResidual(double phase, double dt) {
  // Nonzero only within one step dt after or before the wrap. It expects phase in [0, 1) and dt
  // below 0.5.
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

double BlepSaw(double phase, double dt) { return 2.0 * phase - 1.0 - BlepResidual(phase, dt); }

double BlepSquare(double phase, double dt) {
  // The square rises at phase 0 and falls at 0.5, so the half-shifted phase carries the second,
  // opposite correction.
  double second = phase + 0.5;
  if (second >= 1.0) second -= 1.0;
  const double naive = phase < 0.5 ? 1.0 : -1.0;
  return naive + BlepResidual(phase, dt) - BlepResidual(second, dt);
}

void StateVariableFilter::Tune(double cutoff_hz, double resonance_q) {
  cutoff_ = cutoff_hz;
  q_ = resonance_q;
  // The cutoff is clamped to 10 to 19845 Hz so that tan stays finite. resonance_q must be nonzero.
  const double g = std::tan(kPi * std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate) / kSampleRate);
  k_ = 1.0 / resonance_q;
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Out StateVariableFilter::Process(double in, double cutoff_hz, double resonance_q) {
  // Retunes only on a cutoff change of more than 0.1% or a new q. At 1000 Hz, a change under 1 Hz
  // keeps the old coefficients.
  if (std::fabs(cutoff_hz - cutoff_) > 0.001 * cutoff_hz || resonance_q != q_) Tune(cutoff_hz, resonance_q);
  const double v3 = in - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  // Low-pass v2, band-pass v1 and high-pass, in that order.
  return {v2, v1, in - k_ * v1 - v2};
}

void MixInto(Samples& dst, const Samples& src, size_t at, double gain) {
  if (at >= dst.size()) return;
  // Writes only up to dst's end and never grows dst.
  const size_t n = std::min(src.size(), dst.size() - at);
  for (size_t i = 0; i < n; ++i) dst[at + i] += static_cast<float>(gain * src[i]);
}

void FadeEdges(Samples& s, double fade_in_seconds, double fade_out_seconds) {
  const size_t in = std::min(FramesOf(fade_in_seconds), s.size());
  // A linear ramp: a 0.01 s fade in covers 441 frames, and sample i is scaled by i/441. A zero
  // length skips the loop, and the fade out mirrors it from the last sample.
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(in));
  const size_t out = std::min(FramesOf(fade_out_seconds), s.size());
  for (size_t i = 0; i < out; ++i) {
    s[s.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(out));
  }
}

float PeakOf(const Samples& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

namespace {

void Scale(Samples& s, double factor) {
  for (float& v : s) v = static_cast<float>(v * factor);
}

}  // namespace

void ScaleToPeak(Samples& s, double dbfs) {
  const float peak = PeakOf(s);
  // A silent buffer is left alone. -6 dB is about 0.501, so a peak of 0.25 is scaled by about 2.
  if (peak > 0.0f) Scale(s, std::pow(10.0, dbfs / 20.0) / peak);
}

void ScaleToPeak(Stereo& s, double dbfs) {
  // One factor from the louder channel keeps the stereo balance.
  const float peak = std::max(PeakOf(s.left), PeakOf(s.right));
  if (peak <= 0.0f) return;
  const double factor = std::pow(10.0, dbfs / 20.0) / peak;
  Scale(s.left, factor);
  Scale(s.right, factor);
}
