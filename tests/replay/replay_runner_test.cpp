// The replay runner's contract: script errors, the tick of each event, the
// trace and the shots, and the Escape rules of the frame loop seen through it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "replay.h"
#include "script.h"
#include "support/platform_fixture.h"

namespace {

// The run's status, its error text and a copy of each presented frame, in order.
struct Outcome {
  int status;
  std::string error;
  std::vector<PresentedFrame> frames;
};

// The fixed seed makes runs with the same script repeat exactly.
Outcome Play(const std::string& script, int64_t ticks, std::vector<ReplayShot> shots = {}) {
  ReplayConfig config;
  config.data_dir = MIRELTO_DATA_DIR;
  config.script_name = "test.txt";
  config.script_text = script;
  config.ticks = ticks;
  config.seed = 7;
  config.shots = std::move(shots);
  Outcome out;
  config.on_present = [&](const PresentedFrame& f) { out.frames.push_back(f); };
  out.status = RunReplay(config, &out.error);
  return out;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

// Returns the raw JSON value with its quotes, for example "\"Title\"", by reading from just after
// the key to the next comma. The key must be in the line.
std::string SceneOf(const PresentedFrame& f) {
  const std::string key = "\"scene\":";
  const std::size_t at = f.trace_line.find(key) + key.size();
  return f.trace_line.substr(at, f.trace_line.find(',', at) - at);
}

TEST(ReplayScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"0 jump Z", "s.txt:1: unknown verb 'jump'"},
      {"# note\n5 tap Z\n4 tap X", "s.txt:3: tick 4 comes before tick 5"},
      {"3 down", "s.txt:1: down needs at least one input"},
      {"3 tap Enter", "s.txt:1: unknown input 'Enter'"},
      {"3 tap p5.b0", "s.txt:1: unknown input 'p5.b0'"},
      {"3 tap p1.b10", "s.txt:1: unknown input 'p1.b10'"},
      {"3 pads 5", "s.txt:1: pads needs one count from 0 to 4"},
      {"3 option lives 11", "s.txt:1: option lives must be a whole number from 1 to 10"},
      {"3 option speed 1", "s.txt:1: unknown option 'speed'"},
      {"3 start human com3 none none", "s.txt:1: unknown slot word 'com3' (none, human, com0, com1, com2)"},
      {"3 start human human", "s.txt:1: start needs four slot words"},
      {"-1 tap Z", "s.txt:1: '-1' is not a tick (a whole number >= 0)"},
      {"7", "s.txt:1: missing verb"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript("s.txt", c.script, &events, &error)) << c.script;
    EXPECT_EQ(error, c.message) << c.script;
  }
}

TEST(ReplayScript, TapReleasesAtTheNextTickBeforeThatTicksOwnEvents) {
  std::vector<ScriptEvent> events;
  std::string error;
  // A tap with three inputs presses all three at tick 5 and releases them at tick 6, ahead of the
  // down that tick 6 itself lists.
  ASSERT_TRUE(ParseScript("s", "5 tap Z key:0x2d p2.left\n6 down Z\n", &events, &error)) << error;
  // One event per input, in the line's order: three downs, three ups, a down.
  ASSERT_EQ(events.size(), 7u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].tick, 5);
    EXPECT_EQ(events[i].verb, ScriptVerb::Down);
    EXPECT_EQ(events[3 + i].tick, 6);
    EXPECT_EQ(events[3 + i].verb, ScriptVerb::Up);
  }
  EXPECT_EQ(events[1].input.code, 0x2D);
  EXPECT_EQ(events[2].input.pad, 2);
  EXPECT_EQ(events[5].input.pad, 2);
  EXPECT_EQ(events[6].tick, 6);
  EXPECT_EQ(events[6].verb, ScriptVerb::Down);
}

// The keys of the controls card, the pause, the sound and full screen have
// names of their own, the same keys as their scan codes.
TEST(ReplayScript, NamesTheKeysThatWorkOnEveryScreen) {
  std::vector<ScriptEvent> named, coded;
  std::string error;
  // Each named key must give the same code as its key:0x form.
  ASSERT_TRUE(ParseScript("s", "1 down F1 F11 P M\n", &named, &error)) << error;
  ASSERT_TRUE(ParseScript("s", "1 down key:0x3B key:0x57 key:0x19 key:0x32\n", &coded, &error)) << error;
  ASSERT_EQ(named.size(), 4u);
  ASSERT_EQ(coded.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(named[i].input.is_key);
    EXPECT_EQ(named[i].input.code, coded[i].input.code) << i;
  }
}

TEST(ReplayRun, BadScriptRunsNothing) {
  const Outcome out = Play("1 tap Z\n0 tap X\n", 10);
  // A parse failure returns status 2 before any frame is presented.
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.error, "test.txt:2: tick 0 comes before tick 1");
  EXPECT_TRUE(out.frames.empty());
}

