// mirelto-arena: COM players fight battle after battle with no display, to
// measure how the strengths compare and how fast the battle runs. See --help.
#include <cstdio>

#include "app/game.h"
#include "arena_options.h"
#include "arena_play.h"
#include "arena_report.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  ArenaOptions options;
  const std::string error = ParseArenaOptions(argc, argv, &options);
  if (!error.empty()) {
    std::fprintf(stderr, "mirelto-arena: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(kArenaHelp, stdout);
    return 0;
  }
  ResetAllState();
  SetPlatformMode(PlatformMode::Null);
  SetLogFileOutput(0);
  if (PlatformInit() != 0) {
    std::fprintf(stderr, "mirelto-arena: platform start-up failed: %s\n", PlatformErrorText());
    return 1;
  }
  const ArenaResult result = PlayArena(options);
  PlatformEnd();
  if (options.json) {
    PrintArenaJson(options, result, stdout);
  } else {
    PrintArenaTable(options, result, stdout);
  }
  return 0;
}
