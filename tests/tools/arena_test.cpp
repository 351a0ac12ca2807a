// mirelto-arena run as a program: its figures, its determinism and its
// refusals of bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/platform_fixture.h"

namespace {

// status is the program's exit code, or -1 when the pipe could not open or the program did not
// exit normally.
struct RunResult {
  int status;
  std::string out, err;
};

// Runs the built program through the shell. stdout comes back through the pipe, and stderr goes to
// a file in a TempDir that is removed when the function returns.
RunResult RunArena(const std::string& args) {
  TempDir dir;
  const std::string err_path = dir.Path("stderr.txt");
  const std::string command = std::string(MIRELTO_BIN_DIR) + "/mirelto-arena " + args + " 2>" + err_path;
  RunResult result{-1, "", ""};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  // A program ended by a signal has no exit code, so it reports -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  return result;
}

struct SlotFigures {
  int slot;
  std::string kind;
  long wins, draws, losses;
};

struct ArenaJson {
  long battles = -1;
  std::vector<SlotFigures> slots;
  double mean_updates = -1;
  double updates_per_second = -1;
};

// Picks out the figures with regular expressions rather than a JSON parser. A figure that is not
// found stays at -1, and slots are kept in the order they appear.
ArenaJson ParseJson(const std::string& text) {
  ArenaJson json;
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"("battles": (\d+))"))) json.battles = std::stol(m[1]);
  if (std::regex_search(text, m, std::regex(R"("mean_updates": ([0-9.]+))"))) json.mean_updates = std::stod(m[1]);
  if (std::regex_search(text, m, std::regex(R"("updates_per_second": ([0-9.]+))"))) {
    json.updates_per_second = std::stod(m[1]);
  }
  // Matches only objects with these keys in this order and spacing, and with a one-digit slot
  // number.
  const std::regex slot(
      R"re(\{"slot": (\d), "kind": "(\w+)", "wins": (\d+), "draws": (\d+), "losses": (\d+)\})re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), slot); it != std::sregex_iterator(); ++it) {
    const std::smatch& s = *it;
    json.slots.push_back({std::stoi(s[1]), s[2], std::stol(s[3]), std::stol(s[4]), std::stol(s[5])});
  }
  return json;
}

// The output without the one figure that depends on the machine.
std::string WithoutThroughput(const std::string& json) {
  // Both outputs lose the key and value in the same way, so what is left still compares exactly.
  return std::regex_replace(json, std::regex(R"("updates_per_second": [0-9.]+)"), "");
}

TEST(Arena, SameArgumentsGiveTheSameBattles) {
  const std::string args = "--slots com2,com1,com0,none --battles 6 --seed 11 --json";
  const RunResult first = RunArena(args);
  const RunResult second = RunArena(args);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(WithoutThroughput(first.out), WithoutThroughput(second.out));

  const ArenaJson json = ParseJson(first.out);
  EXPECT_EQ(json.battles, 6);
  ASSERT_EQ(json.slots.size(), 4u);
  long wins = 0;
  // Only the three playing slots are summed; the fourth is none and must have no figures.
  for (int p = 0; p < 3; ++p) {
    const SlotFigures& s = json.slots[p];
    EXPECT_EQ(s.slot, p + 1);
    EXPECT_EQ(s.wins + s.draws + s.losses, 6) << s.kind;
    wins += s.wins;
  }
  EXPECT_EQ(json.slots[0].kind, "com2");
  EXPECT_EQ(json.slots[3].kind, "none");
  EXPECT_EQ(json.slots[3].wins + json.slots[3].draws + json.slots[3].losses, 0);
  // Holds when each battle gives exactly one win or a draw counted in slot 1's figures: 6 battles
  // with 4 won and 2 drawn give 4 + 2.
  EXPECT_EQ(wins + json.slots[0].draws, 6);  // one winner or a draw per battle
  EXPECT_GT(json.mean_updates, 1.0);
  EXPECT_GT(json.updates_per_second, 0.0);
}

