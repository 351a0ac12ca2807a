// Long play in a few minutes: battles of four COM players one after another,
// each left through the result screen back to the title, so every capture,
// wipe and music track is made and released again and again. Reports the
// picture and sound records held at the end and how resident memory moved
// between the end of the first battle and the end of the run, scaled to an
// hour of play (216,000 frames).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform_state.h"
#include "replay.h"

namespace {

constexpr int64_t kCycle = 1700;          // a battle of at most 180 + 1200 frames, the result, the title
constexpr int64_t kFirstBattleOver = 1800;
constexpr double kFramesAnHour = 60.0 * 60 * 60;

long ResidentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string BattlesScript(int64_t ticks) {
  std::string script = "0 option time_limit 1200\n";
  for (int64_t t = 10; t + kCycle <= ticks; t += kCycle) {
    script += std::to_string(t) + " start com0 com1 com2 com2\n" + std::to_string(t + 1500) + " tap Z\n";
  }
  return script;
}

void BM_SoakOfBattles(benchmark::State& state) {
  const int64_t ticks = state.range(0);
  for (auto _ : state) {
    ReplayConfig config;
    config.data_dir = MIRELTO_DATA_DIR;
    config.script_text = BattlesScript(ticks);
    config.ticks = ticks;
    config.seed = 1;
    long first_kb = 0, last_kb = 0;
    int images = 0, sounds = 0;
    config.on_present = [&](const PresentedFrame& f) {
      if (f.tick == kFirstBattleOver) first_kb = ResidentKb();
      if (f.tick != ticks) return;
      last_kb = ResidentKb();
      images = platform::session->images.Size();
      sounds = platform::session->sounds.Size();
    };
    std::string error;
    if (RunReplay(config, &error) != 0) state.SkipWithError(error.c_str());
    state.counters["battles"] = static_cast<double>((ticks - 10) / kCycle);
    state.counters["image_records"] = images;
    state.counters["sound_records"] = sounds;
    state.counters["rss_end_kb"] = static_cast<double>(last_kb);
    state.counters["rss_kb_per_hour"] = (last_kb - first_kb) * kFramesAnHour / static_cast<double>(ticks - kFirstBattleOver);
  }
}
BENCHMARK(BM_SoakOfBattles)->Arg(20 * kCycle + 10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
