// The sample buffers every sound of the asset set is built in: mono or
// stereo floats at 44.1 kHz, full scale = 1.0.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

struct Stereo {
  Samples left, right;
};

inline size_t FramesOf(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

// Equal temperament on MIDI note numbers, A4 (69) = 440 Hz.
inline double MidiFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Our own noise source, so that every run of the generator makes the same
// files whatever the standard library's generators do.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
  }

 private:
  uint32_t state_;
};