TEST(ReplayRun, TicksCountPresentsAndTheRunStopsAtTheLimit) {
  const Outcome out = Play("", 30);
  ASSERT_EQ(out.status, 0) << out.error;
  // One frame per tick, numbered from 1. The title music is reported on the second frame.
  ASSERT_EQ(out.frames.size(), 30u);
  for (std::size_t i = 0; i < out.frames.size(); ++i) EXPECT_EQ(out.frames[i].tick, static_cast<int64_t>(i + 1));
  EXPECT_TRUE(Contains(out.frames[1].played, "title_music"));
}

TEST(ReplayRun, EscapeInTheTitleEndsTheProgramOnePassLater) {
  const Outcome out = Play("5 tap Escape\n", 100);
  ASSERT_EQ(out.status, 0) << out.error;
  // The Escape at tick 5 is seen in the fifth frame, which is still Title. The sixth frame shows
  // Exit, and the run ends there.
  ASSERT_EQ(out.frames.size(), 6u);
  EXPECT_EQ(SceneOf(out.frames[4]), "\"Title\"");
  EXPECT_EQ(SceneOf(out.frames[5]), "\"Exit\"");
}

TEST(ReplayRun, EscapeInABattleReturnsToTheTitleAndRestartsItsMusic) {
  const Outcome out = Play("1 start human human none none\n10 tap Escape\n", 20);
  ASSERT_EQ(out.status, 0) << out.error;
  ASSERT_EQ(out.frames.size(), 20u);
  // The battle started at tick 1 reports its music on the second frame.
  EXPECT_TRUE(Contains(out.frames[1].played, "battle_music"));
  EXPECT_EQ(SceneOf(out.frames[9]), "\"Battle\"");
  // Tick 10 is still Battle. Tick 11 is Title and stops the battle music, and tick 12 starts the
  // title music again.
  EXPECT_EQ(SceneOf(out.frames[10]), "\"Title\"");
  EXPECT_TRUE(Contains(out.frames[10].stopped, "battle_music"));
  EXPECT_TRUE(Contains(out.frames[11].played, "title_music"));
}

TEST(ReplayRun, AHeldEscapeCountsOnce) {
  // Held from the battle back into the title: the title is left only by a new
  // press, so the run goes on to its limit.
  const Outcome out = Play("1 start human human none none\n10 down Escape\n", 40);
  ASSERT_EQ(out.status, 0) << out.error;
  ASSERT_EQ(out.frames.size(), 40u);
  // If the held key counted again in the title, the run would exit before its 40 frames.
  EXPECT_EQ(SceneOf(out.frames.back()), "\"Title\"");
}

TEST(ReplayRun, TraceLinesCarryEveryKey) {
  const Outcome out = Play("", 2);
  ASSERT_EQ(out.frames.size(), 2u);
  const std::string& line = out.frames[0].trace_line;
  for (const char* key : {"\"tick\":1", "\"scene\":", "\"wipe\":null", "\"played\":[", "\"stopped\":[",
                          "\"music\":{\"state\":", "\"pads\":", "\"title\":{\"timer\":", "\"entry_anim\":",
                          "\"option_cursor\":", "\"config\":{\"player\":", "\"options\":{\"lives\":5",
                          "\"bindings\":[[", "\"battle\":{\"frame\":", "\"players\":[{\"kind\":", "\"com\":[",
                          "\"paint\":[[", "\"age\":[[", "\"bombs\":[", "\"waves\":[", "\"marks\":["}) {
    EXPECT_NE(line.find(key), std::string::npos) << key << " missing in " << line;
  }
  // Each trace line is a single JSON object.
  EXPECT_EQ(line.front(), '{');
  EXPECT_EQ(line.back(), '}');
}

TEST(ReplayRun, ShotsAreSavedAndAMissedShotFailsTheRun) {
  const TempDir dir;
  const std::string taken = dir.Path("taken.png");
  // The run lasts 5 ticks, so the shot for tick 3 is taken and the one for tick 9 is never
  // reached.
  const Outcome out = Play("", 5, {{3, taken}, {9, dir.Path("missed.png")}});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.error.find("tick 9"), std::string::npos) << out.error;
  SDL_Surface* shot = IMG_Load(taken.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  SDL_FreeSurface(shot);
}

TEST(ReplayRun, TheSameSeedAndScriptGiveTheSameTrace) {
  const std::string script = "1 start com2 com1 com0 human\n";
  const Outcome a = Play(script, 400);
  const Outcome b = Play(script, 400);
  ASSERT_EQ(a.frames.size(), b.frames.size());
  // Two runs of the same script must produce identical traces on every frame.
  for (std::size_t i = 0; i < a.frames.size(); ++i) ASSERT_EQ(a.frames[i].trace_line, b.frames[i].trace_line);
}

}  // namespace
