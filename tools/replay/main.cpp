// mirelto-replay: runs the game headless from an input script, writing a
// trace and screenshots. See --help.
#include <cstdio>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "replay.h"

namespace {

const char kHelp[] =
    "usage: mirelto-replay [--data DIR] [--script FILE] [--ticks N] [--seed N] [--trace FILE]\n"
    "                      [--shot TICK:FILE]...\n"
    "\n"
    "Runs the game without a display, with virtual time (a present is one tick of 1/60 s;\n"
    "a sleep lets its ticks pass), scripted input and a JSON Lines trace.\n"
    "\n"
    "  --data DIR        the working directory with the asset folders (default: .); missing\n"
    "                    folders or files are simply absent, as in the game\n"
    "  --script FILE     the input script, '-' for standard input (default: no input)\n"
    "  --ticks N         stop after the present of tick N (default: 600)\n"
    "  --seed N          seed the random numbers with N, 0..4294967295 (default: the clock)\n"
    "  --trace FILE      write one JSON object per presented frame\n"
    "  --shot TICK:FILE  save the picture presented at TICK as a 640 x 480 PNG (repeatable)\n"
    "\n"
    "Script lines: TICK VERB ARG...  (# comments, blank lines ignored)\n"
    "  down/up/tap INPUT...   keys Escape Q W E R Y A S D G H J Z X Backslash Period Slash\n"
    "                         Up Down Left Right, key:0xNN, pads pN.up/down/left/right/b0..b9\n"
    "  pads N                 joypads 1..N connected (default 4)\n"
    "  option NAME VALUE      lives 1..10, time_limit 0..36000, double_speed 0/1, bomb_countdown 0/1\n"
    "  start S1 S2 S3 S4      start a battle; slots none, human, com0, com1, com2\n"
    "Events of tick T take effect right after the present of tick T of the frame loop.\n"
    "Exit status: 0 the run ended; 2 a bad option or script line; 1 a shot was never taken.\n";

int Bad(const std::string& what) {
  std::fprintf(stderr, "mirelto-replay: %s\n", what.c_str());
  return 2;
}

bool ParseNumber(const std::string& text, uint64_t max, uint64_t* value) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0 || v > max) return false;
  *value = v;
  return true;
}

bool ReadScript(const std::string& path, std::string* text) {
  std::stringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    buffer << in.rdbuf();
  }
  *text = buffer.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ReplayConfig config;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Bad(option.rfind("--", 0) == 0 ? option + " needs a value" : "unknown argument '" + option + "'");
    const std::string value = argv[++i];
    uint64_t n = 0;
    if (option == "--data") {
      config.data_dir = value;
    } else if (option == "--script") {
      script_path = value;
    } else if (option == "--ticks") {
      if (!ParseNumber(value, INT64_MAX, &n)) return Bad("--ticks needs a whole number, not '" + value + "'");
      config.ticks = static_cast<int64_t>(n);
    } else if (option == "--seed") {
      if (!ParseNumber(value, UINT32_MAX, &n)) return Bad("--seed needs a whole number 0..4294967295, not '" + value + "'");
      config.seed = static_cast<uint32_t>(n);
    } else if (option == "--trace") {
      config.trace_path = value;
    } else if (option == "--shot") {
      const std::size_t colon = value.find(':');
      if (colon == std::string::npos || colon + 1 >= value.size() ||
          !ParseNumber(value.substr(0, colon), INT64_MAX, &n)) {
        return Bad("--shot needs TICK:FILE, not '" + value + "'");
      }
      config.shots.push_back({static_cast<int64_t>(n), value.substr(colon + 1)});
    } else {
      return Bad("unknown option '" + option + "' (see --help)");
    }
  }
  if (!script_path.empty()) {
    if (!ReadScript(script_path, &config.script_text)) return Bad("cannot read the script " + script_path);
    config.script_name = script_path;
  }
  std::string error;
  const int status = RunReplay(config, &error);
  if (status != 0) std::fprintf(stderr, "mirelto-replay: %s\n", error.c_str());
  return status;
}
