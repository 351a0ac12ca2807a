/*
 * Turns the arena's command line into an ArenaOptions and checks every value against the ranges
 * the help text gives. ParseArenaOptions walks the arguments in order, hands --slots to ParseSlots
 * (which fills all four slots through ParseSlot) and passes the numeric options to ParseNumber. It
 * stops at the first problem with a one-line message. Fields not named on the command line keep
 * the defaults the struct gives them, and --help ends parsing at once.
 */
#include "arena_options.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "battle/battle_state.h"

// The text main prints for --help or -h; it lists the same ranges the parser enforces.
const char kArenaHelp[] =
    "usage: mirelto-arena --slots S1,S2,S3,S4 [--battles N] [--lives L] [--time-limit U]\n"
    "                     [--double-speed] [--seed S] [--json]\n"
    "\n"
    "Plays battles between COM players with no display and no sound, as fast as the\n"
    "machine allows, and counts who wins.\n"
    "\n"
    "  --slots S1,S2,S3,S4  the four player slots: none, idle (a human who never presses\n"
    "                       anything), com0 (weak), com1 (normal), com2 (strong)\n"
    "  --battles N          battles to play, 1..1000000 (default 100)\n"
    "  --lives L            lives per player, 1..10 (default 5)\n"
    "  --time-limit U       end each battle after U updates, 0..1000000; 0 = no limit\n"
    "                       (default 0; one minute of play is 3600)\n"
    "  --double-speed       two updates per frame, as the option does; nobody presses\n"
    "                       buttons here, so the battles play out the same\n"
    "  --seed S             0..4294967295 (default 1); battle i (from 0) seeds the random\n"
    "                       numbers with S + i (modulo 2^32), so the same arguments give\n"
    "                       the same battles, and one battle can be replayed on its own\n"
    "  --json               print one JSON object instead of the table\n"
    "\n"
    "Each battle starts from a fresh match and runs update after update until the end\n"
    "check sends the game to the result screen. The result screen's rule decides: the\n"
    "most lives wins, a shared best or all lives lost is a draw for every slot that\n"
    "plays. A battle still running after 1000000 updates is stopped and is a draw.\n"
    "Slots set to none take no part and count nothing.\n"
    "\n"
    "Prints wins, draws and losses per slot, the mean battle length in updates and the\n"
    "throughput in updates per second of processor time (the only figure that differs\n"
    "between runs).\n"
    "Exit status: 0 done; 2 bad arguments, with one line on standard error.\n";

namespace {

// Accepts only plain decimal digits, so a sign, spaces or an empty string fail before strtoull
// sees them. Ten digits are enough for any value up to 4294967295, and errno still catches
// overflow. Leading zeros pass: "007" reads as 7.
bool ParseNumber(const std::string& text, uint64_t max, uint64_t* value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno != 0 || v > max) return false;
  *value = v;
  return true;
}

// Matches the whole word, case as given; on a match the slot keeps the word itself for the report.
bool ParseSlot(const std::string& word, ArenaSlot* slot) {
  struct Known {
    const char* word;
    int32_t kind, level;
  };
  static const Known kKnown[] = {
      {"none", Absent, 0}, {"idle", Human, 0}, {"com0", Com, 0}, {"com1", Com, 1}, {"com2", Com, 2},
  };
  for (const Known& k : kKnown) {
    if (word == k.word) {
      *slot = ArenaSlot{word, k.kind, k.level};
      return true;
    }
  }
  return false;
}

// Splitting on commas yields an empty word for ",," or a leading comma, which ParseSlot rejects. A
// trailing comma yields no extra word, so the check after the loop catches it. A second --slots
// overwrites the first.
std::string ParseSlots(const std::string& list, ArenaOptions* options) {
  std::stringstream words(list);
  std::string word;
  int n = 0;
  while (std::getline(words, word, ',')) {
    // Checked before the fifth word is parsed, so options->slots is never written past index 3.
    if (n == 4) return "--slots takes exactly four words, got more: " + list;
    if (!ParseSlot(word, &options->slots[n])) {
      return "--slots: unknown slot word '" + word + "' (none, idle, com0, com1, com2)";
    }
    ++n;
  }
  // E.g. "com0,com1,com2,idle," reads four words and would pass without the trailing-comma test;
  // "" reads none.
  if (n != 4 || (!list.empty() && list.back() == ',')) return "--slots takes exactly four words: " + list;
  return "";
}

}  // namespace

// Arguments already read stay applied when an error or --help returns. A bad argument after --help
// is never seen, while a bad one before it is reported.
std::string ParseArenaOptions(int argc, char** argv, ArenaOptions* options) {
  bool have_slots = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options->help = true;
      return "";
    }
    if (arg == "--double-speed") {
      options->double_speed = true;
      continue;
    }
    if (arg == "--json") {
      options->json = true;
      continue;
    }
    const bool takes_value =
        arg == "--slots" || arg == "--battles" || arg == "--lives" || arg == "--time-limit" || arg == "--seed";
    if (!takes_value) return "unknown option " + arg + " (see --help)";
    // ++i consumes the value, so it is never read as an option itself.
    if (i + 1 >= argc) return arg + " needs a value";
    const std::string value = argv[++i];
    uint64_t n = 0;
    if (arg == "--slots") {
      const std::string error = ParseSlots(value, options);
      if (!error.empty()) return error;
      have_slots = true;
    } else if (arg == "--battles") {
      // ParseNumber admits 0, so the lower bound of 1 is checked here.
      if (!ParseNumber(value, 1000000, &n) || n < 1) return "--battles must be 1..1000000, got " + value;
      options->battles = static_cast<int64_t>(n);
    } else if (arg == "--lives") {
      if (!ParseNumber(value, 10, &n) || n < 1) return "--lives must be 1..10, got " + value;
      options->lives = static_cast<int32_t>(n);
    } else if (arg == "--time-limit") {
      if (!ParseNumber(value, 1000000, &n)) return "--time-limit must be 0..1000000 updates, got " + value;
      options->time_limit = static_cast<int32_t>(n);
    } else {
      // Only --seed reaches this branch: takes_value admits five options and the other four are
      // handled above.
      if (!ParseNumber(value, UINT32_MAX, &n)) return "--seed must be 0..4294967295, got " + value;
      options->seed = static_cast<uint32_t>(n);
    }
  }
  // Checked after the loop, so --slots may appear anywhere on the line.
  if (!have_slots) return "--slots S1,S2,S3,S4 is required (see --help)";
  return "";
}
