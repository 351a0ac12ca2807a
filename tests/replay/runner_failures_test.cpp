// The replay runner when things go wrong around it: folders that vanish,
// outputs that cannot be written, scripts that are not files, and bad input
// quoted in its error messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "replay.h"
#include "script.h"
#include "support/platform_fixture.h"

namespace {

struct ToolRun {
  int status;
  std::string stderr_text;
};

// Runs the shell command `setup`, then mirelto-replay with `args` from there,
// and collects its exit status and standard error.
ToolRun RunTool(const std::string& setup, const std::string& args, const TempDir& dir) {
  const std::string err = dir.Path("stderr.txt");
  const std::string command = "cd '" + dir.Path("") + "' && " + setup + " '" MIRELTO_BIN_DIR "/mirelto-replay' " +
                              args + " >/dev/null 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  ToolRun out{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ""};
  if (std::FILE* f = std::fopen(err.c_str(), "rb")) {
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) out.stderr_text.append(block, got);
    std::fclose(f);
  }
  return out;
}

TEST(ReplayFailures, EveryFaultIsOneLineAndTheRightStatus) {
  struct Case {
    const char* name;
    const char* setup;
    const char* args;
    int status;
    const char* says;  // part of the one line on standard error; "" when it succeeds
  } cases[] = {
      {"script is a folder", "mkdir -p d &&", "--data none --script d", 2, "Is a directory"},
      {"script is missing", "", "--data none --script nothing.txt", 2, "No such file"},
      {"trace on a full disk", "", "--data none --ticks 30 --trace /dev/full", 1, "No space left"},
      {"trace in no folder", "", "--data none --trace no/such/t.jsonl", 1, "cannot write the trace"},
      {"shot on a full disk", "", "--data none --ticks 3 --shot 2:/dev/full", 1, "could not be written"},
      {"temporary folder missing", "TMPDIR=/no/such/folder", "--data none --ticks 3", 0, ""},
      {"working folder deleted", "mkdir -p gone && cd gone && rmdir ../gone &&", "--data none --ticks 3", 0, ""},
      {"relative trace from a deleted folder", "mkdir -p gone && cd gone && rmdir ../gone &&",
       "--data none --ticks 3 --trace t.jsonl", 1, "cannot locate t.jsonl"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const ToolRun run = RunTool(c.setup, c.args, dir);
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.stderr_text;
    if (c.status == 0) {
      EXPECT_EQ(run.stderr_text, "") << c.name;
      continue;
    }
    EXPECT_EQ(run.stderr_text.rfind("mirelto-replay: ", 0), 0u) << c.name << ": " << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << c.name << ": " << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(c.says), std::string::npos) << c.name << ": " << run.stderr_text;
  }
}

// A missing data folder is run from an empty folder of the runner's own: a
// fresh name, this user only, and gone after the run.
TEST(ReplayFailures, EmptyDataFolderIsPrivateAndRemoved) {
  TempDir temp;
  const char* saved = std::getenv("TMPDIR");
  const std::string saved_value = saved ? saved : "";
  setenv("TMPDIR", temp.Path("").c_str(), 1);
  ReplayConfig config;
  config.data_dir = temp.Path("no-such-data");
  config.ticks = 2;
  config.seed = 1;
  std::string folder;
  mode_t mode = 0;
  config.on_present = [&](const PresentedFrame&) {
    folder = std::filesystem::current_path().string();
    struct stat st {};
    if (stat(".", &st) == 0) mode = st.st_mode & 07777;
  };
  std::string error;
  EXPECT_EQ(RunReplay(config, &error), 0) << error;
  if (saved) {
    setenv("TMPDIR", saved_value.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(folder.rfind(temp.Path("mirelto-replay-empty-"), 0), 0u) << folder;
  EXPECT_EQ(mode, 0700u);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ReplayFailures, BadWordsAreQuotedShortAndEscaped) {
  struct Case {
    std::string word;
    std::string shown;
  } cases[] = {
      {"Enter", "Enter"},
      {std::string(10'000'000, 'A'), std::string(32, 'A') + "..."},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"\xE3\x81", "\\xE3\\x81"},             // a cut-off three-byte sequence
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},    // a surrogate
      {"決定ボタン", "決定ボタン"},
      {"back\\slash\x1B[2J", "back\\\\slash\\x1B[2J"},
  };
  for (const Case& c : cases) EXPECT_EQ(Excerpt(c.word), c.shown);

  std::vector<ScriptEvent> events;
  std::string error;
  const std::string script = "0 tap " + std::string(10'000'000, 'Q') + "\n";
  EXPECT_FALSE(ParseScript("s", script, &events, &error));
  EXPECT_EQ(error, "s:1: unknown input '" + std::string(32, 'Q') + "...'");
}

}  // namespace
