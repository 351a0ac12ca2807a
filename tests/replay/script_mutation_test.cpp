// The script parser against damaged scripts: good scripts mutated byte by
// byte, line by line, with a fixed seed so a failure can be run again. Every
// script must give either events in tick order or one short line naming the
// script and line.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "script.h"

namespace {

const char* const kSeedScripts[] = {
    "# open the menu\n0   pads 2\n130 tap Z\n140 tap Z\n",
    "1 option lives 3\n1 option time_limit 600\n2 start human com0 com1 com2\n181 down p1.left Up\n200 up p1.left Up\n",
    "5 tap key:0x2d p4.b9 Escape\r\n5 down X\n6 up X\n\n# end\n7 pads 0\n",
};

// Pieces a mutation may splice in: words of the language, numbers at their
// limits, and bytes that are not text.
const std::string kPieces[] = {"tap", "down", "up", "pads", "option", "start", "lives", "com2", "p1.b0",
                               "key:0xFF", "999999999999", "9999999999999", "-1", "#", "\n", "\r", " ",
                               "\t", std::string("\0", 1), "\xFF", "\xE3\x81", "決定"};

std::string Mutate(std::string text, std::mt19937& random) {
  const int steps = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < steps; ++i) {
    const std::size_t at = text.empty() ? 0 : random() % text.size();
    switch (random() % 5) {
      case 0:  // flip a byte
        if (!text.empty()) text[at] = static_cast<char>(random() & 0xFF);
        break;
      case 1:  // drop a stretch
        text.erase(at, random() % 12);
        break;
      case 2:  // splice a piece in
        text.insert(at, kPieces[random() % std::size(kPieces)]);
        break;
      case 3:  // repeat a stretch
        text.insert(at, text.substr(at, random() % 40));
        break;
      default:  // a very long word
        text.insert(at, std::string(random() % 5000, static_cast<char>('A' + random() % 26)));
        break;
    }
  }
  return text;
}

TEST(ScriptMutation, EveryDamagedScriptParsesOrFailsWithOneShortLine) {
  std::mt19937 random(20261216);
  int accepted = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string script = Mutate(kSeedScripts[round % std::size(kSeedScripts)], random);
    std::vector<ScriptEvent> events;
    std::string error;
    if (ParseScript("s.txt", script, &events, &error)) {
      ++accepted;
      for (std::size_t i = 1; i < events.size(); ++i) {
        ASSERT_LE(events[i - 1].tick, events[i].tick) << "round " << round;
      }
      continue;
    }
    ++refused;
    ASSERT_TRUE(events.empty()) << "round " << round;
    ASSERT_EQ(error.rfind("s.txt:", 0), 0u) << error;
    ASSERT_LE(error.size(), 200u) << "round " << round;
    for (char c : error) ASSERT_GE(static_cast<unsigned char>(c), 0x20) << "round " << round << ": " << error;
  }
  // The mutations reach both sides, so neither check above is idle.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
