// Envelopes, oscillators, filters and the finishing steps (fades, levels)
// shared by the effects and the music.
#pragma once

#include "audio.h"

// 0 -> 1 over `attack` seconds on a raised-cosine curve, so a sound never
// starts with a step.
double SmoothRise(double t, double attack);

// exp(-t / tau) from t0 on, one sample at a time, by one multiplication.
class Decay {
 public:
  Decay(double tau, double t0);
  double Next() {
    const double v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  double value_, factor_;
};

// Attack (a raised-cosine rise), then full level until `gate`, then an
// exponential release with time constant `release`; sample k is at time
// t0 + k / rate.
class GateEnvelope {
 public:
  GateEnvelope(double attack, double gate, double release, double t0);
  double Next();

 private:
  double attack_, gate_, release_, t0_;
  size_t index_ = 0;
  bool released_ = false;
  double level_ = 0.0, factor_;
};

// Band-limited saw and square by the polyBLEP correction; phase in [0, 1),
// dt = frequency / sample rate.
double BlepSaw(double phase, double dt);
double BlepSquare(double phase, double dt);

// Topology-preserving state-variable filter: stable for any cutoff up to
// just below Nyquist, so swept filters never blow up.
class StateVariableFilter {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double in, double cutoff_hz, double resonance_q);

 private:
  // The coefficients cost a tangent; a sweep recomputes them only once the
  // cutoff has moved by a thousandth, far below what the ear follows.
  void Tune(double cutoff_hz, double resonance_q);
  double ic1_ = 0.0, ic2_ = 0.0;
  double cutoff_ = -1.0, q_ = -1.0, k_ = 0.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
};

// Sample-by-sample mixing of `src` into `dst` starting at `at`; what falls
// past the end of `dst` is dropped.
void MixInto(Samples& dst, const Samples& src, size_t at, double gain);

// Linear fades at the ends so a file starts and stops at zero.
void FadeEdges(Samples& s, double fade_in_seconds, double fade_out_seconds);

float PeakOf(const Samples& s);
// Scales so that the largest magnitude is `dbfs` decibels below full scale.
void ScaleToPeak(Samples& s, double dbfs);
void ScaleToPeak(Stereo& s, double dbfs);
