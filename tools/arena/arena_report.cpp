/*
 * Prints an arena run's tally either as an aligned text table or as a single-line JSON object.
 * Both draw the mean length and the throughput from the same two helpers.
 */
#include "arena_report.h"

#include <cinttypes>

namespace {

// battles is at least 1 after option parsing, so the division is defined; e.g. 250 updates over
// 100 battles gives 2.5.
double MeanUpdates(const ArenaResult& result) {
  return static_cast<double>(result.updates) / static_cast<double>(result.battles);
}

// std::clock can report zero seconds for a very short run; throughput is then printed as 0 instead
// of dividing by zero.
double UpdatesPerSecond(const ArenaResult& result) {
  return result.seconds > 0 ? static_cast<double>(result.updates) / result.seconds : 0.0;
}

}  // namespace

void PrintArenaTable(const ArenaOptions& options, const ArenaResult& result, std::FILE* out) {
  std::fprintf(out, "%" PRId64 " battles, lives %d, ", result.battles, options.lives);
  if (options.time_limit > 0) {
    std::fprintf(out, "time limit %d updates, ", options.time_limit);
  } else {
    std::fprintf(out, "no time limit, ");
  }
  std::fprintf(out, "%s speed, seed %u\n\n", options.double_speed ? "double" : "normal", options.seed);
  std::fprintf(out, "slot  kind      wins     draws    losses\n");
  for (int p = 0; p < 4; ++p) {
    const SlotTally& t = result.slots[p];
    // The slot words are at most four characters, so %-4s keeps the columns aligned.
    std::fprintf(out, "%4d  %-4s  %8" PRId64 "  %8" PRId64 "  %8" PRId64 "\n", p + 1, options.slots[p].word.c_str(),
                 t.wins, t.draws, t.losses);
  }
  std::fprintf(out, "\nmean battle length  %.1f updates\n", MeanUpdates(result));
  std::fprintf(out, "throughput          %.0f updates/s\n", UpdatesPerSecond(result));
  if (result.unfinished > 0) {
    std::fprintf(out, "stopped unfinished  %" PRId64 " (counted as draws)\n", result.unfinished);
  }
}

void PrintArenaJson(const ArenaOptions& options, const ArenaResult& result, std::FILE* out) {
  // Slot words come only from the fixed list ParseSlot accepts, so they go into the JSON
  // unescaped. The JSON leaves out the run's options and the unfinished count that the table
  // shows.
  std::fprintf(out, "{\"battles\": %" PRId64 ", \"slots\": [", result.battles);
  for (int p = 0; p < 4; ++p) {
    const SlotTally& t = result.slots[p];
    std::fprintf(out,
                 "%s{\"slot\": %d, \"kind\": \"%s\", \"wins\": %" PRId64 ", \"draws\": %" PRId64
                 ", \"losses\": %" PRId64 "}",
                 p == 0 ? "" : ", ", p + 1, options.slots[p].word.c_str(), t.wins, t.draws, t.losses);
  }
  std::fprintf(out, "], \"mean_updates\": %.1f, \"updates_per_second\": %.0f}\n", MeanUpdates(result),
               UpdatesPerSecond(result));
}
