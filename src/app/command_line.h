// The game's command line: every option lands in one plain struct, read by
// main before anything else starts.
#pragma once

#include <cstdint>
#include <string>

#include "app/game.h"

struct CommandLine {
  bool help = false;
  bool version = false;
  ScreenChoice screen = ScreenChoice::Ask;
  std::string data_dir;           // --data DIR; empty = not given
  std::string frame_stats_path;   // --frame-stats FILE; empty = none written
  // Online play: --host [PORT] or --join HOST[:PORT].
  bool host = false;
  std::string join_address;       // empty = not joining
  uint16_t port = 0;              // 0 = the default port
  Language language = Language::Ja;  // --lang ja|en
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // one line for standard error; empty when the line was good
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The text `--help` prints, made from the same table the parser reads.
std::string CommandLineHelp();

// The line `--version` prints.
std::string VersionLine();
