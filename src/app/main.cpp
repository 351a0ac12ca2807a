/*
 * Program entry. A command-line error exits with status 2, and help or version prints and exits
 * with 0. Otherwise it fixes the frame-stats path, moves into the data folder, selects window mode
 * and builds a GameRun, with an online setup when hosting or joining. It returns RunGame's status.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/game.h"
#include "app/online_play.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  CatchEndSignals();
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mirelto: %s\n", parsed.error.c_str());
    return 2;
  }
  const CommandLine& options = parsed.options;
  if (options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionLine().c_str(), stdout);
    return 0;
  }
  // Files named on the command line are relative to where the player
  // started the game, not to the data folder it then moves into.
  std::string stats_path;
  if (!options.frame_stats_path.empty()) {
    // This must come before EnterDataFolder, because absolute resolves against the current
    // directory, which is about to change.
    stats_path = std::filesystem::absolute(options.frame_stats_path).string();
    RecordFrameStats(true);
  }
  EnterDataFolder(options.data_dir);
  SetPlatformMode(PlatformMode::Window);
  GameRun run;
  run.screen = options.screen;
  OnlineRun online;
  if (options.host || !options.join_address.empty()) {
    online.config.host = options.host;
    online.config.address = options.join_address;
    // A port of 0 leaves NetConfig's own default port in place.
    if (options.port != 0) online.config.port = options.port;
    // The pointer refers to a local that lives until main returns, so it stays valid for the whole
    // of RunGame.
    run.online = &online;
  }
  run.language = options.language;
  const int status = RunGame(run);
  // A failed write is only reported; the exit status is still RunGame's.
  if (!stats_path.empty() && !WriteFrameStats(stats_path.c_str())) {
    std::fprintf(stderr, "mirelto: cannot write the frame figures to %s\n", stats_path.c_str());
  }
  return status;
}
