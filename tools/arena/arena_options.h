// What one run of mirelto-arena plays: the four slots, how many battles and
// the options every battle starts with.
#pragma once

#include <cstdint>
#include <string>

struct ArenaSlot {
  std::string word;  // none, idle, com0, com1, com2
  int32_t kind;      // PlayerKind
  int32_t level;     // COM strength; 0 for the other kinds
};

struct ArenaOptions {
  ArenaSlot slots[4];
  int64_t battles = 100;
  int32_t lives = 5;
  int32_t time_limit = 0;  // updates; 0 = none
  bool double_speed = false;
  uint32_t seed = 1;
  bool json = false;
  bool help = false;
};

extern const char kArenaHelp[];

// Fills `options` from the command line. Returns an empty string, or the one
// line that says what is wrong.
std::string ParseArenaOptions(int argc, char** argv, ArenaOptions* options);
