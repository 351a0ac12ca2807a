// Timing of the presented frames, kept for the player's own measurement of
// how the game runs on their machine (mirelto --frame-stats FILE). Frame time
// is present to present; the first picture is timed from process start.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/platform_state.h"

namespace platform {
namespace {

// Over this a frame is a visible stall: half again a 60 Hz frame.
constexpr double kSlowFrameMs = 25.0;

struct FrameTimes {
  bool on = false;
  double first_present_ms = -1;  // from process start
  double last_present_ms = 0;    // on the monotonic clock
  std::vector<float> frame_ms;
};

FrameTimes frame_times;

double MonotonicMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The kernel's record of when this process started, in ms since boot; -1 when
// it cannot be read. Its grain is one clock tick (10 ms on most systems).
double ProcessStartMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name in field 2 may hold spaces; the fields after it do not.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  unsigned long long start_ticks = 0;
  int field = 2;
  for (std::size_t i = close + 1; i < stat.size() && field < 22; ++i) {
    if (stat[i] == ' ') {
      ++field;
      if (field == 22) start_ticks = std::strtoull(stat.c_str() + i + 1, nullptr, 10);
    }
  }
  const long per_second = sysconf(_SC_CLK_TCK);
  if (field != 22 || per_second <= 0) return -1;
  return static_cast<double>(start_ticks) * 1000.0 / static_cast<double>(per_second);
}

// Nearest rank: the smallest time that `fraction` of the frames do not exceed.
double Percentile(const std::vector<float>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
  return sorted[std::clamp<std::size_t>(static_cast<std::size_t>(rank), 1, sorted.size()) - 1];
}

}  // namespace

void NoteFramePresented() {
  FrameTimes& t = frame_times;
  if (!t.on) return;
  const double now = MonotonicMs(CLOCK_MONOTONIC);
  if (t.first_present_ms < 0) {
    const double start = ProcessStartMs();
    t.first_present_ms = start < 0 ? 0 : MonotonicMs(CLOCK_BOOTTIME) - start;
  } else {
    t.frame_ms.push_back(static_cast<float>(now - t.last_present_ms));
  }
  t.last_present_ms = now;
}

}  // namespace platform

using namespace platform;

void RecordFrameStats(bool on) {
  frame_times = FrameTimes{};
  frame_times.on = on;
}

bool WriteFrameStats(const char* path) {
  const FrameTimes& t = frame_times;
  std::vector<float> sorted = t.frame_ms;
  std::sort(sorted.begin(), sorted.end());
  const auto slow = std::count_if(sorted.begin(), sorted.end(), [](float ms) { return ms > kSlowFrameMs; });
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "{\"first_picture_ms\": %.1f, \"frames\": %zu, "
               "\"frame_ms\": {\"p50\": %.2f, \"p99\": %.2f, \"max\": %.2f}, \"slow_frames\": %td}\n",
               std::max(0.0, t.first_present_ms), t.frame_ms.size() + (t.first_present_ms < 0 ? 0 : 1),
               Percentile(sorted, 0.50), Percentile(sorted, 0.99), sorted.empty() ? 0.0 : sorted.back(),
               slow);
  return std::fclose(out) == 0;
}
