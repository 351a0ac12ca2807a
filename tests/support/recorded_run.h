// A headless run of the whole game through the replay runner that keeps one
// record per presented frame, with the back buffer's pixels at the ticks
// asked for. Each suite says what a record holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "replay.h"

// `record` makes a frame's record; `pixels` says whether to keep its pixels.
// `setup` runs once, at the first present, before the first pass reads input.
template <class Frame>
std::vector<Frame> RunRecorded(ReplayConfig config, const std::vector<int64_t>& pixel_ticks,
                               const std::function<void()>& setup,
                               Frame (*record)(const PresentedFrame& presented, bool pixels)) {
  std::vector<Frame> frames;
  config.script_name = "test";
  config.on_present = [&](const PresentedFrame& presented) {
    if (presented.tick == 1 && setup) setup();
    const bool pixels = std::find(pixel_ticks.begin(), pixel_ticks.end(), presented.tick) != pixel_ticks.end();
    frames.push_back(record(presented, pixels));
  };
  std::string error;
  EXPECT_EQ(RunReplay(config, &error), 0) << error;
  return frames;
}

// The frame presented at `tick` (the run must have reached it).
template <class Frame>
const Frame& RecordedAt(const std::vector<Frame>& frames, int64_t tick) {
  for (const Frame& f : frames) {
    if (f.tick == tick) return f;
  }
  ADD_FAILURE() << "no frame presented at tick " << tick;
  static const Frame none;
  return none;
}

// A pixel kept at that frame, 0x00RRGGBB.
template <class Frame>
uint32_t RecordedPixel(const Frame& frame, int x, int y) {
  if (frame.pixels.empty()) {
    ADD_FAILURE() << "no pixels kept at tick " << frame.tick;
    return 0;
  }
  return frame.pixels[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF;
}
