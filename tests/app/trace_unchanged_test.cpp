// A game played with none of the keys and options added beside the rules
// gives the trace it gave before they existed: every key the replay
// contract names, with every value, byte for byte. The digests below were
// taken from the traces of the build before the pause, the controls card,
// the sound and screen switches and the English texts came in; keys added
// since (as `paused`) are left out of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "replay.h"

namespace {

const std::set<std::string> kContractKeys = {
    "tick",  "scene",         "wipe",   "played",  "stopped",  "music",  "pads",
    "title", "entry_anim", "option_cursor", "config", "options", "bindings", "battle",
};

// The top-level keys of one trace line with their values as written.
std::vector<std::pair<std::string, std::string>> TopLevel(const std::string& line) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t i = 1;
  while (i < line.size() && line[i] == '"') {
    const std::size_t key_end = line.find('"', i + 1);
    const std::string key = line.substr(i + 1, key_end - i - 1);
    i = key_end + 2;
    const std::size_t start = i;
    int depth = 0;
    bool in_string = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (in_string) {
        in_string = c != '"';
      } else if (c == '"') {
        in_string = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    out.emplace_back(key, line.substr(start, i - start));
    ++i;
  }
  return out;
}

void Fnv(const std::string& bytes, uint64_t* hash) {
  for (unsigned char b : bytes) {
    *hash ^= b;
    *hash *= 0x100000001b3ULL;
  }
}

struct Digest {
  int64_t lines = 0;
  uint64_t hash = 0xcbf29ce484222325ULL;
  std::set<std::string> other_keys;
};

Digest RunAndDigest(const std::string& script_file, int64_t ticks) {
  std::ifstream in(std::string(MIRELTO_SOURCE_DIR) + "/tests/app/" + script_file);
  std::stringstream text;
  text << in.rdbuf();
  Digest digest;
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_name = script_file;
  config.script_text = text.str();
  config.ticks = ticks;
  config.seed = 11;
  config.on_present = [&](const PresentedFrame& f) {
    for (const auto& [key, value] : TopLevel(f.trace_line)) {
      if (kContractKeys.count(key)) {
        Fnv(key + ":" + value + ",", &digest.hash);
      } else {
        digest.other_keys.insert(key + "=" + value);
      }
    }
    Fnv("\n", &digest.hash);
    ++digest.lines;
  };
  std::string error;
  EXPECT_EQ(RunReplay(config, &error), 0) << error;
  return digest;
}

TEST(TraceUnchanged, MenusAndABattleGiveTheTracesOfBefore) {
  struct Case {
    const char* script;
    int64_t ticks;
    int64_t lines;
    uint64_t hash;
  } cases[] = {
      {"menus.txt", 700, 700, 0xe382f7aa4073bf4eULL},
      {"battle.txt", 3000, 2964, 0x2141ae021e892720ULL},
  };
  for (const Case& c : cases) {
    const Digest d = RunAndDigest(c.script, c.ticks);
    EXPECT_EQ(d.lines, c.lines) << c.script;
    EXPECT_EQ(d.hash, c.hash) << c.script;
    // Of the keys added since, a game never paused only ever says so.
    EXPECT_TRUE(d.other_keys.count("paused=false")) << c.script;
    EXPECT_FALSE(d.other_keys.count("paused=true")) << c.script;
  }
}

}  // namespace