// Battle i of a run uses seed s + i, so two battles from seed 40 average out to the one-battle
// runs from seeds 40 and 41. If those take 300 and 500 updates, the pair's mean is 400.
TEST(Arena, BattleIPlaysWithSeedSPlusI) {
  const auto mean = [](const std::string& args) {
    const RunResult run = RunArena("--slots com1,com2,none,none --json " + args);
    EXPECT_EQ(run.status, 0) << run.err;
    return ParseJson(run.out).mean_updates;
  };
  const double both = mean("--battles 2 --seed 40");
  const double first = mean("--battles 1 --seed 40");
  const double second = mean("--battles 1 --seed 41");
  EXPECT_DOUBLE_EQ(both * 2, first + second);
}

TEST(Arena, OutcomesFollowTheResultScreensRule) {
  struct Case {
    const char* args;
    double mean_updates;
    long wins0, draws0, losses0, draws1;
  } cases[] = {
      // Alone on the board: the end check stops the battle at once, and the
      // only player with lives wins.
      {"--slots com2,none,none,none --battles 3", 1, 3, 0, 0, 0},
      // Nobody presses anything: the time limit ends it with lives shared.
      {"--slots idle,idle,none,none --battles 2 --time-limit 100", 100, 0, 2, 0, 2},
      {"--slots idle,idle,none,none --battles 1 --time-limit 101 --double-speed", 101, 0, 1, 0, 1},
      // Without a limit it would never end: stopped and a draw.
      {"--slots idle,none,idle,none --battles 1", 1000000, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    // --json is added to every case so that ParseJson can read the figures.
    const RunResult run = RunArena(std::string(c.args) + " --json");
    ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
    const ArenaJson json = ParseJson(run.out);
    ASSERT_EQ(json.slots.size(), 4u) << c.args;
    EXPECT_DOUBLE_EQ(json.mean_updates, c.mean_updates) << c.args;
    EXPECT_EQ(json.slots[0].wins, c.wins0) << c.args;
    EXPECT_EQ(json.slots[0].draws, c.draws0) << c.args;
    EXPECT_EQ(json.slots[0].losses, c.losses0) << c.args;
    EXPECT_EQ(json.slots[1].draws, c.draws1) << c.args;
  }
}

TEST(Arena, TablePrintsEverySlotAndTheFigures) {
  // Without --json the output is a text table, which is checked only for the words and figures it
  // must contain.
  const RunResult run = RunArena("--slots com0,idle,none,com1 --battles 2 --time-limit 3600");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* text : {"com0", "idle", "none", "com1", "wins", "draws", "losses", "mean battle length",
                           "updates/s", "time limit 3600 updates"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text << " missing from\n" << run.out;
  }
}

TEST(Arena, BadArgumentsAreRefusedWithOneLine) {
  const char* cases[] = {
      "",
      "--slots com2,com1,com0",
      "--slots com2,com1,com0,idle,none",
      "--slots com2,com1,com0,idle,",
      "--slots com2,com3,none,none",
      "--slots com2,,none,none",
      "--slots com2,human,none,none",
      "--slots com2,com1,none,none --battles 0",
      "--slots com2,com1,none,none --battles x",
      "--slots com2,com1,none,none --battles",
      "--slots com2,com1,none,none --lives 0",
      "--slots com2,com1,none,none --lives 11",
      "--slots com2,com1,none,none --time-limit -1",
      "--slots com2,com1,none,none --seed 4294967296",
      "--slots com2,com1,none,none --fast",
  };
  for (const char* args : cases) {
    // Each refusal must exit with status 2, print nothing on stdout and write exactly one stderr
    // line that starts with the program name.
    const RunResult run = RunArena(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(run.err.rfind("mirelto-arena: ", 0), 0u) << args << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
  }
  // Help is not a refusal: it exits 0 and prints the usage, which names --slots, on stdout.
  const RunResult help = RunArena("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--slots"), std::string::npos);
}

}  // namespace
